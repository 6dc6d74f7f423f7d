#pragma once
// The weather variables the files and the station tables hold, one day of them, and numbers as
// the weather files write them.
#include <array>
#include <string>
#include <string_view>

namespace weather
{

// The station table variables, in table order.
inline constexpr int VariableCount = 12;
enum Variable { RAIN, TMAX, TMIN, SRAD, SUNH, DEWP, WIND, PAR, TDRY, TWET, EVAP, RHUM };
extern const std::array<const char *, VariableCount> TableVariables;

inline constexpr double Missing = -99.0;
inline bool isMissing(double v)
{
    return v <= -99.0 + 1e-9 && v >= -99.0 - 1e-9;
}

// One day of weather: a station table's record, a daily file's line.
struct DayRecord {
    int date = 0; // serial day
    std::array<double, VariableCount> values;
    std::array<char, VariableCount> flags;
    DayRecord()
    {
        values.fill(Missing);
        flags.fill(' ');
    }
};

// Numbers as the files write them: fixed notation, "." always, right-aligned in width;
// a number that needs more room takes it.
std::string fixed(double value, int width, int decimals);
// A number in width: with decimals when it fits, else with fewer, else integral.
std::string fitted(double value, int width, int decimals);
// fitted(value, width, decimals) right-aligned in fieldWidth columns, appended to out: the same
// text without a string of its own, for the many values of a long daily record.
void appendFitted(std::string &out, double value, int width, int decimals, int fieldWidth);
std::string rightAligned(std::string_view text, int width);
std::string leftAligned(std::string_view text, int width);

} // namespace weather
