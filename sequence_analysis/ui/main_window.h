#pragma once
// Zidador's main window: Home, Biophysical and Economic pages, each analysis either over the
// whole run (Summary) or year by year (Time Series); opening a sequence summary, its report,
// views, plots, the yearly price file and gross margins.
#include "sequence_analysis/core/gross_margin.h"
#include "sequence_analysis/core/sequence_data.h"
#include "sequence_analysis/core/sequence_prices.h"

#include "formats/codes/data_cde.h"
#include "platform/settings_store.h"
#include "tool_common/ui/main_form_window.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace lomeda::ui
{
class PlotWindow;
class RegressionWindow;
class SummaryWindow;
class VariableView;
class DataGridWindow;
} // namespace lomeda::ui

namespace zidador::ui
{

class PriceYearEditor;
class TimeSeriesView;

class MainWindow : public toolcommon::MainFormWindow
{
    Q_OBJECT
public:
    static constexpr int MaxRecentFiles = 8;
    enum Page { HomePage = 0, SimulationPage = 1, EconomicPage = 2 };
    enum GraphType { BoxPlot = 0, CumulativePlot, MeanVariancePlot, VariancePlot, CvPlot };
    enum Analysis { Summary = 0, TimeSeries = 1 };

    // desktop: the program's desktop service.
    explicit MainWindow(platform::SettingsStore &store, toolcommon::Desktop *desktop = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    toolcommon::VersionInfo versionInfo() const override;
    toolcommon::ProgramSettings &programSettings() override { return m_settings; }
    void showHelp(int context) override;

    void start(const QStringList &arguments);
    bool openFile(const QString &path, bool addToRecent = true);
    const SequenceDataSet &dataSet() const { return m_data; }
    bool fileLoaded() const { return m_fileLoaded; }
    int currentPage() const;
    void showPage(int page);
    QString reportFileName() const { return m_reportFile; }

    // Biophysical page.
    void setAnalysis(int page, int analysis);
    void setGraphType(int page, int type);
    int graphTypeCount(int page) const;
    void plotVariables();
    void viewSummaryData();
    void viewTimeSeries();
    // Economic page.
    void openEconomicPage();
    void priceFileChanged(const QString &text);
    void editPrices();
    void savePriceFile();
    void economicAnalysis();
    void viewEconomicTimeSeries();
    void plotMargins();
    const SequencePrices &prices() const { return m_prices; }
    QString priceFileName() const { return m_priceFile; }

    std::function<void(QDialog &)> showModal = [](QDialog &d) { d.exec(); };
    std::function<QString(const QString &defaultName)> chooseReportFile;
    std::function<QString(const QString &defaultName)> choosePriceFile;

    lomeda::ui::PlotWindow &plotWindow() { return *m_plot; }
    lomeda::ui::SummaryWindow &summaryWindow() { return *m_summary; }
    lomeda::ui::VariableView &variableView() { return *m_variableView; }
    lomeda::ui::RegressionWindow &regressionWindow() { return *m_regression; }
    TimeSeriesView &timeSeriesView() { return *m_timeSeries; }
    PriceYearEditor &priceEditor() { return *m_priceEditor; }
    QListWidget *variableList() const { return m_variables; }
    QListWidget *treatmentList(int page) const
    {
        return page == EconomicPage ? m_economicTreatments : m_treatments;
    }
    QLineEdit *priceFileBox() const { return m_priceFileBox; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QWidget *buildSimulationPage();
    QWidget *buildEconomicPage();
    QWidget *buildHomePage();
    bool readDataCde();
    void openDialog();
    void addRecent(const QString &path);
    void refreshRecent();
    void viewFile(const QString &path);
    void fillSummaryWindow();
    void writeReport();
    void loadPrices(bool ask);
    void writePrices(const QString &path);
    std::vector<bool> ticked(int page) const;
    std::vector<QString> crops() const;
    QStringList treatmentNames() const;
    bool marginsOrMessage(Margins &margins);
    void plotTimeSeries(const std::vector<TimeSeriesRow> &rows, const QString &title,
                        const QString &label, int type);
    void plotSummary(const std::vector<std::vector<double>> &samples, const QString &title,
                     const QString &label, int type, int page);
    void showTrend(const QString &caption);

    platform::SettingsStore &m_store;
    toolcommon::ProgramSettings m_settings;
    toolcommon::SummaryVariables m_codes;
    bool m_codesRead = false;
    SequenceDataSet m_data;
    bool m_fileLoaded = false;
    QString m_summaryFile, m_reportFile, m_dataFolder, m_priceFile;
    QStringList m_recent;
    SequencePrices m_prices;
    std::vector<TimeSeriesRow> m_rows; // the time-series view's rows

    QStackedWidget *m_pages = nullptr;
    QListWidget *m_variables = nullptr;
    QListWidget *m_treatments = nullptr;
    QListWidget *m_economicTreatments = nullptr;
    QButtonGroup *m_graphType[3] = {};
    QButtonGroup *m_analysis[3] = {};
    QWidget *m_extraTypes[3][2] = {};
    QLineEdit *m_priceFileBox = nullptr;
    QPushButton *m_reloadButton = nullptr;
    QComboBox *m_recentBox = nullptr;
    QMenu *m_fileMenu = nullptr;
    QList<QAction *> m_recentActions;
    QAction *m_viewOutput = nullptr;
    QAction *m_viewReport = nullptr;

    lomeda::ui::PlotWindow *m_plot = nullptr;
    lomeda::ui::SummaryWindow *m_summary = nullptr;
    lomeda::ui::VariableView *m_variableView = nullptr;
    lomeda::ui::DataGridWindow *m_dataGrid = nullptr;
    lomeda::ui::RegressionWindow *m_regression = nullptr;
    TimeSeriesView *m_timeSeries = nullptr;
    PriceYearEditor *m_priceEditor = nullptr;
};

} // namespace zidador::ui
