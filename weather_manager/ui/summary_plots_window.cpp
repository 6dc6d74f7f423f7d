/*
 * Builds the window with six chart pages and provides the operations that act on the page in
 * front: legend statistics, zoom, scroll, output and the options dialog. The constructor creates
 * the axes and series once; later loads only refill them, using the helpers here for file checks,
 * titles, categories and axis ranges. Charts, views, zoom states and row selectors are kept in
 * arrays indexed by Page, which is also the tab index. Whoever changes what is visible must call
 * refreshLegends afterwards, since legend clicks count visible entries only.
 */
#include "weather_manager/ui/summary_plots_window.h"

#include "platform/text_io.h"
#include "tool_common/ui/plot_options/chart_output.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "weather_manager/ui/chart_common.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/summary_options_dialog.h"
#include "weather_manager/ui/window_host.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSpinBox>
#include <QTabWidget>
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
// The lowest byte is red: 16777088 is 0xFFFF80 and gives red 128, green 255, blue 255.
QColor bgr(unsigned value)
{
    // Colour values of the form 0x00BBGGRR.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

// Builds everything in an order that matters: pages first, then axes and series, then the legend
// connections, which need the markers of the finished series. No data is read here; the plots stay
// empty until initialize or setKind runs. The main window is the parent and also holds the prefix
// and program directory used later, so it must outlive this window.
SummaryPlotsWindow::SummaryPlotsWindow(MainWindow &main)
    : QDialog(&main), m_main(main), m_kind(new QComboBox), m_pages(new QTabWidget)
{
    setWindowTitle(QStringLiteral("Summary Plots"));
    setSizeGripEnabled(true);
    m_kind->setObjectName(QStringLiteral("dataKind"));
    // The entries stand in the order of the Kind values, because the list index is cast straight
    // to Kind.
    m_kind->addItems({QStringLiteral("Monthly Summary"), QStringLiteral("Monthly Time Series"),
                      QStringLiteral("Yearly Time Series")});
    m_pages->setObjectName(QStringLiteral("summaryPages"));

    // The captions stand in the order of Page, whose values also select the tab and the array
    // entries. A new page has to take the same place in all of them.
    const char *const captions[] = {"Time Plot",       "Box Plot",
                                    "Histogram",       "Cumulative Distribution",
                                    "Autocorrelation", "Rain Probability"};
    for (int p = 0; p < 6; ++p) {
        auto *chart = new QChart;
        chart->setBackgroundBrush(Qt::white);
        chart->legend()->setAlignment(Qt::AlignRight);
        m_charts[std::size_t(p)] = chart;
        auto *view = new QChartView(chart);
        view->setRenderHint(QPainter::Antialiasing);
        m_views[std::size_t(p)] = view;
        // Each page has a zoom object of its own, so zooming or cancelling on one page leaves the
        // others alone.
        m_zoom[std::size_t(p)] = std::make_unique<po::ChartZoom>();
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->addWidget(view, 0, 0);
        // The time plot and box plot show whole sections and get no row selector.
        if (p >= Histogram) {
            auto *row = new QSpinBox;
            row->setObjectName(QStringLiteral("rowSelector%1").arg(p));
            // These limits hold only until data is loaded, when limitRow sets the maximum to the
            // number of rows in the section. Where the maximum starts at 1, the selector cannot
            // move before that.
            row->setRange(1, p == Histogram ? 200 : p == Autocorrelation ? 13 : 1);
            row->setValue(1);
            row->setWrapping(false);
            // The selector shares the grid cell with the chart view and, being added later, lies
            // on top of its lower right corner.
            grid->addWidget(row, 0, 0, Qt::AlignRight | Qt::AlignBottom);
            m_rows[std::size_t(p)] = row;
            const Page which = Page(p);
            // Connected after the range and value are set, so building the window does not start a
            // load.
            connect(row, &QSpinBox::valueChanged, this, [this, which] { stepRow(which); });
        }
        m_pages->addTab(page, QString::fromLatin1(captions[p]));
    }

    auto bottomCategories = [](QChart *c) {
        auto *axis = new QCategoryAxis;
        c->addAxis(axis, Qt::AlignBottom);
        return axis;
    };
    auto leftValues = [](QChart *c) {
        auto *axis = new QValueAxis;
        c->addAxis(axis, Qt::AlignLeft);
        return axis;
    };
    auto bars = [](QChart *c) {
        auto *axis = new QBarCategoryAxis;
        c->addAxis(axis, Qt::AlignBottom);
        return axis;
    };
    // Time plot.
    {
        QChart *c = m_charts[TimePlot];
        QAbstractAxis *x = bottomCategories(c), *y = leftValues(c);
        const char *names[] = {"TMAXALL", "TMINALL", "RAINALL", "SRADALL"};
        const QColor colours[] = {Qt::red, bgr(16777088), bgr(4259584), bgr(16711808)};
        // The order is that of the variables 1 to 4, which timeSeries turns into indexes 0 to 3.
        for (int i = 0; i < 4; ++i) {
            auto *s = new QLineSeries;
            s->setName(QString::fromLatin1(names[i]));
            s->setColor(colours[i]);
            s->setPointsVisible(true);
            c->addSeries(s);
            // A series can only be attached to an axis once both belong to the chart, so addAxis
            // and addSeries come first, here and on the other pages.
            s->attachAxis(x);
            s->attachAxis(y);
            s->setVisible(false);
            m_time[std::size_t(i)] = s;
        }
    }
    // Box plot.
    {
        QChart *c = m_charts[BoxPlot];
        QAbstractAxis *x = bars(c), *y = leftValues(c);
        m_box = new QBoxPlotSeries;
        m_box->setName(QStringLiteral("P25-P75"));
        c->addSeries(m_box);
        m_box->attachAxis(x);
        m_box->attachAxis(y);
        m_box->setVisible(false);
        // The colours are stored for all parts before setBoxColour applies the two that are drawn.
        m_boxColours = {QColor(255, 0, 255), QColor(0, 128, 0), QColor(0, 255, 0), bgr(16744703)};
        setBoxColour(P25P75, m_boxColours[P25P75]);
        setBoxColour(P50, m_boxColours[P50]);
    }
    // Histogram.
    {
        QChart *c = m_charts[Histogram];
        QAbstractAxis *x = bars(c), *y = leftValues(c);
        m_histogram = new QBarSeries;
        const QColor colours[] = {Qt::red, QColor(0, 255, 0), QColor(255, 0, 255), bgr(16777088)};
        for (int i = 0; i < 4; ++i) {
            auto *set = new QBarSet(QStringLiteral("Histogram"));
            set->setColor(colours[i]);
            m_histogram->append(set);
            m_histSets[std::size_t(i)] = set;
            // A bar set has no visibility of its own in Qt Charts, only the whole series has. The
            // shown state kept by setShown takes its place, and refreshLegends reads it with
            // isShown.
            po::setShown(set, false);
        }
        c->addSeries(m_histogram);
        m_histogram->attachAxis(x);
        m_histogram->attachAxis(y);
    }
    // Cumulative distribution.
    {
        QChart *c = m_charts[Cumulative];
        QAbstractAxis *x = bottomCategories(c);
        auto *y = leftValues(c);
        m_cumulative = new QLineSeries;
        m_cumulative->setName(QStringLiteral("CumProb"));
        m_cumulative->setColor(Qt::red);
        c->addSeries(m_cumulative);
        m_cumulative->attachAxis(x);
        m_cumulative->attachAxis(y);
        m_cumulative->setVisible(false);
        // Six ticks from 0 to 1 put a mark at every 0.2.
        y->setTickCount(6);
        po::setFixedRange(c, y, 0, 1);
    }
    // Autocorrelation.
    {
        QChart *c = m_charts[Autocorrelation];
        QAbstractAxis *x = bottomCategories(c);
        auto *y = leftValues(c);
        const QColor colours[] = {Qt::red, bgr(8404992), bgr(8453888)};
        // Series 0 holds the correlations and shows its points; 1 and 2 are the upper and lower
        // band lines, which loadCorrelation fills in that order.
        for (int i = 0; i < 3; ++i) {
            auto *s = new QLineSeries;
            s->setName(i == 0 ? QString() : QStringLiteral("Std. Dev."));
            s->setColor(colours[i]);
            s->setPointsVisible(i == 0);
            c->addSeries(s);
            s->attachAxis(x);
            s->attachAxis(y);
            m_correlation[std::size_t(i)] = s;
        }
        // Eleven ticks from -1 to 1 again give steps of 0.2, with one mark on zero.
        y->setTickCount(11);
        po::setFixedRange(c, y, -1, 1);
    }
    // Rain probability.
    {
        QChart *c = m_charts[RainProbability];
        QAbstractAxis *x = bars(c), *y = leftValues(c);
        m_rainSeries = new QBarSeries;
        m_rain = new QBarSet(QStringLiteral("Rain"));
        m_rain->setColor(QColor(0, 255, 255));
        m_rainSeries->append(m_rain);
        c->addSeries(m_rainSeries);
        m_rainSeries->attachAxis(x);
        m_rainSeries->attachAxis(y);
        m_rainSeries->setVisible(false);
    }

    // Legend clicks describe the series under the entry.
    for (QChart *c : m_charts)
        for (QLegendMarker *marker : c->legend()->markers())
            connect(marker, &QLegendMarker::clicked, this, [this, marker] {
                // Counts the visible markers before the clicked one, which is the numbering
                // describeLegendEntry expects. If the first of three markers is hidden, a click on
                // the third gives entry 1. Only markers present at construction are connected, so
                // a series added later needs its own connection.
                int entry = 0;
                for (QLegendMarker *m : m_charts[std::size_t(page())]->legend()->markers()) {
                    if (m == marker)
                        break;
                    if (m->isVisible())
                        ++entry;
                }
                describeLegendEntry(entry);
            });

    m_options = new SummaryOptionsDialog(*this);
    m_stats = new SeriesStatsDialog(this);

    auto *tools = new QToolBar;
    tools->setObjectName(QStringLiteral("summaryTools"));
    tools->addAction(QStringLiteral("Select plot(s)"), this, [this] { selectPlots(); })
        ->setObjectName(QStringLiteral("selectPlots"));
    auto *output = new QToolButton;
    output->setText(QStringLiteral("Graph output"));
    output->setPopupMode(QToolButton::InstantPopup);
    // The view and program directory are passed as functions, so they are looked up when the menu
    // asks for them and follow the active page.
    output->setMenu(chartOutputMenu(
        this, m_main.desktop(), [this] { return m_views[std::size_t(page())]; },
        [this] { return m_main.state().ProgramDir; }, QStringLiteral("skyrel.bmp"),
        QStringLiteral("Skyrel.wmf")));
    tools->addWidget(output);
    tools->addAction(QStringLiteral("Zoom in"), this, [this] { zoom(120); });
    tools->addAction(QStringLiteral("Zoom out"), this, [this] { zoom(80); });
    tools->addAction(QStringLiteral("Cancel zoom"), this, [this] { cancelZoom(); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("Scroll left"), this, [this] { scroll(true, 10); });
    tools->addAction(QStringLiteral("Scroll Right"), this, [this] { scroll(true, -10); });
    tools->addAction(QStringLiteral("Scroll up"), this, [this] { scroll(false, 10); });
    tools->addAction(QStringLiteral("Scroll down"), this, [this] { scroll(false, -10); });
    tools->addSeparator();
    tools->addWidget(m_kind);
    // activated reports only the user's choices, so the setCurrentIndex calls in setKind and
    // initialize do not load the data again. Choosing the current entry once more also emits it
    // and reloads the charts.
    connect(m_kind, &QComboBox::activated, this, [this](int index) { setKind(Kind(index)); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(m_pages, 1);
    resize(745, 494);
}

// Destroying m_zoom requires the complete ChartZoom type, which is available here because the
// constructor creates those objects.
SummaryPlotsWindow::~SummaryPlotsWindow() = default;

QString SummaryPlotsWindow::prefix() const
{
    return m_main.state().SummaryFilePrefix;
}

// A list without a selection has index -1 and counts as the monthly summary, so the result is a
// usable kind in that case too.
SummaryPlotsWindow::Kind SummaryPlotsWindow::kind() const
{
    return m_kind->currentIndex() < 0 ? MonthlySummary : Kind(m_kind->currentIndex());
}

SummaryPlotsWindow::Page SummaryPlotsWindow::page() const
{
    return Page(m_pages->currentIndex());
}

void SummaryPlotsWindow::setPage(Page page)
{
    m_pages->setCurrentIndex(page);
}

QChart *SummaryPlotsWindow::chart(Page page) const
{
    return m_charts[std::size_t(page)];
}

QChartView *SummaryPlotsWindow::view(Page page) const
{
    return m_views[std::size_t(page)];
}

// Variables are numbered 1 to 4 as in the options dialog; the index is not checked, so 0 or 5 must
// not be passed.
QLineSeries *SummaryPlotsWindow::timeSeries(int variable) const
{
    return m_time[std::size_t(variable - 1)];
}

// Uses the same numbering from 1 as HistPlotSections in loadHistogram, so a set and its section
// belong together.
QBarSet *SummaryPlotsWindow::histogramSet(int index) const
{
    return m_histSets[std::size_t(index - 1)];
}

// Only the pages from the histogram on have a selector, so callers must not use the result for the
// time plot or box plot.
QSpinBox *SummaryPlotsWindow::rowSelector(Page page) const
{
    return m_rows[std::size_t(page)];
}

bool SummaryPlotsWindow::boxVisible() const
{
    return m_box->isVisible();
}

// Stores the colour for any part but repaints only for P25P75 and P50; the other parts' colours
// are just remembered.
void SummaryPlotsWindow::setBoxColour(BoxPart part, const QColor &colour)
{
    m_boxColours[part] = colour;
    // The box is filled in the P25-P75 colour; the median and whiskers drawn in P50's.
    if (part == P25P75)
        m_box->setBrush(colour);
    if (part == P50) {
        // A new pen replaces the old one whole, so the width of 2 must be set again with each
        // colour.
        QPen pen(colour);
        pen.setWidth(2);
        m_box->setPen(pen);
    }
}

void SummaryPlotsWindow::message(const QString &text)
{
    // The text is also kept in m_messages, so it remains available after the user has seen it.
    m_messages << text;
    information(this, text);
}

// Accepts only a regular file; a directory of that name counts as missing. The failure is reported
// here, so callers simply return.
bool SummaryPlotsWindow::fileThere(const QString &path)
{
    if (QFileInfo(path).isFile())
        return true;
    message(missingSummaryFileText(path));
    return false;
}

// Reports both a missing file and a failed read before returning false, so callers add no message
// of their own and must not use the lines.
bool SummaryPlotsWindow::readLines(const QString &path, std::vector<std::string> &lines)
{
    if (!fileThere(path))
        return false;
    const platform::Status read = platform::readTextLines(path, lines);
    if (!read) {
        message(read.message);
        return false;
    }
    return true;
}

// Shows the file name without its directory. The last part is whatever the caller wants named:
// most loaders pass the section, the histogram passes its row title.
void SummaryPlotsWindow::chartTitle(Page page, const QString &file, const QString &section)
{
    chart(page)->setTitle(QStringLiteral("Skyrel - ") + QFileInfo(file).fileName() +
                          QStringLiteral(" - ") + section);
}

void SummaryPlotsWindow::fitAxes(Page page)
{
    po::applyAxisRanges(chart(page));
}

// Replaces the labels of a page with bars or boxes. The time, cumulative and autocorrelation pages
// have another axis type, which the cast passes over, so calling this for them changes nothing.
void SummaryPlotsWindow::setCategories(Page page, const QStringList &labels)
{
    for (QAbstractAxis *a : chart(page)->axes(Qt::Horizontal))
        if (auto *c = qobject_cast<QBarCategoryAxis *>(a)) {
            c->clear();
            QStringList unique;
            for (QString l : labels) {
                // The axis ignores a repeated category, and bars are matched to categories by
                // position, so one dropped label would shift all that follow. Padding turns a
                // second "Jan" into "Jan " and a third into "Jan  ".
                while (unique.contains(l))
                    l += QLatin1Char(' ');
                unique << l;
            }
            c->append(unique);
        }
}

void SummaryPlotsWindow::refreshLegends()
{
    // The legends list only what is shown.
    for (QChart *c : m_charts)
        for (QLegendMarker *m : c->legend()->markers()) {
            // A bar series has one marker per set, and all of them return the same series. The
            // set's shown state is therefore needed as well to hide a single entry.
            auto *bar = qobject_cast<QBarLegendMarker *>(m);
            m->setVisible(m->series()->isVisible() && (!bar || po::isShown(bar->barset())));
        }
}

// Shows the count and extremes of one legend entry, numbered from 0 among the visible markers. An
// entry out of range, negative ones included, returns false and leaves the statistics dialog
// untouched.
bool SummaryPlotsWindow::describeLegendEntry(int entry)
{
    QLegendMarker *marker = nullptr;
    // The short-circuit makes entry count down on visible markers only. With a hidden marker
    // followed by two visible ones, entry 1 passes the first visible marker and stops at the
    // second.
    for (QLegendMarker *m : chart(page())->legend()->markers())
        if (m->isVisible() && entry-- == 0) {
            marker = m;
            break;
        }
    if (!marker)
        return false;
    std::vector<QPointF> points;
    QString title = marker->label();
    if (auto *bar = qobject_cast<QBarLegendMarker *>(marker)) {
        // Bars have no x of their own, so the position in the set stands in for it. Only the
        // clicked set is read, not the whole series.
        for (int i = 0; i < bar->barset()->count(); ++i)
            points.emplace_back(i, bar->barset()->at(i));
    } else if (auto *xy = qobject_cast<QXYSeries *>(marker->series())) {
        for (const QPointF &p : xy->points())
            points.push_back(p);
    } else if (auto *box = qobject_cast<QBoxPlotSeries *>(marker->series())) {
        for (int i = 0; i < box->count(); ++i) {
            // Each box contributes both whisker ends at the same x, so the y extremes span the
            // whiskers and the reported count is twice the number of boxes: 12 boxes give 24.
            points.emplace_back(i, box->boxSets()[i]->at(QBoxSet::LowerExtreme));
            points.emplace_back(i, box->boxSets()[i]->at(QBoxSet::UpperExtreme));
        }
    }
    QStringList values{title, QString::number(points.size())};
    if (points.empty()) {
        // Four blanks stand in for the extremes, so the dialog gets six values either way. Without
        // points minmax_element would return end iterators, which must not be dereferenced.
        values << QString() << QString() << QString() << QString();
    } else {
        auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                [](auto &a, auto &b) { return a.x() < b.x(); });
        auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                [](auto &a, auto &b) { return a.y() < b.y(); });
        // The order is largest then smallest x, followed by largest then smallest y.
        values << QString::number(maxX->x()) << QString::number(minX->x())
               << QString::number(maxY->y()) << QString::number(minY->y());
    }
    m_stats->showValues(values);
    return true;
}

void SummaryPlotsWindow::zoom(double percent)
{
    m_zoom[std::size_t(page())]->zoom(chart(page()), percent);
}

void SummaryPlotsWindow::cancelZoom()
{
    m_zoom[std::size_t(page())]->cancel(chart(page()));
}

// Scrolling is a static function and uses none of the zoom state kept per page.
void SummaryPlotsWindow::scroll(bool horizontal, double percent)
{
    po::ChartZoom::scroll(chart(page()), horizontal, percent);
}

void SummaryPlotsWindow::selectPlots()
{
    // The same dialog object is reused each time, so its controls must be filled for the active
    // page before it opens. exec returns only when the dialog is closed, while changes reach the
    // chart as they are made.
    m_options->fillFromChart();
    m_options->exec();
}

} // namespace skyrel
