// The wizard window's run commands, their outputs and the small menu commands.
#include "calibration/ui/wizard_window.h"

#include "calibration/core/wizard/calculator_run.h"
#include "calibration/core/wizard/cultivar_batch.h"
#include "calibration/core/wizard/work_folder.h"
#include "calibration/ui/wizard_dialogs.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/terminal.h"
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
#include <QPlainTextEdit>
#include <QPointer>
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

// Adds the slash only where it is missing, so "/work" and "/work/" both give "/work/". Both start
// calls below pass their working directory through it.
QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// Runs the batch named in the edit field. The other way into runOn is useExistingBatch, which
// passes false as the second argument.
void WizardWindow::run()
{
    runOn(editFile->text(), true);
    // For Glue the three output buttons come on once runOn returns, without a look at the files
    // behind them. setOutputButtons is where each button is tied to a file in the work folder.
    if (m_tool == wizard::Tool::Glue)
        for (QPushButton *b : {coefficientsButton, developmentButton, growthButton})
            b->setEnabled(true);
}

// Shows the warning itself before it returns false, so callers just return and need not report the
// failure again.
bool WizardWindow::saveWorkNote(const QString &batchName)
{
    // The calculator reads the batch name from this note: a run after a failed write would
    // take the last one.
    const platform::Status st =
        wizard::writeWorkNote(QDir(m_settings.workFolder).filePath(m_names.workNote), batchName);
    if (!st)
        warning(st.describe());
    return st.ok;
}

// Decides who writes the work note. Glue writes it here for either source, and so does a
// calculator run from the edit field. A calculator run from the batch list leaves it to
// runCalculator, which is told so by the negated flag, so one run writes the note once.
void WizardWindow::runOn(const QString &batch, bool fromEditField)
{
    // Cuts the entry down to a bare file name: " /work/Run1.X " is trimmed and gives "Run1.X". The
    // program is started in the work folder, so folder parts are dropped. A path that ends in a
    // slash gives an empty name.
    const QString name = QFileInfo(batch.trimmed()).fileName();
    if (m_tool == wizard::Tool::Glue) {
        // The note is written before the name is tested, so an empty entry replaces the last batch
        // name and then ends in the warning.
        if (!saveWorkNote(name))
            return;
        if (name.isEmpty()) {
            warning(wizard::noBatchNameText());
            return;
        }
        runGlue(name);
        return;
    }
    if (fromEditField) {
        if (!saveWorkNote(name))
            return;
        if (name.isEmpty()) {
            warning(wizard::noBatchNameText());
            return;
        }
    }
    runCalculator(name, !fromEditField);
}

// Checks that both Glue files exist, puts the batch name into the script, describes the crop's
// model in environment variables and starts the launcher. A missing file or a failed rewrite ends
// the method with a warning before anything is started. The end of the run is not watched, unlike
// in runCalculator.
void WizardWindow::runGlue(const QString &batchName)
{
    const wizard::GlueFiles files = wizard::glueFiles(m_settings.toolExecutable);
    if (!QFileInfo(files.launcher).isFile() || !QFileInfo(files.script).isFile()) {
        warning(QStringLiteral("Glue.sh or Glue.r was missing.  Cannot procede."));
        return;
    }
    // This has to come before the start: the launcher gets an empty argument list, so the batch
    // name reaches the script through this rewrite.
    if (const platform::Status st = wizard::rewriteGlueScriptFile(files, batchName); !st) {
        warning(st.describe());
        return;
    }
    const wizard::CropEntry *crop = currentCrop();
    wizard::GlueModel model;
    // Without a current crop the model stays as constructed, and the variables below are filled
    // from that.
    if (crop)
        wizard::glueModel(m_settings.common.ProfilePath, m_settings.common.SuiteFolder,
                          crop->programCode, crop->cropCode(), model);
    QProcessEnvironment env;
    env.insert(QStringLiteral("KAVEL45_HOME"), m_settings.common.SuiteFolder);
    env.insert(QStringLiteral("KAVEL45_MODEL"), model.model);
    env.insert(QStringLiteral("KAVEL45_MODULE"), model.module);
    env.insert(QStringLiteral("KAVEL45_CULTIVARS"), model.cultivars);
    const platform::LaunchResult started = desktop().startWithEnvironment(
        files.launcher, {}, withSeparator(m_settings.workFolder), env);
    if (!started.started)
        warning(wizard::calculatorNotStartedText(files.launcher, started.error));
}

