#include "platform/db/bulk_insert.h"

#include "platform/db/sqlite_handle.h"

#include "platform/db/database.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <algorithm>

namespace platform::db
{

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
    // A batch stays within the engine's limit on the values of one statement.
    m_columns = static_cast<int>(columns.size());
    if (rowsPerStatement > 1 && m_columns > 0) {
        const int most = sqlite3_limit(m_handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1) / m_columns;
        m_rowsPerBatch = std::max(1, std::min(rowsPerStatement, most));
    }
    if (m_rowsPerBatch > 1) {
        QString batch;
        batch.reserve(text.size() + (values.size() + 1) * m_rowsPerBatch);
        batch += text;
        for (int r = 0; r < m_rowsPerBatch; ++r) {
            if (r > 0)
                batch += QLatin1Char(',');
            batch += values;
        }
        const QByteArray batchSql = batch.toUtf8();
        if (!check(sqlite3_prepare_v2(m_handle, batchSql.constData(),
                                      static_cast<int>(batchSql.size()), &m_batchStatement,
                                      nullptr),
                   "prepare"))
            return;
        m_batch.resize(static_cast<size_t>(m_rowsPerBatch) * static_cast<size_t>(m_columns));
    }
}

BulkInserter::Value &BulkInserter::slot(int column)
{
    return m_batch[static_cast<size_t>(m_pendingRows) * static_cast<size_t>(m_columns) +
                   static_cast<size_t>(column)];
}

bool BulkInserter::storeBatch(sqlite3_stmt *statement, int rows)
{
    // The rows' values in their statement's order, the texts from the batch's own room (kept
    // until the statement has run).
    const bool one = statement == m_statement;
    for (int r = 0; r < rows && m_status.ok; ++r) {
        const int first = one ? 0 : r * m_columns;
        for (int c = 0; c < m_columns; ++c) {
            const Value &v = m_batch[static_cast<size_t>(r) * static_cast<size_t>(m_columns) +
                                     static_cast<size_t>(c)];
            const int parameter = first + c + 1;
            switch (v.kind) {
            case Value::Null:
                sqlite3_bind_null(statement, parameter);
                break;
            case Value::Double:
                sqlite3_bind_double(statement, parameter, v.d);
                break;
            case Value::Int:
                sqlite3_bind_int64(statement, parameter, v.i);
                break;
            case Value::Text:
                sqlite3_bind_text(statement, parameter, m_batchText.data() + v.textStart,
                                  static_cast<int>(v.textLength), SQLITE_STATIC);
                break;
            }
        }
        if (one || r + 1 == rows) {
            check(sqlite3_step(statement), "insert");
            sqlite3_reset(statement);
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            m_batch[static_cast<size_t>(r) * static_cast<size_t>(m_columns) +
                    static_cast<size_t>(c)]
                .kind = Value::Null;
    m_batchText.clear();
    m_pendingRows = 0;
    return m_status.ok;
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

void BulkInserter::bindDouble(int column, double value)
{
    if (m_batchStatement) {
        if (column >= 0 && column < m_columns) {
            Value &v = slot(column);
            v.kind = Value::Double;
            v.d = value;
        }
        return;
    }
    if (!m_statement)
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
        return storeBatch(m_batchStatement, m_pendingRows);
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
    // The rows of a batch not filled go one by one.
    if (m_pendingRows > 0 && m_statement && m_status.ok)
        storeBatch(m_statement, m_pendingRows);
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
