/*
 * Builds the MDI frame with its menus and runs the commands that open, begin, save, close and
 * leave an experiment. Open and New rebuild the database, let the reader fill it and m_state, load
 * the details window and take a snapshot last; later edits are found by comparing against that
 * snapshot. Close and exit first make open editors store their edits, then ask about saving, and
 * only then drop the experiment or the window. setExperimentOpen() is the one place that switches
 * between the two menu states, so the commands go through it.
 */
#include "quick_experiment/ui/main_window.h"

#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/reader/reader.h"
#include "quick_experiment/core/simulation/simulation.h"
#include "quick_experiment/ui/database_rebuild.h"
#include "quick_experiment/ui/details_window.h"
#include "quick_experiment/ui/editor_window.h"
#include "quick_experiment/ui/email_window.h"
#include "quick_experiment/ui/environment_window.h"
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/preview_window.h"
#include "quick_experiment/ui/results_window.h"
#include "quick_experiment/ui/splash_window.h"
#include "quick_experiment/ui/strings.h"

#include "platform/settings_store.h"
#include "platform/suite_folder.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/help_viewer.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>

namespace halvo::ui
{

namespace
{

// The number serves twice: it picks the caption from the string table and stays on the action as
// its "tag" property. The object name is how an action can be found from outside. The shortcut is
// set only when one is given, so the Help items have none.
QAction *item(QMenu *menu, QObject *owner, const char *name, int number, const QString &design,
              const QKeySequence &keys = {})
{
    auto *action = menu->addAction(text(number, design));
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("tag", number);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    (void)owner;
    return action;
}

const char *kDoYouSave = "Do you want to save the file?"; // 3224
// Asked when the program ends, through Exit or the window's close box. It is shown as it stands,
// while kDoYouSave goes through the string table.
const char *kSaveBeforeClosing = "Do you want to save the file before closing?";

} // namespace

MainWindow::MainWindow(QString programFolder, QString suiteFolder, startup::CommandLine commandLine,
                       toolcommon::Desktop *desktop, QWidget *parent)
    : QMainWindow(parent), m_desktop(desktop), m_programFolder(std::move(programFolder)),
      m_suite(std::move(suiteFolder)), m_commandLine(std::move(commandLine))
{
    setObjectName(QStringLiteral("HalvoMainWindow"));
    setWindowTitle(text(number::kProgramName, QStringLiteral("Halvo")));
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("workArea"));
    setCentralWidget(m_area);
    // A plain child of the viewport, not a sub-window: it is missing from subWindowList(), so
    // discardExperiment() does not close it along with the experiment's windows.
    m_background = new firstfamily::DocumentWindow(QStringLiteral("Halvo"), m_area->viewport());
    m_background->setObjectName(QStringLiteral("backgroundWindow"));
    m_background->show();
    // The viewport's resize events reach eventFilter() only through this; without it the
    // background would keep its old place when the work area changes size.
    m_area->viewport()->installEventFilter(this);

