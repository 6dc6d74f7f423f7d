/*
 * Keeps the chart settings that Qt Charts has no member for as dynamic properties on the chart,
 * its axes and its bar sets, and works out axis ranges from them. The setters for limits and
 * automatic flags store a property and then call applyAxisRanges, which recomputes every numeric
 * axis from the visible data and the typed limits. refitAxisRanges does the same only while no
 * axis has been moved from its automatic range. Bar sets are hidden by making them transparent,
 * with their real colour held in a property. The 3D look is a transform on the views that show the
 * chart's scene.
 */
#include "tool_common/ui/plot_options/chart_state.h"

#include "tool_common/core/axis_scale.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QValueAxis>
#include <QXYSeries>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace toolcommon::plotoptions
{

namespace
{

// Property names under which the axis and chart keep what Qt Charts has no member for.
constexpr const char *AutoMinProperty = "kavelAutoMinimum";
constexpr const char *AutoMaxProperty = "kavelAutoMaximum";
// A typed limit stays stored while its end is automatic; it counts only when the flag is off.
constexpr const char *TypedMinProperty = "kavelTypedMinimum";
constexpr const char *TypedMaxProperty = "kavelTypedMaximum";
constexpr const char *View3DOn = "kavelView3D";
constexpr const char *MarginProperty = "kavelMarginPercent";
// The last range set with both ends automatic, as a point (minimum, maximum); invalid once an end
// is typed. refitAxisRanges compares the axis with it.
constexpr const char *AutomaticRangeProperty = "kavelAutomaticRange";
constexpr const char *View3DPercent = "kavelView3DPercent";
constexpr const char *Orthogonal = "kavelOrthogonal";
constexpr const char *Rotation = "kavelRotation";
constexpr const char *Elevation = "kavelElevation";
constexpr const char *Perspective = "kavelPerspective";

QAbstractAxis *firstAxis(const QChart *chart, Qt::Orientation orientation)
{
    if (!chart)
        return nullptr;
    const auto axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : axes.first();
}

// A missing property or a null axis reads as true, so an axis nobody has touched is automatic at
// both ends.
bool flag(const QAbstractAxis *axis, const char *name)
{
    const QVariant v = axis ? axis->property(name) : QVariant();
    return v.isValid() ? v.toBool() : true;
}

QValueAxis *valueAxis(QAbstractAxis *axis)
{
    return qobject_cast<QValueAxis *>(axis);
}

void widen(double &low, double &high, double value)
{
    // One NaN or infinite point would otherwise spoil the extent of the whole axis.
    if (!qIsFinite(value))
        return;
    low = std::min(low, value);
    high = std::max(high, value);
}

// Extent of one series along an orientation; bar series stand at 0, 1, 2, ... across their
// categories and reach the sum of their sets when stacked.
void seriesExtent(const QAbstractSeries *series, Qt::Orientation orientation, double &low,
                  double &high)
{
    if (const auto *xy = qobject_cast<const QXYSeries *>(series)) {
        for (const QPointF &p : xy->points())
            widen(low, high, orientation == Qt::Horizontal ? p.x() : p.y());
        return;
    }
    const auto *bars = qobject_cast<const QAbstractBarSeries *>(series);
    if (!bars || bars->barSets().isEmpty())
        return;
    // Sets may differ in length; the longest decides the number of categories, and shorter ones
    // count as 0 beyond their end.
    int count = 0;
    for (QBarSet *set : bars->barSets())
        count = std::max(count, set->count());
    if (count == 0)
        return;
    // Half a category is added on either side so the outer bars fit whole: 3 categories span -0.5
    // to 2.5.
    if (orientation == Qt::Horizontal) {
        widen(low, high, -0.5);
        widen(low, high, double(count) - 0.5);
        return;
    }
    const bool stacked = bars->type() == QAbstractSeries::SeriesTypeStackedBar;
    for (int i = 0; i < count; ++i) {
        double sum = 0;
        for (QBarSet *set : bars->barSets()) {
            const double v = i < set->count() ? set->at(i) : 0.0;
            if (stacked) {
                sum += v;
                // Each partial sum is taken in, not just the last: sets of 2 and 3 in one category
                // contribute 2 and 5.
                widen(low, high, sum);
            } else {
                widen(low, high, v);
            }
        }
    }
    // Bars are drawn from zero, so zero belongs to the extent even when every value lies far from
    // it.
    widen(low, high, 0.0);
}

// The last set stands for the whole series when its colour is read or set; null for other series
// and for a bar series without sets.
QBarSet *colouredSet(const QAbstractSeries *series)
{
    const auto *bars = qobject_cast<const QAbstractBarSeries *>(series);
    return bars && !bars->barSets().isEmpty() ? bars->barSets().last() : nullptr;
}

} // namespace

QAbstractAxis *leftAxis(const QChart *chart)
{
    return firstAxis(chart, Qt::Vertical);
}

QAbstractAxis *bottomAxis(const QChart *chart)
{
    return firstAxis(chart, Qt::Horizontal);
}

bool isAutoMinimum(const QAbstractAxis *axis)
{
    return flag(axis, AutoMinProperty);
}

bool isAutoMaximum(const QAbstractAxis *axis)
{
    return flag(axis, AutoMaxProperty);
}

// An axis that is not a QValueAxis, or a null one, reads as 0, so callers that need a real limit
// check the type first.
double axisMinimum(const QAbstractAxis *axis)
{
    const auto *v = qobject_cast<const QValueAxis *>(axis);
    return v ? v->min() : 0.0;
}

double axisMaximum(const QAbstractAxis *axis)
{
    const auto *v = qobject_cast<const QValueAxis *>(axis);
    return v ? v->max() : 0.0;
}

// A limit stored earlier is not overwritten: with 5 typed, switching automatic on and off again
// goes back to 5 rather than holding the end currently shown.
void setAutoMinimum(QChart *chart, QAbstractAxis *axis, bool automatic)
{
    if (!axis)
        return;
    // Leaving automatic mode keeps the end where it stands until a limit is typed.
    if (!automatic && !axis->property(TypedMinProperty).isValid())
        axis->setProperty(TypedMinProperty, axisMinimum(axis));
    axis->setProperty(AutoMinProperty, automatic);
    applyAxisRanges(chart);
}

void setAutoMaximum(QChart *chart, QAbstractAxis *axis, bool automatic)
{
    if (!axis)
        return;
    if (!automatic && !axis->property(TypedMaxProperty).isValid())
        axis->setProperty(TypedMaxProperty, axisMaximum(axis));
    axis->setProperty(AutoMaxProperty, automatic);
    applyAxisRanges(chart);
}

QString refusedMaximumText()
{
    return QStringLiteral("Axis maximum value must be greater than or equal to the minimum.");
}

QString refusedMinimumText()
{
    return QStringLiteral("Axis minimum value must be less than or equal to the maximum.");
}

// Leaves the automatic flag as it is. While that flag is on, the value is only stored, and Applied
// is returned though the axis keeps following the data; setFixedRange therefore clears the flags
// first. A value equal to the minimum is accepted.
LimitResult setMaximum(QChart *chart, QAbstractAxis *axis, double value)
{
    if (!valueAxis(axis))
        return LimitResult::Refused;
    if (value < axisMinimum(axis))
        return LimitResult::Refused;
    axis->setProperty(TypedMaxProperty, value);
    applyAxisRanges(chart);
    return LimitResult::Applied;
}

LimitResult setMinimum(QChart *chart, QAbstractAxis *axis, double value)
{
    if (!valueAxis(axis))
        return LimitResult::Refused;
    if (value > axisMaximum(axis))
        return LimitResult::Refused;
    axis->setProperty(TypedMinProperty, value);
    applyAxisRanges(chart);
    return LimitResult::Applied;
}

bool shownDataExtent(const QChart *chart, const QAbstractAxis *axis, double &low, double &high)
{
    // Starts inverted, so the first finite value becomes both ends. If none turns up, low stays
    // above high and the result is false, with both ends still infinite.
    low = std::numeric_limits<double>::infinity();
    high = -std::numeric_limits<double>::infinity();
    if (!chart || !axis)
        return false;
    for (const QAbstractSeries *series : chart->series()) {
        if (!series->isVisible() ||
            !const_cast<QAbstractSeries *>(series)->attachedAxes().contains(axis))
            continue;
        seriesExtent(series, axis->orientation(), low, high);
    }
    return low <= high;
}

// Only stores the percentage; it takes effect at the next applyAxisRanges. A chart where it was
// never set reads as 0, which means no margin.
void setAutomaticMargin(QChart *chart, double percent)
{
    if (chart)
        chart->setProperty(MarginProperty, percent);
}

// Works axis by axis: find the data's extent, give it room, round it, then let typed limits
// replace the automatic ends. It is safe to call repeatedly, as each run starts again from the
// data and the stored properties.
void applyAxisRanges(QChart *chart)
{
    if (!chart)
        return;
    for (QAbstractAxis *axis : chart->axes()) {
        QValueAxis *value = valueAxis(axis);
        if (!value)
            continue;
        double low = 0, high = 0;
        const bool hasData = shownDataExtent(chart, axis, low, high);
        // Without visible data the axis keeps the range it has, and the rounding below is not
        // applied to it.
        if (!hasData) {
            low = value->min();
            high = value->max();
        } else if (low == high) {
            // One value: give it room so it does not sit on the frame, not below zero for a
            // value that is not negative. The room grows with the value: a unit either side of
            // 10000 would put its ticks a quarter apart, in labels too long for their place.
            const double room = std::max(1.0, std::abs(low) / 10);
            // 10000 gets a room of 1000 and spans 9000 to 11000; 0.5 gets the minimum room of 1
            // and spans 0 to 1.5; -5 spans -6 to -4.
            low = low >= 0 ? std::max(0.0, low - room) : low - room;
            high += room;
        } else {
            // Hosts that draw point markers ask for a margin so edge points stay whole; data that
            // is never negative still starts at zero.
            toolcommon::addMargin(low, high, chart->property(MarginProperty).toDouble() / 100);
        }
        // Automatic ends fall on round numbers, so the ticks between them do too; a horizontal
        // axis takes no more ticks than its labels have room for side by side.
        int intervals = 8;
        // The plot area has no width before the chart is laid out; the 8 intervals then stand.
        if (axis->orientation() == Qt::Horizontal && chart->plotArea().width() > 0) {
            const QFontMetricsF metrics(axis->labelsFont());
            const double label =
                std::max(metrics.horizontalAdvance(QString::number(low, 'g', 7)),
                         metrics.horizontalAdvance(QString::number(high, 'g', 7))) +
                metrics.averageCharWidth() * 2;
            // The wider end label plus two average characters is the place one tick needs: 300
            // pixels with 70 per label allow 4 intervals. The lower bound 2 holds even when the
            // labels do not fit.
            intervals = std::clamp(int(chart->plotArea().width() / label), 2, 8);
        }
        const toolcommon::AxisScale rounded = toolcommon::roundedScale(low, high, intervals);
        if (hasData) {
            low = rounded.minimum;
            high = rounded.maximum;
        }
        const QVariant typedMin = axis->property(TypedMinProperty);
        const QVariant typedMax = axis->property(TypedMaxProperty);
        // An end whose flag is off but for which no limit was ever stored still counts as
        // automatic.
        const bool autoMin = isAutoMinimum(axis) || !typedMin.isValid();
        const bool autoMax = isAutoMaximum(axis) || !typedMax.isValid();
        const double min = autoMin ? low : typedMin.toDouble();
        const double max = autoMax ? high : typedMax.toDouble();
        // A typed minimum of 50 over data that ends at 40 would invert the range; the axis then
        // keeps its previous range and its recorded automatic one.
        if (min <= max) {
            value->setRange(min, max);
            // The tick count belongs to the rounded range, so it is used only when both ends come
            // from it; with a typed end the axis keeps the count it had.
            if (hasData && autoMin && autoMax && value->tickType() == QValueAxis::TicksFixed)
                value->setTickCount(rounded.tickCount);
            axis->setProperty(AutomaticRangeProperty,
                              autoMin && autoMax ? QVariant(QPointF(min, max)) : QVariant());
        }
    }
}

// Meant for changes such as new data or a new size, where the user's own view must survive. One
// numeric axis that is off its recorded range stops the refit for the whole chart, and so does one
// that has no record yet, so applyAxisRanges has to have run before.
void refitAxisRanges(QChart *chart)
{
    if (!chart)
        return;
    for (QAbstractAxis *axis : chart->axes()) {
        const QValueAxis *value = valueAxis(axis);
        const QVariant given = axis->property(AutomaticRangeProperty);
        if (value && (!given.isValid() || given.toPointF() != QPointF(value->min(), value->max())))
            return; // panned, zoomed or typed: left as the user has it
    }
    applyAxisRanges(chart);
}

bool isShown(const QAbstractSeries *series)
{
    return series && series->isVisible();
}

void setShown(QAbstractSeries *series, bool shown)
{
    if (!series)
        return;
    series->setVisible(shown);
    // Hidden series do not count towards the extent, so the axes are fitted anew after each
    // change. A series that is in no chart passes null, which is ignored.
    applyAxisRanges(series->chart());
}

// Returns an invalid colour for a series that is neither an XY nor a filled bar series;
// setSeriesColour in turn ignores invalid colours.
QColor seriesColour(const QAbstractSeries *series)
{
    if (const auto *xy = qobject_cast<const QXYSeries *>(series))
        return xy->color();
    if (QBarSet *set = colouredSet(series))
        return set->color();
    return {};
}

void setSeriesColour(QAbstractSeries *series, const QColor &colour)
{
    if (!colour.isValid())
        return;
    if (auto *xy = qobject_cast<QXYSeries *>(series))
        xy->setColor(colour);
    else if (QBarSet *set = colouredSet(series))
        set->setColor(colour);
}

bool labelsVisible(const QAbstractSeries *series)
{
    if (const auto *xy = qobject_cast<const QXYSeries *>(series))
        return xy->pointLabelsVisible();
    if (const auto *bars = qobject_cast<const QAbstractBarSeries *>(series))
        return bars->isLabelsVisible();
    return false;
}

void setLabelsVisible(QAbstractSeries *series, bool visible)
{
    if (auto *xy = qobject_cast<QXYSeries *>(series))
        xy->setPointLabelsVisible(visible);
    else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series))
        bars->setLabelsVisible(visible);
}

