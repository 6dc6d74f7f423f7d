/*
 * Advances the crop by one day through three entry points that share the State. Phenology adds the
 * day's thermal time and, when a stage is complete, has advanceStage set up the next; stages run
 * 7, 8, 9, then 1 to 6 and back to 7. CropGrowth turns light into assimilate, lets the GrowthPhase
 * function of the stage divide it, and updates leaf area and biomass. RootGrowth spreads the
 * resulting root growth over the soil layers. Each step uses results of the one before, so the
 * order within a day matters.
 */
#include "sunflower_model/core/crop.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/nitrogen.h"

#include <algorithm>
#include <cmath>

namespace kelmar::crop
{

namespace
{

// Integer part of a count formed from input coefficients; values no int can hold (from damaged
// cultivar or weather input) are held at the bound instead of overflowing the conversion.
int wholePart(double v)
{
    // Only NaN differs from itself. It would pass through clamp unchanged, and converting it to
    // int is undefined.
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// A term whose divisor can be 0 (population after a failure, empty leaves) is 0 then.
double eightPointResponse(const Weather &w, const std::array<double, 8> &f)
{
    // Averages the response at eight temperatures between the day's extremes. Because the response
    // is not linear, this differs from the response at the mean: a day with a cold night and a hot
    // afternoon scores lower than its mean suggests.
    double sum = 0;
    for (double fi : f)
        sum += temperatureResponse(w.TMIN + fi * (w.TMAX - w.TMIN));
    return sum / 8;
}

void failCrop(State &s, const std::string &line)
{
    // Moves the crop to stage 6 with no plants. Phenology then carries it on to maturity, where
    // maturityEvent sees a population of 0 and sets the yield to 0.
    auto &c = s.crop;
    c.stage = 6;
    s.management.PPOE = 0;
    c.grainsPerPlant = 1;
    c.grainWeight = 0;
    s.report(line);
}

} // namespace

double temperatureResponse(double t)
{
    // Rises from 0 at 4 to 1 at 17, stays at 1 up to 31 and falls to 0 at 45, without jumps. Both
    // 10.5 and 38 give 0.5.
    if (t < 4 || t > 45)
        return 0;
    if (t <= 17)
        return (t - 4) / 13;
    if (t <= 31)
        return 1;
    return (45 - t) / 14;
}

double dailyThermalTime(double tmax, double tmin, double base, const std::array<double, 8> &f)
{
    // When the whole day lies between the base and 28 the response is linear, so the mean is
    // enough: 26 and 12 with base 4 give 15. Other days are summed over eight points, each worth
    // an eighth of a day. Above 28 a point counts for less, at 38 only 0.3 of the full rate, and
    // from 40 on for nothing.
    const double tm = (tmax + tmin) / 2;
    if (tmin > base && tmax < 28)
        return tm - base;
    if (tmax < base || tm == base)
        return 0;
    double tt = 0;
    for (double fi : f) {
        const double t = tmin + fi * (tmax - tmin);
        if (t > base && t <= 28)
            tt += (t - base) / 8;
        else if (t > 28 && t < 40)
            tt += (28 - base) / 8 * (1 - 0.007 * (t - 28) * (t - 28));
    }
    return tt;
}

double Photoperiod(int dayOfYear, double sinLat, double cosLat)
{
    const double delta = 0.4093 * std::sin(0.0172 * (dayOfYear - 82.2));
    double x = (-sinLat * std::sin(delta) - 0.1047) / (cosLat * std::cos(delta));
    // The clamp keeps acos within its domain at high latitudes, where the quotient can leave the
    // range -1 to 1. It also bounds the result: x = -0.87 gives about 20 hours, 0 gives 12 and 1
    // gives 0.
    x = std::clamp(x, -0.87, 1.0);
    return 7.639 * std::acos(x);
}

// Potential leaf area growth of a plant for one day, summed over the leaves that have appeared and
// not yet senesced. The temperature factor g is 0 at 4, 1 at 24 and 0 again at 40.
double LeafExpansion(int leafNumber, int senescedLeafNumber, double tm, int totalLeafNumber)
{
    double g;
    if (tm < 4 || tm > 40)
        g = 0;
    else if (tm < 24)
        g = (tm - 4) / 20;
    else
        g = 1 - (tm - 24) * 0.0625;
    if (leafNumber <= senescedLeafNumber)
        return 0;
    // Leaf m is the largest; sizes climb up to it and drop after it. With 25 leaves in total, m is
    // 16 and amax is 890, so leaf 6 counts 150, leaf 16 counts 890 and leaf 18 counts 890 - 2 *
    // 117 = 656.
    const int m = wholePart(0.61 * totalLeafNumber + 1.54);
    const double amax = (m - 6) * 74 + 150;
    double sum = 0;
    for (int i = senescedLeafNumber + 1; i <= leafNumber; ++i) {
        double a;
        if (i <= 6)
            a = 25.0 * i;
        else if (i <= m)
            a = (i - 6) * 74 + 150;
        else
            a = amax - (i - m) * 117;
        if (a < 0)
            a = 1;
        sum += a * g / 18;
    }
    return sum;
}

namespace
{

// Closes the current stage and sets the starting values of the next. Thermal time is treated
// differently by stage: the ends of 9 and 3 keep the surplus, 7, 8 and 2 restart at zero, and 1, 4
// and 5 let it run on, so thresholds in stages 4 to 6 all count from anthesis.
void advanceStage(State &s)
{
    auto &c = s.crop;
    const double P = s.management.PPOE;
    const auto &cv = s.id.cultivar;
    const bool water = s.controls.WATER == 'Y';
    const bool nitrogen = s.controls.NITRO == 'Y';
    c.nStressPhotosynthesisSum = 0;
    c.nStressGrowthSum = 0;
    switch (c.stage) {
    case 7:
        c.stage = 8;
        c.rootingDepth = s.management.PLDP;
        c.stageThermalTime = 0;
        break;
    case 8:
        c.stage = 9;
        c.emergenceThermalTime = 66 + 11.9 * s.management.PLDP;
        c.thermalTimeSinceGermination = 0;
        c.stageThermalTime = 0;
        c.NDEF1 = c.NDEF2 = 1;
        c.baseTemperature = 4;
        break;
    case 9: {
        c.stage = 1;
        // Carries the excess over into stage 1. At a PLDP of 5 emergence needs 66 + 59.5 = 125.5,
        // so a sum of 130 starts the new stage at 4.5.
        c.stageThermalTime -= c.emergenceThermalTime;
        c.LAI = 3 * P * 0.0001;
        c.cumulativeLeafArea = c.greenLeafArea = 3;
        c.leafWeight = c.greenLeafWeight = 0.03;
        c.stemWeight = 0.01;
        c.rootWeight = 0.02;
        c.biomass = 0.04;
        c.stoverWeight = 0.04;
        // A first estimate from the cultivar coefficients; the end of stage 2 replaces it with one
        // based on the thermal time actually reached.
        c.totalLeafNumber = wholePart((cv[0] + 30 + 30 * cv[1]) / 14 + 2);
        c.leafNumber = 1;
        c.leafAppearance = 1.0;
        c.baseTemperature = 4;
        c.leafAreaGrowth = c.headWeight = c.pericarpWeight = c.embryoWeight = c.grainWeight = 0;
        c.abortedGrainWeight = c.oilWeight = c.potentialGrains = 0;
        c.senescedLeafArea = c.totalSenescedArea = c.senescedBeforeAnthesis =
            c.senescedSinceAnthesis = 0;
        c.deadLeafWeight = c.rootGrowth = 0;
        c.senescedLeafNumber = 0;
        c.senescedLeafCounter = 0;
        c.headGrowth = c.pericarpGrowth = c.embryoGrowth = 0;
        c.coldDays = 0;
        c.stemGrowth = c.leafWeightGrowth = 0;
        auto &w = s.water;
        if (water) {
            // Starts root length in each layer down to the rooting depth, cuts the last one to its
            // rooted part and clears those below. With PPOE 5, layers of 10 and 20 and a rooting
            // depth of 15, the first gets 1/10 = 0.1 and the second 1/20 * (1 - 15/20) = 0.0125.
            double top = 0;
            bool reached = false;
            for (int l = 0; l < s.soil.layerCount; ++l) {
                const double th = s.soil.thickness[at(l)];
                if (reached) {
                    w.rootLengthDensity[at(l)] = 0;
                    continue;
                }
                double rld = ratio(0.2 * P, th);
                if (top + th >= c.rootingDepth || l == s.soil.layerCount - 1) {
                    rld *= std::max(0.0, 1 - ratio(top + th - c.rootingDepth, th));
                    reached = true;
                }
                w.rootLengthDensity[at(l)] = rld;
                top += th;
            }
            w.uptake.fill(0);
        } else {
            c.seedLayerDepth = 0;
        }
        if (nitrogen) {
            // The starting concentrations agree with each other: 0.062 * 0.03 for leaf plus 0.0444
            // * 0.01 for stem gives 0.002304, which is 0.0576 of the 0.04 of stover. Changing one
            // of them alone breaks that balance.
            c.leafN = c.greenLeafN = 0.062 * c.leafWeight;
            c.stemN = 0.0444 * c.stemWeight;
            c.rootN = 0.0466 * c.rootWeight;
            c.stoverN = 0.0576 * c.stoverWeight;
            c.deadLeafN = 0;
            c.rootNConcentration = 0.0466;
            c.topNConcentration = 0.0576;
            c.greenLeafNConcentration = 0.062;
            c.stemNConcentration = 0.0444;
            c.headNConcentration = 0;
            c.headNMoved = false;
        }
        break;
    }
    case 1:
        c.stage = 2;
        c.inductionSum = 0;
        break;
    case 2:
        c.stage = 3;
        // Thermal time still counts from emergence here, so this must come before the reset below.
        // A sum of 322 gives 322 / 14 + 2 = 25 leaves.
        c.totalLeafNumber = wholePart(c.stageThermalTime / 14 + 2);
        c.senescenceRegister.fill(0);
        c.registerCounter = 0;
        c.registerFlag = false;
        c.greenLeafArea = c.cumulativeLeafArea;
        c.greenLeafWeight = c.leafWeight;
        c.greenLeafN = c.leafN;
        c.deadLeafN = 0;
        c.deadLeafWeight = 0;
        // GrowthPhase3 takes a head weight of 0 as the sign that the head has not started yet.
        c.headWeight = 0;
        c.assimilateSum = 0;
        c.assimilateDays = 0;
        c.stageThermalTime = 0;
        break;
    case 3: {
        c.stage = 4;
        c.stageThermalTime -= c.floretToAnthesis;
        // These two limits frame the stem's reserve: growth stops at the upper one, and
        // GrowthPhase5 judges from the distance to the lower one whether the stem can still feed
        // the grain.
        c.minStemWeight = 0.99 * c.stemWeight;
        c.maxStemWeight = 1.3 * c.stemWeight;
        // r is the N that a gram of dying leaf keeps; the rest can be moved out. leafAreaPerN is
        // the leaf area that each gram of movable N stands for today. The later phases multiply it
        // by the movable N left to find how much area can still be kept.
        const double r = (0.009 - 0.0875 * ratio(c.greenLeafN, c.greenLeafWeight)) / 0.9125;
        c.leafAreaPerN = ratio(ratio(c.LAI * 10000, P), c.greenLeafN - r * c.greenLeafWeight);
        c.leafNReserve = 0.5 * (c.greenLeafN - r * c.greenLeafWeight);
        c.topFraction = 1;
        break;
    }
    case 4:
        c.stage = 5;
        c.oilWeight = 0.025 * c.grainWeight;
        c.maxHeadWeight = 2.2 * c.headWeight;
        c.headAtGrainFill = c.headWeight;
        // Zero marks the grain number as not yet fixed. Phenology runs grainNumberEvent on that
        // sign, and CropGrowth and GrowthPhase5 choose their formulas by it.
        c.grainsPerPlant = 0;
        break;
    case 5:
        c.stage = 6;
        break;
    case 6:
        c.stage = 7;
        c.thermalTimeSinceGermination = 0;
        break;
    default:
        break;
    }
}

void anthesisEvent(State &s)
{
    auto &c = s.crop;
    const double P = s.management.PPOE;
    const auto &cv = s.id.cultivar;
    c.anthesisDate = s.currentDate;
    c.maxLAI = c.largestGreenLeafArea * P / 10000;
    c.leafAreaAtAnthesis = ratio(c.LAI * 10000, P);
    c.maintenanceRespiration = 0.005832 * (c.rootWeight * P + c.biomass);
    const double meanAssimilate = ratio(c.assimilateSum, c.assimilateDays);
    // Ratio of gross to net assimilation, from respiration against the mean assimilate that
    // GrowthPhase3 summed shortly before anthesis. Respiration 4.67, mean 4 and PPOE 5 give 1 +
    // 4.67 / 4 / 5 = 1.23. The floor of 0.1 keeps a crop that hardly grew from producing a huge
    // ratio.
    c.grossToNet = 1 + ratio(c.maintenanceRespiration / std::max(meanAssimilate, 0.1), P);
    c.potentialGrains = std::min(cv[3], 1250 + (c.cumulativeLeafArea - 750) * 750 / 1500);
    // Has to use the head weight before the pericarp is taken out below. The factor runs from 0.6
    // for no head to 1 at 22.1 and above.
    c.headSizeFactor = std::min(1.0, 0.6 + 0.4 * std::min(1.0, c.headWeight / 22.1));
    c.pericarpWeight = 0.002 * c.potentialGrains;
    // The pericarp's starting weight comes out of the head, so the plant's total does not change.
    // For 2000 potential grains it is 4.
    c.headWeight -= c.pericarpWeight;
    c.potentialPericarpRate =
        (0.22 * cv[4] / 24 * (cv[2] - 170) - 1.56) / 270 / 0.78 * 24 * c.potentialGrains / 1000;
}

void grainNumberEvent(State &s)
{
    auto &c = s.crop;
    const double P = s.management.PPOE;
    const double newR = 0.005832 * (c.rootWeight * P + c.biomass);
    // Undoes the ratio set at anthesis to get back its assimilate term, then forms the ratio anew
    // with the respiration of the present, heavier crop.
    const double base = ratio(c.maintenanceRespiration, c.grossToNet - 1);
    c.grossToNet = ratio(newR, base) + 1;
    c.maintenanceRespiration = newR;
    const double g = std::min(c.cumulativeLeafArea * 750 / 6000 + 500, c.potentialGrains);
    if (g > 0) {
        // The grains beyond g abort and take their share of pericarp and embryo along. A leaf area
        // of 6000 allows 1250 grains; out of 2000 potential ones, 0.375 of both weights is lost.
        // The loss is kept in abortedGrainWeight, which CropGrowth still counts as biomass.
        const double lost = ratio(c.potentialGrains - g, c.potentialGrains);
        const double lostPericarp = lost * c.pericarpWeight;
        const double lostEmbryo = lost * c.embryoWeight;
        c.abortedGrainWeight = lostPericarp + lostEmbryo;
        c.pericarpWeight -= lostPericarp;
        c.embryoWeight -= lostEmbryo;
        const double oldGrainN = c.grainN;
        if (s.controls.NITRO == 'Y' && c.grainWeight > 0) {
            // The aborted share refers to the grain weight before the loss, so N is scaled before
            // grainWeight is reduced. Embryo and pericarp N then follow by the same factor.
            c.grainN *= 1 - ratio(c.abortedGrainWeight, c.grainWeight);
            const double scale = ratio(c.grainN, oldGrainN);
            c.embryoN *= scale;
            c.pericarpN *= scale;
        }
        c.grainWeight -= c.abortedGrainWeight;
        c.grainsPerPlant = g;
        c.grainsPerM2 = P * g;
    } else {
        c.abortedGrainWeight = c.pericarpWeight + c.embryoWeight;
        c.embryoN = 0;
        c.grainWeight = 0;
        c.grainsPerM2 = 0;
        c.embryoWeight = 0;
    }
}

void maturityEvent(State &s)
{
    auto &c = s.crop;
    const double P = s.management.PPOE;
    s.maturityDate = s.currentDate;
    // A failed crop has no plants; only its yield is set here and the figures below are left
    // alone.
    if (P == 0) {
        c.yield = 0;
        return;
    }
    if (c.grainsPerPlant > 0)
        c.weightPerGrain = c.grainWeight / c.grainsPerPlant;
    // Grams per plant become kg/ha through P * 10: a grain weight of 50 at 5 plants gives 2500 /
    // 0.91, about 2747. The stalk weight below is what remains of the biomass, so it needs this
    // yield first.
    c.yield = c.grainWeight * P * 10 / 0.91;
    c.grainsPerM2 = P * c.grainsPerPlant;
    c.stalkWeight = c.biomass * 10 - c.yield;
    if (s.controls.NITRO != 'Y') {
        c.grainNPercent = 0;
        c.grainNkgha = 0;
    } else if (c.grainWeight > 0) {
        c.grainNPercent = c.grainN / c.grainWeight * 100;
        c.grainNkgha = c.grainN * P * 10;
    }
    c.totalNkgha = c.stoverNkgha + c.grainNkgha;
}

} // namespace

void Phenology(State &s)
{
    auto &c = s.crop;
    const auto &w = s.dayWeather;
    const auto &cv = s.id.cultivar;
    const double P = s.management.PPOE;
    const int today = s.currentDate;
    c.stoverNkgha = c.stoverN * 10 * P;
    c.meanTemperature = (w.TMAX + w.TMIN) / 2;
    c.dailyThermalTime = dailyThermalTime(w.TMAX, w.TMIN, c.baseTemperature, c.hourFactors);
    c.stageThermalTime += c.dailyThermalTime;
    // A copy that includes today's thermal time. It does not follow later changes that
    // advanceStage makes to the sum.
    const double S = c.stageThermalTime;
    // Stores today as the end of the given stage before the switch, because advanceStage changes
    // c.stage.
    auto end = [&](int stage) {
        c.stageDates[at(stage - 1)] = today;
        advanceStage(s);
    };
    switch (c.stage) {
    case 7: {
        c.stageDates[6] = today;
        c.germinationDays = 0;
        if (s.controls.WATER == 'Y') {
            double sum = 0;
            c.seedLayer = 0;
            c.seedLayerDepth = 0;
            // Finds the first layer that ends below the sowing depth. With layers of 5 and 15 and
            // a PLDP of 5, the first sum is not greater than 5, so the seed lies in the second
            // layer and seedLayerDepth is 20. If no layer reaches that deep, the last one stays
            // chosen.
            for (int l = 0; l < s.soil.layerCount; ++l) {
                sum += s.soil.thickness[at(l)];
                c.seedLayer = l;
                c.seedLayerDepth = sum;
                if (sum > s.management.PLDP)
                    break;
            }
        }
        advanceStage(s);
        break;
    }
    case 8: {
        bool germinates = s.controls.WATER != 'Y';
        if (!germinates) {
            // Both indexes are held inside the profile; in the lowest layer the layer below is the
            // same one.
            const int l = std::min(c.seedLayer, std::max(s.soil.layerCount - 1, 0));
            const int below = std::min(l + 1, std::max(s.soil.layerCount - 1, 0));
            const auto &sw = s.water.SW;
            const auto &ll = s.soil.LL;
            if (sw[at(l)] > ll[at(l)]) {
                germinates = true;
            } else if (++c.germinationDays >= 40) {
                // Ends the crop on the 40th dry day and returns at once, since failCrop has
                // already set the stage.
                failCrop(s,
                         " Crop failure because of lack of germination within 40 days of sowing");
                return;
            } else {
                // The seed's own layer is at or below its lower limit here, so its term is zero or
                // negative and the layer beneath must supply the water. At 0.02 under and 0.12
                // over the limits, wz is -0.013 + 0.042 = 0.029 and the seed germinates.
                const double wz =
                    0.65 * (sw[at(l)] - ll[at(l)]) + 0.35 * (sw[at(below)] - ll[at(below)]);
                germinates = wz >= 0.02;
            }
        }
        if (germinates)
            end(8);
        break;
    }
    case 9:
        c.rootingDepth += 0.15 * c.dailyThermalTime;
        if (S >= c.emergenceThermalTime) {
            // Tested only once emergence is due. The limit of 150 corresponds to a PLDP of about
            // 7.06, from 66 + 11.9 * PLDP.
            if (c.emergenceThermalTime > 150) {
                failCrop(s, " Seed likely ran out of metabolite due to deep planting");
                return;
            }
            end(9);
        }
        break;
    case 1:
        c.growthStage = ratio(S, cv[0]);
        if (S >= cv[0])
            end(1);
        break;
    case 2: {
        const double L = Photoperiod(s.dayOfYear, s.dayWeather.sinLat, s.dayWeather.cosLat);
        // Each day adds a part of the induction, which is complete at 1. Days of 15 hours or more
        // add 1/3; at 13 hours and cv[1] = 2 a day adds 1 / (3 + 4). Shorter days therefore
        // lengthen the stage when cv[1] is positive.
        c.inductionSum += 1 / (3 + cv[1] * (15 - std::min(L, 15.0)));
        c.growthStage = 1 + 0.5 * std::min(c.inductionSum, 1.0);
        if (c.inductionSum >= 1) {
            c.floretToAnthesis = 2 * cv[0];
            end(2);
        }
        break;
    }
    case 3:
        c.growthStage = 1.5 + 3 * ratio(S, c.floretToAnthesis);
        if (S >= c.floretToAnthesis) {
            anthesisEvent(s);
            end(3);
        }
        break;
    case 4:
        c.growthStage = 4.5 + 5.5 * ratio(S, 0.95 * cv[2]);
        if (S >= 170)
            end(4);
        break;
    case 5:
        c.growthStage = 4.5 + 5.5 * ratio(S, cv[2]);
        // The zero test makes this run once: grainNumberEvent stores a positive number as soon as
        // any grains can be set.
        if (S >= 230 && c.grainsPerPlant == 0)
            grainNumberEvent(s);
        if (S >= 0.95 * cv[2])
            end(5);
        break;
    case 6:
        // A day with almost no thermal time would leave the crop waiting for a sum it may not
        // reach, so such a day brings maturity at once.
        if (c.dailyThermalTime < 2)
            c.stageThermalTime = cv[2];
        if (c.stageThermalTime >= cv[2]) {
            maturityEvent(s);
            end(6);
        }
        break;
    default:
        break;
    }
}

namespace
{

// Step 3 of the growth: leaf weight growth w and area for potential area p and weight limit W.
void leafLimit(const State &s, double p, double W, double y, double &w, double &area)
{
    // A leaf short of assimilate may grow thinner, up to 1.4 times the area per gram, but not
    // under water stress. With p = 100 and y = 200 the leaf wants 0.5. At W = 0.4 the area stays
    // 100, since 100 / 280 is only 0.36; at W = 0.3 it drops to 84. Under stress, W = 0.4 gives
    // 80.
    const double upper = s.water.SWDF2 < 1 ? y : 1.4 * y;
    w = ratio(p, y);
    area = p;
    if (W < w) {
        w = W;
        if (ratio(p, upper) > W)
            area = W * upper;
    }
}

void GrowthPhase12(State &s, double A, double q, double y)
{
    auto &c = s.crop;
    double p =
        q * LeafExpansion(c.leafNumber, c.senescedLeafNumber, c.meanTemperature, c.totalLeafNumber);
    if (c.stage == 1 && c.leafNumber == 0)
        p = 2;
    double w, area;
    leafLimit(s, p, 0.57 * A, y, w, area);
    const double sf = std::min(s.water.SWDF2, c.NDEF2);
    c.leafWeightGrowth = sf * w;
    c.leafAreaGrowth = sf * area;
    c.stemGrowth = 0.245 * A;
    // Roots take the remainder, so leaf, stem and root add up to A. Whatever stress withholds from
    // the leaves therefore goes to the roots. The root weight itself is updated in CropGrowth.
    c.rootGrowth = A - c.leafWeightGrowth - c.stemGrowth;
    c.cumulativeLeafArea += c.leafAreaGrowth;
    c.greenLeafArea += c.leafAreaGrowth;
    c.leafWeight += c.leafWeightGrowth;
    c.greenLeafWeight += c.leafWeightGrowth;
    c.stemWeight += c.stemGrowth;
}

void GrowthPhase3(State &s, double A, double q, double y)
{
    auto &c = s.crop;
    const double P = s.management.PPOE;
    const double S = c.stageThermalTime;
    if (S < 150) {
        GrowthPhase12(s, A, q, y);
    } else {
        const double p = q * LeafExpansion(c.leafNumber, c.senescedLeafNumber, c.meanTemperature,
                                           c.totalLeafNumber);
        // The head starts within the last 180 thermal units before anthesis with 5% of the stem,
        // moved over so that the total weight is unchanged.
        if (S > c.floretToAnthesis - 180 && c.headWeight == 0) {
            c.headWeight = 0.05 * c.stemWeight;
            c.stemWeight -= c.headWeight;
            c.headStarted = true;
        }
        c.R8 = eightPointResponse(s.dayWeather, c.hourFactors);
        double h = 0, m = 0.605 * A;
        if (c.headWeight > 0) {
            h = 1.71 * c.R8;
        } else {
            m = 0.605 * A * c.R8;
        }
        // Stem and leaf shares of 0.605 and 0.295 make up 0.9, which leaves a tenth for the roots.
        // The head's demand comes out of the leaf share: with A = 10 and R8 = 1, W is 9 - 6.05 -
        // 1.71 = 1.24. When nothing is left for leaves, the stem takes what remains after the
        // head.
        const double W = std::min(0.9 * A - m - h, 0.295 * A);
        double w = 0, area = 0;
        if (W <= 0)
            m = std::max(0.9 * A - h, 0.0);
        else
            leafLimit(s, p, W, y, w, area);
        const double sf = std::min(s.water.SWDF2, c.NDEF2);
        const double u = std::min(s.water.SWDF1, c.NDEF1);
        c.leafAreaGrowth = sf * area;
        c.leafWeightGrowth = sf * w;
        c.stemGrowth = u * m;
        c.headGrowth = sf * h;
        c.rootGrowth = A - c.headGrowth - c.leafWeightGrowth - c.stemGrowth;
        // Shading senescence through a 12-day register of leaf area growth.
        double rate = 0;
        if (c.registerCounter == 13)
            c.registerFlag = true;
        if (!c.registerFlag) {
            if (c.LAI > 1.2) {
                ++c.registerCounter;
                if (c.registerCounter <= 12)
                    c.senescenceRegister[at(c.registerCounter - 1)] = c.leafAreaGrowth;
            }
        } else {
            // The oldest entry decides today's loss, and today's growth joins the end of the
            // register. With 300 of growth then and PPOE 5, the rate is 0.4147 * 0.15 - 0.0182 =
            // 0.044 of leaf area index, which is about 88 per plant.
            rate = 0.4147 * c.senescenceRegister[0] * P / 10000 - 0.0182;
            for (int k = 0; k < 11; ++k)
                c.senescenceRegister[at(k)] = c.senescenceRegister[at(k + 1)];
            c.senescenceRegister[11] = c.leafAreaGrowth;
        }
        const double shading = rate > 0 ? ratio(rate * 10000, P) : 0;
        const double drought = (c.senescedLeafNumber > c.totalLeafNumber - 5 && s.water.SWDF2 < 0.8)
                                   ? 0.03 * c.greenLeafArea
                                   : 0;
        // The larger of the two causes counts; they are not added.
        const double D = std::max(shading, drought);
        c.cumulativeLeafArea += c.leafAreaGrowth;
        c.senescedBeforeAnthesis += D;
        c.totalSenescedArea = c.senescedBeforeAnthesis;
        const double oldGreen = c.greenLeafArea;
        c.greenLeafArea = c.greenLeafArea + c.leafAreaGrowth - D;
        // Converts the lost area to weight with the area per gram that held before today's growth,
        // which is why oldGreen is saved.
        const double v = ratio(D, ratio(oldGreen, c.greenLeafWeight));
        const double n = ratio(c.greenLeafN, c.greenLeafWeight);
        const double r = (0.009 - 0.0875 * n) / 0.9125;
        // Protein drawn out of the dying leaves, 6.25 times its N, which stays in the green ones.
        // At n = 0.04, r is about 0.006 and each gram lost returns about 0.21. Accordingly the
        // green N falls only by r * v.
        const double kept = (n - r) * v * 6.25;
        c.deadLeafWeight += v - kept;
        c.deadLeafN += r * v;
        c.greenLeafN -= r * v;
        c.greenLeafWeight = c.greenLeafWeight + c.leafWeightGrowth - v + kept;
        double moved = 0;
        if (s.controls.NITRO == 'Y') {
            const double excess = c.greenLeafN - c.criticalLeafN * c.greenLeafWeight;
            if (excess > 0) {
                // Leaf N above the critical amount goes to the stem with its protein.
                c.stemN += excess;
                c.leafN -= excess;
                c.greenLeafN -= excess;
                moved = 6.25 * excess;
                c.leafWeight -= moved;
                c.greenLeafWeight -= moved;
            }
        }
        c.stemWeight += c.stemGrowth + moved;
        c.leafWeight += c.leafWeightGrowth;
        c.headWeight += c.headGrowth;
    }
    // Sums assimilate over the last 130 thermal units before anthesis; anthesisEvent divides the
    // sum by the days.
    if (S > c.floretToAnthesis - 130) {
        c.assimilateSum += A;
        c.assimilateDays += 1;
    }
}

// Moves a day's senesced leaf area D out of the green leaves after anthesis.
void senesceAfterAnthesis(State &s, double D)
{
    auto &c = s.crop;
    // The caller must have added D to senescedSinceAnthesis already, or this total lags a day
    // behind.
    c.totalSenescedArea = c.senescedBeforeAnthesis + c.senescedSinceAnthesis;
    const double v = ratio(D, ratio(c.greenLeafArea, c.greenLeafWeight));
    c.greenLeafWeight -= v;
    // The weight has just been reduced by v, so v is added back to get the concentration before
    // the loss. Protein worth 6.25 * d * v then goes from the leaves to the stem and the rest of v
    // becomes dead leaf.
    const double n = ratio(c.greenLeafN, c.greenLeafWeight + v);
    const double r = (0.009 - 0.0875 * n) / 0.9125;
    const double d = n - r;
    c.leafWeight -= 6.25 * d * v;
    c.deadLeafWeight += v * (1 - 6.25 * d);
    c.stemWeight += 6.25 * d * v;
    c.greenLeafArea -= D;
}

void GrowthPhase4(State &s, double A)
{
    auto &c = s.crop;
    double g;
    if (A != 0) {
        c.R8 = eightPointResponse(s.dayWeather, c.hourFactors);
        g = c.potentialPericarpRate * c.R8;
    } else {
        g = c.pericarpGrowth;
    }
    double h;
    // Assimilate goes to the pericarp first, then to the head, then to a stem below its maximum,
    // and the roots get the rest. With A = 3, g = 2 and a head demand of 1.71, the head receives 1
    // and the stem nothing.
    if (A < g) {
        h = 0;
        g = A;
    } else {
        h = 1.71 * c.R8;
        if (A < h + g)
            h = A - g;
    }
    const double sw1 = s.water.SWDF1;
    c.headGrowth = h * std::min(s.water.SWDF2, c.NDEF2);
    c.pericarpGrowth = g * (0.3 * sw1 + 0.7);
    c.stemGrowth =
        (c.stemWeight < c.maxStemWeight ? std::max(A - h - g, 0.0) : 0) * std::min(sw1, c.NDEF1);
    c.rootGrowth = A - c.headGrowth - c.pericarpGrowth - c.stemGrowth;
    if (s.controls.NITRO == 'Y') {
        // Runs once the day's growth rates are set and before they are added to the weights;
        // GrowthPhase5 keeps the same order.
        nitrogen::GrainNitrogen(s);
        double v = 0;
        if (c.greenLeafArea > 0.1) {
            c.senescenceN = ratio(c.greenLeafN, c.greenLeafWeight);
            c.senescenceR = (0.009 - 0.0875 * c.senescenceN) / 0.9125;
            const double carried =
                (c.greenLeafN - c.greenLeafWeight * c.senescenceR) * c.leafAreaPerN;
            // Leaves die when their movable N no longer supports the area. With 6000 at anthesis,
            // N left for 5000 and 700 already gone, today's loss is 300.
            v = std::max(c.leafAreaAtAnthesis - carried - c.senescedSinceAnthesis, 0.0);
        }
        const double drought = s.water.SWDF2 < 0.2 ? 0.06 * c.greenLeafArea : 0;
        // Limited to the green area that is left, so the subtraction below cannot make it
        // negative.
        const double D = std::clamp(std::max(v, drought), 0.0, std::max(c.greenLeafArea, 0.0));
        c.senescedSinceAnthesis += D;
        c.totalSenescedArea = c.senescedBeforeAnthesis + c.senescedSinceAnthesis;
        const double weight = ratio(D, ratio(c.greenLeafArea, c.greenLeafWeight));
        c.greenLeafWeight -= weight;
        // When hardly any green leaf remains, senescenceN and senescenceR are not renewed and the
        // values of an earlier day serve here.
        const double F = (c.senescenceN - c.senescenceR) * 6.25;
        c.leafWeight -= F * weight;
        c.deadLeafWeight += (1 - F) * weight;
        c.greenLeafArea -= D;
        c.pericarpWeight += c.pericarpGrowth;
        c.grainWeight = c.pericarpWeight;
        c.headWeight += c.headGrowth;
        c.stemWeight += F * weight + c.stemGrowth;
        return;
    }
    // The pools receive the day's growth; drought senescence as in grain filling.
    const double D = s.water.SWDF2 < 0.2 ? 0.06 * c.greenLeafArea : 0;
    c.senescedSinceAnthesis += D;
    senesceAfterAnthesis(s, D);
    c.pericarpWeight += c.pericarpGrowth;
    c.grainWeight = c.pericarpWeight + c.embryoWeight;
    c.headWeight += c.headGrowth;
    c.stemWeight += c.stemGrowth;
}

void GrowthPhase5(State &s, double A)
{
    auto &c = s.crop;
    const auto &cv = s.id.cultivar;
    const double S = c.stageThermalTime;
    double v = 0;
    const double x = 0.75 * S;
    if (s.controls.NITRO == 'Y') {
        if (c.greenLeafWeight > 0.1) {
            c.senescenceN = ratio(c.greenLeafN, c.greenLeafWeight);
            c.senescenceR = (0.009 - 0.0875 * c.senescenceN) / 0.9125;
            const double carried =
                (c.greenLeafN - c.greenLeafWeight * c.senescenceR) * c.leafAreaPerN;
            const double d = c.leafAreaAtAnthesis - carried;
            v = d > c.senescedSinceAnthesis && c.leafAreaAtAnthesis >= d
                    ? d - c.senescedSinceAnthesis
                    : 0;
        } else {
            v = c.shadingDrought;
        }
    } else if (x > 200) {
        // Without the N balance the loss follows thermal time: the bracket is the share of the
        // anthesis area senesced so far. At x = 400 it is about 0.363, and what has already died
        // is subtracted to get today's part.
        v = (1.614 - 685 / x + 73870 / (x * x)) * c.leafAreaAtAnthesis - c.senescedSinceAnthesis;
    }
    const double drought = s.water.SWDF2 < 0.2 ? 0.06 * c.greenLeafArea : 0;
    const double D = std::clamp(std::max(v, drought), 0.0, std::max(c.greenLeafArea, 0.0));
    c.senescedSinceAnthesis += D;
    // Kept for the next day, which falls back on it when the green leaf weight is too small for
    // the N calculation above.
    c.shadingDrought = D;
    // On a day without assimilate the growth rates of the day before stand as the demand, to be
    // met from the reserves below.
    if (A != 0) {
        c.R8 = eightPointResponse(s.dayWeather, c.hourFactors);
        const double w5 = 0.3 * s.water.SWDF1 + 0.7;
        c.pericarpGrowth = S <= 270 ? c.potentialPericarpRate * c.R8 * w5 : 0;
        c.embryoGrowth = 0.001 * cv[4] * c.headSizeFactor * c.R8 * w5 *
                         (c.grainsPerPlant > 0 ? c.grainsPerPlant : c.potentialGrains);
        c.headGrowth = c.headWeight < c.maxHeadWeight ? 1.71 * c.R8 : 0;
    }
    const double E = c.embryoGrowth + c.pericarpGrowth;
    if (E <= 0.1) {
        c.totalSenescedArea = c.senescedBeforeAnthesis + c.senescedSinceAnthesis;
        return;
    }
    c.stemGrowth = 0;
    if (A > c.headGrowth + E) {
        c.stemGrowth = c.stemWeight < c.maxStemWeight
                           ? std::min(c.maxStemWeight - c.stemWeight, A - c.headGrowth - E)
                           : 0;
    } else if (A > E) {
        c.headGrowth = A - E;
    } else {
        c.headGrowth = 0;
        // Stem and head give up reserves only while more than 30% of their range between lower and
        // upper limit is filled.
        const double j =
            ratio(c.stemWeight - c.minStemWeight, c.maxStemWeight - c.minStemWeight) > 0.3 ? 0.79
                                                                                           : 0;
        const double h =
            ratio(c.headWeight - c.headAtGrainFill, c.maxHeadWeight - c.headAtGrainFill) > 0.3
                ? 0.42
                : 0;
        // A gram of reserve makes 0.44 of grain. For E = 3 and A = 2.8 the need is 0.45, shared by
        // stem and head as 0.79 to 0.42. For A = 2 it is 2.27, more than the 1.21 available, so
        // growth is scaled by (0.44 * 1.21 + 2) / 3 = 0.84.
        const double need = (E - A) / 0.44;
        // The need is not negative here, so a strictly greater j + h is above zero and the
        // divisions hold.
        if (j + h > need) {
            c.stemWeight -= j / (j + h) * need;
            c.headWeight -= h / (j + h) * need;
        } else {
            const double scale = (0.44 * (j + h) + A) / E;
            c.embryoGrowth *= scale;
            c.pericarpGrowth *= scale;
            c.stemWeight -= j;
            c.headWeight -= h;
        }
    }
    c.rootGrowth = A - c.embryoGrowth - c.pericarpGrowth - c.headGrowth - c.stemGrowth;
    if (s.controls.NITRO == 'Y')
        nitrogen::GrainNitrogen(s);
    c.embryoWeight += c.embryoGrowth;
    c.pericarpWeight += c.pericarpGrowth;
    c.headWeight += c.headGrowth;
    c.grainWeight = c.embryoWeight + c.pericarpWeight;
    c.stemWeight += c.stemGrowth;
    senesceAfterAnthesis(s, D);
    c.oilPercent = c.grainWeight > 0.1 ? c.oilWeight / c.grainWeight * 100 : 0;
}

} // namespace

void CropGrowth(State &s)
{
    auto &c = s.crop;
    const auto &w = s.dayWeather;
    const double P = s.management.PPOE;
    const bool nitrogen = s.controls.NITRO == 'Y';
    if (nitrogen)
        nitrogen::CropNitrogenDemand(s);
    const double par = 0.5 * w.SRAD;
    double k = 3;
    if (c.LAI > 0.001) {
        const double f = 1 - std::exp(-0.86 * c.LAI);
        // Light extinction per unit of leaf area: about 1.72 in a very thin canopy and 1.16 at a
        // leaf area index of 2. Near zero the quotient has no usable value, so k stays at 3 there.
        k = std::log(1 - 2 * f / (1 + f)) / (-c.LAI);
    }
    k = std::min(k, 3.0);
    if (c.stage == 5)
        k = 1;
    const double e =
        std::min(3.0, 1.4 + 1.8 * (1 - std::exp(-0.5 * c.cumulativeLeafArea * P / 10000)));
    const double I = par * (1 - std::exp(-k * c.LAI));
    double A;
    const double S = c.stageThermalTime;
    if (c.stage <= 3) {
        A = ratio(e * I, P);
    } else {
        // Efficiency declines after anthesis, from 0.8 by 0.2 for each 140 thermal units down to
        // 0.6, and once the grain number is fixed from 0.6 down to 0.4. At S = 70 the factor is
        // 0.7. From stage 4 on, respiration is subtracted from the gross amount.
        const double a = c.grainsPerPlant == 0 ? std::max(0.6, 0.8 - S / 140 * 0.2)
                                               : std::max(0.4, 0.6 - (S - 230) / 140 * 0.2);
        A = I > 0 ? ratio(I * c.grossToNet * a / 0.8 * e - c.maintenanceRespiration, P) : 0;
    }
    A = std::max(A, 0.0);
    const double t = std::max(temperatureResponse(0.25 * w.TMIN + 0.75 * w.TMAX), 0.0);
    double q = 1.2 * std::exp(-0.5 * k * c.LAI);
    // Shading slows leaf expansion once 1.2 * exp(-k * LAI / 2) drops to 0.5; doubling makes the
    // change continuous. With k * LAI = 2 the factor is 0.88.
    q = q > 0.5 ? 1 : 2 * q;
    const double co2 =
        dates::InterpolateTable(s.species.CO2Y.data(), s.species.CO2X.data(), w.CO2, 10);
    // The most limiting of temperature, water and N applies, not their product.
    A *= co2 * std::min({t, s.water.SWDF1, c.NDEF1});
    c.dailyThermalTime = std::max(c.dailyThermalTime, 0.0);
    const double tt = c.dailyThermalTime;
    // A new leaf takes 39 thermal units while fewer than six are out and 24 afterwards. Fractions
    // build up in leafAppearance, so short days are not lost to rounding.
    c.leafAppearance += tt / (c.leafNumber < 6 ? 39 : 24);
    c.leafNumber = std::min(c.totalLeafNumber, wholePart(c.leafAppearance));
    if (c.senescedLeafNumber < c.totalLeafNumber) {
        // No leaf counts as senesced until 389 units past emergence; after that the count rises at
        // the same pace as leaf appearance. LeafExpansion skips the leaves below it.
        if (c.thermalTimeSinceGermination - c.emergenceThermalTime < 389) {
            c.senescedLeafNumber = 0;
        } else {
            c.senescedLeafCounter += tt / (c.senescedLeafNumber < 6 ? 39 : 24);
            c.senescedLeafNumber = wholePart(c.senescedLeafCounter);
        }
    }
    // Specific leaf area; the formula has no meaning past 138 g of leaf, so it is held there.
    const double slaTerm = std::max(2.778e-5 - 2.007e-7 * c.leafWeight, 2.778e-5 * 0.02);
    // Area per gram of new leaf, rising with the leaf weight of the plant: about 190 at zero, 360
    // at 100 and at most about 1342 where the term is held.
    const double y = 1 / std::sqrt(slaTerm);
    switch (c.stage) {
    case 1:
    case 2:
        GrowthPhase12(s, A, q, y);
        break;
    case 3:
        GrowthPhase3(s, A, q, y);
        break;
    case 4:
        GrowthPhase4(s, A);
        break;
    case 5:
        if (P != 0.01)
            GrowthPhase5(s, A);
        break;
    default:
        break;
    }
    // Raised only after the stage functions have run, because GrowthPhase4 and GrowthPhase5 test
    // for an A of exactly 0.
    A = std::max(A, 0.001);
    c.assimilate = A;
    c.topGrowth = A - c.rootGrowth;
    // Senesced area does not shrink and stays within the area ever grown, so the leaf area below
    // cannot turn negative.
    c.senescedLeafArea =
        std::min(std::max(c.senescedLeafArea, c.totalSenescedArea), c.cumulativeLeafArea);
    c.LAI = P * (c.cumulativeLeafArea - c.senescedLeafArea) * 0.0001;
    c.largestGreenLeafArea =
        std::max(c.largestGreenLeafArea, c.cumulativeLeafArea - c.senescedLeafArea);
    // Counts cold days in a row; one milder day starts again at 0.
    c.coldDays = w.TMIN <= -3 ? c.coldDays + 1 : 0;
    bool failed = false;
    // Unlike failCrop, this keeps the population, so maturityEvent still works out a yield from
    // the weights reached so far.
    if ((c.leafNumber > 3 && c.LAI <= 0 && c.stage <= 4) || c.coldDays >= 7) {
        s.report("  Crop failure growth program terminated ");
        c.stage = 6;
        failed = true;
    }
    if (c.stage >= 4 || failed)
        c.rootWeight += c.rootGrowth - 0.005 * c.rootWeight;
    else
        c.rootWeight += c.rootGrowth;
    c.stoverWeight = c.leafWeight + c.stemWeight + c.headWeight;
    c.biomass = (c.grainWeight + c.stoverWeight + c.abortedGrainWeight) * P;
    c.topFraction = ratio(c.stoverWeight, c.rootWeight + c.stoverWeight);
    if (nitrogen)
        nitrogen::CropNitrogenUptake(s);
}

void RootGrowth(State &s)
{
    auto &c = s.crop;
    auto &w = s.water;
    const auto &soil = s.soil;
    const double P = s.management.PPOE;
    const double newLength = s.species.RLWR * c.rootGrowth * P;
    LayerArray weight{};
    double bottom = 0;
    int front = -1;
    double frontWater = 1;
    // Full growth while at least a quarter of the extractable water is present, then a linear fall
    // to 0 at the lower limit. With LL 0.10, DUL 0.30 and SW 0.12 the factor is 4 * 0.02 / 0.20 =
    // 0.4.
    auto waterFactor = [&](int l) {
        const size_t i = at(l);
        const double esw = soil.DUL[i] - soil.LL[i];
        if (w.SW[i] - soil.LL[i] >= 0.25 * esw)
            return 1.0;
        return std::max(0.0, ratio(4 * (w.SW[i] - soil.LL[i]), esw));
    };
    for (int l = 0; l < soil.layerCount && bottom < c.rootingDepth; ++l) {
        const double sf = waterFactor(l);
        const double nf =
            s.controls.NITRO == 'Y'
                ? nitrogen::rootNitrogenFactor(s.nitrogen.NH4[at(l)], s.nitrogen.NO3[at(l)])
                : 1;
        weight[at(l)] = soil.thickness[at(l)] * soil.SRGF[at(l)] * std::min(sf, nf);
        bottom += soil.thickness[at(l)];
        front = l;
        frontWater = sf;
    }
    // A rooting depth of 0 handles no layer: the front takes the first layer's factors.
    const int factorLayer = front >= 0 ? front : 0;
    if (front < 0 && soil.layerCount > 0)
        frontWater = waterFactor(0);
    const double g = soil.SRGF[at(factorLayer)];
    const double rate = c.thermalTimeSinceGermination < 275 ? 0.1 : 0.2;
    // The root front deepens with thermal time, slowed by the layer it stands in. A day of 15
    // units at rate 0.2 with no limitation adds 3.
    c.rootingDepth += c.dailyThermalTime * rate *
                      std::sqrt(std::max(g * std::min(2 * s.water.SWDF1, frontWater), 0.0));
    c.rootingDepth = std::min(c.rootingDepth, soil.profileDepth);
    if (front < 0)
        return;
    const double th = soil.thickness[at(front)];
    // Only the part of the front layer above the new rooting depth counts. With a bottom of 30, a
    // thickness of 20 and a depth of 25, the weight is multiplied by 0.75.
    weight[at(front)] *= 1 - ratio(bottom - c.rootingDepth, th);
    double sum = 0;
    for (int l = 0; l <= front; ++l)
        sum += weight[at(l)];
    // When dry or poor layers leave almost no weight, nothing is spread and the densities stay as
    // they are; this also avoids a division by zero.
    if (sum < 1e-5 * newLength || sum <= 0)
        return;
    for (int l = 0; l <= front; ++l) {
        const size_t i = at(l);
        const double share = weight[i] * newLength / sum;
        double rld = w.rootLengthDensity[i];
        if (c.stage >= 4 && c.stage <= 6)
            rld *= 0.995;
        // Length per ground area divided by the layer's thickness gives length per volume, which
        // is then held between 0 and 10.
        rld += share / soil.thickness[i];
        w.rootLengthDensity[i] = std::clamp(rld, 0.0, 10.0);
    }
}

} // namespace kelmar::crop
