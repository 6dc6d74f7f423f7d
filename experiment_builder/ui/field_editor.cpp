/*
 * Edits the field levels of an experiment, one level at a time, on two pages below a level list.
 * showLevel loads a level from the database into the controls, and every accepted change goes back
 * at once through store, so OK has only checks and leftover edits to deal with. Two members steer
 * this: m_level is the level shown (0 for none, which turns storing off), and m_filling is true
 * while the code itself moves the list or fills controls. After a change to the levels or to a
 * field ID, refillList reads the list again and shows a level.
 */
#include "experiment_builder/ui/field_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/strings.h"

#include "common/reference_files/reference_files.h"
#include "experiment_builder/core/editors/fields.h"
#include "experiment_builder/core/editors/levels.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

using Form = frame::SectionForms::Form;

namespace
{

// The numeric boxes in the order of their pages, with their captions and text numbers.
struct NumberBox {
    // Serves as the object name, the key in m_boxes and the column handed to store, so all three
    // agree for a box.
    const char *column;
    const char *caption;
    int number;
    // The most characters the box accepts, sign and decimal point included: 4 for SLDP lets "-99"
    // or "12.5" in but not "100.5".
    int maxLength;
};
constexpr NumberBox kSoilBoxes[] = {{"SLDP", "Depth, cm", 5111, 4},
                                    {"FLST", "Surface stones", 5112, 5}};
constexpr NumberBox kDrainageBoxes[] = {{"FLDD", "Drain Depth, cm", 5115, 5},
                                        {"SFDRN", "Drain Spacing, m", 5116, 5}};
constexpr NumberBox kLocationBoxes[] = {
    {"XCRD", "X-Coordinate in a field (e.g. Longitude)", 5118, 9},
    {"YCRD", "Y-Coordinate in a field (e.g., Latitude)", 5119, 8},
    {"ELEV", "Elevation above mean sea level, m", 5120, 5}};
constexpr NumberBox kOtherBoxes[] = {
    {"AREA", "Size of field, m2", 5122, 17},
    {"SLEN", "Length, m", 5123, 5},
    {"FLWR", "Field length to width ratio", 5124, 5},
    {"FLOB", "Obstruction to sun, degrees", 5125, 5},
    {"SLOPE", "Slope and aspect, degrees from horizontal plus direction", 5126, 5},
    {"SLAS", "Slope aspect, degree clockwise from North", 5127, 5},
    {"FHDUR", "Field history duration", 5128, 5}};

} // namespace

