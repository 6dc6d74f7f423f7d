// The application editor's levels, years and grid: what a cell shows, edits and picks.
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
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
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

// Grid column 0 is the date, so grid column c stands for entry c - 1 of the settings. With three
// columns set, 1 to 3 are looked up, while -1, 0 and 4 are simply no code column.
bool ApplicationEditor::isCodeColumn(int gridColumn) const
{
    if (gridColumn < 1 || gridColumn > m_settings.columns.size())
        return false;
    const ApplicationColumn::Kind kind = m_settings.columns.at(gridColumn - 1).kind;
    return kind == ApplicationColumn::Code || kind == ApplicationColumn::Stage;
}

// Chooses the crop whose stages are offered, from the level's name or because there is just one
// crop, and hands it to the session.
void ApplicationEditor::selectCropOf(int level)
{
    if (!m_crops)
        return;
    // A single crop is taken whatever the level is called. With none or several the index stays -1
    // until the name search finds one.
    int index = m_crops->count() == 1 ? 0 : -1;
    if (index < 0 && level) {
        QString name;
        for (const auto &[number, levelName] : m_session.levels())
            if (number == level)
                name = levelName.trimmed();
        // An empty name is not searched for, as it could match an empty entry.
        if (!name.isEmpty())
            index = m_crops->findText(name);
    }
    m_crops->setCurrentIndex(index);
    // No crop chosen: no stages to offer.
    m_session.setStageCrop(index >= 0 ? m_crops->itemText(index) : QString());
}

// Hands the picked crop to the session as the stage crop, and may also store it as the level's
// name, which is where selectCropOf looks for it the next time the level is shown.
void ApplicationEditor::cropPicked(int index)
{
    if (index < 0 || !m_level)
        return;
    const QString crop = m_crops->itemText(index);
    m_session.setStageCrop(crop);
    // A level without a name takes its crop's: the name is the level's crop memory.
    for (const auto &[number, name] : m_session.levels())
        if (number == m_level && name.trimmed().isEmpty()) {
            if (platform::Status s = m_session.rename(m_level, crop); !s)
                report(s.message);
            // This runs through showLevel and so back into selectCropOf, which finds the crop by
            // the name just stored. The return then leaves a loop over a list that is out of date.
            refillLevels(m_level);
            return;
        }
}

// A level that is not in the list leaves the current row as it was.
void ApplicationEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_levels, level);
    if (row >= 0)
        m_levels->setCurrentCell(row, 0);
}

// Rowid 0 marks the new-row line, so looking for 0 gives -1 and not that line.
int ApplicationEditor::gridRowOf(qint64 rowid) const
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (rowid && rowidOfRow(r) == rowid)
            return r;
    return -1;
}

