/*
 * Produces the level texts of a sensitivity series and takes the field value back out of them. The
 * numeric factors run through series, while dates and coefficients have their own loops because
 * they need a year check and a falling number of decimals. Each loop pads its value to a fixed
 * width and appends a label, and levelValue later cuts by those same positions, so a changed width
 * or prefix must be changed in both places. A level that does not fit fails the whole series and
 * clears the texts, so callers must look at the status first.
 */
#include "sensitivity_analysis/core/levels.h"

#include "formats/cultivar/cultivar_file.h"
#include "platform/rounding.h"
#include "platform/years.h"

#include <charconv>
#include <cmath>

namespace castiv
{

namespace
{

// The level texts have always rounded the binary value, halves away from zero.
QString decimalText(double value, int decimals)
{
    return QString::fromStdString(platform::roundedText(
        value, decimals, platform::Rounding::HalfAwayFromZero, platform::Digits::Exact, decimals));
}

// Pads but never cuts: a number that is too wide comes back longer than the width, which is how
// series notices it.
QString fixed(double value, int decimals, int width)
{
    return decimalText(value, decimals).rightJustified(width, QLatin1Char(' '));
}

// Values accumulate binary error over a series (0.1 steps); the series value is taken as the
// decimal number it stands for.
double seriesValue(double start, double increment, int a)
{
    // In binary 0.1 + 2 × 0.1 is slightly more than 0.3. Rounding to 9 decimals first keeps such
    // an error from tipping a half the wrong way when the level text is rounded. Multiplying by
    // the step number also avoids a running sum.
    return platform::roundTo(start + a * increment, 9, platform::Rounding::HalfAwayFromZero);
}

Levels tooMany()
{
    Levels l;
    l.status = platform::Status::failure(
        QStringLiteral("No more than %1 levels can be written.").arg(MaxLevels));
    return l;
}

// The level is counted from 1, so loops pass a + 1.
platform::Status doesNotFit(int level, const QString &value, const QString &what, int width)
{
    return platform::Status::failure(
        QStringLiteral("Level %1: the %2 %3 does not fit its %4 columns.")
            .arg(level)
            .arg(what, value.trimmed())
            .arg(width));
}

// Numeric series in a fixed width; a value wider than the field is refused.
template <class Format>
Levels series(double start, double increment, int iterations, int width, const QString &what,
              const QString &label, Format format)
{
    // N iterations make N + 1 levels, so 998 iterations are the most that pass.
    if (iterations + 1 > MaxLevels)
        return tooMany();
    Levels out;
    for (int a = 0; a <= iterations; ++a) {
        const QString value = format(seriesValue(start, increment, a));
        // Format may return any length; the check must come before padding, which would not
        // shorten a longer text.
        if (value.size() > width) {
            out.status = doesNotFit(a + 1, value, what, width);
            out.texts.clear();
            return out;
        }
        out.texts << value.rightJustified(width, QLatin1Char(' ')) + label;
    }
    return out;
}

} // namespace

QString cultivarLevel(const QString &id, const QString &name)
{
    // Laid out as a cultivar line: the number in its columns, the name in its own.
    using namespace cultivarfile::culcol;
    // The true argument cuts a long id or name instead of letting it push later columns to the
    // right, so the text has the same length for any input.
    return id.leftJustified(IdLast - IdFirst + 1, QLatin1Char(' '), true) +
           QString(NameFirst - IdLast - 1, QLatin1Char(' ')) +
           name.leftJustified(NameLast - NameFirst + 1, QLatin1Char(' '), true);
}

// The profile is padded or cut to exactly 10 characters because levelValue takes the first 10 as
// the value.
QString soilLevel(const QString &profile, const QString &description)
{
    return profile.leftJustified(10, QLatin1Char(' '), true) + QStringLiteral(" (") +
           description.leftJustified(12, QLatin1Char(' '), true) + QLatin1Char(')');
}

QString weatherLevel(const QString &station, const QString &fileName)
{
    // Four station characters and " (" put the file name at index 6, where levelValue starts
    // reading.
    return station.leftJustified(4, QLatin1Char(' '), true) + QStringLiteral(" (") +
           fileName.leftJustified(12, QLatin1Char(' '), true) + QLatin1Char(')');
}

Levels plantingDateLevels(const QDate &start, int incrementDays, int iterations)
{
    if (iterations + 1 > MaxLevels)
        return tooMany();
    Levels out;
    if (!start.isValid()) {
        out.status = platform::Status::failure(QStringLiteral("The starting date is not valid."));
        return out;
    }
    for (int a = 0; a <= iterations; ++a) {
        // The product is formed in 64 bits so that a long step times many levels cannot overflow
        // an int.
        const QDate d = start.addDays(static_cast<qint64>(a) * incrementDays);
        // A two-digit year must read back as the same year.
        if (platform::completeYear(d.year() % 100) != d.year()) {
            out.status = platform::Status::failure(
                QStringLiteral("Level %1: the planting date %2 lies outside the years a "
                               "two-digit year can name.")
                    .arg(a + 1)
                    .arg(d.toString(QStringLiteral("d MMM yyyy"))));
            out.texts.clear();
            return out;
        }
        // The day of the year fills the last three digits: 1 February 2010 gives 10 × 1000 + 32 =
        // 10032. Years ending in 00 to 09 need the zero padding, so 1 January 2005 becomes 05001,
        // not 5001.
        const int yyddd = (d.year() % 100) * 1000 + d.dayOfYear();
        out.texts << QString::number(yyddd).rightJustified(5, QLatin1Char('0')) +
                         QStringLiteral(" [Planting Date]    ");
    }
    return out;
}

// Start 5, increment 2.5 and 2 iterations give "  5.00", "  7.50" and " 10.00" before the label.
// The largest value that fits is 999.99.
Levels populationLevels(double start, double increment, int iterations)
{
    return series(start, increment, iterations, 6, QStringLiteral("plant population"),
                  QStringLiteral(" [Plant Population]"), [](double v) { return fixed(v, 2, 6); });
}

Levels rowSpacingLevels(double start, double increment, int iterations)
{
    return series(start, increment, iterations, 3, QStringLiteral("row spacing"),
                  QStringLiteral(" cm [Row Spacing]     "), [](double v) {
                      // Whole centimetres, with halves going to the even neighbour, unlike the
                      // other series: 72.5 becomes 72, not 73.
                      return QString::number(static_cast<long long>(platform::roundHalfEven(v, 0)));
                  });
}

// One decimal in 4 columns allows up to 99.9; 100.0 is refused.
Levels depthLevels(double start, double increment, int iterations)
{
    return series(start, increment, iterations, 4, QStringLiteral("planting depth"),
                  QStringLiteral(" cm [Planting Depth]     "),
                  [](double v) { return fixed(v, 1, 4); });
}

Levels coefficientLevels(double start, double increment, int iterations, int decimals,
                         const QString &coefficient)
{
    if (iterations + 1 > MaxLevels)
        return tooMany();
    // Out-of-range requests are pulled to the nearest limit, not refused.
    decimals = std::clamp(decimals, 1, 4);
    const QString label = QStringLiteral(" [") + coefficient.trimmed() + QStringLiteral("]     ");
    Levels out;
    for (int a = 0; a <= iterations; ++a) {
        const double v = seriesValue(start, increment, a);
        QString value;
        // Fewer decimals before refusing: the value must stay in its 6 columns.
        for (int d = decimals; d >= 0; --d) {
            // 123.4567 with 4 decimals takes 8 characters, with 3 it takes 7, and with 2 it
            // becomes 123.46 and fits. Each level is fitted on its own, so one series can hold
            // 9.9999 and 10.000.
            value = decimalText(v, d);
            if (value.size() <= 6)
                break;
        }
        // Reached with a value still too wide only when even its whole number needs more than 6
        // characters, such as 1234567.
        if (value.size() > 6) {
            out.status = doesNotFit(a + 1, value, coefficient.trimmed(), 6);
            out.texts.clear();
            return out;
        }
        out.texts << value.rightJustified(6, QLatin1Char(' ')) + label;
    }
    return out;
}

QString levelValue(VariedFactor factor, const QString &text)
{
    switch (factor) {
    case VariedFactor::Cultivar:
        return text;
    case VariedFactor::Soil:
        return text.left(10);
    case VariedFactor::WeatherStation:
        // "UFGA (UFGA7801.WTH)" gives "UFGA7801": the file name's first 8 characters, without the
        // extension.
        return text.mid(6, 8);
    case VariedFactor::PlantingDate:
        return text.left(5);
    case VariedFactor::PlantPopulation:
    case VariedFactor::Coefficient:
        return text.left(6);
    case VariedFactor::RowSpacing:
        return text.left(3);
    case VariedFactor::PlantingDepth:
        return text.left(4);
    case VariedFactor::None:
        break;
    }
    return {};
}

QDate dateFromYearDay(int yyddd)
{
    if (yyddd < 0)
        return {};
    // From 100000 on, the digits before the day are taken as the full year, so 2010032 and 10032
    // both mean 1 February 2010.
    const int year = yyddd >= 100000 ? yyddd / 1000 : platform::completeYear(yyddd / 1000);
    const int day = yyddd % 1000;
    const QDate first(year, 1, 1);
    // Day 366 is accepted in leap years only: 10366 gives a null date because 2010 has 365 days.
    if (day < 1 || day > first.daysInYear())
        return {};
    return first.addDays(day - 1);
}

} // namespace castiv
