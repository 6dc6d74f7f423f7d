// Routines of the sunflower model checked against hand calculations and the documented layouts.
#include "sunflower_model/core/crop.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/errors.h"
#include "sunflower_model/core/evapotranspiration.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/output_heads.h"
#include "sunflower_model/core/outputs.h"
#include "sunflower_model/core/parameters.h"
#include "sunflower_model/core/soil_temperature.h"
#include "sunflower_model/core/weather.h"

#include "platform/fixed_format.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>

using namespace kelmar;

namespace
{

TEST(KelmarDates, CalendarArithmeticOnCompleteYears)
{
    struct Case {
        // Dates are year times 1000 plus day of year. For 2026100 + 400, 265 days remain in 2026,
        // which leaves day 135 of 2027.
        int date, n, expected;
    } add[] = {
        {1982365, 1, 1983001},   {1984365, 1, 1984366}, {1983001, -1, 1982365},
        {1985001, -1, 1984366},  {1999365, 1, 2000001}, {2000365, 1, 2000366},
        {2100365, 1, 2101001}, // 2100 is no leap year
        {2026100, 400, 2027135},
    };
    for (const auto &c : add)
        EXPECT_EQ(dates::AddDays(c.date, c.n), c.expected) << c.date << " + " << c.n;
    // Five days to the end of 1982 and five more make 10. Swapping the arguments changes the sign
    // and nothing else.
    EXPECT_EQ(dates::DaysBetween(1982360, 1983005), 10);
    EXPECT_EQ(dates::DaysBetween(1983005, 1982360), -10);
    EXPECT_EQ(dates::DaysBetween(1982100, 1982200), 100);
    // Across 2000 (a leap year): 1999-12-31 to 2000-12-31 is 366 days.
    EXPECT_EQ(dates::DaysBetween(1999365, 2000366), 366);
    // In a leap year February ends on day 31 + 29 = 60.
    EXPECT_EQ(dates::MonthEndDay(1984, 2), 60);
    EXPECT_EQ(dates::MonthEndDay(1984, 1), 31);
    // January and February take 59 days in 1983, and the middle of March is its 16th day: 59 + 16
    // = 75.
    EXPECT_EQ(dates::MonthMidDay(1983, 3), 75);
    int year = 1982, month = 11;
    // Year and month are changed in place. November plus three is month 14, which wraps to month 2
    // and carries one year.
    dates::ShiftMonth(year, month, 3);
    EXPECT_EQ(year, 1983);
    EXPECT_EQ(month, 2);
    // Just the month is reset; the year is still 1983 from the call above, so stepping back from
    // January must give December 1982.
    month = 1;
    dates::ShiftMonth(year, month, -1);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 1982);
    std::string name;
    int day = 0;
    // The same day 60 falls on either side of the month end: 60 - 31 = 29 February in 1984, but 60
    // - 59 = 1 March in 1983.
    dates::DayToMonthDay(60, 1984, name, day);
    EXPECT_EQ(name, "FEB");
    EXPECT_EQ(day, 29);
    dates::DayToMonthDay(60, 1983, name, day);
    EXPECT_EQ(name, "MAR");
    EXPECT_EQ(day, 1);
    const double x[] = {0, 10}, y[] = {0, 1};
    // The y table comes before the x table. Outside the table the end segment is extended, not
    // held flat: with slope 0.1, x = 20 gives 2 and x = -10 gives -1.
    EXPECT_DOUBLE_EQ(dates::InterpolateTable(y, x, 20, 2), 2);
    EXPECT_DOUBLE_EQ(dates::InterpolateTable(y, x, -10, 2), -1);
}

TEST(KelmarDates, FileDatesAreCompletedAndWrittenBack)
{
    // Two-digit years are completed relative to a reference year, so it is pinned for the
    // expectations below.
    const platform::ReferenceYearScope referenceYear(2026);
    EXPECT_EQ(dates::completeDate(99200), 1999200);
    EXPECT_EQ(dates::completeDate(26150), 2026150);
    EXPECT_EQ(dates::completeDate(150), 2000150);  // 00150
    EXPECT_EQ(dates::completeDayOrDate(150), 150); // a day of year stays one
    // The second argument settles the century: 00005 beside the last day of 1999 is 2000005, and
    // not a date a hundred years away.
    EXPECT_EQ(dates::completeNear(5, 1999365), 2000005);
    EXPECT_EQ(dates::completeNear(37100, 2036365), 2037100); // past the pivot of the rule
    // The marker -99 is not a date and has to pass through unchanged.
    EXPECT_EQ(dates::completeDate(-99), -99);
    // The result is an integer, so the leading zeros of 00200 are gone and 200 remains.
    EXPECT_EQ(dates::toYYDDD(2000200), 200);
    EXPECT_EQ(dates::toYYDDD(1999200 + 1000), 200); // moved by a year: 00200, not 100200
}

