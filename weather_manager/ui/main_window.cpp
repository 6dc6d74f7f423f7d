#include "weather_manager/ui/main_window.h"

#include "platform/db/database.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/text_viewer.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/core/import.h"
#include "weather_manager/core/monthly_targets.h"
#include "weather_manager/core/parm_file.h"
#include "weather_manager/core/placemark.h"
#include "weather_manager/ui/climate_display.h"
#include "weather_manager/ui/export_dialog.h"
#include "weather_manager/ui/generate_dialog.h"
#include "weather_manager/ui/import_dialogs.h"
#include "weather_manager/ui/outside_tools.h"
#include "weather_manager/ui/preferences_dialog.h"
#include "weather_manager/ui/raw_data_window.h"
#include "weather_manager/ui/scan_window.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/station_tools.h"
#include "weather_manager/ui/summary_plots_window.h"
#include "weather_manager/ui/table_chart_window.h"
#include "weather_manager/ui/table_page.h"
#include "weather_manager/ui/table_properties_page.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skyrel
{

using platform::Status;
using weather::TableKind;

namespace
{
const QString NoStation = QStringLiteral("You must select a station before using this option.");
} // namespace

MainWindow::MainWindow(const QString &suiteFolder, const QString &programDir,
                       toolcommon::Desktop *handed, QWidget *parent)
    : MainFormWindow(handed, parent), m_store(std::make_unique<platform::SettingsStore>()),
      m_host(this)
{
    setWindowTitle(QStringLiteral("Skyrel"));
    m_settings = weather::readManagerSettings(*m_store, suiteFolder, programDir);
    m_programSettings.ProgramFolder = state().ProgramDir;
    m_programSettings.SuiteFolder = suiteFolder;
    m_programSettings.TextEditor = state().TextEditor;
    m_programSettings.EMailContact = m_settings.ContactEMail;
    m_programSettings.ProgramStarts = m_settings.ProgramStarts;
    m_log = weather::AppLog(QDir(state().ProgramDir).filePath(QStringLiteral("Skyrel.LOG")));
    m_log.start(QStringLiteral("Skyrel"));

    m_stationPanel = new QLabel(QStringLiteral("Station: ????"));
    m_stationPanel->setObjectName(QStringLiteral("stationPanel"));
    m_hintPanel = new QLabel;
    m_gauge = new QProgressBar;
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setMaximumWidth(160);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("cancelWork"));
    m_cancel->setEnabled(false);
    statusBar()->addWidget(m_stationPanel);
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
        const QString dir = desktop().folderName(
            this, QStringLiteral("Select the Skyrel Database Directory"), state().DatabaseDir);
        if (!dir.isEmpty())
            state().DatabaseDir = dir;
    }
    const Status opened = m_database.open(state().databasePath());
    if (!opened)
        warning(this, opened.message + QStringLiteral("\n") + state().databasePath());
    if (QFileInfo(state().DatabaseDir).isDir())
        QDir::setCurrent(state().DatabaseDir);
    refreshRecent();

    const QString last =
        QDir(state().DatabaseDir).filePath(state().StationCode + QStringLiteral(".PRM"));
    if (m_settings.OpenLastStation && !state().StationCode.isEmpty() && QFileInfo::exists(last)) {
        LoadStation(last);
    } else {
        m_station = weather::Station(QStringLiteral("SKZT"));
        m_loaded = false;
        updateMenus();
        m_stationPanel->setText(QStringLiteral("Station: ????"));
        showHome(false);
    }
    m_log.write(QStringLiteral("Initialized Skyrel"));
}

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

