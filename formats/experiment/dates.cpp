/*
 * Turns the date texts of an experiment file into calendar days and back. The strict readers take
 * exactly five digits, while displayDateValue goes by the leading number and so also accepts
 * shorter and seven-digit texts. Two-digit years pass through platform::completeYear, and
 * yearDayDate turns year and day into a date. The display functions format with a pattern kept in
 * one static string, which savedShortDate fills from the locale while it is empty.
 */
#include "formats/experiment/dates.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/years.h"
#include <QLocale>
#include <cmath>
#include <string_view>

namespace expfile
{

namespace
{
QString &shortDatePattern()
{
    // Empty means not set; storing an empty pattern makes the next savedShortDate ask the locale
    // again.
    static QString pattern;
    return pattern;
}

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString savedShortDate()
{
    QString &p = shortDatePattern();
    if (p.isEmpty())
        p = QLocale().dateFormat(QLocale::ShortFormat);
    return p;
}

void setSavedShortDate(const QString &pattern)
{
    shortDatePattern() = pattern;
}

QDate yearDayDate(int year, int day)
{
    // Day 32 of 1982 is 1 January plus 31 days, so 1 February.
    return QDate(year, 1, 1).addDays(day - 1);
}

std::optional<QDate> fileDateValue(const QString &yyddd)
{
    if (yyddd.size() != 5 || !allDigits(yyddd))
        return std::nullopt;
    const int year = platform::completeYear(yyddd.left(2).toInt());
    const int day = yyddd.mid(2).toInt();
    if (day < 1 || day > QDate(year, 1, 1).daysInYear())
        return std::nullopt;
    return yearDayDate(year, day);
}

QString fileDateText(const QDate &date)
{
    // The century is dropped and both parts are zero-padded: 5 January 2003 becomes 03005.
    return QStringLiteral("%1%2")
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(date.dayOfYear(), 3, 10, QLatin1Char('0'));
}

std::optional<QDate> displayDateValue(const QString &text)
{
    // The view below points into these bytes, so they must outlive it.
    const QByteArray bytes = text.toLatin1();
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    if (platform::fixed::trimmedView(view, platform::fixed::Spaces).empty() ||
        platform::fixed::trimmedView(view, platform::fixed::Spaces) == "-99")
        return std::nullopt;
    const double number = platform::leadingNumber(view);
    // Seven digits are YYYYDDD, a date that carries its own century.
    if (number >= 1000000 && number < 10000000) {
        const long whole = static_cast<long>(std::floor(number));
        const int day = static_cast<int>(whole % 1000);
        if (day < 1)
            return std::nullopt;
        return yearDayDate(static_cast<int>(whole / 1000), day);
    }
    if (number <= 0 || number >= 100000)
        return std::nullopt;
    // 1032 splits into 1 and 32, hence year 01 and 1 February.
    const long whole = static_cast<long>(std::floor(number));
    const int day = static_cast<int>(whole % 1000);
    // Day 000 names no day; counting back from it would borrow a day from another year.
    if (day < 1)
        return std::nullopt;
    return yearDayDate(platform::completeYear(static_cast<int>(whole / 1000)), day);
}

QString DisplayDate(const QString &text, const QString &pattern)
{
    const auto d = displayDateValue(text);
    // The C locale keeps month and day names English whatever the user's language.
    return d ? QLocale::c().toString(*d, pattern) : QString();
}

QString DisplayDate(const QString &text)
{
    return DisplayDate(text, savedShortDate());
}

std::optional<FilexDate> filexDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 5 || !allDigits(t))
        return std::nullopt;
    // The day is known to be three digits, but its range is not checked here.
    return FilexDate{platform::completeYear(t.left(2).toInt()), t.mid(2).toInt()};
}

std::optional<int> weatherCodeYear(const QString &code)
{
    const QString t = code.trimmed();
    if (t.size() != 8)
        return std::nullopt;
    const QString yy = t.mid(4, 2);
    if (!allDigits(yy))
        return std::nullopt;
    return platform::completeYear(yy.toInt());
}

} // namespace expfile
