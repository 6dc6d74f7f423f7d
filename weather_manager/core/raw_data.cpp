/*
 * Takes raw weather data from a text, CSV or DBF file through an editable grid to the lines of an
 * intermediate weather file. LoadData leaves row 0 free, and the editing, checking and writing
 * loops start at row 1. What a column means is kept in the grid's headers and props, which
 * findDateColumns reads for checkForImport, constructDateColumn and wdbDataLines alike.
 * checkForImport accepts a complete date column or offers to build one from its parts;
 * constructDateColumn builds it, after which the grid can be checked again and written by
 * writeWdbFile. The units of WEATHER.VAR and the edited import limits are handled beside this
 * path.
 */
#include "weather_manager/core/raw_data.h"

#include "formats/weather/dates.h"
#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"
#include "platform/cp1252.h"
#include "platform/csv.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace skyrel
{

using platform::Status;

namespace
{
const char *const MonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Gives 1 to 12, or 0 for no match, so callers can use the result as a test. Case and outer blanks
// are ignored, but the whole text must be the three-letter name: "mar" gives 3 and "March" gives
// 0.
int monthOfName(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    for (int m = 0; m < 12; ++m)
        if (t == QLatin1String(MonthNames[m]))
            return m + 1;
    return 0;
}

// On text that does not parse, v keeps the value the caller gave it.
bool toNumber(const QString &text, double &v)
{
    const std::optional<double> parsed = platform::parseNumber(text);
    if (parsed)
        v = *parsed;
    return parsed.has_value();
}

// The integer at the start of a text (leading blanks skipped); 0 for none.
long long leadingInteger(const QString &text)
{
    long long v = 0;
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // Reading ends at the first character that is not a digit, so "36526.75" gives 36526. The
    // bound keeps the sum from overflowing: once v reaches 1000000000000 the remaining digits are
    // ignored, which leaves at most thirteen digits.
    for (; i < text.size() && text[i].isDigit() && v < 1000000000000LL; ++i)
        v = v * 10 + text[i].digitValue();
    return v;
}

QString withoutSlashes(QString text)
{
    return text.remove(QLatin1Char('/'));
}

} // namespace

// Files that do not exist are passed over, and it is an error only when none is left. Everything
// is read into a local grid that replaces the caller's at the very end, so a failed or refused
// load leaves the caller's grid as it was.
Status LoadData(const QStringList &files, weather::RawGrid &grid, Host &host,
                platform::Feedback *feedback)
{
    QStringList present;
    for (const QString &f : files)
        if (QFileInfo(f).isFile())
            present << f;
    if (present.isEmpty())
        return Status::failure(QStringLiteral("Unable to locate the previously edited file ") +
                               (files.isEmpty() ? QString() : files.front()));
    // The first existing file decides the format for the whole list: with A.CSV followed by B.TXT,
    // both are read as delimited files.
    const QString ext = QFileInfo(present.front()).suffix().toUpper();
    weather::RawGrid loaded;
    // The fresh grid's two rows are taken out again so that the loaders start with no rows at all.
    // The higher row goes first, because removing row 0 would shift the other one down.
    loaded.reset(2, 1);
    loaded.deleteRow(1);
    loaded.deleteRow(0);
    Status st;
    for (const QString &f : present) {
        if (ext == QLatin1String("CSV")) {
            st = weather::loadDelimitedFile(f, loaded, feedback);
        } else if (ext == QLatin1String("DBF")) {
            st = weather::LoadADBFFile(f, loaded);
        } else if (ext == QLatin1String("TXT") || ext == QLatin1String("PRN")) {
            st = weather::LoadAnAsciiFile(f, loaded, feedback);
        } else {
            // The question stands inside the loop and is put again for each file of an unknown
            // format. A refusal returns a failure with an empty message and discards the files
            // already read.
            if (!host.askYesNo(QStringLiteral(
                    "This format is not recognized.  Attempt to load it as a text file?")))
                return Status::failure(QString());
            st = weather::LoadAnAsciiFile(f, loaded, feedback);
        }
        if (!st)
            return st;
    }
    // Row 0 is added only after all files are in, ahead of their data. The loops below begin at
    // row 1 and would skip the first data row without it.
    loaded.insertRow(0);
    loaded.resetHeadersAndProperties();
    grid = loaded;
    return Status::success();
}

// ---- Editing ---------------------------------------------------------------------------------

bool isNumericCell(const QString &text, bool monthNames)
{
    // The text is tried as typed and then without slashes, so a date such as 12/31/1999 passes as
    // the number 12311999. This shows only that the cell is numeric; whether it names a real day
    // is decided later by cellSerial. Both callers skip blank cells before asking.
    double v = 0;
    if (toNumber(text, v) || toNumber(withoutSlashes(text), v))
        return true;
    return monthNames && monthOfName(text) > 0;
}

// Cuts the decimals of numbers longer than six characters so that they suit a narrow column:
// 0.1234567 becomes .12346, 3.14159265 becomes 3.1416 and 25.123456 becomes 25.123. Zero, values
// from 100 up and values from -10 down come back unchanged, which lets a long date such as 1998123
// pass through untouched.
QString formatLongCell(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() <= 6)
        return text;
    double v = 0;
    if (!toNumber(withoutSlashes(t), v))
        return text;
    const QLocale c = QLocale::c();
    if ((v > 0 && v < 1) || (v > -1 && v < 0)) {
        QString s = c.toString(v, 'f', 5);
        // Dropping the zero before the point makes room for a fifth decimal within six characters;
        // a minus sign adds a seventh.
        s.replace(QStringLiteral("0."), QStringLiteral("."));
        return s;
    }
    if ((v >= 1 && v < 10) || (v > -10 && v <= -1))
        return c.toString(v, 'f', 4).rightJustified(6);
    if (v >= 10 && v < 100)
        return c.toString(v, 'f', 3).rightJustified(6);
    return text;
}

