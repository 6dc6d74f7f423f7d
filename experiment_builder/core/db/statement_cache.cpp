/*
 * Keeps prepared queries, table column lists and select plans for one database connection, and
 * hands the queries out as leases. Each lookup through a cache first runs follow, which empties
 * all three maps when the connection differs; keepPlan does not, so it belongs after a plan call
 * on the same connection. A lease marks its entry as in use until it is destroyed, and a second
 * request for the same text meanwhile gets a query of its own.
 */
#include "experiment_builder/core/db/statement_cache.h"

#include <QSqlDriver>

namespace ostrel::db
{

namespace
{

std::unique_ptr<QSqlQuery> preparedQuery(const QSqlDatabase &db, const QString &sql, bool *ok)
{
    auto query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    const bool prepared = query->prepare(sql);
    if (ok)
        *ok = prepared;
    return query;
}

} // namespace

// m_query is taken from own before own is moved into m_own, which works because the header
// declares m_query first.
StatementCache::Lease::Lease(QSqlQuery *query, bool prepared, bool *inUse,
                             std::unique_ptr<QSqlQuery> own)
    : m_query(own ? own.get() : query), m_prepared(prepared), m_inUse(inUse), m_own(std::move(own))
{
    if (m_inUse)
        *m_inUse = true;
}

StatementCache::Lease::Lease(Lease &&other) noexcept
    : m_query(other.m_query), m_prepared(other.m_prepared), m_inUse(other.m_inUse),
      m_own(std::move(other.m_own))
{
    // The emptied source returns early from its destructor, so the entry stays marked until the
    // new lease ends.
    other.m_query = nullptr;
    other.m_inUse = nullptr;
}

StatementCache::Lease::~Lease()
{
    if (!m_query)
        return;
    m_query->finish();
    if (m_inUse)
        *m_inUse = false;
}

bool StatementCache::Lease::exec()
{
    return m_prepared && m_query->exec();
}

QSqlError StatementCache::Lease::lastError() const
{
    return m_query->lastError();
}

StatementCache::~StatementCache()
{
    clear();
}

void StatementCache::clear()
{
    m_entries.clear();
    m_columns.clear();
    m_plans.clear();
    m_connection.clear();
    m_driver = nullptr;
}

StatementCache::Lease StatementCache::prepare(StatementCache *cache, const QSqlDatabase &db,
                                              const QString &sql)
{
    if (!cache)
        return ownLease(db, sql);
    return cache->lease(db, sql);
}

StatementCache::Lease StatementCache::ownLease(const QSqlDatabase &db, const QString &sql)
{
    bool prepared = false;
    std::unique_ptr<QSqlQuery> query = preparedQuery(db, sql, &prepared);
    return Lease(nullptr, prepared, nullptr, std::move(query));
}

QSqlRecord StatementCache::columns(StatementCache *cache, const QSqlDatabase &db,
                                   const QString &table)
{
    if (!cache)
        return db.record(table);
    cache->follow(db);
    const auto known = cache->m_columns.find(table);
    if (known != cache->m_columns.end())
        return known->second;
    const QSqlRecord record = db.record(table);
    // An empty record is not kept, so a table created later is found by the next call.
    if (!record.isEmpty())
        cache->m_columns.emplace(table, record);
    return record;
}

const StatementCache::SelectPlan *StatementCache::plan(const QSqlDatabase &db, const QString &key)
{
    follow(db);
    const auto it = m_plans.find(key);
    return it == m_plans.end() ? nullptr : &it->second;
}

void StatementCache::keepPlan(const QString &key, SelectPlan plan)
{
    m_plans[key] = std::move(plan);
}

void StatementCache::follow(const QSqlDatabase &db)
{
    // The driver is compared too, as a connection name can be reused for a newly opened database.
    if (db.connectionName() != m_connection || db.driver() != m_driver) {
        clear();
        m_connection = db.connectionName();
        m_driver = db.driver();
    }
}

StatementCache::Lease StatementCache::lease(const QSqlDatabase &db, const QString &sql)
{
    follow(db);
    // The lease keeps pointers into this entry. Inserting other texts leaves them good, since
    // unordered_map never moves its elements, but clear must wait until the leases have ended.
    Entry &entry = m_entries[sql];
    if (entry.inUse)
        return ownLease(db, sql);
    // A statement that could not be prepared (a table an older file lacks) is tried again the
    // next time rather than kept failing.
    if (!entry.query || !entry.prepared)
        entry.query = preparedQuery(db, sql, &entry.prepared);
    return Lease(entry.query.get(), entry.prepared, &entry.inUse, nullptr);
}

} // namespace ostrel::db
