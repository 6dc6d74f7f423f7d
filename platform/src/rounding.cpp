#include "platform/rounding.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform
{
namespace
{

// value = sign * 0.d1 d2 d3 ... * 10^pointPos: the point stands after the first pointPos
// digits. Working on digits keeps halves exact.
struct Decimal {
    bool negative = false;
    std::string digits; // no zeros at either end; empty means zero
    int pointPos = 0;
};

Decimal normalised(Decimal d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    while (!d.digits.empty() && d.digits.front() == '0') {
        d.digits.erase(d.digits.begin());
        --d.pointPos;
    }
    if (d.digits.empty()) {
        d.negative = false;
        d.pointPos = 0;
    }
    return d;
}

// True when the value may lie exactly halfway between two decimals of `significant` digits:
// then its shortest form has one digit more, the last a 5.
bool mayBeHalfway(double value, int significant)
{
    char s[40];
    const auto written = std::to_chars(s, s + sizeof s, value, std::chars_format::scientific);
    int count = 0;
    char last = 0;
    for (const char *c = s; c < written.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') {
            ++count;
            last = *c;
        }
    return count == significant + 1 && last == '5';
}

// The binary value's own decimal expansion: a double f * 2^e (0.5 <= f < 1) has no binary digit
// below 2^(e - 53), so 53 - e decimals hold it exactly.
Decimal exactDecimal(double value)
{
    int exponent = 0;
    (void)std::frexp(value, &exponent);
    const int decimals = std::max(0, 53 - exponent);
    std::string buffer(static_cast<size_t>(decimals) + 330, '\0');
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
    const std::string_view text(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
    Decimal d;
    size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t point = text.find('.');
    const size_t intEnd = point == std::string_view::npos ? text.size() : point;
    d.digits.assign(text.substr(i, intEnd - i));
    d.pointPos = static_cast<int>(d.digits.size());
    if (point != std::string_view::npos)
        d.digits.append(text.substr(point + 1));
    return normalised(d);
}

Decimal toDecimal(double value, Digits digits)
{
    Decimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    const int significant = static_cast<int>(digits);
    // to_chars rounds the exact binary value, and an exact tie to even; such a tie is a half of
    // the decimal and goes away from zero, as every other half does, which Qt's text gives.
    char e[40];
    std::string_view text;
    QByteArray halfway;
    if (mayBeHalfway(value, significant)) {
        halfway = QString::number(value, 'e', significant - 1).toLatin1();
        text = std::string_view(halfway.constData(), static_cast<size_t>(halfway.size()));
    } else {
        const auto written =
            std::to_chars(e, e + sizeof e, value, std::chars_format::scientific, significant - 1);
        text = std::string_view(e, static_cast<size_t>(written.ptr - e));
    }
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t ePos = text.find('e');
    for (size_t k = i; k < ePos; ++k)
        if (text[k] >= '0' && text[k] <= '9')
            d.digits.push_back(text[k]);
    size_t at = ePos + 1;
    if (at < text.size() && text[at] == '+')
        ++at; // from_chars takes no plus sign
    int exponent = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), exponent);
    d.pointPos = exponent + 1;
    d = normalised(d);
    // Seventeen digits ending in a 5 may be a half that the binary value lies just above or
    // below; its full expansion decides.
    if (digits == Digits::Exact && !d.digits.empty() && d.digits.back() == '5')
        return exactDecimal(value);
    return d;
}

Decimal roundDecimal(Decimal d, int decimals, Rounding rounding)
{
    const int keep = d.pointPos + decimals; // digits that stay
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    bool up = false;
    if (keep >= 0) {
        const char first = d.digits[static_cast<size_t>(keep)];
        bool restNonZero = false;
        for (size_t k = static_cast<size_t>(keep) + 1; k < d.digits.size(); ++k)
            restNonZero = restNonZero || d.digits[k] != '0';
        if (first > '5' || (first == '5' && restNonZero))
            up = true;
        else if (first == '5')
            up = rounding == Rounding::HalfAwayFromZero ||
                 (keep > 0 && (d.digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1);
        d.digits.resize(static_cast<size_t>(keep));
    } else {
        d.digits.clear(); // every kept place lies left of the first digit: below half a unit
    }
    if (up) {
        if (d.digits.empty()) {
            d.digits.assign(1, '1');
            d.pointPos = -decimals + 1;
        } else {
            int k = static_cast<int>(d.digits.size()) - 1;
            while (k >= 0 && d.digits[static_cast<size_t>(k)] == '9') {
                d.digits[static_cast<size_t>(k)] = '0';
                --k;
            }
            if (k < 0) {
                d.digits.insert(d.digits.begin(), '1');
                ++d.pointPos;
            } else {
                ++d.digits[static_cast<size_t>(k)];
            }
        }
    }
    return normalised(d);
}

std::string render(const Decimal &d, int minFraction, bool leadingZero)
{
    std::string intPart, fracPart;
    const int n = static_cast<int>(d.digits.size());
    if (d.pointPos <= 0) {
        fracPart.assign(static_cast<size_t>(-d.pointPos), '0');
        fracPart.append(d.digits);
    } else if (d.pointPos >= n) {
        intPart = d.digits + std::string(static_cast<size_t>(d.pointPos - n), '0');
    } else {
        intPart = d.digits.substr(0, static_cast<size_t>(d.pointPos));
        fracPart = d.digits.substr(static_cast<size_t>(d.pointPos));
    }
    while (static_cast<int>(fracPart.size()) < minFraction)
        fracPart.push_back('0');
    if (intPart.empty() && (leadingZero || fracPart.empty()))
        intPart.assign(1, '0');
    std::string out;
    if (d.negative)
        out.push_back('-');
    out += intPart;
    if (!fracPart.empty()) {
        out.push_back('.');
        out += fracPart;
    }
    return out;
}

} // namespace

double roundTo(double value, int decimals, Rounding rounding, Digits digits)
{
    if (!std::isfinite(value))
        return value;
    const std::string text =
        render(roundDecimal(toDecimal(value, digits), decimals, rounding), 0, true);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::string roundedText(double value, int decimals, Rounding rounding, Digits digits,
                        int minFraction, bool leadingZero)
{
    if (!std::isfinite(value))
        return {};
    std::string text = render(roundDecimal(toDecimal(value, digits), decimals, rounding),
                              minFraction, leadingZero);
    // The libraries' texts that Exact stands in for keep the sign of a negative value that
    // rounds to zero ("-0.0").
    if (digits == Digits::Exact && std::signbit(value) && text.front() != '-')
        text.insert(0, 1, '-');
    return text;
}

std::string decimalText(double value, Digits digits, bool leadingZero)
{
    if (!std::isfinite(value))
        return {};
    return render(toDecimal(value, digits), 0, leadingZero);
}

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
        text = numberText(roundHalfEven(value, decimals), leadingZero);
        if (int(text.size()) <= width)
            return text;
    }
    text = numberText(roundHalfEven(value, 0), leadingZero);
    if (int(text.size()) <= width)
        return text;
    return std::nullopt;
}

std::string fixedText(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 15) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 40), value);
        return buf;
    }
    // Reports write millions of figures. Away from a half, std::to_chars's exactly rounded
    // digits are the rounded decimal's at a fraction of its cost; near one the decimal the value
    // stands for decides, so a half read from a file goes up whatever its binary error.
    static constexpr double powersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // From 1e15 on a double has no decimals to round: its own digits are written.
    const double scaled = std::abs(value) * powersOfTen[decimals];
    if (std::abs(value) >= 1e15 ||
        (scaled < 1e8 && std::abs(scaled - std::floor(scaled) - 0.5) > 1e-5)) {
        char digits[400]; // the 309 digits of the largest double, its point and decimals
        const auto r = std::to_chars(digits, digits + sizeof digits, value + 0.0,
                                     std::chars_format::fixed, decimals);
        if (r.ec == std::errc())
            return std::string(digits, r.ptr);
    }
    std::string text =
        roundedText(value, decimals, Rounding::HalfAwayFromZero, Digits::Double, decimals);
    if (value < 0 && text.front() != '-')
        text.insert(0, 1, '-');
    return text;
}

} // namespace platform
