// Lomeda's main window: its pages, opening a seasonal summary and the biophysical commands.
#include "seasonal_analysis/ui/main_window.h"

#include "seasonal_analysis/ui/multi_file_window.h"
#include "seasonal_analysis/ui/price_cost_editor.h"
#include "tool_common/analysis/page_parts.h"
#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"
#include "tool_common/ui/desktop.h"

#include "common/analysis/plot_data.h"
#include "common/analysis/report.h"
#include "common/analysis/window_rules.h"

#include "platform/suite_folder.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBox>
#include <QVBoxLayout>

namespace lomeda::ui
{

namespace
{

// These are only the texts on the buttons: plotVariables picks the plot by the button group's
// checked id and draws a box plot for any id it has no case for. A further entry here therefore
// needs its own case there too.
const QStringList GraphTypes = {QStringLiteral("Box-Plot"),
                                QStringLiteral("Cumulative Function Plot"),
                                QStringLiteral("Mean-Variance Plot")};

// Reads a file on a worker thread while a progress dialog with Cancel stays responsive; the
// status bar's gauge follows it.
summary::ReadResult readWithProgress(QWidget *parent, const QString &path,
                                     const datacodes::SummaryVariables &codes,
                                     summary::SeasonalDataSet &data, QProgressBar *gauge)
{
    // Declared outside the worker's lambda, which fills it by reference: run gets back only the
    // status, while the caller also needs the notices and the cancelled flag.
    summary::ReadResult result;
    toolcommon::ProgressDialog progress(
        QStringLiteral("Reading %1").arg(QFileInfo(path).fileName()), parent);
    progress.setMinimumDuration(500);
    QObject::connect(&progress, &toolcommon::ProgressDialog::progressReported, gauge,
                     &QProgressBar::setValue);
    gauge->setValue(0);
    gauge->setTextVisible(true);
    progress.run([&](platform::Feedback &feedback) {
        result = summary::readSummaryFile(path, codes, data, &feedback);
        return result.status;
    });
    // A Cancel pressed just as the reader finishes still counts. The result can then hold an ok
    // status and cancelled together, so callers must test cancelled first.
    if (progress.cancelRequested())
        result.cancelled = true;
    // Reset after a success, a failure and a cancel alike, so the status bar never keeps a
    // half-filled gauge.
    gauge->setValue(0);
    gauge->setTextVisible(false);
    return result;
}

} // namespace

// Builds the windows, pages and status bar but reads no code table and no summary; start does
// that. The base class comes first, and the body relies on it: m_settings must already hold
// ProgramFolder. The windows made here take this one as parent, so Qt deletes them with it.
MainWindow::MainWindow(platform::SettingsStore &store, toolcommon::Desktop *handed, QWidget *parent)
    : analysis::ui::AnalysisMainWindow(
          analysis::ui::analysisProgram(analysis::ui::AnalysisKind::Seasonal), store, handed,
          parent)
{
    m_chooser = new analysis::ui::RegressionVariableChooser(*m_regression, this);
    m_strategy = new analysis::ui::StrategyWindow(this);
    m_priceEditor = new PriceCostEditor(this);
    m_multiWindow = new MultiFileAnalysisWindow(this);
    m_multiWindow->analyze = [this] { return runMultiFileAnalysis(); };
    multiFileDatabase = QDir(m_settings.ProgramFolder).filePath(QStringLiteral("Lomeda.db"));
    openWorkbook = [this](const QString &path) { return desktop().openDocument(path); };
    chooseEconomicReportFile = [this](const QString &defaultName) {
        return desktop().saveFileName(
            this, QStringLiteral("Save Seasonal Economic Report as .."), defaultName,
            QStringLiteral("Economic Report Files (*.oer *.OER);;All files (*)"));
    };

    // C++ leaves the order in which these two arguments are evaluated open, so neither page
    // builder may rely on widgets the other one creates.
    setPages(buildSimulationPage(), buildEconomicPage());
    addNavigationSection(QStringLiteral("Tools"),
                         {analysis::ui::commandButton(QStringLiteral("Multi-File Analysis"),
                                                      QStringLiteral("multiFileButton"), this,
                                                      [this] { openMultiFileAnalysis(); })});

    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("hintPanel"));
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setRange(0, 100);
    m_gauge->setTextVisible(false);
    m_gauge->setMaximumWidth(200);
    statusBar()->addWidget(m_hint, 1);
    statusBar()->addPermanentWidget(m_gauge);
}

MainWindow::~MainWindow() = default;

