// The programs that read daily weather files (the Fourier estimator, the crop model's stand-in,
// the sunflower model and the climate-phase program) all read through the weather core's reader.
// One table of data lines shows that each still reads the values it read and refuses what it
// refused, each in its own words.
#include "climate_phase_years/core/inputs.h"
#include "crop_model_stand_in/core/weather.h"
#include "fourier_generator/core/weatherfile.h"
#include "platform/text_io.h"
#include "platform/years.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/state.h"
#include "sunflower_model/core/stop.h"
#include "sunflower_model/core/weather.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// The day before the case's line (line 6) and the case's line (line 7), which is day 5 of 2026
// unless the case is about its date.
QString writeWeather(const QTemporaryDir &dir, const std::string &caseLine)
{
    const QString path = dir.filePath(QStringLiteral("TEST2601.WTH"));
    const std::vector<std::string> lines = {
        "*WEATHER DATA : Test",
        "",
        "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
        "  TEST   40.000   -4.000   600  15.0  20.0   2.0   2.0",
        "@DATE  SRAD  TMAX  TMIN  RAIN  DEWP  WIND   PAR  EVAP  RHUM",
        "26004  10.0  20.0   5.0   0.0",
        caseLine,
    };
    EXPECT_TRUE(platform::writeTextLines(path, lines));
    return path;
}

std::string valuesText(double srad, double tmax, double tmin, double rain)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%g %g %g %g", srad, tmax, tmin, rain);
    return buffer;
}

// What each program made of the file: the SRAD, TMAX, TMIN and RAIN it uses for day 5, or its
// refusal.
std::string fourier(const QString &path)
{
    wxgen::weatherfile::DailyFile file;
    std::string error;
    if (!wxgen::weatherfile::read(path, file, error))
        return error;
    if (file.records.size() != 2)
        return "records: " + std::to_string(file.records.size());
    const auto &r = file.records[1];
    return valuesText(r.srad, r.tmax, r.tmin, r.rain);
}

std::string standIn(const QString &path)
{
    standin::Weather weather;
    const platform::Status st = weather.readFile(path);
    if (!st)
        return "line " + std::to_string(st.line) + ", column " + std::to_string(st.column) + ": " +
               st.message.toStdString();
    const standin::WeatherDay d = weather.day(QDate(2026, 1, 5));
    return (d.measured ? "" : "fixed ") + valuesText(d.srad, d.tmax, d.tmin, d.rain);
}

std::string sunflower(const QTemporaryDir &dir)
{
    kelmar::State s;
    s.id.weatherFolder = dir.path().toStdString();
    s.id.weatherFileName = "TEST2601.WTH";
    s.controls.WTHER = 'M';
    s.controls.SDATE = 2026004;
    s.currentDate = s.controls.SDATE;
    try {
        for (int day = 0; day < 2; ++day) {
            kelmar::dates::SplitYearDay(s.currentDate, s.currentYear, s.dayOfYear);
            kelmar::dailyweather::supplyDailyWeather(s);
            s.currentDate = kelmar::dates::AddDays(s.currentDate, 1);
        }
    } catch (const kelmar::StopError &e) {
        const kelmar::Stop &stop = e.stop();
        return stop.key + std::to_string(stop.number) + " line " + std::to_string(stop.line) +
               (stop.detail.empty() ? "" : ": " + stop.detail);
    }
    return valuesText(s.dayWeather.SRAD, s.dayWeather.TMAX, s.dayWeather.TMIN, s.dayWeather.RAIN);
}

std::string climatePhase(const QString &path)
{
    olbrek::DailyFile file;
    if (const std::optional<olbrek::Fault> f = olbrek::readDailyWeather(path, file))
        return "line " + std::to_string(f->notice.where.line) + ", column " +
               std::to_string(f->notice.where.column) + ": " +
               f->notice.where.message.toStdString();
    if (file.values.size() != 2)
        return "days: " + std::to_string(file.values.size());
    const olbrek::DailyValues &v = file.values[1];
    return valuesText(v[0], v[1], v[2], v[3]);
}

class DailyWeatherReaders : public ::testing::Test
{
protected:
    const platform::ReferenceYearScope referenceYear{2026};
};

