/*
 * Steps one SQL statement directly on the SQLite handle behind a Qt connection and converts each
 * column as it is asked for. The constructor prepares the statement, next() moves to a row, and
 * the column readers look at that row, so they have meaning only after next() returned true.
 * Failures of preparing and stepping end up in m_status.
 */
#include "platform/db/bulk_read.h"

#include "platform/db/sqlite_handle.h"

#include <QSqlDriver>
#include <QVariant>

namespace platform::db
{

BulkReader::BulkReader(const QSqlDatabase &db, const QString &sql)
{
    m_handle = sqliteHandle(db, m_status);
    if (!m_handle)
        return;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), static_cast<int>(text.size()), &m_statement,
                           nullptr) != SQLITE_OK) {
        m_status = Status::failure(QString::fromUtf8(sqlite3_errmsg(m_handle)));
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

BulkReader::~BulkReader()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
}

bool BulkReader::next()
{
    if (!m_statement)
        return false;
    // The end of the rows and a failed step both return false; m_status tells them apart and keeps
    // the first failure.
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE && m_status.ok)
        m_status = Status::failure(QString::fromUtf8(sqlite3_errmsg(m_handle)));
    return false;
}

bool BulkReader::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

double BulkReader::toDouble(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return 0;
    default:
        // Stored text must be a number as a whole: "12abc" gives 0 here, where SQLite's own
        // conversion would give 12.
        return toString(column).toDouble();
    }
}

int BulkReader::toInt(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_statement, column))).toInt();
    case SQLITE_FLOAT:
        // QVariant rounds where SQLite would cut off: 2.6 becomes 3, not 2.
        return QVariant(sqlite3_column_double(m_statement, column)).toInt();
    case SQLITE_NULL:
        return 0;
    default:
        return QVariant(toString(column)).toInt();
    }
}

QString BulkReader::toString(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column)).toString();
    default: {
        // The text is fetched before its length, because the fetch may convert the value and the
        // byte count must be that of the UTF-8 form.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    }
}

} // namespace platform::db
