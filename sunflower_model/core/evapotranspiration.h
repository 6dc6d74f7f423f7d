#pragma once
// Potential evapotranspiration (Penman or Priestley-Taylor), its soil share and the crop's
// transpiration corrected for CO2. Pure functions, mm per day.
#include <string>

namespace kelmar::et
{

double SaturationVapourPressure(double t);
double SaturationVapourPressureSlope(double t);
double surfaceAlbedo(double salb, double lai);
double PenmanEvapotranspiration(double cloudiness, double salb, double srad, double tcurve,
                                double dewp, double tmax, double tmin, double wndht, double wind,
                                double lai);
double PriestleyTaylorEvapotranspiration(double salb, double srad, double tmax, double tmin,
                                         double lai);
double PartitionEvapotranspiration(double eo, double lai);
double TranspirationRatioCO2(double lai, double tcurve, double wind, double co2,
                             const std::string &crop);
double PotentialTranspiration(double co2, double eo, double es, double cover, double tcurve,
                              double wind, double lai, const std::string &crop);

} // namespace kelmar::et
