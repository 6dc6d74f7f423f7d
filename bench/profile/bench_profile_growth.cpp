// The suite profile's reader against the length of one damaged entry: the model entry with one
// drive mark and a run of backslashes, the data entry with a run of ": ". The work should grow
// with the length of the entry, not with its square (a routine that erased characters one at a
// time from such entries once stalled a program's start for a minute).
//
//     bench_profile_growth [repetitions] [characters at 1x]
#include "bench/support/growth.h"

#include "formats/profile/profile_file.h"

#include <cstdio>
#include <string>

namespace
{

using kavelbench::GrowthRun;
using kavelbench::Stopwatch;

std::string runawayModelLine(int backslashes)
{
    return "MMZ C: " + std::string(size_t(backslashes), '\\') + "KAVEL45 Rovanta045 MZKAV045";
}

std::string runawayDataLine(int pairs)
{
    std::string line = "MZD ";
    for (int i = 0; i < pairs; ++i)
        line += ": ";
    return line + "end";
}

GrowthRun readBothForms(int length)
{
    const std::string model = runawayModelLine(length);
    const std::string data = runawayDataLine(length / 2);
    return [model, data] {
        Stopwatch clock;
        const size_t programSize = suiteprofile::programValue(model).size();
        const double programMs = clock.lap();
        const size_t directorySize = suiteprofile::directoryValue(data).size();
        const double directoryMs = clock.lap();
        if (programSize == 0 || directorySize == 0)
            std::fprintf(stderr, "an entry read as empty\n");
        return std::vector<double>{programMs, directoryMs};
    };
}

} // namespace

int main(int argc, char **argv)
{
    const kavelbench::GrowthOptions options = kavelbench::growthOptions(argc, argv, 32768);
    kavelbench::GrowthCase c;
    c.name = "One long damaged entry read in its program form and its directory form";
    c.figures = {"program form", "directory form"};
    c.prepare = readBothForms;
    c.describe = [](int n) { return std::to_string(n) + " characters"; };
    kavelbench::runGrowth(c, options);
    return 0;
}
