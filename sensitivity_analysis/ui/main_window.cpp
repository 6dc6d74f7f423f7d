#include "sensitivity_analysis/ui/main_window.h"

#include "platform/numbers.h"
#include "platform/process.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "sensitivity_analysis/core/factor_lists.h"
#include "sensitivity_analysis/core/output_browser.h"
#include "sensitivity_analysis/core/run_model.h"
#include "sensitivity_analysis/ui/output_browser.h"
#include "tool_common/control_levels/control_levels_dialog.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/setup_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace castiv::ui
{

namespace
{

// The category tree: node, parent, page index (-1: no page).
struct Category {
    const char *node;
    const char *parent;
    int page;
};
constexpr Category kCategories[] = {
    {"General", nullptr, -1},
    {"Experiments", "General", 1},
    {"Source", "General", 4},
    {"Properties", "General", 5},
    {"Genetics", nullptr, -1},
    {"Cultivar", "Genetics", 2},
    {"Genetic Coefficients", "Genetics", 8},
    {"Planting", nullptr, 7},
    {"Fields", nullptr, -1},
    {"Soil Profiles", "Fields", 6},
    {"Weather", "Fields", 9},
};
const char *const kPageNames[] = {"Home",       "Treatments", "Cultivars", "Analysis", "Source",
                                  "Properties", "Soils",      "Planting",  "Genetics", "Weather"};

QTableWidget *table(const QString &name, const QStringList &headers, bool checks = false)
{
    auto *t = new QTableWidget(0, int(headers.size()));
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    if (checks) {
        // The first column's header toggles every box: all off when any is on, else all on.
        QObject::connect(t->horizontalHeader(), &QHeaderView::sectionClicked, t, [t](int col) {
            if (col != 0)
                return;
            bool any = false;
            for (int r = 0; r < t->rowCount(); ++r)
                any = any || t->item(r, 0)->checkState() == Qt::Checked;
            for (int r = 0; r < t->rowCount(); ++r)
                t->item(r, 0)->setCheckState(any ? Qt::Unchecked : Qt::Checked);
        });
    }
    return t;
}

void addRow(QTableWidget *t, const QStringList &cells, bool check = false)
{
    const int r = t->rowCount();
    t->insertRow(r);
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        if (check && c == 0) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        t->setItem(r, c, item);
    }
}

QPushButton *button(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

QDoubleSpinBox *number(const QString &name, double min, double max, double step, int decimals,
                       double value)
{
    auto *s = new QDoubleSpinBox;
    s->setObjectName(name);
    s->setLocale(platform::numberLocale());
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setDecimals(decimals);
    s->setValue(value);
    return s;
}

QSpinBox *whole(const QString &name, int min, int max, int value)
{
    auto *s = new QSpinBox;
    s->setObjectName(name);
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

} // namespace

Services Services::standard(toolcommon::Desktop &desktop)
{
    Services s;
    toolcommon::Desktop *service = &desktop;
    s.chooseVariedFile = [service](QWidget *parent, const QString &folder, const QString &filter,
                                   const QString &proposed) {
        return service->saveFileName(parent, QStringLiteral("Save file"),
                                     QDir(folder).filePath(proposed), filter);
    };
    s.start = [service](const QString &program, const QStringList &arguments,
                        const QString &folder) {
        return service->start(program, arguments, folder).started;
    };
    s.openUrl = [service](const QUrl &url) { return service->openLink(url); };
    s.browseHelpFile = [service](QWidget *parent) {
        return service->openFileName(parent, QStringLiteral("Open"), QString(),
                                     QStringLiteral("Help files (*.html *.htm)"));
    };
    s.showModal = [](QDialog &dialog) { return dialog.exec(); };
    s.askText = [](QWidget *parent, const QString &title, const QString &prompt,
                   const QString &proposed) {
        return QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, proposed);
    };
    return s;
}

MainWindow::MainWindow(Settings &settings, platform::SettingsStore &store, Services services,
                       toolcommon::Desktop *handed)
    : toolcommon::MainFormWindow(handed), m_settings(settings), m_store(store),
      m_services(std::move(services))
{
    const Services standard = Services::standard(desktop());
    if (!m_services.chooseVariedFile)
        m_services.chooseVariedFile = standard.chooseVariedFile;
    if (!m_services.start)
        m_services.start = standard.start;
    if (!m_services.openUrl)
        m_services.openUrl = standard.openUrl;
    if (!m_services.browseHelpFile)
        m_services.browseHelpFile = standard.browseHelpFile;
    if (!m_services.showModal)
        m_services.showModal = standard.showModal;
    if (!m_services.askText)
        m_services.askText = standard.askText;
    setObjectName(QStringLiteral("castivMainWindow"));
    if (m_settings.common.ProgramFolder.isEmpty())
        m_settings.common.ProgramFolder = platform::programFolder();
    m_helpFile = QDir(m_settings.common.ProgramFolder).filePath(QStringLiteral("Castiv.html"));
    if (!m_settings.common.SkinName.isEmpty())
        LoadSkin(m_settings.common.SkinName);
    setWindowTitle(QStringLiteral("KAVEL Sensitivity Analysis Version ") +
                   versionInfo().FileVersion);
    resize(775, 565);
    buildMenus();

    m_outer = new QStackedWidget;
    auto *home = new QWidget;
    auto *homeLayout = new QVBoxLayout(home);
    auto *title = new QLabel(QStringLiteral("Sensitivity Analysis Tool"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    QPushButton *beginButton = button(QStringLiteral("Click to Begin"), QStringLiteral("begin"));
    homeLayout->addStretch();
    homeLayout->addWidget(title);
    homeLayout->addWidget(beginButton, 0, Qt::AlignCenter);
    homeLayout->addStretch();
    connect(beginButton, &QPushButton::clicked, this, &MainWindow::begin);
    m_outer->addWidget(home);

    auto *work = new QSplitter;
    m_categories = new QTreeWidget;
    m_categories->setObjectName(QStringLiteral("categoryTree"));
    m_categories->setHeaderHidden(true);
    std::map<QString, QTreeWidgetItem *> nodes;
    for (const Category &c : kCategories) {
        QTreeWidgetItem *parent = c.parent ? nodes[QLatin1String(c.parent)] : nullptr;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_categories);
        item->setText(0, QLatin1String(c.node));
        nodes[QLatin1String(c.node)] = item;
    }
    m_categories->expandAll();
    connect(m_categories, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showCategory(item->text(0)); });
    work->addWidget(m_categories);
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(new QLabel(QStringLiteral("Sensitivity Analysis Tool")));
    m_pages->addWidget(buildTreatmentsPage());
    m_pages->addWidget(buildCultivarsPage());
    m_pages->addWidget(buildAnalysisPage());
    m_source = new QPlainTextEdit;
    m_source->setObjectName(QStringLiteral("sourceView"));
    m_source->setReadOnly(true);
    m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_source->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_pages->addWidget(m_source);
    m_properties = table(QStringLiteral("propertiesList"),
                         {QStringLiteral("Parameter"), QStringLiteral("Setting")});
    m_pages->addWidget(m_properties);
    m_pages->addWidget(buildSoilsPage());
    m_pages->addWidget(buildPlantingPage());
    m_pages->addWidget(buildGeneticsPage());
    m_pages->addWidget(buildWeatherPage());
    work->addWidget(m_pages);
    work->setStretchFactor(1, 1);
    m_outer->addWidget(work);
    setCentralWidget(m_outer);
    // The status bar's text panel shows the hint of the menu item or control under the mouse.
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("statusText"));
    statusBar()->addWidget(m_status, 1);

    platform::Status crops = loadCrops(m_settings.common.SuiteFolder, m_store, m_cropRows);
    if (!crops)
        message(crops.message);
    for (const Crop &c : m_cropRows)
        m_crops->addItem(c.listName);
    connect(m_crops, &QComboBox::activated, this, &MainWindow::chooseCrop);
}

