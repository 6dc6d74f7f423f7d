/*
 * Builds the simulation dialog and keeps its crop, model list, options and Run button in step.
 * Callers empty the list with clearForRun, add rows with addTreatment and read them back with
 * treatments; the list widget itself is the only store of those rows. The crop box's index leads
 * through m_cropMap to a crop-table row, and cropChanged derives the caption, the models and the
 * Run button from that row. Showing the dialog resets the options and the outcome of the last run.
 * m_filling marks changes made by code, so that they are not taken for the user's ticks.
 */
#include "shell/ui/model_run_dialog.h"

#include "shell/core/settings_pages.h"
#include "shell/ui/hover_focus.h"
#include "shell/ui/properties_dialog.h"
#include "shell/ui/run_debug_dialog.h"
#include "tool_common/control_levels/control_levels_dialog.h"
#include "tool_common/run/model_run.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/splash_window.h"

#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// The button has no parent yet; the layout it is added to gives it one. The hint, when there is
// one, serves as tooltip and as status tip.
QPushButton *button(const QString &name, const QString &caption, const QString &hint = {})
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    if (!hint.isEmpty()) {
        b->setToolTip(hint);
        b->setStatusTip(hint);
    }
    return b;
}

// A plan of a trial field: plots in rows, the second picture of the dialog.
QImage fieldPicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(112, 84, 52));
    QPainter p(&image);
    const int columns = 6, rows = 3;
    // For the 150 by 90 picture a cell is 25 wide and 30 high; the margin of 3 on each side leaves
    // a plot of 19 by 24 with soil showing between the plots.
    const double w = size.width() / double(columns), h = size.height() / double(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Spreads the greens from 120 to 219 in a fixed pattern, so the picture is the same
            // each time: row 1, column 2 is plot 8, 8 * 37 = 296, remainder 96, green 216.
            const int green = 120 + ((r * columns + c) * 37) % 100;
            p.fillRect(QRectF(c * w + 3, r * h + 3, w - 6, h - 6), QColor(60, green, 50));
        }
    return image;
}

} // namespace

