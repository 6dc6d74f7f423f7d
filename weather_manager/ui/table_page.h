#pragma once
// A station table page: the table in a grid with a navigator, and the page's tool bar
// (Properties, Export, Graph, Update, Month, Scan).
#include "weather_manager/core/weather_tables.h"

#include <QWidget>

class QAbstractItemView;
class QSqlTableModel;
class QTableView;
class QLabel;

namespace skyrel
{

// Shows and edits a station table's Date column (serial days) as dates, in a view whose model
// is a table model; a model without that column is left as it is.
void showDatesAsDates(QTableView *view);
// Shows a station table's fields as the weather core formats them: the date centred, values
// with one decimal and refused outside -99..maxImportValue, flags narrow under blank headings.
void showStationFields(QTableView *view, double maxImportValue);

// An editor still open in the view holds its text outside the view's model: it goes in, as
// leaving the cell would put it there.
void commitOpenEditor(QAbstractItemView *view);

class TablePage : public QWidget
{
    Q_OBJECT
public:
    TablePage(TableKind kind, const QString &caption, QWidget *parent = nullptr);
    TableKind kind() const { return m_kind; }
    // Shows the table of that name (none when it does not exist).
    void showTable(const QSqlDatabase &db, const QString &table);
    void clear();
    // The largest value the grid takes from now on (the import's limit).
    void setMaximumValue(double maximum) { m_maxValue = maximum; }
    QString tableName() const { return m_table; }
    QSqlTableModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    // Posts the pending edit; false (with the database's reason shown) when it is refused.
    bool post();
    // True when the grid holds an edit not posted yet; a cell still being typed in counts,
    // and is handed to the grid first.
    bool hasUnpostedEdit();
    // Drops the edits not posted.
    void discard();
    // Selects the row of a date (serial day); false when the table has none.
    bool selectDate(int serial);

signals:
    void propertiesRequested();
    void exportRequested();
    void graphRequested();
    void monthRequested();
    void scanRequested();

private:
    TableKind m_kind;
    QString m_table;
    QSqlTableModel *m_model = nullptr;
    QTableView *m_view;
    QLabel *m_caption;
    double m_maxValue = 1500.0;
};

} // namespace skyrel
