#include "sequence_analysis/ui/main_window.h"

#include "sequence_analysis/ui/price_year_editor.h"
#include "sequence_analysis/ui/time_series_view.h"

#include "seasonal_analysis/core/economics/economic_report.h"
#include "seasonal_analysis/core/plots/plot_data.h"
#include "seasonal_analysis/core/report/report.h"
#include "seasonal_analysis/shared/plot_window.h"
#include "seasonal_analysis/shared/program_help.h"
#include "seasonal_analysis/shared/regression_windows.h"
#include "seasonal_analysis/shared/views.h"
#include "sequence_analysis/core/sequence_report.h"

#include "platform/files.h"
#include "platform/suite_folder.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/profile_lookup.h"
#include "tool_common/core/setup_values.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/setup_dialog.h"

#include <QButtonGroup>
#include <QChart>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBox>
#include <QUrl>
#include <QVBoxLayout>

namespace zidador::ui
{

namespace
{

const QString ToolName = QStringLiteral("Zidador");
const QString RecentValue = QStringLiteral("MainForm.MRUList");

QPushButton *button(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

void fillCheckList(QListWidget *list, const QStringList &texts, const std::vector<bool> &on)
{
    list->clear();
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QListWidgetItem(texts[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(size_t(i) < on.size() && on[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
}

QWidget *checkListBox(const QString &caption, QListWidget *list, const QString &all,
                      const QString &none)
{
    auto *group = new QGroupBox(caption);
    auto *a = button(all, list->objectName() + QStringLiteral("SelectAll"));
    auto *n = button(none, list->objectName() + QStringLiteral("UnselectAll"));
    auto tick = [list](bool on) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    QObject::connect(a, &QPushButton::clicked, list, [tick] { tick(true); });
    QObject::connect(n, &QPushButton::clicked, list, [tick] { tick(false); });
    auto *l = new QVBoxLayout(group);
    l->addWidget(list, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(a);
    b->addWidget(n);
    l->addLayout(b);
    return group;
}

lomeda::stats::Percentiles figuresOf(std::vector<double> values)
{
    return lomeda::stats::tukeyPercentiles(std::move(values));
}

} // namespace

MainWindow::MainWindow(platform::SettingsStore &store, toolcommon::Desktop *handed, QWidget *parent)
    : toolcommon::MainFormWindow(handed, parent), m_store(store)
{
    setObjectName(QStringLiteral("zidadorMainWindow"));
    m_settings.ProgramFolder = platform::programFolder();
    toolcommon::Read_Registry(ToolName, m_settings, m_store);
    toolcommon::readEconomicDefaults(m_settings, platform::driveRoot(m_settings.SuiteFolder),
                                     QStringLiteral("Default.PRQ"));
    m_dataFolder = m_settings.EconomicFolder;
    if (!m_settings.SkinName.isEmpty())
        LoadSkin(m_settings.SkinName);
    setWindowTitle(QStringLiteral("Sequence Analysis Version ") + versionInfo().FileVersion);
    resize(760, 540);
    buildMenus();

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(buildHomePage());
    m_pages->addWidget(buildSimulationPage());
    m_pages->addWidget(buildEconomicPage());
    auto *bar = new QToolBox;
    bar->setObjectName(QStringLiteral("navigationBar"));
    bar->setMaximumWidth(170);
    auto *section = new QWidget;
    auto *sl = new QVBoxLayout(section);
    auto *biophysical = button(QStringLiteral("Biophysical"), QStringLiteral("biophysicalButton"));
    auto *economic = button(QStringLiteral("Economic"), QStringLiteral("economicButton"));
    auto *home = button(QStringLiteral("Home"), QStringLiteral("homeButton"));
    for (QPushButton *b : {biophysical, economic, home})
        sl->addWidget(b);
    sl->addStretch(1);
    bar->addItem(section, QStringLiteral("Analysis"));
    connect(biophysical, &QPushButton::clicked, this, [this] { showPage(SimulationPage); });
    connect(economic, &QPushButton::clicked, this, [this] { openEconomicPage(); });
    connect(home, &QPushButton::clicked, this, [this] { showPage(HomePage); });
    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    m_plot = new lomeda::ui::PlotWindow(this, desktop(), this);
    m_plot->programFolder = m_settings.ProgramFolder;
    m_plot->dataFolder = [this] {
        return m_summaryFile.isEmpty() ? m_dataFolder : QFileInfo(m_summaryFile).absolutePath();
    };
    m_plot->economicPageShown = [this] { return currentPage() == EconomicPage; };
    m_dataGrid = new lomeda::ui::DataGridWindow(this);
    m_plot->showDataGrid = [this] { showModal(*m_dataGrid); };
    m_summary = new lomeda::ui::SummaryWindow(this);
    m_summary->setTreatmentColumns(
        {QStringLiteral("Code"), QStringLiteral("Treatment Name"), QStringLiteral("Crop")},
        {40, 150, 100});
    m_variableView = new lomeda::ui::VariableView(this);
    m_regression = new lomeda::ui::RegressionWindow(this);
    m_timeSeries = new TimeSeriesView(this);
    m_timeSeries->openRegression = [this] { showModal(*m_regression); };
    m_priceEditor = new PriceYearEditor(this);
    chooseReportFile = [this](const QString &name) {
        return desktop().saveFileName(
            this, QStringLiteral("Save Sequence Report as .."), name,
            QStringLiteral("Report Files (*.osr *.OSR);;KAVEL v35 Report file (*.snr *.SNR);;"
                           "All files (*)"));
    };
    choosePriceFile = [this](const QString &name) {
        return desktop().saveFileName(this, QStringLiteral("Save Price files .."), name,
                                      QStringLiteral("Price files (*.prq *.PRQ);;All files (*)"),
                                      nullptr, false);
    };
    showPage(HomePage);
    m_settings.ProgramStarts += 1;
    m_recent = m_store.readString(ToolName, RecentValue, {})
                   .split(QLatin1Char('|'), Qt::SkipEmptyParts)
                   .mid(0, MaxRecentFiles);
    refreshRecent();
}

MainWindow::~MainWindow() = default;

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(ToolName, QStringLiteral("Sequence Analysis"));
}

void MainWindow::showHelp(int context)
{
    lomeda::ui::showProgramHelp(
        this, QDir(m_settings.ProgramFolder).filePath(QStringLiteral("Zidador.html")), context);
}

void MainWindow::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    auto add = [this](QMenu *menu, const QString &text, const QString &name, auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    add(m_fileMenu, QStringLiteral("&Open..."), QStringLiteral("openAction"),
        [this] { openDialog(); });
    add(m_fileMenu, QStringLiteral("Pro&file Select"), QStringLiteral("profileAction"), [this] {
        const QString chosen = desktop().openFileName(
            this, QStringLiteral("Profile select"), m_settings.ProfilePath,
            QStringLiteral("KAVELPRO files (KAVELPRO.* kavelpro.*);;All Files (*)"));
        if (chosen.isEmpty())
            return;
        m_settings.ProfilePath = chosen;
        toolcommon::readEconomicDefaults(m_settings, platform::driveRoot(m_settings.SuiteFolder),
                                         QStringLiteral("Default.PRQ"));
    });
    add(m_fileMenu, QStringLiteral("&Setup..."), QStringLiteral("setupAction"), [this] {
        toolcommon::SetupDialog setup(*this, toolcommon::analysisHostBindings(m_settings),
                                      desktop(), this);
        showModal(setup);
    });
    add(m_fileMenu, QStringLiteral("E&xit"), QStringLiteral("exitAction"), [this] { close(); });
    m_fileMenu->addSeparator();
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewOutput = add(view, QStringLiteral("&Output File"), QStringLiteral("viewOutputAction"),
                       [this] { viewFile(m_summaryFile); });
    m_viewReport = add(view, QStringLiteral("&Report file"), QStringLiteral("viewReportAction"),
                       [this] { viewFile(m_reportFile); });
    m_viewOutput->setEnabled(false);
    m_viewReport->setEnabled(false);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), QStringLiteral("helpContentsAction"),
        [this] { showHelp(0); });
    const QString pps = QDir(m_settings.ProgramFolder).filePath(QStringLiteral("Zidador.pps"));
    if (QFileInfo::exists(pps))
        add(help, QStringLiteral("S&ustain Powerpoint"), QStringLiteral("presentationAction"),
            [this, pps] {
                if (!desktop().openDocument(pps))
                    HandleError(toolcommon::NoAssociation, pps);
            });
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"), [this] {
        toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                                   toolcommon::AboutVariant::Standard, this);
        showModal(about);
    });
}

QWidget *MainWindow::buildHomePage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("Rotation Analysis Tool"));
    title->setObjectName(QStringLiteral("homeTitle"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    m_recentBox = new QComboBox;
    m_recentBox->setObjectName(QStringLiteral("recentAnalyses"));
    connect(m_recentBox, &QComboBox::activated, this, [this](int index) {
        const QString path = m_recentBox->itemData(index).toString();
        if (QFileInfo::exists(path))
            openFile(path, false);
    });
    auto *l = new QVBoxLayout(page);
    l->addWidget(title);
    l->addSpacing(20);
    l->addWidget(new QLabel(QStringLiteral("Recent Analyses")));
    l->addWidget(m_recentBox);
    l->addStretch(1);
    return page;
}

namespace
{
// "Graph Type" (three kinds, two more in Time Series) and "Analysis" of a page.
QWidget *plotChoices(QButtonGroup *&types, QButtonGroup *&analysis, QWidget *(&extra)[2],
                     const QString &name)
{
    auto *box = new QWidget;
    auto *typeBox = new QGroupBox(QStringLiteral("Graph Type"));
    types = new QButtonGroup(typeBox);
    auto *tl = new QVBoxLayout(typeBox);
    const char *items[] = {"Box-Plot", "Cumulative Function Plot", "Mean-Variance Plot",
                           "Variance Plot", "Coefficient of Variation Plot"};
    for (int i = 0; i < 5; ++i) {
        auto *r = new QRadioButton(QString::fromLatin1(items[i]));
        r->setObjectName(name + QStringLiteral("GraphType%1").arg(i));
        types->addButton(r, i);
        tl->addWidget(r);
        if (i >= 3) {
            extra[i - 3] = r;
            r->hide();
        }
    }
    types->button(0)->setChecked(true);
    auto *analysisBox = new QGroupBox(QStringLiteral("Analysis"));
    analysis = new QButtonGroup(analysisBox);
    auto *al = new QVBoxLayout(analysisBox);
    for (int i = 0; i < 2; ++i) {
        auto *r =
            new QRadioButton(i == 0 ? QStringLiteral("Summary") : QStringLiteral("Time Series"));
        r->setObjectName(name + QStringLiteral("Analysis%1").arg(i));
        analysis->addButton(r, i);
        al->addWidget(r);
    }
    analysis->button(0)->setChecked(true);
    auto *l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(typeBox);
    l->addWidget(analysisBox);
    return box;
}
} // namespace

QWidget *MainWindow::buildSimulationPage()
{
    auto *page = new QGroupBox(QStringLiteral("Biophysical Analysis"));
    m_variables = new QListWidget;
    m_variables->setObjectName(QStringLiteral("variables"));
    m_treatments = new QListWidget;
    m_treatments->setObjectName(QStringLiteral("treatments"));
    QWidget *choices = plotChoices(m_graphType[SimulationPage], m_analysis[SimulationPage],
                                   m_extraTypes[SimulationPage], QStringLiteral("biophysical"));
    connect(m_analysis[SimulationPage], &QButtonGroup::idClicked, this,
            [this](int id) { setAnalysis(SimulationPage, id); });
    auto *plot = button(QStringLiteral("Plot"), QStringLiteral("plotButton"));
    auto *summaryData =
        button(QStringLiteral("View Summary Data"), QStringLiteral("viewSummaryDataButton"));
    auto *series =
        button(QStringLiteral("View Time Series    "), QStringLiteral("viewTimeSeriesButton"));
    connect(plot, &QPushButton::clicked, this, &MainWindow::plotVariables);
    connect(summaryData, &QPushButton::clicked, this, &MainWindow::viewSummaryData);
    connect(series, &QPushButton::clicked, this, &MainWindow::viewTimeSeries);
    auto *parameters = new QGroupBox(QStringLiteral("Plot Parameters"));
    auto *pl = new QVBoxLayout(parameters);
    pl->addWidget(choices);
    pl->addWidget(checkListBox(QStringLiteral("Treatments"), m_treatments,
                               QStringLiteral("Select all"), QStringLiteral("De-select all")),
                  1);
    pl->addWidget(plot);
    auto *columns = new QHBoxLayout;
    columns->addWidget(checkListBox(QStringLiteral("Variables"), m_variables,
                                    QStringLiteral("Select all"), QStringLiteral("De-select all")),
                       1);
    columns->addWidget(parameters, 1);
    auto *commands = new QHBoxLayout;
    commands->addWidget(summaryData);
    commands->addWidget(series);
    commands->addStretch(1);
    auto *l = new QVBoxLayout(page);
    l->addLayout(columns, 1);
    l->addLayout(commands);
    return page;
}

QWidget *MainWindow::buildEconomicPage()
{
    auto *page = new QGroupBox(QStringLiteral("Economic Analysis"));
    page->setObjectName(QStringLiteral("economicPage"));
    m_priceFileBox = new QLineEdit;
    m_priceFileBox->setObjectName(QStringLiteral("priceFile"));
    connect(m_priceFileBox, &QLineEdit::textEdited, this, &MainWindow::priceFileChanged);
    auto *browse = button(QStringLiteral("..."), QStringLiteral("browsePriceFileButton"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString start =
            QFileInfo::exists(m_priceFile) ? QFileInfo(m_priceFile).absolutePath() : QString();
        const QString chosen =
            desktop().openFileName(this, QStringLiteral("Open"), start,
                                   QStringLiteral("Price files (*.prq *.PRQ);;All files (*)"));
        if (chosen.isEmpty())
            return;
        m_priceFileBox->setText(chosen);
        priceFileChanged(chosen);
    });
    auto *view = button(QStringLiteral("View PRQ file"), QStringLiteral("viewPriceFileButton"));
    auto *edit = button(QStringLiteral("Edit PRQ file"), QStringLiteral("editPriceFileButton"));
    m_reloadButton =
        button(QStringLiteral("Reload PRQ file"), QStringLiteral("reloadPriceFileButton"));
    m_reloadButton->setEnabled(false);
    auto *save = button(QStringLiteral("Save price file"), QStringLiteral("savePriceFileButton"));
    connect(view, &QPushButton::clicked, this, [this] { viewFile(m_priceFileBox->text()); });
    connect(edit, &QPushButton::clicked, this, &MainWindow::editPrices);
    connect(m_reloadButton, &QPushButton::clicked, this,
            [this] { priceFileChanged(m_priceFileBox->text()); });
    connect(save, &QPushButton::clicked, this, &MainWindow::savePriceFile);
    auto *analysisButton =
        button(QStringLiteral(" Economic Analysis "), QStringLiteral("economicAnalysisButton"));
    auto *series =
        button(QStringLiteral("View Time Series    "), QStringLiteral("economicTimeSeriesButton"));
    connect(analysisButton, &QPushButton::clicked, this, &MainWindow::economicAnalysis);
    connect(series, &QPushButton::clicked, this, &MainWindow::viewEconomicTimeSeries);
    m_economicTreatments = new QListWidget;
    m_economicTreatments->setObjectName(QStringLiteral("economicTreatments"));
    QWidget *choices = plotChoices(m_graphType[EconomicPage], m_analysis[EconomicPage],
                                   m_extraTypes[EconomicPage], QStringLiteral("economic"));
    connect(m_analysis[EconomicPage], &QButtonGroup::idClicked, this,
            [this](int id) { setAnalysis(EconomicPage, id); });
    auto *plot = button(QStringLiteral("Plot"), QStringLiteral("economicPlotButton"));
    connect(plot, &QPushButton::clicked, this, &MainWindow::plotMargins);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Price file")));
    fileRow->addWidget(m_priceFileBox, 1);
    fileRow->addWidget(browse);
    auto *fileButtons = new QHBoxLayout;
    for (QPushButton *b : {view, edit, m_reloadButton, save})
        fileButtons->addWidget(b);
    auto *analyses = new QHBoxLayout;
    analyses->addWidget(analysisButton);
    analyses->addWidget(series);
    auto *parameters = new QGroupBox(QStringLiteral("Plot Parameters"));
    auto *pl = new QVBoxLayout(parameters);
    pl->addWidget(choices);
    pl->addWidget(checkListBox(QStringLiteral("Treatments"), m_economicTreatments,
                               QStringLiteral("Select All"), QStringLiteral("Unselect All")),
                  1);
    pl->addWidget(plot);
    auto *l = new QVBoxLayout(page);
    l->addLayout(fileRow);
    l->addLayout(fileButtons);
    l->addLayout(analyses);
    l->addWidget(parameters, 1);
    return page;
}

int MainWindow::currentPage() const
{
    return m_pages->currentIndex();
}

void MainWindow::showPage(int page)
{
    if (page != HomePage && !m_fileLoaded) {
        toolcommon::showInformation(this, QStringLiteral("Select a sequence output file first!"));
        return;
    }
    m_pages->setCurrentIndex(page);
    if (page == SimulationPage)
        setAnalysis(SimulationPage, m_analysis[SimulationPage]->checkedId());
}

void MainWindow::setAnalysis(int page, int analysis)
{
    if (QAbstractButton *b = m_analysis[page]->button(analysis))
        b->setChecked(true);
    // Time Series offers two more graph types; Summary takes them away again.
    for (QWidget *extra : m_extraTypes[page])
        extra->setVisible(analysis == TimeSeries);
    if (analysis == Summary && m_graphType[page]->checkedId() >= VariancePlot)
        m_graphType[page]->button(BoxPlot)->setChecked(true);
}

void MainWindow::setGraphType(int page, int type)
{
    if (QAbstractButton *b = m_graphType[page]->button(type))
        b->setChecked(true);
}

int MainWindow::graphTypeCount(int page) const
{
    int n = 0;
    for (QAbstractButton *b : m_graphType[page]->buttons())
        n += b->isVisibleTo(b->parentWidget()) ? 1 : 0;
    return n;
}

bool MainWindow::readDataCde()
{
    while (true) {
        const platform::Status st = toolcommon::ReadDataCDE(
            m_settings.SuiteFolder, toolcommon::SequenceDescriptionWidth, m_codes);
        if (st.ok)
            return m_codesRead = true;
        const QString folder = desktop().folderName(
            this, QStringLiteral("Browse to the KAVEL folder"), m_settings.SuiteFolder);
        // A cancelled dialog keeps the program open; Open then names the missing file.
        if (folder.isEmpty())
            return false;
        m_settings.SuiteFolder = folder;
    }
}

void MainWindow::start(const QStringList &arguments)
{
    readDataCde();
    if (!arguments.isEmpty() && QFileInfo(arguments.first()).isFile())
        openFile(QFileInfo(arguments.first()).absoluteFilePath());
}

bool MainWindow::openFile(const QString &path, bool addToRecent)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    if (!m_codesRead && !readDataCde()) {
        toolcommon::showInformation(
            this, QStringLiteral("Cannot find file %1.")
                      .arg(QDir(m_settings.SuiteFolder).filePath(QStringLiteral("DATA.CDE"))));
        return false;
    }
    SequenceDataSet fresh;
    lomeda::summary::ReadResult result;
    bool cancelled = false;
    toolcommon::runWithProgress(
        this, QStringLiteral("Reading %1").arg(QFileInfo(full).fileName()),
        [&](platform::Feedback &feedback) {
            result = readSequenceFile(full, m_codes, fresh, &feedback);
            return result.status;
        },
        &cancelled);
    if (cancelled || result.cancelled)
        return false;
    for (const platform::Notice &n : result.notices)
        n.severity == platform::Severity::Warning ? toolcommon::showWarning(this, n.text)
                                                  : toolcommon::showInformation(this, n.text);
    if (addToRecent)
        addRecent(full);
    if (!result.status.ok) {
        toolcommon::showInformation(this, result.status.message);
        return false;
    }
    m_data = std::move(fresh);
    m_summaryFile = full;
    m_fileLoaded = true;
    setWindowTitle(QStringLiteral("Sequence Analysis : ") + full);
    m_viewOutput->setEnabled(true);
    QStringList labels;
    for (const auto &v : m_data.variables())
        labels << v.label;
    fillCheckList(m_variables, labels, {});
    // Fallow components start unticked.
    std::vector<bool> on;
    for (const SequenceTreatment &t : m_data.treatments)
        on.push_back(t.crop.trimmed().toUpper() != QLatin1String("FA"));
    fillCheckList(m_treatments, treatmentNames(), on);
    fillCheckList(m_economicTreatments, treatmentNames(), on);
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
        for (const toolcommon::CropAcronym &a : acronyms)
            if (a.code.toUpper() == t.crop.toUpper()) {
                crop = a.name.left(15).trimmed();
                break;
            }
        rows.push_back({QString::number(t.number), t.name, crop});
    }
    QString title = m_data.experimentTitle;
    while (title.startsWith(QLatin1Char(' ')))
        title.remove(0, 1);
    auto left4 = [](int n) { return QString::number(n).leftJustified(4); };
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

