/*
 * Builds the window around its shared state and data, serves the help commands and guards the way
 * out. The constructor records the start values, fills the status bar, builds the menus and
 * installs default dialogs that can be replaced through public function members. Leaving goes
 * through exitChecks, whether by the menu command or by closing the window, and the working tables
 * are dropped only after those checks pass. The destructor takes pages and splash down while the
 * state they use still exists.
 */
#include "soil_builder/ui/main_window.h"

#include "platform/files.h"
#include "soil_builder/ui/device_scaling.h"
#include "soil_builder/ui/main_window_parts.h"
#include "soil_builder/ui/preview_window.h"
#include "soil_builder/ui/profile_picker.h"
#include "soil_builder/ui/save_as_dialog.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/print_setup.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>

// Resources of a static library are registered by name, from the global namespace.
static void initDrumaResources()
{
    Q_INIT_RESOURCE(druma);
}

namespace druma::ui
{

using namespace mainparts;

firstfamily::StringTable drumaStrings()
{
    // Registration has to come before the read: without it the ":/" path may not resolve when the
    // resources are linked in from a static library.
    initDrumaResources();
    return firstfamily::StringTable::fromFile(QStringLiteral(":/Druma.tsv"));
}

// The order of the members in the class matters here: m_sink is declared before m_data, so it is
// already built when m_data receives its address, and it is destroyed after m_data.
MainWindow::MainWindow(const startup::StartValues &start, const QString &programFolder,
                       toolcommon::Desktop *desktop, QWidget *parent)
    : QMainWindow(parent), m_desktop(desktop),
      m_sink([this](const platform::Notice &n) { firstfamily::showNotice(this, n); }),
      m_data(&m_sink), m_strings(drumaStrings())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Druma"));
    m_state.StartedByCaller = start.CommandLineStart;
    m_state.SuiteFolder = start.SuiteFolder;
    m_state.SoilFolder = start.SoilFolder;
    m_state.CallerFileName = start.StartFileName;
    m_state.CallerProfileID = start.StartProfileId;
    m_data.ProgramFolder = programFolder;
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    // The logo is a plain child of the viewport, not an MDI subwindow, so the loops over
    // subWindowList neither resize nor delete it.
    m_logo = new LogoWindow(m_mdi->viewport());
    m_logo->hide();
    auto *status = new QLabel(QStringLiteral("Status"), this);
    statusBar()->addWidget(status, 1);
    statusBar()->addPermanentWidget(
        new QLabel(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), this));
    m_clock = new QLabel(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat), this);
    m_clock->setObjectName(QStringLiteral("statusClock"));
    statusBar()->addPermanentWidget(m_clock);
    auto *tick = new QTimer(this);
    connect(tick, &QTimer::timeout, this, [this] {
        m_clock->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    });
    // The label is rewritten once a second, so a change from 10:59 to 11:00 shows within about a
    // second.
    tick->start(1000);
    buildMenus();
    // An empty path from either chooser means the user cancelled; openFile and saveFileAs return
    // on it before changing anything.
    chooseFileToOpen = [this](const QString &folder) { return defaultChooser(false, folder); };
    chooseFileToSave = [this](const QString &folder) { return defaultChooser(true, folder); };
    choosePrinter = [this]() -> QPrinter * {
        // A static printer outlives the lambda, so the returned pointer stays valid for the
        // caller, and the same object is offered again at the next print.
        static QPrinter printer;
        return toolcommon::choosePrinter(printer, this) ? &printer : nullptr;
    };
    runSaveAsDialog = [](SaveAsDialog &dialog) { dialog.exec(); };
    // The picker lives on the stack, so its answer is read after exec returns and before it is
    // destroyed.
    pickProfile = [this]() {
        ProfilePicker picker(m_data.db(), m_data.ProfileIDs, m_strings, this);
        setDeviceIndependent(&picker, m_state.Scale, true);
        picker.exec();
        return picker.chosenId();
    };
    resize(900, 650);
}

