#include "tool_common/analysis/plot_window.h"

#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/plot_options/chart_output.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "tool_common/ui/print_setup.h"

#include <QApplication>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineF>
#include <QLineSeries>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QStyle>
#include <QSvgGenerator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace analysis::ui
{

namespace po = toolcommon::plotoptions;

namespace
{

// The ten cumulative lines' colours, in order.
const QColor LineColours[10] = {QColor(255, 0, 0),   QColor(0, 128, 0),     QColor(255, 255, 0),
                                QColor(0, 0, 255),   QColor(255, 255, 255), QColor(128, 128, 128),
                                QColor(255, 0, 255), QColor(0, 128, 128),   QColor(0, 0, 128),
                                QColor(128, 0, 0)};

// The mean-variance points' colours, in order, all dark enough to show on white.
const QColor PointColours[10] = {QColor(255, 0, 0),    QColor(0, 128, 0),   QColor(0, 0, 255),
                                 QColor(255, 0, 255),  QColor(0, 128, 128), QColor(128, 0, 0),
                                 QColor(0, 0, 128),    QColor(128, 128, 0), QColor(255, 128, 0),
                                 QColor(128, 128, 128)};

QBarSet *boxSet(const QString &title, const QColor &colour)
{
    auto *set = new QBarSet(title);
    set->setColor(colour);
    set->setBorderColor(colour == Qt::transparent ? colour : colour.darker());
    set->setLabelColor(Qt::transparent);
    return set;
}

void addAxes(QChart *chart, QAbstractAxis *x, QAbstractAxis *y)
{
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractAxis *a : {x, y})
        if (auto *v = qobject_cast<QValueAxis *>(a))
            v->setLabelFormat(QStringLiteral("%.12g"));
}

void attach(QChart *chart, QAbstractSeries *series)
{
    chart->addSeries(series);
    for (QAbstractAxis *a : chart->axes())
        series->attachAxis(a);
}

// A round step that gives about six labels over a range.
double niceStep(double range)
{
    if (range <= 0)
        return 1;
    const double raw = range / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

// A value label the window draws itself: centred on its anchor, above it or below it.
struct ValueLabel {
    QPointF anchor;
    QString text;
    bool above = true;
    QFont font;
    QBrush brush;
};

// Shows the labels in the chart's own text items, making more as needed and hiding the rest.
void showValueLabels(QChart *chart, std::vector<QGraphicsSimpleTextItem *> &items,
                     const std::vector<ValueLabel> &labels)
{
    while (items.size() < labels.size()) {
        auto *item = new QGraphicsSimpleTextItem(chart);
        item->setZValue(1000);
        items.push_back(item);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        QGraphicsSimpleTextItem *item = items[i];
        item->setVisible(i < labels.size());
        if (i >= labels.size())
            continue;
        const ValueLabel &l = labels[i];
        item->setFont(l.font);
        item->setBrush(l.brush);
        item->setText(l.text);
        const QSizeF size = item->boundingRect().size();
        item->setPos(l.anchor.x() - size.width() / 2,
                     l.above ? l.anchor.y() - size.height() : l.anchor.y());
    }
}

QStringList shownTexts(const std::vector<QGraphicsSimpleTextItem *> &items)
{
    QStringList texts;
    for (const QGraphicsSimpleTextItem *item : items)
        if (item->isVisible())
            texts << item->text();
    return texts;
}

} // namespace

PlotWindow::PlotWindow(toolcommon::MainFormServices *services, toolcommon::Desktop &desktop,
                       QWidget *parent)
    : QDialog(parent), m_services(services), m_desktop(desktop)
{
    setObjectName(QStringLiteral("plotWindow"));
    setWindowTitle(QStringLiteral("Plot"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(710, 503);

    auto *tools = new QToolBar;
    tools->setObjectName(QStringLiteral("plotTools"));
    tools->setIconSize(QSize(16, 16));
    auto *outputButton = new QToolButton;
    outputButton->setObjectName(QStringLiteral("outputButton"));
    outputButton->setText(QStringLiteral("Output"));
    outputButton->setToolTip(QStringLiteral("Output"));
    outputButton->setPopupMode(QToolButton::InstantPopup);
    auto *output = new QMenu(outputButton);
    output->addAction(QStringLiteral("&Print chart"), this, &PlotWindow::printChart);
    output->addSeparator();
    output->addAction(QStringLiteral("&Save as Bitmap"), this, &PlotWindow::saveBitmapAs);
    output->addAction(QStringLiteral("Save to &enhanced metafile"), this, &PlotWindow::saveSvgAs);
    output->addSeparator();
    output->addAction(QStringLiteral("&Copy to clipboard (bitmap)"), this, &PlotWindow::copyBitmap);
    output->addAction(QStringLiteral("Cop&y to clipboard (enhanced metafile)"), this,
                      &PlotWindow::copySvg);
    outputButton->setMenu(output);
    tools->addWidget(outputButton);
    auto tool = [&](const QString &name, const QString &text, const QString &hint,
                    QStyle::StandardPixmap icon, auto slot) {
        QAction *a = tools->addAction(style()->standardIcon(icon), text, this, slot);
        a->setObjectName(name);
        a->setToolTip(hint);
        return a;
    };
    tool(QStringLiteral("optionsAction"), QStringLiteral("Options"), QStringLiteral("Options"),
         QStyle::SP_FileDialogDetailedView, [this] { m_options->execForChartPage(); });
    tool(QStringLiteral("zoomInAction"), QStringLiteral("Zoom in"), QStringLiteral("Zoom in"),
         QStyle::SP_ArrowUp, [this] { zoom(1.2); });
    tool(QStringLiteral("zoomOutAction"), QStringLiteral("Zoom out"), QStringLiteral("Zoom out"),
         QStyle::SP_ArrowDown, [this] { zoom(0.8); });
    tool(QStringLiteral("fullExtentAction"), QStringLiteral("Full Extent"),
         QStringLiteral("Full Extent"), QStyle::SP_BrowserReload, [this] { fullExtent(); });
    tool(QStringLiteral("panLeftAction"), QStringLiteral("Pan left"), QStringLiteral("Pan left"),
         QStyle::SP_ArrowLeft, [this] { scrollHorizontal(-10); });
    tool(QStringLiteral("panRightAction"), QStringLiteral("Pan right"), QStringLiteral("Pan right"),
         QStyle::SP_ArrowRight, [this] { scrollHorizontal(10); });
    tool(QStringLiteral("panUpAction"), QStringLiteral("Pan up"), QStringLiteral("Pan up"),
         QStyle::SP_ArrowUp, [this] { scrollVertical(10); });
    tool(QStringLiteral("panDownAction"), QStringLiteral("Pan down"), QStringLiteral("Pan down"),
         QStyle::SP_ArrowDown, [this] { scrollVertical(-10); });
    tool(QStringLiteral("backAction"), QStringLiteral("Back"), QStringLiteral("Back to Analysis"),
         QStyle::SP_ArrowBack, [this] { accept(); });

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("chartPages"));
    buildCharts();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_pages, 1);

    m_options = new po::PlotOptionsDialog(*this, services, this);
}

QWidget *PlotWindow::chartPageWidget(QChart *chart, QChartView *&view)
{
    chart->setBackgroundBrush(Qt::white);
    view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    auto *page = new QWidget;
    auto *back = new QPushButton(QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("backButton"));
    back->setFlat(true);
    back->setFixedSize(89, 22);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 1);
    layout->addWidget(back, 0, Qt::AlignRight);
    return page;
}

