// The sunflower model's parameter files (species file, SOILN980.SOL): unreadable fields keep
// their defaults; nothing stops, nothing crashes.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/parameters.h"

KAVEL_FUZZ_TARGET(kelmar_parameters)
{
    const QString species = kavelfuzz::writeInput("FUZZ.SPE", data, size);
    kelmar::SpeciesParameters sp;
    kelmar::parameters::ReadSpeciesParameters(species, "SU", sp);
    kavelfuzz::writeInput("SOILN980.SOL", data, size);
    kelmar::SoilNitrogenParameters p;
    kelmar::parameters::ReadSoilNitrogenParameters(kavelfuzz::scratchFolder(), "RE001", p);
    return 0;
}
