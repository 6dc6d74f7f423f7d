#include "shell/ui/crop_tree_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace shell
{

CropTreeView::CropTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("cropTree"));
    setHeaderHidden(true);
    // Long names stay whole: the column takes its content's width and the tree scrolls
    // sideways instead of cutting them.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            emit nodeChosen(item);
    });
}

void CropTreeView::fill(const CropTree &tree)
{
    clear();
    const QIcon topIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon leafIcon = style()->standardIcon(QStyle::SP_FileIcon);
    std::function<void(const CropTreeNode &, QTreeWidgetItem *)> add =
        [&](const CropTreeNode &node, QTreeWidgetItem *parent) {
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
            item->setText(0, node.kind == CropTreeNode::Leaf ? node.text.trimmed() : node.text);
            item->setData(0, RowRole, node.rowNumber);
            item->setIcon(0, node.kind == CropTreeNode::Top     ? topIcon
                             : node.kind == CropTreeNode::Group ? groupIcon
                                                                : leafIcon);
            for (const CropTreeNode &child : node.children)
                add(child, item);
        };
    for (const CropTreeNode &node : tree.topNodes)
        add(node, nullptr);
    // Only "Crops" and "Applications" leaves choose experiments: a "Genetics" leaf carries the
    // crop's row number too, but stands for its genotype files.
    std::function<void(QTreeWidgetItem *)> clearRows = [&](QTreeWidgetItem *item) {
        item->setData(0, RowRole, 0);
        for (int c = 0; c < item->childCount(); ++c)
            clearRows(item->child(c));
    };
    for (int i = 2; i < topLevelItemCount(); ++i)
        clearRows(topLevelItem(i));
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
    fitWidestName();
}

// The pane is never narrower than its longest name at its depth, also for nodes still collapsed,
// so a 16-character crop name of the second build shows whole instead of cut at the edge.
void CropTreeView::fitWidestName()
{
    const QFontMetrics metrics(font());
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    int widest = 0;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        int depth = 1; // the root decoration takes one indentation
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        widest = std::max(widest, depth * indentation() + icon +
                                      metrics.horizontalAdvance((*it)->text(0)) + 16);
    }
    setMinimumWidth(widest + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

bool CropTreeView::markRow(int rowNumber)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->data(0, RowRole).toInt() == rowNumber) {
            setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

void CropTreeView::markPosition(int position)
{
    if (position < 0)
        return;
    int index = 0;
    for (QTreeWidgetItemIterator it(this); *it; ++it, ++index) {
        if (index == position) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return;
        }
    }
}

int CropTreeView::positionOf(const QTreeWidgetItem *item) const
{
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<CropTreeView *>(this)); *it; ++it, ++index)
        if (*it == item)
            return index;
    return -1;
}

QString CropTreeView::selectedText() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->text(0) : QString();
}

void CropTreeView::expandTopNodes()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(true);
}

void CropTreeView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit nodeChosen(currentItem());
        return;
    }
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Walking the tree with the arrow keys loads what the keyboard lands on, as a click would.
    if (currentItem() && currentItem() != before)
        emit nodeChosen(currentItem());
}

} // namespace shell