// The rowid is kept in the date cell only. Row -1, a missing cell and the new-row line all give 0,
// which callers read as "no stored row".
qint64 ApplicationEditor::rowidOfRow(int row) const
{
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

qint64 ApplicationEditor::commandRowid() const
{
    // The new-row line is no source: the level's first row is.
    if (const qint64 rowid = rowidOfRow(m_grid->currentRow()))
        return rowid;
    // In a level without applications row 0 is itself the new-row line, so the answer is 0.
    return rowidOfRow(0);
}

void ApplicationEditor::refillLevels(int select)
{
    showLevel(refillLevelList(m_levels, m_session.levels(), select));
}

// Level 0 means no level: the caption empties, the frame is disabled and the grid gets no rows.
// m_level is set first because fillGrid and the edit slots read it.
void ApplicationEditor::showLevel(int level)
{
    m_level = level;
    m_levelLabel->setText(level ? levelCaption(level) : QString());
    m_management->setCurrentIndex(m_management->findData(m_session.management(level)));
    if (m_boxes)
        m_boxes->show(
            {{QStringLiteral("EFFIRX"), m_session.levelValue(level, QStringLiteral("EFFIRX"))}});
    // The pick list hangs under a cell that fillGrid is about to replace.
    m_pick->hide();
    m_frame->setEnabled(level != 0);
    selectCropOf(level);
    fillGrid();
}

// Shows either the list of years or the free year box, never both.
void ApplicationEditor::fillYears()
{
    const QSqlDatabase db = database();
    // A failure here is only reported. The query below still runs on what FieldYears holds.
    if (lookups::ReferenceLookups *l = m_main.workbench().lookups())
        if (const platform::Status s = lookups::FindFieldDate(db, l->WeatherFolder); !s)
            report(s.message);
    QSqlQuery years(db);
    m_years->clear();
    if (years.exec(QStringLiteral("SELECT DISTINCT Year FROM FieldYears ORDER BY Year")))
        while (years.next())
            m_years->addItem(years.value(0).toString().trimmed());
    // A failed query leaves the list empty just as an empty table does, and the year box takes its
    // place.
    m_years->setVisible(m_years->count() > 0);
    m_yearBox->setVisible(m_years->count() == 0);
}

// Rebuilds the whole grid from the session. m_filling is set meanwhile so that cellEdited does not
// take the cells written here for typing.
void ApplicationEditor::fillGrid(qint64 selectRowid, int selectColumn)
{
    const bool days = m_session.useDays();
    const QList<editors::ApplicationRow> rows = m_session.rows(m_level);
    m_filling = true;
    setHeadings();
    // Gives the grid column, one more than the index in the settings (index 2 gives 3), or -1 when
    // the column is not among them.
    const int iirv = [this] {
        for (int c = 0; c < m_settings.columns.size(); ++c)
            if (m_settings.columns.at(c).name == QLatin1String("IIRV"))
                return c + 1;
        return -1;
    }();
    if (iirv > 0)
        m_grid->setColumnHidden(iirv, !m_session.iirvInUse(m_level));
    // Going through 0 rows drops the old cells, so no old rowid stays behind.
    m_grid->setRowCount(0);
    // One line more than the applications: four of them give five rows, the last being the new-row
    // line.
    m_grid->setRowCount(m_level ? rows.size() + 1 : 0);
    auto put = [this](int r, int c, const QString &shown, qint64 rowid) {
        auto *item = new QTableWidgetItem(shown);
        // Code columns take a pick from their list; only factor letters can be typed.
        if (isCodeColumn(c) && !m_settings.columns.at(c - 1).typedCode)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == 0)
            item->setData(Qt::UserRole, rowid);
        m_grid->setItem(r, c, item);
    };
    for (int r = 0; r < rows.size(); ++r) {
        const editors::ApplicationRow &row = rows.at(r);
        QString date;
        if (!row.date.isNull())
            date = days ? row.date.toString() : row.date.toDate().toString(m_pattern);
        put(r, 0, date, row.rowid);
        for (int c = 0; c < row.values.size(); ++c)
            put(r, c + 1, shownValue(row.values.at(c)), row.rowid);
    }
    // The new-row line carries rowid 0. The loop includes columns.size() because the date column
    // comes on top of the settings' columns.
    if (m_level)
        for (int c = 0; c <= m_settings.columns.size(); ++c)
            put(rows.size(), c, QString(), 0);
    // A row that is gone gives -1, and the first row is selected instead.
    const int select = gridRowOf(selectRowid);
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(select >= 0 ? select : 0, selectRowid ? selectColumn : 0);
    m_filling = false;

    // The year controls follow the date mode; in dates the level's first date gives the year.
    for (QWidget *w : {static_cast<QWidget *>(m_years), static_cast<QWidget *>(m_yearBox)})
        w->setEnabled(!days);
    if (!days && !rows.isEmpty() && !rows.first().date.isNull()) {
        const QString year = QString::number(rows.first().date.toDate().year());
        m_yearBox->setText(year);
        // A year the list lacks gives -1 and leaves the list without a choice.
        m_years->setCurrentIndex(m_years->findText(year));
    }
}

// Called on each fill because the first heading follows the date mode and the pattern. A caption
// number of 0 means captionText is used as it stands.
void ApplicationEditor::setHeadings()
{
    m_grid->setHorizontalHeaderItem(
        0, new QTableWidgetItem(m_session.useDays()
                                    ? text(3008, QStringLiteral("Day"))
                                    : text(3021, QStringLiteral("Date")) + QStringLiteral(" (") +
                                          m_pattern + QLatin1Char(')')));
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const ApplicationColumn &column = m_settings.columns.at(c);
        m_grid->setHorizontalHeaderItem(
            c + 1, new QTableWidgetItem(column.caption ? text(column.caption, column.captionText)
                                                       : column.captionText));
    }
}

