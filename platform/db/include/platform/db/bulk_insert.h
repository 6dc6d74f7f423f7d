#pragma once
// Many rows into one table fast: one prepared statement on the connection's own SQLite handle
// inside one transaction. Qt's binding costs about three times as much per value, which matters
// for model outputs of tens of thousands of rows.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db
{

class BulkInserter
{
public:
    // Prepares "INSERT INTO table (columns) VALUES (?, ...)" and begins a transaction (or a
    // savepoint, when the caller has one open). Check status() before adding rows.
    //
    // rowsPerStatement above 1 stores the rows that many at a time, by one statement that reads
    // them where they lie: the engine's cost per statement and per bound value is spared, which
    // matters for tables of tens of thousands of rows. The rows are the same; only when they reach
    // the table differs: a refused row shows at the insertRow() that completes its batch or at
    // finish() (and the whole insert is rolled back, as for one row at a time), and the table
    // holds a batch's rows only once the batch is full. Callers that read the table before
    // finish() or need each row's own result keep the default. A table of more than 999 columns
    // goes one row at a time whatever is asked.
    BulkInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                 int rowsPerStatement = 1);
    // Rolls back when finish() was not called or failed.
    ~BulkInserter();
    BulkInserter(const BulkInserter &) = delete;
    BulkInserter &operator=(const BulkInserter &) = delete;

    const Status &status() const { return m_status; }

    // Values of the current row, column by column (0-based); unbound columns are Null.
    void bindNull(int column);
    void bindDouble(int column, double value)
    {
        // Inline: a model output binds millions of them.
        if (m_batchStatement && column >= 0 && column < m_columns) {
            Value &v = slot(column);
            v.kind = Value::Double;
            v.d = value;
            return;
        }
        bindDoubleUnbatched(column, value);
    }
    void bindInt(int column, qint64 value);
    void bindText(int column, const QString &value);
    // UTF-8 (or plain ASCII) bytes, copied.
    void bindText(int column, std::string_view utf8);
    void bindDouble(int column, const std::optional<double> &value)
    {
        value ? bindDouble(column, *value) : bindNull(column);
    }
    // Stores the row and clears the bindings for the next one.
    bool insertRow();
    // Commits the rows; the status tells why it failed.
    Status finish();

    // A value of a batched row, kept until its batch is stored.
    struct Value {
        enum Kind : unsigned char { Null, Double, Int, Text } kind = Null;
        union {
            double d;
            qint64 i;
        };
        quint32 textStart = 0, textLength = 0; // in m_batchText
        Value() : i(0) {}
    };
    // A batch as the engine reads it: rows x columns values, their texts in `text`.
    struct Batch {
        const Value *values;
        const char *text;
        int columns;
        int rows;
    };

private:
    bool check(int rc, const char *what);
    Value &slot(int column)
    {
        return m_batch[static_cast<size_t>(m_pendingRows) * static_cast<size_t>(m_columns) +
                       static_cast<size_t>(column)];
    }
    void bindDoubleUnbatched(int column, double value);
    bool storeBatch(int rows);
    void clearBatch(int rows);

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    Status m_status;
    std::string m_savepoint;
    bool m_open = false;
    std::vector<int> m_bound; // parameters bound for the current row
    std::string m_text;       // the text value being bound, in the room of the ones before
    // Batched rows: the statement that reads a batch, the values of the rows not yet stored
    // (row by row, m_columns each) and their texts.
    sqlite3_stmt *m_batchStatement = nullptr;
    int m_columns = 0;
    int m_rowsPerBatch = 1;
    int m_pendingRows = 0;
    std::vector<Value> m_batch;
    std::string m_batchText;
};

} // namespace platform::db
