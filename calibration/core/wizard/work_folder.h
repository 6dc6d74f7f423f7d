#pragma once
// The wizards' work folder: made when missing, tidied at each show and "&Start Over", emptied
// by the Setup dialog's "Cleanup". A work folder is never a data folder: both clean-ups refuse
// the suite folder, a folder the suite profile names, an ancestor of one, the home folder and a
// root.
#include "platform/status.h"
#include <QString>
#include <QStringList>

namespace calibration::wizard
{

// The folders a clean-up must not touch: the suite folder, every existing folder the profile
// names except the work folders (codes GUD and QWD), the home folder.
QStringList protectedFolders(const QString &suiteFolder, const QString &profilePath);

// Why folder may not be cleaned (empty when it may): it is, or holds, a protected folder, or it
// is a root.
QString cleanupRefusal(const QString &folder, const QStringList &protectedFolders);

// Deletes the work folder's files (not folders) whose name ends in "X" or "A" (any case), and
// every .WTH and .SOL file; the others stay. Refused (nothing deleted) for a protected folder.
platform::Status cleanTheDirectory(const QString &workFolder, const QStringList &protectedFolders);

// Removes everything in the work folder: files, links (never followed) and sub-folders, to the
// trash where the system has one. spareMorvit2: entries whose full path contains "MORVIT2" (any
// case) stay, the calculator's own files. Refused for a protected folder or a missing one.
platform::Status emptyWorkFolder(const QString &workFolder, const QStringList &protectedFolders,
                                 bool spareMorvit2);

} // namespace calibration::wizard
