#pragma once
// Experiment-file dates (YYDDD, or YYYYDDD) as the quick-experiment program shows them: in the
// user's short-date pattern with a four-digit year. Two-digit years follow the suite's one rule
// (platform/years.h). Files take their YYDDD texts from the experiment file's one date module
// (formats/experiment/dates.h).
#include <QDate>
#include <QString>
#include <optional>

namespace halvo::dates
{

// The user's short-date pattern, read once and widened to a four-digit year, so a shown date
// never reads back in another century.
QString savedShortDate();
// Tests and the program's locale switch set it; an empty pattern reads the locale again.
void setSavedShortDate(const QString &pattern);
// "M/d/yy" becomes "M/d/yyyy"; a pattern that already has four year digits is kept.
QString withFourDigitYear(const QString &pattern);

// What ConvertFileXDate makes of a file date.
struct FileDate {
    enum class Kind {
        NoDate,   // empty or -99: the date is missing, which is allowed
        Date,     // a day
        NotADate, // 0, 00000, abc, negatives: the caller reports it
    };
    Kind kind = Kind::NoDate;
    QDate date;
    QString text; // the day in savedShortDate(), when kind is Date

    bool isDate() const { return kind == Kind::Date; }
};

// Day DDD of the year of a YYDDD (or YYYYDDD) text; days past the year's end run on.
FileDate ConvertFileXDate(const QString &text);
FileDate ConvertFileXDate(const QString &text, const QString &pattern);

// A date as the editors show and take it: typed in savedShortDate(), blanks around allowed.
// Empty when the text is no day (the "00/00/yyyy" a weather year leaves is none).
std::optional<QDate> readShownDate(const QString &text);
QString shownDate(const QDate &date);
// The characters the longest shown date takes: what a date box must hold, whatever the pattern
// ("30 Sep 2026" is eleven, "Wednesday, 30 September 2026" more).
int shownDateLength();
// Why a typed date cannot be stored ("Invalid date."), or empty: no day, a year outside
// 1910-3000, or a year whose YYDDD would read back in another century.
QString shownDateProblem(const QString &text);
// The editors' date-to-file conversion: YYDDD of a shown date, empty when it is no day.
QString TableDate(const QString &shownText);
// Today's local date.
QDate today();
// Whole days from today to the date (negative in the past).
qint64 daysFromToday(const QDate &date);

} // namespace halvo::dates
