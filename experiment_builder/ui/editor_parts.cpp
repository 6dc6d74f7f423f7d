/*
 * Makes the widgets the section editors share, such as labels, buttons, level lists, layer grids
 * and number boxes, and asks their common questions. The make functions parent the widgets to the
 * caller's window, while layouts handed back in a struct still have to be placed by the caller.
 * Lists and grids keep the key of a row, a level number or a rowid, in the user data of its cells:
 * the fill functions write it and the lookup functions read it back from column 0, with 0 for no
 * row. NumberBoxes ties line edits to a validator and stores a value when its box is left.
 */
#include "experiment_builder/ui/editor_parts.h"

#include "experiment_builder/ui/strings.h"
#include "tool_common/ui/message_box.h"

#include "tool_common/firstfamily/box_validator.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrel::ui
{

QLabel *taggedLabel(const QString &text, int number, QWidget *parent)
{
    return tagged(new QLabel(text, parent), number);
}

QLabel *sectionTitle(const QString &text, int number, QWidget *parent)
{
    auto *title = taggedLabel(text, number, parent);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    return title;
}

QLabel *makeLevelLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont big = label->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    label->setFont(big);
    return label;
}

// Level 3 reads "Level 3" when the string table keeps the default word.
QString levelCaption(int level)
{
    return text(5104, QStringLiteral("Level")) + QLatin1Char(' ') + QString::number(level);
}

// The stretch keeps both buttons at the top of the column. The layout has no parent until the
// caller adds it to one.
LevelButtons makeLevelButtons(QWidget *parent)
{
    LevelButtons buttons{tagged(new QPushButton(QStringLiteral("&Add"), parent), 5130),
                         tagged(new QPushButton(QStringLiteral("&Delete"), parent), 5131),
                         new QVBoxLayout};
    buttons.layout->addWidget(buttons.add);
    buttons.layout->addWidget(buttons.remove);
    buttons.layout->addStretch();
    return buttons;
}

QPushButton *makeNextButton(QWidget *parent)
{
    auto *next = tagged(new QPushButton(QStringLiteral("N&ext >"), parent), 3090);
    next->setStyleSheet(QStringLiteral("border: 2px solid red; padding: 4px 12px;"));
    return next;
}

// Without withNext the next member is null, so callers have to test it before use.
CommandButtons makeCommandButtons(QWidget *parent, bool withNext)
{
    CommandButtons buttons{tagged(new QPushButton(QStringLiteral("&OK"), parent), 1001),
                           new QPushButton(QStringLiteral("Cancel"), parent),
                           withNext ? makeNextButton(parent) : nullptr, new QHBoxLayout};
    buttons.layout->addStretch();
    buttons.layout->addWidget(buttons.ok);
    if (buttons.next)
        buttons.layout->addWidget(buttons.next);
    buttons.layout->addWidget(buttons.cancel);
    return buttons;
}

// The validator is a child of owner and is deleted with it. A refused box turns red and stays so
// until something resets its style, as clearRedOnEdit and NumberBoxes::show do.
firstfamily::BoxValidator *makeBoxValidator(QWidget *owner, QPushButton *cancel)
{
    auto *validator = new firstfamily::BoxValidator(owner);
    validator->addCancelButton(cancel);
    QObject::connect(
        validator, &firstfamily::BoxValidator::refused, owner,
        [](QLineEdit *box, const QString &) { box->setStyleSheet(QStringLiteral("color: red")); });
    return validator;
}

// textEdited comes only from typing. Code that calls setText has to clear the red itself.
void clearRedOnEdit(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setStyleSheet(QString()); });
}

// The validator is used but not owned, and has to live as long as the boxes are in use.
NumberBoxes::NumberBoxes(firstfamily::BoxValidator *validator, Check check, Store store)
    : m_validator(validator), m_check(std::move(check)), m_store(std::move(store))
{
}

// The line edits belong to their parent and can outlive this object. Their editingFinished slots
// call into it, so they are cut off here.
NumberBoxes::~NumberBoxes()
{
    for (const QMetaObject::Connection &c : m_connections)
        QObject::disconnect(c);
}

