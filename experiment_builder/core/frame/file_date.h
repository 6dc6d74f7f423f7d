#pragma once
// Dates typed in the editors back to experiment-file dates, and the short-date pattern they
// are shown in. The system locale is never changed: the program keeps its own pattern.
#include <QDate>
#include <QString>

#include <optional>

namespace ostrel::frame
{

// The short-date pattern of the user's locale with its year widened to four digits, so a
// date shown and read back never changes century.
QString savedShortDatePattern(const QString &localePattern);

// The YYDDD text of a date shown in `pattern`: the two last digits of the year and the day of
// the year (001 is 1 January). A text that is not a date in the pattern gives nothing.
std::optional<QString> FileDate(const QString &dateText, const QString &pattern);

// Whether a date box may hold this date: a year from 1910 to 3000 that a YYDDD text, completed
// by the suite's two-digit-year rule, reads back as the same year.
bool dateFitsFile(const QDate &date);

} // namespace ostrel::frame
