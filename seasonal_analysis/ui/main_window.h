#pragma once
// Lomeda's main window: pages Home, Simulation (biophysical analysis) and Economic, the
// navigation bar, menus, recent files and the status gauge; opening a seasonal summary file and
// the biophysical commands (plots, summary data, regression).
#include "formats/summary/dataset.h"
#include "seasonal_analysis/core/economics/economics.h"

#include "formats/codes/data_cde.h"
#include "platform/settings_store.h"
#include "tool_common/ui/main_form_window.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QSqlDatabase;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace lomeda::ui
{

class DataGridWindow;
class PlotWindow;
class PriceCostEditor;
class MultiFileAnalysisWindow;
class RegressionVariableChooser;
class RegressionWindow;
class StrategyWindow;
class SummaryWindow;
class VariableView;

class MainWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    static constexpr int MaxRecentFiles = 8;
    enum Page { HomePage = 0, SimulationPage = 1, EconomicPage = 2 };
    enum GraphType { BoxPlot = 0, CumulativePlot = 1, MeanVariancePlot = 2 };

    // desktop: the program's desktop service.
    explicit MainWindow(platform::SettingsStore &store, toolcommon::Desktop *desktop = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings; }
    void showHelp(int context) override;

    // Start: reads DATA.CDE and handles the first command-line argument.
    void start(const QStringList &arguments);
    // Opens one summary file: reads it (with a progress dialog and Cancel), shows the summary
    // window and writes the report. False when the read failed or was cancelled.
    bool openFile(const QString &path, bool addToRecent = true);

    const summary::SeasonalDataSet &dataSet() const { return m_data; }
    bool fileLoaded() const { return m_fileLoaded; }
    bool multiFileMode() const { return m_multiFileMode; }
    QStringList multiFileList() const { return m_multiFiles; }
    QString reportFileName() const { return m_reportFile; }
    QStringList recentFiles() const { return m_recent; }
    int currentPage() const;

    // Commands.
    void showPage(int page);
    void plotVariables();
    void viewSummaryData();
    void openRegression();
    void setGraphType(int type);
    // The Economic page: prices of the file read, money per hectare, strategy ranking.
    void openEconomicPage();
    void economicAnalysis();
    void strategyAnalysis();
    // Price file: the box's text names the file; typing or browsing to an existing one reloads.
    void priceFileChanged(const QString &text);
    void editPrices();
    void savePriceFile();
    void plotReturns();
    void setEconomicGraphType(int type);
    void economicReport();
    // Tools > Multi-File Analysis: the window, its run and the workbook of the table.
    void openMultiFileAnalysis();
    bool runMultiFileAnalysis();
    MultiFileAnalysisWindow &multiFileWindow() { return *m_multiWindow; }
    QString multiFileDatabase; // Lomeda.db in the program folder
    std::function<bool(const QString &path)> openWorkbook;
    QString lastWorkbook() const { return m_lastWorkbook; }
    const economics::PriceTable &prices() const { return m_prices; }
    QString economicReportFileName() const { return m_economicReportFile; }
    QString priceFileName() const { return m_priceFile; }

    // Modal windows go through here, so tests can look at them instead of waiting on a user.
    std::function<void(QDialog &)> showModal = [](QDialog &d) { d.exec(); };
    // Where the report goes: the user's choice in a save dialog (empty: cancelled).
    std::function<QString(const QString &defaultName)> chooseReportFile;
    std::function<QString(const QString &defaultName)> chooseEconomicReportFile;

    PlotWindow &plotWindow() { return *m_plot; }
    SummaryWindow &summaryWindow() { return *m_summary; }
    VariableView &variableView() { return *m_variableView; }
    RegressionVariableChooser &regressionChooser() { return *m_chooser; }
    StrategyWindow &strategyWindow() { return *m_strategy; }
    PriceCostEditor &priceEditor() { return *m_priceEditor; }
    DataGridWindow &dataGrid() { return *m_dataGrid; }
    QListWidget *economicTreatmentList() const { return m_economicTreatments; }
    QLineEdit *priceFileBox() const { return m_priceFileBox; }
    RegressionWindow &regressionWindow() { return *m_regression; }
    QListWidget *variableList() const { return m_variables; }
    QListWidget *treatmentList() const { return m_treatments; }

signals:
    void fileOpened(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QWidget *buildNavigation();
    QWidget *buildHomePage();
    QWidget *buildSimulationPage();
    QWidget *buildEconomicPage();
    void openDialog();
    void selectProfile();
    void printFile();
    void openRecent(const QString &path);
    void addRecent(const QString &path);
    void refreshRecent();
    void viewFile(const QString &path);
    bool readDataCde();
    void writeReport();
    std::vector<bool> tickedTreatments() const;
    std::vector<bool> tickedEconomicTreatments() const;
    void writePrices(const QString &path);
    enum class PriceQuestion { Ask, SaveSilently, None };
    void loadPriceTable(PriceQuestion question);
    void adopt(summary::SeasonalDataSet &&data);
    void exportWorkbook(const QSqlDatabase &db, const QString &table, const QString &folder);
    std::vector<QString> treatmentCrops() const;
    bool returnsOrMessage(economics::Returns &returns);
    QStringList treatmentNames() const;

    platform::SettingsStore &m_store;
    toolcommon::ProgramSettings m_settings;
    toolcommon::SummaryVariables m_codes;
    bool m_codesRead = false;
    summary::SeasonalDataSet m_data;
    bool m_fileLoaded = false;
    bool m_multiFileMode = false;
    QStringList m_multiFiles;
    QString m_summaryFile;
    QString m_reportFile;
    QString m_dataFolder;
    QStringList m_recent;
    economics::PriceTable m_prices;
    QString m_priceFile;
    QLineEdit *m_priceFileBox = nullptr;

    QStackedWidget *m_pages = nullptr;
    QListWidget *m_variables = nullptr;
    QListWidget *m_treatments = nullptr;
    QListWidget *m_economicTreatments = nullptr;
    QButtonGroup *m_graphType = nullptr;
    QButtonGroup *m_economicGraphType = nullptr;
    QPushButton *m_reloadButton = nullptr;
    QString m_economicReportFile;
    QComboBox *m_recentBox = nullptr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_recentSeparator = nullptr;
    QList<QAction *> m_recentActions;
    QAction *m_viewOutput = nullptr;
    QAction *m_viewReport = nullptr;
    QAction *m_presentation = nullptr;
    QLabel *m_hint = nullptr;
    QProgressBar *m_gauge = nullptr;

    PlotWindow *m_plot = nullptr;
    SummaryWindow *m_summary = nullptr;
    VariableView *m_variableView = nullptr;
    DataGridWindow *m_dataGrid = nullptr;
    RegressionWindow *m_regression = nullptr;
    RegressionVariableChooser *m_chooser = nullptr;
    StrategyWindow *m_strategy = nullptr;
    PriceCostEditor *m_priceEditor = nullptr;
    MultiFileAnalysisWindow *m_multiWindow = nullptr;
    QString m_lastWorkbook;
};

} // namespace lomeda::ui
