#pragma once
// The SQLite handle behind a Qt connection, for the bulk routines that step statements on it
// directly.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace platform::db
{

// The open handle of db; null, with status saying why, when db is no open SQLite database.
inline sqlite3 *sqliteHandle(const QSqlDatabase &db, Status &status)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        status = Status::failure(QStringLiteral("The database is not an open SQLite database."));
        return nullptr;
    }
    sqlite3 *open = *static_cast<sqlite3 *const *>(handle.data());
    if (!open)
        status = Status::failure(QStringLiteral("The database is not open."));
    return open;
}

} // namespace platform::db
