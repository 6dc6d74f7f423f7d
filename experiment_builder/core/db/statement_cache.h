#pragma once
// Statements prepared once for a connection and run again for every read and every rendering of
// the experiment: opening a file and saving it run the same few dozen statements each time, and
// on a file of a few levels preparing them costs more than running them.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <memory>
#include <unordered_map>

namespace ostrel::db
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
    // text) is prepared afresh for the second lease.
    class Lease
    {
    public:
        Lease(Lease &&other) noexcept;
        Lease &operator=(Lease &&) = delete;
        Lease(const Lease &) = delete;
        ~Lease();
        // The statement, prepared when it could be.
        QSqlQuery &query() { return *m_query; }
        const QSqlQuery &query() const { return *m_query; }
        // Runs it with the values bound to query(); a statement that could not be prepared
        // fails with the reason the database gave then (a missing table or column).
        bool exec();
        bool prepared() const { return m_prepared; }
        QSqlError lastError() const;

    private:
        friend class StatementCache;
        Lease(QSqlQuery *query, bool prepared, bool *inUse, std::unique_ptr<QSqlQuery> own);
        QSqlQuery *m_query;
        bool m_prepared;
        bool *m_inUse;
        std::unique_ptr<QSqlQuery> m_own;
    };

    // The forward-only statement of `sql` on `db`. Without a cache (null) every lease prepares
    // its own statement. A cache asked for another connection than before forgets the
    // statements of the earlier one.
    static Lease prepare(StatementCache *cache, const QSqlDatabase &db, const QString &sql);

    // The columns of a table as the database describes them (db.record), asked once per
    // connection with a cache; an empty record when the table does not exist (asked again).
    static QSqlRecord columns(StatementCache *cache, const QSqlDatabase &db, const QString &table);

    // A statement's text worked out from a table's columns, with where each wanted column stands
    // in it, kept under a key of the caller's so it is worked out once per connection.
    struct SelectPlan {
        QString sql;
        QHash<QString, int> positions;
    };
    const SelectPlan *plan(const QSqlDatabase &db, const QString &key);
    void keepPlan(const QString &key, SelectPlan plan);

    // Forgets every statement (before its connection closes).
    void clear();

private:
    struct Entry {
        std::unique_ptr<QSqlQuery> query;
        bool prepared = false;
        bool inUse = false;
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

} // namespace ostrel::db