void MainWindow::writeReport()
{
    const QFileInfo info(m_summaryFile);
    const QString chosen =
        chooseReportFile(info.dir().filePath(info.completeBaseName() + QStringLiteral(".OSR")));
    m_reportFile = chosen;
    m_regression->reportFileName = chosen;
    if (chosen.isEmpty())
        return;
    const platform::Status st = writeSequenceReport(chosen, m_data, QDateTime::currentDateTime());
    if (!st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    m_viewReport->setEnabled(true);
}

QStringList MainWindow::treatmentNames() const
{
    QStringList names;
    for (const SequenceTreatment &t : m_data.treatments)
        names << t.name;
    return names;
}

std::vector<QString> MainWindow::crops() const
{
    std::vector<QString> out;
    for (const SequenceTreatment &t : m_data.treatments)
        out.push_back(t.crop);
    return out;
}

std::vector<bool> MainWindow::ticked(int page) const
{
    QListWidget *list = treatmentList(page);
    std::vector<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->checkState() == Qt::Checked);
    return out;
}

void MainWindow::viewSummaryData()
{
    bool shown = false;
    const std::vector<bool> on = ticked(SimulationPage);
    for (int i = 0; i < m_variables->count() && i < m_data.variableCount(); ++i) {
        if (m_variables->item(i)->checkState() != Qt::Checked)
            continue;
        shown = true;
        std::vector<lomeda::ui::VariableRow> rows;
        for (int t = 0; t < m_data.treatmentCount(); ++t) {
            if (!on[size_t(t)])
                continue;
            const SequenceTreatment &tr = m_data.treatments[size_t(t)];
            rows.push_back(lomeda::ui::variableRow(tr.number, tr.name, tr.field, tr.crop,
                                                   m_data.treatmentFigures(i, t)));
        }
        m_variableView->fill(QStringLiteral("Variable: ") + m_data.variables()[size_t(i)].label,
                             rows);
        showModal(*m_variableView);
    }
    if (!shown)
        toolcommon::showInformation(this, QStringLiteral("Please select a variable for analysis."));
}

