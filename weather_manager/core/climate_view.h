#pragma once
// What the climate display shows of a station's climate file: the station line's ten fields and
// the twelve monthly rows, as the texts stand in the file, blanks included.
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

namespace skyrel
{

struct ClimateView {
    // INSI, LAT, LONG, ELEV, TAV, AMP, SRAY, TMXY, TMNY, RAIY.
    std::array<QString, 10> station;
    // Per month: MaxT, MinT, SRad, Rain, RNum (grid columns 1 to 5).
    std::array<std::array<QString, 5>, 12> monthly;
    bool hasStation = false;
    bool hasMonthly = false;
};

// Reads the lines of a climate file into the view; rows the file lacks keep what they held.
void readClimateView(const std::vector<std::string> &lines, ClimateView &view);

// Day of the year in the middle of month m (1-12): 15, 43, 74, ... 348.
int midMonthDay(int month);

// The climate diagram's values: rain at index m-1, mean temperature at m+11, range at m+23 and 0
// at 36. Cells that are not numbers read as 0.
std::array<double, 37> climateDiagramValues(const ClimateView &view);

} // namespace skyrel
