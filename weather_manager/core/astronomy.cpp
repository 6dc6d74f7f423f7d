#include "weather_manager/core/astronomy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyrel
{

double DegToRad(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double SolarDeclination(int dayOfYear)
{
    return -23.45 * std::cos((dayOfYear + 10) * 2 * std::numbers::pi / 365);
}

namespace
{
double sunsetTerm(int dayOfYear, double latitude)
{
    const double d = DegToRad(SolarDeclination(dayOfYear));
    const double f = DegToRad(latitude);
    const double denominator = std::cos(d) * std::cos(f);
    if (denominator == 0)
        return f * d > 0 ? 1 : -1;
    return std::clamp(std::sin(d) * std::sin(f) / denominator, -1.0, 1.0);
}
} // namespace

double DayLength(int dayOfYear, double latitude)
{
    return 12 + (24 / std::numbers::pi) * std::asin(sunsetTerm(dayOfYear, latitude));
}

double ExtraterrestrialRadiation(int dayOfYear, double latitude)
{
    const double d = DegToRad(SolarDeclination(dayOfYear));
    const double f = DegToRad(latitude);
    const double x = sunsetTerm(dayOfYear, latitude);
    const double n = DayLength(dayOfYear, latitude);
    const double ra = (1 + 0.033 * std::cos(2 * std::numbers::pi * dayOfYear / 365)) * 1370 * 3600 *
                      (n * std::sin(d) * std::sin(f) +
                       (24 / std::numbers::pi) * std::cos(d) * std::cos(f) * std::sqrt(1 - x * x)) /
                      1e6;
    return std::max(ra, 0.0);
}

double radiationFromSunshine(int dayOfYear, double latitude, double sunshineHours, double a,
                             double b)
{
    const double n = DayLength(dayOfYear, latitude);
    const double f = n > 0 ? std::max(0.05, std::min(0.9, a + b * sunshineHours / n)) : 0.05;
    return ExtraterrestrialRadiation(dayOfYear, latitude) * f;
}

double radiationFromTemperature(int dayOfYear, double latitude, double tmax, double tmin,
                                double coefficient)
{
    if (tmin >= tmax)
        std::swap(tmin, tmax);
    return std::sqrt(tmax - tmin) * coefficient * ExtraterrestrialRadiation(dayOfYear, latitude);
}

} // namespace skyrel

namespace skyrel
{

namespace
{
// The sun's declination and the earth's eccentricity factor of a day, with the declination's
// sine, cosine and tangent.
struct SolarDay {
    double delta = 0, e0 = 0, sinDelta = 0, cosDelta = 0, tanDelta = 0;
};

// Days 1..365 of Spencer's series. They do not depend on the place: every generator and
// estimator made at any latitude shares them instead of working out a few thousand sines
// and cosines again.
const std::array<SolarDay, 366> &solarDays()
{
    static const std::array<SolarDay, 366> days = [] {
        std::array<SolarDay, 366> t{};
        for (int d = 1; d <= 365; ++d) {
            const double g = 2 * std::numbers::pi * (d - 1) / 365;
            SolarDay &s = t[static_cast<size_t>(d)];
            s.delta = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) -
                      0.006758 * std::cos(2 * g) + 0.000907 * std::sin(2 * g) -
                      0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
            s.e0 = 1.00011 + 0.034221 * std::cos(g) + 0.00128 * std::sin(g) +
                   0.000719 * std::cos(2 * g) + 0.000077 * std::sin(2 * g);
            s.sinDelta = std::sin(s.delta);
            s.cosDelta = std::cos(s.delta);
            s.tanDelta = std::tan(s.delta);
        }
        return t;
    }();
    return days;
}
} // namespace

std::array<double, 366> dailyETRad(double latitude)
{
    std::array<double, 366> days{};
    const double phi = latitude * std::numbers::pi / 180;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);
    const std::array<SolarDay, 366> &solar = solarDays();
    for (int d = 1; d <= 365; ++d) {
        const SolarDay &s = solar[static_cast<size_t>(d)];
        const double delta = s.delta;
        double ws;
        if (std::fabs(phi - delta) >= std::numbers::pi / 2)
            ws = 0;
        else if (std::fabs(phi + delta) >= std::numbers::pi / 2)
            ws = std::numbers::pi;
        else
            ws = std::acos(-tanPhi * s.tanDelta);
        days[static_cast<size_t>(d)] =
            (24 / std::numbers::pi) * 4.921 * s.e0 *
            (ws * sinPhi * s.sinDelta + cosPhi * s.cosDelta * std::sin(ws));
    }
    return days;
}

int etRadDay(int year, int dayOfYear)
{
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap && dayOfYear > 182 ? dayOfYear - 1 : dayOfYear;
}

} // namespace skyrel
