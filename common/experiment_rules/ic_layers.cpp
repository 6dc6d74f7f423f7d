/*
 * Turns a soil profile into starting values for each layer. computeICLayers first takes one bulk
 * density for the whole profile from profileBulkDensity, derives the soil mass from it, and then
 * gives every layer the same nitrogen concentrations but a water content of its own. The layers
 * must run from the surface down, because a layer's thickness is its base depth less the one
 * above.
 */
#include "common/experiment_rules/ic_layers.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace exprules
{

double profileBulkDensity(const std::vector<SoilLayer> &layers)
{
    if (layers.empty())
        return 1.2;
    for (const SoilLayer &l : layers)
        if (l.sbdm == -99.0 || l.sbdm == 0.0)
            return 1.2;
    // The first layer reaches up to the surface, so its base depth is also its thickness.
    double sum = layers.front().slb * layers.front().sbdm;
    for (size_t i = 1; i < layers.size(); ++i)
        sum += (layers[i].slb - layers[i - 1].slb) * layers[i].sbdm;
    return sum / layers.back().slb;
}

platform::Status computeICLayers(const std::vector<SoilLayer> &layers, double water,
                                 double nitrogen, std::vector<ICLayerValues> &out)
{
    // Cleared before any check, so a failure leaves no values of an earlier call behind. An empty
    // profile succeeds with an empty result.
    out.clear();
    if (layers.empty())
        return {};
    const double depth = layers.back().slb;
    // Tested before profileBulkDensity, which divides by this depth.
    if (depth == 0.0)
        return platform::Status::failure(
            QStringLiteral("The deepest soil layer has a depth of 0 cm; no nitrogen can be "
                           "spread over the profile."));
    const double bd = profileBulkDensity(layers);
    // In thousands of Mg per ha: 30 cm x 1.3 x 0.1 = 3.9. Dividing kg per ha by it gives g per Mg
    // directly.
    const double soilMass = depth * (bd * 0.1);
    if (!std::isfinite(bd) || soilMass == 0.0)
        return platform::Status::failure(
            QStringLiteral("The soil profile has no bulk density to spread the nitrogen over."));
    const double no3 = platform::roundHalfEven(nitrogen * 0.9 / soilMass, 1);
    const double nh4 = platform::roundHalfEven(nitrogen * 0.1 / soilMass, 1);
    for (const SoilLayer &l : layers) {
        ICLayerValues v;
        v.dlayri = l.slb;
        // Water 0 gives the lower limit and 100 the upper; a share outside that range is not cut
        // off.
        v.swinit = platform::roundHalfEven(l.slll + (l.sdul - l.slll) * water / 100.0, 3);
        v.inh4 = nh4;
        v.ino3 = no3;
        out.push_back(v);
    }
    return {};
}

} // namespace exprules
