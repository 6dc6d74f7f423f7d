#include "seasonal_analysis/ui/main_window.h"
#include "seasonal_analysis/shared/program_help.h"

#include "seasonal_analysis/shared/plot_window.h"
#include "seasonal_analysis/shared/regression_windows.h"
#include "seasonal_analysis/shared/views.h"
#include "seasonal_analysis/ui/multi_file_window.h"
#include "seasonal_analysis/ui/price_cost_editor.h"
#include "tool_common/ui/desktop.h"

#include "seasonal_analysis/core/economics/economic_report.h"
#include "seasonal_analysis/core/multifile/multifile.h"
#include "seasonal_analysis/core/multifile/workbook_export.h"
#include "seasonal_analysis/core/plots/plot_data.h"
#include "seasonal_analysis/core/report/report.h"

#include "platform/db/database.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/profile_lookup.h"
#include "tool_common/core/setup_values.h"
#include "tool_common/firstfamily/help_viewer.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/setup_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextDocument>
#include <QThread>
#include <QToolBox>
#include <QUrl>
#include <QVBoxLayout>

namespace lomeda::ui
{

namespace
{

const QString ToolName = QStringLiteral("Lomeda");
const QString RecentSection = QStringLiteral("Lomeda");
const QString RecentValue = QStringLiteral("MainForm.MRUList");

QPushButton *button(const QString &text, const QString &name, const QString &hint = {})
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QListWidget *checkList(const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    return list;
}

void tickAll(QListWidget *list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QWidget *checkListWithButtons(const QString &caption, QListWidget *list, const QString &name)
{
    auto *group = new QGroupBox(caption);
    auto *all = button(QStringLiteral("Select all"), name + QStringLiteral("SelectAll"));
    auto *none = button(QStringLiteral("Unselect all"), name + QStringLiteral("UnselectAll"));
    QObject::connect(all, &QPushButton::clicked, list, [list] { tickAll(list, true); });
    QObject::connect(none, &QPushButton::clicked, list, [list] { tickAll(list, false); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return group;
}

void fillCheckList(QListWidget *list, const QStringList &texts, bool ticked)
{
    list->clear();
    for (const QString &t : texts) {
        auto *item = new QListWidgetItem(t, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

QButtonGroup *graphTypeGroup(QWidget *&box, const QString &name)
{
    auto *group = new QButtonGroup(box = new QGroupBox(QStringLiteral("Graph Type")));
    auto *layout = new QVBoxLayout(box);
    const char *items[] = {"Box-Plot", "Cumulative Function Plot", "Mean-Variance Plot"};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromLatin1(items[i]));
        r->setObjectName(name + QString::number(i));
        group->addButton(r, i);
        layout->addWidget(r);
    }
    group->button(0)->setChecked(true);
    return group;
}

// Reads a file on a worker thread while a progress dialog with Cancel stays responsive; the
// status bar's gauge follows it.
summary::ReadResult readWithProgress(QWidget *parent, const QString &path,
                                     const toolcommon::SummaryVariables &codes,
                                     summary::SeasonalDataSet &data, QProgressBar *gauge)
{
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
    if (progress.cancelRequested())
        result.cancelled = true;
    gauge->setValue(0);
    gauge->setTextVisible(false);
    return result;
}

// Runs f on the window's thread, waiting for it when called from the worker.
void onWindowThread(QObject *window, const std::function<void()> &f)
{
    if (QThread::currentThread() == window->thread())
        f();
    else
        QMetaObject::invokeMethod(window, f, Qt::BlockingQueuedConnection);
}

} // namespace

MainWindow::MainWindow(platform::SettingsStore &store, toolcommon::Desktop *handed, QWidget *parent)
    : toolcommon::MainFormWindow(handed, parent), m_store(store)
{
    setObjectName(QStringLiteral("lomedaMainWindow"));
    m_settings.ProgramFolder = platform::programFolder();
    toolcommon::Read_Registry(ToolName, m_settings, m_store);
    toolcommon::readEconomicDefaults(m_settings, platform::driveRoot(m_settings.SuiteFolder));
    m_dataFolder = m_settings.EconomicFolder;
    if (!m_settings.SkinName.isEmpty())
        LoadSkin(m_settings.SkinName);
    setWindowTitle(QStringLiteral("Seasonal Analysis Version ") + versionInfo().FileVersion);
    resize(760, 520);

    buildMenus();
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(buildHomePage());
    m_pages->addWidget(buildSimulationPage());
    m_pages->addWidget(buildEconomicPage());
    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(buildNavigation());
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    m_hint = new QLabel;
    m_hint->setObjectName(QStringLiteral("hintPanel"));
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setRange(0, 100);
    m_gauge->setTextVisible(false);
    m_gauge->setMaximumWidth(200);
    statusBar()->addWidget(m_hint, 1);
    statusBar()->addPermanentWidget(m_gauge);

    m_plot = new PlotWindow(this, desktop(), this);
    m_plot->programFolder = m_settings.ProgramFolder;
    m_plot->dataFolder = [this] {
        return m_summaryFile.isEmpty() ? m_dataFolder : QFileInfo(m_summaryFile).absolutePath();
    };
    m_plot->economicPageShown = [this] { return currentPage() == EconomicPage; };
    m_summary = new SummaryWindow(this);
    m_variableView = new VariableView(this);
    m_dataGrid = new DataGridWindow(this);
    m_plot->showDataGrid = [this] { showModal(*m_dataGrid); };
    m_regression = new RegressionWindow(this);
    m_chooser = new RegressionVariableChooser(*m_regression, this);
    m_strategy = new StrategyWindow(this);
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
    chooseReportFile = [this](const QString &defaultName) {
        return desktop().saveFileName(
            this, QStringLiteral("Save Seasonal Report as .."), defaultName,
            QStringLiteral("Report Files (*.osr *.OSR);;KAVEL v35 Report file (*.snr *.SNR);;"
                           "All files (*)"));
    };

    showPage(HomePage);
    m_settings.ProgramStarts += 1;
    m_recent = m_store.readString(RecentSection, RecentValue, {})
                   .split(QLatin1Char('|'), Qt::SkipEmptyParts)
                   .mid(0, MaxRecentFiles);
    refreshRecent();
}

MainWindow::~MainWindow() = default;

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(ToolName, QStringLiteral("Seasonal Analysis"));
}

void MainWindow::showHelp(int context)
{
    showProgramHelp(this, QDir(m_settings.ProgramFolder).filePath(QStringLiteral("Lomeda.html")),
                    context);
}

void MainWindow::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    auto add = [this](QMenu *menu, const QString &text, const QString &name, const QString &hint,
                      auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        a->setStatusTip(hint);
        return a;
    };
    add(m_fileMenu, QStringLiteral("&Open..."), QStringLiteral("openAction"),
        QStringLiteral("Open an existing file"), [this] { openDialog(); });
    add(m_fileMenu, QStringLiteral("Pr&ofile select"), QStringLiteral("profileAction"),
        QStringLiteral("Select KAVELPRO Profile"), [this] { selectProfile(); });
    add(m_fileMenu, QStringLiteral("&Print"), QStringLiteral("printAction"), {},
        [this] { printFile(); });
    add(m_fileMenu, QStringLiteral("&Setup"), QStringLiteral("setupAction"),
        QStringLiteral("Change printer setup"), [this] {
            toolcommon::SetupDialog setup(*this, toolcommon::analysisHostBindings(m_settings),
                                          desktop(), this);
            showModal(setup);
        });
    add(m_fileMenu, QStringLiteral("E&xit"), QStringLiteral("exitAction"), {}, [this] { close(); });
    m_recentSeparator = m_fileMenu->addSeparator();

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewOutput = add(view, QStringLiteral("&Output File"), QStringLiteral("viewOutputAction"), {},
                       [this] { viewFile(m_summaryFile); });
    m_viewReport = add(view, QStringLiteral("&Report file"), QStringLiteral("viewReportAction"), {},
                       [this] { viewFile(m_reportFile); });
    m_viewOutput->setEnabled(false);
    m_viewReport->setEnabled(false);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), QStringLiteral("helpContentsAction"), {},
        [this] { showHelp(0); });
    add(help, QStringLiteral("&Find Help on ..."), QStringLiteral("helpFindAction"), {},
        [this] { showHelp(0); });
    add(help, QStringLiteral("&Search for Help on .."), QStringLiteral("helpSearchAction"), {},
        [this] { showHelp(0); });
    const QString pps = QDir(m_settings.ProgramFolder).filePath(QStringLiteral("Lomeda.pps"));
    m_presentation = add(help, QStringLiteral("&Lomeda Powerpoint"),
                         QStringLiteral("presentationAction"), {}, [this, pps] {
                             if (!desktop().openDocument(pps))
                                 HandleError(31, pps);
                         });
    m_presentation->setVisible(QFileInfo::exists(pps));
    add(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"), {},
        [this] {
            const QUrl link = toolcommon::problemReportLink(m_settings.EMailContact, ToolName,
                                                            toolcommon::defaultSupportFirstName());
            if (!desktop().openLink(link))
                HandleError(31, link.toString());
        });
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"), {}, [this] {
        toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                                   toolcommon::AboutVariant::Standard, this);
        showModal(about);
    });
}