MainWindow::~MainWindow()
{
    if (m_model && m_model->state() != QProcess::NotRunning) {
        // The model runs on without us; it only must not be tied to this window's object.
        m_model->disconnect();
        m_model.release()->setParent(nullptr);
    }
}

toolcommon::VersionInfo MainWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(toolName(), QStringLiteral("Sensitivity Analysis"));
}

void MainWindow::buildMenus()
{
    auto add = [this](QMenu *menu, const QString &text, const QString &name, const QString &hint,
                      auto slot) {
        QAction *a = menu->addAction(text, this, slot);
        a->setObjectName(name);
        a->setStatusTip(hint);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Setup .."), QStringLiteral("setupAction"),
        QStringLiteral("Folders, files and settings of the program"), &MainWindow::showSetup);
    add(file, QStringLiteral("&Print"), QStringLiteral("printAction"),
        QStringLiteral("Print a file"), &MainWindow::printFile);
    file->addSeparator();
    add(file, QStringLiteral("E&xit"), QStringLiteral("exitAction"),
        QStringLiteral("Close the program"), &QWidget::close);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), QStringLiteral("helpContentsAction"),
        QStringLiteral("Help contents"), [this] { showHelp(toolcommon::HelpViewer::ContentsTab); });
    add(help, QStringLiteral("&Find Help On .."), QStringLiteral("helpFindAction"),
        QStringLiteral("Help index"), [this] { showHelp(toolcommon::HelpViewer::IndexTab); });
    add(help, QStringLiteral("&Search Help for .."), QStringLiteral("helpSearchAction"),
        QStringLiteral("Search the help"), [this] { showHelp(toolcommon::HelpViewer::SearchTab); });
    add(help, QStringLiteral("&Report a problem"), QStringLiteral("reportProblemAction"),
        QStringLiteral("Write to the support contact"), &MainWindow::reportProblem);
    add(help, QStringLiteral("&About..."), QStringLiteral("aboutAction"),
        QStringLiteral("Version and credits"), &MainWindow::showAbout);
}

int MainWindow::showModal(QDialog &dialog)
{
    // The client area is dimmed while a dialog is up.
    QWidget shade(centralWidget());
    shade.setObjectName(QStringLiteral("dimmedClientArea"));
    shade.setAttribute(Qt::WA_TransparentForMouseEvents);
    shade.setAttribute(Qt::WA_StyledBackground);
    shade.setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 70);"));
    shade.setGeometry(centralWidget()->rect());
    shade.show();
    return m_services.showModal(dialog);
}

void MainWindow::showSetup()
{
    toolcommon::SetupDialog setup(*this, setupBindings(m_settings), desktop(), this);
    showModal(setup);
}

void MainWindow::showAbout()
{
    toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                               toolcommon::AboutVariant::Standard, this);
    showModal(about);
}

