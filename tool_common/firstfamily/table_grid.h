#pragma once
// The data-bound grid of the first-family editors: a QSqlTableModel over one table of the
// temporary database, shown in a QTableView. A value the table's field rules refuse is not
// kept: the grid reports it ("Invalid entry." for the field rules, the database's own text for
// anything else) and the cell shows the stored value again.
#include "platform/db/database.h"

#include <QSqlTableModel>
#include <QTableView>

namespace firstfamily
{

class CheckedTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    // The schema (may be null) supplies the columns' validation messages.
    CheckedTableModel(const QSqlDatabase &db, const platform::db::Schema *schema = nullptr,
                      QObject *parent = nullptr);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Writes the pending rows (manual-submit strategy); a refusal is reported and the pending
    // changes are reverted.
    bool submitChanges();
    // What the last refusal said; empty when the last change was accepted.
    QString lastRefusal() const { return m_lastRefusal; }

signals:
    void refused(const QString &message);

private:
    void report(const QSqlError &error);

    const platform::db::Schema *m_schema;
    QString m_lastRefusal;
};

// The message a grid shows for a refused change.
QString refusalMessage(const platform::db::Refusal &refusal);

class TableGrid : public QTableView
{
    Q_OBJECT
public:
    // Shows `table` (in stored order), saving each cell as it is left (on-field-change).
    TableGrid(const QSqlDatabase &db, const QString &table,
              const platform::db::Schema *schema = nullptr, QWidget *parent = nullptr);
    CheckedTableModel *tableModel() const { return m_model; }
    // Reads the table again.
    bool refresh();

private:
    CheckedTableModel *m_model;
};

} // namespace firstfamily
