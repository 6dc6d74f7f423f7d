#pragma once
// A model run prepared without a window: what the simulation dialog writes and starts, worked
// out from the treatment list, the crop's profile entries and the run options. The dialog asks
// the user what only the user can answer (overwrite, another batch file name, the debugger)
// and shows the result; the preparation itself is tested headless.
#include "platform/status.h"
#include "tool_common/run/batch_file.h"
#include "tool_common/run/model_run.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace shell
{

struct RunRequest {
    std::vector<toolcommon::run::TreatmentRow> rows; // the simulation dialog's treatment list
    QString cropName;                                // the crop table's display name as held
    QString modelCommand;                            // the crop's model command from the profile
    QString dataFolder;           // the crop data folder, native, no trailing separator
    QString batchFullName;        // where the batch file goes
    QString driveRoot;            // the folder that stands for the profile's drive
    bool sensitivity = false;     // the Sensitivity option
    bool withControlFile = false; // "CTR File": the control file on the command line
};

struct RunPlan {
    QString experiment;  // the first checked row's experiment file
    int firstRow = 0;    // its position in the list, from 1; 0 when no row is checked
    QChar mode;          // the run-mode letter
    QString commandLine; // "<model command> <L> <batch>[ Rovanta045.CTR]"
    QString debugCommandLine;
    QByteArray batchText; // the batch file's bytes
    toolcommon::run::ModelLaunch
        launch; // program, arguments and working folder; program empty when the
                // profile names no model or the named one does not exist
};

// The plan for request. Fails (naming the reason) when no row is checked or a row cannot be
// written; the plan's launch is empty when there is no model to start.
platform::Status prepareRun(const RunRequest &request, RunPlan &plan);

} // namespace shell
