/*
 * Widens a date pattern to a four-digit year, reads typed dates with a given pattern, and tests
 * whether a date survives being shortened to a two-digit year.
 */
#include "experiment_builder/core/frame/file_date.h"

#include "formats/experiment/dates.h"

#include "platform/years.h"

#include <QRegularExpression>

namespace ostrel::frame
{

QString savedShortDatePattern(const QString &localePattern)
{
    QString p = localePattern;
    static const QRegularExpression years(QStringLiteral("y+"));
    // "M/d/yy" becomes "M/d/yyyy"; a pattern with no y at all gets "/yyyy" appended below.
    p.replace(years, QStringLiteral("yyyy"));
    if (!p.contains(QLatin1String("yyyy")))
        p += QStringLiteral("/yyyy");
    return p;
}

std::optional<QString> FileDate(const QString &dateText, const QString &pattern)
{
    const QDate d = QDate::fromString(dateText.trimmed(), pattern);
    if (!d.isValid())
        return std::nullopt;
    return expfile::fileDateText(d);
}

bool dateFitsFile(const QDate &date)
{
    if (!date.isValid() || date.year() < 1910 || date.year() > 3000)
        return false;
    // 1910 and 2010 both shorten to 10, which completes to a single year, so at most one of them
    // fits.
    return platform::completeYear(date.year() % 100) == date.year();
}

} // namespace ostrel::frame
