#pragma once
// The monthly sections of the station parameter file (*AVERAGES, *HIGH-FREQUENCY PARAMETERS,
// *LOW-FREQUENCY PARAMETERS): one row table per section with names and decimals, shared by
// the writer, the readers and the tests.
#include <array>
#include <string>
#include <vector>

namespace weather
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

} // namespace weather
