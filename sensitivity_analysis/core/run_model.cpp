/*
 * Turns a varied experiment into a model batch file and a launch description that the caller
 * starts. planRun computes everything in memory, and prepareRun calls it first, then clears old
 * outputs, writes the batch file and checks the program. That order matters on failure: a refused
 * plan or a missing work folder leaves the disk untouched, while a missing program is noticed only
 * after the outputs are gone and the batch file is written.
 */
#include "sensitivity_analysis/core/run_model.h"

#include "platform/text_io.h"
#include "tool_common/run/batch_file.h"
#include "tool_common/run/model_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace castiv
{

platform::Status planRun(const RunInput &in, RunPlan &plan)
{
    if (in.treatmentCount < 1)
        return platform::Status::failure(
            QStringLiteral("The varied experiment has no treatments."));
    plan.batchPath = QDir(in.workFolder).filePath(in.batchName);
    const QChar mode = toolcommon::run::runModeLetter(in.variedExperiment, false);
    // The same command line goes into the batch header and into the launch, so the two cannot
    // differ.
    plan.commandLine =
        toolcommon::run::modelCommandLine(in.modelCommand, mode, in.batchName, in.useControlFile);
    toolcommon::run::BatchHeader header;
    header.batchName = in.cropName.trimmed().toUpper();
    header.directory = QDir::toNativeSeparators(in.workFolder);
    header.commandLine = plan.commandLine;
    header.cropName = in.cropName;
    header.experiment = in.variedExperiment;
    const bool sequence = toolcommon::run::isSequenceCrop(in.cropName);
    std::vector<std::string> lines = toolcommon::run::batchHeaderLines(header);
    // Three treatments give three rows, numbered 1 to 3; a sequence crop changes one argument of
    // every row from 0 to 1.
    for (int n = 1; n <= in.treatmentCount; ++n)
        lines.push_back(
            toolcommon::run::batchRowLine(in.variedExperiment, n, 1, sequence ? 1 : 0, 1, 0));
    plan.batchBytes.clear();
    // Each line, the last included, ends in CR LF. The bytes are built here so that prepareRun can
    // write them unchanged.
    for (const std::string &line : lines)
        plan.batchBytes += QByteArray::fromStdString(line) + "\r\n";
    const toolcommon::run::ModelLaunch launch =
        toolcommon::run::modelLaunch(plan.commandLine, in.workFolder, in.driveRoot);
    plan.program = launch.program;
    plan.arguments = launch.arguments;
    plan.workingFolder = launch.workingFolder;
    return {};
}

platform::Status prepareRun(const RunInput &in, RunPlan &plan)
{
    if (platform::Status s = planRun(in, plan); !s)
        return s;
    const QDir work(in.workFolder);
    if (!work.exists())
        return platform::Status::failure(QStringLiteral("The work folder %1 does not exist.")
                                             .arg(QDir::toNativeSeparators(in.workFolder)));
    // The last run's outputs go; a file the system holds open stays.
    for (const QFileInfo &f : work.entryInfoList(QDir::Files))
        if (f.suffix().compare(QLatin1String("out"), Qt::CaseInsensitive) == 0)
            QFile::remove(f.absoluteFilePath());
    // Reset before the write so that a plan used again under another batch name does not keep an
    // earlier failure.
    plan.batchNotWritten = false;
    if (platform::Status s = platform::writeFileAtomically(plan.batchPath, plan.batchBytes); !s) {
        plan.batchNotWritten = true;
        return platform::Status::failure(QStringLiteral("File access error writing ") +
                                             QDir::toNativeSeparators(plan.batchPath) +
                                             QStringLiteral(": ") + s.message,
                                         plan.batchPath);
    }
    // With no program resolved, the message falls back to the crop's configured command.
    if (plan.program.isEmpty() || !QFileInfo(plan.program).isFile())
        return platform::Status::failure(toolcommon::run::modelNotFoundMessage(
            QDir::toNativeSeparators(plan.program.isEmpty() ? in.modelCommand : plan.program)));
    return {};
}

} // namespace castiv