// Builds the controls first, then loads their texts, then connects them, and shows a level last.
// The helpers `box` and `codes` enter each control in m_boxes or m_codeLists under its column; the
// loops further down check, connect and fill whatever those maps hold, so a new column needs no
// wiring of its own.
FieldEditor::FieldEditor(MainWindow &main, QWidget *parent)
    : SectionEditor(main, Form::fields,
                    {{QStringLiteral("Fields"), QStringLiteral("BackUp")},
                     {QStringLiteral("ICSoil"), QStringLiteral("BackUp3")}},
                    QStringLiteral("LNFLD"), QStringLiteral("fields"), parent)
{
    setObjectName(QStringLiteral("fieldEditor"));
    setWindowTitle(QStringLiteral("Fields-"));
    const QSqlDatabase db = m_main.workbench().database();
    auto *title = sectionTitle(QStringLiteral("Fields"), 5101, this);

    // Level list: the level and its description; the other columns are the pages' boxes.
    m_list = makeLevelList(this);
    // Lets eventFilter see the list's key presses before the list does.
    m_list->installEventFilter(this);
    const LevelButtons listButtons = makeLevelButtons(this);
    m_add = listButtons.add;
    m_delete = listButtons.remove;
    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(listButtons.layout);
    // The picture is optional: a null result leaves the list at the left edge of the row.
    if (QLabel *picture = sectionPicture(QStringLiteral("Field1.jpg")))
        top->insertWidget(0, picture);

    auto box = [this](const NumberBox &entry, QFormLayout *form, QWidget *parent) {
        auto *b = new QLineEdit(parent);
        b->setObjectName(QString::fromLatin1(entry.column));
        b->setMaxLength(entry.maxLength);
        m_boxes.insert(QString::fromLatin1(entry.column), b);
        form->addRow(taggedLabel(QString::fromLatin1(entry.caption), entry.number, parent), b);
    };
    // Captures the local `db` by reference, so it may be called only inside this constructor.
    auto codes = [this, &db](const char *column, const QString &type, QWidget *parent) {
        auto *list = new QComboBox(parent);
        // The first item has no text and no code, which lets the user choose that a level has
        // none.
        list->addItem(QString(), QString());
        // The user reads the description; the code goes along as item data, which is what gets
        // stored.
        for (const auto &[code, description] : editors::codeList(db, type))
            list->addItem(description, code);
        m_codeLists.insert(QString::fromLatin1(column), list);
        return list;
    };

    // Page 1: field ID, weather station, soil, drainage.
    auto *details = new QWidget;
    m_levelLabel = makeLevelLabel(details);
    auto *fieldId = new QLineEdit(details);
    fieldId->setObjectName(QStringLiteral("FLDNAM"));
    // Agrees with the "(8 characters)" caption beside the box.
    fieldId->setMaxLength(8);
    m_boxes.insert(QStringLiteral("FLDNAM"), fieldId);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(taggedLabel(QStringLiteral("Field ID"), 5105, details));
    idRow->addWidget(fieldId);
    idRow->addWidget(taggedLabel(QStringLiteral("(8 characters)"), 5106, details));
    idRow->addStretch();
    idRow->addWidget(m_levelLabel);

    auto *station = tagged(new QGroupBox(QStringLiteral("Weather Station"), details), 5107);
    m_stationName = new QComboBox(station);
    m_stationName->setToolTip(
        text(5134, QStringLiteral("List of available weather stations, which correspond to the "
                                  "selected weather data source.")));
    m_stationCodes = new QComboBox(station);
    m_stationCodes->setToolTip(
        text(5135, QStringLiteral("Available weather data for the selected Name.")));
    // Station codes have two controls, of which one shows at a time: this read-only box for a
    // station with a single code, the list for one with several. The box is kept up to date even
    // while hidden, because the checks at OK read the station from it.
    m_stationCode = new QLineEdit(station);
    m_stationCode->setReadOnly(true);
    m_stationCode->setMaximumWidth(110);
    m_stationCodes->setMinimumWidth(110);
    auto *stationRow = new QHBoxLayout(station);
    stationRow->addWidget(taggedLabel(QStringLiteral("Name"), 5108, station));
    stationRow->addWidget(m_stationName, 1);
    stationRow->addWidget(m_stationCode);
    stationRow->addWidget(m_stationCodes);

    auto *soil = tagged(new QGroupBox(QStringLiteral("Soil"), details), 5109);
    m_soilName = new QComboBox(soil);
    m_soilName->setToolTip(text(5133, QStringLiteral("Available Soils.")));
    m_soilId = new QComboBox(soil);
    m_soilId->setMinimumWidth(120);
    auto *soilForm = new QFormLayout(soil);
    auto *soilRow = new QHBoxLayout;
    soilRow->addWidget(m_soilName, 1);
    soilRow->addWidget(m_soilId);
    soilForm->addRow(taggedLabel(QStringLiteral("Name"), 5108, soil), soilRow);
    soilForm->addRow(taggedLabel(QStringLiteral("Surface Texture"), 5110, soil),
                     codes("SLTX", QStringLiteral("Soil Texture"), soil));
    for (const NumberBox &entry : kSoilBoxes)
        box(entry, soilForm, soil);

    auto *drainage = tagged(new QGroupBox(QStringLiteral("Drainage"), details), 5113);
    auto *drainageForm = new QFormLayout(drainage);
    drainageForm->addRow(taggedLabel(QStringLiteral("Drainage Type"), 5114, drainage),
                         codes("DFDRN", QStringLiteral("Drainage"), drainage));
    for (const NumberBox &entry : kDrainageBoxes)
        box(entry, drainageForm, drainage);

    auto *detailsLayout = new QVBoxLayout(details);
    detailsLayout->addLayout(idRow);
    detailsLayout->addWidget(station);
    detailsLayout->addWidget(soil);
    detailsLayout->addWidget(drainage);
    detailsLayout->addStretch();

    // Page 2: location and other information.
    auto *more = new QWidget;
    m_locationLevelLabel = makeLevelLabel(more);
    auto *location = tagged(new QGroupBox(QStringLiteral("Location"), more), 5117);
    auto *locationForm = new QFormLayout(location);
    for (const NumberBox &entry : kLocationBoxes)
        box(entry, locationForm, location);
    auto *other = tagged(new QGroupBox(QStringLiteral("Other Information"), more), 5121);
    auto *otherForm = new QFormLayout(other);
    for (const NumberBox &entry : kOtherBoxes)
        box(entry, otherForm, other);
    otherForm->addRow(taggedLabel(QStringLiteral("Field history"), 5129, other),
                      codes("FLHST", QStringLiteral("Field History"), other));
    auto *moreLayout = new QVBoxLayout(more);
    auto *levelRow = new QHBoxLayout;
    levelRow->addStretch();
    levelRow->addWidget(m_locationLevelLabel);
    moreLayout->addLayout(levelRow);
    moreLayout->addWidget(location);
    moreLayout->addWidget(other);
    moreLayout->addStretch();

    m_pages = new QTabWidget(this);
    m_pages->addTab(details, QStringLiteral("Field Details"));
    m_pages->addTab(more, QStringLiteral("Additional Information"));
    // A tab is not a widget and cannot carry the property that tagged() sets, so its text number
    // is kept as tab data.
    m_pages->tabBar()->setTabData(0, 5102);
    m_pages->tabBar()->setTabData(1, 3006);

    const CommandButtons buttons = makeCommandButtons(this, true);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_next = buttons.next;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons.layout);
    // Comes after addTab and the layouts: the two pages were created without a parent and belong
    // to this window only since they were added as tabs.
    firstfamily::LoadFormStrings(this, strings());

    m_validator = makeBoxValidator(this, m_cancel);
    // Each handler copies `column`, since the iterator has moved on by the time a box is left. The
    // order of the hash does not matter, as the boxes are wired independently of each other.
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it) {
        const QString column = it.key();
        QLineEdit *b = it.value();
        m_validator->addBox(
            b, [column](const QString &t) { return editors::checkFieldBox(column, t); });
        connect(b, &QLineEdit::editingFinished, this, [this, column] { boxLeft(column); });
        clearRedOnEdit(b);
    }
    for (auto it = m_codeLists.constBegin(); it != m_codeLists.constEnd(); ++it) {
        const QString column = it.key();
        QComboBox *list = it.value();
        // `activated` reports choices made by the user, not setCurrentIndex calls, so filling a
        // list stores nothing.
        connect(list, &QComboBox::activated, this, [this, column, list](int index) {
            store(column, list->itemData(index).toString());
        });
    }
    connect(m_stationName, &QComboBox::activated, this,
            [this](int index) { stationNameChosen(m_stationName->itemText(index)); });
    connect(m_stationCodes, &QComboBox::activated, this,
            [this](int index) { stationCodeChosen(m_stationCodes->itemText(index)); });
    connect(m_soilName, &QComboBox::activated, this,
            [this](int index) { soilNameChosen(m_soilName->itemText(index)); });
    connect(m_soilId, &QComboBox::activated, this,
            [this](int index) { soilIdChosen(m_soilId->itemText(index)); });
    connect(m_add, &QPushButton::clicked, this, &FieldEditor::add);
    connect(m_delete, &QPushButton::clicked, this, &FieldEditor::remove);
    connect(m_ok, &QPushButton::clicked, this, &FieldEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &FieldEditor::cancel);
    connect(m_next, &QPushButton::clicked, this, &FieldEditor::next);
    // Hands the list its three actions: renumber a level, store its description, and read the list
    // again. The description is written for the edited row's own level and does not pass through
    // store, which writes to m_level.
    editLevelList(m_list, {[this](int level, const QString &typed) {
                               return editors::renumberFieldLevel(database(), level, typed);
                           },
                           [this](int level, const QString &description) {
                               return editors::setFieldValue(database(), level,
                                                             QStringLiteral("FLNAME"), description);
                           },
                           [this](int level) { refillList(level); }});
    // The signal also comes when code moves the current cell, hence the m_filling test. Row -1
    // means there is no current row, and a row being built may not have its level cell yet. Moving
    // between the two columns of one row also arrives here and loads the level again.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_filling || row < 0 || !m_list->item(row, 0))
            return;
        showLevel(levelOfRow(m_list, row));
    });

    addCommandKeys([this] { add(); }, [this] { remove(); }, m_ok, m_next, [this] { next(); });
    showWizardButtons(m_ok, m_next);
    // Must stay behind the wiring and the creation of all controls, since it fills every box and
    // list.
    refillList();
    resize(630, 560);
}

