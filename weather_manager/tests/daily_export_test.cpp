// Daily weather files from station tables: export rules, the import's value check and round
// trips through a station table.
#include "formats/weather/dates.h"
#include "platform/testsupport/write_limit.h"
#include "platform/years.h"
#include "weather_manager/core/daily_export.h"
#include "weather_manager/tests/wm_test_support.h"

using namespace skyrel;
using wmtest::day;

using weathertest::ReferenceYear;
using weathertest::serialOf;

// Yearly files take the two-digit year and "01". A single Kavel4 file takes the first year and the
// number of years: 1998 to 2000 is three years, so "9803". 1900 to 2000 is 101 years, which two
// digits can't hold, so the count stops at 99. Mirta10 uses the first year in four digits.
TEST(FileNames, PartsForYearlyAndSingleFiles)
{
    struct Case {
        weather::WthLayout layout;
        bool yearly;
        int first, last;
        const char *part;
    } cases[] = {
        {weather::WthLayout::Kavel4, true, 1998, 2000, "9801"},
        {weather::WthLayout::Kavel4, true, 1999, 2000, "9901"},
        {weather::WthLayout::Kavel4, true, 2000, 2000, "0001"},
        {weather::WthLayout::Kavel4, false, 1998, 2000, "9803"},
        {weather::WthLayout::Kavel4, false, 1991, 2000, "9110"},
        {weather::WthLayout::Kavel4, false, 1900, 2000, "0099"},
        {weather::WthLayout::Mirta10, false, 1985, 1990, "1985"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(filePart(c.layout, c.yearly, c.first, c.last), c.part) << c.part;
}

// Runs the check twice over the same days, first with a number typed that is itself too large,
// then with text that is no number.
TEST(ReadingRule, OutOfRangeValuesAskTheHost)
{
    ProgramState state;
    state.MaxImportValue = 1000;
    weather::DailyFileData data;
    data.map.Present.fill(true);
    // Serial 36526 is 1 January 2000. The rain values lie on both sides of the allowed range, -99
    // to 1000, while TMAX holds the missing code itself.
    data.days = {day(36526, {{weather::RAIN, 1.0e5}, {weather::TMAX, -99}}),
                 day(36527, {{weather::RAIN, 1.0e5}}), day(36528, {{weather::RAIN, -150}})};
    wmtest::RecordingHost host;
    // Above the maximum of 1000 on purpose: the typed answer is limited too, so 1000 is stored
    // rather than 5000.
    host.typed = QStringLiteral("5000");
    checkImportedValues(data, state, host);
    EXPECT_DOUBLE_EQ(data.days[0].values[weather::RAIN], 1000); // lowered to the maximum
    EXPECT_DOUBLE_EQ(data.days[0].values[weather::TMAX], -99);  // -99 passes without a question
    ASSERT_GE(host.questions.size(), 1);
    EXPECT_TRUE(host.questions[0].startsWith("Input value for RAIN on "));
    EXPECT_TRUE(host.questions[0].endsWith("| Value < -99 or > 1000"));
    host.typed = QStringLiteral("abc");
    // Put out of range again, since the first check has already dealt with this day and would
    // leave nothing to ask about.
    data.days[1].values[weather::RAIN] = 1.0e5;
    checkImportedValues(data, state, host);
    EXPECT_DOUBLE_EQ(data.days[1].values[weather::RAIN], -99);
    // Position 1 is what numberErrorPosition() gives for "abc", whose first character already
    // fails.
    EXPECT_TRUE(host.notices.contains("Error at position: 1. Setting value to missing."));
}

namespace
{

// Days of 1999-2000 and 2020 with values from -99.9 to 1500.
std::vector<weather::DayRecord> roundTripDays(bool withPar)
{
    std::vector<weather::DayRecord> days;
    const double values[] = {-99.9, -12.3, 0.0, 0.1, 45.6, 999.9, 1500.0};
    // Runs on across the days instead of restarting, so the seven values keep rotating through the
    // variables.
    int k = 0;
    for (int y : {1999, 2000, 2020}) {
        // Days 59 and 60 straddle the end of February: day 60 is 1 March in 1999 but 29 February
        // in 2000 and 2020. Day 365 is 30 December in those leap years.
        for (int doy : {1, 59, 60, 365}) {
            weather::DayRecord d;
            d.date = weather::YearDayToDate(static_cast<std::uint16_t>(y),
                                            static_cast<std::uint16_t>(doy));
            for (weather::Variable v : weather::WTHVariables)
                d.values[v] = values[(k++) % 7];
            // PAR is blanked after the rotation, so the other variables get the same values with
            // and without it.
            if (!withPar)
                d.values[weather::PAR] = weather::Missing;
            days.push_back(d);
        }
    }
    return days;
}

} // namespace

TEST(ExportImport, TableToFileToTableForBothLayoutsWithAndWithoutFlags)
{
    ReferenceYear year;
    for (const auto layout : {weather::WthLayout::Kavel4, weather::WthLayout::Mirta10}) {
        for (const bool flags : {false, true}) {
            if (layout == weather::WthLayout::Mirta10 && flags)
                continue; // layout 0 has no flags
            // Layout and flags in one number, so a failure message tells which combination was
            // running.
            SCOPED_TRACE(static_cast<int>(layout) * 10 + flags);
            // Made anew for each combination, so no table or file of an earlier pass can be
            // mistaken for this one's.
            wmtest::WeatherFolder w;
            Station station("RTRP");
            station.SiteName = "Round Trip";
            std::vector<weather::DayRecord> days = roundTripDays(true);
            if (flags)
                for (weather::DayRecord &d : days)
                    d.flags[weather::TMAX] = 'a';
            ASSERT_TRUE(createWeatherTable(w.db(), "RTRP").ok);
            ASSERT_TRUE(upsertDays(w.db(), "RTRP", days).ok);
            ExportRequest request;
            request.layout = layout;
            request.flags = flags;
            request.yearly = true;
            ExportResult result;
            ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                                    nullptr, result)
                            .ok);
            // One file for each year that has days, 1999, 2000 and 2020; the empty years between
            // them get none.
            ASSERT_EQ(result.files.size(), 3);
            std::vector<weather::DayRecord> back;
            for (const QString &f : result.files) {
                weather::DailyFileData data;
                // The two layouts head their date column differently, and the reader is told which
                // heading to look for.
                ASSERT_TRUE(weather::readDailyFile(
                                f, layout == weather::WthLayout::Kavel4 ? "@DATE" : "@  DATE", data)
                                .ok);
                // Appended in the order of result.files; the comparison by index below needs that
                // to be date order.
                back.insert(back.end(), data.days.begin(), data.days.end());
            }
            ASSERT_EQ(back.size(), days.size());
            for (size_t i = 0; i < days.size(); ++i) {
                EXPECT_EQ(back[i].date, days[i].date);
                // Only the variables listed for the layout are compared.
                const auto vars =
                    layout == weather::WthLayout::Kavel4
                        ? std::vector<weather::Variable>(weather::WTHVariables.begin(),
                                                         weather::WTHVariables.end())
                        : std::vector<weather::Variable>(weather::Mirta10Variables.begin(),
                                                         weather::Mirta10Variables.end());
                // The test values have one decimal, so rounding to it may cost 0.05; the extra
                // 0.001 leaves room for binary fractions.
                for (weather::Variable v : vars)
                    EXPECT_NEAR(back[i].values[v], days[i].values[v], 0.051)
                        << weather::TableVariables[v] << " day " << i;
                if (flags) {
                    EXPECT_EQ(back[i].flags[weather::TMAX], 'a');
                }
            }
        }
    }
}

