/*
 * Opens SQLite files through Qt, groups changes into savepoints, and builds, compares, copies and
 * checks tables from a schema description. Statements without values go through run(), which works
 * on the engine's handle, while those with values use a Qt query. Work of several statements holds
 * a Transaction on the stack, so an early return undoes it and only commit() keeps it. Failures
 * come back as a Status with the engine's text, and describeRefusal() turns such a text into a
 * message about the table and column concerned.
 */
#include "platform/db/database.h"

#include "platform/db/sqlite_handle.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::db
{

QString quoteIdentifier(const QString &name)
{
    // Built in one piece: names are quoted for every statement a program builds.
    QString quoted;
    // Room for the name, one more character for each quote that is doubled, and the two outer
    // quotes: a"b takes 3 + 1 + 2 = 6 characters and becomes "a""b".
    quoted.reserve(name.size() + name.count(QLatin1Char('"')) + 2);
    appendQuotedIdentifier(quoted, name);
    return quoted;
}

// Appends in place so that a caller can build a long column list in one string. A quote inside the
// name is doubled, which is how SQL keeps it from ending the identifier.
void appendQuotedIdentifier(QString &text, const QString &name)
{
    text += QLatin1Char('"');
    for (const QChar c : name) {
        text += c;
        if (c == QLatin1Char('"'))
            text += c;
    }
    text += QLatin1Char('"');
}

namespace
{

QString engineText(const QSqlError &error)
{
    // The engine's own words are preferred, since text() may add the driver's wording, and
    // describeRefusal() matches its patterns against the engine's message.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// Runs one statement without values as QSqlQuery::exec runs it (one statement, up to its first
// row), but on the engine's handle: a Qt query builds a result, a statement and a row cache
// for it, which cost more than the engine's own work for a SAVEPOINT, a RELEASE or a DDL
// statement. false, with the engine's text in error, when it fails.
bool run(const QSqlDatabase &db, const QString &sql, QString &error)
{
    Status status;
    sqlite3 *handle = sqliteHandle(db, status);
    // Without a usable SQLite handle the statement goes through a Qt query, which also supplies
    // the error text for a connection that is closed or has another driver.
    if (!handle) {
        QSqlQuery q(db);
        if (q.exec(sql))
            return true;
        error = engineText(q.lastError());
        return false;
    }
    sqlite3_stmt *statement = nullptr;
    const void *tail = nullptr;
    // The length is in bytes and includes the closing zero, two bytes per character. The tail then
    // points into a terminated string, which the QStringView below can read to its end.
    int rc =
        sqlite3_prepare16_v2(handle, sql.constData(),
                             static_cast<int>((sql.size() + 1) * sizeof(QChar)), &statement, &tail);
    bool ok = rc == SQLITE_OK;
    // Like the driver, one statement at a time.
    if (ok && tail && !QStringView(static_cast<const QChar *>(tail)).trimmed().isEmpty())
        ok = false;
    // Blank text or a lone comment prepares without error but yields no statement; there is
    // nothing to step, and the call succeeds.
    if (ok && statement) {
        rc = sqlite3_step(statement);
        ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    }
    // The message is read before the statement is finalized, because it belongs to the latest call
    // on the connection and a later call may replace it.
    if (!ok)
        error = QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle))).trimmed();
    sqlite3_finalize(statement);
    return ok;
}

Status failure(const QSqlError &error)
{
    return Status::failure(engineText(error));
}

} // namespace

// ---------------------------------------------------------------- Connection

