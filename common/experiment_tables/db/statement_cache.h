#pragma once
// Statements prepared once for a connection and run again for every read and every rendering of
// the experiment: opening a file and saving it run the same few dozen statements each time, and
// on a file of a few levels preparing them costs more than running them. They are kept on the
// connection's own SQLite handle and read as a Qt query reads them: a Qt query's run costs a
// bound-value list, a cached row and a record besides the engine's work, which is most of the
// cost of the small statements a read stores per line.
#include "platform/db/prepared_statement.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <unordered_map>
#include <vector>

namespace exptables
{

class StatementCache
{
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // One statement as long as it is used: finished (its rows let go) when the lease ends. A
    // statement already leased (a section reading its rows while a nested one runs the same
    // text, or a kept insert while a reader stores a row of the same columns) gets a second
    // statement of the same text, kept in turn for the next such lease.
    class Lease
    {
    public:
        Lease(Lease &&other) noexcept;
        Lease &operator=(Lease &&) = delete;
        Lease(const Lease &) = delete;
        ~Lease();
        // The values of the next run, by position from 0 (as QSqlQuery binds "?").
        void bindValue(int position, const QVariant &value);
        void addBindValue(const QVariant &value);
        // Runs it with the values bound; a statement that could not be prepared fails with the
        // reason the database gave then (a missing table or column).
        bool exec();
        // Runs it with these values, one per parameter.
        bool exec(const QVariantList &values);
        // The next row of the last run; false after the last one.
        bool next() { return m_query->next(); }
        // A value of the current row, as QSqlQuery::value gives it; columns from 0.
        QVariant value(int column) const { return m_query->value(column); }
        // The column of the result named so (ASCII case ignored); -1 when there is none.
        int indexOf(const QString &name) const { return m_query->indexOf(name); }
        int indexOf(QLatin1StringView name) const { return m_query->indexOf(name); }
        // Lets the rows of the last run go; the lease keeps its values.
        void finish() { m_query->finish(); }
        bool prepared() const { return m_prepared; }
        // Why the preparing or the last run failed, split as Qt's driver splits it: the
        // engine's text and the driver's.
        QSqlError lastError() const;

    private:
        friend class StatementCache;
        Lease(platform::db::PreparedStatement *query, bool prepared, bool *inUse,
              std::unique_ptr<platform::db::PreparedStatement> own);
        platform::db::PreparedStatement *m_query;
        bool m_prepared;
        bool *m_inUse;
        std::unique_ptr<platform::db::PreparedStatement> m_own;
        QVariantList m_values;
    };

    // The statement of `sql` on `db`. Without a cache (null) every lease prepares its own
    // statement. A cache asked for another connection than before forgets the statements of
    // the earlier one.
    static Lease prepare(StatementCache *cache, const QSqlDatabase &db, const QString &sql);

    // The columns of a table as the database describes them (db.record), asked once per
    // connection with a cache; an empty record when the table does not exist (asked again).
    static QSqlRecord columns(StatementCache *cache, const QSqlDatabase &db, const QString &table);

    // A statement's text worked out from a table's columns, with where each wanted column stands
    // in it, kept under a key of the caller's so it is worked out once per connection.
    struct SelectPlan {
        QString sql;
        QHash<QString, int> positions;
        // A plan worked out from the tables the database holds: the names it found and the
        // schema's version then (PRAGMA schema_version), after which it no longer holds.
        QStringList tables;
        qint64 schemaVersion = -1;
        // Where each of a line's fields stands in the statement (-1: not selected).
        std::vector<int> fieldPositions;
    };
    const SelectPlan *plan(const QSqlDatabase &db, const QString &key);
    void keepPlan(const QString &key, SelectPlan plan);

    // Forgets every statement (before its connection closes).
    void clear();

private:
    struct Entry {
        // The Qt query that owns the kept statement, so that closing the connection lets the
        // statement go instead of being kept from closing by it.
        std::unique_ptr<QSqlQuery> owner;
        std::unique_ptr<platform::db::PreparedStatement> query;
        bool inUse = false;
        // The statement of the same text leased while this one is in use.
        std::unique_ptr<Entry> spare;
    };
    static Lease ownLease(const QSqlDatabase &db, const QString &sql);
    Lease lease(const QSqlDatabase &db, const QString &sql);
    // Forgets everything when `db` is another connection than the one the cache serves.
    void follow(const QSqlDatabase &db);

    QString m_connection;
    const void *m_driver = nullptr;
    std::unordered_map<QString, Entry> m_entries;
    std::unordered_map<QString, QSqlRecord> m_columns;
    std::unordered_map<QString, SelectPlan> m_plans;
};

} // namespace exptables
