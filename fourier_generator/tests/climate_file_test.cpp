/*
 * Checks the text form of a climate file: how single numbers are squeezed into fixed-width
 * columns, which line holds which table, and whether reading undoes writing. sample() supplies one
 * set of parameters, and the layout, round-trip and refusal tests all start from write(sample()).
 * The refusal test damages copies of those lines, so the positions it expects in ReadError depend
 * on the layout that the test before it pins down.
 */
#include "fourier_generator/core/climate_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace wxgen::climatefile;

TEST(FittedTest, TooWideValuesLoseDecimalsNotTheirColumns)
{
    // The order of sacrifices matters. -0.25 with three decimals needs six characters, so in five
    // it gives up its leading zero and keeps all decimals, while 0.900 fits and keeps its zero.
    // -12.34 has no zero to drop and loses a decimal. 1500 with a point would need five
    // characters, so in four the point goes. 123456 does not fit in five even without decimals and
    // turns into asterisks.
    struct Case {
        double value;
        int width, decimals;
        bool point;
        const char *text;
    } cases[] = {
        {-33.45, 6, 3, false, "-33.45"},   // latitude south of 10 S
        {-118.25, 7, 3, false, "-118.25"}, // longitude west of 100 W
        {1500, 4, 0, true, "1500"},        // elevation above 999 m
        {10, 4, 0, true, " 10."},          // elevation with its point
        {-12.34, 5, 2, false, "-12.3"},    // a daily TMIN mean below -9.99
        {-0.25, 5, 3, false, "-.250"},
        {0.9, 5, 3, false, "0.900"},
        {41.8, 6, 3, false, "41.800"},
        {123456, 5, 2, false, "*****"},
        {std::numeric_limits<double>::quiet_NaN(), 5, 3, false, "  NaN"},
        {-std::numeric_limits<double>::infinity(), 5, 3, false, " -INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitted(c.value, c.width, c.decimals, c.point), c.text) << c.value;
}

namespace
{
Parameters sample()
{
    Parameters p;
    p.code = "DEMV";
    p.lat = -33.45;
    p.lon = -118.25;
    p.elev = 1500;
    for (int m = 0; m < 12; ++m) {
        // The first eight columns run from 0.10 to 0.45 and the last two from 3.5 to 14.5, all
        // short enough to be written without rounding.
        for (int k = 0; k < 10; ++k)
            p.precipitation[std::size_t(m)][std::size_t(k)] = k < 8 ? 0.1 + 0.05 * k : 3.5 + m;
        for (int k = 0; k < 12; ++k)
            p.additional[std::size_t(m)][std::size_t(k)] = k < 9 ? -12.5 + m + k : -0.25;
        // The last three harmonics are zero in every month, so the end of a row shows whether all
        // 31 columns are written.
        for (int k = 0; k < 31; ++k)
            for (int v = 0; v < 3; ++v)
                p.harmonics[std::size_t(v)][std::size_t(m)][std::size_t(k)] = k < 28 ? 1.25 : 0;
    }
    for (int d = 0; d < 365; ++d)
        for (int k = 0; k < 6; ++k) {
            p.means[std::size_t(d)][std::size_t(k)] = -15.0 + d * 0.1 + k;
            p.sds[std::size_t(d)][std::size_t(k)] = 0.5 + k;
        }
    return p;
}
} // namespace

TEST(ClimateFileTest, EightHundredFifteenLinesWithExactTitles)
{
    // A table takes a title, a column line, its rows and one line before the next title: 15 lines
    // for 12 months, 368 for 365 days. Hence the titles at 5, 20, 35, 403, 771 and 801, and the
    // last row at 814. Adding a line anywhere shifts every later index here and in the refusal
    // test.
    const std::vector<std::string> lines = write(sample());
    ASSERT_EQ(lines.size(), 815u);
    // Titles are padded with blanks to 80 characters. The subtraction is unsigned, so t must not
    // be longer than that.
    auto title = [](const std::string &t) { return t + std::string(80 - t.size(), ' '); };
    EXPECT_EQ(lines[0], title("*CLIMATE:DEMV"));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], title("@ STAT      LAT     LONG  ELEV"));
    EXPECT_EQ(lines[3], "  DEMV   -33.45  -118.25  1500");
    EXPECT_EQ(lines[5], title("*PRECIPITATION PARAMETERS"));
    EXPECT_EQ(lines[6], title("@ MTH    P0   P01   P11  P001  P011  P101  P111 MEALP  MEB1  MEB2"));
    EXPECT_EQ(lines[7], "    1 0.100 0.150 0.200 0.250 0.300 0.350 0.400 0.450   3.50   3.50");
    EXPECT_EQ(lines[20], title("*ADDITIONAL VARIABLE PARAMETERS"));
    EXPECT_EQ(lines[22].substr(0, 17), "    1 -12.5 -11.5");
    // Five characters of month number and nine fields of six end at 59; skipping one blank, 60 is
    // where the tenth value starts.
    EXPECT_EQ(lines[22].substr(60), "-.250 -.250 -.250");
    EXPECT_EQ(lines[35], title("*DAILY MEANS"));
    EXPECT_EQ(lines[36], title("@ DAY TMAXD TMAXW TMIND TMINW SRADD SRADW"));
    EXPECT_EQ(lines[37].substr(0, 11), "    1 -15.0");
    EXPECT_EQ(lines[403], title("*DAILY SDS"));
    EXPECT_EQ(lines[771], title("*SPEC TMAX PARAMETERS"));
    EXPECT_EQ(lines[772], title("@ MTH SPECTMAX"));
    // 5 + 31 * 6 = 191, and the 31st value starts at 5 + 30 * 6 = 185.
    EXPECT_EQ(lines[773].size(), 191u);
    EXPECT_EQ(lines[773].substr(185), "  0.00");
    EXPECT_EQ(lines[801], title("*SPEC RAD PARAMETERS"));
    EXPECT_EQ(lines[814].substr(0, 11), "   12  1.25");
}

