/*
 * Simulates one season day by day and returns the daily states with the season totals.
 * simulateSeason makes two passes: the first reads weather, sums temperature and water and finds
 * the harvest day, and the second puts each stored temperature sum through the growth formulas.
 * The passes cannot be merged, because the reduction factors need water and nitrogen totals that
 * are known only at harvest.
 */
#include "crop_model_stand_in/core/toy_crop.h"

#include <algorithm>
#include <cmath>

namespace standin
{

double thermalTime(double tmax, double tmin)
{
    return std::max(0.0, (tmax + tmin) / 2.0 - baseTemperature);
}

double biomassAt(double tt, const Cultivar &c, double f)
{
    // At tt = ttMaturity / 2 this gives half of maxBiomass * f, and at maturity 1 / (1 + e^-5),
    // about 99.3 % of it. At tt = 0 it is about 0.7 %, not zero.
    return c.maxBiomass * f / (1.0 + std::exp(-10.0 * (tt / c.ttMaturity - 0.5)));
}

double leafAreaIndexAt(double tt, const Cultivar &c, double f)
{
    const double x = std::min(1.0, tt / c.ttMaturity);
    return c.maxLai * f * 4.0 * x * (1.0 - x);
}

double harvestIndexAt(double tt, const Cultivar &c)
{
    if (tt < c.ttAnthesis)
        return 0.0;
    return std::min(c.maxHarvestIndex,
                    c.maxHarvestIndex * (tt - c.ttAnthesis) / (c.ttMaturity - c.ttAnthesis));
}

double waterFactor(double supplyMm)
{
    return std::min(1.0, 0.4 + 0.6 * supplyMm / 500.0);
}

double nitrogenFactor(double nitrogenKgHa)
{
    return std::min(1.0, 0.5 + nitrogenKgHa / 300.0);
}

namespace
{

// Events sharing a date add up, and count is raised without being reset, so the caller must start
// it at zero.
double amountOn(const std::vector<DatedAmount> &events, const QDate &date, int &count)
{
    double total = 0;
    for (const DatedAmount &e : events)
        if (e.date == date) {
            total += e.amount;
            ++count;
        }
    return total;
}

} // namespace

SeasonResult simulateSeason(const SeasonInput &input, Weather &weather)
{
    SeasonResult r;
    const Cultivar &c = input.cultivar;
    const QDate planting = std::max(input.start, input.planting);

    // First pass: weather, water and development, which the reduction factors do not change.
    double tt = 0, rain = 0, irrigation = 0;
    for (QDate d = input.start;; d = d.addDays(1)) {
        // Only the weather lookup is shifted; the stored dates stay unshifted. addYears turns 29
        // February into the 28th when the target year has none.
        const WeatherDay w = weather.day(input.weatherYears ? d.addYears(input.weatherYears) : d);
        DayState s;
        s.date = d;
        s.das = static_cast<int>(input.start.daysTo(d));
        s.dap = static_cast<int>(planting.daysTo(d));
        s.tmax = w.tmax;
        s.tmin = w.tmin;
        s.srad = w.srad;
        int irrigations = 0;
        const double applied = amountOn(input.irrigations, d, irrigations);
        rain += w.rain;
        irrigation += applied;
        r.irrigationCount += irrigations;
        s.rain = rain;
        s.irrigation = irrigation;
        if (d > planting)
            tt += thermalTime(w.tmax, w.tmin);
        s.tt = tt;
        if (d >= planting) {
            s.stage = tt >= c.ttMaturity ? 3 : tt >= c.ttAnthesis ? 2 : 1;
            r.supply += w.rain + applied;
            // Testing for 2 or more also catches a day that jumps straight from stage 1 to 3; the
            // validity test keeps the first such day.
            if (s.stage >= 2 && !r.anthesis.isValid())
                r.anthesis = d;
        }
        r.days.push_back(s);
        if (s.stage == 3) {
            r.maturity = d;
            break;
        }
        if (s.dap >= longestSeason)
            break;
    }
    // A day is stored before either break, so back() always exists. Without maturity this is the
    // last simulated day.
    r.harvest = r.days.back().date;
    r.rainTotal = rain;
    r.irrigationTotal = irrigation;
    // Nitrogen given between start and planting counts too, unlike the water supply, which begins
    // at planting.
    for (const DatedAmount &f : input.fertilizers)
        if (f.date >= input.start && f.date <= r.harvest) {
            r.nitrogen += f.amount;
            ++r.fertilizerCount;
        }

    // Second pass: the growth curve under the season's reduction factors.
    r.waterFactor = input.waterLimited ? waterFactor(r.supply) : 1.0;
    r.nitrogenFactor = input.nitrogenLimited ? nitrogenFactor(r.nitrogen) : 1.0;
    const double f = r.waterFactor * r.nitrogenFactor;
    for (DayState &s : r.days) {
        if (s.stage == 0)
            continue;
        s.biomass = biomassAt(s.tt, c, f);
        s.lai = leafAreaIndexAt(s.tt, c, f);
        s.harvestIndex = harvestIndexAt(s.tt, c);
        s.grain = s.harvestIndex * s.biomass;
        r.maxLai = std::max(r.maxLai, s.lai);
    }
    return r;
}

} // namespace standin
