// The weather manager's daily weather file import, under both data headers ("@DATE" of the older
// layout, "@  DATE" of the newer one). A refusal names the file, and the line when a line is at
// fault; a file that reads gives one day of the calendar per data line, in file order, with
// finite values. The days, with their values checked for import as the import checks them, are
// what the export writes back: that file reads to the same days and values (within the one
// decimal the writer keeps) and its days written again give the same bytes.
//
// An unreadable value field is stored as missing without a word: the import is lenient by design
// (the console programs read strictly and refuse such a field), so only its place is checked.
#include "formats/weather/dates.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "fuzz/recent_digests.h"
#include "platform/text_io.h"
#include "platform/years.h"
#include "weather_manager/core/daily_export.h"

#include <QDir>
#include <cmath>
#include <cstdint>

namespace
{

using weather::DailyFault;

std::string described(const platform::Status &st)
{
    return st.describe().toStdString();
}

void refusalNamesPlace(const platform::Status &st, const weather::DailyFileData &out,
                       const QString &path, size_t lineCount)
{
    if (st.file != path)
        kavelfuzz::fail("a refusal does not name the file: " + described(st));
    const bool aboutALine = out.fault.kind == DailyFault::DateNotNumber ||
                            out.fault.kind == DailyFault::DateNotDay ||
                            out.fault.kind == DailyFault::BadValue;
    if (!aboutALine)
        return;
    if (st.line != out.fault.line || st.line <= out.headerLine ||
        static_cast<size_t>(st.line) > lineCount)
        kavelfuzz::fail("a refusal of a data line names another line: " + described(st));
}

void daysInPlace(const weather::DailyFileData &out)
{
    if (out.lines.size() != out.days.size() || out.written.size() != out.days.size())
        kavelfuzz::fail("the days read and their lines differ in number");
    int previous = out.headerLine;
    for (size_t d = 0; d < out.days.size(); ++d) {
        if (out.lines[d] <= previous)
            kavelfuzz::fail("the days read are not in the order of their lines");
        previous = out.lines[d];
        std::uint16_t year = 0, doy = 0;
        weather::DateToYearDay(out.days[d].date, year, doy);
        if (year < 1 || year > 9999 || doy < 1 || doy > (weather::isLeapYear(year) ? 366 : 365) ||
            weather::YearDayToDate(year, doy) != out.days[d].date)
            kavelfuzz::fail("a day read is no day of the calendar, line " +
                            std::to_string(out.lines[d]));
        for (const double v : out.days[d].values)
            if (!std::isfinite(v))
                kavelfuzz::fail("a value read is not finite, line " + std::to_string(out.lines[d]));
    }
}

struct Layout {
    const char *header;
    bool older;
};

std::vector<std::string> exportLines(const std::vector<weather::DayRecord> &days, Layout layout)
{
    std::vector<std::string> lines{layout.older ? weather::kavel4HeaderLine()
                                                : weather::mirta10HeaderLine()};
    for (const weather::DayRecord &day : days)
        lines.push_back(layout.older ? weather::formatKavel4Line(day, true)
                                     : weather::formatMirta10Line(day));
    return lines;
}

// What a value written with the layout's one decimal reads back as, near enough: the writer
// fits a value in five columns (a value of four whole digits loses its decimal), and writes the
// four main variables of the older layout as missing when they round to -99.
bool readsBackAs(double wrote, double read, weather::Variable v, bool older)
{
    if (older &&
        (v == weather::SRAD || v == weather::TMAX || v == weather::TMIN || v == weather::RAIN) &&
        std::lround(wrote) == -99)
        return read == weather::Missing;
    const double step = std::fabs(wrote) >= 999.95 ? 0.5 : 0.05;
    return std::fabs(wrote - read) <= step + 1e-9;
}

// The same days in the same layout export to the same file: many inputs differ only where the
// import does not look (a comment, the station lines), and their export is checked once while
// it is recent.
bool exportIsNew(const std::vector<weather::DayRecord> &days, Layout layout)
{
    static kavelfuzz::RecentDigests exported;
    kavelfuzz::RecentDigests::Digest digest;
    digest.mix(std::uint64_t{layout.older});
    for (const weather::DayRecord &day : days) {
        digest.mix(std::uint64_t(std::uint32_t(day.date)));
        for (const double v : day.values)
            digest.mix(v);
        std::uint64_t flags = 0;
        for (const char f : day.flags)
            flags = flags * 131 + std::uint8_t(f);
        digest.mix(flags);
    }
    return exported.isNew(digest);
}

// The day an exported date reads back as. The older layout writes a date in five digits (YYDDD),
// which reads back within the window of two-digit years: the export refuses days of another
// century, and the lines written here for them come back in that window.
std::int32_t readBackDate(std::int32_t serial, Layout layout)
{
    if (!layout.older)
        return serial;
    std::uint16_t year = 0, doy = 0;
    weather::DateToYearDay(serial, year, doy);
    return weather::YearDayToDate(std::uint16_t(platform::completeYear(year % 100)), doy);
}

void exportReadsBack(const weather::DailyFileData &imported, Layout layout)
{
    const std::vector<std::string> first = exportLines(imported.days, layout);
    const QString path = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("FUZZEXPO.WTH"));
    if (!platform::writeTextLines(path, first))
        kavelfuzz::fail("cannot write the exported file");
    weather::DailyFileData back;
    const platform::Status read = weather::readDailyFile(path, layout.header, back);
    if (!read)
        kavelfuzz::fail("the exported file does not read: " + described(read));
    if (back.days.size() != imported.days.size())
        kavelfuzz::fail("the exported file reads to another number of days");
    for (size_t d = 0; d < back.days.size(); ++d) {
        const weather::DayRecord &was = imported.days[d], &is = back.days[d];
        if (readBackDate(was.date, layout) != is.date)
            kavelfuzz::fail("the exported file reads to another date, line " +
                            std::to_string(back.lines[d]) + ": day " + std::to_string(was.date) +
                            " then " + std::to_string(is.date));
        auto compare = [&](weather::Variable v) {
            if (!readsBackAs(was.values[v], is.values[v], v, layout.older))
                kavelfuzz::fail(
                    std::string("the exported file reads to another ") +
                    weather::TableVariables[v] + ", line " + std::to_string(back.lines[d]) + ": " +
                    std::to_string(was.values[v]) + " then " + std::to_string(is.values[v]));
            if (layout.older && was.flags[v] != is.flags[v])
                kavelfuzz::fail(std::string("the exported file reads to another flag of ") +
                                weather::TableVariables[v] + ", line " +
                                std::to_string(back.lines[d]));
        };
        if (layout.older)
            for (const weather::Variable v : weather::WTHVariables)
                compare(v);
        else
            for (const weather::Variable v : weather::Mirta10Variables)
                compare(v);
    }
    const std::vector<std::string> second = exportLines(back.days, layout);
    if (second != first)
        kavelfuzz::fail("the exported days written again differ: " +
                        kavelfuzz::firstDifferingLine(first, second));
}

} // namespace

KAVEL_FUZZ_TARGET(weather_daily)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.WTH", data, size);
    const size_t lineCount = kavelfuzz::inputLineCount(data, size);
    const skyrel::ProgramState state;
    skyrel::Host host; // takes the value proposed, which the check then clamps to its limits
    for (const Layout layout : {Layout{"@DATE", true}, Layout{"@  DATE", false}}) {
        weather::DailyFileData out;
        const platform::Status st = weather::readDailyFile(path, layout.header, out);
        if (!st) {
            refusalNamesPlace(st, out, path, lineCount);
            continue;
        }
        daysInPlace(out);
        skyrel::checkImportedValues(out, state, host);
        // Days are exported from a table that holds some: no file is written for none.
        if (!out.days.empty() && exportIsNew(out.days, layout))
            exportReadsBack(out, layout);
    }
    return 0;
}
