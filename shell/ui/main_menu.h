#pragma once
// The main window's commands: the main menu, the tool bar's launch buttons, the buttons bar
// and the software page. Every program and document goes out through the shell's Launcher.
// Windows that other parts of the shell supply are reached through setHandler; until their
// owner supplies one, the commands that open them are shown disabled.
#include "shell/core/application_list.h"
#include "shell/core/crop_table.h"
#include "shell/core/data_lists.h"
#include "shell/core/shell_database.h"
#include "shell/core/shell_settings.h"
#include "shell/core/suite_profile.h"
#include "shell/ui/shell_context.h"

#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace toolcommon
{
class HelpViewer;
}

namespace shell
{

class ButtonsBar;
class ApplicationsPage;

// Windows and commands owned elsewhere. The handler gets the item's tag and, where one goes
// with it, a path.
enum class ShellCommand {
    Configuration,    // the settings dialog
    About,            // the About box
    Background,       // background browser; tag 0 People, 1 Institutes, 2 Sites
    Codes,            // codes viewer
    DataEntry,        // opens a data row of the crop table (tag = row number 63 to 75)
    GeneticsEntry,    // a crop's genotype files (tag = crop row number)
    ExperimentEntry,  // Data > Experiment > crop (tag = crop row number)
    Documents,        // document browser; tag 0-5, path = the documentation folder
    OutputBrowser,    // the output file browser; path = DataPath when it is a folder
    Acknowledgements, // the consortium's acknowledgements window
    FileVersion,      // file version window on path
    AppRestart,       // restarts the shell after the settings were written
    RefreshData,      // Refresh of a data list (tag = CurrentEntryCode)
    SelectorReset,    // forget the selector tree's last-clicked node (LastSelectorNode := 1000)
};

// What the commands need of the window that carries them. The window is also where the
// commands' notices, questions and log lines go.
class MenuHost : public platform::NoticeSink
{
public:
    // The window the menus, tool bar and buttons bar belong to; dialogs are its children.
    virtual QMainWindow &window() = 0;
    virtual ProgramSettings &settings() = 0;
    virtual const ShellContext &context() const = 0;
    virtual CropTable &cropTable() = 0;
    virtual SuiteProfile &profile() = 0;
    virtual DataFolders &dataFolders() = 0;
    virtual ShellDatabase &database() = 0;
    virtual const CropTree &cropTreeData() const = 0;

    // Shorthands for the commonest notices.
    void information(const QString &text) { notify(platform::Notice::info(text)); }
    void warning(const QString &text) { notify(platform::Notice::warning(text)); }
    bool confirm(const QString &text) { return ask(platform::Notice::question(text)); }
    using LongWork = std::function<platform::Status(platform::NoticeSink &, platform::Feedback &)>;
    virtual platform::Status runLongWork(const QString &caption, const LongWork &work,
                                         bool *cancelled = nullptr) = 0;

    virtual void saveSettings() = 0;
    virtual void exitProgram() = 0;
    // The crop tree: choose a row's node (its experiments are shown), or only mark a node.
    virtual bool selectTreeRow(int rowNumber) = 0;
    virtual void markTreeNode(int position) = 0;
    virtual void reloadExperiments() = 0;
    // Brings a page of the main window's page book to the front; null: the Experiments page.
    virtual void showPage(QWidget *page) = 0;
    // The file the preview shows, the folder the lists show, the entry opened last.
    virtual QString currentFile() const = 0;
    virtual QString currentFolder() const = 0;
    virtual int currentEntryCode() const = 0;
};

class MainMenu : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int tag, const QString &path)>;

    explicit MainMenu(MenuHost &host);
    ~MainMenu() override;

    // Builds the menus into the menu bar and the launch buttons into the tool bar (before the
    // Run button that is already there).
    void buildMenus(QMenuBar *bar, QToolBar *tools);
    // The button row under the experiment list.
    QWidget *experimentButtons();
    // Start-up: the user's programs, the check against the disk, the buttons bar (docked on
    // the left of the form) and the software page (a page of pages).
    void loadApplications(QTabWidget *pages);
    // Before the registry is written: the user's programs of the application list.
    void storeApplications(ProgramSettings &settings) const;

    // Supplies the window or command of another part; its menu items become enabled.
    void setHandler(ShellCommand command, Handler handler);
    bool hasHandler(ShellCommand command) const;

    ApplicationList &applications() { return m_applications; }
    const ApplicationsView &applicationsView() const { return m_view; }
    ButtonsBar *buttonsBar() const { return m_bar; }
    QWidget *softwarePage() const { return m_software; }
    // A new Applications page on the application list, for the settings dialog.
    ApplicationsPage *createApplicationsPage(QWidget *parent);
    QString helpFile() const { return m_helpFile; }
    QAction *action(const QString &objectName) const;

    // Dialogs of the Print command; tests answer here (the system dialogs when unset).
    std::function<bool(QString &printerName)> choosePrinter;
    std::function<QString(const QString &title, const QString &filter)> chooseFile;
    // Whether the print command is installed (tests answer; unset: the search path).
    std::function<bool(const QString &program)> printProgramFound;

    // Tests answer the batch file utility's dialog here (true: OK); unset, it is shown.
    std::function<bool(class RunDebugDialog &)> showBatchDialog;

    // Error handler of every Open start (result code, document name; either may be empty).
    void HandleError(quint32 &code, const QString &fileName);
    // Opens a document or folder with its application; a failure goes to HandleError.
    void openPath(const QString &path) { openDocument(path, false, QString()); }

