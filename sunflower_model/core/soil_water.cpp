/*
 * Runs the daily water balance of a layered soil: rain, snow, irrigation, runoff, drainage,
 * evaporation, upward flow and root uptake. InitSoilWater sets the starting totals and evaporation
 * state, and SoilWaterBalance then calls the other steps in a fixed order, passing results through
 * the shared water state. Water contents are volume fractions and flows between layers are in cm,
 * while rain, irrigation, runoff, drainage and evaporation are in mm, hence the many factors of
 * 10.
 */
#include "sunflower_model/core/soil_water.h"

#include "sunflower_model/core/nitrogen.h"

#include "sunflower_model/core/evapotranspiration.h"

#include <algorithm>
#include <cmath>

namespace kelmar::soilwater
{

void InitSoilWater(State &s)
{
    auto &w = s.water;
    auto &soil = s.soil;
    w.waterMoved = false;
    if (s.controls.WATER != 'Y') {
        w.totalSAT = w.totalLL = w.totalSW = w.PESW = w.profileDepth = 0;
        w.initialTotalSW = 0;
        return;
    }
    if (soil.SLU1 <= 0)
        soil.SLU1 = 6;
    const double t1 = soil.thickness[0];
    // The air-dry content is a share of the lower limit that peaks at 0.9 for a 30 cm top layer;
    // 10 cm gives 0.748. Evaporation can't dry the layer further, so the start value is raised to
    // it.
    w.airDryFactor = 0.9 - 0.00038 * (t1 - 30) * (t1 - 30);
    if (w.SW[0] < w.airDryFactor * soil.LL[0])
        w.SW[0] = w.airDryFactor * soil.LL[0];
    const double r = (w.SW[0] - soil.LL[0]) / (soil.DUL[0] - soil.LL[0]);
    w.sumES1 = w.sumES2 = w.stage2Time = 0;
    if (std::max(r, 0.0) < 1) {
        // Treats the top layer's shortfall below DUL as evaporation that has already happened.
        // With SLU1 at 6 and a shortfall of 13 mm, stage one holds 6, stage two 7, and the
        // stage-two time is (7 / 3.5)^2 = 4 days.
        const double d = 10 * t1 * (soil.DUL[0] - w.SW[0]);
        if (soil.SLU1 >= d) {
            w.sumES1 = d;
        } else {
            w.sumES1 = soil.SLU1;
            w.sumES2 = d - soil.SLU1;
            w.stage2Time = std::pow(w.sumES2 / 3.5, 2);
        }
    }
    w.totalSAT = w.totalLL = w.totalSW = w.profileDepth = 0;
    for (int l = 0; l < soil.layerCount; ++l) {
        w.ESW[at(l)] = soil.DUL[at(l)] - soil.LL[at(l)];
        w.totalSAT += soil.SAT[at(l)] * soil.thickness[at(l)];
        w.totalLL += soil.LL[at(l)] * soil.thickness[at(l)];
        w.totalSW += w.SW[at(l)] * soil.thickness[at(l)];
        w.profileDepth += soil.thickness[at(l)];
    }
    w.PESW = std::max(w.totalSW - w.totalLL, 0.0);
    w.initialTotalSW = w.totalSW;
    // The lower clamp keeps the division below away from zero. A curve number of 80 gives a
    // retention of 63.5 mm, and 100 gives none, so all rain would run off.
    soil.SLRO = std::clamp(soil.SLRO, 1.5, 100.0);
    w.runoffRetention = 254 * (100 / soil.SLRO - 1);
}

// Returns the water that reaches the soil, after the efficiency IREFF, while IRRC adds up the
// gross amount. An IREFF of zero or less counts as no loss.
double ScheduleIrrigation(State &s)
{
    auto &m = s.management;
    auto &w = s.water;
    const char rule = s.controls.IRRIG;
    const int today = s.currentDate;
    double amount = 0;
    auto automatic = [&]() -> double {
        if (s.maturityDate != -99 && today >= s.maturityDate)
            return 0;
        if (today < s.PDATE)
            return 0;
        // The fraction comes from the last WaterTotals call, so the decision rests on the previous
        // day's soil.
        if (w.availableFraction > m.ITHRL / 100)
            return 0;
        // Rules 'A' and 'P' refill the deficit, converted from cm to mm, plus 5 mm: 2.5 cm gives
        // 30 mm. The other automatic rules give the fixed IRAMT.
        const double a = (rule == 'A' || rule == 'P') ? std::max(10 * w.deficit + 5, 0.0) : m.IRAMT;
        // The applied list records automatic irrigations after the counted ones; it grows.
        const auto position = static_cast<size_t>(w.irrigationCount);
        if (m.irrigationDates.size() <= position) {
            m.irrigationDates.resize(position + 1);
            m.irrigationAmounts.resize(position + 1);
        }
        if (m.irrigationOps.size() <= position)
            m.irrigationOps.resize(position + 1);
        m.irrigationOps[position] = 0;
        m.irrigationDates[position] = today;
        m.irrigationAmounts[position] = a;
        return a;
    };
    // Only the events counted in the input are searched, not the entries that automatic irrigation
    // appends.
    const int listed = m.irrigationEventCount;
    switch (rule) {
    case 'A':
    case 'F':
        amount = automatic();
        break;
    case 'R':
    case 'D': {
        const int key = rule == 'R' ? today : s.daysAfterPlanting;
        for (int k = 0; k < listed; ++k) {
            const int date = m.irrigationDates[at(k)];
            if (date == key) {
                amount = m.irrigationAmounts[at(k)] > 0.01 ? m.irrigationAmounts[at(k)] : 0;
                break;
            }
            // Ending the search here relies on ascending dates; the first match wins, and an
            // amount of 0.01 or less counts as none.
            if (date > key)
                break;
        }
        break;
    }
    case 'P':
    case 'W':
        if (listed > 0) {
            // Listed events apply up to the last listed date, and automatic irrigation takes over
            // after it.
            if (today > m.irrigationDates[at(listed - 1)]) {
                amount = automatic();
            } else {
                for (int k = 0; k < listed; ++k)
                    if (m.irrigationDates[at(k)] == today) {
                        amount = m.irrigationAmounts[at(k)];
                        break;
                    }
            }
        }
        break;
    default:
        break;
    }
    if (amount <= 0)
        return 0;
    w.IRRC += amount;
    w.irrigationCount += 1;
    return m.IREFF > 0 ? m.IREFF * amount : amount;
}

// Passes p cm of water down from the surface; what leaves one layer enters the next as f. It
// leaves the downward flow of each layer in w.flux, which sets the day's drainage.
void InfiltrationStep(State &s, double p)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    const int n = soil.layerCount;
    double f = p;
    for (int l = 0; l < n; ++l) {
        const size_t i = at(l);
        const double th = soil.thickness[i];
        const double hold = (soil.SAT[i] - w.SW[i]) * th;
        double out;
        // The inflow exceeds the free pore space, so the surplus passes on together with the share
        // SLDR of the water above DUL. With 10 cm, SAT 0.4, DUL and SW 0.3, SLDR 0.5 and f 3, hold
        // is 1, out is 2.5 and SW ends at 0.35.
        if (f > 0 && f > hold) {
            out = f - hold + soil.SLDR * (soil.SAT[i] - soil.DUL[i]) * th;
            // SKS is an hourly rate, so 24 times it caps the day's flow; zero or less means no
            // cap.
            if (soil.SKS[i] > 0)
                out = std::min(out, 24 * soil.SKS[i]);
            w.SW[i] += (f - out) / th;
            if (w.SW[i] > soil.SAT[i]) {
                // A capped outflow can leave more water than the pores hold. The excess backs up
                // into the layers above, nearest first, and what finds no room becomes runoff in
                // mm.
                double excess = (w.SW[i] - soil.SAT[i]) * th;
                w.SW[i] = soil.SAT[i];
                if (l == 0) {
                    w.runoff += excess * 10;
                } else {
                    for (int k = l - 1; k >= 0 && excess >= 0.0001; --k) {
                        const size_t j = at(k);
                        const double room = (soil.SAT[j] - w.SW[j]) * soil.thickness[j];
                        const double taken = std::min(room, excess);
                        w.SW[j] += taken / soil.thickness[j];
                        excess -= taken;
                        w.flux[j] = std::max(w.flux[j] - excess, 0.0);
                    }
                    if (excess >= 0.0001)
                        w.runoff += excess * 10;
                }
            }
        } else {
            w.SW[i] += f / th;
            out = 0;
            // The margin of 0.003 stops drainage from trickling on when a layer is practically at
            // DUL.
            if (w.SW[i] >= soil.DUL[i] + 0.003) {
                out = soil.SLDR * (w.SW[i] - soil.DUL[i]) * th;
                if (soil.SKS[i] > 0)
                    out = std::min(out, 24 * soil.SKS[i]);
                w.SW[i] -= out / th;
            }
        }
        w.flux[i] = out;
        f = out;
    }
    w.drainage = n > 0 ? w.flux[at(n - 1)] * 10 : 0;
    w.waterMoved = true;
}