// Gives each test its own folder with a small message file in it. An entry is a key line followed
// by text that runs to the next blank line or to the end of the file.
class ModelErr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a path
        // in a folder that does not exist.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("MODEL.ERR");
        // Key lines hold a six-character key and a number right-aligned in five columns, as in
        // "IPWTH  6000". The last entry has no blank line after it, to cover text ended by the end
        // of the file.
        ASSERT_TRUE(platform::writeTextLines(
            path, {"*MESSAGES", "", "IPWTH     2", "A gap.", "Second line.", "", "IPWTH     3",
                   "Radiation.", "", "IPWTH  6000", "Six thousand.", "", "MISC     -1",
                   "Misc text.", "", "KELMAR    1", "Last entry without blank"}));
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(ModelErr, LooksMessagesUpByKeyAndNumber)
{
    // The cases mark where the key changes: 6000 is still looked up under its own key, while 6001
    // and -1 go to MISC. MISC holds just -1 here, so 6001 falls through to the unknown-error text.
    struct Case {
        const char *name;
        Stop stop;
        const char *expectedStart;
    } cases[] = {
        {"own key, second entry of the key", {"IPWTH ", 3, "A.WTH", 7, "", {}}, "\n Radiation.\n"},
        {"lines up to the blank", {"IPWTH ", 2, "A.WTH", 7, "", {}}, "\n A gap.\n Second line.\n"},
        {"6000 under its own key", {"IPWTH ", 6000, "", 0, "", {}}, "\n Six thousand.\n"},
        {"6001 under MISC", {"IPWTH ", 6001, "", 0, "", {}}, "\n Unknown ERROR."},
        {"-1 under MISC", {"IPWTH ", -1, "", 0, "", {}}, "\n Misc text.\n"},
        {"entry at the end of the file",
         {"KELMAR", 1, "", 0, "", {}},
         "\n Last entry without blank\n"},
        {"unknown number",
         {"IPWTH ", 4, "", 0, "", {}},
         "\n Unknown ERROR.                 Error number:     4\n"},
    };
    for (const auto &c : cases) {
        const std::string text = errorMessageText(c.stop, path);
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // prefix test.
        EXPECT_EQ(text.rfind(c.expectedStart, 0), 0u) << c.name << ": " << text;
        // The prompt, with its bell character, has to follow found and unknown messages alike.
        EXPECT_NE(text.find("\n \a\n Please press < ENTER > key to continue   "),
                  std::string::npos);
    }
    const std::string withFile = errorMessageText({"IPWTH ", 2, "A.WTH", 7, "", {}}, path);
    EXPECT_NE(withFile.find(" File: A.WTH   Line:     7   Error key: IPWTH \n"), std::string::npos);
    const std::string blank = errorMessageText({"IPWTH ", 2, "", 0, "", {}}, path);
    EXPECT_NE(blank.find(" Error key: IPWTH \n"), std::string::npos);
    EXPECT_EQ(blank.find(" File: "), std::string::npos);
    // A missing message file gives a text of its own instead of an exception, so the first error
    // is not hidden by a second one.
    const std::string missing =
        errorMessageText({"IPWTH ", 2, "A.WTH", 7, "", {}}, dir.filePath("NONE.ERR"));
    EXPECT_EQ(missing.rfind(" Could not locate error file:  ", 0), 0u);
    EXPECT_EQ(platform::fixed::upper('q'), 'Q');
    EXPECT_EQ(platform::fixed::upper('7'), '7');
    // A byte beyond ASCII must come back unchanged, whatever its sign as a char.
    EXPECT_EQ(platform::fixed::upper('\xe9'), '\xe9');
}

TEST(KelmarInput, OutputNamesAndCropNames)
{
    // OVERVIEW as the first name selects the fixed .OUT names; another name, as in the second
    // call, becomes the stem of the files.
    const auto fixed = input::outputFileNames("OVERVIEW", "DEMO2601.SUX");
    EXPECT_EQ(fixed[0], "OVERVIEW.OUT");
    EXPECT_EQ(fixed[1], "SUMMARY.OUT");
    EXPECT_EQ(fixed[12], "CHEMICAL.OUT");
    const auto named = input::outputFileNames("DEMO2601", "DEMO2601.SUX");
    const char *expected[] = {"SUO", "SUS", "SUG", "SUC", "SUW", "SUN", "SUP",
                              "SUD", "",    "",    "SUR", "",    "SUH", "SUE"};
    // An empty extension marks a slot without a file. There the whole name must be empty, not
    // "DEMO2601." with nothing after the dot.
    for (size_t k = 0; k < 14; ++k)
        EXPECT_EQ(named[k], *expected[k] ? std::string("DEMO2601.") + expected[k] : "") << k;
    // Crop names are padded to ten characters, which the fixed columns of the run heading rely on.
    EXPECT_EQ(input::cropNameOf("SU"), "SUNFLOWER ");
    EXPECT_EQ(input::cropNameOf("FA"), "FALLOW    ");
}

