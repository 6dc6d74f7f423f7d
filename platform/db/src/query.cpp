/*
 * Runs one-off SQL through QSqlQuery and returns the result together with a status and the raw
 * QSqlError. The readers and insert() all go through run(), which prepares, binds by position,
 * executes and turns a refusal into a status. The readers take only the first column of the
 * result: all rows as variants, all rows as text, or just the first row. insert() builds its
 * statement from the table and column names and passes the values as bound parameters.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace platform::db
{

namespace
{

QString queryErrorText(const QSqlError &e)
{
    // The database's own text is preferred; Qt's combined text serves when the driver gave none.
    const QString t = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return t.trimmed();
}

// Prepares and runs the statement; false, with the failure in `status` and `error`, when the
// engine refused either step.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &values, Status &status,
         QSqlError &error)
{
    bool ok = q.prepare(sql);
    if (ok) {
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bindValue(int(i), values[i]);
        ok = q.exec();
    }
    if (!ok) {
        error = q.lastError();
        // simplified() folds line breaks and runs of spaces, so the SQL takes one line in the
        // message, such as "SELECT a FROM t: no such table: t".
        status = Status::failure(sql.simplified() + QStringLiteral(": ") + queryErrorText(error));
    }
    return ok;
}

} // namespace

Fetched<QVariantList> column(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    Fetched<QVariantList> out;
    QSqlQuery q(db);
    // Has to be set before the query is prepared and run; Qt then need not keep earlier rows for
    // going back.
    q.setForwardOnly(true);
    if (run(q, sql, values, out.status, out.error))
        while (q.next())
            out.value << q.value(0);
    return out;
}

Fetched<QStringList> textColumn(const QSqlDatabase &db, const QString &sql,
                                const QVariantList &values)
{
    Fetched<QStringList> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (run(q, sql, values, out.status, out.error))
        while (q.next())
            out.value << q.value(0).toString();
    return out;
}

Fetched<std::optional<QVariant>> scalar(const QSqlDatabase &db, const QString &sql,
                                        const QVariantList &values)
{
    Fetched<std::optional<QVariant>> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // No row leaves the optional empty, whereas a row whose first column is Null gives an optional
    // holding a null variant, so the two can be told apart.
    if (run(q, sql, values, out.status, out.error) && q.next())
        out.value = q.value(0);
    return out;
}

QString insertStatement(const QString &table, const QStringList &columns)
{
    // In one string, appended in place: readers build the statement of every table they fill.
    qsizetype size = 32 + table.size();
    for (const QString &c : columns)
        size += c.size() + 5;
    QString sql;
    sql.reserve(size);
    sql += QLatin1String("INSERT INTO ");
    appendQuotedIdentifier(sql, table);
    sql += QLatin1String(" (");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            sql += QLatin1Char(',');
        appendQuotedIdentifier(sql, columns[i]);
    }
    sql += QLatin1String(") VALUES (");
    // One placeholder for each column, in the same order, so value i lands in column i: two
    // columns give "(?,?)".
    for (qsizetype i = 0; i < columns.size(); ++i)
        sql += i > 0 ? QLatin1String(",?") : QLatin1String("?");
    sql += QLatin1Char(')');
    return sql;
}

Fetched<qint64> insert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                       const QVariantList &values)
{
    Fetched<qint64> out;
    // Checked before anything is prepared, so a mismatch touches no table; only the status is set,
    // as there is no engine error to pass on.
    if (values.size() != columns.size()) {
        out.status = Status::failure(QStringLiteral("%1 values for %2 columns of table %3")
                                         .arg(values.size())
                                         .arg(columns.size())
                                         .arg(table));
        return out;
    }
    QSqlQuery q(db);
    if (run(q, insertStatement(table, columns), values, out.status, out.error))
        out.value = q.lastInsertId().toLongLong();
    return out;
}

} // namespace platform::db
