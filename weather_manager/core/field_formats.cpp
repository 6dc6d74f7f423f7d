/*
 * Sorts station table columns by name into dates, weather values, flags and the rest, then
 * displays and checks cells accordingly. refuseTypedValue enforces the limits that fieldFormat
 * set, so a typed value must be checked with the format made for its own column. No state is kept
 * between calls.
 */
#include "weather_manager/core/field_formats.h"

#include "formats/weather/weather_values.h"
#include "platform/numbers.h"
#include "platform/rounding.h"

namespace skyrel
{

namespace
{
QString limitText(double x)
{
    return QString::fromStdString(
        platform::roundedText(x, 6, platform::Rounding::HalfAwayFromZero));
}

bool isVariable(QStringView name)
{
    for (const char *v : weather::TableVariables)
        if (name.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

FieldFormat fieldFormat(const QString &field, double maxImportValue)
{
    FieldFormat f;
    f.heading = field;
    if (field.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
        // A date keeps width 0 and limits of 0 to 0, as does a name that matches no branch.
        f.kind = FieldFormat::Kind::Date;
    } else if (isVariable(field)) {
        f.kind = FieldFormat::Kind::Value;
        f.width = 6;
        f.minimum = -99.0;
        f.maximum = maxImportValue;
    } else if (field.size() > 1 && field.front().toUpper() == QLatin1Char('F') &&
               isVariable(QStringView(field).mid(1))) {
        // An F followed by a name from TableVariables marks that variable's flag. The size test
        // comes first so that front() is not called on an empty name.
        f.kind = FieldFormat::Kind::Flag;
        f.width = 2;
        f.heading = QStringLiteral(" ");
    }
    return f;
}

QString valueDisplayText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double x = value.toDouble(&ok);
    // Content that does not convert to a number is shown as its own text.
    if (!ok)
        return value.toString();
    return QString::fromStdString(platform::roundedText(x, 1, platform::Rounding::HalfAwayFromZero,
                                                        platform::Digits::Double, 1));
}

QString refuseTypedValue(const FieldFormat &format, const QString &field, const QString &typed,
                         QVariant &value)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        value = QVariant();
        return {};
    }
    const std::optional<double> x = platform::parseNumber(QStringView(text));
    if (!x)
        return QStringLiteral("'") + text + QStringLiteral("' is not a valid value for ") + field +
               QLatin1Char('.');
    // Both limits are themselves allowed, so -99 passes. On either refusal value keeps what it
    // held before the call.
    if (*x < format.minimum || *x > format.maximum)
        return QString::fromStdString(platform::decimalText(*x)) +
               QStringLiteral(" is not a valid value for ") + field +
               QStringLiteral(". The allowed range is ") + limitText(format.minimum) +
               QStringLiteral(" to ") + limitText(format.maximum) + QLatin1Char('.');
    value = *x;
    return {};
}

} // namespace skyrel
