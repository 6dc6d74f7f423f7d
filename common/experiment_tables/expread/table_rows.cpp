/*
 * Writes rows into the experiment tables through prepared inserts. Values are gathered by column
 * name or all at once, then bound by position and executed, and a refusal is sorted into a
 * duplicate key or something else. A row keeps its values after it is stored, so a caller clears
 * or overwrites them before the next line. RowInserts keeps one insert per table for a single
 * connection and drops them all when the connection name changes.
 */
#include "common/experiment_tables/expread/table_rows.h"

#include "common/experiment_tables/db/temp_database.h"
#include "platform/db/query.h"

#include <QSqlError>

#include <algorithm>

namespace exptables
{

using namespace exptables;

bool isDuplicateKeyError(const QString &nativeCode, const QString &text)
{
    // SQLITE_CONSTRAINT_UNIQUE (2067) and SQLITE_CONSTRAINT_PRIMARYKEY (1555); the plain
    // constraint code (19) says no more than the text does.
    if (nativeCode == QLatin1String("2067") || nativeCode == QLatin1String("1555"))
        return true;
    return text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive);
}

RowInsert::RowInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                     StatementCache *statements)
    : m_table(table), m_columns(columns), m_values(static_cast<size_t>(columns.size())),
      m_query(
          StatementCache::prepare(statements, db, platform::db::insertStatement(table, columns)))
{
    if (!m_query.prepared())
        throw ReadFailure{QStringLiteral("Table %1 cannot be written: %2")
                              .arg(table, m_query.lastError().text())};
}

int RowInsert::indexOf(const QString &column) const
{
    const int i = static_cast<int>(m_columns.indexOf(column));
    if (i < 0)
        throw ReadFailure{
            QStringLiteral("Item not found in this collection: %1.%2").arg(m_table, column)};
    return i;
}

void RowInsert::clear()
{
    for (QVariant &v : m_values)
        v = QVariant();
}

void RowInsert::set(const QString &column, const QVariant &value)
{
    m_values[static_cast<size_t>(indexOf(column))] = value;
}

QVariant RowInsert::value(const QString &column) const
{
    return m_values[static_cast<size_t>(indexOf(column))];
}

void RowInsert::setValues(const std::vector<QVariant> &values)
{
    // indexOf gives positions in m_columns, so a list of another length would let set and value
    // index past its end.
    if (values.size() != m_values.size())
        throw ReadFailure{QStringLiteral("A row of %1 values does not fit table %2 of %3 columns")
                              .arg(values.size())
                              .arg(m_table)
                              .arg(m_values.size())};
    m_values = values;
}

RowInsert::Result RowInsert::store(QString *description, bool describeDuplicate)
{
    // The bound list is built when its length does not match yet and overwritten in place after
    // that, so the copy has room for every value.
    if (m_bound.size() != qsizetype(m_values.size()))
        m_bound = QVariantList(m_values.begin(), m_values.end());
    else
        std::copy(m_values.begin(), m_values.end(), m_bound.begin());
    if (m_query.exec(m_bound))
        return Result::Stored;
    const QSqlError error = m_query.lastError();
    // Tested before describeRefusal, so an unwanted duplicate costs no wording; *description then
    // keeps what the caller had in it.
    if (!describeDuplicate && isDuplicateKeyError(error.nativeErrorCode(), error.text()))
        return Result::Duplicate;
    const platform::db::Refusal refusal = describeRefusal(error);
    if (description)
        *description = refusal.message.isEmpty() ? error.text() : refusal.message;
    if (refusal.kind == platform::db::RefusalKind::DuplicateKey ||
        isDuplicateKeyError(error.nativeErrorCode(), error.text()))
        return Result::Duplicate;
    return Result::Refused;
}

// The reference returned lasts until the same table is asked for with other columns, another
// connection is used or clear is called.
RowInsert &RowInserts::get(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                           StatementCache *statements)
{
    if (db.connectionName() != m_connection) {
        m_inserts.clear();
        m_connection = db.connectionName();
    }
    auto it = m_inserts.find(table);
    if (it == m_inserts.end() || it->second->columns() != columns) {
        // Made before the map is touched: if the constructor throws, an earlier insert stays in
        // place and no empty entry is left under the table's name.
        auto made = std::make_unique<RowInsert>(db, table, columns, statements);
        if (it == m_inserts.end())
            it = m_inserts.emplace(table, std::move(made)).first;
        else
            it->second = std::move(made);
    }
    return *it->second;
}

} // namespace exptables
