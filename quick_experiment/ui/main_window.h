#pragma once
// Halvo's main window: the MDI frame whose work area holds the experiment windows, with the
// background window while none is open; the File menu's New, Open, Close, Save and Exit, the
// experiment commands, and Help. The experiment's values live in one QuickState beside the
// database; the details window edits them through the details model.
#include "quick_experiment/core/details/details.h"
#include "quick_experiment/core/file_writer/save.h"
#include "quick_experiment/core/file_writer/state.h"
#include "quick_experiment/core/management/environment.h"
#include "quick_experiment/core/management/management.h"
#include "quick_experiment/core/reader/reader.h"
#include "quick_experiment/core/startup/startup.h"
// Held by guarded pointers, whose accessors below need the full types.
#include "quick_experiment/ui/preview_window.h"
#include "quick_experiment/ui/results_window.h"

#include "formats/soil/soil_file.h"
#include "platform/db/database.h"
#include "tool_common/ui/desktop.h"

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QMdiArea;
class QMdiSubWindow;

namespace firstfamily
{
class DocumentWindow;
}

namespace halvo::ui
{

class SplashWindow;
class ExperimentDetailsWindow;
class SupportWindows;
class ManagementWindow;
class EnvironmentWindow;
class PreviewWindow;
class ResultsWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // desktop: the program's desktop service; none, a real one of the window's own.
    MainWindow(QString programFolder, QString suiteFolder, startup::CommandLine commandLine,
               toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    QMdiArea *workArea() const { return m_area; }
    firstfamily::DocumentWindow *background() const { return m_background; }
    QAction *newAction() const { return m_new; }
    QAction *openAction() const { return m_open; }
    QAction *closeAction() const { return m_close; }
    QAction *saveAction() const { return m_save; }
    QAction *previewAction() const { return m_preview; }
    QAction *printAction() const { return m_print; }
    QAction *exitAction() const { return m_exit; }
    QAction *environmentAction() const { return m_environment; }
    QAction *managementAction() const { return m_management; }
    QAction *simulateAction() const { return m_simulate; }
    QAction *helpAction() const { return m_help; }
    QAction *supportAction() const { return m_support; }
    QAction *aboutAction() const { return m_about; }
    // The start file, kept for File > Open.
    bool openOnStart() const { return m_commandLine.openOnStart; }
    QString startFilePath() const { return m_commandLine.startFilePath; }
    const QString &suiteFolder() const { return m_suite; }

    QSqlDatabase database() const { return m_connection.database(); }
    writer::QuickState &state() { return m_state; }
    details::ExperimentDetails &details() { return *m_details; }
    ExperimentDetailsWindow *detailsWindow() const { return m_detailsWindow; }
    bool experimentOpen() const { return m_experimentOpen; }
    // The experiment differs from what Open, New or the last Save left.
    bool isChanged();

    // File > Open's chooser (tests give their own): the file, or empty for Cancel.
    void setFileChooser(std::function<QString(const QString &folder)> chooser)
    {
        m_chooser = std::move(chooser);
    }
    // Where the About window's logos send their addresses (tests give their own).
    void setOpener(std::function<bool(const QUrl &)> opener);

    // The commands. Each reports through message boxes and returns whether it went through.
    bool openExperiment(const QString &path);
    bool openWithChooser();
    bool newExperiment();
    writer::SaveResult::Outcome save();
    bool closeExperiment();
    bool exitProgram();
    // Opens the command line's file once, as the program starts.
    void openStartFile();
    void showHelp();
    // Help > About: the splash window in About mode.
    SplashWindow *showAbout();
    // The Management and Environmental Modifications menus. Each closes the other editor
    // first (through its OK); null when that refused or the editor could not open.
    ManagementWindow *showManagement();
    EnvironmentWindow *showEnvironment();
    ManagementWindow *managementWindow() const { return m_managementWindow; }
    EnvironmentWindow *environmentWindow() const { return m_environmentWindow; }
    // Closes the open editor windows through their OK; false when one refused.
    bool closeEditors();

    // Simulate: the checks, Save, the batch files and the model on a worker with a please-wait
    // window; the results window when the model wrote its summary. Returns the results window.
    ResultsWindow *simulate();
    ResultsWindow *resultsWindow() const { return m_resultsWindow; }
    // File > Print Preview and File > Print (printTo prints without the printer dialog).
    PreviewWindow *showPreview();
    PreviewWindow *previewWindow() const { return m_previewWindow; }
    void print();
    bool printTo(QPrinter &printer);
    // How the results window starts the graph program (tests give their own).
    void setGraphStarter(std::function<bool(const QString &, const QStringList &)> starter)
    {
        m_graphStarter = std::move(starter);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool rebuild();
    void setExperimentOpen(bool open);
    void showDetails(const details::Boxes &boxes);
    void showReport(const reader::ReadReport &report);
    void takeSnapshot();
    void saveWindowPlace();
    // Asks the question and saves on Yes: false when the command must stop.
    bool askToSave(const QString &question);
    void discardExperiment();
    QString captionSuffix() const;
    void recaptionWindows();
    void closeRunWindows();
    QMdiSubWindow *addEditor(QWidget *window);

    toolcommon::HandedDesktop m_desktop;
    QString m_programFolder;
    QString m_suite;
    startup::CommandLine m_commandLine;
    QMdiArea *m_area;
    firstfamily::DocumentWindow *m_background;
    QAction *m_new, *m_open, *m_close, *m_save, *m_preview, *m_print, *m_exit, *m_environment,
        *m_management, *m_simulate, *m_help, *m_support, *m_about;
    std::function<bool(const QUrl &)> m_opener;
    std::function<QString(const QString &)> m_chooser;
    SupportWindows *m_supportWindows;

    platform::db::Connection m_connection;
    writer::QuickState m_state;
    soilfile::Document m_soils;
    std::unique_ptr<details::ExperimentDetails> m_details;
    ExperimentDetailsWindow *m_detailsWindow = nullptr;
    QMdiSubWindow *m_detailsSub = nullptr;
    bool m_experimentOpen = false;
    bool m_exiting = false;
    bool m_saved = false; // saved since it was opened or begun
    QByteArray m_snapshot;
    std::unique_ptr<management::ManagementEditor> m_managementEditor;
    std::unique_ptr<management::EnvironmentEditor> m_environmentEditor;
    ManagementWindow *m_managementWindow = nullptr;
    EnvironmentWindow *m_environmentWindow = nullptr;
    // Guarded pointers: these windows close themselves, and the main window's own teardown
    // deletes them after its members are gone, so no destroyed() handler may run on it.
    QPointer<PreviewWindow> m_previewWindow;
    QPointer<ResultsWindow> m_resultsWindow;
    std::function<bool(const QString &, const QStringList &)> m_graphStarter;
};

} // namespace halvo::ui