// Makes a level current and loads it; a level missing from the list changes nothing. The load is
// called directly, with the list's own handler held off by m_filling, because setCurrentCell gives
// no signal when the cell is current already, and the level would then keep stale values.
void FieldEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_list, level);
    if (row < 0)
        return;
    m_filling = true;
    m_list->setCurrentCell(row, 0);
    m_filling = false;
    showLevel(level);
}

// Rebuilds the list from the database and shows `select` when it is there, else the first level.
// With levels 1, 2 and 4, asking for 4 shows 4, while asking for 3 shows 1.
void FieldEditor::refillList(int select)
{
    const QList<editors::FieldLevel> levels =
        editors::loadFieldLevels(m_main.workbench().database());
    // Built by hand because levelRows expects a `name` member, and a field level has
    // `description`.
    QList<QPair<int, QString>> rows;
    for (const editors::FieldLevel &l : levels)
        rows.append({l.level, l.description});
    fillLevelList(m_list, rows);
    // A single level cannot be deleted. remove() tests this again, since the Delete key gets there
    // without the button.
    m_delete->setEnabled(levels.size() > 1);
    if (levels.isEmpty()) {
        // With level 0, store ignores changes and add refuses to run.
        m_level = 0;
        return;
    }
    selectLevel(rowOfLevel(m_list, select) >= 0 ? select : levels.first().level);
}

