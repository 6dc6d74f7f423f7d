// The file commands of the main window: New, Open, Save, Save As, Close, Exit and Refresh.
// The work itself is the frame's workbench; these turn its results into the program's messages
// and menu states.
#include "experiment_builder/ui/main_window.h"

#include "experiment_builder/ui/notice_windows.h"
#include "experiment_builder/ui/strings.h"

#include "common/experiment_tables/db/temp_database.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

namespace ostrel::ui
{

using Form = frame::SectionForms::Form;

// ---------------------------------------------------------------- start, New, Open

void MainWindow::start()
{
    // Any other start mode leaves the window as it is, without a file. The result of openPath is
    // not needed here, since it reports its own failures.
    if (m_start.mode == frame::StartMode::Open)
        openPath(m_start.startFilePath);
    else if (m_start.mode == frame::StartMode::New)
        newFile();
}

// The result is true on every path: the notice only informs and cannot stop New. It appears only
// when a temporary database is already there and the user has not switched the notice off through
// the file named here.
bool MainWindow::confirmNewFileNotice()
{
    const QString notice = m_paths.programFolder + QStringLiteral("/DontShowNew.txt");
    if (QFile::exists(m_workbench.tempDbPath()) && frame::noticeWanted(notice)) {
        NoticeWindow window(NoticeWindow::Kind::NewFile, notice, this);
        window.exec();
    }
    return true;
}

// The returned runner captures this window, so it must not outlive it. newFile() and openPath()
// each hand it straight to a workbench call as a temporary.
frame::Workbench::Runner MainWindow::readingRunner()
{
    // The look-ups and the file are read on a worker thread while a progress window with
    // Cancel keeps this window painting.
    return [this](const frame::Workbench::Work &work) {
        return toolcommon::runWithProgress(
            this, text(4207, QStringLiteral("Reading  the file. Please wait...")), work);
    };
}

void MainWindow::newFile()
{
    // Set before anything can fail, so even a New that does not succeed makes the next Refresh
    // skip its notice once.
    m_newSinceRefresh = true;
    confirmNewFileNotice();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The workbench's notices are gathered here and shown only after the override cursor is
    // restored. Otherwise their boxes would come up under the wait cursor.
    platform::CollectingSink sink;
    const frame::CommandResult result = m_workbench.newExperiment(sink, readingRunner());
    QApplication::restoreOverrideCursor();
    showNotices(sink.notices);
    if (!result) {
        // A locked database gets the fixed in-use message, while other failures show the status
        // that the workbench returned. A locked database also ends the program here, even when
        // endProgram is not set.
        if (result.databaseLocked)
            firstfamily::showMessage(
                this, message(4216, QLatin1String(exptables::kDatabaseInUseMessage)));
        else
            showStatus(result.status);
        // QApplication::exit only tells the event loop to stop and then returns, so the return
        // below is still needed to keep the code from going on as if a file were open.
        if (result.endProgram || result.databaseLocked)
            QApplication::exit(1);
        return;
    }
    // The window's own fields change only from here on, after success. A failed New leaves the
    // earlier path, identification and flags as they were, apart from m_newSinceRefresh.
    m_newFile = true;
    m_wizardRunning = true;
    m_simControlsEdited = false;
    m_newFileFolder.clear();
    m_touched = false;
    // An empty path marks an experiment that has never been saved. save() words its question by
    // it, and refresh() uses it to choose between opening a file and starting a new one.
    m_currentFilePath.clear();
    m_identification = {};
    m_savedIdentification = {};
    fileOpenState();
    showIdentificationEditor();
}

void MainWindow::openFile()
{
    const QString folder = m_paths.suiteFolder;
    // When m_openDialog is set it takes the place of the desktop's file dialog. Either way an
    // empty answer means the user cancelled, and nothing changes.
    const QString chosen = m_openDialog
                               ? m_openDialog(folder)
                               : m_desktop.get().openFileName(this, QString(), folder,
                                                              QStringLiteral("FILEX (*.*x *.*X)"));
    if (chosen.isEmpty())
        return;
    openPath(chosen);
}

bool MainWindow::openPath(const QString &path)
{
    // Some paths stand for a new experiment. They go through newFile(), which returns nothing, so
    // the result is read from the open-file flag.
    if (frame::startPathMeansNew(path)) {
        newFile();
        return m_fileIsOpen;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::CollectingSink sink;
    const frame::CommandResult result = m_workbench.openFile(path, sink, readingRunner());
    QApplication::restoreOverrideCursor();
    if (!result) {
        // On failure the notices come before the status message. On success they wait until the
        // identification editor is showing.
        showNotices(sink.notices);
        if (result.databaseLocked)
            firstfamily::showMessage(
                this, message(4216, QLatin1String(exptables::kDatabaseInUseMessage)));
        else
            showStatus(result.status);
        if (result.endProgram) {
            QApplication::exit(1);
            return false;
        }
        // The no-file state is set only if no file was open before. If one was, its menu state and
        // fields are left alone.
        if (!m_fileIsOpen)
            noFileState();
        return false;
    }
    // The path is taken over only once the file has been read, so a failed open never makes an
    // unread file the target of a later Save.
    m_currentFilePath = path;
    m_newFile = false;
    m_wizardRunning = false;
    m_simControlsEdited = true;
    m_touched = false;
    // The identification is read back from the database and copied, so the working copy and the
    // saved copy start out equal.
    m_identification = frame::loadIdentification(m_workbench.database(), m_workbench.fileType());
    m_savedIdentification = m_identification;
    fileOpenState();
    showIdentificationEditor();
    showNotices(sink.notices);
    return true;
}

// ---------------------------------------------------------------- Save, Save As

bool MainWindow::writeExperiment(const QString &path)
{
    // Shared by Save, Save As, Close and Exit. It shows its own notices and failure status, so
    // callers need no further message for a failed write. It neither asks about overwriting nor
    // checks the identification, so both must be done before the call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::CollectingSink sink;
    const frame::CommandResult result = m_workbench.save(path, m_identification, sink);
    QApplication::restoreOverrideCursor();
    showNotices(sink.notices);
    // A failed write returns before any field changes: the path, the touched flag and the saved
    // identification still describe the file as it was before the attempt.
    if (!result) {
        showStatus(result.status);
        return false;
    }
    m_currentFilePath = path;
    m_newFile = false;
    m_touched = false;
    // Reading the identification again makes both copies match what the database holds after the
    // save, instead of what was typed.
    m_identification = frame::loadIdentification(m_workbench.database(), m_workbench.fileType());
    m_savedIdentification = m_identification;
    fileOpenState();
    return true;
}

namespace
{

// The message of a missing identification value, or of a crop experiment without a crop.
QString identificationProblem(const frame::Identification &id, exptables::FileType type)
{
    // One message code is handled at a time, so the user is told of one missing value per attempt.
    // An empty string means that nothing is missing, and callers test for just that.
    switch (frame::missingIdentificationMessage(id, type)) {
    case frame::kSpecifyCrop:
        return text(4218, QStringLiteral("Specify crop group before saving the file."));
    case frame::kSpecifyInstitute:
        return text(4219, QStringLiteral("Specify Institute Code before saving the file."));
    case frame::kSpecifySite:
        return text(4223, QStringLiteral("Specify Site Code before saving the file."));
    case frame::kSpecifyExperiment:
        return text(4220, QStringLiteral("Specify Experiment Number before saving the file."));
    default:
        return {};
    }
}

} // namespace

// Returns true only when the experiment has been written. On the way the section editors are
// unloaded, the identification is checked, the target path is worked out and a change of path is
// confirmed. If an editor refuses to unload, the command stops without a message from here.
bool MainWindow::save()
{
    if (!m_fileIsOpen)
        return false;
    const exptables::FileType type = m_workbench.fileType();
    // An experimental file without a crop gets this message instead of the general crop-group one
    // below. trimmed() makes a crop code of blanks count as missing.
    if (type == exptables::FileType::Experimental &&
        m_identification.cropCode.trimmed().isEmpty()) {
        if (!m_forms.UnloadSectionForms())
            return false;
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("Invalid file name. Please select crop or change the file type."));
        showIdentificationEditor();
        return false;
    }
    // The editors must hand over their edits before the checks and the write, or the file would
    // lack whatever is still being typed.
    if (!m_forms.UnloadSectionForms())
        return false;
    if (const QString problem = identificationProblem(m_identification, type); !problem.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, problem);
        showIdentificationEditor();
        return false;
    }
    // With no target path to be had, the user chooses one, starting from the current path.
    const QString target = targetFilePath();
    if (target.isEmpty())
        return saveAsFrom(m_currentFilePath);
    // Case is ignored, so a path that differs only in upper or lower case is saved without a
    // question. For a file never saved the current path is empty and differs from every target, so
    // the question always comes.
    if (m_currentFilePath.compare(target, Qt::CaseInsensitive) != 0) {
        // A file never saved has nothing to name but where it goes.
        const QString saving =
            QStringLiteral("The file will be saved as ") + QDir::toNativeSeparators(target) + '.';
        const QString question = m_currentFilePath.isEmpty()
                                     ? saving
                                     : QStringLiteral("You have modified the file ") +
                                           QDir::toNativeSeparators(m_currentFilePath) +
                                           QStringLiteral(". ") + saving;
        // Only OK goes on. Closing the box with Esc counts as Cancel, and nothing is written.
        if (toolcommon::messageBox(this, QMessageBox::Warning, question,
                                   QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
            showIdentificationEditor();
            return false;
        }
    }
    if (!writeExperiment(target)) {
        // A folder that cannot take the file: the user picks another place.
        const QFileInfo folder(QFileInfo(target).absolutePath());
        // Only a missing or unwritable folder leads on to Save As, with the failed path as the
        // proposal. After any other failure the user is returned to the identification editor,
        // since writeExperiment() has already shown the status.
        if (!folder.isDir() || !folder.isWritable())
            return saveAsFrom(target);
        showIdentificationEditor();
        return false;
    }
    // Form::count stands for no flagged form. A flagged form is shown after the save only if the
    // window has an editor for it. Otherwise the identification editor comes up.
    const Form flagged = m_forms.flaggedForm();
    if (flagged != Form::count && m_editors.has(flagged))
        showForm(flagged);
    else
        showIdentificationEditor();
    return true;
}

bool MainWindow::saveAs()
{
    if (!m_fileIsOpen)
        return false;
    // Here the editors are unloaded before any check, so the crop test below need not do it again
    // as save() does.
    if (!m_forms.UnloadSectionForms())
        return false;
    const exptables::FileType type = m_workbench.fileType();
    if (type == exptables::FileType::Experimental &&
        m_identification.cropCode.trimmed().isEmpty()) {
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("Invalid file name. Please select crop or change the file type."));
        showIdentificationEditor();
        return false;
    }
    if (const QString problem = identificationProblem(m_identification, type); !problem.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, problem);
        showIdentificationEditor();
        return false;
    }
    // The dialog starts at the path worked out from the experiment, or at the current path if
    // there is none.
    const QString target = targetFilePath();
    return saveAsFrom(target.isEmpty() ? m_currentFilePath : target);
}

