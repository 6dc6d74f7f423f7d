#pragma once
// How the experiment builder was asked to start: the command line the shell passes
// ("suite folder,experiment folder,file name", or "suite folder,current folder,New" for a new
// experiment), the file it records it in, and the file type an experiment file's name gives.
#include "common/experiment_tables/session/file_type.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace ostrel::frame
{

enum class StartMode {
    Splash, // no command line: the splash window, then an empty main window
    Open,   // open startFilePath
    New     // start a new experiment
};

struct StartCommand {
    QString commandLine; // the arguments joined with blanks, as received
    StartMode mode = StartMode::Splash;
    QString suiteFolder;
    QString startFilePath; // folder item + separator + file item, when a file is named
};

// Reads the arguments as the suite's command line (toolcommon::run::readSuiteCommandLine). No
// command line: the suite folder is `defaultSuiteFolder`. One or two items: a new
// experiment in the suite folder of item 1. Three or more: item 1 is the suite folder; with a
// folder in item 2 the file item 2/item 3 is opened, unless item 3 is the word New (any case)
// or the path ends in "/New" or "\New", which start a new experiment; without a folder, a new
// experiment.
StartCommand parseStartCommand(const QStringList &arguments, const QString &defaultSuiteFolder);

// True when a start path names no file but asks for a new experiment ("\New", "/New", any case).
bool startPathMeansNew(const QString &path);

// Writes CommandOstrel.txt in the program folder: the command line and CRLF. Best effort: the
// caller goes on whatever this returns.
platform::Status writeCommandFile(const QString &programFolder, const QString &commandLine);

// The extension an experiment of this type is saved with: crop code + "x" for crop
// experiments (lower-case code as given), "sqx", "snx", "gsx" for the others.
QString extensionFor(exptables::FileType type, const QString &cropCode);
// The ExpDetails CODE of a file type: the crop code lower-cased, or "sq", "sn", "gs".
QString detailsCodeFor(exptables::FileType type, const QString &cropCode);

// The two notice files in the program folder (DontShowNew.txt, DontShowOption.txt): the
// notice is shown when the file exists and its first line reads as the number 1, or when it
// exists but holds nothing readable; a missing file or another number shows nothing.
bool noticeWanted(const QString &noticeFile);
// Turns a notice off for good: the file holds the single line "0". Errors are ignored (the
// notice then shows again next time); the result says whether it was written.
bool switchNoticeOff(const QString &noticeFile);

} // namespace ostrel::frame