TEST(KelmarParameters, DefaultFilesByteExact)
{
    const auto species = parameters::defaultSpeciesLines("SU", SpeciesParameters());
    ASSERT_EQ(species.size(), 11u);
    // The two CO2 rows are read as pairs, point by point: the third pair sets 330 against 1.00,
    // and moving one row by a column would shift the whole curve.
    EXPECT_EQ(species[4], "SU OPT   CO2X      0  220  330  440  550  660  770  880  990 9999");
    EXPECT_EQ(species[5], "SU OPT   CO2Y   0.00 0.71 1.00 1.08 1.17 1.25 1.32 1.38 1.43 1.50");
    EXPECT_EQ(species[10], "SU OPT   SDSZ  .0800");
    const auto soil = parameters::defaultSoilNitrogenLines(SoilNitrogenParameters());
    ASSERT_EQ(soil.size(), 38u);
    EXPECT_EQ(soil[26], "DS DMINR        0.8300E-04");
    EXPECT_EQ(soil[27], "DS RTCNR         40.0");
    EXPECT_EQ(soil[29], "DS RE001        0.2000  0.0500  0.0095  0.2000  0.7000  0.1000");
    // Indices 2 to 23, the third to the twenty-fourth line, share one fixed width of 56
    // characters.
    for (int k = 2; k < 24; ++k)
        EXPECT_EQ(soil[static_cast<size_t>(k)].size(), 56u) << k;
}

TEST(KelmarParameters, ReadersKeepDefaultsAndWriteMissingFiles)
{
    QTemporaryDir dir;
    const QString species = dir.filePath("SUKAV045.SPE");
    // Two rows are enough to show both number forms: 1.25 has its own decimal point, 75 has none
    // and takes the implied one.
    ASSERT_TRUE(platform::writeTextLines(species, {"SU OPT   RLWR   1.25", "SU OPT   RWEP    75"}));
    SpeciesParameters p;
    // A value that is neither the default nor in the file, so finding it afterwards shows that the
    // reader left the table alone.
    p.CO2Y[3] = 9; // the tables keep their values between calls
    platform::rows::Report problems;
    parameters::ReadSpeciesParameters(species, "SU", p, problems);
    EXPECT_TRUE(problems.empty()) << problems.message().toStdString();
    EXPECT_DOUBLE_EQ(p.RLWR, 1.25);
    EXPECT_DOUBLE_EQ(p.RWEP, 0.75); // two implied decimals
    // PORM has no row in the file, so its default must survive the read.
    EXPECT_DOUBLE_EQ(p.PORM, 0.02);
    EXPECT_DOUBLE_EQ(p.CO2Y[3], 9);
    // Missing files are created with the defaults.
    parameters::ReadSpeciesParameters(dir.filePath("NEW.SPE"), "SU", p, problems);
    EXPECT_TRUE(QFile::exists(dir.filePath("NEW.SPE")));
    SoilNitrogenParameters n;
    // No nitrogen file exists yet, so this call writes the default one, which is then edited and
    // read again.
    parameters::ReadSoilNitrogenParameters(dir.path(), "RE003", n, problems);
    ASSERT_TRUE(QFile::exists(dir.filePath("SOILN980.SOL")));
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(dir.filePath("SOILN980.SOL"), lines));
    // Index 26 is the DMINR row and index 31 the RE003 row, two after RE001 at 29. Adding or
    // removing a default line would shift both.
    lines[26] = "DS DMINR        0.9000E-04";
    lines[31] = "DS RE003       0.3000  0.0600  0.0100  0.3000  0.6000  0.1000";
    ASSERT_TRUE(platform::writeTextLines(dir.filePath("SOILN980.SOL"), lines));
    parameters::ReadSoilNitrogenParameters(dir.path(), "RE003", n, problems);
    EXPECT_TRUE(problems.empty()) << problems.message().toStdString();
    EXPECT_DOUBLE_EQ(n.DMINR, 0.00009);
    EXPECT_DOUBLE_EQ(n.residue[0], 0.3);
    // Reuses n, whose residue still holds 0.3 from RE003. A code without a row must put the
    // default 0.2 back and not keep the earlier residue, unlike the species table above.
    parameters::ReadSoilNitrogenParameters(dir.path(), "RE007", n, problems); // no line: defaults
    EXPECT_DOUBLE_EQ(n.residue[0], 0.2);
}

