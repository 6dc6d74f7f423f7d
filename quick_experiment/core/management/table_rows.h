#pragma once
// Small row helpers of the editors: every value is bound, table and column names are the
// program's own constants.
#include "platform/db/query.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace halvo::management
{

// Inserts one row; `row` maps column names to values.
platform::Status insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &row);
// One more than the largest level of the columns (table.column pairs), 1 for empty tables.
// A failed look-up is an error.
platform::db::Fetched<int> nextLevel(const QSqlDatabase &db,
                                     const QList<QPair<QString, QString>> &columns);
// Sets a level column of the first Treatments row (nothing when the table is empty).
platform::Status setTreatmentLevel(const QSqlDatabase &db, const QString &column, int level);
// A number box's value: empty text is Null.
QVariant boxValue(const QString &text);
// A stored number as a box shows it (7, 7.5); Null is empty.
QString boxText(const QVariant &value);

} // namespace halvo::management
