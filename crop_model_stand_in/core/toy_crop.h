#pragma once
// The toy growth curve. It is a stand-in, not a crop model: a few closed formulas driven by a
// temperature sum, chosen so outputs look plausible and can be checked by hand.
//
//   daily thermal time   GDD = max(0, (TMAX + TMIN) / 2 - 8 C), summed from the day after planting
//   stage                1 before TTAN, 2 from TTAN, 3 (maturity, harvest) from TTMA
//   biomass (kg/ha)      B   = BMAX * f / (1 + exp(-10 * (TT / TTMA - 0.5)))
//   leaf area index      LAI = LAMX * f * 4 x (1 - x),  x = min(1, TT / TTMA)
//   harvest index        HI  = 0 before TTAN, then HIMX * (TT - TTAN) / (TTMA - TTAN), at most HIMX
//   grain (kg/ha)        G   = HI * B
//   reduction            f   = fW * fN
//   water factor         fW  = 1 when water is not simulated or irrigation is automatic, else
//                              min(1, 0.4 + 0.6 * S / 500), S = rain + irrigation (mm) from
//                              planting to maturity
//   nitrogen factor      fN  = 1 when nitrogen is not simulated, else min(1, 0.5 + N / 300),
//                              N = fertilizer N applied in the season (kg/ha)
// A season runs from the simulation start to maturity; without maturity it stops 300 days after
// planting.
#include "crop_model_stand_in/core/cultivar.h"
#include "crop_model_stand_in/core/weather.h"

#include <QDate>
#include <vector>

namespace standin
{

inline constexpr double baseTemperature = 8.0;
inline constexpr int longestSeason = 300;   // days after planting
inline constexpr double grainWeight = 0.30; // g per grain, fixed
inline constexpr double seedWeight = 0.30;  // g per seed, fixed

double thermalTime(double tmax, double tmin);
double biomassAt(double tt, const Cultivar &c, double f);
double leafAreaIndexAt(double tt, const Cultivar &c, double f);
double harvestIndexAt(double tt, const Cultivar &c);
double waterFactor(double supplyMm);
double nitrogenFactor(double nitrogenKgHa);

struct DatedAmount {
    QDate date;
    double amount = 0;
};

struct SeasonInput {
    QDate start;    // simulation start
    QDate planting; // not before start
    Cultivar cultivar;
    bool waterLimited = true;    // water simulated and irrigation not automatic
    bool nitrogenLimited = true; // nitrogen simulated
    std::vector<DatedAmount> irrigations;
    std::vector<DatedAmount> fertilizers; // kg N/ha
    // Each day reads the weather of this many years later (the replicates of a sequence run).
    int weatherYears = 0;
};

struct DayState {
    QDate date;
    int das = 0, dap = 0;
    int stage = 0; // 0 before planting
    double tt = 0, biomass = 0, lai = 0, harvestIndex = 0, grain = 0;
    double rain = 0, irrigation = 0; // cumulative from the simulation start, mm
    double tmax = 0, tmin = 0, srad = 0;
};

struct SeasonResult {
    std::vector<DayState> days;        // start .. harvest
    QDate anthesis, maturity, harvest; // invalid when not reached
    double waterFactor = 1, nitrogenFactor = 1;
    double supply = 0, nitrogen = 0; // mm planting..maturity, kg N/ha
    int irrigationCount = 0, fertilizerCount = 0;
    double irrigationTotal = 0, rainTotal = 0;
    double maxLai = 0;
    const DayState &last() const { return days.back(); }
};

SeasonResult simulateSeason(const SeasonInput &input, Weather &weather);

} // namespace standin
