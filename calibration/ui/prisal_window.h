#pragma once
// Prisal's window: a start page, then the work page where the user picks maize, checks a
// treatment with observed data, lays out the built-in tables ("Initialize"), estimates the
// coefficients of the nearest pre-simulated cultivar ("Estimate") and appends them to the maize
// cultivar file ("Save Genotype").
#include "calibration/core/nearest/observed.h"
#include "platform/settings_store.h"
#include "tool_common/ui/main_form_window.h"

#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolcommon
{
class HelpViewer;
}

namespace calibration::ui
{

class PrisalWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    // service: the program's desktop service, which opens links and asks for files.
    PrisalWindow(toolcommon::ProgramSettings &settings, platform::SettingsStore &store,
                 toolcommon::Desktop *service = nullptr);

    // A text from the user (caption, prompt, the text in and out); false when cancelled.
    // Unset: an input dialog. Tests answer here.
    std::function<bool(const QString &caption, const QString &prompt, QString &text)> askText;
    // Runs a modal dialog (the About box); unset: the dialog's own exec.
    std::function<int(QDialog &)> runDialog;
    ~PrisalWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings; }
    void showHelp(int tab) override;

    QTreeWidget *cropTree = nullptr;
    QTreeWidget *experimentTree = nullptr;
    QTableWidget *observedGrid = nullptr;    // "Observed Crop Data"
    QTableWidget *experimentGrid = nullptr;  // "Experiment"
    QTableWidget *coefficientGrid = nullptr; // "Estimated Coefficents"
    QTableWidget *filesGrid = nullptr;       // "Files"
    QRadioButton *euclidean = nullptr;
    QRadioButton *cosine = nullptr;
    QPushButton *initializeButton = nullptr;
    QPushButton *estimateButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPlainTextEdit *observedListing = nullptr;
    QPlainTextEdit *experimentListing = nullptr;
    QStackedWidget *pages = nullptr;
    // The folder of the work files (private to this run).
    QString workFolder() const { return m_work ? m_work->path() : QString(); }

public slots:
    void begin();      // "Start"
    void cropChosen(); // a node of the crop tree
    void treatmentChecked(QTreeWidgetItem *item);
    void initialize();   // "Initialize"
    void estimate();     // "Estimate"
    void saveGenotype(); // "Save Genotype"
    void measureChanged();
    void reportProblem();
    void showAbout();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildWorkPage();
    void buildMenus();
    void setWorkEnabled(bool enabled);
    void clearCells(bool observed, bool coefficients, bool experiment);
    void listExperiments();
    nearest::ObservedCells observedCells() const;
    QStringList coefficientTexts() const;

    toolcommon::ProgramSettings &m_settings;
    platform::SettingsStore &m_store;
    std::unique_ptr<QTemporaryDir> m_work;
    std::vector<nearest::ListedExperiment> m_experiments;
    QPointer<toolcommon::HelpViewer> m_help;
    QTabWidget *m_listings = nullptr;
};

} // namespace calibration::ui