namespace
{
// A bar set has no visibility of its own, so these keep whether it is hidden, its real colour
// meanwhile, and whether its labels are wanted.
constexpr const char *HiddenProperty = "kavelHidden";
constexpr const char *ColourProperty = "kavelColour";
constexpr const char *LabelsProperty = "kavelLabels";
} // namespace

bool isShown(const QBarSet *set)
{
    return set && !set->property(HiddenProperty).toBool();
}

// A getter despite its name: the set's colour, or for a hidden set the stored one, since its
// current colour is transparent.
QColor setColour(const QBarSet *set)
{
    if (!set)
        return {};
    return isShown(set) ? const_cast<QBarSet *>(set)->color()
                        : set->property(ColourProperty).value<QColor>();
}

void setShown(QBarSet *set, bool shown)
{
    // Hiding a set twice would store the transparent colour as its real one, so a call that
    // changes nothing must stop here.
    if (!set || isShown(set) == shown)
        return;
    if (shown) {
        set->setColor(set->property(ColourProperty).value<QColor>());
        // The border is derived from the fill again; the border colour from before hiding is not
        // kept.
        set->setBorderColor(set->property(ColourProperty).value<QColor>().darker());
    } else {
        set->setProperty(ColourProperty, set->color());
        set->setColor(Qt::transparent);
        set->setBorderColor(Qt::transparent);
    }
    // Must come before the label call, which reads isShown to decide between black and transparent
    // labels.
    set->setProperty(HiddenProperty, !shown);
    setLabelsVisible(set, labelsVisible(set));
}

