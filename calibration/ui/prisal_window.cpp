/*
 * Runs a two-page window that estimates maize cultivar coefficients from the observations of one
 * treatment and saves them as a cultivar. Choosing the crop fills the experiment tree, ticking a
 * treatment fills the grids, and the Initialize, Estimate and Save Genotype buttons then become
 * usable one after another. The grids are the working state: each step reads its input back from
 * their cells as text, so row order is shared by the code that builds, fills, clears and reads
 * them. The experiment list is matched to the tree by position, so both are rebuilt together.
 * Settings are written back when the window closes.
 */
#include "calibration/ui/prisal_window.h"

#include "calibration/core/nearest/save_genotype.h"
#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/whole_text.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace calibration::ui
{

namespace
{

// A grid as wide as its labels, headings and cells: the grids never scroll sideways, so a name
// or a value wider than its column could not be read. Called again whenever a cell changes.
void fitGridToCells(QTableWidget *t)
{
    const QHeaderView *header = t->horizontalHeader();
    const QAbstractItemView *view = t; // where the column's size hint is public
    // The frame takes room on both sides, and each column counts with the wider of its heading and
    // its cells. With a frame of 1, headings of 60 and 40 and cells of 120 and 70, the width is 2
    // + 120 + 70 = 192.
    int width = 2 * t->frameWidth();
    for (int c = 0; c < t->columnCount(); ++c)
        width += std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
    t->setMinimumWidth(width);
}

// Makes a two-column grid with fixed labels on the left and values on the right. Each value cell
// gets an item here, which setCell depends on. The grid has no parent yet; boxed gives it one
// through a layout.
QTableWidget *grid(const char *name, const QStringList &rows)
{
    auto *t = new QTableWidget(int(rows.size()), 2);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Data")});
    t->verticalHeader()->hide();
    for (int r = 0; r < rows.size(); ++r) {
        auto *label = new QTableWidgetItem(rows[r]);
        // Enabled without the selectable or editable flag, so a label is drawn normally but cannot
        // be picked.
        label->setFlags(Qt::ItemIsEnabled);
        t->setItem(r, 0, label);
        t->setItem(r, 1, new QTableWidgetItem);
    }
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row shows at once, as the fixed grids always have.
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The values take the room left, down to their own width (a stretched last section would
    // keep at least the default width and run past the edge).
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fitGridToCells(t);
    // Naming the grid as context ends the connection when the grid is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(t->model(), &QAbstractItemModel::dataChanged, t, [t] { fitGridToCells(t); });
    // Headings can change after this function returns, as those of the files grid do, and the
    // width has to follow them too.
    QObject::connect(t->model(), &QAbstractItemModel::headerDataChanged, t,
                     [t] { fitGridToCells(t); });
    // The 22 must match the row height set above: with both scroll bars off, rows beyond the fixed
    // height could not be reached. Five rows take 5 * 22 = 110 plus 4, on top of the heading.
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + 22 * int(rows.size()) + 4);
    return t;
}

QString cell(const QTableWidget *t, int row)
{
    const QTableWidgetItem *item = t->item(row, 1);
    return item ? item->text() : QString();
}

// The row must exist in the grid, because the item is used without a test. Setting the text also
// raises the model's dataChanged, which fits the grid's width again.
void setCell(QTableWidget *t, int row, const QString &text)
{
    t->item(row, 1)->setText(text);
}

// Adding the widget to the layout makes the group box its parent. The caller must in turn place
// the box in a layout, which then owns the whole group.
QGroupBox *boxed(const QString &caption, QWidget *inner)
{
    auto *g = new QGroupBox(caption);
    (new QVBoxLayout(g))->addWidget(inner);
    return g;
}

// Replaces one for one, so "a\rb" shows as two lines in a message box. The parameter is a copy,
// and the caller's text stays as it is.
QString withoutCarriageReturns(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Latin-1 maps each byte to one character, so no byte in a data file can fail to decode. Each line
// gets a line end, the last one included; no lines give an empty text.
QString listing(const std::vector<std::string> &lines)
{
    QString text;
    for (const std::string &l : lines)
        text += QString::fromLatin1(l) + QLatin1Char('\n');
    return text;
}

} // namespace

PrisalWindow::PrisalWindow(toolcommon::ProgramSettings &settings, platform::SettingsStore &store,
                           toolcommon::Desktop *service)
    : toolcommon::MainFormWindow(service), m_settings(settings), m_store(store)
{
    setObjectName(QStringLiteral("PrisalWindow"));
    setWindowTitle(QStringLiteral("Prisal"));
    // A program folder given by the settings is kept; the platform's own is a fallback. Help is
    // looked up there later.
    if (m_settings.ProgramFolder.isEmpty())
        m_settings.ProgramFolder = platform::programFolder();
    pages = new QStackedWidget;
    auto *open = new QWidget;
    auto *picture = new QLabel(QStringLiteral("Prisal\nNearest-cultivar coefficient estimator"));
    picture->setAlignment(Qt::AlignCenter);
    QFont big = picture->font();
    big.setPointSize(big.pointSize() * 2);
    picture->setFont(big);
    auto *start = new QPushButton(QStringLiteral("Start"));
    start->setObjectName(QStringLiteral("startButton"));
    connect(start, &QPushButton::clicked, this, &PrisalWindow::begin);
    auto *openLayout = new QVBoxLayout(open);
    openLayout->addWidget(picture, 1);
    openLayout->addWidget(start, 0, Qt::AlignRight);
    // The order of the two pages counts: the opening page becomes index 0 and the work page index
    // 1, the number begin switches to.
    pages->addWidget(open);
    pages->addWidget(buildWorkPage());
    setCentralWidget(pages);
    buildMenus();
    statusBar()->showMessage(QString());
    resize(812, 694);
    // Must come after the work page is built, because it clears the grids and listings and
    // disables the buttons made there.
    setWorkEnabled(false);
    // Counted at each construction, but written to the store when the window closes.
    ++m_settings.ProgramStarts;
}

PrisalWindow::~PrisalWindow() = default;

toolcommon::VersionInfo PrisalWindow::versionInfo() const
{
    return toolcommon::programVersionInfo(QStringLiteral("Prisal"),
                                          QStringLiteral("Cultivar coefficient estimator"));
}

// Creates the widgets of the work page and connects them. The grids must exist before anything
// calls clearCells or setWorkEnabled, and their row counts must stay at 5 observed values, 3
// experiment rows and 6 coefficients, which other methods use as plain numbers.
QWidget *PrisalWindow::buildWorkPage()
{
    cropTree = new QTreeWidget;
    cropTree->setObjectName(QStringLiteral("cropTree"));
    cropTree->setHeaderHidden(true);
    // One entry per group, its crops separated by commas without spaces around them, since the
    // split keeps spaces. cropChosen depends on this table twice: on the exact text "Maize", and
    // on Cereals being the first group.
    const std::pair<const char *, const char *> groups[] = {
        {"Cereals", "Barley,Maize,Millet,Oat,Rice,Sorghum,Wheat"},
        {"Legumes", "Chickpea,Cowpea,Drybean,Faba Bean,Lentil,Pea,Peanut,Pigeonpea,Soybean,"
                    "Velvet Bean"},
        {"Root Crops", "Cassava,Potato,Sugar beet,Tanier,Taro"},
        {"Oil Crops", "Canola,Sunflower,Sesame"},
        {"Vegetables", "Bell Pepper,Cabbage,Tomato,Sweet Corn,Green Bean"},
        {"Fiber", "Cotton"},
        {"Forages", "Alfalfa,Bahia Grass,Bermuda Grass,Brachiaria,Clover,Grass Weeds,"
                    "Perennial Peanut,Rhizobia Peanut"},
        {"Sugar/Energy", "Napier Grass,Sugarcane,Switch Grass"},
        {"Fruit Crops", "Citrus,Banana,Pineapple"},
    };
    for (const auto &[group, crops] : groups) {
        auto *g = new QTreeWidgetItem(cropTree, {QString::fromLatin1(group)});
        for (const QString &c : QString::fromLatin1(crops).split(QLatin1Char(',')))
            new QTreeWidgetItem(g, {c});
    }
    experimentTree = new QTreeWidget;
    experimentTree->setObjectName(QStringLiteral("experimentTree"));
    experimentTree->setHeaderHidden(true);
    // Wide enough for the crop names and an experiment's path.
    toolcommon::keepItemsWhole(cropTree);
    toolcommon::keepItemsWhole(experimentTree);

    observedGrid =
        grid("observedGrid", {QStringLiteral("Anthesis (DAP)"), QStringLiteral("Maturity (DAP)"),
                              QStringLiteral("Grain Yield (t/ha)"),
                              QStringLiteral("Final Biomass (t/ha)"), QStringLiteral("Max. LAI")});
    experimentGrid = grid("experimentGrid", {QStringLiteral("FileX"), QStringLiteral("Treatment"),
                                             QStringLiteral("Cultivar")});
    // The row order is that of the estimate's coefficient array, and it is also the order in which
    // the texts are handed over for saving.
    coefficientGrid = grid("coefficientGrid",
                           {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P5"),
                            QStringLiteral("G2"), QStringLiteral("G3"), QStringLiteral("PHINT")});
    filesGrid =
        grid("filesGrid", {QStringLiteral("Crop Database"), QStringLiteral("Coefficient Database"),
                           QStringLiteral("Output file")});
    filesGrid->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Name")});
    setCell(filesGrid, 0, QStringLiteral("Crop.txt"));
    setCell(filesGrid, 1, QStringLiteral("Coefficients.txt"));
    setCell(filesGrid, 2, QStringLiteral("Result.txt"));

    auto *measure = new QGroupBox(QStringLiteral("Similarity Measure"));
    euclidean = new QRadioButton(QStringLiteral("Euclidean"));
    euclidean->setObjectName(QStringLiteral("euclidean"));
    cosine = new QRadioButton(QStringLiteral("Cosine Relation"));
    cosine->setObjectName(QStringLiteral("cosine"));
    // Checked before the signal below is connected, so building the page does not count as a
    // change of measure.
    euclidean->setChecked(true);
    auto *measureLayout = new QHBoxLayout(measure);
    measureLayout->addWidget(euclidean);
    measureLayout->addWidget(cosine);
    // One connection is enough: the two buttons share a parent and exclude each other, so choosing
    // either one toggles Cosine.
    connect(cosine, &QRadioButton::toggled, this, &PrisalWindow::measureChanged);

    initializeButton = new QPushButton(QStringLiteral("Initialize"));
    initializeButton->setObjectName(QStringLiteral("initializeButton"));
    estimateButton = new QPushButton(QStringLiteral("Estimate"));
    estimateButton->setObjectName(QStringLiteral("estimateButton"));
    saveButton = new QPushButton(QStringLiteral("Save Genotype"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(initializeButton, &QPushButton::clicked, this, &PrisalWindow::initialize);
    connect(estimateButton, &QPushButton::clicked, this, &PrisalWindow::estimate);
    connect(saveButton, &QPushButton::clicked, this, &PrisalWindow::saveGenotype);

    observedListing = new QPlainTextEdit;
    experimentListing = new QPlainTextEdit;
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    for (QPlainTextEdit *e : {observedListing, experimentListing}) {
        e->setReadOnly(true);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setFont(fixed);
    }
    m_listings = new QTabWidget;
    m_listings->addTab(observedListing, QStringLiteral("Observed Data"));
    m_listings->addTab(experimentListing, QStringLiteral("File X"));
    // Hidden until a treatment is ticked, as there are no lines to show before that.
    m_listings->setVisible(false);

    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->addWidget(boxed(QStringLiteral("Select a Crop"), cropTree), 0, 0, 2, 1);
    layout->addWidget(boxed(QStringLiteral("Experiments"), experimentTree), 0, 1, 2, 1);
    auto *grids = new QVBoxLayout;
    grids->addWidget(boxed(QStringLiteral("Observed Crop Data"), observedGrid));
    grids->addWidget(boxed(QStringLiteral("Experiment"), experimentGrid));
    grids->addStretch(1);
    layout->addLayout(grids, 0, 2, 2, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(boxed(QStringLiteral("Estimated Coefficents"), coefficientGrid));
    right->addWidget(boxed(QStringLiteral("Files"), filesGrid));
    right->addWidget(measure);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(initializeButton);
    buttons->addWidget(estimateButton);
    buttons->addWidget(saveButton);
    right->addLayout(buttons);
    right->addStretch(1);
    layout->addLayout(right, 0, 3, 2, 1);
    layout->addWidget(m_listings, 2, 0, 1, 4);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 2);

    connect(cropTree, &QTreeWidget::itemSelectionChanged, this, &PrisalWindow::cropChosen);
    // The signal comes for changes made by code as well as by the user, so code that edits this
    // tree blocks its signals first.
    connect(experimentTree, &QTreeWidget::itemChanged, this, &PrisalWindow::treatmentChecked);
    return page;
}

void PrisalWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *exit = file->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("exitAction"));
    // Goes through close, so leaving by the menu saves the settings in closeEvent just as closing
    // the window does.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    const std::pair<const char *, int> helpItems[] = {
        {"&Contents", toolcommon::HelpViewer::ContentsTab},
        {"&Find Help on ...", toolcommon::HelpViewer::IndexTab},
        {"&Search for Help on ..", toolcommon::HelpViewer::SearchTab}};
    for (const auto &[text, tab] : helpItems) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        // Capturing by value also keeps each menu item's own tab after the loop ends.
        const int t = tab;
        connect(help->addAction(QString::fromLatin1(text)), &QAction::triggered, this,
                [this, t] { showHelp(t); });
    }
    help->addSeparator();
    connect(help->addAction(QStringLiteral("&Report a problem")), &QAction::triggered, this,
            &PrisalWindow::reportProblem);
    help->addSeparator();
    connect(help->addAction(QStringLiteral("&About...")), &QAction::triggered, this,
            &PrisalWindow::showAbout);
}

