/*
 * Serves and edits the SoilLayers rows of one profile, with a table model that caches what it read
 * and a view that feeds it edits. An edit passes from the editor to setData, which either writes
 * it at once or keeps it in a one-row buffer laid over the cache. The view commits that buffer
 * when the current row changes, and its owner can commit or drop it explicitly. A write changes
 * the cache only after the database has accepted it, while reload replaces the cache and discards
 * the buffer.
 */
#include "soil_builder/ui/layer_grid.h"

#include "platform/db/database.h"
#include "platform/rounding.h"
#include "soil_builder/core/pages/site_rules.h"
#include "tool_common/firstfamily/messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSqlQuery>

namespace druma::ui
{

LayerTableModel::LayerTableModel(const QSqlDatabase &db, const QString &profileId,
                                 const QStringList &columns, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_profileId(profileId), m_columns(columns)
{
    reload();
}

// Commit first if buffered edits matter, since they are thrown away here. m_edited is kept: it
// goes by rowid, so the marks still fit when sorting has moved a row.
void LayerTableModel::reload()
{
    beginResetModel();
    m_pending.clear();
    m_pendingRow = -1;
    m_rowids.clear();
    m_values.clear();
    QStringList quoted;
    for (const QString &c : m_columns)
        quoted << platform::db::quoteIdentifier(c);
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT rowid, %1 FROM SoilLayers WHERE ID_SOIL = ? ORDER BY SLB")
                  .arg(quoted.join(QLatin1Char(','))));
    q.addBindValue(m_profileId);
    if (q.exec())
        while (q.next()) {
            m_rowids << q.value(0).toLongLong();
            QVariantList row;
            for (int c = 0; c < m_columns.size(); ++c)
                row << q.value(c + 1);
            m_values << row;
        }
    endResetModel();
}

int LayerTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rowids.size());
}

int LayerTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant LayerTableModel::stored(int row, int column) const
{
    if (row == m_pendingRow && m_pending.contains(column))
        return m_pending[column];
    return m_values[row][column];
}

QString LayerTableModel::text(int row, int column) const
{
    const QVariant v = stored(row, column);
    if (v.isNull())
        return QString();
    if (m_text.contains(column))
        return v.toString();
    return QString::fromStdString(platform::numberText(v.toDouble(), true));
}

QVariant LayerTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row(), index.column());
}

// values must hold at least one column, or the SET list would be empty. The map's order fixes both
// names and binds: for columns 2 and 3 of the layer page, SLCL is set before SLSI, and the rowid
// is bound last.
bool LayerTableModel::write(int row, const QMap<int, QVariant> &values)
{
    QStringList sets;
    QVariantList binds;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << platform::db::quoteIdentifier(m_columns[it.key()]) + QStringLiteral(" = ?");
        binds << it.value();
    }
    binds << m_rowids[row];
    if (!platform::db::exec(
             m_db, QStringLiteral("UPDATE SoilLayers SET %1 WHERE rowid = ?").arg(sets.join(", ")),
             binds)
             .ok)
        return false;
    for (auto it = values.begin(); it != values.end(); ++it)
        m_values[row][it.key()] = it.value();
    return true;
}

bool LayerTableModel::store(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= rowCount())
        return false;
    // A buffered value left here would hide the one stored and overwrite it at the next commit.
    if (row == m_pendingRow)
        m_pending.remove(column);
    QVariant v = value;
    // A number that cannot be read becomes -99 here without a message, unlike in setData; null
    // passes through unchanged.
    if (!m_text.contains(column) && !v.isNull())
        v = pages::wholeNumber(value.toString()).value_or(-99);
    if (!write(row, {{column, v}}))
        return false;
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

bool LayerTableModel::edited(int row, int column) const
{
    return row >= 0 && row < rowCount() && m_edited.contains({m_rowids[row], column});
}

bool LayerTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || m_readOnly.contains(index.column()))
        return false;
    const QString t = value.toString().trimmed();
    QVariant v = t;
    // In a number column, clearing the cell gives -99, while text that wholeNumber rejects is
    // refused and the cell keeps its value. A text column takes the trimmed text as it is, even
    // empty.
    if (!m_text.contains(index.column())) {
        const auto number = t.isEmpty() ? std::optional<double>(-99) : pages::wholeNumber(t);
        if (!number) {
            firstfamily::showMessage(nullptr, QString::fromLatin1(firstfamily::kInvalidEntry));
            emit refused();
            return false;
        }
        v = *number;
    }
    if (m_buffered) {
        // The buffer holds one row only. If row 2 is pending and row 4 is edited, row 2 is written
        // first, and when that fails the edit of row 4 is refused.
        if (m_pendingRow != index.row() && !commitPending())
            return false;
        m_pendingRow = index.row();
        m_pending[index.column()] = v;
    } else if (!write(index.row(), {{index.column(), v}})) {
        firstfamily::showMessage(nullptr, QString::fromLatin1(firstfamily::kInvalidEntry));
        emit refused();
        return false;
    }
    m_edited.insert({m_rowids[index.row()], index.column()});
    emit dataChanged(index, index);
    return true;
}

