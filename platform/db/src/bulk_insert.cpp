#include "platform/db/bulk_insert.h"

#include "platform/db/sqlite_handle.h"

#include "platform/db/database.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <algorithm>
#include <cstring>
#include <new>

namespace platform::db
{
namespace
{

// The rows of a batch, read by the engine where they lie: "INSERT ... SELECT ... FROM" this
// table stores a whole batch by one statement, without binding its values one by one (the
// binding, with its lock per value, cost more than storing them).
constexpr const char *BatchRowsModule = "kavel_batch_rows";
// Columns of the batch table: wider tables (no output of the model comes near) batch by value
// lists. The engine checks each declared name against those before it, so a declaration as
// wide as its limit of 2,000 would cost milliseconds on every connection.
constexpr int BatchRowsColumns = 999;

struct BatchRowsTable {
    sqlite3_vtab base;
};

struct BatchRowsCursor {
    sqlite3_vtab_cursor base;
    const BulkInserter::Batch *batch = nullptr;
    int row = 0;
};

int batchRowsConnect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **)
{
    static const std::string schema = [] {
        std::string s = "CREATE TABLE x(";
        for (int c = 0; c < BatchRowsColumns; ++c)
            s += "c" + std::to_string(c) + ",";
        return s + "batch HIDDEN)";
    }();
    if (const int rc = sqlite3_declare_vtab(db, schema.c_str()); rc != SQLITE_OK)
        return rc;
    auto *t = static_cast<BatchRowsTable *>(sqlite3_malloc(sizeof(BatchRowsTable)));
    if (!t)
        return SQLITE_NOMEM;
    std::memset(t, 0, sizeof *t);
    *table = &t->base;
    return SQLITE_OK;
}

int batchRowsDisconnect(sqlite3_vtab *table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// Only a read that names its batch can be planned.
int batchRowsBestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (c.iColumn == BatchRowsColumns && c.op == SQLITE_INDEX_CONSTRAINT_EQ && c.usable) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->estimatedCost = 1;
            return SQLITE_OK;
        }
    }
    return SQLITE_CONSTRAINT;
}

int batchRowsOpen(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    auto *c = new (std::nothrow) BatchRowsCursor();
    if (!c)
        return SQLITE_NOMEM;
    *cursor = &c->base;
    return SQLITE_OK;
}

int batchRowsClose(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<BatchRowsCursor *>(cursor);
    return SQLITE_OK;
}

int batchRowsFilter(sqlite3_vtab_cursor *cursor, int, const char *, int argc, sqlite3_value **argv)
{
    auto *c = reinterpret_cast<BatchRowsCursor *>(cursor);
    c->batch = argc > 0 ? static_cast<const BulkInserter::Batch *>(
                              sqlite3_value_pointer(argv[0], BatchRowsModule))
                        : nullptr;
    c->row = 0;
    return SQLITE_OK;
}

int batchRowsNext(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<BatchRowsCursor *>(cursor)->row;
    return SQLITE_OK;
}

int batchRowsEof(sqlite3_vtab_cursor *cursor)
{
    const auto *c = reinterpret_cast<BatchRowsCursor *>(cursor);
    return !c->batch || c->row >= c->batch->rows;
}

int batchRowsColumn(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int column)
{
    const auto *c = reinterpret_cast<BatchRowsCursor *>(cursor);
    if (column >= c->batch->columns) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    const BulkInserter::Value &v =
        c->batch->values[static_cast<size_t>(c->row) * static_cast<size_t>(c->batch->columns) +
                         static_cast<size_t>(column)];
    switch (v.kind) {
    case BulkInserter::Value::Null:
        sqlite3_result_null(context);
        break;
    case BulkInserter::Value::Double:
        sqlite3_result_double(context, v.d);
        break;
    case BulkInserter::Value::Int:
        sqlite3_result_int64(context, v.i);
        break;
    case BulkInserter::Value::Text:
        // The batch's texts stay put until its statement has run.
        sqlite3_result_text(context, c->batch->text + v.textStart, static_cast<int>(v.textLength),
                            SQLITE_STATIC);
        break;
    }
    return SQLITE_OK;
}

int batchRowsRowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid)
{
    *rowid = reinterpret_cast<BatchRowsCursor *>(cursor)->row;
    return SQLITE_OK;
}