// Serves days without noticeable infiltration. It works out what each layer can release from the
// starting contents, then the flows from top to bottom, and only then changes the contents.
void DrainageStep(State &s)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    const int n = soil.layerCount;
    LayerArray drainable{};
    for (int l = 0; l < n; ++l) {
        const size_t i = at(l);
        drainable[i] = w.SW[i] >= soil.DUL[i] + 0.003
                           ? std::max(soil.SLDR * (w.SW[i] - soil.DUL[i]) * soil.thickness[i], 0.0)
                           : 0;
    }
    bool moved = false;
    for (int l = 0; l < n; ++l) {
        const size_t i = at(l);
        double out;
        if (l == 0) {
            out = drainable[0];
        } else {
            // A layer drier than DUL fills up from the inflow before it passes anything on.
            const double room = std::max((soil.DUL[i] - w.SW[i]) * soil.thickness[i], 0.0);
            out = std::max(w.flux[at(l - 1)] + drainable[i] - room, 0.0);
        }
        if (soil.SKS[i] > 0)
            out = std::min(out, 24 * soil.SKS[i]);
        w.flux[i] = out;
        if (out > 0)
            moved = true;
    }
    // Goes upwards so that a layer which would overfill can cut the flow from above before that
    // layer's content is updated. At SAT 0.40, previously 0.38, 10 cm thick and releasing 0.1 cm,
    // it accepts only 0.3 cm.
    for (int l = n - 1; l >= 1; --l) {
        const size_t i = at(l);
        const double previous = w.SW[i];
        w.SW[i] += (w.flux[at(l - 1)] - w.flux[i]) / soil.thickness[i];
        if (w.SW[i] > soil.SAT[i]) {
            w.SW[i] = soil.SAT[i];
            w.flux[at(l - 1)] = w.flux[i] + (soil.SAT[i] - previous) * soil.thickness[i];
        }
    }
    if (n > 0) {
        w.drainage = w.flux[at(n - 1)] * 10;
        w.SW[0] -= w.flux[0] / soil.thickness[0];
    }
    w.waterMoved = moved;
}

