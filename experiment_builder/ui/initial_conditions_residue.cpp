/*
 * Builds the page of single values that belong to one level and carries them between the boxes and
 * the tables. showLevel sets m_level and loads the values; after that an edited box or a chosen
 * crop goes through store, which writes it to that same level and passes errors to the owner's
 * callback. The date box and year list are only created here, and the owner fills them.
 */
#include "experiment_builder/ui/initial_conditions_residue.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/identification_codes.h"
#include "experiment_builder/core/editors/initial_conditions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

namespace
{

// Looks the column up in kICBoxes; a column that is not listed there gets 5 characters.
int maxLengthOf(const QString &column)
{
    for (const editors::ICBox &b : editors::kICBoxes)
        if (column == QLatin1String(b.column))
            return b.maxLength;
    return 5;
}

// Searches the same table for the value of a blank box, with -99 for a column that is not listed.
QString blankOf(const QString &column)
{
    for (const editors::ICBox &b : editors::kICBoxes)
        if (column == QLatin1String(b.column))
            return QLatin1String(b.blank);
    return QStringLiteral("-99");
}

} // namespace

ICResiduePage::ICResiduePage(QSqlDatabase db, firstfamily::BoxValidator *validator,
                             const QString &pattern, Report report, QWidget *parent)
    : QWidget(parent), m_db(std::move(db)), m_report(std::move(report))
{
    // Number boxes hand their edits to store through this callback, so it captures the page and
    // must not outlive it.
    m_boxes = new NumberBoxes(
        validator, editors::checkICBox,
        [this](const QString &column, const QVariant &value) { store(column, value); });
    auto boxIn = [this](QFormLayout *form, QWidget *frame, const char *column, const char *caption,
                        int number) {
        const QString c = QLatin1String(column);
        // The column name does triple duty: it finds the length and blank value, names the box for
        // later lookup, and comes back to store as the column to write.
        m_boxes->add(c, QLatin1String(caption), number, maxLengthOf(c), form, frame, blankOf(c));
    };

    m_levelLabel = makeLevelLabel(this);
    m_date = new QLineEdit(this);
    m_date->setMaxLength(dateTextLength(pattern));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_levelLabel);
    dateRow->addStretch();
    dateRow->addWidget(new QLabel(text(3175, QStringLiteral("Measurement Date")) +
                                      QStringLiteral(" (") + pattern + QLatin1Char(')'),
                                  this));
    dateRow->addWidget(m_date);

    m_years = new QListWidget(this);
    m_years->setMaximumWidth(70);
    auto *yearColumn = new QVBoxLayout;
    yearColumn->addWidget(taggedLabel(QStringLiteral("Year"), 3009, this));
    yearColumn->addWidget(m_years, 1);

    auto *previous = tagged(new QGroupBox(QStringLiteral("Previous Crop"), this), 3174);
    auto *previousForm = new QFormLayout(previous);
    m_crop = new QComboBox(previous);
    // The empty first entry lets the user take back a crop; choosing it stores an empty code.
    m_crop->addItem(QString(), QString());
    for (const editors::CropChoice &c : editors::cropChoices(m_db))
        m_crop->addItem(c.name, c.code);
    previousForm->addRow(taggedLabel(QStringLiteral("Previous Crop"), 3174, previous), m_crop);
    boxIn(previousForm, previous, "WRESR", "Root Weight, kg/ha", 3187);
    boxIn(previousForm, previous, "WRESND", "Nodule Weight, kg/ha", 3188);

    auto *rhizobia = tagged(new QGroupBox(QStringLiteral("Rhizobia"), this), 3178);
    auto *rhizobiaForm = new QFormLayout(rhizobia);
    rhizobiaForm->addRow(
        taggedLabel(QStringLiteral("( 0 to 1 Scale, Default = 1 )"), 3189, rhizobia));
    boxIn(rhizobiaForm, rhizobia, "EFINOC", "Number", 2045);
    boxIn(rhizobiaForm, rhizobia, "EFNFIX", "Effectiveness", 3180);

    auto *water = new QGroupBox(this);
    auto *waterForm = new QFormLayout(water);
    boxIn(waterForm, water, "ICWD", "Water table depth, cm", 3185);
    boxIn(waterForm, water, "ICRES", "Crop residue, kg/ha", 3186);

    auto *residue = tagged(new QGroupBox(QStringLiteral("Residue"), this), 2029);
    auto *residueForm = new QFormLayout(residue);
    boxIn(residueForm, residue, "ICREN", "N %", 3181);
    boxIn(residueForm, residue, "ICREP", "P %", 3182);

    auto *incorporation = new QGroupBox(QStringLiteral("Incorporation"), this);
    auto *incorporationForm = new QFormLayout(incorporation);
    boxIn(incorporationForm, incorporation, "ICRIP", "%", 3183);
    boxIn(incorporationForm, incorporation, "ICRID", "Depth, cm", 3194);

    auto *frames = new QGridLayout;
    frames->addWidget(previous, 0, 0);
    frames->addWidget(rhizobia, 0, 1);
    frames->addWidget(water, 0, 2);
    frames->addWidget(residue, 1, 0);
    frames->addWidget(incorporation, 1, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(yearColumn);
    body->addLayout(frames, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dateRow);
    layout->addLayout(body, 1);

    // activated is emitted when the user picks an entry but not when code sets one, so showing a
    // level does not write its crop back to the table.
    connect(m_crop, &QComboBox::activated, this, [this](int index) {
        store(QStringLiteral("PRCROP"), m_crop->itemData(index).toString());
    });
}

ICResiduePage::~ICResiduePage()
{
    // The boxes object was created without a parent, so nothing else deletes it. This runs before
    // the base destructor deletes the child widgets, so the line edits still exist at this point.
    delete m_boxes;
}

void ICResiduePage::storeEdited()
{
    m_boxes->storeEdited();
}

QLineEdit *ICResiduePage::box(const QString &column) const
{
    return m_boxes->box(column);
}

void ICResiduePage::showLevel(int level)
{
    // Set before the boxes are filled, so a value stored from here on goes to the new level.
    m_level = level;
    m_levelLabel->setText(levelCaption(level));
    const QHash<QString, QVariant> values = editors::loadICValues(m_db, level);
    m_boxes->show(values);
    // A level without a crop yields an empty string here, the code of the empty first entry.
    showCode(m_crop, values.value(QStringLiteral("PRCROP")).toString().trimmed());
}

void ICResiduePage::store(const QString &column, const QVariant &value)
{
    // Before the first showLevel there is no row to write to, so the value is dropped without a
    // message.
    if (!m_level)
        return;
    if (platform::Status s = editors::setICResidueValue(m_db, m_level, column, value); !s)
        m_report(s.message);
}

} // namespace ostrel::ui
