/*
 * Joins the station database, the stored settings and a set of pages into one main window. A
 * notebook shows either the home page or the station page, where a tree stands beside a stack of
 * pages addressed by number. Opening a station goes through loadStation, which settles pending
 * edits, lets go of the old tables, reads the new station and shows it; the page slots and tree
 * clicks then work on m_station and check m_loaded. Both a change of station and a close wait for
 * settleUnpostedEdits to return true, since typed values would otherwise be lost.
 */
#include "weather_manager/ui/main_window.h"

#include "formats/weather/parm_file.h"
#include "platform/db/database.h"
#include "platform/settings_store.h"
#include "platform/suite_folder.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/whole_text.h"
#include "weather_manager/core/import.h"
#include "weather_manager/ui/climate_display.h"
#include "weather_manager/ui/preferences_dialog.h"
#include "weather_manager/ui/sounds.h"
#include "weather_manager/ui/station_commands.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/summary_plots_window.h"
#include "weather_manager/ui/table_chart_window.h"
#include "weather_manager/ui/table_page.h"
#include "weather_manager/ui/table_properties_page.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace skyrel
{

using platform::Status;

// The order of the steps matters: settings first, then the status bar, the pages and the menus,
// then the database, and the last station at the end. loadStation writes to the panels, shows
// pages and opens tables, so it can run only when these exist.
MainWindow::MainWindow(const QString &suiteFolder, const QString &programDir,
                       toolcommon::Desktop *handed, QWidget *parent)
    : MainFormWindow(handed, parent), m_store(std::make_unique<platform::SettingsStore>()),
      m_host(this), m_commands(std::make_unique<StationCommands>(*this))
{
    setWindowTitle(QStringLiteral("Skyrel"));
    // The settings come first because the lines below take the program folder, the text editor,
    // the data folders and the last station's code from them.
    m_settings = readManagerSettings(*m_store, suiteFolder, programDir);
    m_programSettings.ProgramFolder = state().ProgramDir;
    m_programSettings.SuiteFolder = suiteFolder;
    m_programSettings.TextEditor = state().TextEditor;
    m_programSettings.EMailContact = m_settings.ContactEMail;
    m_programSettings.ProgramStarts = m_settings.ProgramStarts;
    applyStartSkin();
    m_log = AppLog(QDir(state().ProgramDir).filePath(QStringLiteral("Skyrel.LOG")));
    m_log.start(QStringLiteral("Skyrel"));

    m_stationPanel = new QLabel(QStringLiteral("Station: ????"));
    m_stationPanel->setObjectName(QStringLiteral("stationPanel"));
    m_hintPanel = new QLabel;
    m_hintPanel->setObjectName(QStringLiteral("hintPanel"));
    m_gauge = new QProgressBar;
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setMaximumWidth(160);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("cancelWork"));
    m_cancel->setEnabled(false);
    statusBar()->addWidget(m_stationPanel);
    // The stretch of 1 gives the hint the width that the station's name, the gauge and the button
    // leave over.
    statusBar()->addWidget(m_hintPanel, 1);
    statusBar()->addPermanentWidget(m_gauge);
    statusBar()->addPermanentWidget(m_cancel);

    // The suite's folders of daily, generated, climate and monthly files, when asked for.
    if (m_settings.LoadFromSuiteProfile) {
        ProfileFolders f;
        if (readProfileFolders(QDir(suiteFolder).filePath(QStringLiteral("KAVELPRO.v45")),
                               platform::driveRoot(suiteFolder), f)) {
            const std::pair<QString *, QString> folders[] = {
                {&state().WeatherDir, f.weather},
                {&state().GeneratedWeatherDir, f.generated},
                {&state().ClimateDir, f.climate},
                {&state().OldWeatherDir, f.weather},
                {&state().MonthlyDir, f.monthly}};
            // A folder the profile leaves empty keeps the value from the settings. The profile's
            // one weather folder serves both WeatherDir and OldWeatherDir.
            for (const auto &[folder, value] : folders)
                if (!value.isEmpty())
                    *folder = value;
        }
    }

    buildPages();
    buildMenus();
    resize(720, 560);
    setWindowTitle(QStringLiteral("Skyrel Version ") + versionInfo().FileVersion);

    // A missing database in an existing folder is simply created; only a missing folder is
    // asked for.
    if (!QFileInfo(state().DatabaseDir).isDir()) {
        // An empty answer leaves DatabaseDir as it was. The database is then still tried at that
        // path, and a failure is reported with the path while the window goes on starting.
        const QString dir = desktop().folderName(
            this, QStringLiteral("Select the Skyrel Database Directory"), state().DatabaseDir);
        if (!dir.isEmpty())
            state().DatabaseDir = dir;
    }
    const Status opened = m_database.open(state().databasePath());
    if (!opened)
        warning(this, opened.message + QStringLiteral("\n") + state().databasePath());
    // Relative file names are resolved against the database folder from here on. preferences()
    // repeats this step, as the folder can be changed there.
    if (QFileInfo(state().DatabaseDir).isDir())
        QDir::setCurrent(state().DatabaseDir);
    refreshRecent();

    const QString last =
        QDir(state().DatabaseDir).filePath(state().StationCode + QStringLiteral(".PRM"));
    // The last station is opened only if the setting asks for it, a code is stored and the
    // station's file is there: for the code ABCD that is ABCD.PRM in the database folder.
    // Otherwise the window starts on the home page with m_loaded false, which makes the station
    // methods refuse their work.
    if (m_settings.OpenLastStation && !state().StationCode.isEmpty() && QFileInfo::exists(last)) {
        loadStation(last);
    } else {
        m_station = Station(QStringLiteral("SKZT"));
        m_loaded = false;
        updateMenus();
        m_stationPanel->setText(QStringLiteral("Station: ????"));
        showHome(false);
    }
    m_log.write(QStringLiteral("Initialized Skyrel"));
    // The welcome: made once the window stands, with the preference as it was read.
    m_sounds =
        std::make_unique<Sounds>(state().ProgramDir, [this] { return m_settings.PlaySounds; });
}

