// The simulation editor's levels and commands: what a level shows, a choice or date stored,
// levels added and deleted, OK, Cancel and a close from outside.
#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/simulation_editor.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/date_box.h"
#include "experiment_builder/core/editors/simulation.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "formats/experiment/dates.h"
#include "tool_common/firstfamily/box_validator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace ostrel::ui
{

void SimulationEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_levels, level);
    if (row >= 0)
        m_levels->setCurrentCell(row, 0);
}

void SimulationEditor::chooseCode(const QString &column, const QString &code)
{
    QComboBox *list = choice(column);
    if (!list)
        return;
    // MatchFixedString ignores case unless told otherwise, so "y" finds an entry whose code is
    // "Y". A code that is not in the list changes nothing.
    const int at = list->findData(code, Qt::UserRole, Qt::MatchFixedString);
    if (at < 0)
        return;
    list->setCurrentIndex(at);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to reach the same handlers.
    emit list->activated(at);
}

void SimulationEditor::refillLevels(int select)
{
    QList<QPair<int, QString>> rows;
    for (const editors::SimLevel &l : editors::loadSimLevels(database()))
        rows.append({l.level, l.name});
    // The returned level is passed on even when it is 0. showLevel then blanks the page captions
    // and disables the pages.
    showLevel(refillLevelList(m_levels, rows, select));
}

// Loads a level into m_values and from there into every box and list. m_values becomes the
// baseline that storeDate and dateRefusal compare against, so it has to be replaced together with
// the boxes.
void SimulationEditor::showLevel(int level)
{
    m_level = level;
    const editors::SimLevelValues loaded = editors::loadSimLevel(database(), level);
    m_values = loaded.values;
    // While m_filling is set, store, storeDate and chosen return at once, so filling the controls
    // does not write values back. The earlier state is put back at the end, which lets a caller
    // that is itself filling call this method.
    const bool filling = m_filling;
    m_filling = true;
    m_boxes->show(m_values);
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it)
        it.value()->setText(m_values.value(it.key()).toString().trimmed());
    for (auto it = m_dates.constBegin(); it != m_dates.constEnd(); ++it) {
        it.value()->setText(expfile::DisplayDate(m_values.value(it.key()).toString(), m_pattern));
        it.value()->setStyleSheet(QString());
    }
    for (auto it = m_choices.constBegin(); it != m_choices.constEnd(); ++it)
        showCode(it.value(), m_values.value(it.key()).toString().trimmed());
    for (QLabel *label : m_levelLabels)
        label->setText(level ? levelCaption(level) : QString());
    // A table without a row of the level shows its panel empty and closed to edits, so that
    // nothing typed there is lost.
    for (auto it = m_tablePanels.constBegin(); it != m_tablePanels.constEnd(); ++it)
        it.value()->setEnabled(loaded.tables.contains(it.key()));
    // The switch lists follow the management table. Each switch is then applied with its loaded
    // code, because the widgets it governs still have the enabled state of the level shown before.
    const bool switches = loaded.tables.contains(QStringLiteral("SimulationControlManagement"));
    for (const char *sw : editors::kSimSwitches) {
        const QString column = QLatin1String(sw);
        m_choices.value(column)->setEnabled(switches);
        applySwitch(column, m_values.value(column).toString());
    }
    m_pages->setEnabled(level != 0);
    m_filling = filling;
}

void SimulationEditor::applySwitch(const QString &switchColumn, const QString &code)
{
    const QHash<QString, bool> states = editors::switchEnables(switchColumn, code);
    for (auto it = states.constBegin(); it != states.constEnd(); ++it)
        for (QWidget *w : m_governed.value(it.key()))
            if (w)
                w->setEnabled(it.value());
}

// Writes one value of the shown level. m_values follows only after the database has accepted the
// value, so later comparisons are made with what is really stored.
void SimulationEditor::store(const QString &column, const QVariant &value)
{
    if (m_filling || !m_level)
        return;
    if (platform::Status s = editors::setSimValue(database(), m_level, column, value); !s) {
        report(s.message);
        return;
    }
    m_values.insert(column, value);
}

void SimulationEditor::chosen(const QString &column)
{
    if (m_filling || !m_level)
        return;
    QComboBox *list = choice(column);
    const QString code = list->currentData().toString();
    // chooseSimCode fills this when the chosen code brings a second method change with it. Both
    // columns must then be entered in m_values, and the second list must show its new code.
    std::optional<editors::MethodChange> coupled;
    if (platform::Status s = editors::chooseSimCode(database(), m_level, column, code, &coupled);
        !s) {
        report(s.message);
        return;
    }
    m_values.insert(column, code);
    if (coupled) {
        m_values.insert(coupled->column, coupled->code);
        // The flag can simply be cleared afterwards: the check at the top has shown that it was
        // not set on entry.
        m_filling = true;
        showCode(choice(coupled->column), coupled->code);
        m_filling = false;
    }
    // Columns that govern no others skip this step; the switches enable or disable their widgets
    // straight away.
    if (editors::governedColumns(column).size())
        applySwitch(column, code);
}

