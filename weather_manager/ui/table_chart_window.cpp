/*
 * Builds the chart window and manages which series are on the chart, how they look and what the
 * legend says about them. A series has two separate states: attached means it belongs to the chart
 * and its axes, visible means the user sees it. Attaching leaves it hidden until it is made
 * active, and after such changes the axes and legend have to be refreshed. The attach order gives
 * the legend positions. Showing the window loads the first table and hiding it releases the grid's
 * table, so data is read afresh at each opening.
 */
#include "weather_manager/ui/table_chart_window.h"

#include "tool_common/ui/plot_options/chart_output.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/plot_selection_dialog.h"
#include "weather_manager/ui/window_host.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontDialog>
#include <QHideEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace skyrel
{

namespace po = toolcommon::plotoptions;

namespace
{
const ChartSeriesStyle &styleOf(int number)
{
    return chartSeriesStyle(number);
}

std::function<QString()> folderOf(MainWindow &main)
{
    // The folder is looked up at each call, so a later change of ProgramDir is followed. The
    // reference requires the main window to outlive the returned function.
    return [&main] { return main.state().ProgramDir; };
}
} // namespace

int TableChartWindow::seriesOfRow(int row, bool second)
{
    return chartSeriesOfRow(row, second);
}

QColor TableChartWindow::defaultColour(int number)
{
    return QColor(QRgb(styleOf(number).rgb));
}

TableChartWindow::TableChartWindow(MainWindow &main)
    : QDialog(&main), m_main(main), m_chart(new QChart), m_view(new QChartView(m_chart)),
      m_left(new QValueAxis), m_bottom(new QCategoryAxis), m_zoom(std::make_unique<po::ChartZoom>())
{
    setWindowTitle(QStringLiteral("Skyrel Chart"));
    // With CustomizeWindowHint only the title bar is requested, without a close button; the
    // toolbar's Close action accepts the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A replaceable function; an empty result means the font dialog was cancelled and the current
    // font should stay.
    fontChooser = [](const QFont &current, QWidget *owner) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, owner, QStringLiteral("Font"));
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setBold(true);
    m_chart->setTitle(QStringLiteral("Skyrel Chart"));
    m_chart->setTitleFont(titleFont);
    m_chart->setTitleBrush(QColor(0, 0, 255));
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->addAxis(m_bottom, Qt::AlignBottom);
    m_chart->addAxis(m_left, Qt::AlignLeft);
    m_bottom->setTitleText(QStringLiteral("Date"));
    m_left->setTitleText(QStringLiteral(" "));
    m_chart->legend()->setAlignment(Qt::AlignRight);
    // Relabelling can itself alter the axis and so raise this signal again. The flag, shared with
    // the plot area handler and refreshAxes, stops that recursion.
    connect(m_bottom, &QValueAxis::rangeChanged, this, [this] {
        if (m_relabelling)
            return;
        m_relabelling = true;
        labelAxis(m_bottom, m_dateAxis, m_chart->plotArea().width());
        m_relabelling = false;
    });
    // A narrower or wider chart holds fewer or more date labels.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        if (m_relabelling)
            return;
        m_relabelling = true;
        labelAxis(m_bottom, m_dateAxis, m_chart->plotArea().width());
        m_relabelling = false;
    });
    m_view->setRenderHint(QPainter::Antialiasing);
    m_marks = new MarksLayer(m_chart);
    // Evaluated at each request, so series attached or detached later are followed without
    // registering the layer again. The pointers lead into the heap-allocated series records, which
    // last as long as the window.
    m_marks->setSources([this] {
        std::vector<const SeriesMarks *> out;
        for (const auto &s : m_series)
            if (s->attached)
                out.push_back(&s->marks);
        return out;
    });

    for (int i = 0; i < SeriesCount; ++i) {
        auto s = std::make_unique<Series>();
        // The window owns a line until addSeries passes it to the chart.
        s->line = new QLineSeries(this);
        s->line->setName(QString::fromLatin1(styleOf(i + 1).title));
        s->line->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        s->colour = QColor(QRgb(styleOf(i + 1).rgb));
        QPen pen(s->colour);
        pen.setWidth(styleOf(i + 1).bars ? 3 : 1);
        s->line->setPen(pen);
        // The marks point at the record's raw points rather than the drawn ones, so a bar gets one
        // mark and not three. Moving the unique_ptr into the array leaves the record, and thus
        // this address, in place.
        s->marks.points = &s->points;
        s->marks.series = s->line;
        s->marks.colour = Qt::black;
        m_series[std::size_t(i)] = std::move(s);
    }

    m_selection = new PlotSelectionDialog(*this);
    // The database is fetched through a function when the dialog needs it, not captured once at
    // construction.
    m_tablePick = new TableToPlotDialog([this] { return m_main.database(); }, this);
    m_chartType = new ChartTypeDialog(this);
    m_stats = new SeriesStatsDialog(this);

    auto *tools = new QToolBar;
    tools->setObjectName(QStringLiteral("chartTools"));
    auto add = [&](const QString &name, const QString &hint, const QString &text, auto slot) {
        QAction *a = tools->addAction(text, this, slot);
        a->setObjectName(name);
        a->setToolTip(hint);
        return a;
    };
    add(QStringLiteral("selectPlots"), QStringLiteral("Select plot(s)"),
        QStringLiteral("Select plot(s)"), [this] { m_selection->exec(); });
    auto *output = new QToolButton;
    output->setText(QStringLiteral("Graph output"));
    output->setPopupMode(QToolButton::InstantPopup);
    output->setMenu(chartOutputMenu(
        this, m_main.desktop(), [this] { return m_view; }, folderOf(m_main),
        QStringLiteral("Skyrel.bmp"), QStringLiteral("Skyrel.wmf")));
    tools->addWidget(output);
    add(QStringLiteral("zoomIn"), QStringLiteral("Zoom in"), QStringLiteral("Zoom in"),
        [this] { zoom(120); });
    add(QStringLiteral("zoomOut"), QStringLiteral("Zoom out"), QStringLiteral("Zoom out"),
        [this] { zoom(80); });
    add(QStringLiteral("cancelZoom"), QStringLiteral("Cancel zoom"), QStringLiteral("Cancel zoom"),
        [this] { cancelZoom(); });
    tools->addSeparator();
    add(QStringLiteral("scrollLeft"), QStringLiteral("Scroll left"), QStringLiteral("Left"),
        [this] { scroll(true, 10); });
    add(QStringLiteral("scrollRight"), QStringLiteral("Scroll right"), QStringLiteral("Right"),
        [this] { scroll(true, -10); });
    add(QStringLiteral("scrollUp"), QStringLiteral("Scroll up"), QStringLiteral("Up"),
        [this] { scroll(false, 10); });
    add(QStringLiteral("scrollDown"), QStringLiteral("Scroll down"), QStringLiteral("Down"),
        [this] { scroll(false, -10); });
    tools->addSeparator();
    add(QStringLiteral("openDatabase"), QStringLiteral("Open database"),
        QStringLiteral("Open database"), [this] { openDatabase(); });
    m_summaryAction = add(QStringLiteral("summaryGraph"), QStringLiteral("Display Summary Graph"),
                          QStringLiteral("Summary"), [this] { displaySummaryGraph(); });
    // Disabled until a loaded first table turns out to have its summary file.
    m_summaryAction->setEnabled(false);
    add(QStringLiteral("closeGraph"), QStringLiteral("Close Graph Window"), QStringLiteral("Close"),
        [this] { accept(); });

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("chartGrid"));
    auto *gridPanel = new QWidget;
    (new QVBoxLayout(gridPanel))->addWidget(m_grid);
    gridPanel->setMinimumHeight(122);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_view);
    splitter->addWidget(gridPanel);
    splitter->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(splitter, 1);
    resize(668, 514);
    // Has to come last, since it uses the selection dialog, the axes and the marks layer created
    // above.
    resetChart();
}

