/*
 * Edits the experiment's cultivar levels in a grid whose crop and cultivar cells are combo boxes.
 * A changed level number, a pick, an added or a deleted level is written to the database at once,
 * and when that succeeds refill() builds the grid anew from the tables. Each row's stored level
 * number sits in the user data of its first cell, and the slots work by that number. A typed
 * cultivar name is written without a refill; OK, Next and closing from outside first store names
 * that are still marked as modified. While m_filling is set, the slots that store edits ignore
 * what refill() does to the grid.
 */
#include "experiment_builder/ui/cultivar_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/cultivars.h"
#include "experiment_builder/core/editors/identification_codes.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

using Form = frame::SectionForms::Form;

// The slots are connected before the first refill(), which therefore relies on m_filling to keep
// its own cell changes from being stored.
CultivarEditor::CultivarEditor(MainWindow &main, QWidget *parent)
    : SectionEditor(main, Form::cultivars,
                    {{QStringLiteral("Cultivars"), QStringLiteral("BackUp")}},
                    QStringLiteral("LNCU"), QStringLiteral("cultivars"), parent)
{
    setObjectName(QStringLiteral("cultivarEditor"));
    setWindowTitle(QStringLiteral("Cultivars-"));
    auto *title = new QLabel(QStringLiteral("Cultivar"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Level"), QStringLiteral("Crop"), QStringLiteral("Cultivar")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(1, 160);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_add = new QPushButton(QStringLiteral("&Add"), this);
    m_delete = new QPushButton(QStringLiteral("&Delete"), this);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setProperty("tag", 1001);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_next = makeNextButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_next);
    // The current row's crop, in a picture of the program folder.
    m_cropPicture = new QLabel(this);
    m_cropPicture->setObjectName(QStringLiteral("cropPicture"));
    m_cropPicture->setFixedSize(137, 113);
    // Pictures of any size are stretched to the fixed 137 by 113.
    m_cropPicture->setScaledContents(true);
    auto *heading = new QHBoxLayout;
    heading->addWidget(m_cropPicture);
    heading->addWidget(title, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // Has to follow the making of the widgets, as one made later would miss its text.
    firstfamily::LoadFormStrings(this, strings());

    connect(m_add, &QPushButton::clicked, this, &CultivarEditor::add);
    connect(m_delete, &QPushButton::clicked, this, &CultivarEditor::remove);
    connect(m_ok, &QPushButton::clicked, this, &CultivarEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &CultivarEditor::cancel);
    connect(m_next, &QPushButton::clicked, this, &CultivarEditor::next);
    connect(m_grid, &QTableWidget::cellChanged, this, &CultivarEditor::levelEdited);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &CultivarEditor::showRowCrop);

    addCommandKeys([this] { add(); }, [this] { remove(); }, m_ok, m_next, [this] { next(); });
    // Enter means OK only while the OK button is shown. With the button hidden the key does
    // nothing here.
    setEnterCommand([this] {
        if (m_ok->isVisible())
            ok();
    });
    showWizardButtons(m_ok, m_next);
    refill();
    m_delete->setEnabled(m_grid->rowCount() > 0);
    resize(630, 433);
}

// Reads the stored number and not the cell's text, which may already show a new number being
// typed. No current row gives 0.
int CultivarEditor::currentLevel() const
{
    const int row = m_grid->currentRow();
    if (row < 0 || !m_grid->item(row, 0))
        return 0;
    return m_grid->item(row, 0)->data(Qt::UserRole).toInt();
}

// Relies on refill() having put a cell in column 0 of each row. A level that is not there leaves
// the current row alone.
void CultivarEditor::selectLevel(int level)
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0)->data(Qt::UserRole).toInt() == level)
            m_grid->setCurrentCell(r, 0);
}

// Loads levels and crops afresh and makes new combo boxes for each row. A select of 0 makes the
// first row current.
void CultivarEditor::refill(int select)
{
    // Each setItem signals a cell change, which levelEdited would otherwise take for a
    // renumbering.
    m_filling = true;
    const QSqlDatabase db = m_main.workbench().database();
    const QList<editors::CultivarLevel> levels = editors::loadCultivarLevels(db);
    const QList<editors::CropChoice> crops = editors::cropChoices(db);
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(levels.size()));
    for (int r = 0; r < levels.size(); ++r) {
        const editors::CultivarLevel &l = levels.at(r);
        auto *level = new QTableWidgetItem(QString::number(l.level));
        level->setData(Qt::UserRole, l.level);
        m_grid->setItem(r, 0, level);
        auto *crop = new QComboBox(m_grid);
        crop->addItem(QString());
        for (const editors::CropChoice &c : crops)
            crop->addItem(c.name, c.code);
        // MatchFixedString ignores case, so a stored "mz" finds the entry "MZ".
        int at = crop->findData(l.code, Qt::UserRole, Qt::MatchFixedString);
        if (at < 0 && !l.code.isEmpty()) {
            // A code the list lacks is shown as it is, never cleared by showing it.
            crop->addItem(l.cropName.isEmpty() ? l.code : l.cropName, l.code);
            at = crop->count() - 1;
        }
        // Entry 0 is the blank one, so a level without a crop shows blank.
        crop->setCurrentIndex(qMax(0, at));
        // The slots below run long after the loaded list is gone, so they capture a copy of the
        // number.
        const int number = l.level;
        // activated comes only from the user's choice, not from setCurrentIndex, so filling the
        // box writes nothing.
        connect(crop, &QComboBox::activated, this, [this, crop, number](int index) {
            cropPicked(number, crop->itemData(index).toString());
        });
        // The grid takes ownership of the box and drops the one it replaces.
        m_grid->setCellWidget(r, 1, crop);
        auto *cultivar = new QComboBox(m_grid);
        cultivar->setEditable(true);
        // The names belong to this level's crop, which is why a crop pick has to refill the grid.
        cultivar->addItems(editors::cultivarNames(db, l.code));
        // The box is editable, so a stored name that is not in the list is shown too.
        cultivar->setCurrentText(l.cname);
        connect(cultivar, &QComboBox::activated, this, [this, cultivar, number](int index) {
            cultivarPicked(number, cultivar->itemText(index));
        });
        connect(cultivar->lineEdit(), &QLineEdit::editingFinished, this,
                [this, cultivar, number] { storeName(cultivar, number); });
        m_grid->setCellWidget(r, 2, cultivar);
    }
    m_filling = false;
    if (select)
        selectLevel(select);
    else if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, 0);
    // Called outright because the current cell may be the same as before while its crop has
    // changed, and then no signal comes.
    showRowCrop();
}

