#pragma once
// Soil and crop nitrogen: the layers' mineral, urea, fresh organic and humus pools, their daily
// transformations, the solutes carried by the water, and the crop's demand, uptake and grain N.
#include "sunflower_model/core/state.h"

namespace kelmar::nitrogen
{

// Soil.
void InitSoilNitrogen(State &state);
void InitRootResidue(State &state);
void NitrogenManagement(State &state);
void ApplyFertilizer(State &state);
void ApplyResidue(State &state);
// Share of an amount placed from the surface down to depth (cm) that each layer receives; with
// a depth below the profile the shares sum to less than 1.
LayerArray placementShares(const SoilProfile &soil, double depth);
// Nitrogen pools of the profile (kg N/ha): humus, fresh organic, nitrate, ammonium and urea.
double profileNitrogen(const State &state);

// Solutes moving with the day's water fluxes.
enum class Solute { Nitrate, Urea };
void MoveSolutesDown(State &state, Solute solute, double factor = 1);
void MoveSolutesUp(State &state, Solute solute);

// Crop.
void CropNitrogenDemand(State &state);
void CropNitrogenUptake(State &state);
void GrainNitrogen(State &state);
// Root growth's response to the layer's mineral N (ppm).
double rootNitrogenFactor(double ammoniumPpm, double nitratePpm);

} // namespace kelmar::nitrogen
