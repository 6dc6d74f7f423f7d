#pragma once
// The widgets the window's pages are built of: read-only lists (with a ticking first column
// where the page turns ticked rows into levels), named buttons and number boxes.
#include <QStringList>
#include <functional>

class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace castiv::ui
{

// A read-only list of whole rows. With `checks`, the first column's header toggles every box:
// all off when any is on, else all on.
QTableWidget *makeList(const QString &name, const QStringList &headers, bool checks = false);
// Appends a row; with `check`, its first cell carries an unticked box.
void addListRow(QTableWidget *list, const QStringList &cells, bool check = false);
// The texts of the rows whose first cell is ticked, each made by `text` from the row number.
QStringList tickedRows(QTableWidget *list, const std::function<QString(int)> &text);

QPushButton *makeButton(const QString &text, const QString &name);
// Numbers shown and typed with '.' whatever the user's locale.
QDoubleSpinBox *makeNumberBox(const QString &name, double min, double max, double step,
                              int decimals, double value);
QSpinBox *makeWholeBox(const QString &name, int min, int max, int value);

} // namespace castiv::ui
