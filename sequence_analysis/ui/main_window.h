/*
 * Declares a window whose commands work on three pieces of state: the data set read, its yearly
 * prices and the rows of the latest time series. openFile() replaces the data set, loadPrices()
 * and priceFileChanged() fill the prices for its treatments and years, and the view and plot
 * commands read both. Those commands take the ticks as a vector indexed by treatment, fill a
 * window they share and then show it. Radio buttons are kept in arrays indexed by page, which lets
 * the same code serve the biophysical and economic pages.
 */
#pragma once
// Zidador's main window: Home, Biophysical and Economic pages, each analysis either over the
// whole run (Summary) or year by year (Time Series); opening a sequence summary, its report,
// views, plots, the yearly price file and gross margins.
#include "sequence_analysis/core/gross_margin.h"
#include "sequence_analysis/core/sequence_data.h"
#include "sequence_analysis/core/sequence_prices.h"

#include "tool_common/analysis/analysis_main_window.h"

#include <functional>

class QButtonGroup;

namespace zidador::ui
{

class PriceYearEditor;
class TimeSeriesView;

class MainWindow : public analysis::ui::AnalysisMainWindow
{
    Q_OBJECT
public:
    // The values double as button ids and are cast to PlotKind. VariancePlot and CvPlot must stay
    // last and adjacent, because plotChoices() and setAnalysis() reach them as VariancePlot + 0
    // and + 1.
    enum GraphType { BoxPlot = 0, CumulativePlot, MeanVariancePlot, VariancePlot, CvPlot };
    enum Analysis { Summary = 0, TimeSeries = 1 };

    // desktop: the program's desktop service.
    explicit MainWindow(platform::SettingsStore &store, toolcommon::Desktop *desktop = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    void start(const QStringList &arguments);
    bool openFile(const QString &path, bool addToRecent = true) override;
    const SequenceDataSet &dataSet() const { return m_data; }

    // Biophysical page.
    void setAnalysis(int page, int analysis);
    void setGraphType(int page, int type);
    int graphTypeCount(int page) const;
    void plotVariables();
    void viewSummaryData();
    void viewTimeSeries();
    // Economic page.
    void priceFileChanged(const QString &text) override;
    void editPrices() override;
    void savePriceFile() override;
    void economicAnalysis();
    void viewEconomicTimeSeries();
    void plotMargins();
    const SequencePrices &prices() const { return m_prices; }

    // Returns the path to save to, or an empty string to give up. The constructor installs a file
    // dialog here, and a caller may put in another function.
    std::function<QString(const QString &defaultName)> choosePriceFile;

    TimeSeriesView &timeSeriesView() { return *m_timeSeries; }
    PriceYearEditor &priceEditor() { return *m_priceEditor; }
    // A page other than EconomicPage gets the biophysical list.
    QListWidget *treatmentList(int page) const
    {
        return page == EconomicPage ? m_economicTreatments : m_treatments;
    }

protected:
    void openDialog() override;
    void profileChosen() override;
    void loadPricesForPage() override;
    void pageShown(int page) override;

private:
    QWidget *buildSimulationPage();
    void writeReport();
    QWidget *buildEconomicPage();
    QWidget *plotChoices(int page, const QString &name);
    void fillSummaryWindow();
    void loadPrices(bool ask);
    void writePrices(const QString &path);
    std::vector<bool> ticked(int page) const;
    std::vector<QString> crops() const;
    QStringList treatmentNames() const;
    bool marginsOrMessage(Margins &margins);
    bool marginSeriesOrMessage(MarginSeries &series, const std::vector<bool> &ticked);
    void plotTimeSeries(const std::vector<TimeSeriesRow> &rows, const QString &title,
                        const QString &label, int type);
    void plotSummary(const std::vector<std::vector<double>> &samples, const QString &title,
                     const QString &label, int type, int page);
    void showTrend(const QString &caption);

    SequenceDataSet m_data;
    // Indexed by treatment, then year, then component, with year 0 standing for the data set's
    // first year.
    SequencePrices m_prices;
    // Shared by both pages and overwritten by each time series command. showTrend() reads it
    // directly, so it must be set before that call.
    std::vector<TimeSeriesRow> m_rows; // the time-series view's rows

    // Indexed by page number. A page for which plotChoices() has not run keeps null pointers, so
    // setAnalysis(), setGraphType() and graphTypeCount() may be called only for the biophysical
    // and economic pages.
    QButtonGroup *m_graphType[3] = {};
    QButtonGroup *m_analysis[3] = {};
    QWidget *m_extraTypes[3][2] = {};

    TimeSeriesView *m_timeSeries = nullptr;
    PriceYearEditor *m_priceEditor = nullptr;
};

} // namespace zidador::ui
