#include "shell_context.h"

#include "handle_error.h"
#include "message_box.h"
#include "outputs.h"

#include <QFileInfo>

namespace shell
{

QString ShellContext::native(const QString &stored) const
{
    if (stored.trimmed().isEmpty())
        return {};
    return nativePath(stored.trimmed(), driveRoot);
}

ProfileLookup ShellContext::lookUp(int rowNumber) const
{
    ProfileLookup result;
    if (profile && table)
        profile->GetArguments(*table, rowNumber, result);
    result.ModelCommand = result.ModelCommand.trimmed();
    result.DataPath = result.DataPath.trimmed();
    return result;
}

bool startProgram(QWidget *parent, const ShellContext &context, const QString &program,
                  const QStringList &arguments, const QString &workingFolder)
{
    const platform::LaunchResult result =
        context.launcher->start(program, arguments, workingFolder);
    const QString text = toolcommon::HandleErrorText(toolcommon::startResultCode(result, program));
    if (!text.isEmpty())
        toolcommon::showInformation(parent, text);
    return result.started;
}

void openInTextEditor(QWidget *parent, const ShellContext &context, const QString &file)
{
    const QString editor =
        findProgram(context.settings->EditorPrograms[EditorText], context.driveRoot);
    if (!editor.isEmpty()) {
        startProgram(parent, context, editor, {file}, QFileInfo(file).absolutePath());
        return;
    }
    const bool opened = context.launcher->openDocument(file);
    const QString text = toolcommon::HandleErrorText(toolcommon::openResultCode(opened, file));
    if (!text.isEmpty())
        toolcommon::showInformation(parent, text);
}

namespace
{

QString analysisSetting(const ShellContext &context, outputs::Target target)
{
    switch (target) {
    case outputs::Target::Graphics:
        return context.settings->AnalysisPrograms[AnalysisGraphics];
    case outputs::Target::Seasonal:
        return context.settings->AnalysisPrograms[AnalysisSeasonal];
    case outputs::Target::Sequence:
        return context.settings->AnalysisPrograms[AnalysisSequence];
    case outputs::Target::None:
        break;
    }
    return {};
}

outputs::PlotContext plotContext(const ShellContext &context, const QString &folder)
{
    outputs::PlotContext plot;
    plot.suiteFolder = context.settings->SuiteFolder;
    plot.currentFolder = folder;
    plot.dataPath = context.settings->DataPath.isEmpty() ? folder : context.settings->DataPath;
    // Overview files of the applications' own folders are time series the programs can read.
    for (int row : {58, Rows::Seasonal, Rows::Sequence, Rows::Spatial})
        if (context.profile && !context.profile->RowDataPath[row].trimmed().isEmpty())
            plot.overviewFolders.append(context.native(context.profile->RowDataPath[row]));
    return plot;
}

} // namespace

void sendOutputFiles(QWidget *parent, const ShellContext &context, const QStringList &names,
                     const QString &folder)
{
    const outputs::PlotRequest request =
        outputs::plotOutputFiles(names, plotContext(context, folder));
    if (!request.refusal.isEmpty()) {
        toolcommon::showInformation(parent, request.refusal);
        return;
    }
    const QString program =
        findProgram(analysisSetting(context, request.program), context.driveRoot);
    if (program.isEmpty()) {
        toolcommon::showInformation(parent, outputs::noTargetMessage(request.extension));
        return;
    }
    startProgram(parent, context, program, request.arguments, request.workingFolder);
}

void sendSingleFile(QWidget *parent, const ShellContext &context, const QString &fullName,
                    const QString &treeNode)
{
    if (!QFileInfo(fullName).isFile())
        return;
    const outputs::PlotRequest request = outputs::plotSingleFile(
        fullName, treeNode, plotContext(context, QFileInfo(fullName).absolutePath()));
    if (!request.refusal.isEmpty()) {
        toolcommon::showInformation(parent, request.refusal);
        return;
    }
    // A missing program is passed over without a word, as the command always has.
    const QString program =
        findProgram(analysisSetting(context, request.program), context.driveRoot);
    if (!program.isEmpty())
        startProgram(parent, context, program, request.arguments, request.workingFolder);
}

} // namespace shell
