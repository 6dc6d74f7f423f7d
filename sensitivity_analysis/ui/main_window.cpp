// The window itself: its pages stacked beside the category tree, the menus, the dialogs it
// shows over a dimmed client area, and its settings written on closing. The pages are built in
// main_window_pages.cpp, the experiment side in main_window_experiments.cpp and the analysis
// side in main_window_analysis.cpp.
#include "sensitivity_analysis/ui/main_window.h"

#include "sensitivity_analysis/core/experiment_selection.h"
#include "sensitivity_analysis/ui/page_widgets.h"
#include "sensitivity_analysis/ui/splash_picture.h"
#include "tool_common/control_levels/control_levels_dialog.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/setup_dialog.h"
#include "tool_common/ui/whole_text.h"

#include "platform/suite_folder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace castiv::ui
{

// Puts the window together and handles its general actions. Two stacked widgets are nested: the
// outer one switches between the start page and the working view, the inner one holds the pages
// beside the category tree. The constructor first completes the service set, then makes menus and
// pages, and loads the crops last, because the crop combo box has to exist by then. Later actions
// reach the outside through m_services or desktop(). Setup works on the same Settings object that
// the constructor completes and closeEvent writes to the store.
Services Services::standard(toolcommon::Desktop &desktop)
{
    Services s;
    // The lambdas copy this pointer, so they refer to nothing in this function's own frame once
    // the set has been returned.
    toolcommon::Desktop *service = &desktop;
    // Folder and proposed name are joined into one starting path: "C:/Work" and "A.X" open the
    // dialog at "C:/Work/A.X".
    s.chooseVariedFile = [service](QWidget *parent, const QString &folder, const QString &filter,
                                   const QString &proposed) {
        return service->saveFileName(parent, QStringLiteral("Save file"),
                                     QDir(folder).filePath(proposed), filter);
    };
    s.start = [service](const QString &program, const QStringList &arguments,
                        const QString &folder) {
        return service->start(program, arguments, folder).started;
    };
    s.openUrl = [service](const QUrl &url) { return service->openLink(url); };
    s.browseHelpFile = [service](QWidget *parent) {
        return service->openFileName(parent, QStringLiteral("Open"), QString(),
                                     QStringLiteral("Help files (*.html *.htm)"));
    };
    s.showModal = [](QDialog &dialog) { return dialog.exec(); };
    // The ok flag of getText is not requested, so a cancelled prompt and an accepted empty line
    // both come back as empty text.
    s.askText = [](QWidget *parent, const QString &title, const QString &prompt,
                   const QString &proposed) {
        return QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, proposed);
    };
    return s;
}

