#pragma once
// Lists and trees whose items are read whole: a station tree, a file list, a tree of
// experiments. The view keeps a minimum width that shows its widest item without scrolling
// sideways, and follows its items as they are added, renamed, expanded or collapsed.
class QAbstractItemView;
class QTreeView;

namespace toolcommon
{

// The width that shows every item of the view's first column whole (a tree's indentation,
// icons and check boxes included), with its frame and vertical scroll bar; at most two thirds
// of the screen.
int wholeItemsWidth(const QAbstractItemView *view);

// Keeps the view at least wholeItemsWidth() wide from now on.
void keepItemsWhole(QAbstractItemView *view);

// A tree of the file system's folders: each name as wide as its text, deep folders reached by
// scrolling sideways (the tree would otherwise grow with every folder opened).
void showFolderNamesWhole(QTreeView *tree);

} // namespace toolcommon
