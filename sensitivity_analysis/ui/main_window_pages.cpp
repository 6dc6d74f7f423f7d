// The window's pages: the experiment tree, the factor pages with their Go buttons, the
// genetic coefficients and the analysis page's lists and buttons.
#include "sensitivity_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/page_widgets.h"
#include "tool_common/ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace castiv::ui
{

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
    m_cultivars = makeList(
        QStringLiteral("cultivarList"),
        {QStringLiteral("Entry"), QStringLiteral("Variety"), QStringLiteral("Ecotype")}, true);
    layout->addWidget(m_cultivars, 1);
    QPushButton *go = makeButton(QStringLiteral("Go"), QStringLiteral("cultivarGo"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goCultivars);
    layout->addWidget(go, 0, Qt::AlignRight);
    return page;
}

QWidget *MainWindow::buildSoilsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Soil Selection")));
    m_soils = makeList(
        QStringLiteral("soilList"),
        {QStringLiteral("Profile"), QStringLiteral("Description"), QStringLiteral("File Name")},
        true);
    layout->addWidget(m_soils, 1);
    QPushButton *go = makeButton(QStringLiteral("Go"), QStringLiteral("soilGo"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goSoils);
    layout->addWidget(go, 0, Qt::AlignRight);
    return page;
}

QWidget *MainWindow::buildWeatherPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Weather Selection")));
    m_weather = makeList(
        QStringLiteral("weatherList"),
        {QStringLiteral("Station"), QStringLiteral("Location"), QStringLiteral("Filename")}, true);
    layout->addWidget(m_weather, 1);
    QPushButton *go = makeButton(QStringLiteral("Go"), QStringLiteral("weatherGo"));
    connect(go, &QPushButton::clicked, this, &MainWindow::goWeather);
    layout->addWidget(go, 0, Qt::AlignRight);
    return page;
}

QWidget *MainWindow::buildPlantingPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_startDate = new toolcommon::DateBox;
    m_startDate->setObjectName(QStringLiteral("startingDate"));
    m_startDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_dateStep = makeWholeBox(QStringLiteral("dateIncrement"), 1, 100, 1);
    m_dateIterations = makeWholeBox(QStringLiteral("dateIterations"), 1, 364, 1);
    m_startPop = makeNumberBox(QStringLiteral("startingPopulation"), 0, 9999, 0.1, 1, 0);
    m_popStep = makeNumberBox(QStringLiteral("populationIncrement"), 0.1, 100, 0.1, 1, 0.1);
    m_popIterations = makeWholeBox(QStringLiteral("populationIterations"), 1, 364, 1);
    m_startDepth = makeNumberBox(QStringLiteral("startingDepth"), 0, 9999, 0.1, 1, 0);
    m_depthStep = makeNumberBox(QStringLiteral("depthIncrement"), 1, 100, 0.1, 1, 1);
    m_depthIterations = makeWholeBox(QStringLiteral("depthIterations"), 1, 364, 1);
    m_startRow = makeNumberBox(QStringLiteral("startingWidth"), 0, 9999, 0.1, 1, 0);
    m_rowStep = makeWholeBox(QStringLiteral("rowIncrement"), 1, 100, 1);
    m_rowIterations = makeWholeBox(QStringLiteral("rowIterations"), 1, 364, 1);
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
        QPushButton *go = makeButton(QStringLiteral("Go"), QLatin1String(row.go));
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
    m_cultivarFileLabel = new QLabel(QStringLiteral("Culitvar file : "));
    m_cultivarFileLabel->setObjectName(QStringLiteral("cultivarFileLabel"));
    layout->addWidget(m_cultivarFileLabel);
    layout->addWidget(new QLabel(QStringLiteral("Cultivar Information")));
    m_coefficientTable = makeList(QStringLiteral("coefficientTable"), {});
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
    m_startCoef = makeNumberBox(QStringLiteral("startingValue"), 0.0001, 1500, 1, 2, 1);
    m_coefStep = makeNumberBox(QStringLiteral("coefficientIncrement"), 0.0001, 100, 1, 2, 1);
    m_coefIterations = makeWholeBox(QStringLiteral("coefficientIterations"), 1, 364, 1);
    m_decimals = makeWholeBox(QStringLiteral("decimals"), 1, 4, 2);
    fields->addRow(QStringLiteral("Starting Value"), m_startCoef);
    fields->addRow(QStringLiteral("Increment"), m_coefStep);
    fields->addRow(QStringLiteral("Iterations"), m_coefIterations);
    fields->addRow(QStringLiteral("Dec."), m_decimals);
    QPushButton *go = makeButton(QStringLiteral("Go"), QStringLiteral("coefficientGo"));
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
    m_levels = makeList(QStringLiteral("selectedLevels"),
                        {QStringLiteral("Lvl"), QStringLiteral("Value")});
    layout->addWidget(m_levels, 1);
    layout->addWidget(new QLabel(QStringLiteral("Selected Treatments")));
    m_selected = makeList(
        QStringLiteral("selectedTreatments"),
        {QStringLiteral("Trt"), QStringLiteral("Treatment"), QStringLiteral("Experiment")});
    layout->addWidget(m_selected, 1);
    m_copyObserved = new QCheckBox(QStringLiteral("Copy experimental data"));
    m_copyObserved->setObjectName(QStringLiteral("copyObserved"));
    m_copyObserved->setChecked(true);
    m_useControl = new QCheckBox(QStringLiteral("Use Control Options"));
    m_useControl->setObjectName(QStringLiteral("useControlOptions"));
    auto *buttons = new QHBoxLayout;
    m_create = makeButton(QStringLiteral(" Create Exp  "), QStringLiteral("createExp"));
    m_view = makeButton(QStringLiteral(" View Exp. "), QStringLiteral("viewExp"));
    m_run = makeButton(QStringLiteral(" Run Model   "), QStringLiteral("runModel"));
    m_graph = makeButton(QStringLiteral("Graph        "), QStringLiteral("graph"));
    m_ignore =
        makeButton(QStringLiteral("Ignore Experimental Data"), QStringLiteral("ignoreObserved"));
    m_ctrLevel = makeButton(QStringLiteral("Select CTR Level"), QStringLiteral("ctrLevel"));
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

} // namespace castiv::ui
