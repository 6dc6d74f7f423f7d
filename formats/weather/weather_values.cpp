#include "formats/weather/weather_values.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace weather
{

const std::array<const char *, VariableCount> TableVariables = {
    "RAIN", "TMAX", "TMIN", "SRAD", "SUNH", "DEWP", "WIND", "PAR", "TDRY", "TWET", "EVAP", "RHUM"};

namespace
{

// fixed()'s text: the blanks that go in front and the digits.
struct FixedText {
    char digits[400];
    int length = 0;
    int pad = 0;
    int size() const { return pad + length; }
};

void fixedText(FixedText &t, double value, int width, int decimals)
{
    // to_chars writes "." whatever the C locale says; snprintf would write "," under a
    // comma-decimal locale, which Qt programs take from the desktop.
    const auto written = std::to_chars(t.digits, t.digits + sizeof t.digits, value,
                                       std::chars_format::fixed, decimals);
    t.length = written.ec == std::errc() ? static_cast<int>(written.ptr - t.digits) : 0;
    // "-0.0" reads back the same but is not what the files have ever held.
    if (t.length > 0 && t.digits[0] == '-' &&
        std::none_of(t.digits, t.digits + t.length, [](char c) { return c >= '1' && c <= '9'; })) {
        std::memmove(t.digits, t.digits + 1, static_cast<size_t>(t.length - 1));
        --t.length;
    }
    t.pad = std::max(0, width - t.length);
}

// The widest decimals up to `decimals` that keep the text within width; none at the last.
void fittedText(FixedText &t, double value, int width, int decimals)
{
    for (int d = decimals; d >= 0; --d) {
        fixedText(t, value, width, d);
        if (t.size() <= width)
            return;
    }
    fixedText(t, value, width, 0);
}

std::string toString(const FixedText &t)
{
    std::string s(static_cast<size_t>(t.pad), ' ');
    s.append(t.digits, static_cast<size_t>(t.length));
    return s;
}

} // namespace

std::string fixed(double value, int width, int decimals)
{
    FixedText t;
    fixedText(t, value, width, decimals);
    return toString(t);
}

std::string fitted(double value, int width, int decimals)
{
    FixedText t;
    fittedText(t, value, width, decimals);
    return toString(t);
}

void appendFitted(std::string &out, double value, int width, int decimals, int fieldWidth)
{
    FixedText t;
    fittedText(t, value, width, decimals);
    out.append(static_cast<size_t>(std::max(0, fieldWidth - t.size())), ' ');
    out.append(static_cast<size_t>(t.pad), ' ');
    out.append(t.digits, static_cast<size_t>(t.length));
}

std::string rightAligned(std::string_view text, int width)
{
    std::string s(text);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string leftAligned(std::string_view text, int width)
{
    std::string s(text);
    if (static_cast<int>(s.size()) < width)
        s.append(static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

} // namespace weather
