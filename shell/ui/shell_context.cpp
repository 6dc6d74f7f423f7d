/*
 * Turns stored settings and profile entries into native paths, and opens files or starts programs
 * through the context's launcher, telling the user when that fails. Output files pass through one
 * chain: plotContext gathers the folders, the outputfiles functions build a request or a refusal,
 * analysisSetting and findProgram give the program, and startProgram runs it. Documents and text
 * files are checked for existence first, then handed to the launcher with a ready-made message.
 * The launcher is used without a null test, so it must be set before anything is opened or
 * started; profile and table may be null.
 */
#include "shell/ui/shell_context.h"

#include "shell/core/application_list.h"
#include "shell/core/outputs.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell
{

// Trims the entry before conversion, so padding around a stored path does no harm. A blank entry
// gives an empty string, which callers can test for "not set".
QString ShellContext::native(const QString &stored) const
{
    if (stored.trimmed().isEmpty())
        return {};
    return nativePath(stored.trimmed(), driveRoot);
}

QString ShellContext::databaseUtility() const
{
    if (!settings)
        return {};
    // The second build uses the program named in the settings. Otherwise the name is fixed: a
    // program folder of /opt/kavel gives /opt/kavel/DBManager.exe. Either way, targetPath has the
    // last word on the path.
    const QString named =
        isSecondBuild(edition)
            ? native(settings->DBManager)
            : QDir(settings->ProgramFolder).filePath(QStringLiteral("DBManager.exe"));
    return ApplicationList::targetPath(named, driveRoot);
}

// Without a profile or table the result keeps its default values instead of failing. Command and
// data path are trimmed here, so callers need not do it.
ProfileLookup ShellContext::lookUp(int rowNumber) const
{
    ProfileLookup result;
    if (profile && table)
        profile->GetArguments(*table, rowNumber, result);
    result.ModelCommand = result.ModelCommand.trimmed();
    result.DataPath = result.DataPath.trimmed();
    return result;
}

// Shows nothing itself: each outcome, success included, comes back as the text for the caller to
// display.
QString startDatabaseUtility(const ShellContext &context, const QString &databaseFile)
{
    const QString utility = context.databaseUtility();
    const QString reconnect = QStringLiteral(" Press OK to connect the database again.");
    // The database is checked before the utility. This answer leaves out the sentence about
    // connecting again, since there is no database file to connect to.
    if (!QFileInfo(databaseFile).isFile())
        return QStringLiteral("No database program was opened: the database ") +
               QDir::toNativeSeparators(databaseFile) + QStringLiteral(" does not exist.");
    // The two cases read differently: an empty path ends in "the database utility is not set.",
    // any other path is named and followed by "is not installed.".
    if (utility.isEmpty() || !QFileInfo(utility).isFile())
        return QStringLiteral("No database program was opened: the database utility ") +
               (utility.isEmpty()
                    ? QStringLiteral("is not set")
                    : QDir::toNativeSeparators(utility) + QStringLiteral(" is not installed")) +
               QLatin1Char('.') + reconnect;
    const platform::LaunchResult started = context.launcher->start(utility, {databaseFile}, {});
    if (!started.started)
        return QStringLiteral("The database utility ") + QDir::toNativeSeparators(utility) +
               QStringLiteral(" could not be started: ") + started.error + QLatin1Char('.') +
               reconnect;
    return QStringLiteral("Press OK to reconnect the database.");
}

bool startProgram(QWidget *parent, const ShellContext &context, const QString &program,
                  const QStringList &arguments, const QString &workingFolder)
{
    const platform::LaunchResult result =
        context.launcher->start(program, arguments, workingFolder);
    // The launch result is turned into a code and then into a message; an empty text means there
    // is nothing to report. The return value depends only on whether the program started, not on
    // whether a message was shown.
    const QString text = toolcommon::HandleErrorText(toolcommon::startResultCode(result, program));
    if (!text.isEmpty())
        toolcommon::showInformation(parent, text);
    return result.started;
}

namespace
{

QString editorHint()
{
    return QStringLiteral("Set a text editor in Configure \u203a Tools.");
}

QString noProgramText(const QString &file)
{
    return QStringLiteral("There is no program to open ") + QDir::toNativeSeparators(file) +
           QStringLiteral(": neither the text editor nor the desktop could open it.\n\n") +
           editorHint();
}

} // namespace

// Tries the suite's own viewer first; the message appears only when that reports failure.
void viewOrExplain(QWidget *parent, const ShellContext &context, const QString &file)
{
    if (context.launcher->showInSuiteViewer(parent, file))
        return;
    toolcommon::showInformation(parent, noProgramText(file));
}

namespace
{

// Returns true when the file is missing and the user has already been told, so callers just return
// without a second message. A folder counts as missing too, because isFile is false for it.
bool reportMissing(QWidget *parent, const QString &file, const QString &missingText)
{
    if (QFileInfo(file).isFile())
        return false;
    toolcommon::showInformation(parent, !missingText.isEmpty()
                                            ? missingText
                                            : QStringLiteral("The file ") +
                                                  QDir::toNativeSeparators(file) +
                                                  QStringLiteral(" was not found."));
    return true;
}

} // namespace

void openInTextEditor(QWidget *parent, const ShellContext &context, const QString &file)
{
    if (reportMissing(parent, file, {}))
        return;
    // The text editor setting is resolved afresh at each call, so an editor chosen in the settings
    // dialog is used without a restart.
    const QString editor =
        findProgram(context.settings->EditorPrograms[EditorText], context.driveRoot);
    // The failure text is built beforehand and passed along, so the launcher can show it if
    // nothing opens the file.
    context.launcher->openFile(parent, file, editor, noProgramText(file));
}

void openDocumentFile(QWidget *parent, const ShellContext &context, const QString &file,
                      const QString &missingText)
{
    if (reportMissing(parent, file, missingText))
        return;
    // The empty third argument names no editor, unlike in openInTextEditor.
    context.launcher->openFile(parent, file, {}, noProgramText(file));
}

void openAddress(QWidget *parent, const ShellContext &context, const QUrl &address)
{
    context.launcher->openAddress(parent, address);
}

namespace
{

QString analysisSetting(const ShellContext &context, outputfiles::Target target)
{
    // With no default label, compilers that check switches over enums can warn when a new target
    // is added. None leaves the switch and yields an empty setting.
    switch (target) {
    case outputfiles::Target::Graphics:
        return context.settings->AnalysisPrograms[AnalysisGraphics];
    case outputfiles::Target::Seasonal:
        return context.settings->AnalysisPrograms[AnalysisSeasonal];
    case outputfiles::Target::Sequence:
        return context.settings->AnalysisPrograms[AnalysisSequence];
    case outputfiles::Target::None:
        break;
    }
    return {};
}

outputfiles::PlotContext plotContext(const ShellContext &context, const QString &folder)
{
    // Collects the folders that decide how output files are plotted. Blank data paths are skipped,
    // because native() would turn them into empty folder names; without a profile the list of
    // overview folders stays empty.
    outputfiles::PlotContext plot;
    plot.suiteFolder = context.settings->SuiteFolder;
    plot.currentFolder = folder;
    // With no data path set, the folder of the files themselves stands in for it.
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
    const outputfiles::PlotRequest request =
        outputfiles::plotOutputFiles(names, plotContext(context, folder));
    // A refusal ends the command before the request's program and arguments are used.
    if (!request.refusal.isEmpty()) {
        toolcommon::showInformation(parent, request.refusal);
        return;
    }
    const QString program =
        findProgram(analysisSetting(context, request.program), context.driveRoot);
    // An empty result means that no program could be determined for this kind of file; the message
    // is built from the extension in the request.
    if (program.isEmpty()) {
        toolcommon::showInformation(parent, outputfiles::noTargetMessage(request.extension));
        return;
    }
    startProgram(parent, context, program, request.arguments, request.workingFolder);
}

void sendSingleFile(QWidget *parent, const ShellContext &context, const QString &fullName,
                    const QString &treeNode)
{
    // A file that has gone, or a name that is a folder, ends the command without a message.
    if (!QFileInfo(fullName).isFile())
        return;
    // The file's own folder serves as the current folder, so the plot does not depend on what is
    // open elsewhere in the shell. A refusal is still shown to the user.
    const outputfiles::PlotRequest request = outputfiles::plotSingleFile(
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
