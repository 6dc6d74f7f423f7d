#pragma once
// Sun and day: declination, day length, extraterrestrial radiation, and the two ways of
// estimating daily radiation that the fill passes use.
namespace skyrel
{

double DegToRad(double degrees);
// Degrees: -23.45 cos((day + 10) 2 pi / 365).
double SolarDeclination(int dayOfYear);
// Hours of daylight; 0 or 24 where the sun does not set or rise.
double DayLength(int dayOfYear, double latitude);
// MJ/m2/day at the top of the atmosphere.
double ExtraterrestrialRadiation(int dayOfYear, double latitude);
// Angstrom: Ra x (a + b x sunshine hours / day length), held within 0.05 and 0.9 of Ra.
double radiationFromSunshine(int dayOfYear, double latitude, double sunshineHours, double a,
                             double b);
// Hargreaves: sqrt(TMAX - TMIN) x coefficient x Ra; crossed temperatures are exchanged.
double radiationFromTemperature(int dayOfYear, double latitude, double tmax, double tmin,
                                double coefficient);

} // namespace skyrel

#include <array>

namespace skyrel
{
// Extraterrestrial radiation of days 1..365 at a latitude (Spencer's series), MJ/m2/day.
std::array<double, 366> dailyETRad(double latitude);
// The table's day for a date: in a leap year days after 182 move back one, so 30 June and
// 1 July share a day and 31 December reads day 365.
int etRadDay(int year, int dayOfYear);
} // namespace skyrel
