// The sunflower model's parameter files (species file, SOILN980.SOL). As the console model has
// always read them, these readers never stop: defaults first, then each field of a known line
// that reads; a field that does not read keeps its default and is not told. What they do
// promise is checked: no stop, nothing thrown, and every value finite (a default or a number
// the file holds), since the model computes with them every day.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/parameters.h"

#include <cmath>

namespace
{

void checkFinite(const double *values, size_t count, const char *what)
{
    for (size_t k = 0; k < count; ++k)
        if (!std::isfinite(values[k]))
            kavelfuzz::fail(std::string(what) + " holds a value that is not finite");
}

} // namespace

KAVEL_FUZZ_TARGET(kelmar_parameters)
{
    const QString species = kavelfuzz::writeInput("FUZZ.SPE", data, size);
    kelmar::SpeciesParameters sp;
    platform::rows::Report problems;
    kelmar::parameters::ReadSpeciesParameters(species, "SU", sp, problems);
    checkFinite(sp.CO2X.data(), sp.CO2X.size(), "CO2X");
    checkFinite(sp.CO2Y.data(), sp.CO2Y.size(), "CO2Y");
    const double single[] = {sp.RWEP, sp.PORM, sp.RWMX, sp.RLWR, sp.SDSZ};
    checkFinite(single, 5, "the species file");
    kavelfuzz::writeInput("SOILN980.SOL", data, size);
    kelmar::SoilNitrogenParameters p;
    kelmar::parameters::ReadSoilNitrogenParameters(kavelfuzz::scratchFolder(), "RE001", p,
                                                   problems);
    const double nitrogen[] = {p.DMINR, p.RTCNR, p.DSNCV};
    checkFinite(nitrogen, 3, "SOILN980.SOL");
    checkFinite(p.residue.data(), p.residue.size(), "the residue line of SOILN980.SOL");
    return 0;
}
