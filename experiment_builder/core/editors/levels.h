#pragma once
// What every section editor does to its levels the same way: the treatments that use a level,
// renumbering a level with its treatments, storing one value of a level, and the check of a
// numeric box. Each command is one transaction that completes or leaves the tables as they were.
#include "platform/status.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace ostrel::editors
{

// What every editor says of a value it cannot take.
inline const QString kInvalidEntry = QStringLiteral("Invalid entry.");

// Runs one bound statement; a refusal says what the database refused.
platform::Status runStatement(const QSqlDatabase &db, const QString &sql,
                              const QVariantList &values = {});
// Runs `work` in one transaction whose relations are checked at commit.
platform::Status inTransaction(const QSqlDatabase &db,
                               const std::function<platform::Status()> &work);

// The treatments (TRTNO, in stored order) whose `levelColumn` ("LNFLD") holds the level.
QList<int> treatmentsUsingLevel(const QSqlDatabase &db, const QString &levelColumn, int level);
// The level numbers of a section table, ascending.
QList<int> levelNumbers(const QSqlDatabase &db, const QString &table, const QString &levelColumn);
// Renumbering: the level, its rows in `childTables` and every treatment that uses it take the
// new number, a whole number from 1 to 99 that no other level has ("Invalid entry." otherwise).
platform::Status renumberLevel(const QSqlDatabase &db, const QString &table,
                               const QString &levelColumn, int from, const QString &to,
                               const QStringList &childTables = {});
// Stores one value of a level's row.
platform::Status setLevelValue(const QSqlDatabase &db, const QString &table,
                               const QString &levelColumn, int level, const QString &column,
                               const QVariant &value);

// Add level: a copy of level `source`'s row (every column but the level's) under the highest
// level + 1; a `source` below 1 (an empty section or a level cell that is no number) gives a
// row holding only level 1. Levels stay from 1 to 99 ("Invalid entry." past that). `added`
// receives the new number.
platform::Status addLevelCopy(const QSqlDatabase &db, const QString &table,
                              const QString &levelColumn, int source, int *added = nullptr);
// Delete level: its rows in `childTables`, then its own row; refused while a treatment uses it
// (the refusal names no treatment: the window lists them first).
platform::Status deleteLevelRows(const QSqlDatabase &db, const QString &table,
                                 const QString &levelColumn, int level,
                                 const QStringList &childTables = {});
// The values of `columns` in a level's first row, by column name (empty when there is none).
QHash<QString, QVariant> loadLevelValues(const QSqlDatabase &db, const QString &table,
                                         const QString &levelColumn, const QStringList &columns,
                                         int level);
// One value of a level's row, the column checked against `columns` first.
platform::Status setCheckedLevelValue(const QSqlDatabase &db, const QString &table,
                                      const QString &levelColumn, int level,
                                      const QStringList &columns, const QString &column,
                                      const QVariant &value);

// A numeric box: blank and -99 (the missing value) pass; otherwise the whole text must be a
// number ('.' as the decimal point) from `min` to `max`. The message, or empty when it stands.
QString checkNumberBox(const QString &text, double min, double max);
// What a box's text stores: Null for a blank box, the number when it is one, else the text.
QVariant numberOrNull(const QString &text);

} // namespace ostrel::editors
