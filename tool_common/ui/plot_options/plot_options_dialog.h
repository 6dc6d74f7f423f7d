#pragma once
// The plot-options dialog of the analysis programs' chart window. Every control acts on the
// chart at once; "OK" only closes. The dialog lives as long as its chart window and keeps its
// controls between showings.
#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

class QAbstractSeries;
class QBarSet;
class QChart;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace toolcommon
{
class MainFormServices;
}

namespace toolcommon::plotoptions
{

class ColourBox;
class View3DGroup;

// What the dialog needs of the chart window. Page 0, 1 and 2 show charts 1 (box plot), 2 (mean
// against variance) and 3 (cumulative probability); page 3 shows a chart without options.
// Series 2-4 are the box plot's bars (0-25, 25-75, 75-100 percentile), 5 its median points,
// 6 the mean-variance points, 7-16 the ten cumulative lines.
class PlotOptionsHost
{
public:
    virtual ~PlotOptionsHost() = default;
    virtual int chartPage() const = 0;
    virtual QChart *chart(int number) const = 0;
    virtual QAbstractSeries *series(int number) const = 0;
    // A series that is one bar set of a stacked series (the box plot's bars share one series);
    // null when series(number) stands for it.
    virtual QBarSet *barSet(int number) const
    {
        (void)number;
        return nullptr;
    }
};

class PlotOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 375;

    PlotOptionsDialog(PlotOptionsHost &host, MainFormServices *services, QWidget *parent = nullptr);

    // Sets the controls of the chart window's page from its chart (each time the chart window
    // is shown); every box set runs its handler, so the series take the states set here.
    void fillForChartPage();
    // The chart window's Options button: on pages 0-2 shows the matching page, fills the axis
    // scale from that chart and runs the dialog; on page 3 does nothing and returns -1.
    int execForChartPage();
    // Sets the dialog's own page (0-2) and fills the axis scale from that chart.
    void showChartOptions(int page);

    // Chooses fonts; a test puts its own chooser here. nullopt means cancelled.
    std::function<std::optional<QFont>(const QFont &current, QWidget *parent)> fontChooser;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildPlotsTab();
    QWidget *build3DTab();
    QWidget *buildLabelsTab();

    QChart *pageChart() const;  // by the chart window's page
    QChart *scaleChart() const; // by the dialog's own page
    int cumulativeLine() const; // 7..16, or 0 when the selector is outside 1-10
    void showCumulativeLine();
    void setBox(QCheckBox *box, bool checked);
    // Series n of the host, whether a series or a bar set.
    bool shown(int n) const;
    void showSeries(int n, bool on);
    QColor colour(int n) const;
    void colourTo(int n, const QColor &c);
    bool labels(int n) const;
    void labelsTo(int n, bool on);
    void chooseFont(int element);
    void setLimit(bool leftAxis, bool maximum, double value);
    void setAuto(bool leftAxis, bool maximum, bool automatic);
    void fillAxisScale();
    void write3D();

    PlotOptionsHost &m_host;
    MainFormServices *m_services;
    QTabWidget *m_tabs = nullptr;
    QStackedWidget *m_chartPages = nullptr;
    struct SeriesControls {
        QCheckBox *visible = nullptr;
        QCheckBox *labels = nullptr;
        ColourBox *colour = nullptr;
    };
    SeriesControls m_boxPlot[4];
    SeriesControls m_meanVariance;
    SeriesControls m_cumulative;
    QSpinBox *m_plotSelector = nullptr;
    View3DGroup *m_view3D = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_leftTitle = nullptr;
    QLineEdit *m_bottomTitle = nullptr;
    QDoubleSpinBox *m_leftMax = nullptr;
    QDoubleSpinBox *m_leftMin = nullptr;
    QDoubleSpinBox *m_bottomMax = nullptr;
    QDoubleSpinBox *m_bottomMin = nullptr;
    QCheckBox *m_leftMaxAuto = nullptr;
    QCheckBox *m_leftMinAuto = nullptr;
    QCheckBox *m_bottomMaxAuto = nullptr;
    QCheckBox *m_bottomMinAuto = nullptr;
    bool m_filling = false;
};

} // namespace toolcommon::plotoptions
