#pragma once
// "Plot Selection": shows or hides each series of the charted and the comparison table, their
// value labels and colours, the 3D settings, the titles with their fonts and the axis ranges.
// Every control acts on the chart window at once; "OK" only closes.
#include "tool_common/ui/plot_options/view3d_group.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace toolcommon::plotoptions
{
class ColourBox;
}

namespace skyrel
{

class TableChartWindow;

class PlotSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PlotSelectionDialog(TableChartWindow &window);

    // The chart reset: every row disabled and cleared, colours back to their defaults, flat
    // orthogonal view with 15 % depth.
    void reset();
    // Enables a row of page "Database 1" (second false) or "Database 2".
    void enableRow(int row, bool second);
    // Ticks a row's series box (its handling runs).
    void tickRow(int row, bool second);
    void setTexts(const QString &title, const QString &left, const QString &bottom);

    QCheckBox *seriesBox(int row, bool second) const { return m_rows[second][row].series; }
    QCheckBox *labelsBox(int row, bool second) const { return m_rows[second][row].labels; }
    toolcommon::plotoptions::ColourBox *colourBox(int row, bool second) const
    {
        return m_rows[second][row].colour;
    }
    QLineEdit *titleEdit() const { return m_title; }
    QLineEdit *leftTitleEdit() const { return m_leftTitle; }
    QLineEdit *bottomTitleEdit() const { return m_bottomTitle; }
    QDoubleSpinBox *leftMax() const { return m_leftMax; }
    QDoubleSpinBox *leftMin() const { return m_leftMin; }
    QDoubleSpinBox *bottomMax() const { return m_bottomMax; }
    QDoubleSpinBox *bottomMin() const { return m_bottomMin; }
    QCheckBox *orthogonalBox() const { return m_view3D->orthogonalBox(); }
    QSlider *rotationSlider() const { return m_view3D->rotationSlider(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildPlotsPage(bool second);
    QWidget *buildOptionsPage();
    void onSeriesBox(int row, bool second, bool on);
    void limitChanged(bool left, bool maximum);
    void autoChanged(bool left, bool maximum, bool automatic);
    void chooseFont(int element);
    void write3D();

    TableChartWindow &m_window;
    struct Row {
        QCheckBox *series = nullptr;
        QCheckBox *labels = nullptr;
        toolcommon::plotoptions::ColourBox *colour = nullptr;
    };
    std::array<std::array<Row, 12>, 2> m_rows;
    QTabWidget *m_pages, *m_plotPages;
    toolcommon::plotoptions::View3DGroup *m_view3D;
    QLineEdit *m_title, *m_leftTitle, *m_bottomTitle;
    QDoubleSpinBox *m_leftMax, *m_leftMin, *m_bottomMax, *m_bottomMin;
    QCheckBox *m_leftMaxAuto, *m_leftMinAuto, *m_bottomMaxAuto, *m_bottomMinAuto;
    bool m_limitBusy = false;
};

} // namespace skyrel