TEST(ClimateFileTest, EveryFieldReadsBack)
{
    const Parameters p = sample();
    Parameters back;
    ReadError error;
    ASSERT_TRUE(read(write(p), back, error)) << error.line << ": " << error.message;
    EXPECT_EQ(back.code, "DEMV");
    EXPECT_DOUBLE_EQ(back.lat, -33.45);
    EXPECT_DOUBLE_EQ(back.lon, -118.25);
    EXPECT_DOUBLE_EQ(back.elev, 1500);
    for (int m = 0; m < 12; ++m) {
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(back.precipitation[std::size_t(m)][std::size_t(k)],
                        p.precipitation[std::size_t(m)][std::size_t(k)], 1e-9);
        // Half a unit of the first decimal is 0.05; the extra 0.001 absorbs floating-point error.
        // The tighter 1e-9 is for values whose written decimals hold them completely.
        for (int k = 0; k < 12; ++k)
            EXPECT_NEAR(back.additional[std::size_t(m)][std::size_t(k)],
                        p.additional[std::size_t(m)][std::size_t(k)], 0.051);
        EXPECT_EQ(back.harmonics[2][std::size_t(m)][30], 0.0);
    }
    for (int d = 0; d < 365; ++d)
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(back.means[std::size_t(d)][std::size_t(k)],
                        p.means[std::size_t(d)][std::size_t(k)], 0.051);
            EXPECT_NEAR(back.sds[std::size_t(d)][std::size_t(k)],
                        p.sds[std::size_t(d)][std::size_t(k)], 1e-9);
        }
}

TEST(ClimateFileTest, AsterisksMissingTablesAndRowNumbersAreRefused)
{
    std::vector<std::string> lines = write(sample());
    Parameters back;
    ReadError error;
    std::vector<std::string> stars = lines;
    stars[9].replace(6, 5, "*****");
    EXPECT_FALSE(read(stars, back, error));
    EXPECT_EQ(error.line, 10);
    EXPECT_EQ(error.column, 7);
    std::vector<std::string> renumbered = lines;
    // Index 40 is the row of day 4. Its values stay valid, so only the row number 9 can cause the
    // refusal.
    renumbered[40].replace(2, 3, "  9");
    EXPECT_FALSE(read(renumbered, back, error));
    EXPECT_EQ(error.line, 41);
    // Keeps the first spectral table up to month 7 (index 779), so the file stops in the middle of
    // a table.
    std::vector<std::string> cut(lines.begin(), lines.begin() + 780);
    EXPECT_FALSE(read(cut, back, error));
    // A file that ends on the title of the standard deviations: the rows are missing after the
    // last line, which is the line named, not one further on.
    const auto sds = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
        return l.compare(0, 10, "*DAILY SDS") == 0;
    });
    // Must stop the test when the title is absent, since sds + 1 would then step past the end.
    ASSERT_NE(sds, lines.end());
    std::vector<std::string> endsOnTitle(lines.begin(), sds + 1);
    EXPECT_FALSE(read(endsOnTitle, back, error));
    EXPECT_EQ(error.line, int(endsOnTitle.size()) + 1);
    EXPECT_NE(error.message.find("the file ends"), std::string::npos);
}
