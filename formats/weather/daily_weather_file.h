#pragma once
// The daily weather file: layout 1 "KAVEL v4" (with or without flags) and layout 0 "MIRTA 1.0",
// their column tables (shared by the writer, the reader and the tests) and the header-driven
// reading rule.
#include "formats/weather/weather_values.h"
#include "platform/feedback.h"
#include "platform/row_rule.h"
#include "platform/status.h"

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace weather
{

enum class WthLayout { Mirta10 = 0, Kavel4 = 1 };

// The file columns, in order: SRAD, TMAX, TMIN, RAIN, DEWP, WIND, PAR, EVAP, RHUM.
inline constexpr int WthVariableCount = 9;
extern const std::array<Variable, WthVariableCount> WTHVariables;

// One value field of a layout-1 data line (columns 1-based).
struct DailyField {
    Variable variable;
    int start;
    int width;
    int flagColumn;          // 0 without flags
    const char *missingText; // what a missing value is written as
};
// The fields of a layout-1 data line after the five date columns.
const std::vector<DailyField> &kavel4Fields(bool flags);
// The first five table variables that layout 0 writes.
inline constexpr std::array<Variable, 5> Mirta10Variables = {RAIN, TMAX, TMIN, SRAD, SUNH};

// The last two digits of n ("03" for 2003), as the files write two-digit years.
std::string twoDigits(int n);

std::string kavel4HeaderLine(); // "@DATE  SRAD  TMAX ..."
std::string mirta10HeaderLine();
std::string formatKavel4Line(const DayRecord &day, bool flags);
std::string formatMirta10Line(const DayRecord &day);

// Where a file's header puts each variable.
struct ColumnMap {
    int DateWidth = 5;
    std::array<int, VariableCount> Columns{};
    std::array<bool, VariableCount> Present{};
};
// The reading rule: DATE ends the date field; each table variable found in the header is read
// from the five columns ending under its last letter, its flag from the column after them.
ColumnMap LocateColumns(std::string_view header);

// How the data lines are read. The defaults are the weather manager's import; the console
// programs read strictly and each turns a refusal into its own message.
struct DailyReadOptions {
    // An unreadable value field refuses the file, naming the line, the variable and the columns
    // (without it the field is stored as missing), and the header's names are found in any
    // letter case.
    bool strict = false;
    // A line beginning with '*' or '@' ends the data (another section follows) instead of being
    // refused as a line without a date.
    bool sectionEndsData = false;
    // A line beginning with '@' (another header) is passed over.
    bool headersPassedOver = false;
    // A '!' within a data line begins a remark; without it the '!' is part of the field it
    // stands in (lines that begin with '!' are always passed over).
    bool remarks = true;
    // The days of the year a date may name: the calendar's, 1 to 366 in every year (day 366 of
    // a common year being the day after day 365), or any (the program checks the dates itself).
    enum class Days { Calendar, UpTo366, Any };
    Days days = Days::Calendar;
    // What a blank value field holds.
    double blank = Missing;
    // The variables read; empty: every one the header names. The others are neither read nor
    // refused.
    std::vector<Variable> only;
    // Fixed columns, read whatever the line above the data says.
    std::optional<ColumnMap> columns;
};

// Why a file was refused, for the program to say it in its own words.
struct DailyFault {
    enum Kind { None, NoFile, NoHeader, DateNotNumber, DateNotDay, BadValue, Cancelled };
    Kind kind = None;
    int line = 0;   // 1-based
    int column = 0; // first column of the field
    int width = 0;  // its columns
    Variable variable = RAIN;
    std::string text; // the field without its blanks
    int yearDay = 0;  // the date as written (DateNotDay)
    // BadValue: the line ends inside the field, before fields that follow, or (text empty)
    // before the field of a value the format always writes.
    bool cutShort = false;
};

// A daily weather file read whole.
struct DailyFileData {
    ColumnMap map;
    std::vector<DayRecord> days;
    std::vector<int> lines;   // the 1-based line of each day
    std::vector<int> written; // each day's date as written (yyddd or yyyyddd)
    int headerLine = 0;       // 1-based
    DailyFault fault;
    // What the reader did not take as written (not strict): a value field that is no number,
    // left missing; a line cut short inside a field or before a value the format always writes
    // (SRAD, TMAX, TMIN, RAIN), not read. Empty when every line read.
    platform::rows::Report problems;
};

// Reads the data below the header line (found by FindSection's rule). Missing file: "Import
// file <name> not found."; missing header: "The header line <h> could not be found in <path>."
// + line break + "This file will not be imported."; a date that is not yyddd/yyyyddd of a real
// day: the file and line. Two-digit years by the suite rule.
// The lines of a daily weather file and the index of its header line, with the messages above
// for a missing file or header; lineBreak stands before "This file will not be imported." as
// the window that shows the message wants it.
platform::Status readDailyLines(const QString &path, std::string_view header, QChar lineBreak,
                                std::vector<std::string> &lines, size_t &headerAt);
platform::Status dailyHeaderMissing(const QString &path, std::string_view header, QChar lineBreak);
// The index of the first line that begins with the header (in any letter case), or the number
// of lines when there is none.
size_t findDailyHeader(const std::vector<std::string> &lines, std::string_view header);
// The index of the daily data's heading line, as a program that reads either layout finds it:
// the first line that begins with "@", blanks (spaces or tabs) and DATE in any letter case
// ("@DATE", "@  DATE"); the number of lines when there is none.
size_t findDateHeading(const std::vector<std::string> &lines);
platform::Status readDailyFile(const QString &path, std::string_view header, DailyFileData &out,
                               platform::Feedback *feedback = nullptr,
                               const DailyReadOptions &options = {});
// The data lines below lines[headerAt], read by the columns that header line names (or by
// options.columns, the line at headerAt then being only where the data begin). A refusal is a
// failure naming the file and the line, with out.fault saying what it was.
platform::Status readDailyData(const QString &path, const std::vector<std::string> &lines,
                               size_t headerAt, DailyFileData &out,
                               const DailyReadOptions &options = {},
                               platform::Feedback *feedback = nullptr);

} // namespace weather