// The deletes stand in the destructor's body because the members, m_database among them, are
// destroyed only after the body has run.
MainWindow::~MainWindow()
{
    // The chart windows hold models on the station database: gone before its connection.
    delete m_tableChart;
    delete m_summaryPlots;
    delete m_climateDisplay;
}

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(QStringLiteral("Skyrel"),
                                          QStringLiteral("Weather manager"));
}

QSqlDatabase MainWindow::database() const
{
    return m_database.db();
}

QString MainWindow::stationLabel() const
{
    return m_stationPanel->text();
}

// Builds the two notebook pages, home at index 0 and the station page at index 1. homePageShown,
// showHome and showStationPage use these numbers directly, so the order of the addWidget calls on
// m_notebook must stay.
void MainWindow::buildPages()
{
    m_notebook = new QStackedWidget;
    // Home page: common tasks beside the home and new-station sub-pages.
    auto *home = new QWidget;
    auto *tasks = new QGroupBox(QStringLiteral("Common Tasks"));
    auto *taskLayout = new QVBoxLayout(tasks);
    // Makes one task button and returns it, so that the caller can still give it an object name.
    auto task = [&](const QString &text, auto slot) {
        auto *b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, slot);
        taskLayout->addWidget(b);
        return b;
    };
    task(QStringLiteral("Open Station"), [this] {
        openStationManager();
    })->setObjectName(QStringLiteral("homeOpenStation"));
    task(QStringLiteral("New Station"), [this] {
        showHome(true);
    })->setObjectName(QStringLiteral("homeNewStation"));
    task(QStringLiteral("Configure"), [this] { preferences(); });
    task(QStringLiteral("Explorer"), [this] { openDatabaseFolder(); });
    taskLayout->addStretch();

    m_homePages = new QStackedWidget;
    auto *welcome = new QWidget;
    auto *welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addWidget(new QLabel(QStringLiteral("Recent Projects")));
    m_recent = new QComboBox;
    m_recent->setObjectName(QStringLiteral("recentStations"));
    // QComboBox raises activated only when the user picks an entry, so filling the list from code
    // opens no station. The entry's data holds the path of the station's file.
    connect(m_recent, &QComboBox::activated, this,
            [this](int index) { openRecent(m_recent->itemData(index).toString()); });
    welcomeLayout->addWidget(m_recent);
    auto *welcomePanel =
        new QGroupBox(QStringLiteral("Skyrel Version ") + versionInfo().FileVersion);
    auto *welcomeText = new QLabel(QStringLiteral(
        "Welcome to Skyrel, the weather manager of the suite.\n\n"
        "Import daily weather files into stations, check and repair them, estimate the "
        "weather generator's parameters, generate daily weather and export the files the "
        "crop model reads."));
    welcomeText->setWordWrap(true);
    (new QVBoxLayout(welcomePanel))->addWidget(welcomeText);
    welcomeLayout->addWidget(welcomePanel, 1);
    m_homePages->addWidget(welcome);

    auto *newStation = new QWidget;
    auto *newLayout = new QVBoxLayout(newStation);
    auto *options = new QGroupBox(QStringLiteral("Options for creating a new climate station"));
    auto *optionsLayout = new QVBoxLayout(options);
    m_newOptions = new QButtonGroup(this);
    const char *const texts[] = {"Create a blank climate station, populate with data later",
                                 "Input or import raw weather data and then save as a new station",
                                 "Import exisiting KAVEL weather files and create a new station",
                                 "Import an exisiting KAVEL weather station"};
    // The button ids 0 to 3 follow the order of the texts and are the cases of the switch in
    // goNewStation. A text that is moved or inserted needs the same change there.
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(QString::fromLatin1(texts[i]));
        m_newOptions->addButton(b, i);
        optionsLayout->addWidget(b);
    }
    m_newOptions->button(0)->setChecked(true);
    newLayout->addWidget(options);
    auto *go = new QPushButton(QStringLiteral(" Go"));
    go->setObjectName(QStringLiteral("goNewStation"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goNewStation);
    newLayout->addWidget(go, 0, Qt::AlignLeft);
    newLayout->addStretch();
    m_homePages->addWidget(newStation);

    auto *homeLayout = new QHBoxLayout(home);
    homeLayout->addWidget(tasks);
    homeLayout->addWidget(m_homePages, 1);
    m_notebook->addWidget(home);

    // Station page: the tree beside the pages.
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("stationTree"));
    m_tree->setHeaderHidden(true);
    for (const TreeGroup &group : stationTree()) {
        auto *root = new QTreeWidgetItem(m_tree, {group.text});
        for (const QString &item : group.items)
            new QTreeWidgetItem(root, {item});
    }
    m_tree->expandAll();
    toolcommon::keepItemsWhole(m_tree);
    // A click on an item inside a group is turned into its two positions: the second item of the
    // first group gives treeChoice(0, 1). A click on a group's own row has no parent item and
    // passes a default TreeChoice.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        QTreeWidgetItem *group = item->parent();
        treeItemClicked(
            group ? treeChoice(m_tree->indexOfTopLevelItem(group), group->indexOfChild(item))
                  : TreeChoice{});
    });

    m_stationPages = new QStackedWidget;
    m_info = new StationInfoPage;
    m_means = new MonthlyMeansPage;
    m_summary = new ClimateSummaryPage;
    m_observed = new TablePage(TableKind::Observed, QStringLiteral("Observed weather"));
    m_generated = new TablePage(TableKind::Generated, QStringLiteral("Generated weather"));
    m_corrected = new TablePage(TableKind::Corrected, QStringLiteral("Corrected weather"));
    m_properties = new TablePropertiesPage;
    // The order of these calls is the numbering of the station pages, because showStationPage
    // hands its page number straight to setCurrentIndex. A page added in the middle shifts the
    // numbers of those after it.
    m_stationPages->addWidget(m_properties);
    m_stationPages->addWidget(m_info);
    m_stationPages->addWidget(m_means);
    m_stationPages->addWidget(m_observed);
    m_stationPages->addWidget(m_generated);
    m_stationPages->addWidget(m_summary);
    m_stationPages->addWidget(m_corrected);
    connect(m_info, &StationInfoPage::updateRequested, this, &MainWindow::writeStationFiles);
    connect(m_info, &StationInfoPage::placemarkRequested, this, &MainWindow::placemark);
    connect(m_info, &StationInfoPage::climateMapRequested, this, &MainWindow::climateMap);
    connect(m_means, &MonthlyMeansPage::updateRequested, this, &MainWindow::updateMeans);
    connect(m_summary, &ClimateSummaryPage::graphRequested, this, &MainWindow::climateDisplay);
    connect(m_means, &MonthlyMeansPage::printRequested, this, &MainWindow::printMeans);
    // The three table pages share the same handlers. Each lambda copies the page pointer, as the
    // loop variable is gone by the time a signal arrives, and asks the page for its kind at that
    // moment.
    for (TablePage *page : {m_observed, m_generated, m_corrected}) {
        connect(page, &TablePage::graphRequested, this, [this, page] { tableChart(page->kind()); });
        connect(page, &TablePage::propertiesRequested, this,
                [this, page] { showTableProperties(page->kind()); });
        connect(page, &TablePage::monthRequested, this,
                [this, page] { createMonthlyFile(page->kind()); });
        connect(page, &TablePage::exportRequested, this,
                [this, page] { exportWeather(exportPageOf(page->kind())); });
        connect(page, &TablePage::scanRequested, this, [this, page] { askScan(page->kind()); });
    }
    // The caption over the station's pages names the page and the station.
    auto *pages = new QWidget;
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    m_pageCaption = new QLabel;
    m_pageCaption->setObjectName(QStringLiteral("pageCaption"));
    QFont captionFont = m_pageCaption->font();
    captionFont.setBold(true);
    m_pageCaption->setFont(captionFont);
    pagesLayout->addWidget(m_pageCaption);
    pagesLayout->addWidget(m_stationPages, 1);
    auto *splitter = new QSplitter;
    splitter->addWidget(m_tree);
    splitter->addWidget(pages);
    splitter->setStretchFactor(1, 1);
    m_notebook->addWidget(splitter);
    setCentralWidget(m_notebook);
}

