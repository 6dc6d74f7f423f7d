/*
 * Sorts the program's command line into a kind, carries its folders and files into the shared
 * state, and can write its text to a file in the program folder. parseCommandLine changes no
 * state; applyCommandLine takes its result.
 */
#include "graph_tool/core/start_up.h"

#include "platform/cp1252.h"
#include "platform/text_io.h"
#include "tool_common/run/command_lines.h"

#include <QDir>

namespace penvik
{

CommandLine parseCommandLine(const QStringList &arguments)
{
    const toolcommon::run::SuiteCommandLine read = toolcommon::run::readSuiteCommandLine(arguments);
    CommandLine line;
    line.text = read.text;
    line.parts = read.items;
    // Text and parts are set before these tests, so every kind carries them.
    if (read.isEmpty()) {
        line.kind = CommandLineKind::Empty;
        return line;
    }
    if (read.isBlank()) {
        line.kind = CommandLineKind::Blank;
        return line;
    }
    // Two folders and at least one file are needed; with four parts, the last two are files.
    if (line.parts.size() < 3) {
        line.kind = CommandLineKind::NotEnough;
        return line;
    }
    line.kind = CommandLineKind::Caller;
    line.files = line.parts.mid(2);
    return line;
}

void applyCommandLine(ProgramState &state, const CommandLine &line)
{
    state.CommandLineParts = line.parts;
    state.StartedByCaller = line.kind == CommandLineKind::Caller;
    state.CommandLineFiles.clear();
    state.ChosenFileCount = 0;
    // Only the Caller kind guarantees the parts read below.
    if (!state.StartedByCaller) {
        state.DataFolder.clear();
        state.OutputFolder.clear();
        return;
    }
    state.DataFolder = line.parts[0];
    state.OutputFolder = line.parts[1];
    state.ChosenFileCount = static_cast<int>(line.files.size());
    state.CommandLineFiles =
        (line.files.size() == 1 ? QStringLiteral("\\") : QStringLiteral("\\ ")) +
        line.files.join(QLatin1Char(' '));
}

platform::Status writeCommandLineFile(const QString &programFolder, const QString &text)
{
    return platform::writeFileAtomically(
        QDir(programFolder).filePath(QStringLiteral("CommandLine.txt")),
        platform::toCp1252(text) + "\r\n");
}

} // namespace penvik
