#pragma once
// Select option: the plot options and the folders, and which of them Option.txt keeps.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace penvik
{

class MainWindow;
struct ProgramState;

class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OptionsDialog(MainWindow &main);

    // Controls by name, for the window tests.
    QRadioButton *timeSeries, *scatter, *date, *daysAfterPlanting, *dayOfYear;
    QCheckBox *simulatedVsObserved, *saveGraphType;
    QRadioButton *plotObserved, *dontPlotObserved;
    QCheckBox *saveDataSeries;
    QLineEdit *dataFolder, *outputFolder;
    QPushButton *browseData, *browseOutput;
    QCheckBox *saveFolders;
    QRadioButton *showLine, *dontShowLine, *defaultMarker, *customMarker, *showGrid, *hideGrid;
    QLineEdit *markerSize;
    QCheckBox *saveEditChart;
    QPushButton *okButton, *defaultsButton, *cancelButton;
    QTabWidget *tabs;
    bool defaultsChosen() const { return m_defaultsChosen; }
    // The Browse buttons' question: a file whose folder goes into the box; empty when cancelled.
    std::function<QString(QWidget *)> chooseFile;

public slots:
    void accept() override; // OK
    void reject() override; // Cancel
    void applyDefaults();   // Defaults

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void wireRules();
    void browse(QLineEdit *box);

    MainWindow &m_main;
    ProgramState &m_state;
    bool m_defaultsChosen = false;
};

} // namespace penvik
