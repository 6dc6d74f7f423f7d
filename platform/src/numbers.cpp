#include "platform/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform
{
namespace
{

// Character classes looked up in a table rather than compared: every number of every file read
// goes through here a character at a time.
struct CharacterClasses {
    std::array<bool, 256> digit{}, blank{};
    constexpr CharacterClasses()
    {
        for (int c = '0'; c <= '9'; ++c)
            digit[static_cast<size_t>(c)] = true;
        for (const char c : {' ', '\t', '\r', '\n'})
            blank[static_cast<unsigned char>(c)] = true;
    }
};
constexpr CharacterClasses kClasses;

bool isDigit(char c)
{
    return kClasses.digit[static_cast<unsigned char>(c)];
}

bool isBlank(char c)
{
    return kClasses.blank[static_cast<unsigned char>(c)];
}

// from_chars on an unsigned decimal text already checked by the caller.
std::optional<double> convert(std::string_view unsignedText, bool negative)
{
    double magnitude = 0;
    const char *last = unsignedText.data() + unsignedText.size();
    const auto [ptr, ec] = std::from_chars(unsignedText.data(), last, magnitude);
    if (ptr != last)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest double is zero; beyond the largest is no number we can hold.
        const size_t e = unsignedText.find_first_of("eE");
        if (e == std::string_view::npos || e + 1 >= unsignedText.size() ||
            unsignedText[e + 1] != '-')
            return std::nullopt;
        magnitude = 0;
    } else if (ec != std::errc() || !std::isfinite(magnitude)) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

// Copies a QString's text to bytes; false when it holds a character beyond Latin-1 (no digit
// or sign of ours is one).
template <size_t N> bool toBytes(QStringView text, std::array<char, N> &buffer, std::string &big)
{
    const bool small = static_cast<size_t>(text.size()) <= N;
    if (!small)
        big.resize(static_cast<size_t>(text.size()));
    char *out = small ? buffer.data() : big.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0xff)
            return false;
        out[i] = static_cast<char>(c);
    }
    return true;
}

} // namespace

std::optional<double> parseNumber(std::string_view t)
{
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    size_t i = 0;
    const size_t n = t.size();
    // The digits as a whole number (the fast path below takes it only while it is exact, at
    // most 15 digits; past that it wraps unused).
    std::uint64_t mantissa = 0;
    while (i < n && isDigit(t[i]))
        mantissa = mantissa * 10 + static_cast<unsigned>(t[i++] - '0');
    size_t digits = i, fractionDigits = 0;
    if (i < n && t[i] == '.') {
        const size_t first = ++i;
        while (i < n && isDigit(t[i]))
            mantissa = mantissa * 10 + static_cast<unsigned>(t[i++] - '0');
        fractionDigits = i - first;
        digits += fractionDigits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i == n && digits <= 15) {
        // A plain decimal of at most 15 digits: the whole number and the power of ten are both
        // exact doubles, so their quotient is the correctly rounded value, the very double the
        // general conversion gives. Nearly every field of a model output takes this path.
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double magnitude = static_cast<double>(mantissa) / kPowers[fractionDigits];
        return negative ? -magnitude : magnitude;
    }
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < n && isDigit(t[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    return convert(t, negative);
}

std::optional<double> parseNumber(QStringView text)
{
    std::array<char, 64> buffer;
    std::string big;
    if (!toBytes(text, buffer, big))
        return std::nullopt;
    const char *data = big.empty() ? buffer.data() : big.data();
    return parseNumber(std::string_view(data, static_cast<size_t>(text.size())));
}

double leadingNumber(std::string_view text)
{
    // Grown as digits come: a number of a few digits then fits the string itself, where a
    // reserve for the whole text would allocate for every field read from a long line.
    std::string number;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    auto takeDigits = [&](std::string &to) {
        size_t count = 0;
        for (skipBlanks(); i < text.size() && isDigit(text[i]); skipBlanks(), ++count)
            to.push_back(text[i++]);
        return count;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    size_t digits = takeDigits(number);
    if (i < text.size() && text[i] == '.') {
        number.push_back(text[i++]);
        digits += takeDigits(number);
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        const size_t mark = i;
        std::string exponent = "e";
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponent.push_back(text[i++]);
        if (takeDigits(exponent) > 0)
            number += exponent;
        else
            i = mark;
    }
    const std::optional<double> value = convert(number, negative);
    return value ? *value : 0;
}

double leadingNumber(QStringView text)
{
    std::array<char, 64> buffer;
    std::string big;
    // Characters beyond Latin-1 end the number, as any other character that cannot continue it.
    qsizetype end = 0;
    while (end < text.size() && text[end].unicode() <= 0xff)
        ++end;
    toBytes(text.first(end), buffer, big);
    const char *data = big.empty() ? buffer.data() : big.data();
    return leadingNumber(std::string_view(data, static_cast<size_t>(end)));
}

QLocale numberLocale()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return c;
}

} // namespace platform
