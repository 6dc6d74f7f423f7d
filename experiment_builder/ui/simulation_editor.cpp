/*
 * Builds the window that edits simulation levels: a level list, a list of weather years and five
 * tabbed pages of boxes and combo lists. Controls are registered under their database column name,
 * so box(), choice() and governed() can find them by column. Number and text boxes write through
 * store() once an edit is finished, and text boxes left modified are caught by storeEditedBoxes().
 * The base class takes the section's backup before any control exists; the constructor then
 * creates the controls, loads their strings, connects the signals and fills the level list near
 * its end. Leaving a level first checks and stores what was typed, then shows the next one.
 */
#include "experiment_builder/ui/simulation_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/date_box.h"
#include "experiment_builder/core/editors/simulation.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "formats/experiment/dates.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

namespace
{

// Pairs each table of kSimTables with a backup table of the same name plus "_BackUp". The base
// class constructor receives the list, so this has to be a free function that needs nothing of the
// editor.
QList<platform::db::BackupTable> backupTables()
{
    QList<platform::db::BackupTable> tables;
    for (const char *table : editors::kSimTables)
        tables.append(
            {QString::fromLatin1(table), QString::fromLatin1(table) + QStringLiteral("_BackUp")});
    return tables;
}

// Runs in the constructor's initializer list, before any control is made, because the number boxes
// take their default text from the result.
exptables::SimDefaults defaultsOf(MainWindow &main)
{
    const QSqlDatabase db = main.workbench().database();
    // Failures of the crop model check are gathered here during the read and shown one by one
    // afterwards. They don't stop the read: the defaults are returned either way.
    platform::CollectingSink lookupFailures;
    const exptables::SimDefaults defaults = exptables::ReadSimDefaults(
        main.workbench().paths().programFolder, main.workbench().fileType(),
        exptables::cropModelCheck(db, &lookupFailures));
    for (const platform::Notice &n : lookupFailures.notices)
        firstfamily::showNotice(&main, n);
    return defaults;
}

// One captioned combo list. The column is also the widget's object name and its key in m_choices,
// so it must not occur twice in the tables below. The type picks the codes offered and must be
// above 0, since addChoice() takes 0 to mean a material list.
struct ChoiceText {
    const char *column;
    int type;
    const char *caption;
    int number;
};
// Rows appear on the page in this order. Several share a type and so offer the same codes: ISWWAT
// and ISWNIT both list type 2, while ISWSYM lists type 3.
constexpr ChoiceText kOptionChoices[] = {
    {"ISWWAT", 2, "Water", 2056},     {"ISWNIT", 2, "Nitrogen  ", 3353},
    {"ISWSYM", 3, "Symbiosis", 3354}, {"ISWPHO", 2, "Phosphorus ", 3355},
    {"ISWPOT", 2, "Potassium", 3357}, {"ISCHEM", 2, "Chemicals", 3363},
    {"ISWDIS", 2, "Diseases", 3358},  {"ISTILL", 2, "Tillage", 2060},
    {"ISCO2", 22, "CO2", 4304}};
// Here each row has a type of its own, so no two methods draw on the same code list.
constexpr ChoiceText kMethodChoices[] = {{"MEWTH", 4, "Weather", 2059},
                                         {"MESIC", 5, "Init.Soil Cond.", 3359},
                                         {"MEEVP", 6, "Evapotranspiration", 3361},
                                         {"MEINF", 7, "Infiltration", 3362},
                                         {"MEPHO", 8, "Photosynthesis", 3364},
                                         {"HYDRO", 9, "Hydrology", 3365},
                                         {"MESOM", 10, "Method of Soil Organic Matter", 4188},
                                         {"MESEV", 18, "Soil evaporation method", 4298},
                                         {"MESOL", 20, "Soil layer distribution", 4302}};
constexpr ChoiceText kOutputChoices[] = {{"IOX", 16, "Output files", 4185},
                                         {"IDETO", 17, "Overview", 3368},
                                         {"IDETS", 17, "Summary", 3369}};
// The types are mixed within this group: IDETG takes its codes from type 17, IDETD from type 2 and
// VBOSE from type 21.
constexpr ChoiceText kDetailChoices[] = {
    {"IDETG", 17, "Growth", 2057},     {"IDETC", 17, "Carbon", 2058},
    {"IDETW", 17, "Water", 2056},      {"IDETN", 17, "Nitrogen  ", 3353},
    {"IDETP", 17, "Phosphorus", 2061}, {"IDETD", 2, "Diseases", 2062},
    {"CHOUT", 2, "Chemical ", 2064},   {"OPOUT", 2, "Operations output", 2065},
    {"VBOSE", 21, "Verbose ", 4301}};

// A management switch, the panel it heads and the type of its codes.
struct SwitchText {
    // Also decides which set of value controls the constructor builds under the switch.
    const char *column;
    int type;
    // Short text for the tab; the caption heads the group box inside it, as with "Irrigation" and
    // "Irrigation and Water Management".
    const char *tab;
    const char *caption;
    int number;
};
// The order here is the order of the tabs. Planting has to stay first, because opening the
// Management page selects tab 0. A new row also needs its own branch in the constructor's loop, or
// it falls into the last branch and gets the harvest controls.
constexpr SwitchText kSwitches[] = {
    {"IPLTI", 11, "Planting", "Planting", 3321},
    {"IIRRI", 12, "Irrigation", "Irrigation and Water Management", 3322},
    {"IFERI", 13, "Nitrogen", "Nitrogen  ", 3353},
    {"IRESI", 14, "Residues", "Organic Amendments", 3200},
    {"IHARI", 15, "Harvest", "Harvest", 3136}};

// Puts a level label above the content. The stretch at the end takes up spare height, so short
// pages stay at the top.
QWidget *page(QLabel *levelLabel, QLayout *content)
{
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(levelLabel, 0, Qt::AlignLeft);
    layout->addLayout(content);
    layout->addStretch();
    levelLabel->setParent(w);
    return w;
}

// A group box that carries its string number, like the labels made with taggedLabel(). It must be
// created before the constructor calls LoadFormStrings().
QGroupBox *group(const QString &caption, int number, QWidget *parent)
{
    return tagged(new QGroupBox(caption, parent), number);
}

} // namespace

