/*
 * Writes days of weather values as fixed-column text lines in two layouts, and reads such lines
 * back into day records. Both sides rest on one agreement: a value fills the five columns that end
 * under its name in the header, and its flag, if there is one, stands in the column after. Reading
 * runs from readDailyFile through readDailyLines, which finds the header, to readDailyData, which
 * checks the date, then whether the line was cut short, then the values. In DailyFileData, fault
 * tells what stopped the reading, and problems collects what a lenient reading went past.
 */
#include "formats/weather/daily_weather_file.h"

#include "formats/weather/dates.h"
#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

namespace weather
{

using platform::Status;

// The order here is the order of the names in the header line, so it has to stay that of both
// tables in kavel4Fields; otherwise names would stand over other variables' values.
const std::array<Variable, WthVariableCount> WTHVariables = {SRAD, TMAX, TMIN, RAIN, DEWP,
                                                             WIND, PAR,  EVAP, RHUM};

// Both tables live as long as the program, so the reference stays valid. formatKavel4Line appends
// field after field without looking at the start column, so the entries must run left to right
// with no gaps, and each missing text must be exactly as long as its field is wide.
const std::vector<DailyField> &kavel4Fields(bool flags)
{
    static const std::vector<DailyField> plain = {
        {SRAD, 6, 6, 0, "   -99"},  {TMAX, 12, 6, 0, "   -99"}, {TMIN, 18, 6, 0, "   -99"},
        {RAIN, 24, 6, 0, "   -99"}, {DEWP, 30, 6, 0, "      "}, {WIND, 36, 6, 0, "      "},
        {PAR, 42, 6, 0, "      "},  {EVAP, 48, 6, 0, "      "}, {RHUM, 54, 6, 0, "      "},
    };
    // A flag takes the place of the blank that opens the next plain field, so values end in the
    // same columns in both layouts. TMAX ends in column 17 either way: plain it fills 12-17,
    // flagged it fills 13-17 after the SRAD flag in 12. One header line therefore serves both.
    static const std::vector<DailyField> flagged = {
        {SRAD, 6, 6, 12, "   -99"}, {TMAX, 13, 5, 18, "  -99"}, {TMIN, 19, 5, 24, "  -99"},
        {RAIN, 25, 5, 30, "  -99"}, {DEWP, 31, 5, 36, "     "}, {WIND, 37, 5, 42, "     "},
        {PAR, 43, 5, 48, "     "},  {EVAP, 49, 5, 54, "     "}, {RHUM, 55, 5, 60, "     "},
    };
    return flags ? flagged : plain;
}

namespace
{

// The value of v is one the format always writes (a missing one as -99): a file never leaves
// its field blank.
bool alwaysWritten(Variable v)
{
    return v == SRAD || v == TMAX || v == TMIN || v == RAIN;
}

// The four always-written values count as missing once they round to -99, so -99.3 is written as
// -99 and not as a reading. The other variables must be exactly -99 and then leave their field
// blank.
bool missingForFile(Variable v, double x)
{
    if (alwaysWritten(v))
        return std::lround(x) == -99;
    return x == -99.0;
}

// Five columns are what the reading rule takes, so a value never needs more.
void appendValue5(std::string &s, double x, int width)
{
    appendFitted(s, x, 5, 1, width);
}

// An unset flag becomes a blank, which keeps a zero byte out of the text line and the later
// columns in place.
char flagChar(char f)
{
    return f == '\0' ? ' ' : f;
}

} // namespace

// Gives the last two digits of n, zero-filled: 1998 gives 98 and 5 gives 05. The second remainder
// brings a negative n back into 0-99, so both characters are digits.
std::string twoDigits(int n)
{
    n = ((n % 100) + 100) % 100;
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string kavel4HeaderLine()
{
    std::string s = "@DATE";
    for (Variable v : WTHVariables)
        s += rightAligned(TableVariables[v], 6);
    return s;
}

// The heading is seven characters wide, like the year and day written by formatMirta10Line, so
// LocateColumns gets a date width of 7 from it.
std::string mirta10HeaderLine()
{
    std::string s = "@  DATE";
    for (Variable v : Mirta10Variables)
        s += rightAligned(TableVariables[v], 6);
    return s;
}

// The date takes five columns, two for the year and three for the day: day 45 of 1998 becomes
// 98045. The century is lost here, and the reader restores one through completeYearDay.
std::string formatKavel4Line(const DayRecord &day, bool flags)
{
    std::uint16_t year = 0, doy = 0;
    DateToYearDay(day.date, year, doy);
    std::string s;
    s.reserve(64);
    s += twoDigits(year);
    s += static_cast<char>('0' + doy / 100);
    s += twoDigits(doy);
    for (const DailyField &f : kavel4Fields(flags)) {
        const double x = day.values[f.variable];
        if (missingForFile(f.variable, x))
            s += f.missingText;
        else
            appendValue5(s, x, f.width);
        if (f.flagColumn)
            s += flagChar(day.flags[f.variable]);
    }
    return s;
}

// Unlike the other layout, this one writes a four-digit year, has no flags and gives every missing
// value as -99.0, never as a blank. Only an exact -99 counts as missing.
std::string formatMirta10Line(const DayRecord &day)
{
    std::string s = rightAligned(std::to_string(DateToYYYYDDD(day.date)), 7);
    for (Variable v : Mirta10Variables) {
        const double x = day.values[v];
        if (x == -99.0)
            s += " -99.0";
        else
            appendValue5(s, x, 6);
    }
    return s;
}

// Turns the header's text into one-based columns. In a header starting "@DATE  SRAD", SRAD begins
// at offset 7, so its field starts at 7 + 4 - 4 = 7 and covers columns 7-11. The search is
// case-sensitive, and a name that is not found leaves its variable not present.
ColumnMap LocateColumns(std::string_view header)
{
    ColumnMap map;
    const size_t date = header.find("DATE");
    // The date field runs from column 1 to the last letter of DATE: offset 1 in "@DATE" gives 5,
    // offset 3 in "@  DATE" gives 7. Without that word the width is 5.
    map.DateWidth = date == std::string_view::npos ? 5 : static_cast<int>(date) + 1 + 3;
    for (int v = 0; v < VariableCount; ++v) {
        const std::string_view name = TableVariables[v];
        const size_t at = header.find(name);
        // A name found inside the word DATE itself is no column heading.
        if (at == std::string_view::npos ||
            (date != std::string_view::npos && at >= date && at < date + 4))
            continue;
        map.Present[v] = true;
        // The five columns ending under the name's last letter.
        map.Columns[v] = static_cast<int>(at + name.size()) - 4;
    }
    return map;
}

Status dailyHeaderMissing(const QString &path, std::string_view header, QChar lineBreak)
{
    return Status::failure(
        QStringLiteral("The header line ") +
            QString::fromLatin1(header.data(), static_cast<qsizetype>(header.size())) +
            QStringLiteral(" could not be found in ") + path + QLatin1Char('.') + lineBreak +
            QStringLiteral("This file will not be imported."),
        path);
}

// Returns the index of the first matching line, or lines.size() when there is none; callers must
// test for that before using it.
size_t findDailyHeader(const std::vector<std::string> &lines, std::string_view header)
{
    size_t at = 0;
    while (at < lines.size() && !headerMatches(lines[at], header))
        ++at;
    return at;
}

// Accepts blanks or tabs between the @ and DATE, but the @ must be the line's first character. As
// in findDailyHeader, lines.size() means not found.
size_t findDateHeading(const std::vector<std::string> &lines)
{
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::string_view line = lines[at];
        if (line.empty() || line.front() != '@')
            continue;
        const size_t name = line.find_first_not_of(" \t", 1);
        if (name != std::string_view::npos && headerMatches(line.substr(name), "DATE"))
            return at;
    }
    return lines.size();
}

// headerAt is set only once the file has been read. readDailyFile relies on this to tell a file
// that could not be read from one without the header, so keep the early returns from touching it.
Status readDailyLines(const QString &path, std::string_view header, QChar lineBreak,
                      std::vector<std::string> &lines, size_t &headerAt)
{
    lines.clear();
    if (!QFileInfo(path).isFile())
        return Status::failure(QStringLiteral("Import file ") + QFileInfo(path).fileName() +
                                   QStringLiteral(" not found."),
                               path);
    if (const Status read = platform::readTextLines(path, lines); !read)
        return read;
    headerAt = findDailyHeader(lines, header);
    if (headerAt >= lines.size())
        return dailyHeaderMissing(path, header, lineBreak);
    return Status::success();
}

Status readDailyFile(const QString &path, std::string_view header, DailyFileData &out,
                     platform::Feedback *feedback, const DailyReadOptions &options)
{
    out = DailyFileData{};
    std::vector<std::string> lines;
    size_t i = std::string::npos; // set once the lines are read
    if (const Status st = readDailyLines(path, header, QLatin1Char('\n'), lines, i); !st) {
        out.fault.kind = i == std::string::npos ? DailyFault::NoFile : DailyFault::NoHeader;
        return st;
    }
    // A header on the last line leaves no data, and the file is refused just like one with no
    // header. readDailyData called directly would accept it and return no days.
    if (i + 1 >= lines.size()) {
        out.fault.kind = DailyFault::NoHeader;
        return dailyHeaderMissing(path, header, QLatin1Char('\n'));
    }
    return readDailyData(path, lines, i, out, options, feedback);
}

namespace
{

// Control characters and tabs count as blank too. The cast keeps bytes above 127 from turning
// negative where char is signed, which would make them look blank.
bool blankField(std::string_view line, int first, int last)
{
    for (const char c : platform::fixed::columns(line, first, last))
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

std::string fieldWithoutBlanks(std::string_view line, int first, int last)
{
    // A short name at the very start of a header can give a column below 1: three letters at
    // offset 0 give -1. There is no such text to quote, so the result is empty.
    if (first < 1)
        return {};
    return platform::fixed::trimmed(platform::fixed::columns(line, first, last), " \t");
}

// The leftmost field of an always-written value that the line, its trailing blanks aside,
// ends before.
std::optional<Variable> firstAbsentWrittenField(std::string_view line, const ColumnMap &map,
                                                const std::vector<Variable> &read)
{
    // Trailing blanks are dropped first, so a line padded with spaces is judged like one that
    // simply stops. With fields starting in columns 7, 13, 19 and 25, a line whose text ends in
    // column 17 lacks the last two, and the one at 19 is returned. Columns are compared because
    // the variables may come in any order.
    const size_t end = platform::rightTrimmedView(line).size();
    std::optional<Variable> first;
    for (const Variable v : read)
        if (alwaysWritten(v) && end < static_cast<size_t>(map.Columns[v]) &&
            (!first || map.Columns[v] < map.Columns[*first]))
            first = v;
    return first;
}

} // namespace

// Fills days, lines and written in step, so one index gives a day, its line number and its date as
// written. Strict reading stops at the first bad value; lenient reading notes it in problems and
// goes on. A bad date stops both. After a failure the days read before it are still in out, so
// callers must look at the returned status.
Status readDailyData(const QString &path, const std::vector<std::string> &lines, size_t headerAt,
                     DailyFileData &out, const DailyReadOptions &options,
                     platform::Feedback *feedback)
{
    out.days.clear();
    out.lines.clear();
    out.written.clear();
    out.fault = DailyFault{};
    out.problems = platform::rows::Report(path);
    if (headerAt >= lines.size()) {
        out.fault.kind = DailyFault::NoHeader;
        return Status::failure(QStringLiteral("The file has no header line."), path);
    }
    out.headerLine = static_cast<int>(headerAt) + 1;
    // Columns given by the caller replace the header's own; the header line then only marks where
    // the data begin.
    if (options.columns)
        out.map = *options.columns;
    else
        out.map = LocateColumns(options.strict ? platform::fixed::upper(lines[headerAt])
                                               : lines[headerAt]);
    // The variables read, in the order their fields are checked.
    std::vector<Variable> read;
    for (int v = 0; v < VariableCount; ++v)
        read.push_back(static_cast<Variable>(v));
    if (!options.only.empty())
        read = options.only;
    // Variables without a column are dropped here, so the loops below can use Columns without
    // asking again. The order left decides which of several faults in a line is reported first.
    std::erase_if(read, [&](Variable v) { return !out.map.Present[v]; });
    auto refuse = [&](DailyFault::Kind kind, int lineNo, int column, const QString &message) {
        out.fault.kind = kind;
        out.fault.line = lineNo;
        out.fault.column = column;
        return Status::failure(message, path, lineNo, column);
    };
    out.days.reserve(lines.size() - headerAt);
    const size_t total = lines.size();
    for (size_t i = headerAt + 1; i < total; ++i) {
        // Cancelling and progress are looked at once in 4096 lines, before any line is skipped, so
        // remarks and blank lines count as well. A file of up to 4096 lines never gets here.
        if (feedback && (i & 4095) == 0) {
            if (feedback->isCancelled()) {
                out.fault.kind = DailyFault::Cancelled;
                return Status::failure(QStringLiteral("Cancelled."), path);
            }
            feedback->progress(static_cast<int>(100 * i / total));
        }
        std::string_view line = lines[i];
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '!')
            continue;
        // The line has a non-blank character by now, so line[0] exists. This test comes first:
        // with both options set, a line starting with @ ends the data and is not passed over.
        if (options.sectionEndsData && (line[0] == '*' || line[0] == '@'))
            break;
        if (options.headersPassedOver && line[0] == '@')
            continue;
        if (const size_t bang = line.find('!'); options.remarks && bang != std::string_view::npos)
            line = line.substr(0, bang);
        const int lineNo = static_cast<int>(i) + 1;
        std::int32_t written = 0;
        if (!FieldToInt(written, line, 1, out.map.DateWidth) || written < 0) {
            out.fault.width = out.map.DateWidth;
            out.fault.text = fieldWithoutBlanks(line, 1, out.map.DateWidth);
            return refuse(DailyFault::DateNotNumber, lineNo, 1,
                          QStringLiteral("The date of this line is not a number."));
        }
        // Kept in the fault while the date is being checked, so a refused day can be named by its
        // number; it is cleared once the date has passed.
        out.fault.yearDay = written;
        using Days = DailyReadOptions::Days;
        // Zero is refused before completeYearDay sees it, unless the caller takes any date.
        if (written == 0 && options.days != Days::Any)
            return refuse(DailyFault::DateNotDay, lineNo, 1,
                          QStringLiteral("The date of this line is not a number."));
        const std::int32_t date = platform::completeYearDay(written);
        const int year = date / 1000, doy = date % 1000;
        // Days::UpTo366 allows day 366 in every year, so a completed date of 1999366 passes there
        // but is refused under the calendar check, 1999 having 365 days. Narrowing the year before
        // its range is tested does no harm: a year above 9999 is refused below whatever the
        // leap-year answer, and Days::Any does not use it.
        const bool day366 =
            options.days == Days::UpTo366 || isLeapYear(static_cast<std::uint16_t>(year));
        if (options.days != Days::Any &&
            (year < 1 || year > 9999 || doy < 1 || doy > (day366 ? 366 : 365)))
            return refuse(DailyFault::DateNotDay, lineNo, 1,
                          QStringLiteral("The date of this line is not a day of a year."));
        out.fault.yearDay = 0;
        DayRecord day;
        day.date = YearDayToDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(doy));
        // A line that ends inside a field, before further fields its header names, was cut
        // short: the part left is no value. (A last field ending a column early is only set
        // out of line, as hand-written files often are, and is read.)
        const auto fieldsAfter = [&](int column) {
            return std::any_of(read.begin(), read.end(),
                               [&](Variable w) { return out.map.Columns[w] > column; });
        };
        bool cut = false;
        for (const Variable v : read) {
            const int column = out.map.Columns[v];
            // Part of a number can still read as a number: 23.4 cut after the point would pass as
            // 23. So this runs before any value is read. For a field in columns 13-17, a line of
            // 15 characters with text in 13-15 is cut, provided a field that is read starts
            // further right.
            if (line.size() < static_cast<size_t>(column + 4) &&
                !blankField(line, column, column + 4) && fieldsAfter(column)) {
                const std::string text = fieldWithoutBlanks(line, column, column + 4);
                if (options.strict) {
                    out.fault.variable = v;
                    out.fault.width = 5;
                    out.fault.text = text;
                    out.fault.cutShort = true;
                    platform::rows::Problem p;
                    p.line = lineNo;
                    p.column = column;
                    p.name = QLatin1String(TableVariables[v]);
                    p.fault = platform::rows::Fault::CutShort;
                    p.text = QString::fromLatin1(text.c_str());
                    return refuse(DailyFault::BadValue, lineNo, column,
                                  platform::rows::describe(p));
                }
                out.problems.add(lineNo, column, platform::rows::Fault::CutShort, text,
                                 QLatin1String(TableVariables[v]), true);
                cut = true;
                break;
            }
        }
        // The whole day is left out, since the fields after the cut are lost too.
        if (cut)
            continue;
        // A line that stops at a field's end before a value the format always writes (the
        // four a file gives as -99 when missing) has lost its last fields: it is cut short as
        // well, named at the first field it lacks. The fields a file may leave blank may be left
        // off the line's end, and a remark may stand where values would (its writer ended them
        // there). A caller that takes a blank field as a value of its own (NaN) sees the absent
        // ones the same way and judges them itself.
        const bool remarkEndsValues = line.size() < lines[i].size();
        // This concerns only fields beyond the line's end. A blank always-written field with more
        // text to its right is not caught here and becomes options.blank below.
        if (const std::optional<Variable> absent = firstAbsentWrittenField(line, out.map, read);
            absent && !remarkEndsValues && !std::isnan(options.blank)) {
            const int column = out.map.Columns[*absent];
            platform::rows::Problem p;
            p.line = lineNo;
            p.column = column;
            p.name = QLatin1String(TableVariables[*absent]);
            p.fault = platform::rows::Fault::CutShort;
            p.rowRefused = true;
            if (options.strict) {
                out.fault.variable = *absent;
                out.fault.width = 5;
                out.fault.text.clear();
                out.fault.cutShort = true;
                return refuse(DailyFault::BadValue, lineNo, column, platform::rows::describe(p));
            }
            out.problems.add(lineNo, column, p.fault, {}, p.name, true);
            continue;
        }
        for (const Variable v : read) {
            const int column = out.map.Columns[v];
            double x = Missing;
            const bool number = FieldToReal(x, line, column, 5);
            // Only a lenient reading comes here: the bad value alone is lost and the day is kept,
            // unlike a line that was cut short.
            if (!number && !options.strict && !blankField(line, column, column + 4)) {
                // No number: the value is left missing, and the user is told which it was.
                x = Missing;
                out.problems.add(lineNo, column, platform::rows::Fault::NotANumber,
                                 fieldWithoutBlanks(line, column, column + 4),
                                 QLatin1String(TableVariables[v]), false);
            } else if (!number && options.strict) {
                if (blankField(line, column, column + 4)) {
                    x = options.blank;
                } else {
                    out.fault.variable = v;
                    out.fault.width = 5;
                    out.fault.text = fieldWithoutBlanks(line, column, column + 4);
                    return refuse(DailyFault::BadValue, lineNo, column,
                                  QStringLiteral("%1 in columns %2-%3 is not a number.")
                                      .arg(QLatin1String(TableVariables[v]))
                                      .arg(column)
                                      .arg(column + 4));
                }
            } else if (blankField(line, column, column + 4)) {
                x = options.blank;
            }
            day.values[v] = x;
            // As a zero-based index, column + 4 is the character just after the field: for columns
            // 13-17 it is index 17, which is column 18. A line that ends sooner gives a blank
            // flag. Capitals are made small and control characters become blanks.
            const size_t flagAt = static_cast<size_t>(column + 4);
            char f = flagAt < line.size() ? line[flagAt] : ' ';
            if (f >= 'A' && f <= 'Z')
                f = static_cast<char>(f - 'A' + 'a');
            day.flags[v] = static_cast<unsigned char>(f) < ' ' ? ' ' : f;
        }
        // These three grow together and only for accepted lines; an early continue between them
        // would break the match of their indexes.
        out.days.push_back(day);
        out.lines.push_back(lineNo);
        out.written.push_back(written);
    }
    return Status::success();
}

} // namespace weather
