#pragma once
// One statement prepared once on the connection's own SQLite handle and run many times with new
// values, read the way a QSqlQuery reads it. A QSqlQuery run costs a bound-value list, a cached
// row and a QSqlRecord per run besides the engine's work, which is most of the cost of the
// small statements a program runs per row of a short file.
//
// Values bind as Qt's SQLite driver binds them (a null variant or a null QString is Null, an
// int an integer, a double a real, a QString its UTF-16 text, anything else its text) and read
// as it reads them (an integer is a qlonglong, a real a double, a text a QString, Null a null
// variant); a failure's text is the driver's too. The statement must be destroyed before its
// connection closes.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db
{

class PreparedStatement
{
public:
    // Prepares sql; isValid() (or error()) tells whether it could.
    PreparedStatement(const QSqlDatabase &db, const QString &sql);
    // Has `owner` prepare sql and runs owner's statement on the handle. Qt keeps owning it, so
    // it is let go when its connection closes, as every Qt query is, and isValid() turns false
    // then: for statements kept as long as a connection lives, which a raw statement would keep
    // from closing. The owner must outlive this object and not be run or prepared meanwhile;
    // it may run the same statement again to have Qt word a failure (exec resets it first).
    PreparedStatement(QSqlQuery &owner, const QString &sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    bool isValid() const { return m_statement != nullptr && (!m_owner || ownerHoldsStatement()); }
    // Why the last prepare or run failed, as QSqlQuery::lastError().text() would say it.
    const QString &error() const { return m_error; }

    // Binds the values (one per parameter) and runs the statement up to its first row.
    bool exec(const QVariantList &values = {});
    // The next row of the last exec; false after the last one.
    bool next();
    // A value of the current row, columns from 0.
    QVariant value(int column) const;
    // The column of a result named name (ignoring the case of ASCII letters), -1 when there is
    // none.
    int indexOf(const QString &name) const;
    int indexOf(QLatin1StringView name) const;
    // Ends the current run: the statement holds no read open and keeps no values.
    void finish();

private:
    bool fail(int rc, const char *driverText);
    bool ownerHoldsStatement() const;

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    const QSqlQuery *m_owner = nullptr; // the query owning m_statement, if any
    QString m_error;
    QVariantList m_values;     // the values bound by the last exec, read by the engine in place
    bool m_rowPending = false; // exec stepped onto a row that next() has not handed out yet
    bool m_onRow = false;
};

} // namespace platform::db