// Guards commands that need a station and tells the user why nothing happens. Methods that test
// m_loaded themselves, such as showStationPage and updateMeans, return without a message.
bool MainWindow::needStation()
{
    if (m_loaded)
        return true;
    information(this, noStationText());
    return false;
}

bool MainWindow::homePageShown() const
{
    return m_notebook->currentIndex() == 0;
}

int MainWindow::currentStationPage() const
{
    return m_stationPages->currentIndex();
}

// The inner stack is set as well as the notebook, so the new-station options left open earlier do
// not reappear when the plain home page is asked for.
void MainWindow::showHome(bool newStation)
{
    m_notebook->setCurrentIndex(0);
    m_homePages->setCurrentIndex(newStation ? 1 : 0);
}

// Without a loaded station the call does nothing, so m_loaded has to be set before a page is
// shown.
void MainWindow::showStationPage(int page)
{
    if (!m_loaded)
        return;
    // Means typed and not yet saved stay when the page is left and shown again.
    if (page == MonthlyMeans && !m_means->hasUnsavedEdit())
        m_means->load(m_station.prmPath(state()));
    // The summary is read from the station's two files at each showing, so it follows changes made
    // to them since the last one.
    if (page == ClimateSummary)
        m_summary->load(m_station.prmPath(state()), m_station.cliPath(state()));
    m_notebook->setCurrentIndex(1);
    m_stationPages->setCurrentIndex(page);
    m_pageCaption->setText(stationPageCaption(page, m_station.Code));
}

