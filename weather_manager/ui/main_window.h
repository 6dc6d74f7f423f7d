#pragma once
// The weather manager's main window: the home page (common tasks, recent stations, new-station
// options) and the station page (tree, description, monthly means, climate summary and the
// three weather tables), the menus and tool bar, and a status bar with the station label, the
// progress text, the gauge and Cancel. Long work runs on a worker thread with its own
// connection to the station database.
#include "tool_common/ui/main_form_window.h"
#include "weather_manager/core/import.h"
#include "weather_manager/core/station.h"
#include "weather_manager/core/station_navigation.h"
#include "weather_manager/core/table_scan.h"
#include "weather_manager/core/wm_settings.h"
#include "weather_manager/ui/window_host.h"

#include <QPointer>
#include <QRandomGenerator>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QButtonGroup;
class QDialog;
class QAction;
class QMenu;

namespace platform
{
class SettingsStore;
class Feedback;
} // namespace platform

namespace skyrel
{

class TablePage;
class StationInfoPage;
class MonthlyMeansPage;
class ClimateSummaryPage;
class ScanWindow;
class TableChartWindow;
class SummaryPlotsWindow;
class ClimateDisplayWindow;
class TablePropertiesPage;
class StationCommands;
class Sounds;

class MainWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    // desktop: the program's desktop service.
    MainWindow(const QString &suiteFolder, const QString &programDir,
               toolcommon::Desktop *desktop = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_programSettings; }
    // Applies the skin and keeps its name in the settings ("SkinName").
    void LoadSkin(const QString &fileName) override;
    // The skin of the settings, or with "RandomSkin" one of its folder drawn by random; the
    // built-in look when the file is not there.
    void applyStartSkin(QRandomGenerator *random = QRandomGenerator::global());
    // At the program's start, with "Load directories from KAVEL at startup": a warning for each
    // weather folder that is not there, once the window shows.
    void warnAboutMissingFolders();

    ManagerSettings &settings() { return m_settings; }
    ProgramState &state() { return m_settings.state; }
    Station &station() { return m_station; }
    bool stationLoaded() const { return m_loaded; }
    QSqlDatabase database() const;
    QString stationLabel() const;

    // Long work with the gauge and Cancel; the work gets its own database connection. Returns
    // the work's status; a failure other than a cancel is shown.
    using Work = std::function<platform::Status(const QSqlDatabase &, platform::Feedback &)>;
    platform::Status runLong(const QString &caption, const Work &work);

    // Station services.
    void loadStation(const QString &prmFile); // LoadStation
    bool editStationInformation();            // EditStationInformation
    // source: 0 the observed table, 2 the corrected one.
    void estimateParameters(int source); // EstimateParameters
    // The station commands: new stations, the imports and merges, blank records.
    StationCommands &commands() { return *m_commands; }
    // The daily-file import of the older (Kavel4) or newer (Mirta10) layout.
    void importWeatherFiles(weather::ImportFileKind kind = weather::ImportFileKind::Kavel4);
    // One station of that import: its files read from `folder` into the station `code`, then
    // the station loaded, its parameters estimated and its information shown.
    void importStationFiles(const weather::WeatherStation &chosen, const QString &code,
                            const QString &folder, weather::ImportFileKind kind);
    // One daily weather file merged into the current station's observed table.
    void mergeWeatherFile();
    void createBlankStation(const QString &code);
    void proximateSearch();
    // Help and outside tools.
    void showHelp(int context) override;
    void helpPage(int tab);
    void reportProblem();
    void about();
    void openTextFile();
    void viewLogFile();
    void printFile();
    void openDatabaseFolder();
    void placemark();
    void climateMap();
    void databaseUtilities();
    // The presentation the Help menu offers when it lies in the program's folder.
    QString presentation() const;
    // File > Save Station and the tool bar's Save: the export dialog on its first page.
    void saveStation();
    // Opens a document with the desktop's application; failures through HandleError.
    quint32 openDocument(const QString &file);
    // The "Data Import" window for raw weather data, modally.
    void rawData();
    // Opens a file in the user's text editor, else in the suite's viewer: the editor's process
    // id, 0 when the suite's viewer shows it (or nothing could).
    qint64 openInTextEditor(const QString &file);
    void fourierGenerator();
    void generate(bool repair);
    void createMonthlyFile(TableKind kind, const QString &path = {});
    void showTablePage(TableKind kind);
    TablePage *tablePage(TableKind kind) const;
    void openStationManager();
    // The export dialog on a page (0 observed, 1 corrected, 2 generated).
    void exportWeather(int page);
    // Scans a table for errors; the entries (also shown in the scan window) are returned.
    std::vector<ScanEntry> scanTable(TableKind kind, bool essentialOnly = false);
    void preferences();
    ScanWindow *scanWindow() const { return m_scanWindow; }
    // Charts: a station table by date, the summary statistics files, the climate file.
    void tableChart(TableKind kind);
    void plotStatistics();
    // Shows the summary plots of SummaryFilePrefix, initialised first when asked.
    void showSummaryPlots(bool initialise);
    void climateDisplay();
    TableChartWindow *tableChartWindow();
    SummaryPlotsWindow *summaryPlotsWindow();
    ClimateDisplayWindow *climateDisplayWindow();
    void logLine(const QString &line) { m_log.write(line); }
    // The "Opening" page with the properties of the station's table of that kind.
    void showTableProperties(TableKind kind); // LoadADBFFile
    TablePropertiesPage *propertiesPage() const { return m_properties; }
    // The means grid printed after the print dialog.
    void printMeans();

