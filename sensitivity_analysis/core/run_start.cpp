/*
 * Turns the settings and the crop into the input of a model run, prepares that run and words its
 * outcome. startRun hands the input to prepareRun; when the batch file could not be written it
 * asks once for another name, checks it with isPlainBatchName and tries again.
 */
#include "sensitivity_analysis/core/run_start.h"

#include "platform/suite_folder.h"

#include <QDir>

namespace castiv
{

RunInput runInput(const Settings &settings, const Crop &crop, const CropPaths &paths,
                  const QString &variedExperiment, int treatmentCount, bool useControlFile)
{
    // batchName is not set here, so the first attempt uses the value a new RunInput starts with.
    RunInput in;
    in.workFolder = settings.workFolder;
    in.cropName = crop.name;
    in.modelCommand = paths.modelCommand;
    in.variedExperiment = variedExperiment;
    in.treatmentCount = treatmentCount;
    in.useControlFile = useControlFile;
    in.driveRoot = platform::driveRoot(settings.common.SuiteFolder);
    return in;
}

bool isPlainBatchName(const QString &name)
{
    // The dot names hold no separator, so they need a test of their own: "..\run.bat" fails on the
    // backslash, ".." on the comparison.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QLatin1String("..") &&
           name != QLatin1String(".");
}

RunStart startRun(RunInput input, const AskBatchName &askBatchName)
{
    RunStart out;
    platform::Status st = prepareRun(input, out.plan);
    if (!st && out.plan.batchNotWritten) {
        // A batch file held by another program or a read-only name: another name may do.
        const QString name = askBatchName(st.message, input.batchName).trimmed();
        if (name.isEmpty()) {
            out.message = QStringLiteral("Exiting the model run!");
            return out;
        }
        input.batchName = name;
        const bool plain = isPlainBatchName(name);
        if (plain)
            st = prepareRun(input, out.plan);
        // A name that is not plain skips the second prepareRun. A retry that fails for another
        // reason than the batch file goes on to the next test, which reports that reason.
        if (!plain || (!st && out.plan.batchNotWritten)) {
            out.message = QStringLiteral("Unable to create the file ") +
                          QDir::toNativeSeparators(QDir(input.workFolder).filePath(name)) +
                          QStringLiteral(".\nExiting the model run!");
            return out;
        }
    }
    if (!st) {
        out.message = st.message;
        return out;
    }
    out.ready = true;
    return out;
}

QString runStartedText(int treatmentCount)
{
    return QStringLiteral("Running the model on %1 treatment(s)...").arg(treatmentCount);
}

QString runEndedText(bool normalExit, int exitCode)
{
    // A crash counts as a failure even with exit code 0.
    return normalExit && exitCode == 0
               ? QStringLiteral("Model run finished.")
               : QStringLiteral("Model run failed (exit code %1).").arg(exitCode);
}

QString runNotStartedText()
{
    return QStringLiteral("Model run failed: the model did not start.");
}

} // namespace castiv
