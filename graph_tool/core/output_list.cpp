#include "graph_tool/core/output_list.h"

#include "graph_tool/core/temp_db.h"
#include "platform/cp1252.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace penvik
{

QStringList MakingDefaultsForOpenFile(const FileLines &lines)
{
    QStringList names;
    const size_t n = lines.size();
    for (size_t i = 1; i < n; ++i) {
        if (upper(cols(lines[i], 1, 9)) != "@FILENAME")
            continue;
        for (++i; i < n && !(lines[i].size() > 0 && lines[i][0] == '*'); ++i)
            names << QString::fromLatin1(upper(trimmed(cols(lines[i], 1, 14))));
        // the "*" line that ended the list is looked at again as an ordinary line
        if (i < n)
            --i;
    }
    return names;
}

namespace
{

void walk(const QString &folder, const QString &searchName, int &counter, QStringList &names,
          platform::Feedback *feedback, QSet<QString> &visited)
{
    if (platform::cancelled(feedback))
        return;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : files) {
        if (f.fileName().compare(searchName, Qt::CaseInsensitive) != 0)
            continue;
        ++counter;
        FileLines lines;
        if (myReadFile(f.filePath(), ReadKind::Plain, lines).ok())
            names += MakingDefaultsForOpenFile(lines);
    }
    const QFileInfoList subfolders = dir.entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
        QDir::Name);
    for (const QFileInfo &d : subfolders)
        walk(d.filePath(), searchName, counter, names, feedback, visited);
}

} // namespace

QStringList FindFilesAPI(const QString &folder, const QString &searchName, int &counter,
                         platform::Feedback *feedback)
{
    QStringList names;
    QSet<QString> visited;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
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
    platform::db::BulkInserter insert(database, QStringLiteral("OUTPUTFILES"),
                                      {QStringLiteral("Out_files")});
    for (const QString &n : names) {
        insert.bindText(0, n);
        insert.insertRow();
    }
    insert.finish();
    return buildOutFilePattern(counter, names);
}

} // namespace penvik
