#pragma once
// Dates of the experiment file, the one reading both programs use: five characters YYDDD, a
// two-digit year and the day of the year, 001 being 1 January. Two-digit years follow the
// suite-wide rule of platform/years.h (20YY up to ten years past the current year, else 19YY).
#include <QDate>
#include <QString>
#include <optional>

namespace expfile
{

// The user's short-date pattern, saved when the program starts; the display format of dates.
QString savedShortDate();
void setSavedShortDate(const QString &pattern);

// Day `day` of `year`, 1 being 1 January; a day past the end of the year runs on into the next.
QDate yearDayDate(int year, int day);
// The date of a five-digit YYDDD text whose day lies in its year (366 only in a leap year);
// empty for anything else, -99 and blanks included.
std::optional<QDate> fileDateValue(const QString &yyddd);
// The YYDDD text of a date, as the experiment file stores it.
QString fileDateText(const QDate &date);

// The calendar day a date text of the experiment file names (day 001 is 1 January; a day past
// the end of its year runs on into the next). Empty for the empty text, -99, 0 and for texts
// whose number is not a day (day 000 included). A seven-digit YYYYDDD text keeps its own year;
// fewer than five digits read as a zero-padded YYDDD ("1032" is 01032).
std::optional<QDate> displayDateValue(const QString &text);
// The date text the editors show for an experiment-file date; empty when there is none.
QString DisplayDate(const QString &text);
QString DisplayDate(const QString &text, const QString &pattern);

// Year and day of a five-digit YYDDD text, blanks trimmed; empty for anything else.
struct FilexDate {
    int year = 0;
    int day = 0;
    QDate date() const { return yearDayDate(year, day); }
};
std::optional<FilexDate> filexDate(const QString &text);

// The year a weather file code carries in its characters 5-6 (an eight-character yearly file
// code such as ABCD8201).
std::optional<int> weatherCodeYear(const QString &code);

} // namespace expfile
