#pragma once
// The column-header pass and the field cutter shared by the seasonal and sequence analysis
// programs: where each known variable's values stand on a summary-output line, and how one
// value field is read.
#include "formats/codes/data_cde.h"

#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace summary
{

// One variable found in the header line. Variables are kept in LIST order (the order of the
// code table); columnIndex is the variable's place in COLUMN order (ascending position).
struct Variable {
    QString code;        // the code as the table has it, trailing blanks removed
    QString label;       // short label shown in lists
    QString description; // long description
    int startColumn = 0; // 1-based column of the code in the header line
    int endColumn = 0;   // last column of the value field: under the code's last letter
    int columnIndex = 0; // 0-based COLUMN-order index
};

// The 13 economic components, in the order of the price-cost file, each with the two codes that
// may name its variable in a summary file (component 3 has none).
inline constexpr int EconomicComponentCount = 13;
struct EconomicCodes {
    const char *code;
    const char *secondCode;
};
inline constexpr EconomicCodes EconomicCodeTable[EconomicComponentCount] = {
    {"HWAH", "HWAH"}, {"BWAH", "BWAH"}, {"", ""},         {"NICM", "NICM"}, {"NI#M", "NI#M"},
    {"IRCM", "IRCM"}, {"IR#M", "IR#M"}, {"DWAP", "DWAP"}, {"RECM", "RECM"}, {"POCM", "PICM"},
    {"PO#M", "PI#M"}, {"KICM", "KICM"}, {"KI#M", "KI#M"}};

struct HeaderLayout {
    std::vector<Variable> variables; // LIST order
    std::vector<int> byColumn;       // COLUMN order -> LIST index
    int firstValueColumn = 43;       // first column of the first value field
    int treatmentColumn = 0;         // column just after the treatment header; 0 when none
    int treatmentNameColumn = 0;     // where "TNAM" starts; 0 when none
    int cropColumn = 0;              // where "CR " starts; 0 when none
    int stationColumn = 0;           // where "WSTA" starts; 0 when none
    int soilColumn = 0;              // where "SOIL" starts; 0 when none
    int runColumn = 0;               // where "RUNNO" starts; 0 when none (sequence runs)
    int fieldColumn = 0;             // where "FNAM" or "SOIL_I" starts; 0 when neither
    // COLUMN-order index of each economic component's variable, -1 when the file has none.
    std::array<int, EconomicComponentCount> economicColumns{};

    int variableCount() const { return static_cast<int>(variables.size()); }
    // Field of the variable at COLUMN index c: [from, to], 1-based and inclusive.
    int fieldStart(int c) const;
    int fieldEnd(int c) const;
};

// The field of a data line: the 10 characters before the first value field, with the part left
// of the field's own column blanked, so a treatment name that runs up to it is not taken in.
QString fieldText(std::string_view line, const HeaderLayout &layout);

// Reads a column-header line (first character "@") against the code table.
HeaderLayout parseHeader(std::string_view line, const datacodes::SummaryVariables &codes);

// The text of columns first..last (1-based), trailing blanks kept, cut at the line's end; empty
// when first is below 1 (0 is the column of a field the header did not name).
QString textAt(std::string_view line, int first, int last);

// One value field read as a number.
struct FieldValue {
    enum Kind { Number, Blank, NotANumber } kind = Number;
    double value = 0;
    bool severalWords = false; // the field held more than one word; value is the last one's
    int badOffset = 0;         // 1-based offset in the field of the first bad character
    bool overflowed = false;   // a field of asterisks
};
// A field of asterisks (a value too wide for its field) reads as missing.
FieldValue readField(std::string_view field);

// The missing-value marker of the suite's files.
inline constexpr double Missing = -99.0;
inline bool isMissing(double v)
{
    return v == Missing;
}

} // namespace summary