void MainWindow::showTrend(const QString &caption)
{
    std::vector<double> x, y;
    std::vector<QString> texts;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        x.push_back(fractionalYear(m_rows[i].key()));
        y.push_back(m_rows[i].figures.mean);
        texts.push_back(QString::asprintf("%9.1f", m_rows[i].figures.mean));
    }
    m_regression->setData(x, y, texts, QStringLiteral("Year"));
    m_regression->setWindowTitle(caption);
}

void MainWindow::viewTimeSeries()
{
    bool shown = false;
    for (int i = 0; i < m_variables->count() && i < m_data.variableCount(); ++i) {
        if (m_variables->item(i)->checkState() != Qt::Checked)
            continue;
        shown = true;
        const QString label = m_data.variables()[size_t(i)].label;
        m_rows = variableTimeSeries(m_data, i, ticked(SimulationPage));
        m_timeSeries->fill(QStringLiteral("Variable: ") + label, m_data, m_rows);
        showTrend(QStringLiteral("Regression of ") + label);
        showModal(*m_timeSeries);
    }
    if (!shown)
        toolcommon::showInformation(this, QStringLiteral("Please select a variable for analysis."));
}

void MainWindow::plotSummary(const std::vector<std::vector<double>> &samples, const QString &title,
                             const QString &label, int type, int page)
{
    const std::vector<bool> on = ticked(page);
    std::vector<lomeda::stats::Percentiles> figures;
    for (const auto &s : samples)
        figures.push_back(figuresOf(s));
    std::vector<QString> names;
    for (const QString &n : treatmentNames())
        names.push_back(n);
    namespace plots = lomeda::plots;
    switch (type) {
    case CumulativePlot: {
        std::vector<std::vector<double>> sorted = samples;
        for (auto &s : sorted)
            std::sort(s.begin(), s.end());
        m_plot->showCumulative(plots::cumulativeCurves(sorted, on, names), title,
                               QStringLiteral("Cumulative Probability"), label);
        showModal(*m_plot);
        break;
    }
    case MeanVariancePlot:
        m_plot->showMeanVariance(plots::meanVariance(figures, on), names, title,
                                 QStringLiteral("Mean"), QStringLiteral("Variance"));
        if (std::count(on.begin(), on.end(), true) == 1)
            toolcommon::showInformation(this,
                                        QStringLiteral("You must select at least two treatments."));
        else
            showModal(*m_plot);
        break;
    case VariancePlot:
    case CvPlot:
        toolcommon::showInformation(this, QStringLiteral("This option is not available."));
        break;
    default: {
        const double offset = lomeda::economics::boxPlotOffset(figures);
        m_plot->showBoxPlot(plots::boxPlot(lomeda::economics::raised(figures, offset), on), title,
                            label, QStringLiteral("Treatment"));
        m_plot->setAxisLabelOffset(offset);
        showModal(*m_plot);
    }
    }
}