QWidget *MainWindow::buildNavigation()
{
    auto *bar = new QToolBox;
    bar->setObjectName(QStringLiteral("navigationBar"));
    bar->setMaximumWidth(170);
    auto section = [](std::initializer_list<QPushButton *> items) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (QPushButton *b : items)
            l->addWidget(b);
        l->addStretch(1);
        return w;
    };
    auto *biophysical = button(QStringLiteral("Biophysical"), QStringLiteral("biophysicalButton"),
                               QStringLiteral("Biophysical analysis"));
    auto *economic = button(QStringLiteral("Economic"), QStringLiteral("economicButton"),
                            QStringLiteral("Economic analysis"));
    auto *home = button(QStringLiteral("Home"), QStringLiteral("homeButton"));
    auto *multi = button(QStringLiteral("Multi-File Analysis"), QStringLiteral("multiFileButton"));
    bar->addItem(section({biophysical, economic, home}), QStringLiteral("Analysis"));
    bar->addItem(section({multi}), QStringLiteral("Tools"));
    connect(biophysical, &QPushButton::clicked, this, [this] { showPage(SimulationPage); });
    connect(economic, &QPushButton::clicked, this, [this] { openEconomicPage(); });
    connect(home, &QPushButton::clicked, this, [this] { showPage(HomePage); });
    connect(multi, &QPushButton::clicked, this, &MainWindow::openMultiFileAnalysis);
    return bar;
}