// Checks and rewrites in a single pass. When it stops at a bad cell, the cells before it have
// already been reformatted and stay so. Month names are accepted only in a DATE column whose unit
// is DateMonthName; anywhere else "JAN" is reported as a problem.
std::optional<CellProblem> scanAndFormat(weather::RawGrid &grid, platform::Feedback *feedback)
{
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString text = grid.cell(r, c);
            if (text.trimmed().isEmpty())
                continue;
            const bool names = grid.headers.value(c) == QLatin1String("DATE") &&
                               grid.props[static_cast<size_t>(c)].unit == weather::DateMonthName;
            if (!isNumericCell(text, names)) {
                if (feedback)
                    feedback->progress(0);
                return CellProblem{
                    r, c,
                    QStringLiteral("There appears to be non-numeric input in the input grid; "
                                   "data is found\rin cell - row ") +
                        QString::number(r) + QStringLiteral(" column ") + QString::number(c) +
                        QStringLiteral(". ") + text + QStringLiteral(" is not a valid number.")};
            }
            grid.setCell(r, c, formatLongCell(text));
        }
        if (feedback && grid.rowCount() > 1)
            feedback->progress(100 * r / (grid.rowCount() - 1));
    }
    return std::nullopt;
}

// Replaces parts of cells, not just whole ones: searching for 99 with the replacement 00 turns
// 1999 into 1900. Both texts are trimmed first, so blanks cannot be searched for, and an empty
// replacement deletes the matches. With an empty search nothing is replaced, yet each cell from
// row 1 on is still trimmed.
void searchAndReplace(weather::RawGrid &grid, const QString &search, const QString &replace,
                      bool ignoreCase, platform::Feedback *feedback)
{
    const QString s = search.trimmed();
    const QString with = replace.trimmed();
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            QString text = grid.cell(r, c).trimmed();
            if (!s.isEmpty())
                text.replace(s, with, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
            grid.setCell(r, c, text);
        }
        if (feedback && grid.rowCount() > 1)
            feedback->progress(100 * r / (grid.rowCount() - 1));
    }
}

// Turns a cell that names a known variable into the header of its column. The column starts with
// unit 0 and the name of the first unit listed for that variable, or an empty name if the list is
// empty. When no name matches, the result is false and the grid is not touched.
bool headerFromCell(weather::RawGrid &grid, int row, int column, const WeatherVarFile &units)
{
    const QString t = grid.cell(row, column).trimmed().toUpper();
    for (int v = 0; v < weather::GridVariableCount; ++v) {
        if (t != QString::fromLatin1(weather::GridVariables[v]).trimmed())
            continue;
        const auto &list = units.units[static_cast<size_t>(v)];
        grid.setHeader(column, QString::fromLatin1(weather::GridVariables[v]), v, 0,
                       list.empty() ? QString() : list.front().name);
        return true;
    }
    return false;
}