void PlotWindow::buildCharts()
{
    for (int i = 0; i < 4; ++i) {
        m_charts[i] = new QChart;
        m_charts[i]->setObjectName(QStringLiteral("chart%1").arg(i + 1));
        m_pages->addWidget(chartPageWidget(m_charts[i], m_views[i]));
    }

    // Box plot: three stacked bars over a transparent base, and the median star.
    m_boxTreatmentAxis = new QCategoryAxis;
    m_boxTreatmentAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_boxValueAxis = new QCategoryAxis;
    m_boxValueAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    addAxes(m_charts[0], m_boxTreatmentAxis, m_boxValueAxis);
    // One stacked series: a transparent base up to the minimum, then the three bars.
    m_boxBars = new QStackedBarSeries;
    m_boxBars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    // The library would write the bars' and the median's labels in its own number text: the
    // window draws them in the reports' (placeBoxLabels), and the library's stay blank.
    m_boxBars->setLabelsFormat(QStringLiteral(" "));
    m_boxSets[0] = boxSet(QString(), Qt::transparent);
    m_boxSets[1] = boxSet(QStringLiteral("  0 - 25 Perc."), QColor(0, 128, 0));
    m_boxSets[2] = boxSet(QStringLiteral("25 - 75 Perc."), QColor(255, 255, 0));
    m_boxSets[3] = boxSet(QStringLiteral("75-100 Perc."), QColor(0, 0, 255));
    for (QBarSet *set : m_boxSets)
        m_boxBars->append(set);
    m_series[2] = m_series[3] = m_series[4] = m_boxBars;
    auto *median = new QScatterSeries;
    median->setName(QStringLiteral("50th Perc."));
    median->setMarkerShape(QScatterSeries::MarkerShapeStar);
    median->setColor(Qt::red);
    median->setPointLabelsFormat(QString());
    m_series[5] = median;
    attach(m_charts[0], m_boxBars);
    attach(m_charts[0], median);
    m_charts[0]->legend()->markers(m_boxBars).first()->setVisible(false);
    connect(m_boxValueAxis, &QValueAxis::rangeChanged, this, [this] {
        relabelValueAxis();
        placeBoxLabels();
    });
    // The labels' room is known once the chart has its size: a chart drawn before its window
    // showed had only a placeholder's width.
    connect(m_charts[0], &QChart::plotAreaChanged, this, [this] {
        fitCategoryLabels();
        placeBoxLabels();
    });
    connect(median, &QXYSeries::pointLabelsVisibilityChanged, this, [this] { placeBoxLabels(); });
    connect(median, &QAbstractSeries::visibleChanged, this, [this] { placeBoxLabels(); });
    // A set's labels and its being shown are told by its colours.
    for (QBarSet *set : m_boxSets) {
        connect(set, &QBarSet::labelColorChanged, this, [this] { placeBoxLabels(); });
        connect(set, &QBarSet::colorChanged, this, [this] { placeBoxLabels(); });
    }

    // Mean against variance.
    addAxes(m_charts[1], new QValueAxis, new QValueAxis);
    auto *ev = new QScatterSeries;
    ev->setName(QStringLiteral("E-V"));
    ev->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    // The library's own labels would lie under the markers: the window draws the values itself
    // (spaceMeanVarianceLabels); the series' label switch still says whether they show.
    ev->setPointLabelsFormat(QString());
    m_series[6] = ev;
    attach(m_charts[1], ev);
    connect(m_charts[1], &QChart::plotAreaChanged, this, [this] {
        po::refitAxisRanges(m_charts[1]);
        spaceMeanVarianceLabels();
    });
    connect(ev, &QXYSeries::pointLabelsVisibilityChanged, this,
            [this] { spaceMeanVarianceLabels(); });
    connect(ev, &QAbstractSeries::visibleChanged, this, [this] { spaceMeanVarianceLabels(); });
    for (QAbstractAxis *axis : m_charts[1]->axes())
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            connect(values, &QValueAxis::rangeChanged, this, [this] { spaceMeanVarianceLabels(); });
    m_charts[1]->legend()->markers(ev).first()->setVisible(false);

    // Cumulative probability: ten lines with markers.
    auto *probability = new QValueAxis;
    probability->setTickType(QValueAxis::TicksDynamic);
    probability->setTickInterval(0.25);
    probability->setTickAnchor(0);
    addAxes(m_charts[2], new QValueAxis, probability);
    for (int k = 0; k < 10; ++k) {
        auto *line = new QLineSeries;
        line->setColor(LineColours[k]);
        line->setPointsVisible(true);
        // Its labels are drawn by the window (placeCumulativeLabels).
        line->setPointLabelsFormat(QString());
        m_series[7 + k] = line;
        attach(m_charts[2], line);
        line->setVisible(false);
        connect(line, &QXYSeries::pointLabelsVisibilityChanged, this,
                [this] { placeCumulativeLabels(); });
        connect(line, &QAbstractSeries::visibleChanged, this, [this] { placeCumulativeLabels(); });
    }

    // One legend entry per point or line, each named whole: beside the chart, where an entry
    // has the room its name needs, rather than above it, where they share one row and are cut.
    m_charts[1]->legend()->setAlignment(Qt::AlignRight);
    m_charts[2]->legend()->setAlignment(Qt::AlignRight);
    // The legend narrows the plot: its bottom axis takes as many ticks as its labels have room
    // for once the chart has its size.
    connect(m_charts[2], &QChart::plotAreaChanged, this, [this] {
        po::refitAxisRanges(m_charts[2]);
        placeCumulativeLabels();
    });
    for (QAbstractAxis *axis : m_charts[2]->axes())
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            connect(values, &QValueAxis::rangeChanged, this, [this] { placeCumulativeLabels(); });

    // Axes of data that is never negative start at zero, so a label of a point near zero may
    // reach past the frame: it is drawn whole there rather than cut at it.
    median->setPointLabelsClipping(false);
    ev->setPointLabelsClipping(false);
    for (int k = 0; k < 10; ++k)
        static_cast<QXYSeries *>(m_series[7 + k])->setPointLabelsClipping(false);

    // Boxes and point markers keep clear of the frame.
    po::setAutomaticMargin(m_charts[0], 5);
    po::setAutomaticMargin(m_charts[1], 5);
    po::setAutomaticMargin(m_charts[2], 5);

    // Page 3, the economic range plot: no options act on it.
    addAxes(m_charts[3], new QValueAxis, new QValueAxis);
    po::setAutomaticMargin(m_charts[3], 5);
}

