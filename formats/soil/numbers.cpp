#include "formats/soil/numbers.h"

#include "platform/numbers.h"
#include "platform/rounding.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace soilfile
{

namespace
{

// Shortest fixed-point text that reads back as the same double ("0.1125", "-12.5", "150").
std::string shortestFixed(double value)
{
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string withoutLeadingZero(std::string text)
{
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text;
}

} // namespace

std::string numberText(double value, bool leadingZero)
{
    if (!std::isfinite(value))
        return "-99";
    // Seven significant digits, as a single-precision field keeps them.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    // Without an exponent, the seven digits are already the shortest text of the value they
    // read as: two texts of at most seven significant digits never read as the same double.
    const std::string_view general(buffer, size_t(written.ptr - buffer));
    if (general.find('e') == std::string_view::npos && general != "-0") {
        std::string text(general);
        return leadingZero ? text : withoutLeadingZero(text);
    }
    double seven = 0;
    std::from_chars(buffer, written.ptr, seven);
    if (seven == 0)
        seven = 0; // no "-0"
    std::string text = shortestFixed(seven);
    return leadingZero ? text : withoutLeadingZero(text);
}

std::optional<std::string> fittedNumberText(double value, int width, bool leadingZero)
{
    std::string text = numberText(value, leadingZero);
    if (int(text.size()) <= width)
        return text;
    const size_t point = text.find('.');
    const int wholeLength = int(point == std::string::npos ? text.size() : point);
    for (int decimals = width - wholeLength - 1; decimals >= 0; --decimals) {
        text = numberText(platform::roundHalfEven(value, decimals), leadingZero);
        if (int(text.size()) <= width)
            return text;
    }
    text = numberText(platform::roundHalfEven(value, 0), leadingZero);
    if (int(text.size()) <= width)
        return text;
    return std::nullopt;
}

double heldValue(double value, int width)
{
    const std::optional<std::string> text = fittedNumberText(value, width);
    return text ? readNumber(*text) : value;
}

double readNumber(std::string_view text)
{
    return platform::leadingNumber(text);
}

} // namespace soilfile
