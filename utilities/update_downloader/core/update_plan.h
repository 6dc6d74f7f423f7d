#pragma once
// The install step of the update downloader: the plan of the ticked files (backup, then copy
// into the target folder), written as the update script Updates/Update.bat for the preview and
// carried out by the program itself ("Install Now"); the check of a downloaded file against
// the list's size and SHA-256; and the display log's trimming rule.
#include "platform/feedback.h"
#include "platform/status.h"
#include "utilities/update_downloader/core/update_list.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace selvak
{

inline constexpr const char *UpdateFolderName = "Updates";
inline constexpr const char *BackupFolderName = "Backup";
inline constexpr const char *UpdateScriptName = "Update.bat";

struct PlanStep {
    QString name;       // the file's name
    QString downloaded; // <update folder>/<name>
    QString installed;  // <target folder><name>
    QString backup;     // <backup folder>/<name>; empty when backups are off
};

// One step per ticked file, in list order.
std::vector<PlanStep> updatePlan(const std::vector<UpdateFile> &ticked,
                                 const QString &programFolder, bool backup);
// The script's lines: the two remarks, "Pause", then per step the backup line (when backups
// are on) and the install line, each path in double quotes.
QStringList updateScriptLines(const std::vector<PlanStep> &plan, const QDateTime &createdAt);
platform::Status writeUpdateScript(const QString &path, const std::vector<PlanStep> &plan,
                                   const QDateTime &createdAt);

struct InstallReport {
    platform::Status status; // the first failure, naming the file
    QStringList installed;   // installed paths, in order
};
// Carries the plan out: for each step the installed file (when it exists) is copied to its
// backup, then the downloaded file replaces it through a temporary name. Stops at the first
// failure; files installed before it stay installed (their backups are kept).
InstallReport installUpdates(const std::vector<PlanStep> &plan,
                             platform::Feedback *feedback = nullptr);

// Checks a downloaded file against the list's size and SHA-256 and the size the server gave
// (each when known). On a mismatch the file is deleted and the failure names it.
platform::Status verifyDownload(const QString &path, const UpdateFile &file,
                                std::optional<qint64> serverSize = std::nullopt);

// The display log: before a line is added to a log of more than 200 lines, its first 50 go.
void addDisplayLine(QStringList &log, const QString &line);
// A protocol line as the log shows it: the password of a "PASS" command masked.
QString maskedProtocolLine(const QString &line);

} // namespace selvak
