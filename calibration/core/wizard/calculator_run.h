#pragma once
// Tandor's start of the outside genetic-coefficient calculator: three arguments (the batch
// file's name, the suite profile file's name, the simulation control file's name), the work
// folder as start folder, and the texts of its boxes.
#include <QString>
#include <QStringList>

namespace calibration::wizard
{

QStringList calculatorArguments(const QString &batchFile, const QString &profilePath);

// "Unable to start <name> since it is still running.\rPlease close the open instance of <name>."
QString stillRunningText(const QString &executableName);
// The show-debugging box and the missing-executable warning.
QString executingText(const QString &executable, const QStringList &arguments,
                      const QString &workFolder);
QString missingExecutableText(const QString &executable, const QStringList &arguments,
                              const QString &workFolder);

// What the wizard says once the calculator it started has ended (exit code -1: it crashed):
// its name, the batch file it ran on, how it ended and the work folder its files are in.
QString calculatorEndedText(const QString &executableName, const QString &batchFile, int exitCode,
                            const QString &workFolder);
// The calculator could not be started at all: its path and the system's reason.
QString calculatorNotStartedText(const QString &executable, const QString &reason);

// "The file <path> was not found."
QString fileNotFoundText(const QString &path);
// "No Batchfile name was found.  Please start over and name the data file."
QString noBatchNameText();

} // namespace calibration::wizard