MainWindow::~MainWindow()
{
    // The preview dies with the MDI area, after this window's own part is gone: it must not
    // call back into it then.
    if (m_preview)
        m_preview->disconnect(this);
    // The pages and the splash use the data and state of this window: they go first.
    delete m_splash.data();
    // subWindowList returns a list of its own, so deleting frames does not disturb the loop. The
    // preview is the direct widget of its frame, which is how that frame is recognised and left to
    // the MDI area; a profile page sits inside a scroll area instead.
    for (QMdiSubWindow *frame : m_mdi->subWindowList())
        if (frame->widget() != m_preview.data())
            delete frame;
}

QString MainWindow::defaultChooser(bool save, const QString &folder)
{
    if (save)
        return m_desktop.get().saveFileName(this, QStringLiteral("Save As"), folder, kSoilFilter,
                                            nullptr, false);
    return m_desktop.get().openFileName(this, QStringLiteral("Open"), folder, kSoilFilter);
}

PreviewWindow *MainWindow::previewWindow() const
{
    return m_preview.data();
}

void MainWindow::showContents()
{
    const QString manual = platform::findFileCaseInsensitive(m_data.ProgramFolder,
                                                             QStringLiteral("Manual_Druma.html"));
    // With no manual found, the message names the expected path and no window opens.
    if (manual.isEmpty()) {
        say(this, QStringLiteral("Cannot find") + QStringLiteral(" ") + m_data.ProgramFolder +
                      QStringLiteral("/Manual_Druma.html"));
        return;
    }
    auto *browser = new QTextBrowser;
    browser->setObjectName(QStringLiteral("helpContents"));
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setSource(QUrl::fromLocalFile(manual));
    browser->setWindowTitle(QStringLiteral("Druma"));
    m_mdi->addSubWindow(browser)->setAttribute(Qt::WA_DeleteOnClose);
    browser->show();
}

void MainWindow::showTechnicalSupport()
{
    auto *support = new firstfamily::TechnicalSupportWindow(
        &m_strings, firstfamily::childWindowFactors(firstfamily::screenSizeTwips(this)), 6400,
        this);
    // No pointer to this window is kept: closing it is what frees it.
    support->setAttribute(Qt::WA_DeleteOnClose);
    support->show();
}

SplashWindow *MainWindow::splashWindow() const
{
    return m_splash.data();
}

void MainWindow::showAbout()
{
    // Set before the window is built, because the constructor is handed m_state.
    m_state.SplashAsAbout = true;
    // The QPointer turns null once a closed splash has been deleted, so the next call builds a new
    // one; a splash that still exists is only brought to the front.
    if (!m_splash) {
        m_splash =
            new SplashWindow(m_state, m_data.ProgramFolder, m_desktop.get(), m_strings, this);
        m_splash->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

bool MainWindow::exitChecks()
{
    // ExitConfirmed starts as true and is taken back on each refusal. An open profile refuses the
    // exit outright; an unsaved file only asks. With NoProfileOpen true and FileSaved false, for
    // instance, the question appears and Yes lets the exit go on.
    m_state.ExitConfirmed = true;
    if (!m_state.NoProfileOpen) {
        say(this, kCloseProfileFirst);
        m_state.ExitConfirmed = false;
        return false;
    }
    if (!m_state.FileSaved &&
        !askLosingWork(this,
                       QStringLiteral("You are about to exit the program. Are you sure you want to "
                                      "exit?"))) {
        m_state.ExitConfirmed = false;
        return false;
    }
    return true;
}

void MainWindow::exitProgram()
{
    if (!exitChecks())
        return;
    m_data.dropWorkingTables();
    // Must be set before close(), which runs closeEvent at once; otherwise the user would be asked
    // the same questions a second time.
    m_closingAfterChecks = true;
    close();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window system's frame is known only once the window is shown: a window sized to the
    // whole screen before then stands out of it by its frame.
    fitToScreen(this);
    // Comes after fitToScreen, since the room for pages depends on the window's final size. Pages
    // opened before the window was shown still have their full size here.
    fitPagesToWorkArea();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar arrives here with the flag down, so the checks run now. A refusal
    // ignores the event, which keeps the window open and the tables intact.
    if (!m_closingAfterChecks) {
        if (!exitChecks()) {
            event->ignore();
            return;
        }
        // The working tables go only when the program really ends.
        m_data.dropWorkingTables();
    }
    event->accept();
}

} // namespace druma::ui
