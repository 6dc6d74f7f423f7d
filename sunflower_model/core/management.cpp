/*
 * Decides day by day whether the crop is planted or harvested, and records the decision in the
 * shared State rather than returning it. Planting and the automatic harvest option use the same
 * soil-water test, with the limits PH2OD, PH2OL and PH2OU. An endDate of -99 means no harvest yet,
 * and a PDATE of 999999 means planting is still pending. HarvestManagement has to run on the
 * maturity day itself, because the automatic harvest window is set up only then.
 */
#include "sunflower_model/core/management.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/stop.h"

#include "platform/fixed_format.h"

#include <algorithm>

namespace kelmar::management
{

using namespace platform::fixed;

namespace
{
// The remainder by 100000 drops the century, so 2021120 prints as 21120.
void windowMessage(State &s, const char *what, int first, int last)
{
    s.report("");
    s.report(std::string(10, ' ') + "Conditions not met during defined window for");
    s.report(std::string(10, ' ') + what + fmtInt(first % 100000, 6) + " and DAY " +
             fmtInt(last % 100000, 6));
    s.report("");
}
} // namespace

// The result is the thickness-weighted mean of each layer's filled share of DUL - LL. With depth
// 30 and two 20 cm layers filled to 0.5 and 1.0, sum is 20 * 0.5 + 10 * 1.0 = 20, giving 66.7 %.
// Water above DUL is not capped, so the result can exceed 100.
bool extractableWaterPercent(const State &s, double depth, double &percent)
{
    if (depth <= 0)
        return false;
    double passed = 0, sum = 0;
    const auto &soil = s.soil;
    // A depth below the profile takes the whole profile.
    for (int l = 0; l < soil.layerCount && passed < depth; ++l) {
        const size_t i = at(l);
        const double t = std::min(soil.thickness[i], depth - passed);
        const double range = soil.DUL[i] - soil.LL[i];
        if (range > 0)
            sum += t * std::max(s.water.SW[i] - soil.LL[i], 0.0) / range;
        passed += soil.thickness[i];
    }
    // passed counts whole layers and may overshoot depth, hence the inner limit; a shallower
    // profile is divided by its own thickness. The 1e-9 avoids dividing by zero when there are no
    // layers.
    percent = sum / std::min(depth, std::max(passed, 1e-9)) * 100;
    return true;
}

void PlantingWindow(State &s)
{
    auto &m = s.management;
    auto &c = s.crop;
    const int today = s.currentDate;
    // A value of 1 to 999 is a day of the year: 120 in 2021 becomes 2021120. The result is stored
    // back, so later calls leave it alone.
    if (m.PFRST > 0 && m.PFRST < 1000)
        m.PFRST += s.currentYear * 1000;
    if (m.PLAST > 0 && m.PLAST < 1000)
        m.PLAST += s.currentYear * 1000;
    if (today < m.PFRST) {
        c.stageDates[6] = -99;
        s.PDATE = 999999;
        return;
    }
    if (today > m.PLAST) {
        c.stageDates[6] = -99;
        s.PDATE = -99;
        // A missed window also sets maturity to today, which harvest option M then takes as the
        // end date.
        s.maturityDate = today;
        windowMessage(s, "planting between DAY ", m.PFRST, m.PLAST);
        return;
    }
    // Temperature of the layer where the summed thickness first reaches 10 cm (the last layer
    // of a shallower profile).
    const auto &soil = s.soil;
    double sum = 0;
    int layer = std::max(soil.layerCount - 1, 0);
    // With layers of 5 and 15 cm the sum goes 5, then 20, so layer 1 supplies the temperature.
    for (int l = 0; l < soil.layerCount; ++l) {
        sum += soil.thickness[at(l)];
        if (sum >= 10) {
            layer = l;
            break;
        }
    }
    const double temperature = s.soilTemperature.ST[at(layer)];
    double percent = 0;
    const bool waterOk =
        extractableWaterPercent(s, m.PH2OD, percent) && percent >= m.PH2OL && percent <= m.PH2OU;
    if (waterOk && temperature >= m.PSTMN && temperature <= m.PSTMX) {
        s.PDATE = today;
        c.stageDates[6] = today;
    } else {
        c.stageDates[6] = -99;
        s.PDATE = 999999;
    }
}

void HarvestManagement(State &s)
{
    auto &m = s.management;
    auto &c = s.crop;
    const int today = s.currentDate;
    // This field is a calendar date for option R but a number of days after planting for option D.
    const int first = m.harvests.empty() ? 0 : m.harvests[0].date;
    auto harvest = [&](int day) {
        s.endDate = day;
        c.stageDates[19] = day;
    };
    switch (s.controls.HARVS) {
    case 'M':
        s.endDate = s.maturityDate;
        c.stageDates[19] = s.maturityDate;
        break;
    case 'R':
        if (today >= first)
            harvest(today);
        else
            s.endDate = -99;
        break;
    case 'D':
        if (s.daysAfterPlanting >= first)
            harvest(today);
        else
            s.endDate = -99;
        break;
    case 'G': {
        const int stage = m.harvests.empty() ? 0 : m.harvests[0].stage;
        // Stages 1 to 13 map to indexes 0 to 12; the range test comes first so that no other stage
        // number is used as an index.
        if (stage >= 1 && stage <= 13 && today == c.stageDates[at(stage - 1)])
            harvest(today);
        else
            s.endDate = -99;
        break;
    }
    case 'A': {
        s.endDate = -99;
        if (s.maturityDate == -99 || today < s.maturityDate)
            break;
        if (today == s.maturityDate) {
            // The window is set once, on the maturity day, and the break puts the earliest harvest
            // on the following day even when HFRST is 0.
            s.harvestWindowOpening = dates::AddDays(s.maturityDate, m.HFRST);
            if (s.harvestWindowOpening > m.HLAST)
                m.HLAST += 1000;
            break;
        }
        if (today < s.harvestWindowOpening)
            break;
        if (today > m.HLAST) {
            windowMessage(s, "harvesting between DAY ", s.harvestWindowOpening, m.HLAST);
            // Once the window has closed the crop is harvested whatever the soil water, after the
            // message.
            harvest(today);
            break;
        }
        double percent = 0;
        if (extractableWaterPercent(s, m.PH2OD, percent) && percent >= m.PH2OL &&
            percent <= m.PH2OU)
            harvest(today);
        break;
    }
    default: {
        s.endDate = -99;
        Stop stop{"HARVS ", 0, "", 0, "", {}};
        stop.plainLines = {"", "   An incorrect code for harvest was written",
                           "   into the simulation control file; you will have",
                           "   to stop and correct"};
        throw StopError(stop);
    }
    }
    // A season that meets no harvest condition would never end.
    if (s.endDate < today && dates::DaysBetween(s.controls.SDATE, today) >= SeasonDayLimit) {
        s.report(" Season ended " + std::to_string(SeasonDayLimit) +
                 " days after its start: no harvest condition was met");
        harvest(today);
    }
}

} // namespace kelmar::management
