#pragma once
// The Fourier generator's parameters for the benchmarks: estimated from the demo station's
// daily file and read back from the written climate file, as Hurnel reads them.
#include "fourier_generator/core/climate_file.h"
#include "fourier_generator/core/estimate.h"
#include "fourier_generator/core/weatherfile.h"

#include <cstdlib>
#include <string>

namespace kavelbench
{

inline wxgen::climatefile::Parameters demoClimate()
{
    using namespace wxgen;
    weatherfile::DailyFile file;
    std::string error;
    climatefile::Parameters p;
    if (!weatherfile::read(QStringLiteral(DEMO_DAILY_FILE), file, error) ||
        !estimate::estimate(file, "DEMV", p, {}, error))
        std::abort();
    // The generator reads the rounded values of the file.
    climatefile::ReadError readError;
    climatefile::Parameters rounded;
    if (!climatefile::read(climatefile::write(p), rounded, readError))
        std::abort();
    return rounded;
}

} // namespace kavelbench
