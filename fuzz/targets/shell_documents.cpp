// The shell's tree of a documentation folder, made from the input's first lines as file names:
// every file once, nothing outside the folder, folders before files, each group in order.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "shell/core/document_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

namespace
{

void collect(const shell::DocumentNode &node, std::set<QString> &files)
{
    // Folders first, then files, each group by name ignoring case: by the names in small
    // letters, as the folder listing sorts them. (Comparing with case folding instead orders
    // some letters beyond ASCII otherwise: "µ" folds to the Greek mu, after "ÿ".)
    const shell::DocumentNode *previous = nullptr;
    for (const shell::DocumentNode &c : node.children) {
        if (previous && previous->folder == c.folder &&
            previous->name.toLower().compare(c.name.toLower()) > 0)
            kavelfuzz::fail("document tree names out of order");
        if (previous && !previous->folder && c.folder)
            kavelfuzz::fail("a folder listed after a file");
        previous = &c;
        if (c.folder)
            collect(c, files);
        else if (!files.insert(c.path).second)
            kavelfuzz::fail("a file listed twice");
    }
}

// What a line of the input makes in the documentation folder.
struct PlannedFile {
    QString path;
    QStringList parts;
};

std::vector<PlannedFile> plannedFiles(const QString &root, const std::vector<std::string> &lines)
{
    std::vector<PlannedFile> files;
    for (size_t i = 0; i < lines.size() && i < 16; ++i) {
        const QString name = QString::fromLatin1(lines[i]);
        QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        bool usable = !parts.isEmpty() && name.size() < 200;
        for (const QString &part : parts)
            usable = usable && part != "." && part != ".." && !part.contains(QChar(0));
        if (!usable)
            continue;
        // Joined by hand: QDir takes a name starting with ":" for a resource path and would leave
        // the file outside the folder, in the working folder.
        files.push_back({root + QLatin1Char('/') + parts.join(QLatin1Char('/')), parts});
    }
    return files;
}

void documentTree(const std::vector<std::string> &lines)
{
    QDir root(QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("Documents")));
    const std::vector<PlannedFile> planned = plannedFiles(root.path(), lines);
    // The folder is made from the first lines only. While they stay the same (most mutations
    // change a later line) the folder made before is the one they would make, and is kept:
    // nothing else writes in it. Only a digest of them is kept, no copy: memory the target
    // keeps from one input to the next makes the fuzzer run each input again to look for a
    // leak.
    static size_t madeFrom = 0;
    static bool folderMade = false;
    size_t digest = planned.size();
    for (const PlannedFile &file : planned)
        digest = digest * 1000003u ^ qHash(file.path);
    if (!folderMade || digest != madeFrom) {
        root.removeRecursively();
        QDir().mkpath(root.path());
        for (const PlannedFile &file : planned) {
            QDir().mkpath(QFileInfo(file.path).path());
            QFile f(file.path);
            if (QFileInfo(file.path).isDir() || !f.open(QIODevice::WriteOnly))
                continue;
            f.close();
        }
        madeFrom = digest;
        folderMade = true;
    }
    // The files the lines made, as the folder holds them at the end: a file a later line turned
    // into a folder is not a file any more, and a name that could not be made is no file.
    std::set<QString> made;
    for (const PlannedFile &file : planned) {
        bool hidden = false;
        for (const QString &part : file.parts)
            hidden = hidden || part.startsWith(QLatin1Char('.'));
        if (!hidden && QFileInfo(file.path).isFile())
            made.insert(QFileInfo(file.path).absoluteFilePath());
    }
    std::set<QString> listed;
    collect(shell::readDocumentTree(root.path()), listed);
    std::set<QString> absolute;
    for (const QString &f : listed)
        absolute.insert(QFileInfo(f).absoluteFilePath());
    if (absolute != made)
        kavelfuzz::fail("the document tree does not list the folder's files once each");
}

} // namespace

KAVEL_FUZZ_TARGET(shell_documents)
{
    documentTree(kavelfuzz::inputLines(data, size));
    return 0;
}
