#pragma once
// The initial-condition layers of a quick experiment, from the chosen soil's layers and the
// entered water and nitrogen (the shared computation, in a unit of its own).
#include "platform/status.h"

#include <array>
#include <vector>

namespace halvo::writer
{

// SLB, SLLL, SDUL, SBDM of each soil layer, top first.
using SoilLayerValues = std::array<double, 4>;
// DLAYRI, SWINIT, INH4, INO3 of each initial layer.
using InitialLayerValues = std::array<double, 4>;

// A missing limit (-99) leaves the layer's water -99 rather than computed from it.
platform::Status initialLayers(const std::vector<SoilLayerValues> &soil, double water,
                               double nitrogen, std::vector<InitialLayerValues> &out);

} // namespace halvo::writer
