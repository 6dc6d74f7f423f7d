/*
 * Loads station tables into the chart's numbered series and into the editable grid. A load reads
 * the whole table ordered by its first column, which supplies the x value of each point, and sends
 * every recognised field to the series that its row and the first/comparison choice select.
 * Loading the first table clears the chart and rebuilds the grid, whereas a comparison replaces
 * only the comparison series and leaves the grid alone. The plot selection dialog is kept in step,
 * so it must exist before anything here runs.
 */
#include "weather_manager/ui/table_chart_window.h"

#include "platform/db/database.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "weather_manager/core/station_navigation.h"
#include "weather_manager/core/summary_files.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/plot_selection_dialog.h"
#include "weather_manager/ui/table_page.h"
#include "weather_manager/ui/window_host.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QLineSeries>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QValueAxis>
#include <algorithm>

// The chart's tables: the first from PlotTableName, the comparison from the picked table, read
// from the station database into the series and the grid.
namespace skyrel
{

namespace po = toolcommon::plotoptions;

namespace
{
// The program's data folder, where the summary statistics sets of its stations lie.
QString dataFolder(const ProgramState &state)
{
    return QDir(state.ProgramDir).filePath(QStringLiteral("data"));
}

// A file of that name in its folder, whatever the case of its name; empty when none.
QString existingIgnoringCase(const QString &path)
{
    // An exact match wins. Otherwise the folder is scanned and the name is returned as spelled on
    // disk, which matters on case-sensitive file systems.
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}
} // namespace

// Numbers are 1-based. The raw points stay in the series record, while the line may get extra
// drawing points, so counts and extremes taken from the record never include the zeros added for
// bars.
void TableChartWindow::loadPoints(int number, const std::vector<QPointF> &points,
                                  const QStringList &dates)
{
    Series &s = *m_series[std::size_t(number - 1)];
    const ChartSeriesStyle &style = chartSeriesStyle(number);
    s.points = points;
    QList<QPointF> drawn;
    if (style.bars) {
        // A bar is a spike from 0 to the value at its date.
        drawn.reserve(qsizetype(points.size() * 3));
        // A value of 5 at x = 100 becomes (100,0), (100,5), (100,0), so the line returns to the
        // baseline before it moves on to the next date.
        for (const QPointF &p : points)
            drawn << QPointF(p.x(), 0) << p << QPointF(p.x(), 0);
    } else {
        drawn = QList<QPointF>(points.begin(), points.end());
    }
    s.line->replace(drawn);
    // Marks: the value, or for series 11 to 24 the date label where the series carries one.
    s.marks.texts.clear();
    s.marks.texts.reserve(points.size());
    // Texts run parallel to the points, one for each index. A date list that is too short falls
    // back to the value.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool label = number >= 11 && style.dateLabels && int(i) < dates.size();
        s.marks.texts.push_back(label ? dates[int(i)] : QString::number(points[i].y()));
    }
}

// Returns false, with a warning shown, before any series is touched. On success each recognised
// field has its series loaded and attached, even when it holds no values.
bool TableChartWindow::readTable(const QString &table, bool second)
{
    const QSqlDatabase db = m_main.database();
    QSqlQuery query(db);
    // A table name cannot be bound as a query parameter, so it is quoted by the driver before it
    // goes into the SQL text.
    const QString name = db.driver()->escapeIdentifier(table, QSqlDriver::TableName);
    if (table.isEmpty() || !db.tables().contains(table, Qt::CaseInsensitive) ||
        !query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(name))) {
        const QString why = table.isEmpty() ? QStringLiteral("No table name specified.")
                                            : QStringLiteral("Table does not exist. ") + table;
        // The query's own error is preferred. An empty or missing table never reaches exec, so no
        // query error exists then and the prepared text is shown.
        warning(this,
                query.lastError().isValid() && !table.isEmpty() ? query.lastError().text() : why);
        return false;
    }
    const QSqlRecord record = query.record();
    // Maps each field index to its chart variable row; -1 marks a field the chart does not draw.
    std::vector<int> rows(std::size_t(record.count()), -1);
    for (int f = 0; f < record.count(); ++f) {
        const QString field = record.fieldName(f).trimmed().toUpper();
        if (second)
            // Each field name of the comparison is shown as it is compared, in field order, so
            // the user sees which of its fields the chart takes.
            plainMessage(this, field);
        rows[std::size_t(f)] = chartVariableRow(field);
    }
    std::vector<std::vector<QPointF>> points(record.count());
    QStringList dates;
    while (query.next()) {
        const double date = query.value(0).toDouble();
        dates << chartDateText(date);
        for (int f = 0; f < record.count(); ++f)
            if (rows[std::size_t(f)] >= 0 && !query.isNull(f))
                points[std::size_t(f)].emplace_back(date, query.value(f).toDouble());
    }
    bool shown = false;
    for (int f = 0; f < record.count(); ++f) {
        const int row = rows[std::size_t(f)];
        if (row < 0)
            continue;
        const int number = seriesOfRow(row, second);
        // Dates of the rows that hold a value of this field.
        QStringList own;
        // Built per field because nulls are skipped: with three records and a null in the second,
        // the field has two points, and a list of all dates would put the second date on the third
        // record's point.
        own.reserve(qsizetype(points[std::size_t(f)].size()));
        for (const QPointF &p : points[std::size_t(f)])
            own << chartDateText(p.x());
        loadPoints(number, points[std::size_t(f)], own);
        attach(number);
        m_selection->enableRow(row, second);
        // Only the first recognised field is ticked, and its title goes to the left axis; the
        // others are just enabled for the user to choose.
        if (!shown) {
            shown = true;
            m_selection->tickRow(row, second);
            m_left->setTitleText(QString::fromUtf8(chartVariables()[std::size_t(row)].initTitle));
        }
    }
    refreshAxes();
    refreshLegend();
    return true;
}

