/*
 * Shows the Treatments table as a grid and sends every edit, pick, addition and deletion straight
 * to the database through the functions in editors. The grid is not patched after a change:
 * refill() reads the rows again, so the cells show what the table holds, also after a refused cell
 * value. Rows are known by the rowid kept in their cells, and factor columns by their index in
 * editors::kTreatmentFactors, which links the grid, the pick list and the database calls. While
 * m_filling is set, the handlers of the grid's signals do nothing; without it a refill would be
 * taken for typing.
 */
#include "experiment_builder/ui/treatment_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/treatments.h"
#include "tool_common/ui/message_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

namespace
{

// Ties a column of Treatments to its heading: number is looked up in the string table, and text is
// the design text used when the table has no such number.
struct Caption {
    const char *field, *text;
    int number;
};
// The order here is the order of the grid columns. TRTNO has to stay first, because the delete
// question reads the level number from column 0. An entry that is neither a treatment factor nor
// handled by name in refill() would index t.levels with -1.
constexpr Caption kCaptions[] = {
    {"TRTNO", "Level", 3010},        {"ROTNO", "Rot. Num.", 4204},
    {"ROTOPT", "Rot. Option", 4205}, {"CRPNO", "Crop Comp. Number", 4206},
    {"TITLET", "Description", 3431}, {"LNCU", "Cultivar", 2004},
    {"LNFLD", "Field", 2040},        {"LNSA", "Soil. Anal.", 4279},
    {"LNIC", "Init. Cond.", 1026},   {"LNPLT", "Plant.", 4278},
    {"LNIR", "Irrigat.", 2027},      {"LNFER", "Fertil.", 2028},
    {"LNRES", "Resid.", 4281},       {"LNCHE", "Chem. App.", 1020},
    {"LNTIL", "Tillage", 2060},      {"LNENV", "Env. Mod.", 3410},
    {"LNHAR", "Harv.", 4280},        {"LNSIM", "Sim. Contr.", 3411}};

// These columns get no place in the grid unless the file is a sequence file, so columnOf() gives
// -1 for them in other files.
bool isRotationField(const QString &field)
{
    return field == QLatin1String("ROTNO") || field == QLatin1String("ROTOPT") ||
           field == QLatin1String("CRPNO");
}

// A null value gives an empty cell, which keeps it apart from a stored 0, shown as "0".
QString shownNumber(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toInt());
}

} // namespace

// The column list is built first, since columnOf() and factorOf() search m_fields, and the grid is
// filled last, when its widgets and connections exist. A sequence file gets all 18 columns,
// another file 15.
TreatmentEditor::TreatmentEditor(MainWindow &main, QWidget *parent)
    : SectionEditor(main, Form::treatments,
                    {{QStringLiteral("Treatments"), QStringLiteral("BackUp")}}, QString(),
                    QStringLiteral("treatments"), parent),
      m_sequence(main.workbench().fileType() == exptables::FileType::Sequence)
{
    setObjectName(QStringLiteral("treatmentEditor"));
    setWindowTitle(QStringLiteral("Treatments-"));
    auto *title = sectionTitle(QStringLiteral("Treatments"), 2072, this);
    auto *top = new QHBoxLayout;
    if (QLabel *picture = sectionPicture(QStringLiteral("Treatment1.jpg")))
        top->addWidget(picture);
    top->addWidget(title, 1, Qt::AlignTop);

    QStringList captions;
    for (const Caption &c : kCaptions) {
        const QString field = QLatin1String(c.field);
        if (!m_sequence && isRotationField(field))
            continue;
        m_fields << field;
        captions << text(c.number, QLatin1String(c.text));
    }
    m_grid = new QTableWidget(0, static_cast<int>(m_fields.size()), this);
    // The headings go in before the widths are set, because the width loop asks the header how
    // much room each text needs.
    m_grid->setHorizontalHeaderLabels(captions);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A heading is never cut ("Rot. Num").
    for (int c = 0; c < m_fields.size(); ++c)
        m_grid->setColumnWidth(c, std::max(factorOf(c) >= 0 ? 76 : 56,
                                           m_grid->horizontalHeader()->sectionSizeHint(c)));
    // Set after the loop, which would otherwise replace this width with that of the heading.
    m_grid->setColumnWidth(columnOf(QStringLiteral("TITLET")), 170);
    // Mouse events on cells arrive at the viewport and not at the table itself, so the filter has
    // to sit there.
    m_grid->viewport()->installEventFilter(this);

    // The list is a child of the window, not of the grid, so it can reach past the grid's edge.
    // Its position is therefore in window coordinates.
    m_pick = new QListWidget(this);
    m_pick->setStyleSheet(QStringLiteral("QListWidget { color: teal; background: white; }"));
    m_pick->setFixedSize(160, 80);
    m_pick->hide();
    m_pick->installEventFilter(this);

    auto *hint = taggedLabel(QStringLiteral("Select level for each experiment factor by clicking "
                                            "the mouse into the cell."),
                             3415, this);
    hint->setStyleSheet(QStringLiteral("color: red"));
    m_add = tagged(new QPushButton(QStringLiteral("&Add"), this), 1002);
    m_delete = tagged(new QPushButton(QStringLiteral("&Delete"), this), 1004);
    const CommandButtons buttons = makeCommandButtons(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_add->setToolTip(text(3418, QStringLiteral("Add Treatment (Ctrl + A).")));
    m_delete->setToolTip(text(3419, QStringLiteral("Delete the selected Treatment (Ctrl + D).")));
    m_ok->setToolTip(text(
        3421,
        QStringLiteral("Save the changes to the Treatments and close the screen (Ctrl + O).")));
    m_cancel->setToolTip(text(3420, QStringLiteral("Cancel all changes to the Treatments and close "
                                                   "the screen (Ctrl + N or Esc).")));
    auto *row = new QHBoxLayout;
    row->addWidget(hint, 1);
    row->addWidget(m_add);
    row->addWidget(m_delete);
    row->addLayout(buttons.layout);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
    firstfamily::LoadFormStrings(this, strings());

    connect(m_add, &QPushButton::clicked, this, &TreatmentEditor::addTreatment);
    connect(m_delete, &QPushButton::clicked, this, &TreatmentEditor::deleteTreatment);
    connect(m_ok, &QPushButton::clicked, this, &TreatmentEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &TreatmentEditor::cancel);
    connect(m_grid, &QTableWidget::cellChanged, this, &TreatmentEditor::cellEdited);
    // Reaching a factor cell by keyboard or mouse opens its list. Moves made while the grid is
    // being refilled are held back by m_filling.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!m_filling)
            openPickList(row, column);
    });
    connect(m_pick, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { picked(item->data(Qt::UserRole).toInt()); });
    addCommandKeys([this] { addTreatment(); }, [this] { deleteTreatment(); });

    refill();
    resize(760, 480);
}