void PrisalWindow::begin()
{
    pages->setCurrentIndex(1);
    // Measured again now that the page shows in the style and font it is drawn with.
    for (QTableWidget *t : {observedGrid, experimentGrid, coefficientGrid, filesGrid})
        fitGridToCells(t);
}

// Switches the work page as a whole. Disabling also empties the grids and listings; enabling keeps
// what they hold and then narrows the buttons to the steps that are possible.
void PrisalWindow::setWorkEnabled(bool enabled)
{
    if (!enabled) {
        clearCells(true, true, true);
        observedListing->clear();
        experimentListing->clear();
    }
    // The list type is spelled out because the widgets have different pointer types, from which no
    // common one could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{experimentGrid, initializeButton,
                                                       estimateButton, saveButton, observedGrid,
                                                       coefficientGrid, euclidean, cosine})
        w->setEnabled(enabled);
    if (enabled) {
        // Initialize waits for a treatment's observations.
        initializeButton->setEnabled(!cell(observedGrid, 0).isEmpty());
        // These two wait for the step before them: initialize enables Estimate, and a successful
        // estimate enables Save Genotype. Choosing the crop again therefore starts that sequence
        // over.
        estimateButton->setEnabled(false);
        saveButton->setEnabled(false);
    }
}

// The three flags stand for the observed, coefficient and experiment grids, in that order. For
// example, (false, true, false) empties the six coefficients and leaves the other two grids alone.
void PrisalWindow::clearCells(bool observed, bool coefficients, bool experiment)
{
    if (observed)
        for (int r = 0; r < 5; ++r)
            setCell(observedGrid, r, {});
    if (coefficients)
        for (int r = 0; r < 6; ++r)
            setCell(coefficientGrid, r, {});
    if (experiment)
        for (int r = 0; r < 3; ++r)
            setCell(experimentGrid, r, {});
}