// The initializer order matters: the base class takes the backup first, so Cancel can put back the
// state from before this window stored anything. The defaults and the date pattern come next,
// since the boxes made in the body use both.
SimulationEditor::SimulationEditor(MainWindow &main, QWidget *parent)
    : SectionEditor(main, Form::simulation, backupTables(), QStringLiteral("LNSIM"),
                    QStringLiteral("simulation controls"), parent),
      m_defaults(defaultsOf(main)), m_pattern(expfile::savedShortDate())
{
    setObjectName(QStringLiteral("simulationEditor"));
    setWindowTitle(QStringLiteral("Simulation Options-"));
    auto *title = sectionTitle(QStringLiteral("Simulation Options"), 4040, this);

    m_levels = makeLevelList(this);
    const LevelButtons levelButtons = makeLevelButtons(this);
    m_add = levelButtons.add;
    m_delete = levelButtons.remove;
    auto *top = new QHBoxLayout;
    // Without the picture the row simply starts with the level list, which takes the spare width
    // through its stretch of 1.
    if (QLabel *picture = sectionPicture(QStringLiteral("Sim1.jpg")))
        top->addWidget(picture);
    top->addWidget(m_levels, 1);
    top->addLayout(levelButtons.layout);

    const CommandButtons buttons = makeCommandButtons(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_validator = makeBoxValidator(this, m_cancel);
    // The first callback gives the refusal message for a typed value, the second stores an
    // accepted one. The second uses m_boxes itself, which is assigned only when this constructor
    // call returns, so it can't be run while NumberBoxes is being built.
    m_boxes = new NumberBoxes(
        m_validator,
        [](const QString &column, const QString &t) {
            return editors::checkSimBox(column, t).message;
        },
        [this](const QString &column, const QVariant &value) {
            // Blank and -99 both mean the default of the file type.
            if (value.toDouble() == -99) {
                // The box is changed along with the stored value, so a typed -99 is replaced by
                // the default on screen and the two agree.
                m_boxes->box(column)->setText(editors::simDefaultText(m_defaults.value(column)));
                store(column, m_defaults.value(column));
                return;
            }
            store(column, value);
        });
    // Adds a number box with the column's default text. The length limit is 5 characters unless
    // given: NYRS and NREPSQ take 2, while FROP and HDLAY pass 32767, which is QLineEdit's own
    // default limit.
    auto number = [this](const char *column, const char *caption, int textNumber, QFormLayout *form,
                         QWidget *parent, int maxLength = 5) {
        const QString c = QLatin1String(column);
        return m_boxes->add(c, QLatin1String(caption), textNumber, maxLength, form, parent,
                            editors::simDefaultText(m_defaults.value(c)));
    };
    // One label for each of the five pages, used below as m_levelLabels[0] to [4]. A sixth page
    // would need a sixth label.
    for (int i = 0; i < 5; ++i)
        m_levelLabels << makeLevelLabel(this);

    // General.
    auto *general = new QVBoxLayout;
    auto *generalForm = new QFormLayout;
    addChoice(QStringLiteral("ISIMI"), 1, QStringLiteral("Start"), 2066, generalForm, this);
    addDateBox(kStartDate, QStringLiteral("Simulation Start Date"), 4272, generalForm, this);
    auto *runs = group(QStringLiteral("Runs"), 3348, this);
    auto *runsForm = new QFormLayout(runs);
    number("NYRS", "Years", 3351, runsForm, runs, 2);
    number("NREPSQ", "Replications", 3352, runsForm, runs, 2);
    auto *generalForm2 = new QFormLayout;
    number("RSEED", "Random number seed", 3320, generalForm2, this);
    addChoice(QStringLiteral("Crop_Model"), 19, QStringLiteral("Crop Model"), 4299, generalForm2,
              this);
    general->addLayout(generalForm);
    general->addWidget(runs);
    general->addLayout(generalForm2);

    // Options and Methods: one choice per row.
    auto *options = new QWidget(this);
    auto *optionsForm = new QFormLayout(options);
    for (const ChoiceText &c : kOptionChoices)
        addChoice(QLatin1String(c.column), c.type, QLatin1String(c.caption), c.number, optionsForm,
                  options);
    auto *methods = new QWidget(this);
    auto *methodsForm = new QFormLayout(methods);
    for (const ChoiceText &c : kMethodChoices)
        addChoice(QLatin1String(c.column), c.type, QLatin1String(c.caption), c.number, methodsForm,
                  methods);
    // Panels are kept by table name, so the controls of one table can be reached as a single
    // widget. The General page has no entry.
    m_tablePanels.insert(QStringLiteral("SimulationControlOptions"), options);
    m_tablePanels.insert(QStringLiteral("SimulationControlMethods"), methods);

    // Management: a switch heads each automatic-management panel; the values below it belong
    // to the panel's own table.
    m_management = new QTabWidget(this);
    // Built here but added to the date captions only after the form's strings are loaded.
    const QString patternText = QStringLiteral(" (") + m_pattern + QLatin1Char(')');
    for (const SwitchText &s : kSwitches) {
        auto *panel = group(QLatin1String(s.caption), s.number, this);
        auto *panelLayout = new QVBoxLayout(panel);
        auto *switchForm = new QFormLayout;
        // The empty caption makes addChoice() add the list as a row without a label, so the 0 is
        // not used; the group box caption already names the switch.
        addChoice(QLatin1String(s.column), s.type, QString(), 0, switchForm, panel);
        panelLayout->addLayout(switchForm);
        // The values sit in a widget of their own, and that widget is what goes into
        // m_tablePanels. The switch stays outside it, so acting on the table's panel leaves the
        // switch alone.
        auto *values = new QWidget(panel);
        auto *valuesLayout = new QVBoxLayout(values);
        valuesLayout->setContentsMargins(0, 0, 0, 0);
        panelLayout->addWidget(values);
        panelLayout->addStretch();
        const QString column = QLatin1String(s.column);
        // Records each column's field and its caption label, so both can be handled together. It
        // must run after the fields were added to the form, because labelForField() searches the
        // form's rows. Columns without a line edit, such as IAME and NCODE, fall back to their
        // combo list.
        auto governByRow = [this](QFormLayout *form, const QStringList &columns) {
            for (const QString &c : columns) {
                QWidget *field = box(c) ? static_cast<QWidget *>(box(c)) : choice(c);
                m_governed[c] = {field, form->labelForField(field)};
            }
        };
        // Planting is governed by whole group boxes rather than by row, so it fills m_governed
        // itself and doesn't call governByRow.
        if (column == QLatin1String("IPLTI")) {
            m_tablePanels.insert(QStringLiteral("AutoManagementPlanting"), values);
            auto *dates = group(QStringLiteral("Date"), 3021, values);
            auto *datesForm = new QFormLayout(dates);
            addDateBox(QStringLiteral("PWDINF"), QStringLiteral("Earliest "), 3323, datesForm,
                       dates);
            addDateBox(QStringLiteral("PWDINL"), QStringLiteral("Latest"), 4267, datesForm, dates);
            auto *water = group(QStringLiteral("Soil water"), 3326, values);
            auto *waterForm = new QFormLayout(water);
            number("SWPLTL", "Lower, %", 2051, waterForm, water);
            number("SWPLTH", "Upper, %", 3336, waterForm, water);
            number("SWPLTD", "Depth, cm", 3116, waterForm, water);
            auto *temperature = group(QStringLiteral("Soil temperature"), 3327, values);
            auto *temperatureForm = new QFormLayout(temperature);
            number("PTX", "Maximum, C", 3345, temperatureForm, temperature);
            number("PTTN", "Minimum, C", 3346, temperatureForm, temperature);
            for (QWidget *frame : {static_cast<QWidget *>(dates), static_cast<QWidget *>(water),
                                   static_cast<QWidget *>(temperature)})
                valuesLayout->addWidget(frame);
            // Both dates map to the same frame, so governed("PWDINF") and governed("PWDINL")
            // return one widget. The soil water and temperature columns share theirs in the same
            // way, and these entries have no separate label.
            for (const char *c : {"PWDINF", "PWDINL"})
                m_governed[QLatin1String(c)] = {dates};
            for (const char *c : {"SWPLTL", "SWPLTH", "SWPLTD"})
                m_governed[QLatin1String(c)] = {water};
            for (const char *c : {"PTX", "PTTN"})
                m_governed[QLatin1String(c)] = {temperature};
        } else if (column == QLatin1String("IIRRI")) {
            m_tablePanels.insert(QStringLiteral("AutoManagementIrrigation"), values);
            auto *form = new QFormLayout;
            number("DSOIL", "Management depth, cm", 3334, form, values);
            number("THETAC", "Threshold, % of max available", 3335, form, values);
            number("IEPT", "End point, % of max. available", 3338, form, values);
            addTextBox(QStringLiteral("IOFF"), QStringLiteral("End of application, growth stage"),
                       3339, form, values);
            // Type 0 sends addChoice() to the material lists, where the column name picks the
            // list.
            addChoice(QStringLiteral("IAME"), 0, QStringLiteral("Method"), 3227, form, values);
            number("AIRAMT", "Amount, mm", 3340, form, values);
            number("EFFIRR", "Efficiency fraction", 3341, form, values);
            valuesLayout->addLayout(form);
            governByRow(form, editors::governedColumns(column));
        } else if (column == QLatin1String("IFERI")) {
            m_tablePanels.insert(QStringLiteral("AutoManagementNitrogen"), values);
            auto *form = new QFormLayout;
            number("DSOILN", "Depth, cm", 3116, form, values);
            number("SOILNC", "Threshold, N stress factor", 3331, form, values);
            number("SOILNX", "Amount per application", 3332, form, values);
            addTextBox(QStringLiteral("NEND"), QStringLiteral("End of applications, grows factor"),
                       3333, form, values);
            addChoice(QStringLiteral("NCODE"), 0, QStringLiteral("Material"), 3022, form, values);
            valuesLayout->addLayout(form);
            governByRow(form, editors::governedColumns(column));
        } else if (column == QLatin1String("IRESI")) {
            m_tablePanels.insert(QStringLiteral("AutoManagementResidues"), values);
            auto *form = new QFormLayout;
            number("RIP", "Incorporation Percentage, %", 3343, form, values);
            number("NRESDL", "Incorporation, Days after Harvest", 3344, form, values);
            number("DRESMG", "Incorporation Depth, cm", 4277, form, values);
            valuesLayout->addLayout(form);
            governByRow(form, editors::governedColumns(column));
        } else {
            // Reached for IHARI, the one switch not tested for above.
            m_tablePanels.insert(QStringLiteral("AutoManagementHarvest"), values);
            auto *form = new QFormLayout;
            number("HDLAY", "Earliest ", 3323, form, values, 32767);
            addDateBox(QStringLiteral("HLATE"), QStringLiteral("Latest date"), 3324, form, values);
            number("HPP", "Percentage of product harvested, %", 3330, form, values);
            number("HRP", "Percentage of residue harvested, %", 3337, form, values);
            valuesLayout->addLayout(form);
            governByRow(form, editors::governedColumns(column));
        }
        // The tab is added once the panel is complete, and its position follows the row's place in
        // kSwitches.
        m_management->addTab(panel, QLatin1String(s.tab));
    }
    // Outputs.
    auto *outputs = new QWidget(this);
    auto *outputsLayout = new QVBoxLayout(outputs);
    outputsLayout->setContentsMargins(0, 0, 0, 0);
    auto *outputsForm = new QFormLayout;
    number("FROP", "Frequency of output (days)", 3370, outputsForm, outputs, 32767);
    for (const ChoiceText &c : kOutputChoices)
        addChoice(QLatin1String(c.column), c.type, QLatin1String(c.caption), c.number, outputsForm,
                  outputs);
    auto *details = group(QStringLiteral("Details"), 3350, outputs);
    auto *detailsForm = new QFormLayout(details);
    for (const ChoiceText &c : kDetailChoices)
        addChoice(QLatin1String(c.column), c.type, QLatin1String(c.caption), c.number, detailsForm,
                  details);
    outputsLayout->addLayout(outputsForm);
    outputsLayout->addWidget(details);
    m_tablePanels.insert(QStringLiteral("SimulationControlOutputs"), outputs);

    m_pages = new QTabWidget(this);
    // page() takes a layout, so a page that is a single widget is put in one here. The General
    // page is already a layout and is passed directly.
    auto wrap = [](QWidget *w) {
        auto *l = new QVBoxLayout;
        l->addWidget(w);
        return l;
    };
    // A page taller than a small screen scrolls rather than push OK and Cancel off it.
    const auto scrolled = [](QWidget *content) {
        // setWidget() hands the content to the scroll area. With setWidgetResizable the content
        // follows the area's width and height, and scroll bars come in only below its minimum
        // size.
        auto *area = new QScrollArea;
        area->setWidget(content);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        return area;
    };
    // The order of these calls fixes the page indexes. Management is the fourth, index 3, which
    // the currentChanged handler below tests for.
    m_pages->addTab(scrolled(page(m_levelLabels[0], general)), QStringLiteral("General"));
    m_pages->addTab(scrolled(page(m_levelLabels[1], wrap(options))), QStringLiteral("Options"));
    m_pages->addTab(scrolled(page(m_levelLabels[2], wrap(methods))), QStringLiteral("Methods"));
    m_pages->addTab(scrolled(page(m_levelLabels[3], wrap(m_management))),
                    QStringLiteral("Management"));
    m_pages->addTab(scrolled(page(m_levelLabels[4], wrap(outputs))), QStringLiteral("Outputs"));

    m_years = new QListWidget(this);
    m_years->setToolTip(text(1014, QStringLiteral("Available years.  Weather stations are "
                                                  "selected in Fields section.")));
    m_years->setMaximumWidth(90);
    auto *yearColumn = new QVBoxLayout;
    yearColumn->addWidget(taggedLabel(QStringLiteral("Year"), 3009, this));
    yearColumn->addWidget(m_years);
    auto *middle = new QHBoxLayout;
    middle->addLayout(yearColumn);
    middle->addWidget(m_pages, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons.layout);
    // Runs after all captioned controls exist, so none is missed, and before the date pattern is
    // appended, so that loading a caption can't remove the pattern. "Latest" ends up as "Latest ("
    // plus the pattern plus ")".
    firstfamily::LoadFormStrings(this, strings());
    // The date boxes' captions carry the pattern a date is typed in.
    for (QLabel *label : std::as_const(m_dateLabels))
        label->setText(label->text() + patternText);

    // The Management page opens on its Planting panel.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // Must match the position of the Management page among the addTab() calls above.
        if (index == 3)
            m_management->setCurrentIndex(0);
    });
    connect(m_add, &QPushButton::clicked, this, &SimulationEditor::addLevel);
    connect(m_delete, &QPushButton::clicked, this, &SimulationEditor::deleteLevel);
    connect(m_ok, &QPushButton::clicked, this, &SimulationEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &SimulationEditor::cancel);
    // The three functions follow the member order of LevelListEdits: renumber, describe, refill.
    // Both edits go straight to the database and hand their status back to the shared list code.
    editLevelList(m_levels, {[this](int level, const QString &typed) {
                                 return editors::renumberSimLevel(database(), level, typed);
                             },
                             [this](int level, const QString &description) {
                                 return editors::setSimValue(database(), level,
                                                             QStringLiteral("TITSIM"), description);
                             },
                             [this](int level) { refillLevels(level); }});
    connect(m_levels, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int previousColumn) {
                // Moving between columns of one row keeps the level, so there is nothing to store.
                // m_filling marks cell changes made by code rather than by the user.
                if (m_filling || row == previousRow)
                    return;
                // A refused box keeps the list on its level, so nothing typed is lost.
                if (!boxesStand()) {
                    // setCurrentCell() emits currentCellChanged at once, which would run this
                    // handler again inside itself. The flag makes that inner call return, and it
                    // is cleared straight after so the user's next move counts.
                    m_filling = true;
                    m_levels->setCurrentCell(previousRow, previousColumn);
                    m_filling = false;
                    return;
                }
                // The dates are stored before showLevel() runs, while the level being left is
                // still the one shown. In the other order they could end up with the new level.
                for (const QString &date : kDateColumns)
                    storeDate(date);
                // A row that yields level 0 shows nothing new.
                if (const int level = levelOfRow(m_levels, row))
                    showLevel(level);
            });
    // Passing m_ok ties Ctrl+O to the OK button being shown. No Next button or command is given.
    addCommandKeys([this] { addLevel(); }, [this] { deleteLevel(); }, m_ok);

    fillYearList(m_years);
    // Comes after all boxes, choices and panels are registered and the list's handler is
    // connected, so the first fill works on a complete window.
    refillLevels();
    resize(700, 640);
}

