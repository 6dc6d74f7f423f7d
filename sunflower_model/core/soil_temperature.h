#pragma once
// Layer temperatures from an annual wave about the station's mean, a five-day surface memory
// and damping with depth.
#include "sunflower_model/core/state.h"

namespace kelmar::soiltemperature
{

void InitSoilTemperature(State &state);
void SoilTemperature(State &state);

} // namespace kelmar::soiltemperature