// ---- WEATHER.VAR -----------------------------------------------------------------------------

QString findWeatherVar(const QString &programDir, const QString &suiteFolder)
{
    // The order is the precedence: a copy in the program directory is taken before one in the
    // suite folder. An empty result means neither has it, which readWeatherVar reports as a
    // failure.
    for (const QString &folder : {programDir, suiteFolder}) {
        if (folder.isEmpty())
            continue;
        const QString p = platform::findFileCaseInsensitive(folder, QStringLiteral("WEATHER.VAR"));
        if (!p.isEmpty())
            return p;
    }
    return {};
}

Status readWeatherVar(const QString &path, const QString &programDir, WeatherVarFile &out)
{
    // Cleared before the file is looked for, so a failure leaves no units from an earlier read
    // behind.
    out = WeatherVarFile{};
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return Status::failure(
            QStringLiteral("The file WEATHER.VAR could not be found!  Please add it to the "
                           "directory ") +
                QDir::toNativeSeparators(programDir) + QLatin1Char('.'),
            path);
    std::vector<std::string> lines;
    const Status read = platform::readTextLines(path, lines);
    if (!read)
        return read;
    readWeatherVar(lines, out);
    return Status::success();
}

namespace
{
// A field of WEATHER.VAR without the blanks around it, as QString::trimmed() leaves it: the bytes
// that Windows-1252 maps to a white-space character (tab to carriage return, space, no-break
// space) are cut before the text is converted.
QString unitField(std::string_view bytes)
{
    static constexpr std::string_view Cp1252Blanks = "\t\n\v\f\r \xA0";
    return platform::fromCp1252(platform::fixed::trimmedView(bytes, Cp1252Blanks));
}
} // namespace

void readWeatherVar(const std::vector<std::string> &lines, WeatherVarFile &out)
{
    out = WeatherVarFile{};
    int current = -1;
    for (const std::string &line : lines) {
        // A "*" line ends the section that was open and may start another. A name that matches no
        // variable leaves current at -1, and the lines under it are skipped. The closed mark is
        // set only here, so a last section with no "*" line after it stays unmarked although its
        // units are kept.
        if (!line.empty() && line[0] == '*') {
            if (current >= 0)
                out.closed[static_cast<size_t>(current)] = true;
            current = -1;
            // The name after the "*", compared where it lies.
            const std::string_view name = std::string_view(line).substr(1);
            for (int v = 0; v < weather::GridVariableCount; ++v)
                if (weather::headerMatches(name, weather::GridVariables[v]))
                    current = v;
            continue;
        }
        // A line of blanks, tabs and carriage returns alone holds no unit.
        if (current < 0 || line.empty() || line[0] == '!' ||
            line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        auto field = [&](int from, int to) {
            const std::string_view f = platform::fixed::columns(line, from, to);
            return f.empty() ? QString() : unitField(f);
        };
        auto &list = out.units[static_cast<size_t>(current)];
        if (list.empty())
            list.reserve(14);
        // The first fourteen units of a variable are kept and further ones are dropped without an
        // error. A section that appears twice goes on filling the same list.
        if (list.size() < 14)
            list.push_back({field(1, 10), field(13, 58), field(63, 70), field(72, 79)});
    }
}

// ---- Import command --------------------------------------------------------------------------

DateColumns findDateColumns(const weather::RawGrid &grid)
{
    // If two DATE columns have the same unit, the one further right wins. A DATE column whose unit
    // is not one of the listed parts counts as a complete date. Callers take a negative index to
    // mean that the part was not found.
    DateColumns d;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.headers.value(c) != QLatin1String("DATE"))
            continue;
        switch (grid.props[static_cast<size_t>(c)].unit) {
        case weather::DateYY:
            d.yy = c;
            break;
        case weather::DateYYYY:
            d.yyyy = c;
            break;
        case weather::DateMonth:
        case weather::DateMonthName:
            d.month = c;
            break;
        case weather::DateDayOfYear:
            d.dayOfYear = c;
            break;
        case weather::DateDayOfMonth:
            d.day = c;
            break;
        default:
            d.complete = c;
        }
    }
    return d;
}

