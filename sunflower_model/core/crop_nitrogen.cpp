/*
 * Carries one day's nitrogen between the soil layers, the plant parts and the grain, all through
 * the shared State. CropNitrogenDemand derives the critical and minimum concentrations and the
 * stress factors; CropNitrogenUptake fills demand against the critical ones, and GrainNitrogen
 * draws plant parts down towards the minimum ones. Both therefore need limits that
 * CropNitrogenDemand has already set, while its stress factors use the concentrations left by the
 * last call that updated them. Soil pools are in kg/ha and plant pools in g per plant.
 */
#include "sunflower_model/core/nitrogen.h"

#include <algorithm>
#include <cmath>

namespace kelmar::nitrogen
{

double rootNitrogenFactor(double ammoniumPpm, double nitratePpm)
{
    // Without the floor, bare soil would give 1 - 1.17 = -0.17; it returns 0.01 instead. At 10 ppm
    // in total the result is about 0.74.
    return std::max(0.01, 1 - 1.17 * std::exp(-0.15 * (ammoniumPpm + nitratePpm)));
}

void CropNitrogenDemand(State &s)
{
    auto &c = s.crop;
    const double X = c.growthStage;
    c.criticalLeafN = (2.94 * std::exp(-0.326 * X) + 3.26) / 100;
    // Each minimum is a fixed distance below its critical value, so both fall together as the
    // stage advances. At X = 0 the leaf pair is 0.062 and 0.037.
    c.minimumLeafN = c.criticalLeafN - 0.025;
    c.criticalStemN = (3.29 * std::exp(-0.516 * X) + 1.25) / 100;
    c.minimumStemN = c.criticalStemN - 0.0095;
    c.criticalRootN = (3.61 * std::exp(-0.521 * X) + 1.05) / 100;
    c.minimumRootN = c.criticalRootN - 0.0062;
    c.criticalHeadN = (21.37 * std::exp(-0.6 * X) + 1.6) / 100;
    c.minimumHeadN = c.criticalHeadN - 0.00895;
    const double G = c.stoverWeight - c.deadLeafWeight;
    c.criticalTopN = ratio(c.criticalLeafN * c.greenLeafWeight + c.criticalStemN * c.stemWeight +
                               c.criticalHeadN * c.headWeight,
                           G);
    c.minimumTopN = ratio(c.minimumLeafN * c.greenLeafWeight + c.minimumStemN * c.stemWeight +
                              c.minimumHeadN * c.headWeight,
                          G);
    // Places the tops between minimum (0) and critical (1) concentration; halfway gives 0.5. The
    // lower clamp keeps the factor above zero.
    c.NFAC =
        std::clamp(1 - ratio(c.criticalTopN - c.topNConcentration, c.criticalTopN - c.minimumTopN),
                   0.001, 1.0);
    const double x =
        1 - ratio(c.criticalLeafN - c.greenLeafNConcentration, c.criticalLeafN - c.minimumLeafN);
    double f;
    // The two slopes meet at x = 0.5, where both give 0.8, so the response has no jump. Leaves at
    // or below their minimum keep 0.2, and the cap below handles leaves richer than critical.
    if (x > 0.5)
        f = 0.4 * x + 0.6;
    else if (x > 0)
        f = 1.2 * x + 0.2;
    else
        f = 0.2;
    c.NDEF1 = std::min(f, 1.0);
    c.NDEF2 = std::min(c.NFAC, 1.0);
    // Running totals: a second call on the same day would count that day's stress twice.
    c.nStressPhotosynthesisSum += 1 - c.NDEF1;
    c.nStressGrowthSum += 1 - c.NDEF2;
}

void CropNitrogenUptake(State &s)
{
    auto &c = s.crop;
    auto &n = s.nitrogen;
    const auto &soil = s.soil;
    const auto &w = s.water;
    const double P = s.management.PPOE;
    n.uptakeN = n.exudedN = 0;
    c.dailyNUptake = 0;
    if (c.stage < 4) {
        c.pericarpGrowth = c.pericarpWeight = c.embryoGrowth = c.embryoWeight = 0;
    } else if (c.stage == 4) {
        c.embryoGrowth = c.embryoWeight = 0;
    }
    // Happens once per crop, guarded by headNMoved. The stem loses exactly what the head starts
    // with, so plant nitrogen is conserved.
    if (c.headStarted && !c.headNMoved) {
        const double moved = 0.042 * c.headWeight;
        c.headN = moved;
        c.stemN -= moved;
        c.headNMoved = true;
    }
    // The kg/ha pools are the stock; ppm values are rebuilt from them here and again after each
    // layer's uptake, so the two forms stay in step.
    for (int l = 0; l < soil.layerCount; ++l) {
        n.NH4[at(l)] = n.NH4kg[at(l)] * n.ppmFactor[at(l)];
        n.NO3[at(l)] = n.NO3kg[at(l)] * n.ppmFactor[at(l)];
    }
    const double G = c.stoverWeight - c.deadLeafWeight;
    c.stemNConcentration = ratio(c.stemN, c.stemWeight);
    c.greenLeafNConcentration = ratio(c.greenLeafN, c.greenLeafWeight);
    c.rootNConcentration = ratio(c.rootN, c.rootWeight);
    if (c.headWeight != 0)
        c.headNConcentration = c.headN / c.headWeight;
    c.topNConcentration = ratio(c.stemN + c.greenLeafN + c.headN, G);
    n.totalNO3 = n.totalNH4 = 0;
    // Demand (g per plant).
    const double leafDemand = c.leafWeightGrowth * c.criticalLeafN +
                              (c.criticalLeafN - c.greenLeafNConcentration) * c.greenLeafWeight;
    // New growth is wanted at the critical concentration, plus whatever brings existing tissue up
    // to it. Tissue richer than critical makes the second term negative, so an organ's demand can
    // be below zero.
    const double stemDemand =
        c.stemGrowth * c.criticalStemN + (c.criticalStemN - c.stemNConcentration) * c.stemWeight;
    const double headDemand =
        c.headGrowth * c.criticalHeadN + (c.criticalHeadN - c.headNConcentration) * c.headWeight;
    const double rootDemand =
        (c.criticalRootN - c.rootNConcentration) * c.rootWeight + c.rootGrowth * c.criticalRootN;
    double D = leafDemand + stemDemand + headDemand + rootDemand;
    // Demand is a divisor further down, so an exact zero is replaced by a tiny amount.
    if (D == 0)
        D = 0.001;
    // 10 * P turns g per plant into kg/ha: 0.05 g at P = 6 is 3 kg/ha. The same factor converts
    // the uptake back.
    const double demandKgHa = D * 10 * P;
    if (c.topGrowth == 0)
        c.topGrowth = 1;
    // Potential uptake of the rooted layers (kg N/ha).
    LayerArray potNO3{}, potNH4{};
    double T = 0;
    int deepest = -1;
    for (int l = 0; l < soil.layerCount; ++l) {
        const size_t i = at(l);
        const double rld = w.rootLengthDensity[i];
        if (rld == 0)
            continue;
        deepest = l;
        // Water position between LL and SAT, shifted so that the middle is 0. The parabola below
        // then gives 0 at both ends, and the clamp holds it at 1 across the middle, roughly 0.21
        // to 0.79 of the range.
        const double rel = ratio(w.SW[i] - soil.LL[i], soil.SAT[i] - soil.LL[i]) - 0.5;
        const double wf = std::clamp(1.5 - 6 * rel * rel, 0.0, 1.0);
        const double rf = 1 - std::exp(-8 * rld);
        const double common = soil.thickness[i] * rf * wf * 0.075 * soil.SRGF[i];
        potNO3[i] = n.NO3[i] * common;
        potNH4[i] = (n.NH4[i] - 0.5) * common; // negative below 0.5 ppm
        T += potNO3[i] + potNH4[i];
    }
    // Stored as a one-based layer number, with 0 meaning no roots; the local index stays
    // zero-based for the loops below.
    c.deepestRootedLayer = deepest + 1;
    if (T == 0) {
        c.rootNConcentration = ratio(c.rootN, c.rootWeight);
        return;
    }
    // One fraction scales all layers, so uptake follows each layer's potential. A demand of 3
    // against a potential of 12 takes a quarter everywhere; a demand above the potential takes all
    // of it.
    const double fraction = demandKgHa <= 0 ? 0 : std::min(demandKgHa, T) / T;
    double U = 0;
    for (int l = 0; l <= deepest; ++l) {
        const size_t i = at(l);
        const double cf = n.ppmFactor[i];
        // Dividing by the ppm factor turns 0.25 ppm into kg/ha, the nitrate that this cap holds
        // back in the layer.
        const double no3 = std::min(potNO3[i] * fraction, n.NO3kg[i] - 0.25 / cf);
        n.NO3kg[i] = std::max(n.NO3kg[i] - no3, 0.0);
        n.NO3[i] = n.NO3kg[i] * cf;
        const double nh4 = std::min(potNH4[i] * fraction, n.NH4kg[i] - 0.5 / cf);
        n.NH4kg[i] = std::max(n.NH4kg[i] - nh4, 0.0);
        n.NH4[i] = n.NH4kg[i] * cf;
        U += no3 + nh4;
    }
    n.uptakeN = U;
    c.dailyNUptake = U / (10 * P);
    const double u = c.dailyNUptake;
    if (std::min(D, u) <= 0 || u <= 0)
        return;
    // Organs receive the same share of their own demand, so the parts add up to the uptake: 0.03
    // taken against 0.05 wanted gives each 0.6. An organ with negative demand hands nitrogen to
    // the others.
    const double share = u / D;
    const double hw = ratio(c.headWeight * c.topFraction, c.stoverWeight);
    const double sw = ratio(c.stemWeight * c.topFraction, c.stoverWeight);
    const double lw = ratio(c.greenLeafWeight * c.topFraction, c.stoverWeight);
    // Tops richer than they need give root N back to the soil.
    double E = 0;
    if (c.topNConcentration > c.criticalTopN) {
        E = 0.05 * ratio(c.rootN, c.rootWeight) * c.rootWeight * P;
        double densities = 0;
        for (int l = 0; l < soil.layerCount; ++l)
            densities += w.rootLengthDensity[at(l)];
        // Splits the loss by root length density, so the layer parts sum to E.
        for (int l = 0; l <= deepest && densities > 0; ++l) {
            const double part = E * w.rootLengthDensity[at(l)] / densities;
            n.freshN[at(l)] += part;
            n.exudedN += part;
        }
    }
    const double e = E / (10 * P);
    const double headAdd = headDemand * share - hw * e;
    const double leafAdd = leafDemand * share - lw * e;
    const double stemAdd = stemDemand * share - sw * e;
    const double rootAdd = rootDemand * share - (1 - c.topFraction) * e;
    c.leafN += leafAdd;
    c.greenLeafN += leafAdd;
    // Derived from the two leaf pools, so it has to follow both updates.
    c.deadLeafN = c.leafN - c.greenLeafN;
    c.stemN += stemAdd;
    c.headN += headAdd;
    c.stoverN = c.stemN + c.greenLeafN + c.headN + c.deadLeafN;
    c.rootN += rootAdd;
    c.rootNConcentration = ratio(c.rootN, 0.99 * c.rootWeight);
}

void GrainNitrogen(State &s)
{
    auto &c = s.crop;
    const auto &cv = s.id.cultivar;
    // With NFAC between 0.001 and 1, embryo nitrogen runs from about 0.0225 to 0.0425 and pericarp
    // nitrogen from about 0.005 to 0.015.
    c.embryoFillN = 0.02 * c.NFAC + 0.0225;
    c.pericarpFillN = 0.01 * c.NFAC + 0.005;
    const double S = c.stageThermalTime;
    if (c.embryoGrowth > 0 && S > 230) {
        const double k = 1000 * ratio(ratio(c.embryoGrowth, c.grainsPerPlant), cv[4]);
        double o = cv[5];
        if (k > 0.7)
            o *= std::exp(-1.4 * (k - 0.8));
        c.oilWeight += o / 100 * c.embryoGrowth * ratio(cv[2] - 170, cv[2] - 230);
    }
    const double embryoDemand =
        c.embryoWeight > 0 ? std::max(c.embryoGrowth * c.embryoFillN, 0.0) : 0;
    const double pericarpDemand =
        c.pericarpWeight > 0 ? std::max(c.pericarpGrowth * c.pericarpFillN, 0.0) : 0;
    double T = embryoDemand + pericarpDemand;
    if (T == 0) {
        c.grainN = c.pericarpN + c.embryoN;
        return;
    }
    // Fixed before T can be cut, so a shortage reduces embryo and pericarp in proportion.
    const double e = embryoDemand / T, p = pericarpDemand / T;
    // Supply from the vegetative parts.
    const double nLeaf = ratio(c.greenLeafN, c.greenLeafWeight);
    c.greenLeafNConcentration = nLeaf;
    c.stemNConcentration = ratio(c.stemN, c.stemWeight);
    if (c.headWeight != 0)
        c.headNConcentration = c.headN / c.headWeight;
    const double y = std::max(0.0, c.greenLeafWeight * (nLeaf - c.minimumLeafN));
    // Splits the leaf surplus: only the part beyond leafNReserve joins the first supply. A surplus
    // of 0.05 with a reserve of 0.02 gives a = 0.03 and b = 0.02.
    const double a = y > c.leafNReserve ? y - c.leafNReserve : 0;
    const double b = std::min(c.leafNReserve, y);
    const double stemSurplus =
        std::max(0.0, c.stemWeight * (c.stemNConcentration - c.minimumStemN));
    const double headSurplus =
        std::max(0.0, c.headWeight * (c.headNConcentration - c.minimumHeadN));
    c.rootNConcentration = std::max(c.rootNConcentration, c.minimumRootN);
    const double rootSurplus = (c.rootNConcentration - c.minimumRootN) * c.rootWeight;
    const double I = a + stemSurplus + headSurplus;
    const double J = b + rootSurplus;
    // Grain can take no more than the total surplus: a demand of 0.10 against 0.08 becomes 0.08.
    if ((I + J) / T < 1)
        T = I + J;
    if (T <= 0) {
        c.grainN = c.pericarpN + c.embryoN;
        return;
    }
    const double r = (0.009 - 0.0875 * nLeaf) / 0.9125;
    // The first supply falls short, so stem and head give their whole surplus and the leaf reserve
    // and roots cover the rest evenly. With T = 0.08, I = 0.05 and J = 0.06, each gives half.
    if (I < T) {
        c.stemN -= stemSurplus;
        c.headN -= headSurplus;
        c.stoverN -= I;
        const double fromSecond = ratio(T - I, J);
        c.rootN -= rootSurplus * fromSecond;
        c.rootNConcentration = ratio(c.rootN, c.rootWeight);
        const double L = a + b * fromSecond;
        c.leafN -= L;
        // Green leaves lose more than the L sent to grain. At nLeaf = 0.03 the extra is about 0.3
        // L; it stays in leafN and so appears in deadLeafN.
        c.greenLeafN = c.greenLeafN - L - L * ratio(r, nLeaf - r);
        c.deadLeafN = c.leafN - c.greenLeafN;
    } else {
        // The first supply suffices, so its three sources share T by size and the reserve and root
        // nitrogen stay untouched.
        const double L = ratio(a, I) * T;
        c.leafN -= L;
        c.greenLeafN -= L * (ratio(r, nLeaf - r) + 1);
        c.stemN -= ratio(stemSurplus, I) * T;
        c.headN -= ratio(headSurplus, I) * T;
        c.stoverN -= T;
        c.rootNConcentration = std::max(c.rootNConcentration, c.minimumRootN);
    }
    c.pericarpN += p * T;
    c.embryoN += e * T;
    c.grainN = c.pericarpN + c.embryoN;
}

} // namespace kelmar::nitrogen
