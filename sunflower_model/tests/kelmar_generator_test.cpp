// The weather generator: its random numbers, its parameters and a century of generated days.
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/driver.h"
#include "sunflower_model/core/generator.h"
#include "sunflower_model/core/stop.h"

#include "platform/fixed_format.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

using namespace kelmar;
using namespace platform::fixed;

namespace
{

// February keeps 28 days here even though the generated century has leap years; the tests use this
// table only to turn wet days per month into a daily chance.
const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A climate file: *CLIMATE, *WGEN PARAMETERS with the given RNUM and RTOT per month, and
// *MONTHLY AVERAGES.
std::vector<std::string> climateFile(const double *rnum, const double *rtot)
{
    const double samn[12] = {8, 11, 15, 19, 22, 25, 26, 23, 18, 13, 9, 7};
    const double xamn[12] = {9, 11, 14, 17, 21, 27, 31, 30, 26, 19, 13, 9};
    const double namn[12] = {-1, 0, 2, 4, 7, 11, 14, 14, 11, 7, 2, 0};
    std::vector<std::string> l = {"*CLIMATE : Test",
                                  "@ INSI      LAT     LONG",
                                  "  TEST   40.500   -4.250",
                                  "",
                                  "*WGEN PARAMETERS",
                                  "@  MTH  SDMN  SDSD  SWMN  SWSD  XDMN  XDSD  XWMN  XWSD  NAMN"
                                  "  NASD ALPHA  RTOT   PDW  RNUM"};
    for (int m = 0; m < 12; ++m) {
        // The chance that a day is wet: January's 7 wet days in 31 give 0.226, and its PDW is
        // three quarters of that, 0.169.
        const double pw = rnum[m] / monthDays[m];
        // The order must match the header names above, since the values are told apart by position
        // alone.
        const double v[14] = {samn[m] * 1.1, samn[m] * 0.2, samn[m] * 0.6, samn[m] * 0.3,
                              xamn[m] + 1,   3.0,           xamn[m] - 2,   2.8,
                              namn[m],       2.6,           0.45,          rtot[m],
                              0.75 * pw,     rnum[m]};
        std::string line = fmtInt(m + 1, 6);
        // After the six-column month, each value takes a blank and five columns, so value k starts
        // in column 8 + 6k: SDMN in 8, RTOT (k = 11) in 74. PDW gets a third decimal because it is
        // a small fraction.
        for (int k = 0; k < 14; ++k)
            line += " " + fmtFixed(v[k], 5, k == 12 ? 3 : 2);
        l.push_back(line);
    }
    l.insert(l.end(), {"", "*MONTHLY AVERAGES", "@  MTH  SAMN  XAMN  NAMN  RTOT  RNUM"});
    for (int m = 0; m < 12; ++m)
        l.push_back(fmtInt(m + 1, 6) + " " + fmtFixed(samn[m], 5, 1) + " " +
                    fmtFixed(xamn[m], 5, 1) + " " + fmtFixed(namn[m], 5, 1) + " " +
                    fmtFixed(rtot[m], 5, 1) + " " + fmtFixed(rnum[m], 5, 1));
    return l;
}

const double smoothRnum[12] = {7, 7, 6, 8, 8, 5, 2, 2, 5, 8, 8, 8};
const double smoothRtot[12] = {40, 38, 30, 48, 50, 30, 12, 10, 28, 50, 55, 52};

TEST(KelmarGenerator, UniformRandomSequence)
{
    // Each draw must advance these seeds for the next, so the four values hold only in this order.
    // The tolerance is half a unit of the sixth decimal, the precision of the expected values.
    std::array<int, 4> seeds = {2510, 7692, 2456, 3765};
    const double expected[4] = {0.971088, 0.748565, 0.751595, 0.772486};
    for (double e : expected)
        EXPECT_NEAR(generator::UniformRandom(seeds), e, 5e-7);
}

TEST(KelmarGenerator, ValuesThatOverflowTheTablesStopWithTheMonthsLine)
{
    // Fields that read, yet give tables that are not finite numbers: January's rain per wet
    // day (line 7 of *WGEN, line 22 of *MONTHLY) and March's radiation doubled in its
    // correction (line 9).
    const struct {
        // Line and column count from 1. A double ends near 1.8E308, so 1E300 / 1E-99 = 1E399
        // becomes infinite although both fields are readable numbers. In the first case the 0.169
        // between them rewrites January's PDW unchanged.
        const char *name;
        int line, column;
        const char *text;
        bool wgen;
    } cases[] = {
        {"1E300 mm on 1E-99 days, *WGEN", 7, 74, "1E300 0.169 1E-99", true},
        {"SDMN 1E308, *WGEN", 9, 8, "1E308", true},
        {"1E300 mm on 1E-99 days, *MONTHLY", 22, 26, "1E300 1E-99", false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("TEST.CLI");
    for (const auto &c : cases) {
        // A new copy for each case keeps one case's damage out of the next.
        auto lines = climateFile(smoothRnum, smoothRtot);
        std::string &l = lines[static_cast<size_t>(c.line - 1)];
        // Overwrites exactly as many characters as it inserts, so the later fields keep their
        // columns.
        l.replace(static_cast<size_t>(c.column - 1), std::strlen(c.text), c.text);
        ASSERT_TRUE(platform::writeTextLines(path, lines));
        GeneratorState g;
        Weather w;
        try {
            if (c.wgen)
                generator::WGENIN(path, "TEST.CLI", g, w);
            else
                generator::SIMMIN(path, "TEST.CLI", g, w);
            // Reached only when the reader did not stop; it records the failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const StopError &e) {
            EXPECT_EQ(e.stop().key, c.wgen ? "WGENIN" : "SIMMIN") << c.name;
            EXPECT_EQ(e.stop().number, FileLayer::BadValue) << c.name;
            EXPECT_EQ(e.stop().file, "TEST.CLI") << c.name;
            EXPECT_EQ(e.stop().line, c.line) << c.name;
        }
    }
}

TEST(KelmarGenerator, MonthlyAveragesDeriveTheParameters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TEST.CLI");
    // The file also holds a *WGEN table with other values, such as 8.80 for January's SDMN against
    // the derived 8.89, so figures copied from that section would fail below.
    ASSERT_TRUE(platform::writeTextLines(path, climateFile(smoothRnum, smoothRtot)));
    GeneratorState g;
    Weather w;
    generator::SIMMIN(path, "TEST.CLI", g, w);
    EXPECT_DOUBLE_EQ(w.latitude, 40.5);
    // By hand (python, the Part's formulas with sqrt(a^2 + b^2) as the amplitude):
    //   pw = [rnum[m]/md[m]]; pdw = 0.75 pw; pww = 1 - (1 - pw) pdw / pw
    //   beta = max(-2.16 + 1.83 rtot/rnum, 0.01); alpha = clamp(rtot/rnum/beta, 0.01, 0.998)
    //   a = sum(y_j cos th_j)/6, b = sum(y_j sin th_j)/6, th_j = (j - 0.5) 0.5235984
    //   R = 23.87 mean(samn); d = |410 - 3.21 lat - 0.35 R|; RD = (R + W d) 0.04189 ...
    // gives for January: SDMN 8.890688, SWMN 2.877875, SDSD 2.807214, XDMN 8.863104,
    // XWSD 5.276960, NASD 5.33, BETA 8.297143, ALPHA 0.688705, PWW 0.419355, PDW 0.169355.
    const double expected[] = {8.890688, 2.807214, 2.877875};
    // The first index of X is the parameter and the second the month, from 0. The parameters
    // follow the *WGEN columns, except that BETA stands at 11 and PWW at 13, where the file has
    // RTOT and RNUM.
    EXPECT_NEAR(g.X[0][0], expected[0], 1e-5);
    EXPECT_NEAR(g.X[1][0], expected[1], 1e-5);
    EXPECT_NEAR(g.X[2][0], expected[2], 1e-5);
    EXPECT_NEAR(g.X[4][0], 8.863104, 1e-5);
    EXPECT_NEAR(g.X[7][0], 5.276960, 1e-5);
    EXPECT_NEAR(g.X[9][0], 5.33, 1e-9);
    // January has 40 / 7 = 5.714 mm per wet day, so BETA is -2.16 + 1.83 * 5.714 = 8.297 and ALPHA
    // is 5.714 / 8.297 = 0.689, inside its limits.
    EXPECT_NEAR(g.X[10][0], 0.688705, 1e-6);
    EXPECT_NEAR(g.X[11][0], 8.297143, 1e-6);
    EXPECT_NEAR(g.X[12][0], 0.169355, 1e-6);
    EXPECT_NEAR(g.X[13][0], 0.419355, 1e-6);
}

// Tallies by calendar month, January at 0, and counts of days that break a rule; the century test
// expects those counts to be 0.
struct Century {
    std::array<int, 12> days{}, wetDays{};
    int tminAboveTmax = 0, sradOutside = 0, lightWetDays = 0;
};

// Generates `years` years day by day from the climate file with WTHER "W".
Century generate(const std::vector<std::string> &climate, int years)
{
    QTemporaryDir dir;
    platform::writeTextLines(dir.filePath("TEST.CLI"), climate);
    // One state serves every day, so what the generator keeps in it carries over from one day to
    // the next.
    State s;
    s.controls.WTHER = 'W';
    s.controls.RSEED = 0;
    s.id.weatherFileName = "TEST.CLI";
    s.id.weatherFolder = dir.path().toStdString();
    s.controls.SDATE = 1950001;
    Century c;
    // Dates are year * 1000 + day of year: for 100 years the loop runs from 1950001 through
    // 2049365 and ends at 2050001.
    for (s.currentDate = s.controls.SDATE; s.currentDate < (1950 + years) * 1000;
         s.currentDate = dates::AddDays(s.currentDate, 1)) {
        generator::WGEN(s);
        int year, day;
        dates::SplitYearDay(s.currentDate, year, day);
        std::string name;
        int dom = 0;
        dates::DayToMonthDay(day, year, name, dom);
        int month = 0;
        // Turns the month name back into an index from 0, while monthName counts from 1; this
        // relies on both date functions spelling the months alike.
        while (dates::monthName(month + 1) != name)
            ++month;
        c.days[static_cast<size_t>(month)] += 1;
        if (s.dayWeather.RAIN > 0)
            c.wetDays[static_cast<size_t>(month)] += 1;
        if (s.dayWeather.RAIN > 0 && s.dayWeather.RAIN < 0.1)
            ++c.lightWetDays;
        if (s.dayWeather.TMIN > s.dayWeather.TMAX)
            ++c.tminAboveTmax;
        // Must follow WGEN, which supplies the latitude. Radiation has to lie between a fifth of
        // the clear-sky value and the whole of it, with 1e-9 allowed for rounding.
        const double rc = generator::clearSkyRadiation(day, s.dayWeather.latitude);
        if (s.dayWeather.SRAD < 0.2 * rc - 1e-9 || s.dayWeather.SRAD > rc + 1e-9)
            ++c.sradOutside;
    }
    return c;
}

TEST(KelmarGenerator, ACenturyKeepsTheClimate)
{
    const Century c = generate(climateFile(smoothRnum, smoothRtot), 100);
    for (size_t m = 0; m < 12; ++m) {
        // Divides by the days really generated, leap days included. January expects 7 / 31 =
        // 0.226, so 0.176 to 0.276 passes.
        const double fraction = double(c.wetDays[m]) / c.days[m];
        EXPECT_NEAR(fraction, smoothRnum[m] / monthDays[m], 0.05) << "month " << m + 1;
    }
    EXPECT_EQ(c.tminAboveTmax, 0);
    EXPECT_EQ(c.sradOutside, 0);
    EXPECT_EQ(c.lightWetDays, 0);
    // A month with no wet days whose neighbours have none either stays dry.
    double rnum[12], rtot[12];
    std::copy(smoothRnum, smoothRnum + 12, rnum);
    std::copy(smoothRtot, smoothRtot + 12, rtot);
    // Indexes from 0: June, July and August. Only July has dry months on both sides, so only July
    // is checked.
    for (int m : {5, 6, 7})
        rnum[m] = rtot[m] = 0;
    const Century dry = generate(climateFile(rnum, rtot), 10);
    EXPECT_EQ(dry.wetDays[6], 0);
}

TEST(KelmarGenerator, SeedsRestartOnlyWhereTheRuleSays)
{
    QTemporaryDir dir;
    platform::writeTextLines(dir.filePath("TEST.CLI"), climateFile(smoothRnum, smoothRtot));
    // Generates the first day of a season from a new state and returns its TMAX as a fingerprint
    // of the random sequence: an equal value shows that the given seeds were replaced by the
    // restart seeds.
    auto firstDay = [&](char mode, int season, int run, int seed, std::array<int, 4> seeds) {
        State s;
        s.controls.WTHER = 'W';
        s.controls.RSEED = seed;
        s.id.weatherFileName = "TEST.CLI";
        s.id.weatherFolder = dir.path().toStdString();
        s.controls.SDATE = s.currentDate = 2026100;
        s.run.runMode = mode;
        s.run.seasonCounter = season;
        s.run.runNumber = run;
        s.generator.seeds = seeds;
        generator::WGEN(s);
        return s.dayWeather.TMAX;
    };
    const std::array<int, 4> other = {11, 22, 33, 44};
    const std::array<int, 4> restart = {2510, 7692, 2456, 3765};
    // The reference starts from the restart seeds themselves, so it is the same whether or not
    // WGEN resets them.
    const double fresh = firstDay('A', 1, 1, 0, restart);
    EXPECT_DOUBLE_EQ(firstDay('A', 1, 7, -5, other), fresh);   // RSEED <= 0 uses 2510
    EXPECT_DOUBLE_EQ(firstDay('N', 1, 3, 2510, other), fresh); // season 1 restarts
    EXPECT_NE(firstDay('N', 2, 3, 2510, other), fresh);        // season 2 continues
    EXPECT_DOUBLE_EQ(firstDay('Q', 3, 1, 2510, other), fresh); // run 1 restarts
    EXPECT_NE(firstDay('Q', 1, 2, 2510, other), fresh);        // later runs continue
}

TEST(KelmarGenerator, SameSeedSameWaterFile)
{
    testsupport::TempSuite suite{"Genotype/SUKAV045.SPE", "Sunflower/DEMO2601.SUA",
                                 "Sunflower/KELMAR.INP", "Weather/Climate/DEMO.CLI"};
    const QString folder = suite.file("Sunflower");
    const QString previous = QDir::currentPath();
    // The input file and its weather folder are given as relative paths, so the run depends on the
    // current folder; it is process-wide and is put back at the end.
    QDir::setCurrent(folder);
    std::vector<std::string> input;
    ASSERT_TRUE(platform::readTextLines(folder + "/KELMAR.INP", input));
    // The name is padded to twelve characters so that the folder still starts at column 29; the
    // next replacement then takes the rest of the line.
    input[11].replace(15, 12, "DEMO.CLI    ");
    input[11].replace(28, input[11].size() - 28, "..\\Weather\\Climate\\");
    input[16][19] = 'W';
    ASSERT_TRUE(platform::writeTextLines(folder + "/GEN.INP", input));
    QByteArray first;
    for (int k = 0; k < 2; ++k) {
        // Without this, a run that wrote nothing would leave the first run's file to be compared
        // with itself.
        QFile::remove(folder + "/DEMO2601.SUW");
        std::ostringstream out;
        // An empty input stream gives end of file at once, so a prompt cannot hold up the test.
        std::istringstream in;
        const RunResult r = runModel({"GEN.INP", "I", "A", "1"}, Console{&out, &in});
        ASSERT_FALSE(r.stop) << r.stop->key << r.stop->number << r.stop->detail;
        QFile f(folder + "/DEMO2601.SUW");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The first run's bytes are the reference, and the second run must repeat them exactly.
        if (k == 0)
            first = f.readAll();
        else
            EXPECT_EQ(f.readAll(), first);
    }
    QDir::setCurrent(previous);
}

} // namespace