// A disk that takes no more: the missing parameter file is reported as not written, and no
// empty or half-written SOILN980.SOL is left for the next run to read.
TEST(KelmarParameters, SoilNitrogenFileOnAFullDiskIsReportedNotLeftEmpty)
{
    QTemporaryDir dir;
    SoilNitrogenParameters n;
    // Kept outside the block because the exception is gone once the handler ends. If nothing is
    // thrown it stays empty and the searches below fail.
    std::string detail;
    {
        // At 64 bytes the limit is far below the 38 lines of the default file, so writing starts
        // and then breaks off. The limit ends with the block, before the folder is inspected.
        testsupport::FileSizeLimit limit(64);
        try {
            platform::rows::Report problems;
            parameters::ReadSoilNitrogenParameters(dir.path(), "RE003", n, problems);
        } catch (const StopError &e) {
            detail = e.stop().detail;
        }
    }
    EXPECT_NE(detail.find("SOILN980.SOL"), std::string::npos) << detail;
    EXPECT_NE(detail.find("File too large"), std::string::npos) << detail;
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // also be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(KelmarObserved, PestEntriesInAnyOrderAndConsoleLinesNameTheFileAndLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("P.PST");
    // Entry number, code, name, flag, then replicate code and value (columns 33-37, 39-48);
    // the replicate line of entry 2 does not read.
    const std::vector<std::string> lines = {
        "*PESTS",
        " 2 PST02 Second pest          1 RC002     2.5000",
        " 1 PST01 First pest           0 RC001     1.5000",
        "41 PST41 Beyond the table     0 RC041     1.0000",
        "                                RC011     x",
    };
    ASSERT_TRUE(platform::writeTextLines(path, lines));
    PestTable pests;
    std::vector<std::string> console;
    // The path opens the file, while the second argument is the short name that the console
    // messages show.
    measured::IPPARM(path, "P.PST", pests, console);
    EXPECT_EQ(pests.count, 2); // entry 2 is kept although entry 1 was listed after it
    // An entry is stored at its number minus one, not in the order of the file: number 2 comes
    // first in the file and lands at index 1.
    EXPECT_EQ(pests.entries[1].code, "PST02");
    EXPECT_DOUBLE_EQ(pests.entries[1].replicateValues[0], 2.5);
    EXPECT_EQ(pests.entries[0].code, "PST01");
    // Both problems are reported as lines and neither stops the read, so entries 1 and 2 remain
    // usable.
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0], " Pest entry 41 ignored: outside 1..40 (P.PST, line 4)");
    EXPECT_EQ(console[1], " ERRED WHEN TRYING TO READ 6 REPLICATES (P.PST, line 5)");
}

TEST(KelmarWeather, SolarGeometryByHand)
{
    // Day 172, latitude 40: declination = -23.45 cos(6.28318 * 182 / 365) = 23.448 (degrees);
    // s = tan(23.448 deg) tan(40 deg) = 0.43366 * 0.83910 = 0.36389;
    // daylength = 12 + 24 asin(0.36389) / 3.14159 = 12 + 24 * 0.37237 / 3.14159 = 14.845 h.
    const auto d = dailyweather::dayLength(172, 40);
    EXPECT_NEAR(d.declination, 23.448, 0.002);
    EXPECT_NEAR(d.daylength, 14.845, 0.002);
    // The three results must fit together, because sunrise and sunset are the two ends of the same
    // day length.
    EXPECT_NEAR(d.sunrise + d.daylength, d.sunset, 1e-12);
    // Latitude 0.05 after a daylength modification: computed from 12.00573 h at 0.1 degrees.
    EXPECT_DOUBLE_EQ(dailyweather::DeclinationFromDaylength(15, 0.05),
                     dailyweather::DeclinationFromDaylength(12.00573, 0.1));
    // The hourly curve of a day with TMAX = TMIN is flat at that temperature.
    double par = 0;
    // Hour 12 lies between sunrise at 6 and sunset at 18. With both temperatures at 20 the curve
    // has no amplitude, so the hour cannot matter. The last argument is an output.
    EXPECT_NEAR(dailyweather::HourlyWeather(12, 6, 18, 20, 20, 10, par), 20, 1e-6);
    EXPECT_DOUBLE_EQ(par, 20); // filled as 2 x SRAD
}

