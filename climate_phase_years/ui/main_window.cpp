/*
 * Shows a two-tab window that picks a project, loads its file names into the parameter page and
 * runs the calculation from there. The constructor reads the stored settings first, because the
 * pages and the drive root are built from them, and a confirmed close writes them back. A run
 * takes its parameters from the page, works under a progress dialog and sends log lines back
 * through the event queue, while its faults are collected under a lock and shown afterwards. Modal
 * dialogs, the text editor and web or mail links go through replaceable function members.
 */
#include "climate_phase_years/ui/main_window.h"

#include "climate_phase_years/core/project.h"
#include "climate_phase_years/ui/parameter_page.h"

#include "platform/process.h"
#include "platform/suite_folder.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/setup_values.h"
#include "tool_common/firstfamily/help_viewer.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/setup_dialog.h"
#include "tool_common/ui/splash_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <mutex>

namespace olbrek::ui
{

namespace
{

// Read_Registry and Write_Registry must get the same name, or the settings written at closing
// would not be found at the next start.
const QString ToolName = QStringLiteral("Olbrek");

// Log lines reach the window as they are written; faults (notices) wait for the run to end,
// since a message box cannot open on the worker thread.
class WindowReporter : public Reporter
{
public:
    // The page is borrowed, not owned, and has to outlive the reporter.
    explicit WindowReporter(ParameterPage *page) : m_page(page) {}
    void log(const QString &line) override
    {
        ParameterPage *page = m_page;
        // The queued call captures the page and a copy of the line, not the reporter, so it stays
        // valid even if it is delivered late. With the page as context object the text is appended
        // on the page's own thread, and Qt drops the call if the page is destroyed first.
        QMetaObject::invokeMethod(
            page, [page, line] { page->appendLog(line); }, Qt::QueuedConnection);
    }
    void notify(const platform::Notice &notice) override
    {
        // The run may add a notice while another thread reads the list, so both notify and notices
        // take this lock.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_notices.append(notice);
    }
    // Returns a copy, so the caller can open message boxes while walking through the list without
    // holding the lock.
    platform::Notices notices()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_notices;
    }

private:
    ParameterPage *m_page;
    std::mutex m_mutex;
    platform::Notices m_notices;
};

} // namespace

// The order of steps matters: the settings are read before the drive root and the Home page are
// derived from them, and the parameter page must exist before it is filled and its actions are
// connected.
MainWindow::MainWindow(platform::SettingsStore &store, const QString &programFolder,
                       toolcommon::Desktop *handed, QWidget *parent)
    : toolcommon::MainFormWindow(handed, parent), m_store(store)
{
    setObjectName(QStringLiteral("olbrekMainWindow"));
    // The three function members get their working defaults here and are called at use time, so a
    // caller may replace them once the window is constructed.
    showModal = [](QDialog &d) { d.exec(); };
    startProgram = [this](const QString &program, const QStringList &arguments,
                          const QString &folder, QString &error) {
        // The launch result is split into the return value and the error text, which editProject
        // adds to its message.
        const platform::LaunchResult r = desktop().start(program, arguments, folder);
        error = r.error;
        return r.started;
    };
    openUrl = [this](const QUrl &url) { return desktop().openLink(url); };

    // A folder handed in is normalised, for example "/a/b/../c/" becomes "/a/c"; an empty one
    // means the platform's own answer is taken.
    m_settings.ProgramFolder =
        programFolder.isEmpty() ? platform::programFolder() : QDir::cleanPath(programFolder);
    // The working directory starts as the program folder and lives in its own member, outside the
    // settings that closeEvent writes.
    m_workFolder = m_settings.ProgramFolder;
    toolcommon::Read_Registry(ToolName, m_settings, m_store);
    // Needs SuiteFolder, so it must come after Read_Registry. The result is used for the start
    // texts, for reading project files and for the run.
    m_driveRoot = platform::driveRoot(m_settings.SuiteFolder);
    if (!m_settings.SkinName.isEmpty())
        LoadSkin(m_settings.SkinName);
    // Counted in memory here; closeEvent hands it to the store with the other settings.
    m_settings.ProgramStarts += 1;

    setWindowTitle(QStringLiteral("Olbrek Version ") + versionInfo().FileVersion);
    // Changing window flags hides a window that is already visible, so this belongs before the
    // first show.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildMenus();
    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pages"));
    // The tabs must be added in the order of the Page enum, Home as 0 and the parameters as 1,
    // because setCurrentIndex is called with those values.
    pages->addTab(buildHomePage(), QStringLiteral("Home"));
    parameterPage = new ParameterPage(desktop());
    pages->addTab(parameterPage, QStringLiteral("Olbrek"));
    setCentralWidget(pages);
    parameterPage->setFields(startTexts(m_driveRoot));
    // The button discards the RunResult; it is there for code that calls runOlbrek directly.
    connect(parameterPage->runAction, &QAction::triggered, this, [this] { runOlbrek(); });
    connect(parameterPage->setupAction, &QAction::triggered, this, &MainWindow::configure);
    // Exit goes through close(), so it meets the same question and the same saving in closeEvent
    // as the window's own close button.
    connect(parameterPage->exitAction, &QAction::triggered, this, &QWidget::close);
    pages->setCurrentIndex(HomePage);

    setFixedSize(762, 569);
}