// Keeps the two check lists and the graph type group in members, because the commands read the
// user's ticks from them each time they run.
QWidget *MainWindow::buildSimulationPage()
{
    auto *page = new QGroupBox(QStringLiteral("Biophysical Analysis"));
    m_variables = analysis::ui::namedCheckList(QStringLiteral("variables"));
    m_treatments = analysis::ui::namedCheckList(QStringLiteral("treatments"));
    // Goes in as null and is set by graphTypeGroup, so that call has to come before plotParameters
    // places the box on the page.
    QGroupBox *graphBox = nullptr;
    m_graphType = analysis::ui::graphTypeGroup(graphBox, GraphTypes, QStringLiteral("graphType"));
    auto *plot = analysis::ui::commandButton(QStringLiteral(" Plot"), QStringLiteral("plotButton"),
                                             this, [this] { plotVariables(); });
    auto *summaryData = analysis::ui::commandButton(QStringLiteral("View Summary Data"),
                                                    QStringLiteral("viewSummaryDataButton"), this,
                                                    [this] { viewSummaryData(); });
    auto *regress =
        analysis::ui::commandButton(QStringLiteral(" Regress"), QStringLiteral("regressButton"),
                                    this, [this] { openRegression(); });
    analysis::ui::layOutBiophysicalPage(
        page, analysis::ui::checkListWithButtons(QStringLiteral("Variables"), m_variables),
        analysis::ui::plotParameters(
            graphBox,
            analysis::ui::checkListWithButtons(QStringLiteral("Treatments"), m_treatments), plot),
        {summaryData, regress});
    return page;
}

// The multi-file window gets the whole code table, so the variables it offers don't depend on a
// summary being open.
void MainWindow::codesRead()
{
    m_multiWindow->setVariables(m_codes);
}

// The code table is read first because openFile gives up without it. A single file is opened at
// once, whereas a list is only handed to the multi-file window and none of its files is read here.
// With any other kind of start the window stays without data.
void MainWindow::start(const QStringList &arguments)
{
    readDataCde();
    const analysis::StartUp s = analysis::startUp(arguments, true);
    if (s.kind == analysis::StartUp::Kind::OpenFile) {
        openFile(s.file);
    } else if (s.kind == analysis::StartUp::Kind::FileList) {
        m_multiFiles = s.files;
        m_multiFileMode = true;
        m_multiWindow->setFiles(m_multiFiles);
    }
}

// Returns true only once the new data set has replaced the old one. Missing codes, a cancel or a
// failed read return false and leave m_data as it was.
bool MainWindow::openFile(const QString &path, bool addToRecent)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // Cleared before anything can fail, so even a cancelled or refused open ends multi-file mode.
    m_multiFileMode = false;
    if (!codesOrMessage())
        return false;
    // The read fills a local data set, so a file that breaks off halfway cannot damage the one on
    // show.
    summary::SeasonalDataSet fresh;
    const summary::ReadResult r = readWithProgress(this, full, m_codes, fresh, m_gauge);
    // Tested before the notices and the status, so a cancelled read ends without a message box or
    // a change of page.
    if (r.cancelled)
        return false;
    // Notices are shown whether or not the read succeeded. A header with the unknown code XXXX,
    // for example, reads well but still brings one notice naming it.
    for (const platform::Notice &n : r.notices) {
        if (n.severity == platform::Severity::Warning)
            toolcommon::showWarning(this, n.text);
        else
            toolcommon::showInformation(this, n.text);
    }
    if (!r.status.ok) {
        // The read ends here: back on Home, the previous data set kept, and the file that could
        // not be read not offered again among the recent analyses. A file that does not read
        // is a fault in it, so the box is a warning.
        toolcommon::showWarning(this, r.status.message);
        showPage(HomePage);
        return false;
    }
    if (addToRecent)
        addRecent(full);
    // Has to precede the summary window and the report, which both work from m_data; fresh must
    // not be used after the move.
    adopt(std::move(fresh));
    m_summary->fill(m_data);
    showModal(*m_summary);
    writeReport();
    m_pages->setCurrentIndex(SimulationPage);
    // Emitted last, when the data is adopted, the report step has run and the page is switched, so
    // receivers find the window in its final state.
    emit fileOpened(full);
    return true;
}

// The labels go in the order of variables(), so a row's position in the check list is also its
// index in m_data. The move comes first because treatmentNames reads m_data. Every treatment
// starts ticked.
void MainWindow::adopt(summary::SeasonalDataSet &&data)
{
    m_data = std::move(data);
    QStringList labels;
    for (const summary::Variable &v : m_data.variables())
        labels << v.label;
    showLoaded(m_data.fileName, labels, treatmentNames(),
               std::vector<bool>(size_t(m_data.treatmentCount()), true));
}

void MainWindow::writeReport()
{
    // The qualified name is needed: this class's writeReport without arguments hides the base
    // class's one, which supplies the path.
    AnalysisMainWindow::writeReport([this](const QString &path) {
        return analysis::writeSeasonalReport(path, m_data, QDateTime::currentDateTime());
    });
}

// One name per entry of treatments, by position and not by treatment number. Runs of treatments 1,
// 2 and 1 again make three entries, two of them with number 1.
QStringList MainWindow::treatmentNames() const
{
    QStringList names;
    for (const summary::Treatment &t : m_data.treatments)
        names << t.name;
    return names;
}

void MainWindow::setGraphType(int type)
{
    analysis::ui::chooseButton(m_graphType, type);
}

