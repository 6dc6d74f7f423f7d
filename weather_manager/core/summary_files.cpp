/*
 * Reads the summary files of a station into points and rows for charts, and builds their names and
 * labels. A reader finds its section by heading, skips a fixed number of heading lines and cuts
 * the values from fixed columns that depend on the time span. The lines can be loaded once and
 * passed to the readers repeatedly, as these keep no state between calls. Missing values are -99,
 * and a line past the end of the file reads as empty, which ends the loops that run until a short
 * line. An absent section gives an empty or default result, not an error.
 */
#include "weather_manager/core/summary_files.h"

#include "formats/weather/dates.h"
#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/wm_state.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace skyrel
{

using platform::Status;

namespace
{
// start is a column counted from 1 and width a number of characters, unlike fixed::columns, which
// takes first and last column. The -99 set beforehand is what a field that is not filled in keeps.
double real(std::string_view line, int start, int width)
{
    double v = -99.0;
    weather::FieldToReal(v, line, start, width);
    return v;
}

int integer(std::string_view line, int start, int width)
{
    std::int32_t v = -99;
    weather::FieldToInt(v, line, start, width);
    return v;
}

QString text(std::string_view field)
{
    return QString::fromLatin1(field).trimmed();
}

// The index of the line after the section line; -1 when the section is absent.
int sectionStart(const std::vector<std::string> &lines, const QString &section)
{
    // A plain ASCII name (as every section name is) is upper-cased in place; the charts ask for
    // their section once per row.
    std::string name;
    // Beyond ASCII the upper-casing is left to Qt, since the loop below only knows the letters a
    // to z.
    const bool ascii =
        std::all_of(section.begin(), section.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        name.reserve(static_cast<size_t>(section.size()));
        for (QChar c : section) {
            const char b = static_cast<char>(c.unicode());
            name += b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : b;
        }
    } else {
        name = section.toUpper().toStdString();
    }
    // The first matching line wins if a heading occurs twice.
    for (size_t i = 0; i < lines.size(); ++i)
        if (weather::headerMatches(lines[i], name))
            return static_cast<int>(i) + 1;
    return -1;
}

// The file's line i; an empty line beyond the end.
std::string_view lineAt(const std::vector<std::string> &lines, int i)
{
    // The view points into lines, so it must not outlive them or be used after they change.
    return i >= 0 && i < static_cast<int>(lines.size()) ? std::string_view(lines[size_t(i)])
                                                        : std::string_view();
}

QString monthLabel(int month)
{
    return month >= 1 && month <= 12
               ? QString::fromLatin1(MonthAbbreviations[static_cast<size_t>(month - 1)])
               : QString();
}

// Lines between the section line and the first data row; it has to agree with the offsets the
// readers use, where a histogram has two more lines for its classes and column headings.
int rowsBefore(SummaryKind kind)
{
    return kind == SummaryKind::Histogram ? 4 : 2;
}
} // namespace

// Keeps the folder and the file name up to and including its first underscore: "data/DEMO_X.AMA"
// gives "data/DEMO_". A name without an underscore is kept whole, extension included.
QString summaryPrefix(const QString &amaFile)
{
    const QFileInfo info(amaFile);
    const QString name = info.fileName();
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    const QString head = underscore >= 0 ? name.left(underscore + 1) : name;
    // QFileInfo reports "." for a bare file name; such a name is returned without a folder part.
    return info.path() == QLatin1String(".") && !amaFile.contains(QLatin1Char('/'))
               ? head
               : QDir(info.path()).filePath(head);
}

QString summaryFileName(const QString &prefix, SummaryKind kind, SummarySpan span)
{
    // The values of both enumerations are themselves the letters of the file name, so changing one
    // changes which files are found.
    return prefix + QLatin1Char('A') + QLatin1Char(static_cast<char>(kind)) +
           QLatin1Char(static_cast<char>(span)) + QStringLiteral(".SUM");
}

QString missingSummaryFileText(const QString &path)
{
    return QStringLiteral("A required file was not found : ") + path + QStringLiteral(".");
}

QString dayNumberLabel(int dayNumber)
{
    // Month/day/two-digit year without leading zeros: day 31048 is 1/1/85. Written directly
    // rather than through a date format, which costs more than reading the row it labels.
    const QDate date = serialToDate(dayNumber);
    // A negative year would give negative remainders and so wrong digits below; Qt formats these
    // and invalid dates.
    if (!date.isValid() || date.year() < 0)
        return date.toString(QStringLiteral("M/d/yy"));
    const int yy = date.year() % 100;
    // The longest text, such as 12/31/99, takes 8 characters.
    char text[16];
    int n = 0;
    // Writes one or two digits, enough for a month or a day. The year is written separately
    // because it keeps its leading zero: 2005 ends in 05.
    auto put = [&](int v) {
        if (v >= 10)
            text[n++] = static_cast<char>('0' + v / 10);
        text[n++] = static_cast<char>('0' + v % 10);
    };
    put(date.month());
    text[n++] = '/';
    put(date.day());
    text[n++] = '/';
    text[n++] = static_cast<char>('0' + yy / 10);
    text[n++] = static_cast<char>('0' + yy % 10);
    return QString::fromLatin1(text, n);
}

Status readSummarySeries(const QString &path, SummaryKind kind, SummarySpan span,
                         const QString &section, std::vector<SummaryPoint> &points)
{
    points.clear();
    // Tested before reading so that the user gets the message naming the required file instead of
    // a general read error.
    if (!QFileInfo(path).isFile())
        return Status::failure(missingSummaryFileText(path), path);
    std::vector<std::string> lines;
    const Status read = platform::readTextLines(path, lines);
    if (!read)
        return read;
    return readSummarySeries(lines, kind, span, section, points);
}

Status readSummarySeries(const std::vector<std::string> &lines, SummaryKind kind, SummarySpan span,
                         const QString &section, std::vector<SummaryPoint> &points)
{
    points.clear();
    const int start = sectionStart(lines, section);
    // A missing section is a success without points; callers tell it from data by the empty
    // vector.
    if (start < 0)
        return Status::success();
    const bool means = kind == SummaryKind::Means;
    using Fields = std::vector<std::pair<int, int>>; // column, width
    // Column and width of each value, one table per span and kind. They are static because they
    // are the same for each call.
    static const Fields MonthlyMeans{{8, 8}, {15, 8}, {22, 8}, {29, 8}};
    static const Fields MonthlyPercentiles{{8, 6}, {15, 7}, {22, 7}, {29, 7}, {36, 7}};
    static const Fields SeriesMeans{{29, 8}, {36, 8}, {43, 8}, {50, 8}};
    static const Fields SeriesPercentiles{{29, 8}, {36, 8}, {43, 8}, {50, 8}, {57, 8}};
    static const Fields YearlyMeans{{22, 8}, {29, 8}, {36, 8}, {43, 8}};
    static const Fields YearlyPercentiles{{22, 7}, {29, 7}, {36, 8}, {43, 7}, {50, 8}};
    static const Fields None;
    if (span == SummarySpan::Monthly) {
        points.reserve(12);
    } else {
        size_t rows = 0;
        // Counts the rows with the same end condition as the loop below, only to reserve the
        // memory at once.
        while (lineAt(lines, start + 2 + static_cast<int>(rows)).size() > 10)
            ++rows;
        points.reserve(rows);
    }
    for (int i = start + 2;; ++i) {
        const std::string_view line = lineAt(lines, i);
        const int n = static_cast<int>(points.size());
        // A monthly section gives 12 points whatever its lines hold, so months lacking in the file
        // appear with missing values. The other spans end at the first line of 10 characters or
        // fewer.
        if (span == SummarySpan::Monthly ? n == 12 : line.size() <= 10)
            break;
        SummaryPoint p;
        const Fields *fields = &None;
        switch (span) {
        case SummarySpan::Monthly:
            // The month comes from the row's position, not from its text: the first row is
            // January.
            p.x = n + 1;
            p.label = monthLabel(n + 1);
            fields = means ? &MonthlyMeans : &MonthlyPercentiles;
            break;
        case SummarySpan::MonthSeries:
            // The x value is a day number, which places months on a continuous time axis and also
            // yields the label.
            p.x = integer(line, 17, 5);
            p.label = dayNumberLabel(static_cast<int>(p.x));
            fields = means ? &SeriesMeans : &SeriesPercentiles;
            break;
        case SummarySpan::Yearly:
            // Start 4 with width 4 covers the same columns 4 to 7 that the label is cut from.
            p.x = real(line, 4, 4);
            p.label = text(platform::fixed::columns(line, 4, 7));
            fields = means ? &YearlyMeans : &YearlyPercentiles;
            break;
        }
        p.values.reserve(fields->size());
        for (const auto &[column, width] : *fields)
            p.values.push_back(real(line, column, width));
        points.push_back(std::move(p));
        if (span != SummarySpan::Monthly && i >= static_cast<int>(lines.size()))
            break;
    }
    return Status::success();
}

int countSummaryRows(const std::vector<std::string> &lines, SummaryKind kind,
                     const QString &section)
{
    const int start = sectionStart(lines, section);
    if (start < 0)
        return 0;
    int read = 0;
    for (int i = start + rowsBefore(kind);; ++i) {
        // Counts the line before testing it, so the closing short line is included and taken off
        // again at the end: three rows and a blank line count to 4 and return 3.
        ++read;
        if (lineAt(lines, i).size() < 10)
            break;
    }
    return read - 1;
}

// row counts from 1. Class width, lower bound and number of classes come from the two lines above
// the rows, so they are set even when the row itself turns out to be too short.
HistogramRow readHistogramRow(const std::vector<std::string> &lines, SummarySpan span,
                              const QString &section, int row, QStringList &messages)
{
    HistogramRow out;
    const int start = sectionStart(lines, section);
    if (start < 0)
        return out;
    const std::string_view classes = lineAt(lines, start + 2);
    const std::string_view heading = lineAt(lines, start + 3);
    // The words of the heading include those above the leading columns, 3, 6 or 5 depending on the
    // span, which are subtracted below. A monthly heading of 15 words leaves 12 classes.
    int classColumns = weather::WordCount(heading);
    int first = 13, width = 6, totalColumn = 7, totalWidth = 6;
    switch (span) {
    case SummarySpan::Monthly:
        out.classWidth = integer(classes, 5, 2);
        out.lowerBound = integer(classes, 10, 3);
        classColumns -= 3;
        break;
    case SummarySpan::MonthSeries:
        out.classWidth = integer(classes, 5, 3);
        out.lowerBound = integer(classes, 12, 3);
        classColumns -= 6;
        // A month series has more leading columns than the monthly layout, so its total and counts
        // start further right and are 7 wide.
        first = 36, width = 7, totalColumn = 29, totalWidth = 7;
        break;
    case SummarySpan::Yearly:
        out.classWidth = integer(classes, 5, 2);
        out.lowerBound = integer(classes, 10, 3);
        classColumns -= 5;
        first = 29, width = 7, totalColumn = 22, totalWidth = 7;
        break;
    }
    // Keeps the number of fields read within 0 to 23 when the heading has too few or too many
    // words.
    classColumns = std::clamp(classColumns, 0, 23);
    // Walks all rows up to the wanted one instead of jumping to it, so that each short line on the
    // way adds its own message.
    for (int r = 1; r <= row; ++r) {
        const std::string_view line = lineAt(lines, start + 3 + r);
        if (line.size() <= 10) {
            messages << QStringLiteral("Premature end of data file");
            continue;
        }
        if (r < row)
            continue;
        // Monthly histograms have a 13th row for all months together. In a month series the label
        // joins the month from columns 13 and 14 with the text of columns 4 to 7.
        out.label = span == SummarySpan::Monthly ? (r == 13 ? QStringLiteral("ALL") : monthLabel(r))
                    : span == SummarySpan::MonthSeries
                        ? monthLabel(integer(line, 13, 2)) + QLatin1Char(' ') +
                              text(platform::fixed::columns(line, 4, 7))
                        : text(platform::fixed::columns(line, 4, 7));
        out.total = real(line, totalColumn, totalWidth);
        // Class k begins k widths after the first: in the monthly layout k = 2 starts at 13 + 2 *
        // 6 = 25.
        for (int k = 0; k < classColumns; ++k)
            out.counts.push_back(real(line, first + k * width, width));
    }
    return out;
}

CorrelationRow readCorrelationRow(const std::vector<std::string> &lines, SummarySpan span,
                                  const QString &section, int row, QStringList &messages)
{
    CorrelationRow out;
    // Filled first so that an absent section or a row that is too short returns missing values
    // instead of zeros.
    out.values.fill(-99.0);
    const int start = sectionStart(lines, section);
    if (start < 0)
        return out;
    const int first = span == SummarySpan::Monthly ? 8 : span == SummarySpan::MonthSeries ? 29 : 22;
    for (int r = 1; r <= row; ++r) {
        // Rows start two lines after the section line, so row 1 is at start + 2, in agreement with
        // rowsBefore.
        const std::string_view line = lineAt(lines, start + 1 + r);
        // Short monthly-summary rows read as missing values; the series refuse them.
        if (span != SummarySpan::Monthly && line.size() <= 10) {
            messages << QStringLiteral("Premature end of data file");
            continue;
        }
        if (r < row)
            continue;
        out.label = span == SummarySpan::Monthly ? text(platform::fixed::columns(line, 5, 7))
                    : span == SummarySpan::MonthSeries
                        ? monthLabel(integer(line, 13, 2)) + QLatin1Char(' ') +
                              text(platform::fixed::columns(line, 4, 7))
                        : text(platform::fixed::columns(line, 4, 7));
        // Seven values side by side, each 7 wide: a monthly row has them at columns 8, 15 and so
        // on up to 50.
        for (int k = 0; k < 7; ++k)
            out.values[static_cast<size_t>(k)] = real(line, first + 7 * k, 7);
    }
    return out;
}

} // namespace skyrel