// Settings and store are kept as references and used until the window closes, so both must outlive
// it. The desktop service goes to the base class first, which is why desktop() can be called in
// the body.
MainWindow::MainWindow(Settings &settings, platform::SettingsStore &store, Services services,
                       toolcommon::Desktop *handed)
    : toolcommon::MainFormWindow(handed), m_settings(settings), m_store(store),
      m_services(std::move(services))
{
    // A complete standard set is made and only the missing entries are taken from it. A caller
    // that sets just showModal keeps its own and gets the other five from here.
    const Services standard = Services::standard(desktop());
    if (!m_services.chooseVariedFile)
        m_services.chooseVariedFile = standard.chooseVariedFile;
    if (!m_services.start)
        m_services.start = standard.start;
    if (!m_services.openUrl)
        m_services.openUrl = standard.openUrl;
    if (!m_services.browseHelpFile)
        m_services.browseHelpFile = standard.browseHelpFile;
    if (!m_services.showModal)
        m_services.showModal = standard.showModal;
    if (!m_services.askText)
        m_services.askText = standard.askText;
    setObjectName(QStringLiteral("castivMainWindow"));
    // The folder found is stored in the caller's settings, not in a local, so closeEvent writes it
    // out too. This has to come before the help path, which is derived from it.
    if (m_settings.common.ProgramFolder.isEmpty())
        m_settings.common.ProgramFolder = platform::programFolder();
    // With the program folder "C:/Tools" this gives "C:/Tools/Castiv.html". The file is not opened
    // until showHelp needs it.
    m_helpFile = QDir(m_settings.common.ProgramFolder).filePath(QStringLiteral("Castiv.html"));
    if (!m_settings.common.SkinName.isEmpty())
        LoadSkin(m_settings.common.SkinName);
    setWindowTitle(QStringLiteral("KAVEL Sensitivity Analysis Version ") +
                   versionInfo().FileVersion);
    resize(775, 565);
    buildMenus();

    m_outer = new QStackedWidget;
    auto *home = new QWidget;
    auto *homeLayout = new QVBoxLayout(home);
    auto *title = new QLabel(QStringLiteral("Sensitivity Analysis Tool"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("homePicture"));
    picture->setPixmap(QPixmap::fromImage(startPagePicture()));
    picture->setAlignment(Qt::AlignCenter);
    QPushButton *beginButton =
        makeButton(QStringLiteral("Click to Begin"), QStringLiteral("begin"));
    homeLayout->addStretch();
    homeLayout->addWidget(title);
    homeLayout->addWidget(picture);
    homeLayout->addWidget(beginButton, 0, Qt::AlignCenter);
    homeLayout->addStretch();
    connect(beginButton, &QPushButton::clicked, this, &MainWindow::begin);
    // The start page must be the first widget of the outer stack: currentPage takes index 0 to
    // mean that no working page is showing.
    m_outer->addWidget(home);

    auto *work = new QSplitter;
    m_categories = new QTreeWidget;
    m_categories->setObjectName(QStringLiteral("categoryTree"));
    m_categories->setHeaderHidden(true);
    std::map<QString, QTreeWidgetItem *> nodes;
    for (const Category &c : categories()) {
        // A parent has to come before its children in categories(). For a name not yet in the map,
        // operator[] would insert a null pointer and the child would end up at the top level.
        QTreeWidgetItem *parent = c.parent ? nodes[QLatin1String(c.parent)] : nullptr;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_categories);
        item->setText(0, QLatin1String(c.node));
        nodes[QLatin1String(c.node)] = item;
    }
    m_categories->expandAll();
    toolcommon::keepItemsWhole(m_categories);
    connect(m_categories, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showCategory(item->text(0)); });
    work->addWidget(m_categories);
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    // The order of these addWidget calls is the numbering of Page, since currentPage and finishGo
    // cast between the enum and the stack index. The analysis page is added fourth and so sits at
    // index 3. A page inserted in the middle shifts those after it and needs the same change in
    // the enum.
    m_pages->addWidget(new QLabel(QStringLiteral("Sensitivity Analysis Tool")));
    m_pages->addWidget(buildTreatmentsPage());
    m_pages->addWidget(buildCultivarsPage());
    m_pages->addWidget(buildAnalysisPage());
    m_source = new QPlainTextEdit;
    m_source->setObjectName(QStringLiteral("sourceView"));
    m_source->setReadOnly(true);
    m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_source->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_pages->addWidget(m_source);
    m_properties = makeList(QStringLiteral("propertiesList"),
                            {QStringLiteral("Parameter"), QStringLiteral("Setting")});
    m_pages->addWidget(m_properties);
    m_pages->addWidget(buildSoilsPage());
    m_pages->addWidget(buildPlantingPage());
    m_pages->addWidget(buildGeneticsPage());
    m_pages->addWidget(buildWeatherPage());
    work->addWidget(m_pages);
    // Only the pages get a stretch factor, so extra width goes to them rather than to the tree.
    work->setStretchFactor(1, 1);
    m_outer->addWidget(work);
    setCentralWidget(m_outer);
    // The status bar's text panel shows the hint of the menu item or control under the mouse.
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("statusText"));
    statusBar()->addWidget(m_status, 1);

    // A failed load is reported but does not stop the window from opening; the list then shows
    // whatever rows were read.
    platform::Status crops = loadCrops(m_settings.common.SuiteFolder, m_store, m_cropRows);
    if (!crops)
        message(crops.message);
    // Entries go in row by row, so a combo box index is also an index into m_cropRows.
    // createExperiment and runModel look the crop up that way, and sorting the list alone would
    // make them pick the wrong crop.
    for (const Crop &c : m_cropRows)
        m_crops->addItem(c.listName);
    // The activated signal comes from a choice by the user, not from setting the index in code, so
    // filling the list does not call chooseCrop.
    connect(m_crops, &QComboBox::activated, this, &MainWindow::chooseCrop);
}

MainWindow::~MainWindow() = default;

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(toolName(), QStringLiteral("Sensitivity Analysis"));
}

