/*
 * Builds the shell's main window and runs the program's start, from finding the suite folder to
 * restoring the last crop shown. The constructor calls start, which sets up the log, the shared
 * context, the widgets, the settings, the database and the dialogs in a fixed order, because later
 * steps use what earlier ones made. The menu, pages and dialogs are connected here by signals and
 * command handlers. The window also serves as the place where messages, questions and log lines
 * from other parts end up. Layout and settings are written at the first show and again at closing.
 */
#include "shell/ui/main_window.h"

#include "shell/ui/crop_tree_view.h"
#include "shell/ui/data_panel.h"
#include "shell/ui/experiment_browser.h"
#include "shell/ui/hover_focus.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/outputs_page.h"
#include "shell/ui/properties_dialog.h"
#include "shell/ui/run_debug_dialog.h"
#include "shell/ui/settings_dialog.h"
#include "tool_common/ui/choosers.h"
#include "tool_common/ui/main_form_window.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/skin.h"

#include "platform/files.h"
#include "platform/suite_folder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace shell
{

namespace
{

// Where the shell keeps what it cannot keep in a read-only program folder: beside the user's
// settings.
// Where earlier versions kept the database of a read-only install: beside the settings.
QString formerDataFolder()
{
    // The settings object is created only to learn where Qt puts the user's ini file; nothing is
    // read from it. A file KAVEL45.ini gives the folder KAVEL45 next to it.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("MIRTA"),
                          QStringLiteral("KAVEL45"));
    return QFileInfo(probe.fileName()).absolutePath() + QStringLiteral("/KAVEL45");
}

} // namespace