void MainWindow::plotTimeSeries(const std::vector<TimeSeriesRow> &rows, const QString &title,
                                const QString &label, int type)
{
    namespace plots = lomeda::plots;
    std::vector<QString> titles;
    for (const TimeSeriesRow &r : rows)
        titles.push_back(m_data.treatments[size_t(r.treatment)].name.trimmed() +
                         QStringLiteral(" - ") + r.text());
    std::vector<lomeda::stats::Percentiles> figures;
    for (const TimeSeriesRow &r : rows)
        figures.push_back(r.figures);
    const std::vector<bool> all(rows.size(), true);
    switch (type) {
    case CumulativePlot: {
        std::vector<std::vector<double>> samples;
        for (const TimeSeriesRow &r : rows)
            samples.push_back(r.sorted);
        m_plot->showCumulative(plots::cumulativeCurves(samples, all, titles), title,
                               QStringLiteral("Cumulative Probability"), label);
        break;
    }
    case MeanVariancePlot:
    case VariancePlot:
    case CvPlot: {
        std::vector<plots::MeanVariancePoint> points;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto &f = rows[i].figures;
            if (type == CvPlot && f.mean == 0)
                continue;
            const double v = f.sd * f.sd;
            if (type == MeanVariancePlot)
                points.push_back({int(i + 1), v, f.mean});
            else
                points.push_back({int(i + 1), rows[i].position(),
                                  type == VariancePlot ? v : f.sd / f.mean * 100});
        }
        if (type == CvPlot && points.empty()) {
            toolcommon::showInformation(
                this, QStringLiteral("CV plots can not be plotted if all values are zero."));
            return;
        }
        std::stable_sort(points.begin(), points.end(),
                         [](const auto &a, const auto &b) { return a.mean > b.mean; });
        const QString kind = type == MeanVariancePlot ? QStringLiteral("E-V Plot of ")
                             : type == VariancePlot
                                 ? QStringLiteral("Variance Plot of ")
                                 : QStringLiteral("Coefficient of Variation Plot of ");
        // The window prefixes "E-V Plot of "; the other two name themselves.
        m_plot->showMeanVariance(points, titles, title,
                                 type == MeanVariancePlot ? QStringLiteral("Mean")
                                 : type == VariancePlot   ? QStringLiteral("Variance")
                                                          : QStringLiteral("CV, %"),
                                 type == MeanVariancePlot ? QStringLiteral("Variance")
                                                          : QStringLiteral("Year"));
        m_plot->chart(2)->setTitle(kind + title);
        break;
    }
    default: {
        const double offset = lomeda::economics::boxPlotOffset(figures);
        std::vector<plots::BoxPlotEntry> boxes =
            plots::boxPlot(lomeda::economics::raised(figures, offset), all);
        // Each box under its year. A year that holds several treatments names the treatment
        // (its number) after the year, and the day only where one treatment has two rows in
        // that year: a short label that still tells every box apart.
        for (size_t i = 0; i < boxes.size(); ++i) {
            auto count = [&](auto same) { return std::count_if(rows.begin(), rows.end(), same); };
            const TimeSeriesRow &r = rows[i];
            QString text = QString::number(r.year);
            if (count([&](const TimeSeriesRow &o) { return o.year == r.year; }) > 1)
                text += QStringLiteral(" T%1").arg(m_data.treatments[size_t(r.treatment)].number);
            if (count([&](const TimeSeriesRow &o) {
                    return o.year == r.year && o.treatment == r.treatment;
                }) > 1)
                text += QStringLiteral(" d%1").arg(r.day);
            boxes[i].label = text;
        }
        m_plot->showBoxPlot(boxes, title, label, QStringLiteral("Year"));
        m_plot->setAxisLabelOffset(offset);
    }
    }
    showModal(*m_plot);
}