// m_boxes is created without a parent, so Qt doesn't delete it with the window. It is deleted here
// while the editor's members still exist; the child widgets go later, in the QWidget destructor.
SimulationEditor::~SimulationEditor()
{
    delete m_boxes;
}

// Looks among the number boxes, then the date boxes, then the text boxes, so IOFF is found only at
// the third step. The result is null for a column that has no line edit, and governByRow relies on
// that to turn to the combo lists.
QLineEdit *SimulationEditor::box(const QString &column) const
{
    if (QLineEdit *b = m_boxes->box(column))
        return b;
    if (QLineEdit *b = m_dates.value(column))
        return b;
    return m_texts.value(column);
}

// Null when no combo list was added for the column.
QComboBox *SimulationEditor::choice(const QString &column) const
{
    return m_choices.value(column);
}

// Gives the first recorded widget: the field itself, or the shared group box for planting columns.
// A column that isn't governed yields an empty list, whose value(0) is null.
QWidget *SimulationEditor::governed(const QString &column) const
{
    return m_governed.value(column).value(0);
}

// Items show the description and carry the code as their data, so code must be read from the data,
// not the text. Storing hangs on activated, which Qt emits for a user's pick but not for
// setCurrentIndex(), so showing a level's values doesn't write them back.
QComboBox *SimulationEditor::addChoice(const QString &column, int type, const QString &caption,
                                       int number, QFormLayout *form, QWidget *parent)
{
    const QSqlDatabase db = database();
    auto *list = new QComboBox(parent);
    list->setObjectName(column);
    // A blank first entry with empty data, so a list can stand for no choice.
    list->addItem(QString(), QString());
    // Types above 0 read the simulation codes. With type 0, IAME gets the irrigation methods and
    // any other column, here NCODE, gets the fertilizers.
    const QList<QPair<QString, QString>> codes =
        type > 0 ? editors::simCodes(db, type)
                 : editors::materialCodes(db, column == QLatin1String("IAME")
                                                  ? QStringLiteral("Methods - Irrigation and")
                                                  : QStringLiteral("Fertilizers, Inoculants"));
    for (const auto &[code, description] : codes)
        list->addItem(description, code);
    if (caption.isEmpty())
        form->addRow(list);
    else
        form->addRow(taggedLabel(caption, number, parent), list);
    m_choices.insert(column, list);
    // A pick by mouse or keyboard is stored at once.
    connect(list, &QComboBox::activated, this, [this, column] { chosen(column); });
    return list;
}