// The column name is the key under which the box is shown, checked and stored. The blank text is
// what the box gets when it is left empty.
QLineEdit *NumberBoxes::add(const QString &column, const QString &caption, int number,
                            int maxLength, QFormLayout *form, QWidget *parent, const QString &blank)
{
    m_blanks.insert(column, blank);
    auto *box = new QLineEdit(parent);
    box->setObjectName(column);
    box->setMaxLength(maxLength);
    // Wide enough for the longest number the box takes, however narrow its form is laid out.
    const int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // Measured in zeros, from one to eight of them: a maximum length of 5 gives room for five
    // digits, one of 12 for eight.
    box->setMinimumWidth(
        box->fontMetrics().horizontalAdvance(QString(qBound(1, maxLength, 8), QLatin1Char('0'))) +
        frame + 6);
    m_boxes.insert(column, box);
    form->addRow(taggedLabel(caption, number, parent), box);
    // One check function serves all the boxes, so the column is passed along with the text.
    m_validator->addBox(box, [this, column](const QString &t) { return m_check(column, t); });
    m_connections << QObject::connect(box, &QLineEdit::editingFinished, box,
                                      [this, column] { left(column); });
    clearRedOnEdit(box);
    return box;
}

// A column missing from values gives an empty box. setText also clears the modified mark, so
// storeEdited does not write back what was only shown.
void NumberBoxes::show(const QHash<QString, QVariant> &values)
{
    m_showing = true;
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it) {
        it.value()->setText(shownValue(values.value(it.key())));
        it.value()->setStyleSheet(QString());
    }
    m_showing = false;
}

// Stores one box, either because it was left or because storeEdited asks for it.
void NumberBoxes::left(const QString &column)
{
    QLineEdit *box = m_boxes.value(column);
    // Refused text is not stored, and the box keeps it along with its modified mark.
    if (m_showing || !m_validator->refusal(box).isEmpty())
        return;
    if (box->text().trimmed().isEmpty())
        box->setText(m_blanks.value(column));
    // Cleared before storing, so a later storeEdited does not store the same value again.
    box->setModified(false);
    // Text that gives no number is stored as -99. An emptied box whose blank text is "0" therefore
    // stores 0, not -99.
    m_store(column, firstfamily::readNumber(box->text()).value_or(-99));
}

// Catches boxes that were typed in but have not been left yet, for instance when a command key is
// pressed.
void NumberBoxes::storeEdited()
{
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        if (it.value()->isModified())
            left(it.key());
}

QTableWidget *makeLevelList(QWidget *parent)
{
    auto *list = new QTableWidget(0, 2, parent);
    list->setObjectName(QStringLiteral("levelList"));
    auto *level = new QTableWidgetItem(QStringLiteral("Level"));
    // The heading's string number, the same 5104 that levelCaption looks up.
    level->setData(Qt::UserRole, 5104);
    auto *description = new QTableWidgetItem(QStringLiteral("Description"));
    description->setData(Qt::UserRole, 5132);
    list->setHorizontalHeaderItem(0, level);
    list->setHorizontalHeaderItem(1, description);
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    list->setColumnWidth(0, 56);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Three rows below the heading always show, however tight the window.
    const int threeRows = list->horizontalHeader()->sizeHint().height() +
                          3 * list->verticalHeader()->defaultSectionSize() + 2 * list->frameWidth();
    list->setMinimumHeight(threeRows);
    // The maximum must not fall below the minimum. A heading of 24, three rows of 30 and a frame
    // of 2 need 116, so 140 holds; rows of 40 need 146, and both limits become 146.
    list->setMaximumHeight(qMax(140, threeRows));
    return list;
}

// Widens each column to its longest word, then makes the header tall enough for the captions
// wrapped at those widths. Columns are never made narrower.
void fitHeadings(QTableWidget *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics fm(header->font());
    // The margins on both sides, and room for the bold face of the current column's heading.
    const int margins =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    // Starting from the present minimum means a repeated call cannot lower the header.
    int height = header->minimumHeight();
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem *item = grid->horizontalHeaderItem(c);
        const QString caption = item ? item->text() : QString();
        int widest = 0;
        // A caption can wrap at its spaces, so only its longest single word sets the width.
        for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, fm.horizontalAdvance(word));
        const int width = qMax(grid->columnWidth(c), widest + margins);
        grid->setColumnWidth(c, width);
        // The height of 10000 only leaves the text room to wrap; the rectangle that comes back has
        // the height really needed.
        const QRect lines = fm.boundingRect(QRect(0, 0, width - margins, 10000),
                                            Qt::TextWordWrap | Qt::AlignCenter, caption);
        height = qMax(height, lines.height() + margins);
    }
    header->setMinimumHeight(height);
}