void setSetColour(QBarSet *set, const QColor &colour)
{
    if (!set || !colour.isValid())
        return;
    if (isShown(set)) {
        set->setColor(colour);
        set->setBorderColor(colour.darker());
    } else {
        // Only the stored colour changes, so the set stays invisible and appears in the new colour
        // when shown again.
        set->setProperty(ColourProperty, colour);
    }
}

bool labelsVisible(const QBarSet *set)
{
    return set && set->property(LabelsProperty).toBool();
}

void setLabelsVisible(QBarSet *set, bool visible)
{
    if (!set)
        return;
    // The wish is stored apart from the visibility, so labels of a hidden set come back with it.
    set->setProperty(LabelsProperty, visible);
    // The series shows labels; each set's own colour hides or shows them.
    if (auto *series = qobject_cast<QAbstractBarSeries *>(set->parent()))
        series->setLabelsVisible(true);
    set->setLabelColor(visible && isShown(set) ? QColor(Qt::black) : QColor(Qt::transparent));
}

QString titleFirstLine(const QChart *chart)
{
    return chart ? chart->title().section(QLatin1Char('\n'), 0, 0) : QString();
}

void setTitleFirstLine(QChart *chart, const QString &text)
{
    if (!chart)
        return;
    QStringList lines = chart->title().split(QLatin1Char('\n'));
    // Splitting an empty title still gives one empty entry, so index 0 exists. Setting "C" on
    // "A\nB" gives "C\nB".
    lines[0] = text;
    chart->setTitle(lines.join(QLatin1Char('\n')));
}