void MainWindow::plotVariables()
{
    m_plot->setAxisLabelOffset(0);
    const std::vector<bool> on = ticked(SimulationPage);
    if (std::find(on.begin(), on.end(), true) == on.end()) {
        toolcommon::showInformation(this,
                                    QStringLiteral("Select at least one treatment for analysis."));
        return;
    }
    const int type = m_graphType[SimulationPage]->checkedId();
    const bool series = m_analysis[SimulationPage]->checkedId() == TimeSeries;
    bool plotted = false;
    for (int i = 0; i < m_variables->count() && i < m_data.variableCount(); ++i) {
        if (m_variables->item(i)->checkState() != Qt::Checked)
            continue;
        plotted = true;
        const auto &v = m_data.variables()[size_t(i)];
        if (series) {
            m_rows = variableTimeSeries(m_data, i, on);
            plotTimeSeries(m_rows, v.description, v.label, type);
        } else {
            std::vector<std::vector<double>> samples;
            for (int t = 0; t < m_data.treatmentCount(); ++t)
                samples.push_back(m_data.treatmentValues(i, t));
            plotSummary(samples, v.description, v.label, type, SimulationPage);
        }
    }
    if (!plotted)
        toolcommon::showInformation(this, QStringLiteral("Please select a variable for analysis."));
}