int PlotWindow::chartPage() const
{
    return m_pages->currentIndex();
}

QChart *PlotWindow::chart(int number) const
{
    return number >= 1 && number <= 4 ? m_charts[number - 1] : nullptr;
}

QAbstractSeries *PlotWindow::series(int number) const
{
    return number >= 2 && number <= 16 ? m_series[number] : nullptr;
}

QBarSet *PlotWindow::barSet(int number) const
{
    return number >= 2 && number <= 4 ? m_boxSets[number - 1] : nullptr;
}

void PlotWindow::setPage(int page)
{
    if (page >= 0 && page <= 3)
        m_pages->setCurrentIndex(page);
}

void PlotWindow::showBoxPlot(const std::vector<BoxPlotEntry> &boxes, const QString &title,
                             const QString &leftTitle, const QString &bottomTitle)
{
    QChart *c = m_charts[0];
    for (QBarSet *set : m_boxSets)
        set->remove(0, set->count());
    for (const BoxPlotEntry &e : boxes) {
        m_boxSets[0]->append(e.minimum);
        m_boxSets[1]->append(e.lowerBar);
        m_boxSets[2]->append(e.middleBar);
        m_boxSets[3]->append(e.upperBar);
    }
    auto *median = static_cast<QScatterSeries *>(m_series[5]);
    median->clear();
    const auto labels = m_boxTreatmentAxis->categoriesLabels();
    for (const QString &l : labels)
        m_boxTreatmentAxis->remove(l);
    for (size_t i = 0; i < boxes.size(); ++i) {
        median->append(double(i), boxes[i].median);
        m_boxTreatmentAxis->append(boxes[i].label.isEmpty() ? QString::number(boxes[i].treatment)
                                                            : boxes[i].label,
                                   double(i));
    }
    c->setTitle(QStringLiteral("Box Plot of ") + title);
    po::leftAxis(c)->setTitleText(leftTitle);
    po::bottomAxis(c)->setTitleText(bottomTitle);
    po::applyAxisRanges(c);
    fitCategoryLabels();
    relabelValueAxis();
    placeBoxLabels();
    setPage(BoxPlotPage);
}

