#pragma once
// Pieces every section editor window is built from: the section title, the level list with its
// Level and Description columns, code lists that show a stored code, numbers as boxes show
// them, and the editors' common questions.
#include "tool_common/firstfamily/string_table.h"

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace firstfamily
{
class BoxValidator;
}

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QTableWidget;
class QWidget;

namespace ostrel::ui
{

// Gives a control the number of its text in the string table.
template <typename W> W *tagged(W *widget, int number)
{
    widget->setProperty(firstfamily::kTagProperty, number);
    return widget;
}
QLabel *taggedLabel(const QString &text, int number, QWidget *parent);
// The section's name in a large bold font.
QLabel *sectionTitle(const QString &text, int number, QWidget *parent);

// Shows a crop's picture from the program folder in `picture`: "<code>2.jpg", else "Green.jpg";
// when neither exists the label keeps what it shows.
void showCropPicture(QLabel *picture, const QString &programFolder, const QString &cropCode);

// The "Level N" caption beside a section's pages, in a large font.
QLabel *makeLevelLabel(QWidget *parent);
QString levelCaption(int level);

// A section's "&Add" and "&Delete" level buttons, one above the other.
struct LevelButtons {
    QPushButton *add;
    QPushButton *remove;
    QVBoxLayout *layout;
};
LevelButtons makeLevelButtons(QWidget *parent);

// The wizard's "N&ext >" button, framed in red.
QPushButton *makeNextButton(QWidget *parent);

// The row of "&OK", the wizard's Next (when asked for) and "Cancel", at the right.
struct CommandButtons {
    QPushButton *ok;
    QPushButton *cancel;
    QPushButton *next; // null without Next
    QHBoxLayout *layout;
};
CommandButtons makeCommandButtons(QWidget *parent, bool withNext = false);

// The box checks of an editor: a refused box turns red (until it is edited again); leaving a
// box for `cancel` checks nothing.
firstfamily::BoxValidator *makeBoxValidator(QWidget *owner, QPushButton *cancel);
// Editing a box gives it its normal colour again.
void clearRedOnEdit(QLineEdit *box);

// Number boxes bound to columns of the shown level: each is checked when left (red and the
// message when refused), a blank box becomes "-99", and a passing value is stored at once.
class NumberBoxes
{
public:
    using Check = std::function<QString(const QString &column, const QString &text)>;
    using Store = std::function<void(const QString &column, const QVariant &value)>;
    NumberBoxes(firstfamily::BoxValidator *validator, Check check, Store store);
    // The boxes may outlive this while their window is torn down: they stop calling it.
    ~NumberBoxes();
    NumberBoxes(const NumberBoxes &) = delete;
    NumberBoxes &operator=(const NumberBoxes &) = delete;

    // A box of `column`, as a row of `form` under its caption (text `number`); left empty it
    // becomes `blank`.
    QLineEdit *add(const QString &column, const QString &caption, int number, int maxLength,
                   QFormLayout *form, QWidget *parent,
                   const QString &blank = QStringLiteral("-99"));
    QLineEdit *box(const QString &column) const { return m_boxes.value(column); }
    // Shows a level's values (numbers without trailing zeros, Null as empty).
    void show(const QHash<QString, QVariant> &values);
    // Stores every box edited since it was shown or stored, as leaving it would: OK's first
    // step, since a box can lose the focus without hearing of it (the focus moved while its
    // window was inactive, after a refusal's message), and what a box shows at OK is what
    // counts. Boxes the user did not edit are left alone.
    void storeEdited();

private:
    void left(const QString &column);

    firstfamily::BoxValidator *m_validator;
    Check m_check;
    Store m_store;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QString> m_blanks;
    QList<QMetaObject::Connection> m_connections;
    bool m_showing = false;
};

// The level list: "Level" and "Description"; each level cell keeps its number in Qt::UserRole.
QTableWidget *makeLevelList(QWidget *parent);
void fillLevelList(QTableWidget *list, const QList<QPair<int, QString>> &levels);
// The rows of a level list from levels that carry a `level` and a `name`.
template <typename Level> QList<QPair<int, QString>> levelRows(const QList<Level> &levels)
{
    QList<QPair<int, QString>> rows;
    for (const Level &l : levels)
        rows.append({l.level, l.name});
    return rows;
}
// The level of a row (0 when there is none).
int levelOfRow(const QTableWidget *list, int row);
int rowOfLevel(const QTableWidget *list, int level);

// Widens each column of a grid to its heading's longest word and makes the heading row high
// enough for the wrapped lines, so no heading is cut; a column keeps a larger width it has.
void fitHeadings(QTableWidget *grid);

// A layer grid: one column per caption, the captions wrapped over three lines, their text
// numbers counting up from `firstNumber`. Each cell keeps its row's rowid in Qt::UserRole.
QTableWidget *makeLayerGrid(const QStringList &captions, int firstNumber, QWidget *parent);
// Fills a layer grid with rows of values and makes the row of `selectRowid` (else the first)
// current.
void fillLayerGrid(QTableWidget *grid, const QList<QPair<qint64, QVariantList>> &rows,
                   qint64 selectRowid);
// The rowid of the grid's current row (0 when there is none).
qint64 currentRowid(const QTableWidget *grid);
// The rows of a layer grid from layers that carry a `rowid` and their `values`.
template <typename Layer> QList<QPair<qint64, QVariantList>> layerRows(const QList<Layer> &layers)
{
    QList<QPair<qint64, QVariantList>> rows;
    for (const Layer &layer : layers)
        rows.append({layer.rowid, QVariantList(layer.values.begin(), layer.values.end())});
    return rows;
}

// A layer grid with its "Add &Layer" and "Delete La&yer" buttons at its right.
struct LayerPanel {
    QTableWidget *grid;
    QPushButton *add;
    QPushButton *remove;
    QHBoxLayout *layout;
};
LayerPanel makeLayerPanel(const QStringList &captions, int firstNumber, QWidget *parent);
// Delete Layer's checks and question on the grid's current row: its rowid when the layer may
// go, else 0 ("Depth is not valid." for a row without a numeric depth; a level's last layer
// stays without a word). `roundDepth`: the question shows the depth rounded to whole cm.
qint64 confirmDeleteLayer(QWidget *parent, const QTableWidget *grid, bool roundDepth);

// Shows a stored code in a list whose items carry their codes; a code the list lacks is shown
// as the code itself, never cleared by showing it.
void showCode(QComboBox *list, const QString &code);
// A stored value as a box shows it: numbers without trailing zeros, Null as empty.
QString shownValue(const QVariant &value);

// The most characters a date in `pattern` takes (at least 10), the length a date box allows.
int dateTextLength(const QString &pattern);

// "Are you sure you want to delete level N?" (Yes/No, Enter answers No); true for Yes.
bool askDeleteLevel(QWidget *parent, int level);
// Esc: "New data will not be saved." (OK/Cancel); true for OK.
bool askDiscard(QWidget *parent);

} // namespace ostrel::ui