// A double click on either picture ends here; other events take the dialog's usual way.
bool ModelRunDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_cropPicture || watched == m_modelPicture)) {
        swapPictures();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ModelRunDialog::swapPictures()
{
    // isHidden tells the picture's own state even while the dialog is not on screen, where
    // isVisible would be false for both. One picture is shown and the other hidden after each
    // swap.
    const bool first = !m_cropPicture->isHidden();
    m_cropPicture->setVisible(!first);
    m_modelPicture->setVisible(first);
}

// Builds the pages first, then the default hooks, then the connections, and chooses the first crop
// last, because cropChanged needs the caption, the model box and the Run button. The context
// argument has been moved from, so the body uses m_context.
ModelRunDialog::ModelRunDialog(ShellContext context, RunDebugDialog *runDebug,
                               PropertiesDialog *properties, QWidget *parent)
    : QDialog(parent), m_context(std::move(context)), m_runDebug(runDebug), m_properties(properties)
{
    setObjectName(QStringLiteral("ModelExec"));
    setWindowTitle(QStringLiteral("KAVELv45 Simulation"));

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("runPages"));

    // "Model" page.
    auto *modelPage = new QWidget;
    modelPage->setObjectName(QStringLiteral("modelPage"));
    m_cropPanel = new QLabel;
    m_cropPanel->setObjectName(QStringLiteral("cropPanel"));
    m_cropPanel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("runList"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QString(), QStringLiteral("TrtNo"), QStringLiteral("Treatment"),
                             QStringLiteral("Experiment"), QStringLiteral("S"), QStringLiteral("C"),
                             QStringLiteral("O")});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);

    m_cropBox = new QComboBox;
    m_cropBox->setObjectName(QStringLiteral("cropBox"));
    m_cropBox->setVisible(false);
    m_cropBox->setEnabled(false);
    // Positions with an empty name or one that starts with a blank are left out, so box items and
    // table positions drift apart. m_cropMap grows with the box to lead back: if position 1 is
    // skipped, item 1 stands for position 2 and the map begins 0, 2.
    for (int position = 0; position <= LastCropSettingsPosition; ++position) {
        const QString name = m_context.table->atPosition(position).DisplayName;
        if (name.isEmpty() || name.startsWith(QLatin1Char(' ')))
            continue;
        m_cropBox->addItem(name);
        m_cropMap.push_back(position);
    }

    m_optionsHeader = new QToolButton;
    m_optionsHeader->setObjectName(QStringLiteral("OptionsHeader"));
    m_optionsHeader->setText(QStringLiteral("Options"));
    m_optionsHeader->setCheckable(true);
    m_optionsHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_optionsHeader->setArrowType(Qt::RightArrow);
    m_options = new QGroupBox;
    m_options->setObjectName(QStringLiteral("Options"));
    m_debug = new QCheckBox(QStringLiteral("Debug"));
    m_debug->setObjectName(QStringLiteral("OptionDebug"));
    m_sensitivity = new QCheckBox(QStringLiteral("Sensitivity"));
    m_sensitivity->setObjectName(QStringLiteral("OptionSensitivity"));
    m_ctrFile = new QCheckBox(QStringLiteral("CTR File"));
    m_ctrFile->setObjectName(QStringLiteral("OptionCTRFile"));
    auto *optionsLayout = new QVBoxLayout(m_options);
    optionsLayout->addWidget(m_debug);
    optionsLayout->addWidget(m_sensitivity);
    optionsLayout->addWidget(m_ctrFile);
    m_viewCtr = button(QStringLiteral("viewControlFileButton"), QStringLiteral("View CTR File"));
    m_ctrLevel = button(QStringLiteral("controlLevelButton"), QStringLiteral("CTR Level"));
    m_viewCtr->setVisible(false);
    m_ctrLevel->setVisible(false);
    optionsLayout->addWidget(m_viewCtr);
    optionsLayout->addWidget(m_ctrLevel);
    m_options->setVisible(false);

    m_modelBox = new QComboBox;
    m_modelBox->setObjectName(QStringLiteral("modelBox"));
    m_modelBox->setToolTip(QStringLiteral("Crop model"));

    auto *run = button(QStringLiteral("runModelButton"), QStringLiteral(" &Run Model   "),
                       QStringLiteral("Run the model"));
    run->setDefault(true);
    // Kept as a member because updateRunAvailability switches it later; the buttons held only in
    // local variables are not needed after the constructor.
    m_runButton = run;
    auto *props = button(QStringLiteral("propertiesButton"), QStringLiteral(" &Properties  "),
                         QStringLiteral("View X-File"));
    auto *selectAll = button(QStringLiteral("selectAllButton"), QStringLiteral(" &Select All   "));
    auto *unselectAll =
        button(QStringLiteral("unselectAllButton"), QStringLiteral(" &Unselect All"));
    auto *cancel = button(QStringLiteral("Cancel"), QStringLiteral("Cancel"));

    // Two pictures of the crop; a double click on the one shown brings up the other.
    m_cropPicture = new QLabel;
    m_cropPicture->setObjectName(QStringLiteral("cropPicture"));
    m_cropPicture->setPixmap(QPixmap::fromImage(
        toolcommon::shellSplashPicture().scaledToWidth(150, Qt::SmoothTransformation)));
    m_modelPicture = new QLabel;
    m_modelPicture->setObjectName(QStringLiteral("modelPicture"));
    m_modelPicture->setPixmap(QPixmap::fromImage(fieldPicture(QSize(150, 90))));
    m_modelPicture->setVisible(false);
    // QLabel has no double-click signal, so the dialog watches both pictures through eventFilter.
    m_cropPicture->installEventFilter(this);
    m_modelPicture->installEventFilter(this);

    auto *side = new QVBoxLayout;
    side->addWidget(m_cropPicture);
    side->addWidget(m_modelPicture);
    side->addWidget(run);
    side->addWidget(props);
    side->addWidget(selectAll);
    side->addWidget(unselectAll);
    side->addSpacing(8);
    side->addWidget(m_optionsHeader);
    side->addWidget(m_options);
    side->addWidget(new QLabel(QStringLiteral("Model")));
    side->addWidget(m_modelBox);
    side->addStretch();
    side->addWidget(cancel);

    auto *listSide = new QVBoxLayout;
    listSide->addWidget(m_cropPanel);
    listSide->addWidget(m_list, 1);
    listSide->addWidget(m_cropBox);
    auto *modelLayout = new QHBoxLayout(modelPage);
    modelLayout->addLayout(listSide, 1);
    modelLayout->addLayout(side);
    m_pages->addTab(modelPage, QStringLiteral("Model"));

    // "Analysis" page.
    auto *analysisPage = new QWidget;
    analysisPage->setObjectName(QStringLiteral("analysisPage"));
    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("outputFileList"));
    auto *filesSelectAll =
        button(QStringLiteral("selectAllFilesButton"), QStringLiteral("Select All   "));
    auto *filesUnselectAll =
        button(QStringLiteral("unselectAllFilesButton"), QStringLiteral("Unselect All"));
    m_view = button(QStringLiteral("viewButton"), QStringLiteral(" View    "));
    m_plot = button(QStringLiteral("plotButton"), QStringLiteral(" Plot       "));
    auto *refresh = button(QStringLiteral("Refresh"), QStringLiteral(" Refresh"),
                           QStringLiteral("Refresh file list"));
    m_current = button(QStringLiteral("currentOutputsButton"), QStringLiteral("Current"));
    m_current->setVisible(false);
    m_warning = button(QStringLiteral("Warning"), QStringLiteral(" View Warning Messages"));
    m_error = button(QStringLiteral("Error"), QStringLiteral(" View Error Messages      "));
    m_warning->setVisible(false);
    m_error->setVisible(false);
    m_view->setEnabled(false);
    m_plot->setEnabled(false);
    auto *filesBox = new QGroupBox(QStringLiteral("Files Available"));
    auto *filesLayout = new QVBoxLayout(filesBox);
    filesLayout->addWidget(m_files);
    auto *analysisSide = new QVBoxLayout;
    for (QPushButton *b : {filesSelectAll, filesUnselectAll, m_view, m_plot, refresh, m_current})
        analysisSide->addWidget(b);
    analysisSide->addStretch();
    analysisSide->addWidget(m_warning);
    analysisSide->addWidget(m_error);
    auto *analysisLayout = new QHBoxLayout(analysisPage);
    analysisLayout->addWidget(filesBox, 1);
    analysisLayout->addLayout(analysisSide);
    m_pages->addTab(analysisPage, QStringLiteral("Analysis"));

    m_runStatus = new QLabel;
    m_runStatus->setObjectName(QStringLiteral("runStatus"));
    m_runStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_runStatus->setWordWrap(true);
    m_runWarnings = button(QStringLiteral("runWarningsButton"), QStringLiteral("&Warnings..."),
                           QStringLiteral("View the model's warnings of this run"));
    m_runWarnings->setVisible(false);
    connect(m_runWarnings, &QPushButton::clicked, this, &ModelRunDialog::showWarnings);
    auto *statusBar = new QHBoxLayout;
    statusBar->addWidget(m_runStatus, 1);
    statusBar->addWidget(m_runWarnings);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(statusBar);
    resize(780, 480);

    // Default answers for the two file-name questions; a caller may put its own functions in their
    // place.
    chooseBatchFile = [this](const QString &suggested) {
        return m_context.launcher->saveFileName(
            this, QStringLiteral("Save KAVEL Batch file"), suggested,
            QStringLiteral("Batch run files (*.KV4);;All files (*)"));
    };
    askBatchFileName = [this](const QString &current) -> std::optional<QString> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, QStringLiteral("Input New Batch file name"),
                                  QStringLiteral("Input"), QLineEdit::Normal, current, &ok);
        // Cancel gives no value, which differs from an empty name confirmed with OK.
        if (!ok)
            return std::nullopt;
        return name;
    };

    connect(run, &QPushButton::clicked, this, &ModelRunDialog::runModel);
    connect(props, &QPushButton::clicked, this, &ModelRunDialog::showProperties);
    connect(selectAll, &QPushButton::clicked, this, &ModelRunDialog::selectAll);
    connect(unselectAll, &QPushButton::clicked, this, &ModelRunDialog::unselectAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged also comes for text and for changes made by code; only a change in the check
    // column outside a fill counts as a click.
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (!m_filling && column == ColCheck)
            runListClicked();
    });
    // The group's visibility and the arrow follow the header's checked state, so code that folds
    // the options only has to uncheck the header.
    connect(m_optionsHeader, &QToolButton::toggled, this, [this](bool open) {
        m_options->setVisible(open);
        m_optionsHeader->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    for (QCheckBox *box : {m_debug, m_sensitivity, m_ctrFile})
        connect(box, &QCheckBox::toggled, this, &ModelRunDialog::optionsChanged);
    connect(m_viewCtr, &QPushButton::clicked, this, &ModelRunDialog::cancel);
    connect(m_ctrLevel, &QPushButton::clicked, this, &ModelRunDialog::chooseControlLevel);
    // Connected only now: adding the first crop above already made it current, at a time when the
    // model box and the Run button did not exist.
    connect(m_cropBox, &QComboBox::currentIndexChanged, this, &ModelRunDialog::cropChanged);
    // Page 1 is the Analysis page. The signal comes only when the page changes, so
    // showAnalysisPage handles the case where it is already in front.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            analysisPageShown();
    });
    connect(m_files, &QListWidget::itemChanged, this, &ModelRunDialog::outputFileClicked);
    connect(filesSelectAll, &QPushButton::clicked, this, &ModelRunDialog::selectAllFiles);
    connect(filesUnselectAll, &QPushButton::clicked, this, &ModelRunDialog::unselectAllFiles);
    connect(m_view, &QPushButton::clicked, this, &ModelRunDialog::viewFiles);
    connect(m_plot, &QPushButton::clicked, this, &ModelRunDialog::plotFiles);
    // Refresh lists the folder again; it does not restart the analysis program.
    connect(refresh, &QPushButton::clicked, this, &ModelRunDialog::listAnalysisFiles);
    connect(m_current, &QPushButton::clicked, this, &ModelRunDialog::showCurrentOutputs);
    connect(m_warning, &QPushButton::clicked, this, &ModelRunDialog::showWarnings);
    connect(m_error, &QPushButton::clicked, this, &ModelRunDialog::showErrors);

    // activated comes only from the user's choice, so filling the box in setModelList does not
    // change the crop's model.
    connect(m_modelBox, &QComboBox::activated, this, &ModelRunDialog::modelChosen);
    if (isSecondBuild(m_context.edition)) {
        // Keys reach the dialog first: F10 brings it to the front from any of its controls;
        // the mouse coming over a button or the option group gives it the focus.
        auto *front = new QShortcut(QKeySequence(Qt::Key_F10), this);
        front->setContext(Qt::WindowShortcut);
        connect(front, &QShortcut::activated, this, [this] {
            raise();
            activateWindow();
        });
        auto *hover = new HoverFocus(this);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 run, props, selectAll, unselectAll, m_options, m_view, m_plot, refresh, m_current,
                 m_warning, m_error, filesSelectAll, filesUnselectAll, cancel})
            hover->watch(w);
    }

    // The first crop is usually current already and then no signal comes, hence the direct call of
    // cropChanged. It also covers an empty box, where the caption and the model box end up empty.
    if (!m_cropMap.empty())
        m_cropBox->setCurrentIndex(0);
    cropChanged();
}

