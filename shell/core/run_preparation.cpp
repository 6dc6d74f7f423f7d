#include "shell/core/run_preparation.h"

#include <QFileInfo>

namespace shell
{

platform::Status prepareRun(const RunRequest &request, RunPlan &plan)
{
    plan = RunPlan{};
    plan.firstRow = toolcommon::run::firstCheckedRow(request.rows);
    if (plan.firstRow == 0)
        return platform::Status::failure(QStringLiteral("There are no treatments selected!"));
    plan.experiment = request.rows[static_cast<size_t>(plan.firstRow - 1)].experiment;
    plan.mode = toolcommon::run::runModeLetter(plan.experiment, request.sensitivity);

    const QString argument =
        toolcommon::run::batchFileArgument(request.batchFullName, request.dataFolder);
    // The batch file and the debugger name the model by its path on this system.
    const QString command =
        toolcommon::run::nativeModelCommand(request.modelCommand, request.driveRoot);
    plan.commandLine =
        toolcommon::run::modelCommandLine(command, plan.mode, argument, request.withControlFile);
    plan.debugCommandLine = toolcommon::run::debugCommandLine(command, plan.mode, argument);

    toolcommon::run::BatchFile batch;
    batch.cropName = request.cropName;
    batch.dataFolder = request.dataFolder;
    batch.rows = request.rows;
    batch.commandLine = plan.commandLine;
    batch.debugCommandLine = plan.debugCommandLine;
    if (const platform::Status st = toolcommon::run::batchFileBytes(batch, plan.batchText); !st)
        return st;

    if (!request.modelCommand.trimmed().isEmpty()) {
        plan.launch =
            toolcommon::run::modelLaunch(plan.commandLine, request.dataFolder, request.driveRoot);
        if (!QFileInfo(plan.launch.program).isFile())
            plan.launch.program.clear();
    }
    return platform::Status::success();
}

} // namespace shell
