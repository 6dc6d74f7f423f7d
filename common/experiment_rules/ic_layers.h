#pragma once
// Initial soil layers from a soil profile: water as a share of the available water between the
// lower limit and the drained upper limit, mineral nitrogen spread evenly over the profile.
#include "platform/status.h"
#include <vector>

namespace exprules
{

// One layer of a soil profile, as the soil file gives it.
struct SoilLayer {
    double slb = 0;  // base depth, cm
    double slll = 0; // lower limit
    double sdul = 0; // drained upper limit
    double sbdm = 0; // moist bulk density, -99 missing
    bool operator==(const SoilLayer &) const = default;
};

struct ICLayerValues {
    double dlayri = 0; // base depth, cm
    double swinit = 0; // initial water, cm3 cm-3, 3 decimals
    double inh4 = 0;   // ammonium, g N per Mg soil, 1 decimal
    double ino3 = 0;   // nitrate, g N per Mg soil, 1 decimal
};

// The profile's bulk density: 1.2 when any layer lacks one (-99 or 0), else the depth-weighted
// mean over the layers.
double profileBulkDensity(const std::vector<SoilLayer> &layers);

// water: per cent of available water; nitrogen: kg mineral N per ha (90 % nitrate, 10 %
// ammonium). Fails when the profile has no depth or no bulk density to spread the nitrogen over.
platform::Status computeICLayers(const std::vector<SoilLayer> &layers, double water,
                                 double nitrogen, std::vector<ICLayerValues> &out);

} // namespace exprules
