#include "formats/summary/header.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>

namespace summary
{

namespace
{

// 1-based column of the first occurrence, 0 when absent.
int find(std::string_view line, std::string_view what)
{
    if (what.empty())
        return 0;
    const size_t p = line.find(what);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// 1-based column of the first occurrence of a heading name followed by a blank of any kind (a
// tab or a no-break space as well as a space), 0 when absent.
int findName(std::string_view line, std::string_view name)
{
    for (size_t p = line.find(name); p != std::string_view::npos; p = line.find(name, p + 1))
        if (platform::fixed::headingBlank(line, p + name.size()) != 0)
            return static_cast<int>(p) + 1;
    return 0;
}

using platform::fixed::upper;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Plain decimals (an optional minus, digits, an optional point) with fewer than 16 significant
// digits, the values of nearly every summary file: the digits as an integer divided by a power
// of ten gives the correctly rounded value, the same as the general parser gives, in a fraction
// of its time. False leaves the word to the general parser.
bool parsePlainDecimal(std::string_view word, double &value)
{
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (negative)
        ++i;
    std::uint64_t digits = 0;
    int decimals = 0;
    bool point = false, anyDigit = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            if (digits >= (std::uint64_t(1) << 53) / 10)
                return false; // too many digits to be exact
            digits = digits * 10 + std::uint64_t(c - '0');
            anyDigit = true;
            if (point && ++decimals > 22)
                return false;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!anyDigit)
        return false;
    const double magnitude = double(digits) / powersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// A field of at most eight bytes holding one plain decimal between blanks (spaces only), read
// eight bytes at a time: the most common field of all, met some tens of millions of times in a
// large file, where the loops of the general reading cost more than the rest of reading a line.
// Its value is parsePlainDecimal's, the same division of the same integer; any other field
// (tabs, signs other than a leading minus, letters, asterisks, several words, no digit) is left
// to the general reading.
bool readShortPlainField(std::string_view field, double &value)
{
    if constexpr (std::endian::native != std::endian::little)
        return false;
    const size_t n = field.size();
    if (n == 0 || n > 8)
        return false;
    constexpr std::uint64_t ones = 0x0101010101010101u, highBits = 0x8080808080808080u;
    constexpr std::uint64_t lowBits = 0x7F7F7F7F7F7F7F7Fu;
    // Byte i is the field's character i, blanks after its end. Fields are mostly eight bytes
    // wide, one load; a copy of another length would be a call to memcpy for every field.
    std::uint64_t x = ones * ' ';
    if (n == 8) {
        std::memcpy(&x, field.data(), 8);
    } else {
        for (size_t i = 0; i < n; ++i)
            x = (x & ~(std::uint64_t(0xFF) << (8 * i))) |
                (std::uint64_t(static_cast<unsigned char>(field[i])) << (8 * i));
    }
    // The high bit of each byte equal to c, exactly (no borrow from a neighbouring byte).
    auto bytesEqual = [x](unsigned char c) {
        const std::uint64_t t = x ^ (ones * c);
        return ~(((t & lowBits) + lowBits) | t) & highBits;
    };
    // Bytes [from, to) as a mask of whole bytes.
    auto bytes = [](int from, int to) {
        const std::uint64_t below =
            to >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * to)) - 1;
        return below & ~((std::uint64_t(1) << (8 * from)) - 1);
    };
    // The word runs from the first to the last byte that is not a blank; a blank between them
    // (several words) fails the digit test below.
    const std::uint64_t word = ~bytesEqual(' ') & highBits;
    if (word == 0)
        return false;
    const int first = std::countr_zero(word) / 8;
    const int end = 8 - std::countl_zero(word) / 8; // one past the word's last byte
    const bool negative = char(x >> (8 * first)) == '-';
    const int start = first + int(negative);
    if (start >= end)
        return false;
    int decimals = 0;
    int digitStart = start; // first digit once the point is taken out
    if (const std::uint64_t point = bytesEqual('.') & bytes(start, end)) {
        if (point & (point - 1))
            return false; // two points
        const int at = std::countr_zero(point) / 8;
        decimals = end - 1 - at;
        // The bytes before the point move up into its place.
        x = (x & ~bytes(0, at + 1)) | ((x & bytes(0, at)) << 8);
        ++digitStart;
        if (digitStart >= end)
            return false; // a point and no digit
    }
    // The digits end at byte 7, zeros ('0') before them.
    x <<= 8 * (8 - end);
    digitStart += 8 - end;
    const std::uint64_t lead = bytes(0, digitStart);
    x = (x & ~lead) | (ones * '0' & lead);
    // Every byte a digit: a high nibble of 3, and 3 still after adding 6.
    constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0u;
    if (((x & highNibbles) | (((x + ones * 6) & highNibbles) >> 4)) != 0x3333333333333333u)
        return false;
    // The eight digits as a number: pairs, then fours, then all eight.
    x -= ones * '0';
    x = x * 10 + (x >> 8);
    x = (((x & 0x000000FF000000FFu) * 0x000F424000000064u) +
         (((x >> 16) & 0x000000FF000000FFu) * 0x0000271000000001u)) >>
        32;
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    // A whole number needs no division (its quotient by 1 is itself), which spares its latency.
    double magnitude = double(std::uint32_t(x));
    if (decimals > 0)
        magnitude /= powersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

bool parseNumber(std::string_view word, double &value, int &badOffset)
{
    if (parsePlainDecimal(word, value))
        return true;
    if (const std::optional<double> number = platform::parseNumber(word)) {
        value = *number;
        return true;
    }
    // The message points at the first character that cannot continue the number: past the
    // longest start of the word that is a number, or at its start when none is.
    const size_t start = !word.empty() && word[0] == '+' ? 1 : 0;
    size_t good = 0;
    for (size_t n = word.size(); n > start; --n)
        if (platform::parseNumber(word.substr(0, n))) {
            good = n;
            break;
        }
    badOffset = static_cast<int>(good > 0 ? good : start) + 1;
    return false;
}

} // namespace

int HeaderLayout::fieldStart(int c) const
{
    return c == 0 ? firstValueColumn : variables[byColumn[c - 1]].endColumn + 1;
}

int HeaderLayout::fieldEnd(int c) const
{
    return variables[byColumn[c]].endColumn;
}

HeaderLayout parseHeader(std::string_view line, const datacodes::SummaryVariables &codes)
{
    HeaderLayout h;
    if (const int p = find(line, "TRNO"))
        h.treatmentColumn = p + 4;
    else if (const int q = findName(line, "TN"))
        h.treatmentColumn = q + 2;
    h.cropColumn = findName(line, "CR");
    const std::string up = upper(line);
    h.stationColumn = find(up, "WSTA");
    h.soilColumn = find(up, "SOIL");
    h.runColumn = find(up, "RUNNO");

    std::string bytes;
    for (const datacodes::SummaryVariable &entry : codes.entries) {
        // The code without trailing spaces, as Latin-1 bytes ('?' for any other character),
        // built in one reused buffer: every code of the table is looked for in the header.
        qsizetype length = entry.Code.size();
        while (length > 0 && entry.Code.at(length - 1).isSpace())
            --length;
        bytes.clear();
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = entry.Code.at(i).unicode();
            bytes.push_back(c > 0xff ? '?' : static_cast<char>(c));
        }
        const int p = find(line, bytes);
        if (p == 0)
            continue;
        const QString code = entry.Code.left(length);
        if (code == QLatin1String("WSTA"))
            continue;
        const QString key = code.toUpper();
        if (key == QLatin1String("FNAM")) {
            h.firstValueColumn = p + 8;
            h.fieldColumn = p;
            continue;
        }
        if (key == QLatin1String("SOIL_I")) {
            h.firstValueColumn = p + 10;
            h.fieldColumn = p;
            continue;
        }
        if (key == QLatin1String("TNAM")) {
            h.treatmentNameColumn = p;
            continue;
        }
        Variable v;
        v.code = code;
        v.label = entry.Label;
        v.description = entry.Description;
        v.startColumn = p;
        v.endColumn = p + static_cast<int>(bytes.size()) - 1;
        h.variables.push_back(v);
    }