TEST(KelmarEvapotranspiration, HandCalculations)
{
    // Priestley-Taylor, SRAD 20, TMAX 30, TMIN 15, no leaves, SALB 0.13:
    // Td = 0.6*30 + 0.4*15 = 24; EQ = 20 * 23.923 * (2.04e-4 - 1.83e-4*0.13) * (24 + 29)
    //    = 20 * 23.923 * 1.8021e-4 * 53 = 4.5699; EO = 1.1 * EQ = 5.0269 mm.
    EXPECT_NEAR(et::PriestleyTaylorEvapotranspiration(0.13, 20, 30, 15, 0), 5.0269, 1e-3);
    // At TMAX exactly 35 and exactly 5 the factor is still 1.1.
    const double eq35 = 20 * 23.923 * (2.04e-4 - 1.83e-4 * 0.13) * (0.6 * 35 + 0.4 * 15 + 29);
    EXPECT_NEAR(et::PriestleyTaylorEvapotranspiration(0.13, 20, 35, 15, 0), 1.1 * eq35, 1e-9);
    // Albedo at LAI 3: 0.23 - (0.23 - SALB) * exp(-2.25) = 0.23 - 0.1 * 0.1054.
    EXPECT_NEAR(et::surfaceAlbedo(0.13, 3), 0.23 - 0.1 * 0.105399, 1e-6);
    // Soil share: 0.57 EO at LAI 1, EO/1.1 exp(-0.4 LAI) just above.
    EXPECT_NEAR(et::PartitionEvapotranspiration(10, 1), 5.7, 1e-12);
    // The two formulas do not meet at LAI 1: the share jumps from 5.7 to about 6.09. The pair of
    // checks therefore fixes which side LAI 1 itself belongs to.
    EXPECT_NEAR(et::PartitionEvapotranspiration(10, 1.000001), 6.0933, 1e-3);
    // At 330 ppm the transpiration ratio is 1 for every crop group.
    for (const char *crop : {"MZ", "SU", "FA", "UW"})
        EXPECT_NEAR(et::TranspirationRatioCO2(2, 20, 150, 330, crop), 1, 1e-5) << crop;
    // Above 330 ppm just the direction is checked: the ratio drops below 1 but stays positive.
    EXPECT_GT(et::TranspirationRatioCO2(2, 20, 150, 550, "SU"), 0);
    EXPECT_LT(et::TranspirationRatioCO2(2, 20, 150, 550, "SU"), 1);
    EXPECT_DOUBLE_EQ(et::TranspirationRatioCO2(2, 20, 0, 550, "SU"), 1); // no wind: finite
    // Soil evaporation above EO x ratio leaves no transpiration.
    EXPECT_DOUBLE_EQ(et::PotentialTranspiration(330, 4, 5, 1, 20, 150, 2, "SU"), 0);
}

TEST(KelmarCrop, ThermalTimeAndPhotoperiod)
{
    // Eight positions between Tmin and Tmax, from near the maximum (0.98) to near the minimum
    // (0.0574), used for the eight-point path.
    const std::array<double, 8> f = {0.98, 0.9202, 0.7834, 0.6014, 0.406, 0.229, 0.1022, 0.0574};
    // Plain path: Tmin above base, Tmax below 28: (25 + 10)/2 - 4 = 13.5.
    EXPECT_DOUBLE_EQ(crop::dailyThermalTime(25, 10, 4, f), 13.5);
    EXPECT_DOUBLE_EQ(crop::dailyThermalTime(3, -5, 4, f), 0); // Tmax below base
    // Tmax exactly 28 takes the eight-point path: points 10 + f*18, each (T - 4)/8.
    double sum = 0;
    // All points lie between about 11 and 27.6, above the base and below 28, so the plain term
    // applies to each. The sum is about 15.18, where the plain path would give (28 + 10)/2 - 4 =
    // 15, so the check tells the two paths apart.
    for (double fi : f)
        sum += (10 + fi * 18 - 4) / 8;
    EXPECT_NEAR(crop::dailyThermalTime(28, 10, 4, f), sum, 1e-12);
    // Above 28 a point adds (28 - base)/8 (1 - 0.007 (T - 28)^2); at or above 40 nothing.
    EXPECT_DOUBLE_EQ(crop::dailyThermalTime(42, 40, 4, f), 0);
    // 4-17-31-45 response.
    EXPECT_DOUBLE_EQ(crop::temperatureResponse(17), 1);
    EXPECT_DOUBLE_EQ(crop::temperatureResponse(45), 0);
    // Halfway up the rising side: (10.5 - 4) / (17 - 4) = 0.5.
    EXPECT_DOUBLE_EQ(crop::temperatureResponse(10.5), 0.5);
    // Midsummer at 60 degrees north: well above 15 h, the fastest induction.
    EXPECT_GT(crop::Photoperiod(172, std::sin(60 * 0.01745), std::cos(60 * 0.01745)), 15);
    // Leaf expansion at 24 degrees for leaves 1-3: (25 + 50 + 75) / 18.
    EXPECT_NEAR(crop::LeafExpansion(3, 0, 24, 20), 150.0 / 18, 1e-12);
    // With both leaf counts at 3 no leaf is left to expand, so the sum is empty.
    EXPECT_DOUBLE_EQ(crop::LeafExpansion(3, 3, 24, 20), 0);
}

