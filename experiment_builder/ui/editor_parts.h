#pragma once
// Pieces every section editor window is built from: the section title, the level list with its
// Level and Description columns, code lists that show a stored code, numbers as boxes show
// them, and the editors' common questions.
#include "tool_common/firstfamily/string_table.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLabel;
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

// The level list: "Level" and "Description"; each level cell keeps its number in Qt::UserRole.
QTableWidget *makeLevelList(QWidget *parent);
void fillLevelList(QTableWidget *list, const QList<QPair<int, QString>> &levels);
// The level of a row (0 when there is none).
int levelOfRow(const QTableWidget *list, int row);
int rowOfLevel(const QTableWidget *list, int level);

// A layer grid: one column per caption, the captions wrapped over three lines, their text
// numbers counting up from `firstNumber`. Each cell keeps its row's rowid in Qt::UserRole.
QTableWidget *makeLayerGrid(const QStringList &captions, int firstNumber, QWidget *parent);
// Fills a layer grid with rows of values and makes the row of `selectRowid` (else the first)
// current.
void fillLayerGrid(QTableWidget *grid, const QList<QPair<qint64, QVariantList>> &rows,
                   qint64 selectRowid);
// The rowid of the grid's current row (0 when there is none).
qint64 currentRowid(const QTableWidget *grid);

// Shows a stored code in a list whose items carry their codes; a code the list lacks is shown
// as the code itself, never cleared by showing it.
void showCode(QComboBox *list, const QString &code);
// A stored value as a box shows it: numbers without trailing zeros, Null as empty.
QString shownValue(const QVariant &value);

// The most characters a date in `pattern` takes (at least 10), the length a date box allows.
int dateTextLength(const QString &pattern);

// "Are you sure you want to delete level N?" (Yes/No); true for Yes.
bool askDeleteLevel(QWidget *parent, int level);
// Esc: "New data will not be saved." (OK/Cancel); true for OK.
bool askDiscard(QWidget *parent);

} // namespace ostrel::ui
