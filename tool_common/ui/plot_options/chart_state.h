#pragma once
// What the plot options read and change on a chart beyond what Qt Charts keeps itself: the
// automatic ends of each axis, the limits typed for them, and the 3D view settings, which every
// view of the chart draws as a projection of the chart's plane. Series of any kind answer the same
// three questions: shown, colour, labels.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTransform>

class QAbstractAxis;
class QAbstractSeries;
class QBarSet;
class QChart;

namespace toolcommon::plotoptions
{

// The chart's left (vertical) and bottom (horizontal) axes; null when the chart has none.
QAbstractAxis *leftAxis(const QChart *chart);
QAbstractAxis *bottomAxis(const QChart *chart);

// Automatic ends: an axis end that is automatic follows the shown series; the other end keeps
// the limit last typed for it. New axes are fully automatic.
bool isAutoMinimum(const QAbstractAxis *axis);
bool isAutoMaximum(const QAbstractAxis *axis);
void setAutoMinimum(QChart *chart, QAbstractAxis *axis, bool automatic);
void setAutoMaximum(QChart *chart, QAbstractAxis *axis, bool automatic);
double axisMinimum(const QAbstractAxis *axis);
double axisMaximum(const QAbstractAxis *axis);

enum class LimitResult { Applied, Refused };
// Sets a typed limit. A maximum below the axis's current minimum, or a minimum above its
// current maximum, is refused and the axis keeps its limit.
LimitResult setMaximum(QChart *chart, QAbstractAxis *axis, double value);
LimitResult setMinimum(QChart *chart, QAbstractAxis *axis, double value);
QString refusedMaximumText();
QString refusedMinimumText();

// Recomputes every numeric axis of the chart from its automatic flags, typed limits and the
// data of the series shown on it. Hosts call it after they fill or change series.
void applyAxisRanges(QChart *chart);
// Applies the automatic ranges again when the chart's plot area changed size, for the axes still
// at the range they were given automatically (not panned, zoomed or typed): a narrower axis
// takes fewer ticks, so that its labels show whole.
void refitAxisRanges(QChart *chart);
// A margin, in percent of the data range, added to automatic ends (0 unless set).
void setAutomaticMargin(QChart *chart, double percent);

// The data extent of the shown series attached to an axis; false when none has data.
bool shownDataExtent(const QChart *chart, const QAbstractAxis *axis, double &low, double &high);

// Series properties the dialog edits, for line, scatter and bar series alike. The colour of a
// bar series is that of its last bar set (the first may be a transparent base).
bool isShown(const QAbstractSeries *series);
void setShown(QAbstractSeries *series, bool shown);
QColor seriesColour(const QAbstractSeries *series);
void setSeriesColour(QAbstractSeries *series, const QColor &colour);
bool labelsVisible(const QAbstractSeries *series);
void setLabelsVisible(QAbstractSeries *series, bool visible);

// The same for one bar set of a stacked series (a box plot's bars share one series, so each
// is a set): hiding makes it transparent and keeps its colour for when it is shown again.
bool isShown(const QBarSet *set);
void setShown(QBarSet *set, bool shown);
QColor setColour(const QBarSet *set);
void setSetColour(QBarSet *set, const QColor &colour);
bool labelsVisible(const QBarSet *set);
void setLabelsVisible(QBarSet *set, bool visible);

// The chart title's first line; later lines are kept when it changes.
QString titleFirstLine(const QChart *chart);
void setTitleFirstLine(QChart *chart, const QString &text);

// 3D view settings held on the chart for hosts and files that set them.
struct View3D {
    bool on = false;
    int depthPercent = 15;
    bool orthogonal = true;
    int rotation = 345;
    int elevation = 345;
    int perspective = 15;
};
View3D view3D(const QChart *chart);
// Keeps the settings on the chart and draws them in every view that shows it.
void setView3D(QChart *chart, const View3D &view);
// Draws the chart's kept settings in its views again (for a chart put into a new view).
void applyView3D(QChart *chart);
// The projection of the chart's plane: none when 3D is off; a sideways slant of depthPercent
// when orthogonal (rotation, elevation and perspective then do nothing); else the plane turned by
// rotation (about the vertical) and elevation (about the horizontal), seen from a distance that
// shrinks as perspective grows. Angles above 180 turn the other way (345 is -15 degrees).
QTransform view3DTransform(const View3D &view);

} // namespace toolcommon::plotoptions
