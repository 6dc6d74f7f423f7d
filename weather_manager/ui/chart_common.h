#pragma once
// Pieces the manager's chart windows share: the graph-output menu, value marks drawn over a
// chart (a value or a label above each point, on an arrow), and a bottom axis labelled with
// dates or plain numbers.
#include <QColor>
#include <QGraphicsObject>
#include <QPointF>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QMenu;
class QWidget;

namespace toolcommon
{
class Desktop;
}

namespace skyrel
{

// The output menu: "&Print chart", "&Save as Bitmap", "Save to &enhanced metafile",
// "&Copy to clipboard (bitmap)", "Cop&y to clipboard (enhanced metafile)". The view is asked
// for at the time of the command (the active page's chart).
QMenu *chartOutputMenu(QWidget *parent, toolcommon::Desktop &desktop,
                       std::function<QChartView *()> view, std::function<QString()> folder,
                       const QString &bitmapName, const QString &pictureName);

// Marks of one series: its points with the text shown above each.
struct SeriesMarks {
    bool visible = false;
    QColor colour;
    const std::vector<QPointF> *points = nullptr;
    std::vector<QString> texts;
    QAbstractSeries *series = nullptr; // mapping to the plot area
};

// Draws the marks of the series whose marks are visible, on arrows of 8 pixels.
class MarksLayer : public QGraphicsObject
{
public:
    explicit MarksLayer(QChart *chart);
    void setSources(std::function<std::vector<const SeriesMarks *>()> sources);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QChart *m_chart;
    std::function<std::vector<const SeriesMarks *>()> m_sources;
};

// Labels a category axis at about six even steps of its range, fewer when `width` (the axis's
// length in pixels, 0 when not known) leaves no room between them: serial dates as dates in the
// user's short date format when `dates`, else the plain numbers.
void labelAxis(QCategoryAxis *axis, bool dates, qreal width = 0);
// A serial day (days from 30 December 1899) in the user's short date format.
QString chartDateText(double serial);

} // namespace skyrel
