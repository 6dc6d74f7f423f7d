// The sunflower model's observed-data readers (A file, pest parameter file, T file).
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/stop.h"

KAVEL_FUZZ_TARGET(kelmar_observed)
{
    const QString path = kavelfuzz::writeInput("FUZZ.SUA", data, size);
    try {
        kelmar::Measured m;
        kelmar::observed::ReadObservedHarvestData(path, "FUZZ.SUA", 1, 2026100, m);
    } catch (const kelmar::StopError &) {
    }
    kelmar::PestTable pests;
    try {
        std::vector<std::string> lines;
        kelmar::observed::IPPARM(path, "FUZZ.SUA", pests, lines);
    } catch (const kelmar::StopError &) {
    }
    try {
        kelmar::observed::IPPROG(path, "FUZZ.SUA", 2026120, 1, pests);
    } catch (const kelmar::StopError &) {
    }
    return 0;
}
