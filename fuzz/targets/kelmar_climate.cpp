// The weather generator's climate file, both sections: a damaged file stops with a message.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/generator.h"
#include "sunflower_model/core/stop.h"

KAVEL_FUZZ_TARGET(kelmar_climate)
{
    const QString path = kavelfuzz::writeInput("FUZZ.CLI", data, size);
    for (int section = 0; section < 2; ++section) {
        kelmar::GeneratorState g;
        kelmar::Weather w;
        try {
            if (section == 0)
                kelmar::generator::WGENIN(path, "FUZZ.CLI", g, w);
            else
                kelmar::generator::SIMMIN(path, "FUZZ.CLI", g, w);
        } catch (const kelmar::StopError &) {
        }
    }
    return 0;
}
