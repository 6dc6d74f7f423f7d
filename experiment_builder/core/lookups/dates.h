#pragma once
// Dates of the experiment file: five characters YYDDD, a two-digit year and the day of the year
// (001 is 1 January). Two-digit years follow the suite-wide rule of platform/years.h.
#include <QDate>
#include <QString>
#include <optional>

namespace ostrel::lookups
{

// The user's short-date pattern, saved when the program starts; the display format of dates.
QString savedShortDate();
void setSavedShortDate(const QString &pattern);

// Day DDD - 1 after 1 January of the year YY of a YYDDD text: the date the editors' display
// routine passes on. Empty for a text that is not five digits.
std::optional<QDate> theDateValue(const QString &yyddd);
// That date in the saved short-date pattern; the empty text when it is no date.
QString TheDate(const QString &yyddd);

// The calendar day a date text of the experiment file names (day 001 is 1 January; a day past
// the end of its year runs on into the next). Empty for the empty text, -99, 0 and for texts
// whose number is not a day. A seven-digit YYYYDDD text keeps its own year.
std::optional<QDate> displayDateValue(const QString &text);
// The date text the editors show for an experiment-file date; empty when there is none.
QString DisplayDate(const QString &text);
QString DisplayDate(const QString &text, const QString &pattern);

// Year and day of a five-digit YYDDD text, blanks trimmed; empty for anything else.
struct FilexDate {
    int year = 0;
    int day = 0;
    QDate date() const { return QDate(year, 1, 1).addDays(day - 1); }
};
std::optional<FilexDate> filexDate(const QString &text);

// The year a weather file code carries in its characters 5-6 (an eight-character yearly file
// code such as ABCD8201).
std::optional<int> weatherCodeYear(const QString &code);

} // namespace ostrel::lookups
