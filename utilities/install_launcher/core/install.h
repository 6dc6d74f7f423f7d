#pragma once
// Installing the suite from an installation folder (the medium): the suite tree KAVEL45/ beside
// the launcher, copied into a chosen folder by the medium's manifest, and the desktop launcher
// of the installed suite.
#include "platform/feedback.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace kavelinstall
{

// The suite tree on the medium and the folder it becomes below the chosen folder: the suite
// profile names its folders as "<drive>\KAVEL45\...", which the suite maps onto the folder that
// holds KAVEL45.
inline constexpr const char *SuiteFolderName = "KAVEL45";
// Beside KAVEL45/: one line per file of the tree.
inline constexpr const char *ManifestName = "KAVEL45.manifest";
inline constexpr const char *DesktopFileName = "kavel45.desktop";

// "replace <path>": a program or library file, put in place at every install.
// "keep <path>": data the user may have changed (demo data, the profile), copied only when the
// installed suite does not have it yet.
struct ManifestEntry {
    enum class Kind { Replace, Keep };
    Kind kind = Kind::Replace;
    QString path; // relative to the suite tree, "/"-separated
    bool operator==(const ManifestEntry &) const = default;
};

// Reads the manifest. Blank lines and "#" lines are passed over. A line of another kind, or a
// path that is absolute, holds "..", a backslash or a control character, fails naming the
// file and the line.
platform::Status readManifest(const QString &path, std::vector<ManifestEntry> &entries);
QByteArray manifestBytes(const std::vector<ManifestEntry> &entries);

struct InstallResult {
    platform::Status status;
    bool cancelled = false;
    int replaced = 0; // files put in place
    int added = 0;    // kept files that were missing and so copied
    int kept = 0;     // kept files the installed suite already had
};

// Copies medium/KAVEL45 into target (the suite folder itself, "<chosen>/KAVEL45") by the
// manifest of medium. A new target is built in a hidden folder beside it and renamed into
// place at the end, so a failed or cancelled install leaves no folder behind. Into an existing
// suite every file goes to a temporary name first and is renamed over the old one; a cancel
// stops after the file being copied. Permissions (the programs' execute bits) are kept.
InstallResult installSuite(const QString &medium, const QString &target,
                           platform::Feedback *feedback = nullptr);

// The desktop entry that starts the shell of the installed suite in the suite folder.
QByteArray desktopEntry(const QString &suiteFolder);
// Writes it as kavel45.desktop into applicationsFolder (created when missing), atomically.
platform::Status writeDesktopEntry(const QString &applicationsFolder, const QString &suiteFolder);

} // namespace kavelinstall
