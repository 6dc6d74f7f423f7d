/*
 * Creates the wizards' work folder and later deletes from it, under checks that keep other folders
 * out. makeWorkFolder leaves a marker file; cleanTheDirectory and emptyWorkFolder both ask
 * cleanupRefusal, which wants that marker and compares the folder with a protected list such as
 * protectedFolders builds. cleanTheDirectory deletes certain files for good, while emptyWorkFolder
 * clears nearly everything, for good or through moveToTrash. trashTakesEntriesOf lets a caller try
 * the trash beforehand.
 */
#include "calibration/core/wizard/work_folder.h"

#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace calibration::wizard
{

namespace
{

// Resolves links, so that a folder reached through a link compares equal to its target.
// canonicalFilePath is empty for a path that doesn't exist; the absolute path then stands in.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? info.absoluteFilePath() : c);
}

// The added "/" keeps "/data/work" from counting as an ancestor of "/data/work2". The root already
// ends in one, and a second would match nothing.
bool isSameOrAncestor(const QString &folder, const QString &other)
{
    return other == folder ||
           other.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

QStringList protectedFolders(const QString &suiteFolder, const QString &profilePath)
{
    QStringList out{suiteFolder, QDir::homePath()};
    std::vector<std::string> lines;
    // If the profile can't be read, the list still holds the suite and home folders.
    if (suiteprofile::readProfileLines(profilePath, lines)) {
        const QString root = platform::driveRoot(suiteFolder);
        for (const std::string &line : lines) {
            const std::string code = suiteprofile::profileCode(line);
            // GUD and QWD are the work folders of the two wizards. Listing them would make
            // cleanupRefusal turn down the very folders it is meant to let through.
            if (line.empty() || line[0] == '!' || code == "GUD" || code == "QWD")
                continue;
            const QString folder =
                platform::nativeFromStored(suiteprofile::directoryText(line), root);
            // Entries that don't lead to an existing folder are dropped.
            if (!folder.trimmed().isEmpty() && QFileInfo(folder).isDir())
                out.append(folder);
        }
    }
    return out;
}

bool isMarkedWorkFolder(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(QString::fromLatin1(kWorkFolderMarker))).isFile();
}

bool makeWorkFolder(const QString &folder)
{
    // A folder that already exists is never marked, so one holding the user's own files can't
    // become open to clean-up this way. mkdir creates a single level; the parent must be there.
    if (folder.trimmed().isEmpty() || QFileInfo::exists(folder) || !QDir().mkdir(folder))
        return false;
    QFile marker(QDir(folder).filePath(QString::fromLatin1(kWorkFolderMarker)));
    return marker.open(QIODevice::WriteOnly) &&
           marker.write("Work folder of the calibration wizards; their clean-up empties it.\r\n") >
               0;
}

// An empty result means the folder may be cleaned; otherwise the text is the message for the user.
QString cleanupRefusal(const QString &folder, const QStringList &protectedList)
{
    const QString f = canonical(folder);
    if (QDir(f).isRoot())
        return QStringLiteral("The folder %1 is a root folder; it is not a work folder.")
            .arg(QDir::toNativeSeparators(folder));
    for (const QString &p : protectedList) {
        if (p.trimmed().isEmpty())
            continue;
        // Refuses a folder that equals or contains a protected one, not one that lies inside it.
        // With home /home/u protected, /home is refused while /home/u/work goes on to the marker
        // check.
        if (isSameOrAncestor(f, canonical(p)))
            return QStringLiteral("The folder %1 holds the suite's data (%2); it is not a work "
                                  "folder and is left as it is.")
                .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(p));
    }
    if (!isMarkedWorkFolder(f))
        return QStringLiteral("The folder %1 was not made by the calibration wizards as their "
                              "work folder; nothing in it is deleted. Name an empty or new "
                              "folder as the work folder.")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

platform::Status cleanTheDirectory(const QString &workFolder, const QStringList &protectedList)
{
    // A missing folder counts as success, since there is nothing to clean; emptyWorkFolder reports
    // the same case as a failure.
    if (workFolder.trimmed().isEmpty() || !QFileInfo(workFolder).isDir())
        return {};
    if (const QString why = cleanupRefusal(workFolder, protectedList); !why.isEmpty())
        return platform::Status::failure(why, workFolder);
    const QDir dir(workFolder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = info.fileName().toUpper();
        const QString ext = info.suffix().toUpper();
        // The names are upper-cased, so case doesn't matter. The X and A tests look at the last
        // character of the whole name, with or without an extension: "site1.mzx" and "DATA" both
        // go. Subfolders aren't listed.
        if (name.endsWith(QLatin1Char('X')) || name.endsWith(QLatin1Char('A')) ||
            (name.contains(QLatin1Char('.')) &&
             (ext == QLatin1String("WTH") || ext == QLatin1String("SOL"))))
            QFile::remove(info.absoluteFilePath()); // failures are ignored, as before
    }
    return {};
}

QString userTrashFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Trash"));
}

