/*
 * Converts between numbers and the file's number text, leaving digit selection and rounding to the
 * platform helpers with single-precision digits. FormatValue is the entry for table values:
 * numeric types go straight to numberText, while other values are tried as text through
 * parseNumber first.
 */
#include "formats/experiment/numbers.h"

#include "platform/cp1252.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace expfile
{
namespace
{

platform::Rounding mode(Rounding rounding)
{
    return rounding == Rounding::HalfToEven ? platform::Rounding::HalfToEven
                                            : platform::Rounding::HalfAwayFromZero;
}

} // namespace

double singlePrecision(double value)
{
    if (!std::isfinite(value))
        return value;
    // Going through seven-digit text drops the tail a float gains when widened: 0.10000000149
    // becomes 0.1.
    return QString::number(value, 'g', 7).toDouble();
}

// The tables hold single-precision numbers: a value counts as its seven significant digits, so
// a single-precision 1.125 stored as a double is still an exact half.
QString numberText(double value)
{
    return QString::fromStdString(platform::decimalText(value, platform::Digits::Single, false));
}

QString roundedText(double value, int decimals, Rounding rounding)
{
    return QString::fromStdString(
        platform::roundedText(value, decimals, mode(rounding), platform::Digits::Single, 0, false));
}

QString fixedText(double value, int decimals, Rounding rounding)
{
    // Passing `decimals` as the least number of places too keeps trailing zeros: 5 with one
    // decimal gives "5.0", where roundedText gives "5".
    return QString::fromStdString(platform::roundedText(value, decimals, mode(rounding),
                                                        platform::Digits::Single, decimals, true));
}

std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return platform::parseNumber(t);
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
    // The comma is replaced before the number test, so text that turns out not to be a number
    // keeps the point: "a,b" comes back as "a.b".
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    text = text.trimmed();
    if (const auto n = parseNumber(text))
        return numberText(*n);
    return text;
}

} // namespace expfile
