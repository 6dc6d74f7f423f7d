/*
 * Starts the editor that suits a file, and turns a weather station's file into a placemark that is
 * opened in the map viewer. For editing, editTarget decides the kind of program, its arguments and
 * its working folder, and the settings give the program's path. Both functions keep no state and
 * report failures in message boxes over parent.
 */
#include "shell/ui/file_commands.h"

#include "shell/core/station_map.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/ui/message_box.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>

namespace shell
{

namespace
{

// Gives the index into EditorPrograms. editFile deals with None, Text and Graphics before it asks,
// and casts the result to an unsigned index, so a further program kind needs a case here or there:
// -1 must not get that far.
int editorOf(EditProgram program)
{
    switch (program) {
    case EditProgram::Experiment:
        return EditorExperiment;
    case EditProgram::Soil:
        return EditorSoil;
    case EditProgram::ObservedData:
        return EditorObservedData;
    case EditProgram::Price:
        return EditorEconomics;
    default:
        return -1;
    }
}

} // namespace

void editFile(QWidget *parent, const ShellContext &context, const QString &file, EditSource source,
              const QString &folder, const QString &profileCode)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const EditTarget target = editTarget(*context.table, file, source,
                                         context.settings->SuiteFolder, folder, profileCode);
    // The refusal is only a notice; the switch below still acts on target.program.
    if (target.soilBuilderRefusal)
        toolcommon::showInformation(
            parent,
            QStringLiteral("Unable to edit this file with Druma. Opening default text editor."));
    QString program;
    switch (target.program) {
    case EditProgram::None:
        return;
    case EditProgram::Text:
        openInTextEditor(parent, context, file);
        return;
    case EditProgram::Graphics:
        program =
            findProgram(context.settings->AnalysisPrograms[AnalysisGraphics], context.driveRoot);
        break;
    default:
        program = findProgram(
            context.settings->EditorPrograms[static_cast<size_t>(editorOf(target.program))],
            context.driveRoot);
        break;
    }
    if (program.isEmpty()) {
        toolcommon::showInformation(parent, toolcommon::HandleErrorText(toolcommon::FileNotFound));
        return;
    }
    startProgram(parent, context, program, target.arguments, target.workingFolder);
}

void mapStation(QWidget *parent, const ShellContext &context, const QString &file,
                const QString &folder, const OpenErrorHandler &handleError)
{
    if (file.isEmpty())
        return;
    if (!isMappableFile(file)) {
        toolcommon::showInformation(parent, QStringLiteral("This is a non-Googleable file."));
        return;
    }
    std::vector<std::string> lines;
    // st carries the first failure through reading, parsing and writing, and each step runs only
    // if the one before succeeded. One message at the end thus covers all three.
    platform::Status st = platform::readTextLines(file, lines);
    Station station;
    if (st)
        st = readStation(lines, QDir::toNativeSeparators(file), station);
    const QString kml = QDir(folder).filePath(QString::fromLatin1(KmlFileName));
    if (st)
        st = writeKmlFile(kml, station);
    if (!st) {
        toolcommon::showWarning(parent, st.describe());
        return;
    }
    const bool opened = context.launcher->openDocument(kml);
    // The handler is called after a successful opening too, and takes the code by reference
    // because it may replace it, so the code needs a variable of its own.
    quint32 code = toolcommon::openResultCode(opened, kml);
    if (handleError)
        handleError(code, kml);
}

} // namespace shell