// Maize is the one crop that leads on to experiments; other choices disable the page and empty the
// tree. The first group heading is passed over without a message, so selecting Cereals on the way
// to Maize changes nothing.
void PrisalWindow::cropChosen()
{
    const QTreeWidgetItem *node = cropTree->currentItem();
    if (!node || node == cropTree->topLevelItem(0))
        return;
    // The parent test makes sure the match is a crop below a group and not a group heading.
    if (node->parent() && node->text(0) == QLatin1String("Maize")) {
        setWorkEnabled(true);
        listExperiments();
        toolcommon::showInformation(this, QStringLiteral("Select a FileX."));
        return;
    }
    setWorkEnabled(false);
    {
        const QSignalBlocker block(experimentTree);
        experimentTree->clear();
    }
    toolcommon::showInformation(this, QStringLiteral("This crop is not yet supported."));
}

// Rebuilds the tree as crop, file, treatment, together with the list behind it. File row i under
// the crop is entry i of m_experiments, and treatment row j is entry j of its treatments.
// treatmentChecked finds its data by these positions, so the tree must not be sorted or filtered
// on its own.
void PrisalWindow::listExperiments()
{
    // Setting check states below would otherwise raise itemChanged for each row and run
    // treatmentChecked on a half-built tree.
    const QSignalBlocker block(experimentTree);
    experimentTree->clear();
    m_experiments.clear();
    if (!QFileInfo::exists(m_settings.ProfilePath)) {
        toolcommon::showInformation(
            this, QStringLiteral("The file ") + m_settings.ProfilePath +
                      QStringLiteral(" was not found. Default directories are being used.\r"
                                     "Please construct this file before continuing"));
        return;
    }
    // The folder of the maize data comes from the suite's profile under the key MZD. With no entry
    // the tree stays empty.
    QString folder;
    suiteprofile::GetArguments(m_settings.ProfilePath, QStringLiteral("MZD"), folder);
    if (folder.trimmed().isEmpty())
        return;
    folder = platform::nativeFromStored(folder, platform::driveRoot(m_settings.SuiteFolder));
    platform::Notices problems;
    m_experiments = nearest::listExperiments(folder, QStringLiteral("*.MZX"), problems);
    if (m_experiments.empty())
        return;
    auto *crop = new QTreeWidgetItem(experimentTree, {QStringLiteral("Maize")});
    // A tree row shows a check box once it has a check state, so the state is set even though it
    // is unchecked.
    crop->setCheckState(0, Qt::Unchecked);
    for (const nearest::ListedExperiment &e : m_experiments) {
        auto *file = new QTreeWidgetItem(crop, {e.path});
        file->setCheckState(0, Qt::Unchecked);
        for (const nearest::ListedTreatment &t : e.treatments) {
            auto *node = new QTreeWidgetItem(file, {t.name});
            node->setCheckState(0, Qt::Unchecked);
        }
    }
    crop->setExpanded(true);
    // Several problems may have been collected; the first is shown, after the tree has been filled
    // with what could be read.
    if (!problems.isEmpty())
        toolcommon::showWarning(this, problems.front().fullText());
}