// Loads one level into both pages. m_filling stays true from the first line to the last, so a
// return added in between would have to reset it, or store and boxLeft would ignore the user from
// then on.
void FieldEditor::showLevel(int level)
{
    m_filling = true;
    m_level = level;
    const QSqlDatabase db = m_main.workbench().database();
    const QHash<QString, QVariant> values = editors::loadFieldLevel(db, level);
    const QString caption = levelCaption(level);
    m_levelLabel->setText(caption);
    m_locationLevelLabel->setText(caption);
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it) {
        // setText also clears the box's modified flag, so storeEditedBoxes passes over values that
        // were merely shown.
        it.value()->setText(shownValue(values.value(it.key())));
        // Takes away the red a refusal may have left while another level was shown.
        it.value()->setStyleSheet(QString());
    }
    for (auto it = m_codeLists.constBegin(); it != m_codeLists.constEnd(); ++it)
        showCode(it.value(), values.value(it.key()).toString().trimmed());

    // The station: its name, and the codes of the station when it has several.
    const QString wsta = values.value(QStringLiteral("WSTA")).toString().trimmed();
    m_stationName->clear();
    m_stationName->addItems(editors::stationNames(db));
    const QString stationName = editors::stationNameOf(db, wsta);
    // Index -1 leaves the name blank for a station code that has no known name.
    m_stationName->setCurrentIndex(stationName.isEmpty() ? -1
                                                         : m_stationName->findText(stationName));
    m_stationCode->setText(wsta);
    m_stationCodes->clear();
    const QStringList codes =
        stationName.isEmpty() ? QStringList() : editors::stationCodes(db, stationName);
    // Several codes: the list offers all that share the first four characters of the station's
    // first code, so "ABCD7801" gives the codes under "ABCD". The stored code is looked up without
    // regard to case. If it is missing it is appended and selected: after three listed codes it
    // becomes index 3, which is count() - 1.
    if (codes.size() >= 2) {
        m_stationCodes->addItems(editors::stationCodesWithPrefix(db, codes.first().left(4)));
        const int at = m_stationCodes->findText(wsta, Qt::MatchFixedString);
        if (at < 0 && !wsta.isEmpty())
            m_stationCodes->addItem(wsta);
        m_stationCodes->setCurrentIndex(at < 0 ? m_stationCodes->count() - 1 : at);
    }
    m_stationCodes->setVisible(codes.size() >= 2);
    m_stationCode->setVisible(codes.size() < 2);

    // The soil: its name and the soil IDs of that name.
    const QString slno = values.value(QStringLiteral("SLNO")).toString().trimmed();
    m_soilName->clear();
    m_soilName->addItems(editors::soilNames(db));
    m_soilId->clear();
    const QString soilName = editors::soilNameOf(db, slno);
    // Stays -1 both when the ID has no name and when the name is not in the list; either way the
    // ID itself is shown below.
    const int nameAt = soilName.isEmpty() ? -1 : m_soilName->findText(soilName);
    m_soilName->setCurrentIndex(nameAt);
    if (nameAt >= 0) {
        m_soilId->addItems(editors::soilIds(db, soilName));
        // Fixed-string matching ignores case, so an ID stored in other letter case is still found.
        m_soilId->setCurrentIndex(m_soilId->findText(slno, Qt::MatchFixedString));
    } else if (!slno.isEmpty()) {
        // A soil the soil files no longer have is shown as its ID, never cleared by showing.
        m_soilId->addItem(slno);
        m_soilId->setCurrentIndex(0);
    }
    m_filling = false;
}

