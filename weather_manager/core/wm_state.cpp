/*
 * Supplies the defaults, folder layout, log, clock, number check and serial dates the weather core
 * works with. The option tables and default flags are plain arrays in the order of the Option
 * enum, and the limit records stand in the order LimitIndex points into. forSuite() derives the
 * folders from one suite folder, and databasePath() builds on them unless a database file is
 * named. The log takes its times from now(), so a clock fixed by setClockForTests() also fixes the
 * log's stamps.
 */
#include "weather_manager/core/wm_state.h"

#include "platform/numbers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace skyrel
{

namespace
{
// Entry i belongs to Option value i here and in OptionTexts; moving an entry without the enum
// gives one option another one's name.
const char *const OptionValueNames[OptionCount] = {
    "Fill Miss",      "Fill Flagged",    "Fill Periods", "Write Flags",
    "BackupCliFiles", "OverwritePrompt", "Estimate Rad", "Fill Short",
    "High Frequency", "Generate SRAD",   "Yearly Files"};
const char *const OptionTexts[OptionCount] = {"Fill missing data",
                                              "Fill Flagged data",
                                              "Fill missing periods",
                                              "Write data flags",
                                              "Backup Climate files",
                                              "Prompt on overwrite of DB",
                                              "Estimate missing radiation from sunshine duration",
                                              "Fill short (<= 7 days) with 10-day running mean",
                                              "Estimate High Frequency Parameters if missing",
                                              "Estimate missing radiation from temperature",
                                              "Output single year weather files"};

// Invalid until a test sets it, which now() takes to mean the system clock; setting an invalid
// QDateTime goes back to that.
QDateTime g_fixedClock;
} // namespace

const char *optionValueName(int option)
{
    // The index is not checked: it must lie from 0 to OptionCount - 1.
    return OptionValueNames[option];
}

const char *optionText(int option)
{
    return OptionTexts[option];
}

std::array<bool, OptionCount> defaultOptionFlags()
{
    // In enum order, so FillFlagged, WriteFlags, BackupCliFiles and OverwritePrompt start off and
    // the others on.
    return {true, false, true, false, false, false, true, true, true, true, true};
}

const ImportLimits &builtInImportLimits()
{
    // The order is fixed by LimitIndex: its first entry, for RAIN, is 4 and so means the fifth
    // record here.
    static const ImportLimits limits = {{
        {"DATE", "Date", 1900, 2100, 1},
        {"SRAD", "Total daily solar radiation", 0.5, 85, 70},
        {"TMAX", "Maximum daily air temperature", -30, 40, 20},
        {"TMIN", "Minimum daily air temperature", -40, 30, 20},
        {"RAIN", "Total daily precipitation", 0, 600, 500},
        {"DEWP", "Dew point temperature or vapor pressure", -40, 40, 5},
        {"WIND", "Total daily wind run", 0, 500, 300},
        {"SUNH", "Total daily sunshine hours", 0, 100, 90},
        {" PAR", "Total daily photosynthetic radiation", 5, 85, 70},
        {"TDRY", "Dry bulb air temperature at 9 am", -40, 40, 20},
        {"TWET", "Wet bulb air temperature at 9 am", -40, 40, 20},
        {"EVAP", "Total daily pan evaporation", 0, 15, 15},
        {"RHUM", "Relative humidity", 0, 100, 75},
    }};
    return limits;
}

QString ProgramState::databasePath() const
{
    if (!DatabaseFileName.isEmpty())
        return DatabaseFileName;
    return QDir(DatabaseDir).filePath(QStringLiteral("Skyrel.db"));
}

ProgramState ProgramState::forSuite(const QString &suiteFolder, const QString &programDir)
{
    // DatabaseFileName stays empty, so databasePath() then gives Weather/Skyrel.db under the suite
    // folder. The paths are only composed; no folder is created.
    ProgramState s;
    const QDir suite(suiteFolder);
    s.ProgramDir =
        programDir.isEmpty() ? suite.filePath(QStringLiteral("Tools/Skyrel")) : programDir;
    s.WeatherDir = suite.filePath(QStringLiteral("Weather"));
    s.OldWeatherDir = s.WeatherDir;
    s.ImportDir = s.WeatherDir;
    s.DatabaseDir = s.WeatherDir;
    s.GeneratedWeatherDir = suite.filePath(QStringLiteral("Weather/Generated"));
    s.ClimateDir = suite.filePath(QStringLiteral("Weather/Climate"));
    s.MonthlyDir = suite.filePath(QStringLiteral("Weather/Monthly"));
    return s;
}

void AppLog::start(const QString &programTitle)
{
    // The count restarts even when no path is set, so the next entry is number 1.
    m_count = 0;
    if (m_path.isEmpty())
        return;
    QFile f(m_path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(QStringLiteral("%1 log started %2\r\n")
                    .arg(programTitle, now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                    .toLatin1());
    }
}

void AppLog::write(const QString &line)
{
    // Counted before the path and the open are checked: entries() tells the calls since start(),
    // also when nothing reaches the file.
    ++m_count;
    if (m_path.isEmpty())
        return;
    QFile f(m_path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // Date and line go in through one two-argument arg(), so a "%1" inside the line is kept as
        // text.
        f.write(QStringLiteral("%1  %2  %3\r\n")
                    .arg(m_count, 5)
                    .arg(now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), line)
                    .toLatin1());
    }
}

QDateTime now()
{
    return g_fixedClock.isValid() ? g_fixedClock : QDateTime::currentDateTime();
}

void setClockForTests(const QDateTime &fixed)
{
    g_fixedClock = fixed;
}

} // namespace skyrel

