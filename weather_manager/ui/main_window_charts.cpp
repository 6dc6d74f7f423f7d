// The main window's charts (a table by date, the summary statistics plots, the climate
// display), the properties of a station table and the printed monthly means.
#include "weather_manager/ui/main_window.h"

#include "tool_common/ui/print_setup.h"
#include "weather_manager/core/summary_files.h"
#include "weather_manager/ui/chart_common.h"
#include "weather_manager/ui/climate_display.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/summary_plots_window.h"
#include "weather_manager/ui/table_chart_window.h"
#include "weather_manager/ui/table_page.h"
#include "weather_manager/ui/table_properties_page.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace skyrel
{

// Creates the window on first call and returns the same one afterwards, so its settings last
// between openings. The member is a QPointer, which turns null when the window is destroyed; the
// test therefore also covers a window deleted in the meantime, and a new one is made. The other
// two accessors work the same way.
TableChartWindow *MainWindow::tableChartWindow()
{
    if (!m_tableChart)
        m_tableChart = new TableChartWindow(*this);
    return m_tableChart;
}

SummaryPlotsWindow *MainWindow::summaryPlotsWindow()
{
    if (!m_summaryPlots)
        m_summaryPlots = new SummaryPlotsWindow(*this);
    return m_summaryPlots;
}

ClimateDisplayWindow *MainWindow::climateDisplayWindow()
{
    if (!m_climateDisplay)
        m_climateDisplay = new ClimateDisplayWindow(*this);
    return m_climateDisplay;
}

void MainWindow::tableChart(TableKind kind)
{
    // Without a station there is no code to build a table name from, so this check comes before
    // the others.
    if (!needStation())
        return;
    // The corrected page opens the chart whatever the table; the chart reports a missing one.
    if (!tableReady(kind, TableUse::Chart))
        return;
    const QString table = skyrel::tableName(m_station.Code, kind);
    // Edits still pending in any of the three pages are posted before the chart opens, so that it
    // does not draw the table without them.
    for (TablePage *page : {m_observed, m_generated, m_corrected})
        page->post();
    // The chart gets its table through the program state, not as an argument, so the name must be
    // set before exec.
    state().PlotTableName = table;
    tableChartWindow()->exec();
}

void MainWindow::plotStatistics()
{
    const QString file = chooseFile(QStringLiteral("Select Statistical File"), state().DatabaseDir,
                                    QStringLiteral("Statistical summary files (????_AMA.SUM "
                                                   "????_ama.sum)"),
                                    false);
    // An empty name ends the command here, and the earlier SummaryFilePrefix stays in force.
    if (file.isEmpty())
        return;
    state().SummaryFilePrefix = skyrel::summaryPrefix(file);
    showSummaryPlots(true);
}

void MainWindow::showSummaryPlots(bool initialise)
{
    SummaryPlotsWindow *window = summaryPlotsWindow();
    // Without initialise the window opens just as it was left; plotStatistics passes true because
    // it has just changed the prefix.
    if (initialise)
        window->initialize();
    window->exec();
}

void MainWindow::climateDisplay()
{
    execDimmed(*climateDisplayWindow());
}

void MainWindow::showTableProperties(TableKind kind)
{
    if (!needStation())
        return;
    const QString table = skyrel::tableName(m_station.Code, kind);
    for (TablePage *page : {m_observed, m_generated, m_corrected})
        page->post();
    // The page is loaded before it is shown, so a missing table leaves the user on the current
    // page with only the message.
    const bool found = m_properties->load(database(), table);
    if (!found) {
        // The name shown is put together from the database's folder and the table: a database in
        // /data/wx and a table T1 give /data/wx/T1.db, with the platform's own separators.
        information(this, QStringLiteral("The file ") +
                              QDir::toNativeSeparators(QFileInfo(m_database.path()).absolutePath() +
                                                       QLatin1Char('/')) +
                              table + QStringLiteral(".db was not found!"));
        return;
    }
    showStationPage(Opening);
}

void MainWindow::printMeans()
{
    QPrinter printer;
    // When no printer is chosen the command ends before the grid is touched.
    if (!toolcommon::choosePrinter(
            printer, this, toolcommon::PrintSetup().titled(QStringLiteral("Monthly Means"))))
        return;
    printStringGrid(printer, m_means->grid(), QStringLiteral("Monthly Means"),
                    QPageLayout::Portrait);
}

} // namespace skyrel