TEST_F(DailyWeatherReaders, ReadTheSameLinesAsTheyDidEachRefusingInItsOwnWords)
{
    const struct {
        const char *name;
        const char *line;
        const char *fourier;
        const char *standIn;
        const char *sunflower;
        const char *climatePhase;
    } cases[] = {
        {"values", "26005  12.5  25.0  10.5   1.5", "12.5 25 10.5 1.5", "12.5 25 10.5 1.5",
         "12.5 25 10.5 1.5", "12.5 25 10.5 1.5"},
        // A blank field is missing to the estimator and the fixed climate's 16 degrees to the
        // stand-in (day 5), which says so; the sunflower model cannot run the day without it,
        // and stops, as the climate-phase program does.
        {"blank tmin", "26005  12.5  25.0         1.5", "12.5 25 -99 1.5", "12.5 25 16 1.5",
         "IPWTH 5003 line 7: Field TMIN, columns 19-23: the field is blank",
         "line 7, column 19: line 7, column 19 (TMIN): the row holds fewer values than its header "
         "names; the row was not read."},
        // A line that ends before RAIN has lost it: each says it was cut short, none takes the
        // day as dry or as missing its rain. -99 is a value the line gives.
        {"cut before rain, -99 tmin", "26005  12.5  25.0   -99",
         "TEST2601.WTH, line 7, column 25: the line is cut short before RAIN in columns 25-29.",
         "line 7, column 25: RAIN: the line is cut short.",
         "IPWTH 5003 line 7: Field RAIN, columns 25-29: the line is cut short before it",
         "line 7, column 25: line 7, column 25 (RAIN): the line is cut short; the row was not "
         "read."},
        // The sunflower model reads its fixed fields whole: a remark is a line that begins with
        // "!", and a "!" in a field is no number.
        {"remark after the values", "26005  12.5  25.0  10.5   1.5 ! dry", "12.5 25 10.5 1.5",
         "12.5 25 10.5 1.5",
         "IPWTH 5003 line 7: Field DEWP, columns 31-35: \"! dry\" is not a number",
         "12.5 25 10.5 1.5"},
        // A column none of them uses is not read, so its text refuses nothing.
        {"text in an unused column", "26005  12.5  25.0  10.5   1.5                         n/a",
         "12.5 25 10.5 1.5", "12.5 25 10.5 1.5", "12.5 25 10.5 1.5", "12.5 25 10.5 1.5"},
        {"unreadable TMAX", "26005  12.5  2x.0  10.5   1.5",
         "TEST2601.WTH, line 7, column 13: a number was expected for TMAX in columns 13-17.",
         "line 7, column 13: TMAX: \"2x.0\" is not a number.",
         "IPWTH 5003 line 7: Field TMAX, columns 13-17: \" 2x.0\" is not a number",
         "line 7, column 13: TMAX \"2x.0\" is not a number."},
        // A line that ends inside TMAX: each says it was cut short, none reads "25" as TMAX.
        {"cut inside TMAX", "26005  12.5  25",
         "TEST2601.WTH, line 7, column 13: the line is cut short inside TMAX in columns 13-17.",
         "line 7, column 13: TMAX: the line is cut short.",
         "IPWTH 5003 line 7: Field TMAX, columns 13-17: the line is cut short",
         "line 7, column 13: line 7, column 13 (TMAX): the line is cut short; the row was not "
         "read."},
        {"date not a number", "2600x  12.5  25.0  10.5   1.5",
         "TEST2601.WTH, line 7, column 1: a date (YYDDD) was expected in columns 1-5.",
         "line 7, column 1: Expected a date (yyddd or yyyyddd) in columns 1-5.",
         "IPWTH 5003 line 7: Field DATE, columns 1-5: \"2600x\" is not a number",
         "line 7, column 1: The date of this line is not a number."},
        // The estimator's months know no leap year; the stand-in's calendar does, and so does
        // the sunflower model when the day is to be supplied.
        {"day 366 of a common year", "26366  12.5  25.0  10.5   1.5", "12.5 25 10.5 1.5",
         "line 7, column 1: 366 is not a valid day of the year.",
         "IPWTH 5005 line 7: Field DATE, columns 1-5: 26366 is not a day of a year (YYDDD)",
         "line 7, column 1: The date of this line is not a day of a year."},
        {"day 367", "26367  12.5  25.0  10.5   1.5",
         "TEST2601.WTH, line 7, column 3: the day of year 367 is outside 1-366.",
         "line 7, column 1: 367 is not a valid day of the year.",
         "IPWTH 5005 line 7: Field DATE, columns 1-5: 26367 is not a day of a year (YYDDD)",
         "line 7, column 1: The date of this line is not a day of a year."},
        // Another section: the end of the stand-in's days, a line without a date to the
        // estimator, a stop to the sunflower model.
        {"another section", "*OTHER DATA",
         "TEST2601.WTH, line 7, column 1: a date (YYDDD) was expected in columns 1-5.",
         "fixed 20 28 16 4", "IPWTH -1 line 7",
         "line 7, column 1: The date of this line is not a number."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = writeWeather(dir, c.line);
        EXPECT_EQ(fourier(path), c.fourier);
        EXPECT_EQ(standIn(path), c.standIn);
        EXPECT_EQ(sunflower(dir), c.sunflower);
        EXPECT_EQ(climatePhase(path), c.climatePhase);
    }
}

// The sunflower model reads the first 80 columns of a line: a line blank there is passed over
// whatever stands after them.
TEST_F(DailyWeatherReaders, SunflowerModelPassesOverALineBlankInItsFirst80Columns)
{
    QTemporaryDir dir;
    writeWeather(dir, std::string(80, ' ') + "x\n26005  12.5  25.0  10.5   1.5");
    EXPECT_EQ(sunflower(dir), "12.5 25 10.5 1.5");
}

} // namespace
