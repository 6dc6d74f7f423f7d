#pragma once
// Penvik's main window: the multiple-document frame with the File, Variable Selection, Options
// and Help menus, the status bar, the start-up load, File > Open and the ends of the program.
#include "graph_tool/core/program_state.h"
#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/selection_window.h"
#include "platform/db/database.h"
#include "platform/notice.h"
#include "tool_common/ui/desktop.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace firstfamily
{
class DocumentWindow;
class WaitWindow;
} // namespace firstfamily

namespace penvik
{

// The files chosen in the open dialog: their folder and names in order.
struct ChosenSelection {
    QString folder;
    QStringList names;
};

struct MainWindowServices {
    // The open dialog: start folder, initial names, filters (Qt form, first selected);
    // nothing when cancelled.
    std::function<std::optional<ChosenSelection>(QWidget *, const QString &, const QString &,
                                                 const QStringList &)>
        chooseFiles;
    // Step 9's file dialog for DATA.CDE: a file path, empty when cancelled.
    std::function<QString(QWidget *)> chooseDataCde;
    // The dialogs of a desktop service, which must outlive the set.
    static MainWindowServices standard(toolcommon::Desktop &desktop);
};

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Parts of services left unset ask desktop, the program's desktop service (none: a real
    // one of the window's own).
    MainWindow(ProgramState &state, MainWindowServices services = {},
               toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    // MDIForm_Load. False when the program must end (the message has been shown).
    bool load();

    ProgramState &state() { return m_state; }
    // The program's desktop service, for this window and the windows it opens.
    toolcommon::Desktop &desktop() { return m_desktop.get(); }
    QSqlDatabase database() const { return m_db.database(); }
    QMdiArea *workspace() const { return m_mdi; }
    QString outFilePattern() const { return m_outFilePattern; }
    // The open dialog's filters, in order.
    QStringList openFilters() const;
    SelectionWindow *selectionWindow() const { return m_selection; }
    QAction *fileOpenAction() const { return m_open; }
    QAction *selectionAction() const { return m_selectionAction; }
    bool endRequested() const { return m_endRequested; }

    // The main window's services to its child windows.
    void showBackground();
    void closeBackground();
    void closeSelection();
    void closeChart();
    // Shows the chart of the plot Next has just built.
    void showChart();
    QWidget *chartWindow() const { return m_chart; }
    // Reads a selection through the core's road; shows notices; shows Variable Selection.
    // callerEnds: set when the program must end.
    void readSelection(const QString &folder, const QStringList &names);
    // Reload Data: the open files read again, Variable Selection shown anew.
    void reloadData();
    // Long work over the temporary database (reading outputs, building a plot), run by a
    // progress dialog captioned with the please-wait text of kind. The work runs on a worker
    // with its own connection, inside one transaction and on a copy of the program state:
    // only when it ends without Cancel are the tables committed and the copy taken over.
    // False when it was cancelled or could not be committed (the reason has been shown).
    using Work = std::function<void(ProgramState &, const QSqlDatabase &, platform::Feedback &)>;
    bool runLongWork(WaitKind kind, const Work &work);

public slots:
    void openFiles();        // File > Open
    void showSelection();    // Variable Selection
    void showOptions();      // Options
    void showHelpContents(); // Help > Contents
    void showTechnicalSupport();
    void showAbout();
    void exitProgram(); // File > Exit

signals:
    // The program must end (caller-mode failure, missing Option.txt).
    void endProgram();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void updateFileMenu();
    void showNotices(const platform::Notices &notices);
    void savePosition();
    void requestEnd();

    toolcommon::HandedDesktop m_desktop;
    ProgramState &m_state;
    MainWindowServices m_services;
    platform::db::Connection m_db;
    QMdiArea *m_mdi;
    QAction *m_open = nullptr;
    QAction *m_selectionAction = nullptr;
    QAction *m_optionAction = nullptr;
    QLabel *m_statusText = nullptr;
    QLabel *m_dateText = nullptr;
    QLabel *m_timeText = nullptr;
    QString m_outFilePattern;
    QPointer<QMdiSubWindow> m_background;
    QPointer<SelectionWindow> m_selection;
    QPointer<QWidget> m_chart;
    QPointer<QWidget> m_splash;
    QPointer<QWidget> m_options;
    bool m_endRequested = false;
};

} // namespace penvik
