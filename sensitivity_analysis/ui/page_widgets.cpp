/*
 * Builds plain Qt widgets and hands them back without a parent, so the caller must put them in a
 * layout or give them an owner. Lists start with no rows and grow through addListRow. The tick
 * boxes it puts in column 0 are the state that the header click set up in makeList flips and that
 * tickedRows later reads.
 */
#include "sensitivity_analysis/ui/page_widgets.h"

#include "platform/numbers.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace castiv::ui
{

QTableWidget *makeList(const QString &name, const QStringList &headers, bool checks)
{
    auto *t = new QTableWidget(0, int(headers.size()));
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    // The table is also the connection's context object, so the handler is dropped with it and
    // never runs on a destroyed table.
    if (checks) {
        // The first column's header toggles every box: all off when any is on, else all on.
        QObject::connect(t->horizontalHeader(), &QHeaderView::sectionClicked, t, [t](int col) {
            if (col != 0)
                return;
            bool any = false;
            // Rows need an item in column 0, which addListRow creates from a non-empty list of
            // cells; tickedRows relies on the same.
            for (int r = 0; r < t->rowCount(); ++r)
                any = any || t->item(r, 0)->checkState() == Qt::Checked;
            for (int r = 0; r < t->rowCount(); ++r)
                t->item(r, 0)->setCheckState(any ? Qt::Unchecked : Qt::Checked);
        });
    }
    return t;
}

void addListRow(QTableWidget *t, const QStringList &cells, bool check)
{
    const int r = t->rowCount();
    t->insertRow(r);
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        if (check && c == 0) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        // The table takes ownership of the item.
        t->setItem(r, c, item);
    }
}

QPushButton *makeButton(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

QDoubleSpinBox *makeNumberBox(const QString &name, double min, double max, double step,
                              int decimals, double value)
{
    auto *s = new QDoubleSpinBox;
    s->setObjectName(name);
    s->setLocale(platform::numberLocale());
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setDecimals(decimals);
    // The value goes in last because setValue clamps to the range and rounds to the decimals in
    // force: set first, 150 would be cut to Qt's default maximum of 99.99.
    s->setValue(value);
    return s;
}

QSpinBox *makeWholeBox(const QString &name, int min, int max, int value)
{
    auto *s = new QSpinBox;
    s->setObjectName(name);
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QStringList tickedRows(QTableWidget *list, const std::function<QString(int)> &text)
{
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->checkState() == Qt::Checked)
            out << text(r);
    return out;
}

} // namespace castiv::ui