void MainWindow::buildPages()
{
    m_notebook = new QStackedWidget;
    // Home page: common tasks beside the home and new-station sub-pages.
    auto *home = new QWidget;
    auto *tasks = new QGroupBox(QStringLiteral("Common Tasks"));
    auto *taskLayout = new QVBoxLayout(tasks);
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
    connect(m_recent, &QComboBox::activated, this, [this](int index) {
        const QString file = m_recent->itemData(index).toString();
        if (!QFileInfo::exists(file)) {
            information(this,
                        QStringLiteral("Unable to locate the previously loaded station ") + file);
            return;
        }
        exportQuestion();
        LoadStation(file);
    });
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
    auto *stationRoot = new QTreeWidgetItem(m_tree, {QStringLiteral("Station")});
    for (const char *t : {"Station Information", "Monthly means", "Station Climate Summary"})
        new QTreeWidgetItem(stationRoot, {QString::fromLatin1(t)});
    auto *tablesRoot = new QTreeWidgetItem(m_tree, {QStringLiteral("Weather database")});
    for (const char *t : {"Observed Weather", "Corrected Data", "Generated Data"})
        new QTreeWidgetItem(tablesRoot, {QString::fromLatin1(t)});
    m_tree->expandAll();
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const int position = item->parent() ? m_tree->indexOfTopLevelItem(item->parent()) * 4 +
                                                  item->parent()->indexOfChild(item) + 1
                                            : m_tree->indexOfTopLevelItem(item) * 4;
        switch (position) {
        case 1:
            EditStationInformation();
            break;
        case 2:
            showStationPage(MonthlyMeans);
            break;
        case 3:
            showStationPage(ClimateSummary);
            break;
        case 5:
            showTablePage(TableKind::Observed);
            break;
        case 6:
            showTablePage(TableKind::Corrected);
            break;
        case 7:
            showTablePage(TableKind::Generated);
            break;
        default:
            break;
        }
    });

    m_stationPages = new QStackedWidget;
    m_info = new StationInfoPage;
    m_means = new MonthlyMeansPage;
    m_summary = new ClimateSummaryPage;
    m_observed = new TablePage(TableKind::Observed, QStringLiteral("Observed weather"));
    m_generated = new TablePage(TableKind::Generated, QStringLiteral("Generated weather"));
    m_corrected = new TablePage(TableKind::Corrected, QStringLiteral("Corrected weather"));
    m_properties = new TablePropertiesPage;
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
    for (TablePage *page : {m_observed, m_generated, m_corrected}) {
        connect(page, &TablePage::graphRequested, this, [this, page] { tableChart(page->kind()); });
        connect(page, &TablePage::propertiesRequested, this,
                [this, page] { LoadADBFFile(page->kind()); });
        connect(page, &TablePage::monthRequested, this,
                [this, page] { createMonthlyFile(page->kind()); });
        const int exportPage = page == m_observed ? 0 : page == m_corrected ? 1 : 2;
        connect(page, &TablePage::exportRequested, this,
                [this, exportPage] { exportWeather(exportPage); });
        connect(page, &TablePage::scanRequested, this, [this, page] {
            ScanOptionsDialog options(this);
            options.setModifyLimits(m_modifyLimits);
            if (options.exec() != QDialog::Accepted)
                return;
            m_modifyLimits = options.modifyLimits();
            if (m_modifyLimits) {
                ImportLimitsDialog limits(state().ImportLimitTable, this);
                limits.exec();
                writeManagerSettings(*m_store, m_settings);
            }
            scanTable(page->kind(), options.essentialOnly());
        });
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

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *open =
        file->addAction(QStringLiteral("&Open Station"), this, &MainWindow::openStationManager);
    file->addAction(QStringLiteral("&New Station"), this, [this] { showHome(true); });
    QAction *save = file->addAction(QStringLiteral("&Save Station"), this, [this] {
        if (!m_loaded)
            information(this, NoStation);
        else
            exportWeather(0);
    });
    QMenu *import = file->addMenu(QStringLiteral("&Import .."));
    m_mergeAction = import->addAction(QStringLiteral("&Merge KAVEL Weather file"), this,
                                      &MainWindow::mergeWeatherFile);
    import->addAction(QStringLiteral("&SKZ V.3.x (DOS) station"), this,
                      &MainWindow::importOldStation);
    import->addAction(QStringLiteral("&KAVEL v.3 weather files"), this,
                      [this] { importWeatherFiles(weather::ImportFileKind::Kavel4);
});
    import->addAction(QStringLiteral("&MIRTA v.1 Weather Files"), this,
                      [this] { importWeatherFiles(weather::ImportFileKind::Mirta10);
    } // namespace skyrel
);
m_recentMenu = file->addMenu(QStringLiteral("Recent stations"));
file->addSeparator();
file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
m_stationActions << edit->addAction(QStringLiteral("&Station Information"), this, [this] {
    if (!EditStationInformation())
        information(this, NoStation);
});
m_stationActions << edit->addAction(QStringLiteral("&Monthly Means"), this,
                                    [this] { showStationPage(MonthlyMeans); });
m_stationActions << edit->addAction(QStringLiteral("&Daily Weather"), this,
                                    [this] { showTablePage(TableKind::Observed); });
edit->addAction(QStringLiteral("Monthly &Targets"), this, [this] {
    const QString file =
        chooseFile(QStringLiteral("Select File"), state().DatabaseDir,
                   QStringLiteral("Monthly Target Files (*.mth *.MTH);;All files (*)"), false);
    if (!file.isEmpty())
        openInTextEditor(file);
});

edit->addSeparator();
edit->addAction(QStringLiteral("&Preferences"), this, &MainWindow::preferences);

QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
QMenu *estimate = tools->addMenu(QStringLiteral("Estimate parameters"));
m_stationActions << estimate->menuAction();
estimate->addAction(QStringLiteral("&Observed Data"), this, [this] { EstimateParameters(0); });
estimate->addAction(QStringLiteral("&Corrected Data"), this, [this] { EstimateParameters(2); });
m_stationActions << tools->addAction(QStringLiteral("&Fill missing data"), this,
                                     [this] { generate(true); });
m_stationActions << tools->addAction(QStringLiteral("&Generate Stochastic  weather"), this,
                                     [this] { generate(false); });
tools->addAction(QStringLiteral("&Spectral Weather Generator"), this,
                 &MainWindow::fourierGenerator);

QMenu *analyze = menuBar()->addMenu(QStringLiteral("&Analyze"));
QMenu *graph = analyze->addMenu(QStringLiteral("Graph"));
graph->addAction(QStringLiteral("&Observed Data"), this,
                 [this] { tableChart(TableKind::Observed); });
graph->addAction(QStringLiteral("&Generated Data"), this,
                 [this] { tableChart(TableKind::Generated); });
analyze->addAction(QStringLiteral("&Plot Statistics"), this, &MainWindow::plotStatistics);
QAction *proximate =
    analyze->addAction(QStringLiteral("&Proximate weather"), this, &MainWindow::proximateSearch);

QToolBar *bar = addToolBar(QStringLiteral("Tools"));
bar->setObjectName(QStringLiteral("mainTools"));
bar->addAction(open);
auto *importMenu = new QMenu(this);
importMenu->addAction(QStringLiteral("&Import SKZ V.3.x (DOS) station"), this,
                      &MainWindow::importOldStation);
importMenu->addAction(QStringLiteral("&Import KAVEL v.3 weather files"), this,
                      [this] { importWeatherFiles(weather::ImportFileKind::Kavel4); });
importMenu->addAction(QStringLiteral("&Import MIRTA v.1 Weather Files"), this,
                      [this] { importWeatherFiles(weather::ImportFileKind::Mirta10); });
importMenu->addAction(QStringLiteral("&Merge KAVEL Weather file"), this,
                      &MainWindow::mergeWeatherFile);
QAction *importButton = bar->addAction(QStringLiteral("Import"));
importButton->setMenu(importMenu);
connect(importButton, &QAction::triggered, this,
        [this] { importWeatherFiles(weather::ImportFileKind::Kavel4); });
bar->addAction(save);
bar->addAction(QStringLiteral("View station properties"), this, [this] {
    if (homePageShown()) {
        if (!needStation())
            return;
        showStationPage(Properties);
    } else {
        showHome(false);
    }
});
bar->addAction(QStringLiteral("Calculate parameters"), this, [this] { EstimateParameters(0); });
bar->addAction(QStringLiteral("Generate weather"), this, [this] { generate(false); });
bar->addAction(QStringLiteral("Repair weather data"), this, [this] { generate(true); });
bar->addAction(proximate);
}