int TreatmentEditor::columnOf(const QString &field) const
{
    return static_cast<int>(m_fields.indexOf(field));
}

// The result indexes t.levels and is passed on to the editors functions, so it has to follow the
// order of kTreatmentFactors. It is -1 for other columns; value() also lets a column of -1, as
// when no cell is current, end there.
int TreatmentEditor::factorOf(int column) const
{
    const QString field = m_fields.value(column);
    for (size_t f = 0; f < editors::kTreatmentFactors.size(); ++f)
        if (field == QLatin1String(editors::kTreatmentFactors[f].field))
            return static_cast<int>(f);
    return -1;
}

// 0 stands for "no row": row -1 and a row without items both give it, and addTreatment(),
// deleteTreatment() and picked() test for it before they write.
qint64 TreatmentEditor::rowidOf(int row) const
{
    const QTableWidgetItem *item = row < 0 ? nullptr : m_grid->item(row, 0);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void TreatmentEditor::selectRow(int row)
{
    m_grid->setCurrentCell(row, 0);
}

// With selectRowid 0, or a rowid no longer in the table, the last row is selected: index 4 of 5
// rows. An empty table leaves nothing selected.
void TreatmentEditor::refill(qint64 selectRowid)
{
    const QList<editors::TreatmentRow> rows = editors::loadTreatments(database());
    m_filling = true;
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    int select = rows.isEmpty() ? -1 : static_cast<int>(rows.size()) - 1;
    for (int r = 0; r < rows.size(); ++r) {
        const editors::TreatmentRow &t = rows.at(r);
        for (int c = 0; c < m_fields.size(); ++c) {
            const QString &field = m_fields.at(c);
            QString shown;
            if (field == QLatin1String("TRTNO"))
                shown = QString::number(t.trtno);
            else if (field == QLatin1String("ROTNO"))
                shown = shownNumber(t.rotno);
            else if (field == QLatin1String("ROTOPT"))
                shown = shownNumber(t.rotopt);
            else if (field == QLatin1String("CRPNO"))
                shown = shownNumber(t.crpno);
            else if (field == QLatin1String("TITLET"))
                shown = t.title;
            else
                shown = shownNumber(t.levels[static_cast<size_t>(factorOf(c))]);
            auto *item = new QTableWidgetItem(shown);
            item->setData(Qt::UserRole, t.rowid);
            // Factor cells take picks, not typing.
            if (factorOf(c) >= 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
        }
        if (t.rowid == selectRowid)
            select = r;
    }
    // Still under m_filling, so this move neither opens nor hides the pick list.
    if (select >= 0)
        m_grid->setCurrentCell(select, 0);
    m_filling = false;
}

void TreatmentEditor::openPickList(int row, int column)
{
    const int factor = factorOf(column);
    if (row < 0 || factor < 0) {
        m_pick->hide();
        return;
    }
    // Kept for picked(), because the item clicked later carries only its level.
    m_pickRowid = rowidOf(row);
    m_pickFactor = factor;
    m_pick->clear();
    for (const auto &[level, entry] : editors::factorChoices(database(), factor)) {
        auto *item = new QListWidgetItem(entry, m_pick);
        item->setData(Qt::UserRole, level);
    }
    // Under the cell: left-aligned with it, or right-aligned towards the right edge.
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, column));
    const QPoint below = m_grid->viewport()->mapTo(this, cell.bottomLeft());
    int left = below.x();
    // The last six columns start at LNRES, index 9 of 15 or index 12 of 18. There the list ends at
    // the cell's right edge and extends to the left.
    if (column >= m_fields.size() - 6)
        left = m_grid->viewport()->mapTo(this, cell.bottomRight()).x() - m_pick->width();
    // A cell ending at x = 100 would put the 160 wide list at -60; qMax moves it to 0.
    m_pick->move(qMax(0, left), below.y() + 1);
    m_pick->show();
    m_pick->raise();
}

