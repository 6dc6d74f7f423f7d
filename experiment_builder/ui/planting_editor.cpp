#include "experiment_builder/ui/planting_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/date_box.h"
#include "experiment_builder/core/editors/fields.h"
#include "experiment_builder/core/editors/identification_codes.h"
#include "experiment_builder/core/editors/planting.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/experiment/dates.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

namespace
{

struct BoxText {
    const char *column;
    const char *caption;
    int number;
};
constexpr BoxText kSowingBoxes[] = {{"PLANTS", "Plant Population at Seeding, plants m-2", 3270},
                                    {"PLTPOP", "Plant Population at emergence, plants m-2", 3269},
                                    {"ROWSPC", "Row Spacing, cm", 3272},
                                    {"AZIR", "Row Direction, degrees from North", 3271},
                                    {"SDEPTH", "Planting Depth, cm", 3264}};
constexpr BoxText kTransplantBoxes[] = {{"SDWTPL", "Planting material dry weight, kg/ha", 3267},
                                        {"SDAGE", "Transplant age, days", 3273},
                                        {"ATEMP", "Temperature of transplant environment, C", 3274},
                                        {"PLPH", "Plant per hill (if appropriate)", 3266},
                                        {"SPRLAP", "Initial sprout length, cm", 3261}};

int maxLengthOf(const char *column)
{
    for (const editors::PlantingBox &b : editors::kPlantingBoxes)
        if (qstrcmp(b.column, column) == 0)
            return b.maxLength;
    return 5;
}

const QString kMissingNote = QStringLiteral(
    "You have not entered a planting date,\nso you must enter a date to start simulation under "
    "Simulation Control.");

} // namespace

