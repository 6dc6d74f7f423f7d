#include "graph_tool/core/start_up.h"

#include "platform/cp1252.h"
#include "platform/text_io.h"

#include <QDir>

namespace penvik
{

QString commandText(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

CommandLine parseCommandLine(const QString &text)
{
    CommandLine line;
    line.text = text;
    if (text.isEmpty()) {
        line.kind = CommandLineKind::Empty;
        return line;
    }
    line.parts = text.split(QLatin1Char(','));
    if (text.trimmed().isEmpty()) {
        line.kind = CommandLineKind::Blank;
        return line;
    }
    if (line.parts.size() < 3) {
        line.kind = CommandLineKind::NotEnough;
        return line;
    }
    line.kind = CommandLineKind::Caller;
    for (qsizetype i = 2; i < line.parts.size(); ++i)
        line.files << line.parts[i].trimmed();
    return line;
}

void applyCommandLine(ProgramState &state, const CommandLine &line)
{
    state.CommandLineParts = line.parts;
    state.StartedByCaller = line.kind == CommandLineKind::Caller;
    state.CommandLineFiles.clear();
    state.ChosenFileCount = 0;
    if (!state.StartedByCaller) {
        state.DataFolder.clear();
        state.OutputFolder.clear();
        return;
    }
    state.DataFolder = line.parts[0].trimmed();
    state.OutputFolder = line.parts[1].trimmed();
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
