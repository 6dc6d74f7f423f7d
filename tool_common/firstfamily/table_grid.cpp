/*
 * Shows one database table in an editable grid and turns refused changes into messages. The model
 * passes each edit to QSqlTableModel; on a database error it reverts the change, stores the
 * message and emits refused, which the grid answers with a message box. Each new attempt clears
 * the stored message first.
 */
#include "tool_common/firstfamily/table_grid.h"

#include "tool_common/firstfamily/messages.h"

#include <QSqlError>

namespace firstfamily
{

QString refusalMessage(const platform::db::Refusal &refusal)
{
    using platform::db::RefusalKind;
    switch (refusal.kind) {
    case RefusalKind::Required:
    case RefusalKind::ZeroLength:
    case RefusalKind::TooLong:
    case RefusalKind::WrongType:
    case RefusalKind::ValidationRule:
        return QString::fromLatin1(kInvalidEntry);
    default:
        // Other kinds, such as a duplicate key, keep their own message, and an empty one falls
        // back to the general text.
        return refusal.message.isEmpty() ? QString::fromLatin1(kInvalidEntry) : refusal.message;
    }
}

CheckedTableModel::CheckedTableModel(const QSqlDatabase &db, const platform::db::Schema *schema,
                                     QObject *parent)
    : QSqlTableModel(parent, db), m_schema(schema)
{
}

void CheckedTableModel::report(const QSqlError &error)
{
    m_lastRefusal = refusalMessage(platform::db::describeRefusal(error, m_schema));
    emit refused(m_lastRefusal);
}

bool CheckedTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    m_lastRefusal.clear();
    if (QSqlTableModel::setData(index, value, role))
        return true;
    // An edit turned down without a database error returns false with no message and no revert.
    if (lastError().isValid()) {
        // The error is copied before the revert, so the report describes the refused change
        // whatever the revert does to lastError().
        const QSqlError error = lastError();
        revertRow(index.row());
        report(error);
    }
    return false;
}

bool CheckedTableModel::submitChanges()
{
    m_lastRefusal.clear();
    if (submitAll())
        return true;
    const QSqlError error = lastError();
    // Reverts every pending row, not just the refused one.
    revertAll();
    report(error);
    return false;
}

TableGrid::TableGrid(const QSqlDatabase &db, const QString &table,
                     const platform::db::Schema *schema, QWidget *parent)
    : QTableView(parent), m_model(new CheckedTableModel(db, schema, this))
{
    m_model->setTable(table);
    // Each edited cell is written at once, so a refusal reaches setData and not submitChanges.
    m_model->setEditStrategy(QSqlTableModel::OnFieldChange);
    m_model->select();
    setModel(m_model);
    connect(m_model, &CheckedTableModel::refused, this,
            [this](const QString &message) { showMessage(this, message); });
}

bool TableGrid::refresh()
{
    return m_model->select();
}

} // namespace firstfamily
