#pragma once
// The calibration wizard's window, shared by Virmel (GLUE in R) and Tandor (the outside
// calculator): pages "Open", "Model" (crop, cultivar, existing batch files, data folders),
// "Treatment" (the treatments that grow the cultivar) and "Run" (the run, its options and the
// batch file written).
#include "calibration/core/wizard/glue_run.h"
#include "calibration/core/wizard/selection.h"
#include "calibration/core/wizard/wizard_settings.h"
#include "tool_common/ui/main_form_window.h"

#include <QPointer>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace toolcommon
{
class HelpViewer;
}

namespace calibration::ui
{

class WizardWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    enum Page { OpenPage, ModelPage, TreatmentPage, RunPage };

    // service: the program's desktop service, which opens, starts and asks for files.
    WizardWindow(wizard::Tool tool, wizard::WizardSettings &settings,
                 platform::SettingsStore &store, toolcommon::Desktop *service = nullptr);
    ~WizardWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings.common; }
    void showHelp(int tab) override;

    Page page() const;
    // Runs the wizard's modal dialogs (prompt, setup); unset: the dialog's own exec. Tests
    // answer here.
    std::function<int(QDialog &)> runDialog;
    // The printer of File > Print (false when cancelled); unset: the print dialog.
    std::function<bool(QString &printer)> choosePrinter;
    const wizard::ToolNames &names() const { return m_names; }
    // The R program that runs scripts; empty when R is not installed.
    QString rscript;

    QComboBox *cropList = nullptr;        // "Select a Crop"
    QListWidget *cultivarList = nullptr;  // "Select a Cultivar to Calibrate"
    QListWidget *batchList = nullptr;     // existing batch files
    QListWidget *directoryList = nullptr; // "Data Directories"
    QTreeWidget *treatmentTree = nullptr;
    QTabWidget *modelTabs = nullptr;
    QTabWidget *runTabs = nullptr;
    QPushButton *goButton = nullptr;           // "&Go !"
    QPushButton *treatmentGo = nullptr;        // " &Go"
    QPushButton *useBatchButton = nullptr;     // "Use the QW cultivar control file"
    QPushButton *viewBatchButton = nullptr;    // "View the QW cultivar control file"
    QPushButton *runButton = nullptr;          // "&Run GLUE" / "&Run Morvit"
    QLineEdit *editFile = nullptr;             // "Edit File"
    QPlainTextEdit *batchText = nullptr;       // the batch file's text
    QSpinBox *runsBox = nullptr;               // "Runs" (Virmel)
    QComboBox *modeBox = nullptr;              // "Mode" (Virmel)
    QPushButton *coefficientsButton = nullptr; // "Cultivar Coefficients" (Virmel)
    QPushButton *developmentButton = nullptr;  // "Development"
    QPushButton *growthButton = nullptr;       // "Growth and Yield"
    QAction *runRAction = nullptr;             // "&Run R"
    QAction *presentationAction = nullptr;

public slots:
    void start();              // the start button of page "Open"
    void cropChanged();        // a crop chosen
    void buildTreatmentTree(); // "&Go !"
    void writeBatchFile();     // " &Go"
    void importBatchFile();    // "&Import V45 Batch File"
    void startOver();          // "&Start Over"
    void back();               // " &Back"
    void selectAll(bool checked);
    void scanMoreDirectories();
    void refreshVarieties();
    void useExistingBatch();  // "Use the QW cultivar control file"
    void viewExistingBatch(); // "View the QW cultivar control file"
    void run();               // "&Run GLUE" / "&Run Morvit"
    void explore();
    void configure();               // "&Configure"
    void printFile();               // "&Print"
    void quit();                    // "E&xit"
    void setUpGlue();               // "&Setup GLUE batch file"
    void runR();                    // "&Run R"
    void updateRunControl();        // "Update"
    void readRunControl();          // "&GLUE Parameters"
    void showCalibratedCultivar();  // "Cultivar Coefficients"
    void showPosterior(int number); // "Development" (1), "Growth and Yield" (2)
    void showCalculatorHelp();      // "&Morvit Help"
    void browseDocumentation();     // "&Documentation"
    void reportProblem();
    void showAbout();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildOpenPage();
    QWidget *buildModelPage();
    QWidget *buildTreatmentPage();
    QWidget *buildRunPage();
    void buildMenus();
    void formShow();
    void showPage(Page page);
    void information(const QString &text);
    void warning(const QString &text);
    bool ask(const QString &text);
    void report(const platform::Notices &problems);
    const wizard::CropEntry *currentCrop() const;
    QStringList protectedFolders() const;
    void cleanTheDirectory();
    void prepareBackup(bool &stop);
    void setOutputButtons();
    void loadBatchText(const QString &path);
    // The save dialog for a batch file, proposing the cultivar's name with the crop's extension;
    // the chosen name gets the extension when it has none. Empty when cancelled.
    QString chooseBatchFile(const wizard::CropEntry &crop, const QString &cultivar,
                            bool fromImport);
    void runOn(const QString &batchName, bool fromEditField);
    // Writes the work note naming the batch; false (the user told why) when it cannot.
    bool saveWorkNote(const QString &batchName);
    void runGlue(const QString &batchName);
    void runCalculator(const QString &batchName, bool writeNote);
    void calculatorEnded(const QString &name, const QString &batchName, int exitCode);
    int showModal(QDialog &dialog);
    void openText(const QString &path);

    wizard::Tool m_tool;
    const wizard::ToolNames &m_names;
    wizard::WizardSettings &m_settings;
    platform::SettingsStore &m_store;
    std::vector<wizard::CropEntry> m_crops;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_batchCaption = nullptr;
    QString m_lastSaved; // the file last chosen in a save dialog
    QString m_helpFile;
    bool m_shown = false;
    QPointer<toolcommon::HelpViewer> m_help;
};

} // namespace calibration::ui
