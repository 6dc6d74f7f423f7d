#include "model_run_dialog.h"

#include "control_levels_dialog.h"
#include "message_box.h"
#include "model_run.h"
#include "properties_dialog.h"
#include "run_debug_dialog.h"
#include "splash_window.h"

#include "platform/files.h"
#include "platform/text_io.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{

enum Column { ColCheck, ColTrtNo, ColTreatment, ColExperiment, ColS, ColC, ColO, ColumnCount };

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

QString withoutSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// A plan of a trial field: plots in rows, the second picture of the dialog.
QImage fieldPicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(112, 84, 52));
    QPainter p(&image);
    const int columns = 6, rows = 3;
    const double w = size.width() / double(columns), h = size.height() / double(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int green = 120 + ((r * columns + c) * 37) % 100;
            p.fillRect(QRectF(c * w + 3, r * h + 3, w - 6, h - 6), QColor(60, green, 50));
        }
    return image;
}

} // namespace

bool ModelRunDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_image1 || watched == m_image2)) {
        swapPictures();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ModelRunDialog::swapPictures()
{
    const bool first = !m_image1->isHidden();
    m_image1->setVisible(!first);
    m_image2->setVisible(first);
}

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
    auto *props = button(QStringLiteral("propertiesButton"), QStringLiteral(" &Properties  "),
                         QStringLiteral("View X-File"));
    auto *selectAll = button(QStringLiteral("selectAllButton"), QStringLiteral(" &Select All   "));
    auto *unselectAll =
        button(QStringLiteral("unselectAllButton"), QStringLiteral(" &Unselect All"));
    auto *cancel = button(QStringLiteral("Cancel"), QStringLiteral("Cancel"));

    // Two pictures of the crop; a double click on the one shown brings up the other.
    m_image1 = new QLabel;
    m_image1->setObjectName(QStringLiteral("cropPicture"));
    m_image1->setPixmap(QPixmap::fromImage(
        toolcommon::shellSplashPicture().scaledToWidth(150, Qt::SmoothTransformation)));
    m_image2 = new QLabel;
    m_image2->setObjectName(QStringLiteral("modelPicture"));
    m_image2->setPixmap(QPixmap::fromImage(fieldPicture(QSize(150, 90))));
    m_image2->setVisible(false);
    m_image1->installEventFilter(this);
    m_image2->installEventFilter(this);

    auto *side = new QVBoxLayout;
    side->addWidget(m_image1);
    side->addWidget(m_image2);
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

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(780, 460);

    chooseBatchFile = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(
            this, QStringLiteral("Save KAVEL Batch file"), suggested,
            QStringLiteral("Batch run files (*.KV4);;All files (*)"));
    };
    askBatchFileName = [this](const QString &current) -> std::optional<QString> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, QStringLiteral("Input New Batch file name"),
                                  QStringLiteral("Input"), QLineEdit::Normal, current, &ok);
        if (!ok)
            return std::nullopt;
        return name;
    };

    connect(run, &QPushButton::clicked, this, &ModelRunDialog::runModel);
    connect(props, &QPushButton::clicked, this, &ModelRunDialog::showProperties);
    connect(selectAll, &QPushButton::clicked, this, &ModelRunDialog::selectAll);
    connect(unselectAll, &QPushButton::clicked, this, &ModelRunDialog::unselectAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (!m_filling && column == ColCheck)
            runListClicked();
    });
    connect(m_optionsHeader, &QToolButton::toggled, this, [this](bool open) {
        m_options->setVisible(open);
        m_optionsHeader->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    for (QCheckBox *box : {m_debug, m_sensitivity, m_ctrFile})
        connect(box, &QCheckBox::toggled, this, &ModelRunDialog::OptionsClick);
    connect(m_viewCtr, &QPushButton::clicked, this, &ModelRunDialog::cancel);
    connect(m_ctrLevel, &QPushButton::clicked, this, &ModelRunDialog::chooseControlLevel);
    connect(m_cropBox, &QComboBox::currentIndexChanged, this, &ModelRunDialog::cropChanged);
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
    connect(m_warning, &QPushButton::clicked, this, &ModelRunDialog::WarningClick);
    connect(m_error, &QPushButton::clicked, this, &ModelRunDialog::ErrorClick);

    if (!m_cropMap.empty())
        m_cropBox->setCurrentIndex(0);
    cropChanged();
}

void ModelRunDialog::clearForRun()
{
    m_current->setVisible(false);
    showModelPage();
    m_filling = true;
    m_list->clear();
    m_filling = false;
}

void ModelRunDialog::addTreatment(const TreatmentRow &row)
{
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

std::vector<TreatmentRow> ModelRunDialog::treatments() const
{
    std::vector<TreatmentRow> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        TreatmentRow row;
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

void ModelRunDialog::setTreatmentChecked(int index, bool checked)
{
    if (QTreeWidgetItem *item = m_list->topLevelItem(index))
        item->setCheckState(ColCheck, checked ? Qt::Checked : Qt::Unchecked);
}

int ModelRunDialog::cropIndex() const
{
    return m_cropBox->currentIndex();
}

void ModelRunDialog::setCropIndex(int index)
{
    m_cropBox->setCurrentIndex(index);
    cropChanged();
}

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
void ModelRunDialog::showAnalysisPage()
{
    if (m_pages->currentIndex() == 1)
        analysisPageShown();
    else
        m_pages->setCurrentIndex(1);
}

void ModelRunDialog::cropChanged()
{
    m_cropPanel->setText(cropName().trimmed());
    fillModelBox();
}

void ModelRunDialog::fillModelBox()
{
    // The modules the simulation code file offers for the crop; the one the profile's program
    // entry names is selected.
    const int row = cropRowNumber();
    if (row == 0) {
        m_modelBox->clear();
        m_modelBox->setEnabled(false);
        return;
    }
    const QString command = m_context.lookUp(row).ModelCommand;
    setModelList(GetModels(m_context.settings->CodeFiles[CodeSimulation],
                           m_context.table->atRow(row).FileMask, command));
}

void ModelRunDialog::setModelList(const ModelList &models)
{
    m_modelBox->clear();
    m_modelBox->setVisible(true);
    m_modelBox->addItems(models.items);
    if (models.selected >= 0)
        m_modelBox->setCurrentIndex(models.selected);
    m_modelBox->setEnabled(models.enabled());
}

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
    return !m_modelBox->isHidden();
}

void ModelRunDialog::showEvent(QShowEvent *event)
{
    m_filling = true;
    m_sensitivity->setChecked(false);
    m_ctrFile->setChecked(false);
    m_debug->setChecked(m_context.settings->option(OptDebug));
    m_filling = false;
    m_viewCtr->setVisible(false);
    m_ctrLevel->setVisible(false);
    m_optionsHeader->setChecked(false);
    UpdateCTR();
    fillModelBox();
    QDialog::showEvent(event);
}

QString ModelRunDialog::controlFilePath() const
{
    return platform::findFileCaseInsensitive(m_context.settings->ProgramFolder, controlFileName());
}

void ModelRunDialog::OptionsClick()
{
    if (m_filling)
        return;
    m_context.settings->ShellOptions[OptDebug] = m_debug->isChecked();
    if (m_sensitivity->isChecked()) {
        // A sensitivity run takes one treatment: the first checked one. The rows are cleared
        // by the option, not clicked by the user, so the list's own rule (more than one row
        // checked clears Sensitivity) must not see the rows still waiting to be cleared.
        const bool filling = m_filling;
        m_filling = true;
        bool first = true;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = m_list->topLevelItem(i);
            if (item->checkState(ColCheck) != Qt::Checked)
                continue;
            if (!first)
                item->setCheckState(ColCheck, Qt::Unchecked);
            first = false;
        }
        m_filling = filling;
    }
    if (!controlFilePath().isEmpty()) {
        m_viewCtr->setVisible(m_ctrFile->isChecked());
        m_ctrLevel->setVisible(m_ctrFile->isChecked());
    }
}

void ModelRunDialog::runListClicked()
{
    int checked = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        checked += m_list->topLevelItem(i)->checkState(ColCheck) == Qt::Checked ? 1 : 0;
    if (checked > 1 && m_sensitivity->isChecked()) {
        m_filling = true;
        m_sensitivity->setChecked(false);
        m_filling = false;
    }
}

void ModelRunDialog::selectAll()
{
    m_filling = true;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(ColCheck, Qt::Checked);
    if (m_list->topLevelItemCount() > 0)
        m_sensitivity->setChecked(false);
    m_filling = false;
}

void ModelRunDialog::unselectAll()
{
    m_filling = true;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(ColCheck, Qt::Unchecked);
    m_filling = false;
}

void ModelRunDialog::UpdateCTR()
{
    m_ctrFile->setText(QStringLiteral("CTR File"));
    const QString path = controlFilePath();
    if (path.isEmpty())
        return;
    std::vector<std::string> lines;
    const platform::Status status = platform::readTextLines(path, lines);
    if (!status) {
        toolcommon::showWarning(this, status.describe());
        return;
    }
    int level = -1;
    int bad = 0;
    if (!readControlLevel(lines, level, bad)) {
        toolcommon::showWarning(this, QStringLiteral("Error at position: ") + QString::number(bad));
        return;
    }
    if (level >= 0)
        m_ctrFile->setText(QStringLiteral("CTR File [") + QString::number(level) +
                           QLatin1Char(']'));
}

void ModelRunDialog::cancel()
{
    const QString path = controlFilePath();
    if (!path.isEmpty())
        openInTextEditor(this, m_context, path);
}

void ModelRunDialog::chooseControlLevel()
{
    ControlLevelsDialog levels(this);
    levels.setControlFile(controlFilePath());
    if (showLevels)
        showLevels(levels);
    else
        levels.exec();
    UpdateCTR();
}

bool ModelRunDialog::writeBatch(RunRequest &request, RunPlan &plan)
{
    // A crop without a data folder in the profile has nowhere to put the file.
    auto writeInFolder = [&](const QString &path) {
        if (m_dataFolder.isEmpty() || !QFileInfo(m_dataFolder).isDir())
            return platform::Status::failure(QStringLiteral("no data folder"), path);
        return platform::writeFileAtomically(path, plan.batchText);
    };
    platform::Status status = writeInFolder(request.batchFullName);
    if (status)
        return true;
    toolcommon::showWarning(this,
                            QStringLiteral("File access error writing ") + request.batchFullName);
    const std::optional<QString> typed =
        askBatchFileName(QFileInfo(request.batchFullName).fileName());
    if (!typed) {
        toolcommon::showInformation(this, QStringLiteral("Exiting the model run!"));
        return false;
    }
    request.batchFullName = inDataFolder(typed->trimmed());
    // The typed name must stay a file of the data folder; the lines must name that file.
    if (!platform::isPlainFileName(typed->trimmed()))
        status =
            platform::Status::failure(QStringLiteral("not a file name"), request.batchFullName);
    else if (status = prepareRun(request, plan); status)
        status = writeInFolder(request.batchFullName);
    if (!status) {
        toolcommon::showInformation(this, QStringLiteral("Unable to create the file ") +
                                              request.batchFullName +
                                              QStringLiteral(".\rExiting the model run!"));
        return false;
    }
    return true;
}

void ModelRunDialog::runModel()
{
    RunRequest request;
    request.rows = treatments();
    if (firstCheckedRow(request.rows) == 0) {
        toolcommon::showInformation(this, QStringLiteral("There are no treatments selected!"));
        return;
    }
    const ProfileLookup lookup = m_context.lookUp(cropRowNumber());
    m_dataFolder = withoutSeparator(m_context.native(lookup.DataPath));
    m_context.settings->DataPath = m_dataFolder;
    request.cropName = cropName();
    request.modelCommand = lookup.ModelCommand;
    request.dataFolder = m_dataFolder;
    request.driveRoot = m_context.driveRoot;
    request.sensitivity = m_sensitivity->isChecked();
    request.withControlFile = m_ctrFile->isChecked();

    request.batchFullName = inDataFolder(defaultBatchFileName());
    if (QFileInfo::exists(request.batchFullName) && m_context.settings->option(OptPrompt)) {
        if (!toolcommon::askYesNo(this, QStringLiteral("The file ") + request.batchFullName +
                                            QStringLiteral(" already exists.  Overwrite?"))) {
            const QString chosen = chooseBatchFile(request.batchFullName);
            if (chosen.isEmpty()) {
                toolcommon::showInformation(this, QStringLiteral("Exiting the model run!"));
                return;
            }
            request.batchFullName = chosen;
        }
    }

    RunPlan plan;
    if (const platform::Status st = prepareRun(request, plan); !st) {
        toolcommon::showWarning(this, st.message);
        return;
    }
    if (m_runDebug) {
        m_runDebug->cropEdit->setText(request.cropName);
        m_runDebug->startFolderEdit->setText(m_dataFolder);
        m_runDebug->experimentEdit->setText(plan.experiment);
        m_runDebug->treatmentPositionEdit->setText(QString::number(plan.firstRow));
        m_runDebug->sensitivityBox->setEnabled(request.sensitivity);
        m_runDebug->sensitivityBox->setChecked(request.sensitivity);
    }
    if (!writeBatch(request, plan))
        return;
    m_batchFullName = request.batchFullName;
    m_commandLine = plan.commandLine;

    QString toRun = m_commandLine;
    bool start = true;
    if (m_runDebug) {
        m_runDebug->commandLineEdit->setText(m_commandLine);
        m_runDebug->debugCommandLine = plan.debugCommandLine;
        m_runDebug->batchFullName = m_batchFullName;
        m_runDebug->loadSource(m_batchFullName);
    }
    if (m_context.settings->option(OptDebug) && m_runDebug) {
        start = m_runDebug->exec() == QDialog::Accepted;
        toRun = m_runDebug->commandLineEdit->text();
    }
    // Without a program entry for the crop there is no model to name.
    if (start && lookup.ModelCommand.isEmpty() && toRun == m_commandLine)
        toolcommon::showInformation(this, modelNotFoundMessage(QString()));
    else if (start && toRun == m_commandLine)
        launchModel(plan.launch, splitModelCommandLine(toRun).program);
    else if (start)
        launchModel(modelLaunch(toRun, m_dataFolder, m_context.driveRoot),
                    splitModelCommandLine(toRun).program);

    const outputs::CurrentSummary current =
        outputs::currentSummary(m_dataFolder + QLatin1Char('/') + plan.experiment);
    m_current->setVisible(current.visible);
    m_currentTag = current.tag;
    m_currentFile = current.summaryFile;
    m_current->setToolTip(current.summaryFile);
    raise();
}

void ModelRunDialog::launchModel(const ModelLaunch &launch, const QString &named)
{
    if (launch.program.isEmpty() || !QFileInfo(launch.program).isFile()) {
        toolcommon::showInformation(this, modelNotFoundMessage(named));
        return;
    }
    startProgram(this, m_context, launch.program, launch.arguments, launch.workingFolder);
}

void ModelRunDialog::showProperties()
{
    if (m_list->topLevelItemCount() == 0 || !m_properties)
        return;
    const QString folder =
        m_dataFolder.isEmpty()
            ? withoutSeparator(m_context.native(m_context.lookUp(cropRowNumber()).DataPath))
            : m_dataFolder;
    const QString path =
        platform::pathInFolder(folder, m_list->topLevelItem(0)->text(ColExperiment));
    if (m_properties->loadExperiment(path))
        m_properties->exec();
}

QString ModelRunDialog::inDataFolder(const QString &name) const
{
    return m_dataFolder.isEmpty() ? name : m_dataFolder + QLatin1Char('/') + name;
}

QString ModelRunDialog::messageFile(const QString &name) const
{
    return platform::findFileCaseInsensitive(m_dataFolder, name);
}

void ModelRunDialog::analysisPageShown()
{
    listAnalysisFiles();
    if (!m_current->isHidden()) {
        if (m_context.launcher->isRunning(modelExecutableName()))
            toolcommon::showInformation(
                this, QStringLiteral("Unable to automatically load current output file.\r"
                                     "The model is still running."));
        else
            showCurrentOutputs();
    }
}

void ModelRunDialog::listAnalysisFiles()
{
    m_files->clear();
    const int row = cropRowNumber();
    m_plot->setText(row <= 58 ? QStringLiteral("Plot     ") : QStringLiteral("Analyze"));
    m_dataFolder = withoutSeparator(m_context.native(m_context.lookUp(row).DataPath));
    m_files->blockSignals(true);
    for (const QString &name : outputs::analysisOutputFiles(m_dataFolder)) {
        auto *item = new QListWidgetItem(name, m_files);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_files->blockSignals(false);
    m_view->setEnabled(false);
    m_plot->setEnabled(false);
    m_error->setVisible(!messageFile(QStringLiteral("Error.out")).isEmpty());
    m_warning->setVisible(!messageFile(QStringLiteral("Warning.out")).isEmpty());
}

void ModelRunDialog::outputFileClicked()
{
    bool any = false;
    for (int i = 0; i < m_files->count(); ++i)
        any = any || m_files->item(i)->checkState() == Qt::Checked;
    m_view->setEnabled(any);
    m_plot->setEnabled(any);
}

void ModelRunDialog::selectAllFiles()
{
    if (m_files->count() == 0)
        return;
    m_files->blockSignals(true);
    for (int i = 0; i < m_files->count(); ++i)
        m_files->item(i)->setCheckState(Qt::Checked);
    m_files->blockSignals(false);
    outputFileClicked();
}

void ModelRunDialog::unselectAllFiles()
{
    if (m_files->count() == 0)
        return;
    m_files->blockSignals(true);
    for (int i = 0; i < m_files->count(); ++i)
        m_files->item(i)->setCheckState(Qt::Unchecked);
    m_files->blockSignals(false);
    outputFileClicked();
}

void ModelRunDialog::viewFiles()
{
    for (int i = 0; i < m_files->count(); ++i) {
        if (m_files->item(i)->checkState() != Qt::Checked)
            continue;
        const QString path = QDir(m_dataFolder).filePath(m_files->item(i)->text());
        if (QFileInfo(path).isFile())
            openInTextEditor(this, m_context, path);
    }
}

void ModelRunDialog::plotFiles()
{
    QStringList selected;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->checkState() == Qt::Checked)
            selected.append(m_files->item(i)->text());
    sendOutputFiles(this, m_context, selected, m_dataFolder);
}

void ModelRunDialog::showCurrentOutputs()
{
    if (!QFileInfo(m_currentFile).isFile())
        return;
    const QString setting =
        m_context.settings
            ->AnalysisPrograms[m_currentTag == 0 ? AnalysisSeasonal : AnalysisSequence];
    const QString program = findProgram(setting, m_context.driveRoot);
    if (program.isEmpty())
        return;
    startProgram(this, m_context, program, {m_currentFile}, m_dataFolder);
}

void ModelRunDialog::WarningClick()
{
    const QString path = messageFile(QStringLiteral("Warning.out"));
    if (m_context.settings->option(OptShowWarn) && !path.isEmpty())
        openInTextEditor(this, m_context, path);
}

void ModelRunDialog::ErrorClick()
{
    const QString path = messageFile(QStringLiteral("Error.out"));
    if (!path.isEmpty())
        openInTextEditor(this, m_context, path);
}

} // namespace shell