void MainWindow::refreshRecent()
{
    m_recent->clear();
    m_recentMenu->clear();
    for (const QString &f : m_settings.RecentStations) {
        m_recent->addItem(QFileInfo(f).completeBaseName(), f);
        m_recentMenu->addAction(f, this, [this, f] {
            if (!QFileInfo::exists(f)) {
                information(this,
                            QStringLiteral("Unable to locate the previously loaded station ") + f);
                return;
            }
            exportQuestion();
            LoadStation(f);
        });
    }
    m_recent->setCurrentIndex(-1);
}

void MainWindow::updateMenus()
{
    for (QAction *a : m_stationActions)
        a->setEnabled(m_loaded);
}

bool MainWindow::needStation()
{
    if (m_loaded)
        return true;
    information(this, NoStation);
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

void MainWindow::showHome(bool newStation)
{
    m_notebook->setCurrentIndex(0);
    m_homePages->setCurrentIndex(newStation ? 1 : 0);
}

void MainWindow::showStationPage(int page)
{
    if (!m_loaded)
        return;
    if (page == MonthlyMeans)
        m_means->load(m_station.prmPath(state()));
    if (page == ClimateSummary)
        m_summary->load(m_station.prmPath(state()), m_station.cliPath(state()));
    m_notebook->setCurrentIndex(1);
    m_stationPages->setCurrentIndex(page);
    const QString code = m_station.Code;
    switch (page) {
    case Properties:
        m_pageCaption->setText(QStringLiteral("Station Information - ") + code);
        break;
    case MonthlyMeans:
        m_pageCaption->setText(QStringLiteral("Monthly Means - ") + code);
        break;
    case ClimateSummary:
        m_pageCaption->setText(QStringLiteral("Station Climate Summary - ") + code);
        break;
    case EditData:
        m_pageCaption->setText(QStringLiteral("Edit Observed Weather Data - ") +
                               weather::tableName(code, TableKind::Observed));
        break;
    case EditGenData:
        m_pageCaption->setText(QStringLiteral("Edit Generated Weather Data - ") +
                               weather::tableName(code, TableKind::Generated));
        break;
    case EditCleanedData:
        m_pageCaption->setText(QStringLiteral("Edit Corrected Weather Data - ") +
                               weather::tableName(code, TableKind::Corrected));
        break;
    default:
        m_pageCaption->clear();
        break;
    }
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

void MainWindow::showTablePage(TableKind kind)
{
    if (!needStation())
        return;
    const QString table = weather::tableName(m_station.Code, kind);
    if (!m_database.tableExists(table)) {
        // No empty page: the user is told where the table comes from, or offered to make it.
        if (kind == TableKind::Observed) {
            warning(this, QStringLiteral("The weather table does not exist! \rImport data before "
                                         "table can be edited."));
        } else {
            const bool repair = kind == TableKind::Corrected;
            if (confirm(this, QStringLiteral("The %1 weather table does not exist! You "
                                             "must\rgenerate stochastic weather data before the "
                                             "table can be edited.\rGenerate now?")
                                  .arg(repair ? QStringLiteral("corrected")
                                              : QStringLiteral("generated"))))
                generate(repair);
        }
        return;
    }
    TablePage *page = tablePage(kind);
    page->showTable(database(), table);
    showStationPage(kind == TableKind::Observed    ? EditData
                    : kind == TableKind::Generated ? EditGenData
                                                   : EditCleanedData);
}

void MainWindow::releaseTables()
{
    for (TablePage *page : {m_observed, m_generated, m_corrected}) {
        page->post();
        page->clear();
    }
}

void MainWindow::refreshStation()
{
    m_station.openTables(database());
    m_stationPanel->setText(
        QStringLiteral("Station: %1 - %2").arg(m_station.Code, m_station.SiteName.trimmed()));
    updateMenus();
    const int page = currentStationPage();
    if (!homePageShown() && page >= EditData && page != ClimateSummary) {
        const TableKind kind = page == EditData      ? TableKind::Observed
                               : page == EditGenData ? TableKind::Generated
                                                     : TableKind::Corrected;
        tablePage(kind)->showTable(database(), weather::tableName(m_station.Code, kind));
    } else if (!homePageShown()) {
        showStationPage(page);
    }
}

void MainWindow::LoadStation(const QString &prmFile)
{
    releaseTables();
    m_station = weather::Station(QFileInfo(prmFile).completeBaseName());
    state().StationCode = m_station.Code;
    platform::Status why;
    m_station.ReadPRMFile(state(), &why);
    m_loaded = true;
    refreshStation();
    EditStationInformation();
    m_settings.addRecentStation(prmFile);
    refreshRecent();
    writeManagerSettings(*m_store, m_settings);
}

bool MainWindow::EditStationInformation()
{
    if (!m_loaded)
        return false;
    m_info->load(m_station);
    showStationPage(Properties);
    m_tree->setCurrentItem(m_tree->topLevelItem(0)->child(0));
    return true;
}

void MainWindow::writeStationFiles()
{
    if (!m_loaded)
        return;
    if (!m_info->store(m_station))
        return;
    Status st = m_station.writePRMHeaderFile(state());
    if (st)
        st = m_station.writeCLIHeaderFile(state());
    if (!st)
        warning(this, st.message);
    m_stationPanel->setText(
        QStringLiteral("Station: %1 - %2").arg(m_station.Code, m_station.SiteName.trimmed()));
}

void MainWindow::updateMeans()
{
    if (!m_loaded)
        return;
    std::vector<weather::MonthlyRow> rows;
    QString why;
    if (!m_means->values(rows, &why)) {
        warning(this, why);
        return;
    }
    const QString path = m_station.prmPath(state());
    const QByteArray rest = weather::unownedSections(path, {"*GENERAL", "*AVERAGES"});
    std::vector<std::string> lines = m_station.prmHeaderLines(weather::prmTitle(m_station.Code));
    const std::vector<std::string> averages =
        weather::prmSectionLines(weather::averagesSection(), rows);
    lines.insert(lines.end(), averages.begin(), averages.end());
    const Status st = weather::writeKeepingSections(path, lines, rest);
    if (!st)
        warning(this, st.message);
}

Status MainWindow::runLong(const QString &caption, const Work &work)
{
    releaseTables();
    const QString path = state().databasePath();
    toolcommon::ProgressDialog dialog(caption, this);
    connect(&dialog, &toolcommon::ProgressDialog::progressReported, m_gauge,
            &QProgressBar::setValue);
    const QMetaObject::Connection onCancel =
        connect(m_cancel, &QPushButton::clicked, &dialog, &QProgressDialog::canceled);
    m_cancel->setEnabled(true);
    m_hintPanel->setText(caption);
    const Status st = dialog.run([&](platform::Feedback &feedback) {
        weather::StationDatabase db;
        const Status opened = db.open(path);
        if (!opened)
            return opened;
        return work(db.db(), feedback);
    });
    disconnect(onCancel);
    m_cancel->setEnabled(false);
    m_gauge->setValue(0);
    m_hintPanel->clear();
    if (!st && !dialog.cancelRequested())
        warning(this,
                st.message + (st.file.isEmpty() ? QString() : QStringLiteral("\n") + st.file));
    if (m_loaded)
        refreshStation();
    return st;
}

void MainWindow::EstimateParameters(int source)
{
    if (!needStation())
        return;
    const Status st = runLong(QStringLiteral("Estimating parameters"), [&](const QSqlDatabase &db,
                                                                           platform::Feedback &fb) {
        return weather::estimateParameters(db, m_station, state(), m_host, source, &m_log, &fb);
    });
    if (st)
        showStationPage(ClimateSummary);
}

void MainWindow::generate(bool repair)
{
    if (!needStation())
        return;
    GenerateDialog dialog(repair ? GenerateDialog::Mode::Repair : GenerateDialog::Mode::Generate,
                          state(), m_station.Observed.FirstDate, m_station.Observed.LastDate,
                          desktop(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int first = 0, last = 0;
    dialog.months(first, last);
    const weather::GeneratorChoice choice = dialog.choice();
    const QString target = dialog.targetFile();
    // The run makes its table anew: asked before the work starts, not after it.
    if (!weather::overwriteAllowed(state(), m_host,
                                   weather::tableName(m_station.Code, repair
                                                                          ? TableKind::Corrected
                                                                          : TableKind::Generated)))
        return;
    weather::GenerationResult result;
    const Status st =
        runLong(repair ? QStringLiteral("Repairing weather data")
                       : QStringLiteral("Generating weather data"),
                [&](const QSqlDatabase &db, platform::Feedback &fb) {
                    if (repair)
                        return weather::RepairWeather(db, m_station, state(), m_host, first, last,
                                                      &fb, result);
                    return weather::GenerateDailyWeather(db, m_station, state(), m_host, choice,
                                                         first, last, true, &fb, result, target);
                });
    const TableKind made = repair ? TableKind::Corrected : TableKind::Generated;
    // A run that made no table is not offered again by the page it would have shown.
    if (!st || !m_database.tableExists(weather::tableName(m_station.Code, made)))
        return;
    showTablePage(made);
}

void MainWindow::createMonthlyFile(TableKind kind, const QString &chosenPath)
{
    if (!needStation())
        return;
    const QString suffix = kind == TableKind::Observed    ? QStringLiteral(".MTH")
                           : kind == TableKind::Corrected ? QStringLiteral("_COR.MTH")
                                                          : QStringLiteral("_GEN.MTH");
    QString path = chosenPath;
    if (path.isEmpty())
        path = chooseFile(QStringLiteral("Save monthly target file"), state().MonthlyDir,
                          QStringLiteral("Monthly target files (*.mth *.MTH);;All files (*)"), true,
                          m_station.Code + suffix);
    if (path.isEmpty())
        return;
    const QString table = weather::tableName(m_station.Code, kind);
    runLong(QStringLiteral("Creating monthly averages file ..."),
            [&](const QSqlDatabase &db, platform::Feedback &fb) {
                std::vector<weather::DayRecord> days;
                const Status st = weather::readDays(db, table, days);
                if (!st)
                    return st;
                return weather::writeMonthlyTargetFile(path, days, state().Met.MissingCode, &fb);
            });
}

bool MainWindow::exportQuestion()
{
    if (!m_loaded)
        return false;
    if (!confirm(this, QStringLiteral("Export weather files from current station database ") +
                           m_station.Code + QStringLiteral("?")))
        return false;
    exportWeather(0);
    return true;
}

void MainWindow::exportWeather(int page)
{
    if (!needStation())
        return;
    releaseTables();
    m_station.openTables(database());
    ExportDialog dialog(m_station, state(), m_host, this);
    dialog.setPage(page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const weather::ExportRequest request = dialog.request();
    const TableKind kind = dialog.kind();
    weather::ExportResult result;
    const Status st = runLong(QStringLiteral("Writing weather files"), [&](const QSqlDatabase &db,
                                                                           platform::Feedback &fb) {
        return weather::ExportFiles(db, m_station, kind, request, state(), &m_log, &fb, result);
    });
    if (st && !result.gapMessage().isEmpty())
        information(this, result.gapMessage());
    else if (st)
        m_hintPanel->setText(QStringLiteral("%1 files written").arg(result.files.size()));
}

QString MainWindow::chooseFile(const QString &title, const QString &folder, const QString &filter,
                               bool save, const QString &proposed)
{
    const QString start = QDir(folder).filePath(proposed);
    return save ? desktop().saveFileName(this, title, start, filter)
                : desktop().openFileName(this, title, start, filter);
}

void MainWindow::openStationManager()
{
    exportQuestion();
    StationManagerDialog dialog(database(), state(), desktop(), this);
    connect(&dialog, &StationManagerDialog::viewRequested, this, &MainWindow::openInTextEditor);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenFile().isEmpty()) {
        LoadStation(dialog.chosenFile());
        m_mergeAction->setEnabled(true);
    }
}

void MainWindow::goNewStation()
{
    switch (m_newOptions->checkedId()) {
    case 0: {
        const QString file =
            chooseFile(QStringLiteral("Input a 4-character Climate Station"), state().DatabaseDir,
                       QStringLiteral("PRM files (*.prm *.PRM);;All files (*)"), true);
        if (!file.isEmpty())
            createBlankStation(QFileInfo(file).completeBaseName());
        break;
    }
    case 1:
        rawData();
        break;
    case 2:
        importWeatherFiles(weather::ImportFileKind::Kavel4);
        break;
    case 3:
        importOldStation();
        break;
    default:
        break;
    }
}

void MainWindow::createBlankStation(const QString &code)
{
    if (createStation(code, false)) {
        m_settings.addRecentStation(m_station.prmPath(state()));
        refreshRecent();
    }
}

bool MainWindow::CreateANewStationAndImport(const QString &code)
{
    return createStation(code, true);
}

bool MainWindow::createStation(const QString &code, bool askLocation)
{
    if (!weather::isValidStationCode(code)) {
        warning(this, QStringLiteral("A station code has one to four letters or digits."));
        return false;
    }
    weather::Station candidate(code);
    if (QFileInfo::exists(candidate.prmPath(state()))) {
        information(this, QStringLiteral("The station you have chosen already exists; please "
                                         "choose a different\r4-character acronym."));
        return false;
    }
    exportQuestion();
    releaseTables();
    m_station = candidate;
    state().StationCode = m_station.Code;
    m_loaded = true;
    if (askLocation) {
        StationParametersDialog location(state(), this);
        location.setLocation(code);
        if (location.exec() == QDialog::Accepted) {
            m_station.Latitude = location.latitude();
            m_station.Longitude = location.longitude();
            m_station.SiteName = location.location();
            m_station.Elevation = location.elevation();
        }
    }
    Status st = m_station.writePRMHeaderFile(state());
    if (st)
        st = m_station.writeCLIHeaderFile(state());
    if (!st)
        warning(this, st.message);
    refreshStation();
    EditStationInformation();
    return true;
}

void MainWindow::importWeatherFiles(weather::ImportFileKind kind)
{
    exportQuestion();
    ImportFilesDialog files(state(), state().ImportDir, kind, desktop(), this);
    connect(&files, &ImportFilesDialog::viewRequested, this, &MainWindow::openInTextEditor);
    files.scan(true);
    const int answer = files.exec();
    writeManagerSettings(*m_store, m_settings);
    if (answer != QDialog::Accepted || files.chosen().empty())
        return;
    ImportStationDialog stationDialog(
        files.chosen(),
        [this](const QString &proposed) {
            const QString file = chooseFile(
                QStringLiteral("Save Climate Station as (Input a 4-character acronym)"),
                state().DatabaseDir, QStringLiteral("PRM files (*.prm *.PRM);;All files (*)"), true,
                proposed);
            const QString code = QFileInfo(file).completeBaseName().trimmed().toUpper();
            if (!file.isEmpty() && !weather::isValidStationCode(code)) {
                warning(this, QStringLiteral("A station code has one to four letters or digits: ") +
                                  code);
                return QString();
            }
            return code;
        },
        this);
    // The files are read from the folder the dialog scanned.
    const QString folder = files.folder();
    stationDialog.importStation = [this, folder, kind](const ImportStationDialog::Choice &c) {
        importStationFiles(c.station, c.code, folder, kind);
    };
    if (stationDialog.exec() != QDialog::Accepted)
        return;
    if (QFileInfo(state().DatabaseDir).isDir())
        QDir::setCurrent(state().DatabaseDir);
    writeManagerSettings(*m_store, m_settings);
}

void MainWindow::importStationFiles(const weather::WeatherStation &chosen, const QString &code,
                                    const QString &folder, weather::ImportFileKind kind)
{
    QStringList paths;
    for (const QString &f : chosen.files)
        paths << QDir(folder).filePath(f);
    weather::Station station(code);
    weather::ImportOutcome outcome;
    const Status st = runLong(QStringLiteral("Importing ") + station.Code,
                              [&](const QSqlDatabase &db, platform::Feedback &fb) {
                                  fb.message(chosen.text);
                                  return weather::importStation(db, state(), m_host, station, paths,
                                                                kind, &fb, outcome);
                              });
    if (!st) {
        // A repeated date is mended by hand: the file opens in the text editor at once.
        if (st.message.startsWith(QLatin1String("Date problem on day")) && !st.file.isEmpty())
            openInTextEditor(st.file);
        return;
    }
    m_log.write(QStringLiteral("Imported weather files for ") + station.Code);
    // Each imported station becomes the current one and gets its parameters estimated.
    LoadStation(station.prmPath(state()));
    EstimateParameters(0);
    EditStationInformation();
}

void MainWindow::importOldStation()
{
    exportQuestion();
    const QString file = chooseFile(QStringLiteral("Select a Climate File"), state().ClimateDir,
                                    QStringLiteral("SKZ v.3 climate files (*.CLI *.cli)"), false);
    if (file.isEmpty())
        return;
    m_log.write(QStringLiteral("Imported Weather Station ") + file);
    const QString code = QFileInfo(file).completeBaseName();
    if (!weather::isValidStationCode(code)) {
        warning(this, QStringLiteral("A station code has one to four letters or digits: ") + code);
        return;
    }
    releaseTables();
    m_station = weather::Station(code);
    state().StationCode = m_station.Code;
    m_loaded = true;
    Status st = m_station.ImportCLIFile(file, state());
    if (!st) {
        warning(this,
                st.message + (st.file.isEmpty() ? QString() : QStringLiteral("\n") + st.file));
        refreshStation();
        return;
    }
    const QString archive =
        QDir(state().ClimateDir).filePath(m_station.Code + QStringLiteral(".WTD"));
    const bool hasArchive = QFileInfo::exists(archive);
    if (hasArchive) {
        runLong(QStringLiteral("Importing ") + QFileInfo(archive).fileName(),
                [&](const QSqlDatabase &db, platform::Feedback &fb) {
                    return weather::MergeRawWeatherFile(db, state(), m_host, m_station, archive,
                                                        &fb);
                });
    } else {
        information(this, QStringLiteral("Import file ") + archive + QStringLiteral(" not found."));
    }
    refreshStation();
    m_settings.addRecentStation(m_station.prmPath(state()));
    refreshRecent();
    EditStationInformation();
    if (hasArchive && m_station.Observed.Opened)
        EstimateParameters(0);
    EditStationInformation();
}

void MainWindow::mergeWeatherFile()
{
    if (!m_loaded) {
        warning(this, QStringLiteral("You must open a station to merge data."));
        return;
    }
    const QString file =
        chooseFile(QStringLiteral("Select a weather File"), state().ImportDir,
                   QStringLiteral("KAVEL weather files (*.wth *.WTH);;All files (*)"), false);
    if (file.isEmpty())
        return;
    if (!confirm(this, QStringLiteral("Import and merge in the weather file ") +
                           QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()) +
                           QStringLiteral("?")))
        return;
    if (!QFileInfo::exists(file)) {
        information(this, QStringLiteral("KAVEL import file not found!"));
        return;
    }
    m_log.write(QStringLiteral("Imported weather file ") + file);
    const Status st =
        runLong(QStringLiteral("Merging ") + QFileInfo(file).fileName(),
                [&](const QSqlDatabase &db, platform::Feedback &fb) {
                    return weather::MergeWeatherFile(db, state(), m_host, m_station, file, &fb);
                });
    if (!st)
        return;
    EstimateParameters(0);
    EditStationInformation();
}

void MainWindow::MergeRawMIRTAWeatherData(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        information(this, QStringLiteral("MIRTA weather files for station ") + m_station.Code +
                              QStringLiteral(" not found."));
        return;
    }
    const Status st =
        runLong(QStringLiteral("Merging ") + QFileInfo(path).fileName(),
                [&](const QSqlDatabase &db, platform::Feedback &fb) {
                    return weather::MergeRawWeatherFile(db, state(), m_host, m_station, path, &fb);
                });
    if (!st)
        return;
    FillBlankRecords();
    EstimateParameters(0);
    EditStationInformation();
}

void MainWindow::FillBlankRecords()
{
    if (!needStation())
        return;
    const QString table = weather::tableName(m_station.Code, TableKind::Observed);
    if (!m_database.tableExists(table)) {
        information(this, QStringLiteral("The observed weather table does not exist! You "
                                         "must\rinput weather data before the table can be "
                                         "edited."));
        return;
    }
    int added = 0;
    runLong(QStringLiteral("Filling missing days"),
            [&](const QSqlDatabase &db, platform::Feedback &fb) {
                return weather::FillBlankRecords(db, table, added, &fb);
            });
    if (added > 0)
        m_log.write(QStringLiteral("Inserted %1 empty records into %2").arg(added).arg(table));
}

void MainWindow::insertBlankRecord(int date)
{
    const QString table = weather::tableName(m_station.Code, m_scanKind);
    if (!confirm(this, QStringLiteral("Do you want to insert a blank record here?")))
        return;
    releaseTables();
    int inserted = 0;
    const Status st = weather::insertBlankRecordBefore(database(), table, date, inserted);
    if (!st)
        information(this, st.message);
    refreshStation();
    showTablePage(m_scanKind);
    if (inserted)
        tablePage(m_scanKind)->selectDate(inserted);
}

void MainWindow::openInTextEditor(const QString &file)
{
    QStringList command = platform::splitCommandLine(state().TextEditor);
    if (!command.isEmpty()) {
        const QString program = command.takeFirst();
        if (desktop().start(program, command << file).started)
            return;
    }
    // A modal dialog that asked for the view (the import's file list) blocks every window but
    // its own children: the viewer belongs to it, so it scrolls, finds and closes meanwhile.
    // When that dialog ends, the viewer stays open for the main window.
    QWidget *modal = QApplication::activeModalWidget();
    auto *viewer = new toolcommon::TextViewer(modal ? modal : this);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->load(file)) {
        delete viewer;
        return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        connect(dialog, &QDialog::finished, viewer, [this, viewer] {
            const QRect place = viewer->geometry();
            const bool shown = viewer->isVisible();
            viewer->setParent(this, viewer->windowFlags());
            viewer->setGeometry(place);
            if (shown)
                viewer->show();
        });
    }
    viewer->show();
}

quint32 MainWindow::openDocument(const QString &file)
{
    const QUrl url = file.contains(QStringLiteral(":")) && !QFileInfo::exists(file)
                         ? QUrl(file)
                         : QUrl::fromLocalFile(file);
    const bool opened = desktop().openLink(url);
    const quint32 code = toolcommon::openResultCode(opened, url.isLocalFile() ? file : QString());
    if (code == toolcommon::NoAssociation &&
        QFileInfo(file).suffix().compare(QLatin1String("KML"), Qt::CaseInsensitive) == 0) {
        if (confirm(this,
                    QStringLiteral("Google Earth is not installed.  Do you want to install it?")))
            openDocument(QStringLiteral("https://www.google.com/earth/download/"));
        return code;
    }
    HandleError(code, file);
    return code;
}

void MainWindow::showHelp(int)
{
    helpPage(0);
}

void MainWindow::helpPage(int tab)
{
    const QString file = QDir(state().ProgramDir).filePath(QStringLiteral("Manual_Skyrel.html"));
    toolcommon::HelpViewer viewer(this);
    if (!viewer.load(file)) {
        information(this, QStringLiteral("There was an error accessing ") +
                              QDir::toNativeSeparators(file) + QStringLiteral("."));
        return;
    }
    viewer.showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    viewer.exec();
}

void MainWindow::reportProblem()
{
    const QUrl link = toolcommon::problemReportLink(
        m_settings.ContactEMail, QStringLiteral("Skyrel"), QStringLiteral("Tolmen"));
    const bool opened = desktop().openLink(link);
    HandleError(toolcommon::openResultCode(opened, QString()), link.toString());
}

void MainWindow::about()
{
    toolcommon::AboutBox box(toolcommon::AboutBoxHost::of(*this, desktop()),
                             toolcommon::AboutVariant::Standard, this);
    box.exec();
}

void MainWindow::openTextFile()
{
    const QString file = chooseFile(QStringLiteral("Select File"), state().DatabaseDir,
                                    QStringLiteral("All files (*);;CSV files (*.csv);;Excel "
                                                   "Worksheet (*.xls);;dBase IV file (*.dbf)"),
                                    false);
    if (!file.isEmpty())
        openDocument(file);
}

void MainWindow::viewLogFile()
{
    const QString log = QDir(state().ProgramDir).filePath(QStringLiteral("Skyrel.LOG"));
    if (QFileInfo::exists(log))
        openInTextEditor(log);
}

void MainWindow::printFile()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString file = chooseFile(QStringLiteral("Select File"), state().DatabaseDir,
                                    QStringLiteral("All files (*)"), false);
    if (file.isEmpty())
        return;
    // Printing a file goes through the system's print command, by argument list.
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        HandleError(toolcommon::NoAssociation, file);
        return;
    }
    QStringList arguments;
    if (!printer.printerName().isEmpty())
        arguments << QStringLiteral("-d") << printer.printerName();
    arguments << file;
    HandleError(toolcommon::startResultCode(desktop().start(lp, arguments), lp), file);
}