PlantingEditor::PlantingEditor(MainWindow &main, QWidget *parent)
    : SectionEditor(main, Form::planting, {{QStringLiteral("Planting"), QStringLiteral("BackUp")}},
                    QStringLiteral("LNPLT"), QStringLiteral("planting"), parent),
      m_pattern(expfile::savedShortDate())
{
    setObjectName(QStringLiteral("plantingEditor"));
    setWindowTitle(QStringLiteral("Planting-"));
    const QSqlDatabase db = database();
    auto *title = sectionTitle(QStringLiteral("Planting"), 4022, this);

    m_levels = makeLevelList(this);
    const LevelButtons levelButtons = makeLevelButtons(this);
    m_add = levelButtons.add;
    m_delete = levelButtons.remove;
    auto *top = new QHBoxLayout;
    if (QLabel *picture = sectionPicture(QStringLiteral("Plant1.jpg")))
        top->addWidget(picture);
    top->addWidget(m_levels, 1);
    top->addLayout(levelButtons.layout);

    const CommandButtons buttons = makeCommandButtons(this, true);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_next = buttons.next;
    m_validator = makeBoxValidator(this, m_cancel);
    m_boxes = new NumberBoxes(
        m_validator, editors::checkPlantingBox,
        [this](const QString &column, const QVariant &value) { store(column, value); });
    auto codes = [&db](const QString &type, QWidget *parent) {
        auto *list = new QComboBox(parent);
        list->addItem(QString(), QString());
        for (const auto &[code, description] : editors::codeList(db, type))
            list->addItem(description, code);
        return list;
    };

    // "Sowing": dates, method, distribution, population and rows.
    auto *sowing = new QWidget;
    m_levelLabel = makeLevelLabel(sowing);
    m_years = new QListWidget(sowing);
    m_years->setToolTip(text(1014, QStringLiteral("Available years.  Weather stations are "
                                                  "selected in Fields section.")));
    m_years->setMaximumWidth(90);
    auto *yearColumn = new QVBoxLayout;
    yearColumn->addWidget(taggedLabel(QStringLiteral("Year"), 3009, sowing));
    yearColumn->addWidget(m_years);
    m_planting = new QLineEdit(sowing);
    m_emergence = new QLineEdit(sowing);
    for (QLineEdit *date : {m_planting, m_emergence})
        date->setMaxLength(dateTextLength(m_pattern));
    m_method = codes(QStringLiteral("Planting Material/Method"), sowing);
    m_distribution = codes(QStringLiteral("Plant Distribution"), sowing);
    auto *sowingForm = new QFormLayout;
    const QString patternText = QStringLiteral(" (") + m_pattern + QLatin1Char(')');
    sowingForm->addRow(
        new QLabel(text(3263, QStringLiteral("Planting Date")) + patternText, sowing), m_planting);
    sowingForm->addRow(
        new QLabel(text(3262, QStringLiteral("Emergence Date")) + patternText, sowing),
        m_emergence);
    sowingForm->addRow(taggedLabel(QStringLiteral("Planting Method"), 3268, sowing), m_method);
    sowingForm->addRow(taggedLabel(QStringLiteral("Planting Distribution"), 3265, sowing),
                       m_distribution);
    for (const BoxText &b : kSowingBoxes)
        m_boxes->add(QLatin1String(b.column), QLatin1String(b.caption), b.number,
                     maxLengthOf(b.column), sowingForm, sowing);
    auto *sowingRow = new QHBoxLayout;
    sowingRow->addLayout(yearColumn);
    sowingRow->addLayout(sowingForm, 1);
    auto *sowingLayout = new QVBoxLayout(sowing);
    sowingLayout->addWidget(m_levelLabel, 0, Qt::AlignRight);
    sowingLayout->addLayout(sowingRow);
    sowingLayout->addStretch();

    // "Transplant": the transplant values; the age's caption follows the crop.
    auto *transplant = new QWidget;
    m_transplantLevelLabel = makeLevelLabel(transplant);
    auto *transplantForm = new QFormLayout;
    for (const BoxText &b : kTransplantBoxes)
        m_boxes->add(QLatin1String(b.column), QLatin1String(b.caption), b.number,
                     maxLengthOf(b.column), transplantForm, transplant);
    m_ageLabel =
        qobject_cast<QLabel *>(transplantForm->labelForField(box(QStringLiteral("SDAGE"))));
    auto *transplantLayout = new QVBoxLayout(transplant);
    transplantLayout->addWidget(m_transplantLevelLabel, 0, Qt::AlignRight);
    transplantLayout->addLayout(transplantForm);
    transplantLayout->addStretch();

    m_pages = new QTabWidget(this);
    m_pages->addTab(sowing, QStringLiteral("Sowing"));
    m_pages->addTab(transplant, QStringLiteral("Transplant"));
    m_pages->tabBar()->setTabData(0, 4262);
    m_pages->tabBar()->setTabData(1, 3259);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons.layout);
    firstfamily::LoadFormStrings(this, strings());

    // The age of planting material is what a wheat experiment calls it.
    QString cropName;
    for (const editors::CropChoice &c : editors::cropChoices(db))
        if (c.code.compare(m_main.identification().cropCode.trimmed(), Qt::CaseInsensitive) == 0)
            cropName = c.name;
    if (cropName.trimmed().toUpper() == QLatin1String("WHEAT"))
        m_ageLabel->setText(text(3082, QStringLiteral("Planting Material Age")));

    for (QLineEdit *date : {m_planting, m_emergence}) {
        m_validator->addBox(
            date, [this](const QString &t) { return editors::checkDateBox(t, m_pattern); });
        clearRedOnEdit(date);
    }
    connect(m_planting, &QLineEdit::editingFinished, this,
            [this] { storeDate(m_planting, QStringLiteral("YRPLT")); });
    connect(m_emergence, &QLineEdit::editingFinished, this,
            [this] { storeDate(m_emergence, QStringLiteral("IEMRG")); });
    for (auto [list, column] : {std::pair{m_method, "PLME"}, std::pair{m_distribution, "PLDS"}}) {
        const QString name = QString::fromLatin1(column);
        QComboBox *box = list;
        connect(box, &QComboBox::activated, this,
                [this, box, name](int index) { store(name, box->itemData(index).toString()); });
    }
    connect(m_add, &QPushButton::clicked, this, &PlantingEditor::addLevel);
    connect(m_delete, &QPushButton::clicked, this, &PlantingEditor::deleteLevel);
    connect(m_ok, &QPushButton::clicked, this, &PlantingEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &PlantingEditor::cancel);
    connect(m_next, &QPushButton::clicked, this, &PlantingEditor::next);
    editLevelList(m_levels, {[this](int level, const QString &typed) {
                                 return editors::renumberPlantingLevel(database(), level, typed);
                             },
                             [this](int level, const QString &description) {
                                 return editors::setPlantingValue(
                                     database(), level, QStringLiteral("PLNAME"), description);
                             },
                             [this](int level) { refillLevels(level); }});
    connect(m_levels, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow) {
                if (m_filling || row == previousRow)
                    return;
                if (const int level = levelOfRow(m_levels, row))
                    showLevel(level);
            });
    addCommandKeys([this] { addLevel(); }, [this] { deleteLevel(); }, m_ok, m_next,
                   [this] { next(); });
    // In the New sequence Enter presses Next.
    setEnterCommand([this] { m_next->isVisible() ? next() : ok(); });

    fillYearList(m_years);
    showWizardButtons(m_ok, m_next);
    refillLevels();
    resize(630, 560);
}

