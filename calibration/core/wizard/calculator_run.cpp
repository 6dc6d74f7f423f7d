/*
 * Builds the calculator's argument list and the message texts around a run: before the start, when
 * it cannot start, and after it has ended. The functions share no state and only reshape paths as
 * text, so the caller does the starting and the checks for existing files.
 */
#include "calibration/core/wizard/calculator_run.h"

#include <QDir>
#include <QFileInfo>

namespace calibration::wizard
{

// Folders are cut off, so "C:/Work/A.MZC" is passed as "A.MZC"; a bare name like this resolves
// against the process's start folder.
QStringList calculatorArguments(const QString &batchFile, const QString &profilePath)
{
    return {QFileInfo(batchFile).fileName(), QFileInfo(profilePath).fileName(),
            QStringLiteral("Rovanta045.CTR")};
}

QString stillRunningText(const QString &name)
{
    return QStringLiteral("Unable to start ") + name +
           QStringLiteral(" since it is still running.\rPlease close the open instance of ") +
           name + QLatin1Char('.');
}

namespace
{

// A trailing separator is not doubled: on Windows "C:/Work" and "C:/Work/" both end in exactly
// one.
QString withSeparator(const QString &folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

// The arguments are joined with single blanks and no quotes, so this text is for reading: a name
// with a blank in it looks like two arguments.
QString runText(const QString &head, const QString &executable, const QStringList &arguments,
                const QString &workFolder)
{
    return head + QStringLiteral("\nModel     : ") + executable + QStringLiteral("\nArguments : ") +
           arguments.join(QLatin1Char(' ')) + QStringLiteral("\nDirectory : ") +
           withSeparator(workFolder);
}

} // namespace

QString executingText(const QString &executable, const QStringList &arguments,
                      const QString &workFolder)
{
    return runText(QStringLiteral("Executing : "), executable, arguments, workFolder);
}

QString missingExecutableText(const QString &executable, const QStringList &arguments,
                              const QString &workFolder)
{
    return runText(QStringLiteral("Can not find executable : "), executable, arguments, workFolder);
}

QString calculatorEndedText(const QString &executableName, const QString &batchFile, int exitCode,
                            const QString &workFolder)
{
    const QString folder = QDir::toNativeSeparators(workFolder);
    if (exitCode == 0)
        return QStringLiteral("%1 has finished the batch file %2.\nIts files are in %3.")
            .arg(executableName, batchFile, folder);
    // Zero has already returned, so this parts a negative code, shown without its number, from a
    // positive one: 3 gives "ended with exit code 3".
    const QString how = exitCode < 0 ? QStringLiteral("stopped abnormally")
                                     : QStringLiteral("ended with exit code %1").arg(exitCode);
    // All four texts go into one arg call, so a "%1" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 on the batch file %3.\nWhat it wrote is in %4.")
        .arg(executableName, how, batchFile, folder);
}

QString calculatorNotStartedText(const QString &executable, const QString &reason)
{
    return QStringLiteral("%1 could not be started: %2")
        .arg(QDir::toNativeSeparators(executable), reason);
}

QString fileNotFoundText(const QString &path)
{
    return QStringLiteral("The file ") + path + QStringLiteral(" was not found.");
}

QString noBatchNameText()
{
    return QStringLiteral("No Batchfile name was found.  Please start over and name the data "
                          "file.");
}

} // namespace calibration::wizard
