#pragma once
// The shell's main window: the crop tree, the experiments of the chosen crop with their
// treatments, the Data and Outputs pages, the preview pane, and the run commands.
#include "app_log.h"
#include "crop_table.h"
#include "data_lists.h"
#include "launcher.h"
#include "platform/notice.h"
#include "shell_context.h"
#include "shell_database.h"
#include "shell_settings.h"
#include "suite_profile.h"

#include "platform/settings_store.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolcommon
{
class AboutBox;
}

namespace shell
{

class DataPanel;
class MainMenu;
class SettingsDialog;
class ModelRunDialog;
class RunDebugDialog;
class PropertiesDialog;

struct MainFormOptions {
    QString programFolder;        // empty: the running program's folder
    QString suiteFolder;          // empty: found as every program finds it
    Launcher *launcher = nullptr; // empty: starts programs for real
};

class MainWindow : public QMainWindow, public platform::NoticeSink
{
    Q_OBJECT
public:
    explicit MainWindow(MainFormOptions options = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // platform::NoticeSink: the main window's message boxes and the application log.
    void notify(const platform::Notice &notice) override;
    bool ask(const platform::Notice &question) override;
    void log(const QString &text) override;
    // Shorthands for the window's own boxes.
    void information(const QString &text) { notify(platform::Notice::info(text)); }
    void warning(const QString &text) { notify(platform::Notice::warning(text)); }
    bool confirm(const QString &text) { return ask(platform::Notice::question(text)); }

    ProgramSettings &settings() { return m_settings; }
    CropTable &cropTable() { return m_table; }
    SuiteProfile &profile() { return m_profile; }
    ShellDatabase &database() { return m_database; }
    ModelRunDialog *simulationDialog() const { return m_modelExec; }
    QString currentTable() const { return m_expTableName; }
    QString currentFolder() const { return m_listFolder; }
    QString currentFile() const { return m_edit1; } // startFolderEdit
    bool runEnabled() const;
    const ShellContext &context() const { return m_context; }
    DataFolders &dataFolders() { return m_folders; }
    const CropTree &cropTreeData() const { return m_tree; }
    int currentEntryCode() const { return m_currentEntryCode; } // CurrentEntryCode
    // The main menu, tool bar launchers and buttons bar; other windows plug in through it.
    MainMenu *mainMenu() const { return m_menu; }
    // Writes the registry and the profile listing now (as closing does).
    void saveSettings();
    // Builds the shown crop's experiment list again from its folder.
    void reloadExperiments();
    // Long work on a worker thread behind a progress dialog with Cancel; what the work
    // reports reaches the window once it has ended. cancelled (may be null): Cancel pressed.
    using LongWork = std::function<platform::Status(platform::NoticeSink &, platform::Feedback &)>;
    platform::Status runLongWork(const QString &caption, const LongWork &work,
                                 bool *cancelled = nullptr);

    // Chooses a crop-table row (a crop or an application) as the crop tree does.
    bool selectTreeRow(int rowNumber);
    QString selectedNodeText() const;

    void LoadSkin(const QString &fileName);

    // ---- Data entries (main_form_data.cpp) ----
    // Opens an entry (a crop-table row: experiments, soil, weather, price, pest or
    // standard-data files) or a crop's genotype files in the data panel.
    void UpdateXFile(int entryCode);
    void UpdateGeneticsFile(int entryCode);
    // Builds again what the data panel shows for the entry opened last.
    void RefreshEntry();
    int CurrentEntryCode() const { return m_currentEntryCode; }
    // After commands that must make the next crop-tree click reload, even on the same node.
    void resetLastSelectorNode() { m_lastSelectorNode = 1000; }
    DataPanel *dataPanel() const { return m_dataPanel; }
    // Asks for a data folder that was not found, starting at the given folder; unset: the
    // folder dialog. Tests answer it.
    std::function<QString(const QString &start)> chooseDataFolder;

public slots:
    void LoadExpDataClick(int mode); // 0 Run, 1 Sensitivity, 2 Batch
    void RunAll();
    void LoadSensExpDataClick();
    void PlotOutputFiles(int source);
    void plotFile();
    void exitProgram();

    // ---- Settings dialog and About box (the menus connect to these slots) ----
public slots:
    void showSettingsDialog(); // "Configuration": the settings dialog, modal
    void showAboutBox();       // "&About...": the About box, modal

public:
    // Both are made at their first use and kept for the rest of the run.
    SettingsDialog *settingsDialog();
    toolcommon::AboutBox *aboutBox();

private:
    SettingsDialog *m_configuration = nullptr;
    toolcommon::AboutBox *m_about = nullptr;
    // ---- end of the settings dialog and About box ----

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildCropTree();
    void applyStoredLayout();
    void chooseRow(int rowNumber, const QString &folder = QString());
    void ExpListViewClick(QTreeWidgetItem *item, bool onCheckBox);
    void ExpListViewSpaceTap();
    void ExpListViewColumnClick(int column);
    void TreatmentListClickCheck();
    void fileListClick(QListWidget *list, QListWidgetItem *item);
    void showTreatments(QTreeWidgetItem *row, int action, bool sequence);
    void setRunEnabled(bool enabled);
    void setPageFilled(int page, bool filled);
    void loadPreview(const QString &path);
    void writeRegistry();

    // ---- Data entries (main_form_data.cpp) ----
    QWidget *createDataPanel(QWidget *experimentPages);
    void cropTreeClicked(QTreeWidgetItem *item);
    bool browseForFolder(QString &folder);
    void showDataPanelPage();
    DataPanel *m_dataPanel = nullptr; // dataPanel
    int m_lastSelectorNode = 1000;    // the crop-tree node clicked last

    MainFormOptions m_options;
    std::unique_ptr<Launcher> m_ownLauncher;
    ProgramSettings m_settings;
    CropTable m_table;
    CropTree m_tree;
    SuiteProfile m_profile;
    DataFolders m_folders;
    ShellDatabase m_database;
    std::unique_ptr<platform::SettingsStore> m_store;
    AppLog m_log;
    ShellContext m_context;

    RunDebugDialog *m_runDebug = nullptr;
    PropertiesDialog *m_properties = nullptr;
    ModelRunDialog *m_modelExec = nullptr;
    MainMenu *m_menu = nullptr;

    QSplitter *m_splitter = nullptr;
    QTreeWidget *m_cropTree = nullptr;   // cropTree
    QTabWidget *m_pages = nullptr;       // outer page book
    QTreeWidget *m_expList = nullptr;    // ExpListView
    QListWidget *m_treatments = nullptr; // TreatmentList
    QListWidget *m_dataList = nullptr;   // DataListBox
    QTabWidget *m_outputPages = nullptr;
    QListWidget *m_genericOutputs = nullptr; // genericOutputList
    QListWidget *m_outputList = nullptr;     // OutputListBox
    QPlainTextEdit *m_preview = nullptr;     // previewText
    QCheckBox *m_previewBox = nullptr;
    QWidget *m_previewPanel = nullptr;
    QToolButton *m_runButton = nullptr;     // runButton
    QAction *m_sensitivityAction = nullptr; // sensitivityAction
    QAction *m_batchAction = nullptr;       // batchAction
    QAction *m_sensitivityPopup = nullptr;  // experiment list popup "Sensitivity"
    QLabel *m_statusPanel = nullptr;        // statusPanel
    QProgressBar *m_gauge = nullptr;        // progressGauge

    QString m_expTableName;
    QString m_listFolder;
    QString m_edit1;
    int m_currentEntryCode = 0; // the crop-table row whose list is shown
    bool m_filling = false;
    bool m_mouseRelease = false; // a mouse release on the experiment list is being handled
    int m_releaseX = 0;
    bool m_shown = false;
};

} // namespace shell
