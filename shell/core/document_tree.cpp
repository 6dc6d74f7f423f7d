/*
 * Reads a folder recursively into nodes held by value and searches the result by name. A node's
 * children are complete before it is moved into its parent. The search returns pointers into the
 * tree, so they hold only while the caller keeps that tree alive and unchanged.
 */
#include "shell/core/document_tree.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace shell
{

namespace
{

void fill(DocumentNode &parent)
{
    const QFileInfoList entries =
        QDir(parent.path)
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        DocumentNode node;
        node.name = entry.fileName();
        node.path = entry.absoluteFilePath();
        node.folder = entry.isDir();
        node.linkedFolder = node.folder && entry.isSymLink();
        if (node.folder && !node.linkedFolder)
            fill(node);
        parent.children.push_back(std::move(node));
    }
}

} // namespace

DocumentNode readDocumentTree(const QString &root)
{
    DocumentNode top;
    top.name = root;
    top.path = root;
    top.folder = true;
    if (QFileInfo(root).isDir())
        fill(top);
    return top;
}

const DocumentNode *findDocumentNode(const DocumentNode &top, const QString &text)
{
    // The top node's name is the whole root path, so only that full text matches it; nodes below
    // match on their bare names.
    if (top.name.compare(text, Qt::CaseInsensitive) == 0)
        return &top;
    for (const DocumentNode &child : top.children)
        if (const DocumentNode *found = findDocumentNode(child, text))
            return found;
    return nullptr;
}

} // namespace shell