bool LayerTableModel::commitPending()
{
    if (m_pending.isEmpty() || m_pendingRow < 0 || m_pendingRow >= rowCount()) {
        m_pending.clear();
        return true;
    }
    // The buffer is emptied before the write, so that after a refusal the row falls back to its
    // cached values and dataChanged makes the view redraw them.
    const int row = m_pendingRow;
    const QMap<int, QVariant> values = m_pending;
    m_pending.clear();
    m_pendingRow = -1;
    if (!write(row, values)) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        firstfamily::showMessage(nullptr, QString::fromLatin1(firstfamily::kInvalidEntry));
        emit refused();
        return false;
    }
    return true;
}

void LayerTableModel::dropPending()
{
    const int row = m_pendingRow;
    m_pending.clear();
    m_pendingRow = -1;
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

Qt::ItemFlags LayerTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!m_readOnly.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant LayerTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Sections without a caption show the column name: the layer page sets 11 captions, so section
    // 12 would read SLPB.
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section, m_columns.value(section));
    return QAbstractTableModel::headerData(section, o, role);
}

// ---- the grid ----------------------------------------------------------------------------------

LayerGrid::LayerGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    horizontalHeader()->setMinimumHeight(5 * fontMetrics().height()); // room for long captions
}

void LayerGrid::setLayerModel(LayerTableModel *model)
{
    m_model = model;
    setModel(model);
    // setModel has to come first, since it gives the view a new selection model. Moving sideways
    // within a row does not fire currentRowChanged, so the row's edits stay together.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, model,
            [model](const QModelIndex &, const QModelIndex &) { model->commitPending(); });
}

bool LayerGrid::commitEdit()
{
    if (state() == QAbstractItemView::EditingState)
        for (QWidget *w : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) {
                // commitData sends the editor's text through the delegate to setData; in buffered
                // mode it lands in the buffer, which the last line then writes.
                commitData(w);
                closeEditor(w, QAbstractItemDelegate::NoHint);
            }
    return m_model ? m_model->commitPending() : true;
}

void LayerGrid::dropEdit()
{
    // There is no commitData here, so the typed text does not reach the model.
    if (state() == QAbstractItemView::EditingState)
        for (QWidget *w : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                closeEditor(w, QAbstractItemDelegate::RevertModelCache);
    if (m_model)
        m_model->dropPending();
}

int LayerGrid::firstShownColumn() const
{
    for (int c = 0; model() && c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return 0;
}

int LayerGrid::lastShownColumn() const
{
    // Without a model the loop starts at -1 and 0 is returned. With columns 11 to 15 hidden, as on
    // the layer page, the result is 10.
    for (int c = model() ? model()->columnCount() - 1 : -1; c >= 0; --c)
        if (!isColumnHidden(c))
            return c;
    return 0;
}

void LayerGrid::keyPressEvent(QKeyEvent *event)
{
    if (!m_model || m_model->rowCount() == 0)
        return QTableView::keyPressEvent(event);
    const QModelIndex current = currentIndex();
    const int lastRow = m_model->rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Delete:
        if (current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable)) {
            m_model->setData(current, QStringLiteral("-99"));
            return;
        }
        break;
    case Qt::Key_Home:
        setCurrentIndex(m_model->index(0, firstShownColumn()));
        return;
    case Qt::Key_End:
        setCurrentIndex(m_model->index(lastRow, lastShownColumn()));
        return;
    case Qt::Key_Tab:
        // The wrap looks at the last column shown, not the last in the model; otherwise it would
        // not trigger where the final columns are hidden.
        if (current.row() == lastRow && current.column() == lastShownColumn()) {
            setCurrentIndex(m_model->index(0, firstShownColumn()));
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void LayerGrid::mousePressEvent(QMouseEvent *event)
{
    // The base class runs first: it moves the current cell, which commits the row being left
    // before -99 is entered in the clicked one.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_model && index.isValid() && (m_model->flags(index) & Qt::ItemIsEditable) &&
        m_model->text(index.row(), index.column()).isEmpty())
        m_model->setData(index, QStringLiteral("-99"));
}

} // namespace druma::ui