void MainWindow::openEconomicPage()
{
    if (!m_fileLoaded) {
        toolcommon::showInformation(this, QStringLiteral("Select a sequence output file first!"));
        return;
    }
    loadPrices(true);
    m_pages->setCurrentIndex(EconomicPage);
}

void MainWindow::loadPrices(bool ask)
{
    QString folder = m_settings.EconomicFolder;
    if (QFileInfo::exists(m_settings.ProfilePath)) {
        QString ecd;
        toolcommon::GetArguments(m_settings.ProfilePath, QStringLiteral("ECD"), ecd);
        if (!ecd.isEmpty())
            folder = platform::nativeFromStored(ecd, platform::driveRoot(m_settings.SuiteFolder));
    }
    SequencePrices fresh;
    const PrqLoad load = loadSequencePrices(folder, m_settings.DefaultPriceFile, m_summaryFile,
                                            crops(), m_data.firstYear, m_data.lastYear, fresh);
    m_priceFile = load.priceFile;
    m_priceFileBox->setText(m_priceFile);
    if (load.loaded)
        m_prices = std::move(fresh);
    else
        m_prices.reset(m_data.treatmentCount(), m_data.lastYear - m_data.firstYear + 1,
                       m_data.firstYear);
    for (const QString &m : load.messages)
        toolcommon::showInformation(this, m);
    if (ask && load.created &&
        toolcommon::askYesNo(this,
                             QStringLiteral("Do you wish to save the newly created PRQ file ") +
                                 m_priceFile + QStringLiteral("?")))
        writePrices(m_priceFile);
}

