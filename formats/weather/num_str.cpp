#include "formats/weather/num_str.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace weather
{

namespace
{

constexpr char Blank = ' ';
// Word positions are 8-bit: a word that starts beyond this column cannot be reported.
constexpr std::size_t LastScannedColumn = 255;

// The raw text of a field: the bytes from column start, at most width of them, without trailing
// bytes of code 32 or lower. Empty when the start or width is out of range.
std::string_view fieldText(std::string_view line, std::int32_t start, std::int32_t width)
{
    if (start <= 0 || width <= 0 || static_cast<std::size_t>(start) > line.size())
        return {};
    std::string_view text = platform::fixed::columns(line, start, start + width - 1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    while (!text.empty() && text.front() == Blank)
        text.remove_prefix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool parseInt(std::string_view text, std::int32_t &value)
{
    if (text.empty())
        return false;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!isDigit(c))
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return false;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

} // namespace

std::uint8_t WordCount(std::string_view line)
{
    unsigned count = 0;
    bool betweenWords = true;
    for (char c : line) {
        if (c != Blank) {
            if (betweenWords) {
                ++count;
                betweenWords = false;
            }
        } else {
            betweenWords = true;
        }
    }
    return static_cast<std::uint8_t>(count & 0xFF);
}

std::uint8_t WordPosition(std::uint8_t start, std::uint8_t n, std::string_view line)
{
    if (line.empty() || n == 0 || start > line.size())
        return 0;
    const std::size_t first = start == 0 ? 1 : start;
    const std::size_t last = std::min(line.size(), LastScannedColumn);
    unsigned counter = 0;
    bool betweenWords = true;
    for (std::size_t column = first; column <= last; ++column) {
        if (line[column - 1] != Blank) {
            if (betweenWords) {
                ++counter;
                betweenWords = false;
                if (counter == n)
                    return static_cast<std::uint8_t>(column);
            }
        } else {
            betweenWords = true;
        }
    }
    return 0;
}

std::string ExtractWords(std::uint8_t first, std::uint8_t count, std::string_view line)
{
    if (line.empty())
        return {};
    const std::uint8_t from = WordPosition(1, first, line);
    if (from == 0)
        return {};
    // Word numbers are 8-bit: asking for the 256th word finds none, so the rest of the line.
    const unsigned wantedNext = unsigned{count} + 1;
    std::size_t next =
        wantedNext > 255 ? 0 : WordPosition(from, static_cast<std::uint8_t>(wantedNext), line);
    if (next == 0)
        next = line.size() + 1;
    std::size_t end = next - 1; // last column that may belong to the result
    while (end >= from && line[end - 1] == Blank)
        --end;
    if (end < from)
        return {};
    return std::string(platform::fixed::columns(line, from, static_cast<int>(end)));
}

bool FieldToWord(std::uint16_t &value, std::string_view line, std::int32_t start,
                 std::int32_t width)
{
    std::int32_t parsed = 0;
    if (!parseInt(fieldText(line, start, width), parsed)) {
        value = 0;
        return false;
    }
    value = static_cast<std::uint16_t>(static_cast<std::uint32_t>(parsed) & 0xFFFFu);
    return true;
}

bool FieldToInt(std::int32_t &value, std::string_view line, std::int32_t start, std::int32_t width)
{
    std::int32_t parsed = 0;
    if (!parseInt(fieldText(line, start, width), parsed)) {
        value = -99;
        return false;
    }
    value = parsed;
    return true;
}

bool FieldToReal(double &value, std::string_view line, std::int32_t start, std::int32_t width)
{
    // Only blanks are dropped in front of a field: a tab there is no part of a number.
    const std::string_view text = fieldText(line, start, width);
    const std::optional<double> parsed =
        text.find('\t') == std::string_view::npos ? platform::parseNumber(text) : std::nullopt;
    value = parsed.value_or(-99.0);
    return parsed.has_value();
}

} // namespace weather