// Signals are blocked, so filling does not look like editing. No row is selected here; that is
// left to the caller.
void fillLevelList(QTableWidget *list, const QList<QPair<int, QString>> &levels)
{
    const QSignalBlocker block(list);
    list->clearContents();
    list->setRowCount(static_cast<int>(levels.size()));
    for (int r = 0; r < levels.size(); ++r) {
        auto *level = new QTableWidgetItem(QString::number(levels.at(r).first));
        // Kept beside the text because the user can overtype the text, and the old number is then
        // still known.
        level->setData(Qt::UserRole, levels.at(r).first);
        list->setItem(r, 0, level);
        list->setItem(r, 1, new QTableWidgetItem(levels.at(r).second));
    }
}

int levelOfRow(const QTableWidget *list, int row)
{
    const QTableWidgetItem *item = row < 0 ? nullptr : list->item(row, 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Gives -1 for a level that is not in the list.
int rowOfLevel(const QTableWidget *list, int level)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (levelOfRow(list, r) == level)
            return r;
    return -1;
}

// Caption c gets string number firstNumber + c, so the captions' numbers must follow one another:
// from 100, three captions take 100 to 102.
QTableWidget *makeLayerGrid(const QStringList &captions, int firstNumber, QWidget *parent)
{
    auto *grid = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    for (int c = 0; c < captions.size(); ++c) {
        auto *header = new QTableWidgetItem(captions.at(c));
        header->setData(Qt::UserRole, firstNumber + c);
        header->setData(Qt::TextAlignmentRole,
                        static_cast<int>(Qt::AlignCenter) | Qt::TextWordWrap);
        grid->setHorizontalHeaderItem(c, header);
    }
    // Room for three lines of a wrapped caption: a font 16 high gives 56.
    const int heading = grid->fontMetrics().height() * 3 + 8;
    grid->horizontalHeader()->setMinimumHeight(heading);
    grid->verticalHeader()->hide();
    // Rows as tall as their text needs, and five of them below the heading always show: a
    // profile's usual layers are seen without scrolling.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    // The scroll bar's height is included so that it does not cover the fifth row when it appears.
    grid->setMinimumHeight(heading + 5 * grid->verticalHeader()->defaultSectionSize() +
                           2 * grid->frameWidth() +
                           grid->horizontalScrollBar()->sizeHint().height());
    return grid;
}

// Values beyond the last column are dropped. The row with selectRowid becomes current, or the
// first row when it is not found.
void fillLayerGrid(QTableWidget *grid, const QList<QPair<qint64, QVariantList>> &rows,
                   qint64 selectRowid)
{
    // Lasts to the end of the function, so the grid does not signal the new current cell either.
    // Callers that depend on the current row have to act on it themselves.
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows.size()));
    int select = rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &values = rows.at(r).second;
        for (int c = 0; c < values.size() && c < grid->columnCount(); ++c) {
            auto *item = new QTableWidgetItem(shownValue(values.at(c)));
            item->setData(Qt::UserRole, rows.at(r).first);
            grid->setItem(r, c, item);
        }
        if (rows.at(r).first == selectRowid)
            select = r;
    }
    if (select >= 0)
        grid->setCurrentCell(select, 0);
}

