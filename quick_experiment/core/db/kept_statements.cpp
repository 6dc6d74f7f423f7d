/*
 * Finds or prepares the statement for an SQL text in a map that belongs to the connection, runs
 * it, and gives back a status or a first value. runKept() and firstKeptValue() both start at
 * keptStatement(), and holdsRows() builds on the latter. Every run here ends with finish(), which
 * frees the shared statement for its next user. writerStatements() hands out a second cache from
 * the same record.
 */
#include "quick_experiment/core/db/kept_statements.h"

#include "platform/db/database.h"

#include <map>
#include <memory>

namespace halvo::db
{

namespace
{

struct ConnectionStatements {
    std::map<QString, std::unique_ptr<KeptStatement>> kept;
    std::unique_ptr<exptables::StatementCache> writer;
};

ConnectionStatements &statementsOf(const QSqlDatabase &db)
{
    return keptForConnection<ConnectionStatements>(db);
}

} // namespace

KeptStatement *keptStatement(const QSqlDatabase &db, const QString &sql, QString &error)
{
    auto &kept = statementsOf(db).kept;
    auto it = kept.find(sql);
    // Prepared again when the connection was closed and opened since.
    if (it == kept.end() || !it->second->statement.isValid()) {
        auto prepared = std::make_unique<KeptStatement>(db, sql);
        if (!prepared->statement.isValid()) {
            error = prepared->statement.error();
            return nullptr;
        }
        // insert_or_assign also replaces an entry whose statement is no longer valid, where a
        // plain insert would keep it. Pointers handed out for the replaced entry end here.
        it = kept.insert_or_assign(sql, std::move(prepared)).first;
    }
    // The map holds pointers, so a statement keeps its address while others are added.
    return it->second.get();
}

platform::Status runKept(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QString error;
    if (KeptStatement *kept = keptStatement(db, sql, error)) {
        const bool done = kept->statement.exec(values);
        kept->statement.finish();
        if (done)
            return {};
    }
    // Failures are rare: run once more as every program runs a statement, for its words.
    return platform::db::exec(db, sql, values);
}

QVariant firstKeptValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QString error;
    KeptStatement *kept = keptStatement(db, sql, error);
    if (!kept)
        return {};
    QVariant value;
    if (kept->statement.exec(values) && kept->statement.next())
        value = kept->statement.value(0);
    kept->statement.finish();
    return value;
}

bool holdsRows(const QSqlDatabase &db, const QString &table)
{
    // EXISTS gives 1 or 0; the null of a failed run converts to 0 as well.
    return firstKeptValue(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") +
                                  platform::db::quoteIdentifier(table) + QLatin1Char(')'))
               .toLongLong() != 0;
}

exptables::StatementCache *writerStatements(const QSqlDatabase &db)
{
    ConnectionStatements &statements = statementsOf(db);
    if (!statements.writer)
        statements.writer = std::make_unique<exptables::StatementCache>();
    return statements.writer.get();
}

} // namespace halvo::db