QString SimulationEditor::dateRefusal(const QString &column, const QString &text) const
{
    const editors::DateBoxReading reading = editors::readDateBox(text.trimmed(), m_pattern);
    switch (reading.kind) {
    case editors::DateBoxReading::Date:
        return {};
    case editors::DateBoxReading::Blank:
        // A start date once given cannot be taken away; the other dates may be left open.
        if (column == kStartDate &&
            !expfile::DisplayDate(m_values.value(column).toString(), m_pattern).isEmpty())
            return QStringLiteral("Invalid date.");
        return {};
    case editors::DateBoxReading::NotADate:
    case editors::DateBoxReading::OutOfRange:
        break;
    }
    return QStringLiteral("Invalid date.");
}

// Stores a date box if its text stands and differs from the stored date as displayed. The
// comparison uses the display form, so an untouched box causes no write.
void SimulationEditor::storeDate(const QString &column)
{
    QLineEdit *date = m_dates.value(column);
    if (m_filling || !m_level || !date || !dateRefusal(column, date->text()).isEmpty())
        return;
    const QString typed = date->text().trimmed();
    if (expfile::DisplayDate(m_values.value(column).toString(), m_pattern) == typed)
        return;
    const editors::DateBoxReading reading = editors::readDateBox(typed, m_pattern);
    // An emptied planting or harvest box is stored as -99. An empty start date does not get this
    // far: it is refused if a date is stored, and otherwise equals the empty display text and
    // returns above.
    store(column, reading.kind == editors::DateBoxReading::Blank ? QStringLiteral("-99")
                                                                 : reading.fileDate);
}

// Answers without reporting, colouring or storing anything. Every column in kDateColumns needs a
// box in m_dates, since the pointer is used unchecked here, in takeDates and in closedFromOutside.
bool SimulationEditor::boxesStand() const
{
    for (const editors::SimBox &b : editors::kSimBoxes)
        if (QLineEdit *number = m_boxes->box(QLatin1String(b.column));
            number && !m_validator->refusal(number).isEmpty())
            return false;
    for (const QString &column : kDateColumns)
        if (!dateRefusal(column, m_dates.value(column)->text()).isEmpty())
            return false;
    return true;
}

// Works in two passes so that a refusal stores no date at all. If PWDINL, the last one checked, is
// refused, a changed YRSIM has not been written either.
bool SimulationEditor::takeDates()
{
    for (const QString &column : kDateColumns) {
        QLineEdit *date = m_dates.value(column);
        if (dateRefusal(column, date->text()).isEmpty())
            continue;
        date->setStyleSheet(QStringLiteral("color: red"));
        report(QStringLiteral("Invalid date."));
        date->setFocus();
        return false;
    }
    for (const QString &column : kDateColumns)
        storeDate(column);
    return true;
}

// Adds a level with the shown one as its source; the callback hands out the editor's default for a
// column when asked. The list is refilled, and the new level selected, only if a level number
// comes back.
void SimulationEditor::addLevel()
{
    int added = 0;
    const lookups::SimDefaultOf defaults = [this](const QString &c) { return m_defaults.value(c); };
    if (platform::Status s = editors::addSimLevel(database(), m_level, defaults, &added); !s) {
        report(s.message);
        return;
    }
    if (added)
        refillLevels(added);
}

void SimulationEditor::deleteLevel()
{
    const int level = m_level;
    if (!level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    // Use by a treatment is checked before the question, so the user is not asked to confirm a
    // deletion that cannot take place.
    if (levelInUse(editors::treatmentsUsingSim(database(), level), QStringLiteral("Simulation")))
        return;
    if (!askDeleteLevel(this, level))
        return;
    if (platform::Status s = editors::deleteSimLevel(database(), level); !s) {
        report(s.message + QStringLiteral(" while deleting the simulation-control level."));
        return;
    }
    // The others keep their numbers; the highest becomes the current one.
    const QList<editors::SimLevel> left = editors::loadSimLevels(database());
    // last() is the highest level only as long as loadSimLevels returns them in ascending order.
    // With levels 1, 2 and 4, deleting 2 leaves 1 and 4, and 4 is selected.
    refillLevels(left.isEmpty() ? 0 : left.last().level);
}

void SimulationEditor::ok()
{
    if (!m_validator->checkAll())
        return;
    // Numbers and texts are stored before the dates are checked. A refused date keeps the window
    // open with those edits already in the tables, and Cancel is what takes them back.
    storeEditedBoxes();
    if (!takeDates())
        return;
    m_main.setSimControlsEdited(true);
    accept();
}

void SimulationEditor::cancel()
{
    restoreAndFinish();
}

void SimulationEditor::closedFromOutside()
{
    // OK's steps without a way back: what stands is kept, a refused box keeps the stored value
    // and says so once.
    storeEditedBoxes();
    bool datesStand = true;
    for (const QString &column : kDateColumns) {
        if (const QString refused = dateRefusal(column, m_dates.value(column)->text());
            !refused.isEmpty()) {
            // Only the first refused date is reported, but the loop goes on: with HLATE refused,
            // YRSIM, PWDINF and PWDINL are still stored if they stand.
            if (datesStand)
                report(refused);
            datesStand = false;
            continue;
        }
        storeDate(column);
    }
    for (const editors::SimBox &b : editors::kSimBoxes)
        if (QLineEdit *number = m_boxes->box(QLatin1String(b.column)))
            if (const QString refused = m_validator->refusal(number); !refused.isEmpty()) {
                report(refused);
                break;
            }
    // A refused number does not hold the flag back; a refused date does.
    if (datesStand)
        m_main.setSimControlsEdited(true);
}

} // namespace ostrel::ui