// Writes one value of the shown level to the database at once. Nothing is returned: a refusal is
// reported to the user here, and callers carry on regardless.
void FieldEditor::store(const QString &column, const QVariant &value)
{
    if (m_filling || !m_level)
        return;
    const platform::Status s =
        editors::setFieldValue(m_main.workbench().database(), m_level, column, value);
    if (s)
        return;
    // The field ID has a message of its own, because it may not be repeated among the levels.
    if (column == QLatin1String("FLDNAM")) {
        m_boxes.value(column)->setStyleSheet(QStringLiteral("color: red"));
        report(text(5144, QStringLiteral("Level numbers and FieldID cannot be repeated.")));
    } else {
        report(QStringLiteral("Invalid entry."));
    }
}

// Takes over a box's text when the user leaves it, and again from storeEditedBoxes for a box whose
// leaving went unnoticed. Text the validator refuses is not stored, and its modified flag stays
// set.
void FieldEditor::boxLeft(const QString &column)
{
    QLineEdit *b = m_boxes.value(column);
    if (m_filling || !b || !m_validator->refusal(b).isEmpty())
        return;
    // Cleared before storing, so OK does not write the same edit a second time.
    b->setModified(false);
    if (column == QLatin1String("FLDNAM")) {
        store(column, b->text().trimmed());
        // Reads everything back, so after a refused ID the box shows the stored one again. The ID
        // may be blank here; that is caught by the checks at OK, not replaced by "-99".
        refillList(m_level);
        return;
    }
    // A box left blank holds the missing value.
    if (b->text().trimmed().isEmpty())
        b->setText(QStringLiteral("-99"));
    // The text becomes a number for the numeric columns: "30" in SLDP is stored as the number 30,
    // while "30" in FLST stays text.
    const QVariant value = editors::numberOrNull(b->text());
    // Surface stones are stored as text.
    store(column, column == QLatin1String("FLST") ? QVariant(b->text().trimmed()) : value);
}

