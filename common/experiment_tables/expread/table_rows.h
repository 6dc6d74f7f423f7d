#pragma once
// Prepared row writes for the experiment-file reader. One statement per table is prepared once
// per read and reused for every line, inside the read's single transaction.
#include "common/experiment_tables/db/statement_cache.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

namespace exptables
{

// A failure that no reader handles: it ends the read (the tables go back to how they were) or,
// inside the simulation-controls section, replaces that section by the defaults.
struct ReadFailure {
    QString description;
};

// The user cancelled the read: it ends like a failure, and no reader handles it.
struct ReadCancelled {
};

class RowInsert
{
public:
    enum class Result { Stored, Duplicate, Refused };

    // Throws ReadFailure when the table cannot be written (missing table or column).
    // `statements` (may be null) keeps the statement for the next read.
    RowInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
              StatementCache *statements = nullptr);

    // Every column back to empty (null).
    void clear();
    void set(const QString &column, const QVariant &value);
    QVariant value(const QString &column) const;
    // Every column's value, in the order of the columns given.
    const std::vector<QVariant> &values() const { return m_values; }
    // Sets every column at once (values in the order of the columns given; as many).
    void setValues(const std::vector<QVariant> &values);
    // Stores the row; Duplicate when a unique key refused it, Refused for any other refusal,
    // with the database's description in *description. A caller that tells nothing of a
    // duplicate row asks for no description of it (describeDuplicate false): a level's later
    // lines are refused by its key as meant, and wording that costs more than storing the row.
    Result store(QString *description = nullptr, bool describeDuplicate = true);
    const QString &table() const { return m_table; }

    const QStringList &columns() const { return m_columns; }
    // Lets the statement's last run go (the insert stays usable).
    void finish() { m_query.finish(); }

private:
    int indexOf(const QString &column) const;

    QString m_table;
    QStringList m_columns;
    std::vector<QVariant> m_values;
    QVariantList m_bound; // the values as the statement takes them, kept for the next row
    StatementCache::Lease m_query;
};

// The row inserts of one connection's tables, kept from one read to the next: a read of a file
// of a few levels stores a handful of rows per table, and making each table's insert again for
// every read cost as much as storing them. Their statements are leased from a StatementCache:
// let them go (clear) before that cache forgets its statements or another connection is used.
class RowInserts
{
public:
    // The insert of `table` with these columns, made on first use or when the columns differ.
    // Throws ReadFailure as RowInsert does.
    RowInsert &get(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                   StatementCache *statements);
    void clear() { m_inserts.clear(); }

private:
    QString m_connection;
    std::map<QString, std::unique_ptr<RowInsert>> m_inserts;
};

// True when a database error is a refused unique key.
bool isDuplicateKeyError(const QString &nativeCode, const QString &text);

} // namespace exptables
