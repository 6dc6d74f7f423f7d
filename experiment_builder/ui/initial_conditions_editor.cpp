/*
 * Edits one initial-conditions level at a time on two pages, working directly against the
 * experiment's tables. Selecting a level leads to showLevel, which sets m_level and then fills the
 * residue page, both date boxes, the layer grid and the soil amounts from the tables. An m_level
 * of 0 means that no level is shown, and storeDate and addLayer test for it before they write.
 * Layer edits are written at once and followed by a reload, but the measurement date waits in its
 * box until a change of level, addLevel, OK or an outside close hands it to storeDate.
 */
#include "experiment_builder/ui/initial_conditions_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/initial_conditions_residue.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/date_box.h"
#include "experiment_builder/core/editors/initial_conditions.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/experiment/dates.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/ui/message_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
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

// The order counts: layerCellChanged passes the bare grid column number to setICLayerValue, so
// moving a caption here would put it above a value that is stored as something else.
constexpr const char *kLayerCaptions[] = {"Depth, base of layer, cm", "Volumetric Water, cm3 cm-3",
                                          "Ammonium  (NH4)      g[N] Mg-1 [soil]",
                                          "Nitrate   (NO3)      g[N] Mg-1 [soil]"};

} // namespace

// Works in a fixed order: widgets, captions, box checks, signals, and the data last, because
// refillLevels ends in showLevel, which touches widgets on both pages. m_pattern is set before the
// body runs since the date boxes take their length, caption and check from it.
InitialConditionsEditor::InitialConditionsEditor(MainWindow &main, QWidget *parent)
    : SectionEditor(
          main, Form::initialConditions,
          {{QStringLiteral("InitialConditions"), QStringLiteral("BackUp")},
           {QStringLiteral("ICLayers"), QStringLiteral("BackUp_Layers")},
           {QStringLiteral("IC_Water_Nitrogen"), QStringLiteral("BackUp_IC_Water_Nitrogen")},
           {QStringLiteral("ICSoil"), QStringLiteral("BackUp2")}},
          QStringLiteral("LNIC"), QStringLiteral("initial conditions"), parent),
      m_pattern(expfile::savedShortDate())
{
    setObjectName(QStringLiteral("initialConditionsEditor"));
    setWindowTitle(QStringLiteral("Initial Conditions-"));
    auto *title = sectionTitle(QStringLiteral("Initial Conditions"), 5180, this);
    m_levels = makeLevelList(this);
    const LevelButtons levelButtons = makeLevelButtons(this);
    m_addLevel = levelButtons.add;
    m_deleteLevel = levelButtons.remove;
    auto *top = new QHBoxLayout;
    top->addLayout(levelButtons.layout);
    top->addWidget(m_levels, 1);

    // "Residue": the level's own values; both pages show its measurement date.
    const CommandButtons buttons = makeCommandButtons(this);
    m_ok = buttons.ok;
    m_ok->setDefault(true);
    m_cancel = buttons.cancel;
    // The Cancel button must exist before the validator that is given it, and the validator before
    // the residue page, which passes it on to its number boxes.
    m_validator = makeBoxValidator(this, m_cancel);
    // Made without a parent; addTab below hands it to the tab widget, which then owns it. Its
    // errors come back through the callback and are shown by this window's report.
    m_residue = new ICResiduePage(database(), m_validator, m_pattern,
                                  [this](const QString &message) { report(message); });
    // These two are borrowed pointers to widgets that the residue page owns, so they are valid
    // just as long as that page is.
    m_date = m_residue->dateBox();
    m_levelLabel = m_residue->levelLabel();

    // "Profile": the soil, the amounts the layers are built from, and the layers.
    auto *profile = new QWidget;
    m_profileLevelLabel = makeLevelLabel(profile);
    m_profileDate = new QLineEdit(profile);
    m_profileDate->setMaxLength(dateTextLength(m_pattern));
    auto *profileDateRow = new QHBoxLayout;
    profileDateRow->addWidget(m_profileLevelLabel);
    profileDateRow->addStretch();
    profileDateRow->addWidget(new QLabel(text(3175, QStringLiteral("Measurement Date")) +
                                             QStringLiteral(" (") + m_pattern + QLatin1Char(')'),
                                         profile));
    profileDateRow->addWidget(m_profileDate);
    m_profileYears = new QListWidget(profile);
    m_profileYears->setMaximumWidth(70);
    m_soil = new QComboBox(profile);
    m_soil->setMinimumWidth(280);
    m_hint =
        taggedLabel(QStringLiteral("You may select a soil from the dropdown list."), 5183, profile);
    m_hint->setStyleSheet(QStringLiteral("color: red"));
    auto *soilRow = new QHBoxLayout;
    soilRow->addWidget(taggedLabel(QStringLiteral("Initial Conditions for soil:"), 5182, profile));
    soilRow->addWidget(m_soil, 1);
    soilRow->addWidget(m_hint);
    m_edit = tagged(new QGroupBox(QStringLiteral("Edit"), profile), 5184);
    m_water = new QLineEdit(m_edit);
    // Three characters hold 100, the top of the range named in the percentage refusal that
    // recalculate handles.
    m_water->setMaxLength(3);
    m_nitrogen = new QLineEdit(m_edit);
    m_nitrogen->setMaxLength(5);
    m_recalculate = tagged(new QPushButton(QStringLiteral("&Recalculate"), m_edit), 4195);
    auto *note = taggedLabel(
        QStringLiteral("Note: initial condition data will be overwritten when you select "
                       "recalculate."),
        5187, m_edit);
    note->setStyleSheet(QStringLiteral("color: red"));
    note->setWordWrap(true);
    auto *editLayout = new QHBoxLayout(m_edit);
    auto *waterColumn = new QVBoxLayout;
    waterColumn->addWidget(taggedLabel(QStringLiteral("Water (% Available)"), 5185, m_edit));
    waterColumn->addWidget(m_water);
    auto *nitrogenColumn = new QVBoxLayout;
    nitrogenColumn->addWidget(taggedLabel(QStringLiteral("Nitrogen (kg/ha)"), 5186, m_edit));
    nitrogenColumn->addWidget(m_nitrogen);
    editLayout->addLayout(waterColumn);
    editLayout->addLayout(nitrogenColumn);
    editLayout->addWidget(m_recalculate);
    editLayout->addWidget(note, 1);
    QStringList captions;
    for (const char *c : kLayerCaptions)
        captions << QString::fromLatin1(c);
    const LayerPanel layerPanel = makeLayerPanel(captions, 5188, profile);
    m_layers = layerPanel.grid;
    m_addLayer = layerPanel.add;
    m_deleteLayer = layerPanel.remove;
    auto *profileRight = new QVBoxLayout;
    profileRight->addLayout(soilRow);
    profileRight->addWidget(m_edit);
    profileRight->addLayout(layerPanel.layout, 1);
    auto *yearColumn = new QVBoxLayout;
    yearColumn->addWidget(taggedLabel(QStringLiteral("Year"), 3009, profile));
    yearColumn->addWidget(m_profileYears, 1);
    auto *profileBody = new QHBoxLayout;
    profileBody->addLayout(yearColumn);
    profileBody->addLayout(profileRight, 1);
    auto *profileLayout = new QVBoxLayout(profile);
    profileLayout->addLayout(profileDateRow);
    profileLayout->addLayout(profileBody, 1);

    m_pages = new QTabWidget(this);
    m_pages->addTab(m_residue, QStringLiteral("Residue"));
    m_pages->addTab(profile, QStringLiteral("Profile"));
    m_pages->tabBar()->setTabData(0, 5192);
    m_pages->tabBar()->setTabData(1, 5193);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(headingWithPicture(title));
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons.layout);
    firstfamily::LoadFormStrings(this, strings());

    // The two date boxes hold one date.
    for (auto [box, other] : {std::pair{m_date, m_profileDate}, std::pair{m_profileDate, m_date}}) {
        // Both boxes get the same check, so a date is judged alike whichever page it is typed on.
        m_validator->addBox(
            box, [this](const QString &t) { return editors::checkDateBox(t, m_pattern); });
        // A structured binding cannot be captured by a lambda in C++17, so the pointer is first
        // copied to an ordinary local.
        QLineEdit *mirror = other;
        // textEdited is emitted for typing but not for setText, so filling the twin does not send
        // the text back and start a loop. With textChanged the two boxes would answer each other.
        connect(box, &QLineEdit::textEdited, mirror, [mirror](const QString &t) {
            mirror->setText(t);
            // The twin gets no edit signal of its own, so its red has to be cleared here along
            // with its text.
            mirror->setStyleSheet(QString());
        });
    }
    // Since both boxes show one date, a refusal of either marks both, and the mark is seen on
    // whichever page is open.
    connect(m_validator, &firstfamily::BoxValidator::refused, this, [this](QLineEdit *box) {
        if (box == m_date || box == m_profileDate)
            for (QLineEdit *date : {m_date, m_profileDate})
                date->setStyleSheet(QStringLiteral("color: red"));
    });
    m_validator->addBox(m_water, editors::checkICWaterBox);
    m_validator->addBox(m_nitrogen, editors::checkICNitrogenBox);
    for (QLineEdit *b : {m_date, m_profileDate, m_water, m_nitrogen})
        clearRedOnEdit(b);
    // Fires for changes made by code as well as by the user, which is why showStoredAmounts blocks
    // it while it rebuilds the list.
    connect(m_soil, &QComboBox::currentTextChanged, this,
            &InitialConditionsEditor::soilTextChanged);
    connect(m_addLevel, &QPushButton::clicked, this, &InitialConditionsEditor::addLevel);
    connect(m_deleteLevel, &QPushButton::clicked, this, &InitialConditionsEditor::deleteLevel);
    connect(m_addLayer, &QPushButton::clicked, this, &InitialConditionsEditor::addLayer);
    connect(m_deleteLayer, &QPushButton::clicked, this, &InitialConditionsEditor::deleteLayer);
    connect(m_recalculate, &QPushButton::clicked, this, &InitialConditionsEditor::recalculate);
    connect(m_ok, &QPushButton::clicked, this, &InitialConditionsEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &InitialConditionsEditor::cancel);
    // The first two callbacks write a retyped level number or description to the tables; the third
    // reloads the list and shows the level it is given.
    editLevelList(m_levels, {[this](int level, const QString &typed) {
                                 return editors::renumberICLevel(database(), level, typed);
                             },
                             [this](int level, const QString &description) {
                                 return editors::setICValue(database(), level,
                                                            QStringLiteral("ICNAME"), description);
                             },
                             [this](int level) { refillLevels(level); }});
    // cellChanged is emitted for items set by code too. Whatever fills the grid must hold its
    // signals back, or layerCellChanged, which refills the grid itself, would be entered again
    // from within.
    connect(m_layers, &QTableWidget::cellChanged, this, &InitialConditionsEditor::layerCellChanged);
    connect(m_levels, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow) {
                // Moving between the columns of one row keeps the level, so there is nothing to
                // store or reload.
                if (m_filling || row == previousRow)
                    return;
                // Must come before showLevel, while m_level and the date box still belong to the
                // level being left. Being quiet, it drops text that is not a date without a
                // message, and the move goes on.
                storeDate(true);
                if (const int level = levelOfRow(m_levels, row))
                    showLevel(level);
            });

    addCommandKeys([this] { addLevel(); }, [this] { deleteLevel(); });
    addShortcut(Qt::Key_L, [this] { addLayer(); });
    addShortcut(Qt::Key_Y, [this] { deleteLayer(); });
    addShortcut(Qt::Key_R, [this] { recalculate(); });
    fillYearList(m_residue->yearList());
    // The second list copies the texts of the first, so both pages show the same years in the same
    // order.
    for (int i = 0; i < m_residue->yearList()->count(); ++i)
        m_profileYears->addItem(m_residue->yearList()->item(i)->text());
    refillLevels();
    // The window opens on the level's own values.
    m_pages->setCurrentIndex(0);
    resize(700, 600);
}

