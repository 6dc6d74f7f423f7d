#pragma once
// Estimation of the Fourier generator's parameters from daily records: rain occurrence and
// amounts per month, monthly and daily temperature and radiation statistics, and the monthly
// frequency amplitudes of the standardized anomalies. Records in, the climate file's parameters
// out; every fallback taken is told through the console callback.
#include "fourier_generator/core/climate_file.h"
#include "fourier_generator/core/weatherfile.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace wxgen::estimate
{

using Console = std::function<void(const std::string &)>;
using weatherfile::Record;

// The consecutive records of one calendar month; days the file lacks hold -99.
struct MonthSeries {
    int month = 0;
    std::array<double, 31> rain, tmax, tmin, srad;
};
std::vector<MonthSeries> monthSeries(const std::vector<Record> &records);

// Refuses data that cannot give defined parameters: no records, a month without records, a
// variable or rain without any value in a month. Empty when the records can be used.
std::string refusal(const std::vector<Record> &records);

// Precipitation rows (P0 .. P111, MEALP, MEB1, MEB2) by month.
void rainOccurrence(const std::vector<Record> &records, climatefile::Parameters &p,
                    const Console &console);
void rainAmounts(const std::vector<Record> &records, climatefile::Parameters &p,
                 const Console &console);

// The daily curve of twelve monthly values: a calendar spline for days 91-273 and a spline of
// the half-year-shifted months for the rest, both with zero slope at their ends.
std::array<double, 365> dailyCurve(const std::array<double, 12> &monthly);

// Monthly statistics, daily curves, skewness and correlations; then the frequency amplitudes from
// them.
void temperatureAndRadiation(const std::vector<Record> &records,
                             const std::vector<MonthSeries> &series, climatefile::Parameters &p,
                             const Console &console);
void amplitudes(const std::vector<MonthSeries> &series, climatefile::Parameters &p,
                const Console &console);

// The whole estimation with its progress lines. False with the reason when refused.
bool estimate(const weatherfile::DailyFile &file, const std::string &code,
              climatefile::Parameters &p, const Console &console, std::string &error);

} // namespace wxgen::estimate
