/*
 * Runs nested transactions as SQLite savepoints whose statements are prepared once per nesting
 * depth and then reused. A KeptTransaction takes the depth below the innermost open one, fetches
 * that depth's statements from the shared TransactionStatements and runs SAVEPOINT. Commit runs
 * RELEASE; rollback, which the destructor also calls, runs ROLLBACK TO and then RELEASE. The
 * shared object records how many depths are open and the number of the transaction last opened at
 * each, so one that was ended along with an outer one can tell.
 */
#include "platform/db/kept_transaction.h"

#include "platform/db/sqlite_handle.h"

namespace platform::db
{

struct TransactionStatements::Depth {
    // The queries own the statements; each statement is declared after its owner, so it goes
    // first.
    QSqlQuery beginOwner, releaseOwner, rollbackOwner, deferOwner;
    std::unique_ptr<PreparedStatement> begin, release, rollback, defer;
    QString connection; // the connection they were prepared on
};

TransactionStatements::TransactionStatements() = default;
TransactionStatements::~TransactionStatements() = default;

void TransactionStatements::clear()
{
    // Drops the prepared statements. With m_open at 0, stillOpen() is false for a transaction that
    // outlives this call, so its commit or rollback never reaches the statements dropped here.
    m_depths.clear();
    m_openOnes.clear();
    m_open = 0;
}

TransactionStatements::Depth *TransactionStatements::depth(const QSqlDatabase &db, int depth,
                                                           QString &error)
{
    // Depths count from 1 and index from 0: depth 3 needs three entries and uses entry 2. Growing
    // the vector moves only the unique_ptrs, so Depth pointers held by outer transactions stay
    // good.
    if (m_depths.size() < size_t(depth)) {
        m_depths.resize(size_t(depth));
        m_openOnes.resize(size_t(depth));
    }
    std::unique_ptr<Depth> &kept = m_depths[size_t(depth - 1)];
    // Reused only for the same connection name and while the three statements are still valid;
    // otherwise the whole set is prepared again.
    if (kept && kept->connection == db.connectionName() && kept->begin->isValid() &&
        kept->release->isValid() && kept->rollback->isValid())
        return kept.get();
    // A name for each depth, unlike any a Transaction gives: an inner kept transaction never
    // takes the name of one it nests in.
    const QString name = QStringLiteral("kavel_kept_%1").arg(depth);
    auto made = std::make_unique<Depth>();
    made->connection = db.connectionName();
    made->beginOwner = QSqlQuery(db);
    made->releaseOwner = QSqlQuery(db);
    made->rollbackOwner = QSqlQuery(db);
    made->deferOwner = QSqlQuery(db);
    made->begin =
        std::make_unique<PreparedStatement>(made->beginOwner, QStringLiteral("SAVEPOINT ") + name);
    made->release =
        std::make_unique<PreparedStatement>(made->releaseOwner, QStringLiteral("RELEASE ") + name);
    made->rollback = std::make_unique<PreparedStatement>(made->rollbackOwner,
                                                         QStringLiteral("ROLLBACK TO ") + name);
    // Release and rollback are checked before any savepoint is opened, so one is not begun without
    // the means to end it. On failure the entry is emptied and the next call prepares afresh.
    for (const auto *statement : {made->begin.get(), made->release.get(), made->rollback.get()})
        if (!statement->isValid()) {
            error = statement->error();
            kept.reset();
            return nullptr;
        }
    kept = std::move(made);
    return kept.get();
}

KeptTransaction::KeptTransaction(TransactionStatements &statements, const QSqlDatabase &db,
                                 Transaction::Relations relations)
    : m_statements(statements), m_db(db), m_depth(statements.m_open + 1)
{
    m_kept = statements.depth(db, m_depth, m_error);
    // On failure m_active stays false and m_error keeps the reason, which commit() returns later.
    if (!m_kept || !run(*m_kept->begin, m_error))
        return;
    m_active = true;
    // m_begun only grows, so a later transaction at the same depth gets another number and the
    // earlier one no longer matches.
    m_number = ++m_statements.m_begun;
    m_statements.m_openOnes[size_t(m_depth - 1)] = m_number;
    m_statements.m_open = m_depth;
    if (relations == Transaction::Relations::CheckedAtCommit) {
        // Lasts until the outermost transaction ends; SQLite resets it by itself.
        if (!m_kept->defer)
            m_kept->defer = std::make_unique<PreparedStatement>(
                m_kept->deferOwner, QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        if (!run(*m_kept->defer, m_error))
            rollback();
    }
}

KeptTransaction::~KeptTransaction()
{
    rollback();
}

bool KeptTransaction::run(PreparedStatement &statement, QString &error)
{
    if (statement.exec())
        return true;
    // The engine's own text, as a Transaction gives it.
    Status noHandle;
    // Read straight after the failure, because another call on the same connection can replace the
    // message.
    sqlite3 *handle = sqliteHandle(m_db, noHandle);
    error = handle ? QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle))).trimmed()
                   : statement.error();
    return false;
}

bool KeptTransaction::stillOpen() const
{
    // The depth test comes first: it keeps the index within m_openOnes after clear(). Example:
    // numbers 1 and 2 are open at depths 1 and 2, the outer ends, and two more open as 3 and 4;
    // number 2 then finds 4 at its depth and knows it is gone.
    return m_depth <= m_statements.m_open &&
           m_statements.m_openOnes[size_t(m_depth - 1)] == m_number;
}

void KeptTransaction::ended()
{
    // Ending a depth also ends those nested in it: with three open, ending depth 1 sets m_open to
    // 0. One that is already gone leaves the count alone, since the depth may belong to another.
    if (stillOpen())
        m_statements.m_open = m_depth - 1;
    m_active = false;
}

Status KeptTransaction::commit()
{
    if (!m_active)
        return Status::failure(m_error.isEmpty() ? QStringLiteral("No transaction is open.")
                                                 : m_error);
    if (!stillOpen()) {
        m_active = false;
        return Status::failure(QStringLiteral("no such savepoint: kavel_kept_%1").arg(m_depth));
    }
    QString error;
    // A refused RELEASE, for instance over a deferred foreign key, leaves the savepoint open, so
    // it is rolled back. The caller gets the error of the RELEASE, not of the rollback.
    if (!run(*m_kept->release, error)) {
        rollback();
        return Status::failure(error);
    }
    ended();
    return Status::success();
}

void KeptTransaction::rollback()
{
    if (!m_active)
        return;
    // One that an outer one took with it has no savepoint left, and its statements may be
    // another's now.
    if (stillOpen()) {
        QString error;
        // ROLLBACK TO undoes the changes but keeps the savepoint on SQLite's stack; the RELEASE
        // after it takes it off and, for an outermost savepoint, ends the transaction.
        run(*m_kept->rollback, error);
        run(*m_kept->release, error);
    }
    ended();
}

} // namespace platform::db