// Goes through the list rather than calling showLevel: moving the current cell sets off the
// handler connected in the constructor, which first stores the date of the level being left. A
// level that is not in the list is ignored.
void InitialConditionsEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_levels, level);
    if (row >= 0)
        m_levels->setCurrentCell(row, 0);
}

void InitialConditionsEditor::refillLevels(int select)
{
    // The result is the level that ended up selected, or 0 when the list is empty. In that case
    // m_level is cleared, so a later storeDate has nothing to write to, and the boxes are left as
    // they are.
    const int level =
        refillLevelList(m_levels, levelRows(editors::loadICLevels(database())), select);
    if (!level) {
        m_level = 0;
        return;
    }
    showLevel(level);
}

void InitialConditionsEditor::showLevel(int level)
{
    // Set first because refillLayers and showStoredAmounts take the level from this field, not
    // from an argument.
    m_level = level;
    const QSqlDatabase db = database();
    m_levelLabel->setText(levelCaption(level));
    QString date;
    for (const editors::ICLevel &l : editors::loadICLevels(db))
        if (l.level == level)
            date = l.date.trimmed();
    m_profileLevelLabel->setText(levelCaption(level));
    m_residue->showLevel(level);
    // A stored date too short to be one leaves the boxes as they were.
    if (date.isEmpty() || date.size() >= 5)
        for (QLineEdit *box : {m_date, m_profileDate}) {
            // An empty stored date clears both boxes. A text of five characters such as 95001 is
            // converted to the display pattern, while one of four such as 9500 never gets here.
            box->setText(date.isEmpty() ? QString() : expfile::DisplayDate(date, m_pattern));
            box->setStyleSheet(QString());
        }
    refillLayers();
    // refillLayers does not touch this button, so it is set here from the number of rows just
    // loaded.
    m_deleteLayer->setEnabled(m_layers->rowCount() > 0);
    showStoredAmounts();
}

