/*
 * Loads one level's rows of a table into memory, shows them as a grid and writes each accepted
 * edit straight back. The model keeps two parallel lists, rowids and values, filled together by
 * reload(); the cells are drawn from these without another query. An edit goes from the cell's
 * editor to setData(), which checks the text, updates the database row by its rowid and only then
 * the cached value. A refused entry changes neither and leaves through the refused signal, which
 * the grid turns into a message box. The constructor reads nothing, so the grid stays empty until
 * setLevel() or reload() is called.
 */
#include "quick_experiment/ui/applications_grid.h"

#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/details/details.h"

#include "platform/db/database.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace halvo::ui
{

namespace
{
bool isDate(const QString &field)
{
    return field == QLatin1String("DATE");
}
// Number is the fallback: a further text column has to be excluded here, or its entries would have
// to pass the number check in setData().
bool isNumber(const QString &field)
{
    return field != QLatin1String("DATE") && field != QLatin1String("DESCRIPTION");
}
} // namespace

ApplicationsModel::ApplicationsModel(const QSqlDatabase &db, QString table, QString levelColumn,
                                     QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_table(std::move(table)),
      m_levelColumn(std::move(levelColumn)), m_columns(std::move(columns))
{
}

// Queries again even when the level is the same, so unsaved view state such as the current cell is
// lost either way.
void ApplicationsModel::setLevel(int level)
{
    m_level = level;
    reload();
}

// A query that fails leaves an empty grid, because both lists are cleared first and the reset is
// closed in either case.
void ApplicationsModel::reload()
{
    // The reset invalidates the indexes views hold. A caller that wants to stay on the same row
    // takes its rowid before and looks it up again afterwards.
    beginResetModel();
    m_rowids.clear();
    m_values.clear();
    QStringList fields;
    for (const Column &c : m_columns)
        fields << platform::db::quoteIdentifier(c.field);
    QSqlQuery q(m_db);
    // Rows without a date come first, as the date order puts them.
    q.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 = ? ORDER BY DATE, rowid")
                  .arg(fields.join(QLatin1Char(',')), platform::db::quoteIdentifier(m_table),
                       platform::db::quoteIdentifier(m_levelColumn)));
    // Only the level can be bound; table and column names cannot be parameters in SQL, so they go
    // into the text quoted.
    q.addBindValue(m_level);
    if (q.exec()) {
        while (q.next()) {
            m_rowids << q.value(0).toLongLong();
            QVariantList row;
            // Result column 0 is the rowid, so model column i sits at i + 1: the second model
            // column, 1, is read from result column 2.
            for (int i = 0; i < m_columns.size(); ++i)
                row << q.value(i + 1);
            m_values << row;
        }
    }
    endResetModel();
}

// 0 stands for "no row", which is also what currentRowid() passes on.
qint64 ApplicationsModel::rowidAt(int row) const
{
    return row >= 0 && row < m_rowids.size() ? m_rowids[row] : 0;
}

// Gives -1 when the rowid is not among the loaded rows, for instance because it belongs to another
// level.
int ApplicationsModel::rowOf(qint64 rowid) const
{
    return int(m_rowids.indexOf(rowid));
}

int ApplicationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rowids.size());
}

int ApplicationsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Display and edit roles get the same text, so an editor opens with what the cell shows. Numbers
// are returned as text too, which gives them a plain text editor instead of a spin box.
QVariant ApplicationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = m_values[index.row()][index.column()];
    if (v.isNull())
        return QString();
    const QString &field = m_columns[index.column()].field;
    // Only the first ten characters count, so a stored "2024-05-17T00:00:00" is read as
    // 2024-05-17.
    if (isDate(field))
        return dates::shownDate(QDate::fromString(v.toString().left(10), Qt::ISODate));
    // Seven significant digits without trailing zeros: 12.50 shows as 12.5 and 0.10000000149 as
    // 0.1.
    if (isNumber(field))
        return QString::number(v.toDouble(), 'g', 7);
    return v.toString();
}

