/*
 * Checks a new experiment ID, then copies up to three files whose names differ only in the last
 * extension letter. The check runs before any file is looked up, so a refused ID leaves the folder
 * untouched. A failure partway ends the loop without undoing earlier copies, and the count tells
 * how many were written by then.
 */
#include "shell/core/experiment_clone.h"

#include "platform/files.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace shell
{

QString experimentIdRefusal(const QString &newId, const QString &sourceId)
{
    // The pattern admits no dot or path separator, so an ID cannot add a folder or another
    // extension to the target name.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,8}$"));
    if (!valid.match(newId).hasMatch())
        return QStringLiteral("The experiment ID \"%1\" cannot be used: an ID is 1 to 8 letters, "
                              "digits, \"_\" or \"-\".")
            .arg(newId);
    if (newId.compare(sourceId, Qt::CaseInsensitive) == 0)
        return QStringLiteral("The experiment ID \"%1\" is the ID of the experiment being cloned. "
                              "Enter another ID.")
            .arg(newId);
    return {};
}

platform::Status cloneExperiment(const CloneRequest &request, platform::NoticeSink &messages,
                                 int *copied)
{
    // Cleared before the first possible return, so the caller reads a valid count even after a
    // refusal.
    if (copied)
        *copied = 0;
    if (const QString refusal = experimentIdRefusal(request.newId, request.sourceId);
        !refusal.isEmpty())
        return platform::Status::failure(refusal);
    for (const char kind : {'X', 'A', 'T'}) {
        // ID "DEMO2601" with letters ".MZ" and kind X gives "DEMO2601.MZX".
        const QString sourceName = request.sourceId + request.cropLetters + QLatin1Char(kind);
        const QString source = platform::findFileCaseInsensitive(request.folder, sourceName);
        if (source.isEmpty())
            continue;
        const QString target = platform::pathInFolder(
            request.folder, request.newId + request.cropLetters + QLatin1Char(kind));
        if (QFileInfo::exists(target) &&
            !messages.ask(platform::Notice::questionLosingWork(
                QStringLiteral("The file ") + QDir::toNativeSeparators(target) +
                QStringLiteral(" exists. Overwrite?")))) {
            messages.notify(platform::Notice::info(QStringLiteral("Clone of file ") +
                                                   QDir::toNativeSeparators(source) +
                                                   QStringLiteral(" aborted.")));
            continue;
        }
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return platform::Status::failure(in.errorString(), source);
        // The source is held in memory in full before the target is written.
        const QByteArray bytes = in.readAll();
        if (platform::Status st = platform::writeFileAtomically(target, bytes); !st)
            return st;
        if (copied)
            ++*copied;
    }
    return platform::Status::success();
}

} // namespace shell