void PlotWindow::placeBoxLabels()
{
    // A median's value above its star, a bar's inside its top end, each in the "###0.###" of the
    // reports, so that a figure reads the same on the chart as in the report.
    QChart *chart = m_charts[0];
    auto *median = static_cast<QScatterSeries *>(m_series[5]);
    std::vector<ValueLabel> labels;
    if (median->isVisible() && median->pointLabelsVisible())
        for (int i = 0; i < median->count(); ++i)
            labels.push_back({chart->mapToPosition(median->at(i), median) -
                                  QPointF(0, median->markerSize() / 2 + 1),
                              analysis::valueLabel(median->at(i).y()), true,
                              median->pointLabelsFont(), median->pointLabelsColor()});
    for (size_t k = 1; k < std::size(m_boxSets) && m_boxBars->isVisible(); ++k) {
        const QBarSet *set = m_boxSets[k];
        if (!po::labelsVisible(set) || !po::isShown(set))
            continue;
        for (int i = 0; i < set->count(); ++i) {
            double top = 0;
            for (size_t j = 0; j <= k; ++j)
                top += m_boxSets[j]->at(i);
            labels.push_back({chart->mapToPosition(QPointF(i, top), m_boxBars) + QPointF(0, 1),
                              analysis::valueLabel(set->at(i)), false, set->labelFont(),
                              set->labelBrush()});
        }
    }
    showValueLabels(chart, m_boxLabels, labels);
}

QStringList PlotWindow::boxPlotPointLabels() const
{
    return shownTexts(m_boxLabels);
}