// The table holds days 0, 2, 6 and 7 counted from d0, and the range ends at day 6. Three days are
// written, and the holes are day 1 alone and days 3 to 5.
TEST(Export, GapsAreListedOnceAndMissingRainIsWrittenAndCounted)
{
    wmtest::WeatherFolder w;
    Station station("GAPS");
    const int d0 = serialOf(2001, 1, 1);
    ASSERT_TRUE(createWeatherTable(w.db(), "GAPS").ok);
    ASSERT_TRUE(upsertDays(w.db(), "GAPS",
                           {day(d0, {{weather::RAIN, 1}}), day(d0 + 2, {{weather::RAIN, -99}}),
                            day(d0 + 6, {{weather::RAIN, 0}}), day(d0 + 7, {{weather::RAIN, 2}})})
                    .ok);
    ExportRequest request;
    request.yearly = false;
    request.first = d0;
    request.last = d0 + 6; // the last day asked for is the last written
    ExportResult result;
    ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                            nullptr, result)
                    .ok);
    EXPECT_EQ(result.daysWritten, 3);
    // Day 2 exists but its rain is -99: it counts as written and as missing rain, not as a gap.
    EXPECT_EQ(result.missingRain, 1);
    ASSERT_EQ(result.gaps.size(), 2u);
    // A gap is its first and last missing day, both included, so a single day appears twice in its
    // pair.
    EXPECT_EQ(result.gaps[0], std::make_pair(d0 + 1, d0 + 1));
    EXPECT_EQ(result.gaps[1], std::make_pair(d0 + 3, d0 + 5));
    const QString message = result.gapMessage();
    // A one-day gap is worded "day" and a longer one "days", each on its own line.
    EXPECT_TRUE(message.startsWith("The database is missing day "));
    EXPECT_TRUE(message.contains("\nThe database is missing days "));
    EXPECT_TRUE(message.endsWith("and then Save the Generated data as WTG files."));
    // "0101" is the year 2001 followed by a count of one year.
    EXPECT_EQ(result.files, QStringList{w.weather("GAPS0101.WTH")});
}

