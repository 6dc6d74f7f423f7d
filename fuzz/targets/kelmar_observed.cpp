// The sunflower model's observed-data readers (A file, pest parameter file, T file). A stop
// names the file, and its line unless the whole file is to blame. The pest parameter file is
// read as far as it reads, by design: the lines it passes over or stops at are told on the
// console, each naming the file and the line, and every pest entry it read stays in the table
// the T file's columns are matched against. Every T-file observation holds one value per pest.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/stop.h"

namespace
{

const char *const Name = "FUZZ.SUA";

void checkStop(const kelmar::StopError &error)
{
    const kelmar::Stop &stop = error.stop();
    if (stop.file != Name)
        kavelfuzz::fail("a stop names \"" + stop.file + "\", not the input file");
}

} // namespace

KAVEL_FUZZ_TARGET(kelmar_observed)
{
    const QString path = kavelfuzz::writeInput(Name, data, size);
    try {
        kelmar::Measured m;
        kelmar::measured::ReadObservedHarvestData(path, Name, 1, 2026100, m);
    } catch (const kelmar::StopError &error) {
        checkStop(error);
    }
    kelmar::PestTable pests;
    try {
        std::vector<std::string> lines;
        kelmar::measured::IPPARM(path, Name, pests, lines);
        for (const std::string &l : lines)
            if (l.find(Name) == std::string::npos || l.find("line ") == std::string::npos)
                kavelfuzz::fail("a console line of the pest file names no file and line: " + l);
        for (int e = pests.count; e < 40; ++e)
            if (pests.entries[static_cast<size_t>(e)].code != kelmar::PestEntry().code)
                kavelfuzz::fail("pest entry " + std::to_string(e + 1) +
                                " was read but lies beyond the table's count " +
                                std::to_string(pests.count));
    } catch (const kelmar::StopError &error) {
        checkStop(error);
    }
    try {
        kelmar::measured::IPPROG(path, Name, 2026120, 1, pests);
        for (const auto &o : pests.observations)
            if (o.values.size() != static_cast<size_t>(pests.count))
                kavelfuzz::fail("a T-file observation does not hold one value per pest");
    } catch (const kelmar::StopError &error) {
        checkStop(error);
    }
    return 0;
}