void PlotWindow::placeCumulativeLabels()
{
    // Each point's value above its marker, in the reports' "###0.###".
    QChart *chart = m_charts[2];
    std::vector<ValueLabel> labels;
    for (int k = 0; k < 10; ++k) {
        auto *line = static_cast<QLineSeries *>(m_series[7 + k]);
        if (!line || !line->isVisible() || !line->pointLabelsVisible())
            continue;
        for (int i = 0; i < line->count(); ++i)
            labels.push_back(
                {chart->mapToPosition(line->at(i), line) - QPointF(0, line->markerSize() / 2 + 1),
                 analysis::valueLabel(line->at(i).x()), true, line->pointLabelsFont(),
                 line->pointLabelsColor()});
    }
    showValueLabels(chart, m_lineLabels, labels);
}

QStringList PlotWindow::cumulativePointLabels() const
{
    return shownTexts(m_lineLabels);
}

void PlotWindow::fitCategoryLabels()
{
    // Labels wider than their box's share of the axis would be cut to their first word
    // ("2010 ..."); they stand upright then, where a label has the axis's height to itself.
    const QFontMetricsF metrics(m_boxTreatmentAxis->labelsFont());
    double widest = 0;
    const QStringList labels = m_boxTreatmentAxis->categoriesLabels();
    for (const QString &l : labels)
        widest = std::max(widest, metrics.horizontalAdvance(l));
    const double span = m_boxTreatmentAxis->max() - m_boxTreatmentAxis->min();
    // Before the window first shows, the chart has a placeholder's size: it is measured at
    // the window's own width then, and again once it is laid out.
    const double width = m_views[0]->isVisible() && m_charts[0]->plotArea().width() > 0
                             ? m_charts[0]->plotArea().width()
                             : 560.0;
    const double share = span > 0 ? width / span : width;
    const int angle = widest + metrics.averageCharWidth() > share ? -90 : 0;
    if (m_boxTreatmentAxis->labelsAngle() != angle)
        m_boxTreatmentAxis->setLabelsAngle(angle);
}

void PlotWindow::spaceMeanVarianceLabels()
{
    // The chart library paints a series' labels under its markers, so a neighbouring marker
    // hides a label's first digits: the labels are items of their own above every marker. Each
    // takes the first place beside its marker (above, right, below, left) that covers no marker,
    // no label already placed (the higher mean comes first) and stays inside the chart; a point
    // with no such place keeps its colour and legend entry but shows no label.
    auto *ev = static_cast<QScatterSeries *>(m_series[6]);
    QChart *chart = m_charts[1];
    const bool shown = ev->isVisible() && ev->pointLabelsVisible();
    while (int(m_evLabels.size()) < ev->count()) {
        auto *item = new QGraphicsSimpleTextItem(chart);
        item->setZValue(1000);
        m_evLabels.push_back(item);
    }
    for (size_t i = size_t(ev->count()); i < m_evLabels.size(); ++i)
        m_evLabels[i]->hide();
    if (!shown) {
        for (QGraphicsSimpleTextItem *item : m_evLabels)
            item->hide();
        return;
    }
    const double half = ev->markerSize() / 2;
    std::vector<QRectF> markers;
    for (int i = 0; i < ev->count(); ++i) {
        const QPointF at = chart->mapToPosition(ev->at(i), ev);
        markers.emplace_back(at.x() - half, at.y() - half, 2 * half, 2 * half);
    }
    const QRectF canvas(QPointF(0, 0), chart->size());
    // The axes' own labels stand left of and below the plot area.
    const QRectF area = chart->plotArea();
    const QRectF axisLabels[] = {QRectF(QPointF(0, 0), QPointF(area.left(), canvas.bottom())),
                                 QRectF(QPointF(0, area.bottom()), canvas.bottomRight())};
    const QFontMetricsF metrics(ev->pointLabelsFont());
    std::vector<QRectF> placed;
    for (int i = 0; i < ev->count(); ++i) {
        QGraphicsSimpleTextItem *item = m_evLabels[size_t(i)];
        item->setFont(ev->pointLabelsFont());
        item->setBrush(ev->pointLabelsColor());
        item->setText(analysis::valueLabel(ev->at(i).y()));
        const QSizeF size(metrics.horizontalAdvance(item->text()), metrics.height());
        const QRectF &m = markers[size_t(i)];
        // A point on top of one already labelled with the same value needs no label of its own.
        bool told = false;
        for (int j = 0; j < i && !told; ++j)
            told = m_evLabels[size_t(j)]->isVisible() &&
                   m_evLabels[size_t(j)]->text() == item->text() &&
                   QLineF(markers[size_t(j)].center(), m.center()).length() < 1;
        if (told) {
            item->hide();
            continue;
        }
        const QPointF corners[] = {
            {m.center().x() - size.width() / 2, m.top() - 1 - size.height()},
            {m.right() + 2, m.center().y() - size.height() / 2},
            {m.center().x() - size.width() / 2, m.bottom() + 1},
            {m.left() - 2 - size.width(), m.center().y() - size.height() / 2}};
        std::optional<QRectF> chosen;
        for (const QPointF &corner : corners) {
            const QRectF label(corner, size);
            const auto covers = [&label](const QRectF &r) { return r.intersects(label); };
            if (canvas.contains(label) && std::none_of(markers.begin(), markers.end(), covers) &&
                std::none_of(placed.begin(), placed.end(), covers) &&
                std::none_of(std::begin(axisLabels), std::end(axisLabels), covers)) {
                chosen = label;
                break;
            }
        }
        item->setVisible(chosen.has_value());
        if (chosen) {
            item->setPos(chosen->topLeft());
            placed.push_back(*chosen);
        }
    }
}