namespace skyrel
{

// Scans blanks, sign, digits, fraction, exponent and blanks in turn, and sets value only when it
// returns 0. "1.5e3" gives 0 and 1500, "12x" gives 3, "abc" gives 1.
int numberErrorPosition(const QString &text, double &value)
{
    const QByteArray b = text.toLatin1();
    int i = 0;
    const int n = b.size();
    while (i < n && b[i] == ' ')
        ++i;
    const int start = i;
    if (i < n && (b[i] == '+' || b[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && b[i] >= '0' && b[i] <= '9')
        ++i, ++digits;
    if (i < n && b[i] == '.') {
        ++i;
        while (i < n && b[i] >= '0' && b[i] <= '9')
            ++i, ++digits;
    }
    // Text that ends before a digit reports its last character, and at least 1: "-" and the empty
    // text both give 1.
    if (digits == 0)
        return i + 1 > n ? std::max(n, 1) : i + 1;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
        ++i;
        if (i < n && (b[i] == '+' || b[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < n && b[i] >= '0' && b[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return i + 1;
    }
    const int end = i;
    while (i < n && b[i] == ' ')
        ++i;
    // Points just behind the number, not at the character that stopped the scan: "12 x" gives 3.
    if (i < n)
        return end + 1;
    // The text was checked above; only a value beyond the double range is still refused.
    const std::optional<double> number =
        platform::parseNumber(std::string_view(b.constData() + start, size_t(end - start)));
    if (!number)
        return start + 1;
    value = *number;
    return 0;
}

QDate serialToDate(int serial)
{
    // Serial 1 is 31 December 1899 and 36526 is 1 January 2000; negative serials go further back.
    return QDate(1899, 12, 30).addDays(serial);
}

QString shortDateText(int serial)
{
    return QLocale().toString(serialToDate(serial), QLocale::ShortFormat);
}

int dateToSerial(const QDate &date)
{
    // An invalid date gives 0, the same serial as 30 December 1899, because daysTo() returns 0 for
    // it.
    return static_cast<int>(QDate(1899, 12, 30).daysTo(date));
}

} // namespace skyrel
