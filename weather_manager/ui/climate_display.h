#pragma once
// "Climate Data": the current station's climate file as its station line and monthly averages
// in two grids, the monthly averages as bars, a climate diagram and the file's text.
#include "weather_manager/core/climate_view.h"

#include <QColor>
#include <QDialog>
#include <array>

class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace skyrel
{

class MainWindow;

// The climate diagram: monthly rain as bars with the mean temperature and its range as curves,
// on a line graph or around a circle (polar), January first or (rotated) July first.
class ClimateDiagram : public QWidget
{
    Q_OBJECT
public:
    explicit ClimateDiagram(QWidget *parent = nullptr);
    int Polar = 0;
    int Rotated = 0;
    QString Title;
    QColor RainBarColor = QColor(0, 0, 255);
    QColor UpperCurveColor = QColor(255, 0, 0);
    QColor MeanCurveColor = QColor(0, 128, 0);
    QColor LowerCurveColor = QColor(0, 0, 128);
    QColor BackgroundColor = Qt::white;
    // Index 0-11 rain, 12-23 mean temperature, 24-35 temperature range, 36 unused.
    void setValue(int index, double value);
    double value(int index) const { return m_values[std::size_t(index)]; }
    // The property pages: colours and title.
    void showProperties();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<double, 37> m_values{};
};

class ClimateDisplayWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ClimateDisplayWindow(MainWindow &main);

    void readClimateData(); // ReadClimateData
    void loadClimateFile(); // LoadClimateFile
    void readClxFile();     // ReadClxFile

    QTableWidget *stationGrid() const { return m_stationGrid; }
    QTableWidget *monthlyGrid() const { return m_monthlyGrid; }
    QChart *chart() const { return m_chart; }
    QChartView *view() const { return m_view; }
    // Series 0-4: Rain, TMax, TMin, SRad, RNum.
    QBarSet *barSet(int index) const { return m_sets[std::size_t(index)]; }
    bool shown(int index) const;
    void setShown(int index, bool on);
    QCheckBox *seriesBox(int index) const { return m_boxes[std::size_t(index)]; }
    ClimateDiagram *diagram() const { return m_diagram; }
    QComboBox *graphKind() const { return m_graphKind; }
    QComboBox *rotation() const { return m_rotation; }
    QPlainTextEdit *source() const { return m_source; }
    QTabWidget *pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    MainWindow &m_main;
    QTabWidget *m_pages;
    QTableWidget *m_stationGrid, *m_monthlyGrid;
    QChart *m_chart;
    QChartView *m_view;
    std::array<QBarSet *, 5> m_sets{};
    QBarSeries *m_bars;
    std::array<bool, 5> m_shown{};
    void rebuildBars();
    std::array<QCheckBox *, 5> m_boxes{};
    ClimateDiagram *m_diagram;
    QComboBox *m_graphKind, *m_rotation;
    QPlainTextEdit *m_source;
};

} // namespace skyrel
