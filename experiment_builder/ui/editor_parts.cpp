#include "editor_parts.h"

#include "message_box.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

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

QTableWidget *makeLevelList(QWidget *parent)
{
    auto *list = new QTableWidget(0, 2, parent);
    auto *level = new QTableWidgetItem(QStringLiteral("Level"));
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
    list->setMaximumHeight(140);
    return list;
}

void fillLevelList(QTableWidget *list, const QList<QPair<int, QString>> &levels)
{
    const QSignalBlocker block(list);
    list->clearContents();
    list->setRowCount(static_cast<int>(levels.size()));
    for (int r = 0; r < levels.size(); ++r) {
        auto *level = new QTableWidgetItem(QString::number(levels.at(r).first));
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

int rowOfLevel(const QTableWidget *list, int level)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (levelOfRow(list, r) == level)
            return r;
    return -1;
}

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
    grid->horizontalHeader()->setMinimumHeight(grid->fontMetrics().height() * 3 + 8);
    grid->verticalHeader()->hide();
    return grid;
}

void fillLayerGrid(QTableWidget *grid, const QList<QPair<qint64, QVariantList>> &rows,
                   qint64 selectRowid)
{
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

void showCode(QComboBox *list, const QString &code)
{
    int at = list->findData(code, Qt::UserRole, Qt::MatchFixedString);
    if (at < 0 && !code.trimmed().isEmpty()) {
        list->addItem(code, code);
        at = list->count() - 1;
    }
    list->setCurrentIndex(at < 0 ? 0 : at);
}

QString shownValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (ok && value.typeId() != QMetaType::QString)
        return QString::number(d, 'g', 15);
    return value.toString();
}

int dateTextLength(const QString &pattern)
{
    qsizetype longest = 10;
    for (int month = 1; month <= 12; ++month)
        longest = qMax(longest, QDate(2000, month, 28).toString(pattern).size());
    return static_cast<int>(longest);
}

bool askDeleteLevel(QWidget *parent, int level)
{
    return toolcommon::messageBox(parent, QMessageBox::Question,
                                  QStringLiteral("Are you sure you want to delete level ") +
                                      QString::number(level) + QLatin1Char('?'),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool askDiscard(QWidget *parent)
{
    return toolcommon::messageBox(parent, QMessageBox::Warning,
                                  QStringLiteral("New data will not be saved."),
                                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace ostrel::ui
