// Kelmar: the suite's sunflower crop model, a console program.
//   Kelmar <input file> <mode letter> <run mode> <run number>
#include "sunflower_model/core/driver.h"
#include "sunflower_model/core/errors.h"

#include "platform/program_start.h"
#include "platform/suite_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <iostream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Kelmar"));
    if (argc < 2) {
        // Started by hand without its arguments: say how it is started, not which file failed.
        std::cout << "Usage: Kelmar <simulation input file> <mode letter I> "
                     "<run mode I|A|N|Q|G|S|F> <run number>\n";
        return 2;
    }
    std::vector<std::string> arguments;
    for (int k = 1; k < argc; ++k)
        arguments.emplace_back(argv[k]);
    const kelmar::Console console{&std::cout, &std::cin};
    const kelmar::RunResult result = kelmar::runModel(arguments, console);
    if (!result.stop)
        return result.exitStatus;
    const kelmar::Stop &stop = *result.stop;
    if (!stop.plainLines.empty()) {
        for (const auto &line : stop.plainLines)
            std::cout << line << '\n';
        std::cout.flush();
        return 99;
    }
    const QString messages = QDir(platform::programFolder()).filePath(QStringLiteral("MODEL.ERR"));
    std::cout << kelmar::errorMessageText(stop, messages) << std::flush;
    console.waitForEnter();
    std::cout << '\n';
    return 99;
}