// Works out the uptake that the roots could achieve, in cm per layer, without taking water from
// the soil; ApplyRootUptake does that later, once demand is known.
void RootWaterUptake(State &s)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    const auto &sp = s.species;
    double total = 0, weighted = 0, rooted = 0;
    for (int l = 0; l < soil.layerCount; ++l) {
        const size_t i = at(l);
        const double rld = w.rootLengthDensity[i];
        double perLength = 0;
        if (rld > 0.00001 && w.SW[i] > soil.LL[i]) {
            // Uptake per root length rises steeply with water above the lower limit, so the
            // exponent is capped at 40. The density threshold above keeps the logarithm away from
            // zero.
            const double u = w.uptakeA *
                             std::exp(std::min(w.uptakeB[i] * (w.SW[i] - soil.LL[i]), 40.0)) /
                             (w.uptakeC - std::log(rld));
            if (soil.SAT[i] - w.SW[i] >= sp.PORM)
                w.poorAerationDays[i] = 0;
            else
                w.poorAerationDays[i] += 1;
            double aeration = 1;
            // Poor aeration cuts uptake only from the third consecutive day on. The factor is the
            // remaining air space relative to PORM.
            if (w.poorAerationDays[i] > 2)
                aeration =
                    sp.PORM > 0 ? std::clamp((soil.SAT[i] - w.SW[i]) / sp.PORM, 0.0, 1.0) : 1.0;
            w.lastAerationFactor = aeration;
            perLength = std::max(std::min({u, sp.RWMX * aeration, sp.RWMX}), 0.0);
        }
        w.uptake[i] = perLength * soil.thickness[i] * rld;
        total += w.uptake[i];
        if (rld > 0) {
            // A rooted layer without uptake takes the aeration factor last computed.
            weighted += soil.thickness[i] * rld * (1 - w.lastAerationFactor);
            rooted += soil.thickness[i] * rld;
        }
    }
    w.totalUptake = total;
    // Average aeration loss weighted by root length, from 0 for well-aired roots to 1.
    w.excessWater = rooted > 0 ? weighted / rooted : 0;
}

