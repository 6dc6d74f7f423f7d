#pragma once
// File names documented in upper or mixed case are found ignoring case; stored Windows paths
// are mapped to native ones.
#include <QString>
#include <QStringList>

namespace platform
{

// Full path of the file in folder whose name equals name ignoring case; an exact match wins.
// Empty when none.
QString findFileCaseInsensitive(const QString &folder, const QString &name);

// Like findFileCaseInsensitive, but returns folder/name when no file matches (for writing).
QString pathInFolder(const QString &folder, const QString &name);

// Resolves every component of a path ignoring case; returns the path unchanged when a
// component does not exist.
QString resolvePathCaseInsensitive(const QString &path);

// Files in folder whose names match any of the wildcard patterns ("*.wth"), ignoring case,
// sorted by name ignoring case.
QStringList listFilesCaseInsensitive(const QString &folder, const QStringList &patterns);

// "X:\A\B" (drive letter, backslashes) becomes "<driveRoot>/A/B"; "\A\B" likewise; a native
// path passes unchanged. Each component is then resolved ignoring case where it exists.
// A native absolute path ("/...") is never moved under the drive root; a "\" joined onto it
// ("/data/Maize\X.MZX") is read as a separator.
QString nativeFromStored(const QString &stored, const QString &driveRoot);
// Paths written by this build are native paths.
QString storedFromNative(const QString &native);

// True when name is a plain file name (no folder separators, not "." or "..") so it cannot
// leave the folder it is joined to.
bool isPlainFileName(const QString &name);

} // namespace platform
