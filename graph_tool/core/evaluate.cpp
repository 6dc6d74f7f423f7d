#include "graph_tool/core/evaluate.h"

#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/timeseries.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/database.h"

#include <QMap>
#include <optional>
#include <vector>

namespace penvik
{

using platform::Status;
namespace db = platform::db;

Status storeEvaluation(const QSqlDatabase &database, const CodeTable &codes,
                       const ParsedEvaluation &parsed, bool &plottable, StoredTables *tables)
{
    const qsizetype width = parsed.columns.size();
    auto stem = [](const QString &c) { return c.left(c.size() - 1); };
    std::vector<bool> kept(static_cast<size_t>(width), true);
    // Empty variables: a column without values takes its stem's O, P, M and S columns along.
    for (qsizetype c = 0; c < width; ++c) {
        bool any = false;
        for (const auto &row : parsed.rows)
            if (!isNull(row[static_cast<size_t>(c)])) {
                any = true;
                break;
            }
        if (any)
            continue;
        const QString s = stem(parsed.columns[c]);
        for (qsizetype o = 0; o < width; ++o) {
            const QString name = parsed.columns[o];
            if (name.size() == s.size() + 1 && name.startsWith(s, Qt::CaseInsensitive) &&
                QStringLiteral("OPMS").contains(name.back().toUpper()))
                kept[static_cast<size_t>(o)] = false;
        }
        // A column without values whose last letter is none of these stays unlisted too, as
        // it cannot pair.
    }
    // Columns without a partner.
    // Each column's stem in capitals, worked out once: the pairing and the list ask for it again.
    std::vector<QString> upperStems;
    upperStems.reserve(static_cast<size_t>(width));
    for (const QString &c : parsed.columns)
        upperStems.push_back(stem(c).toUpper());
    QMap<QString, int> stems;
    for (qsizetype c = 0; c < width; ++c)
        if (kept[static_cast<size_t>(c)])
            ++stems[upperStems[static_cast<size_t>(c)]];
    for (qsizetype c = 0; c < width; ++c)
        if (kept[static_cast<size_t>(c)] && stems.value(upperStems[static_cast<size_t>(c)]) < 2)
            kept[static_cast<size_t>(c)] = false;

    QStringList columns;
    std::vector<size_t> from;
    for (qsizetype c = 0; c < width; ++c)
        if (kept[static_cast<size_t>(c)]) {
            columns << parsed.columns[c];
            from.push_back(static_cast<size_t>(c));
        }
    plottable = !columns.isEmpty() && !parsed.rows.empty();

    const QString sumTable = QStringLiteral("Evaluate_SUM"),
                  listTable = QStringLiteral("Evaluate_List");
    // A table needs a column: one without variables has a stand-in.
    const QString createSum = createTableSql(
        sumTable,
        columns.isEmpty() ? QLatin1StringView("\"A_remove\" INTEGER") : QLatin1StringView(),
        columns);
    const QString createList =
        QStringLiteral("CREATE TABLE \"Evaluate_List\" (\"VariableID\" TEXT, "
                       "\"VariableDescription\" TEXT, \"Selected\" TEXT)");
    // The previous summary's tables, emptied when this one has the same columns.
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    stored.drop(QStringLiteral("TempEvaluateList"));
    // A summary that fails before its list is made leaves no list behind.
    auto failed = [&](const Status &why) {
        stored.drop(listTable);
        return why;
    };
    Status st = stored.ready(sumTable, createSum);
    if (!st.ok)
        return failed(st);
    if (!columns.isEmpty() && !parsed.rows.empty()) {
        db::BulkInserter insert(database, QStringLiteral("Evaluate_SUM"), columns);
        for (const auto &row : parsed.rows) {
            for (size_t k = 0; k < from.size(); ++k)
                if (!isNull(row[from[k]]))
                    insert.bindDouble(static_cast<int>(k), row[from[k]]);
            insert.insertRow();
        }
        if (!(st = insert.finish()).ok)
            return failed(st);
    }
    st = stored.ready(listTable, createList);
    if (!st.ok || !plottable)
        return st;
    QMap<QString, QString> distinct; // upper stem -> first spelling, ascending
    for (size_t k = 0; k < from.size(); ++k) {
        const QString &upper = upperStems[from[k]];
        if (!distinct.contains(upper))
            distinct.insert(upper, stem(columns[static_cast<qsizetype>(k)]));
    }
    db::BulkInserter insert(database, QStringLiteral("Evaluate_List"),
                            {QStringLiteral("VariableID"), QStringLiteral("VariableDescription")});
    for (const QString &s : distinct) {
        insert.bindText(0, s);
        insert.bindText(1, codes.describe(s));
        insert.insertRow();
    }
    return insert.finish();
}

} // namespace penvik