void ModelRunDialog::modelChosen(int index)
{
    // The first build only shows the choice; the second makes it the crop's model.
    if (!isSecondBuild(m_context.edition) || !isVisible() || index < 0)
        return;
    // Without a crop or a profile there is nowhere to store the choice, and the box merely shows
    // it.
    const int row = cropRowNumber();
    if (row == 0 || !m_context.profile)
        return;
    // The row's program code and the chosen item's text go to the profile; an empty message means
    // there is nothing to tell the user.
    const QString message =
        chooseCropModel(*m_context.profile, m_context.table->atRow(row).ProgramCode, row,
                        m_modelBox->itemText(index));
    if (!message.isEmpty())
        toolcommon::showInformation(this, message);
}

// Call this before the addTreatment calls of a new run, or the new rows join the old ones. It also
// brings the Model page to the front and hides the Current button.
void ModelRunDialog::clearForRun()
{
    m_current->setVisible(false);
    showModelPage();
    m_filling = true;
    m_list->clear();
    m_filling = false;
}

void ModelRunDialog::addTreatment(const toolcommon::run::TreatmentRow &row)
{
    // The item belongs to the list from its construction, so each of the settings below raises
    // itemChanged; without the flag, setting the check state would count as a user's click.
    m_filling = true;
    auto *item = new QTreeWidgetItem(m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ColCheck, row.checked ? Qt::Checked : Qt::Unchecked);
    item->setText(ColTrtNo, row.trtNo);
    item->setText(ColTreatment, row.treatment);
    item->setText(ColExperiment, row.experiment);
    item->setText(ColS, row.s);
    item->setText(ColC, row.c);
    item->setText(ColO, row.o);
    m_filling = false;
}