namespace
{

// The trash keeps an entry in "files" and its note in the sibling folder "info": T/files/a.txt has
// its note at T/files/../info/a.txt.trashinfo.
QString trashNoteOf(const QFileInfo &inTrash)
{
    return QDir(inTrash.absolutePath())
        .filePath(QStringLiteral("../info/") + inTrash.fileName() + QStringLiteral(".trashinfo"));
}

// Where it cannot make the user's trash folder, Qt's trash still answers success and moves the
// entry to "files" below the current folder. So an entry on the home's disk, whose trash is the
// user's, is not handed over when that trash cannot be made; elsewhere only an absolute place
// counts as the trash, and an entry sent to another is put back.
bool moveToTrash(const QString &path, QString *inTrash = nullptr)
{
    const QString trash = userTrashFolder();
    const bool userTrash = QDir().mkpath(QDir(trash).filePath(QStringLiteral("files"))) &&
                           QDir().mkpath(QDir(trash).filePath(QStringLiteral("info")));
    // Equal root paths mean that the entry lies on the same file system as the home folder.
    if (!userTrash && QStorageInfo(path).rootPath() == QStorageInfo(QDir::homePath()).rootPath())
        return false;
    QString landed;
    if (!QFile::moveToTrash(path, &landed))
        return false;
    const QFileInfo info(landed);
    if (info.isAbsolute()) {
        if (inTrash)
            *inTrash = landed;
        return true;
    }
    // A relative landing place is resolved against the current folder. The entry goes back to its
    // old path and the note written for it is removed, so the caller finds it where it was.
    QDir().rename(info.absoluteFilePath(), path);
    QFile::remove(trashNoteOf(info));
    return false;
}

} // namespace

// Tries the trash with a real file, because the outcome depends on the disk the folder is on.
// False also when the folder can't be written to.
bool trashTakesEntriesOf(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral(".kavel-trash-probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    QString inTrash;
    if (!moveToTrash(probe.fileName(), &inTrash)) {
        QFile::remove(probe.fileName());
        return false;
    }
    // Take the probe out again, with the note the trash keeps beside it.
    QFile::remove(inTrash);
    QFile::remove(trashNoteOf(QFileInfo(inTrash)));
    return true;
}

platform::Status emptyWorkFolder(const QString &workFolder, const QStringList &protectedList,
                                 bool spareMorvit2, Removal removal)
{
    if (workFolder.trimmed().isEmpty() || !QFileInfo(workFolder).isDir())
        return platform::Status::failure(
            QStringLiteral("The working directory is not specified or does not exist."));
    if (const QString why = cleanupRefusal(workFolder, protectedList); !why.isEmpty())
        return platform::Status::failure(why, workFolder);
    const QDir dir(workFolder);
    // QDir::System also lists links whose target is gone, which would otherwise stay behind.
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : entries) {
        const QString path = info.absoluteFilePath();
        // The marker has to stay, or the next clean-up would refuse this folder. The backup folder
        // is spared only as a real directory; a link with its name is removed below.
        if ((spareMorvit2 && path.toUpper().contains(QLatin1String("MORVIT2"))) ||
            info.fileName() == QLatin1String(kWorkFolderMarker) ||
            (info.isDir() && !info.isSymLink() &&
             info.fileName().compare(QLatin1String(kBackupFolderName), Qt::CaseInsensitive) == 0))
            continue;
        // Must come before the isDir test, which follows links: a linked folder would otherwise
        // have its target's contents deleted.
        if (info.isSymLink()) {
            QFile::remove(path); // the link only, never what it points to
            continue;
        }
        if (removal == Removal::ToTrash) {
            // The first failure stops the loop rather than falling back to deletion. Entries
            // handled earlier are already in the trash and aren't brought back.
            if (!moveToTrash(path))
                return platform::Status::failure(
                    QStringLiteral("%1 could not be moved to the trash (%2); it and what is "
                                   "left in the work folder were not deleted.")
                        .arg(QDir::toNativeSeparators(path),
                             QDir::toNativeSeparators(userTrashFolder())),
                    workFolder);
            continue;
        }
        if (info.isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    return {};
}

} // namespace calibration::wizard
