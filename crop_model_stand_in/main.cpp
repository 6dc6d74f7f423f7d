// Rovanta045: the crop-model stand-in. Started by the shell in the crop's data folder with the
// model module, the run-mode letter, the batch file and optionally the control file.
#include "crop_model_stand_in/core/run.h"

#include "platform/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Rovanta045"));
    const QStringList args = app.arguments().mid(1);
    const standin::RunSummary result = standin::runModel(args, QDir::currentPath());
    if (result.exitCode != 0) {
        for (const std::string &line :
             standin::errorLines(result.error, result.outputs, result.notWritten))
            std::fprintf(stderr, "%s\n", line.c_str());
        return result.exitCode;
    }
    std::printf("Rovanta045 (stand-in): %zu file(s) written", result.outputs.size());
    if (!result.warnings.empty())
        std::printf(", %zu warning(s) in Warning.out", result.warnings.size());
    std::printf(".\n");
    return 0;
}
