#pragma once
// Lomeda's main window: pages Home, Simulation (biophysical analysis) and Economic, the
// navigation bar, menus, recent files and the status gauge; opening a seasonal summary file and
// the biophysical commands (plots, summary data, regression).
#include "formats/summary/dataset.h"
#include "seasonal_analysis/core/economics/economics.h"
#include "tool_common/analysis/analysis_main_window.h"

#include <QStringList>
#include <functional>

class QButtonGroup;
class QLabel;
class QSqlDatabase;
class QProgressBar;

namespace analysis::ui
{
class RegressionVariableChooser;
class StrategyWindow;
} // namespace analysis::ui

namespace lomeda::ui
{

class PriceCostEditor;
class MultiFileAnalysisWindow;

class MainWindow : public analysis::ui::AnalysisMainWindow
{
    Q_OBJECT
public:
    enum GraphType { BoxPlot = 0, CumulativePlot = 1, MeanVariancePlot = 2 };

    // desktop: the program's desktop service.
    explicit MainWindow(platform::SettingsStore &store, toolcommon::Desktop *desktop = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start: reads DATA.CDE and handles the first command-line argument.
    void start(const QStringList &arguments);
    // Opens one summary file: reads it (with a progress dialog and Cancel), shows the summary
    // window and writes the report. False when the read failed or was cancelled.
    bool openFile(const QString &path, bool addToRecent = true) override;

    const summary::SeasonalDataSet &dataSet() const { return m_data; }
    bool multiFileMode() const { return m_multiFileMode; }
    QStringList multiFileList() const { return m_multiFiles; }

    // Commands.
    void plotVariables();
    void viewSummaryData();
    void openRegression();
    void setGraphType(int type);
    // The Economic page: prices of the file read, money per hectare, strategy ranking.
    void economicAnalysis();
    void strategyAnalysis();
    // Price file: the box's text names the file; typing or browsing to an existing one reloads.
    void priceFileChanged(const QString &text) override;
    void editPrices() override;
    void savePriceFile() override;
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
    const stats::PriceTable &prices() const { return m_prices; }
    QString economicReportFileName() const { return m_economicReportFile; }

    std::function<QString(const QString &defaultName)> chooseEconomicReportFile;

    analysis::ui::RegressionVariableChooser &regressionChooser() { return *m_chooser; }
    analysis::ui::StrategyWindow &strategyWindow() { return *m_strategy; }
    PriceCostEditor &priceEditor() { return *m_priceEditor; }
    QListWidget *economicTreatmentList() const { return m_economicTreatments; }
    QListWidget *treatmentList() const { return m_treatments; }

signals:
    void fileOpened(const QString &path);

protected:
    void openDialog() override;
    void profileChosen() override;
    void loadPricesForPage() override;
    void codesRead() override;

private:
    QWidget *buildSimulationPage();
    void writeReport();
    QWidget *buildEconomicPage();
    void writePrices(const QString &path);
    enum class PriceQuestion { Ask, SaveSilently, None };
    void loadPriceTable(PriceQuestion question);
    void adopt(summary::SeasonalDataSet &&data);
    void exportWorkbook(const QSqlDatabase &db, const QString &table, const QString &folder);
    std::vector<QString> treatmentCrops() const;
    bool returnsOrMessage(economics::Returns &returns);
    QStringList treatmentNames() const;
    void showStrategy(const summary::SeasonalDataSet &data, const economics::Strategy &s);

    summary::SeasonalDataSet m_data;
    bool m_multiFileMode = false;
    QStringList m_multiFiles;
    stats::PriceTable m_prices;
    QButtonGroup *m_graphType = nullptr;
    QButtonGroup *m_economicGraphType = nullptr;
    QString m_economicReportFile;
    QLabel *m_hint = nullptr;
    QProgressBar *m_gauge = nullptr;

    analysis::ui::RegressionVariableChooser *m_chooser = nullptr;
    analysis::ui::StrategyWindow *m_strategy = nullptr;
    PriceCostEditor *m_priceEditor = nullptr;
    MultiFileAnalysisWindow *m_multiWindow = nullptr;
    QString m_lastWorkbook;
};

} // namespace lomeda::ui
