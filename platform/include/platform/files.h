#pragma once
// File names documented in upper or mixed case are found ignoring case; stored Windows paths
// are mapped to native ones.
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform
{

// What one batch of look-ups has learnt of the disk: whether a path exists and the names a
// folder holds. A batch that resolves many stored paths (a program list checked at start)
// asks the disk once per path and lists each folder once, however many of its paths pass
// through the same folders. It must live no longer than one command that writes nothing, so
// that what it holds cannot go stale.
class PathLookups
{
public:
    bool exists(const QString &path) { return info(path).exists(); }
    // What the disk said of path when first asked (a caching QFileInfo): whether it is a file,
    // its size and its date come from that one look.
    const QFileInfo &info(const QString &path);
    // The names in folder (no "." and ".."); null when it cannot be listed.
    const QStringList *names(const QString &folder);
    // The name in folder that equals name ignoring case, the least (case-sensitive) of several;
    // empty when none or when the folder cannot be listed. The folder is listed once.
    QString nameIgnoringCase(const QString &folder, const QString &name);

private:
    // The folder's names as the system gave them, each ended by a NUL; null when unlisted.
    const QByteArray *rawNames(const QString &folder);

    QHash<QString, QFileInfo> m_info;
    QHash<QString, std::optional<QStringList>> m_names;
    QHash<QString, std::optional<QByteArray>> m_rawNames;
};

// Full path of the file in folder whose name equals name ignoring case; an exact match wins.
// Empty when none.
QString findFileCaseInsensitive(const QString &folder, const QString &name);
QString findFileCaseInsensitive(const QString &folder, const QString &name, PathLookups *lookups);

// Like findFileCaseInsensitive, but returns folder/name when no file matches (for writing).
QString pathInFolder(const QString &folder, const QString &name);

// Resolves every component of a path ignoring case; returns the path unchanged when a
// component does not exist.
QString resolvePathCaseInsensitive(const QString &path);
QString resolvePathCaseInsensitive(const QString &path, PathLookups *lookups);

// Files in folder whose names match any of the wildcard patterns ("*.wth"), ignoring case,
// sorted by name ignoring case.
QStringList listFilesCaseInsensitive(const QString &folder, const QStringList &patterns);
// Sorts names as listFilesCaseInsensitive does: ignoring case, names that differ in case only
// by their exact text.
void sortNamesIgnoringCase(QStringList &names);

// "X:\A\B" (drive letter, backslashes) becomes "<driveRoot>/A/B"; "\A\B" likewise; a native
// path passes unchanged. Each component is then resolved ignoring case where it exists.
// A native absolute path ("/...") is never moved under the drive root; a "\" joined onto it
// ("/data/Maize\X.MZX") is read as a separator.
QString nativeFromStored(const QString &stored, const QString &driveRoot);
QString nativeFromStored(const QString &stored, const QString &driveRoot, PathLookups *lookups);
// Paths written by this build are native paths.
QString storedFromNative(const QString &native);

// True when name is a plain file name (no folder separators, not "." or "..") so it cannot
// leave the folder it is joined to.
bool isPlainFileName(const QString &name);

} // namespace platform