// Evaporation runs at the potential rate e0 until sumES1 reaches SLU1, then slows with the square
// root of time as sumES2 grows. Infiltrated water pays back these sums, stage two first. Takes and
// returns mm and leaves the removal of water to UpwardFlow.
double SoilEvaporation(State &s, double e0, double infiltrationMM)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    const double u = soil.SLU1;
    double W = infiltrationMM;
    double evaporation;
    if (w.sumES1 >= u) {
        if (W >= w.sumES2) {
            W -= w.sumES2;
            w.sumES1 = std::max(u - W, 0.0) + e0;
            if (w.sumES1 > u) {
                const double excess = w.sumES1 - u;
                evaporation = e0 - 0.4 * excess;
                w.sumES2 = 0.6 * excess;
                w.stage2Time = std::pow(w.sumES2 / 3.5, 2);
                w.sumES1 = u;
            } else {
                evaporation = e0;
                w.sumES2 = 0;
                w.stage2Time = 0;
            }
        } else {
            // The increase of 3.5 * sqrt(t) over one more day: at t = 4 with sumES2 at 7, that is
            // 7.83 - 7 = 0.83 mm.
            const double s2 = 3.5 * std::sqrt(w.stage2Time + 1) - w.sumES2;
            if (W <= 0)
                evaporation = std::min(e0, s2);
            else
                evaporation = std::min(e0, s2 >= 0.8 * W ? W + s2 : 0.8 * W);
            w.sumES2 = w.sumES2 - W + evaporation;
            // Time is derived from the sum again, so both describe the same point on the curve
            // after rain.
            w.stage2Time = std::pow(std::max(w.sumES2, 0.0) / 3.5, 2);
        }
    } else {
        const double sum = W >= w.sumES1 ? e0 : w.sumES1 - W + e0;
        // The day crosses into stage two, where only 60% of the excess evaporates. With u at 6,
        // sumES1 at 4, no rain and e0 at 5, the excess is 3, evaporation is 3.8 and sumES2 becomes
        // 1.8.
        if (sum > u) {
            evaporation = e0 - 0.4 * (sum - u);
            w.sumES2 = 0.6 * (sum - u);
            w.stage2Time = std::pow(w.sumES2 / 3.5, 2);
            w.sumES1 = u;
        } else {
            evaporation = e0;
            w.sumES1 = sum;
        }
    }
    const double available =
        std::max((w.SW[0] - w.airDryFactor * soil.LL[0]) * soil.thickness[0] * 10, 0.0);
    // The top layer can't supply the amount, so the sums are corrected to hold only what really
    // evaporates.
    if (evaporation > available) {
        if (w.sumES1 >= u && w.sumES2 > evaporation) {
            w.sumES2 = w.sumES2 + available - evaporation;
            w.stage2Time = std::pow(std::max(w.sumES2, 0.0) / 3.5, 2);
        } else if (w.sumES1 >= u && w.sumES2 > 0 && w.sumES2 < evaporation) {
            // Falls back into stage one: with u and sumES1 at 6, sumES2 at 1, evaporation at 2 and
            // 0.5 available, t is 5, sumES2 becomes 0 and sumES1 5.5.
            const double t = w.sumES1 - evaporation + w.sumES2;
            w.sumES2 = std::max(t - u + available, 0.0);
            w.stage2Time = std::pow(w.sumES2 / 3.5, 2);
            w.sumES1 = std::min(t + available, u);
        } else {
            w.sumES1 = w.sumES1 - evaporation + available;
        }
        return available;
    }
    return std::max(evaporation, 0.0);
}