bool MainWindow::saveAsFrom(const QString &proposed)
{
    // Only a refusal to overwrite goes round again and reopens the dialog with the same proposal.
    // Cancelling, a wrong name and an attempted write each leave the loop.
    for (;;) {
        const QString chosen =
            m_saveDialog
                ? m_saveDialog(proposed)
                : m_desktop.get().saveFileName(this, QString(), proposed,
                                               QStringLiteral("FILEX (*.*X *.*x);;All Files (*)"),
                                               nullptr, false);
        if (chosen.isEmpty()) {
            showIdentificationEditor();
            return false;
        }
        QString name = QFileInfo(chosen).fileName().trimmed();
        // The name must have 11 characters without its dots: ABCD1234.MZX has 12, 11 without the
        // dot, and passes, while ABC1234.MZX comes to 10 and is refused.
        name.remove(QLatin1Char('.'));
        if (name.size() != 11) {
            toolcommon::messageBox(this, QMessageBox::Critical,
                                   QDir::toNativeSeparators(chosen) + QLatin1Char(' ') +
                                       QStringLiteral("is wrong file name."));
            showIdentificationEditor();
            return false;
        }
        // The question names the file it would replace: the path, a blank, the text.
        if (QFile::exists(chosen) &&
            !toolcommon::askLosingWork(
                this, QDir::toNativeSeparators(chosen) + QLatin1Char(' ') +
                          message(3241, QStringLiteral(
                                            "File already exists. Do you want to overwrite it?"))))
            continue;
        // The type follows the name the user chose. It must be set before the write, because
        // writeExperiment() reads the workbench's file type when it loads the identification
        // again.
        m_workbench.setFileType(exptables::fileTypeOf(chosen));
        const bool written = writeExperiment(chosen);
        showIdentificationEditor();
        return written;
    }
}

