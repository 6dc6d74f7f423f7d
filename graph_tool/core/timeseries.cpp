#include "graph_tool/core/timeseries.h"

#include "graph_tool/core/table_names.h"
#include "graph_tool/core/temp_db.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/bulk_read.h"
#include "platform/db/database.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace penvik
{

using platform::Status;
namespace db = platform::db;

namespace
{

QString createInfoSql(const QString &info)
{
    return QStringLiteral("CREATE TABLE %1 (\"CropID\" TEXT, \"Crop\" TEXT, \"CultivarID\" TEXT, "
                          "\"Cultivar\" TEXT, \"ExperimentID\" TEXT, \"ExpDescription\" TEXT, "
                          "\"TRNO\" INTEGER, \"TreatmentDescription\" TEXT, \"RunNumber\" INTEGER, "
                          "\"RunDescription\" TEXT, \"Selected\" TEXT)")
        .arg(db::quoteIdentifier(info));
}

// Rows of <prefix>_OUT stored by one statement.
constexpr int OutRowsPerStatement = 1024;

QString createOutSql(const QString &outTable, const ParsedOutput &parsed)
{
    return createTableSql(outTable, QLatin1StringView("\"RunNumber\" INTEGER, \"DATE\" TEXT"),
                          parsed.columns);
}

// Whether a statement would be accepted, asked of the engine without running it.
Status accepted(const QSqlDatabase &database, const QString &sql)
{
    const db::BulkReader prepared(database, sql); // prepared only: never stepped
    return prepared.status();
}

} // namespace

Status checkTimeSeriesTables(const QSqlDatabase &database, const QString &prefix,
                             const ParsedOutput &parsed, StoredTables *tables)
{
    const QString info = TableNames::fileInfo(prefix), outTable = TableNames::out(prefix),
                  list = TableNames::list(prefix);
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    stored.drop(QStringList{info, outTable, list});
    Status st = fixedTableCanBeMade(database, info) ? Status::success()
                                                    : accepted(database, createInfoSql(info));
    if (st.ok)
        st = accepted(database, createOutSql(outTable, parsed));
    return st;
}

Status storeTimeSeries(const QSqlDatabase &database, const CodeTable &codes, const QString &prefix,
                       const ParsedOutput &parsed, StoredTables *tables)
{
    const QString info = TableNames::fileInfo(prefix), outTable = TableNames::out(prefix),
                  list = TableNames::list(prefix);
    // The tables of a file read before under this prefix are emptied where they have the
    // columns wanted; a failure leaves none of the prefix's tables not made anew.
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    auto failed = [&](const Status &why, bool outReady) {
        if (!outReady)
            stored.drop(outTable);
        stored.drop(list);
        return why;
    };
    Status st = stored.ready(info, createInfoSql(info));
    if (!st.ok)
        return failed(st, false);
    // A table to which no row goes needs no insert (its statement and transaction).
    if (!parsed.runs.empty()) {
        db::BulkInserter insert(database, info,
                                {QStringLiteral("CropID"), QStringLiteral("Crop"),
                                 QStringLiteral("CultivarID"), QStringLiteral("Cultivar"),
                                 QStringLiteral("ExperimentID"), QStringLiteral("ExpDescription"),
                                 QStringLiteral("TRNO"), QStringLiteral("TreatmentDescription"),
                                 QStringLiteral("RunNumber"), QStringLiteral("RunDescription")});
        for (const RunInfo &r : parsed.runs) {
            insert.bindText(0, r.CropID);
            insert.bindText(1, QString(QLatin1String("")));
            insert.bindText(2, r.CultivarID);
            insert.bindText(3, QString(QLatin1String("")));
            insert.bindText(4, r.ExperimentID);
            insert.bindText(5, r.ExpDescription);
            insert.bindInt(6, r.TRNO);
            insert.bindText(7, r.TreatmentDescription);
            insert.bindInt(8, r.RunNumber);
            insert.bindText(9, r.RunDescription);
            insert.insertRow();
        }
        if (!(st = insert.finish()).ok)
            return failed(st, false);
    }

    st = stored.ready(outTable, createOutSql(outTable, parsed));
    if (!st.ok)
        return failed(st, true);
    // The plot reads the rows of a few runs of an output that may hold hundreds: by this index
    // its time follows the runs chosen, not the file. Made before the rows: they come in run
    // order, so each entry goes at the index's end, which costs less than sorting them after.
    st = db::exec(database, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"RunNumber\")")
                                .arg(db::quoteIdentifier(outTable + QStringLiteral(".RunNumber")),
                                     db::quoteIdentifier(outTable)));
    if (!st.ok)
        return failed(st, true);
    {
        QStringList all = {QStringLiteral("RunNumber"), QStringLiteral("DATE")};
        all += parsed.columns;
        // Rows in batches: the engine's cost per statement was most of the insert's.
        db::BulkInserter insert(database, outTable, all, OutRowsPerStatement);
        for (const OutputBlock &b : parsed.blocks) {
            const size_t width = b.columns.size();
            for (size_t r = 0; r < b.runs.size(); ++r) {
                insert.bindInt(0, b.runs[r]);
                char date[16];
                insert.bindText(1, dayOfYearText(b.dates[r], date));
                for (size_t k = 0; k < width; ++k) {
                    const double v = b.cells[r * width + k];
                    if (!isNull(v))
                        insert.bindDouble(b.columns[k] + 2, v);
                }
                if (!insert.insertRow())
                    break;
            }
        }
        if (!(st = insert.finish()).ok)
            return failed(st, true);
    }
    if (parsed.rowCount() == 0) {
        stored.drop(list);
        return Status::success();
    }

    // CreatempTable: the variables of <prefix>_OUT, day counts left out by name.
    st = stored.ready(list, QStringLiteral("CREATE TABLE %1 (\"VariableID\" TEXT, "
                                           "\"VariableDescription\" TEXT, \"Selected\" TEXT)")
                                .arg(db::quoteIdentifier(list)));
    if (!st.ok || std::all_of(parsed.columns.begin(), parsed.columns.end(),
                              [](const QString &c) { return isKeyColumn(c); }))
        return st;
    db::BulkInserter insert(database, list,
                            {QStringLiteral("VariableID"), QStringLiteral("VariableDescription")});
    for (const QString &c : parsed.columns) {
        if (isKeyColumn(c))
            continue;
        insert.bindText(0, c);
        insert.bindText(1, codes.describe(c));
        insert.insertRow();
    }
    return insert.finish();
}

} // namespace penvik
