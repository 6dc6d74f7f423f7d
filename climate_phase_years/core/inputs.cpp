#include "climate_phase_years/core/inputs.h"

#include "formats/weather/daily_weather_file.h"
#include "formats/weather/dates.h"
#include "formats/weather/parm_file.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace olbrek
{

// ---- Tokens ---------------------------------------------------------------------------------

std::string cleanedLine(std::string_view line)
{
    std::string s(line);
    for (char &c : s)
        if (c == 8 || c == 9 || c == 10 || c == 11 || c == 13)
            c = ' ';
    return platform::fixed::trimmed(s, platform::fixed::Spaces);
}

namespace
{

// The characters cleanedLine turns into blanks, and the blank.
bool isBlank(char c)
{
    return c == ' ' || c == 8 || c == 9 || c == 10 || c == 11 || c == 13;
}

// The first token of a line from position i on; i moves past it.
std::string_view nextToken(std::string_view line, size_t &i)
{
    while (i < line.size() && isBlank(line[i]))
        ++i;
    const size_t start = i;
    while (i < line.size() && !isBlank(line[i]))
        ++i;
    return line.substr(start, i - start);
}

} // namespace

std::vector<std::string> splitTokens(std::string_view line)
{
    // The tokens cleanedLine's blanks separate, taken from the line itself: no cleaned copy of
    // every line of a file.
    std::vector<std::string> tokens;
    size_t i = 0;
    for (std::string_view t = nextToken(line, i); !t.empty(); t = nextToken(line, i))
        tokens.emplace_back(t);
    return tokens;
}

bool isNumberToken(std::string_view t)
{
    // Tokens hold no blanks, so a number is the whole token.
    return platform::parseNumber(t).has_value();
}

size_t firstDataLine(const std::vector<std::string> &lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t at = 0;
        const std::string_view first = nextToken(lines[i], at);
        if (!first.empty() && isNumberToken(first))
            return i;
    }
    return lines.size();
}

