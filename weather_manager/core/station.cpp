/*
 * Holds a station's general data and moves them between the station file (.PRM), the climate file
 * (.CLI) and the header lines of weather files. ReadPRMFile finds the station file and
 * readGeneralPart fills the location fields, the observed period and the text sections;
 * prmHeaderLines turns the same members back into lines. ImportCLIFile fills them from the fixed
 * columns of a climate file instead and then writes the station file. The writers hand over the
 * sections found in the existing file together with the new lines, so those are collected before
 * the file is replaced. Column widths in the writers and readers depend on each other and must
 * change together.
 */
#include "weather_manager/core/station.h"

#include "formats/weather/dates.h"
#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace skyrel
{

using platform::Status;

// The order is part of the file format: readGeneralPart looks for the sections in this order and
// prmHeaderLines writes them in it. The last entry has to stay the notes, because the creation
// line goes into the last section. Names are compared with upper-cased text, so they must be in
// capitals.
const std::array<const char *, SectionCount> SectionNames = {
    "@PEOPLE",   "@ADDRESS",      "@METHODS",      "@INSTRUMENTS",
    "@PROBLEMS", "@PUBLICATIONS", "@DISTRIBUTION", "@NOTES"};

namespace
{

using platform::fixed::upper;

// Every control character counts as a blank around a station field, as the blank itself does.
constexpr std::string_view ControlsAndBlank("\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17"
                                            "\20\21\22\23\24\25\26\27\30\31\32\33\34\35\36\37 ",
                                            33);

// Free-format reading of a line, as the Pascal Read of numbers does it.
class FreeReader
{
public:
    // Only a view is kept, so the line handed in must outlive the reader.
    explicit FreeReader(std::string_view line) : m_line(line) {}
    bool real(double &v)
    {
        const std::string t = token();
        if (t.empty())
            return false;
        return parseNumber(t, v);
    }
    bool integer(int &v) { return platform::fixed::parseInt(token(), v); }
    // Takes characters by count, blanks included, from exactly where the last token stopped. The
    // blank that ended that token is therefore the first character returned.
    std::string chars(size_t n)
    {
        std::string s(m_line.substr(std::min(m_pos, m_line.size()), n));
        // Never past the line's end: the next token of a short line is then empty.
        m_pos = std::min(m_pos + n, m_line.size());
        return s;
    }
    std::string rest() const
    {
        return m_pos < m_line.size() ? std::string(m_line.substr(m_pos)) : std::string();
    }

private:
    static bool parseNumber(const std::string &t, double &v)
    {
        double x = 0;
        // The target is assigned only when the conversion succeeds, so a bad or empty field leaves
        // the caller's value as it was.
        return weather::FieldToReal(x, t, 1, static_cast<int>(t.size())) ? (v = x, true) : false;
    }
    std::string token()
    {
        while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t'))
            ++m_pos;
        const size_t start = m_pos;
        while (m_pos < m_line.size() && m_line[m_pos] != ' ' && m_line[m_pos] != '\t')
            ++m_pos;
        return std::string(m_line.substr(start, m_pos - start));
    }
    std::string_view m_line;
    size_t m_pos = 0;
};

// In readGeneralPart such a line ends the text of the section being read.
bool startsWithMarker(const std::string &t)
{
    return !t.empty() && (t[0] == '$' || t[0] == '*' || t[0] == '@');
}

std::string yyyyddd(int serial)
{
    // A serial of 0 or less means no date and is written as 0, which readGeneralPart takes as no
    // period.
    return serial > 0 ? std::to_string(weather::DateToYYYYDDD(serial)) : std::string("0");
}

} // namespace

// The tables are built from the trimmed, upper-cased member, not from the argument. Members are
// initialised in the order of their declaration, so Code has to be declared ahead of the three
// tables.
Station::Station(const QString &code)
    : Code(code.trimmed().toUpper()), Observed(TableKind::Observed, Code),
      Generated(TableKind::Generated, Code), Corrected(TableKind::Corrected, Code)
{
    HasCode = !Code.isEmpty();
}

void Station::openTables(const QSqlDatabase &db)
{
    // The code is passed on again before the check, so that a Code changed since construction
    // reaches the tables even when none is opened.
    Observed.Code = Generated.Code = Corrected.Code = Code;
    if (!HasCode)
        return;
    Observed.OpenTable(db);
    Generated.OpenTable(db);
    Corrected.OpenTable(db);
}

QString Station::prmPath(const ProgramState &state) const
{
    return platform::pathInFolder(state.DatabaseDir, Code + QStringLiteral(".PRM"));
}

QString Station::cliPath(const ProgramState &state) const
{
    return platform::pathInFolder(state.ClimateDir, Code + QStringLiteral(".CLI"));
}

// False with the status untouched means that there is no code or no station file; a file that
// exists but cannot be read or understood also sets the status.
bool Station::ReadPRMFile(const ProgramState &state, Status *status)
{
    if (!HasCode)
        return false;
    const QString path =
        platform::findFileCaseInsensitive(state.DatabaseDir, Code + QStringLiteral(".PRM"));
    if (path.isEmpty())
        return false;
    std::vector<std::string> lines;
    const Status read = platform::readTextLines(path, lines);
    if (!read) {
        if (status)
            *status = read;
        return false;
    }
    QString why;
    int whyLine = 0;
    const bool ok = readGeneralPart(lines, &why, &whyLine);
    if (!ok && status)
        *status = Status::failure(why, path, whyLine);
    return ok;
}

// Reads forward through the lines: location, period, then sections. A missing @LATITUDE or @WYR is
// no failure and leaves the values concerned as they were. On a failure, the fields read up to
// that point keep their new values.
bool Station::readGeneralPart(const std::vector<std::string> &lines, QString *why, int *whyLine)
{
    size_t i = 0;
    // Every failure is about the line read last, the one after its marker.
    auto fail = [&](const QString &text) {
        if (why)
            *why = text;
        if (whyLine)
            *whyLine = static_cast<int>(i) + 1;
        return false;
    };
    // Searches on from the current position and leaves i on the match, or at the end when there is
    // none. Callers therefore have to set i back after a failed search.
    auto find = [&](std::string_view header) {
        for (; i < lines.size(); ++i)
            if (weather::headerMatches(lines[i], header))
                return true;
        return false;
    };
    if (find("@LATITUDE") && i + 1 < lines.size()) {
        FreeReader r(lines[++i]);
        if (!r.real(Latitude) || !r.real(Longitude) || !r.real(Elevation))
            return fail(QStringLiteral("Unreadable location after @LATITUDE."));
        // Elevation ended just before a blank, so five characters are that blank and the four of
        // the zone column. Read as a token, an empty zone would swallow TAV and shift all values
        // after it.
        Zone = QString::fromLatin1(r.chars(5));
        if (!r.real(TAV) || !r.real(AMP) || !r.real(REFHT) || !r.real(WNDHT))
            return fail(QStringLiteral("Unreadable values after @LATITUDE."));
        // The name is whatever remains of the line, so it may contain blanks.
        SiteName = QString::fromLatin1(platform::fixed::trimmed(r.rest(), ControlsAndBlank));
        ++i;
    } else {
        i = 0;
    }
    size_t next = lines.size();
    const size_t afterLatitude = i;
    if (find("@WYR") && i + 1 < lines.size()) {
        FreeReader r(lines[++i]);
        int count = 0, first = 0, last = 0;
        if (!r.integer(count) || !r.integer(first) || !r.integer(last))
            return fail(QStringLiteral("Unreadable period after @WYR."));
        // A zero in either date means no period, and the range of the table is left alone.
        if (first > 0 && last > 0) {
            first = platform::completeYearDay(first);
            last = platform::completeYearDay(last);
            try {
                Observed.setRange(weather::YYYYDDDToDate(first), weather::YYYYDDDToDate(last));
            } catch (const std::exception &) {
                return fail(QStringLiteral("Invalid dates after @WYR."));
            }
        }
        // The count is the one in the file, not one worked out from the dates, and it is taken
        // even when the dates are 0.
        Observed.YearCount = count;
        next = i + 1;
    } else {
        i = afterLatitude;
        // Sections are looked for only behind a period line; without one, texts from an earlier
        // read must not survive.
        for (auto &s : Sections)
            s.clear();
        return true;
    }
    // Sections follow in their order; a missing one is skipped.
    std::string buffer = next < lines.size() ? lines[next] : std::string();
    // The buffer holds the next unread marker line, and a name that does not match leaves it there
    // for the following one. With @PEOPLE followed by @NOTES, the six names between them pass
    // without reading a line. The first section has to follow the @WYR values directly, as no
    // blank lines are skipped there.
    for (int s = 0; s < SectionCount; ++s) {
        Sections[s].clear();
        if (upper(platform::fixed::trimmed(buffer, ControlsAndBlank)) != SectionNames[s])
            continue;
        while (true) {
            ++next;
            if (next >= lines.size()) {
                // Cleared so that the last text line is not compared with the remaining section
                // names.
                buffer.clear();
                break;
            }
            buffer = platform::fixed::trimmed(lines[next], ControlsAndBlank);
            if (buffer.empty())
                continue;
            if (startsWithMarker(buffer))
                break;
            Sections[s].push_back(buffer);
        }
    }
    return true;
}

// Not const: the notes section itself is changed, so the new creation line stays in the station
// after the call.
std::vector<std::string> Station::prmHeaderLines(const std::string &title)
{
    std::vector<std::string> out;
    out.push_back(title);
    out.emplace_back();
    out.emplace_back("*GENERAL");
    out.emplace_back("@Latitude Longitud  Elev Zone    TAV  TAMP REFHT WNDHT SITE");
    // The layout must suit FreeReader: the blank and four zone characters after the elevation are
    // the five that readGeneralPart takes by count, and the other numbers need a blank between
    // them to be told apart.
    out.push_back(weather::fixed(Latitude, 9, 3) + weather::fixed(Longitude, 9, 3) +
                  weather::fixed(Elevation, 6, 0) + " " +
                  weather::rightAligned(Zone.trimmed().toLatin1().toStdString(), 4) + " " +
                  weather::fixed(TAV, 6, 1) + weather::fixed(AMP, 6, 1) +
                  weather::fixed(REFHT, 6, 1) + weather::fixed(WNDHT, 6, 1) + " " + siteText());
    out.emplace_back("@WYR  WFIRST   WLAST");
    out.push_back(weather::rightAligned(std::to_string(Observed.YearCount), 4) +
                  weather::rightAligned(yyyyddd(Observed.FirstDate), 8) +
                  weather::rightAligned(yyyyddd(Observed.LastDate), 8));
    // The user's notes stay; the creation line is refreshed, never repeated.
    auto &notes = Sections[SectionCount - 1];
    std::erase_if(notes, [](const std::string &l) { return l.rfind("Created on day ", 0) == 0; });
    // Taken once, so that date and time belong to the same moment. Their spelling follows the
    // locale, which is why the old line is recognised by its opening words alone.
    const QDateTime stamp = now();
    const QLocale locale;
    notes.push_back(
        "Created on day " +
        locale.toString(stamp.date(), QLocale::ShortFormat).toLatin1().toStdString() + " at " +
        locale.toString(stamp.time(), QLocale::ShortFormat).toLatin1().toStdString() + ".");
    // Empty sections are written too. The blank line after each does not pile up over repeated
    // saves, since reading drops blank lines.
    for (int s = 0; s < SectionCount; ++s) {
        out.emplace_back(SectionNames[s]);
        for (const std::string &l : Sections[s])
            out.push_back(l);
        out.emplace_back();
    }
    return out;
}

std::vector<std::string> Station::wthHeaderLines(const std::string &title) const
{
    // Two blanks and four code characters fill columns 1 to 6, so the latitude starts in column 7.
    // Longer codes are cut to their first four characters.
    return {
        title + siteText(), std::string(), "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
        "  " + weather::leftAligned(Code.left(4).toLatin1().toStdString(), 4) +
            weather::fixed(Latitude, 9, 3) + weather::fixed(Longitude, 9, 3) +
            weather::fixed(Elevation, 6, 0) + weather::fixed(TAV, 6, 1) +
            weather::fixed(AMP, 6, 1) + weather::fixed(REFHT, 6, 1) + weather::fixed(WNDHT, 6, 1)};
}

std::vector<std::string> Station::cliHeaderLines(const std::string &title) const
{
    const int start = Observed.FirstYear;
    // Both end years count: 1980 to 1989 gives 10. Without a first year the duration is 0, which
    // ImportCLIFile takes as no period.
    const int durn = Observed.FirstYear > 0 ? std::max(1, Observed.LastYear - start + 1) : 0;
    return {title,
            std::string(),
            "@ INSI      LAT     LONG  ELEV   TAV   AMP  SRAY  TMXY  TMNY  RAIY",
            "  " + weather::leftAligned(Code.left(4).toLatin1().toStdString(), 4) +
                weather::fixed(Latitude, 9, 3) + weather::fixed(Longitude, 9, 3) +
                weather::fixed(Elevation, 6, 0) + weather::fixed(TAV, 6, 1) +
                weather::fixed(AMP, 6, 1) + weather::fixed(SRAY, 6, 1) +
                weather::fixed(TMXY, 6, 1) + weather::fixed(TMNY, 6, 1) +
                weather::fixed(RAIY, 6, 0),
            "@START  DURN  ANGA  ANGB REFHT WNDHT SOURCE",
            weather::rightAligned(std::to_string(start), 6) +
                weather::rightAligned(std::to_string(durn), 6) + weather::fixed(ANGA, 6, 2) +
                weather::fixed(ANGB, 6, 2) + weather::fixed(REFHT, 6, 1) +
                weather::fixed(WNDHT, 6, 1) + " Calculated_from_daily_data",
            "@ GSST  GSDU",
            "     1   365",
            std::string()};
}

std::string prmTitle(const QString &code)
{
    return "$CLIMATE: " + code.toLatin1().toStdString();
}

std::string cliTitle(const Station &station)
{
    return "*CLIMATE : " + station.siteText();
}

double angleFromParts(double degrees, double minutes, double seconds, bool negative)
{
    // 12 degrees, 30 minutes and 36 seconds give 12 + 0.5 + 0.01 = 12.51. Signs of minutes and
    // seconds are ignored. The sign bit is tested instead of "less than zero" so that -0.0 degrees
    // with 30 minutes still gives -0.5.
    const double a = std::fabs(degrees) + std::fabs(minutes) / 60 + std::fabs(seconds) / 3600;
    return negative || std::signbit(degrees) ? -a : a;
}

// The result starts with the header line itself. An empty result stands alike for no path, no such
// file, a failed read and a header that is not there.
std::vector<std::string> linesFrom(const QString &path, std::string_view header)
{
    std::vector<std::string> lines;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !platform::readTextLines(path, lines))
        return {};
    for (size_t i = 0; i < lines.size(); ++i)
        if (weather::headerMatches(lines[i], header))
            return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(i),
                                            lines.end());
    return {};
}