// Starts the calculator on one batch, unless a program of the same file name is already running or
// the executable is missing. With writeNote false the caller must already have saved the work
// note.
void WizardWindow::runCalculator(const QString &batchName, bool writeNote)
{
    const QString exe = m_settings.toolExecutable;
    const QString name = QFileInfo(exe).fileName();
    // The test comes before the work note is written here, so a refused run from the batch list
    // leaves the note as it was.
    if (desktop().isRunning(name)) {
        information(wizard::stillRunningText(name));
        return;
    }
    const QStringList args = wizard::calculatorArguments(batchName, m_settings.common.ProfilePath);
    if (!QFileInfo(exe).isFile()) {
        QStringList shown = args;
        // With writeNote false the batch came from the edit field, so the message shows the user's
        // own text in place of the shortened name. This relies on the batch being the first
        // calculator argument.
        if (!writeNote)
            shown[0] = editFile->text();
        warning(wizard::missingExecutableText(exe, shown, m_settings.workFolder));
        return;
    }
    // Must succeed before the start, since the calculator takes its batch name from the note.
    if (writeNote && !saveWorkNote(batchName))
        return;
    if (m_settings.showDebug)
        information(wizard::executingText(exe, args, m_settings.workFolder));
    // The calculator runs on by itself (quitting the wizard does not wait for it); when it ends
    // the user is told how, if the wizard is still open.
    const QPointer<WizardWindow> self(this);
    // The names are captured by value because the callback runs long after this method has
    // returned. The guarded pointer turns null when the window is destroyed, and the result is
    // then dropped.
    const platform::LaunchResult started = desktop().startWatching(
        exe, args, withSeparator(m_settings.workFolder), [self, name, batchName](int exitCode) {
            if (self)
                self->calculatorEnded(name, batchName, exitCode);
        });
    if (!started.started)
        warning(wizard::calculatorNotStartedText(exe, started.error));
}

// Runs from the callback set in runCalculator. An exit code of 0 is shown as information and any
// other value as a warning; the text is built the same way for both.
void WizardWindow::calculatorEnded(const QString &name, const QString &batchName, int exitCode)
{
    const QString text =
        wizard::calculatorEndedText(name, batchName, exitCode, m_settings.workFolder);
    if (exitCode == 0)
        information(text);
    else
        warning(text);
}

void WizardWindow::explore()
{
    // Falls back to the current directory when the work folder does not exist, so the file manager
    // still gets a folder to open.
    const QString folder =
        QFileInfo(m_settings.workFolder).isDir() ? m_settings.workFolder : QDir::currentPath();
    HandleError(toolcommon::openResultCode(desktop().openLink(QUrl::fromLocalFile(folder)), folder),
                folder);
}

void WizardWindow::configure()
{
    // The dialog lives on the stack and showModal returns before it goes, which is why the cleanup
    // handler may capture it by reference. It is also that connection's context object, so the
    // handler cannot run after the dialog is gone.
    WizardSetupDialog setup(*this, wizard::setupBindings(m_tool, m_settings), m_settings.showDebug,
                            desktop(), this);
    connect(setup.exploreButton, &QPushButton::clicked, this, &WizardWindow::explore);
    connect(setup.cleanupButton, &QPushButton::clicked, &setup, [this, &setup] {
        // One copy of the path serves the questions, the checks and the deletion, so what the user
        // agreed to is the folder that gets emptied.
        const QString work = m_settings.workFolder;
        if (!QFileInfo(work).isDir()) {
            toolcommon::showInformation(
                &setup,
                QStringLiteral("The working directory is not specified or does not exist."));
            return;
        }
        if (!toolcommon::askLosingWork(
                &setup, QStringLiteral("This will delete all temporary files "
                                       "and directories in ") +
                            work + QStringLiteral(".\nAre you sure you want to do this?")))
            return;
        // The same list guards two steps: it can refuse the cleanup outright here, and it is
        // handed on to emptyWorkFolder for the deletion itself.
        const QStringList guard = protectedFolders();
        if (const QString why = wizard::cleanupRefusal(work, guard); !why.isEmpty()) {
            toolcommon::showWarning(&setup, why);
            return;
        }
        // Results stand beside the temporary files: they go to the trash, and where none can
        // take them the user decides, before anything is gone, whether they go for good.
        wizard::Removal removal = wizard::Removal::ToTrash;
        if (!wizard::trashTakesEntriesOf(work)) {
            if (!toolcommon::askLosingWork(
                    &setup, QStringLiteral("No trash can take the files in ") + work +
                                QStringLiteral(" (the trash folder ") +
                                QDir::toNativeSeparators(wizard::userTrashFolder()) +
                                QStringLiteral(" cannot be written).\nDelete them for good? "
                                               "They cannot be restored afterwards.")))
                return;
            removal = wizard::Removal::ForGood;
        }
        // Reached only after the folder was found, the user agreed and no refusal came back. Each
        // earlier return leaves the folder untouched.
        if (const platform::Status st =
                wizard::emptyWorkFolder(work, guard, m_tool == wizard::Tool::Calculator, removal);
            !st)
            toolcommon::showWarning(&setup, st.message);
    });
    showModal(setup);
}