// Keeps at most one treatment ticked and loads its data. Rows are told apart by depth: a treatment
// has a parent (its file) and a grandparent (the crop), while file and crop rows do not have both.
void PrisalWindow::treatmentChecked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Read before the block below, which may untick this very row.
    const bool checked = item->checkState(0) == Qt::Checked;
    {
        // One treatment at a time: every other node is unchecked.
        const QSignalBlocker block(experimentTree);
        for (QTreeWidgetItemIterator it(experimentTree); *it; ++it)
            if (*it != item)
                (*it)->setCheckState(0, Qt::Unchecked);
        // A file or crop row cannot stay ticked; it is set back at once while signals are still
        // blocked.
        if (!item->parent() || !item->parent()->parent())
            item->setCheckState(0, Qt::Unchecked);
    }
    // Unticking a treatment ends here too, so the data loaded last remains on display.
    if (!checked || !item->parent() || !item->parent()->parent())
        return;
    const QTreeWidgetItem *file = item->parent();
    // indexOfChild takes a non-const pointer although it changes nothing, hence the cast.
    const int fileIndex = file->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(file));
    const int position = file->indexOfChild(item);
    // indexOfChild gives -1 for a row that is not found, which would turn into a huge index when
    // cast to size_t, so both ends of the range are tested first.
    if (fileIndex < 0 || fileIndex >= int(m_experiments.size()))
        return;
    const nearest::ListedExperiment &e = m_experiments[size_t(fileIndex)];
    if (position < 0 || position >= int(e.treatments.size()))
        return;
    // Coefficients and cultivar name belong to the treatment shown before, so they go as well. The
    // file and treatment cells are overwritten just below.
    clearCells(true, true, false);
    setCell(experimentGrid, 2, {});
    observedListing->clear();
    experimentListing->clear();
    setCell(experimentGrid, 0, QFileInfo(e.path).fileName());
    // Treatments are shown counting from 1: the second row of a file has position 1 and appears as
    // 2.
    setCell(experimentGrid, 1, QString::number(position + 1));
    const nearest::ObservedRead read =
        nearest::readObserved(e.path, e.treatments[size_t(position)]);
    // The listings are filled before the error test, so the lines that were read can be looked at
    // even when the observed values could not be taken from them.
    experimentListing->setPlainText(listing(read.experimentLines));
    observedListing->setPlainText(listing(read.observedLines));
    m_listings->setVisible(true);
    if (!read.error.isEmpty()) {
        toolcommon::showWarning(this, withoutCarriageReturns(read.error));
        return;
    }
    setCell(observedGrid, 0, read.cells.anthesis);
    setCell(observedGrid, 1, read.cells.maturity);
    setCell(observedGrid, 2, read.cells.yield);
    setCell(observedGrid, 3, read.cells.biomass);
    setCell(observedGrid, 4, read.cells.lai);
    initializeButton->setEnabled(true);
}