void TableChartWindow::resetChart()
{
    m_left->setTitleText(QStringLiteral(" "));
    detachAll();
    m_selection->reset();
    refreshAxes();
}

void TableChartWindow::fillDialogTexts()
{
    m_selection->setTexts(po::titleFirstLine(m_chart), m_left->titleText(), m_bottom->titleText());
}

QString TableChartWindow::summaryPrefix() const
{
    const QString full = QDir(dataFolder(m_main.state())).filePath(m_firstTable);
    // The qualified name is needed, since the member of the same name hides the namespace function
    // here.
    return skyrel::summaryPrefix(full + QStringLiteral("_APA.sum"));
}

// Without a loaded station the current chart and grid stay as they are. Otherwise the old content
// is dropped first, so a failed read leaves an empty chart and no grid model.
void TableChartWindow::loadFirstTable()
{
    if (!m_main.stationLoaded()) {
        warning(this, noStationText());
        return;
    }
    m_firstTable = m_main.state().PlotTableName;
    const QString full = QDir(dataFolder(m_main.state())).filePath(m_firstTable);
    po::setTitleFirstLine(m_chart, QStringLiteral("Skyrel Chart - ") + full);
    m_summaryAction->setEnabled(!existingIgnoringCase(full + QStringLiteral("_APA.sum")).isEmpty());
    resetChart();
    // Must come before the read: it submits a pending grid edit, so the chart is drawn from the
    // stored result.
    releaseGrid();
    if (readTable(m_firstTable, false)) {
        m_gridModel = new QSqlTableModel(this, m_main.database());
        m_gridModel->setTable(m_firstTable);
        m_gridModel->setEditStrategy(QSqlTableModel::OnRowChange);
        // Sorting by column 0 matches the chart query's order, and must be set before select() to
        // take effect.
        m_gridModel->setSort(0, Qt::AscendingOrder);
        m_gridModel->select();
        m_grid->setModel(m_gridModel);
        showStationFields(m_grid, m_main.state().MaxImportValue);
    }
    fillDialogTexts();
}

void TableChartWindow::loadComparisonTable()
{
    if (!m_main.stationLoaded()) {
        warning(this, noStationText());
        return;
    }
    const QString table = m_tablePick->selectedTable();
    // The comparison's series replace any earlier comparison.
    for (int n = 1; n <= SeriesCount; ++n) {
        Series &s = *m_series[std::size_t(n - 1)];
        if (chartSeriesStyle(n).second && s.attached) {
            // removeSeries hands ownership back to the caller, so the window becomes the parent
            // again and the line can be attached later. The number also leaves the attach order,
            // which legend positions are counted from.
            m_chart->removeSeries(s.line);
            s.line->setParent(this);
            s.attached = false;
            m_attachOrder.erase(std::remove(m_attachOrder.begin(), m_attachOrder.end(), n),
                                m_attachOrder.end());
        }
    }
    if (readTable(table, true))
        m_comparisonTable = table;
    fillDialogTexts();
}

// Cancelling either dialog changes nothing. Choice 0 stores the name in the program state first,
// because loadFirstTable reads it from there; any other choice loads a comparison.
void TableChartWindow::openDatabase()
{
    if (m_tablePick->exec() != QDialog::Accepted)
        return;
    if (m_chartType->exec() != QDialog::Accepted)
        return;
    if (m_chartType->choice() == 0) {
        m_main.state().PlotTableName = m_tablePick->selectedTable();
        loadFirstTable();
    } else {
        loadComparisonTable();
    }
}

void TableChartWindow::displaySummaryGraph()
{
    // Set before the window is shown, as the summary plots take their files from this prefix.
    m_main.state().SummaryFilePrefix = summaryPrefix();
    m_main.showSummaryPlots(false);
}

// May be called repeatedly: the pointer is cleared, so hiding the window and then loading again
// finds nothing left to submit or delete.
void TableChartWindow::releaseGrid()
{
    m_grid->setModel(nullptr);
    if (m_gridModel)
        m_gridModel->submit(); // the row being edited is kept, as a row change would keep it
    delete m_gridModel;
    m_gridModel = nullptr;
}

} // namespace skyrel