    h.byColumn.resize(h.variables.size());
    std::iota(h.byColumn.begin(), h.byColumn.end(), 0);
    // Equal ends keep their list order, as the header's own order decides nothing there.
    std::stable_sort(h.byColumn.begin(), h.byColumn.end(), [&h](int a, int b) {
        return h.variables[a].endColumn < h.variables[b].endColumn;
    });
    for (int c = 0; c < static_cast<int>(h.byColumn.size()); ++c)
        h.variables[h.byColumn[c]].columnIndex = c;

    h.economicColumns.fill(-1);
    for (int c = 0; c < static_cast<int>(h.byColumn.size()); ++c) {
        const QString code = h.variables[h.byColumn[c]].code.trimmed();
        for (int k = 0; k < EconomicComponentCount; ++k) {
            const QLatin1String first(EconomicCodeTable[k].code);
            const QLatin1String second(EconomicCodeTable[k].secondCode);
            if (!first.isEmpty() && (code == first || code == second))
                h.economicColumns[k] = c;
        }
    }
    return h;
}

QString fieldText(std::string_view line, const HeaderLayout &h)
{
    const int from = h.firstValueColumn - 10;
    const int blanks = std::clamp(h.fieldColumn - from, 0, 10);
    return QString(blanks, QLatin1Char(' ')) + textAt(line, from + blanks, from + 9);
}

QString textAt(std::string_view line, int first, int last)
{
    if (first < 1)
        return {};
    const std::string_view t = platform::fixed::columns(line, first, last);
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

namespace
{

// Any field: kept out of line, so the short fields' way in readField saves no registers and
// sets up no frame for the loops it does not run.
Q_NEVER_INLINE FieldValue readAnyField(std::string_view field)
{
    FieldValue f;
    // The words of the field are its runs of characters other than blanks and carriage
    // returns; only the last one and whether there are several count. Called for every value
    // of every line, so it keeps no list of them.
    size_t words = 0;
    size_t lastStart = 0, lastEnd = 0;
    size_t i = 0;
    const size_t n = field.size();
    while (i < n) {
        while (i < n && (isBlank(field[i]) || field[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < n && !isBlank(field[i]) && field[i] != '\r')
            ++i;
        if (i > start) {
            ++words;
            lastStart = start;
            lastEnd = i;
        }
    }
    if (words == 0) {
        f.kind = FieldValue::Blank;
        return f;
    }
    f.severalWords = words > 1;
    const std::string_view word = field.substr(lastStart, lastEnd - lastStart);
    if (std::all_of(word.begin(), word.end(), [](char c) { return c == '*'; })) {
        // The value did not fit its field: it is not known, so it is missing.
        f.value = Missing;
        f.overflowed = true;
        return f;
    }
    int bad = 0;
    if (!parseNumber(word, f.value, bad)) {
        f.kind = FieldValue::NotANumber;
        f.badOffset = static_cast<int>(lastStart) + bad;
    }
    return f;
}

} // namespace

FieldValue readField(std::string_view field)
{
    FieldValue f;
    if (readShortPlainField(field, f.value))
        return f;
    return readAnyField(field);
}

} // namespace summary