PlantingEditor::~PlantingEditor()
{
    delete m_boxes;
}

QLineEdit *PlantingEditor::box(const QString &column) const
{
    return m_boxes->box(column);
}

void PlantingEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_levels, level);
    if (row >= 0)
        m_levels->setCurrentCell(row, 0);
}

void PlantingEditor::refillLevels(int select)
{
    showLevel(
        refillLevelList(m_levels, levelRows(editors::loadPlantingLevels(database())), select));
}

void PlantingEditor::showLevel(int level)
{
    m_level = level;
    const QHash<QString, QVariant> values = editors::loadPlantingLevel(database(), level);
    const QString caption = level ? levelCaption(level) : QString();
    m_levelLabel->setText(caption);
    m_transplantLevelLabel->setText(caption);
    m_boxes->show(values);
    m_planting->setText(
        expfile::DisplayDate(values.value(QStringLiteral("YRPLT")).toString(), m_pattern));
    m_emergence->setText(
        expfile::DisplayDate(values.value(QStringLiteral("IEMRG")).toString(), m_pattern));
    for (QLineEdit *date : {m_planting, m_emergence})
        date->setStyleSheet(QString());
    showCode(m_method, values.value(QStringLiteral("PLME")).toString().trimmed());
    showCode(m_distribution, values.value(QStringLiteral("PLDS")).toString().trimmed());
    m_pages->setEnabled(level != 0);
}

void PlantingEditor::store(const QString &column, const QVariant &value)
{
    if (m_filling || !m_level)
        return;
    if (platform::Status s = editors::setPlantingValue(database(), m_level, column, value); !s)
        report(s.message);
}

bool PlantingEditor::storeDate(QLineEdit *box, const QString &column)
{
    if (!m_level)
        return true;
    const std::optional<QString> value = editors::dateBoxValue(box->text(), m_pattern);
    if (!value)
        return false;
    // A date the box shows as it is stored is not written again (a blank box shows -99 too).
    const QVariant stored = editors::loadPlantingLevel(database(), m_level).value(column);
    if (expfile::DisplayDate(stored.toString(), m_pattern) == box->text().trimmed())
        return true;
    store(column, *value);
    return true;
}

bool PlantingEditor::takeDates()
{
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {m_planting, "Please enter Planting date."}, {m_emergence, "Please enter Emergence date."}};
    for (const auto &[box, missing] : boxes) {
        const QString typed = box->text().trimmed();
        // A planting date box reading -99 keeps the level's stored date.
        if (box == m_planting && typed == QLatin1String("-99"))
            continue;
        switch (editors::readDateBox(typed, m_pattern).kind) {
        case editors::DateBoxReading::NotADate:
            box->setStyleSheet(QStringLiteral("color: red"));
            toolcommon::messageBox(this, QMessageBox::Warning, QString::fromLatin1(missing));
            box->setFocus();
            return false;
        case editors::DateBoxReading::OutOfRange:
            box->setStyleSheet(QStringLiteral("color: red"));
            report(QStringLiteral("Invalid date."));
            box->setFocus();
            return false;
        case editors::DateBoxReading::Blank:
            // An empty planting box leaves the stored date; an empty emergence box empties it.
            if (box == m_planting)
                continue;
            break;
        case editors::DateBoxReading::Date:
            break;
        }
        storeDate(box, QLatin1String(box == m_planting ? "YRPLT" : "IEMRG"));
    }
    return true;
}

void PlantingEditor::warnEmergence()
{
    if (!editors::emergenceBeforePlanting(m_planting->text(), m_emergence->text(), m_pattern))
        return;
    for (QLineEdit *date : {m_planting, m_emergence})
        date->setStyleSheet(QStringLiteral("color: red"));
    report(
        QStringLiteral("Emergence date should be AFTER Planting date. Please correct the dates."));
}