void WizardWindow::printFile()
{
    toolcommon::PrintFileCommand command;
    command.choosePrinter = choosePrinter;
    // The print command reports through this callback, so its errors end in the same handler as
    // those of the other commands.
    command.run(this, desktop(),
                [this](quint32 code, const QString &file) { HandleError(code, file); });
}

// A yes closes the window through close(), so closeEvent still runs and saves the settings.
void WizardWindow::quit()
{
    if (toolcommon::askLosingWork(this, QStringLiteral("Are you sure you want to quit ") +
                                            m_names.program + QStringLiteral("?")))
        close();
}

// Writes the Glue launchers for the Rscript path in rscript, with a message before and after. The
// constructor calls it on a first start, so rscript, the settings' program folder and the tool
// paths must be set by then.
void WizardWindow::setUpGlue()
{
    const wizard::GlueFiles files = wizard::glueFiles(
        QDir(m_settings.common.ProgramFolder).filePath(QStringLiteral("Glue.sh")));
    information(QStringLiteral("This will attempt to configure the Glue batch file, ") +
                files.launcher + QStringLiteral(".\rR string read from the system as ") + rscript +
                QStringLiteral("."));
    if (const platform::Status st = wizard::writeLaunchers(files, rscript); !st) {
        warning(st.describe());
        return;
    }
    information(QStringLiteral("The Glue batch file was configured as this .. \r") + rscript +
                QStringLiteral(" --vanilla ") + files.script + QStringLiteral("."));
}

void WizardWindow::runR()
{
    // Searches the PATH and gives an empty string when R is not found there.
    const QString r = QStandardPaths::findExecutable(QStringLiteral("R"));
    if (r.isEmpty()) {
        information(wizard::fileNotFoundText(QStringLiteral("R")));
        return;
    }
    // R's own console is where the user works; it closes when R quits.
    const toolcommon::TerminalStart console =
        toolcommon::terminalStart(r, {}, toolcommon::AfterEnd::Close);
    // An empty terminal name means that no terminal program was found; the message then lists
    // those that were tried.
    if (console.terminal.isEmpty()) {
        warning(toolcommon::noTerminalText(r, console.tried));
        return;
    }
    const platform::LaunchResult started =
        desktop().start(console.terminal, console.arguments, m_settings.workFolder);
    if (!started.started)
        warning(QStringLiteral("Could not start ") + QDir::toNativeSeparators(r) +
                QStringLiteral(": ") + started.error);
}

// Writes the run count and mode from the two boxes into the run control file beside the Glue
// executable. The file must exist already: a missing one is reported and not created.
void WizardWindow::updateRunControl()
{
    const QString path = wizard::glueFiles(m_settings.toolExecutable).runControl;
    if (!QFileInfo::exists(path)) {
        information(wizard::fileNotFoundText(path));
        return;
    }
    if (const platform::Status st =
            wizard::writeRunControl(path, runsBox->value(), modeBox->currentIndex());
        !st)
        warning(st.describe());
}

// The counterpart of updateRunControl: loads the file into the two boxes. They are set only after
// a successful read, so a missing or unreadable file leaves them as they were.
void WizardWindow::readRunControl()
{
    const QString path = wizard::glueFiles(m_settings.toolExecutable).runControl;
    if (!QFileInfo::exists(path)) {
        information(wizard::fileNotFoundText(path));
        return;
    }
    wizard::RunControl rc;
    if (const platform::Status st = wizard::readRunControl(path, rc); !st) {
        warning(st.describe());
        return;
    }
    runsBox->setValue(rc.runs);
    // The flag in the file counts from 1 and the box from 0: flag 1 selects entry 0, flag 2 entry
    // 1. A flag of 0 would give -1, which clears the selection.
    modeBox->setCurrentIndex(rc.flag - 1);
}

