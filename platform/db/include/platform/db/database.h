#pragma once
// SQLite databases through Qt Sql, with the old engine's habits made explicit: copies that name
// their columns, relations switched on and off with an orphan report, refused values turned
// into the program's messages, transactions that complete or leave the tables as they were.
#include "platform/db/schema.h"
#include "platform/status.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform::db
{

// Quotes a table, column or index name for SQL text ("a""b"). Values are never put into SQL
// text: they are bound parameters.
QString quoteIdentifier(const QString &name);
// Appends the quoted name to text, as quoteIdentifier quotes it: a statement built of many names
// then costs no string for each of them.
void appendQuotedIdentifier(QString &text, const QString &name);

// One QSQLITE connection under a name of its own; closed and removed when destroyed.
// database() hands out the QSqlDatabase for queries and models (Qt's models need it).
class Connection
{
public:
    enum class Mode {
        OpenExisting,   // the file must exist
        CreateIfMissing // an absent file is created empty
    };

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file and checks that it is a readable database. `fast`: synchronous=OFF, for
    // temporary databases whose loss costs nothing but a rebuild.
    Status open(const QString &path, Mode mode, bool fast = false);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    QString path() const { return m_path; }
    QString connectionName() const { return m_name; }

private:
    QString m_name;
    QString m_path;
};

// A transaction that rolls back unless committed. Nests: inside another transaction it is a
// savepoint, so a routine can be one unit of work whether or not its caller opened one.
class Transaction
{
public:
    enum class Relations {
        CheckedAtOnce,  // every statement must keep the relations
        CheckedAtCommit // checked once, at the end: a level table can be emptied and refilled
                        // (restored from its backup) while rows still name its levels
    };
    explicit Transaction(const QSqlDatabase &db, Relations relations = Relations::CheckedAtOnce);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    // Why begin() failed, when it did.
    QString error() const { return m_error; }
    // Makes the changes permanent (releases the savepoint). Fails when the relations are
    // broken at the end of a deferred transaction.
    Status commit();
    void rollback();

private:
    QSqlDatabase m_db;
    QString m_savepoint;
    bool m_active = false;
    QString m_error;
};

// Runs one statement without bound values (DDL, PRAGMA, set-based DELETE).
Status exec(const QSqlDatabase &db, const QString &sql);
// Runs one statement with bound positional values.
Status exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values);

// Whether the main database holds a table (not a view) of that name, in any letter case. It asks
// sqlite_master by a statement, which sees what another connection changed meanwhile.
bool tableExists(const QSqlDatabase &db, const QString &table);
// How the stored tables differ from the description: missing tables, columns not in the
// described order or of another type, missing or different indexes, relations not declared.
// Empty when they agree. Tables the schema does not describe are not looked at.
QStringList schemaDifferences(const QSqlDatabase &db, const Schema &schema);
// Column names of a table in stored order; empty when the table does not exist.
QStringList tableColumns(const QSqlDatabase &db, const QString &table);
// Row count of a table; -1 when it cannot be read.
qint64 rowCount(const QSqlDatabase &db, const QString &table);
// A table's rows in stored order, each the list of its values in `columns` (every column of
// the table when empty), to compare a table with what it held; nullopt when it cannot be read.
std::optional<QList<QVariantList>> tableRows(const QSqlDatabase &db, const QString &table,
                                             QStringList columns = {});

// Creates every table and index of the schema, in order, inside one transaction.
// `onTable` (may be empty) is called before each table with its position, for progress.
Status createSchema(const QSqlDatabase &db, const Schema &schema,
                    const std::function<void(int, const Table &)> &onTable = {});
// Drops a table (when present) and creates it again from its description, empty.
Status recreateTable(const QSqlDatabase &db, const Schema &schema, const QString &table);

// Copies rows from one table into another. The columns are the target's columns that the
// source has too, paired by name (never by position); a source column the target lacks is an
// error, since its values would be lost. `where` is an optional condition on the source with
// positional placeholders bound from `values`.
Status copyRows(const QSqlDatabase &db, const QString &from, const QString &to,
                const QString &where = {}, const QVariantList &values = {});

// Relations (foreign keys) are declared in the tables and enforced per connection.
// Switching is refused inside a transaction, where SQLite would silently ignore it.
Status setForeignKeys(const QSqlDatabase &db, bool enforce);
bool foreignKeysEnforced(const QSqlDatabase &db);

// A row that names a key its primary table does not hold.
struct Orphan {
    QString table;        // the referring table
    qint64 rowid = 0;     // its row
    QString column;       // the key column
    QVariant key;         // the key value it holds
    QString primaryTable; // where no row holds that key
    QString relation;     // the relation's name, when the schema knows it
};
// Every orphan of the database (all relations, enforced or not), in table order.
QList<Orphan> findOrphans(const QSqlDatabase &db, const Schema *schema = nullptr);
// "Table.Column = key (no row in Primary)" lines, one per orphan.
QString describeOrphans(const QList<Orphan> &orphans);

// Why the database refused a change, in the program's terms.
enum class RefusalKind {
    None,           // not a refusal (or no error at all)
    DuplicateKey,   // a unique index already holds the value (the old engine's error 3022)
    Required,       // Null in a required column
    ZeroLength,     // "" where a zero-length string is not allowed
    TooLong,        // text longer than its column
    WrongType,      // a value the column's type cannot hold (or out of its range)
    ValidationRule, // the column's validation rule
    Relation,       // a relation refused the change (missing level, or level still in use)
    Other           // any other failure; message is the engine's text
};

struct Refusal {
    RefusalKind kind = RefusalKind::None;
    QString table;
    QString column;
    QString message; // what to show the user
};

// Maps a failed statement's error to the refusal and its message: the column's validation
// message when it has one ("Invalid entry."), otherwise a message of our own naming the table
// and column. A trigger that must enforce a rule (one that starts only after an initial copy)
// refuses with RAISE(ABORT, 'Table.Column:rule') and is mapped the same way; any other
// failure keeps the engine's text.
Refusal describeRefusal(const QSqlError &error, const Schema *schema = nullptr);

} // namespace platform::db
