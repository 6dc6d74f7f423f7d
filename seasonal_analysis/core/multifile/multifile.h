#pragma once
// The multi-file analysis: several summary files analysed in one run, one record per file in a
// table of the program's database (file, station, soil, the most efficient treatment and the
// means of the chosen variables per treatment).
#include "formats/summary/dataset.h"
#include "seasonal_analysis/core/economics/economics.h"

#include "platform/feedback.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace lomeda::multifile
{

// The table name is the user's "Report File" text: 1-64 characters, no control characters, not
// one of the engine's own ("sqlite_..."). It is always quoted in SQL.
bool validTableName(const QString &name);
QString invalidTableNameText();

// The name proposed for the table: the eight characters from column 23 of the first file's first
// line (the experiment), else the file's name, with the extension ".xlsx" of the workbook the
// table is exported to.
QString proposedTableName(const QString &firstFile);

// "<file> i of n": the progress text of entry i (0-based) of count entries.
QString progressText(const QString &path, int index, int count);

struct FileEntry {
    QString path;
    bool ticked = true;
};

// The value columns: "V_<treatment>_<code>" per chosen code and per treatment of the first file
// analysed.
struct ValueField {
    int treatment = 0; // the treatment's number in the file
    QString code;      // trimmed
    QString name() const;
};
std::vector<ValueField> valueFields(const summary::SeasonalDataSet &first,
                                    const QStringList &codes);

struct FileRecord {
    QString fileName; // without folder
    bool read = false;
    QString station, soil, efficient;
    std::vector<std::optional<double>> values; // one per value field
};

// The efficient treatment with the largest mean minus Gini (first in file order on a tie);
// -1 when no treatment is efficient.
int mostEfficient(const economics::Strategy &strategy);

// What the window does between files: show the summary, write the report, load the prices
// (with their questions) and show the strategy result, as its options say.
struct Hooks {
    std::function<void(const summary::SeasonalDataSet &)> fileRead;
    std::function<stats::PriceTable(const summary::SeasonalDataSet &)> prices;
    std::function<void(const summary::SeasonalDataSet &, const economics::Strategy &)> strategy;
    std::function<void(const QString &message)> readFailed;
    // A treatment of a file read whose returns could not be computed (its CONVOL message) or
    // summarised ("Error in Tukey!"); the run goes on without it.
    std::function<void(const QString &message)> returnsFailed;
};

struct RunResult {
    std::vector<ValueField> fields;
    std::vector<FileRecord> records;
    bool cancelled = false;
    int analysed = 0; // ticked entries met
};

// Reads each ticked file once and builds its record. Progress text "<file> i of n" and Cancel
// through feedback; a cancelled run returns cancelled and no records.
RunResult analyse(const std::vector<FileEntry> &files, const QStringList &codes,
                  const datacodes::SummaryVariables &codeTable, const Hooks &hooks,
                  platform::Feedback *feedback = nullptr);

// Replaces the table by the run's records in one transaction: a failure keeps the old table.
platform::Status storeTable(const QSqlDatabase &db, const QString &table, const RunResult &run);

} // namespace lomeda::multifile