void MainWindow::printFile()
{
    printCommand.run(this, desktop(),
                     [this](quint32 code, const QString &file) { HandleError(code, file); });
}

void MainWindow::reportProblem()
{
    const QUrl link = toolcommon::problemReportLink(m_settings.common.EMailContact, toolName(),
                                                    toolcommon::defaultSupportFirstName());
    HandleError(toolcommon::openResultCode(m_services.openUrl(link), link.toString()),
                link.toString());
}

void MainWindow::showHelp(int tab)
{
    if (!m_help)
        m_help = new toolcommon::HelpViewer(this);
    while (!m_help->load(m_helpFile)) {
        // A help file that cannot be opened may be looked for elsewhere.
        if (showMessage(toolcommon::MessageKind::Error,
                        QStringLiteral("There was an error accessing ") + m_helpFile +
                            QStringLiteral(". Browse to the file?"),
                        toolcommon::ButtonYes | toolcommon::ButtonNo) !=
            toolcommon::MessageResultYes)
            return;
        const QString chosen = m_services.browseHelpFile(this);
        if (chosen.isEmpty())
            return;
        m_helpFile = chosen;
    }
    m_help->showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    m_help->show();
    m_help->raise();
}

void MainWindow::selectControlLevel()
{
    toolcommon::ControlLevelsDialog levels(this);
    levels.setControlFile(
        QDir(m_settings.common.SuiteFolder).filePath(QStringLiteral("Rovanta045.CTR")));
    showModal(levels);
}

QWidget *MainWindow::buildTreatmentsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_crops = new QComboBox;
    m_crops->setObjectName(QStringLiteral("cropList"));
    layout->addWidget(new QLabel(QStringLiteral("Select A Crop")));
    layout->addWidget(m_crops);
    m_experiments = new QTreeWidget;
    m_experiments->setObjectName(QStringLiteral("experimentTree"));
    m_experiments->setHeaderLabel(QStringLiteral("Experiments"));
    layout->addWidget(m_experiments, 1);
    // Ticks cascade from a node to its children.
    connect(m_experiments, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        const QSignalBlocker block(m_experiments);
        for (int i = 0; i < item->childCount(); ++i) {
            item->child(i)->setCheckState(0, item->checkState(0));
            for (int j = 0; j < item->child(i)->childCount(); ++j)
                item->child(i)->child(j)->setCheckState(0, item->checkState(0));
        }
    });
    connect(m_experiments, &QTreeWidget::itemClicked, this, &MainWindow::experimentClicked);
    return page;
}

QWidget *MainWindow::buildCultivarsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Cultivar Selection")));
    m_cultivars = table(
        QStringLiteral("cultivarList"),
        {QStringLiteral("Entry"), QStringLiteral("Variety"), QStringLiteral("Ecotype")}, true);
    layout->addWidget(m_cultivars, 1);
    QPushButton *go = button(QStringLiteral("Go"), QStringLiteral("cultivarGo"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goCultivars);
    layout->addWidget(go, 0, Qt::AlignRight);
    return page;
}

QWidget *MainWindow::buildSoilsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Soil Selection")));
    m_soils = table(
        QStringLiteral("soilList"),
        {QStringLiteral("Profile"), QStringLiteral("Description"), QStringLiteral("File Name")},
        true);
    layout->addWidget(m_soils, 1);
    QPushButton *go = button(QStringLiteral("Go"), QStringLiteral("soilGo"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goSoils);
    layout->addWidget(go, 0, Qt::AlignRight);
    return page;
}

QWidget *MainWindow::buildWeatherPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Weather Selection")));
    m_weather = table(
        QStringLiteral("weatherList"),
        {QStringLiteral("Station"), QStringLiteral("Location"), QStringLiteral("Filename")}, true);
    layout->addWidget(m_weather, 1);
    QPushButton *go = button(QStringLiteral("Go"), QStringLiteral("weatherGo"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goWeather);
    layout->addWidget(go, 0, Qt::AlignRight);
    return page;
}