void MainWindow::priceFileChanged(const QString &text)
{
    m_reloadButton->setEnabled(true);
    if (!QFileInfo(text).isFile())
        return;
    SequencePrices fresh;
    const PrqLoad load = reloadSequencePrices(text, m_settings.DefaultPriceFile, crops(),
                                              m_data.firstYear, m_data.lastYear, fresh);
    if (!load.loaded)
        return;
    m_prices = std::move(fresh);
    m_priceFile = text;
    for (const QString &m : load.messages)
        toolcommon::showInformation(this, m);
}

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
    m_priceEditor->begin(&m_prices, treatmentNames());
    showModal(*m_priceEditor);
    if (m_priceEditor->result() == QDialog::Accepted &&
        toolcommon::askYesNo(
            this, QStringLiteral("Do you wish to save to disk any changes in the price file ") +
                      m_priceFile + QStringLiteral("?")))
        savePriceFile();
}

bool MainWindow::marginsOrMessage(Margins &margins)
{
    margins = summaryMargins(m_data, m_prices);
    if (margins.errorCode != 0)
        toolcommon::showWarning(this, lomeda::economics::convolErrorText(margins.errorCode));
    return margins.errorCode == 0;
}

void MainWindow::economicAnalysis()
{
    const bool report = !m_reportFile.isEmpty() && QFileInfo::exists(m_reportFile);
    if (report) {
        // The economic variables of each component: the first year's prices.
        lomeda::economics::PriceTable first;
        for (size_t t = 0; t < m_prices.prices.size(); ++t) {
            lomeda::economics::Prices p;
            for (int c = 0; c < lomeda::economics::ComponentCount; ++c) {
                p.code[size_t(c)] = m_prices.codes[t][size_t(c)];
                p.par[size_t(c)] = {m_prices.prices[t].empty() ? -99.0
                                                               : m_prices.prices[t][0][size_t(c)],
                                    -99.0, -99.0};
            }
            first.push_back(p);
        }
        lomeda::report::appendToReport(m_reportFile, sequenceEconomicVariables(m_data, first));
    }
    Margins margins;
    if (!marginsOrMessage(margins))
        return;
    if (report)
        lomeda::report::appendToReport(m_reportFile, sequenceMoneySection(m_data, margins));
    std::vector<lomeda::ui::VariableRow> rows;
    const std::vector<bool> on = ticked(EconomicPage);
    for (size_t t = 0; t < margins.perTreatment.size(); ++t) {
        if (!on[t])
            continue;
        const SequenceTreatment &tr = m_data.treatments[t];
        const auto f = figuresOf(margins.perTreatment[t]);
        rows.push_back({tr.number, tr.name, tr.field, tr.crop, f.mean, f.sd, f.minimum, f.maximum});
    }
    m_variableView->fill(QStringLiteral("Economic Analysis : Money per Hectare"), rows);
    showModal(*m_variableView);
}

