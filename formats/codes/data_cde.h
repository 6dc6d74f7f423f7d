#pragma once
// The summary-output variables of the suite's code table DATA.CDE, as the seasonal and
// sequence analysis programs label summary outputs with them.
#include "platform/status.h"
#include <QString>
#include <string>
#include <vector>

namespace datacodes
{

struct SummaryVariable {
    QString Code;        // columns 1-6, blanks kept
    QString Label;       // columns 8-22
    QString Description; // columns 24 onwards, descriptionWidth wide
};

// Rows for the host's variable list: one per line that added entries.
struct VariableListRow {
    QString caption; // the code of the last entry the line added
    QString label;
};

struct SummaryVariables {
    static constexpr int MaxEntries = 140;
    std::vector<SummaryVariable> entries;
    int count() const { return static_cast<int>(entries.size()); }
    // The entry with this code (compared trimmed, ignoring case); nullptr when none.
    const SummaryVariable *find(const QString &code) const;
};

// Description widths of the two hosts.
inline constexpr int SeasonalDescriptionWidth = 55;
inline constexpr int SequenceDescriptionWidth = 35;

// Loads the variables of every "*SUMMARY" section of DATA.CDE in suiteFolder (found ignoring
// case). "PICM" and "PI#M" lines also give "POCM  " and "PO#M  " entries; a closing "SOIL_I"
// entry ends the table. rows, when given, receives the host's list rows.
// A missing file fails with the message "file not found" (the window then asks for the
// folder); more than MaxEntries entries fail naming the line, keeping what was read.
platform::Status ReadDataCDE(const QString &suiteFolder, int descriptionWidth,
                             SummaryVariables &variables,
                             std::vector<VariableListRow> *rows = nullptr);

// One code line of DATA.CDE, of any section, as bytes in its fixed columns.
struct CodeLine {
    QString section;         // columns 2-19 of the section line above ("" before the first)
    std::string code;        // columns 1-7
    std::string label;       // columns 8-22
    std::string description; // columns 24-78
    int line = 0;            // 1-based line number
};

// Every code line of every section of a DATA.CDE file. Blank lines, "!" comments and "@"
// headers are skipped; "*EXP..." lines (any case) are skipped and keep the current section.
// skipFirstLine: the first line is the file's title and is never interpreted.
platform::Status ReadDataCDECodes(const QString &path, std::vector<CodeLine> &codes,
                                  bool skipFirstLine = true);
// The same from the file's lines already read.
void dataCdeCodesFromLines(const std::vector<std::string> &lines, std::vector<CodeLine> &codes,
                           bool skipFirstLine = true);

// The DATA.CDE file of suiteFolder, found ignoring case; empty when there is none.
QString dataCdePath(const QString &suiteFolder);

} // namespace datacodes