    // Pages of the station notebook, as the tree selects them.
    using Page = skyrel::StationPage;
    using enum skyrel::StationPage;
    int currentStationPage() const;
    // The caption over the station's pages ("Station Information - DEMO").
    QString pageCaption() const;
    void showStationPage(int page);
    bool homePageShown() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Hints go to the hint panel, so the station's name beside it stays in sight.
    bool event(QEvent *event) override;

private:
    friend class StationCommands;
    void buildMenus();
    void buildPages();
    // Shows a dialog modally over the main window's dimmed client area.
    int execDimmed(QDialog &dialog);
    void refreshStation();
    void updateMenus();
    void showHome(bool newStation);
    void releaseTables();
    // Edits not saved on the station information or monthly means page, or not posted in a
    // table page, are offered a save (Yes saves them, No drops them, Cancel keeps the window
    // and the edits as they are): false when the command that asked is not to go on.
    bool settleUnpostedEdits();
    // The Update buttons of the station information and monthly means pages: false, with the
    // reason said, when nothing was written.
    bool writeStationFiles();
    bool updateMeans();
    void goNewStation();
    void treeItemClicked(const TreeChoice &choice);
    void askScan(TableKind kind);
    // Tells the user about a missing table as the command's use says; true when the command
    // goes on.
    bool tableReady(TableKind kind, TableUse use);
    bool exportQuestion();
    QString chooseFile(const QString &title, const QString &folder, const QString &filter,
                       bool save, const QString &proposed = {});
    void refreshRecent();
    // A station of the recent list, asked whether to export the current one first.
    void openRecent(const QString &prmFile);
    bool needStation();

    std::unique_ptr<platform::SettingsStore> m_store;
    ManagerSettings m_settings;
    toolcommon::ProgramSettings m_programSettings;
    StationDatabase m_database;
    Station m_station;
    bool m_loaded = false;
    WindowHost m_host;
    AppLog m_log;
    std::unique_ptr<StationCommands> m_commands;

    QLabel *m_stationPanel, *m_hintPanel, *m_pageCaption = nullptr;
    QProgressBar *m_gauge;
    QPushButton *m_cancel;
    QStackedWidget *m_notebook, *m_homePages, *m_stationPages;
    QComboBox *m_recent;
    QButtonGroup *m_newOptions;
    QTreeWidget *m_tree;
    StationInfoPage *m_info;
    MonthlyMeansPage *m_means;
    ClimateSummaryPage *m_summary;
    TablePage *m_observed, *m_generated, *m_corrected;
    QMenu *m_recentMenu;
    ScanWindow *m_scanWindow = nullptr;
    TableKind m_scanKind = TableKind::Observed;
    QList<QAction *> m_stationActions;
    QAction *m_mergeAction = nullptr;
    QAction *m_presentationAction = nullptr;
    QAction *m_homeButton = nullptr;
    bool m_modifyLimits = false;
    TablePropertiesPage *m_properties = nullptr;
    QPointer<TableChartWindow> m_tableChart;
    QPointer<SummaryPlotsWindow> m_summaryPlots;
    QPointer<ClimateDisplayWindow> m_climateDisplay;
    std::unique_ptr<Sounds> m_sounds;
};

} // namespace skyrel