void MainWindow::buildMenus()
{
    // The type of slot is left open so that one helper takes member functions of this class,
    // QWidget::close and the lambdas that pass showHelp its tab.
    auto add = [this](QMenu *menu, const QString &text, const QString &name, const QString &hint,
                      auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        a->setStatusTip(hint);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Setup .."), QStringLiteral("setupAction"),
        QStringLiteral("Folders, files and settings of the program"), &MainWindow::showSetup);
    add(file, QStringLiteral("&Print"), QStringLiteral("printAction"),
        QStringLiteral("Print a file"), &MainWindow::printFile);
    file->addSeparator();
    add(file, QStringLiteral("E&xit"), QStringLiteral("exitAction"),
        QStringLiteral("Close the program"), &QWidget::close);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), QStringLiteral("helpContentsAction"),
        QStringLiteral("Help contents"), [this] { showHelp(toolcommon::HelpViewer::ContentsTab); });
    add(help, QStringLiteral("&Find Help On .."), QStringLiteral("helpFindAction"),
        QStringLiteral("Help index"), [this] { showHelp(toolcommon::HelpViewer::IndexTab); });
    add(help, QStringLiteral("&Search Help for .."), QStringLiteral("helpSearchAction"),
        QStringLiteral("Search the help"), [this] { showHelp(toolcommon::HelpViewer::SearchTab); });
    add(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"),
        QStringLiteral("Write to the support contact"), &MainWindow::reportProblem);
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"),
        QStringLiteral("Version and credits"), &MainWindow::showAbout);
}

// Returns the dialog's own result code. The file choosers and the text prompt in m_services are
// called directly and do not pass through here.
int MainWindow::showModal(QDialog &dialog)
{
    // The client area is dimmed while a dialog is up.
    return overDimmedClientArea([&] { return m_services.showModal(dialog); });
}

void MainWindow::showSetup()
{
    // The dialog's result is not examined. What it has changed in m_settings reaches the store
    // when the window closes.
    toolcommon::SetupDialog setup(*this, setupBindings(m_settings), desktop(), this);
    showModal(setup);
}

void MainWindow::showAbout()
{
    toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                               toolcommon::AboutVariant::Standard, this);
    showModal(about);
}

void MainWindow::printFile()
{
    printCommand.run(this, desktop(),
                     [this](quint32 code, const QString &file) { HandleError(code, file); });
}

void MainWindow::reportProblem()
{
    // The yes or no of openUrl is turned into a result code, and HandleError is called with it in
    // either case, so success is also decided there. The link text goes along to name what was
    // being opened.
    const QUrl link = toolcommon::problemReportLink(m_settings.common.EMailContact, toolName(),
                                                    toolcommon::defaultSupportFirstName());
    HandleError(toolcommon::openResultCode(m_services.openUrl(link), link.toString()),
                link.toString());
}

void MainWindow::showHelp(int tab)
{
    // The viewer is made on first use and then kept. As a child of the window it is deleted with
    // it, and QPointer turns null if it goes earlier, so the next call makes a new one.
    if (!m_help)
        m_help = new toolcommon::HelpViewer(this);
    // Each pass tries the current path, and a newly chosen file is tested by the next pass. The
    // loop ends when a file loads, or by returning when the user answers anything but Yes or
    // cancels the browsing.
    while (!m_help->load(m_helpFile)) {
        // A help file that cannot be opened may be looked for elsewhere.
        if (showMessage(toolcommon::MessageKind::Error,
                        QStringLiteral("There was an error accessing ") + m_helpFile +
                            QStringLiteral(". Browse to the file?"),
                        toolcommon::ButtonYes | toolcommon::ButtonNo) !=
            toolcommon::MessageResultYes)
            return;
        const QString chosen = m_services.browseHelpFile(this);
        if (chosen.isEmpty())
            return;
        // The choice replaces the path even before it has been loaded, so a second failure names
        // the new file. It lasts as long as the window and is not put into the settings.
        m_helpFile = chosen;
    }
    m_help->showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    m_help->show();
    // The viewer may already be open behind another window, where show alone would not bring it
    // forward.
    m_help->raise();
}

void MainWindow::selectControlLevel()
{
    toolcommon::ControlLevelsDialog levels(this);
    // The path is made anew on each call, so a changed suite folder takes effect at once:
    // "C:/Suite" gives "C:/Suite/Rovanta045.CTR".
    levels.setControlFile(
        QDir(m_settings.common.SuiteFolder).filePath(QStringLiteral("Rovanta045.CTR")));
    showModal(levels);
}

QString MainWindow::currentPage() const
{
    // The inner stack has a current page even while the start page covers it, so the outer index
    // must be asked first.
    if (m_outer->currentIndex() == 0)
        return QStringLiteral("Default");
    return pageName(Page(m_pages->currentIndex()));
}

QString MainWindow::runStatus() const
{
    return m_runStatus;
}

void MainWindow::message(const QString &text)
{
    toolcommon::showInformation(this, text);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Written before the base class handles the event, so the settings are stored whatever it then
    // decides about closing.
    writeSettings(m_settings, m_store);
    toolcommon::MainFormWindow::closeEvent(event);
}

} // namespace castiv::ui
