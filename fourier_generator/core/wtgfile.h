#pragma once
// The generated weather file <code>.wtg: six header lines, then one row per generated day with
// the date (year mod 100, day of year) and SRAD, TMAX, TMIN, RAIN.
#include "fourier_generator/core/generate.h"

#include <string>
#include <vector>

namespace wxgen::wtgfile
{

std::vector<std::string> header(const std::string &code, double lat, double lon, double elev);
std::string row(const generate::Day &day);

} // namespace wxgen::wtgfile
