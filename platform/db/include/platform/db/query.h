#pragma once
// Small queries that give a value or say why they could not: a SELECT that fails (a missing
// table, a misspelt column) is an error, never "no rows". The status carries the engine's
// text for the log and the caller's own message; `error` lets a caller map a refused change
// to the program's message with describeRefusal.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace platform::db
{

template <typename T> struct Fetched {
    T value{};
    Status status;   // ok, or what failed ("statement: engine text")
    QSqlError error; // the engine's error when the statement failed
    explicit operator bool() const { return status.ok; }
};

// The first column of every row, in the order the query gives them.
Fetched<QVariantList> column(const QSqlDatabase &db, const QString &sql,
                             const QVariantList &values = {});
// The same, each value as text (Null is an empty text).
Fetched<QStringList> textColumn(const QSqlDatabase &db, const QString &sql,
                                const QVariantList &values = {});
// The first column of the first row; nullopt when the query gave no row.
Fetched<std::optional<QVariant>> scalar(const QSqlDatabase &db, const QString &sql,
                                        const QVariantList &values = {});

// "INSERT INTO "table" ("a","b") VALUES (?,?)": names quoted and escaped, values bound.
QString insertStatement(const QString &table, const QStringList &columns);
// Inserts one row, values bound in the order of the columns; the value is the new rowid.
Fetched<qint64> insert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                       const QVariantList &values);

} // namespace platform::db
