/*
 * Helpers that write rows and level numbers to the tables, and convert between box text and stored
 * values.
 */
#include "quick_experiment/core/management/table_rows.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "quick_experiment/core/details/details.h"

#include <QStringList>

namespace halvo::management
{

using platform::Status;

Status insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &row)
{
    // A QVariantMap lists keys and values in the same key order, so each column meets its own
    // value.
    return platform::db::insert(db, table, row.keys(), row.values()).status;
}

// Gives one number unused in all the listed columns: maxima 3 and 5 give 6.
platform::db::Fetched<int> nextLevel(const QSqlDatabase &db,
                                     const QList<QPair<QString, QString>> &columns)
{
    platform::db::Fetched<int> next;
    int top = 0;
    for (const auto &[table, column] : columns) {
        // A failed look-up is no empty table: level 1 would collide with the stored ones.
        const auto v = platform::db::scalar(db, QStringLiteral("SELECT MAX(%1) FROM %2")
                                                    .arg(platform::db::quoteIdentifier(column),
                                                         platform::db::quoteIdentifier(table)));
        if (!v) {
            next.status = v.status;
            next.error = v.error;
            return next;
        }
        // MAX over an empty table is NULL and leaves top alone, so with no rows the first level is
        // 1.
        if (v.value && !v.value->isNull())
            top = std::max(top, v.value->toInt());
    }
    next.value = top + 1;
    return next;
}

// Touches only the row with the lowest rowid; in an empty table nothing matches.
Status setTreatmentLevel(const QSqlDatabase &db, const QString &column, int level)
{
    return platform::db::exec(
        db,
        QStringLiteral("UPDATE Treatments SET %1 = ? WHERE rowid = (SELECT MIN(rowid) FROM "
                       "Treatments)")
            .arg(platform::db::quoteIdentifier(column)),
        {level});
}

// Text without a number becomes an invalid QVariant, which Qt binds as NULL.
QVariant boxValue(const QString &text)
{
    const auto n = details::boxNumber(text);
    return n ? QVariant(*n) : QVariant();
}

QString boxText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    // Seven significant digits hide float noise: 0.10000000149 shows as 0.1, 75.0 as 75.
    return ok ? QString::number(d, 'g', 7) : value.toString();
}

} // namespace halvo::management
