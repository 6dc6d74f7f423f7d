/*
 * Estimates the temperature of each soil layer by damping and delaying an annual temperature wave
 * with depth, corrected by a five-day memory of surface temperature. InitSoilTemperature derives
 * the constants and must run before the daily SoilTemperature, which hands the state to the shared
 * step function.
 */
#include "sunflower_model/core/soil_temperature.h"

#include <cmath>

namespace kelmar::soiltemperature
{

namespace
{

void step(kelmar::SoilTemperature &t, const SoilProfile &soil, const Weather &w, int dayOfYear,
          double pesw)
{
    const double a = (dayOfYear - t.hottestDay) * 0.0174;
    const double surface =
        w.curveMean + (w.TMAX - w.curveMean) * std::sqrt(0.03 * std::max(w.SRAD, 0.0));
    // Saved before the shift, so that memorySum can drop the oldest value and add the new one.
    const double oldLast = t.memory[4];
    for (int k = 4; k > 0; --k)
        t.memory[static_cast<size_t>(k)] = t.memory[static_cast<size_t>(k - 1)];
    t.memory[0] = t.albedo * t.memory[1] + (1 - t.albedo) * surface;
    t.memorySum = t.memorySum - oldLast + t.memory[0];
    const double water = std::max(pesw, 0.01) / (10 * t.WW * t.profileDepthMM);
    const double fx = std::exp(t.B * std::pow((1 - water) / (1 + water), 2));
    const double dd = fx * t.DP;
    const double dt = t.memorySum / 5 - w.TAV - 0.5 * w.AMP * std::cos(a);
    for (int l = 0; l < soil.layerCount; ++l) {
        // Zeta is negative and grows with depth, which both delays the wave and shrinks its swing.
        const double zeta = -t.midDepth[static_cast<size_t>(l)] / dd;
        t.ST[static_cast<size_t>(l)] =
            w.TAV + (0.5 * w.AMP * std::cos(a + zeta) + dt) * std::exp(zeta);
    }
}

} // namespace

void InitSoilTemperature(State &s)
{
    auto &t = s.soilTemperature;
    auto &w = s.dayWeather;
    const auto &soil = s.soil;
    t.hottestDay = w.latitude < 0 ? 20 : 200;
    t.profileDepthMM = 0;
    double top = 0, bdSum = 0;
    for (int l = 0; l < soil.layerCount; ++l) {
        const auto i = static_cast<size_t>(l);
        t.profileDepthMM += 10 * soil.thickness[i];
        t.midDepth[i] = 10 * top + 5 * soil.thickness[i];
        top += soil.thickness[i];
        bdSum += soil.BD[i];
    }
    t.meanBD = soil.layerCount > 0 ? bdSum / soil.layerCount : 0;
    const double rho = t.meanBD;
    const double fx0 = rho / (rho + 686 * std::exp(-5.63 * rho));
    t.DP = 1000 + 2500 * fx0;
    t.WW = 0.356 - 0.144 * rho;
    if (t.WW <= 0)
        t.WW = 0.01; // a bulk density above 2.47 g/cm3 would make the water term negative
    // Makes the damping depth run from 500 mm at a water term of 0 up to DP at a term of 1.
    t.B = std::log(500 / t.DP);
    t.albedo = soil.SALB;
    if (w.TAV <= 0)
        w.TAV = 20;
    if (w.AMP <= 0)
        w.AMP = 5;
    if (s.controls.INCON == 'M') {
        t.memory.fill(w.curveMean);
        t.memorySum = 5 * w.curveMean;
        for (int l = 0; l < soil.layerCount; ++l)
            t.ST[static_cast<size_t>(l)] = w.curveMean;
        // Seven passes push the five uniform starting values out of the memory before the first
        // real day.
        for (int k = 0; k < 7; ++k)
            step(t, soil, w, s.dayOfYear, s.water.PESW);
    }
}

void SoilTemperature(State &s)
{
    step(s.soilTemperature, s.soil, s.dayWeather, s.dayOfYear, s.water.PESW);
}

} // namespace kelmar::soiltemperature
