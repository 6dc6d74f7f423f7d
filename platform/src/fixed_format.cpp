/*
 * Writes numbers and text into fixed-width columns and reads them back by column position. The
 * number writers right-align their result and fill the width with stars when it does not fit;
 * fmtFixed and fmtExp both take their digits from roundedDigits. On the reading side columns()
 * cuts a line by 1-based positions, and readInt and readReal turn such a piece into a value, with
 * blanks reading as zero. Nothing is kept between calls. Functions returning a string_view point
 * into the caller's text, which must outlive the result.
 */
#include "platform/fixed_format.h"

#include "platform/numbers.h"
#include "platform/rounding.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace platform::fixed
{

long nint(double x)
{
    // NaN becomes LONG_MIN, which fmtInt prints as stars, as it does LONG_MAX.
    if (std::isnan(x))
        return LONG_MIN;
    const double r = std::round(x); // halves away from zero
    // With a 64-bit long the limit lies just under LONG_MAX (about 9.223e18), so the cast below
    // stays in range.
    if (r >= 9.2e18)
        return LONG_MAX;
    if (r <= -9.2e18)
        return LONG_MIN;
    return static_cast<long>(r);
}

std::string fmtInt(long value, int width)
{
    std::string text = std::to_string(value);
    // The two extremes are nint's marks for values it could not hold. The length test also keeps
    // the subtraction below from wrapping: 12345 in width 4 gives "****", while -12 in width 5
    // gives "  -12".
    if (value == LONG_MIN || value == LONG_MAX || static_cast<int>(text.size()) > width)
        return std::string(static_cast<size_t>(std::max(width, 0)), '*');
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

namespace
{

std::string stars(int width)
{
    return std::string(static_cast<size_t>(std::max(width, 0)), '*');
}

// Digits of |value| rounded to `decimals` places, halves away from zero, without the point.
// Empty when the value is too large to be written.
std::string roundedDigits(double magnitude, int decimals)
{
    // Used only to test the size; the digits themselves come from the unscaled magnitude.
    const double scaled = magnitude * std::pow(10.0, decimals);
    if (!std::isfinite(scaled) || scaled >= 1e300)
        return {};
    const std::string text =
        roundedText(magnitude, decimals, Rounding::HalfAwayFromZero, Digits::Double, decimals);
    std::string digits;
    digits.reserve(text.size());
    // Leading zeros go along with the point, so "0.05" becomes "5". Callers must pad to the length
    // they need.
    for (const char c : text)
        if (c != '.' && !(digits.empty() && c == '0'))
            digits.push_back(c);
    // Zero still gives one digit, which keeps the empty string free to mean "too large".
    return digits.empty() ? std::string("0") : digits;
}

} // namespace

// Fixed-point text of exactly `width` characters. The digits come without a point, are padded to
// at least decimals + 1, and are then split `decimals` places from the right: "5" with 2 decimals
// becomes "005" and then "0.05".
std::string fmtFixed(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return stars(width);
    if (decimals < 0)
        decimals = 0;
    std::string digits = roundedDigits(std::fabs(value), decimals);
    if (digits.empty())
        return stars(width);
    // Judged after rounding, so that -0.001 with 2 decimals prints "0.00" and not "-0.00".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    const bool negative = value < 0 && !zero;
    if (static_cast<int>(digits.size()) < decimals + 1)
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    std::string intPart = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    const std::string fracPart = digits.substr(digits.size() - static_cast<size_t>(decimals));
    std::string text = (negative ? "-" : "") + intPart + (decimals > 0 ? "." + fracPart : "");
    // Only when the width is short: 0.25 with 2 decimals is "0.25" in width 4 but ".25" in width
    // 3.
    if (static_cast<int>(text.size()) > width && intPart == "0" && decimals > 0)
        text = (negative ? "-" : "") + ("." + fracPart); // the optional leading zero goes first
    if (static_cast<int>(text.size()) > width)
        return stars(width);
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// Exponent form with the first significant digit right after the point: 1234 with 4 decimals is
// 0.1234E+04. At least one decimal is needed, since all the digits stand there.
std::string fmtExp(double value, int width, int decimals)
{
    if (!std::isfinite(value) || decimals < 1)
        return stars(width);
    const bool negative = std::signbit(value) && value != 0;
    double m = std::fabs(value);
    int exponent = 0;
    std::string digits;
    if (m != 0) {
        // Brings the mantissa into 0.1 up to 1: log10(1234) is about 3.09, so the exponent is 3 +
        // 1 = 4.
        exponent = static_cast<int>(std::floor(std::log10(m))) + 1;
        digits = roundedDigits(m / std::pow(10.0, exponent), decimals);
        // 999.96 with 3 decimals scales to 0.99996 and rounds to "1000", one digit too many. With
        // the exponent raised from 3 to 4 the digits become "100", giving 0.100E+04.
        if (digits.size() > static_cast<size_t>(decimals)) { // rounded up to 1.000
            ++exponent;
            digits = roundedDigits(m / std::pow(10.0, exponent), decimals);
        }
    }
    // For zero no digits were made, so this fills them all: 0.000E+00 with 3 decimals.
    if (digits.size() < static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    char exp[16];
    // Two exponent digits at least; an exponent such as 100 takes three and makes the text one
    // character longer.
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string text = std::string(negative ? "-" : "") + "0." + digits + exp;
    if (static_cast<int>(text.size()) > width)
        text = std::string(negative ? "-" : "") + "." + digits + exp;
    if (static_cast<int>(text.size()) > width)
        return stars(width);
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// Left-aligned text of exactly `width` characters. Unlike a number, a text that is too long is
// cut, not starred.
std::string fmtText(std::string_view text, int width)
{
    std::string result(text.substr(0, static_cast<size_t>(std::max(width, 0))));
    result.resize(static_cast<size_t>(std::max(width, 0)), ' ');
    return result;
}

// Right-aligns, but returns a text that is too long whole, so the result can be wider than
// `width`.
std::string rightIn(std::string_view text, int width)
{
    if (static_cast<int>(text.size()) >= width)
        return std::string(text);
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + std::string(text);
}

std::string_view trimmedView(std::string_view text, std::string_view blanks, Ends ends)
{
    if (ends != Ends::Right) {
        const size_t first = text.find_first_not_of(blanks);
        // A text of blanks alone has no first non-blank and is removed entirely.
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    }
    if (ends != Ends::Left) {
        const size_t last = text.find_last_not_of(blanks);
        text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    return text;
}

std::string trimmed(std::string_view text, std::string_view blanks, Ends ends)
{
    return std::string(trimmedView(text, blanks, ends));
}

namespace
{

// Both loops stop where first and end meet, so a text of blanks alone gives an empty string.
template <class IsBlank> QString trimmedBy(QStringView text, Ends ends, IsBlank isBlank)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    if (ends != Ends::Right)
        while (first < end && isBlank(text[first]))
            ++first;
    if (ends != Ends::Left)
        while (end > first && isBlank(text[end - 1]))
            --end;
    return text.mid(first, end - first).toString();
}

} // namespace

QString trimmed(QStringView text, Ends ends)
{
    return trimmedBy(text, ends, [](QChar c) { return c.isSpace(); });
}

QString trimmed(QStringView text, std::string_view blanks, Ends ends)
{
    return trimmedBy(text, ends, [blanks](QChar c) {
        // The range is tested before the cast, which keeps one byte only: U+0120 would otherwise
        // turn into 0x20 and pass for a space.
        return c.unicode() < 0x80 && blanks.find(char(c.unicode())) != std::string_view::npos;
    });
}

char upper(char c)
{
    // ASCII letters only, whatever the locale; the bytes of other letters pass unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = upper(c);
    return result;
}

// Columns are counted from 1 and both ends are included: columns 2 to 4 of "ABCDEF" are "BCD". A
// line that ends early gives a shorter view, or an empty one when it ends before `first`.
std::string_view columns(std::string_view line, int first, int last)
{
    if (first < 1)
        first = 1;
    if (last < first || static_cast<size_t>(first) > line.size())
        return {};
    return line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

// Like columns(), but padded with blanks to the full field: columns 2 to 5 of "ABC" give "BC" and
// two blanks.
std::string field(std::string_view line, int first, int last)
{
    std::string text(columns(line, first, last));
    if (last >= first)
        text.resize(static_cast<size_t>(last - std::max(first, 1) + 1), ' ');
    return text;
}

std::string_view columnsFrom(std::string_view line, int first)
{
    return columns(line, first, static_cast<int>(std::min<size_t>(line.size(), INT_MAX)));
}

// Splits at blanks and tabs only. The views point into `text`, and what `into` held before is
// dropped.
void words(std::string_view text, std::vector<std::string_view> &into)
{
    into.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        // After trailing blanks nothing is left to take, and no empty word is added.
        if (i > start)
            into.push_back(text.substr(start, i - start));
    }
}

// Length in bytes of the blank at i, or 0 when there is none. Past the end it is 0 too, which ends
// the loops that skip blanks.
size_t headingBlank(std::string_view text, size_t i)
{
    if (i >= text.size())
        return 0;
    const auto c = static_cast<unsigned char>(text[i]);
    // A lone A0 is the no-break space of Latin-1; C2 A0 below is the same character in UTF-8 and
    // takes two bytes.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0)
        return 1;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0)
        return 2;
    return 0;
}

std::vector<HeadingName> headingNames(std::string_view header)
{
    std::vector<HeadingName> names;
    size_t i = 0;
    while (i < header.size()) {
        if (const size_t blank = headingBlank(header, i)) {
            i += blank;
            continue;
        }
        const size_t start = i;
        while (i < header.size() && headingBlank(header, i) == 0)
            ++i;
        // Positions are columns as columns() counts them. The index i is one past the name, which
        // is also its last column counted from 1: in "  AB C", AB is 3 to 4 and C is 6 to 6.
        names.push_back({std::string(header.substr(start, i - start)), static_cast<int>(start) + 1,
                         static_cast<int>(i)});
    }
    return names;
}

std::string_view headingTrimmed(std::string_view text)
{
    size_t first = 0;
    while (const size_t blank = headingBlank(text, first))
        first += blank;
    // From the end: the last name's last byte, found walking forward so that C2 A0 is one blank.
    size_t end = first;
    for (size_t i = first; i < text.size();) {
        if (const size_t blank = headingBlank(text, i)) {
            i += blank;
            continue;
        }
        // Moves only past a byte that is no blank, so blanks between names stay and trailing ones
        // are left out.
        end = ++i;
    }
    return text.substr(first, end - first);
}

// Copies the words, so the result does not depend on `text` living on.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string_view> views;
    words(text, views);
    return {views.begin(), views.end()};
}

// The whole text must be one int, apart from blanks trimmed at its ends; `value` is left alone on
// failure.
bool parseInt(std::string_view text, int &value)
{
    const std::string t = trimmed(text);
    if (t.empty())
        return false;
    // from_chars takes a minus but no plus, so a plus is stepped over here.
    const char *begin = t.data() + (t[0] == '+' ? 1 : 0);
    // One sign only: "+-5" is no number.
    if (begin != t.data() && begin < t.data() + t.size() && (*begin == '-' || *begin == '+'))
        return false;
    int v = 0;
    const auto result = std::from_chars(begin, t.data() + t.size(), v);
    // Refuses a number beyond int as well as one with something behind it, such as "12x".
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return false;
    value = v;
    return true;
}

bool parseDouble(std::string_view text, double &value)
{
    const std::optional<double> v = platform::parseNumber(text);
    if (!v)
        return false;
    value = *v;
    return true;
}

namespace
{

std::string withoutBlanks(std::string_view text)
{
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            t.push_back(c);
    return t;
}

} // namespace

// Blanks are dropped inside the field too, so "1 2" reads as 12. A blank field is 0 and succeeds;
// a lone sign also sets 0 but fails.
bool readInt(std::string_view text, int &value)
{
    const std::string t = withoutBlanks(text);
    if (t.empty() || t == "+" || t == "-") {
        value = 0;
        return t.empty();
    }
    return parseInt(t, value);
}

// Reads a real with an implied point: `decimals` counts only when the mantissa has no point of its
// own. On failure `value` keeps what it had.
bool readReal(std::string_view text, int decimals, double &value)
{
    std::string t = withoutBlanks(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    // A 'D' exponent is the old double-precision form of 'E'.
    size_t e = t.find_first_of("EeDd");
    std::string mantissa = t.substr(0, e);
    std::string exponent = e == std::string::npos ? std::string() : t.substr(e + 1);
    if (e == std::string::npos) {
        // "1.5-3" style exponents without a letter.
        const size_t sign = t.find_first_of("+-", 1);
        if (sign != std::string::npos) {
            mantissa = t.substr(0, sign);
            exponent = t.substr(sign);
        }
    }
    if (mantissa.empty() || mantissa == "+" || mantissa == "-" || mantissa == "." ||
        mantissa == "+." || mantissa == "-.")
        return false;
    for (size_t i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa[i];
        if (!((c >= '0' && c <= '9') || c == '.' || (i == 0 && (c == '+' || c == '-'))))
            return false;
    }
    if (std::count(mantissa.begin(), mantissa.end(), '.') > 1)
        return false;
    int exp = 0;
    if (!exponent.empty() && !parseInt(exponent, exp))
        return false;
    // An exponent letter needs digits after it: "1.5E" is refused.
    if (e != std::string::npos && exponent.empty())
        return false;
    double v = 0;
    if (!parseDouble(mantissa, v))
        return false;
    // "12345" with 2 decimals is 123.45, and "12345E1" is 1234.5, as the exponent becomes 1 - 2 =
    // -1.
    if (mantissa.find('.') == std::string::npos)
        exp -= decimals;
    if (exp != 0)
        v *= std::pow(10.0, exp);
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace platform::fixed