TableChartWindow::~TableChartWindow() = default;

QLineSeries *TableChartWindow::series(int number) const
{
    return m_series[std::size_t(number - 1)]->line;
}

bool TableChartWindow::attached(int number) const
{
    return m_series[std::size_t(number - 1)]->attached;
}

bool TableChartWindow::active(int number) const
{
    const Series &s = *m_series[std::size_t(number - 1)];
    return s.attached && s.line->isVisible();
}

QString TableChartWindow::seriesTitle(int number) const
{
    return QString::fromLatin1(styleOf(number).title);
}

// Counts values, not drawn points: ten bars give 10, although their line holds 30. Detaching a
// series does not clear its points, so the count of its last load remains.
int TableChartWindow::pointCount(int number) const
{
    return int(m_series[std::size_t(number - 1)]->points.size());
}

// Changes visibility only. The series stays attached and keeps its place in the attach order, but
// a hidden one no longer counts for date labels or legend positions.
void TableChartWindow::setActive(int number, bool on)
{
    Series &s = *m_series[std::size_t(number - 1)];
    s.line->setVisible(on);
    refreshAxes();
    refreshLegend();
}

void TableChartWindow::setMarks(int number, bool on)
{
    m_series[std::size_t(number - 1)]->marks.visible = on;
    m_marks->update();
}

bool TableChartWindow::marks(int number) const
{
    return m_series[std::size_t(number - 1)]->marks.visible;
}

void TableChartWindow::setColour(int number, const QColor &colour)
{
    Series &s = *m_series[std::size_t(number - 1)];
    s.colour = colour;
    // The existing pen is copied so that its width survives, which is 3 for bars and 1 for lines.
    QPen pen = s.line->pen();
    pen.setColor(colour);
    s.line->setPen(pen);
}

QColor TableChartWindow::colour(int number) const
{
    return m_series[std::size_t(number - 1)]->colour;
}

