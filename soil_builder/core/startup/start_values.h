#pragma once
// What the soil builder takes from its command line at start, and the record it keeps of it.
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace druma::startup
{

struct StartValues {
    QString commandLine;           // as received: the arguments joined by blanks
    bool CommandLineStart = false; // one to four items
    bool tooManyItems = false;     // five or more: the regular mode, as without a command line
    QString SuiteFolder;
    QString SoilFolder; // a folder, or the word New
    QString StartFileName;
    QString StartProfileId; // an identifier, or the word New
};

// The arguments read as the suite's command line (toolcommon::run::readSuiteCommandLine).
StartValues parseCommandLine(const QStringList &arguments);

// Whether a start item is the word New, in any letter case.
bool isNew(const QString &item);

// CommandDruma.txt in the program folder: the command line and CR LF.
inline QString commandRecordName()
{
    return QStringLiteral("CommandDruma.txt");
}
platform::Status writeCommandRecord(const QString &programFolder, const QString &commandLine);

// The options file and its "@" line: the suite folder and the soil folder.
inline QString optionsFileName()
{
    return QStringLiteral("OptionSoil.txt");
}
struct Options {
    QString suiteFolder;
    QString soilFolder;
};
// Reads the "@" line of OptionSoil.txt: "@" then the suite folder, a comma, the soil folder.
// "@1" (or an empty entry) stands for the suite folder the platform finds.
platform::Status readOptions(const QString &programFolder, const QString &suiteFolder,
                             Options &options);

// The start-message switch DontOpenOption.txt: "1" shows the start message, "0" does not.
inline QString dontOpenOptionName()
{
    return QStringLiteral("DontOpenOption.txt");
}
// Whether the start message stays off: only a first line beginning with "1" shows it. A missing,
// empty or unreadable file keeps it off and says why.
struct DontOpenOption {
    bool dontShow = true;
    QString failure;
};
DontOpenOption readDontOpenOption(const QString &programFolder);
platform::Status writeShowStartMessage(const QString &programFolder, bool show);

} // namespace druma::startup
