// The "Data Import" window's row and column edits of its grid.
#include "weather_manager/ui/raw_data_window.h"

#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/window_host.h"

#include <QTableView>

namespace skyrel
{

// Rows count from 1 here, because grid row 0 holds the headers. currentRow() gives -1 when no cell
// is current, so the test below covers that case too.
void RawDataWindow::deleteRow(bool fromKeyboard)
{
    const int row = currentRow();
    if (row < 1)
        return;
    // The view starts at the first data row, so grid row 3 is view row 2. Selecting it shows the
    // user which row the question is about.
    m_view->selectRow(row - 1);
    if (!confirmDelete(this, fromKeyboard ? QStringLiteral("Delete this row?")
                                          : QStringLiteral("Delete the highlighted row?")))
        return;
    m_grid.deleteRow(row);
    refresh();
    // The old number may now lie past the end. If row 9 was deleted and the grid counts 9 rows,
    // min(9, 8) gives 8. With just the header row left it gives 0, which leaves no current cell.
    setCurrentCell(std::min(row, m_grid.rowCount() - 1), 0);
}

void RawDataWindow::insertRow()
{
    const int row = currentRow();
    if (row < 1)
        return;
    m_view->selectRow(row - 1);
    if (!confirm(this, QStringLiteral("Insert a new row here?")))
        return;
    m_grid.insertRow(row);
    refresh();
    setCurrentCell(row, 0);
}

void RawDataWindow::deleteColumn()
{
    const int column = currentColumn();
    if (column < 0)
        return;
    m_view->selectColumn(column);
    if (!confirmDelete(this, QStringLiteral("Delete this column?")))
        return;
    m_grid.deleteColumn(column);
    refresh();
    // refresh() resets the model and the view loses its current cell, so one is set again, in the
    // first data row.
    setCurrentCell(1, 0);
}

void RawDataWindow::insertColumn()
{
    const int column = currentColumn();
    if (column < 0)
        return;
    m_view->selectColumn(column);
    if (!confirm(this, QStringLiteral("Insert a new column here?")))
        return;
    m_grid.insertColumnAfter(column);
    refresh();
    setCurrentCell(1, 0);
}

void RawDataWindow::headerFromCurrentCell()
{
    WeatherVarFile units;
    readWeatherVar(weatherVarPath(), m_main.state().ProgramDir, units);
    // The grid is repainted only when the cell's text was taken as a header.
    if (headerFromCell(m_grid, currentRow(), currentColumn(), units))
        refresh();
}

} // namespace skyrel