Connection::Connection()
{
    // Qt keeps connections in a registry by name, so each object takes its own: the first is
    // kavel_db_1, the next kavel_db_2. The atomic counter keeps names distinct when objects are
    // made on several threads.
    static QAtomicInt counter;
    m_name = QStringLiteral("kavel_db_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

Connection::~Connection()
{
    close();
}

Status Connection::open(const QString &path, Mode mode, bool fast)
{
    // An object holds one connection at a time, and opening again lets go of the earlier one even
    // if the new path then fails.
    close();
    // SQLite would create a missing file and open it as an empty database, so a file that must
    // exist is looked for first.
    if (mode == Mode::OpenExisting && !QFileInfo(path).isFile())
        return Status::failure(QStringLiteral("The database file was not found."), path);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Status::failure(QStringLiteral("The SQLite database driver is not available."),
                               path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Wait a little for a second connection of our own (a data-bound window) rather than
        // failing at once on a busy file.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        if (!db.open()) {
            const Status st = Status::failure(engineText(db.lastError()), path);
            // The local handle is emptied before the name is removed; Qt warns that a connection
            // is still in use when a QSqlDatabase or a query for it is alive at that moment. The
            // failed probe below releases its query and handle for the same reason.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            return st;
        }
        m_path = path;
        // SQLite opens any file lazily; reading the schema tells a database from other files.
        QSqlQuery probe(db);
        // A file that is no database fails here, not at db.open(). close() then also clears the
        // path set just above, so a failed open leaves no trace in the object.
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const Status st = Status::failure(engineText(probe.lastError()), path);
            probe = QSqlQuery();
            db = QSqlDatabase();
            close();
            return st;
        }
        // Without synchronous writes the engine does not wait for the disk, which speeds up bulk
        // work, but a power cut or system crash can damage the file. It suits databases that can
        // be built again.
        if (fast) {
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        }
    }
    return Status::success();
}

