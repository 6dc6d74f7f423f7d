// The wizard window's pages and menus.
#include "calibration/ui/wizard_window.h"

#include "calibration/core/wizard/calculator_run.h"
#include "calibration/core/wizard/cultivar_batch.h"
#include "calibration/core/wizard/work_folder.h"
#include "calibration/ui/wizard_dialogs.h"
#include "calibration/ui/wizard_main.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/print_file.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace calibration::ui
{

namespace
{

QPushButton *button(const QString &text, const char *name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

QWidget *WizardWindow::buildOpenPage()
{
    auto *page = new QWidget;
    auto *title = new QLabel(m_names.program);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    auto *text = new QLabel(
        m_tool == wizard::Tool::Glue
            ? QStringLiteral("A utility for selecting experiments and treatments for cultivar "
                             "coefficient estimation. The GLUE procedure to estimate genetic "
                             "coefficients uses files that contain the cultivar coefficients and "
                             "their ranges, and the variance of model outputs.")
            : QStringLiteral("A utility for selecting experiments and treatments for cultivar "
                             "coefficient estimation. The calculator Morvit uses crop models to "
                             "determine cultivar trait coefficients from data reported for an "
                             "array of experiments."));
    text->setWordWrap(true);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("openPicture"));
    picture->setPixmap(QPixmap::fromImage(startPagePicture()));
    picture->setAlignment(Qt::AlignCenter);
    auto *startButton = button(QStringLiteral(" Start ") + m_names.program, "startButton");
    connect(startButton, &QPushButton::clicked, this, &WizardWindow::start);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(picture, 1);
    layout->addWidget(startButton, 0, Qt::AlignRight);
    return page;
}

QWidget *WizardWindow::buildModelPage()
{
    modelTabs = new QTabWidget;
    modelTabs->setObjectName(QStringLiteral("modelTabs"));

    auto *select = new QWidget;
    cropList = new QComboBox;
    cropList->setObjectName(QStringLiteral("cropList"));
    cultivarList = new QListWidget;
    cultivarList->setObjectName(QStringLiteral("cultivarList"));
    goButton = button(QStringLiteral("&Go !"), "goButton");
    auto *importButton = button(QStringLiteral("&Import V45 Batch File"), "importButton");
    auto *selectLayout = new QVBoxLayout(select);
    selectLayout->addWidget(new QLabel(QStringLiteral("Select a Crop")));
    selectLayout->addWidget(cropList);
    selectLayout->addWidget(new QLabel(QStringLiteral("Select a Cultivar to Calibrate")));
    selectLayout->addWidget(cultivarList, 1);
    auto *selectButtons = new QHBoxLayout;
    selectButtons->addWidget(importButton);
    selectButtons->addStretch(1);
    selectButtons->addWidget(goButton);
    selectLayout->addLayout(selectButtons);
    modelTabs->addTab(select, QStringLiteral("Select"));

    auto *existing = new QWidget;
    m_batchCaption = new QLabel;
    batchList = new QListWidget;
    batchList->setObjectName(QStringLiteral("batchList"));
    useBatchButton = button(QStringLiteral("Use the QW cultivar control file"), "useBatchButton");
    viewBatchButton =
        button(QStringLiteral("View the QW cultivar control file"), "viewBatchButton");
    auto *startOverExisting = button(QStringLiteral("&Start Over"), "startOverExisting");
    auto *existingLayout = new QVBoxLayout(existing);
    existingLayout->addWidget(m_batchCaption);
    existingLayout->addWidget(batchList, 1);
    auto *existingButtons = new QHBoxLayout;
    existingButtons->addWidget(useBatchButton);
    existingButtons->addWidget(viewBatchButton);
    existingButtons->addStretch(1);
    existingButtons->addWidget(startOverExisting);
    existingLayout->addLayout(existingButtons);
    modelTabs->addTab(existing, QStringLiteral("Existing Control Files (0)"));

    auto *folders = new QWidget;
    directoryList = new QListWidget;
    directoryList->setObjectName(QStringLiteral("directoryList"));
    auto *scan = button(QStringLiteral("Scan More Directories"), "scanButton");
    auto *refresh = button(QStringLiteral("Refresh Variety List"), "refreshButton");
    auto *foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(new QLabel(QStringLiteral("Data Directories")));
    foldersLayout->addWidget(directoryList, 1);
    auto *folderButtons = new QHBoxLayout;
    folderButtons->addWidget(scan);
    folderButtons->addWidget(refresh);
    folderButtons->addStretch(1);
    foldersLayout->addLayout(folderButtons);
    modelTabs->addTab(folders, QStringLiteral("Directories"));

    connect(cropList, &QComboBox::activated, this, &WizardWindow::cropChanged);
    connect(goButton, &QPushButton::clicked, this, &WizardWindow::buildTreatmentTree);
    connect(importButton, &QPushButton::clicked, this, &WizardWindow::importBatchFile);
    connect(batchList, &QListWidget::itemSelectionChanged, this, [this] {
        const bool chosen = batchList->currentItem() && batchList->currentItem()->isSelected();
        useBatchButton->setEnabled(chosen);
        viewBatchButton->setEnabled(chosen);
    });
    connect(useBatchButton, &QPushButton::clicked, this, &WizardWindow::useExistingBatch);
    connect(viewBatchButton, &QPushButton::clicked, this, &WizardWindow::viewExistingBatch);
    connect(startOverExisting, &QPushButton::clicked, this, &WizardWindow::startOver);
    connect(scan, &QPushButton::clicked, this, &WizardWindow::scanMoreDirectories);
    connect(refresh, &QPushButton::clicked, this, &WizardWindow::refreshVarieties);
    return modelTabs;
}

QWidget *WizardWindow::buildTreatmentPage()
{
    auto *group = new QGroupBox(QStringLiteral("Select Treatments to Include"));
    treatmentTree = new QTreeWidget;
    treatmentTree->setObjectName(QStringLiteral("treatmentTree"));
    treatmentTree->setHeaderHidden(true);
    auto *all = button(QStringLiteral(" Select &All"), "selectAllButton");
    auto *none = button(QStringLiteral(" &Unselect All"), "unselectAllButton");
    treatmentGo = button(QStringLiteral(" &Go"), "treatmentGo");
    treatmentGo->setEnabled(false);
    auto *backButton = button(QStringLiteral(" &Back"), "backButton");
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(treatmentTree, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch(1);
    buttons->addWidget(backButton);
    buttons->addWidget(treatmentGo);
    layout->addLayout(buttons);
    // Checks cascade from a file to its treatments; " &Go" needs a checked node.
    connect(treatmentTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        const QSignalBlocker block(treatmentTree);
        if (!item->parent())
            for (int i = 0; i < item->childCount(); ++i)
                item->child(i)->setCheckState(0, item->checkState(0));
        bool any = false;
        for (QTreeWidgetItemIterator it(treatmentTree); *it; ++it)
            any = any || (*it)->checkState(0) == Qt::Checked;
        treatmentGo->setEnabled(any);
    });
    connect(all, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(treatmentGo, &QPushButton::clicked, this, &WizardWindow::writeBatchFile);
    connect(backButton, &QPushButton::clicked, this, &WizardWindow::back);
    return group;
}

QWidget *WizardWindow::buildRunPage()
{
    runTabs = new QTabWidget;
    runTabs->setObjectName(QStringLiteral("runTabs"));
    auto *options = new QWidget;
    runButton = button(m_names.runCaption, "runButton");
    auto *startOverRun = button(QStringLiteral("&Start Over"), "startOverRun");
    auto *exploreButton = button(QStringLiteral("&Explore"), "exploreButton");
    auto *optionsLayout = new QVBoxLayout(options);
    auto *commands = new QHBoxLayout;
    commands->addWidget(runButton);
    commands->addWidget(startOverRun);
    commands->addWidget(exploreButton);
    commands->addStretch(1);
    optionsLayout->addLayout(commands);
    if (m_tool == wizard::Tool::Glue) {
        auto *parameters = new QGroupBox(QStringLiteral("Glue Parameters"));
        runsBox = new QSpinBox;
        runsBox->setObjectName(QStringLiteral("runsBox"));
        runsBox->setRange(1, 1000000);
        modeBox = new QComboBox;
        modeBox->setObjectName(QStringLiteral("modeBox"));
        modeBox->addItems({QStringLiteral("All parameters"), QStringLiteral("Phenology Parameters"),
                           QStringLiteral("Growth Parameters")});
        modeBox->setCurrentIndex(-1);
        auto *update = button(QStringLiteral("Update"), "updateButton");
        auto *readParameters = button(QStringLiteral("&GLUE Parameters"), "glueParametersButton");
        readParameters->setVisible(false);
        auto *p = new QHBoxLayout(parameters);
        p->addWidget(new QLabel(QStringLiteral("Runs")));
        p->addWidget(runsBox);
        p->addWidget(new QLabel(QStringLiteral("Mode")));
        p->addWidget(modeBox, 1);
        p->addWidget(update);
        p->addWidget(readParameters);
        auto *outputs = new QGroupBox(QStringLiteral("Glue Outputs"));
        coefficientsButton = button(QStringLiteral("Cultivar Coefficients"), "coefficientsButton");
        developmentButton = button(QStringLiteral("Development"), "developmentButton");
        developmentButton->setToolTip(QStringLiteral("Phenology related outputs"));
        growthButton = button(QStringLiteral("Growth and Yield"), "growthButton");
        growthButton->setToolTip(QStringLiteral("Growth and Yield related outputs"));
        for (QPushButton *b : {coefficientsButton, developmentButton, growthButton})
            b->setEnabled(false);
        auto *o = new QHBoxLayout(outputs);
        o->addWidget(coefficientsButton);
        o->addWidget(developmentButton);
        o->addWidget(growthButton);
        optionsLayout->addWidget(parameters);
        optionsLayout->addWidget(outputs);
        connect(update, &QPushButton::clicked, this, &WizardWindow::updateRunControl);
        connect(readParameters, &QPushButton::clicked, this, &WizardWindow::readRunControl);
        connect(coefficientsButton, &QPushButton::clicked, this,
                &WizardWindow::showCalibratedCultivar);
        connect(developmentButton, &QPushButton::clicked, this, [this] { showPosterior(1); });
        connect(growthButton, &QPushButton::clicked, this, [this] { showPosterior(2); });
    }
    optionsLayout->addStretch(1);
    runTabs->addTab(options, QStringLiteral("Options"));

    auto *batch = new QWidget;
    batchText = new QPlainTextEdit;
    batchText->setObjectName(QStringLiteral("batchText"));
    batchText->setReadOnly(true);
    batchText->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    batchText->setFont(fixed);
    editFile = new QLineEdit;
    editFile->setObjectName(QStringLiteral("editFile"));
    editFile->setReadOnly(true);
    auto *openEdit = new QToolButton;
    openEdit->setText(QStringLiteral("..."));
    openEdit->setToolTip(QStringLiteral("Open the batch file in the text editor"));
    connect(openEdit, &QToolButton::clicked, this, [this] {
        if (!m_lastSaved.isEmpty() && QFileInfo::exists(m_lastSaved))
            openText(m_lastSaved);
    });
    auto *batchLayout = new QVBoxLayout(batch);
    batchLayout->addWidget(batchText, 1);
    auto *edit = new QHBoxLayout;
    edit->addWidget(new QLabel(QStringLiteral("Edit File")));
    edit->addWidget(editFile, 1);
    edit->addWidget(openEdit);
    batchLayout->addLayout(edit);
    runTabs->addTab(batch, QStringLiteral("Batch File"));

    connect(runButton, &QPushButton::clicked, this, &WizardWindow::run);
    connect(startOverRun, &QPushButton::clicked, this, &WizardWindow::startOver);
    connect(exploreButton, &QPushButton::clicked, this, &WizardWindow::explore);
    return runTabs;
}

void WizardWindow::buildMenus()
{
    auto add = [this](QMenu *menu, const QString &text, const char *name, const QString &hint,
                      auto slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    if (m_tool == wizard::Tool::Glue) {
        runRAction = add(file, QStringLiteral("&Run R"), "runRAction",
                         QStringLiteral("Open R in a terminal"), &WizardWindow::runR);
        runRAction->setEnabled(!QStandardPaths::findExecutable(QStringLiteral("R")).isEmpty());
        add(file, QStringLiteral("&Setup GLUE batch file"), "setupGlueAction",
            QStringLiteral("Write the GLUE launchers for the R found here"),
            &WizardWindow::setUpGlue);
    }
    add(file, QStringLiteral("&Configure"), "configureAction", QStringLiteral("Settings"),
        &WizardWindow::configure);
    add(file, QStringLiteral("&Print"), "printAction", QStringLiteral("Print a file"),
        &WizardWindow::printFile);
    add(file, QStringLiteral("E&xit"), "exitAction", QStringLiteral("Quit"), &WizardWindow::quit);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Contents"), "contentsAction", QStringLiteral("Help contents"),
        [this] { showHelp(toolcommon::HelpViewer::ContentsTab); });
    add(help, QStringLiteral("&Find Help On .."), "findHelpAction", QStringLiteral("Help index"),
        [this] { showHelp(toolcommon::HelpViewer::IndexTab); });
    add(help, QStringLiteral("&Search Help for .."), "searchHelpAction",
        QStringLiteral("Search the help"), [this] { showHelp(toolcommon::HelpViewer::SearchTab); });
    const QString presentation =
        QDir(m_settings.common.ProgramFolder).filePath(m_names.presentation);
    presentationAction = add(
        help,
        m_tool == wizard::Tool::Glue ? QStringLiteral("G&lue Powerpoint")
                                     : QStringLiteral("M&orvit Powerpoint"),
        "presentationAction", QStringLiteral("The presentation"), [this, presentation] {
            HandleError(toolcommon::openResultCode(
                            desktop().openLink(QUrl::fromLocalFile(presentation)), presentation),
                        presentation);
        });
    presentationAction->setVisible(QFileInfo::exists(presentation));
    add(help, QStringLiteral("&Documentation"), "documentationAction",
        QStringLiteral("Browse the documentation"), &WizardWindow::browseDocumentation);
    if (m_tool == wizard::Tool::Calculator)
        add(help, QStringLiteral("&Morvit Help"), "calculatorHelpAction",
            QStringLiteral("About the calculator"), &WizardWindow::showCalculatorHelp);
    add(help, QStringLiteral("&Report a problem"), "reportProblemAction",
        QStringLiteral("Write to the support contact"), &WizardWindow::reportProblem);
    if (m_tool == wizard::Tool::Glue)
        add(help, QStringLiteral("&Installing R Modules"), "installingRAction",
            QStringLiteral("Installing R modules"),
            [this] { showHelp(toolcommon::HelpViewer::ContentsTab); })
            ->setVisible(false);
    add(help, QStringLiteral("&About..."), "aboutAction", QStringLiteral("Version and credits"),
        &WizardWindow::showAbout);
}

} // namespace calibration::ui
