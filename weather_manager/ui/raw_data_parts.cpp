/*
 * Puts a RawGrid on screen and collects the choices that change it or send it into a station. The
 * model holds a reference to the grid, so an edit lands in it at once, and reload() must follow a
 * change made behind the model. In the column dialog the variable decides the limits and the unit
 * list, the unit decides multiplier and offset, and store() writes the result back. The wizard
 * likewise leaves the grid alone until apply(). The file options dialog does its work inside
 * accept(), which writes the grid to a file, merges that into the station and closes only after
 * the last step.
 */
#include "weather_manager/ui/raw_data_parts.h"

#include "formats/spreadsheet/spreadsheet.h"
#include "formats/weather/dates.h"
#include "platform/numbers.h"
#include "tool_common/ui/date_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/raw_grid_files.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_commands.h"
#include "weather_manager/ui/window_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace skyrel
{

using platform::Status;

namespace
{
QString shortest(double v)
{
    // QString::number() keeps six significant digits: 0.5 gives "0.5", but 1234567 gives
    // "1.23457e+06".
    return QString::number(v);
}
} // namespace

// ---- Model -------------------------------------------------------------------------------------

int RawGridModel::rowCount(const QModelIndex &parent) const
{
    // Grid row 0 is shown as the header, so a grid of 10 rows has 9 here. The lower bound keeps an
    // empty grid from reporting -1, and a valid parent has no rows because a table has no child
    // items.
    return parent.isValid() ? 0 : std::max(m_grid.rowCount() - 1, 0);
}

int RawGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant RawGridModel::data(const QModelIndex &index, int role) const
{
    // Both roles give the same text, so an editor opens with what the cell shows. The + 1 steps
    // over the header row.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_grid.cell(index.row() + 1, index.column());
    return {};
}

bool RawGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return false;
    // The text goes in as typed; no check is made at this point.
    m_grid.setCell(index.row() + 1, index.column(), value.toString());
    // Attached views repaint the cell on this signal.
    emit dataChanged(index, index);
    return true;
}

QVariant RawGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Section 0 is labelled 1, which is also its row number in the grid.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    // props is indexed without a bounds check below, so the section must be checked first. The
    // code relies on props having an entry for each column.
    if (section < 0 || section >= m_grid.columnCount())
        return {};
    const QString header = m_grid.headers.value(section);
    const QString note = m_grid.props[static_cast<size_t>(section)].note;
    // A header of blanks counts as unassigned: it shows as a gray "?" and its tooltip says that
    // the column is left out of the import.
    if (role == Qt::DisplayRole)
        return header.trimmed().isEmpty() ? QStringLiteral("?") : header;
    if (role == Qt::ToolTipRole)
        return header.trimmed().isEmpty() ? QStringLiteral("Not assigned: this column is not "
                                                           "imported")
                                          : note;
    if (role == Qt::ForegroundRole && header.trimmed().isEmpty())
        return QColor(Qt::gray);
    return {};
}

Qt::ItemFlags RawGridModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void RawGridModel::reload()
{
    // A full reset makes the views read sizes, headers and cells again. It also clears their
    // selection and current cell, so a caller that wants one must set it afterwards.
    beginResetModel();
    endResetModel();
}

// ---- Column Property Editor -------------------------------------------------------------------