// The values go in by position, in the same row order that treatmentChecked writes: anthesis,
// maturity, yield, biomass, leaf area index.
nearest::ObservedCells PrisalWindow::observedCells() const
{
    return {cell(observedGrid, 0), cell(observedGrid, 1), cell(observedGrid, 2),
            cell(observedGrid, 3), cell(observedGrid, 4)};
}

QStringList PrisalWindow::coefficientTexts() const
{
    QStringList out;
    for (int r = 0; r < 6; ++r)
        out << cell(coefficientGrid, r);
    return out;
}

// Writes the work tables that an estimate needs and then enables Estimate. If the tables cannot be
// written, a warning appears and the button is not enabled.
void PrisalWindow::initialize()
{
    // The work files live in a private folder of this run, not among the crop's data.
    if (!m_work || !m_work->isValid())
        m_work = std::make_unique<QTemporaryDir>();
    if (const platform::Status st = nearest::initializeTables(m_work->path()); !st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    toolcommon::showInformation(this, QStringLiteral("Please click the Estimate button"));
    estimateButton->setEnabled(true);
}

// Checks the cells, searches for the best match and fills the coefficient grid. The coefficients
// are written after success, so a failed run leaves the earlier ones in place.
void PrisalWindow::estimate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(QStringLiteral("Estimating..."));
    // Runs on each way out, the early returns included. Qt stacks override cursors, so the one set
    // above needs exactly one restore or the wait cursor would stay.
    auto done = qScopeGuard([this] {
        statusBar()->clearMessage();
        QApplication::restoreOverrideCursor();
    });
    nearest::Observed observed{};
    nearest::Measure measure{};
    // Turns the texts into numbers and the radio button into a measure, both returned through the
    // last two arguments. They are used further down in the Ok case alone.
    switch (nearest::checkCells(observedCells(), cosine->isChecked(), observed, measure)) {
    case nearest::CellCheck::NoData:
        toolcommon::showWarning(this, withoutCarriageReturns(nearest::noDataText()));
        setCell(experimentGrid, 2, {});
        return;
    case nearest::CellCheck::NotANumber:
        toolcommon::showWarning(this, nearest::notANumberText());
        return;
    case nearest::CellCheck::Ok:
        break;
    }
    nearest::Estimate result;
    if (const platform::Status st = nearest::estimate(workFolder(), observed, measure, result);
        !st) {
        toolcommon::showWarning(this, st.describe());
        return;
    }
    for (int r = 0; r < 6; ++r)
        setCell(coefficientGrid, r, result.coefficients[r]);
    toolcommon::showInformation(this, QStringLiteral("Best match for coefficients are found"));
    saveButton->setEnabled(true);
}

