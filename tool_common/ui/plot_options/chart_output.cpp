/*
 * Draws a chart view into a bitmap, an SVG, the clipboard or a print preview, and moves the ends
 * of its numeric axes for zooming and scrolling. Both saves draw into memory first and write the
 * file only when that succeeded. Range changes all pass through setFixedRange, which stores them
 * as typed limits in chart_state, so a later applyAxisRanges keeps them. ChartZoom remembers the
 * settings from before the first zoom until cancel.
 */
#include "tool_common/ui/plot_options/chart_output.h"

#include "tool_common/ui/plot_options/chart_state.h"

#include "platform/text_io.h"
#include "tool_common/ui/print_setup.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QSvgGenerator>
#include <QValueAxis>

namespace toolcommon::plotoptions
{

namespace
{
QPixmap picture(QChartView *view)
{
    QPixmap pixmap(view->size());
    // A new pixmap has undefined content, so it is filled before the view is drawn over it.
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    view->render(&painter);
    painter.end();
    return pixmap;
}

bool renderSvg(QChartView *view, QSvgGenerator &svg, const QString &title)
{
    svg.setSize(view->size());
    // View box and size are equal, so one SVG unit is one pixel of the view.
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    view->render(&painter);
    return painter.end();
}
} // namespace

platform::Status saveChartBitmap(QChartView *view, const QString &path)
{
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    if (!picture(view).save(&drawn, "BMP"))
        return platform::Status::failure(QStringLiteral("the picture could not be drawn"), path);
    return platform::writeFileAtomically(path, drawn.data());
}

platform::Status saveChartPicture(QChartView *view, const QString &path, const QString &title)
{
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&drawn);
    if (!renderSvg(view, svg, title))
        return platform::Status::failure(QStringLiteral("the picture could not be drawn"), path);
    return platform::writeFileAtomically(path, drawn.data());
}

void copyChartBitmap(QChartView *view)
{
    QApplication::clipboard()->setPixmap(picture(view));
}

void copyChartPicture(QChartView *view)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    renderSvg(view, svg, {});
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), buffer.data());
    // The clipboard takes ownership of mime, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

void printChartPreview(QChartView *view, QWidget *parent)
{
    // The callback may run whenever the preview needs its pages, so it makes its own painter and
    // needs view to stay alive until the preview closes.
    showPrintPreview(parent, {}, [view](QPrinter *p) {
        QPainter painter(p);
        // Stretched to the page rather than kept in proportion.
        const QRect page = p->pageLayout().paintRectPixels(p->resolution());
        view->render(&painter, QRectF(0, 0, page.width(), page.height()), QRect(),
                     Qt::IgnoreAspectRatio);
    });
    view->update();
}

void setFixedRange(QChart *chart, QAbstractAxis *axis, double low, double high)
{
    if (!qobject_cast<QValueAxis *>(axis) || high < low)
        return;
    setAutoMinimum(chart, axis, false);
    setAutoMaximum(chart, axis, false);
    // Set the end first that keeps the range valid on the way.
    if (low > axisMaximum(axis)) {
        setMaximum(chart, axis, high);
        setMinimum(chart, axis, low);
    } else {
        setMinimum(chart, axis, low);
        setMaximum(chart, axis, high);
    }
}

void ChartZoom::zoom(QChart *chart, double percent)
{
    const auto axes = chart->axes();
    if (m_saved.empty())
        for (QAbstractAxis *a : axes)
            if (qobject_cast<QValueAxis *>(a))
                m_saved.push_back(
                    {a, isAutoMinimum(a), isAutoMaximum(a), axisMinimum(a), axisMaximum(a)});
    for (QAbstractAxis *a : axes) {
        if (!qobject_cast<QValueAxis *>(a))
            continue;
        const double lo = axisMinimum(a), hi = axisMaximum(a);
        // For 0..100, percent 120 gives d = 20 and the range 20..80; 80 gives d = -20 and
        // -20..120. At 150 both ends meet at 50; beyond that they cross, and setFixedRange leaves
        // the axis alone.
        const double d = (hi - lo) * (percent - 100) / 100;
        setFixedRange(chart, a, lo + d, hi - d);
    }
}

bool ChartZoom::cancel(QChart *chart)
{
    if (m_saved.empty())
        return false;
    const auto axes = chart->axes();
    for (const Saved &s : m_saved) {
        // Compares pointers only, so an axis that has left the chart since the zoom is skipped
        // without being touched.
        if (!axes.contains(s.axis))
            continue;
        // The range comes before the flags, because setFixedRange switches both ends to fixed. An
        // end that was automatic then follows the data again.
        setFixedRange(chart, s.axis, s.min, s.max);
        setAutoMinimum(chart, s.axis, s.autoMin);
        setAutoMaximum(chart, s.axis, s.autoMax);
    }
    m_saved.clear();
    applyAxisRanges(chart);
    return true;
}

void ChartZoom::scroll(QChart *chart, bool horizontal, double percent)
{
    for (QAbstractAxis *a : chart->axes(horizontal ? Qt::Horizontal : Qt::Vertical)) {
        if (!qobject_cast<QValueAxis *>(a))
            continue;
        const double lo = axisMinimum(a), hi = axisMaximum(a);
        // Both ends move by the same amount: 0..100 scrolled by 10 becomes 10..110, and a negative
        // percent moves back. Nothing is saved here, and the ends stay fixed afterwards.
        const double s = (hi - lo) * percent / 100;
        setFixedRange(chart, a, lo + s, hi + s);
    }
}

} // namespace toolcommon::plotoptions
