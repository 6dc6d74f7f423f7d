#include "main_window.h"

#include "about_box.h"
#include "applications_page.h"
#include "settings_dialog.h"

#include "batch_file.h"
#include "command_lines.h"
#include "data_panel.h"
#include "handle_error.h"
#include "main_form_window.h"
#include "main_menu.h"
#include "message_box.h"
#include "model_run_dialog.h"
#include "progress_dialog.h"
#include "properties_dialog.h"
#include "run_debug_dialog.h"
#include "skin.h"

#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace shell
{

namespace
{

enum ExpColumn { ColBox, ColNo, ColName, ColDesc, ColModified };
enum Page { PageExperiments, PageData, PageOutputs };
enum TreatmentAction { KeepSelection, SelectAll, SelectNone };

constexpr int RowRole = Qt::UserRole + 1;
constexpr int ExpNoRole = Qt::UserRole + 3;
constexpr int RowIdRole = Qt::UserRole + 4;

QString firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromLatin1(line);
}

} // namespace

MainWindow::MainWindow(MainFormOptions options, QWidget *parent)
    : QMainWindow(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("MainForm"));
    if (!m_options.launcher) {
        m_ownLauncher = std::make_unique<Launcher>();
        m_options.launcher = m_ownLauncher.get();
    }
    m_store = std::make_unique<platform::SettingsStore>();

    // Program folder, the log, the caption.
    m_settings.ProgramFolder =
        m_options.programFolder.isEmpty() ? platform::programFolder() : m_options.programFolder;
    m_log.open(QDir(m_settings.ProgramFolder).filePath(QStringLiteral("KAVEL45.LOG")));
    setWindowTitle(QStringLiteral("KAVEL Version ") +
                   toolcommon::programVersionInfo(QStringLiteral("KAVEL45"),
                                                  QStringLiteral("KAVEL suite shell"))
                       .FileVersion);
    m_log.line(QStringLiteral("Initializing ") + windowTitle());

    // The suite folder; without one the user points at it, and cancelling leaves none.
    QString suite =
        m_options.suiteFolder.isEmpty() ? platform::suiteFolder() : m_options.suiteFolder;
    if (!QFileInfo(suite).isDir()) {
        suite = QFileDialog::getExistingDirectory(
            nullptr, QStringLiteral("Select the KAVEL45 directory"), QDir::homePath());
    }
    m_settings.SuiteFolder = suite.isEmpty() ? QString() : QDir::cleanPath(suite);
    const QString profile =
        platform::findFileCaseInsensitive(m_settings.SuiteFolder, platform::profileFileName());
    m_settings.ProfilePath =
        !profile.isEmpty() ? profile
                           : QDir(m_settings.SuiteFolder).filePath(QStringLiteral("KAVELPro.V45"));

    m_context.table = &m_table;
    m_context.profile = &m_profile;
    m_context.settings = &m_settings;
    m_context.launcher = m_options.launcher;
    m_context.driveRoot =
        m_settings.SuiteFolder.isEmpty() ? QString() : platform::driveRoot(m_settings.SuiteFolder);

    buildWindow();

    Read_Registry(m_settings, m_table, *m_store, *this);
    m_profile.ProfilePath = m_settings.ProfilePath;
    applyStoredLayout();

    if (m_settings.SuiteFolder.isEmpty() || !QFileInfo(m_settings.SuiteFolder).isDir())
        warning(QStringLiteral("The default MIRTA directory (") + m_settings.SuiteFolder +
                QStringLiteral(") does not exist.  Check KAVEL parameters!"));

    const platform::Status db = m_database.SetupBDE(m_settings.ProgramFolder);
    if (!db)
        warning(db.describe());

    // The dialogs live for the whole run.
    m_runDebug = new RunDebugDialog(m_context, this);
    m_properties = new PropertiesDialog(this);
    m_modelExec = new ModelRunDialog(m_context, m_runDebug, m_properties, this);

    // Second half of the start: crop tree, start counter, profile repair and the folder scan.
    buildCropTree();
    ++m_settings.ProgramStarts;
    m_menu->loadApplications(m_pages);
    CheckProPathData(m_settings.ProfilePath, currentProgramDrive(), *this);
    ScanOptions scan;
    scan.experimentLists = m_settings.option(OptEXP);
    scan.weatherLists = m_settings.option(OptWTH);
    scan.soilLists = m_settings.option(OptSOL);
    scan.cropEnabled = [this](int row) { return m_settings.cropEnabled(row); };
    scan.driveRoot = m_context.driveRoot;
    const platform::Status scanned =
        runLongWork(QStringLiteral("Scanning the data folders"), [&](platform::NoticeSink &messages,
                                                                     platform::Feedback &feedback) {
            return GetProfileData(m_table, m_profile, m_folders, scan, messages, &feedback);
        });
    if (!scanned)
        log(scanned.describe());

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void MainWindow::buildWindow()
{
    resize(1000, 680);

    // Menus and the tool bar.
    m_menu = new MainMenu(*this);
    QMenu *runMenu = new QMenu(this);
    m_sensitivityAction = runMenu->addAction(QStringLiteral("&Sensitivity"));
    m_sensitivityAction->setObjectName(QStringLiteral("sensitivityAction"));
    m_batchAction = runMenu->addAction(QStringLiteral("&Batch"));
    m_batchAction->setObjectName(QStringLiteral("batchAction"));
    connect(m_sensitivityAction, &QAction::triggered, this, [this] { LoadExpDataClick(1); });
    connect(m_batchAction, &QAction::triggered, this, [this] { LoadExpDataClick(2); });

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
    m_runButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_runButton->setEnabled(false);
    tools->addWidget(m_runButton);
    connect(m_runButton, &QToolButton::clicked, this, [this] { LoadExpDataClick(0); });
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
    m_menu->setHandler(ShellCommand::AppRestart,
                       [this](int, const QString &) { settingsDialog()->AppRestart(); });

    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, [this] {
        if (runEnabled())
            RunAll();
    });
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, [this] {
        if (runEnabled())
            LoadSensExpDataClick();
    });

    // Crop tree on the left.
    m_cropTree = new QTreeWidget;
    m_cropTree->setObjectName(QStringLiteral("cropTree"));
    m_cropTree->setHeaderHidden(true);
    connect(m_cropTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { cropTreeClicked(item); });

    // Experiments page.
    m_expList = new QTreeWidget;
    m_expList->setObjectName(QStringLiteral("ExpListView"));
    m_expList->setHeaderLabels({QStringLiteral(" + "), QStringLiteral("#"),
                                QStringLiteral("Experiment"), QStringLiteral("Description"),
                                QStringLiteral("Modified")});
    m_expList->setRootIsDecorated(false);
    m_expList->setAllColumnsShowFocus(true);
    m_expList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_expList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_expList->header()->setSectionsClickable(true);
    m_expList->header()->resizeSection(ColBox, 34);
    m_expList->header()->resizeSection(ColNo, 34);
    m_expList->header()->resizeSection(ColName, 120);
    m_expList->header()->resizeSection(ColDesc, 330);
    m_expList->installEventFilter(this);
    m_expList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sensitivityPopup = new QAction(QStringLiteral("Sensitivity"), m_expList);
    m_sensitivityPopup->setObjectName(QStringLiteral("SensitivityPopup"));
    m_sensitivityPopup->setEnabled(false);
    m_expList->addAction(m_sensitivityPopup);
    connect(m_sensitivityPopup, &QAction::triggered, this, &MainWindow::LoadSensExpDataClick);
    m_expList->viewport()->installEventFilter(this);
    connect(m_expList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // A mouse click on the box is handled as a click below, where its position is known;
        // a change made any other way counts as a click on the box.
        if (m_filling || column != ColBox || m_mouseRelease)
            return;
        m_expList->setCurrentItem(item);
        ExpListViewClick(item, true);
    });
    connect(m_expList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (!m_mouseRelease)
            return;
        m_mouseRelease = false;
        // The row clicked becomes the selected one, also when the click fell on its box (which
        // the list itself does not select): the treatment list below belongs to that row.
        if (m_expList->currentItem() != item)
            m_expList->setCurrentItem(item);
        // Within 24 pixels of the list's left edge the click fell on the check box.
        const bool onBox = m_releaseX <= 24;
        ExpListViewClick(item, onBox);
    });
    connect(m_expList->header(), &QHeaderView::sectionClicked, this,
            &MainWindow::ExpListViewColumnClick);

    m_treatments = new QListWidget;
    m_treatments->setObjectName(QStringLiteral("TreatmentList"));
    connect(m_treatments, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            TreatmentListClickCheck();
    });
    auto *treatmentBox = new QGroupBox(QStringLiteral("Treatments"));
    (new QVBoxLayout(treatmentBox))->addWidget(m_treatments);
    auto *expSplit = new QSplitter(Qt::Vertical);
    auto *expPanel = new QWidget;
    auto *expLayout = new QVBoxLayout(expPanel);
    expLayout->setContentsMargins(0, 0, 0, 0);
    expLayout->addWidget(m_expList);
    expLayout->addWidget(m_menu->experimentButtons());
    expSplit->addWidget(expPanel);
    expSplit->addWidget(treatmentBox);
    expSplit->setSizes({260, 160});

    // Data page.
    m_dataList = new QListWidget;
    m_dataList->setObjectName(QStringLiteral("DataListBox"));
    connect(m_dataList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { fileListClick(m_dataList, item); });
    auto *dataBox = new QGroupBox(QStringLiteral("Experimental Data"));
    auto *dataLayout = new QVBoxLayout(dataBox);
    dataLayout->addWidget(m_dataList);
    auto *plotData = new QPushButton(QStringLiteral("Plot"));
    plotData->setObjectName(QStringLiteral("PlotDataButton"));
    connect(plotData, &QPushButton::clicked, this, &MainWindow::plotFile);
    dataLayout->addWidget(plotData, 0, Qt::AlignLeft);
    m_dataList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *plotFile = new QAction(QStringLiteral("&Plot file"), m_dataList);
    plotFile->setObjectName(QStringLiteral("plotFileAction"));
    connect(plotFile, &QAction::triggered, this, &MainWindow::plotFile);
    m_dataList->addAction(plotFile);

    // Outputs page.
    m_genericOutputs = new QListWidget;
    m_genericOutputs->setObjectName(QStringLiteral("genericOutputList"));
    m_outputList = new QListWidget;
    m_outputList->setObjectName(QStringLiteral("OutputListBox"));
    connect(m_outputList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { fileListClick(m_outputList, item); });
    m_outputPages = new QTabWidget;
    m_outputPages->setObjectName(QStringLiteral("OutputPages"));
    for (QListWidget *list : {m_genericOutputs, m_outputList}) {
        auto *box = new QGroupBox(QStringLiteral("Model Output Files"));
        (new QVBoxLayout(box))->addWidget(list);
        m_outputPages->addTab(box, list == m_genericOutputs
                                       ? QStringLiteral("Generic Output Files")
                                       : QStringLiteral("Experiment Specific"));
    }
    auto *outputsPage = new QWidget;
    auto *outputsLayout = new QVBoxLayout(outputsPage);
    outputsLayout->addWidget(m_outputPages);
    auto *plotOutputs = new QPushButton(QStringLiteral("Plot"));
    plotOutputs->setObjectName(QStringLiteral("PlotOutputsButton"));
    connect(plotOutputs, &QPushButton::clicked, this,
            [this] { PlotOutputFiles(m_outputPages->currentIndex()); });
    outputsLayout->addWidget(plotOutputs, 0, Qt::AlignLeft);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("experimentPages"));
    m_pages->addTab(expSplit, QStringLiteral("Experiments"));
    m_pages->addTab(dataBox, QStringLiteral("Data"));
    m_pages->addTab(outputsPage, QStringLiteral("Outputs"));
    setPageFilled(PageData, false);
    setPageFilled(PageOutputs, false);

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
    connect(m_previewBox, &QCheckBox::toggled, this, [this](bool on) {
        m_previewPanel->setVisible(on);
        m_settings.ShellOptions[OptPreview] = on;
    });

    auto *rightSplit = new QSplitter(Qt::Vertical);
    rightSplit->setObjectName(QStringLiteral("RightSplit"));
    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(createDataPanel(m_pages));
    topLayout->addWidget(m_previewBox, 0, Qt::AlignRight);
    rightSplit->addWidget(top);
    rightSplit->addWidget(m_previewPanel);

    m_splitter = new QSplitter;
    m_splitter->addWidget(m_cropTree);
    m_splitter->addWidget(rightSplit);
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
    statusBar()->addPermanentWidget(m_gauge);
    connect(statusBar(), &QStatusBar::messageChanged, m_statusPanel, &QLabel::setText);
}

