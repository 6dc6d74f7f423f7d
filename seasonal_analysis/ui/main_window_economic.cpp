// Lomeda's Economic page: the price file of the summary read, its editor, money per hectare,
// the strategy ranking, the returns' plots and the economic report.
#include "seasonal_analysis/ui/main_window.h"

#include "seasonal_analysis/ui/price_cost_editor.h"
#include "tool_common/analysis/page_parts.h"
#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/views.h"
#include "tool_common/ui/desktop.h"

#include "common/analysis/economic_figures.h"
#include "common/analysis/plot_data.h"
#include "common/analysis/report.h"
#include "seasonal_analysis/core/economics/economics.h"

#include "tool_common/ui/message_box.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lomeda::ui
{

QWidget *MainWindow::buildEconomicPage()
{
    auto *page = new QGroupBox(QStringLiteral("Economic Analysis"));
    page->setObjectName(QStringLiteral("economicPage"));
    m_economicTreatments = analysis::ui::namedCheckList(QStringLiteral("economicTreatments"));
    QGroupBox *graphBox = nullptr;
    m_economicGraphType = analysis::ui::graphTypeGroup(graphBox,
                                                       {QStringLiteral("Box-Plot"),
                                                        QStringLiteral("Cumulative Function Plot"),
                                                        QStringLiteral("Mean-Variance Plot")},
                                                       QStringLiteral("economicGraphType"));
    auto *layout = new QVBoxLayout(page);
    auto *ecoReport = analysis::ui::commandButton(QStringLiteral("Economic Report"),
                                                  QStringLiteral("economicReportButton"), this,
                                                  [this] { economicReport(); });
    addPriceFileRows(layout,
                     {QStringLiteral("View price file"), QStringLiteral("Edit PRI file"),
                      QStringLiteral("Reload price file"), QStringLiteral("Save Price File"),
                      QStringLiteral("Browse for a price file"),
                      QStringLiteral("Price files (*.pri *.PRI);;All files (*)")},
                     {ecoReport});
    layout->addLayout(analysis::ui::commandRow(
        this, {{QStringLiteral(" Economic Analysis"), QStringLiteral("economicAnalysisButton"),
                [this] { economicAnalysis(); }},
               {QStringLiteral(" Strategy Analysis"), QStringLiteral("strategyAnalysisButton"),
                [this] { strategyAnalysis(); }}}));
    auto *economicPlot =
        analysis::ui::commandButton(QStringLiteral(" Plot"), QStringLiteral("economicPlotButton"),
                                    this, [this] { plotReturns(); });
    layout->addWidget(
        analysis::ui::plotParameters(
            graphBox,
            analysis::ui::checkListWithButtons(QStringLiteral("Treatments"), m_economicTreatments),
            economicPlot),
        1);
    return page;
}

void MainWindow::priceFileChanged(const QString &text)
{
    m_reloadButton->setEnabled(true);
    if (!QFileInfo(text).isFile())
        return;
    stats::PriceTable prices;
    const economics::PriceLoad load =
        economics::reloadPrices(text, m_settings.DefaultPriceFile, treatmentCrops(), prices);
    if (!load.loaded)
        return;
    m_priceEditor->setEconomicDefaults();
    m_prices = std::move(prices);
    m_priceFile = text;
    showPrices(load.messages);
    if (m_priceFileBox->text() != text)
        m_priceFileBox->setText(text);
}

void MainWindow::savePriceFile()
{
    const QString path =
        desktop().saveFileName(this, QStringLiteral("Save Price files .."), m_priceFile,
                               QStringLiteral("Price files (*.pri *.PRI);;All files (*)"));
    if (!path.isEmpty())
        writePrices(path);
}

void MainWindow::writePrices(const QString &path)
{
    const platform::Status st = economics::writePriceFile(path, m_prices, treatmentCrops());
    if (!st)
        toolcommon::showWarning(this, st.describe());
}

void MainWindow::editPrices()
{
    if (!m_fileLoaded)
        return;
    m_priceEditor->begin(&m_prices, treatmentNames());
    showModal(*m_priceEditor);
    if (m_priceEditor->result() != QDialog::Accepted)
        return;
    if (toolcommon::askYesNo(
            this, QStringLiteral("Do you wish to save to disk any changes in the price file ") +
                      m_priceFile + QStringLiteral("?")))
        writePrices(m_priceFile);
}

void MainWindow::setEconomicGraphType(int type)
{
    analysis::ui::chooseButton(m_economicGraphType, type);
}

void MainWindow::plotReturns()
{
    const std::vector<bool> ticked = analysis::ui::tickedItems(m_economicTreatments);
    if (!plotStarts(ticked))
        return;
    const int tickedCount = int(std::count(ticked.begin(), ticked.end(), true));
    economics::Returns returns;
    returnsOrMessage(returns);
    // A treatment without returns has nothing to draw: its zero figures would pass for returns.
    std::vector<bool> present(returns.perTreatment.size());
    for (size_t t = 0; t < present.size(); ++t)
        present[t] = returns.hasReturns(t);
    std::vector<bool> drawn = ticked;
    for (size_t t = 0; t < drawn.size(); ++t)
        drawn[t] = drawn[t] && t < present.size() && present[t];
    const std::vector<stats::Percentiles> figures = analysis::returnFigures(returns.perTreatment);
    std::vector<QString> names;
    for (const QString &n : treatmentNames())
        names.push_back(n);
    const QString title = QStringLiteral("Monetary Returns per HA");
    switch (m_economicGraphType->checkedId()) {
    case CumulativePlot: {
        std::vector<std::vector<double>> samples;
        for (std::vector<double> r : returns.perTreatment) {
            std::sort(r.begin(), r.end());
            samples.push_back(std::move(r));
        }
        m_plot->showCumulative(analysis::cumulativeCurves(samples, drawn, names), title,
                               QStringLiteral("Cumulative Probability"),
                               QStringLiteral("Money /HA"));
        showModal(*m_plot);
        break;
    }
    case MeanVariancePlot: {
        // The points keep the order of the list, unlike the biophysical plot.
        std::vector<analysis::MeanVariancePoint> points;
        for (size_t t = 0; t < figures.size() && t < drawn.size(); ++t)
            if (drawn[t])
                points.push_back({int(t + 1), figures[t].sd * figures[t].sd, figures[t].mean});
        m_plot->showMeanVariance(points, names, title, QStringLiteral("Mean"),
                                 QStringLiteral("Variance"));
        showMeanVariancePlot(tickedCount);
        break;
    }
    default: {
        m_dataGrid->setRows(analysis::percentileGrid(figures, present));
        m_dataGrid->printTitle = m_summaryFile;
        // Negative returns are drawn shifted above zero; the axis labels undo the shift.
        const double offset = analysis::boxPlotOffset(figures);
        m_plot->showBoxPlot(analysis::boxPlot(analysis::raised(figures, offset), drawn), title,
                            QStringLiteral("Money / HA"), QStringLiteral("Treatment"));
        m_plot->setAxisLabelOffset(offset);
        m_plot->showRangePlot(analysis::rangeEntries(figures, present),
                              QStringLiteral("Box Plot of ") + title, QStringLiteral("Money / HA"),
                              QStringLiteral("Treatment"));
        m_plot->setPage(analysis::ui::PlotWindow::BoxPlotPage);
        showModal(*m_plot);
    }
    }
}

void MainWindow::economicReport()
{
    if (!m_fileLoaded)
        return;
    const QString path =
        chooseEconomicReportFile(economics::defaultEconomicReportName(m_summaryFile));
    if (path.isEmpty())
        return;
    economics::Returns returns;
    returnsOrMessage(returns);
    const platform::Status st = economics::writeEconomicReport(path, m_data, m_prices, returns,
                                                               QDateTime::currentDateTime());
    if (!st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    m_economicReportFile = path;
    if (toolcommon::askYesNo(
            this, QStringLiteral("Do you wish to view the newly created economic report file ") +
                      path + QStringLiteral("?")))
        viewFile(path);
}

std::vector<QString> MainWindow::treatmentCrops() const
{
    std::vector<QString> crops;
    for (const summary::Treatment &t : m_data.treatments)
        crops.push_back(t.crop);
    return crops;
}

void MainWindow::loadPricesForPage()
{
    loadPriceTable(PriceQuestion::Ask);
}

void MainWindow::loadPriceTable(PriceQuestion question)
{
    m_pricesLoaded = true;
    m_priceEditor->setEconomicDefaults();
    stats::PriceTable prices(size_t(m_data.treatmentCount()));
    const economics::PriceLoad load = economics::loadPrices(
        economicFolder(), m_settings.DefaultPriceFile, m_summaryFile, treatmentCrops(), prices);
    m_priceFile = load.priceFile;
    m_priceFileBox->setText(m_priceFile);
    showPrices(load.messages);
    if (load.loaded)
        m_prices = prices;
    else if (m_prices.size() != size_t(m_data.treatmentCount()))
        m_prices = prices;
    if (load.created &&
        (question == PriceQuestion::SaveSilently ||
         (question == PriceQuestion::Ask &&
          toolcommon::askYesNo(this,
                               QStringLiteral("Do you wish to save the newly created PRI file ") +
                                   m_priceFile + QStringLiteral("?")))))
        writePrices(m_priceFile);
}

bool MainWindow::returnsOrMessage(economics::Returns &returns)
{
    returns = economics::calculateReturns(m_data, m_prices);
    const QStringList notices = economics::returnsNotices(m_data, returns);
    for (const QString &notice : notices)
        toolcommon::showWarning(this, notice);
    return notices.isEmpty();
}

void MainWindow::economicAnalysis()
{
    const bool report = !m_reportFile.isEmpty() && QFileInfo::exists(m_reportFile);
    if (report)
        analysis::appendToReport(m_reportFile,
                                 economics::economicVariablesSection(m_data, m_prices));
    economics::Returns returns;
    returnsOrMessage(returns);
    if (report)
        analysis::appendToReport(m_reportFile,
                                 economics::moneySection(m_data, returns.perTreatment));
    std::vector<analysis::ui::VariableRow> rows;
    for (size_t t = 0; t < m_data.treatments.size(); ++t) {
        const summary::Treatment &tr = m_data.treatments[t];
        stats::Percentiles f;
        std::vector<double> work =
            returns.hasReturns(t) ? returns.perTreatment[t] : std::vector<double>{};
        const bool present = stats::tukeyPercentiles(work, f);
        analysis::ui::VariableRow row{tr.number, tr.name, tr.field,  tr.crop,
                                      f.mean,    f.sd,    f.minimum, f.maximum};
        row.withoutFigures = !present;
        rows.push_back(row);
    }
    m_variableView->fill(QStringLiteral("Economic Analysis : Money per Hectare"), rows);
    showModal(*m_variableView);
}

void MainWindow::showStrategy(const summary::SeasonalDataSet &data, const economics::Strategy &s)
{
    std::vector<analysis::ui::StrategyRow> rows;
    for (size_t t = 0; t < s.mean.size(); ++t) {
        const summary::Treatment &tr = data.treatments[t];
        analysis::ui::StrategyRow row{
            tr.number, tr.name, tr.field, s.mean[t], s.meanMinusGini[t], bool(s.efficient[t])};
        row.ranked = t >= s.ranked.size() || s.ranked[t];
        rows.push_back(row);
    }
    m_strategy->fill(rows);
    showModal(*m_strategy);
}

void MainWindow::strategyAnalysis()
{
    economics::Returns returns;
    returnsOrMessage(returns);
    const economics::Strategy s =
        economics::rankStrategies(returns.perTreatment, size_t(m_data.treatmentCount()));
    showStrategy(m_data, s);
    if (!m_reportFile.isEmpty() && QFileInfo::exists(m_reportFile))
        analysis::appendToReport(m_reportFile, economics::strategySection(m_data, s));
}

} // namespace lomeda::ui