QString MainWindow::pageCaption() const
{
    return m_pageCaption->text();
}

TablePage *MainWindow::tablePage(TableKind kind) const
{
    return kind == TableKind::Observed    ? m_observed
           : kind == TableKind::Generated ? m_generated
                                          : m_corrected;
}

// Shows the station's table of the given kind, or explains its absence. With the table missing,
// the page is not switched here, and tableReady's answer is not needed because there is nothing to
// show.
void MainWindow::showTablePage(TableKind kind)
{
    if (!needStation())
        return;
    const QString table = skyrel::tableName(m_station.Code, kind);
    // No empty page: the user is told where the table comes from, or offered to make it.
    if (!m_database.tableExists(table)) {
        tableReady(kind, TableUse::Edit);
        return;
    }
    // The limit is handed over at each showing, before the table, so that a changed setting
    // reaches a page that was built at start.
    tablePage(kind)->setMaximumValue(state().MaxImportValue);
    tablePage(kind)->showTable(database(), table);
    showStationPage(pageOfTable(kind));
}

// Tells whether the caller may go on with a table. An existing table gives true at once; for a
// missing one, missingTableAdvice decides both what the user is told and the result, so true does
// not prove that the table exists. After the generate question the result is still the advice's
// proceed, whatever the user answered.
bool MainWindow::tableReady(TableKind kind, TableUse use)
{
    if (m_database.tableExists(skyrel::tableName(m_station.Code, kind)))
        return true;
    const MissingTableAdvice advice = missingTableAdvice(kind, use);
    switch (advice.kind) {
    case MissingTableAdvice::Warning:
        warning(this, advice.text);
        break;
    case MissingTableAdvice::Information:
        information(this, advice.text);
        break;
    case MissingTableAdvice::GenerateQuestion:
        if (confirm(this, advice.text))
            generate(kind == TableKind::Corrected);
        break;
    case MissingTableAdvice::Silent:
        break;
    }
    return advice.proceed;
}

