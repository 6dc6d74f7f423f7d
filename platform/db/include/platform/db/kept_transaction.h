#pragma once
// A transaction whose statements are prepared once for a connection and kept, for a program that
// runs many short transactions on one connection: preparing its SAVEPOINT and RELEASE afresh
// (under a name of its own each time) cost more than a short unit of work itself. It is the
// same unit of work as a Transaction and nests with Transactions and with other kept ones.
#include "platform/db/database.h"
#include "platform/db/prepared_statement.h"

#include <QSqlQuery>

#include <memory>
#include <vector>

namespace platform::db
{

// The savepoint statements of one connection's kept transactions, one set per nesting depth,
// prepared when first needed. Qt owns them, so the connection may close while they are kept;
// after it was opened again they are prepared again.
class TransactionStatements
{
public:
    TransactionStatements();
    ~TransactionStatements();
    TransactionStatements(const TransactionStatements &) = delete;
    TransactionStatements &operator=(const TransactionStatements &) = delete;

    // Lets go of the statements, as when the connection they were prepared on was replaced.
    // No kept transaction may be open.
    void clear();

private:
    friend class KeptTransaction;
    struct Depth;
    // The statements of one depth (1 is the outermost kept transaction) on db; nullptr, with
    // the reason in error, when they cannot be prepared.
    Depth *depth(const QSqlDatabase &db, int depth, QString &error);

    std::vector<std::unique_ptr<Depth>> m_depths;
    int m_open = 0;                  // the depth of the innermost kept transaction open
    std::vector<quint64> m_openOnes; // per depth, the number of the one begun there last
    quint64 m_begun = 0;             // kept transactions begun
};

// Rolls back unless committed; nests as a savepoint inside any other transaction. The
// statements must outlive it; kept transactions on them end in the order opposite to their
// beginning, as scoped objects do.
class KeptTransaction
{
public:
    KeptTransaction(TransactionStatements &statements, const QSqlDatabase &db,
                    Transaction::Relations relations = Transaction::Relations::CheckedAtOnce);
    ~KeptTransaction();
    KeptTransaction(const KeptTransaction &) = delete;
    KeptTransaction &operator=(const KeptTransaction &) = delete;

    bool isActive() const { return m_active; }
    QString error() const { return m_error; }
    Status commit();
    void rollback();

private:
    // Runs one of this depth's statements; false, with the engine's text in error, on failure.
    bool run(PreparedStatement &statement, QString &error);
    // Still open: no outer kept transaction that ended first took it with it.
    bool stillOpen() const;
    void ended();

    TransactionStatements &m_statements;
    QSqlDatabase m_db;
    TransactionStatements::Depth *m_kept = nullptr;
    int m_depth = 0;
    quint64 m_number = 0; // which of the kept transactions begun
    bool m_active = false;
    QString m_error;
};

} // namespace platform::db