QWidget *MainWindow::buildHomePage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("Seasonal Analysis Tool"));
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
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("Recent Analyses")));
    layout->addWidget(m_recentBox);
    layout->addStretch(1);
    return page;
}

QWidget *MainWindow::buildSimulationPage()
{
    auto *page = new QGroupBox(QStringLiteral("Biophysical Analysis"));
    m_variables = checkList(QStringLiteral("variables"));
    m_treatments = checkList(QStringLiteral("treatments"));
    QWidget *graphBox = nullptr;
    m_graphType = graphTypeGroup(graphBox, QStringLiteral("graphType"));
    auto *plot = button(QStringLiteral(" Plot"), QStringLiteral("plotButton"));
    auto *summaryData =
        button(QStringLiteral("View Summary Data"), QStringLiteral("viewSummaryDataButton"));
    auto *regress = button(QStringLiteral(" Regress"), QStringLiteral("regressButton"));
    connect(plot, &QPushButton::clicked, this, &MainWindow::plotVariables);
    connect(summaryData, &QPushButton::clicked, this, &MainWindow::viewSummaryData);
    connect(regress, &QPushButton::clicked, this, &MainWindow::openRegression);

    auto *parameters = new QGroupBox(QStringLiteral("Plot Parameters"));
    auto *pl = new QVBoxLayout(parameters);
    pl->addWidget(graphBox);
    pl->addWidget(checkListWithButtons(QStringLiteral("Treatments"), m_treatments,
                                       QStringLiteral("treatments")),
                  1);
    pl->addWidget(plot);
    auto *commands = new QHBoxLayout;
    commands->addWidget(summaryData);
    commands->addWidget(regress);
    commands->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addWidget(
        checkListWithButtons(QStringLiteral("Variables"), m_variables, QStringLiteral("variables")),
        1);
    columns->addWidget(parameters, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns, 1);
    layout->addLayout(commands);
    return page;
}

QWidget *MainWindow::buildEconomicPage()
{
    auto *page = new QGroupBox(QStringLiteral("Economic Analysis"));
    page->setObjectName(QStringLiteral("economicPage"));
    m_priceFileBox = new QLineEdit;
    m_priceFileBox->setObjectName(QStringLiteral("priceFile"));
    auto *browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("browsePriceFileButton"));
    browse->setToolTip(QStringLiteral("Browse for a price file"));
    m_economicTreatments = checkList(QStringLiteral("economicTreatments"));
    QWidget *graphBox = nullptr;
    m_economicGraphType = graphTypeGroup(graphBox, QStringLiteral("economicGraphType"));
    auto *layout = new QVBoxLayout(page);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Price file")));
    fileRow->addWidget(m_priceFileBox, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
    auto *view = button(QStringLiteral("View price file"), QStringLiteral("viewPriceFileButton"));
    auto *edit = button(QStringLiteral("Edit PRI file"), QStringLiteral("editPriceFileButton"));
    m_reloadButton =
        button(QStringLiteral("Reload price file"), QStringLiteral("reloadPriceFileButton"));
    m_reloadButton->setEnabled(false);
    auto *save = button(QStringLiteral("Save Price File"), QStringLiteral("savePriceFileButton"));
    auto *ecoReport =
        button(QStringLiteral("Economic Report"), QStringLiteral("economicReportButton"));
    auto *fileButtons = new QHBoxLayout;
    for (QPushButton *b : {view, edit, m_reloadButton, save, ecoReport})
        fileButtons->addWidget(b);
    layout->addLayout(fileButtons);
    connect(view, &QPushButton::clicked, this, [this] { viewFile(m_priceFileBox->text()); });
    connect(edit, &QPushButton::clicked, this, &MainWindow::editPrices);
    connect(m_reloadButton, &QPushButton::clicked, this,
            [this] { priceFileChanged(m_priceFileBox->text()); });
    connect(m_priceFileBox, &QLineEdit::textEdited, this, &MainWindow::priceFileChanged);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString start =
            QFileInfo::exists(m_priceFile) ? QFileInfo(m_priceFile).absolutePath() : QString();
        const QString chosen =
            desktop().openFileName(this, QStringLiteral("Open"), start,
                                   QStringLiteral("Price files (*.pri *.PRI);;All files (*)"));
        if (chosen.isEmpty())
            return;
        m_priceFileBox->setText(chosen);
        priceFileChanged(chosen);
    });
    connect(save, &QPushButton::clicked, this, &MainWindow::savePriceFile);
    connect(ecoReport, &QPushButton::clicked, this, &MainWindow::economicReport);
    auto *economicAnalysisButton =
        button(QStringLiteral(" Economic Analysis"), QStringLiteral("economicAnalysisButton"));
    auto *strategyButton =
        button(QStringLiteral(" Strategy Analysis"), QStringLiteral("strategyAnalysisButton"));
    connect(economicAnalysisButton, &QPushButton::clicked, this, &MainWindow::economicAnalysis);
    connect(strategyButton, &QPushButton::clicked, this, &MainWindow::strategyAnalysis);
    auto *analyses = new QHBoxLayout;
    analyses->addWidget(economicAnalysisButton);
    analyses->addWidget(strategyButton);
    layout->addLayout(analyses);
    auto *parameters = new QGroupBox(QStringLiteral("Plot Parameters"));
    auto *pl = new QVBoxLayout(parameters);
    pl->addWidget(graphBox);
    pl->addWidget(checkListWithButtons(QStringLiteral("Treatments"), m_economicTreatments,
                                       QStringLiteral("economicTreatments")),
                  1);
    auto *economicPlot = button(QStringLiteral(" Plot"), QStringLiteral("economicPlotButton"));
    connect(economicPlot, &QPushButton::clicked, this, &MainWindow::plotReturns);
    pl->addWidget(economicPlot);
    layout->addWidget(parameters, 1);
    return page;
}

