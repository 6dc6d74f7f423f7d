#include "graph_tool/core/output_list.h"

#include "graph_tool/core/temp_db.h"
#include "platform/cp1252.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <optional>
#include <qplatformdefs.h>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace penvik
{

QStringList MakingDefaultsForOpenFile(const FileLines &lines)
{
    QStringList names;
    const size_t n = lines.size();
    for (size_t i = 1; i < n; ++i) {
        if (upper(platform::fixed::columns(lines[i], 1, 9)) != "@FILENAME")
            continue;
        for (++i; i < n && !(lines[i].size() > 0 && lines[i][0] == '*'); ++i)
            names << QString::fromLatin1(upper(trimmed(platform::fixed::columns(lines[i], 1, 14))));
        // the "*" line that ended the list is looked at again as an ordinary line
        if (i < n)
            --i;
    }
    return names;
}

namespace
{

// One folder's entries: the names of the files named searchName (ignoring case) and of the
// subfolders that are no links, each in the order of a listing sorted by name. A folder lists
// once, names only: its entries' details are asked of the system only for the few names that
// need them, where a listing with every entry's details cost many times more.
struct FolderEntries {
    QStringList matches, subfolders;
};

bool isFolder(const QString &path, bool followLinks)
{
    QT_STATBUF st;
    const QByteArray name = QFile::encodeName(path);
    const int rc = followLinks ? QT_STAT(name.constData(), &st) : QT_LSTAT(name.constData(), &st);
    return rc == 0 && S_ISDIR(st.st_mode);
}

bool listFolder(const QString &folder, const QString &searchName, FolderEntries &entries)
{
#ifdef Q_OS_UNIX
    DIR *listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return false;
    const QString prefix = folder + QLatin1Char('/');
    while (const dirent *e = ::readdir(listing)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const QString name = QFile::decodeName(e->d_name);
        const bool match = name.compare(searchName, Qt::CaseInsensitive) == 0;
        // A file is any entry but a folder or a link to one (other entries are read as
        // missing); a subfolder is a folder that is no link.
        switch (e->d_type) {
        case DT_DIR:
            entries.subfolders << name;
            break;
        case DT_LNK:
            if (match && !isFolder(prefix + name, true))
                entries.matches << name;
            break;
        case DT_UNKNOWN:
            if (isFolder(prefix + name, false))
                entries.subfolders << name;
            else if (match && !isFolder(prefix + name, true))
                entries.matches << name;
            break;
        default:
            if (match)
                entries.matches << name;
            break;
        }
    }
    ::closedir(listing);
    // The order of QDir::Name: names compared as they are, without a locale or case folding.
    std::sort(entries.matches.begin(), entries.matches.end());
    std::sort(entries.subfolders.begin(), entries.subfolders.end());
#else
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (name.compare(searchName, Qt::CaseInsensitive) == 0)
            entries.matches << name;
    entries.subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                           QDir::System | QDir::NoSymLinks,
                                       QDir::Name);
#endif
    return true;
}

// A folder by the file it is (device and number): the same folder reached twice (through a
// folder mounted inside itself) is walked once. One question to the system, where its full path
// with every link resolved took one for each part of the path.
#ifdef Q_OS_UNIX
using FolderId = QPair<quint64, quint64>;
#else
using FolderId = QString;
#endif

// The folder's identity; none when it is no folder.
std::optional<FolderId> folderId(const QString &folder)
{
#ifdef Q_OS_UNIX
    QT_STATBUF st;
    if (QT_STAT(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return FolderId(static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino));
#else
    const QFileInfo info(folder);
    if (!info.isDir())
        return std::nullopt;
    return info.canonicalFilePath();
#endif
}

void walk(const QString &folder, const QString &searchName, int &counter, QStringList &names,
          platform::Feedback *feedback, QSet<FolderId> &visited)
{
    if (platform::cancelled(feedback))
        return;
    const std::optional<FolderId> id = folderId(folder);
    if (!id || visited.contains(*id))
        return;
    visited.insert(*id);
    FolderEntries entries;
    if (!listFolder(folder, searchName, entries))
        return;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString &name : std::as_const(entries.matches)) {
        ++counter;
        KeptFileLines room;
        FileLines &lines = *room;
        if (myReadFile(prefix + name, ReadKind::Plain, lines).ok())
            names += MakingDefaultsForOpenFile(lines);
    }
    for (const QString &sub : std::as_const(entries.subfolders))
        walk(prefix + sub, searchName, counter, names, feedback, visited);
}

} // namespace

QStringList FindFilesAPI(const QString &folder, const QString &searchName, int &counter,
                         platform::Feedback *feedback)
{
    QStringList names;
    QSet<FolderId> visited;
    if (!folder.isEmpty())
        walk(folder, searchName, counter, names, feedback, visited);
    return names;
}

QString buildOutFilePattern(int filesFound, const QStringList &names)
{
    QStringList distinct;
    for (const QString &n : names) {
        const QString name = n.trimmed().toUpper();
        if (!name.isEmpty() && !distinct.contains(name))
            distinct << name;
    }
    if (filesFound == 0 || distinct.isEmpty())
        return QStringLiteral("*.OUT");
    std::sort(distinct.begin(), distinct.end());
    QStringList kept;
    for (const QString &name : distinct)
        if (name.endsWith(QLatin1String("OUT")) && name != QLatin1String("OVERVIEW.OUT") &&
            name != QLatin1String("SUMMARY.OUT") && name != QLatin1String("EVALUATE.OUT"))
            kept << name;
    return kept.join(QStringLiteral("; "));
}

QString searchOutputLists(const QSqlDatabase &database, const QString &dataFolder,
                          platform::Feedback *feedback)
{
    const QString create = QStringLiteral("CREATE TABLE \"OUTPUTFILES\" (\"Out_files\" TEXT)");
    if (!clearIfSame(database, QStringLiteral("OUTPUTFILES"), create))
        platform::db::exec(database, create);
    int counter = 0;
    const QStringList names =
        FindFilesAPI(dataFolder, QStringLiteral("OUTPUT.LST"), counter, feedback);
    if (!names.isEmpty()) {
        platform::db::BulkInserter insert(database, QStringLiteral("OUTPUTFILES"),
                                          {QStringLiteral("Out_files")});
        for (const QString &n : names) {
            insert.bindText(0, n);
            insert.insertRow();
        }
        insert.finish();
    }
    return buildOutFilePattern(counter, names);
}

} // namespace penvik
