/*
 * Creates, edits, saves, renames, deletes and closes the soil profiles of the open file.
 * CurrentProfileID and NewProfileFlag tell the commands what they work on; an empty ID with the
 * flag set stands for a profile that has no name yet. editProfile and saveProfile copy the tables
 * to a backup, and closeProfile puts that backup back, so closing returns to the last start of
 * editing or the last save. saveProfile sends a profile whose ID does not fit through
 * saveProfileAs, which renames it and reopens it with editProfile.
 */
#include "soil_builder/ui/main_window.h"

#include "platform/db/database.h"
#include "platform/status.h"
#include "soil_builder/ui/device_scaling.h"
#include "soil_builder/ui/main_window_parts.h"
#include "soil_builder/ui/save_as_dialog.h"
#include "soil_builder/ui/site_surface_page.h"
#include "tool_common/firstfamily/messages.h"

#include <QComboBox>

namespace druma::ui
{

using namespace mainparts;

void MainWindow::newProfile()
{
    closeProfilePages(false);
    m_state.NewProfileFlag = true;
    m_state.NewProfileStarted = true;
    m_data.CurrentProfileID.clear();
    m_state.CurrentInstituteCode.clear();
    // Page 1 is closed on its own because closeProfilePages(false) leaves it open; the new profile
    // must not start on the page of the previous one.
    closePage(m_sitePage);
    m_state.ProfileCaption = QStringLiteral("...Creating a new soil profile ...");
    openSitePage(m_state.ProfileCaption);
    m_state.NoProfileOpen = false;
    m_state.FileSaved = false;
    m_state.FileUntouchedByProfiles = false;
    setStage(menus::Stage::ProfileOpen);
}

// Opens page 1 on a stored profile. The ID comes from pickProfile unless a caller named it at
// start or saveProfileAs has just renamed it; in those two cases CurrentProfileID already holds
// the ID and nothing is asked. If the ID is still empty after that, the method ends with the later
// pages closed and no new backup taken.
void MainWindow::editProfile()
{
    setWorkingCaption(m_state.sFileName);
    if (m_state.sFileName.isEmpty())
        setWindowTitle(QStringLiteral("Druma ...Creating a new soil file..."));
    if (platform::db::rowCount(m_data.db(), QStringLiteral("Identifier")) <= 0)
        return;
    closeProfilePages(false);
    if (!m_state.StartedByCaller && !m_state.ProfileRenamed) {
        m_data.CurrentProfileID = pickProfile ? pickProfile() : QString();
        // The institute code typed for another profile is not this one's: page 1 takes it
        // from the identifier, and Save does not rename the profile behind the user's back.
        m_state.CurrentInstituteCode.clear();
    }
    if (m_data.CurrentProfileID.isEmpty())
        return;
    m_state.NewProfileFlag = false;
    m_state.FileUntouchedByProfiles = false;
    m_state.ProfileWorkSaved = false;
    m_state.ProfileCaption = QStringLiteral("... ") + QStringLiteral("Editing a soil profile") +
                             QStringLiteral(" : ") + m_data.CurrentProfileID +
                             QStringLiteral(" ...");
    // The backup is taken before page 1 opens, so it holds the tables as they were before this
    // round of editing.
    m_data.createBackUpTable();
    m_state.NoProfileOpen = false;
    m_state.FileSaved = false;
    setStage(menus::Stage::ProfileOpen);
    openSitePage(m_state.ProfileCaption);
}

// Deletes one picked profile with its layers. An empty file is left without a word and a file with
// a single profile gets a message, so at least two profiles are needed before anything is asked or
// deleted.
void MainWindow::deleteProfile()
{
    setWorkingCaption(m_state.sFileName);
    const qint64 profiles = platform::db::rowCount(m_data.db(), QStringLiteral("Identifier"));
    if (profiles <= 0)
        return;
    if (profiles == 1) {
        say(this, QStringLiteral("This file containes only one soil profile. You cannot delete "
                                 "the profile."));
        return;
    }
    closeProfilePages(false);
    const QString id = pickProfile ? pickProfile() : QString();
    if (id.isEmpty())
        return;
    m_data.CurrentProfileID.clear();
    if (!askLosingWork(this, holderText(4) + QStringLiteral(" ") + id + QStringLiteral("?")))
        return; // No changes nothing
    platform::db::Transaction tx(m_data.db());
    // The chain stops at the first failure, so the commit is reached only after both deletes
    // succeeded. Layers are tied to their profile by ID_SOIL, which is why both statements take
    // the same ID.
    const bool removed =
        platform::db::exec(m_data.db(), QStringLiteral("DELETE FROM Identifier WHERE ID_SOIL = ?"),
                           {id})
            .ok &&
        platform::db::exec(m_data.db(), QStringLiteral("DELETE FROM SoilLayers WHERE ID_SOIL = ?"),
                           {id})
            .ok &&
        tx.commit().ok;
    if (!removed)
        return;
    // Entries are blanked, not removed, so the list keeps its length and the other profiles keep
    // their positions.
    for (QString &entry : m_data.ProfileIDs)
        if (entry.compare(id, Qt::CaseInsensitive) == 0)
            entry.clear();
    m_state.FileUntouchedByProfiles = false;
    m_state.ProfileDeletedMark = QStringLiteral("00");
    setStage(menus::Stage::ProfileDeleted);
    m_state.FileSaved = false;
}

// Asks first, restores the backup next and closes the pages last, so a No or a failed restore
// leaves the profile open with its pages.
void MainWindow::closeProfile()
{
    bool restored = false;
    if (!m_data.CurrentProfileID.isEmpty() || m_state.NewProfileFlag) {
        if (!askLosingWork(this, QStringLiteral("You are about to close the profile. Are you sure "
                                                "you have saved the changes?"))) {
            m_state.NoProfileOpen = false;
            return;
        }
        const bool newFileClosed = m_state.NewFileFlag;
        if (const platform::Status s = restoreBackUp(); !s) {
            // The restore was rolled back: the tables keep the edits and the profile stays open,
            // or the edits would be neither undone nor kept open for a save, without a word.
            say(this, firstfamily::errorText(s.message, QStringLiteral("mnuCloseSoil")));
            return;
        }
        m_state.NoProfileOpen = true;
        restored = newFileClosed;
    } else {
        // Nothing to ask about, but the pages close all the same: no profile is open afterwards,
        // or File Close and Exit would keep asking for a profile that can no longer be closed.
        m_state.NoProfileOpen = true;
    }
    closeProfilePages(true);
    setStage(menus::Stage::ProfileClosed);
    // With this flag and StartedByCaller both lowered, the next editProfile asks for a profile
    // again instead of reusing CurrentProfileID.
    m_state.ProfileRenamed = false;
    m_state.ProfileWorkSaved = false;
    m_state.StartedByCaller = false;
    // Set after ProfileClosed so that a file that is still new ends in its own stage.
    if (restored)
        setStage(menus::Stage::NewFileProfileClosed);
    m_data.CurrentProfileID.clear();
}

// Replaces Identifier and SoilLayers by their backup copies in one transaction. An empty
// IdentifierTemp2 counts as having no backup and returns success with the tables untouched;
// without that test the deletes would empty the file with nothing to refill it.
platform::Status MainWindow::restoreBackUp()
{
    const QSqlDatabase db = m_data.db();
    if (platform::db::rowCount(db, QStringLiteral("IdentifierTemp2")) <= 0)
        return {};
    // The backup comes back whole or not at all.
    platform::db::Transaction tx(db);
    // Both tables are emptied before either copy, so rows added since the backup disappear as
    // well.
    for (const QString &table : {QStringLiteral("Identifier"), QStringLiteral("SoilLayers")})
        if (platform::Status s = platform::db::exec(db, QStringLiteral("DELETE FROM ") +
                                                            platform::db::quoteIdentifier(table));
            !s)
            return s;
    if (platform::Status s = platform::db::copyRows(db, QStringLiteral("IdentifierTemp2"),
                                                    QStringLiteral("Identifier"));
        !s)
        return s;
    if (platform::Status s = platform::db::copyRows(db, QStringLiteral("SoilLayersTemp2"),
                                                    QStringLiteral("SoilLayers"));
        !s)
        return s;
    return tx.commit();
}

SiteSurfacePage *MainWindow::ensureSitePage()
{
    // Save reads page 1 also while a later page is showing: it comes back for that.
    if (!sitePage())
        openSitePage(m_state.ProfileCaption);
    return m_sitePage;
}

// Shared by saveProfile and saveProfileAs, which simply return on false: the field is already
// marked, the prompt shown and the stage set here.
bool MainWindow::siteChecksPass(SiteSurfacePage *page, const pages::SiteFields &fields,
                                bool storedProfile)
{
    const auto failure = pages::checkSaveFields(fields, storedProfile);
    if (!failure)
        return true;
    page->markFailure(failure->field);
    toolcommon::messageBox(this, Box::Warning, failure->prompt);
    setStage(menus::Stage::ProfileCheckFailed);
    return false;
}

// Reports a failure found after the field checks, such as a slope that storeSlopeInfo refuses. A
// null box, or no page 1, still gives the message and the stage, only without a mark.
void MainWindow::profileCheckFailed(QLineEdit *box, const QString &message)
{
    if (sitePage() && box)
        m_sitePage->markFailure(box);
    toolcommon::messageBox(this, Box::Warning, message);
    setStage(menus::Stage::ProfileCheckFailed);
}

void MainWindow::saveProfile()
{
    const QString id = m_data.CurrentProfileID;
    // An ID fits when it has at least ten characters and the institute code matches its first two,
    // whatever the case. For ID ABCD123456 the code ab gives ABCD123456 and fits, while xy gives
    // XYCD123456 and leads to Save As. An empty ID is too short and goes there too.
    if (id.size() < 10 || (m_state.CurrentInstituteCode.toUpper() + id.mid(2)) != id.toUpper())
        saveProfileAs();
    if (m_data.CurrentProfileID.isEmpty() && !m_state.NewProfileFlag) {
        closePage(m_sitePage);
        return;
    }
    SiteSurfacePage *page = ensureSitePage();
    pages::SiteFields fields = page->fields();
    const bool stored = !m_state.NewProfileFlag;
    // Defaults are filled in and shown on the page before the checks, so the checks, the user and
    // commitToIdentifier all work with the same values.
    pages::applySaveDefaults(fields, stored);
    page->setFields(fields);
    if (!siteChecksPass(page, fields, stored))
        return;
    setStage(menus::Stage::ProfileChecked);
    // The page pointer is used below, so this call has to leave page 1 open.
    closeProfilePages(false);
    if (!m_state.NewProfileFlag)
        page->commitToIdentifier();
    // An empty runoff text is stored as group 0, whatever index the page reports.
    const int group = page->runoffList()->currentText().isEmpty() ? 0 : page->runoffIndex();
    if (const platform::Status s =
            pages::storeSlopeInfo(m_data.db(), m_data.CurrentProfileID, fields.slope, group);
        !s) {
        profileCheckFailed(page->slopeBox(),
                           s.message + QStringLiteral(" Enter a valid percentage. "));
        return;
    }
    m_state.ProfileCaption = page->windowTitle();
    m_state.ProfileWorkSaved = true;
    // A saved profile is the state Profile Close goes back to.
    m_data.createBackUpTable();
}

// Gives the profile the ID chosen in the dialog. The same ID leads to an overwrite question and no
// rename; a different one commits the page and renames the stored rows.
void MainWindow::saveProfileAs()
{
    m_state.ProfileWorkSaved = true;
    if (m_data.CurrentProfileID.isEmpty()) {
        if (!item(menus::Item::ProfileDelete)->isEnabled())
            say(this, QStringLiteral("Please select 'Next' and enter soil layers information."));
        m_state.ProfileDeletedMark.clear();
        m_state.ProfileWorkSaved = false;
        return;
    }
    closeProfilePages(false);
    {
        // The dialog lives only in this block; its answer is read afterwards from SaveAsCancelled
        // and SaveAsProfileID in m_state.
        SaveAsDialog dialog(m_state, m_data, m_strings, this);
        setDeviceIndependent(&dialog, m_state.Scale, true);
        if (runSaveAsDialog)
            runSaveAsDialog(dialog);
    }
    if (m_state.SaveAsCancelled || m_state.SaveAsProfileID.isEmpty())
        return;
    const QString oldId = m_data.CurrentProfileID;
    const QString newId = m_state.SaveAsProfileID;
    const bool sameId = newId.compare(oldId, Qt::CaseInsensitive) == 0;
    if (sameId) {
        if (!askLosingWork(
                this, m_strings.text(1151, QStringLiteral("This soil profile name already exists "
                                                          "in the file. Do you want to overwrite "
                                                          "it?"))))
            return;
    }
    SiteSurfacePage *page = ensureSitePage();
    const pages::SiteFields fields = page->fields();
    if (!siteChecksPass(page, fields, !m_state.NewProfileFlag))
        return;
    if (!sameId) {
        // The page's edits go with the profile to its new name.
        page->commitToIdentifier();
        // A failed rename returns before ProfileIDs and CurrentProfileID change, so both still go
        // by the old ID.
        if (const platform::Status s =
                pages::renameProfile(m_data.db(), oldId, newId, fields.slope, page->runoffIndex());
            !s) {
            say(this, s.message, Box::Warning);
            return;
        }
        m_data.ProfileIDs << newId;
        m_data.CurrentProfileID = newId;
    }
    setStage(menus::Stage::ProfileChecked);
    m_state.ProfileCaption = QStringLiteral("... ") + QStringLiteral("Editing a soil profile") +
                             QStringLiteral(" : ") + m_data.CurrentProfileID +
                             QStringLiteral(" ...");
    // Makes editProfile keep CurrentProfileID instead of calling pickProfile. Its new backup makes
    // the renamed profile the state that closing returns to.
    m_state.ProfileRenamed = true;
    editProfile();
    // Raised again here because editProfile lowers it.
    m_state.ProfileWorkSaved = true;
    setStage(menus::Stage::ProfileSavedAs);
}

void MainWindow::previewProfile()
{
    m_state.PreviewProfileMode = true;
    m_data.OnlyCurrentProfile = true;
    if (m_data.CurrentProfileID.isEmpty()) {
        say(this, QStringLiteral("Please finish creating the profile."));
        return;
    }
    showPreview(true);
}

void MainWindow::printProfile()
{
    printText(true);
}

} // namespace druma::ui
