// The simulation dialog's control file, its Run (batch file, debugger, model start) and its
// Analysis page.
#include "shell/ui/model_run_dialog.h"

#include "tool_common/control_levels/control_levels.h"

#include "shell/ui/properties_dialog.h"
#include "shell/ui/run_debug_dialog.h"
#include "tool_common/control_levels/control_levels_dialog.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/run/model_run.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/splash_window.h"

#include "platform/files.h"
#include "platform/text_io.h"

#include <QApplication>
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
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// Strips trailing slashes so that later joins with "/" don't double them: "/data/crop//" becomes
// "/data/crop". A lone "/" is kept, because emptying it would turn the root into "no folder".
QString withoutSeparator(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

// Searched afresh on each call, ignoring case, so a control file that appears or goes while the
// dialog is open is noticed. The callers take an empty result to mean there is no control file.
QString ModelRunDialog::controlFilePath() const
{
    return platform::findFileCaseInsensitive(m_context.settings->ProgramFolder,
                                             toolcommon::run::controlFileName());
}

void ModelRunDialog::optionsChanged()
{
    // m_filling marks changes made by the code itself; without this guard they would be handled as
    // if the user had made them.
    if (m_filling)
        return;
    m_context.settings->ShellOptions[OptDebug] = m_debug->isChecked();
    if (m_sensitivity->isChecked()) {
        // A sensitivity run takes one treatment: the first checked one. The rows are cleared
        // by the option, not clicked by the user, so the list's own rule (more than one row
        // checked clears Sensitivity) must not see the rows still waiting to be cleared.
        const bool filling = m_filling;
        m_filling = true;
        // Only checked rows get as far as clearing this flag. With rows 2, 4 and 5 checked, row 2
        // stays checked and rows 4 and 5 are cleared.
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
    // Without a control file both buttons keep the visibility they already have, whatever the CTR
    // box says.
    if (!controlFilePath().isEmpty()) {
        m_viewCtr->setVisible(m_ctrFile->isChecked());
        m_ctrLevel->setVisible(m_ctrFile->isChecked());
    }
}

// The counterpart of optionsChanged: there, turning Sensitivity on cuts the checked rows down to
// one; here, checking a second row turns Sensitivity off. Between them the latest user action
// wins.
void ModelRunDialog::runListClicked()
{
    int checked = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        checked += m_list->topLevelItem(i)->checkState(ColCheck) == Qt::Checked ? 1 : 0;
    if (checked > 1 && m_sensitivity->isChecked()) {
        // The flag makes optionsChanged return at once for this uncheck, so the rows the user has
        // just checked are left alone.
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
    // A list with a single row also clears Sensitivity here, while runListClicked needs more than
    // one checked row. An empty list leaves the option as it was.
    if (m_list->topLevelItemCount() > 0)
        m_sensitivity->setChecked(false);
    m_filling = false;
}

// Sensitivity is left as it is. A run started in this state stops in runModel, since no row is
// checked.
void ModelRunDialog::unselectAll()
{
    m_filling = true;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(ColCheck, Qt::Unchecked);
    m_filling = false;
}

void ModelRunDialog::UpdateCTR()
{
    // The plain label is set first, so each early return below leaves it without a level from an
    // earlier reading.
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
    // -1 stands for "no level read" and leaves the plain label. Level 0 counts as a level: it
    // gives "CTR File [0]", and 2 gives "CTR File [2]".
    int level = -1;
    int bad = 0;
    if (!toolcommon::readControlLevel(lines, level, bad)) {
        toolcommon::showWarning(this, QStringLiteral("Error at position: ") + QString::number(bad));
        return;
    }
    if (level >= 0)
        m_ctrFile->setText(QStringLiteral("CTR File [") + QString::number(level) +
                           QLatin1Char(']'));
}

// Opens the control file in the text editor and leaves the dialog open; without a control file it
// does nothing.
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
    // Runs however the levels dialog was closed: the label is read back from the file, not taken
    // from the dialog's result.
    UpdateCTR();
}

// Both arguments are in and out. After a second name is accepted, the request holds the new path
// and the plan has been prepared again for it, so the caller must read the path and command line
// only after this returns true.
bool ModelRunDialog::writeBatch(RunRequest &request, RunPlan &plan)
{
    // A crop without a data folder in the profile has nowhere to put the file.
    auto writeInFolder = [&](const QString &path) {
        if (m_dataFolder.isEmpty() || !QFileInfo(m_dataFolder).isDir())
            return platform::Status::failure(QStringLiteral("no data folder"), path);
        return platform::writeFileAtomically(path, plan.batchText);
    };
    // The lambda refers to the plan rather than copying its text, so the second call below writes
    // the text prepared for the new name.
    platform::Status status = writeInFolder(request.batchFullName);
    if (status)
        return true;
    toolcommon::showWarning(this,
                            QStringLiteral("File access error writing ") + request.batchFullName);
    // This hook is called without a test, unlike showLevels, so it must be set before a run. It is
    // offered the bare file name, not the full path.
    const std::optional<QString> typed =
        askBatchFileName(QFileInfo(request.batchFullName).fileName());
    // No value means the user gave up. An empty string is a value and goes on to the file name
    // check below.
    if (!typed) {
        toolcommon::showInformation(this, QStringLiteral("Exiting the model run!"));
        return false;
    }
    // Stored before the name is checked, so that the failure message can show the path that was
    // tried.
    request.batchFullName = inDataFolder(typed->trimmed());
    // The typed name must stay a file of the data folder; the lines must name that file.
    if (!platform::isPlainFileName(typed->trimmed()))
        status =
            platform::Status::failure(QStringLiteral("not a file name"), request.batchFullName);
    else if (status = prepareRun(request, plan); status)
        status = writeInFolder(request.batchFullName);
    // Covers three failures with one message: a name that is not a plain file name, a failed
    // preparation and a failed second write. The user is asked for another name only once.
    if (!status) {
        toolcommon::showInformation(this, QStringLiteral("Unable to create the file ") +
                                              request.batchFullName +
                                              QStringLiteral(".\rExiting the model run!"));
        return false;
    }
    return true;
}

// The order matters: the data folder comes first, then the request, the plan made from it, the
// batch file, and last the debugger and the model. The debugger loads the batch file from disk, so
// the file must be written before that dialog is filled with it.
void ModelRunDialog::runModel()
{
    RunRequest request;
    request.rows = treatments();
    if (toolcommon::run::firstCheckedRow(request.rows) == 0) {
        toolcommon::showInformation(this, QStringLiteral("There are no treatments selected!"));
        return;
    }
    // A read-only install: one message that says why, nothing written, nothing started.
    if (const QString refusal = runRefusal(); !refusal.isEmpty()) {
        updateRunAvailability();
        toolcommon::showInformation(this, refusal);
        return;
    }
    const ProfileLookup lookup = m_context.lookUp(cropRowNumber());
    // Set before any path is built, because inDataFolder and writeBatch work from this member and
    // not from the request.
    m_dataFolder = withoutSeparator(m_context.native(lookup.DataPath));
    m_context.settings->DataPath = m_dataFolder;
    request.cropName = cropName();
    request.modelCommand = lookup.ModelCommand;
    // The second build runs the model its model box made the crop's own.
    if (isSecondBuild(m_context.edition) && m_context.profile) {
        // This entry is looked up by the crop's row number. A blank one leaves the command from
        // the profile lookup in force.
        const QString chosen =
            m_context.profile->RowModelCommand[static_cast<size_t>(cropRowNumber())].trimmed();
        if (!chosen.isEmpty())
            request.modelCommand = chosen;
    }
    request.dataFolder = m_dataFolder;
    request.driveRoot = m_context.driveRoot;
    request.sensitivity = m_sensitivity->isChecked();
    request.withControlFile = m_ctrFile->isChecked();

    request.batchFullName = inDataFolder(toolcommon::run::defaultBatchFileName());
    // The question is put only when the file exists and the prompt option is on; otherwise the
    // default batch file is replaced without asking. Refusing leads to the file chooser, where an
    // empty answer ends the run.
    if (QFileInfo::exists(request.batchFullName) && m_context.settings->option(OptPrompt)) {
        if (!toolcommon::askLosingWork(this, QStringLiteral("The file ") + request.batchFullName +
                                                 QStringLiteral(" already exists.  Overwrite?"))) {
            const QString chosen = chooseBatchFile(request.batchFullName);
            if (chosen.isEmpty()) {
                toolcommon::showInformation(this, QStringLiteral("Exiting the model run!"));
                return;
            }
            // Taken as a full path, not joined to the data folder as a name typed in writeBatch
            // is.
            request.batchFullName = chosen;
        }
    }

    // Only for the status text; the plan is built from the rows themselves.
    int checkedRows = 0;
    for (const toolcommon::run::TreatmentRow &r : request.rows)
        checkedRows += r.checked ? 1 : 0;
    // Prepared before anything is written, so a request that cannot be planned leaves an existing
    // batch file untouched.
    RunPlan plan;
    if (const platform::Status st = prepareRun(request, plan); !st) {
        toolcommon::showWarning(this, st.message);
        return;
    }
    // Filled on every run, whether or not the debug option is on; the option only decides whether
    // the dialog is opened further down.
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
    // Taken over only now, since writeBatch may have replaced both the path and the plan.
    m_batchFullName = request.batchFullName;
    m_commandLine = plan.commandLine;

    // The prepared command line is the yardstick for what follows. If the text is unchanged, the
    // plan's own launch is used; if the user edited it in the debugger, the launch is worked out
    // again from the edited text.
    QString toRun = m_commandLine;
    bool start = true;
    if (m_runDebug) {
        m_runDebug->commandLineEdit->setText(m_commandLine);
        m_runDebug->debugCommandLine = plan.debugCommandLine;
        m_runDebug->batchFullName = m_batchFullName;
        m_runDebug->loadSource(m_batchFullName);
    }
    // Rejecting the dialog only prevents the start. The batch file stays written, and the Current
    // button below is still updated.
    if (m_context.settings->option(OptDebug) && m_runDebug) {
        start = m_runDebug->exec() == QDialog::Accepted;
        toRun = m_runDebug->commandLineEdit->text();
    }
    // Without a program entry for the crop there is no model to name.
    if (start && lookup.ModelCommand.isEmpty() && toRun == m_commandLine)
        toolcommon::showInformation(this, toolcommon::run::modelNotFoundMessage(QString()));
    else if (start && toRun == m_commandLine)
        launchModel(plan.launch, toolcommon::run::splitModelCommandLine(toRun).program,
                    checkedRows);
    else if (start)
        launchModel(toolcommon::run::modelLaunch(toRun, m_dataFolder, m_context.driveRoot),
                    toolcommon::run::splitModelCommandLine(toRun).program, checkedRows);

    // Looked up by the experiment's name in the data folder, and done even when no model was
    // started. The tag kept here later decides which analysis program showCurrentOutputs uses.
    const outputfiles::CurrentSummary current =
        outputfiles::currentSummary(m_dataFolder + QLatin1Char('/') + plan.experiment);
    m_current->setVisible(current.visible);
    m_currentTag = current.tag;
    m_currentFile = current.summaryFile;
    m_current->setToolTip(current.summaryFile);
    raise();
}

void ModelRunDialog::launchModel(const toolcommon::run::ModelLaunch &launch, const QString &named,
                                 int treatments)
{
    // The name passed in serves only this message; what is started is the program in the launch.
    if (launch.program.isEmpty() || !QFileInfo(launch.program).isFile()) {
        toolcommon::showInformation(this, toolcommon::run::modelNotFoundMessage(named));
        return;
    }
    // One model at a time: there is a single running flag, a single start time and a single status
    // line.
    if (m_modelRunning) {
        toolcommon::showInformation(
            this, QStringLiteral("The model is still running. Wait until it has finished."));
        return;
    }
    // Outputs older than this are from an earlier run. File times lag the clock by a tick.
    m_runStarted = QDateTime::currentDateTime().addMSecs(-100);
    // Flag, cursor and status are set before the start. Set afterwards, they could overwrite the
    // result of a model that ends at once and leave the dialog showing a run that is over.
    m_modelRunning = true;
    // Qt stacks override cursors, so this call needs one matching restore: in modelEnded, or below
    // when the start fails.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_runWarnings->setVisible(false);
    setRunStatus(QStringLiteral("Running the model on %1 treatment(s)...").arg(treatments));
    // The pointer turns null when the dialog is destroyed, so a model that ends later does not
    // call into a deleted object.
    QPointer<ModelRunDialog> self(this);
    const platform::LaunchResult result = m_context.launcher->startModel(
        launch.program, launch.arguments, launch.workingFolder, [self, treatments](int code) {
            if (self)
                self->modelEnded(code, treatments);
        });
    if (result.started)
        return;
    // A failed start undoes the running state here. modelRunEnded is not emitted on this path;
    // listeners get only the status text.
    m_modelRunning = false;
    QApplication::restoreOverrideCursor();
    setRunStatus(QStringLiteral("The model ") + QDir::toNativeSeparators(launch.program) +
                 QStringLiteral(" could not be started: ") + result.error);
    // The message box appears only if there is text for the result code; the status line has
    // already given the reason either way.
    const QString text =
        toolcommon::HandleErrorText(toolcommon::startResultCode(result, launch.program));
    if (!text.isEmpty())
        toolcommon::showInformation(this, text);
}

void ModelRunDialog::modelEnded(int exitCode, int treatments)
{
    // Cleared before any signal goes out, so a listener that starts the next run is not told that
    // the model is still running.
    m_modelRunning = false;
    QApplication::restoreOverrideCursor();
    // Warnings the model wrote in this run are said with the run's end, with their button.
    const QString warnings = messageFile(QStringLiteral("Warning.out"));
    // m_runStarted lies 100 ms before the start. For a start at 10:00:00.000, a warning file
    // stamped 09:59:59.950 belongs to this run, while one from 09:50 is left over and ignored. A
    // failed run is reported as failed, even with fresh warnings.
    const bool warned =
        exitCode == 0 && !warnings.isEmpty() && QFileInfo(warnings).lastModified() >= m_runStarted;
    m_runWarnings->setVisible(warned);
    if (warned)
        setRunStatus(QStringLiteral("Model run finished with warnings: %1 treatment(s). See "
                                    "Warnings for the model's messages.")
                         .arg(treatments));
    else if (exitCode == 0)
        setRunStatus(QStringLiteral("Model run finished: %1 treatment(s).").arg(treatments));
    else if (exitCode < 0)
        setRunStatus(QStringLiteral("Model run failed: the model stopped abnormally."));
    else
        setRunStatus(QStringLiteral("Model run failed: exit code %1. See Error for the model's "
                                    "messages.")
                         .arg(exitCode));
    // The list is rebuilt before the signal, so listeners find the outputs of the run that has
    // just ended.
    listAnalysisFiles();
    emit modelRunEnded(exitCode);
}

// The label is the only store of the status, and runStatus reads it back. Changing the label
// directly would leave listeners of the signal behind.
void ModelRunDialog::setRunStatus(const QString &text)
{
    m_runStatus->setText(text);
    emit runStatusChanged(text);
}

QString ModelRunDialog::runStatus() const
{
    return m_runStatus->text();
}

void ModelRunDialog::showProperties()
{
    if (m_list->topLevelItemCount() == 0 || !m_properties)
        return;
    // The member can still be empty when nothing has been run or listed yet; the folder is then
    // looked up for the selected crop without being stored.
    const QString folder =
        m_dataFolder.isEmpty()
            ? withoutSeparator(m_context.native(m_context.lookUp(cropRowNumber()).DataPath))
            : m_dataFolder;
    // Only the first row's experiment is opened, whichever rows are checked or selected.
    const QString path =
        platform::pathInFolder(folder, m_list->topLevelItem(0)->text(ColExperiment));
    if (m_properties->loadExperiment(path))
        m_properties->exec();
}

QString ModelRunDialog::inDataFolder(const QString &name) const
{
    // With no folder the bare name is returned; joining would give "/name", a path in the root.
    return m_dataFolder.isEmpty() ? name : m_dataFolder + QLatin1Char('/') + name;
}

// Empty when the model has left no such file; the callers use that to hide a button or do nothing.
QString ModelRunDialog::messageFile(const QString &name) const
{
    return platform::findFileCaseInsensitive(m_dataFolder, name);
}

void ModelRunDialog::analysisPageShown()
{
    listAnalysisFiles();
    // isHidden tells whether the button itself was hidden. isVisible would also be false merely
    // because the page around it is not on screen.
    if (!m_current->isHidden()) {
        // Asks for a running process by name rather than using m_modelRunning, which knows only
        // the model started from this dialog.
        if (m_context.launcher->isRunning(toolcommon::run::modelExecutableName()))
            toolcommon::showInformation(
                this, QStringLiteral("Unable to automatically load current output file.\r"
                                     "The model is still running."));
        else
            showCurrentOutputs();
    }
}

// Rebuilds the list from nothing, so check marks are lost. It also moves m_dataFolder to the
// folder of the crop selected now, which viewing, plotting and the message files then use.
void ModelRunDialog::listAnalysisFiles()
{
    m_files->clear();
    const int row = cropRowNumber();
    m_plot->setText(row <= 58 ? QStringLiteral("Plot     ") : QStringLiteral("Analyze"));
    m_dataFolder = withoutSeparator(m_context.native(m_context.lookUp(row).DataPath));
    // Setting the check states would otherwise emit a change signal for each item while the list
    // is half built.
    m_files->blockSignals(true);
    for (const QString &name : outputfiles::analysisOutputFiles(m_dataFolder)) {
        auto *item = new QListWidgetItem(name, m_files);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // What the last run did not write is from an earlier one: shown as old, not as fresh.
        const QDateTime written = QFileInfo(QDir(m_dataFolder).filePath(name)).lastModified();
        // Before the first run the start time is invalid and no file is marked old. Afterwards the
        // test matches the one for warnings in modelEnded: a file stamped exactly at the start
        // time counts as new.
        if (m_runStarted.isValid() && written < m_runStarted) {
            item->setData(OldOutputRole, true);
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(QStringLiteral("Older than the last run (written ") +
                             QLocale().toString(written, QLocale::ShortFormat) +
                             QStringLiteral(")"));
        }
    }
    m_files->blockSignals(false);
    // All items start unchecked and their signals were blocked, so the buttons are set here by
    // hand.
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
    // Blocked so that the buttons are worked out once, by the call at the end, and not after every
    // item.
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
        // A file may have been deleted since the list was built; it is skipped and the others
        // still open.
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
    // The names are passed without a path; the folder goes along separately.
    sendOutputFiles(this, m_context, selected, m_dataFolder);
}

void ModelRunDialog::showCurrentOutputs()
{
    // Also ends here before the first run, when the stored name is still empty.
    if (!QFileInfo(m_currentFile).isFile())
        return;
    // Tag 0 picks the seasonal analysis program, and every other tag the sequence program.
    const QString setting =
        m_context.settings
            ->AnalysisPrograms[m_currentTag == 0 ? AnalysisSeasonal : AnalysisSequence];
    const QString program = findProgram(setting, m_context.driveRoot);
    if (program.isEmpty())
        return;
    startProgram(this, m_context, program, {m_currentFile}, m_dataFolder);
}

void ModelRunDialog::showWarnings()
{
    const QString path = messageFile(QStringLiteral("Warning.out"));
    // Warnings open only while the option to show them is on; showErrors has no such condition.
    if (m_context.settings->option(OptShowWarn) && !path.isEmpty())
        openInTextEditor(this, m_context, path);
}

void ModelRunDialog::showErrors()
{
    const QString path = messageFile(QStringLiteral("Error.out"));
    if (!path.isEmpty())
        openInTextEditor(this, m_context, path);
}

} // namespace shell