// Returns the rows in list order, the unticked ones too; the caller has to look at checked.
std::vector<toolcommon::run::TreatmentRow> ModelRunDialog::treatments() const
{
    std::vector<toolcommon::run::TreatmentRow> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        toolcommon::run::TreatmentRow row;
        row.checked = item->checkState(ColCheck) == Qt::Checked;
        row.trtNo = item->text(ColTrtNo);
        row.treatment = item->text(ColTreatment);
        row.experiment = item->text(ColExperiment);
        row.s = item->text(ColS);
        row.c = item->text(ColC);
        row.o = item->text(ColO);
        rows.push_back(row);
    }
    return rows;
}

// Does not set m_filling, so a changed tick is handled like a user's click. An index outside the
// list gives no item and is ignored.
void ModelRunDialog::setTreatmentChecked(int index, bool checked)
{
    if (QTreeWidgetItem *item = m_list->topLevelItem(index))
        item->setCheckState(ColCheck, checked ? Qt::Checked : Qt::Unchecked);
}

int ModelRunDialog::cropIndex() const
{
    return m_cropBox->currentIndex();
}

// The direct call is needed when the index stays the same, as the box then sends no signal. After
// a real change cropChanged simply runs a second time. An index of -1 leaves no crop chosen.
void ModelRunDialog::setCropIndex(int index)
{
    m_cropBox->setCurrentIndex(index);
    cropChanged();
}

