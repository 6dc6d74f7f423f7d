#pragma once
// Many rows out of one query fast: one statement on the connection's own SQLite handle, each
// value taken from the engine as it is. Qt's cached result builds a QVariant (and a UTF-16
// copy of every text) per value, which dominates reading a model output of tens of thousands
// of rows. The values read as QSqlQuery::value(column).toDouble(), .toInt() and .toString()
// would give them.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db
{

class BulkReader
{
public:
    // Prepares and starts the query; check status() before reading.
    BulkReader(const QSqlDatabase &db, const QString &sql);
    ~BulkReader();
    BulkReader(const BulkReader &) = delete;
    BulkReader &operator=(const BulkReader &) = delete;

    const Status &status() const { return m_status; }

    // The next row; false after the last one or on a failure (status() says which).
    bool next();
    // Values of the current row, columns from 0.
    bool isNull(int column) const;
    double toDouble(int column) const;
    int toInt(int column) const;
    QString toString(int column) const;

private:
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    Status m_status;
};

} // namespace platform::db
