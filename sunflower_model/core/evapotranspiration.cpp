/*
 * Computes daily evaporative demand and divides it between soil and crop. Either the Penman or the
 * Priestley-Taylor function gives the total, PartitionEvapotranspiration gives the soil's share,
 * and PotentialTranspiration limits the crop's share after scaling it by the CO2 ratio. Nothing is
 * stored between calls.
 */
#include "sunflower_model/core/evapotranspiration.h"

#include <algorithm>
#include <cmath>

namespace kelmar::et
{

// Takes degrees Celsius and returns pascals: 610.78 at 0 and about 2338 at 20.
double SaturationVapourPressure(double t)
{
    return 610.78 * std::exp(17.269 * t / (t + 237.3));
}

double SaturationVapourPressureSlope(double t)
{
    // Clausius-Clapeyron slope in Pa per kelvin, with the latent heat in J/g to match the molar
    // mass of 18 g.
    return 18 * (2501 - 2.373 * t) * SaturationVapourPressure(t) / (8.314 * std::pow(t + 273, 2));
}

double surfaceAlbedo(double salb, double lai)
{
    // Moves from the soil's albedo towards 0.23 as leaves cover it: salb 0.13 at LAI 2 gives
    // 0.208.
    return lai <= 0 ? salb : 0.23 - (0.23 - salb) * std::exp(-0.75 * lai);
}

double PriestleyTaylorEvapotranspiration(double salb, double srad, double tmax, double tmin,
                                         double lai)
{
    const double albedo = surfaceAlbedo(salb, lai);
    const double td = 0.6 * tmax + 0.4 * tmin;
    const double eq = srad * 23.923 * (2.04e-4 - 1.83e-4 * albedo) * (td + 29);
    double eo = 1.1 * eq;
    // The factor 1.1 rises on hot days, to 1.2 at tmax 37, and falls on cold ones, to 0.37 at tmax
    // 0.
    if (tmax > 35)
        eo = eq * ((tmax - 35) * 0.05 + 1.1);
    else if (tmax < 5)
        eo = eq * 0.01 * std::exp(0.18 * (tmax + 20));
    return std::max(eo, 0.0);
}

double PenmanEvapotranspiration(double cloudiness, double salb, double srad, double tcurve,
                                double dewp, double tmax, double tmin, double wndht, double wind,
                                double lai)
{
    const double albedo = surfaceAlbedo(salb, lai);
    const double lambda = (2501 - 2.373 * tcurve) * 1000;
    const double gamma = 1.018065e8 / (0.622 * lambda);
    const double es = (SaturationVapourPressure(tmax) + SaturationVapourPressure(tmin)) / 2;
    const double ea = SaturationVapourPressure(dewp);
    const double deficit = es - ea;
    const double slope =
        (SaturationVapourPressureSlope(tmax) + SaturationVapourPressureSlope(tmin)) / 2;
    // Scales wind to a height of 2 m. A height of 0 or below counts as 2, which leaves the wind
    // unchanged and avoids a division by zero.
    const double u2 = wind * std::pow(2 / (wndht > 0 ? wndht : 2.0), 0.2);
    const double f = 0.0027 * (1 + 0.01 * u2);
    const double rns = (1 - albedo) * srad;
    const double sigma = 4.903e-9;
    const double rnl = sigma * (std::pow(tmax + 273, 4) + std::pow(tmin + 273, 4)) / 2 *
                       (0.4 - 0.005 * std::sqrt(std::max(ea, 0.0))) *
                       (1.1 * (1 - cloudiness) - 0.1);
    // 1e6 / lambda turns MJ per square metre into mm of water.
    const double eo = (gamma * f * deficit + slope * (rns - rnl) * 1e6 / lambda) / (slope + gamma);
    return std::max(eo, 0.0);
}

double PartitionEvapotranspiration(double eo, double lai)
{
    // With eo 5, LAI 1 leaves 2.85 for the soil and LAI 3 leaves 1.37.
    const double eos = lai <= 1 ? eo * (1 - 0.43 * lai) : eo / 1.1 * std::exp(-0.4 * lai);
    return std::max(eos, 0.0);
}

double TranspirationRatioCO2(double lai, double tcurve, double wind, double co2,
                             const std::string &crop)
{
    if (lai < 0.01)
        return 1;
    // Converts km per day to m/s: 172.8 gives 2.
    const double u = wind / 86.4;
    if (u <= 0)
        return 1; // only a modification can stop the wind; the resistances are then undefined
    double h, rsCO2, rs330;
    auto inList = [&crop](const std::string &list) {
        // The length check keeps a single letter such as "M" from matching inside the list.
        return crop.size() == 2 && list.find(crop) != std::string::npos;
    };
    if (inList("MZMLSG")) {
        h = 1.5;
        rsCO2 = 1 / ((2.96e-8 * co2 - 5.49e-5) * co2 + 0.0328) + 10;
        // Equals the rsCO2 formula at a CO2 of 330, as does 44.701 below, so the ratio is 1 at
        // that level. Change formula and constant together.
        rs330 = 65.845825;
    } else {
        h = inList("SUWHBA") ? 1.0 : 0.5;
        rsCO2 = 0.0757 * co2 + 19.72;
        rs330 = 44.701;
    }
    rsCO2 /= lai;
    rs330 /= lai;
    const double d = 0.7 * std::pow(h, 0.979);
    const double z0 = 0.13 * std::pow(h, 0.997);
    const double rac =
        std::log((2 - d) / z0) *
        (std::log((2 - d) / (h - d)) + h / (3 * (h - d)) * (std::exp(3 * (1 - (d + z0) / h)) - 1)) /
        (0.16 * u);
    const double ras = std::log(200.0) * (std::log(200.0) - std::log((d + z0) / 0.01)) / (0.16 * u);
    // Blends from the bare-soil to the full-canopy resistance, halfway at LAI 1.75 and complete at
    // 3.5.
    const double ra = ras + (rac - ras) * std::min(1.0, lai / 3.5);
    // Pascals become hPa to match gamma below.
    const double delta = SaturationVapourPressureSlope(tcurve) / 100;
    const double gamma = 1018.065 / ((2500.9 - 2.345 * tcurve) * 0.622);
    const double denominator = delta + gamma * (1 + rsCO2 / ra);
    if (denominator == 0)
        return 1;
    return (delta + gamma * (1 + rs330 / ra)) / denominator;
}

double PotentialTranspiration(double co2, double eo, double es, double cover, double tcurve,
                              double wind, double lai, const std::string &crop)
{
    const double r = TranspirationRatioCO2(lai, tcurve, wind, co2, crop);
    // Soil and crop together may not exceed eo * r: with eo 6, r 1, cover 0.8 and es 2, the crop
    // gets 4, not 4.8.
    return std::max(std::min(cover * eo * r, eo * r - es), 0.0);
}

} // namespace kelmar::et
