#include "experiment_builder/core/expfile/numbers.h"

#include "platform/cp1252.h"
#include "platform/numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace ostrel::expfile
{
namespace
{

// A decimal number as digits: value = sign * 0.d1 d2 d3 ... * 10^pointPos, i.e. the decimal point
// stands after the first `pointPos` digits. Working on digits keeps halves exact: the tables
// hold single-precision numbers, whose binary form would turn 1.125 into 1.12499999...
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; empty means zero
    int pointPos = 0;
};

// Drops the zeros at either end of the digits (the point moves with the leading ones); zero
// has no sign.
Decimal normalised(Decimal d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    while (!d.digits.empty() && d.digits.front() == '0') {
        d.digits.erase(d.digits.begin());
        --d.pointPos;
    }
    if (d.digits.empty()) {
        // Zero has no place for its point either: a value rounded away keeps none, or it would
        // be written ".0", which reads back as a zero written "0".
        d.negative = false;
        d.pointPos = 0;
    }
    return d;
}

// True when the value may lie exactly halfway between two numbers of seven significant digits:
// then its shortest form has eight, the last a 5.
bool mayBeHalfway(double value)
{
    char s[40];
    const auto written = std::to_chars(s, s + sizeof s, value, std::chars_format::scientific);
    int digits = 0;
    char last = 0;
    for (const char *c = s; c < written.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') {
            ++digits;
            last = *c;
        }
    return digits == 8 && last == '5';
}

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    // Seven significant digits: what a single-precision field holds, as
    // QString::number(value, 'e', 6) writes them ("-1.234560e+02"). Both round the exact value,
    // so they agree except on a value exactly halfway, which Qt rounds away from zero and
    // to_chars to even; only such a value takes Qt's string.
    char e[32];
    std::string_view text;
    QByteArray halfway;
    if (mayBeHalfway(value)) {
        halfway = QString::number(value, 'e', 6).toLatin1();
        text = std::string_view(halfway.constData(), size_t(halfway.size()));
    } else {
        const auto written =
            std::to_chars(e, e + sizeof e, value, std::chars_format::scientific, 6);
        text = std::string_view(e, size_t(written.ptr - e));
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
    return normalised(d);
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
        if (first > '5' || (first == '5' && restNonZero)) {
            up = true;
        } else if (first == '5') {
            if (rounding == Rounding::HalfAwayFromZero)
                up = true;
            else
                up = keep > 0 && ((d.digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1);
        }
        d.digits.resize(static_cast<size_t>(keep));
    } else {
        d.digits
            .clear(); // every kept position lies left of the first digit: the value is < 0.5 ulp
    }
    if (up) {
        // Add one unit in the last kept place.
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
                d.digits = '1' + d.digits;
                ++d.pointPos;
            } else {
                ++d.digits[static_cast<size_t>(k)];
            }
        }
    }
    return normalised(d);
}

// Writes the decimal; minFraction pads the fraction with zeros, leadingZero keeps "0." in front.
QString render(const Decimal &d, int minFraction, bool leadingZero)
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
    return QString::fromLatin1(out.c_str());
}

} // namespace

double singlePrecision(double value)
{
    if (!std::isfinite(value))
        return value;
    return QString::number(value, 'g', 7).toDouble();
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return {};
    return render(toDecimal(value), 0, false);
}

QString roundedText(double value, int decimals, Rounding rounding)
{
    if (!std::isfinite(value))
        return {};
    return render(roundDecimal(toDecimal(value), decimals, rounding), 0, false);
}

QString fixedText(double value, int decimals, Rounding rounding)
{
    if (!std::isfinite(value))
        return {};
    return render(roundDecimal(toDecimal(value), decimals, rounding), decimals, true);
}

std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return platform::parseNumber(t);
}

double leadingNumber(const QString &slice)
{
    return platform::leadingNumber(slice);
}

QString columnSlice(const std::string &line, int start, int width)
{
    const size_t from = static_cast<size_t>(std::max(start, 1) - 1);
    if (from >= line.size() || width <= 0)
        return {};
    return platform::fromCp1252(
        std::string_view(line).substr(from, std::min(line.size() - from, size_t(width))));
}

QString blankTrimmed(const QString &text)
{
    // Only blanks, as the reader trims them: other white space (a tab, a no-break space) goes
    // back as it was read. A code of a tab written as blanks would read back as missing, a date
    // whose no-break space is dropped as a shorter date.
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == QLatin1Char(' '))
        ++first;
    while (end > first && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}

QString FormatValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return numberText(value.toDouble());
    default:
        break;
    }
    QString text = value.toString();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text = text.trimmed();
    if (const auto n = parseNumber(text))
        return numberText(*n);
    return text;
}

} // namespace ostrel::expfile
