#pragma once
// The main window's commands: the main menu, the tool bar's launch buttons, the buttons bar
// and the software page. Every program and document goes out through the shell's Launcher.
// Windows that other parts of the shell supply are reached through setHandler; until their
// owner supplies one, the commands that open them are shown disabled.
#include "application_list.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace shell
{

class TMainForm;
class TButtonsBar;
class TApplicationsPage;
class THelpViewer;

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
    UpdateCO2,        // the CO2 record update
    FileVersion,      // file version window on path
    AppRestart,       // restarts the shell after the settings were written
    RefreshData,      // Refresh of a data list (tag = CurrentEntryCode)
    SelectorReset,    // forget the selector tree's last-clicked node (LastSelectorNode := 1000)
};

class TMainMenu : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int tag, const QString &path)>;

    explicit TMainMenu(TMainForm &form);
    ~TMainMenu() override;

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
    TButtonsBar *buttonsBar() const { return m_bar; }
    QWidget *softwarePage() const { return m_software; }
    // A new Applications page on the application list, for the settings dialog.
    TApplicationsPage *createApplicationsPage(QWidget *parent);
    QString helpFile() const { return m_helpFile; }
    QAction *action(const QString &objectName) const;

    // Dialogs of the Print command; tests answer here (the system dialogs when unset).
    std::function<bool(QString &printerName)> choosePrinter;
    std::function<QString(const QString &title, const QString &filter)> chooseFile;

    // Error handler of every Open start (result code, document name; either may be empty).
    void HandleError(quint32 &code, const QString &fileName);

public slots:
    // The commands, named as the main window has always named them.
    void Configuration1Click();
    void WeatherLST1Click();
    void ExperimentLST1Click();
    void SoilLST1Click();
    void ToolButton17Click();
    void Manager1Click();
    void Print1Click();
    void Background1Click(int tag);
    void Codes2Click();
    void dataMenuClick(int tag); // Soil1Click, Daily1Click, Seasonal3Click, Pests1Click
    void GeneticsMenuClick(int tag);
    void ExperimentMenuClick(int tag);
    void WebData1Click();
    void ModelMenuClick(int tag); // also SeaSeqMenuClick
    void ViewReadmefile1Click();
    void Documentation2Click(int tag);
    void HowtociteKAVEL1Click();
    void ViewKAVELv4License1Click();
    void Contents1Click();
    void SearchforHelpon1Click();
    void Searchhelpfor1Click();
    void InstallationHelp1Click();
    void FAQ1Click();
    void KAVEL4Powerpoint1Click();
    void Reportaproblem1Click();
    void CheckforUpdates1Click();
    void MIRTAhomepage1Click();
    void GetCO2File();
    void About1Click();
    void Experiment2Click();
    void Soilfile1Click();
    void Weatherfile1Click();
    void ExperimentalDataFile1Click();
    void ToolButton4Click();
    void ToolButton10Click();
    void spSkinButtonsBar1Sections0Click(int section, const QString &hint);
    void spSkinButtonsBar1Sections2Items2Click();
    void spSkinButtonsBar1Sections2Items3Click();
    void ToolButton2Click();
    void ViewFile1Click();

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

    TMainForm &m_form;
    ApplicationList m_applications;
    ApplicationsView m_view;
    std::map<ShellCommand, Handler> m_handlers;
    std::multimap<ShellCommand, QPointer<QAction>> m_hooked;
    QString m_helpFile;
    TButtonsBar *m_bar = nullptr;
    QWidget *m_software = nullptr;
    QTreeWidget *m_programList = nullptr;
    QPlainTextEdit *m_logMemo = nullptr;
    QPointer<THelpViewer> m_help;
};

} // namespace shell