ColumnPropertyDialog::ColumnPropertyDialog(const ProgramState &state, const QString &weatherVar,
                                           QWidget *parent)
    : QDialog(parent), m_state(state), m_weatherVar(weatherVar), m_variables(new QComboBox),
      m_units(new QComboBox), m_variableText(new QLineEdit), m_unitText(new QLineEdit),
      m_min(new QLineEdit), m_max(new QLineEdit), m_delta(new QLineEdit),
      m_multiplier(new QLineEdit), m_offset(new QLineEdit),
      m_import(new QCheckBox(QStringLiteral("Import this data column?"))),
      m_column(new QGroupBox(QStringLiteral("Column")))
{
    setWindowTitle(QStringLiteral("Column Property Editor"));
    // These fields show values looked up from the tables. Multiplier and offset are left out of
    // the list because the user may overtype them.
    for (QLineEdit *e : {m_variableText, m_unitText, m_min, m_max, m_delta})
        e->setReadOnly(true);
    m_import->setChecked(true);
    // An entry's position in this list is the variable number that indexes the limit table and the
    // unit sections, so the order of GridVariables must agree with both.
    for (const char *name : weather::GridVariables)
        m_variables->addItem(QString::fromLatin1(name));
    auto *form = new QFormLayout(m_column);
    form->addRow(QStringLiteral("Variable"), m_variables);
    form->addRow(QString(), m_variableText);
    form->addRow(QStringLiteral("Units"), m_units);
    form->addRow(QString(), m_unitText);
    auto *limits = new QHBoxLayout;
    for (auto [label, edit] : {std::pair{"Min", m_min}, {"Max", m_max}, {"Delta", m_delta}}) {
        limits->addWidget(new QLabel(QString::fromLatin1(label)));
        limits->addWidget(edit);
    }
    form->addRow(limits);
    form->addRow(QStringLiteral("Multiplier"), m_multiplier);
    form->addRow(QStringLiteral("Offset"), m_offset);
    form->addRow(m_import);
    // Connected after the names are in. The first item added to an empty combo box makes it
    // current and emits the signal, which would run variableChanged() on a half-built dialog.
    connect(m_variables, &QComboBox::currentIndexChanged, this,
            &ColumnPropertyDialog::variableChanged);
    connect(m_units, &QComboBox::currentIndexChanged, this, &ColumnPropertyDialog::unitChanged);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_column);
    layout->addWidget(buttons);
}

void ColumnPropertyDialog::load(int column, const weather::ColumnProperty &property)
{
    m_column->setTitle(QStringLiteral("Column ") + QString::number(column + 1));
    // Must be set before variableChanged() runs, which uses it to choose the unit.
    m_storedUnit = property.unit;
    // The signal is blocked and the slot called by hand, so that it runs exactly once. Setting
    // index 0 on a box already at 0 emits nothing, and the fields would stay empty.
    const QSignalBlocker block(m_variables);
    m_variables->setCurrentIndex(property.variable);
    variableChanged(property.variable);
}

void ColumnPropertyDialog::variableChanged(int variable)
{
    // The combo box gives -1 when nothing is chosen. The fields then keep what they had.
    if (variable < 0 || variable >= LimitCount)
        return;
    const ImportLimit &limit = m_state.ImportLimitTable[static_cast<size_t>(variable)];
    m_variableText->setText(limit.description);
    m_min->setText(shortest(limit.VarMin));
    m_max->setText(shortest(limit.VarMax));
    m_delta->setText(shortest(limit.VarDelt));
    // Clearing, filling and selecting would each report a new index. unitChanged() is called once
    // at the end instead, when the list is complete.
    const QSignalBlocker block(m_units);
    m_units->clear();
    // The unit file is read at the first valid variable and then kept. After a failed read the
    // flag stays false, so the next change of variable tries again.
    if (!m_unitsRead) {
        const Status st = readWeatherVar(m_weatherVar, m_state.ProgramDir, m_unitFile);
        if (!st) {
            information(this, st.message);
            // Gives multiplier and offset a value even without a unit list; -1 is treated as unit
            // 0.
            unitChanged(-1);
            return;
        }
        m_unitsRead = true;
    }
    const auto &units = m_unitFile.units[static_cast<size_t>(variable)];
    for (const WeatherUnit &u : units)
        m_units->addItem(u.name);
    // A section that a following section closes keeps the column's unit; the last one (and
    // a missing one) starts at its first unit.
    int unit = m_unitFile.closed[static_cast<size_t>(variable)] ? m_storedUnit : 0;
    // The stored unit may not exist in this list: unit 7 with three entries falls back to 0. An
    // empty list gets -1, meaning no choice.
    if (unit < 0 || unit >= m_units->count())
        unit = 0;
    m_units->setCurrentIndex(units.empty() ? -1 : unit);
    unitChanged(m_units->currentIndex());
}

void ColumnPropertyDialog::unitChanged(int unit)
{
    // With no variable chosen the index is -1, which is raised to 0 to keep the lookup within the
    // array.
    const auto &units =
        m_unitFile.units[static_cast<size_t>(std::max(m_variables->currentIndex(), 0))];
    if (unit < 0)
        unit = 0;
    // No such unit in the section: the description is emptied, and the neutral pair 1 and 0 fills
    // the number fields.
    if (unit >= static_cast<int>(units.size())) {
        m_unitText->clear();
        m_multiplier->setText(QStringLiteral("1"));
        m_offset->setText(QStringLiteral("0"));
        return;
    }
    const WeatherUnit &u = units[static_cast<size_t>(unit)];
    m_unitText->setText(u.description);
    // Multiplier and offset are copied as text and turned into numbers only in store().
    m_multiplier->setText(u.multiplier);
    m_offset->setText(u.offset);
}

