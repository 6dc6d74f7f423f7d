/*
 * Turns the ticked files into a list of steps and carries those steps out. Each step holds
 * finished native paths, and the script text and the install both read the same steps, so the
 * preview names the paths the install uses. The install tests only that a downloaded file is
 * there; its size and hash are compared in a separate check that has to run beforehand. The
 * display log functions work on text alone.
 */
#include "utilities/update_downloader/core/update_plan.h"

#include "platform/text_io.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace selvak
{

using platform::Status;

std::vector<PlanStep> updatePlan(const std::vector<UpdateFile> &ticked,
                                 const QString &programFolder, bool backup)
{
    const QDir program(programFolder);
    const QString updates = program.filePath(QString::fromLatin1(UpdateFolderName));
    const QString backups = program.filePath(QString::fromLatin1(BackupFolderName));
    std::vector<PlanStep> plan;
    for (const UpdateFile &f : ticked) {
        PlanStep s;
        s.name = f.url;
        s.downloaded = QDir::toNativeSeparators(QDir(updates).filePath(f.url));
        // The name is appended without a separator, so targetFolder has to end in one:
        // "/opt/KAVEL45/Tools/" and "Kelmar" give "/opt/KAVEL45/Tools/Kelmar".
        s.installed = QDir::toNativeSeparators(QDir::fromNativeSeparators(f.targetFolder) + f.url);
        if (backup)
            s.backup = QDir::toNativeSeparators(QDir(backups).filePath(f.url));
        plan.push_back(s);
    }
    return plan;
}

QStringList updateScriptLines(const std::vector<PlanStep> &plan, const QDateTime &createdAt)
{
    const QLocale locale;
    QStringList lines{QStringLiteral("REM Batch file for installing updated KAVEL components"),
                      QStringLiteral("REM Created on %1 at %2")
                          .arg(locale.toString(createdAt.date(), QLocale::ShortFormat),
                               locale.toString(createdAt.time(), QLocale::LongFormat)),
                      QStringLiteral("Pause")};
    auto quoted = [](const QString &p) { return QLatin1Char('"') + p + QLatin1Char('"'); };
    for (const PlanStep &s : plan) {
        // Both paths go into one arg call, which fills %1 and %2 in a single pass; chained calls
        // would also replace a "%2" that occurs inside the first path.
        if (!s.backup.isEmpty())
            lines << QStringLiteral("Copy %1 %2").arg(quoted(s.installed), quoted(s.backup));
        lines << QStringLiteral("Copy %1 %2").arg(quoted(s.downloaded), quoted(s.installed));
    }
    return lines;
}

Status writeUpdateScript(const QString &path, const std::vector<PlanStep> &plan,
                         const QDateTime &createdAt)
{
    QByteArray bytes;
    for (const QString &line : updateScriptLines(plan, createdAt))
        bytes += line.toUtf8() + "\r\n";
    return platform::writeFileAtomically(path, bytes);
}

namespace
{

Status copyThrough(const QString &from, const QString &to)
{
    const QString target = QDir::fromNativeSeparators(to);
    if (!QDir().mkpath(QFileInfo(target).path()))
        return Status::failure(QStringLiteral("Cannot create directory %1")
                                   .arg(QDir::toNativeSeparators(QFileInfo(target).path())),
                               to);
    const QString source = QDir::fromNativeSeparators(from);
    // The copy gets the permissions of both files together: a program installed as rwxr-xr-x stays
    // executable even when its download is rw-r--r--. For a new target only the source's
    // permissions count.
    const Status st = platform::copyFileAtomically(
        source, target,
        QFile::permissions(source) |
            (QFileInfo::exists(target) ? QFile::permissions(target) : QFileDevice::Permissions{}));
    if (!st)
        return Status::failure(
            QStringLiteral("Cannot copy %1 to %2: %3").arg(from, to, platform::failureCause(st)),
            to);
    return Status::success();
}

} // namespace

InstallReport installUpdates(const std::vector<PlanStep> &plan, platform::Feedback *feedback)
{
    InstallReport report;
    for (size_t i = 0; i < plan.size(); ++i) {
        // Asked between steps only, so a step that has begun runs through its backup and its copy.
        if (platform::cancelled(feedback)) {
            report.status = Status::failure(QStringLiteral("The installation was cancelled."));
            return report;
        }
        const PlanStep &s = plan[i];
        if (!QFileInfo(QDir::fromNativeSeparators(s.downloaded)).isFile()) {
            report.status = Status::failure(
                QStringLiteral("The downloaded file %1 is missing.").arg(s.downloaded),
                s.downloaded);
            return report;
        }
        // A file installed for the first time has nothing to save; without the existence test its
        // backup copy would fail and end the install.
        if (!s.backup.isEmpty() && QFileInfo::exists(QDir::fromNativeSeparators(s.installed))) {
            report.status = copyThrough(s.installed, s.backup);
            if (!report.status)
                return report;
        }
        report.status = copyThrough(s.downloaded, s.installed);
        if (!report.status)
            return report;
        report.installed << s.installed;
        // Counts finished steps, rounded down: three steps report 33, 66 and 100.
        if (feedback)
            feedback->progress(static_cast<int>((i + 1) * 100 / plan.size()));
    }
    report.status = Status::success();
    return report;
}

Status verifyDownload(const QString &path, const UpdateFile &file, std::optional<qint64> serverSize)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("The downloaded file %1 cannot be read.")
                                   .arg(QDir::toNativeSeparators(path)),
                               path);
    const qint64 size = f.size();
    QString why;
    // The first test that fails gives the reason, so the hash is computed only when no known size
    // differs. A negative server size counts as unknown.
    if (serverSize && *serverSize >= 0 && *serverSize != size)
        why = QStringLiteral("it has %1 bytes, the server announced %2").arg(size).arg(*serverSize);
    else if (file.size && *file.size != size)
        why = QStringLiteral("it has %1 bytes, the update list says %2").arg(size).arg(*file.size);
    else if (!file.sha256.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&f);
        // toHex writes lower-case digits, so the list's hash has to be lower-case too, or a
        // correct download would be refused.
        if (hash.result().toHex() != file.sha256)
            why = QStringLiteral("its SHA-256 differs from the update list's");
    }
    // Closed before the removal below, because Windows does not delete a file that is still open
    // this way.
    f.close();
    if (why.isEmpty())
        return Status::success();
    QFile::remove(path);
    return Status::failure(
        QStringLiteral("The download of %1 was refused and deleted: %2.").arg(file.url, why), path);
}

void addDisplayLine(QStringList &log, const QString &line)
{
    // The log grows to 201 lines; the next call cuts it to 151 and adds one, leaving 152.
    if (log.size() > 200)
        log.erase(log.begin(), log.begin() + 50);
    log << line;
}

QString maskedProtocolLine(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype pass = trimmed.indexOf(QLatin1String("PASS"), 0, Qt::CaseInsensitive);
    if (pass < 0)
        return line;
    // "> PASS secret", "PASS secret": everything after the command word is the password.
    const QString before = trimmed.left(pass);
    // Anything but ">" in front means that "PASS" merely occurs within the text, as in a server
    // reply, and the line is shown unchanged.
    if (!before.trimmed().isEmpty() && before.trimmed() != QLatin1String(">"))
        return line;
    return trimmed.left(pass + 4) + QStringLiteral(" ********");
}

} // namespace selvak
