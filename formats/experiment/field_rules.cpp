#include "formats/experiment/field_rules.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace expfile
{

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Scans a number at the start of text (no blanks inside); returns the count of characters that
// form it, 0 when there is none. Writes the canonical form ('D' becomes 'E') to out.
size_t scanNumber(std::string_view text, std::string &out)
{
    size_t i = 0;
    out.clear();
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        out.push_back(text[i++]);
    size_t digits = 0;
    bool point = false;
    while (i < text.size()) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            out.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
            out.push_back(c);
        } else {
            break;
        }
        ++i;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "E";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent.push_back(text[j++]);
        size_t expDigits = 0;
        while (j < text.size() && isDigit(text[j])) {
            exponent.push_back(text[j++]);
            ++expDigits;
        }
        if (expDigits > 0) {
            out += exponent;
            i = j;
        }
    }
    return i;
}

double parseCanonical(const std::string &text)
{
    // The files always use '.', whatever the process's locale (strtod would follow it).
    const char *begin = text.data();
    if (!text.empty() && text[0] == '+')
        ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // As strtod: too large gives the signed infinity, too small gives 0.
        const bool negative = text.find('-') == 0;
        const size_t e = text.find('E');
        const bool tiny = e != std::string::npos && text.find('-', e) != std::string::npos;
        return tiny ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace

double fieldNumber(std::string_view field)
{
    const double value = platform::leadingNumber(field);
    if (value != 0)
        return value;
    // The shared rule reads a number beyond the double range as 0; here it stays beyond every
    // range, so the level and value checks report it as an overflow rather than store 0.
    std::string packed;
    for (const char c : field)
        if (c != ' ' && c != '\t' && c != '\n')
            packed.push_back(c);
    std::string number;
    if (scanNumber(packed, number) == 0)
        return 0.0;
    return parseCanonical(number);
}

bool numericTest(std::string_view field)
{
    const std::string trimmed = platform::fixed::trimmed(field, platform::fixed::Spaces);
    if (trimmed.empty())
        return false;
    std::string number;
    return scanNumber(trimmed, number) == trimmed.size();
}

std::string nameText(std::string_view field, size_t most)
{
    std::string name = platform::fixed::trimmed(field, platform::fixed::Spaces);
    return name.size() > most ? platform::fixed::trimmed(std::string_view(name).substr(0, most),
                                                         platform::fixed::Spaces)
                              : name;
}

bool isCommentLine(std::string_view line)
{
    for (const char c : line) {
        if (c != ' ')
            return c == '!';
    }
    return false;
}

std::string commentText(std::string_view line)
{
    if (line.empty())
        return {};
    return std::string(line.substr(1));
}

std::optional<int> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = platform::roundHalfEven(value, 0);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int>(r);
}

bool fitsSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

bool isFourCharacterDate(std::string_view trimmed)
{
    return trimmed.size() == 4;
}

} // namespace expfile
