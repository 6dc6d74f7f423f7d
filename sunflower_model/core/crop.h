#pragma once
// The sunflower crop: phenology, daily growth and root growth.
#include "sunflower_model/core/state.h"

namespace kelmar::crop
{

// Thermal time of a day with base temperature base and the eight hourly factors.
double dailyThermalTime(double tmax, double tmin, double base, const std::array<double, 8> &f);
// Daylength with civil twilight (hours).
double Photoperiod(int dayOfYear, double sinLat, double cosLat);
// The 4-17-31-45 response.
double temperatureResponse(double t);
double LeafExpansion(int leafNumber, int senescedLeafNumber, double meanTemperature,
                     int totalLeafNumber);

void Phenology(State &state);
void CropGrowth(State &state);
void RootGrowth(State &state);

} // namespace kelmar::crop