QVariant ApplicationsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_columns.size())
        return m_columns[section].header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ApplicationsModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ApplicationsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString &field = m_columns[index.column()].field;
    const QString text = value.toString();
    // Stays an invalid QVariant when a date or number is left blank, and that is bound as NULL. A
    // description is stored as typed, without trimming.
    QVariant stored;
    if (isDate(field)) {
        // A date is typed whole in the short-date pattern.
        const QString typed = text.trimmed();
        if (!typed.isEmpty()) {
            // This check has to come before readShownDate(), whose result is dereferenced without
            // a test of its own.
            if (!dates::shownDateProblem(typed).isEmpty()) {
                emit refused(QStringLiteral("Invalid entry."));
                return false;
            }
            stored = dates::readShownDate(typed)->toString(Qt::ISODate);
        }
    } else if (isNumber(field)) {
        if (!text.trimmed().isEmpty()) {
            const auto n = details::boxNumber(text);
            if (!n) {
                emit refused(QStringLiteral("Invalid entry."));
                return false;
            }
            stored = *n;
        }
    } else {
        stored = text;
    }
    QSqlQuery q(m_db);
    q.prepare(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
            .arg(platform::db::quoteIdentifier(m_table), platform::db::quoteIdentifier(field)));
    q.addBindValue(stored);
    q.addBindValue(m_rowids[index.row()]);
    if (!q.exec()) {
        const platform::db::Refusal r = platform::db::describeRefusal(q.lastError(), &db::schema());
        emit refused(r.message.isEmpty() ? QStringLiteral("Invalid entry.") : r.message);
        return false;
    }
    // The cache follows only after the database has accepted the value. The row keeps its place
    // even if its date changed; the date order is applied again at the next reload().
    m_values[index.row()][index.column()] = stored;
    emit dataChanged(index, index);
    return true;
}

PickListDelegate::PickListDelegate(QStringList items, QObject *parent)
    : QStyledItemDelegate(parent), m_items(std::move(items))
{
}

QWidget *PickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("pickList"));
    list->setEditable(false);
    list->addItems(m_items);
    QFont f = list->font();
    f.setBold(true);
    list->setFont(f);
    return list;
}

void PickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *list = static_cast<QComboBox *>(editor);
    // A stored text that is not among the items gives -1, so the list opens with nothing chosen.
    list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString()));
}

void PickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *list = static_cast<QComboBox *>(editor);
    // With nothing chosen the model is left alone, so a stored description missing from the list
    // survives opening and closing the editor.
    if (list->currentIndex() >= 0)
        model->setData(index, list->currentText(), Qt::EditRole);
}

// Takes over the model, since setModel() alone does not make the view its owner. The model's
// column 1 must be the description, because the pick list is attached to that position.
ApplicationsGrid::ApplicationsGrid(ApplicationsModel *model, QStringList descriptions,
                                   QWidget *parent)
    : QTableView(parent), m_model(model)
{
    model->setParent(this);
    // Must precede the width loop below, as the header has no sections to measure before it has a
    // model.
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
    // Each column at least as wide as its heading (the date heading carries its pattern), so no
    // heading is cut; the last one takes what room is left.
    for (int column = 0; column + 1 < model->columnCount(); ++column)
        setColumnWidth(column,
                       std::max(columnWidth(column), horizontalHeader()->sectionSizeHint(column)));
    setItemDelegateForColumn(1, new PickListDelegate(std::move(descriptions), this));
    connect(model, &ApplicationsModel::refused, this, [this](const QString &message) {
        // One report per refused entry, until the user clicks in the grid again.
        if (m_errorShown)
            return;
        // Raised before the box opens: the box runs its own event loop, and a refusal arriving
        // meanwhile must not stack a second one.
        m_errorShown = true;
        selectRow(currentIndex().row());
        toolcommon::messageBox(this, QMessageBox::Warning, message);
    });
}

qint64 ApplicationsGrid::currentRowid() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? m_model->rowidAt(i.row()) : 0;
}

void ApplicationsGrid::selectRowid(qint64 rowid)
{
    const int row = m_model->rowOf(rowid);
    if (row >= 0) {
        setCurrentIndex(m_model->index(row, 0));
        selectRow(row);
    }
}

void ApplicationsGrid::mousePressEvent(QMouseEvent *event)
{
    // Lowered before the base class handles the click, because moving to another cell can commit
    // the open editor, and a refusal from that commit is to be reported.
    m_errorShown = false;
    QTableView::mousePressEvent(event);
}

} // namespace halvo::ui