QWidget *MainWindow::buildPlantingPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_startDate = new QDateEdit;
    m_startDate->setObjectName(QStringLiteral("startingDate"));
    m_startDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_dateStep = whole(QStringLiteral("dateIncrement"), 1, 100, 1);
    m_dateIterations = whole(QStringLiteral("dateIterations"), 1, 364, 1);
    m_startPop = number(QStringLiteral("startingPopulation"), 0, 9999, 0.1, 1, 0);
    m_popStep = number(QStringLiteral("populationIncrement"), 0.1, 100, 0.1, 1, 0.1);
    m_popIterations = whole(QStringLiteral("populationIterations"), 1, 364, 1);
    m_startDepth = number(QStringLiteral("startingDepth"), 0, 9999, 0.1, 1, 0);
    m_depthStep = number(QStringLiteral("depthIncrement"), 1, 100, 0.1, 1, 1);
    m_depthIterations = whole(QStringLiteral("depthIterations"), 1, 364, 1);
    m_startRow = number(QStringLiteral("startingWidth"), 0, 9999, 0.1, 1, 0);
    m_rowStep = whole(QStringLiteral("rowIncrement"), 1, 100, 1);
    m_rowIterations = whole(QStringLiteral("rowIterations"), 1, 364, 1);
    const struct {
        const char *title, *startLabel, *stepLabel;
        QWidget *start, *step, *iterations;
        const char *go;
        bool (MainWindow::*slot)();
    } rows[] = {
        {"Planting Date", "Starting Date", "Increment (days)", m_startDate, m_dateStep,
         m_dateIterations, "plantingDateGo", &MainWindow::goPlantingDate},
        {"Plant Population", "Starting Population", "Increment (P/m2)", m_startPop, m_popStep,
         m_popIterations, "populationGo", &MainWindow::goPopulation},
        {"Planting Depth", "Starting Depth", "Increment (cm)", m_startDepth, m_depthStep,
         m_depthIterations, "depthGo", &MainWindow::goDepth},
        {"Row Spacing", "Starting Width", "Increment (cm)", m_startRow, m_rowStep, m_rowIterations,
         "rowSpacingGo", &MainWindow::goRowSpacing},
    };
    for (const auto &row : rows) {
        auto *box = new QGroupBox(QLatin1String(row.title));
        auto *grid = new QGridLayout(box);
        const QString labels[] = {QLatin1String(row.startLabel), QLatin1String(row.stepLabel),
                                  QStringLiteral("Iterations")};
        QWidget *fields[] = {row.start, row.step, row.iterations};
        for (int c = 0; c < 3; ++c) {
            grid->addWidget(new QLabel(labels[c]), 0, c);
            grid->addWidget(fields[c], 1, c);
        }
        QPushButton *go = button(QStringLiteral("Go"), QLatin1String(row.go));
        connect(go, &QPushButton::clicked, this, row.slot);
        grid->addWidget(go, 1, 3);
        layout->addWidget(box);
    }
    layout->addStretch();
    return page;
}

QWidget *MainWindow::buildGeneticsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_cultivarFileLabel = new QLabel(QStringLiteral("Cultivar file : "));
    m_cultivarFileLabel->setObjectName(QStringLiteral("cultivarFileLabel"));
    layout->addWidget(m_cultivarFileLabel);
    layout->addWidget(new QLabel(QStringLiteral("Cultivar Information")));
    m_coefficientTable = table(QStringLiteral("coefficientTable"), {});
    layout->addWidget(m_coefficientTable, 1);
    auto *row = new QHBoxLayout;
    auto *lists = new QFormLayout;
    m_coefficientList = new QListWidget;
    m_coefficientList->setObjectName(QStringLiteral("coefficientList"));
    m_templateList = new QListWidget;
    m_templateList->setObjectName(QStringLiteral("templateList"));
    lists->addRow(QStringLiteral("Coefficient"), m_coefficientList);
    lists->addRow(QStringLiteral("Template cultivar"), m_templateList);
    row->addLayout(lists, 1);
    auto *fields = new QFormLayout;
    m_startCoef = number(QStringLiteral("startingValue"), 0.0001, 1500, 1, 2, 1);
    m_coefStep = number(QStringLiteral("coefficientIncrement"), 0.0001, 100, 1, 2, 1);
    m_coefIterations = whole(QStringLiteral("coefficientIterations"), 1, 364, 1);
    m_decimals = whole(QStringLiteral("decimals"), 1, 4, 2);
    fields->addRow(QStringLiteral("Starting Value"), m_startCoef);
    fields->addRow(QStringLiteral("Increment"), m_coefStep);
    fields->addRow(QStringLiteral("Iterations"), m_coefIterations);
    fields->addRow(QStringLiteral("Dec."), m_decimals);
    QPushButton *go = button(QStringLiteral("Go"), QStringLiteral("coefficientGo"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goCoefficient);
    fields->addRow(go);
    row->addLayout(fields);
    layout->addLayout(row);
    connect(m_coefficientList, &QListWidget::currentRowChanged, this,
            &MainWindow::coefficientChanged);
    connect(m_templateList, &QListWidget::currentRowChanged, this, &MainWindow::coefficientChanged);
    connect(m_decimals, &QSpinBox::valueChanged, this, [this](int d) {
        m_startCoef->setDecimals(d);
        m_coefStep->setDecimals(d);
    });
    return page;
}

