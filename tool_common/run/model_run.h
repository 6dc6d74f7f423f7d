#pragma once
// The crop model's command line: the model command from the suite profile, the run mode letter,
// the batch file and optionally the simulation control file, and how it is started.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QFileInfo;
namespace platform
{
class PathLookups;
}

namespace toolcommon::run
{

inline QString defaultBatchFileName()
{
    return QStringLiteral("KAVBatch.v45");
}
inline QString controlFileName()
{
    return QStringLiteral("Rovanta045.CTR");
}
inline QString modelExecutableName()
{
    return QStringLiteral("Rovanta045.EXE");
}

// B batch, E sensitivity, N seasonal (.SNX), Q sequence (.SQX), S spatial (.GSX): the first
// checked experiment file's extension decides, else the Sensitivity option.
QChar runModeLetter(const QString &experimentFile, bool sensitivity);

// The batch file as the model is told of it: its name alone when it lies in the crop data
// folder (the model's working folder), its full path when it was saved elsewhere.
QString batchFileArgument(const QString &batchFullName, const QString &dataFolder);

// "<model command> <L> <batch>[ Rovanta045.CTR]". Kept whole, however long.
QString modelCommandLine(const QString &modelCommand, QChar mode, const QString &batchFile,
                         bool withControlFile);
// "<model command> \" <L> <batch>\"": the form the debug console takes; never the control file.
QString debugCommandLine(const QString &modelCommand, QChar mode, const QString &batchFile);

// A command line cut into the program and its parameter text: the program runs up to and
// including the first "exe" that ends a word (any case); without one, the first word is the
// program. The parameter text is the rest, from the blank after the program.
struct SplitCommand {
    QString program;
    QString parameters;
};
SplitCommand splitModelCommandLine(const QString &commandLine);

// The model executable named in the profile (a stored Windows path or a native one) as a
// native path. Linux builds of the model carry no ".EXE": when the named file does not exist,
// the same name without that suffix is tried. Empty text stays empty.
QString resolveProgramPath(const QString &program, const QString &driveRoot);
// The same, handing back what was learnt of the path returned (a caching QFileInfo), so that a
// caller asking whether it is a file, its size or its date does not ask the disk again; a batch
// of look-ups shares what it learns of the folders on the way through lookups.
QString resolveProgramPath(const QString &program, const QString &driveRoot, QFileInfo *file,
                           platform::PathLookups *lookups);

// A stored model command ("C:\\KAVEL45\\Rovanta045.EXE MZKAV045") with its program as the native
// path it stands for here ("/home/u/KAVEL45/Rovanta045 MZKAV045"): what the user sees and
// what the batch file records. A program path holding a blank is quoted.
QString nativeModelCommand(const QString &stored, const QString &driveRoot);

// The model command to keep after the user edited its native form (as nativeModelCommand
// showed it): while the program part is unchanged, the stored program entry stays as it was
// (drive-form entries are shared with other programs) and only the rest is taken from the
// edit; a program changed in the edit is taken as typed.
QString storedModelCommand(const QString &edited, const QString &stored, const QString &driveRoot);

// A complete start: native program, argument list (never a shell string), working folder.
struct ModelLaunch {
    QString program;
    QStringList arguments;
    QString workingFolder;
};
ModelLaunch modelLaunch(const QString &commandLine, const QString &workingFolder,
                        const QString &driveRoot);

// "The model executable <name> was not found.  Update KAVELPRO.V45!"
QString modelNotFoundMessage(const QString &name);

} // namespace toolcommon::run
