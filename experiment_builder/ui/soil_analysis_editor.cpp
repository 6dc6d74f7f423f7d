/*
 * Builds the soil analysis window and writes its edits to the database while it is open. A chosen
 * method and a changed layer cell are stored at once, while the date box is stored when another
 * level is selected or added, on OK, or on a close from outside. m_level names the level these
 * writes go to, so whatever belongs to it must be stored before showLevel moves on. A layer value
 * the database refuses is kept in m_refusedLayer and tried again before the level changes or a new
 * one is added. Cancel restores the earlier state through the base class.
 */
#include "experiment_builder/ui/soil_analysis_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/date_box.h"
#include "experiment_builder/core/editors/soil_analysis.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/experiment/dates.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/ui/message_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

using Form = frame::SectionForms::Form;

namespace
{

// The order is that of the grid's columns, and layerCellChanged passes the column index on to
// setSoilLayerValue. Moving a caption without changing that mapping would put a heading over
// another value.
constexpr const char *kAnalysisLayerCaptions[] = {"Depth, base of layer, cm",
                                                  "Bulk density, moist, g cm-3",
                                                  "Organic carbon, %",
                                                  "Total nitrogen, %",
                                                  "pH in water",
                                                  "pH in buffer",
                                                  "Phosphorus, extractable, mg kg-1",
                                                  "Potassium, exchange- able, cmol kg-1",
                                                  "Stable Organic Carbon, %"};

} // namespace

