#pragma once
// What chart windows offer on their output menu and zoom buttons: print preview, a bitmap or
// scalable picture written to a file or copied, a percentage zoom that can be undone, and axis
// scrolling. Works on any QChartView; axis ends go through chart_state's automatic flags.
#include "platform/status.h"

#include <QString>
#include <vector>

class QAbstractAxis;
class QChart;
class QChartView;
class QWidget;

namespace toolcommon::plotoptions
{

// The view as drawn at its window size on white. Both saves replace an older file only whole;
// a failure names the file and the cause.
platform::Status saveChartBitmap(QChartView *view, const QString &path);
// A scalable picture (SVG) of the view at its window size, whatever the file's extension.
platform::Status saveChartPicture(QChartView *view, const QString &path, const QString &title = {});
void copyChartBitmap(QChartView *view);
void copyChartPicture(QChartView *view);
// A modal print preview of the view, stretched to the page; the view is repainted afterwards.
void printChartPreview(QChartView *view, QWidget *parent);

// Fixes an axis to [low, high] (both ends leave automatic mode).
void setFixedRange(QChart *chart, QAbstractAxis *axis, double low, double high);

// The zoom of one chart. The first zoom after a cancel saves every numeric axis (automatic
// flags and range); a zoom fixes the new ranges; cancel restores the saved settings once.
class ChartZoom
{
public:
    // percent 120 narrows each end by a fifth of the range, 80 widens it by a fifth.
    void zoom(QChart *chart, double percent);
    // Returns false when there was no zoom to undo (scrolls are not undone).
    bool cancel(QChart *chart);
    // Shifts both ends of the axes of an orientation by percent of their range.
    static void scroll(QChart *chart, bool horizontal, double percent);
    bool zoomed() const { return !m_saved.empty(); }

private:
    struct Saved {
        QAbstractAxis *axis;
        bool autoMin, autoMax;
        double min, max;
    };
    std::vector<Saved> m_saved;
};

} // namespace toolcommon::plotoptions