// A refused level is reported, and the refill follows either way.
void TreatmentEditor::picked(int level)
{
    if (!m_pickRowid || m_pickFactor < 0)
        return;
    const qint64 rowid = m_pickRowid;
    // Read before the refill, which moves the current cell to column 0.
    const int column = m_grid->currentColumn();
    if (platform::Status s = editors::pickTreatmentLevel(database(), rowid, m_pickFactor, level);
        !s)
        report(s.message);
    m_filling = true;
    refill(rowid);
    // refill() cleared the flag on its way out. It is set again so that returning to the picked
    // column does not open the list once more.
    m_filling = true;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (rowidOf(r) == rowid)
            m_grid->setCurrentCell(r, column);
    m_filling = false;
}

void TreatmentEditor::cellEdited(int row, int column)
{
    if (m_filling || factorOf(column) >= 0)
        return;
    const qint64 rowid = rowidOf(row);
    const platform::Status s = editors::setTreatmentCell(database(), rowid, m_fields.at(column),
                                                         m_grid->item(row, column)->text());
    if (!s)
        report(s.message);
    // Runs after a refusal too, and then puts the stored value back in place of the typed text.
    refill(rowid);
}

void TreatmentEditor::addTreatment()
{
    m_pick->hide();
    // The current row is the one to copy. Only an empty grid may go on without one, and then
    // source is 0.
    const qint64 source = rowidOf(m_grid->currentRow());
    if (!source && m_grid->rowCount() > 0) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    qint64 added = 0;
    if (platform::Status s = editors::addTreatment(database(), source, m_sequence, &added); !s) {
        report(s.message);
        return;
    }
    refill(0);
}

void TreatmentEditor::deleteTreatment()
{
    const int row = m_grid->currentRow();
    const qint64 rowid = rowidOf(row);
    if (!rowid) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    m_pick->hide();
    // The only remaining treatment is kept, and the command ends without a message.
    if (m_grid->rowCount() <= 1)
        return;
    // For level 2 with rotation number 1 a sequence file asks "Are you sure you want to delete
    // Level 2 ,Rotation Number 1?". Only sequence files read the ROTNO cell, as other files have
    // no such column.
    const QString number = m_grid->item(row, 0)->text();
    const QString question =
        m_sequence
            ? QStringLiteral("Are you sure you want to delete Level ") + number +
                  QStringLiteral(" ,Rotation Number ") +
                  m_grid->item(row, columnOf(QStringLiteral("ROTNO")))->text() + QLatin1Char('?')
            : QStringLiteral("Are you sure you want to delete level ") + number + QLatin1Char('?');
    if (toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) != QMessageBox::Yes)
        return;
    if (platform::Status s = editors::deleteTreatment(database(), rowid); !s) {
        report(s.message);
        return;
    }
    refill(0);
}

// The edits are in the table already, so nothing is stored here. The flag is set whether or not
// anything was changed; cancel() does not set it.
void TreatmentEditor::ok()
{
    m_main.setSimControlsEdited(true);
    accept();
}

void TreatmentEditor::cancel()
{
    restoreAndFinish();
}

void TreatmentEditor::closedFromOutside()
{
    m_main.setSimControlsEdited(true);
}

bool TreatmentEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A click in a factor cell opens its list even when the cell is already current.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The press has already moved the current cell by the time the button is released, so this
        // is the cell that was clicked.
        const QModelIndex at = m_grid->currentIndex();
        if (at.isValid())
            openPickList(at.row(), at.column());
    }
    if (watched == m_pick && event->type() == QEvent::FocusOut)
        m_pick->hide();
    // Neither event is consumed here, so selection and focus go on working as usual.
    return SectionEditor::eventFilter(watched, event);
}

} // namespace ostrel::ui