Status Station::writePRMHeaderFile(const ProgramState &state)
{
    const QString path = prmPath(state);
    return weather::writeKeepingSections(path, prmHeaderLines(prmTitle(Code)),
                                         weather::unownedSections(path, {"*GENERAL"}));
}

Status Station::writeCLIHeaderFile(const ProgramState &state)
{
    const QString path = cliPath(state);
    return weather::writeKeepingSections(path, cliHeaderLines(cliTitle(*this)),
                                         weather::unownedSections(path, {}));
}

// The failures up to the final write leave the station file as it is, but the fields already read
// keep the imported values.
Status Station::ImportCLIFile(const QString &path, const ProgramState &state)
{
    std::vector<std::string> lines;
    const Status read = platform::readTextLines(path, lines);
    if (!read)
        return read;
    auto find = [&](std::string_view header, size_t from = 0) -> long {
        for (size_t i = from; i < lines.size(); ++i)
            if (weather::headerMatches(lines[i], header))
                return static_cast<long>(i);
        return -1;
    };
    // The monthly table comes with one of two header lines; this decides which of them is searched
    // for further down.
    const bool newTable = find("@  MTH  SAMN") >= 0;
    if (const long t = find("*CLIMATE"); t >= 0) {
        const std::string &l = lines[static_cast<size_t>(t)];
        const size_t colon = l.find(':');
        // "*CLIMATE : Field 7" gives "Field 7"; without a colon, the eight characters of the
        // marker are skipped.
        SiteName = QString::fromLatin1(platform::fixed::trimmed(
            colon == std::string::npos ? l.substr(8) : l.substr(colon + 1), ControlsAndBlank));
    }
    if (const long t = find("@ INSI"); t >= 0 && static_cast<size_t>(t) + 1 < lines.size()) {
        const std::string &l = lines[static_cast<size_t>(t) + 1];
        // Start column (from 1) and width match what cliHeaderLines writes: 7 to 15 latitude, 16
        // to 24 longitude, 25 to 30 elevation, then fields of six.
        weather::FieldToReal(Latitude, l, 7, 9);
        weather::FieldToReal(Longitude, l, 16, 9);
        weather::FieldToReal(Elevation, l, 25, 6);
        weather::FieldToReal(TAV, l, 31, 6);
        weather::FieldToReal(AMP, l, 37, 6);
        weather::FieldToReal(SRAY, l, 43, 6);
        weather::FieldToReal(TMXY, l, 49, 6);
        weather::FieldToReal(TMNY, l, 55, 6);
        weather::FieldToReal(RAIY, l, 61, 7);
    }
    if (const long t = find("@START"); t >= 0 && static_cast<size_t>(t) + 1 < lines.size()) {
        const std::string &l = lines[static_cast<size_t>(t) + 1];
        std::uint16_t first = 0;
        std::int32_t count = 0;
        weather::FieldToWord(first, l, 1, 6);
        weather::FieldToInt(count, l, 7, 6);
        const int year = platform::completeYear(first);
        // Dates are written as year and day of four and three digits, from the first day of the
        // date serials on: an earlier year, or one of three digits, would be read back as
        // another.
        if (count > 0 && year > 0 &&
            (year > 9999 || weather::YearDayToDate(static_cast<std::uint16_t>(year), 1) <= 0))
            return Status::failure(
                QStringLiteral("START %1 is not a year the station file can hold.").arg(first),
                path, static_cast<int>(t) + 2, 1);
        // START 9990 with DURN 10 ends in 9999 and passes; DURN 11 is refused. The limit also
        // keeps the casts to 16 bits below from cutting a year. The position reported is the
        // values line counted from 1, two more than the header's index, and the column where DURN
        // begins.
        if (count > 0 && year > 0 && year + count - 1 > 9999)
            return Status::failure(
                QStringLiteral("DURN %1 takes the period past the year 9999.").arg(count), path,
                static_cast<int>(t) + 2, 7);
        if (year > 0 && count > 0) {
            // START 1980 with DURN 10 becomes day 1 of 1980 to day 365 of 1989; the end is day 365
            // in a leap year too.
            const int last = year + count - 1;
            Observed.setRange(weather::YearDayToDate(static_cast<std::uint16_t>(year), 1),
                              weather::YearDayToDate(static_cast<std::uint16_t>(last), 365));
            Observed.YearCount = count;
        }
        // Columns 13 to 24 hold ANGA and ANGB, which are not read here, so both members keep their
        // values.
        weather::FieldToReal(REFHT, l, 25, 6);
        weather::FieldToReal(WNDHT, l, 31, 6);
    }
    // The station file holds these in columns read as blank-separated values: a value that
    // fills its column runs into the one before it, a wider one shifts the fields after it, and
    // either leaves a file that no longer reads, so the import stops instead.
    {
        const long insi = find("@ INSI");
        const long start = find("@START");
        const struct {
            const char *name;
            double value;
            int width, decimals;
            long marker;
            int column;
        } written[] = {{"LAT", Latitude, 9, 3, insi, 7},    {"LONG", Longitude, 9, 3, insi, 16},
                       {"ELEV", Elevation, 6, 0, insi, 25}, {"TAV", TAV, 6, 1, insi, 31},
                       {"AMP", AMP, 6, 1, insi, 37},        {"REFHT", REFHT, 6, 1, start, 25},
                       {"WNDHT", WNDHT, 6, 1, start, 31}};
        // Formatted with width 0, a value shows its own length, and it must be shorter than the
        // column to leave a separating blank: an elevation of 12345 fits the six characters,
        // 123456 does not. A marker of -1 means that the value did not come from this file, and it
        // is not checked.
        for (const auto &w : written)
            if (w.marker >= 0 &&
                weather::fixed(w.value, 0, w.decimals).size() >= static_cast<size_t>(w.width))
                return Status::failure(
                    QStringLiteral("%1 does not fit the station file's column of %2 characters.")
                        .arg(QString::fromLatin1(w.name))
                        .arg(w.width),
                    path, static_cast<int>(w.marker) + 2, w.column);
    }
    // Collected before the write at the end replaces the file. *AVERAGES is named beside *GENERAL
    // because it is built anew below.
    const QByteArray kept = weather::unownedSections(prmPath(state), {"*GENERAL", "*AVERAGES"});
    std::vector<std::string> out = prmHeaderLines(prmTitle(Code));
    const long monthly = find("*MONTHLY AVERAGES");
    if (monthly >= 0) {
        const long table = find(newTable ? "@  MTH  SAMN" : "@MONTH  SAMN", monthly);
        if (table >= 0) {
            static const char *const names[8] = {"SRad", "TMax", "TMin", "Rain",
                                                 "RNum", "SunH", "Amth", "Bmth"};
            static const char *const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
            double v[8][12];
            for (int m = 0; m < 12; ++m) {
                // The twelve month lines are expected directly under the table header, and a file
                // that ends early supplies empty lines instead of an index past the end.
                const size_t li = static_cast<size_t>(table) + 1 + static_cast<size_t>(m);
                const std::string l = li < lines.size() ? lines[li] : std::string();
                for (int k = 0; k < 8; ++k)
                    weather::FieldToReal(v[k][m], l, 7 + 6 * k, 6);
            }
            out.emplace_back("*AVERAGES");
            std::string head = "@ Mean";
            for (const char *m : months)
                head += weather::rightAligned(m, 8);
            out.push_back(head);
            // The table is turned round: the climate file has a line per month, the station file a
            // line per variable. Six characters of name and twelve columns of eight match the
            // heading. The first six variables get two decimals, Amth and Bmth three, and a value
            // not above the missing code is written as that code.
            for (int k = 0; k < 8; ++k) {
                std::string row = weather::rightAligned(names[k], 6);
                for (int m = 0; m < 12; ++m)
                    row += v[k][m] > state.Met.MissingCode
                               ? weather::fixed(v[k][m], 8, k < 6 ? 2 : 3)
                               : weather::fixed(state.Met.MissingCode, 8, 0);
                out.push_back(row);
            }
            out.emplace_back();
        }
    }
    return weather::writeKeepingSections(prmPath(state), out, kept);
}

} // namespace skyrel
