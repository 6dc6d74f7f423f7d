#pragma once
// A documentation folder as a tree: folders first, then files, each group by name ignoring
// case; names that begin with a dot are left out, and a folder reached through a symbolic link
// is listed but not entered (a link back up would otherwise never end).
#include <QString>
#include <vector>

namespace shell
{

struct DocumentNode {
    QString name;
    QString path; // full path
    bool folder = false;
    bool linkedFolder = false; // a symbolic link to a folder: shown, not entered
    std::vector<DocumentNode> children;
};

// The tree below root (root's own node has the root folder as its name and path). A root that
// is not a folder gives the top node alone.
DocumentNode readDocumentTree(const QString &root);

// The node whose name equals text ignoring case, depth first from the top; null when none.
const DocumentNode *findDocumentNode(const DocumentNode &top, const QString &text);

} // namespace shell