// Gives the level the first code of the chosen station straight away, even when there are several;
// the code list then lets the user pick another. A name without codes leaves the level's station
// as it was.
void FieldEditor::stationNameChosen(const QString &name)
{
    const QSqlDatabase db = m_main.workbench().database();
    const QStringList codes = editors::stationCodes(db, name);
    if (codes.isEmpty())
        return;
    m_stationCode->setText(codes.first());
    store(QStringLiteral("WSTA"), codes.first());
    // Cleared in both cases, so a station with one code does not keep the previous station's codes
    // in the hidden list.
    m_stationCodes->clear();
    if (codes.size() >= 2) {
        m_stationCodes->addItems(editors::stationCodesWithPrefix(db, codes.first().left(4)));
        m_stationCodes->setCurrentIndex(0);
    }
    m_stationCodes->setVisible(codes.size() >= 2);
    m_stationCode->setVisible(codes.size() < 2);
}

void FieldEditor::stationCodeChosen(const QString &code)
{
    // Kept in step although the box is hidden while the list shows: missingFieldValue is given
    // this text, not the list's.
    m_stationCode->setText(code);
    store(QStringLiteral("WSTA"), code);
}

// Lists the soil IDs of the chosen name and settles on one. A name without IDs leaves the ID list
// empty and the stored soil unchanged.
void FieldEditor::soilNameChosen(const QString &name)
{
    const QStringList ids = editors::soilIds(m_main.workbench().database(), name);
    m_soilId->clear();
    if (ids.isEmpty())
        return;
    m_soilId->addItems(ids);
    // The level keeps its soil when it belongs to the name, else takes the name's first.
    const QString slno = editors::loadFieldLevel(m_main.workbench().database(), m_level)
                             .value(QStringLiteral("SLNO"))
                             .toString()
                             .trimmed();
    // With IDs S1 and S2, a stored "s2" gives index 1 and is kept; a stored "X9" leaves -1, and S1
    // at index 0 is taken.
    int at = -1;
    for (int i = 0; i < ids.size(); ++i)
        if (ids.at(i).compare(slno, Qt::CaseInsensitive) == 0)
            at = i;
    m_soilId->setCurrentIndex(at < 0 ? 0 : at);
    // Called by hand because setCurrentIndex does not send `activated`. It runs for a kept soil
    // too, so texture and depth are taken from the profile again.
    soilIdChosen(m_soilId->currentText());
}

// Stores the soil, then copies texture and depth from its profile over the level's own values,
// including a depth the user had typed.
void FieldEditor::soilIdChosen(const QString &id)
{
    store(QStringLiteral("SLNO"), id);
    // The field takes the chosen profile's surface texture and depth.
    lookups::ReferenceLookups *lookups = m_main.workbench().lookups();
    // store makes the first two tests for itself; they are repeated for the steps below. Without
    // the lookups the soil is stored, but texture and depth stay as they are.
    if (m_filling || !m_level || !lookups)
        return;
    const reffiles::SoilHeader header = reffiles::soilHeader(lookups->SoilFileLines, id);
    // An empty texture in the profile leaves the level's stored texture alone.
    if (!header.texture.isEmpty()) {
        store(QStringLiteral("SLTX"), header.texture);
        if (QComboBox *list = m_codeLists.value(QStringLiteral("SLTX")))
            showCode(list, header.texture);
    }
    // A depth that is not a number comes back as Null and changes nothing. Otherwise it is stored
    // first and then shown: setText does not count as leaving the box, so showing alone would
    // store nothing.
    if (const QVariant depth = editors::numberOrNull(header.depth); !depth.isNull()) {
        store(QStringLiteral("SLDP"), depth);
        if (QLineEdit *box = m_boxes.value(QStringLiteral("SLDP")))
            box->setText(shownValue(depth));
    }
}

// Adds a level, starting from the shown one, and moves to it. Needs a shown level whose field ID
// box is not blank.
void FieldEditor::add()
{
    if (!m_level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    if (m_boxes.value(QStringLiteral("FLDNAM"))->text().trimmed().isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               text(5140, QStringLiteral("Please enter Field ID.")));
        return;
    }
    // Receives the new level's number, which refillList then uses to select it.
    int added = 0;
    const platform::Status s =
        editors::addFieldLevel(m_main.workbench().database(), m_level, &added);
    if (!s) {
        report(s.message + QStringLiteral(" while adding the field level."));
        return;
    }
    refillList(added);
}

