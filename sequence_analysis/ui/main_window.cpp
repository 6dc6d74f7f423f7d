// Zidador's main window: its pages, the Summary / Time Series choice, and opening a sequence
// summary with its summary window and report.
#include "sequence_analysis/ui/main_window.h"

#include "sequence_analysis/ui/price_year_editor.h"
#include "sequence_analysis/ui/time_series_view.h"

#include "sequence_analysis/core/analysis_choice.h"
#include "sequence_analysis/core/sequence_report.h"
#include "tool_common/analysis/page_parts.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"

#include "common/analysis/window_rules.h"

#include "platform/fixed_format.h"
#include "platform/suite_folder.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zidador::ui
{

// Both dialogs and the save-file callback are set up before the pages, and the base class receives
// the Sequence program description. The pages are then filled by buildSimulationPage() and
// buildEconomicPage(), which store their widgets in members of this window.
MainWindow::MainWindow(platform::SettingsStore &store, toolcommon::Desktop *handed, QWidget *parent)
    : AnalysisMainWindow(analysis::ui::analysisProgram(analysis::ui::AnalysisKind::Sequence), store,
                         handed, parent)
{
    m_summary->setTreatmentColumns(
        {QStringLiteral("Code"), QStringLiteral("Treatment Name"), QStringLiteral("Crop")},
        {40, 150, 100});
    m_timeSeries = new TimeSeriesView(this);
    // The lambda looks up m_regression when it is called, so the time series view needs no
    // knowledge of that window. What the regression shows is whatever showTrend() last put in it,
    // which is why the view commands call showTrend() before they show the view.
    m_timeSeries->openRegression = [this] { showModal(*m_regression); };
    m_priceEditor = new PriceYearEditor(this);
    // Kept as a replaceable callback, so savePriceFile() does not depend on a real dialog. An
    // empty answer means that nothing was chosen.
    choosePriceFile = [this](const QString &name) {
        return desktop().saveFileName(this, QStringLiteral("Save Price files .."), name,
                                      QStringLiteral("Price files (*.prq *.PRQ);;All files (*)"));
    };
    // C++ does not fix the order in which these two arguments are evaluated, so neither builder
    // may rely on the other having run. They stay apart because plotChoices() writes only to the
    // array slots of its own page.
    setPages(buildSimulationPage(), buildEconomicPage());
}

MainWindow::~MainWindow() = default;

// "Graph Type" (three kinds, two more in Time Series) and "Analysis" of a page.
QWidget *MainWindow::plotChoices(int page, const QString &name)
{
    auto *box = new QWidget;
    QGroupBox *typeBox = nullptr;
    // typeBox is null until this call sets it, and the layout below needs it. The labels must stay
    // in the order of the GraphType enum, because the checked button's id is later read back as a
    // GraphType.
    m_graphType[page] = analysis::ui::graphTypeGroup(
        typeBox,
        {QStringLiteral("Box-Plot"), QStringLiteral("Cumulative Function Plot"),
         QStringLiteral("Mean-Variance Plot"), QStringLiteral("Variance Plot"),
         QStringLiteral("Coefficient of Variation Plot")},
        name + QStringLiteral("GraphType"));
    // VariancePlot + i gives ids 3 and 4, the variance and coefficient of variation buttons. They
    // start hidden because Summary is the analysis checked below.
    for (int i = 0; i < 2; ++i) {
        m_extraTypes[page][i] = m_graphType[page]->button(VariancePlot + i);
        m_extraTypes[page][i]->hide();
    }
    auto *analysisBox = new QGroupBox(QStringLiteral("Analysis"));
    m_analysis[page] = new QButtonGroup(analysisBox);
    auto *al = new QVBoxLayout(analysisBox);
    for (int i = 0; i < 2; ++i) {
        auto *r =
            new QRadioButton(i == 0 ? QStringLiteral("Summary") : QStringLiteral("Time Series"));
        r->setObjectName(name + QStringLiteral("Analysis%1").arg(i));
        // The button id is the Analysis value itself, 0 for Summary and 1 for Time Series, so the
        // order of this loop must match the enum.
        m_analysis[page]->addButton(r, i);
        al->addWidget(r);
    }
    m_analysis[page]->button(Summary)->setChecked(true);
    // idClicked comes from a user's click and not from setChecked(). Code that changes the
    // analysis must therefore call setAnalysis(), or the graph types on offer would no longer fit
    // the checked analysis.
    connect(m_analysis[page], &QButtonGroup::idClicked, this,
            [this, page](int id) { setAnalysis(page, id); });
    auto *l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(typeBox);
    l->addWidget(analysisBox);
    return box;
}

QWidget *MainWindow::buildSimulationPage()
{
    using analysis::ui::commandButton;
    auto *page = new QGroupBox(QStringLiteral("Biophysical Analysis"));
    m_variables = analysis::ui::namedCheckList(QStringLiteral("variables"));
    m_treatments = analysis::ui::namedCheckList(QStringLiteral("treatments"));
    QWidget *choices = plotChoices(SimulationPage, QStringLiteral("biophysical"));
    auto *plot = commandButton(QStringLiteral("Plot"), QStringLiteral("plotButton"), this,
                               [this] { plotVariables(); });
    auto *summaryData =
        commandButton(QStringLiteral("View Summary Data"), QStringLiteral("viewSummaryDataButton"),
                      this, [this] { viewSummaryData(); });
    auto *series =
        commandButton(QStringLiteral("View Time Series    "),
                      QStringLiteral("viewTimeSeriesButton"), this, [this] { viewTimeSeries(); });
    const QString all = QStringLiteral("Select all"), none = QStringLiteral("De-select all");
    analysis::ui::layOutBiophysicalPage(
        page,
        analysis::ui::checkListWithButtons(QStringLiteral("Variables"), m_variables, all, none),
        analysis::ui::plotParameters(choices,
                                     analysis::ui::checkListWithButtons(
                                         QStringLiteral("Treatments"), m_treatments, all, none),
                                     plot),
        {summaryData, series});
    return page;
}

// Runs the checked analysis through setAnalysis() again, so the extra graph types and the checked
// graph type agree with it whenever the biophysical page comes up.
void MainWindow::pageShown(int page)
{
    if (page == SimulationPage)
        setAnalysis(SimulationPage, m_analysis[SimulationPage]->checkedId());
}

// Serves clicks and calls from code alike. The analysis button is set first, then the graph types
// on offer, and last the checked type, which depends on the other two.
void MainWindow::setAnalysis(int page, int analysis)
{
    analysis::ui::chooseButton(m_analysis[page], analysis);
    const auto kind = AnalysisKind(analysis);
    // Time Series offers two more graph types; Summary takes them away again.
    for (int i = 0; i < 2; ++i)
        m_extraTypes[page][i]->setVisible(VariancePlot + i < graphTypesOffered(kind));
    // Hiding a radio button does not uncheck it. Without this step a hidden variance plot could
    // stay the checked type, and the plot commands would go on reading it.
    const auto chosen = PlotKind(m_graphType[page]->checkedId());
    m_graphType[page]->button(int(graphTypeAfter(kind, chosen)))->setChecked(true);
}

void MainWindow::setGraphType(int page, int type)
{
    analysis::ui::chooseButton(m_graphType[page], type);
}

// isVisibleTo() asks whether a button would show if its parent did, so the count is right even
// while the page or the window is not on screen: 3 with both extra types hidden, 5 with both
// offered.
int MainWindow::graphTypeCount(int page) const
{
    int n = 0;
    for (QAbstractButton *b : m_graphType[page]->buttons())
        n += b->isVisibleTo(b->parentWidget()) ? 1 : 0;
    return n;
}

// The codes are read first because a file named in the arguments is opened at once, and openFile()
// checks them before it reads anything.
void MainWindow::start(const QStringList &arguments)
{
    readDataCde();
    const analysis::StartUp s = analysis::startUp(arguments, false);
    if (s.kind == analysis::StartUp::Kind::OpenFile)
        openFile(s.file);
}

// Reads into local objects and replaces m_data only after a successful read, so a cancelled or
// failed one leaves the earlier summary in place. Returns true once the new data is loaded and its
// summary window and report have been dealt with.
bool MainWindow::openFile(const QString &path, bool addToRecent)
{
    // The absolute path goes to the reader, the recent list and showLoaded(), so none of them
    // depends on the current folder.
    const QString full = QFileInfo(path).absoluteFilePath();
    if (!codesOrMessage())
        return false;
    SequenceDataSet fresh;
    summary::ReadResult result;
    bool cancelled = false;
    // The lambda fills fresh and result by reference and hands only the status to the progress
    // runner. The notices and the reader's own cancelled flag stay in result for the steps below.
    toolcommon::runWithProgress(
        this, QStringLiteral("Reading %1").arg(QFileInfo(full).fileName()),
        [&](platform::Feedback &feedback) {
            result = readSequenceFile(full, m_codes, fresh, &feedback);
            return result.status;
        },
        &cancelled);
    // A cancel can be reported by the progress dialog or by the reader. Testing both before the
    // notices keeps a cancelled read silent.
    if (cancelled || result.cancelled)
        return false;
    // Notices come before the status check, so those of a failed read are shown too, ahead of its
    // final warning.
    for (const platform::Notice &n : result.notices)
        n.severity == platform::Severity::Warning ? toolcommon::showWarning(this, n.text)
                                                  : toolcommon::showInformation(this, n.text);
    if (!result.status.ok) {
        // A file that does not read is a fault in it: a warning, as the seasonal analysis
        // gives, and the file is not offered again among the recent analyses.
        toolcommon::showWarning(this, result.status.message);
        return false;
    }
    if (addToRecent)
        addRecent(full);
    // Must come before the labels and showLoaded(), because treatmentNames(), crops() and
    // fillSummaryWindow() all read m_data.
    m_data = std::move(fresh);
    QStringList labels;
    for (const auto &v : m_data.variables())
        labels << v.label;
    // Fallow components start unticked.
    showLoaded(full, labels, treatmentNames(), initiallyTicked(crops()));
    fillSummaryWindow();
    showModal(*m_summary);
    writeReport();
    m_pages->setCurrentIndex(SimulationPage);
    return true;
}

void MainWindow::fillSummaryWindow()
{
    // Crop names from the suite's DETAIL.CDE, else the crop code itself.
    std::vector<toolcommon::CropAcronym> acronyms;
    toolcommon::LoadCropAcronyms(m_settings.SuiteFolder, acronyms);
    std::vector<QStringList> rows;
    for (const SequenceTreatment &t : m_data.treatments) {
        QString crop = t.crop;
        // The first match wins and case is ignored, so "mz" finds "MZ". The name is cut to 15
        // characters, and a space left at the end by the cut is then trimmed.
        for (const toolcommon::CropAcronym &a : acronyms)
            if (a.code.toUpper() == t.crop.toUpper()) {
                crop = a.name.left(15).trimmed();
                break;
            }
        rows.push_back({QString::number(t.number), t.name, crop});
    }
    // Only leading spaces are removed from the title; those at its end stay.
    const QString title = platform::fixed::trimmed(m_data.experimentTitle, platform::fixed::Spaces,
                                                   platform::fixed::Ends::Left);
    // Pads on the right to four characters: 7 becomes "7" and three spaces. A longer number such
    // as 12345 is kept whole, since leftJustified() does not truncate by default.
    auto left4 = [](int n) { return QString::number(n).leftJustified(4); };
    // The creation date uses the C locale, so day and month names are in English whatever the
    // system language.
    m_summary->setIdentification({
        {QStringLiteral("Experiment Title"), title},
        {QStringLiteral("Experiment Code"), m_data.experimentCode},
        {QStringLiteral("Starting Year"), QString::number(m_data.firstYear)},
        {QStringLiteral("Ending Year"), QString::number(m_data.lastYear)},
        {QStringLiteral("Runs"), left4(m_data.runCount())},
        {QStringLiteral("Replications"), left4(m_data.replicationCount)},
        {QStringLiteral("Runs per Rep"), left4(m_data.maxRunNumber)},
        {QStringLiteral("Runs per Rotation"), runsPerRotationText(m_data).leftJustified(4)},
        {QStringLiteral("File Creation Date"),
         QLocale::c().toString(m_data.fileModified, QStringLiteral("hh:mm:ss, ddd, d MMMM yyyy"))},
    });
    m_summary->setTreatmentRows(rows);
}

// Hides the base class function of the same name and supplies only the content: the base gets a
// callback that writes m_data to the path it is given, stamped with the time of that call.
void MainWindow::writeReport()
{
    AnalysisMainWindow::writeReport([this](const QString &path) {
        return writeSequenceReport(path, m_data, QDateTime::currentDateTime());
    });
}

// One name per treatment in the order of m_data.treatments. Callers pair names, crops and ticks by
// position, so no entry may be skipped.
QStringList MainWindow::treatmentNames() const
{
    QStringList names;
    for (const SequenceTreatment &t : m_data.treatments)
        names << t.name;
    return names;
}

// Keeps duplicates, since the position stands for the treatment and the price functions need one
// crop for each.
std::vector<QString> MainWindow::crops() const
{
    std::vector<QString> out;
    for (const SequenceTreatment &t : m_data.treatments)
        out.push_back(t.crop);
    return out;
}

// The result follows the rows of the page's list, so index t is used as the treatment index in
// m_data.
std::vector<bool> MainWindow::ticked(int page) const
{
    return analysis::ui::tickedItems(treatmentList(page));
}

void MainWindow::openDialog()
{
    const QString file = desktop().openFileName(
        this, QStringLiteral("Open"), outputFolder(),
        QStringLiteral("Sequence Output Files (*.osu *.OSU);;KAVEL v35 Output Files (*.sqs "
                       "*.SQS);;All files (*)"));
    // An empty name means the dialog was cancelled, and the loaded summary stays as it is.
    if (!file.isEmpty())
        openFile(file);
}

void MainWindow::profileChosen()
{
    toolcommon::readEconomicDefaults(m_settings, platform::driveRoot(m_settings.SuiteFolder),
                                     QStringLiteral("Default.PRQ"));
}

} // namespace zidador::ui
