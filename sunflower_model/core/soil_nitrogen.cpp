/*
 * Tracks the nitrogen in each soil layer as humus, fresh organic matter, urea, ammonium and
 * nitrate, and moves it between these pools day by day. InitSoilNitrogen fills them from soil and
 * management data, and needs soil water and soil temperature to be set first. NitrogenManagement
 * is the daily step: it places the day's fertiliser and residue, then works down the layers
 * through urea hydrolysis, decay, nitrification and denitrification. The processes change the
 * kg/ha amounts; the ppm values follow from them through ppmFactor, so a change to one needs a
 * refresh of the other.
 */
#include "sunflower_model/core/nitrogen.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/parameters.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace kelmar::nitrogen
{

namespace
{

// Rebuilds the profile sums from zero, so repeated calls do no harm. Urea stays outside
// totalMineral, whereas profileNitrogen counts it.
void refreshTotals(State &s)
{
    auto &n = s.nitrogen;
    n.freshOrganicMatter = n.freshOrganicN = n.organicC = n.organicN = 0;
    n.totalNO3 = n.totalNH4 = 0;
    for (int l = 0; l < s.soil.layerCount; ++l) {
        const size_t i = at(l);
        n.freshOrganicMatter += n.freshOM[i];
        n.freshOrganicN += n.freshN[i];
        n.organicC += n.humus[i];
        n.organicN += n.humusN[i];
        n.totalNO3 += n.NO3kg[i];
        n.totalNH4 += n.NH4kg[i];
    }
    n.totalMineral = n.totalNO3 + n.totalNH4;
}

// Divides all fresh matter of a layer anew, with residue elements 3 to 5 as the fractions (0 to 2
// are the decay rates). Remains of older residue are split by the new fractions too, so the
// parameters must be read before this runs.
void resetPools(State &s)
{
    auto &n = s.nitrogen;
    const auto &p = s.soilNParameters.residue;
    for (int l = 0; l < s.soil.layerCount; ++l)
        for (size_t k = 0; k < 3; ++k)
            n.freshPools[k][at(l)] = n.freshOM[at(l)] * p[3 + k];
}

// Replaces the single parameter set that all layers share, so the latest residue decides how older
// residue decays as well. Reading problems are passed on as report lines, not returned to the
// caller.
void readResidueParameters(State &s, const std::string &code)
{
    platform::rows::Report problems;
    parameters::ReadSoilNitrogenParameters(QDir::currentPath(), code, s.soilNParameters, problems);
    for (const auto &l : parameters::consoleLines(problems))
        s.report(l);
}

// Adds amount (kg/ha) with nPercent of N into the fresh organic matter down to depth.
void placeOrganic(State &s, double amount, double nPercent, double depth)
{
    auto &n = s.nitrogen;
    const LayerArray share = placementShares(s.soil, depth);
    for (int l = 0; l < s.soil.layerCount; ++l) {
        const size_t i = at(l);
        n.freshOM[i] += share[i] * amount;
        n.freshN[i] += share[i] * amount * nPercent / 100;
        n.placedResidueN += share[i] * amount * nPercent / 100;
    }
}

// Spreads a fertiliser of the given type over the layers down to depth.
void placeFertiliser(State &s, int type, double amount, double depth)
{
    auto &n = s.nitrogen;
    if (type == 17)
        type = 12;
    // The amount is nitrogen, not product, and the fractions add up to 1 for each type handled.
    // With type 10 and 40 kg/ha, 20 go to urea and 10 each to ammonium and nitrate.
    double toNH4 = 0, toNO3 = 0, toUrea = 0;
    switch (type) {
    case 1:
    case 3:
        toNH4 = toNO3 = 0.5;
        break;
    case 5:
        toUrea = 1;
        break;
    case 8:
    case 12:
        toNO3 = 1;
        break;
    case 10:
        toUrea = 0.5;
        toNH4 = toNO3 = 0.25;
        break;
    case 2:
    case 4:
    case 6:
    case 7:
    case 9:
    case 11:
        toNH4 = 1;
        break;
    default:
        return; // materials without mineral N add nothing to the soil
    }
    const LayerArray share = placementShares(s.soil, depth);
    for (int l = 0; l < s.soil.layerCount; ++l) {
        const size_t i = at(l);
        const double a = share[i] * amount;
        n.NH4kg[i] += a * toNH4;
        n.NO3kg[i] += a * toNO3;
        n.urea[i] += a * toUrea;
        n.placedFertiliserN += a;
        n.NO3[i] = n.ppmFactor[i] * n.NO3kg[i];
        n.NH4[i] = n.ppmFactor[i] * n.NH4kg[i];
        n.ureaConcentration[i] = n.ppmFactor[i] * n.urea[i];
    }
    if (type == 5 || type == 10) {
        n.ureaFlag = true;
        // Sets the day on which NitrogenManagement turns the remaining urea into ammonium, 21 days
        // ahead in a 365-day year: day 100 gives 121, day 350 gives 6. A later urea dressing
        // postpones that day for urea already in the soil.
        n.ureaDay = s.dayOfYear < 345 ? s.dayOfYear + 21 : s.dayOfYear - 344;
    }
}

bool planted(const State &s)
{
    return s.PDATE > 0 && s.PDATE != 999999 && s.currentDate >= s.PDATE;
}

} // namespace

// Gives the fraction of an application that lands in each layer, in proportion to the part of the
// depth the layer covers. With layers of 10, 20 and 30 cm and a depth of 20, the first gets 10/20
// and the second (20 - 10)/20, so 0.5 each; the third stays 0.
LayerArray placementShares(const SoilProfile &soil, double depth)
{
    LayerArray share{};
    if (soil.layerCount <= 0)
        return share;
    // Also catches a depth of zero, which would otherwise be a divisor below.
    if (depth <= soil.thickness[0]) {
        share[0] = 1;
        return share;
    }
    double top = 0;
    for (int l = 0; l < soil.layerCount; ++l) {
        const size_t i = at(l);
        const double bottom = top + soil.thickness[i];
        if (bottom <= depth) {
            share[i] = soil.thickness[i] / depth;
        } else {
            share[i] = (depth - top) / depth;
            break;
        }
        top = bottom;
    }
    return share;
}

double profileNitrogen(const State &s)
{
    const auto &n = s.nitrogen;
    double sum = 0;
    for (int l = 0; l < s.soil.layerCount; ++l) {
        const size_t i = at(l);
        sum += n.humusN[i] + n.freshN[i] + n.NO3kg[i] + n.NH4kg[i] + n.urea[i];
    }
    return sum;
}

void InitSoilNitrogen(State &s)
{
    auto &n = s.nitrogen;
    auto &soil = s.soil;
    const auto &m = s.management;
    const auto &p = s.soilNParameters;
    if (soil.SLNF == 0)
        soil.SLNF = 1;
    LayerArray weight{};
    double sumWeight = 0;
    for (int l = 0; l < soil.layerCount; ++l) {
        // Residue weight falls with depth, down to exp(-3), about 0.05, at the profile's lower
        // end. Dividing by sumWeight later makes the weights shares of ICRT.
        weight[at(l)] = std::exp(3 * soil.depth[at(l)] / (-soil.profileDepth));
        sumWeight += weight[at(l)];
    }
    n.ureaFlag = false;
    for (int l = 0; l < soil.layerCount; ++l) {
        const size_t i = at(l);
        n.urea[i] = n.ureaConcentration[i] = 0;
        // Missing soil values (-99) read as the replacements of a zero.
        if (soil.BD[i] <= 0)
            soil.BD[i] = 1.2;
        if (soil.PH[i] <= 1 || soil.PH[i] > 10)
            soil.PH[i] = 7;
        const double oc = std::max(soil.OC[i], 0.0);
        const double ni = std::max(soil.NI[i], 0.0);
        const double w = ratio(weight[i], sumWeight);
        n.freshOM[i] = m.ICRT * w;
        // Takes 40% of the residue as carbon and divides by its C:N ratio: 1000 kg/ha at a ratio
        // of 40 holds 0.4 * 1000 / 40 = 10 kg of N.
        n.freshN[i] = 0.4 * ratio(m.ICRT, p.RTCNR) * w;
        const double th = soil.thickness[i];
        // Percent carbon becomes kg/ha, which needs the corrected BD: 1% at 1.2 g/cm3 over 20 cm
        // gives 24000. Without a nitrogen value, a C:N ratio of 10 is assumed, here 2400 kg of N.
        n.humus[i] = oc * 1000 * soil.BD[i] * th;
        if (ni > 0) {
            n.humusN[i] = ni * 1000 * th * soil.BD[i];
            n.humusCN[i] = ratio(n.humus[i], n.humusN[i]);
        } else {
            n.humusN[i] = n.humus[i] / 10;
            n.humusCN[i] = 10;
        }
        n.humusN[i] = std::max(n.humusN[i], 0.01);
        // Converts kg/ha to ppm; a 20 cm layer with a bulk density of 1.25 gives 0.4, so 10 kg/ha
        // is 4 ppm. Dividing by it goes the other way.
        const double c = 1 / (soil.BD[i] * 0.1 * th);
        n.ppmFactor[i] = c;
        n.NO3[i] = std::max(soil.initialNO3[i], 0.01);
        n.NH4[i] = std::max(soil.initialNH4[i], 0.01);
        n.NO3kg[i] = n.NO3[i] / c;
        n.NH4kg[i] = n.NH4[i] / c;
        for (size_t k = 0; k < 3; ++k)
            n.freshPools[k][i] = n.freshOM[i] * p.residue[3 + k];
        const double W = s.water.SW[i], LL = soil.LL[i], DUL = soil.DUL[i], SAT = soil.SAT[i];
        double wf = W > DUL ? 1 - ratio(W - DUL, SAT - DUL) : ratio(W - LL, DUL);
        n.nitrificationWater[i] = std::max(wf, 0.0);
        const double T = s.soilTemperature.ST[i];
        n.nitrificationTemperature[i] = T < 5 ? 0 : 9.766e-4 * T * T;
        const double ph = soil.PH[i];
        double pf = 1;
        // Nitrification is unhindered from pH 6 to 8 and fades to zero at 4.5 and 9; both 5.25 and
        // 8.5 give 0.5.
        if (ph < 6)
            pf = (ph - 4.5) / 1.5;
        else if (ph > 8)
            pf = 9 - ph;
        n.phFactor[i] = std::max(pf, 0.0);
        n.nitrificationIndex[i] = 0.1;
    }
    refreshTotals(s);
}

void InitRootResidue(State &s)
{
    const auto &m = s.management;
    if (s.currentDate != m.ICDAT)
        return;
    const double R = m.ICRES * m.ICRIP / 100;
    if (R <= 0)
        return;
    placeOrganic(s, R, m.ICREN, m.ICRID);
    refreshTotals(s);
    // The parameters must be loaded before resetPools, which splits the fresh matter with them.
    readResidueParameters(s, "RE001");
    resetPools(s);
}

// Rule 'R' matches calendar dates, 'D' days after planting, and 'A' reacts to the crop's nitrogen
// state. An entry with a zero amount still counts as an application but places nothing.
void ApplyFertilizer(State &s)
{
    auto &n = s.nitrogen;
    const auto &m = s.management;
    const char sw = s.controls.FERTI;
    if (n.fertiliserApplications == 0)
        n.lastAutomaticFertiliser = 0;
    auto apply = [&](int type, double amount, double depth) {
        n.fertiliserApplications += 1;
        n.fertiliserN += amount;
        if (amount > 0)
            placeFertiliser(s, type, amount, depth);
    };
    if (sw == 'R' || sw == 'D') {
        // Day counts mean nothing before planting.
        if (sw == 'D' && !planted(s))
            return;
        const int today = sw == 'R' ? s.currentDate : s.daysAfterPlanting;
        for (const auto &f : m.fertilisers) {
            // Stopping here relies on the list being in ascending date order. Entries that share a
            // date are all applied.
            if (f.date > today)
                break;
            if (f.date == today)
                apply(f.materialNumber, f.FAMN, f.FDEP);
        }
    } else if (sw == 'A') {
        // With NMTHR at 50 and NDEF1 at 0.4, the right side is 60 and a dressing is due. The check
        // below keeps automatic dressings from falling on consecutive days.
        const bool due = m.NMTHR < (1 - s.crop.NDEF1) * 100;
        const bool rested = n.lastAutomaticFertiliser == 0 ||
                            dates::DaysBetween(n.lastAutomaticFertiliser, s.currentDate) > 1;
        if (due && rested) {
            n.lastAutomaticFertiliser = s.currentDate;
            apply(m.NCODENumber, m.NAMNT, m.NMDEP);
        }
    }
}

void ApplyResidue(State &s)
{
    auto &n = s.nitrogen;
    const auto &m = s.management;
    const char sw = s.controls.RESID;
    // Places the matter first, then loads the parameters for its code, then splits the pools,
    // because resetPools needs both the new amounts and the new fractions.
    auto apply = [&](double amount, double nPercent, double depth, const std::string &code) {
        n.residueApplications += 1;
        n.organicMatterApplied += amount;
        if (amount <= 0)
            return;
        placeOrganic(s, amount, nPercent, depth);
        readResidueParameters(s, code);
        resetPools(s);
    };
    if (sw == 'R' || sw == 'D') {
        if (sw == 'D' && !planted(s))
            return;
        const int today = sw == 'R' ? s.currentDate : s.daysAfterPlanting;
        for (const auto &r : m.residues) {
            if (r.date > today)
                break;
            if (r.date == today)
                apply(sw == 'R' ? r.RAMT * r.RINP / 100 : r.RAMT, r.RESN, r.RDEP, r.RCOD);
        }
    } else if (sw == 'A') {
        if (planted(s) && s.daysAfterPlanting == m.RTIME && !m.residues.empty()) {
            const auto &r = m.residues.front();
            apply(r.RAMT, r.RESN, m.RIDEP, r.RCOD);
        }
    }
}

void NitrogenManagement(State &s)
{
    auto &n = s.nitrogen;
    const auto &soil = s.soil;
    const auto &w = s.water;
    const auto &p = s.soilNParameters;
    n.rates = {p.residue[0], p.residue[1], p.residue[2]};
    n.placedFertiliserN = n.placedResidueN = 0;
    const char fs = s.controls.FERTI, rs = s.controls.RESID;
    if (fs == 'A' || fs == 'F' || fs == 'R' || fs == 'D')
        ApplyFertilizer(s);
    if (rs == 'A' || rs == 'F' || rs == 'R' || rs == 'D')
        ApplyResidue(s);
    // Read again because ApplyResidue may just have loaded another residue's decay rates.
    n.rates = {s.soilNParameters.residue[0], s.soilNParameters.residue[1],
               s.soilNParameters.residue[2]};
    n.freshOrganicMatter = n.freshOrganicN = n.organicC = n.organicN = 0;
    n.totalNO3 = n.totalNH4 = 0;
    // Urea turns to ammonium on its day.
    if (n.ureaFlag && s.dayOfYear == n.ureaDay) {
        for (int l = 0; l < soil.layerCount; ++l) {
            const size_t i = at(l);
            n.NH4kg[i] += n.urea[i];
            n.urea[i] = n.ureaConcentration[i] = 0;
        }
        n.ureaFlag = false;
    }
    const double humusRate = s.soilNParameters.DMINR * (soil.SLNF == 0 ? 1 : soil.SLNF);
    for (int l = 0; l < soil.layerCount; ++l) {
        const size_t i = at(l);
        const double c = n.ppmFactor[i];
        const double T = s.soilTemperature.ST[i];
        const double W = w.SW[i];
        // Evaporation can dry the top layer below its lower limit, so its dry end is the air-dry
        // content.
        const double LL = l == 0 ? soil.LL[i] * w.airDryFactor : soil.LL[i];
        const double DUL = soil.DUL[i], SAT = soil.SAT[i];
        double mf, nf;
        // Above the drained upper limit, decay slows to half at saturation while nitrification
        // stops there. With DUL 0.30, SAT 0.40 and W 0.35, mf is 0.75 and nf 0.5.
        if (W > DUL) {
            const double v = ratio(W - DUL, SAT - DUL);
            mf = 1 - 0.5 * v;
            nf = 1 - v;
        } else {
            mf = nf = ratio(W - LL, DUL - LL);
        }
        // Urea hydrolysis.
        n.ureaConcentration[i] = c * n.urea[i];
        if (n.ureaFlag) {
            const double ph = soil.PH[i];
            // Daily fraction of urea that can hydrolyse, at least 0.25. At pH 7 and 1% carbon it
            // is 0.526, reached in full only if soil moisture and a temperature of 32 or more
            // allow it.
            const double k =
                std::max((1.31 - 0.155 * ph) * std::max(soil.OC[i], 0.0) + 0.203 * ph - 1.12, 0.25);
            const double hydrolysed =
                std::min(n.urea[i],
                         k * n.urea[i] *
                             std::min(std::clamp(0.2 + mf, 0.0, 1.0), std::max(T / 40 + 0.2, 0.0)));
            n.urea[i] -= hydrolysed;
            n.NH4kg[i] += hydrolysed;
            n.ureaConcentration[i] = c * n.urea[i];
        }
        // Decomposition of fresh organic matter and humus.
        const double floor = 0.5 / c;
        // Mineral N above 0.5 ppm, which is what decay may tie up. It must not be negative, since
        // it is the upper bound of the std::clamp below.
        const double available = std::max(n.NO3kg[i] + n.NH4kg[i] - floor, 0.0);
        // Empty pools with no mineral N above the floor neither decompose nor immobilise.
        const double cn =
            n.freshN[i] + available > 0
                ? std::min(
                      std::exp(-0.693 * (0.4 * n.freshOM[i] / (n.freshN[i] + available) - 25) / 25),
                      1.0)
                : 0.0;
        const double tf = T < 5 ? 0 : (T - 5) / 30;
        // The C:N factor is 1 up to a ratio of 25 and halves with each further 25, so a ratio of
        // 50 gives 0.5. Temperature contributes nothing below 5 degrees and reaches 1 at 35.
        const double D = tf * std::max(mf, 0.0) * cn;
        double poolTotal = 0;
        for (size_t k = 0; k < 3; ++k)
            poolTotal += n.freshPools[k][i];
        double gross = 0, decomposed = 0;
        // Below 5 kg/ha the fresh pools rest. Otherwise nitrogen is released in proportion to the
        // mass lost.
        if (poolTotal >= 5) {
            for (size_t k = 0; k < 3; ++k) {
                const double loss = n.freshPools[k][i] * n.rates[k] * D;
                gross += loss / poolTotal * n.freshN[i];
                decomposed += loss;
                n.freshPools[k][i] -= loss;
            }
            n.freshOM[i] = poolTotal - decomposed;
        }
        const double h = humusRate * n.humusN[i] * tf * std::max(mf, 0.0);
        // A fifth of the released nitrogen becomes humus, with ten times as much carbon: a release
        // of 5 kg adds 1 to humusN and 10 to humus.
        n.humus[i] += 0.2 * gross / 0.1 - n.humusCN[i] * h;
        n.humusN[i] += 0.2 * gross - h;
        // Decaying matter with less than 2% N draws the difference from the mineral pool. With 8
        // kg of N in 1000 kg and 50 kg decomposed, that is (0.02 - 0.008) * 50 = 0.6 kg.
        const double immobilised =
            poolTotal > 0
                ? std::clamp((0.02 - n.freshN[i] / poolTotal) * decomposed, 0.0, available)
                : 0.0;
        n.freshN[i] = n.freshN[i] - gross + immobilised;
        const double e = 0.8 * gross + h - immobilised;
        // A net demand takes ammonium down to the floor first and the rest from nitrate. With 3 kg
        // of ammonium, a floor of 1.25 and e at -2.5, nitrate gives up 0.75.
        if (e < 0 && -e > n.NH4kg[i] - floor) {
            n.NO3kg[i] = n.NO3kg[i] + n.NH4kg[i] + e - floor;
            n.NH4kg[i] = floor;
        } else {
            n.NH4kg[i] += e;
        }
        n.organicN += n.humusN[i];
        n.freshOrganicN += n.freshN[i];
        n.organicC += n.humus[i];
        n.freshOrganicMatter += n.freshOM[i];
        // Nitrification.
        const double nh4 = n.NH4kg[i];
        const double sIndex = std::min(nf, 1 - std::exp(-0.01363 * nh4));
        // The index carries nitrifying capacity over from the day before; good conditions raise it
        // by up to tenfold, within 0.05 to 1.
        const double r = std::min(
            std::max(n.nitrificationIndex[i] * std::exp(2.302 * std::min(tf, sIndex)), 0.05), 1.0);
        // The fraction of ammonium to nitrify, capped at 0.8 below. At 10 ppm with a limiting
        // factor of 0.1 it is 10 * 40 * 0.1 / 100 = 0.4.
        const double x =
            c * nh4 * 40 * std::min(r, std::min({tf, nf, n.phFactor[i]})) / (90 + c * nh4);
        // Below the 0.5 ppm floor nothing nitrifies; nitrate never turns back into ammonium.
        const double nitrified =
            std::max(std::min(std::min(x, 0.8) * nh4, (c * nh4 - 0.5) / c), 0.0);
        n.NH4kg[i] -= nitrified;
        n.NO3kg[i] += nitrified;
        // Uses the better of today's and yesterday's water and temperature factors, so one bad day
        // doesn't collapse the index. Yesterday's values must therefore be overwritten only
        // afterwards.
        n.nitrificationIndex[i] =
            std::max(0.05, r * std::min(std::max(nf, n.nitrificationWater[i]),
                                        std::min(std::max(tf, n.nitrificationTemperature[i]),
                                                 1 - std::exp(-0.1363 * n.NH4kg[i]))));
        n.nitrificationWater[i] = nf;
        n.nitrificationTemperature[i] = tf;
        // Denitrification in wet, warm layers.
        if (c * n.NO3kg[i] > 1 && W > DUL && T >= 5) {
            // The loss grows with nitrate, with carbon from humus and the first fresh pool, with
            // warmth, and with wetness from DUL to SAT. The limit below leaves 0.25 ppm of nitrate
            // in the layer.
            double d = c * n.NO3kg[i] * 6e-5 * soil.BD[i] * soil.thickness[i] *
                       ((0.0031 * n.humus[i] + 0.4 * n.freshPools[0][i]) * c + 24.5) *
                       (1 - ratio(SAT - W, SAT - DUL)) * 0.1 * std::exp(0.046 * T);
            d = std::min(std::max(d, 0.0), n.NO3kg[i] - 0.25 / c);
            d = std::max(d, 0.0);
            n.NO3kg[i] -= d;
            n.denitrified += d;
        }
        n.NO3[i] = c * n.NO3kg[i];
        n.NH4[i] = c * n.NH4kg[i];
        n.totalNO3 += n.NO3kg[i];
        n.totalNH4 += n.NH4kg[i];
    }
    n.totalMineral = n.totalNO3 + n.totalNH4;
}

} // namespace kelmar::nitrogen