// Deletes a level after a series of checks, the question to the user coming last so that it is
// asked only when the deletion can go ahead. Reached from the button, the command key and the
// Delete key in the list.
void FieldEditor::remove()
{
    const int level = levelToDelete(m_list);
    if (!level)
        return;
    if (m_boxes.value(QStringLiteral("FLDNAM"))->text().trimmed().isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning,
                               text(5140, QStringLiteral("Please enter Field ID.")));
        return;
    }
    const QSqlDatabase db = m_main.workbench().database();
    // A level that treatments refer to stays, as they would otherwise point at a field that is
    // gone.
    if (levelInUse(editors::treatmentsUsingField(db, level), text(5136, QStringLiteral("Field"))))
        return;
    if (m_list->rowCount() <= 1) {
        report(QStringLiteral("The last field level cannot be deleted."));
        return;
    }
    if (!askDeleteLevel(this, level))
        return;
    if (platform::Status s = editors::deleteFieldLevel(db, level); !s) {
        report(s.message + QStringLiteral(" while deleting the field level."));
        return;
    }
    const QList<editors::FieldLevel> levels = editors::loadFieldLevels(db);
    // Goes to the last level in the list, not to the neighbour of the deleted one; 0 covers an
    // empty list.
    refillList(levels.isEmpty() ? 0 : levels.last().level);
}

// Typing sets a box's modified flag, while setText and boxLeft clear it, so only edits still
// waiting are stored here.
void FieldEditor::storeEditedBoxes()
{
    // A box can lose the focus without hearing of it (the focus moved while the window was
    // inactive, after a refusal's message): what it shows is stored as leaving it would.
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (it.value()->isModified())
            boxLeft(it.key());
}

// The checks shared by OK and Next. This is more than a question: it stores waiting edits, and
// these stay stored even when a missing value makes it return false. The validator comes first, so
// nothing is stored here while a box is refused.
bool FieldEditor::checksPass()
{
    if (!m_validator->checkAll())
        return false;
    storeEditedBoxes();
    // Looks at the three values a field must have as the controls show them: field ID, station
    // code and soil ID. The result is the message to show, empty when nothing is missing.
    const QString missing =
        editors::missingFieldValue(m_boxes.value(QStringLiteral("FLDNAM"))->text(),
                                   m_stationCode->text(), m_soilId->currentText());
    if (!missing.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::Warning, missing);
        return false;
    }
    return true;
}

void FieldEditor::ok()
{
    if (!checksPass())
        return;
    // Nothing is left to write at this point, since each change was stored when it was made.
    accept();
}

// Ends the wizard as well, so Cancel does not lead on to the next section. No box is checked or
// stored on this way out.
void FieldEditor::cancel()
{
    m_main.setWizardRunning(false);
    restoreAndFinish();
}

// The wizard's way out: the same conditions as OK, then on to the planting section.
void FieldEditor::next()
{
    if (!checksPass())
        return;
    continueWizard(Form::planting);
}

bool FieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in the level list (not in a cell being edited, whose editor takes the key)
    // runs the Delete command with its checks.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        remove();
        // Tells Qt the key has been dealt with, so the list does not act on it too.
        return true;
    }
    return SectionEditor::eventFilter(watched, event);
}

// A visible Next button is the sign that the wizard is running; the home view is then not called
// for.
bool FieldEditor::showsHomeAfterClose() const
{
    return !m_next->isVisible();
}

// Differs from checksPass in leaving out the validator's checkAll, which could only hold up a
// window that closes anyway. Refused text still stays out of the database, because boxLeft skips
// such boxes.
void FieldEditor::closedFromOutside()
{
    // The OK steps run, and the window closes whatever they say.
    storeEditedBoxes();
    // The message only informs the user here; no result is passed on that could keep the window
    // open.
    const QString missing =
        editors::missingFieldValue(m_boxes.value(QStringLiteral("FLDNAM"))->text(),
                                   m_stationCode->text(), m_soilId->currentText());
    if (!missing.isEmpty())
        toolcommon::messageBox(this, QMessageBox::Warning, missing);
}

} // namespace ostrel::ui