// Asks for an ID and a name and saves the estimated coefficients under them. The cultivar cell is
// emptied first and filled again once both answers are given.
void PrisalWindow::saveGenotype()
{
    setCell(experimentGrid, 2, {});
    if (!toolcommon::askYesNo(this, QStringLiteral("Are you sure you want to save your cultivar "
                                                   "coefficients?")))
        return;
    QString genotype;
    suiteprofile::GetArguments(m_settings.ProfilePath, QStringLiteral("CRD"), genotype);
    // The folder comes from the profile key CRD, or is Genotype below the suite folder when that
    // entry is blank. A suite folder of C:/Suite then gives C:/Suite/Genotype.
    const QString folder =
        genotype.trimmed().isEmpty()
            ? QDir(m_settings.SuiteFolder).filePath(QStringLiteral("Genotype"))
            : platform::nativeFromStored(genotype, platform::driveRoot(m_settings.SuiteFolder));
    const QString file = platform::pathInFolder(folder, nearest::estimatedCultivarFileName());
    // Repeats while the outcome is a duplicate; saving, a refusal or a cancelled question ends it.
    for (;;) {
        // Declared inside the loop, so after a duplicate both questions start blank again.
        QString id, name;
        const auto ask = [this](const QString &caption, const QString &prompt, QString &text) {
            // A handler set on the window answers in place of Qt's input dialog. It must follow
            // the same contract: fill the text and return false to cancel.
            if (askText)
                return askText(caption, prompt, text);
            bool ok = false;
            text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, text, &ok);
            return ok;
        };
        // Cancelling the first question skips the second, and cancelling either one leaves without
        // saving.
        if (!ask(QStringLiteral("Cultivar ID?"),
                 QStringLiteral("Type your cultivar ID, e.g.KTZ123"), id) ||
            !ask(QStringLiteral("Cultivar name?"), QStringLiteral("Type your cultivar name"), name))
            return;
        // The grid shows at most 15 characters, while the save below gets the full name. A name of
        // 20 characters is therefore cut on screen but passed on whole.
        setCell(experimentGrid, 2, name.left(15));
        platform::Status st;
        switch (nearest::saveEstimatedCultivar(file, id, name, coefficientTexts(), st)) {
        case nearest::SaveOutcome::Saved:
            statusBar()->showMessage(QStringLiteral("Saved to ") + QDir::toNativeSeparators(file));
            return;
        case nearest::SaveOutcome::Duplicate:
            toolcommon::showInformation(this, nearest::duplicateText());
            setCell(experimentGrid, 2, {});
            // Inside the switch, continue applies to the surrounding loop and asks again; a break
            // would merely leave the switch and reach the same place.
            continue;
        case nearest::SaveOutcome::Refused:
            // Names the file with the cause ("cannot write: No space left on device" alone
            // would not say which).
            toolcommon::showWarning(this, st.describe());
            setCell(experimentGrid, 2, {});
            return;
        }
    }
}