MainWindow::~MainWindow() = default;

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(ToolName, QStringLiteral("Climate-Phase Weather Years"));
}

void MainWindow::buildMenus()
{
    // Passing the window as context ties each connection to its lifetime. The object name lets an
    // action be found independently of its visible text.
    auto add = [this](QMenu *menu, const QString &text, const QString &name, auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Configure"), QStringLiteral("configureAction"),
        [this] { configure(); });
    add(file, QStringLiteral("&Exit"), QStringLiteral("exitMenuAction"), [this] { close(); });
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), QStringLiteral("helpContentsAction"),
        [this] { showHelp(0); });
    add(help, QStringLiteral("&Find Help on ..."), QStringLiteral("helpFindAction"),
        [this] { showHelp(0); });
    add(help, QStringLiteral("&Search for Help on .."), QStringLiteral("helpSearchAction"),
        [this] { showHelp(0); });
    add(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"),
        [this] { reportProblem(); });
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"), [this] { about(); });
}

QWidget *MainWindow::buildHomePage()
{
    auto *home = new QWidget;
    auto *title = new QLabel(QStringLiteral("Olbrek"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    weatherNetworkPicture = new QToolButton;
    weatherNetworkPicture->setObjectName(QStringLiteral("weatherNetworkPicture"));
    weatherNetworkPicture->setAutoRaise(true);
    weatherNetworkPicture->setIcon(QPixmap::fromImage(toolcommon::shellSplashPicture()));
    weatherNetworkPicture->setIconSize(QSize(300, 200));
    weatherNetworkPicture->setToolTip(weatherNetworkAddress().toString());
    weatherNetworkPicture->setCursor(Qt::PointingHandCursor);
    connect(weatherNetworkPicture, &QToolButton::clicked, this, &MainWindow::openWeatherNetwork);

    projects = new QListWidget;
    projects->setObjectName(QStringLiteral("projects"));
    // Read from ProgramFolder at this moment, so the constructor has to set that folder before
    // building the page.
    projects->addItems(listProjects(m_settings.ProgramFolder));
    connect(projects, &QListWidget::itemSelectionChanged, this, &MainWindow::projectChosen);
    goButton = new QPushButton(QStringLiteral(" Go "));
    goButton->setObjectName(QStringLiteral("goButton"));
    editButton = new QPushButton(QStringLiteral(" Edit"));
    editButton->setObjectName(QStringLiteral("editButton"));
    // Both buttons need a chosen project, so they stay disabled until projectChosen finds a
    // current item.
    goButton->setEnabled(false);
    editButton->setEnabled(false);
    connect(goButton, &QPushButton::clicked, this, &MainWindow::goToProject);
    connect(editButton, &QPushButton::clicked, this, &MainWindow::editProject);

    auto *projectBox = new QVBoxLayout;
    projectBox->addWidget(new QLabel(QStringLiteral("Projects")));
    projectBox->addWidget(projects, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(goButton);
    buttons->addWidget(editButton);
    projectBox->addLayout(buttons);

    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addWidget(weatherNetworkPicture, 0, Qt::AlignCenter);
    left->addStretch();
    auto *layout = new QHBoxLayout(home);
    // Equal stretch factors share the spare width evenly between the title side and the project
    // side.
    layout->addLayout(left, 1);
    layout->addLayout(projectBox, 1);
    return home;
}

int MainWindow::currentPage() const
{
    return pages->currentIndex();
}

void MainWindow::projectChosen()
{
    // Once a project has been chosen the buttons stay enabled.
    if (projects->currentItem()) {
        goButton->setEnabled(true);
        editButton->setEnabled(true);
    }
}

// Derives the file name from the current list entry; without one the result is empty, which
// goToProject and editProject both check for.
QString MainWindow::projectFile() const
{
    const QListWidgetItem *item = projects->currentItem();
    return item ? projectFileName(item->text()) : QString();
}

// Opens the parameter page in every case. Only a successful read replaces its fields; with no
// selection, a missing file or a failed read the earlier entries remain, and a failed read is also
// reported.
void MainWindow::goToProject()
{
    const QString file = projectFile();
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        // Read into a local object, so a file that fails halfway cannot leave a mixture of old and
        // new names on the page.
        ProjectFields fields;
        const platform::Status st = readProjectFile(file, m_driveRoot, fields);
        if (st)
            parameterPage->setFields(fields);
        else
            toolcommon::showInformation(this, st.describe());
    }
    pages->setCurrentIndex(ParametersPage);
}

void MainWindow::editProject()
{
    const QString file = projectFile();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // A bare name such as "gedit" is searched for in the executable path, while an absolute path
    // is used as it stands. The local copy keeps the setting as the user typed it, and the message
    // below quotes that text.
    QString editor = m_settings.TextEditor;
    if (!editor.isEmpty() && !QFileInfo(editor).isAbsolute())
        editor = QStandardPaths::findExecutable(editor);
    QString error;
    // An empty editor, either not set or not found, skips the launch, so error stays empty and the
    // message ends without an extra line.
    if (editor.isEmpty() || !startProgram(editor, {file}, m_settings.ProgramFolder, error))
        toolcommon::showInformation(
            this, QStringLiteral("The text editor %1 could not be started for %2.%3")
                      .arg(m_settings.TextEditor, file,
                           error.isEmpty() ? QString() : QStringLiteral("\n") + error));
}

RunResult MainWindow::runOlbrek()
{
    // The fields are copied before the work begins, because widgets may only be touched on the GUI
    // thread.
    const ProgramParameters parameters = parameterPage->parameters();
    WindowReporter reporter(parameterPage);
    RunResult result;
    const QString driveRoot = m_driveRoot;
    toolcommon::runWithProgress(
        this, QStringLiteral("Run Olbrek"), [&](platform::Feedback &feedback) {
            // The qualified name is needed: inside this class a plain runOlbrek would find the
            // member function. The lambda writes to locals by reference, so they must stay alive
            // until the work has ended.
            result = olbrek::runOlbrek(parameters, driveRoot, reporter, &feedback);
            // The step always reports success to the progress dialog; the outcome of the run
            // travels in result.
            return platform::Status::success();
        });
    // Every line of the run is in the log before its faults are shown.
    QCoreApplication::sendPostedEvents(parameterPage, QEvent::MetaCall);
    for (const platform::Notice &n : reporter.notices())
        showFault(n);
    return result;
}

void MainWindow::showFault(const platform::Notice &fault)
{
    // The code's text, where it happened, and what was wrong there.
    QString text = fault.fullText();
    if (!fault.where.message.isEmpty())
        text += QLatin1Char('\n') + fault.where.message;
    toolcommon::showInformation(this, text);
}

void MainWindow::configure()
{
    // Each binding is a label with a getter and a setter, so the dialog reads and changes the
    // window's values without knowing where they are kept.
    toolcommon::SetupBindings bindings;
    bindings.directories.push_back({QStringLiteral("Working Directory"),
                                    [this] { return m_workFolder; },
                                    [this](const QString &v) { m_workFolder = v; }});
    bindings.files.push_back({QStringLiteral("Text Editor"),
                              [this] { return m_settings.TextEditor; },
                              [this](const QString &v) { m_settings.TextEditor = v; }});
    bindings.settings.push_back({QStringLiteral("EMail Contact"),
                                 [this] { return m_settings.EMailContact; },
                                 [this](const QString &v) { m_settings.EMailContact = v; }});
    // The dialog and its bindings live on the stack, so a replacement for showModal must be
    // finished with the dialog before it returns.
    toolcommon::SetupDialog setup(*this, bindings, desktop(), this);
    showModal(setup);
}

void MainWindow::about()
{
    // The window dims while the box is up.
    auto *dim = new QGraphicsOpacityEffect;
    dim->setOpacity(0.5);
    // The widget takes ownership of the effect, and setting a null effect afterwards deletes it,
    // so there is no delete here.
    centralWidget()->setGraphicsEffect(dim);
    toolcommon::AboutBox box(toolcommon::AboutBoxHost::of(*this, desktop()),
                             toolcommon::AboutVariant::Standard, this);
    showModal(box);
    centralWidget()->setGraphicsEffect(nullptr);
}

void MainWindow::showHelp(int context)
{
    const QString help = QDir(m_settings.ProgramFolder).filePath(QStringLiteral("Olbrek.html"));
    if (!QFileInfo(help).isFile()) {
        // The topic is named only when it is not zero: context 12 ends the message with " (topic
        // 12).", context 0 with a plain full stop.
        toolcommon::showInformation(
            this,
            QStringLiteral("There was an error accessing ") + QDir::toNativeSeparators(help) +
                (context ? QStringLiteral(" (topic %1).").arg(context) : QStringLiteral(".")));
        return;
    }
    auto *viewer = new firstfamily::HelpViewer(help, this);
    // The viewer is not modal and outlives this call, so it is created on the heap and deletes
    // itself on closing; if it is still open when the window is destroyed, its parent deletes it.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    viewer->raise();
}

// Only builds the link; reportProblem opens it and names it in the error if that fails.
QUrl MainWindow::problemReportLink() const
{
    return toolcommon::mailLink(
        m_settings.EMailContact,
        {{QStringLiteral("subject"), QStringLiteral("Error in Olbrek - {}")},
         {QStringLiteral("Body"), QStringLiteral("Tolmen,") + QChar(11) + QChar(11) +
                                      QStringLiteral("Although Olbrek usually works flawlessly, "
                                                     "I had a tiny problem:")}});
}

void MainWindow::reportProblem()
{
    const QUrl link = problemReportLink();
    if (!openUrl(link))
        HandleError(toolcommon::NoAssociation, link.toString());
}

// The picture's tooltip and its click both take the address from here, so they cannot differ.
QUrl MainWindow::weatherNetworkAddress()
{
    return QUrl(QStringLiteral("https://weather-network.mirta.example.org"));
}

void MainWindow::openWeatherNetwork()
{
    const QUrl address = weatherNetworkAddress();
    if (!openUrl(address))
        toolcommon::showInformation(this, QStringLiteral("Cannot open the web page ") +
                                              address.toString());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Any answer other than Yes, including a dismissed box, keeps the window open and writes
    // nothing.
    if (showMessage(toolcommon::MessageKind::Confirmation, QStringLiteral("Quit Olbrek?"),
                    toolcommon::ButtonYes | toolcommon::ButtonNo,
                    toolcommon::ButtonNo) != toolcommon::MessageResultYes) {
        event->ignore();
        return;
    }
    toolcommon::Write_Registry(ToolName, m_settings, m_store);
    // Flushes the store while the window is still closing, rather than leaving the write for
    // later.
    m_store.sync();
    event->accept();
}

} // namespace olbrek::ui