// Posts what is pending on each table page and then detaches the page from its table. The order
// matters, as a cleared page has no row left to post. loadStation and closeEvent run
// settleUnpostedEdits before it, so questions about edits have been answered by then.
void MainWindow::releaseTables()
{
    for (TablePage *page : {m_observed, m_generated, m_corrected}) {
        page->post();
        page->clear();
    }
}

// Brings the window in line with m_station after a change: its tables, the name in the status bar,
// the menus and the page in view. A table page is given the table anew, another station page goes
// through showStationPage, and the home page is left alone.
void MainWindow::refreshStation()
{
    m_station.openTables(database());
    m_stationPanel->setText(
        QStringLiteral("Station: %1 - %2").arg(m_station.Code, m_station.SiteName.trimmed()));
    updateMenus();
    const int page = currentStationPage();
    const std::optional<TableKind> shown = tableOfPage(page);
    if (!homePageShown() && shown) {
        tablePage(*shown)->setMaximumValue(state().MaxImportValue);
        tablePage(*shown)->showTable(database(), skyrel::tableName(m_station.Code, *shown));
    } else if (!homePageShown()) {
        showStationPage(page);
    }
}

// Makes the station of a parameter file the current one. If the user cancels at the question about
// edits, nothing has been touched and the old station stays.
void MainWindow::loadStation(const QString &prmFile)
{
    if (!settleUnpostedEdits())
        return;
    // The pages let go of the old station's tables before m_station is replaced.
    releaseTables();
    // The code is the file name without its last extension: "C:/Data/ABCD.PRM" gives "ABCD".
    m_station = Station(QFileInfo(prmFile).completeBaseName());
    state().StationCode = m_station.Code;
    platform::Status why;
    m_station.ReadPRMFile(state(), &why);
    // Set before the two calls below, because showStationPage and editStationInformation return at
    // once while it is false.
    m_loaded = true;
    refreshStation();
    editStationInformation();
    m_settings.addRecentStation(prmFile);
    refreshRecent();
    // The settings are written right away, so the station's code and the recent list are stored
    // without waiting for the window to close.
    writeManagerSettings(*m_store, m_settings);
}

bool MainWindow::editStationInformation()
{
    if (!m_loaded)
        return false;
    m_info->load(m_station);
    showStationPage(Properties);
    // Selects the first item of the first group to match the page. Setting the current item from
    // code does not raise itemClicked, so treeItemClicked is not entered again.
    m_tree->setCurrentItem(m_tree->topLevelItem(0)->child(0));
    return true;
}