// The box accepts no more characters than the date pattern needs, dateRefusal() judges the text
// for the validator, and storeDate() runs when editing finishes.
QLineEdit *SimulationEditor::addDateBox(const QString &column, const QString &caption, int number,
                                        QFormLayout *form, QWidget *parent)
{
    auto *date = new QLineEdit(parent);
    date->setObjectName(column);
    date->setMaxLength(dateTextLength(m_pattern));
    auto *label = taggedLabel(caption, number, parent);
    label->setBuddy(date);
    form->addRow(label, date);
    m_dates.insert(column, date);
    // Kept so the constructor can append the pattern once the captions are loaded.
    m_dateLabels.insert(column, label);
    m_validator->addBox(date, [this, column](const QString &t) { return dateRefusal(column, t); });
    clearRedOnEdit(date);
    connect(date, &QLineEdit::editingFinished, this, [this, column] { storeDate(column); });
    return date;
}

// For short codes that aren't numbers, IOFF and NEND. Unlike number and date boxes they aren't
// given to the validator, so the limit of 5 characters is the only check made here.
QLineEdit *SimulationEditor::addTextBox(const QString &column, const QString &caption, int number,
                                        QFormLayout *form, QWidget *parent)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(column);
    line->setMaxLength(5);
    form->addRow(taggedLabel(caption, number, parent), line);
    m_texts.insert(column, line);
    connect(line, &QLineEdit::editingFinished, this, [this, column] { storeText(column); });
    return line;
}

// Stores a text box if its trimmed text differs from the value held in m_values. The column must
// be one added by addTextBox(), as the line edit is used without a null check.
void SimulationEditor::storeText(const QString &column)
{
    QLineEdit *line = m_texts.value(column);
    // Cleared first, even when nothing is stored below, so storeEditedBoxes() won't handle the
    // same edit again.
    line->setModified(false);
    const QString t = line->text().trimmed();
    // Spaces at the ends don't count as a change: with "GS1" held, " GS1 " stores nothing.
    // Clearing the box stores a null value rather than an empty string, and a blank box over a
    // null value is no change.
    if (t != m_values.value(column).toString().trimmed())
        store(column, t.isEmpty() ? QVariant() : QVariant(t));
}

// Stores edits whose editingFinished hasn't come yet because the focus is still in the box. Date
// boxes aren't included; the level list's handler stores those through storeDate().
void SimulationEditor::storeEditedBoxes()
{
    m_boxes->storeEdited();
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it)
        if (it.value()->isModified())
            storeText(it.key());
}

} // namespace ostrel::ui
