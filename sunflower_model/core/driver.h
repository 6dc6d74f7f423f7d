#pragma once
// The model driver: command line, season loop and the fixed order of each day.
#include "sunflower_model/core/errors.h"
#include "sunflower_model/core/state.h"
#include "sunflower_model/core/stop.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelmar
{

struct RunResult {
    int exitStatus = 0;
    std::optional<Stop> stop; // set when the run ended through a fatal stop
};

// Runs the model on the command-line arguments (without the program name), in the current
// folder. Console lines go to console.out; pauses read console.in.
RunResult runModel(const std::vector<std::string> &arguments, const Console &console);
// The same, calling observer with the state at the end of every simulated day.
using DayObserver = std::function<void(const State &)>;
RunResult runModel(const std::vector<std::string> &arguments, const Console &console,
                   DayObserver observer);

// Command-line mapping, visible for tests: mode letter, run mode and run number.
struct CommandLine {
    std::string inputFile;
    char modeLetter = 'I';
    char runMode = 'I';
    int runNumber = 1;
};
CommandLine parseCommandLine(const std::vector<std::string> &arguments);

} // namespace kelmar
