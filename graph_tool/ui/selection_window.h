#pragma once
// Variable Selection: the opened files, the chosen file's variables and its runs or treatments.
#include "graph_tool/core/program_state.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QShowEvent;

namespace penvik
{

class MainWindow;

// The layout the options give the window.
enum class SelectionMode { Summary, Scatter, TimeSeries, SimulatedVsObserved };
SelectionMode selectionMode(const ProgramState &state);

class SelectionWindow : public QWidget
{
    Q_OBJECT
public:
    SelectionWindow(ProgramState &state, MainWindow *main);

    QComboBox *fileList() const { return m_files; }
    QListWidget *xList() const { return m_xList; }
    QListWidget *yList() const { return m_yList; }
    QListWidget *runList() const { return m_runs; }
    QPushButton *nextButton() const { return m_next; }
    SelectionMode mode() const { return m_mode; }

public slots:
    void chooseFile(int index); // the file combo
    void previewFile();
    void closeSelection(); // Close
    void clearAll();       // Clear All
    void reloadData();     // Reload Data
    void next();           // Next: build the plot and show the chart

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Widens the lists, and the window with them, until every variable and run reads whole,
    // as far as the workspace has room; past that the lists scroll sideways.
    void showItemsWhole();
    void fillVariables(const QString &listTable);
    void xChanged(QListWidgetItem *item);
    void yChanged(QListWidgetItem *item);
    void runsChanged();
    QString m_listTable;
    QString m_prefix;
    void fillRuns(const QString &prefix, bool observed);

    ProgramState &m_state;
    MainWindow *m_main;
    SelectionMode m_mode = SelectionMode::TimeSeries;
    QComboBox *m_files;
    QListWidget *m_xList;
    QListWidget *m_yList;
    QListWidget *m_runs;
    QLabel *m_runsTitle;
    QLabel *m_treatmentsTitle;
    QLabel *m_xTitle;
    QLabel *m_yTitle;
    QLabel *m_timeSeriesTitle;
    QLabel *m_scatterTitle;
    QPushButton *m_preview;
    QPushButton *m_close;
    QPushButton *m_clear;
    QPushButton *m_reload;
    QPushButton *m_next;
};

} // namespace penvik
