/*
 * Builds small folder trees on disk, reads each into nodes and compares names, paths and flags
 * with what was created. Children are checked by position, so the expectations depend on the sort
 * order as well as on the content.
 */
#include "shell/core/document_tree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

// A failed ASSERT returns from this helper only; the calling test goes on without the file.
void touch(const QString &path)
{
    // Opening a file for writing does not create its folders, so they come first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList names(const shell::DocumentNode &node)
{
    QStringList list;
    for (const auto &child : node.children)
        list << child.name;
    return list;
}

} // namespace

TEST(DocumentTree, FoldersFirstNamesIgnoringCaseDotNamesLeftOut)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + "/b.pdf");
    touch(root + "/A.txt");
    touch(root + "/.hidden.pdf");
    touch(root + "/zeta/One/Two/deep.pdf");
    touch(root + "/Alpha/x.pdf");
    touch(root + "/.git/config");

    const shell::DocumentNode top = shell::readDocumentTree(root);
    EXPECT_EQ(top.name, root);
    EXPECT_EQ(names(top), QStringList({"Alpha", "zeta", "A.txt", "b.pdf"}));
    // Index 1 is zeta, after Alpha; One, Two and deep.pdf are each the first child below it.
    const shell::DocumentNode &deep = top.children[1].children[0].children[0].children[0];
    EXPECT_EQ(deep.name, "deep.pdf");
    EXPECT_EQ(deep.path, root + "/zeta/One/Two/deep.pdf");
    EXPECT_FALSE(deep.folder);

    // The search ignores case and descends: TWO finds Two, three levels down.
    const shell::DocumentNode *found = shell::findDocumentNode(top, "TWO");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, root + "/zeta/One/Two");
    EXPECT_EQ(shell::findDocumentNode(top, "nowhere"), nullptr);
}

TEST(DocumentTree, LinkedFolderListedNotEntered)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + "/Guides/guide.pdf");
    // A link back to the root would make the tree endless.
    ASSERT_TRUE(QFile::link(root, root + "/Guides/loop"));
    const shell::DocumentNode top = shell::readDocumentTree(root);
    ASSERT_EQ(names(top), QStringList({"Guides"}));
    const shell::DocumentNode &guides = top.children[0];
    // A linked folder sorts with the folders, so loop precedes guide.pdf.
    EXPECT_EQ(names(guides), QStringList({"loop", "guide.pdf"}));
    EXPECT_TRUE(guides.children[0].linkedFolder);
    EXPECT_TRUE(guides.children[0].children.empty());
}

TEST(DocumentTree, MissingRootGivesTheTopNodeAlone)
{
    const shell::DocumentNode top = shell::readDocumentTree("/no/such/folder/anywhere");
    EXPECT_EQ(top.name, "/no/such/folder/anywhere");
    EXPECT_TRUE(top.children.empty());
}