// Stores one typed cell. On the new-row line the row is made first and the value stored into it;
// if the value is refused, that row is deleted again.
void ApplicationEditor::cellEdited(int row, int column)
{
    if (m_filling || !m_level)
        return;
    const QTableWidgetItem *item = m_grid->item(row, column);
    if (!item)
        return;
    // Copied, because fillGrid destroys the cell it comes from.
    const QString typed = item->text();
    qint64 rowid = rowidOfRow(row);
    bool created = false;
    if (!rowid) {
        // The new-row line: typing into it makes a row of the shown level.
        if (typed.trimmed().isEmpty())
            return;
        if (platform::Status s = m_session.newRow(m_level, &rowid); !s) {
            report(s.message);
            fillGrid();
            return;
        }
        created = true;
    }
    // Grid column 2 is value 1 of the session, since the date takes column 0.
    const platform::Status s = column == 0 ? m_session.setDate(rowid, typed, m_pattern)
                                           : m_session.setValue(rowid, column - 1, typed);
    if (!s) {
        if (created)
            m_session.deleteApplication(rowid);
        report(s.message);
        fillGrid(created ? 0 : rowid, column);
        return;
    }
    if (created) {
        // The row's other cells now edit the new row.
        m_filling = true;
        // The refill below comes later. Without the rowid here, a second cell typed in this line
        // would make another row. Setting the data signals a cell change, hence m_filling around
        // it.
        m_grid->item(row, 0)->setData(Qt::UserRole, rowid);
        m_filling = false;
    }
    // The grid is shown again so the rows keep their order; the edited cell stays current.
    QTimer::singleShot(0, this, [this, rowid, column] {
        // Tab may have opened the next cell's editor by now, and a refill would take the cell away
        // from under it.
        if (!m_delegate->editing())
            fillGrid(rowid, column);
    });
}

void ApplicationEditor::openPickList(int row, int column)
{
    if (!isCodeColumn(column) || !m_level)
        return;
    // picked() is given only a code, so the column is remembered here.
    m_pickColumn = column;
    m_pick->clear();
    for (const auto &[code, description] : m_session.choices(column - 1)) {
        auto *item = new QListWidgetItem(description, m_pick);
        item->setData(Qt::UserRole, code);
    }
    const QTableWidgetItem *cell = m_grid->item(row, column);
    const QRect rect = cell ? m_grid->visualItemRect(cell) : QRect();
    const double factor = m_settings.columns.at(column - 1).pickWidth;
    // The width follows the column but is at least 160: a column of 60 with factor 2 gives 120 and
    // is widened to 160.
    m_pick->setGeometry(rect.left(), rect.bottom() + 1,
                        qMax(160, int(m_grid->columnWidth(column) * factor)), 110);
    m_pick->show();
    m_pick->raise();
    // Row 3, column 4 is kept as 304, which is unambiguous below 100 columns.
    m_grid->setProperty("pickShownFor", row * 100 + column);
    // Stays true until the event loop runs again, so it marks only the event that opened the list.
    m_grid->setProperty("pickJustShown", true);
    QTimer::singleShot(0, m_grid, [grid = m_grid] { grid->setProperty("pickJustShown", false); });
}

// The pick list's counterpart of cellEdited: the row is the grid's current one, the column the one
// the list was opened for.
void ApplicationEditor::picked(const QString &code)
{
    const int row = m_grid->currentRow();
    const int column = m_pickColumn;
    m_pick->hide();
    if (row < 0 || !isCodeColumn(column) || !m_level)
        return;
    qint64 rowid = rowidOfRow(row);
    bool created = false;
    if (!rowid) {
        if (platform::Status s = m_session.newRow(m_level, &rowid); !s) {
            report(s.message);
            return;
        }
        created = true;
    }
    if (platform::Status s = m_session.pick(rowid, column - 1, code); !s) {
        if (created)
            m_session.deleteApplication(rowid);
        report(s.message);
    }
    // Also runs after a refused pick. If the new row was deleted again, its rowid is not found and
    // the first row becomes current.
    fillGrid(rowid, column);
}

void ApplicationEditor::managementPicked(int index)
{
    const QString code = m_management->itemData(index).toString();
    // settle() stores open edits, so it is asked last, once there is a code and a level to act on.
    // A cleared choice has no code and stops here.
    if (code.isEmpty() || !m_level || !settle())
        return;
    if (platform::Status s = m_session.setManagement(m_level, code); !s) {
        failed(s, QStringLiteral("DBComboManagement_Click"));
        return;
    }
    fillGrid();
}

// Stores whatever is still being typed before a command goes on. False means a box refuses its
// text and the caller must stop; cell edits committed before that are not taken back.
bool ApplicationEditor::settle()
{
    m_delegate->commitOpen();
    if (auto *d = dynamic_cast<CellDelegate *>(m_levels->itemDelegate()))
        d->commitOpen();
    if (!m_validator->checkAll())
        return false;
    // Only after checkAll has passed, because storing skips a refused box without a message.
    if (m_boxes)
        m_boxes->storeEdited();
    return true;
}

} // namespace ostrel::ui
