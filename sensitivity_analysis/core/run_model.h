#pragma once
// "Run Model": the work folder's old outputs cleared, the model batch file written with one row
// per treatment of the varied experiment, and the model's command line and start. The model is
// not waited for; the caller starts the launch and watches it.
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace castiv
{

struct RunInput {
    QString workFolder;
    QString cropName;         // the crop list's name ("Maize")
    QString modelCommand;     // the crop's model command from the suite profile
    QString variedExperiment; // full path
    int treatmentCount = 0;   // new treatments, numbered 1..n
    bool useControlFile = false;
    QString batchName = QStringLiteral("KAVBatch.v45");
    QString driveRoot; // where stored "C:\" paths of the profile lie
};

struct RunPlan {
    QString batchPath;
    QByteArray batchBytes;
    QString commandLine; // as written into the batch file
    QString program;     // native model executable
    QStringList arguments;
    QString workingFolder;
    bool batchNotWritten = false; // the batch file could not be created: another name may do
};

// Plans the run without touching any file: the batch file's bytes and the launch.
platform::Status planRun(const RunInput &input, RunPlan &plan);

// Deletes the work folder's "*.out" files (any case; a file in use stays) and writes the batch
// file atomically. The model executable must exist: otherwise the message names it. When the
// batch file cannot be written, `plan.batchNotWritten` is set and the message names the file.
platform::Status prepareRun(const RunInput &input, RunPlan &plan);

} // namespace castiv