// Moves the page's fields into m_station and writes the two file headers. The second file is
// written only if the first succeeded. The result also tells settleUnpostedEdits whether the edit
// was saved.
bool MainWindow::writeStationFiles()
{
    if (!m_loaded)
        return false;
    if (!m_info->store(m_station))
        return false;
    Status st = m_station.writePRMHeaderFile(state());
    if (st)
        st = m_station.writeCLIHeaderFile(state());
    // The status bar is updated before the check, since m_station holds the new name even when a
    // file could not be written.
    m_stationPanel->setText(
        QStringLiteral("Station: %1 - %2").arg(m_station.Code, m_station.SiteName.trimmed()));
    if (!st) {
        warning(this, st.message);
        return false;
    }
    // Reached only after both files were written. After a failure the page keeps its unsaved mark,
    // and settleUnpostedEdits asks about it again.
    m_info->markSaved();
    return true;
}

// Rewrites the station's parameter file from the header in m_station and the means typed in the
// grid. On refused values or a failed write it returns false before the grid is reloaded, so the
// typed means stay to be mended.
bool MainWindow::updateMeans()
{
    if (!m_loaded)
        return false;
    std::vector<MonthlyRow> rows;
    QString why;
    if (!m_means->values(rows, &why)) {
        warning(this, why);
        return false;
    }
    const QString path = m_station.prmPath(state());
    // The sections other than these two are read out before the file is written, and then handed
    // to the write, which would otherwise lose them.
    const QByteArray rest = weather::unownedSections(path, {"*GENERAL", "*AVERAGES"});
    std::vector<std::string> lines = m_station.prmHeaderLines(prmTitle(m_station.Code));
    const std::vector<std::string> averages = prmSectionLines(averagesSection(), rows);
    lines.insert(lines.end(), averages.begin(), averages.end());
    const Status st = weather::writeKeepingSections(path, lines, rest);
    if (!st) {
        warning(this, st.message);
        return false;
    }
    // The grid shows the means as the file now holds them.
    m_means->load(path);
    return true;
}

// The dialog starts at the proposed name inside the folder. With an empty proposal QDir::filePath
// gives the folder itself.
QString MainWindow::chooseFile(const QString &title, const QString &folder, const QString &filter,
                               bool save, const QString &proposed)
{
    const QString start = QDir(folder).filePath(proposed);
    return save ? desktop().saveFileName(this, title, start, filter)
                : desktop().openFileName(this, title, start, filter);
}

void MainWindow::openStationManager()
{
    // Cancelling the question about edits leaves the current station open, and the station manager
    // does not appear.
    if (!settleUnpostedEdits())
        return;
    exportQuestion();
    StationManagerDialog dialog(database(), state(), desktop(), this);
    connect(&dialog, &StationManagerDialog::viewRequested, this, &MainWindow::openInTextEditor);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenFile().isEmpty()) {
        loadStation(dialog.chosenFile());
        m_mergeAction->setEnabled(true);
    }
}

// The cases are the button ids given in buildPages. checkedId() returns -1 when no button is
// checked, which ends in the default branch.
void MainWindow::goNewStation()
{
    switch (m_newOptions->checkedId()) {
    case 0:
        m_commands->newBlankStation();
        break;
    case 1:
        rawData();
        break;
    case 2:
        importWeatherFiles(weather::ImportFileKind::Kavel4);
        break;
    case 3:
        m_commands->importOldStation();
        break;
    default:
        break;
    }
}

void MainWindow::openRecent(const QString &prmFile)
{
    // The file is looked for before the edits are settled, so an entry whose station is gone costs
    // the user no question and leaves the current station as it is.
    if (!QFileInfo::exists(prmFile)) {
        information(this,
                    QStringLiteral("Unable to locate the previously loaded station ") + prmFile);
        return;
    }
    if (!settleUnpostedEdits())
        return;
    exportQuestion();
    loadStation(prmFile);
}

void MainWindow::treeItemClicked(const TreeChoice &choice)
{
    switch (choice.target) {
    case TreeTarget::StationInformation:
        editStationInformation();
        break;
    case TreeTarget::MonthlyMeans:
        showStationPage(MonthlyMeans);
        break;
    case TreeTarget::ClimateSummary:
        showStationPage(ClimateSummary);
        break;
    case TreeTarget::Table:
        showTablePage(choice.table);
        break;
    case TreeTarget::Nothing:
        break;
    }
}