// Table rows count from 1 and positions from 0, hence the added 1: with a map of 0, 2, box item 1
// is position 2 and row 3. No selection gives 0, which the callers take as no crop.
int ModelRunDialog::cropRowNumber() const
{
    const int index = m_cropBox->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_cropMap.size()))
        return 0;
    return m_cropMap[static_cast<size_t>(index)] + 1;
}

QString ModelRunDialog::cropName() const
{
    const int row = cropRowNumber();
    return row > 0 ? m_context.table->atRow(row).DisplayName : QString();
}

// showEvent unticks this box, so a value set before the dialog is shown does not last.
void ModelRunDialog::setSensitivity(bool on)
{
    m_sensitivity->setChecked(on);
}
bool ModelRunDialog::sensitivity() const
{
    return m_sensitivity->isChecked();
}
void ModelRunDialog::showModelPage()
{
    m_pages->setCurrentIndex(0);
}
// With the Analysis page already in front, setCurrentIndex would send no signal, so the page's
// work is started directly.
void ModelRunDialog::showAnalysisPage()
{
    if (m_pages->currentIndex() == 1)
        analysisPageShown();
    else
        m_pages->setCurrentIndex(1);
}

// Runs for each new crop; what the dialog shows about a crop is derived again from the current
// row, never carried over from the one before.
void ModelRunDialog::cropChanged()
{
    m_cropPanel->setText(cropName().trimmed());
    fillModelBox();
    updateRunAvailability();
}