// Without a current row there is no combo box, and the empty code makes showCropPicture fall back
// to its general picture.
void CultivarEditor::showRowCrop()
{
    auto *crop = qobject_cast<QComboBox *>(m_grid->cellWidget(m_grid->currentRow(), 1));
    showCropPicture(m_cropPicture, m_main.workbench().paths().programFolder,
                    crop ? crop->currentData().toString() : QString());
}

// Renumbers a level. Typing 5 over level 3 leaves 3 in the cell's user data and 5 in its text, so
// both numbers are at hand.
void CultivarEditor::levelEdited(int row, int column)
{
    if (m_filling || column != 0)
        return;
    QTableWidgetItem *item = m_grid->item(row, 0);
    const int from = item->data(Qt::UserRole).toInt();
    const platform::Status s =
        editors::renumberCultivarLevel(m_main.workbench().database(), from, item->text());
    if (!s) {
        report(s.message);
        // Puts the old number back in the cell and keeps its row current.
        refill(from);
        return;
    }
    // The new number is read from the cell before refill() destroys it.
    refill(item->text().trimmed().toInt());
}

void CultivarEditor::cropPicked(int level, const QString &code)
{
    if (platform::Status s = editors::pickCrop(m_main.workbench().database(), level, code); !s) {
        report(s.message + QStringLiteral(" while choosing the crop."));
        return;
    }
    // Brings the new crop's cultivar names into the row's second list.
    refill(level);
}

void CultivarEditor::cultivarPicked(int level, const QString &name)
{
    if (platform::Status s = editors::pickCultivar(m_main.workbench().database(), level, name);
        !s) {
        report(s.message + QStringLiteral(" while choosing the cultivar."));
        return;
    }
    refill(level);
}

void CultivarEditor::add()
{
    int added = 0;
    const platform::Status s =
        editors::addCultivarLevel(m_main.workbench().database(), currentLevel(), &added);
    if (!s) {
        report(s.message);
        return;
    }
    // addCultivarLevel reports the number it gave through added, and that row becomes current.
    refill(added);
}

// Deletes the current level, but only after checking that no treatment uses it and asking the
// user.
void CultivarEditor::remove()
{
    const int level = currentLevel();
    if (!level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    const QSqlDatabase db = m_main.workbench().database();
    // Checked before the question, so nobody confirms a deletion that is then turned down.
    if (levelInUse(editors::treatmentsUsingCultivar(db, level), QStringLiteral("Cultivar")))
        return;
    if (!askDeleteLevel(this, level))
        return;
    if (platform::Status s = editors::deleteCultivarLevel(db, level); !s) {
        report(s.message + QStringLiteral(" while deleting the cultivar level."));
        return;
    }
    refill();
    // With the last level gone there is nothing left to edit, and the window finishes.
    if (m_grid->rowCount() == 0) {
        finish();
        return;
    }
    // refill() has made the first row current; after a deletion it is to be the last.
    m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
}

// Writes the name without a refill, so the box the user is leaving is not replaced under them.
void CultivarEditor::storeName(QComboBox *cultivar, int level)
{
    if (m_filling)
        return;
    // Cleared so that storeEditedNames does not write the same name a second time.
    cultivar->lineEdit()->setModified(false);
    if (const platform::Status s =
            editors::setCultivarName(m_main.workbench().database(), level, cultivar->currentText());
        !s)
        report(s.message);
}

// Only typing sets the modified mark. Text set by refill() leaves it off, so untouched rows are
// not written.
void CultivarEditor::storeEditedNames()
{
    // A name box can lose the focus without hearing of it (the focus moved while the window
    // was inactive): what it shows is stored as leaving it would.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (auto *cultivar = qobject_cast<QComboBox *>(m_grid->cellWidget(r, 2));
            cultivar && cultivar->lineEdit() && cultivar->lineEdit()->isModified())
            storeName(cultivar, levelOfRow(m_grid, r));
}

void CultivarEditor::ok()
{
    // Before accept(), while the boxes are still there to be read.
    storeEditedNames();
    accept();
}

// Closing the window by other means keeps typed names, as OK does.
void CultivarEditor::closedFromOutside()
{
    storeEditedNames();
}

// Names still waiting in the boxes are not stored first, unlike in the other ways out.
void CultivarEditor::cancel()
{
    // The cultivars' Cancel never empties the section: a level the menu made stays.
    m_main.setWizardRunning(false);
    restoreAndFinish();
}

void CultivarEditor::next()
{
    storeEditedNames();
    continueWizard(Form::fields);
}

// A visible Next button means the wizard leads on to another window. isVisible is also false once
// the window itself is hidden, so the answer holds only while it is shown.
bool CultivarEditor::showsHomeAfterClose() const
{
    return !m_next->isVisible();
}

} // namespace ostrel::ui