// Everything is checked before the grid is touched, so a false result leaves the column as it was.
// A column outside the grid fails without filling why.
bool ColumnPropertyDialog::store(weather::RawGrid &grid, int column, QString *why) const
{
    if (column < 0 || column >= grid.columnCount())
        return false;
    // Without the import tick the header is cleared, which marks the column as unassigned. The
    // other fields are not looked at, so a bad multiplier does not matter here.
    if (!m_import->isChecked()) {
        grid.clearHeader(column);
        return true;
    }
    const std::optional<double> multiplier = platform::parseNumber(m_multiplier->text());
    const std::optional<double> offset = platform::parseNumber(m_offset->text());
    if (!multiplier || !offset) {
        // If both texts are bad, the multiplier is the one named.
        if (why)
            *why = QStringLiteral("'%1' is not a valid floating point value.")
                       .arg(!multiplier ? m_multiplier->text() : m_offset->text());
        return false;
    }
    const int variable = m_variables->currentIndex();
    // No chosen unit (-1) is stored as unit 0. setHeader() is not given the typed multiplier and
    // offset, so they are written to the column separately below.
    grid.setHeader(column, m_variables->currentText(), variable,
                   std::max(m_units->currentIndex(), 0), m_units->currentText());
    grid.props[static_cast<size_t>(column)].multiplier = *multiplier;
    grid.props[static_cast<size_t>(column)].offset = *offset;
    return true;
}

// ---- Grid Wizard -------------------------------------------------------------------------------