void InitialConditionsEditor::showStoredAmounts()
{
    // The soil and amounts shown are those the layers were last built from; what is typed
    // into them is kept only by Recalculate.
    const QSqlDatabase db = database();
    const std::optional<editors::WaterNitrogen> stored = editors::loadWaterNitrogen(db, m_level);
    // Clearing and refilling the list would emit currentTextChanged for passing states. The signal
    // is held back, and soilTextChanged is called once at the end with the final text.
    const QSignalBlocker block(m_soil);
    m_soil->clear();
    m_soil->addItems(editors::icSoils(db));
    const QString soil = stored ? stored->soil : QString();
    if (!soil.isEmpty()) {
        // MatchFixedString ignores case unless told otherwise, so a stored soil spelled in other
        // capitals still finds its entry.
        int at = m_soil->findText(soil, Qt::MatchFixedString);
        if (at < 0) {
            // A stored soil that the list does not offer is added at the end, so the box still
            // shows what the layers were built from.
            m_soil->addItem(soil);
            at = m_soil->count() - 1;
        }
        m_soil->setCurrentIndex(at);
    } else {
        // With nothing stored the first soil is preselected, and -1 leaves the box empty when
        // there are no soils. The empty text then disables the Edit group.
        m_soil->setCurrentIndex(m_soil->count() > 0 ? 0 : -1);
    }
    m_water->setText(stored ? shownValue(stored->water) : QString());
    m_nitrogen->setText(stored ? shownValue(stored->nitrogen) : QString());
    // The main window's defaults replace the stored amounts, but only as a pair: with 50 for water
    // and -99 for nitrogen, both boxes keep the stored values.
    if (m_main.icWaterDefault() != -99 && m_main.icNitrogenDefault() != -99) {
        m_water->setText(QString::number(m_main.icWaterDefault()));
        m_nitrogen->setText(QString::number(m_main.icNitrogenDefault()));
    }
    m_water->setStyleSheet(QString());
    soilTextChanged(m_soil->currentText());
}

