#pragma once
// The monthly sections of the station parameter file (*AVERAGES, *HIGH-FREQUENCY PARAMETERS,
// *LOW-FREQUENCY PARAMETERS): one row table per section with names and decimals, shared by
// the writer, the readers and the tests.
#include <array>
#include <string>
#include <vector>

namespace skyrel
{

struct PrmRow {
    const char *name;
    int decimals;
};
struct PrmSection {
    const char *title;       // "*AVERAGES"
    const char *columnTitle; // "@ Mean" or "@Param"
    std::vector<PrmRow> rows;
};
const PrmSection &averagesSection();
const PrmSection &highFrequencySection();
const PrmSection &lowFrequencySection();

using MonthlyRow = std::array<double, 12>;

// The section's lines: title, column line, the rows, an empty line. A value equal to the
// missing code is "-99"; averages below it are raised to it first.
std::vector<std::string> prmSectionLines(const PrmSection &section,
                                         const std::vector<MonthlyRow> &rows,
                                         double missingCode = -99.0);
// Reads the section's rows in order, whatever their names: a 6-character name, then twelve
// numbers. A blank or absent row is twelve missing values; complete[i] is false for a row
// holding a missing value. False when the section or its column line is absent.
bool readPrmSection(const std::vector<std::string> &lines, const PrmSection &section,
                    std::vector<MonthlyRow> &rows, std::vector<bool> &complete,
                    double missingCode = -99.0);

extern const std::array<const char *, 12> MonthAbbreviations; // "JAN" .. "DEC"

// Rows of the high-frequency section. XXMND and XXMNW, after XSDW, hold the dry-day and
// wet-day means of the transformed radiation ratio X.
enum HighFrequencyRow : size_t {
    HfTxMND,
    HfTxSDD,
    HfTxMNW,
    HfTxSDW,
    HfTnMND,
    HfTnSDD,
    HfTnMNW,
    HfTnSDW,
    HfKu,
    HfXMND,
    HfXSDD,
    HfXMNW,
    HfXSDW,
    HfXMeanDry,
    HfXMeanWet,
    HfAlpha,
    HfBeta1,
    HfBeta2,
    HfPDDW,
    HfPWDW,
    HfPWW,
    HfPW,
    HighFrequencyRows
};
enum LowFrequencyRow : size_t {
    LfTxSDC,
    LfTnSDC,
    LfXSDC,
    LfPWSDC,
    LfTxPHI,
    LfTnPHI,
    LfXPhi,
    LfRaPhi,
    LfRTxTn,
    LfRTx_X,
    LfRTxRa,
    LfRTn_X,
    LfRTnRa,
    LfR_XRa,
    LowFrequencyRows
};
enum AveragesRow : size_t {
    AvSRad,
    AvTMax,
    AvTMin,
    AvRain,
    AvRNum,
    AvSunH,
    AvAmth,
    AvBmth,
    AveragesRows
};
// The high-frequency section of a file written with or without the X means rows; hasXMeans
// says which (without them, those rows are missing).
bool readHighFrequencySection(const std::vector<std::string> &lines, std::vector<MonthlyRow> &rows,
                              std::vector<bool> &complete, bool &hasXMeans,
                              double missingCode = -99.0);

} // namespace skyrel
