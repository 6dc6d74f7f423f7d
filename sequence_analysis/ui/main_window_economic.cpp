// Zidador's Economic page: the yearly price file of the summary read, its editor, the gross
// margins over the run and year by year, and their plots.
#include "sequence_analysis/ui/main_window.h"

#include "sequence_analysis/ui/price_year_editor.h"
#include "sequence_analysis/ui/time_series_view.h"

#include "common/analysis/economic_figures.h"
#include "common/analysis/report.h"
#include "sequence_analysis/core/sequence_report.h"
#include "tool_common/analysis/page_parts.h"
#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/views.h"

#include "tool_common/ui/message_box.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zidador::ui
{

QWidget *MainWindow::buildEconomicPage()
{
    using analysis::ui::commandButton;
    auto *page = new QGroupBox(QStringLiteral("Economic Analysis"));
    page->setObjectName(QStringLiteral("economicPage"));
    m_economicTreatments = analysis::ui::namedCheckList(QStringLiteral("economicTreatments"));
    QWidget *choices = plotChoices(EconomicPage, QStringLiteral("economic"));
    auto *plot = commandButton(QStringLiteral("Plot"), QStringLiteral("economicPlotButton"), this,
                               [this] { plotMargins(); });

    auto *l = new QVBoxLayout(page);
    addPriceFileRows(l, {QStringLiteral("View PRI file"), QStringLiteral("Edit PRQ file"),
                         QStringLiteral("Reload PRQ file"), QStringLiteral("Save price file"),
                         QString(), QStringLiteral("Price files (*.prq *.PRQ);;All files (*)")});
    l->addLayout(analysis::ui::commandRow(
        this, {{QStringLiteral(" Economic Analysis "), QStringLiteral("economicAnalysisButton"),
                [this] { economicAnalysis(); }},
               {QStringLiteral("View Time Series    "), QStringLiteral("economicTimeSeriesButton"),
                [this] { viewEconomicTimeSeries(); }}}));
    const auto treatments = analysis::ui::checkListWithButtons(
        QStringLiteral("Treatments"), m_economicTreatments, QStringLiteral("Select All"),
        QStringLiteral("Unselect All"));
    // The stretch of 1 gives the spare height of the page to the plot parameters and their
    // treatment list, while the rows above keep their size.
    l->addWidget(analysis::ui::plotParameters(choices, treatments, plot), 1);
    return page;
}

void MainWindow::loadPricesForPage()
{
    loadPrices(true);
}

// Looks for the price file that belongs to the summary, shows its name and leaves m_prices filled
// whether or not the load succeeds. With ask set, a newly created price table is also offered for
// saving.
void MainWindow::loadPrices(bool ask)
{
    // Set before the outcome is known, so it also holds for the fallback table made below.
    m_pricesLoaded = true;
    SequencePrices fresh;
    const PrqLoad load =
        loadSequencePrices(economicFolder(), m_settings.DefaultPriceFile, m_summaryFile, crops(),
                           m_data.firstYear, m_data.lastYear, fresh);
    m_priceFile = load.priceFile;
    m_priceFileBox->setText(m_priceFile);
    // Without a loaded file the table is reset to the shape of the data set, so the editor and the
    // margins still find matching treatments and years. Both end years count: 1990 to 1999 gives
    // 10.
    if (load.loaded)
        m_prices = std::move(fresh);
    else
        m_prices.reset(m_data.treatmentCount(), m_data.lastYear - m_data.firstYear + 1,
                       m_data.firstYear);
    showPrices(load.messages);
    // The question comes only for a table that was just created, so opening an existing price file
    // does not prompt. It is asked after showPrices(), when the load messages have already been
    // passed on.
    if (ask && load.created &&
        toolcommon::askYesNo(this,
                             QStringLiteral("Do you wish to save the newly created PRQ file ") +
                                 m_priceFile + QStringLiteral("?")))
        writePrices(m_priceFile);
}

// Takes the text of the price file box, which may be a path still being typed. Until it names an
// existing file, only the reload button changes and the current prices stay.
void MainWindow::priceFileChanged(const QString &text)
{
    m_reloadButton->setEnabled(true);
    if (!QFileInfo(text).isFile())
        return;
    SequencePrices fresh;
    const PrqLoad load = reloadSequencePrices(text, m_settings.DefaultPriceFile, crops(),
                                              m_data.firstYear, m_data.lastYear, fresh);
    // A file that does not load is passed over without a message. The prices and m_priceFile
    // change together below, so the name kept is that of the prices in use.
    if (!load.loaded)
        return;
    m_prices = std::move(fresh);
    m_priceFile = text;
    showPrices(load.messages);
}

// The crops go along in treatment order, the order m_prices is indexed in. A failed write gives a
// warning and leaves the prices in memory as they are.
void MainWindow::writePrices(const QString &path)
{
    const platform::Status st = writePrqFile(path, m_prices, crops());
    if (!st)
        toolcommon::showWarning(this, st.describe());
}

void MainWindow::savePriceFile()
{
    const QString path = choosePriceFile(m_priceFile);
    if (!path.isEmpty())
        writePrices(path);
}

void MainWindow::editPrices()
{
    if (!m_fileLoaded)
        return;
    // The editor gets a pointer to m_prices itself and not a copy. The file on disk is a separate
    // matter: it is written only after the dialog is accepted, the question is answered with yes
    // and a path is chosen.
    m_priceEditor->begin(&m_prices, treatmentNames());
    showModal(*m_priceEditor);
    if (m_priceEditor->result() == QDialog::Accepted &&
        toolcommon::askYesNo(
            this, QStringLiteral("Do you wish to save to disk any changes in the price file ") +
                      m_priceFile + QStringLiteral("?")))
        savePriceFile();
}

// The series is assigned even when the calculation fails, so callers must test the return value
// before using it. The ticks go into the calculation, and the rows need no filtering afterwards.
bool MainWindow::marginSeriesOrMessage(MarginSeries &series, const std::vector<bool> &ticked)
{
    series = marginTimeSeries(m_data, m_prices, ticked);
    if (series.errorCode != 0)
        toolcommon::showWarning(this, stats::convolErrorText(series.errorCode));
    return series.errorCode == 0;
}

// Takes no ticks: the margins cover the treatments of the whole data set, and callers pick the
// ticked ones by index. Error code 0 means success, as in marginSeriesOrMessage().
bool MainWindow::marginsOrMessage(Margins &margins)
{
    margins = summaryMargins(m_data, m_prices);
    if (margins.errorCode != 0)
        toolcommon::showWarning(this, stats::convolErrorText(margins.errorCode));
    return margins.errorCode == 0;
}

// Appends to the report in two steps around the calculation. The economic variables go in first,
// so they are recorded even when the margins fail and the method stops at the warning.
void MainWindow::economicAnalysis()
{
    // Decided once, so both sections depend on the same answer. Without a report file on disk the
    // analysis still runs and shows its table.
    const bool report = !m_reportFile.isEmpty() && QFileInfo::exists(m_reportFile);
    if (report) {
        // The economic variables of each component: the first year's prices.
        stats::PriceTable first;
        // Turns the yearly prices into one price set per treatment. A treatment with no years has
        // no element 0 to read, so its price becomes -99.0; the other two parameters are -99.0 in
        // either case.
        for (size_t t = 0; t < m_prices.prices.size(); ++t) {
            stats::Prices p;
            for (int c = 0; c < stats::ComponentCount; ++c) {
                p.code[size_t(c)] = m_prices.codes[t][size_t(c)];
                p.par[size_t(c)] = {m_prices.prices[t].empty() ? -99.0
                                                               : m_prices.prices[t][0][size_t(c)],
                                    -99.0, -99.0};
            }
            first.push_back(p);
        }
        analysis::appendToReport(m_reportFile, sequenceEconomicVariables(m_data, first));
    }
    Margins margins;
    if (!marginsOrMessage(margins))
        return;
    // The report section receives the margins of the whole run; the ticks narrow only the table
    // shown below.
    if (report)
        analysis::appendToReport(m_reportFile, sequenceMoneySection(m_data, margins));
    std::vector<analysis::ui::VariableRow> rows;
    const std::vector<bool> on = ticked(EconomicPage);
    // margins.perTreatment, the ticks and m_data.treatments share one index. With ticks true,
    // false, true the table gets rows for treatments 0 and 2.
    for (size_t t = 0; t < margins.perTreatment.size(); ++t) {
        if (!on[t])
            continue;
        const SequenceTreatment &tr = m_data.treatments[t];
        const auto f = stats::tukeyPercentiles(margins.perTreatment[t]);
        rows.push_back({tr.number, tr.name, tr.field, tr.crop, f.mean, f.sd, f.minimum, f.maximum});
    }
    m_variableView->fill(QStringLiteral("Economic Analysis : Money per Hectare"), rows);
    showModal(*m_variableView);
}

void MainWindow::viewEconomicTimeSeries()
{
    MarginSeries s;
    if (!marginSeriesOrMessage(s, ticked(EconomicPage)))
        return;
    // m_rows must be set before showTrend(), which takes its points from the member and not from
    // an argument.
    m_rows = s.rows;
    m_timeSeries->fill(QStringLiteral("Variable: Gross Margin"), m_data, m_rows);
    showTrend(QStringLiteral("Regression of Gross Margin"));
    showModal(*m_timeSeries);
}

// Both branches start from the same ticks, but a time series is calculated for the ticked
// treatments only, while a summary is calculated for the whole data set and filtered in
// plotSummary().
void MainWindow::plotMargins()
{
    const std::vector<bool> on = ticked(EconomicPage);
    if (!plotStarts(on))
        return;
    const int type = m_graphType[EconomicPage]->checkedId();
    if (m_analysis[EconomicPage]->checkedId() == TimeSeries) {
        MarginSeries s;
        if (!marginSeriesOrMessage(s, on))
            return;
        m_rows = s.rows;
        plotTimeSeries(m_rows, QStringLiteral("Gross Margin"), QStringLiteral("Money"), type);
        return;
    }
    Margins margins;
    if (!marginsOrMessage(margins))
        return;
    plotSummary(margins.perTreatment, QStringLiteral("Monetary Returns per HA"),
                QStringLiteral("Money / HA"), type, EconomicPage);
}

} // namespace zidador::ui
