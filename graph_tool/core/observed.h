#pragma once
// Observed-data T files into <prefix> and <prefix>_List, and the treatment titles of the
// experiment file that belongs to a T file.
#include "graph_tool/core/text_rules.h"
#include "platform/notice.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace penvik
{

class CodeTable;
class StoredTables;

struct ObservedRow {
    QString TheOrder; // "YYYY DDD"
    int DATE = 0;     // day of year
    int TRNO = 0;
    std::vector<double> values; // per column, Null where missing
};

struct ParsedObserved {
    QStringList columns; // variable columns that hold a value, in first-met order
    std::vector<ObservedRow> rows;
    int sections = 0;
    bool failed = false; // the file could not be taken at all (ExpStartFailed)
};

// Parses a T file and merges its sections: section 1 in order of TRNO, year and day; rows of
// later sections join the first row of their date and treatment (Null cells only), or are
// appended. Columns without any value are dropped. Notices: repeated variable names, rows
// dropped for a date that is no day.
ParsedObserved parseObserved(const FileLines &lines, const QString &fileName,
                             platform::NoticeSink &notices);

// What storeObserved does for a file without rows, whose tables its reader drops at once: the
// prefix's old tables are dropped, and the status is the one making its tables would give,
// asked of the engine without making them.
platform::Status checkObservedTables(const QSqlDatabase &db, const QString &prefix,
                                     const ParsedObserved &parsed, bool listWanted,
                                     StoredTables *tables = nullptr);

// <prefix> (TheOrder, DATE, TRNO, variables) and, when listWanted, <prefix>_List. `tables`:
// the selection's view of the stored tables, when it has one.
platform::Status storeObserved(const QSqlDatabase &db, const CodeTable &codes,
                               const QString &prefix, const ParsedObserved &parsed, bool listWanted,
                               StoredTables *tables = nullptr);

// The experiment file of a T file: its name with the last character "X", found ignoring case
// in folder; empty when there is none.
QString experimentFileOf(const QString &folder, const QString &tFileName);

// CreateTempTreatmentTable: TRNO -> title (the name field, untrimmed) of the experiment's
// treatment lines, as the experiment outline reads them; the lines it cannot read are added to
// problems (path names the file there).
QMap<int, QString> treatmentNames(const std::vector<std::string> &rawLines,
                                  const QString &path = {}, platform::Notices *problems = nullptr);

// <prefix>_File_Info of a T file: one row per treatment number of <prefix>, with its title.
platform::Status storeTreatmentInfo(const QSqlDatabase &db, const QString &prefix,
                                    const ParsedObserved &parsed, const QMap<int, QString> &titles,
                                    StoredTables *tables = nullptr);

} // namespace penvik
