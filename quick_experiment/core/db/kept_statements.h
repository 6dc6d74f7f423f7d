#pragma once
// Statements kept for a connection (in this thread) while it lives. Open, New and Save run the
// same few dozen statements at every command, and on an experiment of a few rows preparing
// them, and binding their values through a Qt query, costs more than the engine's own work.
#include "common/experiment_tables/db/statement_cache.h"

#include "platform/db/prepared_statement.h"
#include "platform/status.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <string>

namespace halvo::db
{

// A statement run on the engine's handle. The query owns it, so it is let go with its
// connection, and runs it again to word a failure as the driver does.
struct KeptStatement {
    QSqlQuery owner;
    platform::db::PreparedStatement statement;
    bool running = false; // its rows are being read
    // Its columns' indexes by the names a reader asked for (-1: none such), kept from one run
    // to the next: a statement keeps the columns it was prepared with, and finding a name
    // among them asks the engine for every column's name.
    std::map<std::string, int, std::less<>> columnOfName;
    std::map<QString, int> columnOfText;
    KeptStatement(const QSqlDatabase &db, const QString &sql) : owner(db), statement(owner, sql) {}
};

// The kept statement of sql; null, with the database's description in error, when it cannot be
// prepared. Not to be run again while one of its runs is being read.
KeptStatement *keptStatement(const QSqlDatabase &db, const QString &sql, QString &error);
// Runs sql with the values through its kept statement. A failure is the one
// platform::db::exec gives.
platform::Status runKept(const QSqlDatabase &db, const QString &sql,
                         const QVariantList &values = {});
// The first column of the first row sql gives with the values; null without a row or when the
// statement fails.
QVariant firstKeptValue(const QSqlDatabase &db, const QString &sql,
                        const QVariantList &values = {});
// Whether the table holds a row; false when it cannot be read.
bool holdsRows(const QSqlDatabase &db, const QString &table);

// What this thread keeps for a connection while it lives (a connection belongs to the thread
// that opened it): made on first use, made afresh when a connection of the same name is opened
// again, and let go once its connection has closed.
template <typename Kept> Kept &keptForConnection(const QSqlDatabase &db)
{
    struct Entry {
        QPointer<QSqlDriver> driver; // null once the connection is gone
        Kept kept;
    };
    thread_local std::map<QString, Entry> byConnection;
    for (auto it = byConnection.begin(); it != byConnection.end();)
        it = it->second.driver.isNull() ? byConnection.erase(it) : std::next(it);
    Entry &entry = byConnection[db.connectionName()];
    if (entry.driver != db.driver()) {
        entry.kept = Kept();
        entry.driver = db.driver();
    }
    return entry.kept;
}

// The statements of the experiment builder's section writers, kept for the connection.
exptables::StatementCache *writerStatements(const QSqlDatabase &db);

} // namespace halvo::db