void MainWindow::applyStoredLayout()
{
    const int treeWidth = std::max(50, m_settings.TreeWidth);
    m_splitter->setSizes({treeWidth, std::max(200, width() - treeWidth)});
    if (!m_settings.SkinName.isEmpty() && QFileInfo(m_settings.SkinName).isFile())
        LoadSkin(m_settings.SkinName);
    else
        toolcommon::applyBuiltInSkin();
    m_previewBox->setChecked(m_settings.option(OptPreview));
    m_previewPanel->setVisible(m_settings.option(OptPreview));
    if (auto *split = findChild<QSplitter *>(QStringLiteral("RightSplit")))
        split->setSizes(
            {std::max(200, height() - m_settings.PanelHeight - 160), m_settings.PanelHeight});
}

void MainWindow::LoadSkin(const QString &fileName)
{
    m_settings.SkinName = fileName;
    QString error;
    if (!toolcommon::applySkinFile(fileName, &error))
        log(error);
}

void MainWindow::buildCropTree()
{
    m_tree = LoadExpMenu(
        m_table, [this](int row) { return m_settings.cropEnabled(row); }, &m_tree);
    m_cropTree->clear();
    const QIcon topIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon leafIcon = style()->standardIcon(QStyle::SP_FileIcon);
    std::function<void(const CropTreeNode &, QTreeWidgetItem *)> add =
        [&](const CropTreeNode &node, QTreeWidgetItem *parent) {
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_cropTree);
            item->setText(0, node.kind == CropTreeNode::Leaf ? node.text.trimmed() : node.text);
            item->setData(0, RowRole, node.rowNumber);
            item->setIcon(0, node.kind == CropTreeNode::Top     ? topIcon
                             : node.kind == CropTreeNode::Group ? groupIcon
                                                                : leafIcon);
            for (const CropTreeNode &child : node.children)
                add(child, item);
        };
    for (const CropTreeNode &node : m_tree.topNodes)
        add(node, nullptr);
    // Only "Crops" and "Applications" leaves choose experiments: a "Genetics" leaf carries the
    // crop's row number too, but stands for its genotype files.
    for (int i = 0; i < m_cropTree->topLevelItemCount(); ++i) {
        if (i < 2)
            continue;
        std::function<void(QTreeWidgetItem *)> clear = [&](QTreeWidgetItem *item) {
            item->setData(0, RowRole, 0);
            for (int c = 0; c < item->childCount(); ++c)
                clear(item->child(c));
        };
        clear(m_cropTree->topLevelItem(i));
    }
    if (m_cropTree->topLevelItemCount() > 0)
        m_cropTree->setCurrentItem(m_cropTree->topLevelItem(0));
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_pages->setCurrentIndex(PageExperiments);
    m_settings.DataPath = m_settings.SuiteFolder;
    for (int i = 0; i < m_cropTree->topLevelItemCount(); ++i)
        m_cropTree->topLevelItem(i)->setExpanded(true);
    writeRegistry();
}

