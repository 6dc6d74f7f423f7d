#pragma once
// Where the debug console runs a program, and what the program left there to say why it
// failed.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace munteo
{

// The folder a run works in: the console's current folder, which the shell sets to the crop's
// data folder. Started from its own program folder instead (the suite's root, which holds
// programs, not data), with an argument naming an existing file in another folder (a batch
// file given with its path), the run works in that file's folder, so that the outputs land
// beside their input and not among the suite's programs.
QString defaultWorkFolder(const QString &current, const QString &programFolder,
                          const QStringList &arguments);

struct ErrorFile {
    QString path; // empty: the run wrote none
    QStringList lines;
};

// The Error.out (any case) in the work folder when it was written at or after since: the file
// in which the suite's models say why they stopped.
ErrorFile errorFileOfRun(const QString &workFolder, const QDateTime &since);

} // namespace munteo