TEST(KelmarSoilTemperature, WarmUpAndCorrections)
{
    State s;
    s.soil.layerCount = 2;
    s.soil.thickness[0] = 15;
    s.soil.thickness[1] = 15;
    s.soil.BD[0] = s.soil.BD[1] = 1.4;
    s.soil.SALB = 0.13;
    // A southern latitude, which puts the hottest day at 20. The TAV of -5 and AMP of 0 below are
    // not usable and are expected to be replaced by 20 and 5.
    s.dayWeather.latitude = -30;
    s.dayWeather.TAV = -5;
    s.dayWeather.AMP = 0;
    s.dayWeather.curveMean = 15;
    s.dayWeather.TMAX = 25;
    s.dayWeather.SRAD = 20;
    s.controls.INCON = 'M';
    s.dayOfYear = 100;
    s.water.PESW = 20;
    soiltemperature::InitSoilTemperature(s);
    EXPECT_DOUBLE_EQ(s.dayWeather.TAV, 20);
    EXPECT_DOUBLE_EQ(s.dayWeather.AMP, 5);
    EXPECT_DOUBLE_EQ(s.soilTemperature.hottestDay, 20);
    // After seven warm-up steps M(k) = a^(8-k) Tc + (1 - a^(8-k)) T, T the surface temperature
    // 15 + (25 - 15) sqrt(0.03 * 20) = 22.746.
    const double a = 0.13, T = 15 + 10 * std::sqrt(0.6);
    double sum = 0;
    // The weight of the starting 15 degrees shrinks with the number of steps: a^7 for the first
    // slot, but a^3 = 0.0022 for the fifth, which is therefore about 0.017 below T.
    for (int k = 1; k <= 5; ++k) {
        const double expected = std::pow(a, 8 - k) * 15 + (1 - std::pow(a, 8 - k)) * T;
        EXPECT_NEAR(s.soilTemperature.memory[static_cast<size_t>(k - 1)], expected, 1e-9) << k;
        sum += expected;
    }
    // The sum is stored beside the five values, so it has to be kept in step with them.
    EXPECT_NEAR(s.soilTemperature.memorySum, sum, 1e-9);
}

