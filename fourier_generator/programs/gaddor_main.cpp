// Gaddor: estimates the Fourier weather generator's parameters from a daily weather file and
// writes them as <code>.cli in the current folder.
#include "fourier_generator/core/climate_file.h"
#include "fourier_generator/core/dialogue.h"
#include "fourier_generator/core/estimate.h"
#include "fourier_generator/core/weatherfile.h"

#include "platform/program_start.h"
#include "platform/text_io.h"

#include <QDir>

#include <iostream>

using namespace wxgen;

namespace
{
// Returns the exit code so that main can report and leave in one statement. The pause comes after
// the message, which is flushed first.
int fail(const std::string &message)
{
    std::cout << message << std::endl;
    dialogue::pauseOnTerminal(std::cin, std::cout);
    return 1;
}
} // namespace

// The climate file is written last, after both reading and estimation have succeeded, so a failure
// in either leaves a climate file already in the folder as it was.
int main()
{
    platform::startProgram(QStringLiteral("Gaddor"));
    QString input;
    // An empty or unknown name is asked for again; only the end of the input leaves the loop
    // without a file, and then with exit code 1.
    for (;;) {
        const auto answer =
            dialogue::ask(std::cin, std::cout, "ENTER THE NAME OF THE INPUT DATA FILE:");
        if (!answer)
            return 1;
        const std::string name = dialogue::unquoted(*answer);
        if (name.empty()) {
            std::cout << "Please enter the name of a daily weather file." << std::endl;
            continue;
        }
        input = dialogue::findIgnoringCase(QString::fromLocal8Bit(name.c_str()));
        if (!input.isEmpty())
            break;
        std::cout << "The file " << name << " was not found." << std::endl;
    }
    // The code taken from the input's name serves twice, for the estimate and for naming the
    // output.
    const std::string code = dialogue::codeOf(input);
    std::cout << "READING THE INPUT DATA FILE" << std::endl;
    weatherfile::DailyFile file;
    std::string error;
    if (!weatherfile::read(input, file, error))
        return fail(error);
    climatefile::Parameters p;
    const auto console = [](const std::string &line) { std::cout << line << std::endl; };
    // The estimator's remarks go to the console as they arise, while its error text comes back
    // separately and is placed after the input path.
    if (!estimate::estimate(file, code, p, console, error))
        return fail(QDir::toNativeSeparators(input).toStdString() + ": " + error +
                    " No climate file was written.");
    // The output goes to the current folder even when the input was found elsewhere.
    const QString output = QDir::current().filePath(QString::fromStdString(code) + ".cli");
    const platform::Status written = platform::writeTextLines(output, climatefile::write(p));
    if (!written)
        return fail("The file " + output.toStdString() +
                    " could not be written: " + written.message.toStdString());
    return 0;
}
