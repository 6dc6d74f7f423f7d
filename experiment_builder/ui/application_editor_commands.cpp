// The application editor's buttons: levels and applications added and deleted, OK, Cancel
// and a close from outside.
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/cell_delegate.h"
#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/levels.h"
#include "experiment_builder/core/frame/section_menus.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/experiment/dates.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace ostrel::ui
{

using editors::ApplicationColumn;
using editors::ApplicationSection;

// The edit in progress is settled first, since the session works from what has been written and
// not from what is still in a cell.
void ApplicationEditor::addLevel()
{
    if (!settle())
        return;
    // Sections with dates only may add a level while none is shown; the others need a shown level,
    // which is passed to the session.
    if (!m_level && !m_settings.datesOnly()) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    int added = 0;
    if (platform::Status s = m_session.addLevel(m_level, &added); !s) {
        // The wording of the status decides how it is shown: two messages are warnings to the
        // user, one goes through report, and the rest are treated as failures with the procedure's
        // name. Rewording them in the session means changing them here too.
        if (s.message == QLatin1String("Please add applications.") ||
            s.message == QLatin1String("Please enter the planting date."))
            toolcommon::messageBox(this, QMessageBox::Warning, s.message);
        else if (s.message == QLatin1String("Invalid entry."))
            report(s.message);
        else
            failed(s, QStringLiteral("CmdAdd1_Click"));
        return;
    }
    // Selects the new level by the number the session returned.
    refillLevels(added);
}

// The checks run from cheapest to final: a level must be shown, no treatment may use it, and the
// user must agree. Nothing is removed before all three have passed.
void ApplicationEditor::deleteLevel()
{
    if (!settle())
        return;
    const int level = m_level;
    if (!level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    if (levelInUse(editors::treatmentsUsingLevel(database(), m_settings.levelColumn, level),
                   text(m_settings.levelKind, m_settings.levelKindText)))
        return;
    if (!askDeleteLevel(this, level))
        return;
    bool last = false;
    if (platform::Status s = m_session.deleteLevel(level, &last); !s) {
        failed(s, QStringLiteral("CmdDelete1_Click"));
        return;
    }
    if (last) {
        // The section has no level left: nothing to write back, the home editor comes forward.
        finish();
        return;
    }
    const QList<QPair<int, QString>> left = m_session.levels();
    // The list can't be empty here, because the last level was dealt with above. After level 2 of
    // 1, 2 and 4 is deleted, level 4 is shown.
    refillLevels(left.last().first);
}

void ApplicationEditor::addApplication()
{
    if (!settle() || !m_level)
        return;
    // This text serves twice: it is shown when the level has no row to start from, and it is
    // compared with the session's refusal to tell a missing entry from a real failure.
    const QString missing =
        m_session.useDays() ? m_settings.dayMessage : QStringLiteral("Please enter date.");
    const qint64 rowid = commandRowid();
    if (!rowid) {
        toolcommon::messageBox(this, QMessageBox::Warning, missing);
        return;
    }
    qint64 added = 0;
    if (platform::Status s = m_session.addApplication(rowid, &added); !s) {
        if (s.message == missing)
            toolcommon::messageBox(this, QMessageBox::Warning, missing);
        else
            failed(s, QStringLiteral("CmdAdd2_Click"));
        return;
    }
    // The grid is refilled with the cursor in the first column of the new row, ready for its date
    // or day.
    fillGrid(added, 0);
}

void ApplicationEditor::deleteApplication()
{
    if (!settle() || !m_level)
        return;
    const qint64 rowid = commandRowid();
    if (!rowid) {
        report(m_session.useDays() ? m_settings.deleteDayMessage : m_settings.deleteDateMessage);
        return;
    }
    // The only application of a level goes with its level.
    if (m_session.rowCount(m_level) == 1) {
        // deleteLevel makes its own checks and asks its own question, so the question about a
        // single application is not asked as well.
        deleteLevel();
        return;
    }
    const int row = gridRowOf(rowid);
    // The row is highlighted before the question, so the user sees which application the date or
    // day in the text belongs to.
    m_grid->selectRow(row);
    QString question =
        text(3427, QStringLiteral("Are you sure you want to delete application on "));
    if (!question.endsWith(QLatin1Char(' ')))
        question += QLatin1Char(' ');
    question += QLatin1Char(' ') + m_grid->item(row, 0)->text() + QLatin1Char('?');
    // Enter keeps the application.
    if (toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) != QMessageBox::Yes)
        return;
    if (platform::Status s = m_session.deleteApplication(rowid); !s) {
        failed(s, QStringLiteral("cmdDeleteLayers"));
        return;
    }
    fillGrid();
    // The cursor goes to the row before the last: with 4 grid rows that is index 2. A grid with a
    // single row keeps the position fillGrid gave it.
    if (m_grid->rowCount() > 1)
        m_grid->setCurrentCell(m_grid->rowCount() - 2, 0);
}

// Must run before the session's own OK, which would write the level back. If the removal fails the
// user is told and false is returned, so the caller carries on with the normal OK.
bool ApplicationEditor::dropUntouchedMenuLevel()
{
    // A flag of -1 marks a level that the section menu made for this visit.
    const bool menuMadeLevel =
        m_main.autoLevelFlags()[static_cast<size_t>(m_settings.menuSection)] == -1;
    if (!m_opened || !menuMadeLevel || !m_session.untouched())
        return false;
    if (platform::Status s = m_session.cancel(true); !s) {
        failed(s, QStringLiteral("cmdOK_Click"));
        return false;
    }
    return true;
}

void ApplicationEditor::ok()
{
    if (!m_opened || !settle())
        return;
    if (dropUntouchedMenuLevel()) {
        finish();
        return;
    }
    editors::ApplicationRefusal refusal;
    if (platform::Status s = m_session.ok(&refusal); !s) {
        // A row id in the refusal means the user can put the row right, so the editor goes to it;
        // without one the status is a general failure.
        if (refusal.rowid) {
            // The row that has nothing to write is shown and selected.
            selectLevel(refusal.level);
            // Selecting a level whose list row is already current sends no change signal, so the
            // level is then shown directly.
            if (m_level != refusal.level)
                showLevel(refusal.level);
            const int row = gridRowOf(refusal.rowid);
            if (row >= 0)
                m_grid->setCurrentCell(row, 0);
            toolcommon::messageBox(this, QMessageBox::Warning, refusal.message);
        } else {
            failed(s, QStringLiteral("cmdOK_Click"));
        }
        return;
    }
    // Reached only when the write-back succeeded; each refusal above leaves the editor open.
    accept();
}

void ApplicationEditor::cancel()
{
    // The session never opened, so there is nothing to put back and the window can simply go.
    if (!m_opened) {
        finish();
        return;
    }
    const bool menuMadeLevel =
        m_main.autoLevelFlags()[static_cast<size_t>(m_settings.menuSection)] == -1;
    // The flag tells the session whether the level made by the menu has to go as well. If the
    // restoring fails, the editor stays open.
    if (platform::Status s = m_session.cancel(menuMadeLevel); !s) {
        failed(s, QStringLiteral("cmdCancel_Click"));
        return;
    }
    finish();
}

// Returns true to keep the window open. That happens only for a row the user can correct; a
// session already closed has nothing left to write.
bool ApplicationEditor::refusesOutsideClose()
{
    if (!m_opened || !m_session.isOpen())
        return false;
    // OK's write-back; a row it refuses keeps the editor open on that row, with its message.
    m_delegate->commitOpen();
    // The box may still hold a value that was never committed. It is stored only if it passes the
    // check, so a bad entry leaves the earlier value; a blank box is handed to numberOrNull as
    // -99.
    if (m_efficiency && m_level && editors::checkNumberBox(m_efficiency->text(), 0, 999).isEmpty())
        m_session.setLevelValue(m_level, QStringLiteral("EFFIRX"),
                                editors::numberOrNull(m_efficiency->text().trimmed().isEmpty()
                                                          ? QStringLiteral("-99")
                                                          : m_efficiency->text()));
    if (dropUntouchedMenuLevel())
        return false;
    editors::ApplicationRefusal refusal;
    if (platform::Status s = m_session.ok(&refusal); !s) {
        // A failure that belongs to no row is reported but does not hold the window, as the user
        // has nothing to correct in the grid.
        if (!refusal.rowid) {
            failed(s, QStringLiteral("cmdOK_Click"));
            return false;
        }
        selectLevel(refusal.level);
        if (m_level != refusal.level)
            showLevel(refusal.level);
        const int row = gridRowOf(refusal.rowid);
        if (row >= 0)
            m_grid->setCurrentCell(row, 0);
        toolcommon::messageBox(this, QMessageBox::Warning, refusal.message);
        return true;
    }
    return false;
}

// The close can't be stopped at this point, so the method saves what it can. When the session is
// already closed, it returns at once.
void ApplicationEditor::closedFromOutside()
{
    if (!m_opened || !m_session.isOpen())
        return;
    // As OK, without its questions: what the grid and the efficiency box hold is kept.
    m_delegate->commitOpen();
    if (m_efficiency && m_level && editors::checkNumberBox(m_efficiency->text(), 0, 999).isEmpty())
        m_session.setLevelValue(m_level, QStringLiteral("EFFIRX"),
                                editors::numberOrNull(m_efficiency->text().trimmed().isEmpty()
                                                          ? QStringLiteral("-99")
                                                          : m_efficiency->text()));
    // No refusal is asked for, because no row could be shown any more; a failure is reported and
    // the close goes on.
    if (platform::Status s = m_session.ok(nullptr, true); !s)
        failed(s, QStringLiteral("cmdOK_Click"));
}

} // namespace ostrel::ui