TEST(KelmarOutputs, HeadsAndRowsByteExact)
{
    using namespace output;
    // The last argument chooses between the full record, padded to the given width, and the
    // 80-column form, whatever that width is.
    const auto full = headerBlock(heads::growth, 4, 210, true);
    for (const auto &l : full)
        EXPECT_EQ(l.size(), 210u);
    for (const auto &l : headerBlock(heads::water, 4, 240, true))
        EXPECT_EQ(l.size(), 240u);
    for (const auto &l : headerBlock(heads::nitrogen, 4, 252, true))
        EXPECT_EQ(l.size(), 252u);
    for (const auto &l : headerBlock(heads::growth, 4, 210, false))
        EXPECT_EQ(l.size(), 80u);
    // The separator is a single byte, not a multi-byte character. In UTF-8 it would push the
    // columns behind it out of place.
    EXPECT_EQ(full[2][32], '\xB3');
    // The column tables match the header lines word for word.
    struct Table {
        const char *line;
        const std::vector<Column> &columns;
    } tables[] = {{heads::growth[3], growthColumns()},
                  {heads::water[3], waterColumns()},
                  {heads::nitrogen[3], nitrogenColumns()}};
    for (const auto &t : tables) {
        const std::string line = std::string(t.line) + " ";
        for (size_t k = 0; k < t.columns.size(); ++k) {
            // Twelve characters go to the date and day, then six to a column, so column 2 covers
            // characters 25 to 30. A column added to the table but not to the heading fails here.
            const std::string word = line.substr(12 + 6 * k, 6);
            EXPECT_NE(word.find(t.columns[k].header), std::string::npos)
                << t.line << " column " << k;
        }
    }
    State s;
    s.currentDate = 2026150;
    s.daysAfterPlanting = 30;
    s.management.PPOE = 5;
    s.crop.leafNumber = 12;
    s.crop.stage = 3;
    s.crop.LAI = 1.234;
    s.crop.leafWeight = 10;  // 10 g x 5 plants x 10 = 500 kg/ha
    // Plant weights are grams per plant, so they need the plant density as well as the factor 10;
    // biomass below takes the factor 10 alone.
    s.crop.stemWeight = 8.1; // 405
    s.crop.biomass = 90.5;   // 905 kg/ha
    s.water.SWDF1 = 0.75;
    const std::string narrow = row(s, growthColumns(), true);
    EXPECT_EQ(narrow,
              " 26150    30  12.0     3  1.23   500   405     0     0   905     0   0.0 0.000");
    // The 35 values include the date and the day: 35 x 6 = 210.
    EXPECT_EQ(row(s, growthColumns(), false).size(), 210u); // 35 values
    // SH%D, the shelling percentage: grain 60 g beside a 40 g receptacle is 60/(60+40) = 60 %,
    // not 60/40 = 150 %, which the F5.2 column cannot show.
    s.crop.headWeight = 40;
    s.crop.grainWeight = 60;
    // The shelling percentage has index 17 in the growth table, so inserting a column before it
    // moves this position.
    EXPECT_EQ(row(s, growthColumns(), false).substr(12 + 17 * 6, 6), " 60.00");
    EXPECT_EQ(row(s, phosphorusColumns(), true), " 26150    30   0.0");
    EXPECT_EQ(row(s, pestColumns(), false).substr(12, 12), "    0.   0.0");
    // After the first 12 characters come 2 x 4 columns (48) and then 2 x 10 columns (120), grouped
    // by chemical within each part.
    EXPECT_EQ(chemicalHeadLine(2, true).substr(0, 12 + 48 + 120),
              "@DATE   CDAY  PRN1  PSD1  PDR1  PTR1  PRN2  PSD2  PDR2  PTR2"
              "  P1D1  P2D1  P3D1  P4D1  P5D1  P6D1  P7D1  P8D1  P9D1  P101"
              "  P1D2  P2D2  P3D2  P4D2  P5D2  P6D2  P7D2  P8D2  P9D2  P102");
    EXPECT_EQ(chemicalHeadLine(2, true).size(), 512u);
    // Depth-weighted mean over 20 cm: 5 cm of layer 1, 10 of layer 2, 5 of layer 3.
    std::array<double, 20> v{};
    v[0] = 1;
    v[1] = 2;
    v[2] = 4;
    EXPECT_DOUBLE_EQ(depthWeightedMean(v, 20), (5 * 1 + 10 * 2 + 5 * 4) / 20.0);
    // A depth of 3 cm ends inside the first layer, so that layer's value is returned unweighted.
    EXPECT_DOUBLE_EQ(depthWeightedMean(v, 3), 1);
    // The layers hold values, so this zero is no average: it is the answer for a depth beyond the
    // profile.
    EXPECT_DOUBLE_EQ(depthWeightedMean(v, 250), 0);
}

