// The graph program's option file Option.txt: any file reads to options within their ranges,
// and the options it gave, saved and read again, save to the same bytes.
#include "fuzz/fuzz_support.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/program_state.h"

#include <QDir>

namespace
{

// Sets the folder alone; callers run setDefaultOptions before reading, so both reads start from
// the same values.
penvik::ProgramState stateIn(const QString &folder)
{
    penvik::ProgramState s;
    s.ProgramFolder = folder;
    return s;
}

// Run after each of the two reads, so a value pushed out of range by saving is caught as well. A
// marker size of 0 fails and 100 passes.
void inRange(const penvik::ProgramState &s)
{
    const bool ok = s.OptExpDataPlot >= 0 && s.OptExpDataPlot <= 1 && s.OptXAxis >= 0 &&
                    s.OptXAxis <= 2 && s.OptTimeSeries >= 0 && s.OptTimeSeries <= 1 &&
                    s.OptShowLine >= 0 && s.OptShowLine <= 1 && s.OptSimVsObs >= 0 &&
                    s.OptSimVsObs <= 1 && s.OptGridlines >= 0 && s.OptGridlines <= 1 &&
                    s.OptMarkerSize > 0 && s.OptMarkerSize <= 100;
    if (!ok)
        kavelfuzz::fail("an option outside its range was taken");
}

} // namespace

KAVEL_FUZZ_TARGET(graph_options)
{
    const QString scratch = kavelfuzz::scratchFolder();
    const QString first = scratch + QStringLiteral("/OptionsRead");
    const QString second = scratch + QStringLiteral("/OptionsSaved");
    QDir().mkpath(first);
    QDir().mkpath(second);
    // The name is relative to the scratch folder, so OptionsRead must exist by now.
    kavelfuzz::writeInput("OptionsRead/Option.txt", data, size);
    const QString suite = scratch + QStringLiteral("/NoSuite");
    penvik::ProgramState read = stateIn(first);
    penvik::setDefaultOptions(read);
    platform::CollectingSink sink;
    // A refused input leaves no options to check, so the run ends without a failure.
    if (penvik::readOptionFile(read, suite, true, sink) != penvik::OptionRead::Ok)
        return 0;
    inRange(read);
    // Only the folder differs in the copy: the save goes to OptionsSaved, and read stays as it was
    // for the last comparison.
    penvik::ProgramState saved = read;
    saved.ProgramFolder = second;
    if (!penvik::SaveOptionFile(saved, false).ok)
        kavelfuzz::fail("cannot save the option file");
    penvik::ProgramState again = stateIn(second);
    penvik::setDefaultOptions(again);
    // Here a refusal is a failure, since the program wrote this file itself.
    if (penvik::readOptionFile(again, suite, true, sink) != penvik::OptionRead::Ok)
        kavelfuzz::fail("a saved option file does not read");
    inRange(again);
    if (penvik::optionFileBytes(again, false) != penvik::optionFileBytes(read, false))
        kavelfuzz::fail("a saved option file reads to other options");
    return 0;
}