void MainWindow::openDatabaseFolder()
{
    const QUrl url = QUrl::fromLocalFile(state().DatabaseDir);
    if (!(desktop().openLink(url)))
        HandleError(toolcommon::PathNotFound, url.toLocalFile());
}

void MainWindow::placemark()
{
    double latitude = 0, longitude = 0;
    if (!m_info->coordinates(latitude, longitude))
        return;
    QString path;
    const Status st = weather::writePlacemarkFile(state().DatabaseDir, m_info->siteName(), latitude,
                                                  longitude, m_settings.GoogleEarthRange, path);
    if (!st) {
        warning(this, st.message);
        return;
    }
    openDocument(path);
}

void MainWindow::climateMap()
{
    ClimateMapWindow map(this);
    map.exec();
}

void MainWindow::databaseUtilities()
{
    DatabaseUtilitiesDialog::Actions actions;
    actions.databaseFile = QDir::toNativeSeparators(state().databasePath());
    actions.importExportProgram =
        QDir(state().ProgramDir).filePath(QStringLiteral("DBImportExport"));
    actions.databaseManagerProgram = m_settings.DatabaseManagerPath;
    actions.closeDatabase = [this] {
        releaseTables();
        m_database.close();
    };
    actions.reopenDatabase = [this] {
        const Status st = m_database.open(state().databasePath());
        if (!st)
            warning(this, st.message);
        if (m_loaded)
            refreshStation();
    };
    actions.selectDatabase = [this](const QString &file) {
        releaseTables();
        state().DatabaseFileName = file;
        m_database.close();
        const Status st = m_database.open(file);
        if (!st)
            warning(this, st.message);
        if (m_loaded)
            refreshStation();
        writeManagerSettings(*m_store, m_settings);
    };
    DatabaseUtilitiesDialog dialog(actions, desktop(), this);
    dialog.exec();
}