QRectF PlotWindow::meanVarianceLabelRect(int point) const
{
    if (point < 0 || size_t(point) >= m_evLabels.size() || !m_evLabels[size_t(point)]->isVisible())
        return {};
    const QGraphicsSimpleTextItem *item = m_evLabels[size_t(point)];
    return QRectF(item->pos(), item->boundingRect().size());
}

QString PlotWindow::meanVarianceLabelText(int point) const
{
    return point >= 0 && size_t(point) < m_evLabels.size() ? m_evLabels[size_t(point)]->text()
                                                           : QString();
}

void PlotWindow::showCumulative(const std::vector<Curve> &curves, const QString &title,
                                const QString &leftTitle, const QString &bottomTitle)
{
    QChart *c = m_charts[2];
    for (int k = 0; k < 10; ++k) {
        auto *line = static_cast<QLineSeries *>(m_series[7 + k]);
        line->clear();
        line->setVisible(false);
        if (size_t(k) >= curves.size())
            continue;
        const Curve &curve = curves[size_t(k)];
        line->setName(curve.title.trimmed());
        for (size_t i = 0; i < curve.x.size(); ++i)
            line->append(curve.x[i], curve.y[i]);
        line->setVisible(true);
    }
    // Only the shown lines have a legend entry.
    for (int k = 0; k < 10; ++k)
        for (QLegendMarker *m : c->legend()->markers(m_series[7 + k]))
            m->setVisible(m_series[7 + k]->isVisible());
    c->setTitle(QStringLiteral("CPF Plot of ") + title);
    po::leftAxis(c)->setTitleText(leftTitle);
    po::bottomAxis(c)->setTitleText(bottomTitle);
    po::applyAxisRanges(c);
    placeCumulativeLabels();
    setPage(CumulativePage);
}

void PlotWindow::showMeanVariance(const std::vector<MeanVariancePoint> &points,
                                  const std::vector<QString> &treatmentNames, const QString &title,
                                  const QString &leftTitle, const QString &bottomTitle)
{
    QChart *c = m_charts[1];
    auto *ev = static_cast<QScatterSeries *>(m_series[6]);
    ev->clear();
    for (QScatterSeries *s : m_legendEntries) {
        c->removeSeries(s);
        delete s;
    }
    m_legendEntries.clear();
    ev->clearPointsConfiguration();
    for (const MeanVariancePoint &p : points) {
        // Each point in its own colour, which its legend entry shares.
        const QColor colour = PointColours[size_t(ev->count()) % std::size(PointColours)];
        ev->append(p.variance, p.mean);
        ev->setPointConfiguration(ev->count() - 1, QXYSeries::PointConfiguration::Color, colour);
        // The legend names each point: its treatment index and name, highest mean first.
        auto *entry = new QScatterSeries;
        const QString name = p.treatment >= 1 && size_t(p.treatment) <= treatmentNames.size()
                                 ? treatmentNames[size_t(p.treatment - 1)].trimmed()
                                 : QString();
        entry->setName(QStringLiteral("%1 - %2").arg(p.treatment).arg(name));
        entry->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        entry->setColor(colour);
        entry->setBorderColor(colour);
        c->addSeries(entry);
        m_legendEntries.push_back(entry);
    }
    c->setTitle(QStringLiteral("E-V Plot of ") + title);
    po::leftAxis(c)->setTitleText(leftTitle);
    po::bottomAxis(c)->setTitleText(bottomTitle);
    po::applyAxisRanges(c);
    spaceMeanVarianceLabels();
    setPage(MeanVariancePage);
}

