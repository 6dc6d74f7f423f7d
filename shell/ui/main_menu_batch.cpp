// The batch file utility: an existing model batch file read back and run again through the
// runtime debugger dialog, chosen with the Batch button or from the recent batch files.
#include "shell/ui/main_menu.h"

#include "shell/core/batch_reader.h"
#include "shell/ui/run_debug_dialog.h"
#include "tool_common/run/model_run.h"
#include "tool_common/ui/message_box.h"

#include "platform/text_io.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

namespace shell
{

// Rebuilds the submenu from the stored list, so it has to be called again after the list changes,
// as runBatchFileCommand does. Without a submenu there is nothing to fill.
void MainMenu::fillRecentBatchMenu()
{
    if (!m_recentBatch)
        return;
    m_recentBatch->clear();
    const QStringList &entries = m_form.settings().RecentBatch.entries();
    for (int i = 0; i < entries.size(); ++i) {
        const QString file = entries[i];
        // Numbering starts at 1: entry 0 becomes "&1 <path>" with object name recentBatch1. The
        // path is filled in last, so a percent sign in it is not taken for a placeholder.
        QAction *item = m_recentBatch->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
        item->setObjectName(QStringLiteral("recentBatch%1").arg(i + 1));
        // The lambda holds its own copy of the path, because the list it came from can change
        // while the menu item lives.
        connect(item, &QAction::triggered, this, [this, file] { runRecentBatchFile(file); });
    }
    // An empty list greys the submenu out instead of opening an empty one.
    m_recentBatch->setEnabled(!entries.isEmpty());
}

void MainMenu::runBatchFileCommand()
{
    ProgramSettings &settings = m_form.settings();
    const QString title = QStringLiteral("Browse for Batch files");
    const QString filter = QStringLiteral("Batch Files (*.v45);;All files (*)");
    // A chooseFile hook, when set, takes the place of the desktop's file dialog. Either one
    // reports a cancelled choice as an empty name, which ends the command before the recent list
    // is touched.
    const QString file = chooseFile ? chooseFile(title, filter)
                                    : m_form.context().launcher->openFileName(
                                          &m_form.window(), title, settings.DataPath, filter);
    if (file.isEmpty())
        return;
    settings.RecentBatch.add(file);
    fillRecentBatchMenu();
    runBatchFile(file, true);
}

void MainMenu::runRecentBatchFile(const QString &file)
{
    ProgramSettings &settings = m_form.settings();
    if (!QFileInfo(file).isFile()) {
        // The entry stays: the file may come back (a drive not mounted now).
        m_form.information(QStringLiteral("The file ") + file +
                           QStringLiteral(" referenced in the most recently used list no longer "
                                          "exists."));
        return;
    }
    // runBatchFile hands DataPath to modelLaunch, so it must point at the batch file's folder
    // before that call.
    settings.DataPath = QFileInfo(file).absolutePath();
    runBatchFile(file, false);
}

// Reads the file, fills the debugger dialog from its settings and starts the model if the user
// accepts. The chosen flag is true only for a file just picked by browsing, and it enables the
// note about a command line that refers to another batch file.
void MainMenu::runBatchFile(const QString &file, bool chosen)
{
    std::vector<std::string> lines;
    if (const platform::Status st = platform::readTextLines(file, lines); !st) {
        m_form.warning(st.describe());
        return;
    }
    const BatchSettings values = readBatchSettings(lines);

    RunDebugDialog dialog(m_form.context(), &m_form.window());
    dialog.setWindowTitle(QStringLiteral("KAVELv4.5 Batch File Utility"));
    dialog.sensitivityBox->setVisible(false);
    dialog.startFolderEdit->setText(QFileInfo(file).absolutePath() + QLatin1Char('/'));
    dialog.commandLineEdit->setText(values.commandLine);
    dialog.cropEdit->setText(values.crop);
    dialog.experimentEdit->setText(values.experiment);
    dialog.treatmentPositionEdit->setText(values.expNo);
    dialog.debugCommandLine = values.debug;

    // The note only informs: the dialog opens afterwards with the command line unchanged, and the
    // user can still edit or cancel it.
    if (chosen && !commandLineNamesBatchFile(values.commandLine, file))
        m_form.information(QStringLiteral("Note that the selected batch file, ") +
                           QDir::toNativeSeparators(file) +
                           QStringLiteral(", references \na different batch file, --> ") +
                           referencedBatchFile(values.commandLine) + QStringLiteral("."));

    dialog.loadSource(file);
    dialog.batchFullName = file;
    // Both arms of the conditional mean "not accepted": the hook's result is negated, the dialog's
    // result is compared with Accepted.
    if (showBatchDialog ? !showBatchDialog(dialog) : dialog.exec() != QDialog::Accepted)
        return;

    // The command line is read back from the dialog, not from the file's values, so the user's
    // edits are what is run.
    const QString commandLine = dialog.commandLineEdit->text();
    const toolcommon::run::ModelLaunch launch = toolcommon::run::modelLaunch(
        commandLine, m_form.settings().DataPath, m_form.context().driveRoot);
    if (launch.program.isEmpty() || !QFileInfo(launch.program).isFile()) {
        // The message takes the program name from the typed command line, since launch.program may
        // be empty here.
        m_form.information(toolcommon::run::modelNotFoundMessage(
            toolcommon::run::splitModelCommandLine(commandLine).program));
        return;
    }
    // The model can end after the main window is gone. The callback therefore holds a guarded
    // pointer, which turns null when the window is destroyed, and checks it before touching the
    // status bar.
    QPointer<QMainWindow> window = &m_form.window();
    const platform::LaunchResult started = m_form.context().launcher->startModel(
        launch.program, launch.arguments, launch.workingFolder, [window](int exitCode) {
            if (window)
                window->statusBar()->showMessage(
                    exitCode == 0
                        ? QStringLiteral("Batch run finished.")
                        : QStringLiteral("Batch run failed: exit code %1. See Error.OUT for the "
                                         "model's messages.")
                              .arg(exitCode));
        });
    if (started.started)
        m_form.window().statusBar()->showMessage(QStringLiteral("Running the model on ") +
                                                 QDir::toNativeSeparators(file) +
                                                 QStringLiteral("..."));
    else
        m_form.warning(QStringLiteral("The model ") + launch.program +
                       QStringLiteral(" could not be started: ") + started.error);
}

} // namespace shell
