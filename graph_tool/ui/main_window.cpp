#include "graph_tool/ui/main_window.h"

#include "formats/codes/data_cde.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/output_list.h"
#include "graph_tool/core/temp_db.h"
#include "graph_tool/ui/chart_window.h"
#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/options_dialog.h"
#include "graph_tool/ui/selection_window.h"
#include "graph_tool/ui/splash_window.h"
#include "platform/settings_store.h"
#include "platform/suite_folder.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace penvik
{

namespace
{

// A filter entry as the dialog shows it: the description and its patterns. The file chooser
// matches them in any case, so "*.OUT" also shows "PlantGro.out".
QString filter(const QString &description, const QString &patterns)
{
    QStringList parts;
    for (const QString &p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        parts << p.trimmed();
    return description + QStringLiteral(" (") + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

MainWindowServices MainWindowServices::standard(toolcommon::Desktop &desktop)
{
    MainWindowServices s;
    toolcommon::Desktop *service = &desktop;
    s.chooseFiles = [service](QWidget *parent, const QString &start, const QString &initial,
                              const QStringList &filters) -> std::optional<ChosenSelection> {
        const QStringList chosen = service->openFileNames(
            parent, QString(), initial.isEmpty() ? start : QDir(start).filePath(initial),
            filters.join(QStringLiteral(";;")));
        if (chosen.isEmpty())
            return std::nullopt;
        ChosenSelection c;
        c.folder = QFileInfo(chosen.first()).absolutePath();
        for (const QString &f : chosen)
            c.names << QFileInfo(f).fileName();
        return c;
    };
    s.chooseDataCde = [service](QWidget *parent) {
        return service->openFileName(parent, QString(), QString(), QStringLiteral("All Files (*)"));
    };
    return s;
}

MainWindow::MainWindow(ProgramState &state, MainWindowServices services,
                       toolcommon::Desktop *desktop, QWidget *parent)
    : QMainWindow(parent), m_desktop(desktop), m_state(state), m_services(std::move(services)),
      m_mdi(new QMdiArea)
{
    const MainWindowServices standard = MainWindowServices::standard(m_desktop.get());
    if (!m_services.chooseFiles)
        m_services.chooseFiles = standard.chooseFiles;
    if (!m_services.chooseDataCde)
        m_services.chooseDataCde = standard.chooseDataCde;
    setObjectName(QStringLiteral("graphMainWindow"));
    setWindowTitle(QStringLiteral("Penvik"));
    m_mdi->setObjectName(QStringLiteral("workspace"));
    setCentralWidget(m_mdi);
    // A click on the empty workspace closes the About window.
    m_mdi->viewport()->installEventFilter(this);
    buildMenus();
    m_statusText = new QLabel(QStringLiteral("Status"));
    m_dateText = new QLabel(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    m_timeText = new QLabel(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->addPermanentWidget(m_dateText);
    statusBar()->addPermanentWidget(m_timeText);
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] {
        m_dateText->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        m_timeText->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    });
    clock->start(30000);
    resize(toPixels(9480, this), toPixels(6510, this, true));
}

MainWindow::~MainWindow()
{
    // Child windows read the database: they go before the connection does.
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        delete sub;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    tag(file, 1000);
    connect(file, &QMenu::aboutToShow, this, &MainWindow::updateFileMenu);
    m_open = file->addAction(QStringLiteral("&Open..."), this, &MainWindow::openFiles);
    m_open->setObjectName(QStringLiteral("fileOpen"));
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    tag(m_open, 1002);
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::exitProgram);
    exit->setObjectName(QStringLiteral("fileExit"));
    tag(exit, 1012);

    m_selectionAction = menuBar()->addAction(QStringLiteral("Variable &Selection"), this,
                                             &MainWindow::showSelection);
    m_selectionAction->setObjectName(QStringLiteral("variableSelection"));
    m_selectionAction->setEnabled(false);
    tag(m_selectionAction, 1065);
    m_optionAction =
        menuBar()->addAction(QStringLiteral("&Options"), this, &MainWindow::showOptions);
    m_optionAction->setObjectName(QStringLiteral("options"));
    tag(m_optionAction, 1023);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    tag(help, 1025);
    QAction *contents =
        help->addAction(QStringLiteral("&Contents"), this, &MainWindow::showHelpContents);
    contents->setObjectName(QStringLiteral("helpContents"));
    tag(contents, 1026);
    help->addSeparator();
    QAction *support = help->addAction(QStringLiteral("Technical Support"), this,
                                       &MainWindow::showTechnicalSupport);
    support->setObjectName(QStringLiteral("technicalSupport"));
    tag(support, 1148);
    help->addSeparator();
    QAction *about = help->addAction(QStringLiteral("&About "), this, &MainWindow::showAbout);
    about->setObjectName(QStringLiteral("helpAbout"));
    tag(about, 1028);
}

bool MainWindow::load()
{
    firstfamily::LoadFormStrings(this, strings());
    move(0, 0);
    m_state.KeepSimObsList = false;
    m_state.FileKind.clear();
    m_state.DAPFound = 0;
    m_state.SelectionClosed = true;
    setScreenFactors(m_state, this);
    ScaleForm(this, m_state.ScaleX, m_state.ScaleY, false);

    const QString suite = platform::suiteFolder(m_state.ProgramFolder);
    platform::CollectingSink optionNotices;
    const OptionRead options = readOptionFile(m_state, suite, true, optionNotices);
    if (options == OptionRead::Missing) {
        firstfamily::showMessage(this, missingOptionFileMessage(m_state));
        return false;
    }
    showNotices(optionNotices.notices);
    if (options == OptionRead::Failed)
        return false;

    const platform::Status created = CreateDataBase(m_state.ProgramFolder, m_db);
    if (!created.ok) {
        firstfamily::showError(this, created.describe(), QStringLiteral("MDIForm_Load"));
        return false;
    }
    // The data folder: the option file's, else the suite folder.
    if (m_state.DataFolder.isEmpty() && !datacodes::dataCdePath(suite).isEmpty())
        m_state.DataFolder = suite;
    QString dataCde = datacodes::dataCdePath(m_state.DataFolder);
    if (dataCde.isEmpty()) {
        const QString wanted = QDir(m_state.DataFolder).filePath(QStringLiteral("DATA.CDE"));
        if (!toolcommon::askYesNo(this, QStringLiteral("Cannot find file ") + wanted +
                                            QStringLiteral("\n\rDo you want to find the file?")))
            return false;
        const QString chosen =
            m_services.chooseDataCde ? m_services.chooseDataCde(this) : QString();
        if (chosen.isEmpty())
            return false;
        m_state.DataFolder = QFileInfo(chosen).absolutePath();
        firstfamily::showMessage(this, QStringLiteral("If you want to keep ") +
                                           QDir::toNativeSeparators(m_state.DataFolder) +
                                           QStringLiteral(" as database directory, go to Options "
                                                          "and save the database name."));
        dataCde = datacodes::dataCdePath(m_state.DataFolder);
    }
    const platform::Status filled = FillData(database(), dataCde);
    m_state.Codes.reset(); // read again from the new Data at the first file read
    if (!filled.ok)
        firstfamily::showNotice(this, platform::Notice::warning(filled.describe(), {}, filled));
    {
        WaitCursor busy;
        m_outFilePattern = searchOutputLists(database(), m_state.DataFolder);
    }
    if (m_state.StartedByCaller) {
        QStringList names;
        for (const QString &p : m_state.CommandLineParts.mid(2))
            names << p.trimmed();
        readSelection(m_state.OutputFolder, names);
        if (m_endRequested)
            return false;
    }
    m_state.MainWindowWidth = toTwips(width(), this);
    m_state.MainWindowHeight = toTwips(height(), this, true);
    if (!m_state.StartedByCaller)
        showBackground();
    return true;
}

QStringList MainWindow::openFilters() const
{
    m_state.AltOutputPattern = QStringLiteral("*.*T");
    return {filter(QStringLiteral("Output Files"), m_outFilePattern),
            filter(QStringLiteral("Alt.Outputs "), m_state.AltOutputPattern),
            filter(QStringLiteral("T-Files "), QString::fromLatin1(TFilePattern)),
            filter(QStringLiteral("Evaluation"), QStringLiteral("Evaluate.out; *.OEV")),
            QStringLiteral("All Files  (*)")};
}

void MainWindow::updateFileMenu()
{
    if (m_state.FileOpenAllowed)
        m_open->setEnabled(true);
}

void MainWindow::openFiles()
{
    if (!m_open->isEnabled())
        return;
    const QString start = !m_state.OutputFolder.isEmpty()     ? m_state.OutputFolder
                          : !m_state.LastFileFolder.isEmpty() ? m_state.LastFileFolder
                                                              : m_state.DataFolder;
    const std::optional<ChosenSelection> chosen =
        m_services.chooseFiles
            ? m_services.chooseFiles(this, start, m_state.LastChosenNames, openFilters())
            : std::nullopt;
    if (!chosen || chosen->names.isEmpty())
        return;
    readSelection(chosen->folder, chosen->names);
}

void MainWindow::readSelection(const QString &folder, const QStringList &names)
{
    OpenResult result;
    const QString suite = platform::suiteFolder(m_state.ProgramFolder);
    // The caller's selection is read before a File > Open has set a folder of its own.
    if (!runLongWork(WaitKind::Loading, [&](ProgramState &state, const QSqlDatabase &db,
                                            platform::Feedback &feedback) {
            result = openSelection(state, db, folder, names, &feedback, suite);
        }))
        return; // the previous selection, its tables and Variable Selection stay
    showNotices(result.notices);
    if (result.endProgram) {
        requestEnd();
        return;
    }
    if (!result.showSelection) {
        if (m_state.FileOpenAllowed)
            m_open->setEnabled(true);
        return;
    }
    m_optionAction->setEnabled(true);
    m_selectionAction->setEnabled(true);
    if (m_state.FileKind != QLatin1String("SUM"))
        m_open->setEnabled(false);
    closeSelection();
    showSelection();
}

void MainWindow::reloadData()
{
    OpenResult result;
    if (!runLongWork(WaitKind::Reloading, [&](ProgramState &state, const QSqlDatabase &db,
                                              platform::Feedback &feedback) {
            result = penvik::reloadData(state, db, &feedback);
        }))
        return;
    closeSelection();
    showNotices(result.notices);
    if (result.showSelection)
        showSelection();
}

bool MainWindow::runLongWork(WaitKind kind, const Work &work)
{
    ProgramState copy = m_state;
    // The plot table is shared between copies; the work gets its own.
    if (copy.Plot)
        copy.Plot = std::make_shared<PlotTable>(*copy.Plot);
    const QString path = m_db.path();
    bool cancelled = false;
    platform::Status st;
    {
        WaitCursor busy;
        st = toolcommon::runWithProgress(
            this, waitText(kind),
            [&](platform::Feedback &feedback) {
                platform::db::Connection connection;
                const platform::Status opened =
                    connection.open(path, platform::db::Connection::Mode::OpenExisting, true);
                if (!opened)
                    return opened;
                const QSqlDatabase db = connection.database();
                // The window's connection keeps no journal; this one must, to roll back.
                platform::db::exec(db, QStringLiteral("PRAGMA journal_mode = MEMORY"));
                platform::db::Transaction transaction(db);
                if (!transaction.isActive())
                    return platform::Status::failure(transaction.error(), path);
                work(copy, db, feedback);
                if (feedback.isCancelled())
                    return platform::Status::success(); // rolled back
                return transaction.commit();
            },
            &cancelled);
    }
    if (cancelled)
        return false;
    if (!st) {
        showNotices({platform::Notice::critical(st.describe(), {}, st)});
        return false;
    }
    m_state = copy;
    return true;
}

void MainWindow::showNotices(const platform::Notices &notices)
{
    for (const platform::Notice &n : notices)
        firstfamily::showNotice(this, n);
}

void MainWindow::showSelection()
{
    if (!m_selection) {
        m_selection = new SelectionWindow(m_state, this);
        QMdiSubWindow *sub = m_mdi->addSubWindow(m_selection);
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    closeBackground();
    m_state.SelectionClosed = false;
    m_selection->parentWidget()->show();
    m_selection->show();
    m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_selection->parentWidget()));
}

void MainWindow::showChart()
{
    closeChart();
    auto *chart = new ChartWindow(m_state, this);
    m_chart = chart;
    QMdiSubWindow *sub = m_mdi->addSubWindow(chart);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    closeBackground();
    sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
}

void MainWindow::closeChart()
{
    if (m_chart) {
        QWidget *sub = m_chart->parentWidget();
        m_chart->close();
        if (sub)
            sub->close();
        m_chart = nullptr;
    }
}

void MainWindow::closeSelection()
{
    if (m_selection) {
        QWidget *sub = m_selection->parentWidget();
        m_selection->close();
        if (sub)
            sub->close();
        m_selection = nullptr;
    }
}

void MainWindow::showBackground()
{
    if (m_background)
        return;
    auto *document = new firstfamily::DocumentWindow(QStringLiteral("Penvik"));
    QMdiSubWindow *sub = m_mdi->addSubWindow(document, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("backgroundWindow"));
    sub->show();
    sub->adjustSize();
    const QSize area = m_mdi->viewport()->size();
    sub->move(std::max(0, (area.width() - sub->width()) / 2),
              std::max(0, (area.height() - sub->height()) / 2 - toPixels(1000, this, true)));
    m_background = sub;
}

void MainWindow::closeBackground()
{
    if (m_background)
        m_background->close();
}

void MainWindow::showOptions()
{
    if (!m_options) {
        auto *dialog = new OptionsDialog(*this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_options = dialog;
    }
    closeBackground();
    m_options->show();
    m_options->raise();
}

void MainWindow::showHelpContents()
{
    showHelp(this, m_state);
}

void MainWindow::showTechnicalSupport()
{
    auto *support =
        new firstfamily::TechnicalSupportWindow(&strings(), {m_state.ScaleX, m_state.ScaleY});
    support->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(support);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
}

void MainWindow::showAbout()
{
    m_state.AboutMode = true;
    if (!m_splash) {
        toolcommon::Desktop *service = &m_desktop.get();
        auto *about = new SplashWindow(
            m_state, nullptr, {}, [service](const QUrl &url) { return service->openLink(url); });
        about->setAttribute(Qt::WA_DeleteOnClose);
        m_splash = about;
    }
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelpContents();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::MouseButtonPress && m_splash)
        m_splash->close();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::savePosition()
{
    if (isMinimized())
        return;
    platform::SettingsStore settings(QStringLiteral("Penvik"));
    const QRect g = geometry();
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainLeft"),
                         QString::number(qRound(toTwips(g.x(), this))));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainTop"),
                         QString::number(qRound(toTwips(g.y(), this, true))));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainWidth"),
                         QString::number(qRound(toTwips(g.width(), this))));
    settings.writeString(QStringLiteral("Settings"), QStringLiteral("MainHeight"),
                         QString::number(qRound(toTwips(g.height(), this, true))));
    settings.sync();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    savePosition();
    if (m_splash)
        m_splash->close();
    if (m_options)
        m_options->close();
    m_mdi->closeAllSubWindows();
    m_db.close();
    event->accept();
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::requestEnd()
{
    m_endRequested = true;
    emit endProgram();
}

} // namespace penvik
