#pragma once
// The species parameter file and the soil-nitrogen parameter file SOILN980.SOL: defaults first,
// then the lines the file holds; a missing file is created with the defaults. A value field that
// is no number, or that the line cuts short, ends the reading of its record: the values before
// it stay, the others keep their defaults, and the field is named in the report.
#include "sunflower_model/core/state.h"

#include "platform/row_rule.h"

#include <QString>
#include <string>
#include <vector>

namespace kelmar::parameters
{

void ReadSpeciesParameters(const QString &path, const std::string &cropCode,
                           SpeciesParameters &species, platform::rows::Report &problems);
std::vector<std::string> defaultSpeciesLines(const std::string &cropCode,
                                             const SpeciesParameters &species);
// Reads SOILN980.SOL in folder (written with the defaults when missing) for residue code.
void ReadSoilNitrogenParameters(const QString &folder, const std::string &residueCode,
                                SoilNitrogenParameters &parameters,
                                platform::rows::Report &problems);
// The report's lines for the console, each with the console's leading blank; none when clean.
std::vector<std::string> consoleLines(const platform::rows::Report &problems);
std::vector<std::string> defaultSoilNitrogenLines(const SoilNitrogenParameters &parameters);

} // namespace kelmar::parameters