QWidget *MainWindow::buildAnalysisPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Selected Levels")));
    m_levels =
        table(QStringLiteral("selectedLevels"), {QStringLiteral("Lvl"), QStringLiteral("Value")});
    layout->addWidget(m_levels, 1);
    layout->addWidget(new QLabel(QStringLiteral("Selected Treatments")));
    m_selected =
        table(QStringLiteral("selectedTreatments"),
              {QStringLiteral("Trt"), QStringLiteral("Treatment"), QStringLiteral("Experiment")});
    layout->addWidget(m_selected, 1);
    m_copyObserved = new QCheckBox(QStringLiteral("Copy experimental data"));
    m_copyObserved->setObjectName(QStringLiteral("copyObserved"));
    m_copyObserved->setChecked(true);
    m_useControl = new QCheckBox(QStringLiteral("Use Control Options"));
    m_useControl->setObjectName(QStringLiteral("useControlOptions"));
    auto *buttons = new QHBoxLayout;
    m_create = button(QStringLiteral(" Create Exp  "), QStringLiteral("createExp"));
    m_view = button(QStringLiteral(" View Exp. "), QStringLiteral("viewExp"));
    m_run = button(QStringLiteral(" Run Model   "), QStringLiteral("runModel"));
    m_graph = button(QStringLiteral("Graph        "), QStringLiteral("graph"));
    m_ignore = button(QStringLiteral("Ignore Experimental Data"), QStringLiteral("ignoreObserved"));
    m_ctrLevel = button(QStringLiteral("Select CTR Level"), QStringLiteral("ctrLevel"));
    for (QWidget *w : {static_cast<QWidget *>(m_copyObserved), static_cast<QWidget *>(m_create),
                       static_cast<QWidget *>(m_view), static_cast<QWidget *>(m_run),
                       static_cast<QWidget *>(m_graph), static_cast<QWidget *>(m_ignore),
                       static_cast<QWidget *>(m_useControl), static_cast<QWidget *>(m_ctrLevel)})
        buttons->addWidget(w);
    layout->addLayout(buttons);
    connect(m_create, &QPushButton::clicked, this, &MainWindow::createExperiment);
    connect(m_view, &QPushButton::clicked, this, &MainWindow::viewExperiment);
    connect(m_run, &QPushButton::clicked, this, &MainWindow::runModel);
    connect(m_graph, &QPushButton::clicked, this, &MainWindow::showOutputs);
    connect(m_ignore, &QPushButton::clicked, this, &MainWindow::ignoreObserved);
    connect(m_useControl, &QCheckBox::toggled, m_ctrLevel, &QWidget::setVisible);
    connect(m_ctrLevel, &QPushButton::clicked, this, &MainWindow::selectControlLevel);
    m_ctrLevel->hide();
    setRunButtonsVisible(false);
    return page;
}

QString MainWindow::currentPage() const
{
    if (m_outer->currentIndex() == 0)
        return QStringLiteral("Default");
    return QLatin1String(kPageNames[m_pages->currentIndex()]);
}

QString MainWindow::runStatus() const
{
    return m_runStatus;
}

void MainWindow::message(const QString &text)
{
    toolcommon::showInformation(this, text);
}

void MainWindow::begin()
{
    m_outer->setCurrentIndex(1);
    m_pages->setCurrentIndex(1);
    const QList<QTreeWidgetItem *> found = m_categories->findItems(
        QStringLiteral("Experiments"), Qt::MatchFixedString | Qt::MatchRecursive);
    if (found.isEmpty()) {
        message(QStringLiteral("The node was not found."));
        return;
    }
    m_categories->setCurrentItem(found.first());
    if (m_crops->count() > 0) {
        int index = 0;
        for (int i = 0; i < int(m_cropRows.size()); ++i) {
            const QString name = m_cropRows[size_t(i)].name.trimmed();
            if (!m_startingCrop.isEmpty() && !name.isEmpty() &&
                (m_startingCrop.compare(name, Qt::CaseInsensitive) == 0 ||
                 m_startingCrop.compare(m_cropRows[size_t(i)].listName.trimmed(),
                                        Qt::CaseInsensitive) == 0)) {
                index = i;
                break;
            }
        }
        m_crops->setCurrentIndex(index);
        chooseCrop(index);
    }
}