const sqlite3_module batchRows = {
    0,                   // iVersion
    nullptr,             // xCreate: eponymous only, never in a schema
    batchRowsConnect,    // xConnect
    batchRowsBestIndex,  // xBestIndex
    batchRowsDisconnect, // xDisconnect
    nullptr,             // xDestroy
    batchRowsOpen,       // xOpen
    batchRowsClose,      // xClose
    batchRowsFilter,     // xFilter
    batchRowsNext,       // xNext
    batchRowsEof,        // xEof
    batchRowsColumn,     // xColumn
    batchRowsRowid,      // xRowid
    nullptr,             // xUpdate
    nullptr,             // xBegin
    nullptr,             // xSync
    nullptr,             // xCommit
    nullptr,             // xRollback
    nullptr,             // xFindFunction
    nullptr,             // xRename
    nullptr,             // xSavepoint
    nullptr,             // xRelease
    nullptr,             // xRollbackTo
    nullptr,             // xShadowName
};

// Prepares sql, making the batch table known to the connection when it is not yet.
sqlite3_stmt *prepareFromBatch(sqlite3 *handle, const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &statement,
                               nullptr) == SQLITE_OK)
            return statement;
        sqlite3_finalize(statement);
        statement = nullptr;
        if (attempt == 0 && sqlite3_create_module_v2(handle, BatchRowsModule, &batchRows, nullptr,
                                                     nullptr) != SQLITE_OK)
            break;
    }
    return nullptr;
}

} // namespace

BulkInserter::BulkInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                           int rowsPerStatement)
{
    m_handle = sqliteHandle(db, m_status);
    if (!m_handle)
        return;
    static QAtomicInt counter;
    m_savepoint = "bulk_insert_" + std::to_string(counter.fetchAndAddRelaxed(1) + 1);
    if (!check(
            sqlite3_exec(m_handle, ("SAVEPOINT " + m_savepoint).c_str(), nullptr, nullptr, nullptr),
            "begin"))
        return;
    m_open = true;
    // The statement in one string: a list of quoted names and one of marks cost an allocation
    // per column for every table filled.
    qsizetype length = 40 + table.size();
    for (const QString &c : columns)
        length += c.size() + 7;
    QString text;
    text.reserve(length);
    text += QLatin1String("INSERT INTO ");
    appendQuotedIdentifier(text, table);
    text += QLatin1String(" (");
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (c > 0)
            text += QLatin1String(", ");
        appendQuotedIdentifier(text, columns[c]);
    }
    text += QLatin1String(") VALUES ");
    QString values = QStringLiteral("(");
    for (qsizetype c = 0; c < columns.size(); ++c)
        values += c > 0 ? QLatin1String(", ?") : QLatin1String("?");
    values += QLatin1Char(')');
    const QByteArray sql = (text + values).toUtf8();
    if (!check(sqlite3_prepare_v2(m_handle, sql.constData(), static_cast<int>(sql.size()),
                                  &m_statement, nullptr),
               "prepare"))
        return;
    m_columns = static_cast<int>(columns.size());
    // A table wider than the batch table goes row by row.
    if (rowsPerStatement > 1 && m_columns > 0 && m_columns <= BatchRowsColumns) {
        QString fromBatch = text;
        fromBatch.chop(QLatin1String("VALUES ").size());
        fromBatch += QLatin1String("SELECT ");
        for (int c = 0; c < m_columns; ++c)
            fromBatch += (c > 0 ? QLatin1String(", c") : QLatin1String("c")) + QString::number(c);
        fromBatch +=
            QLatin1String(" FROM ") + QLatin1String(BatchRowsModule) + QLatin1String("(?1)");
        m_batchStatement = prepareFromBatch(m_handle, fromBatch.toUtf8());
        if (m_batchStatement) {
            m_rowsPerBatch = rowsPerStatement;
            m_batch.resize(static_cast<size_t>(m_rowsPerBatch) * static_cast<size_t>(m_columns));
        }
    }
}

bool BulkInserter::storeBatch(int rows)
{
    const Batch batch{m_batch.data(), m_batchText.data(), m_columns, rows};
    sqlite3_bind_pointer(m_batchStatement, 1, const_cast<Batch *>(&batch), BatchRowsModule,
                         nullptr);
    check(sqlite3_step(m_batchStatement), "insert");
    sqlite3_reset(m_batchStatement);
    sqlite3_clear_bindings(m_batchStatement);
    clearBatch(rows);
    return m_status.ok;
}

void BulkInserter::clearBatch(int rows)
{
    for (size_t v = 0, n = static_cast<size_t>(rows) * static_cast<size_t>(m_columns); v < n; ++v)
        m_batch[v].kind = Value::Null;
    m_batchText.clear();
    m_pendingRows = 0;
}