// Converts one date cell to its serial day number according to the unit of its column. Text that
// is no date gives nullopt, as do the units for single parts such as a month, which end in the
// default case.
std::optional<int> cellSerial(const QString &text, int code)
{
    const QString t = text.trimmed();
    bool ok = false;
    switch (code) {
    case weather::DateYYDDD:
    case weather::DateYYYYDDD: {
        int v = t.toInt(&ok);
        if (!ok || v <= 0)
            return std::nullopt;
        v = platform::completeYearDay(v);
        // The last three digits are the day of the year: 1998123 splits into year 1998 and day
        // 123, and 1998366 is refused because 1998 is not a leap year.
        const int y = v / 1000, d = v % 1000;
        // The weather file's date field holds four digits of year.
        if (y < 1 || y > 9999 || d < 1 ||
            d > (weather::isLeapYear(static_cast<std::uint16_t>(y)) ? 366 : 365))
            return std::nullopt;
        return weather::YearDayToDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(d));
    }
    case weather::DateSerial: {
        const std::optional<double> serial = platform::parseNumber(t);
        ok = serial.has_value();
        const double v = serial.value_or(0);
        // Only days the weather file can hold: years 100 to 9999 (a year below 100 would read
        // back as a two-digit year).
        static const int first = dateToSerial(QDate(100, 1, 1));
        static const int last = dateToSerial(QDate(9999, 12, 31));
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too. The upper bound is last + 1 because a serial may carry a time of day:
        // 36526.75 is accepted and floored to 36526.
        if (!ok || !(v >= first && v < last + 1.0))
            return std::nullopt;
        return static_cast<int>(std::floor(v));
    }
    case weather::DateShort:
    case weather::DateShort2:
    case weather::DateDMY:
    case weather::DateDMY2: {
        QDate date;
        // This comparison relies on the order of the unit codes: of the four that reach this
        // point, the two DMY codes must be numbered above the two short ones.
        if (code >= weather::DateDMY) {
            date = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
        } else {
            // The short format comes from the user's locale, so the same text can name a different
            // day, or none, under other regional settings.
            const QString format = QLocale().dateFormat(QLocale::ShortFormat);
            date = QLocale().toDate(t, format);
            // A two-digit year in the user's format follows the suite's rule.
            if (date.isValid() && !format.contains(QStringLiteral("yyyy")))
                date = QDate(platform::completeYear(date.year() % 100), date.month(), date.day());
        }
        return date.isValid() ? std::optional<int>(dateToSerial(date)) : std::nullopt;
    }
    case weather::DateYYYYMMDD: {
        // A piece that is not a number becomes 0, which QDate does not accept as a year, month or
        // day. The length is tested as well, since the pieces alone would accept 19980101 with
        // further characters after it.
        const QDate date(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
        return t.size() == 8 && date.isValid() ? std::optional<int>(dateToSerial(date))
                                               : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// The check changes the grid as it goes: month names become numbers and empty rows are deleted,
// and this stays so even if a later step fails. Ready comes with the date column and
// ConstructQuery with a question for the user. Other results keep the initial kind and carry a
// message, with the row and column where a single cell is at fault.
ImportCheck checkForImport(weather::RawGrid &grid, platform::Feedback *feedback)
{
    ImportCheck result;
    // 1. Month names become numbers; every cell must be a number.
    for (int r = 1; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const bool names = grid.headers.value(c) == QLatin1String("DATE") &&
                               grid.props[static_cast<size_t>(c)].unit == weather::DateMonthName;
            if (names) {
                // Converted before the numeric test, which can then refuse names in all columns
                // alike. A name that is not recognized stays as typed and is reported just below.
                if (const int m = monthOfName(grid.cell(r, c)))
                    grid.setCell(r, c, QString::number(m));
            }
            const QString text = grid.cell(r, c);
            if (!text.trimmed().isEmpty() && !isNumericCell(text, false)) {
                result.message =
                    QStringLiteral("There appears to be non-numeric input in the input grid; "
                                   "data is found\rin cell - row ") +
                    QString::number(r) + QStringLiteral(" column ") + QString::number(c) +
                    QStringLiteral(". ") + text + QStringLiteral(" is not a valid number.");
                result.row = r;
                result.column = c;
                return result;
            }
        }
    }
    // 2. Empty rows go, except row 1.
    for (int r = grid.rowCount() - 1; r >= 2; --r) {
        // Rows are visited from the bottom up, so a deletion does not move those still to come.
        // The cells are not trimmed here, so a row holding nothing but blanks is kept.
        bool empty = true;
        for (int c = 0; c < grid.columnCount() && empty; ++c)
            empty = grid.cell(r, c).isEmpty();
        if (empty)
            grid.deleteRow(r);
    }
    const DateColumns d = findDateColumns(grid);
    if (d.complete >= 0) {
        const int col = d.complete;
        const int code = grid.props[static_cast<size_t>(col)].unit;
        // One comparable number per row for the search for duplicates, indexed by grid row. Rows
        // without a date are skipped and keep 0.
        std::vector<long long> keys(static_cast<size_t>(grid.rowCount()), 0);
        for (int r = 1; r < grid.rowCount(); ++r) {
            const QString text = grid.cell(r, col).trimmed();
            if (text.isEmpty())
                continue;
            QString keyText = text;
            if (code == weather::DateYYDDD || code == weather::DateYYYYDDD) {
                int year = 0, day = 0;
                // The two forms are split differently. A YYDDD value is taken apart as a number,
                // 98123 giving year 98 and day 123, so missing leading zeros do no harm. A YYYYDDD
                // value is cut by position and needs all four year digits in place.
                if (code == weather::DateYYDDD) {
                    const long long v = leadingInteger(withoutSlashes(text));
                    year = static_cast<int>(v / 1000);
                    day = static_cast<int>(v % 1000);
                } else {
                    year = text.left(4).toInt();
                    day = text.mid(4, 3).toInt();
                }
                // Tested ahead of the general check so that this common slip gets its own message
                // instead of the plain "not a valid date".
                if (day == 366 && !weather::isLeapYear(static_cast<std::uint16_t>(year))) {
                    result.message = QStringLiteral("An invalid date exists (Day 366 in a "
                                                    "non-leap year).\rPlease correct.");
                    result.row = r;
                    result.column = col;
                    return result;
                }
                // A four-digit-year date is written to the weather file as typed, so it must
                // be a whole year and day ("204.0" would make a file that no longer reads) that
                // fits the file's seven date columns ("00529160" reads as another day or none);
                // either kind must name a day the file can hold.
                const bool fits = code == weather::DateYYYYDDD
                                      ? text.size() <= 7 && cellSerial(text, code).has_value()
                                      : year >= 0 && year < 10000 &&
                                            cellSerial(QString::number(year * 1000 + day), code);
                if (!fits) {
                    result.message =
                        QStringLiteral("'") + text + QStringLiteral("' is not a valid date");
                    result.row = r;
                    result.column = col;
                    return result;
                }
            } else if (code == weather::DateSerial) {
                // A serial keeps its typed text as the key. Since leadingInteger stops at the
                // decimal point, 36526.25 and 36526.75 count as the same day.
                if (!cellSerial(text, code)) {
                    result.message =
                        QStringLiteral("'") + text + QStringLiteral("' is not a valid date");
                    result.row = r;
                    result.column = col;
                    return result;
                }
            } else {
                const std::optional<int> serial = cellSerial(text, code);
                if (!serial) {
                    result.message =
                        QStringLiteral("'") + text + QStringLiteral("' is not a valid date");
                    result.row = r;
                    result.column = col;
                    return result;
                }
                // Other forms are compared by serial, not by their text: with the slashes merely
                // removed, 1/21/1999 and 12/1/1999 would both become 1211999 and look like
                // duplicates.
                keyText = QString::number(*serial);
            }
            keys[static_cast<size_t>(r)] = leadingInteger(withoutSlashes(keyText));
            // Each row is compared with all rows above it, so the dates need not be sorted, but
            // the work grows with the square of the row count. The later row of a pair is the one
            // reported as the place of the error.
            for (int e = 1; e < r; ++e) {
                if (keys[static_cast<size_t>(e)] == keys[static_cast<size_t>(r)]) {
                    result.message =
                        QStringLiteral("A duplicate date entry exists in the input grid; \rline ") +
                        QString::number(r) + QStringLiteral(" and line ") + QString::number(e) +
                        QStringLiteral(" are the same. Please correct.");
                    result.row = r;
                    result.column = col;
                    return result;
                }
            }
            if (feedback && grid.rowCount() > 1 && r % 500 == 0)
                feedback->progress(100 * r / (grid.rowCount() - 1));
        }
        // Without one dated row the import would write a weather file with no days, which
        // nothing can read.
        bool anyDate = false;
        for (int r = 1; r < grid.rowCount() && !anyDate; ++r)
            anyDate = !grid.cell(r, col).trimmed().isEmpty();
        if (!anyDate) {
            result.message = QStringLiteral("The date column holds no dates; there is nothing "
                                            "to write to a database.");
            result.column = col;
            return result;
        }
        result.kind = ImportCheck::Ready;
        result.dateColumn = col;
        return result;
    }
    // Reached only without a complete date column. The names were turned into numbers in step 1,
    // so the unit has to follow; left as it was, the column would still be described as holding
    // names.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.headers.value(c) == QLatin1String("DATE") &&
            grid.props[static_cast<size_t>(c)].unit == weather::DateMonthName)
            grid.props[static_cast<size_t>(c)].unit = weather::DateMonth;
    auto n = [](int c) { return QString::number(c + 1); };
    // A four-digit year is preferred over a two-digit one, and below, a day of the year over month
    // and day. constructDateColumn chooses in the same order, so the columns named in the question
    // are the ones it combines.
    const int year = d.yyyy >= 0 ? d.yyyy : d.yy;
    if (year >= 0 && d.dayOfYear >= 0) {
        result.kind = ImportCheck::ConstructQuery;
        result.message = QStringLiteral("Construct a new date column combining columns ") +
                         n(year) + QStringLiteral(" and ") + n(d.dayOfYear) + QLatin1Char('?');
        return result;
    }
    if (year >= 0 && d.month >= 0 && d.day >= 0) {
        result.kind = ImportCheck::ConstructQuery;
        result.message = QStringLiteral("Construct a new date column combining columns ") +
                         n(year) + QStringLiteral(" and ") + n(d.month) + QStringLiteral(" and ") +
                         n(d.day) + QLatin1Char('?');
        return result;
    }
    result.message = QStringLiteral("There is an unspecified problem in the dates in the grid.\r"
                                    "The data file can not be written to a database.");
    return result;
}

Status constructDateColumn(weather::RawGrid &grid, QString &message)
{
    // The message is filled only when serial dates were built from month and day. After joining a
    // year and a day of the year it stays empty, although the call succeeded.
    message.clear();
    const DateColumns d = findDateColumns(grid);
    const bool four = d.yyyy >= 0;
    const int year = four ? d.yyyy : d.yy;
    const bool byDayOfYear = year >= 0 && d.dayOfYear >= 0;
    if (year < 0 || (!byDayOfYear && (d.month < 0 || d.day < 0)))
        return Status::failure(QStringLiteral("There is an unspecified problem in the dates in "
                                              "the grid.\rThe data file can not be written to a "
                                              "database."));
    // All new values are worked out here before the grid is touched. A row without a year keeps an
    // empty entry and gets no date.
    std::vector<QString> values(static_cast<size_t>(grid.rowCount()));
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString y = grid.cell(r, year).trimmed();
        if (y.isEmpty())
            continue;
        if (byDayOfYear) {
            const QString doy = grid.cell(r, d.dayOfYear).trimmed();
            double v = 0;
            // A day past any whole number's range is no day: its text is kept as it stands, as
            // an unreadable one is, and the import's date check names its line.
            const bool whole =
                numberErrorPosition(doy, v) == 0 && v > -2147483649.0 && v < 2147483648.0;
            // The day is padded to three digits because later code takes the last three as the
            // day: year 1998 and day 5 give 1998005, where plain joining would give 19985.
            values[static_cast<size_t>(r)] =
                y + (whole ? QString::number(static_cast<int>(v)).rightJustified(3, '0') : doy);
            continue;
        }
        // Month and day checked before anything changes: the grid stays as it was on a bad row.
        bool okY = false, okM = false, okD = false;
        int yv = y.toInt(&okY);
        const int mv = grid.cell(r, d.month).trimmed().toInt(&okM);
        const int dv = grid.cell(r, d.day).trimmed().toInt(&okD);
        if (!four)
            yv = platform::completeYear(yv);
        const QDate date(yv, mv, dv);
        // A failed toInt leaves 0, so the three ok marks are tested beside the date itself. The
        // last condition keeps the year within the sixteen bits that the weather date functions
        // are given.
        if (!okY || !okM || !okD || !date.isValid() || yv > 65535)
            return Status::failure(
                QStringLiteral("An invalid date exists in the input grid in "
                               "line ") +
                    QString::number(r) + QStringLiteral(". Please correct.\rEConvertError: '") + y +
                    QLatin1Char('-') + grid.cell(r, d.month).trimmed() + QLatin1Char('-') +
                    grid.cell(r, d.day).trimmed() + QStringLiteral("' is not a valid date"),
                QString(), r, 1);
        values[static_cast<size_t>(r)] = QString::number(dateToSerial(date));
    }
    const int code =
        byDayOfYear ? (four ? weather::DateYYYYDDD : weather::DateYYDDD) : weather::DateSerial;
    std::vector<int> parts = {year};
    if (byDayOfYear)
        parts.push_back(d.dayOfYear);
    else
        parts.insert(parts.end(), {d.month, d.day});
    grid.insertColumnAtStart();
    grid.setHeader(0, QStringLiteral("DATE"), 0, code, QString());
    // The indexes in parts were taken before the insertion, which moved the old columns one place
    // to the right. Their headers are cleared so that the new column 0 takes over as the date.
    for (int p : parts)
        grid.clearHeader(p + 1);
    for (int r = 1; r < grid.rowCount(); ++r)
        if (!values[static_cast<size_t>(r)].isEmpty())
            grid.setCell(r, 0, values[static_cast<size_t>(r)]);
    if (!byDayOfYear)
        message = four ? QStringLiteral("A new encoded date column (the number of days that have "
                                        "passed since 12/30/1899) has been added to the grid.\r"
                                        "Please import the grid into Skyrel now.")
                       : QStringLiteral("A new encoded date column (the number of days since "
                                        "12/30/1899) has been added to the grid.\rPlease import "
                                        "the grid into Skyrel now.");
    return Status::success();
}

