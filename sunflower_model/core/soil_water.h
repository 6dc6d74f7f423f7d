#pragma once
// The daily soil water balance of up to 20 layers, with irrigation scheduling.
#include "sunflower_model/core/state.h"

namespace kelmar::soilwater
{

void InitSoilWater(State &state);
void SoilWaterBalance(State &state);
// The day's irrigation (mm reaching the soil) by the IRRIG rule.
double ScheduleIrrigation(State &state);

// Steps, visible for tests.
void InfiltrationStep(State &state, double infiltrationCm);
void DrainageStep(State &state);
void RootWaterUptake(State &state);
double SoilEvaporation(State &state, double potential, double infiltrationMM);
void WaterStressFactors(State &state);
void UpwardFlow(State &state);
void ApplyRootUptake(State &state);
void WaterTableDepth(State &state);
void WaterTotals(State &state);

} // namespace kelmar::soilwater
