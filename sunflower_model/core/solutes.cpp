/*
 * Shifts nitrate or urea between soil layers along with the day's water flows, which must already
 * be in the State. Both directions sweep the layers with a carry, so solute entering a layer can
 * move on in the same pass. What leaves the bottom layer on the downward sweep is added to the
 * leached total.
 */
#include "sunflower_model/core/nitrogen.h"

#include <algorithm>

namespace kelmar::nitrogen
{

namespace
{

LayerArray &amounts(State &s, Solute solute)
{
    return solute == Solute::Nitrate ? s.nitrogen.NO3kg : s.nitrogen.urea;
}

LayerArray &concentrations(State &s, Solute solute)
{
    return solute == Solute::Nitrate ? s.nitrogen.NO3 : s.nitrogen.ureaConcentration;
}

// The amount nitrate keeps in a layer whatever the water does (0.25 ppm); urea keeps none.
double residueOf(const State &s, Solute solute, size_t i)
{
    const double c = s.nitrogen.ppmFactor[i];
    return solute == Solute::Nitrate && c > 0 ? 0.25 / c : 0;
}

// With 10 kg mobile, 3 cm of water left in the layer, a flux of 1 cm and k = 1, 10 * 1 / (3 + 1) =
// 2.5 kg moves down.
void downward(State &s, Solute solute, double k, const LayerArray &flux)
{
    auto &N = amounts(s, solute);
    const auto &soil = s.soil;
    const auto &w = s.water;
    const int n = soil.layerCount;
    double carry = 0;
    for (int l = 0; l < n; ++l) {
        const size_t i = at(l);
        const double C = carry + N[i];
        // Adsorption holds solute back: R is 1 where ADC is 0, and a larger R shrinks the mobile
        // share.
        const double R = 1 + (soil.DUL[i] > 0 ? soil.BD[i] * soil.ADC[i] / soil.DUL[i] : 0);
        const double mobile = std::max((C - residueOf(s, solute, i)) / R, 0.0);
        const double water = w.SW[i] * soil.thickness[i] + flux[i];
        const double out = water > 0 ? k * mobile * flux[i] / water : 0;
        N[i] = C - out;
        carry = out;
    }
    s.nitrogen.leached += carry;
    auto &conc = concentrations(s, solute);
    for (int l = 0; l < n; ++l)
        conc[at(l)] = s.nitrogen.ppmFactor[at(l)] * N[at(l)];
}

} // namespace

// Reads water.flux as it stands; MoveSolutesUp can overwrite that array.
void MoveSolutesDown(State &s, Solute solute, double factor)
{
    downward(s, solute, factor, s.water.flux);
}

void MoveSolutesUp(State &s, Solute solute)
{
    auto &N = amounts(s, solute);
    const auto &soil = s.soil;
    const auto &w = s.water;
    const int n = soil.layerCount;
    double carry = 0;
    bool downwardPair = false;
    for (int l = n - 1; l >= 0; --l) {
        const size_t i = at(l);
        const double C = carry + N[i];
        if (l == 0) {
            N[i] = C;
            break;
        }
        // Flow from this layer into the one above; negative means the water went down instead.
        const double u = w.upFlux[at(l - 1)];
        if (u < 0) {
            N[i] = C;
            // Nothing rises across this boundary, so the layer above must start without a carry.
            carry = 0;
            downwardPair = true;
            continue;
        }
        const double U = l < n - 1 ? w.upFlux[i] : 0;
        const double water = w.SW[i] * soil.thickness[i] + U;
        carry = water > 0 ? u / water * 0.5 * std::max(C - residueOf(s, solute, i), 0.0) : 0;
        N[i] = C - carry;
    }
    if (!downwardPair)
        return;
    // Pairs that moved water downward carry half a downward step's solute with that water.
    LayerArray flux{};
    for (int l = 0; l < n; ++l)
        if (w.upFlux[at(l)] < 0)
            flux[at(l)] = -w.upFlux[at(l)];
    // Replaces the earlier flux in the State, not just a local copy.
    s.water.flux = flux;
    downward(s, solute, 0.5, s.water.flux);
}

} // namespace kelmar::nitrogen