// ---- Intermediate weather file ---------------------------------------------------------------

std::vector<std::string> wdbHeaderLines(const QString &codeText, int year,
                                        const weather::RawGrid &grid)
{
    // The site, position and period lines are constants. Only the code and year in the first line,
    // the creation note and the column headings depend on the call or the grid.
    const QDateTime stamp = now();
    const QLocale locale;
    std::vector<std::string> out = {
        "$WEATHER: " + codeText.toLatin1().toStdString() + std::to_string(year),
        "",
        "*GENERAL",
        "@Latitude Longitud  Elev Zone    TAV  TAMP REFHT WNDHT SITE",
        weather::fixed(36.1, 9, 3) + weather::fixed(-95.9, 9, 3) + weather::fixed(300, 6, 0) + " " +
            weather::rightAligned("Am", 4) + " " + weather::fixed(0, 6, 1) +
            weather::fixed(-99, 6, 1) + weather::fixed(-99, 6, 1) + weather::fixed(-99, 6, 1) +
            " New_Location",
        "@WYR  WFIRST   WLAST",
        weather::rightAligned("0", 4) + weather::rightAligned("1980000", 8) +
            weather::rightAligned("2000365", 8),
    };
    for (const char *s : {"@PEOPLE", "@ADDRESS", "@METHODS", "@INSTRUMENTS", "@PROBLEMS",
                          "@PUBLICATIONS", "@DISTRIBUTION"}) {
        out.emplace_back(s);
        out.emplace_back();
    }
    out.emplace_back("@NOTES");
    out.push_back("Created on day " +
                  locale.toString(stamp.date(), QLocale::ShortFormat).toLatin1().toStdString() +
                  " at " +
                  locale.toString(stamp.time(), QLocale::LongFormat).toLatin1().toStdString());
    out.emplace_back();
    out.emplace_back("*DAILY DATA");
    // The heading is seven characters wide, like the date in wdbDataLines, and each variable adds
    // six. Both functions skip the same columns, those headed DATE or not at all, and they must go
    // on doing so or the headings will no longer stand over their values.
    std::string header = "@  DATE";
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString h = grid.headers.value(c);
        if (h.trimmed().isEmpty() || h == QLatin1String("DATE"))
            continue;
        header += weather::rightAligned(h.trimmed().toLatin1().toStdString(), 6);
    }
    out.push_back(header);
    return out;
}

