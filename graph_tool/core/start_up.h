#pragma once
// The graph program's command line: "data folder,output folder,file[,file...]" from its
// callers, or nothing when the user starts it.
#include "graph_tool/core/program_state.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace penvik
{

enum class CommandLineKind {
    Empty,     // the splash window is shown
    Blank,     // only blanks: no splash, no message
    NotEnough, // one or two items: "Not enough parameters."
    Caller     // three or more items: the caller's folders and files
};

struct CommandLine {
    QString text;      // as received (the program's arguments joined by single blanks)
    QStringList parts; // the items (toolcommon::run::SuiteCommandLine)
    CommandLineKind kind = CommandLineKind::Empty;
    QStringList files; // the file items
};

inline constexpr const char *NotEnoughParametersMessage = "Not enough parameters.";

// The program's arguments (without the program) read as the suite's command line.
CommandLine parseCommandLine(const QStringList &arguments);

// Puts a parsed command line into the state: StartedByCaller, folders, CommandLineParts,
// CommandLineFiles ("\" + name, or "\ " + names), ChosenFileCount.
void applyCommandLine(ProgramState &state, const CommandLine &line);

// CommandLine.txt in the program folder: the command text and CRLF, written atomically.
platform::Status writeCommandLineFile(const QString &programFolder, const QString &text);

} // namespace penvik