// Hides every series, attached or not, so that none reappears by itself after the next load.
// Points, colours and the marks setting are kept.
void TableChartWindow::detachAll()
{
    for (auto &s : m_series) {
        if (s->attached) {
            m_chart->removeSeries(s->line);
            // The chart gives up ownership on removal; without a new parent the line would no
            // longer be deleted with the window.
            s->line->setParent(this);
        }
        s->attached = false;
        s->line->setVisible(false);
    }
    m_attachOrder.clear();
}

// Does nothing for a series already on the chart, so its visibility and legend position are kept
// on a repeated call.
void TableChartWindow::attach(int number)
{
    Series &s = *m_series[std::size_t(number - 1)];
    if (!s.attached) {
        s.line->setVisible(false);
        // The series must be in the chart before its axes can be attached, and both axes were
        // added in the constructor.
        m_chart->addSeries(s.line);
        s.line->attachAxis(m_bottom);
        s.line->attachAxis(m_left);
        s.attached = true;
        m_attachOrder.push_back(number);
    }
}

// One visible series with date labels is enough to switch the bottom axis to dates; hidden ones do
// not count.
void TableChartWindow::refreshAxes()
{
    m_dateAxis = false;
    for (const auto &s : m_series)
        if (s->attached && s->line->isVisible() &&
            styleOf(int(&s - m_series.data()) + 1).dateLabels)
            m_dateAxis = true;
    po::applyAxisRanges(m_chart);
    // Labels are renewed explicitly, because switching between dates and numbers may leave the
    // range unchanged, and then no signal would do it.
    m_relabelling = true;
    labelAxis(m_bottom, m_dateAxis, m_chart->plotArea().width());
    m_relabelling = false;
    m_marks->update();
}

void TableChartWindow::refreshLegend()
{
    for (int number : m_attachOrder) {
        QLineSeries *line = series(number);
        for (QLegendMarker *m : m_chart->legend()->markers(line)) {
            m->setVisible(line->isVisible());
            // This method runs after every change of visibility. Without dropping the earlier
            // connection, handlers would pile up and a single click would describe the entry
            // several times.
            m->disconnect(this);
            // The position is worked out at the click, since other series may have been shown or
            // hidden after the connection was made.
            connect(m, &QLegendMarker::clicked, this, [this, line] {
                const QStringList titles = legendTitles();
                int entry = 0;
                for (int n : m_attachOrder) {
                    if (series(n) == line)
                        break;
                    if (series(n)->isVisible())
                        ++entry;
                }
                (void)titles;
                describeLegendEntry(entry);
            });
        }
    }
}

// Has the same order and the same visibility test as describeLegendEntry, so an index into this
// list is a valid entry there.
QStringList TableChartWindow::legendTitles() const
{
    QStringList titles;
    for (int number : m_attachOrder)
        if (series(number)->isVisible())
            titles << seriesTitle(number);
    return titles;
}

// Entries count from 0 over the visible series in attach order. A negative entry, or one past the
// last, returns false and shows nothing.
bool TableChartWindow::describeLegendEntry(int entry)
{
    int n = -1;
    // The countdown runs only for visible series. With attach order 3, 7, 5 and 7 hidden, entry 1
    // drops to 0 at series 3, skips 7 and picks 5.
    for (int number : m_attachOrder)
        if (series(number)->isVisible() && entry-- == 0) {
            n = number;
            break;
        }
    if (n < 0)
        return false;
    const Series &s = *m_series[std::size_t(n - 1)];
    QStringList values{seriesTitle(n), QString::number(s.points.size())};
    // An empty series has no extremes to dereference. Four blanks keep the list at six values:
    // title, count, latest date, earliest date, highest and lowest value.
    if (s.points.empty()) {
        values << QString() << QString() << QString() << QString();
    } else {
        auto [minX, maxX] = std::minmax_element(s.points.begin(), s.points.end(),
                                                [](auto &a, auto &b) { return a.x() < b.x(); });
        auto [minY, maxY] = std::minmax_element(s.points.begin(), s.points.end(),
                                                [](auto &a, auto &b) { return a.y() < b.y(); });
        values << chartDateText(maxX->x()) << chartDateText(minX->x()) << QString::number(maxY->y())
               << QString::number(minY->y());
    }
    m_stats->showValues(values);
    return true;
}

void TableChartWindow::zoom(double percent)
{
    m_zoom->zoom(m_chart, percent);
}

void TableChartWindow::cancelZoom()
{
    m_zoom->cancel(m_chart);
}

void TableChartWindow::scroll(bool horizontal, double percent)
{
    po::ChartZoom::scroll(m_chart, horizontal, percent);
}

void TableChartWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The window lives for the whole run: closed, it lets go of its table (see TableToPlotDialog).
    if (!event->spontaneous())
        releaseGrid();
}

void TableChartWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window must not reload, which would discard the user's chosen plots
    // and any comparison.
    if (event->spontaneous())
        return;
    // The zoom is cancelled before loading, so that one left from the previous opening is not
    // applied to the new table.
    cancelZoom();
    loadFirstTable();
}

} // namespace skyrel