// Two-digit years are read within a window of a century: a day of 1890 written in the older
// layout would come back as a day of 1990.
TEST(Export, OlderLayoutRefusesDaysItsTwoDigitYearsCannotHold)
{
    wmtest::WeatherFolder w;
    Station station("OLDY");
    ASSERT_TRUE(createWeatherTable(w.db(), "OLDY").ok);
    ASSERT_TRUE(upsertDays(w.db(), "OLDY", {day(serialOf(1890, 1, 1), {{weather::RAIN, 1}})}).ok);
    ExportRequest request;
    ExportResult result;
    // The request keeps its default layout here, and the message has to name both the real year
    // and the one it would be read back as.
    const platform::Status refused = ExportFiles(w.db(), station, TableKind::Observed, request,
                                                 w.state, nullptr, nullptr, result);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("1890")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("1990")) << refused.message.toStdString();
    // The refusal must come without leaving a file of this station behind.
    EXPECT_TRUE(QDir(w.weather("")).entryList({"OLDY*"}, QDir::Files).isEmpty());
    // Nothing but the layout changes, so the second export shows that the same day is accepted
    // there.
    request.layout = weather::WthLayout::Mirta10;
    EXPECT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                            nullptr, result)
                    .ok);
}

TEST(Export, FirstBackupIsKept)
{
    wmtest::WeatherFolder w;
    Station station("BKUP");
    ASSERT_TRUE(createWeatherTable(w.db(), "BKUP").ok);
    ASSERT_TRUE(upsertDays(w.db(), "BKUP", {day(serialOf(2005, 1, 1), {{weather::RAIN, 1}})}).ok);
    wmtest::writeFile(w.weather("BKUP0501.WTH"), "the user's original\r\n");
    ExportRequest request;
    ExportResult result;
    // Two runs are needed: the first turns the user's file into the .BAK, and the second finds
    // that .BAK in place. Had the second run renewed it, it would hold the first export instead of
    // the user's text.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                                nullptr, result)
                        .ok);
    EXPECT_EQ(wmtest::readFile(w.weather("BKUP0501.BAK")), "the user's original\r\n");
    EXPECT_TRUE(wmtest::readFile(w.weather("BKUP0501.WTH")).startsWith("*WEATHER DATA : \r\n"));
}

// An export on a disk that takes no more leaves the old weather file whole and says which file
// failed and why.
TEST(Export, FullDiskKeepsTheOldFileAndSaysWhy)
{
    wmtest::WeatherFolder w;
    Station station("FULL");
    ASSERT_TRUE(createWeatherTable(w.db(), "FULL").ok);
    ASSERT_TRUE(upsertDays(w.db(), "FULL", {day(serialOf(2005, 1, 1), {{weather::RAIN, 1}})}).ok);
    wmtest::writeFile(w.weather("FULL0501.WTH"), "the user's original\r\n");
    ExportRequest request;
    ExportResult result;
    // Declared outside the block so that the result outlives the size limit.
    platform::Status st;
    {
        // The limit holds only inside this block, so the checks below run without it. The old
        // file's 21 bytes fit under 64, whereas the new weather file does not.
        testsupport::FileSizeLimit limit(64);
        st = ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr, nullptr,
                         result);
    }
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.describe().contains("FULL0501.WTH")) << st.describe().toStdString();
    EXPECT_TRUE(st.describe().contains("File too large")) << st.describe().toStdString();
    EXPECT_EQ(wmtest::readFile(w.weather("FULL0501.WTH")), "the user's original\r\n");
}

// Generated days are read from the table named after the station with "_GEN" added. The name part
// follows the same rule as for observed files, "2701" for 2027, but folder and extension differ.
TEST(Export, GeneratedTableGoesToTheGeneratedFolderAsWtg)
{
    wmtest::WeatherFolder w;
    Station station("DEMV");
    ASSERT_TRUE(createWeatherTable(w.db(), "DEMV_GEN").ok);
    ASSERT_TRUE(
        upsertDays(w.db(), "DEMV_GEN", {day(serialOf(2027, 1, 1), {{weather::RAIN, 1}})}).ok);
    ExportRequest request;
    ExportResult result;
    ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Generated, request, w.state, nullptr,
                            nullptr, result)
                    .ok);
    EXPECT_EQ(result.files,
              QStringList{QDir(w.state.GeneratedWeatherDir).filePath("DEMV2701.WTG")});
}