    QMenu *file = menuBar()->addMenu(text(4000, QStringLiteral("&File")));
    file->setObjectName(QStringLiteral("fileMenu"));
    file->addSeparator();
    m_new = item(file, this, "newAction", 4001, QStringLiteral("&New"),
                 QKeySequence(Qt::CTRL | Qt::Key_N));
    m_open = item(file, this, "openAction", 4002, QStringLiteral("&Open"),
                  QKeySequence(Qt::CTRL | Qt::Key_O));
    m_close = item(file, this, "closeAction", 4003, QStringLiteral("&Close"),
                   QKeySequence(Qt::CTRL | Qt::Key_L));
    file->addSeparator();
    m_save = item(file, this, "saveAction", 4004, QStringLiteral("&Save"),
                  QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    m_preview = item(file, this, "previewAction", 4006, QStringLiteral("Print Pre&view"),
                     QKeySequence(Qt::CTRL | Qt::Key_W));
    file->addSeparator();
    m_print = item(file, this, "printAction", 4007, QStringLiteral("&Print"),
                   QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    m_exit = item(file, this, "exitAction", 4008, QStringLiteral("E&xit"),
                  QKeySequence(Qt::CTRL | Qt::Key_Z));
    file->addSeparator();
    m_environment = menuBar()->addAction(text(4014, QStringLiteral("Environmental Modifications")));
    m_environment->setObjectName(QStringLiteral("environmentAction"));
    m_management = menuBar()->addAction(text(4020, QStringLiteral("Management")));
    m_management->setObjectName(QStringLiteral("managementAction"));
    m_simulate = menuBar()->addAction(text(4183, QStringLiteral("Simulate")));
    m_simulate->setObjectName(QStringLiteral("simulateAction"));
    QMenu *help = menuBar()->addMenu(text(4060, QStringLiteral("&Help")));
    help->setObjectName(QStringLiteral("helpMenu"));
    m_help = item(help, this, "helpAction", 3236, QStringLiteral("Contents"));
    m_support = item(help, this, "supportAction", 3239, QStringLiteral("Technical Support"));
    m_about = item(help, this, "aboutAction", 3238, QStringLiteral("About Halvo"));

    connect(m_new, &QAction::triggered, this, [this] { newExperiment(); });
    connect(m_open, &QAction::triggered, this, [this] { openWithChooser(); });
    connect(m_close, &QAction::triggered, this, [this] { closeExperiment(); });
    connect(m_save, &QAction::triggered, this, [this] { save(); });
    connect(m_exit, &QAction::triggered, this, [this] { exitProgram(); });
    connect(m_help, &QAction::triggered, this, &MainWindow::showHelp);
    connect(m_about, &QAction::triggered, this, [this] { showAbout(); });
    connect(m_management, &QAction::triggered, this, [this] { showManagement(); });
    connect(m_simulate, &QAction::triggered, this, [this] { simulate(); });
    connect(m_preview, &QAction::triggered, this, [this] { showPreview(); });
    connect(m_print, &QAction::triggered, this, &MainWindow::print);
    connect(m_environment, &QAction::triggered, this, [this] { showEnvironment(); });
    toolcommon::Desktop *service = &m_desktop.get();
    // The lambda keeps a bare pointer to the service that m_desktop gives, so a copy of m_opener
    // must not be called after that service is gone.
    m_opener = [service](const QUrl &url) { return service->openLink(url); };
    m_supportWindows = new SupportWindows(this, m_opener);
    connect(m_support, &QAction::triggered, this, [this] { m_supportWindows->showContacts(); });

    // The database lives beside the program; Open and New build it afresh.
    m_connection.open(db::TempDbPath(m_programFolder),
                      platform::db::Connection::Mode::CreateIfMissing, true);
    // Made after the connection is open, because it takes the database handle. It also gets
    // m_state and the address of m_soils, so both must stay the same objects for as long as the
    // model lives; their contents may be replaced.
    m_details =
        std::make_unique<details::ExperimentDetails>(m_connection.database(), m_state, &m_soils);
    // Needs all the actions and the background window to exist, so it comes after they are built.
    setExperimentOpen(false);
    // The program fills the screen (main.cpp also maximises it, where a window manager can).
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
}

MainWindow::~MainWindow() = default;

// New and Open work only while no experiment is open, the other experiment commands only while one
// is. An experiment must therefore be closed before the menu lets another begin.
void MainWindow::setExperimentOpen(bool open)
{
    m_experimentOpen = open;
    m_saved = false; // Open, New and Close begin an experiment not saved yet
    m_new->setEnabled(!open);
    m_open->setEnabled(!open);
    m_save->setEnabled(open);
    m_close->setEnabled(open);
    m_exit->setEnabled(true);
    for (QAction *a : {m_preview, m_print, m_environment, m_management, m_simulate})
        a->setEnabled(open);
    m_support->setEnabled(true);
    // The background and an open experiment take turns in the work area.
    m_background->setVisible(!open);
}

// Fills the database anew for Open and New. On failure m_soils keeps its former content, and the
// caller stops before the reader runs.
bool MainWindow::rebuild()
{
    BuiltDatabase built = rebuildDatabase(this, m_desktop.get(), m_connection.database(), m_suite,
                                          platform::driveRoot(m_suite));
    if (!built.status)
        return false;
    // Moves the new soils into the existing member rather than replacing the object, so the
    // pointer held by the details model stays valid.
    m_soils = std::move(built.soilDocument);
    return true;
}

// Shows one box per message, in the report's order, and the notice about dropped lines last. A
// report with no messages and an empty notice shows nothing.
void MainWindow::showReport(const reader::ReadReport &report)
{
    for (const reader::Message &m : report.messages)
        toolcommon::messageBox(this,
                               m.icon == reader::Message::Icon::Warning ? QMessageBox::Warning
                                                                        : QMessageBox::NoIcon,
                               m.text);
    if (const QString notice = report.droppedLinesNotice(); !notice.isEmpty())
        toolcommon::messageBox(this, QMessageBox::Warning, notice);
}

void MainWindow::showDetails(const details::Boxes &boxes)
{
    // Created on first need and then reused by later calls, such as the one after a save, until
    // discardExperiment() clears both pointers.
    if (!m_detailsWindow) {
        m_detailsWindow = new ExperimentDetailsWindow(*m_details, m_programFolder);
        connect(m_detailsWindow, &ExperimentDetailsWindow::captionChanged, this,
                &MainWindow::recaptionWindows);
        m_detailsSub = m_area->addSubWindow(
            m_detailsWindow, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // Closing the sub-window then hides it rather than deleting it, so m_detailsSub and
        // m_detailsWindow do not dangle.
        m_detailsSub->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_detailsWindow->showBoxes(boxes);
    m_detailsSub->move(0, 0);
    m_detailsSub->show();
    // Shrinks only. A window 900 by 700 in a work area of 1000 by 600 becomes 900 by 600.
    m_detailsSub->resize(m_detailsSub->size().boundedTo(m_area->viewport()->size()));
    m_detailsWindow->show();
}

// Must run after the boxes are loaded and shown. Taken earlier, the changes made by loading would
// count as the user's edits.
void MainWindow::takeSnapshot()
{
    m_snapshot = details::changeSnapshot(database(), m_state, m_details->boxes());
}

// Compares a fresh snapshot with the stored one, so an edit that is undone by hand counts as no
// change. With no experiment open the answer is false.
bool MainWindow::isChanged()
{
    return m_experimentOpen &&
           details::changeSnapshot(database(), m_state, m_details->boxes()) != m_snapshot;
}

bool MainWindow::openExperiment(const QString &path)
{
    // The wait cursor covers the rebuild and the read only. It is restored before any message box,
    // which would otherwise appear under an hourglass.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool built = rebuild();
    reader::CommandResult r;
    if (built)
        r = reader::OpenExperiment(database(), m_state, m_programFolder, m_suite, path);
    QApplication::restoreOverrideCursor();
    if (!built)
        return false;
    // Failed ends here with the status text. NoTreatments goes on to the report, because its
    // explanation is among the report's messages.
    if (r.outcome == reader::CommandResult::Outcome::Failed) {
        toolcommon::messageBox(this, QMessageBox::Warning, r.status.describe());
        return false;
    }
    // The refusal of a file without treatments names the file it refuses.
    if (r.outcome == reader::CommandResult::Outcome::NoTreatments)
        for (reader::Message &m : r.report.messages)
            if (m.text == QLatin1String(reader::text::kTreatmentMissing))
                m.text += QLatin1Char('\n') + QDir::toNativeSeparators(path);
    showReport(r.report);
    if (r.outcome == reader::CommandResult::Outcome::NoTreatments) {
        // The refused file has already been read into the state and the database, so both are
        // emptied again and the menus return to the state without an experiment.
        discardExperiment();
        return false;
    }
    showDetails(m_details->load());
    setExperimentOpen(true);
    takeSnapshot();
    return true;
}

bool MainWindow::openWithChooser()
{
    // The chooser starts in the work folder if that holds at least one file, otherwise in the
    // suite folder. Sub-folders alone do not count as files.
    const QString work = startup::workFolder(m_suite);
    const bool workHasFiles = !QDir(work).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
    const QString folder = workHasFiles ? work : m_suite;
    const QString chosen = m_chooser
                               ? m_chooser(folder)
                               : m_desktop.get().openFileName(this, QString(), folder,
                                                              QStringLiteral("FILEX (*.*x *.*X)"));
    // An empty or blank answer means Cancel. Surrounding blanks are cut from a real path before it
    // is opened.
    if (chosen.trimmed().isEmpty())
        return false;
    return openExperiment(chosen.trimmed());
}

void MainWindow::openStartFile()
{
    if (!m_commandLine.openOnStart)
        return;
    // Cleared before the attempt, so a start file that fails to open is not tried again. The path
    // itself stays readable through startFilePath().
    m_commandLine.openOnStart = false; // the start file is taken once
    openExperiment(m_commandLine.startFilePath);
}

bool MainWindow::newExperiment()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool built = rebuild();
    reader::CommandResult r;
    if (built)
        r = reader::NewExperiment(database(), m_state, m_programFolder);
    QApplication::restoreOverrideCursor();
    if (!built)
        return false;
    if (!r.ok()) {
        toolcommon::messageBox(this, QMessageBox::Warning, r.status.describe());
        return false;
    }
    showReport(r.report);
    // The model is loaded from the new state first; clearForNew() then gives the boxes that are
    // shown. The result of load() itself is not needed.
    m_details->load();
    showDetails(m_details->clearForNew());
    setExperimentOpen(true);
    takeSnapshot();
    return true;
}

writer::SaveResult::Outcome MainWindow::save()
{
    // An editor window still open stores its edits first, as its OK does.
    if (!closeEditors())
        return writer::SaveResult::Outcome::Cancelled;
    // The preview and the results belong to the experiment as it stood before this save.
    closeRunWindows();
    writer::SaveServices services;
    services.warn = [this](const QString &w) {
        toolcommon::messageBox(this, QMessageBox::Warning, w);
    };
    services.confirmName = [this](const QString &q) {
        return toolcommon::messageBox(this, QMessageBox::Warning, q,
                                      QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    services.confirmOverwrite = [this](const QString &q) {
        return toolcommon::askLosingWork(this, q);
    };
    reader::ReadReport readReport;
    // Reads the written file back into the database and the state. Its report is kept in the local
    // readReport, which the lambda holds by reference, so the services must not be used after this
    // method returns.
    services.readBack = [this, &readReport](const QString &path) {
        const reader::CommandResult r =
            reader::ReadBack(database(), m_state, m_programFolder, m_suite, path);
        readReport = r.report;
        return r.ok() ? platform::Status{} : r.status;
    };
    const writer::SaveResult result = writer::saveQuickExperiment(
        database(), m_state, m_suite, m_details->identification(), services);
    // Only Failed brings its own box. Any outcome but Saved leaves before the snapshot is retaken,
    // so edits still count as unsaved.
    if (result.outcome == writer::SaveResult::Outcome::Failed)
        toolcommon::messageBox(this, QMessageBox::Warning, result.status.describe());
    if (result.outcome != writer::SaveResult::Outcome::Saved)
        return result.outcome;
    // The read-back has renewed the state, so the boxes are loaded again and the snapshot is taken
    // from them. From here isChanged() is false until the next edit.
    showReport(readReport);
    showDetails(m_details->load());
    takeSnapshot();
    m_saved = true;
    return result.outcome;
}

bool MainWindow::askToSave(const QString &question)
{
    // An experiment never saved since it was opened or begun is asked about even without an
    // edit; after a save only a later edit asks.
    if (m_saved && !isChanged())
        return true;
    const QMessageBox::StandardButton answer =
        toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                               QMessageBox::Yes); // Enter saves: it keeps the edits
    if (answer == QMessageBox::Cancel)
        return false;
    // Yes counts only if the save went through. A cancelled or failed save returns false, which
    // stops the close or exit and keeps the experiment.
    if (answer == QMessageBox::Yes)
        return save() == writer::SaveResult::Outcome::Saved;
    return true;
}

void MainWindow::discardExperiment()
{
    // The details window does not delete itself on close, so it is taken out of the area and
    // deleted here, before the loop closes the rest. Deleting the sub-window deletes the window
    // inside it, hence both pointers are cleared.
    if (m_detailsSub) {
        m_area->removeSubWindow(m_detailsSub);
        m_detailsSub->deleteLater();
        m_detailsSub = nullptr;
        m_detailsWindow = nullptr;
    }
    for (QMdiSubWindow *w : m_area->subWindowList())
        w->close();
    // State, database and snapshot are emptied together, after the windows showing them have been
    // closed.
    reader::closeExperiment(m_state);
    reader::CleanDataBase(database());
    m_snapshot.clear();
    setExperimentOpen(false);
}

bool MainWindow::closeExperiment()
{
    if (!m_experimentOpen)
        return true;
    // Editors come before the question because their OK stores edits, and askToSave() has to see
    // those when it looks for changes. A refusing editor stops the close.
    if (!closeEditors())
        return false;
    closeRunWindows();
    if (!askToSave(text(3224, QString::fromLatin1(kDoYouSave))))
        return false;
    discardExperiment();
    return true;
}

bool MainWindow::exitProgram()
{
    if (!closeEditors())
        return false;
    if (m_experimentOpen && !askToSave(QString::fromLatin1(kSaveBeforeClosing)))
        return false;
    // Tells closeEvent() that the questions have been answered and the place saved; without it
    // close() would ask a second time.
    m_exiting = true;
    saveWindowPlace();
    close();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Reached with m_exiting false when the window is closed by other means than File > Exit, such
    // as its close box. The same steps as in exitProgram() run here, and ignoring the event keeps
    // the window open.
    if (!m_exiting) {
        if (!closeEditors()) {
            event->ignore();
            return;
        }
        if (m_experimentOpen && !askToSave(QString::fromLatin1(kSaveBeforeClosing))) {
            event->ignore();
            return;
        }
        saveWindowPlace();
    }
    // Reset so that a later close, should the window be shown again, asks its questions.
    m_exiting = false;
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once the frame is known, the frame too fits the screen's free area.
    const QScreen *s = screen();
    if (!s || isMaximized() || isFullScreen())
        return;
    const QRect free = s->availableGeometry();
    // What the title bar and borders add. With a free area of 1920 by 1040 and a frame adding 16
    // by 39, the inside becomes 1904 by 1001, so the whole window just fills the area.
    const QSize frame = frameGeometry().size() - size();
    if (frameGeometry() != QRect(free.topLeft(), free.size())) {
        resize(free.size() - frame);
        move(free.topLeft());
    }
}

void MainWindow::saveWindowPlace()
{
    // A minimized window has no useful place; the settings then keep what an earlier exit wrote.
    if (isMinimized())
        return;
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and 100 pixels are stored as 1500.
    // Each axis uses its own dpi.
    const auto twips = [this](int pixels, bool x) {
        return QString::number(
            qRound(firstfamily::pixelsToTwips(pixels, x ? logicalDpiX() : logicalDpiY())));
    };
    platform::SettingsStore settings(QStringLiteral("Halvo"));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainLeft"), twips(x(), true));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainTop"), twips(y(), false));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainWidth"),
                         twips(width(), true));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainHeight"),
                         twips(height(), false));
}

