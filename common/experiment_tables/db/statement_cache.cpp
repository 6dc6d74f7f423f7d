/*
 * Hands out prepared SQL statements as leases, so the same text can run again without being
 * prepared again. A lease comes from the cache's entries, or from ownLease when there is no cache;
 * it collects values, runs, reads rows, and frees the statement when it is destroyed. Lookups in a
 * cache first go through follow, which drops statements, column records and plans once the
 * connection differs. Leases point into the cache's entries, so they must end before clear or the
 * cache's destructor runs.
 */
#include "common/experiment_tables/db/statement_cache.h"

#include <QSqlDriver>
#include <array>

namespace exptables
{

using platform::db::PreparedStatement;

// A statement in own wins over query. m_query is declared before m_own and so is initialised
// first, while own still holds the pointer; swapping the two members would read it after the move.
StatementCache::Lease::Lease(PreparedStatement *query, bool prepared, bool *inUse,
                             std::unique_ptr<PreparedStatement> own)
    : m_query(own ? own.get() : query), m_prepared(prepared), m_inUse(inUse), m_own(std::move(own))
{
    if (m_inUse)
        *m_inUse = true;
}

StatementCache::Lease::Lease(Lease &&other) noexcept
    : m_query(other.m_query), m_prepared(other.m_prepared), m_inUse(other.m_inUse),
      m_own(std::move(other.m_own)), m_values(std::move(other.m_values))
{
    // With a null m_query the moved-from lease's destructor returns at once, so it neither
    // finishes the statement nor marks it free while the new lease uses it.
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

void StatementCache::Lease::bindValue(int position, const QVariant &value)
{
    if (position < 0)
        return;
    // Skipped positions become nulls: binding position 2 on an empty list gives two nulls and then
    // the value.
    while (m_values.size() <= position)
        m_values.append(QVariant());
    m_values[position] = value;
}

void StatementCache::Lease::addBindValue(const QVariant &value)
{
    m_values.append(value);
}

bool StatementCache::Lease::exec()
{
    return m_prepared && m_query->exec(m_values);
}

bool StatementCache::Lease::exec(const QVariantList &values)
{
    return m_prepared && m_query->exec(values);
}

QSqlError StatementCache::Lease::lastError() const
{
    // The statement's text is the engine's, a blank, then the driver's; a driver text alone
    // has no engine text before it.
    const QString &text = m_query->error();
    if (text.isEmpty())
        return QSqlError();
    static const std::array<QLatin1StringView, 5> driverTexts{
        QLatin1StringView("Unable to execute statement"), QLatin1StringView("Unable to fetch row"),
        QLatin1StringView("Unable to bind parameters"),
        QLatin1StringView("Unable to execute multiple statements at a time"),
        QLatin1StringView("Parameter count mismatch")};
    for (const QLatin1StringView driver : driverTexts) {
        if (text == driver)
            return QSqlError(text, QString(), QSqlError::StatementError);
        // "no such table: Fields Unable to execute statement" is split at the blank into the
        // engine's "no such table: Fields" and the driver's remainder.
        if (text.size() > driver.size() && text.endsWith(driver) &&
            text[text.size() - driver.size() - 1] == QLatin1Char(' '))
            return QSqlError(driver, text.left(text.size() - driver.size() - 1),
                             QSqlError::StatementError);
    }
    return QSqlError(QString(), text, QSqlError::StatementError);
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
    auto query = std::make_unique<PreparedStatement>(db, sql);
    const bool prepared = query->isValid();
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
    if (!record.isEmpty())
        cache->m_columns.emplace(table, record);
    return record;
}

const StatementCache::SelectPlan *StatementCache::plan(const QSqlDatabase &db, const QString &key)
{
    follow(db);
    const auto it = m_plans.find(key);
    // The pointer leads into the map: it lasts until the cache is cleared, and keepPlan under the
    // same key changes what it shows.
    return it == m_plans.end() ? nullptr : &it->second;
}

void StatementCache::keepPlan(const QString &key, SelectPlan plan)
{
    m_plans[key] = std::move(plan);
}

void StatementCache::follow(const QSqlDatabase &db)
{
    // The name alone is not enough, as a connection can be removed and added again under the same
    // name with a new driver.
    if (db.connectionName() != m_connection || db.driver() != m_driver) {
        clear();
        m_connection = db.connectionName();
        m_driver = db.driver();
    }
}

StatementCache::Lease StatementCache::lease(const QSqlDatabase &db, const QString &sql)
{
    follow(db);
    // Growing an unordered_map does not move its elements, so the inUse pointers held by earlier
    // leases stay valid when a new text is added.
    Entry *free = &m_entries[sql];
    while (free->inUse) {
        if (!free->spare)
            free->spare = std::make_unique<Entry>();
        free = free->spare.get();
    }
    Entry &entry = *free;
    // A statement that could not be prepared (a table an older file lacks) is tried again the
    // next time rather than kept failing.
    if (!entry.query || !entry.query->isValid()) {
        // The statement goes before the Qt query that owns its handle is replaced.
        entry.query.reset();
        entry.owner = std::make_unique<QSqlQuery>(db);
        entry.query = std::make_unique<PreparedStatement>(*entry.owner, sql);
    }
    return Lease(entry.query.get(), entry.query->isValid(), &entry.inUse, nullptr);
}

} // namespace exptables
