#pragma once
// The wizards' work folder: made when missing, tidied at each show and "&Start Over", emptied
// by the Setup dialog's "Cleanup". A work folder is never a data folder: both clean-ups refuse
// the suite folder, a folder the suite profile names, an ancestor of one, the home folder, a
// root, and every folder the wizards did not make themselves (it lacks their marker file), such
// as the quick experiment's folder set as the work folder by mistake.
#include "platform/status.h"
#include <QString>
#include <QStringList>

namespace calibration::wizard
{

// The folders a clean-up must not touch: the suite folder, every existing folder the profile
// names except the work folders (codes GUD and QWD), the home folder.
QStringList protectedFolders(const QString &suiteFolder, const QString &profilePath);

// The file the wizards leave in a work folder they made; the clean-ups touch no other folder.
inline constexpr const char *kWorkFolderMarker = ".kavel-work-folder";

// Makes the missing work folder (one level) with its marker. False when it exists already or
// cannot be made or marked: a folder the user made stays the user's.
bool makeWorkFolder(const QString &folder);
bool isMarkedWorkFolder(const QString &folder);

// Why folder may not be cleaned (empty when it may): it is, or holds, a protected folder, it is
// a root, or the wizards did not make it.
QString cleanupRefusal(const QString &folder, const QStringList &protectedFolders);

// Deletes the work folder's files (not folders) whose name ends in "X" or "A" (any case), and
// every .WTH and .SOL file: the kinds a run copies in; the others stay. Refused (nothing deleted)
// for a protected folder or one the wizards did not make.
platform::Status cleanTheDirectory(const QString &workFolder, const QStringList &protectedFolders);

// Removes everything in the work folder: files, links (never followed) and sub-folders, to the
// trash where the system has one. spareMorvit2: entries whose full path contains "MORVIT2" (any
// case) stay, the calculator's own files; the marker stays. Refused for a protected folder, one
// the wizards did not make, or a missing one.
platform::Status emptyWorkFolder(const QString &workFolder, const QStringList &protectedFolders,
                                 bool spareMorvit2);

} // namespace calibration::wizard