void MainWindow::writeRegistry()
{
    m_settings.TreeWidth = m_splitter->sizes().value(0, m_settings.TreeWidth);
    if (m_previewPanel->isVisible() && m_previewPanel->height() > 0)
        m_settings.PanelHeight = m_previewPanel->height();
    m_menu->storeApplications(m_settings);
    Write_Registry(m_settings, m_table, m_profile, *m_store);
    m_store->sync();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    writeRegistry();
    const platform::Status listing = m_profile.Write_KAVELPro(m_table);
    if (!listing)
        log(listing.describe());
    if (m_settings.ResetRegistry) {
        Clear_Registry(*m_store);
        m_store->sync();
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::saveSettings()
{
    writeRegistry();
    const platform::Status listing = m_profile.Write_KAVELPro(m_table);
    if (!listing)
        log(listing.describe());
}

void MainWindow::reloadExperiments()
{
    if (m_currentEntryCode >= 1 && m_currentEntryCode <= Rows::Spatial)
        chooseRow(m_currentEntryCode);
}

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

void MainWindow::notify(const platform::Notice &notice)
{
    if (notice.severity == platform::Severity::Information)
        toolcommon::showInformation(this, notice.text);
    else
        toolcommon::showWarning(this, notice.text);
}
bool MainWindow::ask(const platform::Notice &question)
{
    return toolcommon::askYesNo(this, question.text);
}
void MainWindow::log(const QString &text)
{
    m_log.line(text);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_settings.option(OptShowHints))
        return true; // hints switched off
    if (watched == m_expList->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_mouseRelease = false;
        else if (event->type() == QEvent::MouseButtonRelease) {
            m_mouseRelease = true;
            m_releaseX = static_cast<QMouseEvent *>(event)->position().toPoint().x();
        }
    }
    if (watched == m_expList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        if (QTreeWidgetItem *item = m_expList->currentItem()) {
            m_filling = true;
            item->setCheckState(ColBox, item->checkState(ColBox) == Qt::Checked ? Qt::Unchecked
                                                                                : Qt::Checked);
            m_filling = false;
            ExpListViewSpaceTap();
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString MainWindow::selectedNodeText() const
{
    const QTreeWidgetItem *item = m_cropTree->currentItem();
    return item ? item->text(0) : QString();
}

bool MainWindow::selectTreeRow(int rowNumber)
{
    QTreeWidgetItemIterator it(m_cropTree);
    for (; *it; ++it) {
        if ((*it)->data(0, RowRole).toInt() == rowNumber) {
            m_cropTree->setCurrentItem(*it);
            chooseRow(rowNumber);
            return true;
        }
    }
    return false;
}

void MainWindow::setPageFilled(int page, bool filled)
{
    // A page with files shows a document mark; an empty one none.
    m_pages->setTabIcon(page, filled ? style()->standardIcon(QStyle::SP_FileDialogContentsView)
                                     : QIcon());
}

void MainWindow::setRunEnabled(bool enabled)
{
    m_runButton->setEnabled(enabled);
}

bool MainWindow::runEnabled() const
{
    return m_runButton->isEnabled();
}

void MainWindow::chooseRow(int rowNumber, const QString &folder)
{
    m_currentEntryCode = rowNumber;
    m_dataPanel->setCurrentIndex(DataPanel::PageExperiments);
    const CropRow &row = m_table.atRow(rowNumber);
    m_expTableName = ExpTableName(row.DisplayName);
    if (!folder.isEmpty()) {
        m_listFolder = folder;
    } else {
        QString stored = m_profile.RowDataPath[rowNumber].trimmed();
        if (stored.isEmpty())
            stored = m_context.lookUp(rowNumber).DataPath;
        m_listFolder = m_context.native(stored);
    }
    m_settings.DataPath = m_listFolder;

    QStringList experiments;
    for (const QString &path :
         platform::listFilesCaseInsensitive(m_listFolder, {row.FileMask.trimmed()}))
        experiments.append(QFileInfo(path).fileName());

    m_filling = true;
    m_expList->clear();
    m_treatments->clear();
    m_dataList->clear();
    m_outputList->clear();
    m_genericOutputs->clear();
    m_preview->clear();
    m_edit1.clear();
    m_expList->headerItem()->setText(ColBox, QStringLiteral(" + "));
    m_filling = false;
    setPageFilled(PageData, false);
    setPageFilled(PageOutputs, false);
    setRunEnabled(false);

    // On its own connection: the work runs on a worker thread. A cancelled or failed fill
    // leaves the table as it was, and the list shows that.
    const QString databaseFile = m_database.fileName();
    const QString table = m_expTableName;
    const QString listFolder = m_listFolder;
    bool cancelled = false;
    const platform::Status status = runLongWork(
        QStringLiteral("Reading the experiments"),
        [&](platform::NoticeSink &, platform::Feedback &feedback) {
            ShellDatabase worker;
            platform::Status st = worker.openFile(databaseFile);
            if (st)
                st = worker.FillExperimentTable(table, listFolder, experiments, &feedback);
            return st;
        },
        &cancelled);
    if (!status && !cancelled)
        warning(status.describe());
    if (!status && !m_database.tableExists(m_expTableName))
        return;

    // ReadExperiments: one row per experiment file.
    m_pages->setCurrentIndex(PageExperiments);
    m_filling = true;
    for (const ExperimentListRow &exp :
         m_database.ReadExperiments(m_expTableName, m_listFolder, *this)) {
        auto *item = new QTreeWidgetItem(m_expList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ColBox, Qt::Unchecked);
        item->setText(ColNo, QString::number(exp.ExpNo));
        item->setData(ColNo, ExpNoRole, exp.ExpNo);
        item->setText(ColName, exp.ExpName);
        item->setText(ColDesc, exp.ExpDesc);
        item->setText(ColModified, exp.modified);
    }
    for (const QString &path : genericOutputFiles(m_listFolder)) {
        auto *item = new QListWidgetItem(path, m_genericOutputs);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
}

void MainWindow::ExpListViewClick(QTreeWidgetItem *item, bool onCheckBox)
{
    m_expList->setToolTip(QString());
    if (!item)
        return;
    const QString node = selectedNodeText().trimmed();
    m_sensitivityPopup->setEnabled(node != QLatin1String("Seasonal") &&
                                   node != QLatin1String("Sequence") &&
                                   node != QLatin1String("Spatial"));
    const bool sequence = node == QLatin1String("Sequence");
    int action = KeepSelection;
    if (onCheckBox)
        action = item->checkState(ColBox) == Qt::Checked ? SelectAll : SelectNone;
    showTreatments(item, action, sequence);
}

void MainWindow::ExpListViewSpaceTap()
{
    QTreeWidgetItem *item = m_expList->currentItem();
    if (!item)
        return;
    const bool sequence = item->text(ColName).toUpper().endsWith(QLatin1String(".SQX"));
    showTreatments(item, item->checkState(ColBox) == Qt::Checked ? SelectAll : SelectNone,
                   sequence);
}

void MainWindow::showTreatments(QTreeWidgetItem *row, int action, bool sequence)
{
    const QString path = platform::pathInFolder(m_listFolder, row->text(ColName));
    if (!QFileInfo(path).isFile()) {
        m_edit1.clear();
        return;
    }
    m_edit1 = path;
    if (m_settings.option(OptShowHints))
        m_expList->setToolTip(firstLineOf(path));

    m_filling = true;
    m_treatments->clear();
    m_dataList->clear();
    m_outputList->clear();
    setPageFilled(PageData, false);
    setPageFilled(PageOutputs, false);

    const int expNo = row->data(ColNo, ExpNoRole).toInt();
    const bool rowChecked = row->checkState(ColBox) == Qt::Checked;
    std::vector<std::pair<qint64, bool>> changes;
    for (const ExperimentRecord &record : m_database.treatmentsOf(m_expTableName, expNo)) {
        auto *entry = new QListWidgetItem(treatmentEntryText(record, sequence), m_treatments);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setData(RowIdRole, record.rowId);
        Qt::CheckState state = Qt::Unchecked;
        if (record.TrtSel)
            state = rowChecked ? Qt::Checked : Qt::Unchecked;
        if (action == SelectAll) {
            state = Qt::Checked;
            changes.emplace_back(record.rowId, true);
        } else if (action == SelectNone) {
            state = Qt::Unchecked;
            changes.emplace_back(record.rowId, false);
        }
        entry->setCheckState(state);
    }
    const ShellDatabase::ExperimentFiles files = m_database.experimentFiles(m_expTableName, expNo);
    for (const QString &name : files.dataFiles) {
        auto *item = new QListWidgetItem(name, m_dataList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    for (const QString &name : files.outputFiles) {
        auto *item = new QListWidgetItem(name, m_outputList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
    setPageFilled(PageData, !files.dataFiles.isEmpty());
    setPageFilled(PageOutputs, !files.outputFiles.isEmpty());
    if (!changes.empty()) {
        const platform::Status status = m_database.setSelected(m_expTableName, changes);
        if (!status)
            throw std::runtime_error(status.describe().toStdString());
    }
    setRunEnabled(m_database.anySelected(m_expTableName));
    loadPreview(path);
}

void MainWindow::TreatmentListClickCheck()
{
    QTreeWidgetItem *row = m_expList->currentItem();
    if (!row) {
        setRunEnabled(false);
        return;
    }
    m_filling = true;
    row->setCheckState(ColBox, Qt::Unchecked);
    m_filling = false;
    const std::vector<ExperimentRecord> records =
        m_database.treatmentsOf(m_expTableName, row->data(ColNo, ExpNoRole).toInt());
    if (records.empty()) {
        setRunEnabled(false);
        return;
    }
    std::vector<std::pair<qint64, bool>> changes;
    bool any = false;
    for (int i = 0; i < m_treatments->count() && i < static_cast<int>(records.size()); ++i) {
        const bool checked = m_treatments->item(i)->checkState() == Qt::Checked;
        changes.emplace_back(records[static_cast<size_t>(i)].rowId, checked);
        any = any || checked;
    }
    const platform::Status status = m_database.setSelected(m_expTableName, changes);
    if (!status)
        warning(status.describe());
    m_filling = true;
    row->setCheckState(ColBox, any ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    setRunEnabled(any);
}

void MainWindow::ExpListViewColumnClick(int column)
{
    if (column != ColBox || m_expTableName.isEmpty())
        return;
    // Without experiments there is nothing to select, and Run stays as it is.
    if (m_database.records(m_expTableName).empty())
        return;
    const bool selectAll = m_expList->headerItem()->text(ColBox) == QLatin1String(" + ");
    m_expList->headerItem()->setText(ColBox,
                                     selectAll ? QStringLiteral(" - ") : QStringLiteral(" + "));
    const platform::Status status = m_database.setAllSelected(m_expTableName, selectAll);
    if (!status)
        warning(status.describe());
    m_filling = true;
    for (int i = 0; i < m_expList->topLevelItemCount(); ++i)
        m_expList->topLevelItem(i)->setCheckState(ColBox, selectAll ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < m_treatments->count(); ++i)
        m_treatments->item(i)->setCheckState(selectAll ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    setRunEnabled(selectAll);
}

void MainWindow::loadPreview(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_preview->setPlainText(QString::fromLatin1(file.readAll()).remove(QLatin1Char('\r')));
    else
        m_preview->clear();
}

void MainWindow::fileListClick(QListWidget *list, QListWidgetItem *item)
{
    list->setToolTip(QString());
    if (!item)
        return;
    // A click on the text toggles the check; a click on the box has toggled it already.
    const QPoint at = list->viewport()->mapFromGlobal(QCursor::pos());
    if (at.x() > 23 && list->visualItemRect(item).contains(at)) {
        m_filling = true;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_filling = false;
    }
    const QString text = item->text().trimmed();
    const QString path = QFileInfo(text).isAbsolute() ? text : QDir(m_listFolder).filePath(text);
    if (!QFileInfo(path).isFile()) {
        m_edit1.clear();
        return;
    }
    m_edit1 = path;
    if (m_settings.option(OptShowHints))
        list->setToolTip(firstLineOf(path));
    loadPreview(path);
}

void MainWindow::LoadExpDataClick(int mode)
{
    ModelRunDialog *dialog = m_modelExec;
    dialog->clearForRun();
    if (mode != 1)
        dialog->setSensitivity(false);

    // The crop box item of the tree's selected node: positions counted as the box lists them.
    const QString node = selectedNodeText().trimmed();
    int count = 0;
    for (int position = 0; position <= 61; ++position) {
        const CropRow &row = m_table.atPosition(position);
        if (row.FileMask.isEmpty() || row.FileMask.startsWith(QLatin1Char(' ')))
            continue;
        if (row.DisplayName.trimmed() == node) {
            dialog->setCropIndex(count);
            break;
        }
        ++count;
    }

    const bool sequence = isSequenceCrop(dialog->cropName());
    m_gauge->setTextVisible(true);
    m_gauge->setValue(0);
    const std::vector<ExperimentRecord> records = m_expTableName.isEmpty()
                                                      ? std::vector<ExperimentRecord>{}
                                                      : m_database.records(m_expTableName);
    const double n = static_cast<double>(records.size());
    int a = 0;
    for (const ExperimentRecord &record : records) {
        ++a;
        if (mode != 3)
            m_gauge->setValue(static_cast<int>(std::lround(a / n * 100.0)));
        if (record.TrtSel)
            dialog->addTreatment(
                treatmentRowFromKey(record.TrtNo, record.TrtName, record.ExpName, sequence));
    }
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);

    if (mode == 0) {
        if (!dialog->isVisible()) {
            dialog->setModal(true);
            dialog->show();
        }
        return;
    }
    if (mode == 1) {
        std::vector<TreatmentRow> rows = dialog->treatments();
        bool dropped = false;
        bool first = true;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].checked)
                continue;
            if (!first) {
                dialog->setTreatmentChecked(static_cast<int>(i), false);
                dropped = true;
            }
            first = false;
        }
        if (dropped)
            information(QStringLiteral(
                "Only the first treatment selected will be used in sensitivity analysis."));
        dialog->setSensitivity(true);
    }
    dialog->runModel();
}

void MainWindow::RunAll()
{
    // Batch without the gauge.
    LoadExpDataClick(3);
}

void MainWindow::LoadSensExpDataClick()
{
    const QString program =
        findProgram(m_settings.AnalysisPrograms[AnalysisSensitivity], m_context.driveRoot);
    if (program.isEmpty())
        return;
    startProgram(this, m_context, program, sensitivityArguments(m_expTableName), QString());
}

void MainWindow::PlotOutputFiles(int source)
{
    QListWidget *list = source == 0 ? m_genericOutputs : m_outputList;
    QStringList names;
    m_filling = true;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString name = QFileInfo(item->text().trimmed()).fileName();
        if (outputs::isExcludedOutput(name))
            item->setCheckState(Qt::Unchecked); // never passed on, so not left selected
        else
            names.append(name);
    }
    m_filling = false;
    sendOutputFiles(this, m_context, names, m_listFolder);
}

void MainWindow::plotFile()
{
    sendSingleFile(this, m_context, m_edit1, selectedNodeText());
}

// ---- Settings dialog and About box ----

SettingsDialog *MainWindow::settingsDialog()
{
    if (m_configuration)
        return m_configuration;
    ConfigurationHost host;
    host.settings = &m_settings;
    host.table = &m_table;
    host.profile = &m_profile;
    host.folders = &m_folders;
    host.context = &m_context;
    host.messages = this;
    host.writeRegistry = [this] { writeRegistry(); };
    host.clearRegistry = [this] {
        Clear_Registry(*m_store);
        m_store->sync();
    };
    host.loadSkin = [this](const QString &file) { LoadSkin(file); };
    host.showPreview = [this](bool on) {
        m_previewBox->setChecked(on);
        m_previewPanel->setVisible(on);
    };
    host.restart = [this] {
        // The new instance waits for this one's lock only as long as its own start takes, so
        // this one ends at once, without its close handler writing the settings.
        m_options.launcher->start(QCoreApplication::applicationFilePath(), {}, QString());
        QCoreApplication::exit(0);
    };
    host.logFile = m_log.path();
    m_configuration = new SettingsDialog(std::move(host), this);
    // The sixth page edits the application list that the buttons bar shows.
    m_configuration->settingsPages->addTab(m_menu->createApplicationsPage(m_configuration),
                                           QStringLiteral("Applications"));
    return m_configuration;
}

void MainWindow::showSettingsDialog()
{
    settingsDialog()->exec();
}

toolcommon::AboutBox *MainWindow::aboutBox()
{
    if (m_about)
        return m_about;
    toolcommon::AboutBoxHost host;
    host.versionInfo = [] {
        return toolcommon::programVersionInfo(QStringLiteral("KAVEL45"),
                                              QStringLiteral("KAVEL suite shell"));
    };
    host.programStarts = [this] { return m_settings.ProgramStarts; };
    host.handleError = [this](quint32 code, const QString &) {
        toolcommon::showStartError(this, code);
    };
    m_about = new toolcommon::AboutBox(std::move(host), toolcommon::AboutVariant::Wide, this);
    return m_about;
}

void MainWindow::showAboutBox()
{
    aboutBox()->exec();
}

} // namespace shell