// ---------------------------------------------------------------- Close, Exit

bool MainWindow::askAndSave(bool refreshWindow)
{
    // Returns true when closing may go on, either because the file was written or because the user
    // gave up the changes. Every false result leaves the file open with the identification editor
    // showing.
    QMessageBox::StandardButton answer;
    if (refreshWindow) {
        NoticeWindow window(NoticeWindow::Kind::SaveBeforeRefresh, QString(), this);
        // This window offers no way to drop the changes, only to save or to cancel. It has no
        // check box, so the notice path can be empty.
        answer = window.exec() == QDialog::Accepted ? QMessageBox::Yes : QMessageBox::Cancel;
    } else {
        answer =
            toolcommon::messageBox(this, QMessageBox::Question,
                                   message(3426, QStringLiteral("Do you want to save the file?")),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::Yes); // Enter saves: it keeps the edits
    }
    if (answer == QMessageBox::Cancel) {
        showIdentificationEditor();
        return false;
    }
    if (answer == QMessageBox::No) {
        // The cleared path tells refresh() that the changes were dropped. It then falls back on
        // the path it kept before closing.
        m_currentFilePath.clear();
        return true;
    }
    const exptables::FileType type = m_workbench.fileType();
    if (const QString problem = identificationProblem(m_identification, type); !problem.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, problem);
        showIdentificationEditor();
        return false;
    }
    const QString target = targetFilePath();
    // Unlike save(), closing offers no Save As when there is no target path: it stops and leaves
    // the file open.
    if (target.isEmpty()) {
        toolcommon::messageBox(
            this, QMessageBox::Critical,
            QStringLiteral("Invalid file name. Please select crop or change the file type."));
        showIdentificationEditor();
        return false;
    }
    if (!writeExperiment(target)) {
        showIdentificationEditor();
        return false;
    }
    return true;
}