// Coefficients found with the other measure no longer fit the choice, so they and the cultivar
// name are emptied. The observed data stays, ready for another estimate.
void PrisalWindow::measureChanged()
{
    clearCells(false, true, false);
    setCell(experimentGrid, 2, {});
}

void PrisalWindow::reportProblem()
{
    const QUrl link = toolcommon::problemReportLink(
        m_settings.EMailContact, QStringLiteral("Prisal"), toolcommon::defaultSupportFirstName());
    // The result of opening the link is turned into a code and handed to the suite's error
    // handler, with the link itself as the context.
    HandleError(toolcommon::openResultCode(desktop().openLink(link), link.toString()),
                link.toString());
}

void PrisalWindow::showAbout()
{
    toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                               toolcommon::AboutVariant::Standard, this);
    // The box lives on the stack, so a handler set here must be done with it before returning.
    if (runDialog)
        runDialog(about);
    else
        about.exec();
}

// The viewer is created at the first request and reused afterwards; as a child of the window it is
// destroyed with it. The file is loaded again on each call, and if that fails a message names it
// and the tab is not switched.
void PrisalWindow::showHelp(int tab)
{
    const QString file = QDir(m_settings.ProgramFolder).filePath(QStringLiteral("Prisal.html"));
    if (!m_help)
        m_help = new toolcommon::HelpViewer(this);
    if (!m_help->load(file)) {
        toolcommon::showInformation(this, QStringLiteral("There was an error accessing ") + file +
                                              QStringLiteral("."));
        return;
    }
    m_help->showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    m_help->show();
}

// Writes the settings back under the program's section and syncs the store before the base class
// handles the event, so the values are handed over whatever the base class then does with the
// window.
void PrisalWindow::closeEvent(QCloseEvent *event)
{
    const QString section = QStringLiteral("Prisal");
    m_store.writeString(section, QStringLiteral("KAVELPath"), m_settings.SuiteFolder);
    m_store.writeInteger(section, QStringLiteral("ProgramStarts"), m_settings.ProgramStarts);
    // The store takes this flag as an integer, so it is written as 1 or 0.
    m_store.writeInteger(section, QStringLiteral("RandomSkin"), m_settings.RandomSkin ? 1 : 0);
    m_store.writeString(section, QStringLiteral("SkinName"), m_settings.SkinName);
    m_store.sync();
    toolcommon::MainFormWindow::closeEvent(event);
}

} // namespace calibration::ui