// The options parameter is moved from, so the table must be built from m_options. Members are
// initialised in the order of their declaration, which means m_options has to be declared before
// m_table.
MainWindow::MainWindow(MainFormOptions options, QWidget *parent)
    : QMainWindow(parent), m_options(std::move(options)), m_table(isSecondBuild(m_options.edition))
{
    setObjectName(QStringLiteral("MainForm"));
    // A launcher supplied by the caller is only borrowed and must outlive the window. Otherwise
    // the window creates its own and keeps it in m_ownLauncher, while the rest of the code uses
    // the pointer in the options either way.
    if (!m_options.launcher) {
        m_ownLauncher = std::make_unique<Launcher>();
        m_options.launcher = m_ownLauncher.get();
    }
    // Must exist before start, which dereferences it.
    m_store = std::make_unique<platform::SettingsStore>();
    start();
    // Installed on the application object, so that eventFilter sees the events of all widgets and
    // not just those of this window.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // The application object may already be gone when the window is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

// The complete start, run once from the constructor. A missing suite folder or a database that
// cannot be opened is reported, but the start continues, so the window appears in any case.
void MainWindow::start()
{
    const QString programFolder =
        m_options.programFolder.isEmpty() ? platform::programFolder() : m_options.programFolder;
    // Opened before anything else, so that the following steps can write to it.
    m_log.open(QDir(programFolder).filePath(QStringLiteral("KAVEL45.LOG")));
    setWindowTitle(QStringLiteral("KAVEL Version ") +
                   toolcommon::programVersionInfo(QStringLiteral("KAVEL45"),
                                                  QStringLiteral("KAVEL suite shell"))
                       .FileVersion);
    m_log.line(QStringLiteral("Initializing ") + windowTitle());

    ShellStartup startup({m_settings, m_table, m_profile, m_folders, m_database, *m_store},
                         programFolder, platform::userWorkFolder(QStringLiteral("KAVEL45")),
                         m_options.edition, formerDataFolder());
    // Without a suite folder the user is told which folder is missing and may point at one;
    // No or Cancel leaves the folder looked for, which the message then names.
    QString suite =
        m_options.suiteFolder.isEmpty() ? platform::suiteFolder() : m_options.suiteFolder;
    // The question is asked only if the folder is missing, since the second operand is not
    // evaluated otherwise. It appears before the window has any content, because buildWindow has
    // not run yet.
    if (!QFileInfo(suite).isDir() &&
        confirm(QStringLiteral("The KAVEL45 suite folder ") + QDir::toNativeSeparators(suite) +
                QStringLiteral(" was not found. Do you want to select the folder that holds the "
                               "suite?"))) {
        const QString chosen = m_options.chooseSuiteFolder
                                   ? m_options.chooseSuiteFolder()
                                   : m_options.launcher->folderName(
                                         nullptr, QStringLiteral("Select the KAVEL45 directory"),
                                         toolcommon::dialogStart(suite, QDir::homePath()));
        if (!chosen.isEmpty())
            suite = chosen;
    }
    // The result is kept for the whole run: it decides the message below, whether the last crop is
    // shown again, and whether saveSettings may write the profile listing.
    m_suiteCheck = startup.locateSuite(suite);

    // The context holds addresses of this window's members, not copies, so changes to the settings
    // are seen by whoever uses it. It is filled before buildWindow because the menu and the
    // dialogs reach the program's data through it.
    m_context.table = &m_table;
    m_context.profile = &m_profile;
    m_context.settings = &m_settings;
    m_context.launcher = m_options.launcher;
    m_context.driveRoot = startup.driveRoot();
    m_context.edition = m_options.edition;

    buildWindow();
    // The order of these three calls matters: the splitters must exist before the layout can be
    // applied, and the layout uses values that readSettings has just loaded.
    startup.readSettings(*this);
    applyStoredLayout();

    // One message for a suite that cannot be used (or only browsed), none of the failures
    // that would follow from it.
    if (!m_suiteCheck.message.isEmpty()) {
        if (m_suiteCheck.state == SuiteFolderState::ReadOnly)
            information(m_suiteCheck.message);
        else
            warning(m_suiteCheck.message);
    }
    const platform::Status db = startup.openDatabase();
    if (!db)
        warning(db.describe());

    // The dialogs live for the whole run.
    m_runDebug = new RunDebugDialog(m_context, this);
    m_properties = new PropertiesDialog(this);
    // Created last of the three, because it is given pointers to the other two. All three have the
    // window as parent, which deletes them.
    m_modelExec = new ModelRunDialog(m_context, m_runDebug, m_properties, this);
    connect(m_modelExec, &ModelRunDialog::runStatusChanged, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(m_modelExec, &ModelRunDialog::modelRunEnded, this, &MainWindow::refreshAfterRun);

    // Second half of the start: crop tree, start counter, profile repair and the folder scan.
    m_tree = LoadExpMenu(
        m_table, [this](int row) { return m_settings.cropEnabled(row); }, &m_tree);
    // The tree must be filled before the end of this function, where the row of the last crop is
    // selected in it.
    m_cropTree->fill(m_tree);
    m_menu->loadApplications(m_pages);
    // The repair comes before the scan, so the scan works with the repaired profile.
    startup.repairProfile(*this);
    const platform::Status scanned =
        runLongWork(QStringLiteral("Scanning the data folders"),
                    [&](platform::NoticeSink &messages, platform::Feedback &feedback) {
                        return startup.scan(messages, &feedback);
                    });
    // A failed scan is only logged and the start goes on.
    if (!scanned)
        log(scanned.describe());

    // The window as it was left: size, place, the list's splitters, and the crop it showed.
    restorePlacement();
    // The stored size may come from a larger screen, so the limit is applied again after it has
    // been restored.
    limitToDesktop();
    const int lastCrop = m_store->readInteger(QStringLiteral("Window"), QStringLiteral("Crop"), 0);
    // The range test must come first, because the number is used as an index into RowDataPath
    // further down. A missing entry reads as 0 and fails it. The crop must also still be enabled.
    if (m_suiteCheck.browsable() && lastCrop >= 1 && lastCrop <= Rows::Spatial &&
        m_settings.cropEnabled(lastCrop)) {
        // A folder that has been removed or is not mounted is passed over silently, and the window
        // then starts without a selected crop.
        const QString folder = m_context.native(m_profile.RowDataPath[lastCrop].trimmed());
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            selectTreeRow(lastCrop);
    }
}

// The place is the window's own area, never its frame: a frame the desktop adds (or does not)
// would otherwise move the window by its title bar at every start. The splitters keep their
// sizes as they stood, so the experiment list neither shrinks nor grows from start to start.
void MainWindow::storePlacement()
{
    // A maximized or full-screen window stores the size it would return to. Storing the
    // screen-filling size would lose the normal one.
    const QRect area = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    // A normal window at 10, 20 of 1000 by 680 pixels is stored as "10,20,1000,680,0". The last
    // number is 1 when maximized.
    m_store->writeString(QStringLiteral("Window"), QStringLiteral("Placement"),
                         QStringLiteral("%1,%2,%3,%4,%5")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .arg(isMaximized() ? 1 : 0));
    // The position in the list identifies the splitter, so a missing one is stored as an empty
    // entry to keep the other in its place. Base64 text has no commas, so the comma can separate
    // the entries.
    QStringList splits;
    for (const QSplitter *split :
         {m_splitter, findChild<QSplitter *>(QStringLiteral("RightSplit"))})
        splits << (split ? QString::fromLatin1(split->saveState().toBase64()) : QString());
    m_store->writeString(QStringLiteral("Window"), QStringLiteral("Splitters"),
                         splits.join(QLatin1Char(',')));
}

// Reads back what storePlacement wrote, in the same order. Entries that are missing or unreadable
// are ignored, and the window then keeps the size and splitters it already has.
void MainWindow::restorePlacement()
{
    const QStringList placed =
        m_store->readString(QStringLiteral("Window"), QStringLiteral("Placement")).split(',');
    // One bad number discards the whole placement: "10,x,1000,680,0" leaves the list empty, so the
    // test for five numbers fails. A missing entry splits into a single empty text and ends the
    // same way.
    QList<int> numbers;
    for (const QString &n : placed) {
        bool ok = false;
        numbers << n.toInt(&ok);
        if (!ok)
            numbers.clear();
        if (!ok)
            break;
    }
    if (numbers.size() == 5 && numbers[2] > 0 && numbers[3] > 0) {
        // The normal area is set before the maximized state, so the window has a sensible size to
        // return to when the user restores it.
        setGeometry(QRect(numbers[0], numbers[1], numbers[2], numbers[3]));
        if (numbers[4] == 1)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    const QStringList splits =
        m_store->readString(QStringLiteral("Window"), QStringLiteral("Splitters")).split(',');
    // Must name the splitters in the same order as storePlacement.
    QSplitter *const splitters[] = {m_splitter,
                                    findChild<QSplitter *>(QStringLiteral("RightSplit"))};
    for (int i = 0; i < 2 && i < splits.size(); ++i)
        if (splitters[i] && !splits[i].isEmpty())
            splitters[i]->restoreState(QByteArray::fromBase64(splits[i].toLatin1()));
}

// Can only shrink the window. With 1920 by 1080 pixels available the limit is 1890 by 1050, so a
// window of 2000 by 700 becomes 1890 by 700 and a smaller one is left alone.
void MainWindow::limitToDesktop()
{
    // The second build keeps its window within the desktop, less 30 pixels each way.
    if (!isSecondBuild(m_options.edition) || !screen())
        return;
    const QSize desktop = screen()->availableGeometry().size() - QSize(30, 30);
    resize(size().boundedTo(desktop));
}

// Creates the widgets in order of need: the menu comes before the pages, because buildPages takes
// the experiment buttons from it and connects to its commands.
void MainWindow::buildWindow()
{
    resize(1000, 680);
    limitToDesktop();

    // Menus and the tool bar.
    m_menu = new MainMenu(*this);
    QMenu *runMenu = new QMenu(this);
    m_sensitivityAction = runMenu->addAction(QStringLiteral("&Sensitivity"));
    m_sensitivityAction->setObjectName(QStringLiteral("sensitivityAction"));
    m_batchAction = runMenu->addAction(QStringLiteral("&Batch"));
    m_batchAction->setObjectName(QStringLiteral("batchAction"));
    // The number passed to loadExperimentData selects the kind of run: 0 comes from the Run button
    // itself, 1 from Sensitivity and 2 from Batch.
    connect(m_sensitivityAction, &QAction::triggered, this, [this] { loadExperimentData(1); });
    connect(m_batchAction, &QAction::triggered, this, [this] { loadExperimentData(2); });

    QToolBar *tools = addToolBar(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("toolBar"));
    tools->setMovable(false);
    m_runButton = new QToolButton;
    m_runButton->setObjectName(QStringLiteral("runButton"));
    m_runButton->setText(QStringLiteral("&Run"));
    m_runButton->setToolTip(QStringLiteral("Run the selected treatments"));
    m_runButton->setStatusTip(m_runButton->toolTip());
    m_runButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_runButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_runButton->setMenu(runMenu);
    // A click on the button runs directly, and only its arrow opens the menu with the other two
    // kinds of run.
    m_runButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Stays off until the experiment browser reports through runEnabledChanged that there is
    // something to run.
    m_runButton->setEnabled(false);
    tools->addWidget(m_runButton);
    connect(m_runButton, &QToolButton::clicked, this, [this] { loadExperimentData(0); });
    m_menu->buildMenus(menuBar(), tools);
    // The Data menu opens the same views as the crop tree's data leaves.
    m_menu->setHandler(ShellCommand::DataEntry,
                       [this](int tag, const QString &) { UpdateXFile(tag); });
    m_menu->setHandler(ShellCommand::GeneticsEntry,
                       [this](int tag, const QString &) { UpdateGeneticsFile(tag); });
    m_menu->setHandler(ShellCommand::RefreshData, [this](int, const QString &) { RefreshEntry(); });
    m_menu->setHandler(ShellCommand::SelectorReset,
                       [this](int, const QString &) { resetLastSelectorNode(); });
    m_menu->setHandler(ShellCommand::Configuration,
                       [this](int, const QString &) { showSettingsDialog(); });
    m_menu->setHandler(ShellCommand::About, [this](int, const QString &) { showAboutBox(); });
    // The dialog is fetched when the command is given and not while the window is being built.
    m_menu->setHandler(ShellCommand::AppRestart,
                       [this](int, const QString &) { settingsDialog()->AppRestart(); });
    connectCommandWindows();

    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    // A shortcut works independently of the button's enabled state, so F9 and F8 must ask
    // runEnabled themselves.
    connect(f9, &QShortcut::activated, this, [this] {
        if (runEnabled())
            RunAll();
    });
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, [this] {
        if (runEnabled())
            loadSensitivityExperimentData();
    });

    m_cropTree = new CropTreeView;
    connect(m_cropTree, &CropTreeView::nodeChosen, this, &MainWindow::cropTreeClicked);

    // Preview pane below the pages.
    m_preview = new QPlainTextEdit;
    m_preview->setObjectName(QStringLiteral("previewText"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_previewPanel = new QWidget;
    (new QVBoxLayout(m_previewPanel))->addWidget(m_preview);
    m_previewPanel->layout()->setContentsMargins(0, 0, 0, 0);
    m_previewBox = new QCheckBox(QStringLiteral("Preview"));
    m_previewBox->setObjectName(QStringLiteral("PreviewCheck"));
    // Keeps the pane and the stored option in step with the box. The signal comes only when the
    // state changes, so applyStoredLayout also sets the pane's visibility directly.
    connect(m_previewBox, &QCheckBox::toggled, this, [this](bool on) {
        m_previewPanel->setVisible(on);
        m_settings.ShellOptions[OptPreview] = on;
    });

    auto *rightSplit = new QSplitter(Qt::Vertical);
    rightSplit->setObjectName(QStringLiteral("RightSplit"));
    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(createDataPanel(buildPages()));
    auto *boxes = new QHBoxLayout;
    boxes->addStretch(1);
    boxes->addWidget(m_swapBox);
    boxes->addWidget(m_previewBox);
    topLayout->addLayout(boxes);
    rightSplit->addWidget(top);
    rightSplit->addWidget(m_previewPanel);

    m_splitter = new QSplitter;
    m_splitter->setObjectName(QStringLiteral("mainSplit"));
    m_splitter->addWidget(m_cropTree);
    m_splitter->addWidget(rightSplit);
    // Gives the extra width to the right side when the window grows, so the crop tree keeps its
    // width.
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);

    m_statusPanel = new QLabel;
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("progressGauge"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_gauge->setMaximumWidth(200);
    statusBar()->addWidget(m_statusPanel, 1);
    // A permanent widget is not covered by temporary status messages, so the gauge stays visible
    // while they are shown.
    statusBar()->addPermanentWidget(m_gauge);
    // Copies each status message into the label. When a message is cleared, the signal carries an
    // empty text and the label is emptied too.
    connect(statusBar(), &QStatusBar::messageChanged, m_statusPanel, &QLabel::setText);

    // The second build gives the tool bar and the crop tree the keyboard focus as the mouse
    // comes over them.
    if (isSecondBuild(m_options.edition)) {
        auto *hover = new HoverFocus(this);
        hover->watch(tools);
        hover->watch(m_cropTree);
    }
}

QWidget *MainWindow::buildPages()
{
    // The crop name is passed as a function, so the browser gets the name that is current when it
    // asks and not the one at construction.
    m_experiments = new ExperimentBrowser(m_database, m_settings, m_menu->experimentButtons(),
                                          [this] { return listedCropName(); });
    connect(m_experiments, &ExperimentBrowser::experimentShown, this, &MainWindow::experimentShown);
    connect(m_experiments, &ExperimentBrowser::runEnabledChanged, this, &MainWindow::setRunEnabled);
    connect(m_experiments, &ExperimentBrowser::sensitivityRequested, this,
            &MainWindow::loadSensitivityExperimentData);

    m_dataPage = new DataFilesPage;
    // Shared by the data list and both output lists. The option is read at each call, so switching
    // hints on or off takes effect without building the pages again.
    const auto hints = [this] { return m_settings.option(OptShowHints); };
    m_dataPage->list()->showFirstLine = hints;
    connect(m_dataPage, &DataFilesPage::plotRequested, this, &MainWindow::plotFile);
    connect(m_dataPage->list(), &FileCheckList::fileChosen, this, &MainWindow::previewFile);
    connect(m_dataPage, &DataFilesPage::viewRequested, this, [this] {
        viewFiles(m_dataPage->list());
        m_menu->sendBehindInSecondBuild();
    });
    connect(m_dataPage, &DataFilesPage::editRequested, m_menu, &MainMenu::editFileCommand);

    m_outputs = new OutputsPage;
    m_outputs->list(OutputsPage::Generic)->showFirstLine = hints;
    m_outputs->list(OutputsPage::ExperimentSpecific)->showFirstLine = hints;
    connect(m_outputs, &OutputsPage::plotRequested, this, &MainWindow::PlotOutputFiles);
    connect(m_outputs, &OutputsPage::fileChosen, this, &MainWindow::previewFile);
    connect(m_outputs, &OutputsPage::allOutputFilesRequested, m_menu, &MainMenu::browseOutputFiles);
    connect(m_outputs, &OutputsPage::viewRequested, this, [this] {
        // Which of the two output lists is meant is decided at the click, from the source shown at
        // that moment.
        viewFiles(m_outputs->list(static_cast<OutputsPage::Source>(m_outputs->currentSource())));
        m_menu->sendBehindInSecondBuild();
    });

    // The order of the tabs must agree with the page constants, such as PageExperiments, that are
    // used as tab indexes elsewhere.
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("experimentPages"));
    m_pages->addTab(m_experiments, QStringLiteral("Experiments"));
    m_pages->addTab(m_dataPage, QStringLiteral("Data"));
    m_pages->addTab(m_outputs, QStringLiteral("Outputs"));
    // Both pages start out marked as empty, since no crop has been chosen yet.
    setPageFilled(PageData, false);
    setPageFilled(PageOutputs, false);
    return m_pages;
}

void MainWindow::applyStoredLayout()
{
    // Small or damaged stored widths are raised to a usable minimum. In a window 1000 wide, a
    // stored width of 20 gives 50 for the tree and 950 for the right side, which itself gets no
    // less than 200.
    const int treeWidth = std::max(50, m_settings.TreeWidth);
    m_splitter->setSizes({treeWidth, std::max(200, width() - treeWidth)});
    // A skin file that has since been removed falls back to the built-in look.
    if (!m_settings.SkinName.isEmpty() && QFileInfo(m_settings.SkinName).isFile())
        LoadSkin(m_settings.SkinName);
    else
        toolcommon::applyBuiltInSkin();
    m_previewBox->setChecked(m_settings.option(OptPreview));
    m_previewPanel->setVisible(m_settings.option(OptPreview));
    // The upper part gets what is left after the preview pane and 160 pixels, but at least 200. A
    // height of 680 with a panel height of 120 gives 400 and 120.
    if (auto *split = findChild<QSplitter *>(QStringLiteral("RightSplit")))
        split->setSizes(
            {std::max(200, height() - m_settings.PanelHeight - 160), m_settings.PanelHeight});
}

// The name goes into the settings before the file is applied and stays there if that fails. The
// failure itself is only logged.
void MainWindow::LoadSkin(const QString &fileName)
{
    m_settings.SkinName = fileName;
    QString error;
    if (!toolcommon::applySkinFile(fileName, &error))
        log(error);
}

// The steps after the base call run at the first show only. Qt sends this event again whenever a
// hidden window reappears, and repeating them would reset the page and DataPath while the user is
// working.
void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_pages->setCurrentIndex(PageExperiments);
    m_settings.DataPath = m_settings.SuiteFolder;
    m_cropTree->expandTopNodes();
    // Run after the window has become visible, because the preview pane's height is taken only
    // from a visible pane.
    writeRegistry();
}

// Collects the current layout into the settings, then writes settings, placement and last crop to
// the store. The collecting must come first, because Write_Registry is given m_settings to write.
void MainWindow::writeRegistry()
{
    // The old width is kept if the splitter reports no sizes.
    m_settings.TreeWidth = m_splitter->sizes().value(0, m_settings.TreeWidth);
    // A hidden pane has no useful height, so the last known one is kept and the pane comes back at
    // that size.
    if (m_previewPanel->isVisible() && m_previewPanel->height() > 0)
        m_settings.PanelHeight = m_previewPanel->height();
    m_menu->storeApplications(m_settings);
    Write_Registry(m_settings, m_table, m_profile, *m_store);
    storePlacement();
    // Data entries and an empty list are stored as 0, which start treats as "no crop to show".
    const bool crop =
        m_currentEntryCode >= 1 && m_currentEntryCode <= Rows::Spatial && !currentTable().isEmpty();
    m_store->writeInteger(QStringLiteral("Window"), QStringLiteral("Crop"),
                          crop ? m_currentEntryCode : 0);
    m_store->sync();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Saving comes before the reset. In the other order the settings just cleared would be written
    // back.
    saveSettings();
    if (m_settings.ResetRegistry) {
        Clear_Registry(*m_store);
        m_store->sync();
    }
    QMainWindow::closeEvent(event);
}

// The user's settings are saved for any suite, but the profile listing is written only if the
// suite folder is fully usable.
void MainWindow::saveSettings()
{
    writeRegistry();
    // A read-only suite keeps its profile listing as it is.
    if (m_suiteCheck.state != SuiteFolderState::Usable)
        return;
    const platform::Status listing = m_profile.Write_KAVELPro(m_table);
    if (!listing)
        log(listing.describe());
}

// Chooses the current crop again. Entry codes outside the crop range have no experiment list and
// are ignored.
void MainWindow::reloadExperiments()
{
    if (m_currentEntryCode >= 1 && m_currentEntryCode <= Rows::Spatial)
        chooseRow(m_currentEntryCode, QString(), true);
}

// Runs the work behind a progress dialog and returns its status. Notices raised meanwhile are
// collected and replayed on this window once the progress run has returned, so no message box
// opens in the middle of it. They appear before the caller can react to the status.
platform::Status MainWindow::runLongWork(const QString &caption, const LongWork &work,
                                         bool *cancelled)
{
    platform::DeferredSink deferred;
    const platform::Status st = toolcommon::runWithProgress(
        this, caption, [&](platform::Feedback &feedback) { return work(deferred, feedback); },
        cancelled);
    deferred.replay(*this);
    return st;
}

void MainWindow::exitProgram()
{
    close();
}

// Shows a notice in a message box, as information or, for any other severity, as a warning.
void MainWindow::notify(const platform::Notice &notice)
{
    if (m_options.beforeFirstDialog && !m_dialogShown) {
        // The flag is shared with ask, so the hook runs once, before whichever dialog comes first.
        // It is set before the call so that a dialog opened by the hook itself does not start the
        // hook again.
        m_dialogShown = true;
        m_options.beforeFirstDialog();
    }
    if (notice.severity == platform::Severity::Information)
        toolcommon::showInformation(this, notice.text);
    else
        toolcommon::showWarning(this, notice.text);
}

// A question about losing work gets its own kind of dialog; the others are plain yes or no
// questions.
bool MainWindow::ask(const platform::Notice &question)
{
    if (m_options.beforeFirstDialog && !m_dialogShown) {
        m_dialogShown = true;
        m_options.beforeFirstDialog();
    }
    return question.losesWork ? toolcommon::askLosingWork(this, question.text)
                              : toolcommon::askYesNo(this, question.text);
}

void MainWindow::log(const QString &text)
{
    m_log.line(text);
}

// Returning true swallows the tooltip event before its widget sees it. The option is read at each
// event, so a change applies at once. Other events go on as usual.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_settings.option(OptShowHints))
        return true; // hints switched off
    return QMainWindow::eventFilter(watched, event);
}

} // namespace shell
