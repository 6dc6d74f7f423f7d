#pragma once
// The shell's main window: the crop tree, the experiments of the chosen crop with their
// treatments, the Data and Outputs pages, the preview pane, and the run commands. The start-up
// steps run headless (ShellStartup); the pages are widgets of their own.
#include "platform/notice.h"
#include "shell/core/crop_table.h"
#include "shell/core/data_lists.h"
#include "shell/core/shell_database.h"
#include "shell/core/shell_settings.h"
#include "shell/core/shell_startup.h"
#include "shell/core/suite_profile.h"
#include "shell/ui/app_log.h"
#include "shell/ui/launcher.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/shell_context.h"
#include "tool_common/core/version_block.h"

#include "platform/settings_store.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QStackedWidget;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidgetItem;

namespace toolcommon
{
class AboutBox;
}

namespace shell
{

class CropTreeView;
class DataFilesPage;
class DataPanel;
class ExplorerView;
class FileCheckList;
class ExperimentBrowser;
class OutputsPage;
class SettingsDialog;
class ModelRunDialog;
class RunDebugDialog;
class PropertiesDialog;

struct MainFormOptions {
    QString programFolder;        // empty: the running program's folder
    QString suiteFolder;          // empty: found as every program finds it
    Launcher *launcher = nullptr; // empty: starts programs for real
    // Asks for the suite folder when none is found (tests answer it); unset: a folder dialog.
    std::function<QString()> chooseSuiteFolder;
    // Runs before the window's first message box (main closes the splash window with it, so
    // the splash never covers a dialog).
    std::function<void()> beforeFirstDialog;
    // Which of the two builds of the shell runs.
    Edition edition = Edition::First;
};

class MainWindow : public QMainWindow, public MenuHost
{
    Q_OBJECT
public:
    explicit MainWindow(MainFormOptions options = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // platform::NoticeSink: the main window's message boxes and the application log.
    void notify(const platform::Notice &notice) override;
    bool ask(const platform::Notice &question) override;
    void log(const QString &text) override;

    // MenuHost
    QMainWindow &window() override { return *this; }
    ProgramSettings &settings() override { return m_settings; }
    const ShellContext &context() const override { return m_context; }
    CropTable &cropTable() override { return m_table; }
    SuiteProfile &profile() override { return m_profile; }
    DataFolders &dataFolders() override { return m_folders; }
    ShellDatabase &database() override { return m_database; }
    const CropTree &cropTreeData() const override { return m_tree; }
    // Writes the registry and the profile listing now (as closing does).
    void saveSettings() override;
    // Builds the shown crop's experiment list again from its folder.
    void reloadExperiments() override;
    // Long work on a worker thread behind a progress dialog with Cancel; what the work
    // reports reaches the window once it has ended. cancelled (may be null): Cancel pressed.
    platform::Status runLongWork(const QString &caption, const LongWork &work,
                                 bool *cancelled = nullptr) override;
    // Chooses a crop-table row (a crop or an application) as the crop tree does.
    bool selectTreeRow(int rowNumber) override;
    void markTreeNode(int position) override;
    void showPage(QWidget *page) override;
    QString currentFile() const override { return m_currentFile; } // startFolderEdit
    QString currentFolder() const override { return m_listFolder; }
    int currentEntryCode() const override { return m_currentEntryCode; } // CurrentEntryCode

    ModelRunDialog *simulationDialog() const { return m_modelExec; }
    QString currentTable() const;
    bool runEnabled() const;
    // The start-up's verdict on the suite folder.
    const SuiteFolderCheck &suiteCheck() const { return m_suiteCheck; }
    // The main menu, tool bar launchers and buttons bar; other windows plug in through it.
    MainMenu *mainMenu() const { return m_menu; }
    QString selectedNodeText() const;
    // The crop whose experiments the list shows (the tree's selection while none is shown);
    // empty when the list's table belongs to no crop.
    QString listedCropName() const;

    void LoadSkin(const QString &fileName);

    // ---- Data entries (main_window_data.cpp) ----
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
    // The data panel's explorer view, and the box that swaps it with the table view.
    ExplorerView *explorerView() const { return m_explorer; }
    void swapDataView(bool explorer);
    // The file-version window on a file (interactive: shown, and a file without version data
    // reported); what it shows of the file.
    toolcommon::FileVersionSummary showFileVersion(const QString &file, bool interactive);
    // Asks for a data folder that was not found, starting at the given folder; unset: the
    // folder dialog. Tests answer it.
    std::function<QString(const QString &start)> chooseDataFolder;
    // Tests look at the windows of the menu commands here instead of them being run modally.
    std::function<void(QDialog &)> showCommandWindow;

public slots:
    // ---- Run commands (main_window_commands.cpp) ----
    void loadExperimentData(int mode); // 0 Run, 1 Sensitivity, 2 Batch
    void RunAll();
    void loadSensitivityExperimentData();
    void PlotOutputFiles(int source);
    void plotFile();
    void exitProgram() override;

    // ---- Settings dialog and About box (the menus connect to these slots) ----
    void showSettingsDialog(); // "Configuration": the settings dialog, modal
    void showAboutBox();       // "&About...": the About box, modal

public:
    // Both are made at their first use and kept for the rest of the run.
    SettingsDialog *settingsDialog();
    toolcommon::AboutBox *aboutBox();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pages of the experiment browser.
    enum BrowserPage { PageExperiments, PageData, PageOutputs };
    void start();
    void buildWindow();
    QWidget *buildPages();
    void applyStoredLayout();
    // The window's place and size and the splitters' sizes, kept from run to run.
    void storePlacement();
    void restorePlacement();
    void limitToDesktop();
    // keepTicks: the same crop's list read again keeps the user's ticks (Refresh, after a run).
    void chooseRow(int rowNumber, const QString &folder = QString(), bool keepTicks = false);
    // After a model run: the lists read again, ticks and the chosen experiment kept.
    void refreshAfterRun();
    void clearExperimentPages();
    void experimentShown(const QString &path, const ShellDatabase::ExperimentFiles &files);
    void previewFile(const QString &path);
    void explorerFileClicked(const QString &path);
    // Handlers of the menu commands that open windows of their own.
    void connectCommandWindows();
    void runCommandWindow(QDialog &window);
    // View on the Data and Outputs pages: every ticked file that exists, in list order.
    void viewFiles(const FileCheckList *list);
    void setRunEnabled(bool enabled);
    void setPageFilled(int page, bool filled);
    void loadPreview(const QString &path);
    void writeRegistry();

    // ---- Data entries (main_window_data.cpp) ----
    QWidget *createDataPanel(QWidget *experimentPages);
    void cropTreeClicked(QTreeWidgetItem *item);
    bool browseForFolder(QString &folder);
    void showDataPanelPage();
    DataPanel *m_dataPanel = nullptr; // dataPanel
    ExplorerView *m_explorer = nullptr;
    QStackedWidget *m_dataViews = nullptr; // the table view, then the explorer view
    QGroupBox *m_dataBox = nullptr;        // "Data - Table View" / "Data - Explorer View"
    QCheckBox *m_swapBox = nullptr;        // "Swap View Syles"
    int m_lastSelectorNode = 1000;         // the crop-tree node clicked last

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
    SuiteFolderCheck m_suiteCheck;

    RunDebugDialog *m_runDebug = nullptr;
    PropertiesDialog *m_properties = nullptr;
    ModelRunDialog *m_modelExec = nullptr;
    MainMenu *m_menu = nullptr;
    SettingsDialog *m_configuration = nullptr;
    toolcommon::AboutBox *m_about = nullptr;

    QSplitter *m_splitter = nullptr;
    CropTreeView *m_cropTree = nullptr;
    QTabWidget *m_pages = nullptr; // experimentPages
    ExperimentBrowser *m_experiments = nullptr;
    DataFilesPage *m_dataPage = nullptr;
    OutputsPage *m_outputs = nullptr;
    QPlainTextEdit *m_preview = nullptr; // previewText
    QCheckBox *m_previewBox = nullptr;
    QWidget *m_previewPanel = nullptr;
    QToolButton *m_runButton = nullptr;     // runButton
    QAction *m_sensitivityAction = nullptr; // sensitivityAction
    QAction *m_batchAction = nullptr;       // batchAction
    QLabel *m_statusPanel = nullptr;        // statusPanel
    QProgressBar *m_gauge = nullptr;        // progressGauge

    QString m_listFolder;
    QString m_currentFile;
    int m_currentEntryCode = 0; // the crop-table row whose list is shown
    bool m_shown = false;
    bool m_dialogShown = false; // beforeFirstDialog has run
};

} // namespace shell