TEST(KelmarOutputs, RunHeadAndSummaryRecord)
{
    State s;
    // One digit too many for the three-column run number, as 100 is for the two-column treatment
    // number. Both fields are filled with asterisks instead of widening and shifting the rest.
    s.run.runNumber = 1000;
    s.id.TN = 100;
    s.id.TNAM = "Rainfed sunflower";
    s.id.modelName = "SUKAV045";
    s.id.cropName = "SUNFLOWER ";
    s.id.experimentName = "DEMO2601";
    s.id.CR = "SU";
    s.id.experimentTitle = "TITLE";
    const auto head = output::runHead(s);
    EXPECT_EQ(head[1], "*RUN ***        : Rainfed sunflower        ");
    EXPECT_EQ(head[2], " MODEL          : SUKAV045 - SUNFLOWER ");
    EXPECT_EQ(head[4].substr(0, 14), " TREATMENT ** ");
    // Back to numbers that fit, for the record checked below.
    s.run.runNumber = 1;
    s.id.TN = 1;
    s.id.R = 1;
    s.id.O = 1;
    s.id.C = 0;
    s.id.ID_FIELD = "DEMO0001";
    s.controls.SDATE = 2026100;
    s.PDATE = 2026120;
    s.crop.anthesisDate = 2026185;
    s.maturityDate = 2026224;
    s.currentDate = 2026224;
    s.management.PPOP = 5;
    s.management.PPOE = 4.5;
    s.management.HPC = 100;
    s.management.HBPC = 0;
    s.crop.biomass = 674.5;
    s.crop.yield = 1842.4;
    s.crop.stalkWeight = 4902;
    s.crop.weightPerGrain = 0.0283;
    s.crop.grainsPerM2 = 5913;
    s.crop.grainsPerPlant = 1183;
    s.water.PREC = 103.7;
    s.water.ETAC = 262.4;
    s.water.PESW = 0.93;
    const std::string r = output::summaryRecord(s);
    ASSERT_EQ(r.size(), 252u);
    // Takes columns as the layout counts them, from 1 and with both ends included: at(8, 10) is
    // substr(7, 3).
    auto at = [&r](int first, int last) { return r.substr(first - 1, last - first + 1); };
    EXPECT_EQ(at(1, 3), "  1");
    // The three one-digit fields R, O and C stand without a gap: 1, 1 and 0.
    EXPECT_EQ(at(8, 10), "110");
    EXPECT_EQ(at(12, 13), "SU");
    EXPECT_EQ(at(35, 42), "DEMO0001");
    EXPECT_EQ(at(44, 48), "26100");
    EXPECT_EQ(at(56, 60), "26185");
    EXPECT_EQ(at(62, 66), "26224");
    EXPECT_EQ(at(74, 78), "    4"); // max(5, 4.5) x 0.08 x 10
    // Biomass is multiplied by 10 (674.5 to 6745), while yield below is already per hectare and is
    // just rounded.
    EXPECT_EQ(at(80, 84), " 6745");
    EXPECT_EQ(at(86, 90), " 1842");
    EXPECT_EQ(at(92, 96), " 1842");  // HPC 100
    EXPECT_EQ(at(98, 102), "    0"); // HBPC 0
    // The weight per grain goes out in milligrams: 0.0283 g is 28.
    EXPECT_EQ(at(104, 108), "   28");
    EXPECT_EQ(at(134, 138), "  104");
    // Water in the profile is held in cm and written in mm: 0.93 x 10 = 9.3, shown as 9. The
    // precipitation above is in mm already.
    EXPECT_EQ(at(158, 162), "    9");
    EXPECT_EQ(at(248, 252), "    0");
    // Columns 62 to 66 held the maturity date 26224 above. Without a planting date they show -99,
    // although maturityDate is still set.
    s.PDATE = -99;
    EXPECT_EQ(output::summaryRecord(s).substr(61, 5), "  -99");
    const auto sh = output::summaryHead(s);
    EXPECT_EQ(sh[3].substr(sh[3].size() - 4), "SPAM");
    // Heading and record have the same length, so the last label ends where the last value ends.
    EXPECT_EQ(sh[3].size(), 252u);
}

TEST(KelmarOutputs, WaterBalanceReportLayout)
{
    State s;
    s.controls.SDATE = 2026100;
    s.currentDate = 2026224;
    // Soil water is in cm, the fluxes below in mm, so the report multiplies it by 10: 36 becomes
    // 360.00.
    s.water.initialTotalSW = 36;
    s.water.totalSW = 30;
    s.water.PREC = 100;
    s.water.IRRC = 40;
    // Splits the 40 mm of irrigation into 40 x 0.75 = 30 effective and 10 lost. The balance counts
    // just the effective part.
    s.management.IREFF = 0.75;
    s.water.ESAC = 70;
    s.water.EPAC = 100;
    s.water.DRNC = 5;
    s.water.ROFC = 15;
    const auto l = output::waterBalanceLines(s);
    EXPECT_EQ(l[2], "     ========================            --mm--");
    EXPECT_EQ(l[4], "     Soil H20 (start) on day  26100      360.00");
    EXPECT_EQ(l[7], "     Effective Irrigation                 30.00");
    EXPECT_EQ(l[8], "     Irrigation Lost                      10.00");
    // (36 - 30) x 10 + 100 - 15 - 5 - 100 - 70 + 40 x 0.75 = 0
    EXPECT_EQ(l[18], "     Final Balance                       0.0000");
}

} // namespace

#ifndef _WIN32
namespace
{
// The flag is written from a signal handler, for which the language requires a type like this one.
volatile std::sig_atomic_t stopSeen = 0;
// Does nothing but set the flag, since very little else is allowed inside a handler.
void noteStop(int)
{
    stopSeen = 1;
}
} // namespace

// A stop request that arrives while a season is committed waits until every file holds it.
TEST(KelmarOutputs, StopRequestWaitsForTheSeasonCommit)
{
    // Installed before the signal is raised, because the default action of SIGTERM would end the
    // test program. The old handler is kept for the restore at the end, as other tests may share
    // the process.
    const auto previous = std::signal(SIGTERM, noteStop);
    stopSeen = 0;
    {
        // Holds stop requests back for as long as it lives. It must be a named object: a temporary
        // would be destroyed at the end of this statement.
        const kelmar::output::StopRequestsDeferred whole;
        std::raise(SIGTERM);
        EXPECT_EQ(stopSeen, 0);
    }
    // The request was delayed, not dropped: leaving the block destroys the object, and the handler
    // has run by now.
    EXPECT_EQ(stopSeen, 1);
    std::signal(SIGTERM, previous);
}
#endif