void MainWindow::rawData()
{
    RawDataWindow window(*this, this);
    window.exec();
    writeManagerSettings(*m_store, m_settings);
}

void MainWindow::proximateSearch()
{
    ProximateSearchDialog dialog(state(), this);
    dialog.exec();
}

void MainWindow::fourierGenerator()
{
    FourierGeneratorDialog dialog(state(), state().ProgramDir, desktop(), this);
    dialog.exec();
}

std::vector<weather::ScanEntry> MainWindow::scanTable(TableKind kind, bool essentialOnly)
{
    std::vector<weather::ScanEntry> entries;
    if (!needStation())
        return entries;
    const QString table = weather::tableName(m_station.Code, kind);
    if (!m_database.tableExists(table)) {
        if (kind == TableKind::Observed) {
            information(this, QStringLiteral("The observed weather table does not exist! You "
                                             "must\rinput weather data before the table can be "
                                             "edited."));
            return entries;
        }
        const QString which = kind == TableKind::Corrected ? QStringLiteral("corrected")
                                                           : QStringLiteral("generated");
        if (confirm(this, QStringLiteral("The %1 weather table does not exist! You must\rgenerate "
                                         "stochastic weather data before the table can be "
                                         "edited.\rGenerate now?")
                              .arg(which)))
            generate(kind == TableKind::Corrected);
        return entries;
    }
    const Status st = runLong(QStringLiteral("Scanning ") + table, [&](const QSqlDatabase &db,
                                                                       platform::Feedback &fb) {
        return weather::ScanTable(db, table, state().ImportLimitTable, essentialOnly, &fb, entries);
    });
    if (!st || entries.empty())
        return entries;
    showTablePage(kind);
    if (!m_scanWindow) {
        m_scanWindow = new ScanWindow(this);
        connect(m_scanWindow, &ScanWindow::recordChosen, this,
                [this](int date) { tablePage(m_scanKind)->selectDate(date); });
        connect(m_scanWindow, &ScanWindow::missingDayChosen, this, &MainWindow::insertBlankRecord);
    }
    m_scanKind = kind;
    m_scanWindow->showEntries(table, entries);
    return entries;
}