void MainWindow::priceFileChanged(const QString &text)
{
    m_reloadButton->setEnabled(true);
    if (!QFileInfo(text).isFile())
        return;
    economics::PriceTable prices;
    const economics::PriceLoad load =
        economics::reloadPrices(text, m_settings.DefaultPriceFile, treatmentCrops(), prices);
    if (!load.loaded)
        return;
    m_priceEditor->setEconomicDefaults();
    m_prices = std::move(prices);
    m_priceFile = text;
    for (const QString &m : load.messages)
        toolcommon::showInformation(this, m);
    if (m_priceFileBox->text() != text)
        m_priceFileBox->setText(text);
}

void MainWindow::savePriceFile()
{
    const QString path = desktop().saveFileName(
        this, QStringLiteral("Save Price files .."), m_priceFile,
        QStringLiteral("Price files (*.pri *.PRI);;All files (*)"), nullptr, false);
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

std::vector<bool> MainWindow::tickedEconomicTreatments() const
{
    std::vector<bool> ticked;
    for (int i = 0; i < m_economicTreatments->count(); ++i)
        ticked.push_back(m_economicTreatments->item(i)->checkState() == Qt::Checked);
    return ticked;
}

void MainWindow::setEconomicGraphType(int type)
{
    if (QAbstractButton *b = m_economicGraphType->button(type))
        b->setChecked(true);
}

void MainWindow::plotReturns()
{
    m_plot->setAxisLabelOffset(0);
    const std::vector<bool> ticked = tickedEconomicTreatments();
    const int tickedCount = int(std::count(ticked.begin(), ticked.end(), true));
    if (tickedCount == 0) {
        toolcommon::showInformation(this,
                                    QStringLiteral("Select at least one treatment for analysis."));
        return;
    }
    economics::Returns returns;
    returnsOrMessage(returns);
    const std::vector<stats::Percentiles> figures = economics::returnFigures(returns.perTreatment);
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
        m_plot->showCumulative(plots::cumulativeCurves(samples, ticked, names), title,
                               QStringLiteral("Cumulative Probability"),
                               QStringLiteral("Money /HA"));
        showModal(*m_plot);
        break;
    }
    case MeanVariancePlot: {
        // The points keep the order of the list, unlike the biophysical plot.
        std::vector<plots::MeanVariancePoint> points;
        for (size_t t = 0; t < figures.size() && t < ticked.size(); ++t)
            if (ticked[t])
                points.push_back({int(t + 1), figures[t].sd * figures[t].sd, figures[t].mean});
        m_plot->showMeanVariance(points, names, title, QStringLiteral("Mean"),
                                 QStringLiteral("Variance"));
        if (tickedCount == 1)
            toolcommon::showInformation(this,
                                        QStringLiteral("You must select at least two treatments."));
        else
            showModal(*m_plot);
        break;
    }
    default: {
        m_dataGrid->setRows(economics::percentileGrid(figures));
        m_dataGrid->printTitle = m_summaryFile;
        // Negative returns are drawn shifted above zero; the axis labels undo the shift.
        const double offset = economics::boxPlotOffset(figures);
        m_plot->showBoxPlot(plots::boxPlot(economics::raised(figures, offset), ticked), title,
                            QStringLiteral("Money / HA"), QStringLiteral("Treatment"));
        m_plot->setAxisLabelOffset(offset);
        m_plot->showRangePlot(economics::rangeEntries(figures),
                              QStringLiteral("Box Plot of ") + title, QStringLiteral("Money / HA"),
                              QStringLiteral("Treatment"));
        m_plot->setPage(PlotWindow::BoxPlotPage);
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

void MainWindow::openEconomicPage()
{
    if (!m_fileLoaded) {
        toolcommon::showInformation(this, QStringLiteral("Select a seasonal output file first!"));
        return;
    }
    loadPriceTable(PriceQuestion::Ask);
    m_pages->setCurrentIndex(EconomicPage);
}

void MainWindow::loadPriceTable(PriceQuestion question)
{
    QString economicFolder = m_settings.EconomicFolder;
    if (QFileInfo::exists(m_settings.ProfilePath)) {
        QString ecd;
        toolcommon::GetArguments(m_settings.ProfilePath, QStringLiteral("ECD"), ecd);
        if (!ecd.isEmpty())
            economicFolder =
                platform::nativeFromStored(ecd, platform::driveRoot(m_settings.SuiteFolder));
    }
    m_priceEditor->setEconomicDefaults();
    economics::PriceTable prices(size_t(m_data.treatmentCount()));
    const economics::PriceLoad load = economics::loadPrices(
        economicFolder, m_settings.DefaultPriceFile, m_summaryFile, treatmentCrops(), prices);
    m_priceFile = load.priceFile;
    m_priceFileBox->setText(m_priceFile);
    for (const QString &m : load.messages)
        toolcommon::showInformation(this, m);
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
    if (returns.errorCode != 0)
        toolcommon::showWarning(this, economics::convolErrorText(returns.errorCode));
    return returns.errorCode == 0;
}

void MainWindow::economicAnalysis()
{
    const bool report = !m_reportFile.isEmpty() && QFileInfo::exists(m_reportFile);
    if (report)
        report::appendToReport(m_reportFile, economics::economicVariablesSection(m_data, m_prices));
    economics::Returns returns;
    returnsOrMessage(returns);
    if (report)
        report::appendToReport(m_reportFile, economics::moneySection(m_data, returns.perTreatment));
    std::vector<VariableRow> rows;
    for (size_t t = 0; t < returns.perTreatment.size(); ++t) {
        const summary::Treatment &tr = m_data.treatments[t];
        const stats::Percentiles f = stats::tukeyPercentiles(returns.perTreatment[t]);
        rows.push_back({tr.number, tr.name, tr.field, tr.crop, f.mean, f.sd, f.minimum, f.maximum});
    }
    m_variableView->fill(QStringLiteral("Economic Analysis : Money per Hectare"), rows);
    showModal(*m_variableView);
}

void MainWindow::strategyAnalysis()
{
    economics::Returns returns;
    returnsOrMessage(returns);
    const economics::Strategy s = economics::rankStrategies(returns.perTreatment);
    std::vector<StrategyRow> rows;
    for (size_t t = 0; t < s.mean.size(); ++t) {
        const summary::Treatment &tr = m_data.treatments[t];
        rows.push_back(
            {tr.number, tr.name, tr.field, s.mean[t], s.meanMinusGini[t], bool(s.efficient[t])});
    }
    m_strategy->fill(rows);
    showModal(*m_strategy);
    if (!m_reportFile.isEmpty() && QFileInfo::exists(m_reportFile))
        report::appendToReport(m_reportFile, economics::strategySection(m_data, s));
}

int MainWindow::currentPage() const
{
    return m_pages->currentIndex();
}

void MainWindow::showPage(int page)
{
    if ((page == SimulationPage || page == EconomicPage) && !m_fileLoaded) {
        toolcommon::showInformation(this, QStringLiteral("Select a seasonal output file first!"));
        return;
    }
    m_pages->setCurrentIndex(page);
}

bool MainWindow::readDataCde()
{
    while (true) {
        const platform::Status st = toolcommon::ReadDataCDE(
            m_settings.SuiteFolder, toolcommon::SeasonalDescriptionWidth, m_codes);
        if (st.ok) {
            m_codesRead = true;
            m_multiWindow->setVariables(m_codes);
            return true;
        }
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
    if (arguments.isEmpty())
        return;
    const QFileInfo first(arguments.first());
    if (!first.isFile())
        return;
    if (first.suffix().compare(QLatin1String("INP"), Qt::CaseInsensitive) != 0) {
        openFile(first.absoluteFilePath());
        return;
    }
    std::vector<std::string> lines;
    if (!platform::readTextLines(first.absoluteFilePath(), lines).ok)
        return;
    m_multiFiles.clear();
    for (const std::string &l : lines) {
        const QString name = QString::fromLatin1(platform::rightTrimmed(l).c_str()).trimmed();
        if (!name.isEmpty() && QFileInfo(name).isFile())
            m_multiFiles << QFileInfo(name).absoluteFilePath();
    }
    m_multiFileMode = true;
    m_multiWindow->setFiles(m_multiFiles);
}

bool MainWindow::openFile(const QString &path, bool addToRecent)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    m_multiFileMode = false;
    if (!m_codesRead && !readDataCde()) {
        toolcommon::showInformation(
            this, QStringLiteral("Cannot find file %1.")
                      .arg(toolcommon::dataCdePath(m_settings.SuiteFolder).isEmpty()
                               ? QDir(m_settings.SuiteFolder).filePath(QStringLiteral("DATA.CDE"))
                               : toolcommon::dataCdePath(m_settings.SuiteFolder)));
        return false;
    }
    summary::SeasonalDataSet fresh;
    const summary::ReadResult r = readWithProgress(this, full, m_codes, fresh, m_gauge);
    if (r.cancelled)
        return false;
    for (const platform::Notice &n : r.notices) {
        if (n.severity == platform::Severity::Warning)
            toolcommon::showWarning(this, n.text);
        else
            toolcommon::showInformation(this, n.text);
    }
    if (!r.status.ok) {
        // The read ends here: back on Home, the previous data set kept, and the file that could
        // not be read not offered again among the recent analyses.
        toolcommon::showInformation(this, r.status.message);
        showPage(HomePage);
        return false;
    }
    if (addToRecent)
        addRecent(full);
    adopt(std::move(fresh));
    m_summary->fill(m_data);
    showModal(*m_summary);
    writeReport();
    m_pages->setCurrentIndex(SimulationPage);
    emit fileOpened(full);
    return true;
}

void MainWindow::adopt(summary::SeasonalDataSet &&data)
{
    m_data = std::move(data);
    m_summaryFile = m_data.fileName;
    m_fileLoaded = true;
    setWindowTitle(QStringLiteral("Seasonal Analysis : ") + m_summaryFile);
    m_viewOutput->setEnabled(true);
    QStringList labels;
    for (const summary::Variable &v : m_data.variables())
        labels << v.label;
    fillCheckList(m_variables, labels, false);
    fillCheckList(m_treatments, treatmentNames(), true);
    fillCheckList(m_economicTreatments, treatmentNames(), true);
}

void MainWindow::openMultiFileAnalysis()
{
    if (!m_multiFileMode) {
        toolcommon::showInformation(
            this, QStringLiteral("This option is available for more than one OSU file selected."));
        return;
    }
    showModal(*m_multiWindow);
}

bool MainWindow::runMultiFileAnalysis()
{
    using Option = MultiFileAnalysisWindow::Option;
    MultiFileAnalysisWindow &w = *m_multiWindow;
    const QString table = w.tableName();
    if (!multifile::validTableName(table)) {
        toolcommon::showInformation(this, multifile::invalidTableNameText());
        return false;
    }
    std::vector<multifile::FileEntry> entries;
    const QStringList files = w.files();
    const std::vector<bool> ticked = w.tickedFiles();
    for (int i = 0; i < files.size(); ++i)
        entries.push_back({files[i], ticked[size_t(i)]});
    if (std::find(ticked.begin(), ticked.end(), true) == ticked.end())
        return true;
    if (!m_codesRead && !readDataCde())
        return false;

    multifile::Hooks hooks;
    hooks.fileRead = [this, &w](const summary::SeasonalDataSet &data) {
        adopt(summary::SeasonalDataSet(data));
        addRecent(m_summaryFile);
        if (w.option(Option::ShowSummary)) {
            m_summary->fill(m_data);
            showModal(*m_summary);
        }
        if (w.option(Option::PromptToSaveReport)) {
            writeReport();
        } else {
            m_reportFile = report::defaultReportName(m_summaryFile);
            m_regression->reportFileName = m_reportFile;
            const platform::Status st = report::writeSeasonalReport(
                m_reportFile, m_data, QDateTime::currentDateTime(), report::Headings::MultiFile);
            if (!st)
                toolcommon::showWarning(this, st.describe());
        }
    };
    hooks.prices = [this, &w](const summary::SeasonalDataSet &) {
        loadPriceTable(w.option(Option::PromptToSavePrices) ? PriceQuestion::Ask
                       : w.option(Option::SavePriceFile)    ? PriceQuestion::SaveSilently
                                                            : PriceQuestion::None);
        return m_prices;
    };
    hooks.strategy = [this, &w](const summary::SeasonalDataSet &data,
                                const economics::Strategy &s) {
        if (!w.option(Option::ShowStrategy))
            return;
        std::vector<StrategyRow> rows;
        for (size_t t = 0; t < s.mean.size(); ++t) {
            const summary::Treatment &tr = data.treatments[t];
            rows.push_back({tr.number, tr.name, tr.field, s.mean[t], s.meanMinusGini[t],
                            bool(s.efficient[t])});
        }
        m_strategy->fill(rows);
        showModal(*m_strategy);
    };
    hooks.readFailed = [this](const QString &message) {
        toolcommon::showInformation(this, message);
    };

    // The files are read on a worker; what the options show between files (the summary, the
    // report, the price questions, the strategy) is asked on the window's thread meanwhile.
    multifile::Hooks onWindow;
    onWindow.fileRead = [&](const summary::SeasonalDataSet &data) {
        onWindowThread(this, [&] { hooks.fileRead(data); });
    };
    onWindow.prices = [&](const summary::SeasonalDataSet &data) {
        economics::PriceTable prices;
        onWindowThread(this, [&] { prices = hooks.prices(data); });
        return prices;
    };
    onWindow.strategy = [&](const summary::SeasonalDataSet &data, const economics::Strategy &s) {
        onWindowThread(this, [&] { hooks.strategy(data, s); });
    };
    onWindow.readFailed = [&](const QString &message) {
        onWindowThread(this, [&] { hooks.readFailed(message); });
    };
    toolcommon::ProgressDialog progress(QString(), this);
    progress.setWindowTitle(QStringLiteral("Multiple File Analysis"));
    connect(&progress, &toolcommon::ProgressDialog::messageReported, w.statusText(),
            &QLabel::setText);
    w.statusText()->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    multifile::RunResult run;
    const QStringList codes = w.tickedCodes();
    progress.run([&](platform::Feedback &feedback) {
        run = multifile::analyse(entries, codes, m_codes, onWindow, &feedback);
        return platform::Status::success();
    });
    QApplication::restoreOverrideCursor();
    w.statusText()->hide();
    if (run.cancelled)
        return false;

    // The table is replaced in one transaction: a failure keeps the previous one.
    platform::db::Connection connection;
    platform::Status st =
        connection.open(multiFileDatabase, platform::db::Connection::Mode::CreateIfMissing);
    if (st)
        st = multifile::storeTable(connection.database(), table, run);
    if (!st) {
        toolcommon::showWarning(this, st.describe());
        return false;
    }
    exportWorkbook(connection.database(), table, QFileInfo(files.first()).absolutePath());
    return true;
}

void MainWindow::exportWorkbook(const QSqlDatabase &db, const QString &table, const QString &folder)
{
    std::vector<multifile::ExportField> fields = multifile::tableFields(db, table);
    QString limitText = QStringLiteral("All");
    if (m_multiWindow->option(MultiFileAnalysisWindow::ManualFieldSelection)) {
        QStringList names;
        for (const multifile::ExportField &f : fields)
            names << f.name;
        FieldSelectionDialog selection(names, this);
        showModal(selection);
        if (selection.result() != QDialog::Accepted)
            return;
        const std::vector<bool> ticked = selection.ticked();
        for (size_t i = 0; i < fields.size() && i < ticked.size(); ++i)
            fields[i].ticked = ticked[i];
        limitText = selection.limitText();
    }
    const std::optional<int> limit = multifile::parseLimit(limitText);
    if (!limit) {
        toolcommon::showInformation(this, multifile::invalidLimitText());
        return;
    }
    const QString path = multifile::workbookPath(folder, table);
    // The workbook is written on a worker with its own connection to the table's database.
    const QString databasePath = db.databaseName();
    toolcommon::ProgressDialog progress(QStringLiteral("Export to Excel"), this);
    progress.setCancelButtonText(QStringLiteral("Abort"));
    connect(&progress, &toolcommon::ProgressDialog::messageReported, m_hint, &QLabel::setText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    multifile::ExportResult result;
    progress.run([&](platform::Feedback &feedback) {
        platform::db::Connection connection;
        const platform::Status opened =
            connection.open(databasePath, platform::db::Connection::Mode::OpenExisting);
        if (!opened) {
            result.status = opened;
            return opened;
        }
        result =
            multifile::exportTable(connection.database(), table, fields, *limit, path, &feedback);
        return result.status;
    });
    QApplication::restoreOverrideCursor();
    if (result.cancelled)
        return;
    if (!result.status) {
        toolcommon::showWarning(this, result.status.describe());
        return;
    }
    m_lastWorkbook = path;
    if (!openWorkbook(path))
        toolcommon::showInformation(
            this, QStringLiteral("The workbook %1 was written; no program could open it.")
                      .arg(QDir::toNativeSeparators(path)));
}

void MainWindow::writeReport()
{
    const QString chosen = chooseReportFile(report::defaultReportName(m_summaryFile));
    m_reportFile = chosen;
    m_regression->reportFileName = chosen;
    if (chosen.isEmpty())
        return;
    const platform::Status st =
        report::writeSeasonalReport(chosen, m_data, QDateTime::currentDateTime());
    if (!st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    m_viewReport->setEnabled(true);
}

QStringList MainWindow::treatmentNames() const
{
    QStringList names;
    for (const summary::Treatment &t : m_data.treatments)
        names << t.name;
    return names;
}

std::vector<bool> MainWindow::tickedTreatments() const
{
    std::vector<bool> ticked;
    for (int i = 0; i < m_treatments->count(); ++i)
        ticked.push_back(m_treatments->item(i)->checkState() == Qt::Checked);
    return ticked;
}

void MainWindow::setGraphType(int type)
{
    if (QAbstractButton *b = m_graphType->button(type))
        b->setChecked(true);
}

void MainWindow::plotVariables()
{
    m_plot->setAxisLabelOffset(0);
    const std::vector<bool> ticked = tickedTreatments();
    const int tickedCount = int(std::count(ticked.begin(), ticked.end(), true));
    if (tickedCount == 0) {
        toolcommon::showInformation(this,
                                    QStringLiteral("Select at least one treatment for analysis."));
        return;
    }
    std::vector<QString> names;
    for (const QString &n : treatmentNames())
        names.push_back(n);
    bool plotted = false;
    for (int i = 0; i < m_variables->count() && i < m_data.variableCount(); ++i) {
        if (m_variables->item(i)->checkState() != Qt::Checked)
            continue;
        plotted = true;
        const summary::Variable &v = m_data.variables()[size_t(i)];
        const auto figures = plots::treatmentStats(m_data, i);
        // A treatment without values has nothing to draw.
        std::vector<bool> drawn = ticked;
        for (int t = 0; t < m_data.treatmentCount() && size_t(t) < drawn.size(); ++t)
            drawn[size_t(t)] =
                drawn[size_t(t)] && stats::figuresOfPresent(m_data.treatmentSpan(i, t)).present();
        switch (m_graphType->checkedId()) {
        case CumulativePlot: {
            std::vector<std::vector<double>> samples;
            for (int t = 0; t < m_data.treatmentCount(); ++t)
                samples.push_back(stats::presentValues(m_data.treatmentValues(i, t)));
            m_plot->showCumulative(plots::cumulativeCurves(samples, drawn, names), v.description,
                                   QStringLiteral("Cumulative Probability"), v.label);
            showModal(*m_plot);
            break;
        }
        case MeanVariancePlot:
            m_plot->showMeanVariance(plots::meanVariance(figures, drawn), names, v.description,
                                     QStringLiteral("Mean"), QStringLiteral("Variance"));
            if (tickedCount == 1)
                toolcommon::showInformation(
                    this, QStringLiteral("You must select at least two treatments."));
            else
                showModal(*m_plot);
            break;
        default:
            m_plot->showBoxPlot(plots::boxPlot(figures, drawn), v.description, v.label,
                                QStringLiteral("Treatment"));
            showModal(*m_plot);
        }
    }
    if (!plotted)
        toolcommon::showInformation(this, QStringLiteral("Please select a variable for analysis."));
}

void MainWindow::viewSummaryData()
{
    bool shown = false;
    for (int i = 0; i < m_variables->count() && i < m_data.variableCount(); ++i) {
        if (m_variables->item(i)->checkState() != Qt::Checked)
            continue;
        shown = true;
        const auto figures = plots::treatmentFigures(m_data, i);
        std::vector<VariableRow> rows;
        for (int t = 0; t < m_data.treatmentCount(); ++t) {
            const summary::Treatment &tr = m_data.treatments[size_t(t)];
            rows.push_back(variableRow(tr.number, tr.name, tr.field, tr.crop, figures[size_t(t)]));
        }
        m_variableView->fill(QStringLiteral("Variable: ") + m_data.variables()[size_t(i)].label,
                             rows);
        showModal(*m_variableView);
    }
    if (!shown)
        toolcommon::showInformation(this, QStringLiteral("Please select a variable for analysis."));
}

void MainWindow::openRegression()
{
    QStringList labels;
    for (const summary::Variable &v : m_data.variables())
        labels << v.label;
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
    QString folder;
    if (QFileInfo::exists(m_settings.ProfilePath)) {
        QString seasonal;
        toolcommon::GetArguments(m_settings.ProfilePath, QStringLiteral("ASD"), seasonal);
        if (!seasonal.isEmpty())
            folder = m_dataFolder =
                platform::nativeFromStored(seasonal, platform::driveRoot(m_settings.SuiteFolder));
    }
    const QStringList files = desktop().openFileNames(
        this, QStringLiteral("Open"), folder,
        QStringLiteral("Seasonal Output Files (*.osu *.OSU);;KAVEL v35 Output Files (*.sns "
                       "*.SNS);;Summary OUT files (summary.* SUMMARY.*);;All files (*)"));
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

void MainWindow::selectProfile()
{
    const QString chosen = desktop().openFileName(
        this, QStringLiteral("Profile select"), m_settings.ProfilePath,
        QStringLiteral("KAVELPRO files (KAVELPRO.* kavelpro.*);;All Files (*)"));
    if (chosen.isEmpty())
        return;
    m_settings.ProfilePath = chosen;
    m_settings.DefaultPriceFile.clear();
    toolcommon::readEconomicDefaults(m_settings, platform::driveRoot(m_settings.SuiteFolder));
    if (!m_settings.EconomicFolder.isEmpty())
        m_dataFolder = m_settings.EconomicFolder;
}

void MainWindow::printFile()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = desktop().openFileName(this, QStringLiteral("Print"), m_dataFolder);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        toolcommon::showInformation(this, QStringLiteral("Cannot open file %1.").arg(path));
        return;
    }
    QTextDocument text;
    text.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text.setPlainText(QString::fromLatin1(file.readAll()));
    printer.setDocName(QFileInfo(path).fileName());
    text.print(&printer);
}

void MainWindow::viewFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (!openTextFile(desktop(), m_settings.TextEditor, path))
        toolcommon::showInformation(this, QStringLiteral("No program could open %1.").arg(path));
}

void MainWindow::addRecent(const QString &path)
{
    m_recent.removeAll(path);
    m_recent.prepend(path);
    while (m_recent.size() > MaxRecentFiles)
        m_recent.removeLast();
    m_store.writeString(RecentSection, RecentValue, m_recent.join(QLatin1Char('|')));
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
        QAction *a = m_fileMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), this,
                                           [this, path] { openRecent(path); });
        m_recentActions << a;
        if (QFileInfo::exists(path))
            m_recentBox->addItem(QFileInfo(path).fileName(), path);
    }
    m_recentSeparator->setVisible(!m_recent.isEmpty());
}

void MainWindow::openRecent(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        toolcommon::showInformation(
            this, QStringLiteral("Unable to locate the previously edited file ") + path);
        return;
    }
    openFile(path, false);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    toolcommon::Write_Registry(ToolName, m_settings, m_store);
    m_store.sync();
    event->accept();
}

} // namespace lomeda::ui
