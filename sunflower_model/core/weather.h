#pragma once
// The day's weather: the daily weather file (or, later, the generator), CO2, daylength,
// environment modifications, cloudiness and the hourly temperature curve.
#include "sunflower_model/core/state.h"

#include <string>
#include <vector>

namespace kelmar::dailyweather
{

enum class LineKind { End = 0, Data = 1, Section = 2 };

// Next line that is not a comment ("!"), a header ("@") or blank in its first 80 columns.
LineKind ReadNextDataLine(const std::vector<std::string> &lines, size_t &next, int &lineCounter,
                          std::string &line);
// Positions after the line whose first six columns, upper-cased, equal section.
bool FindFileSection(const std::vector<std::string> &lines, size_t &next, int &lineCounter,
                     const std::string &section);

// WEATHR: the daily step.
void supplyDailyWeather(State &state);

// IPWTH: today's record of the daily weather file.
void IPWTH(State &state);
void SelectWeatherModification(State &state);
void WTHMOD(State &state);

struct Daylength {
    double daylength, declination, sunset, sunrise;
};
Daylength dayLength(int dayOfYear, double latitude);
double DeclinationFromDaylength(double daylength, double latitude);
double ExtraterrestrialRadiation(double srad, double latitude, double daylength,
                                 double declination);
// Curve mean temperature; fills PAR when it is 0 or less.
double HourlyWeather(double daylength, double sunrise, double sunset, double tmax, double tmin,
                     double srad, double &par);

} // namespace kelmar::dailyweather