void MainWindow::preferences()
{
    PreferencesDialog dialog(
        m_settings, QDir(m_programSettings.SuiteFolder).filePath(QStringLiteral("KAVELPRO.v45")),
        platform::driveRoot(m_programSettings.SuiteFolder), desktop(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (QFileInfo(state().DatabaseDir).isDir())
        QDir::setCurrent(state().DatabaseDir);
    writeManagerSettings(*m_store, m_settings);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    releaseTables();
    if (!m_loaded)
        state().StationCode = QStringLiteral("SKZT");
    writeManagerSettings(*m_store, m_settings);
    event->accept();
}

TableChartWindow *MainWindow::tableChartWindow()
{
    if (!m_tableChart)
        m_tableChart = new TableChartWindow(*this);
    return m_tableChart;
}

SummaryPlotsWindow *MainWindow::summaryPlotsWindow()
{
    if (!m_summaryPlots)
        m_summaryPlots = new SummaryPlotsWindow(*this);
    return m_summaryPlots;
}

ClimateDisplayWindow *MainWindow::climateDisplayWindow()
{
    if (!m_climateDisplay)
        m_climateDisplay = new ClimateDisplayWindow(*this);
    return m_climateDisplay;
}

void MainWindow::tableChart(TableKind kind)
{
    if (!needStation())
        return;
    const QString table = weather::tableName(m_station.Code, kind);
    if (!m_database.tableExists(table)) {
        if (kind == TableKind::Observed)
            warning(this, QStringLiteral("The weather table does not exist! \rImport data "
                                         "before table can be edited."));
        else if (kind == TableKind::Generated)
            warning(this,
                    QStringLiteral("The generated weather table does not exist! \rGenerate "
                                   "stochastic weather data before the table can be edited."));
        // The corrected page opens the chart whatever the table; the chart reports a missing one.
        if (kind != TableKind::Corrected)
            return;
    }
    for (TablePage *page : {m_observed, m_generated, m_corrected})
        page->post();
    state().PlotTableName = table;
    tableChartWindow()->exec();
}

void MainWindow::plotStatistics()
{
    const QString file = chooseFile(QStringLiteral("Select Statistical File"), state().DatabaseDir,
                                    QStringLiteral("Statistical summary files (????_AMA.SUM "
                                                   "????_ama.sum)"),
                                    false);
    if (file.isEmpty())
        return;
    state().SummaryFilePrefix = weather::summaryPrefix(file);
    showSummaryPlots(true);
}

void MainWindow::showSummaryPlots(bool initialise)
{
    SummaryPlotsWindow *window = summaryPlotsWindow();
    if (initialise)
        window->Initialize();
    window->exec();
}

void MainWindow::climateDisplay()
{
    climateDisplayWindow()->exec();
}

void MainWindow::LoadADBFFile(TableKind kind)
{
    if (!needStation())
        return;
    const QString table = weather::tableName(m_station.Code, kind);
    for (TablePage *page : {m_observed, m_generated, m_corrected})
        page->post();
    const bool found = m_properties->load(database(), table);
    if (!found) {
        information(this, QStringLiteral("The file ") +
                              QDir::toNativeSeparators(QFileInfo(m_database.path()).absolutePath() +
                                                       QLatin1Char('/')) +
                              table + QStringLiteral(".db was not found!"));
        return;
    }
    showStationPage(Opening);
}

void MainWindow::printMeans()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Monthly Means"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printStringGrid(printer, m_means->grid(), QStringLiteral("Monthly Means"),
                    QPageLayout::Portrait);
}

} // namespace skyrel
