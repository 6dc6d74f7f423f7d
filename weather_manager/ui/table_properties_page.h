#pragma once
// The "Opening" page: the fields of one station table with their properties, and the printing
// of a grid page by page.
#include <QPageLayout>
#include <QWidget>

class QLabel;
class QPrinter;
class QSqlDatabase;
class QTableWidget;

namespace skyrel
{

class TablePropertiesPage : public QWidget
{
    Q_OBJECT
public:
    explicit TablePropertiesPage(QWidget *parent = nullptr);
    // Fills the page from a table; false when the table is not in the database.
    bool load(const QSqlDatabase &db, const QString &table);
    QTableWidget *grid() const { return m_grid; }
    QString recordsText() const;
    QString databaseText() const;

private:
    QTableWidget *m_grid;
    QLabel *m_records, *m_database;
};

// Prints a grid (its header row first) with the title on every page and "Page: p of P" at the
// foot, in tenths of a millimetre.
void printStringGrid(QPrinter &printer, const QTableWidget *grid, const QString &title,
                     QPageLayout::Orientation orientation);

} // namespace skyrel