// Gives the reason why Run must stay off, or an empty string when nothing speaks against it. It
// reads the folder afresh on each call, so changed access rights are seen at the next crop change
// or showing.
QString ModelRunDialog::runRefusal() const
{
    const int row = cropRowNumber();
    if (row == 0)
        return {};
    const QString folder = m_context.native(m_context.lookUp(row).DataPath);
    // Only a folder that exists and cannot be written is refused here; an unnamed or missing
    // folder does not switch Run off.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || platform::folderIsWritable(folder))
        return {};
    // updateRunAvailability knows this message by its first words, so the two texts must be
    // changed together.
    return QStringLiteral("Run is not available: the data folder ") +
           QDir::toNativeSeparators(folder) +
           QStringLiteral(" cannot be written, and the model writes its batch file and outputs "
                          "there.");
}

// Switches Run by the refusal and shows the reason in the status line. When the reason is gone,
// only a status that begins with the refusal's words is wiped; another message, or the status of a
// running model, stays.
void ModelRunDialog::updateRunAvailability()
{
    const QString refusal = runRefusal();
    m_runButton->setEnabled(refusal.isEmpty());
    if (!refusal.isEmpty())
        setRunStatus(refusal);
    else if (!m_modelRunning && runStatus().startsWith(QLatin1String("Run is not available")))
        setRunStatus(QString());
}

void ModelRunDialog::fillModelBox()
{
    // The modules the simulation code file offers for the crop; the one the profile's program
    // entry names is selected.
    const int row = cropRowNumber();
    // No crop: the box stays in place, empty and disabled.
    if (row == 0) {
        m_modelBox->clear();
        m_modelBox->setEnabled(false);
        return;
    }
    // The command looked up for the row decides which module GetModels marks as selected.
    const QString command = m_context.lookUp(row).ModelCommand;
    setModelList(GetModels(m_context.settings->CodeFiles[CodeSimulation],
                           m_context.table->atRow(row).FileMask, command));
}

// Replaces the whole list and shows the box again after hideModelBox. Besides fillModelBox, the
// main window calls it for a crop clicked in the tree, so the list can belong to a crop other than
// the one in the crop box.
void ModelRunDialog::setModelList(const ModelList &models)
{
    m_modelBox->clear();
    m_modelBox->setVisible(true);
    m_modelBox->addItems(models.items);
    // A negative index means no module matched; the box then stays on the first item, which
    // addItems made current.
    if (models.selected >= 0)
        m_modelBox->setCurrentIndex(models.selected);
    m_modelBox->setEnabled(models.enabled());
}

// Only hides the box: its items and current text stay readable through modelItems and currentModel
// until the next fill.
void ModelRunDialog::hideModelBox()
{
    m_modelBox->setVisible(false);
}

QStringList ModelRunDialog::modelItems() const
{
    QStringList items;
    for (int i = 0; i < m_modelBox->count(); ++i)
        items.append(m_modelBox->itemText(i));
    return items;
}

QString ModelRunDialog::currentModel() const
{
    return m_modelBox->currentText();
}

bool ModelRunDialog::modelBoxShown() const
{
    // Asks for the box's own state, so the answer is also right while the dialog is closed or the
    // other page is in front.
    return !m_modelBox->isHidden();
}

// Brings the dialog to its starting state before it appears: options folded, Sensitivity and CTR
// File off, Debug as in the settings, and the model list read again for the current crop.
void ModelRunDialog::showEvent(QShowEvent *event)
{
    // Marks the ticks below as set by code, not by the user.
    m_filling = true;
    m_sensitivity->setChecked(false);
    m_ctrFile->setChecked(false);
    m_debug->setChecked(m_context.settings->option(OptDebug));
    m_filling = false;
    m_viewCtr->setVisible(false);
    m_ctrLevel->setVisible(false);
    // If the options were open, this also hides the group and turns the arrow, through the
    // header's toggled signal.
    m_optionsHeader->setChecked(false);
    UpdateCTR();
    // Reads the crop's command again, as it may have changed since the last showing, and brings
    // back a box hidden by hideModelBox when a crop is chosen.
    fillModelBox();
    // The last run's outcome belongs to that run, not to the one about to start.
    if (!m_modelRunning) {
        setRunStatus(QString());
        m_runWarnings->setVisible(false);
    }
    // Must follow the clearing of the status above, or the reason why Run is off would be wiped at
    // once.
    updateRunAvailability();
    QDialog::showEvent(event);
}

} // namespace shell
