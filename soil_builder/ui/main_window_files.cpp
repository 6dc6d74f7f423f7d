/*
 * Carries out the file commands: new, open, close, save, preview and print. A command first checks
 * for open or unsaved work, then has m_data change or write the tables, and afterwards brings the
 * flags, caption and menu stage into line. Opening and saving both finish by filling the tables
 * through reRead. The flags set here, such as FileSaved and NoProfileOpen, decide what later
 * commands and the exit checks ask.
 */
#include "soil_builder/ui/main_window.h"

#include "soil_builder/ui/main_window_parts.h"
#include "soil_builder/ui/preview_window.h"
#include "soil_builder/ui/site_surface_page.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

namespace druma::ui
{

using namespace mainparts;

void MainWindow::reRead(const QString &path)
{
    // When the start has already loaded the file, its bytes are used instead of reading the disk
    // again.
    if (m_startFileLoaded)
        m_data.readLoadedFileIntoTables(path);
    else
        m_data.readSoilFileIntoTables(path);
}

void MainWindow::newFile()
{
    m_data.cleanDatabase();
    m_data.ProfileIDs.clear();
    // An empty path is what makes a later File Save turn into Save As.
    m_state.SoilFilePath.clear();
    setWindowTitle(kProgramTitle + QStringLiteral(" ") +
                   QStringLiteral("...Creating a new soil file..."));
    setStage(menus::Stage::NewFileStarted);
    newProfile();
    // Applied after newProfile, because a stage works on the enabled states it finds, including
    // those newProfile leaves behind.
    setStage(menus::Stage::NewFileProfile);
    m_state.NewFileFlag = true;
}

void MainWindow::openFile()
{
    QString path;
    // A caller's start takes the path already in sFileName, shows no dialog and leaves
    // SoilFilePath as it is.
    if (m_state.StartedByCaller) {
        path = m_state.sFileName;
    } else {
        path = chooseFileToOpen ? chooseFileToOpen(m_data.soilPath()) : QString();
        if (path.isEmpty())
            return;
        m_state.SoilFilePath = path;
    }
    // The site page is spared here and closed further down, after the tables have been read.
    closeProfilePages(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_state.NewFileFlag = false;
    reRead(path);
    m_state.NewProfileFlag = false;
    QGuiApplication::restoreOverrideCursor();
    setWorkingCaption(path);
    m_state.sFileName = path;
    // No profile is open after a read, so File Close and the exit checks do not stop on one.
    m_state.NoProfileOpen = true;
    setStage(menus::Stage::FileOpened);
    m_data.CurrentProfileID.clear();
    closePage(m_sitePage);
    m_state.FileUntouchedByProfiles = true;
    m_state.ProfileWorkSaved = true;
}

void MainWindow::closeFile()
{
    if (!m_state.NoProfileOpen) {
        say(this, kCloseProfileFirst);
        return;
    }
    if (!m_state.FileSaved) {
        if (!askLosingWork(this,
                           QStringLiteral("You are about to close the soil file. Are you sure you "
                                          "want to close the file?")))
            return;
        // The user has given the edits up, so the exit checks need not ask about them again.
        m_state.FileSaved = true;
    }
    // With StartedByCaller cleared, the next File Open shows the chooser. This test must stay
    // above the reset of FileUntouchedByProfiles below, which would make its second half true
    // every time.
    if (!m_state.ProfileDeletedMark.isEmpty() && !m_state.FileUntouchedByProfiles)
        m_state.StartedByCaller = false;
    m_data.cleanDatabase();
    closeProfilePages(true);
    m_state.NoProfileOpen = true;
    setWindowTitle(kProgramTitle + QStringLiteral(" ... ") +
                   QStringLiteral("To edit  a soil file or to create a new soil file, select "
                                  "the corresponding option under 'File' menu buton."));
    setStage(menus::Stage::NoFile);
    m_state.FileUntouchedByProfiles = false;
    m_state.ProfileRenamed = false;
    m_state.ProfileWorkSaved = false;
    m_data.ProfileIDs.clear();
    m_state.sFileName.clear();
    m_data.CurrentProfileID.clear();
}

bool MainWindow::writeSoilFile(const QString &path)
{
    // A file that did not read whole would lose on this save what the tables lack of it: the
    // user says so first, No being the answer Enter gives.
    if (const QString question = m_data.savingDropsQuestion(path);
        !question.isEmpty() && toolcommon::messageBox(this, Box::Warning, question,
                                                      Box::Yes | Box::No, Box::No) != Box::Yes)
        return false;
    // Printing a single profile leaves this flag set, so it is cleared to write the whole file.
    m_data.OnlyCurrentProfile = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const platform::Status written = m_data.writeOutputFile(path);
    // The flags and the re-read depend on success: reading back after a failed write would replace
    // the edits in the tables with whatever the file holds.
    if (written) {
        m_state.FileUntouchedByProfiles = true;
        m_state.ProfileWorkSaved = true;
        reRead(path);
    }
    QGuiApplication::restoreOverrideCursor();
    // After a failed write the writer has said why; there is no re-read, so the edits stay.
    return bool(written);
}

void MainWindow::saveFileAs()
{
    // Only an open profile has work for Profile Save; after Profile Close there is none, and
    // Save As would do nothing at all until a File Save.
    if (!m_state.ProfileWorkSaved && !m_state.NoProfileOpen) {
        // The command ends with the profile's save; the file itself is not written on this path.
        saveProfile();
        return;
    }
    // Cancelling the dialog gives an empty path and changes nothing.
    const QString path = chooseFileToSave ? chooseFileToSave(m_data.soilPath()) : QString();
    if (path.isEmpty())
        return;
    m_data.OnlyCurrentProfile = false;
    if (QFileInfo::exists(path) && !askLosingWork(this, path + QStringLiteral(" ") + holderText(5)))
        return;
    if (!writeSoilFile(path))
        return;
    // Recorded only after a successful write, so a failed Save As leaves File Save aimed at the
    // earlier file.
    m_state.SoilFilePath = path;
    m_state.NewProfileFlag = false;
    setWorkingCaption(path);
    m_state.sFileName = path;
    setStage(menus::Stage::FileSavedAs);
    m_state.FileSaved = true;
    // sitePage() leaves out a page that is closed but not yet deleted, which m_sitePage may still
    // point to; showing that one would bring it back.
    if (!m_data.CurrentProfileID.isEmpty() && sitePage())
        m_sitePage->show();
}

void MainWindow::saveFile()
{
    // saveFileAs sets FileSaved itself when its write succeeds.
    if (m_state.SoilFilePath.isEmpty())
        saveFileAs();
    else if (writeSoilFile(m_state.SoilFilePath))
        m_state.FileSaved = true;
    setStage(menus::Stage::FileSaved);
}

void MainWindow::showPreview(bool profile)
{
    // Only one preview exists at a time; while it is open, a further request raises it in the mode
    // it already has.
    if (m_preview) {
        m_preview->raise();
        return;
    }
    m_state.PreviewProfileMode = profile;
    m_preview = new PreviewWindow(m_data, m_state.SoilFilePath, profile, m_strings);
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    // The flag falls when the preview is destroyed. This is the connection the window's destructor
    // cuts, as the lambda writes to m_state.
    connect(m_preview, &QObject::destroyed, this, [this] { m_state.PreviewProfileMode = false; });
    QWidget *frame = m_mdi->addSubWindow(m_preview);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Inside the work area, wherever the pages stand: the area's placement put it beside the
    // page, mostly past the area's edge.
    const QSize room = m_mdi->viewport()->size();
    // The room counts as at least 200 by 150, and the frame takes at most 660 by 500 of it. A room
    // of 900 by 600 gives 660 by 500, placed at 120, 50; a room of 500 by 300 gives 500 by 300 at
    // 0, 0.
    frame->resize(QSize(660, 500).boundedTo(room.expandedTo(QSize(200, 150))));
    frame->move(std::max(0, (room.width() - frame->width()) / 2),
                std::max(0, (room.height() - frame->height()) / 2));
    m_preview->show();
}

void MainWindow::printText(bool profile)
{
    m_data.OnlyCurrentProfile = profile;
    // Printing goes through a preview window that is never shown and dies at the end of the call.
    // The profile flag is set first, since the window is handed m_data.
    PreviewWindow unseen(m_data, m_state.SoilFilePath, profile, m_strings);
    QPrinter *printer = choosePrinter ? choosePrinter() : nullptr;
    if (printer)
        unseen.print(*printer);
}

void MainWindow::previewFile()
{
    // Set even when a preview is already open and showPreview only raises it.
    m_data.OnlyCurrentProfile = false;
    showPreview(false);
}

void MainWindow::printFile()
{
    printText(false);
}

} // namespace druma::ui
