#pragma once
// The species parameter file and the soil-nitrogen parameter file SOILN980.SOL: defaults first,
// then the lines the file holds; a missing file is created with the defaults.
#include "sunflower_model/core/state.h"

#include <QString>
#include <string>
#include <vector>

namespace kelmar::parameters
{

void ReadSpeciesParameters(const QString &path, const std::string &cropCode,
                           SpeciesParameters &species);
std::vector<std::string> defaultSpeciesLines(const std::string &cropCode,
                                             const SpeciesParameters &species);
// Reads SOILN980.SOL in folder (written with the defaults when missing) for residue code.
void ReadSoilNitrogenParameters(const QString &folder, const std::string &residueCode,
                                SoilNitrogenParameters &parameters);
std::vector<std::string> defaultSoilNitrogenLines(const SoilNitrogenParameters &parameters);

} // namespace kelmar::parameters
