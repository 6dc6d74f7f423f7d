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
using weather::SummaryKind;
using weather::SummarySpan;

namespace
{
const char *const MonthLabels[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                   "AUG", "SEP", "OCT", "NOV", "DEC", "ALL"};

QColor bgr(unsigned value)
{
    // Colour values of the form 0x00BBGGRR.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

SummarySpan spanOf(SummaryPlotsWindow::Kind kind)
{
    return kind == SummaryPlotsWindow::MonthlySummary      ? SummarySpan::Monthly
           : kind == SummaryPlotsWindow::MonthlyTimeSeries ? SummarySpan::MonthSeries
                                                           : SummarySpan::Yearly;
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Labels a category axis at the given x values, at most about sixteen of them.
void labelPoints(QCategoryAxis *axis, const std::vector<double> &xs, const QStringList &labels)
{
    for (const QString &l : axis->categoriesLabels())
        axis->remove(l);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const std::size_t step = std::max<std::size_t>(1, (xs.size() + 15) / 16);
    for (std::size_t i = 0; i < xs.size(); i += step) {
        QString text = labels.value(int(i));
        while (text.isEmpty() || axis->categoriesLabels().contains(text))
            text += QLatin1Char(' ');
        axis->append(text, xs[i]);
    }
}

// Upper bound of a histogram class, whole and right-aligned in at least two characters.
QString bound(int value)
{
    return QStringLiteral("%1").arg(value, 2);
}
} // namespace

SummaryPlotsWindow::SummaryPlotsWindow(MainWindow &main)
    : QDialog(&main), m_main(main), m_kind(new QComboBox), m_pages(new QTabWidget)
{
    setWindowTitle(QStringLiteral("Summary Plots"));
    setSizeGripEnabled(true);
    m_kind->setObjectName(QStringLiteral("dataKind"));
    m_kind->addItems({QStringLiteral("Monthly Summary"), QStringLiteral("Monthly Time Series"),
                      QStringLiteral("Yearly Time Series")});
    m_pages->setObjectName(QStringLiteral("summaryPages"));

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
        m_zoom[std::size_t(p)] = std::make_unique<po::ChartZoom>();
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->addWidget(view, 0, 0);
        if (p >= Histogram) {
            auto *row = new QSpinBox;
            row->setObjectName(QStringLiteral("rowSelector%1").arg(p));
            row->setRange(1, p == Histogram ? 200 : p == Autocorrelation ? 13 : 1);
            row->setValue(1);
            row->setWrapping(false);
            grid->addWidget(row, 0, 0, Qt::AlignRight | Qt::AlignBottom);
            m_rows[std::size_t(p)] = row;
            const Page which = Page(p);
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
        for (int i = 0; i < 4; ++i) {
            auto *s = new QLineSeries;
            s->setName(QString::fromLatin1(names[i]));
            s->setColor(colours[i]);
            s->setPointsVisible(true);
            c->addSeries(s);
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
        y->setTickCount(6);
        po::setFixedRange(c, y, 0, 1);
    }
    // Autocorrelation.
    {
        QChart *c = m_charts[Autocorrelation];
        QAbstractAxis *x = bottomCategories(c);
        auto *y = leftValues(c);
        const QColor colours[] = {Qt::red, bgr(8404992), bgr(8453888)};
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
    connect(m_kind, &QComboBox::activated, this, [this](int index) { setKind(Kind(index)); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(m_pages, 1);
    resize(745, 494);
}

SummaryPlotsWindow::~SummaryPlotsWindow() = default;

QString SummaryPlotsWindow::prefix() const
{
    return m_main.state().SummaryFilePrefix;
}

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

QLineSeries *SummaryPlotsWindow::timeSeries(int variable) const
{
    return m_time[std::size_t(variable - 1)];
}

QBarSet *SummaryPlotsWindow::histogramSet(int index) const
{
    return m_histSets[std::size_t(index - 1)];
}

QSpinBox *SummaryPlotsWindow::rowSelector(Page page) const
{
    return m_rows[std::size_t(page)];
}

bool SummaryPlotsWindow::boxVisible() const
{
    return m_box->isVisible();
}

void SummaryPlotsWindow::setBoxColour(BoxPart part, const QColor &colour)
{
    m_boxColours[part] = colour;
    // The box is filled in the P25-P75 colour; the median and whiskers drawn in P50's.
    if (part == P25P75)
        m_box->setBrush(colour);
    if (part == P50) {
        QPen pen(colour);
        pen.setWidth(2);
        m_box->setPen(pen);
    }
}

void SummaryPlotsWindow::message(const QString &text)
{
    m_messages << text;
    information(this, text);
}

bool SummaryPlotsWindow::fileThere(const QString &path)
{
    if (QFileInfo(path).isFile())
        return true;
    message(weather::missingSummaryFileText(path));
    return false;
}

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

void SummaryPlotsWindow::chartTitle(Page page, const QString &file, const QString &section)
{
    chart(page)->setTitle(QStringLiteral("Skyrel - ") + fileName(file) + QStringLiteral(" - ") +
                          section);
}

void SummaryPlotsWindow::fitAxes(Page page)
{
    po::applyAxisRanges(chart(page));
}

void SummaryPlotsWindow::setCategories(Page page, const QStringList &labels)
{
    for (QAbstractAxis *a : chart(page)->axes(Qt::Horizontal))
        if (auto *c = qobject_cast<QBarCategoryAxis *>(a)) {
            c->clear();
            QStringList unique;
            for (QString l : labels) {
                while (unique.contains(l))
                    l += QLatin1Char(' ');
                unique << l;
            }
            c->append(unique);
        }
}

void SummaryPlotsWindow::initialize()
{
    m_kind->setCurrentIndex(MonthlySummary);
    resetChart();
    for (Page family : {TimePlot, BoxPlot, Histogram, Cumulative, Autocorrelation, RainProbability})
        initFamily(family, MonthlySummary);
}

void SummaryPlotsWindow::resetChart()
{
    const QString p = prefix();
    CorPlotFile = RFPPlotFile = p + QStringLiteral("ATA.SUM");
    MeanPlotFile = p + QStringLiteral("AMA.SUM");
    BoxPlotFile = p + QStringLiteral("APA.SUM");
    HistPlotFile = CumPlotFile = p + QStringLiteral("AHA.SUM");
    po::leftAxis(chart(TimePlot))->setTitleText(QStringLiteral(" "));
    m_options->reset();
}

void SummaryPlotsWindow::setKind(Kind kind)
{
    m_kind->setCurrentIndex(kind);
    for (Page family : {TimePlot, BoxPlot, Histogram, Cumulative, Autocorrelation, RainProbability})
        initFamily(family, kind);
}

void SummaryPlotsWindow::initFamily(Page family, Kind kind)
{
    const QString p = prefix();
    const SummarySpan span = spanOf(kind);
    auto file = [&](SummaryKind k) { return weather::summaryFileName(p, k, span); };
    switch (family) {
    case TimePlot: {
        MeanPlotFile = file(SummaryKind::Means);
        chart(TimePlot)->setTitle(QStringLiteral("Skyrel - ") + fileName(MeanPlotFile));
        if (!fileThere(MeanPlotFile))
            return;
        const int column = kind == MonthlySummary ? 8 : kind == MonthlyTimeSeries ? 29 : 22;
        loadTimePlot(kind, column, QStringLiteral("*TMAXALL"), 1);
        for (int i = 1; i <= 4; ++i)
            timeSeries(i)->setVisible(i == 1);
        po::leftAxis(chart(TimePlot))->setTitleText(QStringLiteral("Temperature (°C)"));
        fitAxes(TimePlot);
        break;
    }
    case BoxPlot:
        BoxPlotFile = file(SummaryKind::Percentiles);
        if (!fileThere(BoxPlotFile))
            return;
        BoxPlotSection = QStringLiteral("*TMAXALL");
        loadBoxPlot(kind);
        m_box->setVisible(true);
        po::leftAxis(chart(BoxPlot))->setTitleText(QStringLiteral("Temperature (°C)"));
        break;
    case Histogram: {
        HistPlotFile = file(SummaryKind::Histogram);
        if (!fileThere(HistPlotFile))
            return;
        HistPlotSections = {QStringLiteral("*TMAXALL"), QStringLiteral("*TMINALL"),
                            QStringLiteral("*RAINALL"), QStringLiteral("*SRADALL")};
        if (kind == MonthlyTimeSeries) {
            const QSignalBlocker block(m_rows[Histogram]);
            m_rows[Histogram]->setValue(1);
        }
        int row = 1;
        loadHistogram(kind, row, 1);
        for (int i = 1; i <= 4; ++i)
            po::setShown(histogramSet(i), i == 1);
        po::bottomAxis(chart(Histogram))->setTitleText(QStringLiteral("Temperature (°C)"));
        po::leftAxis(chart(Histogram))->setTitleText(QStringLiteral("Frequency"));
        fitAxes(Histogram);
        break;
    }
    case Cumulative: {
        CumPlotFile = file(SummaryKind::Histogram);
        if (!fileThere(CumPlotFile))
            return;
        CumPlotSection = QStringLiteral("*TMAXALL");
        int row = 1;
        loadCumulative(kind, row);
        m_cumulative->setVisible(true);
        po::bottomAxis(chart(Cumulative))->setTitleText(QStringLiteral("Temperature (°C)"));
        po::leftAxis(chart(Cumulative))->setTitleText(QStringLiteral("Probability"));
        fitAxes(Cumulative);
        break;
    }
    case Autocorrelation: {
        CorPlotFile = file(SummaryKind::Correlation);
        if (!fileThere(CorPlotFile))
            return;
        CorPlotSection = QStringLiteral("*TMAXALL");
        int row = 1;
        loadCorrelation(kind, row);
        for (QLineSeries *s : m_correlation)
            s->setVisible(true);
        po::leftAxis(chart(Autocorrelation))->setTitleText(QStringLiteral("Correlation"));
        po::bottomAxis(chart(Autocorrelation))->setTitleText(QStringLiteral("Lag Days"));
        fitAxes(Autocorrelation);
        break;
    }
    case RainProbability: {
        RFPPlotFile = file(SummaryKind::Correlation);
        if (!fileThere(RFPPlotFile))
            return;
        RFPPlotSection = QStringLiteral("*RAINALL");
        int row = 1;
        loadRainProbability(kind, row);
        // The monthly time series leaves the bars as they were.
        if (kind != MonthlyTimeSeries)
            m_rainSeries->setVisible(true);
        po::leftAxis(chart(RainProbability))->setTitleText(QStringLiteral("Probability"));
        po::bottomAxis(chart(RainProbability))->setTitleText(QStringLiteral("Rain"));
        fitAxes(RainProbability);
        break;
    }
    }
    refreshLegends();
}

void SummaryPlotsWindow::refreshLegends()
{
    // The legends list only what is shown.
    for (QChart *c : m_charts)
        for (QLegendMarker *m : c->legend()->markers()) {
            auto *bar = qobject_cast<QBarLegendMarker *>(m);
            m->setVisible(m->series()->isVisible() && (!bar || po::isShown(bar->barset())));
        }
}

void SummaryPlotsWindow::loadTimePlot(Kind kind, int startColumn, const QString &section,
                                      int variable)
{
    QLineSeries *target = timeSeries(variable);
    target->clear();
    if (!fileThere(MeanPlotFile))
        return;
    std::vector<weather::SummaryPoint> points;
    const platform::Status read =
        weather::readSummarySeries(MeanPlotFile, SummaryKind::Means, spanOf(kind), section, points);
    if (!read) {
        message(read.message);
        return;
    }
    const int base = kind == MonthlySummary ? 8 : kind == MonthlyTimeSeries ? 29 : 22;
    const int index = (startColumn - base) / 7;
    if (startColumn < base || (startColumn - base) % 7 != 0 || index > 3)
        return;
    std::vector<double> xs;
    QStringList labels;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = kind == MonthlySummary ? double(i) : points[i].x;
        target->append(x, points[i].values[std::size_t(index)]);
        xs.push_back(x);
        labels << points[i].label;
    }
    auto *axis = qobject_cast<QCategoryAxis *>(po::bottomAxis(chart(TimePlot)));
    fitAxes(TimePlot);
    if (axis)
        labelPoints(axis, xs, labels);
}

void SummaryPlotsWindow::loadBoxPlot(Kind kind)
{
    m_box->clear();
    chartTitle(BoxPlot, BoxPlotFile, BoxPlotSection);
    if (!fileThere(BoxPlotFile))
        return;
    std::vector<weather::SummaryPoint> points;
    const platform::Status read = weather::readSummarySeries(BoxPlotFile, SummaryKind::Percentiles,
                                                             spanOf(kind), BoxPlotSection, points);
    if (!read) {
        message(read.message);
        return;
    }
    QStringList labels;
    double low = 0, high = 0;
    for (const weather::SummaryPoint &p : points) {
        // P0, P25, P50, P75, P100: whiskers, box and median.
        auto *set =
            new QBoxSet(p.values[0], p.values[1], p.values[2], p.values[3], p.values[4], p.label);
        m_box->append(set);
        labels << p.label;
        const auto [lo, hi] = std::minmax_element(p.values.begin(), p.values.end());
        low = labels.size() == 1 ? *lo : std::min(low, *lo);
        high = labels.size() == 1 ? *hi : std::max(high, *hi);
    }
    setCategories(BoxPlot, labels);
    // The automatic ends of the value axis follow the boxes, which chart_state does not measure.
    QAbstractAxis *axis = po::leftAxis(chart(BoxPlot));
    if (!points.empty() && po::isAutoMinimum(axis) && po::isAutoMaximum(axis)) {
        const double margin = high > low ? (high - low) * 0.05 : 1;
        static_cast<QValueAxis *>(axis)->setRange(low - margin, high + margin);
    }
}

void SummaryPlotsWindow::loadHistogram(Kind kind, int &row, int index)
{
    QBarSet *set = histogramSet(index);
    set->remove(0, set->count());
    const QString section = HistPlotSections[std::size_t(index - 1)];
    std::vector<std::string> lines;
    if (!readLines(HistPlotFile, lines))
        return;
    const int rows = weather::countSummaryRows(lines, SummaryKind::Histogram, section);
    if (rows > 0) {
        const QSignalBlocker block(m_rows[Histogram]);
        m_rows[Histogram]->setMaximum(rows);
        row = std::min(row, rows);
        m_rows[Histogram]->setValue(row);
    }
    QStringList messages;
    const weather::HistogramRow r =
        weather::readHistogramRow(lines, spanOf(kind), section, row, messages);
    for (const QString &m : messages)
        message(m);
    QStringList labels;
    for (std::size_t k = 0; k < r.counts.size(); ++k) {
        const int lower = r.lowerBound + int(k) * r.classWidth;
        set->append(r.counts[k]);
        labels << bound(lower) + QLatin1Char('-') + bound(lower + r.classWidth);
    }
    if (!r.counts.empty())
        setCategories(Histogram, labels);
    set->setLabel(section.mid(1, 7));
    QString title = r.label;
    if (kind == MonthlySummary && row >= 1 && row <= 13)
        title = QString::fromLatin1(MonthLabels[row - 1]);
    chart(Histogram)->setTitle(QStringLiteral("Skyrel - ") + fileName(HistPlotFile) +
                               QStringLiteral(" - ") + title);
    fitAxes(Histogram);
}

void SummaryPlotsWindow::loadCumulative(Kind kind, int &row)
{
    m_cumulative->clear();
    chartTitle(Cumulative, CumPlotFile, CumPlotSection);
    std::vector<std::string> lines;
    if (!readLines(CumPlotFile, lines))
        return;
    const int rows = weather::countSummaryRows(lines, SummaryKind::Histogram, CumPlotSection);
    if (rows > 0) {
        const QSignalBlocker block(m_rows[Cumulative]);
        m_rows[Cumulative]->setMaximum(rows);
        row = std::min(row, rows);
        m_rows[Cumulative]->setValue(row);
    }
    QStringList messages;
    const weather::HistogramRow r =
        weather::readHistogramRow(lines, spanOf(kind), CumPlotSection, row, messages);
    for (const QString &m : messages)
        message(m);
    std::vector<double> xs;
    QStringList labels;
    double sum = 0;
    const std::size_t classes = std::min<std::size_t>(r.counts.size(), 22);
    for (std::size_t k = 0; k < classes; ++k) {
        sum += r.counts[k];
        // A row without any count has no distribution: its points stay at 0.
        const double p = r.total > 0 ? sum / r.total : 0.0;
        m_cumulative->append(double(k), p);
        xs.push_back(double(k));
        labels << bound(r.lowerBound + int(k + 1) * r.classWidth);
    }
    m_cumulative->setName(kind == MonthlySummary && row >= 1 && row <= 13
                              ? QString::fromLatin1(MonthLabels[row - 1])
                              : r.label);
    if (auto *axis = qobject_cast<QCategoryAxis *>(po::bottomAxis(chart(Cumulative)))) {
        fitAxes(Cumulative);
        labelPoints(axis, xs, labels);
    }
}

void SummaryPlotsWindow::loadCorrelation(Kind kind, int &row)
{
    for (QLineSeries *s : m_correlation)
        s->clear();
    chartTitle(Autocorrelation, CorPlotFile, CorPlotSection);
    std::vector<std::string> lines;
    if (!readLines(CorPlotFile, lines))
        return;
    const int rows = weather::countSummaryRows(lines, SummaryKind::Correlation, CorPlotSection);
    if (rows > 0) {
        const QSignalBlocker block(m_rows[Autocorrelation]);
        m_rows[Autocorrelation]->setMaximum(rows);
        row = std::min(row, rows);
        m_rows[Autocorrelation]->setValue(row);
    }
    QStringList messages;
    const weather::CorrelationRow r =
        weather::readCorrelationRow(lines, spanOf(kind), CorPlotSection, row, messages);
    for (const QString &m : messages)
        message(m);
    std::vector<double> xs;
    QStringList labels;
    for (int lag = 0; lag <= 5; ++lag) {
        m_correlation[0]->append(lag, r.values[std::size_t(lag + 1)]);
        xs.push_back(lag);
        labels << (lag == 0 ? QStringLiteral(" ") : QString::number(lag));
    }
    const double band = r.values[0];
    m_correlation[1]->append({QPointF(0, band), QPointF(5, band)});
    m_correlation[2]->append({QPointF(0, -band), QPointF(5, -band)});
    m_correlation[0]->setName(r.label);
    if (auto *axis = qobject_cast<QCategoryAxis *>(po::bottomAxis(chart(Autocorrelation)))) {
        fitAxes(Autocorrelation);
        labelPoints(axis, xs, labels);
    }
}

void SummaryPlotsWindow::loadRainProbability(Kind kind, int &row)
{
    m_rain->remove(0, m_rain->count());
    chartTitle(RainProbability, RFPPlotFile, RFPPlotSection);
    std::vector<std::string> lines;
    if (!readLines(RFPPlotFile, lines))
        return;
    const int rows = weather::countSummaryRows(lines, SummaryKind::Correlation, RFPPlotSection);
    if (rows > 0) {
        const QSignalBlocker block(m_rows[RainProbability]);
        m_rows[RainProbability]->setMaximum(rows);
        row = std::min(row, rows);
        m_rows[RainProbability]->setValue(row);
    }
    QStringList messages;
    const weather::CorrelationRow r =
        weather::readCorrelationRow(lines, spanOf(kind), RFPPlotSection, row, messages);
    for (const QString &m : messages)
        message(m);
    for (double v : r.values)
        m_rain->append(v);
    setCategories(RainProbability,
                  {QStringLiteral("PW"), QStringLiteral("PWW"), QStringLiteral("PDW"),
                   QStringLiteral("PWWW"), QStringLiteral("PDWW"), QStringLiteral("PWDW"),
                   QStringLiteral("PDDW")});
    m_rainSeries->setName(r.label);
    m_rain->setLabel(r.label);
    fitAxes(RainProbability);
}

void SummaryPlotsWindow::stepRow(Page page)
{
    const Kind k = kind();
    int row = m_rows[std::size_t(page)]->value();
    switch (page) {
    case Histogram:
        for (int index = 1; index <= 4; ++index) {
            row = m_rows[Histogram]->value();
            loadHistogram(k, row, index);
        }
        break;
    case Cumulative:
        loadCumulative(k, row);
        break;
    case Autocorrelation:
        loadCorrelation(k, row);
        break;
    case RainProbability:
        loadRainProbability(k, row);
        break;
    default:
        break;
    }
}

bool SummaryPlotsWindow::describeLegendEntry(int entry)
{
    QLegendMarker *marker = nullptr;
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
        for (int i = 0; i < bar->barset()->count(); ++i)
            points.emplace_back(i, bar->barset()->at(i));
    } else if (auto *xy = qobject_cast<QXYSeries *>(marker->series())) {
        for (const QPointF &p : xy->points())
            points.push_back(p);
    } else if (auto *box = qobject_cast<QBoxPlotSeries *>(marker->series())) {
        for (int i = 0; i < box->count(); ++i) {
            points.emplace_back(i, box->boxSets()[i]->at(QBoxSet::LowerExtreme));
            points.emplace_back(i, box->boxSets()[i]->at(QBoxSet::UpperExtreme));
        }
    }
    QStringList values{title, QString::number(points.size())};
    if (points.empty()) {
        values << QString() << QString() << QString() << QString();
    } else {
        auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                [](auto &a, auto &b) { return a.x() < b.x(); });
        auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                [](auto &a, auto &b) { return a.y() < b.y(); });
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

void SummaryPlotsWindow::scroll(bool horizontal, double percent)
{
    po::ChartZoom::scroll(chart(page()), horizontal, percent);
}

void SummaryPlotsWindow::selectPlots()
{
    m_options->fillFromChart();
    m_options->exec();
}

} // namespace skyrel
