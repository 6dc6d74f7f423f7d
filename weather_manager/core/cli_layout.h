#pragma once
// The body of the climate file after its header (monthly averages, WGEN parameters, range-check
// values, flagged-data counts), as one description shared by the writer and the tests. The
// header (items 1 to 9) is Station::cliHeaderLines.
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/wm_state.h"

#include <array>
#include <string>
#include <vector>

namespace skyrel
{

// The WGEN columns, in file order.
inline constexpr int WgenColumnCount = 14;
extern const std::array<const char *, WgenColumnCount> WgenColumns; // SDMN .. RNUM

// Counts of the range check, per table variable, with their labels in file order.
inline constexpr int CountKinds = 7; // Total, Valid, Missing, Error, Above, Below, Rate
struct FlaggedCounts {
    int beginYear = 0, beginMonth = 0, beginDay = 0;
    int endYear = 0, endMonth = 0, endDay = 0;
    std::array<std::array<int, weather::VariableCount>, CountKinds> counts{}; // [kind][variable]
};

struct ClimateBody {
    std::vector<MonthlyRow> averages;             // the eight *AVERAGES rows of the .PRM
    std::array<MonthlyRow, WgenColumnCount> wgen; // one row per WGEN column
    FlaggedCounts flagged;
};

// Items 10 to 15; nothing follows the last count line.
std::vector<std::string> climateBodyLines(const ClimateBody &body, const ImportLimits &limits,
                                          double missingCode = -99.0);

} // namespace skyrel