void MainWindow::plotVariables()
{
    const std::vector<bool> ticked = analysis::ui::tickedItems(m_treatments);
    if (!plotStarts(ticked))
        return;
    const int tickedCount = int(std::count(ticked.begin(), ticked.end(), true));
    std::vector<QString> names;
    for (const QString &n : treatmentNames())
        names.push_back(n);
    forTickedVariables([&](int i) {
        const summary::Variable &v = m_data.variables()[size_t(i)];
        const auto figures = analysis::treatmentStats(m_data, i);
        // A treatment without values has nothing to draw.
        std::vector<bool> drawn = ticked;
        // Worked out afresh for each variable, since a treatment can lack values for one and have
        // them for another. If its yields are all asterisks, it drops out of the yield plot only.
        for (int t = 0; t < m_data.treatmentCount() && size_t(t) < drawn.size(); ++t)
            drawn[size_t(t)] =
                drawn[size_t(t)] && stats::figuresOfPresent(m_data.treatmentSpan(i, t)).present();
        switch (m_graphType->checkedId()) {
        case CumulativePlot: {
            // Holds a sample for every treatment, unticked ones included, so that samples, drawn
            // and names share one index. Missing values are taken out first, or their -99 would
            // enter the curve as a real result.
            std::vector<std::vector<double>> samples;
            for (int t = 0; t < m_data.treatmentCount(); ++t)
                samples.push_back(stats::presentValues(m_data.treatmentValues(i, t)));
            m_plot->showCumulative(analysis::cumulativeCurves(samples, drawn, names), v.description,
                                   QStringLiteral("Cumulative Probability"), v.label);
            showModal(*m_plot);
            break;
        }
        case MeanVariancePlot:
            m_plot->showMeanVariance(analysis::meanVariance(figures, drawn), names, v.description,
                                     QStringLiteral("Mean"), QStringLiteral("Variance"));
            showMeanVariancePlot(tickedCount);
            break;
        // Also reached when no button is checked, as the group's id is then -1.
        default:
            m_plot->showBoxPlot(analysis::boxPlot(figures, drawn), v.description, v.label,
                                QStringLiteral("Treatment"));
            showModal(*m_plot);
        }
    });
}

// Shows one table per ticked variable. The treatment ticks play no part: each table lists all
// treatments, with row t taking figures[t].
void MainWindow::viewSummaryData()
{
    forTickedVariables([this](int i) {
        const auto figures = analysis::treatmentFigures(m_data, i);
        std::vector<analysis::ui::VariableRow> rows;
        for (int t = 0; t < m_data.treatmentCount(); ++t) {
            const summary::Treatment &tr = m_data.treatments[size_t(t)];
            rows.push_back(analysis::ui::variableRow(tr.number, tr.name, tr.field, tr.crop,
                                                     figures[size_t(t)]));
        }
        m_variableView->fill(QStringLiteral("Variable: ") + m_data.variables()[size_t(i)].label,
                             rows);
        showModal(*m_variableView);
    });
}

void MainWindow::openRegression()
{
    QStringList labels;
    for (const summary::Variable &v : m_data.variables())
        labels << v.label;
    // The chooser calls this function for a variable's values, and it reads m_data at that moment.
    // With all set it returns every run, otherwise one mean per treatment: two treatments of five
    // runs give 10 values or 2, such as 5640 and 8380. The order is by treatment, then run, for
    // every variable, so equal positions in two variables belong together.
    m_chooser->setVariables(labels, [this](int variable, bool all) {
        std::vector<double> values;
        for (int t = 0; t < m_data.treatmentCount(); ++t) {
            const std::vector<double> v = m_data.treatmentValues(variable, t);
            if (all)
                values.insert(values.end(), v.begin(), v.end());
            else
                values.push_back(stats::tukeyPercentiles(v).mean);
        }
        return values;
    });
    showModal(*m_chooser);
}

void MainWindow::openDialog()
{
    const QStringList files = desktop().openFileNames(
        this, QStringLiteral("Open"), outputFolder(),
        QStringLiteral("Seasonal Output Files (*.osu *.OSU);;KAVEL v35 Output Files (*.sns "
                       "*.SNS);;Summary OUT files (summary.* SUMMARY.*);;All files (*)"));
    // A dismissed dialog gives an empty list, and the earlier choice of files stays.
    if (files.isEmpty())
        return;
    m_multiFiles = files;
    if (files.size() == 1) {
        openFile(files.first());
        return;
    }
    m_multiFileMode = true;
    m_multiWindow->setFiles(m_multiFiles);
}

void MainWindow::profileChosen()
{
    // Cleared before the defaults are read, so that the former profile's price file cannot linger
    // when the new one names none.
    m_settings.DefaultPriceFile.clear();
    toolcommon::readEconomicDefaults(m_settings, platform::driveRoot(m_settings.SuiteFolder));
    // Without an economic folder in the profile, the data folder in use is kept.
    if (!m_settings.EconomicFolder.isEmpty())
        m_dataFolder = m_settings.EconomicFolder;
}

} // namespace lomeda::ui
