#pragma once
// Automatic planting and the harvest options.
#include "sunflower_model/core/state.h"

namespace kelmar::management
{

// Percentage of the extractable water in the top depth cm; false when depth is 0.
bool extractableWaterPercent(const State &state, double depth, double &percent);
void PlantingWindow(State &state);
void HarvestManagement(State &state);

// A season meeting no harvest condition ends this many days after its start.
constexpr int SeasonDayLimit = 730;

} // namespace kelmar::management