// Without a soil the whole Edit group is disabled, which disables the amounts and the Recalculate
// button inside it, and the red hint is shown instead.
void InitialConditionsEditor::soilTextChanged(const QString &soil)
{
    const bool chosen = !soil.isEmpty();
    m_edit->setEnabled(chosen);
    m_hint->setVisible(!chosen);
}

// The layer to select is named by its rowid, because its row number need not be the same after the
// reload.
void InitialConditionsEditor::refillLayers(qint64 selectRowid)
{
    fillLayerGrid(m_layers, layerRows(editors::loadICLayers(database(), m_level)), selectRowid);
}

// Returns true when the caller may go on, which includes having no level and having an unchanged
// date. It returns false for text that is not a date and for a failed write. Quiet silences just
// the first of these; a failed write is reported in any case.
bool InitialConditionsEditor::storeDate(bool quiet)
{
    if (!m_level)
        return true;
    // No value means that the text is not a date, whereas an empty value stands for a blank box
    // and passes. A caller that needs a date must test for the blank itself, as ok does.
    const std::optional<QString> value = editors::dateBoxValue(m_date->text(), m_pattern);
    if (!value) {
        if (!quiet)
            report(QStringLiteral("Invalid date."));
        return false;
    }
    const QSqlDatabase db = database();
    for (const editors::ICLevel &l : editors::loadICLevels(db))
        if (l.level == m_level && l.date.trimmed() == *value)
            return true; // an unchanged date is not written again
    if (platform::Status s = editors::setICValue(db, m_level, QStringLiteral("IDAYIC"), *value);
        !s) {
        report(s.message);
        return false;
    }
    return true;
}