void MainWindow::setStartingCrop(const QString &experimentTable)
{
    QString crop = experimentTable.trimmed();
    if (crop.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
        crop.chop(4);
    m_startingCrop = crop.trimmed();
}

void MainWindow::showCategory(const QString &node)
{
    for (const Category &c : kCategories)
        if (node == QLatin1String(c.node) && c.page >= 0) {
            if (c.page == 9)
                fillWeather();
            m_pages->setCurrentIndex(c.page);
        }
}

void MainWindow::chooseCrop(int index)
{
    if (index < 0 || index >= int(m_cropRows.size()))
        return;
    const Crop &crop = m_cropRows[size_t(index)];
    m_experiments->clear();
    const QString driveRoot = platform::driveRoot(m_settings.common.SuiteFolder);
    if (!QFileInfo::exists(m_settings.common.ProfilePath)) {
        message(QStringLiteral("The file ") + m_settings.common.ProfilePath +
                QStringLiteral(" was not found. Default directories are being used.\n"
                               "Please construct this file before continuing"));
        return;
    }
    cropPaths(m_settings.common.ProfilePath, crop, driveRoot, m_paths);
    TreeFill fill;
    toolcommon::runWithProgress(
        this, QStringLiteral("Reading experiments"), [&](platform::Feedback &feedback) {
            fill = listExperiments(m_paths.dataFolder, crop.code, &feedback);
            return platform::Status{};
        });
    for (const platform::Notice &n : fill.problems)
        m_status->setText(n.where.describe().isEmpty() ? n.text : n.where.describe());
    if (fill.experiments.empty())
        return;
    const QSignalBlocker block(m_experiments);
    auto *root = new QTreeWidgetItem(m_experiments, {crop.name.trimmed()});
    root->setCheckState(0, Qt::Unchecked);
    for (const ExperimentNode &e : fill.experiments) {
        auto *file = new QTreeWidgetItem(root, {e.path});
        file->setCheckState(0, Qt::Unchecked);
        for (const ostrel::expread::OutlineTreatment &t : e.treatments) {
            auto *item = new QTreeWidgetItem(file, {t.name});
            item->setData(0, Qt::UserRole, t.number);
            item->setCheckState(0, Qt::Unchecked);
        }
    }
    root->setExpanded(true);
}

void MainWindow::experimentClicked(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return; // the crop node names no experiment
    const QString path = item->parent()->parent() ? item->parent()->text(0) : item->text(0);
    m_source->clear();
    const int row = m_crops->currentIndex();
    if (row < 0 || row >= int(m_cropRows.size()))
        return;
    const Crop &crop = m_cropRows[size_t(row)];
    std::vector<std::string> lines;
    ExperimentDefaults defaults;
    if (platform::readTextLines(path, lines).ok) {
        QStringList text;
        for (const std::string &l : lines)
            text << QString::fromLatin1(l.data(), qsizetype(l.size()));
        m_source->setPlainText(text.join(QLatin1Char('\n')));
        defaults = experimentDefaults(ostrel::expread::readOutline(lines, path));
        if (defaults.date.isValid())
            m_startDate->setDate(defaults.date);
        if (defaults.population)
            m_startPop->setValue(*defaults.population);
        if (defaults.rowSpacing)
            m_startRow->setValue(*defaults.rowSpacing);
        if (defaults.depth)
            m_startDepth->setValue(*defaults.depth);
        if (!defaults.problems.empty())
            m_status->setText(defaults.problems.message(1));
    }
    m_cultivarFiles =
        cultivarfile::cultivarFileNames(m_paths.genotypeFolder, crop.code, m_paths.modelCommand);
    m_properties->setRowCount(0);
    const QStringList rows[] = {
        {QStringLiteral("Crop"), crop.name},
        {QStringLiteral("Extension"), crop.mask()},
        {QStringLiteral("Command Line"), m_paths.modelCommand},
        {QStringLiteral("Directory"), m_paths.dataFolder},
        {QStringLiteral("Model"), cultivarfile::modelName(m_paths.modelCommand)},
        {QStringLiteral("Genotype Directory"), m_paths.genotypeFolder},
        {QStringLiteral("Cultivar file"), m_cultivarFiles.cultivar},
        {QStringLiteral("Species file"), m_cultivarFiles.species},
        {QStringLiteral("Ecotype file"), m_cultivarFiles.ecotype},
        {QStringLiteral("Soil Directory"), m_paths.soilFolder},
        {QStringLiteral("Weather Directory"), m_paths.weatherFolder},
    };
    for (const QStringList &r : rows)
        addRow(m_properties, r);
    // Cultivars, coefficients and templates of the crop's cultivar file.
    std::vector<std::string> cul;
    platform::readTextLines(m_cultivarFiles.cultivar, cul);
    m_cultivars->setRowCount(0);
    for (const cultivarfile::CultivarEntry &c : cultivarfile::readCultivarList(cul))
        addRow(m_cultivars, {c.id, c.name, c.ecotype}, true);
    m_coefficients = cultivarfile::readCoefficientTable(
        cul, defaults.templateKey, QFileInfo(m_cultivarFiles.cultivar).fileName());
    if (!m_coefficients.problems.empty())
        m_status->setText(m_coefficients.problems.message(1));
    m_cultivarFileLabel->setText(QStringLiteral("Cultivar file : ") + m_cultivarFiles.cultivar);
    m_coefficientTable->clear();
    m_coefficientTable->setColumnCount(3 + int(m_coefficients.coefficients.size()));
    m_coefficientTable->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("Var #"), QStringLiteral("Varname"), QStringLiteral("Eco #")} +
        m_coefficients.coefficients);
    m_coefficientTable->setRowCount(0);
    for (const cultivarfile::CultivarRow &r : m_coefficients.rows)
        addRow(m_coefficientTable, QStringList{r.id, r.name, r.ecotype} + r.values);
    {
        const QSignalBlocker a(m_coefficientList), b(m_templateList);
        m_coefficientList->clear();
        m_coefficientList->addItems(m_coefficients.coefficients);
        m_templateList->clear();
        m_templateList->addItems(m_coefficients.templates);
        m_coefficientList->setCurrentRow(m_coefficients.coefficients.isEmpty() ? -1 : 0);
        m_templateList->setCurrentRow(m_coefficients.templateIndex >= 0
                                          ? m_coefficients.templateIndex
                                          : (m_coefficients.templates.isEmpty() ? -1 : 0));
    }
    coefficientChanged();
    fillSoils();
}

void MainWindow::coefficientChanged()
{
    if (const std::optional<double> v =
            m_coefficients.number(m_templateList->currentRow(), m_coefficientList->currentRow()))
        m_startCoef->setValue(*v);
}

void MainWindow::fillSoils()
{
    if (m_soilsFilled)
        return;
    m_soilsFilled = true;
    platform::Notices problems;
    m_soils->setRowCount(0);
    for (const SoilEntry &s : soilProfiles(m_paths.soilFolder, problems))
        addRow(m_soils, {s.profile, s.description, s.fileName}, true);
}

void MainWindow::fillWeather()
{
    if (m_weatherFilled || !QFileInfo(m_paths.weatherFolder).isDir())
        return;
    m_weatherFilled = true;
    platform::Notices problems;
    std::vector<WeatherEntry> files;
    toolcommon::runWithProgress(
        this, QStringLiteral("Reading weather files"), [&](platform::Feedback &feedback) {
            files = weatherFiles(m_paths.weatherFolder, problems, &feedback);
            return platform::Status{};
        });
    m_weather->setRowCount(0);
    for (const WeatherEntry &w : files)
        addRow(m_weather, {w.station, w.location, w.fileName}, true);
}