void MainWindow::preferences()
{
    PreferencesDialog dialog(
        m_settings, QDir(m_programSettings.SuiteFolder).filePath(QStringLiteral("KAVELPRO.v45")),
        platform::driveRoot(m_programSettings.SuiteFolder), desktop(), this);
    dialog.loadSkin = [this](const QString &skin) { LoadSkin(skin); };
    // Leaving the dialog in another way than by accepting it skips both the change of the current
    // folder and the writing of the settings.
    if (execDimmed(dialog) != QDialog::Accepted)
        return;
    if (QFileInfo(state().DatabaseDir).isDir())
        QDir::setCurrent(state().DatabaseDir);
    writeManagerSettings(*m_store, m_settings);
}

bool MainWindow::event(QEvent *event)
{
    // Status tips go to the hint panel, and returning true ends their handling. QMainWindow would
    // show them as a temporary status bar message, which hides the ordinary widgets of the bar,
    // the station's name among them.
    if (event->type() == QEvent::StatusTip) {
        m_hintPanel->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return MainFormWindow::event(event);
}

// Passes the dialog's own result code through, so callers can compare it with QDialog::Accepted as
// after a plain exec().
int MainWindow::execDimmed(QDialog &dialog)
{
    return overDimmedClientArea([&] { return dialog.exec(); });
}

// Returns true once each pending edit has been saved or dropped, and false as soon as the user
// cancels or a save is refused; callers must then stop. Answers already given are not undone:
// after Yes for the station information and Cancel for the monthly means, the information is in
// its files and the result is still false.
bool MainWindow::settleUnpostedEdits()
{
    // The station's own pages first: each answer is the user's, page by page.
    struct StationPage {
        bool edited;
        QString text;
        std::function<bool()> save;
        std::function<void()> drop;
    };
    // The information comes before the means because updateMeans writes the file's header from
    // m_station, which by then holds the saved information. The m_loaded test keeps both pages out
    // while no station is open.
    const StationPage pages[] = {
        {m_loaded && m_info->hasUnsavedEdit(),
         QStringLiteral("The station information of ") + m_station.Code +
             QStringLiteral(" has changes that were not saved. Save them?"),
         [this] { return writeStationFiles(); }, [this] { m_info->load(m_station); }},
        {m_loaded && m_means->hasUnsavedEdit(),
         QStringLiteral("The monthly means of ") + m_station.Code +
             QStringLiteral(" have changes that were not saved. Save them?"),
         [this] { return updateMeans(); }, [this] { m_means->discard(); }},
    };
    for (const StationPage &page : pages) {
        if (!page.edited)
            continue;
        const QMessageBox::StandardButton answer = askSaveFirst(this, page.text);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::No)
            page.drop();
        else if (!page.save())
            return false; // the refusal was said; the edit stays to be mended
    }
    // The table pages come last and follow the same rule, with post() as the save and discard() as
    // the drop.
    for (TablePage *page : {m_observed, m_generated, m_corrected}) {
        if (!page->hasUnpostedEdit())
            continue;
        const QMessageBox::StandardButton answer =
            askSaveFirst(this, QStringLiteral("The table ") + page->tableName() +
                                   QStringLiteral(" has changes that were not posted. Save them?"));
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::No)
            page->discard();
        else if (!page->post())
            return false; // the refusal was said; the edit stays to be mended
    }
    return true;
}

// Ignoring the event keeps the window open, with its tables still attached. Only after the edits
// are settled are the tables released and the settings written.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!settleUnpostedEdits()) {
        event->ignore();
        return;
    }
    releaseTables();
    // With no station loaded, the stored code is set back to the placeholder code that the
    // constructor also uses.
    if (!m_loaded)
        state().StationCode = QStringLiteral("SKZT");
    writeManagerSettings(*m_store, m_settings);
    event->accept();
}

} // namespace skyrel