void PlotWindow::showRangePlot(const std::vector<RangeEntry> &entries, const QString &title,
                               const QString &leftTitle, const QString &bottomTitle)
{
    QChart *c = m_charts[3];
    for (QAbstractSeries *s : m_rangeSeries) {
        c->removeSeries(s);
        delete s;
    }
    m_rangeSeries.clear();
    // Marks (point labels) stay hidden on this chart.
    auto points = [&](const QString &name, QScatterSeries::MarkerShape shape, const QColor &colour,
                      double RangeEntry::*figure) {
        auto *s = new QScatterSeries;
        s->setName(name);
        s->setMarkerShape(shape);
        s->setMarkerSize(10);
        s->setColor(colour);
        s->setPointLabelsVisible(false);
        for (const RangeEntry &e : entries)
            s->append(double(e.treatment), e.*figure);
        attach(c, s);
        m_rangeSeries.push_back(s);
    };
    points(QStringLiteral("P0"), QScatterSeries::MarkerShapeRectangle, QColor(255, 0, 255),
           &RangeEntry::minimum);
    // The 25-75 range: a green arrow per treatment, both ways (a head at each end), drawn with
    // a pen 4 wide; one legend entry stands for them all. The heads are a small share of the
    // values' span high and a tenth of a treatment's room wide.
    double low = 0, high = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        low = i == 0 ? entries[i].minimum : std::min(low, entries[i].minimum);
        high = i == 0 ? entries[i].maximum : std::max(high, entries[i].maximum);
    }
    const double headHeight = (high - low) * 0.025;
    const double headWidth = 0.05;
    for (const RangeEntry &e : entries) {
        auto *arrow = new QLineSeries;
        QPen pen(QColor(0, 128, 0));
        pen.setWidth(4);
        arrow->setPen(pen);
        arrow->setPointLabelsVisible(false);
        const double x = double(e.treatment);
        const double head = std::min(headHeight, (e.p75 - e.p25) / 2);
        for (const QPointF &p : {QPointF(x - headWidth, e.p25 + head), QPointF(x, e.p25),
                                 QPointF(x + headWidth, e.p25 + head), QPointF(x, e.p25),
                                 QPointF(x, e.p75), QPointF(x - headWidth, e.p75 - head),
                                 QPointF(x, e.p75), QPointF(x + headWidth, e.p75 - head)})
            arrow->append(p);
        attach(c, arrow);
        for (QLegendMarker *m : c->legend()->markers(arrow))
            m->setVisible(m_rangeSeries.size() == 1);
        arrow->setName(QStringLiteral("P25-P75"));
        m_rangeSeries.push_back(arrow);
    }
    points(QStringLiteral("P50"), QScatterSeries::MarkerShapeStar, QColor(0, 255, 0),
           &RangeEntry::p50);
    points(QStringLiteral("P100"), QScatterSeries::MarkerShapeRectangle, QColor(255, 128, 255),
           &RangeEntry::maximum);
    c->setTitle(title);
    po::leftAxis(c)->setTitleText(leftTitle);
    po::bottomAxis(c)->setTitleText(bottomTitle);
    po::applyAxisRanges(c);
    // Each treatment stands at its number, one tick each, with half a step of room on both
    // sides, so the first and last treatments stand clear of the frame.
    if (auto *positions = qobject_cast<QValueAxis *>(po::bottomAxis(c)); positions) {
        int last = 0;
        for (const RangeEntry &e : entries)
            last = std::max(last, e.treatment);
        positions->setRange(0.5, last + 0.5);
        positions->setTickType(QValueAxis::TicksDynamic);
        positions->setTickAnchor(0);
        positions->setTickInterval(1);
        positions->setLabelFormat(QStringLiteral("%.0f"));
    }
}

void PlotWindow::setAxisLabelOffset(double offset)
{
    m_offset = offset;
    relabelValueAxis();
}

