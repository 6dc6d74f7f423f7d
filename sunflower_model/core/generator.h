#pragma once
// Daily weather generated from a station's climate file: a wet/dry Markov chain, gamma rain
// amounts and correlated residuals for TMAX, TMIN and SRAD.
#include "sunflower_model/core/state.h"

#include <QString>
#include <array>
#include <string>

namespace kelmar::generator
{

// One number in (0, 1) from the four seeds, which advance.
double UniformRandom(std::array<int, 4> &seeds);
// The parameter tables from the climate file's "*WGEN" section ("W") or derived from its
// "*MONTHLY" section ("S"); both set latitude and longitude from "*CLIMATE".
void WGENIN(const QString &path, const std::string &fileName, GeneratorState &g, Weather &w);
void SIMMIN(const QString &path, const std::string &fileName, GeneratorState &g, Weather &w);
// Monthly mean corrections of the tables.
void computeCorrections(GeneratorState &g);
std::array<double, 14> InterpolateGeneratorParameters(int year, int dayOfYear,
                                                      const GeneratorState &g);
struct Day {
    double SRAD, TMAX, TMIN, RAIN, PAR;
};
Day GenerateDailyWeather(int dayOfYear, double latitude, const std::array<double, 14> &p,
                         GeneratorState &g);
// Largest radiation of a clear day (MJ/m2), the generator's bound.
double clearSkyRadiation(int dayOfYear, double latitude);
// WGEN: the day's generated weather into the state.
void WGEN(State &state);

} // namespace kelmar::generator