// Each property that was never set falls back to the default in View3D, so a chart without any of
// them gives the default view.
View3D view3D(const QChart *chart)
{
    View3D v;
    if (!chart)
        return v;
    auto read = [chart](const char *name, int fallback) {
        const QVariant p = chart->property(name);
        return p.isValid() ? p.toInt() : fallback;
    };
    v.on = chart->property(View3DOn).isValid() ? chart->property(View3DOn).toBool() : v.on;
    v.orthogonal =
        chart->property(Orthogonal).isValid() ? chart->property(Orthogonal).toBool() : v.orthogonal;
    v.depthPercent = read(View3DPercent, v.depthPercent);
    v.rotation = read(Rotation, v.rotation);
    v.elevation = read(Elevation, v.elevation);
    v.perspective = read(Perspective, v.perspective);
    return v;
}

void setView3D(QChart *chart, const View3D &view)
{
    if (!chart)
        return;
    chart->setProperty(View3DOn, view.on);
    chart->setProperty(View3DPercent, view.depthPercent);
    chart->setProperty(Orthogonal, view.orthogonal);
    chart->setProperty(Rotation, view.rotation);
    chart->setProperty(Elevation, view.elevation);
    chart->setProperty(Perspective, view.perspective);
    // For a chart that is not in a scene yet the settings are only stored; applyView3D has to be
    // called again once a view shows it.
    applyView3D(chart);
}