Status wdbDataLines(const weather::RawGrid &grid, std::vector<std::string> &lines)
{
    // The dates are those the import check read: the complete date column, whatever other
    // columns (year, day and month parts) are headed DATE too.
    const int dateColumn = findDateColumns(grid).complete;
    if (dateColumn < 0)
        return Status::failure(QStringLiteral("The grid has no date column."));
    const int code = grid.props[static_cast<size_t>(dateColumn)].unit;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString dateText = grid.cell(r, dateColumn).trimmed();
        if (dateText.isEmpty())
            continue;
        std::string date;
        // A date in this form is copied as typed, relying on checkForImport having limited it to a
        // valid one of at most seven characters. The other forms go through the serial number and
        // are written as year and day of year.
        if (code == weather::DateYYYYDDD) {
            date = dateText.toLatin1().toStdString();
        } else {
            const std::optional<int> serial = cellSerial(dateText, code);
            if (!serial)
                return Status::failure(QStringLiteral("'") + dateText +
                                           QStringLiteral("' is not a valid date"),
                                       QString(), r, dateColumn + 1);
            date = std::to_string(weather::DateToYYYYDDD(*serial));
        }
        std::string line = weather::rightAligned(date, 7);
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QString h = grid.headers.value(c);
            if (h.trimmed().isEmpty() || h == QLatin1String("DATE"))
                continue;
            const weather::ColumnProperty &p = grid.props[static_cast<size_t>(c)];
            double v = -99;
            // Unreadable cells and values of -99 or less all become -99, the file's mark for no
            // value. The conversion below leaves that mark alone and otherwise adds the offset
            // before multiplying: 50 with offset -32 and multiplier 0.5 gives 9. In a converted
            // column, values from -99 up to -98 also end as -99.
            if (!toNumber(grid.cell(r, c), v) || v <= -99)
                v = -99;
            if (p.multiplier != 1.0 || p.offset != 0.0)
                v = v > -98 ? (v + p.offset) * p.multiplier : -99;
            // The number is fitted to five characters and set in a field of six, which leaves a
            // blank between neighbouring values.
            line += weather::rightAligned(weather::fitted(v, 5, 1), 6);
        }
        lines.push_back(line);
    }
    return Status::success();
}