bool MainWindow::fillSelectedTreatments()
{
    m_selected->setRowCount(0);
    for (int i = 0; i < m_experiments->topLevelItemCount(); ++i) {
        QTreeWidgetItem *crop = m_experiments->topLevelItem(i);
        for (int f = 0; f < crop->childCount(); ++f)
            for (int t = 0; t < crop->child(f)->childCount(); ++t) {
                QTreeWidgetItem *item = crop->child(f)->child(t);
                if (item->checkState(0) == Qt::Checked)
                    addRow(m_selected, {item->data(0, Qt::UserRole).toString(), item->text(0),
                                        QFileInfo(crop->child(f)->text(0)).fileName()});
            }
    }
    if (m_selected->rowCount() == 0) {
        message(QStringLiteral("No treatments were selected."));
        return false;
    }
    return true;
}

bool MainWindow::finishGo(const Levels &levels, VariedFactor factor, bool treatmentsFirst)
{
    m_levels->setRowCount(0);
    m_selected->setRowCount(0);
    if (treatmentsFirst && !fillSelectedTreatments())
        return false;
    if (!levels.status) {
        message(levels.status.message);
        return false;
    }
    for (int i = 0; i < levels.texts.size(); ++i)
        addRow(m_levels, {QString::number(i + 1), levels.texts[i]});
    if (!treatmentsFirst && !fillSelectedTreatments())
        return false;
    setRunButtonsVisible(false);
    m_ignore->setVisible(false);
    m_pages->setCurrentIndex(3);
    m_factor = factor;
    return true;
}

namespace
{
QStringList checkedRows(QTableWidget *t, const std::function<QString(int)> &text)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->checkState() == Qt::Checked)
            out << text(r);
    return out;
}
} // namespace

bool MainWindow::goCultivars()
{
    Levels l;
    l.texts = checkedRows(m_cultivars, [this](int r) {
        return cultivarLevel(m_cultivars->item(r, 0)->text(), m_cultivars->item(r, 1)->text());
    });
    if (l.texts.isEmpty()) {
        m_levels->setRowCount(0);
        if (!fillSelectedTreatments())
            return false;
        message(QStringLiteral("No cultivars were selected."));
        return false;
    }
    return finishGo(l, VariedFactor::Cultivar, true);
}

bool MainWindow::goSoils()
{
    Levels l;
    l.texts = checkedRows(m_soils, [this](int r) {
        return soilLevel(m_soils->item(r, 0)->text(), m_soils->item(r, 1)->text());
    });
    if (l.texts.isEmpty()) {
        message(QStringLiteral("No soils were selected."));
        return false;
    }
    return finishGo(l, VariedFactor::Soil, false);
}

bool MainWindow::goWeather()
{
    Levels l;
    l.texts = checkedRows(m_weather, [this](int r) {
        return weatherLevel(m_weather->item(r, 0)->text(), m_weather->item(r, 2)->text());
    });
    if (l.texts.isEmpty()) {
        message(QStringLiteral("No weather files were selected."));
        return false;
    }
    return finishGo(l, VariedFactor::WeatherStation, false);
}

bool MainWindow::goPlantingDate()
{
    return finishGo(
        plantingDateLevels(m_startDate->date(), m_dateStep->value(), m_dateIterations->value()),
        VariedFactor::PlantingDate, false);
}

bool MainWindow::goPopulation()
{
    return finishGo(
        populationLevels(m_startPop->value(), m_popStep->value(), m_popIterations->value()),
        VariedFactor::PlantPopulation, false);
}

bool MainWindow::goDepth()
{
    return finishGo(
        depthLevels(m_startDepth->value(), m_depthStep->value(), m_depthIterations->value()),
        VariedFactor::PlantingDepth, false);
}

bool MainWindow::goRowSpacing()
{
    return finishGo(
        rowSpacingLevels(m_startRow->value(), m_rowStep->value(), m_rowIterations->value()),
        VariedFactor::RowSpacing, false);
}

bool MainWindow::goCoefficient()
{
    const QString coefficient =
        m_coefficientList->currentItem() ? m_coefficientList->currentItem()->text() : QString();
    return finishGo(coefficientLevels(m_startCoef->value(), m_coefStep->value(),
                                      m_coefIterations->value(), m_decimals->value(), coefficient),
                    VariedFactor::Coefficient, false);
}

void MainWindow::setRunButtonsVisible(bool visible)
{
    for (QPushButton *b : {m_view, m_run, m_graph, m_ignore})
        b->setVisible(visible);
}

