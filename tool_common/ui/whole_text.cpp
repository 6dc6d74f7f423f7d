#include "tool_common/ui/whole_text.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace toolcommon
{

int wholeItemsWidth(const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return 0;
    const auto *tree = qobject_cast<const QTreeView *>(view);
    int widest = 0;
    // Only what the user can see counts: a collapsed branch does not widen the tree.
    struct Level {
        QModelIndex parent;
        int depth;
    };
    std::vector<Level> levels{{view->rootIndex(), tree && tree->rootIsDecorated() ? 1 : 0}};
    while (!levels.empty()) {
        const Level level = levels.back();
        levels.pop_back();
        for (int r = 0; r < model->rowCount(level.parent); ++r) {
            const QModelIndex index = model->index(r, 0, level.parent);
            if (tree && tree->isRowHidden(r, level.parent))
                continue;
            const int indent = tree ? level.depth * tree->indentation() : 0;
            widest = std::max(widest, indent + view->sizeHintForIndex(index).width());
            if (tree && tree->isExpanded(index) && model->hasChildren(index))
                levels.push_back({index, level.depth + 1});
        }
    }
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int needed = widest + 2 * view->frameWidth() + scrollBar + 2;
    // Never so wide that the window around it leaves the screen: past two thirds of it, the
    // view scrolls sideways instead.
    const QScreen *screen = view->screen();
    return screen ? std::min(needed, screen->availableGeometry().width() * 2 / 3) : needed;
}

namespace
{

// Recomputes the view's minimum width once the events that changed its items have settled.
void refitLater(QAbstractItemView *view)
{
    if (view->property("kavelRefitPending").toBool())
        return;
    view->setProperty("kavelRefitPending", true);
    QPointer<QAbstractItemView> guarded(view);
    QTimer::singleShot(0, view, [guarded] {
        if (!guarded)
            return;
        guarded->setProperty("kavelRefitPending", false);
        guarded->setMinimumWidth(wholeItemsWidth(guarded));
    });
}

} // namespace

void keepItemsWhole(QAbstractItemView *view)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setMinimumWidth(wholeItemsWidth(view));
    auto follow = [view] { refitLater(view); };
    if (QAbstractItemModel *model = view->model()) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, follow);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, follow);
        QObject::connect(model, &QAbstractItemModel::dataChanged, view, follow);
        QObject::connect(model, &QAbstractItemModel::modelReset, view, follow);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, follow);
    }
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        QObject::connect(tree, &QTreeView::expanded, view, follow);
        QObject::connect(tree, &QTreeView::collapsed, view, follow);
    }
}

void showFolderNamesWhole(QTreeView *tree)
{
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

} // namespace toolcommon