SoilAnalysisEditor::SoilAnalysisEditor(MainWindow &main, QWidget *parent)
    : SectionEditor(main, Form::soilAnalysis,
                    {{QStringLiteral("SoilAnalysis"), QStringLiteral("BackUp")},
                     {QStringLiteral("SoilLayers"), QStringLiteral("BackUp_Applications")}},
                    QStringLiteral("LNSA"), QStringLiteral("soil analysis"), parent),
      m_pattern(expfile::savedShortDate())
{
    setObjectName(QStringLiteral("soilAnalysisEditor"));
    setWindowTitle(QStringLiteral("Soil Analysis-"));
    const QSqlDatabase db = database();
    auto *title = sectionTitle(QStringLiteral("Soil Analysis"), 5150, this);

    m_levels = makeLevelList(this);
    const LevelButtons levelButtons = makeLevelButtons(this);
    m_addLevel = levelButtons.add;
    m_deleteLevel = levelButtons.remove;
    auto *top = new QHBoxLayout;
    if (QLabel *picture = sectionPicture(QStringLiteral("SoilAnal1.jpg")))
        top->addWidget(picture);
    top->addWidget(m_levels, 1);
    top->addLayout(levelButtons.layout);

    // The current level: methods, date and the years of weather available.
    m_levelLabel = makeLevelLabel(this);
    auto *methods = tagged(new QGroupBox(QStringLiteral("Determination Method"), this), 5151);
    auto methodList = [&db, methods](editors::SoilMethod which) {
        auto *list = new QComboBox(methods);
        // The empty first entry stands for no method. Choosing it stores an empty string, because
        // its data is empty too.
        list->addItem(QString(), QString());
        for (const auto &[code, description] : editors::soilMethods(db, which))
            list->addItem(description, code);
        return list;
    };
    m_smhb = methodList(editors::SoilMethod::PH);
    m_smpx = methodList(editors::SoilMethod::Phosphorus);
    m_smke = methodList(editors::SoilMethod::Potassium);
    auto *methodForm = new QFormLayout(methods);
    methodForm->addRow(taggedLabel(QStringLiteral("pH"), 5152, methods), m_smhb);
    methodForm->addRow(taggedLabel(QStringLiteral("Phosphorus "), 5153, methods), m_smpx);
    methodForm->addRow(taggedLabel(QStringLiteral("Potassium "), 5154, methods), m_smke);

    // This caption is put together here rather than tagged with its number, because the date
    // pattern has to follow the translated text.
    m_dateLabel = new QLabel(text(5155, QStringLiteral("Analysis date")) + QStringLiteral(" (") +
                                 m_pattern + QLatin1Char(')'),
                             this);
    m_date = new QLineEdit(this);
    m_date->setMaxLength(dateTextLength(m_pattern));
    m_years = new QListWidget(this);
    m_years->setToolTip(text(5157, QStringLiteral("Available years.  Weather stations are "
                                                  "selected in Fields section.")));
    m_years->setMaximumWidth(90);
    auto *dateColumn = new QVBoxLayout;
    dateColumn->addWidget(m_levelLabel);
    dateColumn->addWidget(m_dateLabel);
    dateColumn->addWidget(m_date);
    dateColumn->addStretch();
    auto *yearColumn = new QVBoxLayout;
    yearColumn->addWidget(taggedLabel(QStringLiteral("Year"), 5156, this));
    yearColumn->addWidget(m_years);
    auto *middle = new QHBoxLayout;
    middle->addWidget(methods, 1);
    middle->addLayout(dateColumn);
    middle->addLayout(yearColumn);

    auto *layerFrame = tagged(new QGroupBox(QStringLiteral("Soil Analysis Layers"), this), 5158);
    QStringList captions;
    for (const char *c : kAnalysisLayerCaptions)
        captions << QString::fromLatin1(c);
    const LayerPanel layerPanel = makeLayerPanel(captions, 5160, layerFrame);
    m_layers = layerPanel.grid;
    m_addLayer = layerPanel.add;
    m_deleteLayer = layerPanel.remove;
    layerFrame->setLayout(layerPanel.layout);

    const CommandButtons buttons = makeCommandButtons(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(layerFrame, 1);
    layout->addLayout(buttons.layout);
    // Runs after the widgets have been built, because it is given only the window and has to find
    // them there.
    firstfamily::LoadFormStrings(this, strings());

    m_validator = makeBoxValidator(this, m_cancel);
    m_validator->addBox(m_date,
                        [this](const QString &t) { return editors::checkDateBox(t, m_pattern); });
    clearRedOnEdit(m_date);
    for (auto [list, column] :
         {std::pair{m_smhb, "SMHB"}, std::pair{m_smpx, "SMPX"}, std::pair{m_smke, "SMKE"}}) {
        const QString name = QString::fromLatin1(column);
        // box and name are plain copies because a C++17 lambda cannot capture a structured
        // binding. They are captured by value, since the handler outlives the loop.
        QComboBox *box = list;
        // activated comes from a choice by the user, not from setting the index in code, so
        // showing a level does not write its methods back. m_level is read when the signal arrives
        // and is therefore the level shown at that moment.
        connect(box, &QComboBox::activated, this, [this, box, name](int index) {
            if (platform::Status s = editors::setSoilAnalysisValue(database(), m_level, name,
                                                                   box->itemData(index).toString());
                !s)
                report(s.message);
        });
    }
    connect(m_addLevel, &QPushButton::clicked, this, &SoilAnalysisEditor::addLevel);
    connect(m_deleteLevel, &QPushButton::clicked, this, &SoilAnalysisEditor::deleteLevel);
    connect(m_addLayer, &QPushButton::clicked, this, &SoilAnalysisEditor::addLayer);
    connect(m_deleteLayer, &QPushButton::clicked, this, &SoilAnalysisEditor::deleteLayer);
    connect(m_ok, &QPushButton::clicked, this, &SoilAnalysisEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &SoilAnalysisEditor::cancel);
    // The three callbacks renumber a level, store its description as SANAME, and refill the list
    // with the given level selected.
    editLevelList(m_levels,
                  {[this](int level, const QString &typed) {
                       return editors::renumberSoilAnalysisLevel(database(), level, typed);
                   },
                   [this](int level, const QString &description) {
                       return editors::setSoilAnalysisValue(database(), level,
                                                            QStringLiteral("SANAME"), description);
                   },
                   [this](int level) { refillLevels(level); }});
    connect(m_layers, &QTableWidget::cellChanged, this, &SoilAnalysisEditor::layerCellChanged);
    connect(m_levels, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow) {
                // A move within the same row changes only the column and needs no reload.
                // m_filling covers moves made by the code itself.
                if (m_filling || row == previousRow)
                    return;
                // The level keeps the focus while one of its layers holds a refused value.
                if (!storeRefusedLayer()) {
                    // Going back to the previous row raises this same signal again; without the
                    // flag the handler would run a second time and repeat the warning.
                    m_filling = true;
                    m_levels->setCurrentCell(previousRow, 0);
                    m_filling = false;
                    return;
                }
                // The date typed for the level left goes with it when it is a date.
                storeDate();
                if (const int level = levelOfRow(m_levels, row))
                    showLevel(level);
            });

    addCommandKeys([this] { addLevel(); }, [this] { deleteLevel(); });
    addShortcut(Qt::Key_L, [this] { addLayer(); });
    addShortcut(Qt::Key_Y, [this] { deleteLayer(); });
    fillYearList(m_years);
    refillLevels();
    resize(700, 600);
}

// Gives a null pointer for a column other than the three method columns.
QComboBox *SoilAnalysisEditor::methodList(const QString &column) const
{
    if (column == QLatin1String("SMHB"))
        return m_smhb;
    if (column == QLatin1String("SMPX"))
        return m_smpx;
    return column == QLatin1String("SMKE") ? m_smke : nullptr;
}

