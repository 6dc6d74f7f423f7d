#include "observed_data_editor/ui/section_grid.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUrl>

namespace fentro::ui
{

using observed::Section;

SectionModel::SectionModel(Section &section, QObject *parent)
    : QAbstractTableModel(parent), m_section(section)
{
}

int SectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_section.rowCount();
}

int SectionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_section.columnCount();
}

QVariant SectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_section.cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnAlignment(index.column()) | Qt::AlignVCenter);
    return {};
}

bool SectionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (text == m_section.cell(index.row(), index.column()))
        return true;
    m_section.setCell(index.row(), index.column(), text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    emit edited();
    return true;
}

QVariant SectionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    if (section < 0 || section >= m_section.columnCount())
        return {};
    const observed::Column &c = m_section.column(section);
    switch (role) {
    case Qt::DisplayRole:
        return c.name;
    case Qt::ToolTipRole:
        return c.marked ? QVariant() : QVariant(c.description);
    case Qt::DecorationRole:
        return c.marked ? QVariant(markerIcon()) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags SectionModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
}

void SectionModel::reload()
{
    beginResetModel();
    endResetModel();
}

void SectionModel::appendRow()
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_section.insertRow(row);
    endInsertRows();
}

void SectionModel::setAlignment(Qt::Alignment others, Qt::Alignment first)
{
    m_others = others;
    m_first = first;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::TextAlignmentRole});
}

Qt::Alignment SectionModel::columnAlignment(int column) const
{
    return column == 0 ? m_first : m_others;
}

QIcon SectionModel::markerIcon()
{
    static const QIcon icon = [] {
        QPixmap pixmap(14, 14);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 40, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 12, 12);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(10);
        p.setFont(f);
        p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        return QIcon(pixmap);
    }();
    return icon;
}

namespace
{

// The edit length follows the cell's text: a comment ("!" first) takes a whole line.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        auto *edit =
            qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!edit)
            return nullptr;
        if (index.column() == 0) {
            auto limit = [edit] {
                edit->setMaxLength(edit->text().trimmed().startsWith(QLatin1Char('!'))
                                       ? observed::CommentLength
                                       : std::max<int>(observed::CellLength,
                                                       static_cast<int>(edit->text().size())));
            };
            connect(edit, &QLineEdit::textChanged, edit, limit);
            edit->setMaxLength(observed::CommentLength);
        } else {
            edit->setMaxLength(observed::CellLength);
        }
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && index.column() == 0)
            edit->setMaxLength(edit->text().trimmed().startsWith(QLatin1Char('!'))
                                   ? observed::CommentLength
                                   : observed::CellLength);
    }
};

} // namespace

SectionGrid::SectionGrid(Section &section, QWidget *parent)
    : QTableView(parent), m_model(new SectionModel(section, this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: aqua; }"));
    verticalHeader()->setDefaultSectionSize(21);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) {
                const int column = horizontalHeader()->logicalIndexAt(pos);
                if (column >= 0) {
                    selectColumn(column);
                    emit columnPropertiesRequested(column);
                }
            });
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setAcceptDrops(false);
}

void SectionGrid::setDropTarget(bool on)
{
    m_dropTarget = on;
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
    setDragDropMode(on ? QAbstractItemView::DropOnly : QAbstractItemView::NoDragDrop);
}

int SectionGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : 0;
}

int SectionGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void SectionGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next cell to the right.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        const QModelIndex at = currentIndex();
        if (at.isValid() && at.column() + 1 < model()->columnCount())
            setCurrentIndex(model()->index(at.row(), at.column() + 1));
        return;
    }
    // Down on the last row: a new empty row, and the cursor moves into it. The key reaches the
    // grid from an open cell editor too, which leaves Up and Down to its view.
    if (event->key() == Qt::Key_Down &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const QModelIndex at = currentIndex();
        if (at.isValid() && at.row() == m_model->rowCount() - 1)
            m_model->appendRow();
    }
    QTableView::keyPressEvent(event);
}

namespace
{

// A single file whose name holds ".CSV" or ".XLS", or dropped text taken as a file name.
QString droppedName(const QMimeData *mime)
{
    if (mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        if (urls.size() != 1 || !urls.first().isLocalFile())
            return {};
        const QString file = urls.first().toLocalFile();
        const QString upper = file.toUpper();
        return upper.contains(QLatin1String(".CSV")) || upper.contains(QLatin1String(".XLS"))
                   ? file
                   : QString();
    }
    if (mime->hasText())
        return mime->text().trimmed();
    return {};
}

} // namespace

void SectionGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_dropTarget && !droppedName(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SectionGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_dropTarget && !droppedName(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SectionGrid::dropEvent(QDropEvent *event)
{
    const QString name = m_dropTarget ? droppedName(event->mimeData()) : QString();
    // The grid never takes the drop itself: the window loads the file.
    event->ignore();
    if (!name.isEmpty()) {
        event->setDropAction(Qt::IgnoreAction);
        emit loadRequested(name);
    }
}

} // namespace fentro::ui