void MainWindow::viewEconomicTimeSeries()
{
    const MarginSeries s = marginTimeSeries(m_data, m_prices, ticked(EconomicPage));
    if (s.errorCode != 0) {
        toolcommon::showWarning(this, lomeda::economics::convolErrorText(s.errorCode));
        return;
    }
    m_rows = s.rows;
    m_timeSeries->fill(QStringLiteral("Gross Margin"), m_data, m_rows);
    showTrend(QStringLiteral("Regression of Gross Margin"));
    showModal(*m_timeSeries);
}

void MainWindow::plotMargins()
{
    m_plot->setAxisLabelOffset(0);
    const std::vector<bool> on = ticked(EconomicPage);
    if (std::find(on.begin(), on.end(), true) == on.end()) {
        toolcommon::showInformation(this,
                                    QStringLiteral("Select at least one treatment for analysis."));
        return;
    }
    const int type = m_graphType[EconomicPage]->checkedId();
    if (m_analysis[EconomicPage]->checkedId() == TimeSeries) {
        const MarginSeries s = marginTimeSeries(m_data, m_prices, on);
        if (s.errorCode != 0) {
            toolcommon::showWarning(this, lomeda::economics::convolErrorText(s.errorCode));
            return;
        }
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

void MainWindow::openDialog()
{
    QString folder;
    if (QFileInfo::exists(m_settings.ProfilePath)) {
        QString aqd;
        toolcommon::GetArguments(m_settings.ProfilePath, QStringLiteral("AQD"), aqd);
        if (!aqd.isEmpty())
            folder = m_dataFolder =
                platform::nativeFromStored(aqd, platform::driveRoot(m_settings.SuiteFolder));
    }
    const QString file = desktop().openFileName(
        this, QStringLiteral("Open"), folder,
        QStringLiteral("Sequence Output Files (*.osu *.OSU);;KAVEL v35 Output Files (*.sqs "
                       "*.SQS);;All files (*)"));
    if (!file.isEmpty())
        openFile(file);
}

void MainWindow::viewFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (!lomeda::ui::openTextFile(desktop(), m_settings.TextEditor, path))
        toolcommon::showInformation(this, QStringLiteral("No program could open %1.").arg(path));
}

void MainWindow::addRecent(const QString &path)
{
    m_recent.removeAll(path);
    m_recent.prepend(path);
    while (m_recent.size() > MaxRecentFiles)
        m_recent.removeLast();
    m_store.writeString(ToolName, RecentValue, m_recent.join(QLatin1Char('|')));
    refreshRecent();
}

void MainWindow::refreshRecent()
{
    for (QAction *a : m_recentActions) {
        m_fileMenu->removeAction(a);
        delete a;
    }
    m_recentActions.clear();
    m_recentBox->clear();
    for (int i = 0; i < m_recent.size(); ++i) {
        const QString path = m_recent[i];
        m_recentActions << m_fileMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(path), this, [this, path] {
                if (!QFileInfo::exists(path))
                    toolcommon::showInformation(this, QStringLiteral("Unable to locate the "
                                                                     "previously edited "
                                                                     "file ") +
                                                          path);
                else
                    openFile(path, false);
            });
        if (QFileInfo::exists(path))
            m_recentBox->addItem(QFileInfo(path).fileName(), path);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    toolcommon::Write_Registry(ToolName, m_settings, m_store);
    m_store.sync();
    event->accept();
}

} // namespace zidador::ui
