#pragma once
// "Table to Plot": every table of the station database; the picked one is shown (editable) in
// a grid with a record navigator.
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QSqlDatabase;
class QSqlTableModel;
class QTableView;

namespace skyrel
{

class TableToPlotDialog : public QDialog
{
    Q_OBJECT
public:
    TableToPlotDialog(std::function<QSqlDatabase()> database, QWidget *parent = nullptr);
    QString selectedTable() const;
    QListWidget *list() const { return m_list; }
    void pick(const QString &table);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<QSqlDatabase()> m_database;
    QListWidget *m_list;
    QGroupBox *m_selected;
    QLabel *m_selectedName;
    QTableView *m_grid;
    QSqlTableModel *m_model = nullptr;
};

} // namespace skyrel