void MainWindow::showHelp()
{
    firstfamily::showHelpContents(
        this, QDir(m_programFolder).filePath(QStringLiteral("Manual_Halvo.html")));
}

void MainWindow::setOpener(std::function<bool(const QUrl &)> opener)
{
    m_opener = opener;
    // The support windows receive their opener when constructed, so they are built anew. The menu
    // action reads m_supportWindows when triggered and thus finds the new object.
    delete m_supportWindows;
    m_supportWindows = new SupportWindows(this, std::move(opener));
}

SplashWindow *MainWindow::showAbout()
{
    // An open preview is closed first, through the sub-window that holds it.
    if (m_previewWindow)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(m_previewWindow->parentWidget()))
            sub->close();
    auto *about = new SplashWindow(SplashWindow::Mode::About, m_programFolder, m_suite,
                                   m_desktop.get(), this);
    // Set before show(), because changing the flags of a visible widget hides it.
    about->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    about->setOpener(m_opener);
    about->show();
    return about;
}

// Runs when the details window reports a new caption. Windows take part by carrying the
// kCaptionWithoutFile property, from which the full title is rebuilt; other widgets are left
// alone.
void MainWindow::recaptionWindows()
{
    // Every open window that carries the file title takes the new one.
    for (QWidget *window : findChildren<QWidget *>()) {
        const QVariant base = window->property(kCaptionWithoutFile);
        if (base.isValid())
            window->setWindowTitle(m_details->caption(base.toString()));
    }
}

// Joins title and file kind with no blank of its own: title "A" and kind "B" give "A(B)". The
// editor windows receive it once, when they are created.
QString MainWindow::captionSuffix() const
{
    return m_details->title() + QLatin1Char('(') +
           text(4155, QString::fromLatin1(details::text::kFileKind)) + QLatin1Char(')');
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The background stays centred in the work area whatever its size.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        m_background->centreIn(m_area->viewport()->size());
    // The resize event is passed on, not swallowed, so the work area still handles it.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace halvo::ui
