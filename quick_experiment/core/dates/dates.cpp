/*
 * Turns experiment-file dates into text in the user's short-date pattern and reads typed dates
 * back for the file. Showing and reading share one stored pattern, so both change together when it
 * is set. Only the pattern comes from the user's locale; the conversions use the C locale, so
 * month and weekday names are English.
 */
#include "quick_experiment/core/dates/dates.h"

#include "formats/experiment/dates.h"
#include "platform/years.h"

#include <QLocale>
#include <algorithm>
#include <ctime>

namespace halvo::dates
{

namespace
{
// An empty string means the pattern has yet to be taken from the locale, which savedShortDate()
// does on its next call.
QString &patternStore()
{
    static QString pattern;
    return pattern;
}
} // namespace

QString withFourDigitYear(const QString &pattern)
{
    if (pattern.contains(QStringLiteral("yyyy")))
        return pattern;
    QString p = pattern;
    const qsizetype at = p.indexOf(QStringLiteral("yy"));
    // In "dd/MM/yy" the match is at 6 and gives "dd/MM/yyyy". A pattern with no "yy" comes back
    // unchanged.
    if (at >= 0)
        p.replace(at, 2, QStringLiteral("yyyy"));
    return p;
}

QString savedShortDate()
{
    QString &p = patternStore();
    if (p.isEmpty())
        p = withFourDigitYear(QLocale().dateFormat(QLocale::ShortFormat));
    return p;
}

void setSavedShortDate(const QString &pattern)
{
    patternStore() = pattern.isEmpty() ? QString() : withFourDigitYear(pattern);
}

FileDate ConvertFileXDate(const QString &text, const QString &pattern)
{
    FileDate result;
    if (text.isEmpty() || text.trimmed() == QLatin1String("-99"))
        return result;
    const std::optional<QDate> day = expfile::displayDateValue(text);
    if (!day || !day->isValid()) {
        result.kind = FileDate::Kind::NotADate;
        return result;
    }
    result.kind = FileDate::Kind::Date;
    result.date = *day;
    result.text = QLocale::c().toString(*day, pattern);
    return result;
}

FileDate ConvertFileXDate(const QString &text)
{
    return ConvertFileXDate(text, savedShortDate());
}

int shownDateLength()
{
    // Ten is the least width returned, even when the pattern's texts are all shorter.
    int longest = 10;
    // Every day of a year covers every month and weekday name and every day width.
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1))
        longest = std::max(longest, int(shownDate(d).size()));
    return longest;
}

std::optional<QDate> readShownDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QDate d = QLocale::c().toDate(t, savedShortDate());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString shownDate(const QDate &date)
{
    return date.isValid() ? QLocale::c().toString(date, savedShortDate()) : QString();
}

QString shownDateProblem(const QString &text)
{
    const std::optional<QDate> d = readShownDate(text);
    // A YYDDD text keeps two digits of the year, and completing them must give the same year
    // again. 1924 and 2024 both leave 24, so at most one of them is accepted.
    if (!d || d->year() < 1910 || d->year() > 3000 ||
        platform::completeYear(d->year() % 100) != d->year())
        return QStringLiteral("Invalid date.");
    return {};
}

QString TableDate(const QString &shownText)
{
    const std::optional<QDate> d = readShownDate(shownText);
    return d ? expfile::fileDateText(*d) : QString();
}

QDate today()
{
    // The local date reads the time zone from the system each time it is asked, and a read asks
    // it for every dated row: it is asked once for each second of the clock.
    thread_local std::time_t askedAt = -1;
    thread_local QDate date;
    const std::time_t now = std::time(nullptr);
    // The validity test covers a thread's first call. Each thread has its own pair of values, so
    // no lock is needed.
    if (now != askedAt || !date.isValid()) {
        date = QDate::currentDate();
        askedAt = now;
    }
    return date;
}

qint64 daysFromToday(const QDate &date)
{
    return today().daysTo(date);
}

} // namespace halvo::dates
