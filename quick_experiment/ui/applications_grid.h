#pragma once
// The application grids of the management window: the rows of one level of an application table
// (irrigation or fertilizer), ordered by date, with a date column shown in the user's short-date
// pattern, a description picked from a list, and an amount. Each cell is written to its row
// (found by rowid, so two equal rows stay two rows) as it is left; a value the table refuses is
// never stored and is reported once, through refused().
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

namespace halvo::ui
{

class ApplicationsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString field;  // "DATE", "DESCRIPTION", "ANFER"
        QString header; // shown above the column
    };
    ApplicationsModel(const QSqlDatabase &db, QString table, QString levelColumn,
                      QList<Column> columns, QObject *parent = nullptr);

    void setLevel(int level);
    void reload();
    qint64 rowidAt(int row) const;
    int rowOf(qint64 rowid) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void refused(const QString &message);

private:
    QSqlDatabase m_db;
    QString m_table, m_levelColumn;
    QList<Column> m_columns;
    int m_level = 0;
    QList<qint64> m_rowids;
    QList<QVariantList> m_values;
};

// Offers the description cell's choices as a list: nothing typed is kept.
class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    PickListDelegate(QStringList items, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList m_items;
};

// The grid: a table view over the model that reports each refusal once, until the next click.
class ApplicationsGrid : public QTableView
{
    Q_OBJECT
public:
    ApplicationsGrid(ApplicationsModel *model, QStringList descriptions, QWidget *parent = nullptr);
    ApplicationsModel *applications() const { return m_model; }
    // rowid of the current row, 0 when there is none.
    qint64 currentRowid() const;
    void selectRowid(qint64 rowid);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ApplicationsModel *m_model;
    bool m_errorShown = false;
};

} // namespace halvo::ui