// Moves the current row and leaves the loading to the currentCellChanged handler. The selection
// can therefore return to the old level when a refused layer value is still pending.
void SoilAnalysisEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_levels, level);
    if (row >= 0)
        m_levels->setCurrentCell(row, 0);
}

void SoilAnalysisEditor::selectLayer(int row)
{
    m_layers->setCurrentCell(row, 0);
}

void SoilAnalysisEditor::refillLevels(int select)
{
    const int level =
        refillLevelList(m_levels, levelRows(editors::loadSoilAnalysisLevels(database())), select);
    // With m_level at 0, storeDate has nothing to store, deleteLevel reports an invalid entry, and
    // addLayer adds a level instead.
    if (!level) {
        m_level = 0;
        return;
    }
    showLevel(level);
}

// Shows a level, or empty boxes if it cannot be loaded. m_level is set first because refillLayers
// reads the layers of that level.
void SoilAnalysisEditor::showLevel(int level)
{
    m_level = level;
    const std::optional<editors::SoilAnalysisLevel> values =
        editors::loadSoilAnalysisLevel(database(), level);
    m_levelLabel->setText(levelCaption(level));
    const QString date = values ? values->date.trimmed() : QString();
    m_date->setText(date.isEmpty() ? QString() : expfile::DisplayDate(date, m_pattern));
    m_date->setStyleSheet(QString());
    showCode(m_smhb, values ? values->smhb.trimmed() : QString());
    showCode(m_smpx, values ? values->smpx.trimmed() : QString());
    showCode(m_smke, values ? values->smke.trimmed() : QString());
    refillLayers();
}

void SoilAnalysisEditor::refillLayers(qint64 selectRowid)
{
    // What the grid showed of a refused value goes with the refill.
    m_refusedLayer.reset();
    const QList<editors::SoilLayer> layers = editors::loadSoilLayers(database(), m_level);
    fillLayerGrid(m_layers, layerRows(layers), selectRowid);
    // Without layers there is nothing to delete, so the button follows the number of rows just
    // loaded.
    m_deleteLayer->setEnabled(!layers.isEmpty());
}

// Returns false if the text is not a date or the write fails, and true if the date is stored or
// there was nothing to do. Only a failed write is reported here; unreadable text is left to the
// caller.
bool SoilAnalysisEditor::storeDate()
{
    if (!m_level)
        return true;
    const std::optional<QString> value = editors::dateBoxValue(m_date->text(), m_pattern);
    if (!value)
        return false;
    const std::optional<editors::SoilAnalysisLevel> stored =
        editors::loadSoilAnalysisLevel(database(), m_level);
    // The stored form is compared, not the typed text, so the same date typed in another accepted
    // way causes no write.
    if (stored && stored->date.trimmed() == *value)
        return true; // an unchanged date is not written again
    if (platform::Status s =
            editors::setSoilAnalysisValue(database(), m_level, QStringLiteral("SADAT"), *value);
        !s) {
        report(s.message);
        return false;
    }
    return true;
}

// Each cell carries the rowid of its layer in Qt::UserRole. The row number would not do as a key,
// since rows change places when a depth changes.
void SoilAnalysisEditor::layerCellChanged(int row, int column)
{
    QTableWidgetItem *item = m_layers->item(row, column);
    const qint64 rowid = item->data(Qt::UserRole).toLongLong();
    const platform::Status s = editors::setSoilLayerValue(database(), rowid, column, item->text());
    if (!s) {
        // The refused text stays for the user to correct.
        m_refusedLayer = RefusedLayerValue{rowid, column, item->text()};
        // While m_storingForKey is set, the refusal is recorded without a message.
        if (!m_storingForKey)
            report(s.message);
        return;
    }
    if (m_refusedLayer && m_refusedLayer->rowid == rowid && m_refusedLayer->column == column)
        m_refusedLayer.reset();
    // The grid shows what the table holds, in depth order.
    refillLayers(rowid);
}

// Tries the remembered value once more and returns true if nothing is pending any longer. The grid
// is not refilled here, because both callers go on to load a level, which does it.
bool SoilAnalysisEditor::storeRefusedLayer()
{
    if (!m_refusedLayer)
        return true;
    if (editors::setSoilLayerValue(database(), m_refusedLayer->rowid, m_refusedLayer->column,
                                   m_refusedLayer->text)) {
        m_refusedLayer.reset();
        return true;
    }
    toolcommon::messageBox(this, QMessageBox::Warning,
                           QStringLiteral("Invalid entry in SA Layers table."), QMessageBox::Ok,
                           QMessageBox::NoButton, QStringLiteral("Error"));
    return false;
}