// Compares the potential uptake with the transpiration demand; 1 means no stress. It needs
// RootWaterUptake and EP from the same day, and the early return avoids dividing by a zero demand.
void WaterStressFactors(State &s)
{
    auto &w = s.water;
    if (w.EP <= 0) {
        w.SWDF1 = w.SWDF2 = 1;
        return;
    }
    const double e = w.EP * 0.1;
    const double t = w.totalUptake;
    // This factor reacts earlier, as soon as supply falls below RWEP times demand. With RWEP 1.5,
    // demand 0.4 cm and supply 0.5 cm it is 0.83, while SWDF1 is still 1.
    w.SWDF2 = s.species.RWEP > t / e ? t / (s.species.RWEP * e) : 1;
    if (e >= t) {
        w.SWDF1 = t / e;
        w.EP = t * 10;
    } else {
        w.SWDF1 = 1;
    }
}

void UpwardFlow(State &s)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    const int n = soil.layerCount;
    if (n == 0)
        return;
    // The day's evaporation leaves the top layer first, so the flows below respond to the drier
    // surface.
    w.SW[0] -= 0.1 * w.ES / soil.thickness[0];
    // A top layer thinner than 5 cm takes no part in the exchange, which then starts with the
    // second layer.
    const int first = soil.thickness[0] < 5 ? 1 : 0;
    for (int l = first; l < n - 1; ++l) {
        const size_t i = at(l), j = at(l + 1);
        const double t1 = soil.thickness[i], t2 = soil.thickness[j];
        const double e1 = w.ESW[i], e2 = w.ESW[j];
        const double th1 = std::max(std::min(w.SW[i] - soil.LL[i], e1), 0.0);
        const double th2 = std::max(std::min(w.SW[j] - soil.LL[j], e2), 0.0);
        const double d = std::min(0.88 * std::exp(17.7 * (t2 * th2 + t1 * th1) / (t1 + t2)), 100.0);
        double flow = 0;
        // A positive flow goes up from layer j to layer i, towards the relatively drier one. Both
        // ranges must be positive because they are divisors.
        if (e1 > 0 && e2 > 0)
            flow = d * (th2 / e2 - th1 / e1) * (e1 * t1 + e2 * t2) / (t1 + t2) / ((t1 + t2) * 0.5);
        const double sw1 = w.SW[i], sw2 = w.SW[j];
        if (flow > 0 && sw1 <= soil.DUL[i]) {
            double new1 = sw1 + flow / t1;
            // The upper layer is filled no further than DUL. With a content of 0.20, DUL 0.25, 10
            // cm and a flow of 0.8 cm, the flow is cut to 0.5.
            if (new1 > soil.DUL[i]) {
                flow -= (new1 - soil.DUL[i]) * t1;
                new1 = soil.DUL[i];
            }
            double new2 = sw2 - flow / t2;
            if (new2 < soil.LL[j]) {
                flow -= (soil.LL[j] - new2) * t2;
                new2 = soil.LL[j];
                // The lower layer has reduced the flow again, so the upper content is
                // recalculated; otherwise water would be created.
                new1 = sw1 + flow / t1;
            }
            w.SW[i] = new1;
            w.SW[j] = new2;
        } else if (flow <= 0 && sw1 >= soil.LL[i]) {
            double new1 = sw1 + flow / t1;
            // Flow is zero or negative here, so adding to it makes the downward movement smaller.
            // The upper layer stops at LL and the lower one at SAT.
            if (new1 < soil.LL[i]) {
                flow += (soil.LL[i] - new1) * t1;
                new1 = soil.LL[i];
            }
            double new2 = sw2 - flow / t2;
            if (new2 > soil.SAT[j]) {
                flow += (new2 - soil.SAT[j]) * t2;
                new2 = soil.SAT[j];
                new1 = sw1 + flow / t1;
            }
            w.SW[i] = new1;
            w.SW[j] = new2;
        }
        w.upFlux[i] = flow;
    }
}

