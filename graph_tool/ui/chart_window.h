#pragma once
// The chart window: the plot Next built, drawn with Qt Charts, with Statistic, Print, Export
// data to text file, Export to Excel and Back.
#include "graph_tool/core/chart/statistics.h"
#include "graph_tool/core/program_state.h"

#include <QWidget>

class QPushButton;
class QChartView;
class QChart;

namespace penvik
{

class MainWindow;

class ChartWindow : public QWidget
{
    Q_OBJECT
public:
    ChartWindow(ProgramState &state, MainWindow *main);
    QPushButton *backButton() const { return m_back; }
    QPushButton *statisticButton() const { return m_statistic; }
    QPushButton *excelButton() const { return m_excel; }
    QChart *chart() const;
    QChartView *chartView() const { return m_view; }
    const chart::ChartModel &model() const { return m_model; }
    bool statisticAvailable() const { return m_statisticAvailable; }
    // The workbook of the last Export to Excel.
    QString lastWorkbook() const { return m_lastWorkbook; }

public slots:
    void back();          // < Back: Variable Selection again, with the same file and marks
    void showStatistic(); // Statistic
    void print();         // Print
    void exportToFile();  // Export data to text file
    void exportToExcel(); // Export to Excel
    bool saveImage(const QString &path); // PNG, PDF or SVG by the name's extension

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void draw();
    void showContextMenu(const QPoint &at);

    ProgramState &m_state;
    MainWindow *m_main;
    QChartView *m_view;
    QPushButton *m_statistic, *m_print, *m_toFile, *m_excel, *m_back;
    chart::ChartModel m_model;
    std::vector<chart::Pair> m_pairs;
    std::vector<chart::StatisticRow> m_statistics;
    bool m_statisticAvailable = false;
    QString m_lastWorkbook;
};

} // namespace penvik