void InitialConditionsEditor::layerCellChanged(int row, int column)
{
    QTableWidgetItem *item = m_layers->item(row, column);
    // The rowid kept in the item names the table row. It is read before anything else because the
    // refill below may replace the item.
    const qint64 rowid = item->data(Qt::UserRole).toLongLong();
    const platform::Status s = editors::setICLayerValue(database(), rowid, column, item->text());
    if (!s)
        report(s.message);
    // Runs after a refusal as well, so the grid goes back to the value the table holds instead of
    // keeping the refused text.
    refillLayers(rowid);
}

void InitialConditionsEditor::addLevel()
{
    // The date typed for the level copied goes with it when it is a date.
    storeDate(true);
    int added = 0;
    // m_level is the level to copy from, and the new level's number comes back in added so that
    // the refill can select it.
    if (platform::Status s = editors::addICLevel(database(), m_level, &added); !s) {
        report(s.message);
        return;
    }
    refillLevels(added);
}

void InitialConditionsEditor::deleteLevel()
{
    const int level = levelToDelete(m_levels);
    if (!level)
        return;
    const QSqlDatabase db = database();
    // A level that treatments still use is not deleted, since they would then refer to a level
    // that is gone.
    if (levelInUse(editors::treatmentsUsingIC(db, level),
                   text(5180, QStringLiteral("Initial Conditions"))))
        return;
    const QString question =
        editors::icLevelHasLayers(db, level)
            ? QStringLiteral("There is soil layers information available for the level ") +
                  QString::number(level) +
                  QStringLiteral(".\nDo you still want to delete the level?")
            : QStringLiteral("Are you sure that you want to delete level ") +
                  QString::number(level) + QLatin1Char('?');
    // Enter keeps the level and its layers.
    if (toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) != QMessageBox::Yes)
        return;
    if (platform::Status s = editors::deleteICLevel(db, level); !s) {
        report(s.message + QStringLiteral(" while deleting the initial-conditions level."));
        return;
    }
    const QList<editors::ICLevel> left = editors::loadICLevels(db);
    if (left.isEmpty()) {
        // Cleared before the window closes, so that a storeDate call during closing cannot write
        // to the deleted level.
        m_level = 0;
        accept();
        return;
    }
    // Selects the last level that was loaded, not the neighbour of the deleted one: with 1, 2 and
    // 3 loaded in that order, deleting 1 shows 3.
    refillLevels(left.last().level);
}

QLayout *InitialConditionsEditor::headingWithPicture(QLabel *title)
{
    // The small section picture, or on a screen more than half again as tall as the design
    // screen the large one with the heading beside it.
    const double scaleY = firstfamily::childWindowFactors(firstfamily::screenSizeTwips(this)).y;
    // The comparison is strict: a factor of exactly 1.5 still gets the small picture, 1.6 the
    // large one.
    const bool large = scaleY > 1.5;
    const QString folder = m_main.workbench().paths().programFolder;
    auto *heading = new QHBoxLayout;
    const QPixmap picture(QDir(folder).filePath(large ? QStringLiteral("InCond2.jpg")
                                                      : QStringLiteral("InCond1.jpg")));
    // A file that is absent or unreadable gives a null pixmap. No label is then made,
    // m_sectionPicture stays null and the heading holds the title alone.
    if (!picture.isNull()) {
        m_sectionPicture = new QLabel(this);
        m_sectionPicture->setObjectName(QStringLiteral("sectionPicture"));
        m_sectionPicture->setPixmap(picture);
        // A pixmap does not remember its file, so the name is kept as a property to tell which of
        // the two is shown.
        m_sectionPicture->setProperty("pictureFile", large ? QStringLiteral("InCond2.jpg")
                                                           : QStringLiteral("InCond1.jpg"));
        heading->addWidget(m_sectionPicture);
    }
    heading->addWidget(title, 1, large ? Qt::AlignVCenter : Qt::AlignTop);
    return heading;
}