// Takes the transpired water out of the layers and sets EP to the amount really taken. It runs
// after UpwardFlow, which has changed the contents since the uptake was worked out.
void ApplyRootUptake(State &s)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    if (w.EP <= 0) {
        w.totalUptake = 0;
        w.uptake.fill(0);
        return;
    }
    const double e = w.EP * 0.1;
    // Scales all layers down alike when the roots could take more than is needed: a potential of
    // 0.6 cm against a demand of 0.3 gives 0.5.
    const double share = w.totalUptake >= e && w.totalUptake > 0 ? e / w.totalUptake : 1;
    double taken = 0;
    for (int l = 0; l < soil.layerCount; ++l) {
        const size_t i = at(l);
        if (w.SW[i] > soil.LL[i]) {
            double amount = share * w.uptake[i];
            const double room = (w.SW[i] - soil.LL[i]) * soil.thickness[i];
            amount = std::min(amount, room);
            w.SW[i] -= amount / soil.thickness[i];
            w.uptake[i] = amount;
            taken += amount;
        } else {
            w.uptake[i] = 0;
        }
    }
    w.totalUptake = taken;
    w.EP = taken * 10;
}

// Reports the upper edge of the first saturated layer from the top, or the bottom of the profile
// if none is saturated.
void WaterTableDepth(State &s)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    for (int l = 0; l < soil.layerCount; ++l)
        if (w.SW[at(l)] >= soil.SAT[at(l)]) {
            w.waterTableDepth = soil.depth[at(l)] - soil.thickness[at(l)];
            return;
        }
    w.waterTableDepth = soil.layerCount > 0 ? soil.depth[at(soil.layerCount - 1)] : 0;
}

// Adds the day to the season's sums, so it must run once a day, after ES, EP, runoff and drainage
// are final. The fraction and deficit found here drive the next day's automatic irrigation.
void WaterTotals(State &s)
{
    auto &w = s.water;
    const auto &soil = s.soil;
    w.ET = w.ES + w.EP;
    w.EOAC += w.EO;
    w.EPAC += w.EP;
    w.ESAC += w.ES;
    w.ETAC += w.ET;
    w.PREC += s.dayWeather.RAIN;
    w.ROFC += w.runoff;
    w.DRNC += w.drainage;
    double available = 0, capacity = 0, passed = 0;
    const double depth = s.management.IMDEP;
    for (int l = 0; l < soil.layerCount && passed < depth; ++l) {
        const size_t i = at(l);
        // The last layer counts only in part: with layers of 10, 20 and 30 cm and IMDEP at 25, 10
        // and 15 cm are used. If no capacity results, the fraction is 1, which reads as wet soil.
        const double t = std::min(soil.thickness[i], depth - passed);
        available += (w.SW[i] - soil.LL[i]) * t;
        capacity += (soil.DUL[i] - soil.LL[i]) * t;
        passed += soil.thickness[i];
    }
    w.availableFraction = capacity > 0 ? available / capacity : 1;
    w.deficit = std::max(capacity - available, 0.0);
    w.totalSW = 0;
    for (int l = 0; l < soil.layerCount; ++l)
        w.totalSW += w.SW[at(l)] * soil.thickness[at(l)];
    w.PESW = std::max(w.totalSW - w.totalLL, 0.0);
}