void PlantingEditor::addLevel()
{
    int added = 0;
    if (platform::Status s = editors::addPlantingLevel(database(), m_level, &added); !s) {
        report(s.message);
        return;
    }
    refillLevels(added);
}

void PlantingEditor::deleteLevel()
{
    const int level = levelToDelete(m_levels);
    if (!level)
        return;
    if (levelInUse(editors::treatmentsUsingPlanting(database(), level),
                   text(4022, QStringLiteral("Planting"))))
        return;
    if (!askDeleteLevel(this, level))
        return;
    if (platform::Status s = editors::deletePlantingLevel(database(), level); !s) {
        report(s.message + QStringLiteral(" while deleting the planting level."));
        return;
    }
    // The others keep their numbers; the highest becomes the current one.
    const QList<editors::PlantingLevel> left = editors::loadPlantingLevels(database());
    refillLevels(left.isEmpty() ? 0 : left.last().level);
}

void PlantingEditor::ok()
{
    if (!m_validator->checkAll())
        return;
    m_boxes->storeEdited();
    if (!takeDates())
        return;
    const QSqlDatabase db = database();
    std::optional<QString> date = editors::experimentPlantingDate(db);
    if (!date && m_main.isNewFile()) {
        if (toolcommon::messageBox(this, QMessageBox::Warning, kMissingNote,
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                                   QStringLiteral("Note")) != QMessageBox::Ok)
            return;
        date = QStringLiteral("-99");
    } else if (date) {
        warnEmergence();
    }
    if (date && m_main.isNewFile())
        if (platform::Status s = editors::fillEmptySimulationDates(db, *date); !s) {
            report(s.message);
            return;
        }
    accept();
}

void PlantingEditor::next()
{
    if (!m_validator->checkAll())
        return;
    m_boxes->storeEdited();
    const QSqlDatabase db = database();
    const QString typed = m_planting->text().trimmed();
    QString plantingDate;
    if (typed.isEmpty() || typed == QLatin1String("-99")) {
        // Going on without a planting date: its dates read -99.
        if (toolcommon::messageBox(this, QMessageBox::Warning, QString(),
                                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                                   QStringLiteral("Note")) != QMessageBox::Ok)
            return;
        m_planting->setText(QStringLiteral("-99"));
        plantingDate = QStringLiteral("-99");
        store(QStringLiteral("YRPLT"), plantingDate);
    }
    if (!takeDates())
        return;
    if (plantingDate.isEmpty()) {
        plantingDate = editors::dateBoxValue(typed, m_pattern).value_or(QString());
        warnEmergence();
    }
    m_main.setICDefaults(-99, -99);
    lookups::ReferenceLookups *lookups = m_main.workbench().lookups();
    static const std::vector<std::string> noLines;
    editors::ICStart start;
    start.plantingDate = plantingDate;
    start.cropCode = m_main.identification().cropCode;
    start.cropExperiment = m_main.workbench().fileType() == exptables::FileType::Experimental;
    bool layersBuilt = false;
    if (platform::Status s = editors::startInitialConditions(
            db, lookups ? lookups->SoilFileLines : noLines, start, &layersBuilt);
        !s) {
        report(s.message + QStringLiteral(" while preparing the initial conditions."));
        return;
    }
    if (layersBuilt)
        m_main.setICDefaults(100, 25);
    if (m_main.isNewFile())
        if (platform::Status s = editors::fillEmptySimulationDates(db, plantingDate); !s) {
            report(s.message);
            return;
        }
    // The sequence ends with the initial conditions, which open with OK.
    m_main.setWizardRunning(false);
    continueWizard(Form::initialConditions);
}

void PlantingEditor::cancel()
{
    restoreAndFinish();
}

bool PlantingEditor::showsHomeAfterClose() const
{
    return !m_next->isVisible();
}

void PlantingEditor::closedFromOutside()
{
    // OK's steps without its question: valid dates are kept, a refused one keeps the stored
    // date and says so.
    m_boxes->storeEdited();
    for (QLineEdit *date : {m_planting, m_emergence})
        if (!storeDate(date, QLatin1String(date == m_planting ? "YRPLT" : "IEMRG")))
            report(QStringLiteral("Invalid date."));
    if (!m_main.isNewFile())
        return;
    if (const std::optional<QString> date = editors::experimentPlantingDate(database()))
        if (const platform::Status s = editors::fillEmptySimulationDates(database(), *date); !s)
            report(s.message);
}

} // namespace ostrel::ui