void InitialConditionsEditor::addLayer()
{
    if (!m_level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    qint64 added = 0;
    // Passes the rowid of the current layer along with the level, and gets the new layer's rowid
    // back for the refill to select.
    if (platform::Status s =
            editors::addICLayer(database(), m_level, currentRowid(m_layers), &added);
        !s) {
        report(s.message);
        return;
    }
    refillLayers(added);
    m_deleteLayer->setEnabled(true);
}

void InitialConditionsEditor::deleteLayer()
{
    // A rowid of 0 means that there is nothing to delete or that the user declined.
    const qint64 rowid = confirmDeleteLayer(this, m_layers, true);
    if (!rowid)
        return;
    if (platform::Status s = editors::deleteICLayer(database(), rowid); !s) {
        report(s.message + QStringLiteral(" while deleting the layer."));
        return;
    }
    refillLayers();
    if (m_layers->rowCount() > 0)
        m_layers->setCurrentCell(m_layers->rowCount() - 1, 0);
}

void InitialConditionsEditor::recalculate()
{
    lookups::ReferenceLookups *lookups = m_main.workbench().lookups();
    // Used when no lookups are loaded, so the call below gets an empty set of soil lines instead
    // of going through a null pointer.
    static const std::vector<std::string> noLines;
    const platform::Status s = editors::recalculateICLayers(
        database(), lookups ? lookups->SoilFileLines : noLines, m_level, m_soil->currentText(),
        m_water->text(), m_nitrogen->text());
    if (!s) {
        // The refusals are told apart by their exact wording. If a message is reworded where it is
        // produced, it falls through to the general box at the end and no amount is marked red.
        if (s.message == QLatin1String("Percentage can be only between 0 and 100.")) {
            m_water->setStyleSheet(QStringLiteral("color: red"));
            WarningWindow warning(WarningWindow::Text::Percentage, this);
            warning.exec();
        } else if (s.message == QLatin1String("Invalid entry.")) {
            // Nitrogen is marked only when it is refused and water is not. If both are refused, or
            // neither box has a fault by its own check, water is marked.
            QLineEdit *refused = m_validator->refusal(m_nitrogen).isEmpty() ||
                                         !m_validator->refusal(m_water).isEmpty()
                                     ? m_water
                                     : m_nitrogen;
            refused->setStyleSheet(QStringLiteral("color: red"));
            report(s.message);
        } else {
            toolcommon::messageBox(this, QMessageBox::Warning, s.message);
        }
        return;
    }
    // The layers were replaced in the table, so the grid is reloaded. A level that had none may
    // have some now, hence the button is set again.
    refillLayers();
    m_deleteLayer->setEnabled(m_layers->rowCount() > 0);
}

// A chain of tests, each of which returns with the window still open. Writing starts only after
// the first has passed, and accept or finish is reached when none has objected.
void InitialConditionsEditor::ok()
{
    if (!m_validator->checkAll()) {
        // The refusal keeps the window open as a warning's OK would: the next OK is not lost.
        WarningWindow::clearDateWarningShown();
        return;
    }
    // Comes after checkAll, so what is written from the residue boxes has passed their checks.
    m_residue->storeEdited();
    m_pages->setCurrentIndex(1);
    // The measurement date is required.
    const std::optional<QString> date = editors::dateBoxValue(m_date->text(), m_pattern);
    // storeDate would accept a blank box and write it, so the blank is refused here together with
    // text that is not a date.
    if (!date || date->isEmpty()) {
        m_date->setStyleSheet(QStringLiteral("color: red"));
        report(QStringLiteral("Invalid date."));
        return;
    }
    // No message is needed here, because storeDate called with false has already reported its
    // failure.
    if (!storeDate(false))
        return;
    // The OK that closes the percentage warning does not close the editor too.
    if (WarningWindow::dateWarningShown()) {
        WarningWindow::clearDateWarningShown();
        return;
    }
    if (dropUntouchedMenuLevel(frame::Section::InitialConditions, menuLevelTables())) {
        finish();
        return;
    }
    accept();
}

// Shared by ok, cancel and closedFromOutside, so all three treat the same tables. ICSoil is backed
// up by the constructor but is not among them.
QStringList InitialConditionsEditor::menuLevelTables()
{
    return {QStringLiteral("ICLayers"), QStringLiteral("IC_Water_Nitrogen"),
            QStringLiteral("InitialConditions")};
}

void InitialConditionsEditor::cancel()
{
    // A level the menu made for this visit goes again, with its layers and amounts.
    const bool menuMadeLevel =
        m_main.autoLevelFlags()[static_cast<size_t>(frame::Section::InitialConditions)] == -1;
    restoreAndFinish(menuMadeLevel ? menuLevelTables() : QStringList{});
}

// Follows ok but cannot keep the window open: a blank or invalid date is reported and not written,
// so the stored date stays, and closing goes on.
void InitialConditionsEditor::closedFromOutside()
{
    m_residue->storeEdited();
    const std::optional<QString> date = editors::dateBoxValue(m_date->text(), m_pattern);
    if (!date || date->isEmpty())
        report(QStringLiteral("Invalid date."));
    else
        storeDate(false);
    dropUntouchedMenuLevel(frame::Section::InitialConditions, menuLevelTables());
}

} // namespace ostrel::ui