void MainWindow::createExperiment()
{
    if (m_selected->rowCount() == 0 || m_levels->rowCount() == 0) {
        message(QStringLiteral("No treatments were selected."));
        return;
    }
    const int row = m_crops->currentIndex();
    const Crop crop = row >= 0 && row < int(m_cropRows.size()) ? m_cropRows[size_t(row)] : Crop{};
    VariedRequest r;
    r.dataFolder = m_paths.dataFolder;
    r.factor = m_factor;
    for (int i = 0; i < m_levels->rowCount(); ++i)
        r.levels << m_levels->item(i, 1)->text();
    for (int i = 0; i < m_selected->rowCount(); ++i)
        r.treatments.push_back({m_selected->item(i, 0)->text().toInt(),
                                m_selected->item(i, 1)->text(), m_selected->item(i, 2)->text()});
    const QString source = sourceExperimentPath(r);
    const QString ext = QFileInfo(source).suffix();
    const QString chosen = m_services.chooseVariedFile(
        this, m_settings.workFolder,
        crop.name.trimmed() + QStringLiteral(" Experimental files (*.") + ext + QLatin1Char(')'),
        QFileInfo(source).fileName());
    if (chosen.isEmpty())
        return;
    r.targetPath = chosen;
    r.cropCode = crop.code.toUpper();
    r.builderFolder = QDir(m_settings.common.SuiteFolder).filePath(QStringLiteral("Tools/Ostrel"));
    r.copyObservedData = m_copyObserved->isChecked();
    r.cultivarFile = m_cultivarFiles.cultivar;
    r.coefficient =
        m_coefficientList->currentItem() ? m_coefficientList->currentItem()->text() : QString();
    r.templateId =
        m_templateList->currentItem() ? m_templateList->currentItem()->text().left(6) : QString();
    const QString temporary = temporaryCultivarPath(r);
    if (!r.cultivarFile.isEmpty() && QFileInfo::exists(temporary) &&
        QFileInfo(temporary).canonicalFilePath() != QFileInfo(r.cultivarFile).canonicalFilePath() &&
        toolcommon::messageBox(this, QMessageBox::Question,
                               QStringLiteral("Delete the temporary cultivar file ") +
                                   QDir::toNativeSeparators(temporary) + QLatin1Char('?'),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes)
        QFile::remove(temporary);
    VariedResult result;
    toolcommon::runWithProgress(this, QStringLiteral("Writing the varied experiment"),
                                [&](platform::Feedback &feedback) {
                                    result = writeVariedExperiment(r, &feedback);
                                    return platform::Status{};
                                });
    if (!result.status) {
        message(result.status.describe());
        return;
    }
    m_varied = result;
    m_variedPath = chosen;
    setRunButtonsVisible(true);
    m_status->setText(QStringLiteral("%1 treatments written to %2")
                          .arg(result.treatmentCount)
                          .arg(QDir::toNativeSeparators(chosen)));
}

void MainWindow::viewExperiment()
{
    if (QFileInfo::exists(m_variedPath))
        m_services.start(m_settings.common.TextEditor, {m_variedPath},
                         QFileInfo(m_variedPath).absolutePath());
}

void MainWindow::ignoreObserved()
{
    for (const QString &copy : m_varied.observedCopies)
        QFile::remove(copy);
    m_varied.observedCopies.clear();
}

void MainWindow::runModel()
{
    const int row = m_crops->currentIndex();
    if (row < 0 || row >= int(m_cropRows.size()) || m_variedPath.isEmpty())
        return;
    RunInput in;
    in.workFolder = m_settings.workFolder;
    in.cropName = m_cropRows[size_t(row)].name;
    in.modelCommand = m_paths.modelCommand;
    in.variedExperiment = m_variedPath;
    in.treatmentCount = m_varied.treatmentCount;
    in.useControlFile = m_useControl->isChecked();
    in.driveRoot = platform::driveRoot(m_settings.common.SuiteFolder);
    RunPlan plan;
    platform::Status st = prepareRun(in, plan);
    if (!st && plan.batchNotWritten) {
        // A batch file held by another program or a read-only name: another name may do.
        toolcommon::showWarning(this, st.message);
        const QString name = m_services
                                 .askText(this, QStringLiteral("Input New Batch file name"),
                                          QStringLiteral("Input"), in.batchName)
                                 .trimmed();
        if (name.isEmpty()) {
            message(QStringLiteral("Exiting the model run!"));
            return;
        }
        in.batchName = name;
        // The name stays a file of the work folder.
        const bool plainName = !name.contains(QLatin1Char('/')) &&
                               !name.contains(QLatin1Char('\\')) && name != QLatin1String("..");
        if (plainName)
            st = prepareRun(in, plan);
        if (!plainName || (!st && plan.batchNotWritten)) {
            message(QStringLiteral("Unable to create the file ") +
                    QDir::toNativeSeparators(QDir(in.workFolder).filePath(name)) +
                    QStringLiteral(".\nExiting the model run!"));
            return;
        }
    }
    if (!st) {
        message(st.message);
        return;
    }
    m_model = std::make_unique<QProcess>();
    m_model->setWorkingDirectory(plan.workingFolder);
    m_model->setProgram(plan.program);
    m_model->setArguments(plan.arguments);
    m_model->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(m_model.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus how) {
        m_runStatus = how == QProcess::NormalExit && code == 0
                          ? QStringLiteral("Model run finished.")
                          : QStringLiteral("Model run failed (exit code %1).").arg(code);
        m_status->setText(m_runStatus);
    });
    connect(m_model.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            m_runStatus = QStringLiteral("Model run failed: the model did not start.");
            m_status->setText(m_runStatus);
        }
    });
    m_runStatus =
        QStringLiteral("Running the model on %1 treatment(s)...").arg(m_varied.treatmentCount);
    m_status->setText(m_runStatus);
    m_model->start();
}

void MainWindow::showOutputs()
{
    QString folder = QFileInfo(m_variedPath).absolutePath();
    if (m_variedPath.isEmpty() || !QFileInfo(folder).isDir())
        folder = m_settings.workFolder;
    OutputBrowser browser(folder, m_settings.common.SuiteFolder, m_settings.graphProgram,
                          m_settings.common.TextEditor, m_services.start, this);
    showModal(browser);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    writeSettings(m_settings, m_store);
    toolcommon::MainFormWindow::closeEvent(event);
}

} // namespace castiv::ui
