/*
 * Gives chart windows their output commands, value marks and axis labels. The menu and the marks
 * layer keep callbacks instead of data: the menu calls them when a command is chosen, the layer at
 * each repaint, so both work on the state of that moment. Labelling instead works once, from the
 * range the axis has when called, so it must follow the setting of the range and be repeated when
 * the range or width changes.
 */
#include "weather_manager/ui/chart_common.h"

#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/plot_options/chart_output.h"

#include <QAbstractSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

namespace skyrel
{

namespace po = toolcommon::plotoptions;

namespace
{
// Callers take an empty result as a cancelled dialog.
QString askSaveFile(QWidget *parent, toolcommon::Desktop &desktop, const QString &title,
                    const QString &folder, const QString &name, const QString &filter)
{
    // An existing file is replaced without a question.
    return desktop.saveFileName(parent, title, QDir(folder).filePath(name), filter, nullptr, false);
}
} // namespace

QMenu *chartOutputMenu(QWidget *parent, toolcommon::Desktop &desktop,
                       std::function<QChartView *()> view, std::function<QString()> folder,
                       const QString &bitmapName, const QString &pictureName)
{
    // Capturing the reference itself with [=] would copy the object, so the actions hold a
    // pointer. The desktop service must therefore outlive the menu.
    toolcommon::Desktop *service = &desktop;
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("graphOutput"));
    menu->addAction(QStringLiteral("&Print chart"), parent,
                    [parent, view] { po::printChartPreview(view(), parent); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Save as Bitmap"), parent, [=] {
        const QString path =
            askSaveFile(parent, *service, QStringLiteral("Save as a bitmap"), folder(), bitmapName,
                        QStringLiteral("Bitmap file (*.BMP *.bmp)"));
        // A cancelled dialog counts as success: the view is not asked for and no warning appears.
        if (const platform::Status st =
                path.isEmpty() ? platform::Status::success() : po::saveChartBitmap(view(), path);
            !st)
            toolcommon::showWarning(parent, st.describe());
    });
    menu->addAction(QStringLiteral("Save to &enhanced metafile"), parent, [=] {
        // A scalable picture stands for the metafile.
        const QString path =
            askSaveFile(parent, *service, QStringLiteral("Save as a Windows metafile"), folder(),
                        pictureName, QStringLiteral("Metafile file (*.WMF *.wmf *.svg)"));
        if (const platform::Status st =
                path.isEmpty() ? platform::Status::success() : po::saveChartPicture(view(), path);
            !st)
            toolcommon::showWarning(parent, st.describe());
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Copy to clipboard (bitmap)"), parent,
                    [view] { po::copyChartBitmap(view()); });
    menu->addAction(QStringLiteral("Cop&y to clipboard (enhanced metafile)"), parent,
                    [view] { po::copyChartPicture(view()); });
    return menu;
}

// As a child item of the chart, the layer is deleted with it and shares its coordinates, so plot
// area and mapped points are used without conversion.
MarksLayer::MarksLayer(QChart *chart) : QGraphicsObject(chart), m_chart(chart)
{
    setZValue(1000);
    connect(chart, &QChart::plotAreaChanged, this, [this] { update(); });
}

// The function is kept and called at each paint. The pointers it returns must stay valid while
// painting, and later changes to the marks show only after another repaint.
void MarksLayer::setSources(std::function<std::vector<const SeriesMarks *>()> sources)
{
    m_sources = std::move(sources);
    update();
}

QRectF MarksLayer::boundingRect() const
{
    return m_chart->rect();
}

void MarksLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Calling an empty std::function would throw.
    if (!m_sources)
        return;
    const QRectF area = m_chart->plotArea();
    painter->setClipRect(area);
    const QFontMetrics metrics(painter->font());
    for (const SeriesMarks *marks : m_sources()) {
        if (!marks || !marks->visible || !marks->points || !marks->series ||
            !marks->series->isVisible())
            continue;
        painter->setPen(marks->colour);
        for (std::size_t i = 0; i < marks->points->size(); ++i) {
            // Mapping through the series uses that series' own axes, so marks fit charts with more
            // than one scale.
            const QPointF at = m_chart->mapToPosition((*marks->points)[i], marks->series);
            if (!area.contains(at))
                continue;
            // Screen y grows downwards, so the tip lies above the point.
            const QPointF tip(at.x(), at.y() - 8);
            painter->drawLine(at, tip);
            // Texts may be fewer than points; a point without one still gets its arrow and an
            // empty box 4 pixels wide.
            const QString text = i < marks->texts.size() ? marks->texts[i] : QString();
            const int w = metrics.horizontalAdvance(text);
            // The box is centred on the arrow with its lower edge at the tip. A text 30 pixels
            // wide at x = 100 gives a box from 83 to 117.
            const QRectF box(tip.x() - w / 2.0 - 2, tip.y() - metrics.height(), w + 4,
                             metrics.height());
            painter->fillRect(box, QColor(255, 255, 225));
            painter->drawRect(box);
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }
}

QString chartDateText(double serial)
{
    // The fraction of a day is dropped downwards: 36526.75 gives 1 January 2000.
    const QDate date = QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

void labelAxis(QCategoryAxis *axis, bool dates, qreal width)
{
    for (const QString &l : axis->categoriesLabels())
        axis->remove(l);
    const double lo = axis->min(), hi = axis->max();
    // An empty or NaN range ends here with the old labels already removed; the logarithm below
    // needs a positive range.
    if (!(hi > lo))
        return;
    const QFontMetricsF metrics(axis->labelsFont());
    // About six labels, fewer where the axis is too short for them side by side: a label
    // squeezed between its neighbours is cut to a stub and its year lost.
    for (int count = 6; count >= 1; --count) {
        // Rounds the step up to 1, 2, 5 or 10 times a power of ten. Serials 33239 to 36891 at
        // count 6 give 608.7, so a step of 1000 and labels at 34000, 35000 and 36000.
        const double rough = (hi - lo) / count;
        const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
        double step = magnitude;
        for (double f : {1.0, 2.0, 5.0, 10.0})
            if (f * magnitude >= rough) {
                step = f * magnitude;
                break;
            }
        std::vector<std::pair<QString, double>> labels;
        qreal widest = 0;
        for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9 && labels.size() < 100;
             v += step) {
            // Repeated adding can leave a tiny remainder where zero is meant, which would be
            // printed as such.
            const double value = std::fabs(v) < step * 1e-9 ? 0.0 : v;
            QString text =
                dates ? chartDateText(value) : QLocale::system().toString(value, 'g', 10);
            widest = std::max(widest, metrics.horizontalAdvance(text));
            labels.emplace_back(text, value);
        }
        const qreal spacing = width * step / (hi - lo);
        // On 300 pixels those labels stand 82 apart, too close for dates 60 wide, which need 90.
        // Count 3 gives step 2000 and 164 pixels, which fits. Count 1 is taken however tight it
        // is.
        if (count > 1 && width > 0 && spacing < widest * 1.5)
            continue;
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Steps shorter than a day can repeat a date, as 36526.0 and 36526.5 do; the second then
        // gets a trailing blank.
        for (auto &[text, value] : labels) {
            // Category labels must differ from each other.
            while (axis->categoriesLabels().contains(text))
                text += QLatin1Char(' ');
            axis->append(text, value);
        }
        break;
    }
    // Puts back the range read at the start, so labelling leaves the axis limits unchanged.
    axis->setRange(lo, hi);
}

} // namespace skyrel
