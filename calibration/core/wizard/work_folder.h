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

// The folder in the work folder where the GLUE run's backup keeps an earlier run's files: the
// user's results, which a cleanup of temporary files leaves alone.
inline constexpr const char *kBackupFolderName = "BackUp";

// The user's trash folder, for a message that names it.
QString userTrashFolder();
// Whether the system's trash takes entries of folder: a probe file made there is moved to the
// trash and taken out of it again.
bool trashTakesEntriesOf(const QString &folder);

enum class Removal { ToTrash, ForGood };

// Removes everything in the work folder: files, links (never followed) and sub-folders, to the
// trash (or, when the user agreed to it, for good). Spared: the marker, the backup folder and,
// with spareMorvit2, entries whose full path contains "MORVIT2" (any case), the calculator's own
// files. An entry the trash refuses stops the cleanup with it and the entries after it left.
// Refused for a protected folder, one the wizards did not make, or a missing one.
platform::Status emptyWorkFolder(const QString &workFolder, const QStringList &protectedFolders,
                                 bool spareMorvit2, Removal removal = Removal::ToTrash);

} // namespace calibration::wizard