GridWizardDialog::GridWizardDialog(QWidget *parent)
    : QDialog(parent), m_start(new toolcommon::DateBox(QDate::currentDate())),
      m_end(new toolcommon::DateBox(QDate::currentDate())), m_columns(new QSpinBox)
{
    setWindowTitle(QStringLiteral("Grid Wizard"));
    for (QDateEdit *e : {m_start, m_end}) {
        e->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        e->setCalendarPopup(true);
    }
    // At least one column is needed, because apply() writes the dates into column 0.
    m_columns->setRange(1, 10);
    m_columns->setValue(1);
    auto *group = new QGroupBox(QStringLiteral("Weather Grid Options"));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Starting Date"), m_start);
    form->addRow(QStringLiteral("Ending Date"), m_end);
    form->addRow(QStringLiteral("Data Columns"), m_columns);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// Replaces the grid's whole contents. Both ends of the range count: 1 January to 3 January gives
// days = 2 and a grid of 4 rows, the header and three dates.
void GridWizardDialog::apply(weather::RawGrid &grid) const
{
    const QDate start = m_start->date(), end = m_end->date();
    // Equal dates are treated like a reversed range: the result is -1, and the grid gets the
    // header row and one blank row without dates.
    const int days = start < end ? static_cast<int>(start.daysTo(end)) : -1;
    grid.reset(days >= 0 ? days + 2 : 2, m_columns->value());
    if (days < 0)
        return;
    for (int i = 0; i <= days; ++i) {
        const QDate d = start.addDays(i);
        // The year times 1000 plus the day of the year: 1 February 2024 becomes 2024 * 1000 + 32 =
        // 2024032.
        grid.setCell(i + 1, 0, QString::number(d.year() * 1000 + d.dayOfYear()));
    }
    // The header and date format are set here so that the column already counts as assigned.
    grid.setHeader(0, QStringLiteral("DATE"), 0, weather::DateYYYYDDD,
                   QStringLiteral("MIRTA Long Date Format (yyyyddd)"));
}

// ---- File Options ------------------------------------------------------------------------------

FileOptionsDialog::FileOptionsDialog(MainWindow &main, const weather::RawGrid &grid,
                                     QWidget *parent)
    : QDialog(parent), m_main(main), m_grid(grid)
{
    setWindowTitle(QStringLiteral("File Options"));
    auto *importBox = new QGroupBox(QStringLiteral("Import Options"));
    auto *importLayout = new QVBoxLayout(importBox);
    const char *const importTexts[3] = {"Merge the data into the current database - ",
                                        "Create a new climate station database and merge data",
                                        "Select a database to merge data"};
    // The position of a button is its meaning for the rest of the class: 0 merges, 1 creates a
    // station, 2 selects one.
    for (int i = 0; i < 3; ++i) {
        m_import[i] = new QRadioButton(QString::fromLatin1(importTexts[i]));
        importLayout->addWidget(m_import[i]);
    }
    // Radio buttons exclude each other within one parent, so a second box keeps this choice
    // independent of the import choice.
    auto *afterBox = new QGroupBox(QStringLiteral("Temporary File Options"));
    auto *afterLayout = new QVBoxLayout(afterBox);
    const char *const afterTexts[3] = {
        "Discard raw data after importing into a SKZ database and exit",
        "Prompt to save the raw data file outside of the SKZ database and exit",
        "Resume editing of raw data file for import"};
    for (int i = 0; i < 3; ++i) {
        m_after[i] = new QRadioButton(QString::fromLatin1(afterTexts[i]));
        afterLayout->addWidget(m_after[i]);
    }
    m_after[0]->setChecked(true);
    showCurrentStation();
    m_import[1]->setChecked(true);
    // Selecting a station acts at once and then falls back to merging, so this option does not
    // stay checked after a click. The clicked signal is used because setChecked() does not emit
    // it. If no station is loaded afterwards, merging is checked but disabled, and accept() keeps
    // the dialog open.
    connect(m_import[2], &QRadioButton::clicked, this, [this] {
        m_main.openStationManager();
        showCurrentStation();
        m_import[0]->setChecked(true);
    });
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(importBox);
    layout->addWidget(afterBox);
    layout->addWidget(buttons);
}

// Run again after each step that may change the loaded station, since the label carries its code.
void FileOptionsDialog::showCurrentStation()
{
    m_import[0]->setText(QStringLiteral("Merge the data into the current database - ") +
                         (m_main.stationLoaded() ? m_main.station().Code : QString()));
    m_import[0]->setEnabled(m_main.stationLoaded());
}

// Returns the position of the checked button: 0 discards the raw data and exits, 1 offers to save
// it, 2 goes on editing.
int FileOptionsDialog::afterChoice() const
{
    for (int i = 0; i < 3; ++i)
        if (m_after[i]->isChecked())
            return i;
    return 0;
}

// Each early return leaves the dialog open, so the user can correct the choice and press OK again.
// Only the last line closes it.
void FileOptionsDialog::accept()
{
    if (m_import[1]->isChecked()) {
        bool ok = false;
        const QString code =
            QInputDialog::getText(this, QStringLiteral("Input 4 Character Station Name"),
                                  QStringLiteral("Station"), QLineEdit::Normal, m_code, &ok)
                .trimmed();
        if (!ok)
            return;
        // The length is taken after trimming, so " QRVT " passes and "QRV" does not.
        if (code.size() != 4) {
            information(this, QStringLiteral("The climate file name should be 4 characters -\n"
                                             "(Institute +  Site) e.g. QRVT."));
            return;
        }
        if (!m_main.commands().createStationAndImport(code))
            return;
        // The station exists now. Switching to the merge option keeps a second OK, after a later
        // step failed, from creating it again.
        m_import[0]->setChecked(true);
        showCurrentStation();
        m_code = m_main.station().Code;
    }
    if (!m_import[0]->isChecked() || !m_main.stationLoaded())
        return;
    ProgramState &state = m_main.state();
    // The user is asked for a folder only when the configured one does not exist. The answer is
    // kept in the program state, so it stays even if a later step fails.
    if (!QFileInfo(state.WeatherDir).isDir()) {
        const QString dir = m_main.desktop().folderName(
            this, QStringLiteral("Please choose the default weather directory"));
        if (dir.isEmpty())
            return;
        state.WeatherDir = QDir::toNativeSeparators(dir);
    }
    const QString code = m_main.station().Code;
    // Station QRVT gives QRVT.wdb in the database folder.
    const QString path = QDir(state.DatabaseDir).filePath(code + QStringLiteral(".wdb"));
    const Status st = writeWdbFile(path, m_code, m_grid);
    if (!st) {
        warning(this, st);
        return;
    }
    // Set only after the file was written, so writtenFile() stays empty until a write has
    // succeeded.
    m_written = path;
    // The merge is given the path, not the grid, so the file must be complete before this call.
    m_main.commands().mergeRawWeatherData(path);
    m_main.editStationInformation();
    QDialog::accept();
}

} // namespace skyrel
