#pragma once
// One run of the stand-in, started as the shell starts the crop model: in the crop's data
// folder, with the module, the run-mode letter, the batch file and optionally the control file.
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace standin
{

inline constexpr int fatalExitCode = 99;

struct Warning {
    int run = 0; // 0: not tied to a run
    int treatment = 0;
    std::string experiment;
    std::string text;
};

// Lines of Warning.out and Error.out. Error.out names the output files the run wrote whole
// before it stopped and those it did not write.
std::vector<std::string> warningLines(const std::vector<Warning> &warnings);
std::vector<std::string> errorLines(const platform::Status &error,
                                    const std::vector<std::string> &written = {},
                                    const std::vector<std::string> &notWritten = {});

struct RunSummary {
    int exitCode = 0;
    std::vector<std::string> outputs;    // files written whole, by name
    std::vector<std::string> notWritten; // files a failed run did not write, by name
    std::vector<Warning> warnings;
    platform::Status error;
};

// The folders the suite profile of suite names by a directory code, the last entry first, as
// native paths; empty when the profile or the code is missing.
QStringList profileFolders(const QString &suite, const char *code);

// Runs the model in workingFolder (the crop's data folder). suite: the suite folder that holds
// the profile and the Weather and Genotype folders (empty: found the usual way). Never asks the
// console anything. Writes Warning.out when something was defaulted and Error.out, with exit
// code 99, on a fatal input error.
RunSummary runModel(const QStringList &args, const QString &workingFolder,
                    const QString &suite = {});

} // namespace standin