qint64 currentRowid(const QTableWidget *grid)
{
    const QTableWidgetItem *item =
        grid->currentRow() < 0 ? nullptr : grid->item(grid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

LayerPanel makeLayerPanel(const QStringList &captions, int firstNumber, QWidget *parent)
{
    LayerPanel panel{makeLayerGrid(captions, firstNumber, parent),
                     tagged(new QPushButton(QStringLiteral("Add &Layer"), parent), 5169),
                     tagged(new QPushButton(QStringLiteral("Delete La&yer"), parent), 5170),
                     new QHBoxLayout};
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(panel.add);
    buttons->addWidget(panel.remove);
    buttons->addStretch();
    panel.layout->addWidget(panel.grid, 1);
    panel.layout->addLayout(buttons);
    return panel;
}

// Deletes nothing itself: it gives the rowid of the layer to delete, or 0 when there is none, when
// its depth is no number, when it is the last layer, or when the user declines.
qint64 confirmDeleteLayer(QWidget *parent, const QTableWidget *grid, bool roundDepth)
{
    const qint64 rowid = currentRowid(grid);
    const QString depth = rowid ? grid->item(grid->currentRow(), 0)->text().trimmed() : QString();
    const std::optional<double> value = firstfamily::readNumber(depth);
    if (!rowid || !value) {
        toolcommon::messageBox(parent, QMessageBox::Critical,
                               text(5172, QStringLiteral("Depth is not valid.")));
        return 0;
    }
    if (grid->rowCount() == 1)
        return 0; // a level keeps at least one layer
    // Rounding affects only the question, where 29.6 is shown as 30. The layer itself is
    // identified by its rowid.
    const QString shown = roundDepth ? QString::number(qRound(*value)) : depth;
    if (!toolcommon::askLosingWork(
            parent,
            text(5171, QStringLiteral("Are you sure you want to delete a layer with depth")) +
                QLatin1Char(' ') + shown + QLatin1Char('?')))
        return 0;
    return rowid;
}

// Selects the entry for a code, ignoring case. A code the list lacks is added as an entry, so that
// showing a record does not change it; a blank one that is not found selects the first entry.
void showCode(QComboBox *list, const QString &code)
{
    int at = list->findData(code, Qt::UserRole, Qt::MatchFixedString);
    if (at < 0 && !code.trimmed().isEmpty()) {
        list->addItem(code, code);
        at = list->count() - 1;
    }
    list->setCurrentIndex(at < 0 ? 0 : at);
}

// Fifteen significant digits hide the noise of binary fractions: 0.30000000000000004 is shown as
// 0.3, and 12.50 as 12.5. Null gives an empty text.
QString shownValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    // A string of digits converts to a number as well. Testing the type keeps a text such as "007"
    // from being shown as 7.
    if (ok && value.typeId() != QMetaType::QString)
        return QString::number(d, 'g', 15);
    return value.toString();
}

// Month names differ in length, so each month is tried with a two-digit day. "d MMMM yyyy" gives
// 17, from "28 September 2000"; shorter patterns still give 10.
int dateTextLength(const QString &pattern)
{
    qsizetype longest = 10;
    for (int month = 1; month <= 12; ++month)
        longest = qMax(longest, QDate(2000, month, 28).toString(pattern).size());
    return static_cast<int>(longest);
}

// No is the default button, so pressing Enter at once deletes nothing.
bool askDeleteLevel(QWidget *parent, int level)
{
    return toolcommon::messageBox(parent, QMessageBox::Question,
                                  QStringLiteral("Are you sure you want to delete level ") +
                                      QString::number(level) + QLatin1Char('?'),
                                  QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) == QMessageBox::Yes;
}

// Tries the crop's own picture first, MZ2.jpg for the code MZ, then Green.jpg. If neither can be
// loaded, the label keeps what it showed before.
void showCropPicture(QLabel *picture, const QString &programFolder, const QString &cropCode)
{
    const QDir folder(programFolder);
    for (const QString &name :
         {cropCode.trimmed() + QStringLiteral("2.jpg"), QStringLiteral("Green.jpg")}) {
        const QPixmap pixmap(folder.filePath(name));
        if (!pixmap.isNull()) {
            picture->setPixmap(pixmap);
            // Records which of the two files is on show, since a pixmap does not keep its file
            // name.
            picture->setProperty("pictureFile", name);
            return;
        }
    }
}

// True only for OK, meaning that the new data may be dropped.
bool askDiscard(QWidget *parent)
{
    return toolcommon::messageBox(parent, QMessageBox::Warning,
                                  QStringLiteral("New data will not be saved."),
                                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace ostrel::ui