void PlotWindow::relabelValueAxis()
{
    if (m_relabelling)
        return;
    m_relabelling = true;
    const double low = m_boxValueAxis->min();
    const double high = m_boxValueAxis->max();
    for (const QString &l : m_boxValueAxis->categoriesLabels())
        m_boxValueAxis->remove(l);
    const double step = niceStep(high - low);
    // Steps finer than the labels' three decimals (a range of nearly equal values) would give
    // neighbouring ticks one text, drawn over each other: each text is shown once.
    QString previous;
    for (double v = std::ceil(low / step) * step; v <= high + step * 1e-9; v += step) {
        const double value = std::fabs(v) < step * 1e-9 ? 0.0 : v;
        const QString text = offsetAxisLabel(value, m_offset);
        if (text != previous)
            m_boxValueAxis->append(text, value);
        previous = text;
    }
    m_boxValueAxis->setRange(low, high);
    m_relabelling = false;
}

QStringList PlotWindow::boxPlotValueLabels() const
{
    return m_boxValueAxis->categoriesLabels();
}

QChartView *PlotWindow::currentView() const
{
    return m_views[m_pages->currentIndex()];
}

void PlotWindow::zoom(double factor)
{
    m_charts[m_pages->currentIndex()]->zoom(factor);
}

void PlotWindow::fullExtent()
{
    QChart *c = m_charts[m_pages->currentIndex()];
    c->zoomReset();
    po::applyAxisRanges(c);
}

namespace
{
void scrollAxes(QChart *chart, Qt::Orientation orientation, double percent)
{
    for (QAbstractAxis *a : chart->axes(orientation))
        if (auto *v = qobject_cast<QValueAxis *>(a)) {
            const double shift = (v->max() - v->min()) * percent / 100;
            v->setRange(v->min() + shift, v->max() + shift);
        }
}
} // namespace

void PlotWindow::scrollHorizontal(double percent)
{
    scrollAxes(m_charts[m_pages->currentIndex()], Qt::Horizontal, percent);
}

void PlotWindow::scrollVertical(double percent)
{
    scrollAxes(m_charts[m_pages->currentIndex()], Qt::Vertical, percent);
}

platform::Status PlotWindow::saveBitmap(const QString &path) const
{
    return toolcommon::plotoptions::saveChartBitmap(currentView(), path);
}

platform::Status PlotWindow::saveSvg(const QString &path) const
{
    return toolcommon::plotoptions::saveChartPicture(currentView(), path, windowTitle());
}

void PlotWindow::copyBitmap() const
{
    QApplication::clipboard()->setPixmap(currentView()->grab());
}

void PlotWindow::copySvg() const
{
    QChartView *view = currentView();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    QPainter painter(&svg);
    view->render(&painter);
    painter.end();
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), buffer.data());
    QApplication::clipboard()->setMimeData(mime);
}

void PlotWindow::printChart()
{
    toolcommon::showPrintPreview(this, QStringLiteral("Print Preview"), [this](QPrinter *p) {
        QPainter painter(p);
        currentView()->render(&painter);
    });
    currentView()->update();
}

QString PlotWindow::saveFolder() const
{
    const QString data = dataFolder ? dataFolder() : QString();
    return data.isEmpty() ? programFolder : data;
}

void PlotWindow::saveBitmapAs()
{
    const QString path =
        m_desktop.saveFileName(this, QStringLiteral("Save as a bitmap"),
                               QDir(saveFolder()).filePath(QStringLiteral("SNS.bmp")),
                               QStringLiteral("Bitmap file (*.BMP *.bmp)"), nullptr, false);
    if (path.isEmpty())
        return;
    if (const platform::Status st = saveBitmap(path); !st)
        toolcommon::showWarning(this, st.describe());
}

void PlotWindow::saveSvgAs()
{
    const QString path =
        m_desktop.saveFileName(this, QStringLiteral("Save as a scalable picture"),
                               QDir(saveFolder()).filePath(QStringLiteral("SNS.svg")),
                               QStringLiteral("Scalable picture (*.svg *.SVG)"), nullptr, false);
    if (path.isEmpty())
        return;
    if (const platform::Status st = saveSvg(path); !st)
        toolcommon::showWarning(this, st.describe());
}

void PlotWindow::showEvent(QShowEvent *event)
{
    m_options->fillForChartPage();
    QDialog::showEvent(event);
}

void PlotWindow::keyPressEvent(QKeyEvent *event)
{
    const bool economic = economicPageShown && economicPageShown();
    if (economic && event->key() == Qt::Key_F8 && showDataGrid)
        showDataGrid();
    else if (economic && event->key() == Qt::Key_F9) {
        if (chartPage() == BoxPlotPage)
            setPage(RangePage);
        else if (chartPage() == RangePage)
            setPage(BoxPlotPage);
    }
    QDialog::keyPressEvent(event);
}

} // namespace analysis::ui