public slots:
    // The menu commands.
    void configurationCommand();
    void listWeatherFiles();
    void listExperimentFiles();
    void listSoilFiles();
    void updateAllLists();
    void managerCommand();
    void printCommand();
    void backgroundCommand(int tag);
    void codesCommand();
    void dataMenuCommand(int tag); // soilCommand, dailyCommand, seasonalCommand3, pestsCommand
    void geneticsMenuCommand(int tag);
    void experimentMenuCommand(int tag);
    void webDataCommand();
    void modelMenuCommand(int tag); // also the seasonal and sequence models
    void viewReadMeCommand();
    void documentationCommand(int tag);
    void howToCiteCommand();
    void whatIsKavelCommand(); // second build
    void viewLicenseCommand();
    void contentsCommand();
    void findHelpCommand();
    void searchHelpCommand();
    void installationHelpCommand();
    void inputFileExampleCommand(); // second build
    void sendBehindInSecondBuild();
    void faqCommand();
    void presentationCommand();
    void reportProblemCommand();
    void checkForUpdatesCommand();
    void homePageCommand();
    void GetCO2File();
    void aboutCommand();
    void experimentCommand();
    void newSoilFileCommand();
    void newWeatherFileCommand();
    void newObservedDataFileCommand();
    void openFileManager();
    void browseOutputFiles();
    void buttonsBarItemClicked(int section, const QString &hint);
    void showAcknowledgements();
    void showLogFile();
    void refreshExperiments();
    void viewFileCommand();
    // Edit on the Experiments and Data pages and the lists' pop-up: the file chosen last.
    void editFileCommand();
    // The batch file utility: Batch chooses a file; a recent entry runs its file again.
    void runBatchFileCommand();
    void runRecentBatchFile(const QString &file);

    // The documentation folder of a Documentation item's tag.
    QString documentationFolder(int tag) const;

private:
    QAction *addAction(QMenu *menu, const QString &text, const QString &name,
                       std::function<void()> run);
    QAction *addHookedAction(QMenu *menu, const QString &text, const QString &name,
                             ShellCommand command, std::function<void()> run);
    void buildCropMenu(QMenu *menu, const QString &prefix, int lastRow, bool skipFallow,
                       const std::function<void(int)> &run, ShellCommand command, bool hooked);
    void updateCropMenus();
    void syncUtilityItems();
    void updateLists(const std::vector<std::pair<int, std::vector<int>>> &groups);
    void highlightNode(int position);
    void openDocument(const QString &path, bool reportMissingFile, const QString &missingText);
    void openLink(const QString &link);
    void runProgram(const QString &program, const QStringList &arguments, const QString &folder);
    QString editorProgram(int editor) const;
    void showHelp(int tab);
    void call(ShellCommand command, int tag = 0, const QString &path = {});
    void runBatchFile(const QString &file, bool chosen);
    void fillRecentBatchMenu();

    MenuHost &m_form;
    ApplicationList m_applications;
    ApplicationsView m_view;
    std::map<ShellCommand, Handler> m_handlers;
    std::multimap<ShellCommand, QPointer<QAction>> m_hooked;
    QString m_helpFile;
    ButtonsBar *m_bar = nullptr;
    QWidget *m_software = nullptr;
    QTreeWidget *m_programList = nullptr;
    QPlainTextEdit *m_logMemo = nullptr;
    QPointer<toolcommon::HelpViewer> m_help;
    QPointer<QMenu> m_recentBatch;
};

} // namespace shell