void Connection::close()
{
    // Makes close() harmless when nothing is open, as in the destructor or at the start of open().
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The false keeps Qt from opening the connection again just to hand it out. The inner
        // block ends the handle's life before removeDatabase() runs.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_path.clear();
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    // After close() the name is no longer registered and the result is an invalid QSqlDatabase.
    // Callers should not keep a copy beyond the life of this object's connection, because a living
    // copy hinders its removal.
    return QSqlDatabase::database(m_name, false);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(const QSqlDatabase &db, Relations relations) : m_db(db)
{
    static QAtomicInt counter;
    // A savepoint, unlike BEGIN, can be opened inside another, so functions that use a Transaction
    // can call each other. The number in the name makes each one end its own level. With no
    // transaction open, SAVEPOINT starts one and its RELEASE commits.
    m_savepoint = QStringLiteral("kavel_tx_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
    m_active = run(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint, m_error);
    // m_error keeps the reason, and commit() returns it later if the caller did not look before.
    if (!m_active)
        return;
    // Lasts until the outermost transaction ends; SQLite resets it by itself.
    if (relations == Relations::CheckedAtCommit &&
        !run(m_db, QStringLiteral("PRAGMA defer_foreign_keys = ON"), m_error))
        rollback();
}

Transaction::~Transaction()
{
    // Does nothing after a successful commit(), since m_active is false by then; on every other
    // way out of the scope the changes are undone.
    rollback();
}

Status Transaction::commit()
{
    if (!m_active)
        return Status::failure(m_error.isEmpty() ? QStringLiteral("No transaction is open.")
                                                 : m_error);
    QString error;
    // Releasing an inner savepoint only hands its changes to the outer one; releasing the
    // outermost commits. Relations deferred until then are checked at that point, and a broken one
    // makes RELEASE fail with the savepoint still open, so it is rolled back here. The engine's
    // text is already held in error, which the rollback does not touch.
    if (!run(m_db, QStringLiteral("RELEASE ") + m_savepoint, error)) {
        rollback();
        return Status::failure(error);
    }
    m_active = false;
    return Status::success();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    QString error;
    // ROLLBACK TO undoes the changes but leaves the savepoint itself open. The RELEASE after it
    // removes the savepoint, and without it the transaction would stay open and keep its lock.
    run(m_db, QStringLiteral("ROLLBACK TO ") + m_savepoint, error);
    run(m_db, QStringLiteral("RELEASE ") + m_savepoint, error);
}

// ---------------------------------------------------------------- statements

Status exec(const QSqlDatabase &db, const QString &sql)
{
    QString error;
    if (!run(db, sql, error))
        return Status::failure(error);
    return Status::success();
}

Status exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return failure(q.lastError());
    // Values are bound by position, so their order must be that of the question marks in sql.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return failure(q.lastError());
    return Status::success();
}

// Compares names without regard to ASCII case, as SQLite itself does for table names. Views do not
// count, and a query that fails reads as no table.
bool tableExists(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    return q.exec() && q.next();
}

// Lists what the description asks for and the database lacks or has otherwise; an empty list means
// that nothing differed. Tables, indexes and relations that exist only in the database are not
// reported, whereas an extra column is, because the column lists are compared whole.
QStringList schemaDifferences(const QSqlDatabase &db, const Schema &schema)
{
    QStringList diffs;
    for (const Table &t : schema.tables) {
        if (!tableExists(db, t.name)) {
            diffs << QStringLiteral("%1: table missing").arg(t.name);
            // One line is enough for a missing table; its columns, indexes and relations would all
            // be missing too.
            continue;
        }
        QSqlQuery info(db);
        info.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
        info.addBindValue(t.name);
        info.exec();
        QStringList stored, described;
        while (info.next())
            stored << info.value(0).toString() + QLatin1Char(' ') + info.value(1).toString();
        for (const Column &c : t.columns)
            described << c.name + QLatin1Char(' ') + sqlTypeName(c.type);
        // Names, types and order are compared as one text. Stored "A X, B Y" against described "B
        // Y, A X" is a difference, although the columns are the same.
        if (stored.join(QStringLiteral(", "))
                .compare(described.join(QStringLiteral(", ")), Qt::CaseInsensitive) != 0)
            diffs << QStringLiteral("%1: columns (%2), described (%3)")
                         .arg(t.name, stored.join(QStringLiteral(", ")),
                              described.join(QStringLiteral(", ")));

        for (const Index &i : t.indexes) {
            // SQLite index names are unique in the whole database, not per table, so the table's
            // name is put in front: index Key of table Plots is looked up as Plots.Key.
            const QString sqlName = t.name + QLatin1Char('.') + i.name;
            QSqlQuery idx(db);
            idx.prepare(
                QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"));
            idx.addBindValue(t.name);
            idx.addBindValue(sqlName);
            if (!idx.exec() || !idx.next()) {
                diffs << QStringLiteral("%1: index %2 missing").arg(t.name, i.name);
                continue;
            }
            const bool unique = idx.value(0).toInt() == 1;
            QSqlQuery cols(db);
            cols.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            cols.addBindValue(sqlName);
            cols.exec();
            QStringList names;
            while (cols.next())
                names << cols.value(0).toString();
            // The order of the columns counts, since an index on (A, B) serves other searches than
            // one on (B, A).
            if (unique != i.unique ||
                names.join(QLatin1Char(','))
                        .compare(i.columns.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0)
                diffs << QStringLiteral("%1: index %2 differs").arg(t.name, i.name);
        }

        for (const Relation &r : schema.relationsFrom(t.name)) {
            QSqlQuery fk(db);
            fk.prepare(QStringLiteral("SELECT on_update, on_delete FROM pragma_foreign_key_list(?) "
                                      "WHERE \"table\" = ? COLLATE NOCASE AND \"from\" = ? "
                                      "COLLATE NOCASE AND \"to\" = ? COLLATE NOCASE"));
            fk.addBindValue(t.name);
            fk.addBindValue(r.primaryTable);
            fk.addBindValue(r.foreignColumn);
            fk.addBindValue(r.primaryColumn);
            // NO ACTION is what SQLite reports for a relation declared without an action, so it
            // stands for "no cascade" in the comparison.
            const QString update =
                r.cascadeUpdate ? QStringLiteral("CASCADE") : QStringLiteral("NO ACTION");
            const QString remove =
                r.cascadeDelete ? QStringLiteral("CASCADE") : QStringLiteral("NO ACTION");
            if (!fk.exec() || !fk.next() || fk.value(0).toString() != update ||
                fk.value(1).toString() != remove)
                diffs << QStringLiteral("%1: relation %2 missing or different").arg(t.name, r.name);
        }
    }
    return diffs;
}

QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    // Stays empty when the table does not exist, which tableRows() and copyRows() take as their
    // sign of a missing table.
    QStringList names;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    q.addBindValue(table);
    if (q.exec())
        while (q.next())
            names << q.value(0).toString();
    return names;
}

qint64 rowCount(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    // A count that cannot be taken gives -1, so that it is not mistaken for the 0 of an empty
    // table.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table)) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

std::optional<QList<QVariantList>> tableRows(const QSqlDatabase &db, const QString &table,
                                             QStringList columns)
{
    if (columns.isEmpty())
        columns = tableColumns(db, table);
    // No value means that the table could not be read; a table without rows gives an empty list
    // instead.
    if (columns.isEmpty())
        return std::nullopt;
    QString list;
    for (const QString &c : columns) {
        if (!list.isEmpty())
            list += QStringLiteral(", ");
        appendQuotedIdentifier(list, c);
    }
    QSqlQuery q(db);
    // The rows are gathered in the list below, so the query need not keep its own copy of them for
    // moving back.
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(list, quoteIdentifier(table))))
        return std::nullopt;
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

Status createSchema(const QSqlDatabase &db, const Schema &schema,
                    const std::function<void(int, const Table &)> &onTable)
{
    // All tables are made or none. Inside a caller's transaction, a failure undoes only what was
    // done here and leaves the caller's earlier changes.
    Transaction tx(db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    for (int i = 0; i < schema.tables.size(); ++i) {
        const Table &t = schema.tables.at(i);
        // Called before the table is made, with its position from 0, so a progress display names
        // the table being worked on.
        if (onTable)
            onTable(i, t);
        for (const QString &sql : createStatements(schema, t)) {
            Status st = exec(db, sql);
            if (!st) {
                st.message += QStringLiteral(" (table %1)").arg(t.name);
                return st;
            }
        }
    }
    return tx.commit();
}

Status recreateTable(const QSqlDatabase &db, const Schema &schema, const QString &table)
{
    const Table *t = schema.table(table);
    if (!t)
        return Status::failure(QStringLiteral("The table %1 is not described.").arg(table));
    Transaction tx(db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    // The rows of the old table are lost. While relations are enforced, SQLite deletes those rows
    // before it drops the table, so rows in other tables that refer to them can cascade or stop
    // the change.
    Status st = exec(db, QStringLiteral("DROP TABLE IF EXISTS ") + quoteIdentifier(t->name));
    for (const QString &sql : createStatements(schema, *t)) {
        // The first pass tests the DROP, each later one the statement before it; the test after
        // the loop covers the last statement. Any failure returns with the transaction
        // uncommitted, which brings the old table back.
        if (!st)
            return st;
        st = exec(db, sql);
    }
    if (!st)
        return st;
    return tx.commit();
}

Status copyRows(const QSqlDatabase &db, const QString &from, const QString &to,
                const QString &where, const QVariantList &values)
{
    // Columns are matched by name, so the two tables may order them differently. The target may
    // have more columns, which get their defaults, but a source column without a counterpart is
    // refused rather than dropped silently.
    const QStringList target = tableColumns(db, to);
    const QStringList source = tableColumns(db, from);
    if (target.isEmpty())
        return Status::failure(QStringLiteral("The table %1 does not exist.").arg(to));
    if (source.isEmpty())
        return Status::failure(QStringLiteral("The table %1 does not exist.").arg(from));
    QStringList columns;
    for (const QString &s : source) {
        if (!target.contains(s, Qt::CaseInsensitive))
            return Status::failure(
                QStringLiteral("The table %1 has no column %2 of the table %3.").arg(to, s, from));
        columns << quoteIdentifier(s);
    }
    const QString list = columns.join(QStringLiteral(", "));
    // For columns A and B this gives INSERT INTO "to" ("A", "B") SELECT "A", "B" FROM "from". The
    // three texts are put in by one arg() call, so a percent sign in a name is not taken for a
    // marker. The condition is added afterwards for the same reason, as SQL text whose question
    // marks take the values in order.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                      .arg(quoteIdentifier(to), list, quoteIdentifier(from));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // In stored order, so "first row" keeps its meaning in the copy.
    sql += QStringLiteral(" ORDER BY rowid");
    return exec(db, sql, values);
}

// ---------------------------------------------------------------- relations

bool foreignKeysEnforced(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // A setting that cannot be read counts as not enforced.
    return q.exec(QStringLiteral("PRAGMA foreign_keys")) && q.next() && q.value(0).toInt() == 1;
}

Status setForeignKeys(const QSqlDatabase &db, bool enforce)
{
    // To be called outside a transaction. The outcome is judged by reading the setting back, so
    // asking for the state already in force succeeds even inside one.
    Status st = exec(db, enforce ? QStringLiteral("PRAGMA foreign_keys = ON")
                                 : QStringLiteral("PRAGMA foreign_keys = OFF"));
    if (!st)
        return st;
    // The pragma is a silent no-op inside a transaction.
    if (foreignKeysEnforced(db) != enforce)
        return Status::failure(QStringLiteral(
            "The relations cannot be switched while a change to the database is in progress."));
    return Status::success();
}

QList<Orphan> findOrphans(const QSqlDatabase &db, const Schema *schema)
{
    QList<Orphan> orphans;
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA foreign_key_check")))
        return orphans;
    while (check.next()) {
        Orphan o;
        o.table = check.value(0).toString();
        o.rowid = check.value(1).toLongLong();
        o.primaryTable = check.value(2).toString();
        const int fkid = check.value(3).toInt();

        QSqlQuery list(db);
        list.prepare(QStringLiteral(
            "SELECT \"from\" FROM pragma_foreign_key_list(?) WHERE id = ? ORDER BY seq"));
        // The check gives only the number of the relation within its table, so the column is
        // looked up by that number. Of a key of several columns the first is taken.
        list.addBindValue(o.table);
        list.addBindValue(fkid);
        if (list.exec() && list.next())
            o.column = list.value(0).toString();
        if (!o.column.isEmpty()) {
            // The row is read again for the value that has no match, which is what a reader needs
            // to find the mistake.
            QSqlQuery key(db);
            key.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                            .arg(quoteIdentifier(o.column), quoteIdentifier(o.table)));
            key.addBindValue(o.rowid);
            if (key.exec() && key.next())
                o.key = key.value(0);
        }
        // Without a schema, or for a relation it does not describe, the orphan keeps an empty
        // relation name.
        if (schema) {
            if (const Relation *r = schema->relationFor(o.table, o.column, o.primaryTable))
                o.relation = r->name;
        }
        orphans << o;
    }
    return orphans;
}

QString describeOrphans(const QList<Orphan> &orphans)
{
    QStringList lines;
    // One line per orphan, such as Plots.TRTNO = 7 (no row in Treatments).
    for (const Orphan &o : orphans)
        lines << QStringLiteral("%1.%2 = %3 (no row in %4)")
                     .arg(o.table, o.column, o.key.toString(), o.primaryTable);
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- refusals

Refusal describeRefusal(const QSqlError &error, const Schema *schema)
{
    Refusal r;
    // Without an error the default Refusal is returned, so the result can be asked for after any
    // statement.
    if (error.type() == QSqlError::NoError)
        return r;
    const QString text = engineText(error);

    // A generated CHECK, or a trigger that refuses with RAISE(ABORT, 'Table.Column:kind').
    static const QRegularExpression checkRe(
        QStringLiteral("^(?:CHECK constraint failed: )?(\\S+)\\.([^.:\\s]+):(\\w+)$"));
    // These patterns follow SQLite's fixed message texts, which name the column as Table.Column.
    // Being static, each is compiled once.
    static const QRegularExpression notNullRe(
        QStringLiteral("NOT NULL constraint failed: ([^.\\s]+)\\.(\\S+)"));
    static const QRegularExpression uniqueRe(
        QStringLiteral("UNIQUE constraint failed: ([^.\\s]+)\\.([^,\\s]+)((?:, \\S+)*)"));

    // In "CHECK constraint failed: Plots.ROTNO:kind" the groups give Plots, ROTNO and kind. A
    // trigger's text comes without the prefix, which is why that part is optional. The pattern
    // must match the whole text, so other messages fall through to the tests below.
    if (const auto m = checkRe.match(text); m.hasMatch()) {
        r.table = m.captured(1);
        r.column = m.captured(2);
        const QString kind = m.captured(3);
        const QString where = r.table + QLatin1Char('.') + r.column;
        // Stays null without a schema or when it does not know the table or column; the messages
        // then leave out the limit or rule they would quote.
        const Column *col = nullptr;
        if (schema)
            if (const Table *t = schema->table(r.table))
                col = t->column(r.column);
        // The rule's own message comes first, then the text of the rule, and a general sentence
        // when neither is known.
        if (kind == QLatin1String(constraint::kRule)) {
            r.kind = RefusalKind::ValidationRule;
            if (col && !col->rule.message.isEmpty())
                r.message = col->rule.message;
            else if (col)
                r.message = QStringLiteral("The value of %1 breaks its validation rule: %2.")
                                .arg(where, col->rule.text.simplified());
            else
                r.message =
                    QStringLiteral("The value of %1 breaks its validation rule.").arg(where);
        } else if (kind == QLatin1String(constraint::kLength)) {
            r.kind = RefusalKind::TooLong;
            r.message = col ? QStringLiteral("The text is too long for %1 (at most %2 characters).")
                                  .arg(where)
                                  .arg(col->textWidth())
                            : QStringLiteral("The text is too long for %1.").arg(where);
        } else if (kind == QLatin1String(constraint::kZeroLength)) {
            r.kind = RefusalKind::ZeroLength;
            r.message = QStringLiteral("%1 cannot be a zero-length string.").arg(where);
        } else {
            // Takes every kind not named above, so a kind added to the constraints needs its own
            // branch or it is reported as a wrong type.
            r.kind = RefusalKind::WrongType;
            QString expected;
            if (col) {
                switch (col->type) {
                case ColumnType::Byte:
                    expected = QStringLiteral("a whole number from 0 to 255");
                    break;
                case ColumnType::Integer:
                    expected = QStringLiteral("a whole number from -32768 to 32767");
                    break;
                case ColumnType::Long:
                    expected = QStringLiteral("a whole number from -2147483648 to 2147483647");
                    break;
                case ColumnType::Boolean:
                    expected = QStringLiteral("Yes or No");
                    break;
                case ColumnType::Single:
                case ColumnType::Double:
                    expected = QStringLiteral("a number");
                    break;
                case ColumnType::Text:
                case ColumnType::Memo:
                    expected = QStringLiteral("text");
                    break;
                case ColumnType::Date:
                    expected = QStringLiteral("a date (yyyy-MM-dd)");
                    break;
                }
            }
            r.message = expected.isEmpty()
                            ? QStringLiteral("The value does not fit %1.").arg(where)
                            : QStringLiteral("The value does not fit %1: it takes %2.")
                                  .arg(where, expected);
        }
        return r;
    }
    if (const auto m = notNullRe.match(text); m.hasMatch()) {
        r.kind = RefusalKind::Required;
        r.table = m.captured(1);
        r.column = m.captured(2);
        r.message = QStringLiteral("%1.%2 requires a value.").arg(r.table, r.column);
        return r;
    }
    if (const auto m = uniqueRe.match(text); m.hasMatch()) {
        r.kind = RefusalKind::DuplicateKey;
        r.table = m.captured(1);
        r.column = m.captured(2);
        // For "UNIQUE constraint failed: T.A, T.B" the first column is A and the third group is ",
        // T.B". Splitting leaves T.B, the part after the dot is B, and the message names T (A, B).
        QStringList cols{r.column};
        for (QString extra : m.captured(3).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            cols << extra.section(QLatin1Char('.'), 1);
        r.message = QStringLiteral("The value of %1 (%2) is already stored in another row; "
                                   "it must be unique.")
                        .arg(r.table, cols.join(QStringLiteral(", ")));
        return r;
    }
    // SQLite does not say which relation was broken, so table and column stay empty and the
    // message covers both directions: a missing parent row and a parent row still in use.
    if (text.contains(QLatin1String("FOREIGN KEY constraint failed"))) {
        r.kind = RefusalKind::Relation;
        r.message = QStringLiteral(
            "The change breaks a relation between tables: a row can only name a level that "
            "exists, and a level that rows still use cannot be removed.");
        return r;
    }
    // Whatever is not recognised, such as a busy or full database, is passed on in the engine's
    // words.
    r.kind = RefusalKind::Other;
    r.message = text;
    return r;
}

} // namespace platform::db
