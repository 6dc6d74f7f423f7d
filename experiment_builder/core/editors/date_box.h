#pragma once
// The date boxes of the section editors: a date typed in the user's short-date pattern, checked
// against what an experiment-file date can hold and turned into the YYDDD text stored.
#include <QString>

#include <optional>

namespace ostrel::editors
{

// "Invalid date." for a text that is no date in `pattern` or whose year the file cannot hold
// (1910 to 3000, read back the same through the two-digit-year rule); empty when it stands.
// A blank box means no date and passes.
QString checkDateBox(const QString &text, const QString &pattern);
// What the box stores: the YYDDD text, the empty text for a blank box, nothing when refused.
std::optional<QString> dateBoxValue(const QString &text, const QString &pattern);

// A date box a command takes over: blank, a date the file can hold (with its YYDDD text), no
// date at all, or a date whose year the file cannot hold.
struct DateBoxReading {
    enum Kind { Blank, Date, NotADate, OutOfRange } kind = Blank;
    QString fileDate;
};
DateBoxReading readDateBox(const QString &text, const QString &pattern);

} // namespace ostrel::editors
