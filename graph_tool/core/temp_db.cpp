#include "graph_tool/core/temp_db.h"

#include "formats/codes/data_cde.h"
#include "graph_tool/core/text_rules.h"
#include "platform/cp1252.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/bulk_read.h"
#include "platform/db/prepared_statement.h"
#include "platform/db/sqlite_handle.h"
#include "platform/fixed_format.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <cstring>

namespace penvik
{

using platform::Status;
namespace db = platform::db;

namespace
{
// "<verb> <quoted table>" built in one piece: the readers drop and empty tables at every read.
QString onTable(QLatin1StringView verb, const QString &table)
{
    QString sql;
    sql.reserve(verb.size() + table.size() + 3);
    sql += verb;
    db::appendQuotedIdentifier(sql, table);
    return sql;
}
const QLatin1StringView dropIfThere("DROP TABLE IF EXISTS "), emptied("DELETE FROM ");
} // namespace

std::optional<bool> tableHeld(const QSqlDatabase &database, const QString &table)
{
    Status st;
    sqlite3 *handle = db::sqliteHandle(database, st);
    if (!handle)
        return std::nullopt;
    // A short ASCII name (every name the readers make) from the stack; others through UTF-8.
    char ascii[64];
    QByteArray utf8;
    const char *name = ascii;
    qsizetype n = 0;
    if (table.size() < qsizetype(sizeof ascii))
        for (; n < table.size() && table[n].unicode() - 1u < 0x7fu; ++n)
            ascii[n] = char(table[n].unicode());
    if (n == table.size()) {
        ascii[n] = '\0';
    } else {
        utf8 = table.toUtf8();
        name = utf8.constData();
    }
    if (sqlite3_table_column_metadata(handle, "main", name, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr) == SQLITE_OK)
        return true;
    // Any other failure (the schema could not be read) leaves the question open.
    if (std::strncmp(sqlite3_errmsg(handle), "no such table", 13) == 0)
        return false;
    return std::nullopt;
}

bool fixedTableCanBeMade(const QSqlDatabase &database, const QString &table)
{
    // Its statement names only fixed columns: the engine refuses it only for a table of the
    // same name or a schema it cannot read, and then the engine's copy cannot tell its absence.
    const std::optional<bool> held = tableHeld(database, table);
    return held && !*held;
}

QString createTableSql(const QString &table, QLatin1StringView fixedColumns,
                       const QStringList &realColumns)
{
    qsizetype length = 20 + table.size() + fixedColumns.size();
    for (const QString &c : realColumns)
        length += c.size() + 10;
    QString sql;
    sql.reserve(length);
    sql += QLatin1String("CREATE TABLE ");
    db::appendQuotedIdentifier(sql, table);
    sql += QLatin1String(" (");
    sql += fixedColumns;
    bool first = fixedColumns.isEmpty();
    for (const QString &c : realColumns) {
        if (!first)
            sql += QLatin1String(", ");
        first = false;
        db::appendQuotedIdentifier(sql, c);
        sql += QLatin1String(" REAL");
    }
    sql += QLatin1Char(')');
    return sql;
}

void dropTable(const QSqlDatabase &database, const QString &table)
{
    db::exec(database, onTable(dropIfThere, table));
}

void dropTables(const QSqlDatabase &database, const QStringList &tables)
{
    if (tables.isEmpty())
        return;
    // SQLite matches names ignoring the case of ASCII letters; a wider match costs no more
    // than a DROP that finds nothing.
    QStringList present;
    {
        db::BulkReader names(database,
                             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (names.next())
            present << names.toString(0);
        if (!names.status().ok) {
            for (const QString &t : tables)
                dropTable(database, t);
            return;
        }
    }
    for (const QString &t : tables)
        if (present.contains(t, Qt::CaseInsensitive))
            dropTable(database, t);
}

bool clearIfSame(const QSqlDatabase &database, const QString &table, const QString &createSql)
{
    db::PreparedStatement q(database, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = "
                                                     "'table' AND name = ? COLLATE NOCASE"));
    if (!q.exec({table})) {
        dropTable(database, table);
        return false;
    }
    if (!q.next())
        return false;
    const bool same = q.value(0).toString() == createSql;
    q.finish();
    if (same && db::exec(database, onTable(emptied, table)).ok)
        return true;
    dropTable(database, table);
    return false;
}

StoredTables::StoredTables(const QSqlDatabase &database) : m_db(database) {}

qsizetype StoredTables::find(const QString &table)
{
    if (!m_read) {
        m_read = true;
        db::BulkReader tables(
            m_db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
        while (tables.next()) {
            m_names << tables.toString(0);
            m_sql << tables.toString(1);
        }
        m_known = tables.status().ok;
    }
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(table, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Status StoredTables::ready(const QString &table, const QString &createSql)
{
    // A table the engine's own copy of the schema does not hold is made at once: the stored
    // tables need not be looked at for it (a look taken later finds it among them).
    if (!m_read) {
        const std::optional<bool> held = tableHeld(m_db, table);
        if (held && !*held)
            return db::exec(m_db, createSql);
    }
    const qsizetype i = find(table);
    if (i >= 0 && m_sql[i] == createSql && db::exec(m_db, onTable(emptied, table)).ok)
        return Status::success();
    drop(table);
    const Status st = db::exec(m_db, createSql);
    if (st.ok) {
        m_names << table;
        m_sql << createSql;
    }
    return st;
}

void StoredTables::drop(const QString &table)
{
    if (!m_read) {
        // Before the schema is looked at, the engine's own copy of it tells whether the table
        // is there, without a statement.
        const std::optional<bool> held = tableHeld(m_db, table);
        if (held && !*held)
            return;
        if (held) {
            if (!db::exec(m_db, onTable(dropIfThere, table)).ok)
                m_known = false;
            return;
        }
    }
    const qsizetype i = find(table);
    if (i < 0 && m_known)
        return;
    const bool dropped = db::exec(m_db, onTable(dropIfThere, table)).ok;
    if (i >= 0) {
        m_names.removeAt(i);
        m_sql.removeAt(i);
    }
    // A table that could not be dropped may still be there: later drops are tried.
    if (!dropped)
        m_known = false;
}

void StoredTables::drop(const QStringList &tables)
{
    for (const QString &t : tables)
        drop(t);
}

Status CreateDataBase(const QString &programFolder, db::Connection &connection)
{
    connection.close();
    const QString path = QDir(programFolder).filePath(QString::fromLatin1(TempDbFileName));
    bool reused = false;
    if (QFile::exists(path) && !QFile::remove(path))
        reused = true; // held by another program: emptied below instead
    Status st = connection.open(path, db::Connection::Mode::CreateIfMissing, true);
    if (!st.ok)
        return Status::failure(
            QStringLiteral("The temporary database cannot be created: ") + st.message, path);
    QSqlDatabase database = connection.database();
    // The database holds whole model outputs of tens of megabytes for one session: larger pages
    // and a cache that holds them cut the engine's work per row and the writes while a file is
    // read in. The page size takes effect on the new, empty file only.
    db::exec(database, QStringLiteral("PRAGMA page_size = 16384"));
    db::exec(database, QStringLiteral("PRAGMA cache_size = -65536"));
    db::exec(database, QStringLiteral("PRAGMA journal_mode = OFF"));
    if (reused) {
        QSqlQuery q(database);
        QStringList tables;
        q.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (q.next())
            tables << q.value(0).toString();
        for (const QString &t : tables)
            dropTable(database, t);
    }
    st =
        db::exec(database, QStringLiteral("CREATE TABLE \"Data\" (\"Type\" TEXT, \"Code\" TEXT "
                                          "COLLATE NOCASE, \"Label\" TEXT, \"Description\" TEXT)"));
    if (!st.ok)
        return Status::failure(st.message, path);
    return Status::success();
}

namespace
{
QString withoutApostrophes(const std::string &bytes)
{
    QString s = platform::fromCp1252(bytes);
    s.remove(QLatin1Char('\''));
    return s;
}
} // namespace

Status FillData(const QSqlDatabase &database, const QString &dataCdePath)
{
    if (dataCdePath.isEmpty() || !QFile::exists(dataCdePath))
        return Status::failure(QStringLiteral("The file does not exist."), dataCdePath);
    std::vector<datacodes::CodeLine> codes;
    Status st = datacodes::ReadDataCDECodes(dataCdePath, codes, true);
    if (!st.ok)
        return st;
    db::BulkInserter insert(database, QStringLiteral("Data"),
                            {QStringLiteral("Type"), QStringLiteral("Code"),
                             QStringLiteral("Label"), QStringLiteral("Description")});
    for (const datacodes::CodeLine &c : codes) {
        const QString code = platform::fromCp1252(c.code);
        insert.bindText(0, c.section);
        insert.bindText(1, RemoveSymbols(code).trimmed());
        insert.bindText(2, platform::fixed::trimmed(withoutApostrophes(c.label),
                                                    platform::fixed::Spaces,
                                                    platform::fixed::Ends::Right));
        insert.bindText(3, withoutApostrophes(c.description).trimmed() + QLatin1Char('(') +
                               code.trimmed() + QLatin1Char(')'));
        if (!insert.insertRow())
            break;
    }
    st = insert.finish();
    if (!st.ok)
        st.file = dataCdePath;
    return st;
}

CodeTable::CodeTable(const QSqlDatabase &database)
{
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT \"Code\", \"Label\", \"Description\" FROM \"Data\" "
                               "ORDER BY rowid")))
        return;
    while (q.next()) {
        const QString k = key(q.value(0).toString());
        if (!m_rows.contains(k))
            m_rows.insert(k, {q.value(1).toString(), q.value(2).toString()});
    }
}

QString CodeTable::key(const QString &code)
{
    return platform::fixed::trimmed(code.toUpper(), platform::fixed::Spaces,
                                    platform::fixed::Ends::Right);
}

QString CodeTable::describe(const QString &code) const
{
    const auto it = m_rows.constFind(key(code));
    return it == m_rows.cend() ? RestoreSymbols(code) : it->description;
}

QString CodeTable::label(const QString &code) const
{
    const auto it = m_rows.constFind(key(code));
    return it == m_rows.cend() ? QString() : it->label;
}

} // namespace penvik