// With nothing open this succeeds at once, so a caller may go on in either case. False means that
// an editor refused to unload, the user cancelled or the save failed.
bool MainWindow::closeFile()
{
    if (!m_fileIsOpen)
        return true;
    if (!m_forms.UnloadSectionForms())
        return false;
    if (experimentChanged()) {
        // The flag is copied and cleared before the question. If the user cancels, a later plain
        // Close then asks the ordinary question and not the refresh one.
        const bool refreshWindow = m_refreshPending;
        m_refreshPending = false;
        if (!askAndSave(refreshWindow))
            return false;
    }
    // The preview and the editor windows are told to close while the workbench still has the
    // experiment open.
    if (m_preview)
        m_preview->close();
    m_area->closeAllSubWindows();
    m_workbench.close();
    m_identification = {};
    m_savedIdentification = {};
    m_touched = false;
    m_identificationDeactivated = false;
    noFileState();
    return true;
}

// Going through close() brings the command to closeEvent(), so Exit asks the same questions as the
// window's close button.
void MainWindow::exitProgram()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once an exit has been approved, a further close event skips the question and goes straight
    // to closing the windows.
    if (!m_exitApproved && m_fileIsOpen) {
        // The open editors hand their edits to the tables before the question, so an edit still
        // in an editor counts as a change and the file holds it.
        if (!m_forms.UnloadSectionForms()) {
            event->ignore();
            return;
        }
        if (experimentChanged()) {
            const QMessageBox::StandardButton answer = toolcommon::messageBox(
                this, QMessageBox::Question,
                QStringLiteral("Do you want to save the file before closing?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            if (answer == QMessageBox::Cancel) {
                showIdentificationEditor();
                event->ignore();
                return;
            }
            // No passes over this block and closes without writing. Yes must get through the
            // identification check and the write, and any failure there keeps the program running.
            if (answer == QMessageBox::Yes) {
                const exptables::FileType type = m_workbench.fileType();
                if (const QString problem = identificationProblem(m_identification, type);
                    !problem.isEmpty()) {
                    toolcommon::messageBox(this, QMessageBox::Warning, problem);
                    showIdentificationEditor();
                    event->ignore();
                    return;
                }
                const QString target = targetFilePath();
                if (target.isEmpty() || !writeExperiment(target)) {
                    // Only the missing path needs a message here, as writeExperiment() has
                    // reported its own failure.
                    if (target.isEmpty())
                        toolcommon::messageBox(this, QMessageBox::Critical,
                                               QStringLiteral("Invalid file name. Please select "
                                                              "crop or change the file type."));
                    showIdentificationEditor();
                    event->ignore();
                    return;
                }
            }
        }
    }
    // Set before the editors are unloaded once more and taken back if one refuses, so that the
    // next attempt to close asks about saving again.
    m_exitApproved = true;
    if (!m_forms.UnloadSectionForms()) {
        // An editor refused to close: the program stays with it.
        m_exitApproved = false;
        event->ignore();
        return;
    }
    if (m_preview)
        m_preview->close();
    m_area->closeAllSubWindows();
    event->accept();
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------- Refresh

bool MainWindow::showRefreshNotice()
{
    // The first Refresh after a New goes ahead without the notice. It still marks the refresh as
    // pending, so closeFile() asks with the save-before-refresh window.
    if (m_newSinceRefresh) {
        m_newSinceRefresh = false;
        m_refreshPending = true;
        return true;
    }
    const QString notice = m_paths.programFolder + QStringLiteral("/DontShowOption.txt");
    // When the notice is switched off or there is no temporary database, the result is true but
    // the pending flag is not set. closeFile() then asks its ordinary question, where No is
    // possible.
    if (QFile::exists(m_workbench.tempDbPath()) && frame::noticeWanted(notice)) {
        NoticeWindow window(NoticeWindow::Kind::Refresh, notice, this);
        if (window.exec() != QDialog::Accepted)
            return false;
        m_refreshPending = true;
    }
    return true;
}

void MainWindow::refresh()
{
    // Kept because answering No while closing clears m_currentFilePath.
    const QString kept = m_currentFilePath;
    if (!showRefreshNotice())
        return;
    // Read before closing, since a save during closeFile() resets m_newFile.
    const bool wasNew = m_newFile;
    if (m_fileIsOpen) {
        const bool closed = closeFile();
        // closeFile() clears the flag only when the experiment has changed, so it is cleared here
        // for the other outcomes.
        m_refreshPending = false;
        if (!closed)
            return;
    }
    m_refreshPending = false;
    // This comes after closeFile() has closed the workbench and before a file is opened or started
    // again.
    m_workbench.deleteTempDatabase();
    // A file written by Close, or the file as it is on disk when its changes were dropped.
    const QString reopen = m_currentFilePath.isEmpty() ? kept : m_currentFilePath;
    // An opened file whose changes were dropped has an empty current path and wasNew false, so the
    // kept path is opened. A new experiment saved while closing has a path and is opened from it.
    // A new one that was not saved starts afresh.
    if (!reopen.isEmpty() && (!wasNew || !m_currentFilePath.isEmpty()))
        openPath(reopen);
    else
        newFile();
}

} // namespace ostrel::ui