BulkInserter::~BulkInserter()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    if (m_batchStatement)
        sqlite3_finalize(m_batchStatement);
    if (m_open) {
        sqlite3_exec(m_handle, ("ROLLBACK TO " + m_savepoint).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_handle, ("RELEASE " + m_savepoint).c_str(), nullptr, nullptr, nullptr);
    }
}

bool BulkInserter::check(int rc, const char *what)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    if (m_status.ok)
        m_status = Status::failure(QStringLiteral("%1: %2").arg(
            QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(m_handle))));
    return false;
}

void BulkInserter::bindNull(int column)
{
    if (m_batchStatement) {
        if (column >= 0 && column < m_columns)
            slot(column).kind = Value::Null;
        return;
    }
    if (m_statement)
        sqlite3_bind_null(m_statement, column + 1);
}

void BulkInserter::bindDoubleUnbatched(int column, double value)
{
    if (m_batchStatement || !m_statement) // a batch ignores a column it does not have
        return;
    sqlite3_bind_double(m_statement, column + 1, value);
    m_bound.push_back(column + 1);
}

void BulkInserter::bindInt(int column, qint64 value)
{
    if (m_batchStatement) {
        if (column >= 0 && column < m_columns) {
            Value &v = slot(column);
            v.kind = Value::Int;
            v.i = value;
        }
        return;
    }
    if (!m_statement)
        return;
    sqlite3_bind_int64(m_statement, column + 1, value);
    m_bound.push_back(column + 1);
}

void BulkInserter::bindText(int column, const QString &value)
{
    if (!m_statement)
        return;
    // ASCII text (most values) through one buffer kept for every value, the rest as UTF-8; the
    // engine copies either.
    m_text.clear();
    for (const QChar c : value) {
        if (c.unicode() >= 0x80) {
            const QByteArray utf8 = value.toUtf8();
            m_text.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
            break;
        }
        m_text += static_cast<char>(c.unicode());
    }
    if (m_batchStatement) {
        bindText(column, std::string_view(m_text));
        return;
    }
    sqlite3_bind_text(m_statement, column + 1, m_text.data(), static_cast<int>(m_text.size()),
                      SQLITE_TRANSIENT);
    m_bound.push_back(column + 1);
}

void BulkInserter::bindText(int column, std::string_view utf8)
{
    if (m_batchStatement) {
        if (column >= 0 && column < m_columns) {
            Value &v = slot(column);
            v.kind = Value::Text;
            v.textStart = static_cast<quint32>(m_batchText.size());
            v.textLength = static_cast<quint32>(utf8.size());
            m_batchText.append(utf8);
        }
        return;
    }
    if (!m_statement)
        return;
    sqlite3_bind_text(m_statement, column + 1, utf8.data(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
    m_bound.push_back(column + 1);
}

bool BulkInserter::insertRow()
{
    if (!m_statement || !m_status.ok)
        return false;
    if (m_batchStatement) {
        if (++m_pendingRows < m_rowsPerBatch)
            return true;
        return storeBatch(m_pendingRows);
    }
    const bool ok = check(sqlite3_step(m_statement), "insert");
    sqlite3_reset(m_statement);
    // A row of a few values among hundreds of columns (a plot's series) clears only what it
    // bound; clearing every parameter cost as much as the values themselves.
    if (m_bound.size() * 4 < static_cast<size_t>(sqlite3_bind_parameter_count(m_statement))) {
        for (int parameter : m_bound)
            sqlite3_bind_null(m_statement, parameter);
    } else {
        sqlite3_clear_bindings(m_statement);
    }
    m_bound.clear();
    return ok;
}

Status BulkInserter::finish()
{
    // The rows of a batch not filled.
    if (m_pendingRows > 0 && m_batchStatement && m_status.ok)
        storeBatch(m_pendingRows);
    if (m_batchStatement) {
        sqlite3_finalize(m_batchStatement);
        m_batchStatement = nullptr;
    }
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    if (!m_open)
        return m_status.ok ? Status::failure(QStringLiteral("No rows were being inserted."))
                           : m_status;
    if (!m_status.ok)
        return m_status; // the destructor rolls back
    if (!check(
            sqlite3_exec(m_handle, ("RELEASE " + m_savepoint).c_str(), nullptr, nullptr, nullptr),
            "commit"))
        return m_status;
    m_open = false;
    return m_status;
}

} // namespace platform::db