QTransform view3DTransform(const View3D &view)
{
    if (!view.on)
        return {};
    auto signedAngle = [](int degrees) {
        // Brings any angle into -179 to 180: 345 becomes -15, -30 stays -30 and 180 stays 180.
        // Adding 360 before the second remainder handles negative input.
        const int a = ((degrees % 360) + 360) % 360;
        return static_cast<qreal>(a > 180 ? a - 360 : a);
    };
    const qreal rotation = signedAngle(view.rotation), elevation = signedAngle(view.elevation);
    // The orthogonal projection slants the plane by the depth; the angles act only in
    // perspective.
    if (view.orthogonal)
        return QTransform().shear(std::clamp(view.depthPercent, 0, 100) / 100.0, 0);
    // Turning about an axis of the plane, seen from the given distance: the projective row
    // shrinks what lies farther away.
    const qreal distance = 3000.0 - 27.0 * std::clamp(view.perspective, 0, 100);
    const qreal ry = qDegreesToRadians(rotation), rx = qDegreesToRadians(elevation);
    // The third column makes the divisor. With rotation 30 and distance 3000, a point at x = 300,
    // y = 0 has divisor 1 - 300 * 0.5 / 3000 = 0.95 and lands at about 273 instead of 260.
    const QTransform aboutVertical(qCos(ry), 0, -qSin(ry) / distance, 0, 1, 0, 0, 0, 1);
    const QTransform aboutHorizontal(1, 0, 0, 0, qCos(rx), -qSin(rx) / distance, 0, 0, 1);
    return aboutVertical * aboutHorizontal;
}

// Replaces the transform of every view on the scene, so any scaling set on a view is lost. With 3D
// off the transform is the identity, which makes the chart flat again.
void applyView3D(QChart *chart)
{
    if (!chart || !chart->scene())
        return;
    const QTransform transform = view3DTransform(view3D(chart));
    for (QGraphicsView *v : chart->scene()->views())
        v->setTransform(transform);
}

} // namespace toolcommon::plotoptions
