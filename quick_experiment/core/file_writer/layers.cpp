/*
 * Hands the soil's layers and the entered water and nitrogen to the shared computation, then
 * overrides the computed water where the soil lacks a limit.
 */
#include "quick_experiment/core/file_writer/layers.h"

#include "common/experiment_rules/ic_layers.h"

namespace halvo::writer
{

platform::Status initialLayers(const std::vector<SoilLayerValues> &soil, double water,
                               double nitrogen, std::vector<InitialLayerValues> &out)
{
    std::vector<exprules::SoilLayer> layers;
    for (const SoilLayerValues &l : soil)
        layers.push_back({l[0], l[1], l[2], l[3]});
    std::vector<exprules::ICLayerValues> values;
    if (platform::Status s = exprules::computeICLayers(layers, water, nitrogen, values); !s)
        return s;
    out.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        // Positions 1 and 2 are SLLL and SDUL; such a layer still keeps its computed INH4 and
        // INO3.
        const bool unknown = soil[i][1] == -99.0 || soil[i][2] == -99.0;
        out.push_back(
            {values[i].dlayri, unknown ? -99.0 : values[i].swinit, values[i].inh4, values[i].ino3});
    }
    return {};
}

} // namespace halvo::writer