// Finds the result by a chain of files: the work note names the batch file, the first line of the
// batch file leads to the path of the calibrated cultivar, and that file is opened if it exists.
void WizardWindow::showCalibratedCultivar()
{
    const QDir work(m_settings.workFolder);
    const QString note = work.filePath(m_names.workNote);
    if (!QFileInfo::exists(note)) {
        information(wizard::fileNotFoundText(work.filePath(m_names.workNote)));
        return;
    }
    // An empty note makes this the work folder itself, which the isFile test turns away.
    const QString batch = work.filePath(wizard::readWorkNote(note));
    if (!QFileInfo(batch).isFile())
        return;
    std::vector<std::string> lines;
    platform::readTextLines(batch, lines);
    // A batch file without lines gives an empty string here, so front() is not called on an empty
    // vector.
    const QString path = wizard::calibratedCultivarPath(
        m_settings.workFolder, lines.empty() ? QString() : QString::fromLatin1(lines.front()));
    if (QFileInfo::exists(path))
        openText(path);
    else
        information(wizard::fileNotFoundText(path));
}

// Number 1 turns PosteriorDistribution_1.txt into PosteriorDistribution_1.csv and opens the copy.
// The conversion is repeated on each call, so the table shown matches the text file as it stands
// now.
void WizardWindow::showPosterior(int number)
{
    const QString name = QStringLiteral("PosteriorDistribution_%1").arg(number);
    const QDir work(m_settings.workFolder);
    const QString txt = work.filePath(name + QStringLiteral(".txt"));
    if (!QFileInfo::exists(txt)) {
        information(wizard::fileNotFoundText(txt));
        return;
    }
    const QString csv = work.filePath(name + QStringLiteral(".csv"));
    if (const platform::Status st = wizard::posteriorToCsv(txt, csv); !st) {
        warning(st.describe());
        return;
    }
    openText(csv); // the text editor, the desktop's opener, or the suite's own viewer
}

void WizardWindow::showCalculatorHelp()
{
    if (QFileInfo::exists(m_settings.aboutFile))
        openText(m_settings.aboutFile);
    else
        information(wizard::fileNotFoundText(m_settings.aboutFile));
}

void WizardWindow::browseDocumentation()
{
    const QString chosen = desktop().openFileName(
        this, QStringLiteral("Browse documentation"),
        QDir(m_settings.common.ProgramFolder).filePath(QStringLiteral("Documentation")),
        QStringLiteral("PDF Files (*.pdf);;DOC file (*.doc);;All files (*)"));
    // An empty name means the user chose nothing, and the command ends without a message.
    if (!chosen.isEmpty())
        HandleError(
            toolcommon::openResultCode(desktop().openLink(QUrl::fromLocalFile(chosen)), chosen),
            chosen);
}

void WizardWindow::reportProblem()
{
    // mid(9) drops the first nine characters of the report subject, so text placed in front of the
    // subject, or taken from it, shifts what the link carries.
    const QUrl link =
        toolcommon::problemReportLink(m_settings.common.EMailContact, m_names.reportSubject.mid(9),
                                      toolcommon::defaultSupportFirstName());
    HandleError(toolcommon::openResultCode(desktop().openLink(link), link.toString()),
                link.toString());
}

void WizardWindow::showAbout()
{
    toolcommon::AboutBox about(toolcommon::AboutBoxHost::of(*this, desktop()),
                               toolcommon::AboutVariant::Standard, this);
    showModal(about);
}

// The viewer is made on first use, belongs to the window and is kept for later calls. The help
// file is loaded each time, and a failed load leaves the viewer unshown. The tab number is cast
// unchecked, so callers must pass a valid one.
void WizardWindow::showHelp(int tab)
{
    if (!m_help)
        m_help = new toolcommon::HelpViewer(this);
    if (!m_help->load(m_helpFile)) {
        information(QStringLiteral("There was an error accessing ") + m_helpFile +
                    QStringLiteral("."));
        return;
    }
    m_help->showTab(static_cast<toolcommon::HelpViewer::Tab>(tab));
    m_help->show();
    // The viewer is not modal and may already be open behind the wizard; show() alone would not
    // bring it forward.
    m_help->raise();
}

} // namespace calibration::ui