Status writeWdbFile(const QString &path, const QString &codeText, const weather::RawGrid &grid)
{
    // All lines are prepared before the file is opened for writing, so a bad date returns without
    // touching an existing file. The failure is built anew to add the path while keeping its row
    // and column.
    std::vector<std::string> lines = wdbHeaderLines(codeText, now().date().year(), grid);
    const Status st = wdbDataLines(grid, lines);
    if (!st)
        return Status::failure(st.message, path, st.line, st.column);
    return platform::writeTextLines(path, lines);
}

// ---- Import limits ---------------------------------------------------------------------------

std::optional<CellProblem> applyLimitsGrid(const std::vector<std::array<QString, 3>> &rows,
                                           ImportLimits &limits)
{
    // Changes go into a copy that is handed over only after the last cell has been read, so one
    // bad entry leaves all the limits as they were. Rows past LimitCount are ignored, and limits
    // without a row keep their present values.
    ImportLimits next = limits;
    for (int r = 0; r < static_cast<int>(rows.size()) && r < LimitCount; ++r) {
        double values[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            // The result is 0 for a readable number and otherwise the position of the offending
            // character, which goes into the message. The cell itself is reported counting from 1,
            // so the first cell of the second row is row 2, column 1.
            const int bad = numberErrorPosition(rows[static_cast<size_t>(r)][c], values[c]);
            if (bad)
                return CellProblem{r + 1, c + 1,
                                   QStringLiteral("Error at position: ") + QString::number(bad)};
        }
        next[static_cast<size_t>(r)].VarMin = values[0];
        next[static_cast<size_t>(r)].VarMax = values[1];
        next[static_cast<size_t>(r)].VarDelt = values[2];
    }
    limits = next;
    return std::nullopt;
}

} // namespace skyrel