namespace
{

QString latin1(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::optional<Fault> readLines(const QString &path, std::vector<std::string> &lines)
{
    if (!QFileInfo(path).isFile())
        return makeFault(ERR_ReadFromFile, path, 0, QStringLiteral("The file does not exist."));
    const platform::Status st = platform::readTextLines(path, lines);
    if (!st)
        return makeFault(ERR_ReadFromFile, path, 0, st.message);
    return std::nullopt;
}

// A folder as the automatic file names it, native and with a trailing separator.
QString nativeFolder(const QString &stored, const QString &driveRoot)
{
    QString folder = platform::nativeFromStored(stored, driveRoot);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

// ---- Automatic file and year lists ----------------------------------------------------------

std::optional<Fault> ReadAutomaticFile(const QString &path, const QString &driveRoot,
                                       AutomaticFile &file)
{
    file.Entries.clear();
    std::vector<std::string> lines;
    if (auto f = readLines(path, lines))
        return f;
    ReadAutomaticLines(lines, driveRoot, file);
    return std::nullopt;
}

void ReadAutomaticLines(const std::vector<std::string> &lines, const QString &driveRoot,
                        AutomaticFile &file)
{
    file.Entries.clear();
    std::array<QString, 6> names;
    int slot = 0; // names filled in the current record
    int n = 0;    // data lines read
    for (size_t i = firstDataLine(lines); i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        size_t at = 0;
        if (nextToken(line, at).empty())
            continue;
        ++n;
        (void)nextToken(line, at); // the kind of file
        for (std::string_view t = nextToken(line, at); !t.empty() && slot < 6;
             t = nextToken(line, at))
            names[static_cast<size_t>(slot++)] = latin1(t);
        if (n % 3 != 0)
            continue;
        AutomaticData d;
        d.ReferenceName = names[0];
        d.ReferenceFolder = nativeFolder(names[1], driveRoot);
        d.HistoryName = names[2];
        d.HistoryFolder = nativeFolder(names[3], driveRoot);
        d.PredictedName = names[4];
        d.PredictedFolder = nativeFolder(names[5], driveRoot);
        d.ReferencePath =
            platform::nativeFromStored(d.ReferenceFolder + d.ReferenceName, driveRoot);
        d.HistoryPath = platform::nativeFromStored(d.HistoryFolder + d.HistoryName, driveRoot);
        d.PredictedPath =
            platform::nativeFromStored(d.PredictedFolder + d.PredictedName, driveRoot);
        file.Entries.push_back(d);
        names = {};
        slot = 0;
    }
}

std::optional<Fault> ReadYearList(const QString &path, YearList &list, Reporter &reporter)
{
    list.Years.clear();
    std::vector<std::string> lines;
    if (auto f = readLines(path, lines))
        return f;
    ReadYearListLines(path, lines, list, reporter);
    return std::nullopt;
}

void ReadYearListLines(const QString &path, const std::vector<std::string> &lines, YearList &list,
                       Reporter &reporter)
{
    list.Years.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = cleanedLine(lines[i]);
        if (line.empty())
            continue;
        if (int year = 0; platform::fixed::parseInt(line, year))
            list.Years.push_back(year);
        else
            reporter.fault(makeFault(ERR_StringToIntConvert, path, static_cast<int>(i) + 1,
                                     QStringLiteral("\"") + latin1(line) +
                                         QStringLiteral("\" is not a whole number.")));
    }
    // Exchange sort, as the lists have always been ordered.
    std::vector<int> &y = list.Years;
    for (size_t j = 0; j < y.size(); ++j)
        for (size_t k = j + 1; k < y.size(); ++k)
            if (y[k] < y[j])
                std::swap(y[j], y[k]);
}

std::optional<Fault> ReadYearLists(const ProgramParameters &parameters, BulkData &bulk,
                                   Reporter &reporter)
{
    if (auto f = ReadYearList(parameters.NeutralYearsFile, bulk.NeutralYears, reporter))
        return f;
    if (auto f = ReadYearList(parameters.ColdYearsFile, bulk.ColdYears, reporter))
        return f;
    return ReadYearList(parameters.WarmYearsFile, bulk.WarmYears, reporter);
}

// ---- History file names ---------------------------------------------------------------------

HistoryFileName SplitHistoryFileName(const QString &path)
{
    HistoryFileName h;
    const QFileInfo info(path);
    h.folder = info.path();
    if (!h.folder.endsWith(QLatin1Char('/')))
        h.folder += QLatin1Char('/');
    h.fileName = info.fileName();
    const qsizetype dot = h.fileName.lastIndexOf(QLatin1Char('.'));
    h.baseName = dot < 0 ? h.fileName : h.fileName.left(dot);
    h.extension = dot < 0 ? QString() : h.fileName.mid(dot);
    h.pattern = h.baseName.left(4) + QLatin1Char('*') + h.extension;
    const QString yy = h.baseName.mid(4, 2);
    if (yy.size() == 2 && yy[0].isDigit() && yy[1].isDigit())
        h.year = platform::completeYear(yy.toInt());
    return h;
}

// ---- Daily weather files --------------------------------------------------------------------

namespace
{

QString dayText(int year, int day)
{
    return QStringLiteral("day %1 of %2 (%3)")
        .arg(day)
        .arg(year)
        .arg(QDate(year, 1, 1).addDays(day - 1).toString(Qt::ISODate));
}

// Series are compared position by position, and the predicted season takes the best year's
// days by position too: a day left out of a file, or one written twice, would pair every later
// day with the wrong day of the other years. The days of one year must follow one another, and
// so must the last day of a year and the first of the next; a change to another year (an
// integrated history, a gap between years) starts afresh.
std::optional<Fault> daysFollowOneAnother(const QString &path, const DailyFile &file,
                                          const std::vector<int> &lineNumbers)
{
    for (size_t k = 1; k < file.years.size(); ++k) {
        const int year = file.years[k], day = file.days[k];
        const int lastYear = file.years[k - 1], lastDay = file.days[k - 1];
        QString missing;
        if (year == lastYear && day != lastDay + 1) {
            if (day > lastDay + 1)
                missing = dayText(lastYear, lastDay + 1);
        } else if (year == lastYear + 1) {
            const int daysInYear = QDate::isLeapYear(lastYear) ? 366 : 365;
            if (lastDay < daysInYear)
                missing = dayText(lastYear, lastDay + 1);
            else if (day != 1)
                missing = dayText(year, 1);
            else
                continue;
        } else {
            continue;
        }
        const int line = lineNumbers[k];
        const QString detail =
            missing.isEmpty()
                ? QStringLiteral("Line %1 holds %2, which does not follow %3 on line %4: the days "
                                 "must follow one another, each once.")
                      .arg(line)
                      .arg(dayText(year, day), dayText(lastYear, lastDay))
                      .arg(lineNumbers[k - 1])
                : QStringLiteral("The file has no line for %1: line %2 holds %3, line %4 %5. "
                                 "Every later day would be compared with the wrong day.")
                      .arg(missing)
                      .arg(lineNumbers[k - 1])
                      .arg(dayText(lastYear, lastDay))
                      .arg(line)
                      .arg(dayText(year, day));
        Fault f = makeFault(RR_DaysAreNotContinuous, path, line, detail);
        f.notice.where.column = 1;
        return f;
    }
    return std::nullopt;
}

} // namespace

std::optional<Fault> readDailyWeather(const QString &path, DailyFile &out)
{
    out = DailyFile{};
    std::vector<std::string> lines;
    if (auto f = readLines(path, lines))
        return f;
    return readDailyWeatherLines(path, lines, out);
}

std::optional<Fault> readDailyWeatherLines(const QString &path,
                                           const std::vector<std::string> &lines, DailyFile &out)
{
    out = DailyFile{};

    // Either layout: the header names the columns.
    weather::DailyFileData data;
    const size_t headerLine = weather::findDateHeading(lines);
    if (headerLine == lines.size())
        return makeFault(ERR_ReadFromFile, path, 0,
                         QStringLiteral("The file has no daily data header (\"@DATE\")."));
    // The heading as the file writes it, up to the end of DATE, for the message below.
    const std::string_view header =
        std::string_view(lines[headerLine])
            .substr(0, lines[headerLine].find_first_not_of(" \t", 1) + 4);
    // The weather core's reader on the lines already read, not the file read once more.
    // A blank value field reads as NaN, so that it stops the run below instead of passing as
    // the missing-value mark.
    weather::DailyReadOptions options;
    options.blank = std::numeric_limits<double>::quiet_NaN();
    const platform::Status st =
        headerLine + 1 >= lines.size()
            ? weather::dailyHeaderMissing(path, header, QLatin1Char('\n'))
            : weather::readDailyData(path, lines, headerLine, data, options);
    if (!st) {
        Fault f = makeFault(ERR_StringToIntConvert, path, st.line, st.message);
        f.notice.where.column = st.column;
        return f;
    }
    static constexpr std::array<weather::Variable, 4> columns = {weather::SRAD, weather::TMAX,
                                                                 weather::TMIN, weather::RAIN};
    static constexpr std::array<const char *, 4> names = {"SRAD", "TMAX", "TMIN", "RAIN"};

    // A line cut short stops the run as a value that is no number does: its day would be
    // missing from the years compared. The weather core refuses one cut inside a field; one
    // that ends before a value, with no remark to end it there, reads that value as blank
    // (NaN here), so it is judged here as the core judges it for the missing-value mark.
    std::optional<platform::rows::Problem> cut;
    for (const platform::rows::Problem &p : data.problems.problems())
        if (p.rowRefused) {
            cut = p;
            break;
        }
    for (size_t k = 0; k < data.days.size() && (!cut || data.lines[k] < cut->line); ++k) {
        const std::string &line = lines[static_cast<size_t>(data.lines[k] - 1)];
        if (line.find('!') != std::string::npos)
            continue;
        const size_t end = platform::rightTrimmedView(line).size();
        for (size_t v = 0; v < 4; ++v) {
            const int start = data.map.Columns[columns[v]];
            if (!data.map.Present[columns[v]] || end >= static_cast<size_t>(start) ||
                (cut && cut->line == data.lines[k] && cut->column < start))
                continue;
            platform::rows::Problem p;
            p.line = data.lines[k];
            p.column = start;
            p.name = QString::fromLatin1(names[v]);
            p.fault = platform::rows::Fault::CutShort;
            cut = p;
        }
    }
    if (cut) {
        Fault f =
            makeFault(ERR_StringToDoubleConvert, path, cut->line, platform::rows::describe(*cut));
        f.notice.where.column = cut->column;
        return f;
    }

    // The lines that name the station, above the daily data.
    for (size_t i = 0; i < headerLine; ++i) {
        const std::string &l = lines[i];
        if (QByteArray::fromStdString(l).toUpper().startsWith("*WEATHER"))
            out.station.push_back(platform::rightTrimmed(l));
        else if (weather::headerMatches(l, "@ INSI")) {
            out.station.push_back(platform::rightTrimmed(l));
            if (i + 1 < headerLine)
                out.station.push_back(platform::rightTrimmed(lines[i + 1]));
        }
    }

    // The four values as the weather core read them from the columns the header names: a blank
    // field (a value the line leaves out) and text stop the run, naming the line and the
    // column; none is taken as 0. The fields the core found to be no number, by line and first
    // column:
    std::map<std::pair<int, int>, QString> notNumbers;
    for (const platform::rows::Problem &p : data.problems.problems())
        if (p.fault == platform::rows::Fault::NotANumber)
            notNumbers.emplace(std::make_pair(p.line, p.column), p.text);
    const size_t n = data.days.size();
    out.years.reserve(n);
    out.days.reserve(n);
    out.values.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        std::uint16_t year = 0, doy = 0;
        weather::DateToYearDay(data.days[k].date, year, doy);
        out.years.push_back(year);
        out.days.push_back(doy);
        const int lineNo = data.lines[k];
        DailyValues values{};
        for (size_t v = 0; v < 4; ++v) {
            if (!data.map.Present[columns[v]])
                continue;
            const int start = data.map.Columns[columns[v]];
            if (const auto bad = notNumbers.find({lineNo, start}); bad != notNumbers.end()) {
                Fault f = makeFault(ERR_StringToDoubleConvert, path, lineNo,
                                    QString::fromLatin1(names[v]) + QStringLiteral(" \"") +
                                        bad->second + QStringLiteral("\" is not a number."));
                f.notice.where.column = start;
                return f;
            }
            const double x = data.days[k].values[columns[v]];
            if (std::isnan(x)) {
                platform::rows::Problem p;
                p.line = lineNo;
                p.column = start;
                p.name = QString::fromLatin1(names[v]);
                p.fault = platform::rows::Fault::MissingValue;
                Fault f =
                    makeFault(ERR_StringToDoubleConvert, path, lineNo, platform::rows::describe(p));
                f.notice.where.column = start;
                return f;
            }
            values[v] = x;
        }
        out.values.push_back(values);
    }
    return daysFollowOneAnother(path, out, data.lines);
}

std::optional<Fault> readDailyWeather(const QString &path, DailyFileCache &cache, DailyFile &out)
{
    const QFileInfo info(path);
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const auto it = cache.entries.find(path);
    if (info.isFile() && it != cache.entries.end() && it->second.size == size &&
        it->second.modified == modified) {
        out = it->second.file;
        return std::nullopt;
    }
    if (auto f = readDailyWeather(path, out))
        return f;
    cache.entries[path] = {size, modified, out};
    return std::nullopt;
}

Span spanOf(const DailyFile &file)
{
    Span s;
    if (file.years.empty())
        return s;
    s.FirstYear = s.SecondYear = file.years.front();
    s.FirstDay = s.LastDayFirstYear = s.FirstDaySecondYear = s.LastDay = file.days.front();
    bool second = false;
    for (size_t i = 1; i < file.years.size(); ++i) {
        if (!second && file.years[i] != s.FirstYear) {
            second = true;
            s.SecondYear = file.years[i];
            s.LastDayFirstYear = file.days[i - 1];
            s.FirstDaySecondYear = file.days[i];
        }
    }
    if (second) {
        s.LastDay = file.days.back();
    } else {
        s.LastDayFirstYear = s.LastDay = file.days.back();
        s.FirstDaySecondYear = s.FirstDay;
    }
    return s;
}

std::optional<Fault> ReadReferenceFile(BulkData &bulk)
{
    DailyFile file;
    if (auto f = readDailyWeather(bulk.Files.ReferencePath, bulk.Cache, file))
        return f;
    const Span s = spanOf(file);
    Series &r = bulk.Reference;
    r = Series{};
    r.FirstYear = s.FirstYear;
    r.SecondYear = s.SecondYear;
    r.FirstDay = s.FirstDay;
    r.LastDayFirstYear = s.LastDayFirstYear;
    r.FirstDaySecondYear = s.FirstDaySecondYear;
    r.LastDay = s.LastDay;
    r.DaysFirstYear = s.LastDayFirstYear - s.FirstDay + 1;
    r.DaysSecondYear = s.LastDay - s.FirstDaySecondYear + 1;
    r.Values = std::move(file.values);
    bulk.ReferenceStation = std::move(file.station);
    return std::nullopt;
}

std::optional<Fault> ReadSeparateHistory(BulkData &bulk, Reporter &reporter)
{
    bulk.HistoryYears.clear();
    bulk.HistoryStation.clear();
    const HistoryFileName own = SplitHistoryFileName(bulk.Files.HistoryPath);
    bulk.Files.HistoryFolder = own.folder;
    if (!own.year)
        return makeFault(ERR_StringToIntConvert, bulk.Files.HistoryPath, 0,
                         QStringLiteral("Characters 5 and 6 of the name are not a year."));

    struct Found {
        QString name;
        int year;
    };
    std::vector<Found> found;
    for (const QString &path : platform::listFilesCaseInsensitive(own.folder, {own.pattern})) {
        const HistoryFileName h = SplitHistoryFileName(path);
        if (!h.year) {
            reporter.log(QStringLiteral("    ") + h.fileName +
                         QStringLiteral(" left out: characters 5 and 6 are not a year"));
            continue;
        }
        found.push_back({h.fileName, *h.year});
    }
    for (size_t i = 0; i < found.size(); ++i) {
        for (size_t j = i + 1; j < found.size(); ++j)
            if (found[i].year > found[j].year)
                std::swap(found[i], found[j]);
        reporter.log(QStringLiteral("    ") + found[i].name);
    }
    for (const Found &f : found) {
        YearData y;
        y.Year = f.year;
        y.FileName = f.name;
        y.Path = own.folder + f.name;
        DailyFile file;
        if (auto fault = readDailyWeather(y.Path, bulk.Cache, file))
            return fault;
        y.Days = std::move(file.values);
        bulk.HistoryYears.push_back(std::move(y));
        bulk.HistoryStation.push_back(std::move(file.station));
    }
    return std::nullopt;
}

std::optional<Fault> ReadIntegratedHistory(BulkData &bulk, Reporter &reporter)
{
    bulk.HistoryYears.clear();
    bulk.HistoryStation.clear();
    DailyFile file;
    if (auto f = readDailyWeather(bulk.Files.HistoryPath, bulk.Cache, file))
        return f;
    for (size_t i = 0; i < file.years.size(); ++i) {
        if (bulk.HistoryYears.empty() || bulk.HistoryYears.back().Year != file.years[i]) {
            YearData y;
            y.Year = file.years[i];
            bulk.HistoryYears.push_back(std::move(y));
            bulk.HistoryStation.push_back(file.station);
        }
        bulk.HistoryYears.back().Days.push_back(file.values[i]);
    }
    reporter.log(QStringLiteral("   Reading Intgrated File :"));
    for (const YearData &y : bulk.HistoryYears)
        reporter.log(QStringLiteral("    ") + QString::number(y.Year));
    return std::nullopt;
}

} // namespace olbrek