// The day's sequence: irrigation and snow, runoff and infiltration, potential uptake, evaporation
// and demand, stress, upward flow, actual uptake, totals. The steps depend on each other's
// results, so their order matters.
void SoilWaterBalance(State &s)
{
    auto &w = s.water;
    auto &soil = s.soil;
    auto &day = s.dayWeather;
    const auto &c = s.controls;
    const double lai = s.crop.LAI;
    if (s.currentDate == c.SDATE) {
        // Without a management depth, irrigation looks at the top three layers, or fewer in a
        // shallower profile.
        if (s.management.IMDEP <= 0) {
            s.management.IMDEP = 0;
            for (int l = 0; l < std::min(3, soil.layerCount); ++l)
                s.management.IMDEP += soil.thickness[at(l)];
        }
        w.deficit = 0;
        // The uptake coefficient falls as LL rises: 95 at 0.10 and 45 at 0.30, where it joins the
        // constant without a jump.
        for (int l = 0; l < MaxLayers; ++l)
            w.uptakeB[at(l)] = soil.LL[at(l)] > 0.3 ? 45 : 120 - 250 * soil.LL[at(l)];
    }
    w.EO = 0;
    w.runoff = 0;
    w.infiltration = 0;
    w.irrigation = 0;
    w.drainage = 0;
    w.SWDF1 = w.SWDF2 = 1;
    w.flux.fill(0);
    w.upFlux.fill(0);
    w.waterMoved = false;
    // Under rule 'Z', ES and EP keep the values they had before the call.
    if (c.EVAPO != 'Z') {
        w.ES = 0;
        w.EP = 0;
    }
    if (c.WATER != 'Y') {
        w.deficit = 0;
        return;
    }
    switch (c.IRRIG) {
    case 'A':
    case 'F':
    case 'R':
    case 'D':
    case 'P':
    case 'W':
        w.irrigation = ScheduleIrrigation(s);
        break;
    default:
        w.irrigation = 0;
    }
    // At a maximum of 1 degree or less, rain is stored as snow. Above that, melt is added to the
    // rain: 5 degrees and 10 mm of rain melt up to 9 mm. WaterTotals reads the changed RAIN, so
    // snowfall enters PREC when it melts.
    if (day.TMAX <= 1 || w.snow != 0) {
        if (day.TMAX > 1) {
            const double melt = std::min(day.TMAX + 0.4 * day.RAIN, w.snow);
            w.snow -= melt;
            day.RAIN += melt;
        } else {
            w.snow += day.RAIN;
            day.RAIN = 0;
        }
    }
    const bool afterEmergence = s.currentDate > s.emergenceDate;
    if (c.HYDRO == 'R') {
        if (day.RAIN > 0.0001) {
            const double wf =
                0.15 *
                ((soil.SAT[0] - w.SW[0]) / (soil.SAT[0] - 0.5 * soil.LL[0]) +
                 (soil.layerCount > 1 ? (soil.SAT[1] - w.SW[1]) / (soil.SAT[1] - 0.5 * soil.LL[1])
                                      : 0));
            // Rain runs off only beyond the retention scaled by the dryness of the top two layers.
            // With 40 mm, a retention of 63.5 and wf at 0.2, p is 27.3 and runoff about 8.2 mm.
            const double p = day.RAIN - w.runoffRetention * wf;
            w.runoff = p > 0 ? p * p / (day.RAIN + (1 - wf) * w.runoffRetention) : 0;
            w.infiltration = day.RAIN - w.runoff;
        }
        // Irrigation is added after the runoff estimate, so it doesn't raise that estimate.
        if (w.irrigation > 0.0001)
            w.infiltration += w.irrigation;
        if (w.infiltration * 0.1 > 0.0001)
            InfiltrationStep(s, w.infiltration * 0.1);
        else
            DrainageStep(s);
        // Nitrate and urea follow the downward flow just calculated; on days when no water moved
        // there is nothing to carry.
        if (c.NITRO == 'Y' && w.waterMoved) {
            nitrogen::MoveSolutesDown(s, nitrogen::Solute::Nitrate);
            if (s.nitrogen.ureaFlag)
                nitrogen::MoveSolutesDown(s, nitrogen::Solute::Urea);
        }
        if (afterEmergence)
            RootWaterUptake(s);
        if (c.EVAPO == 'P' || c.EVAPO == 'R') {
            w.EO = c.EVAPO == 'P'
                       ? et::PenmanEvapotranspiration(day.cloudiness, soil.SALB, day.SRAD,
                                                      day.curveMean, day.DEWP, day.TMAX, day.TMIN,
                                                      day.WNDHT, day.WIND, lai)
                       : et::PriestleyTaylorEvapotranspiration(soil.SALB, day.SRAD, day.TMAX,
                                                               day.TMIN, lai);
            w.EOS = et::PartitionEvapotranspiration(w.EO, lai);
            // Soil evaporation comes first because the potential transpiration takes ES as an
            // input.
            w.ES = SoilEvaporation(s, w.EOS, w.infiltration);
            if (afterEmergence)
                w.EP = et::PotentialTranspiration(day.CO2, w.EO, w.ES, s.coverFraction,
                                                  day.curveMean, day.WIND, lai, s.id.CR);
        }
        // Must come before ApplyRootUptake, which replaces both the potential uptake and EP with
        // the actual amounts.
        if (afterEmergence)
            WaterStressFactors(s);
        UpwardFlow(s);
        if (c.NITRO == 'Y') {
            nitrogen::MoveSolutesUp(s, nitrogen::Solute::Nitrate);
            if (s.nitrogen.ureaFlag)
                nitrogen::MoveSolutesUp(s, nitrogen::Solute::Urea);
        }
        ApplyRootUptake(s);
        WaterTableDepth(s);
    }
    WaterTotals(s);
}

} // namespace kelmar::soilwater