void SoilAnalysisEditor::addLevel()
{
    // A pending layer value stops the command, since showing the new level would refill the grid
    // and lose the refused text.
    if (!storeRefusedLayer())
        return;
    // The date belongs to the level still shown and must be written before refillLevels replaces
    // the box. Text that is not a date does not prevent the new level.
    storeDate();
    int added = 0;
    const platform::Status s = editors::addSoilAnalysisLevel(database(), m_level, &added);
    if (!s) {
        // The start of the message selects the icon: one beginning with "Please" appears as a
        // warning, any other as a critical error. Rewording the messages of addSoilAnalysisLevel
        // can therefore change how they look.
        const bool missing = s.message.startsWith(QLatin1String("Please"));
        toolcommon::messageBox(this, missing ? QMessageBox::Warning : QMessageBox::Critical,
                               s.message);
        return;
    }
    refillLevels(added);
}

void SoilAnalysisEditor::deleteLevel()
{
    const int level = m_level;
    if (!level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    const QSqlDatabase db = database();
    if (levelInUse(editors::treatmentsUsingSoilAnalysis(db, level),
                   text(5150, QStringLiteral("Soil Analysis"))))
        return;
    if (!askDeleteLevel(this, level))
        return;
    if (platform::Status s = editors::deleteSoilAnalysisLevel(db, level); !s) {
        report(s.message + QStringLiteral(" while deleting the soil-analysis level."));
        return;
    }
    const QList<editors::SoilAnalysisLevel> left = editors::loadSoilAnalysisLevels(db);
    if (left.isEmpty()) {
        // When the last level is gone the window closes. m_level is cleared first, so a later
        // storeDate finds no level to write to.
        m_level = 0;
        accept();
        return;
    }
    // Relies on loadSoilAnalysisLevels returning the levels in ascending order, so that the last
    // one is the highest.
    refillLevels(left.last().level);
}

void SoilAnalysisEditor::addLayer()
{
    // Adding a layer refills the grid, which would discard the refused text, so the command does
    // nothing until that value has been corrected.
    if (m_refusedLayer)
        return;
    const QSqlDatabase db = database();
    // Without a level a layer has nothing to belong to; the command adds a level and ends there.
    if (!m_level) {
        addLevel();
        return;
    }
    qint64 added = 0;
    // The rowid of the current layer is passed along, and the rowid of the new one comes back so
    // that the refill can select it.
    if (platform::Status s = editors::addSoilLayer(db, m_level, currentRowid(m_layers), &added);
        !s) {
        report(s.message);
        return;
    }
    refillLayers(added);
}

void SoilAnalysisEditor::deleteLayer()
{
    // A rowid of 0 means that no layer is to be deleted.
    const qint64 rowid = confirmDeleteLayer(this, m_layers, false);
    if (!rowid)
        return;
    if (platform::Status s = editors::deleteSoilLayer(database(), rowid); !s) {
        report(s.message + QStringLiteral(" while deleting the layer."));
        return;
    }
    refillLayers();
    // The last row becomes current after the deletion; an empty grid has no row to select.
    if (m_layers->rowCount() > 0)
        m_layers->setCurrentCell(m_layers->rowCount() - 1, 0);
}

void SoilAnalysisEditor::ok()
{
    if (!m_validator->checkAll())
        return;
    // A date that cannot be written keeps the window open, with the error already reported by
    // storeDate.
    if (!storeDate())
        return;
    // When the level made by the menu was left untouched and is dropped, the window ends through
    // finish() instead of accept().
    if (dropUntouchedMenuLevel(frame::Section::SoilAnalysis, menuLevelTables())) {
        finish();
        return;
    }
    accept();
}

// One list for ok, cancel and closedFromOutside, so that all three name the same tables. The
// layers stand before the level they belong to.
QStringList SoilAnalysisEditor::menuLevelTables()
{
    return {QStringLiteral("SoilLayers"), QStringLiteral("SoilAnalysis")};
}

void SoilAnalysisEditor::cancel()
{
    // A flag of -1 marks a level that the menu made. Only then are the level's tables handed to
    // restoreAndFinish; otherwise the list is empty.
    const bool menuMadeLevel =
        m_main.autoLevelFlags()[static_cast<size_t>(frame::Section::SoilAnalysis)] == -1;
    restoreAndFinish(menuMadeLevel ? menuLevelTables() : QStringList{});
}

void SoilAnalysisEditor::closedFromOutside()
{
    // The OK steps run; a refused date is lost.
    if (!editors::dateBoxValue(m_date->text(), m_pattern))
        report(QStringLiteral("Invalid date."));
    else
        storeDate();
    dropUntouchedMenuLevel(frame::Section::SoilAnalysis, menuLevelTables());
}

} // namespace ostrel::ui
