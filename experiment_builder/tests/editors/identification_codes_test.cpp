// The identification editor's rules: experiment code from year and number and back, the box
// checks, the stored general and plot rows.
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/identification_codes.h"
#include "platform/years.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace ostrel::editors;

// Checks the conversions between what the identification boxes show and what is stored. The
// experiment code packs a year and a number into four digits, so splitting it has to guess the
// century from a reference year, and the year check refuses years that would not survive the trip.
// The round trip uses a temporary database; the other tests call functions on plain text.
TEST(IdentificationCodes, CodeFromYearAndNumber)
{
    struct Case {
        const char *year, *number, *current, *expected;
    } cases[] = {
        {"2008", "3", "", "0803"}, {"2008", "12", "", "0812"},   {"2008", "", "", "0800"},
        {"2008", " ", "", "0800"}, {"200", "3", "9999", "9999"}, {"1995", "12", "", "9512"},
    };
    // The code is the last two digits of the year and the number in two digits: 2008 and 3 give
    // 0803. A blank number counts as 00, and an incomplete year such as 200 leaves the current
    // code.
    for (const Case &c : cases)
        EXPECT_EQ(composeExperimentCode(c.year, c.number, c.current), QString(c.expected))
            << c.year << "/" << c.number;
}

TEST(IdentificationCodes, SplitFollowsTheSuitesYearRule)
{
    // The reference year is pinned because the century depends on it. With 2026, 36 reads as 2036
    // and 37 as 1937, a window from 1937 to 2036.
    const platform::ReferenceYearScope referenceYear(2026);
    struct Case {
        const char *code, *year, *number;
    } cases[] = {{"0803", "2008", "3"},
                 {"8201", "1982", "1"},
                 {"3603", "2036", "3"},
                 {"3703", "1937", "3"},
                 {"0003", "2000", "3"}};
    for (const Case &c : cases) {
        const YearAndNumber s = splitExperimentCode(c.code);
        EXPECT_EQ(s.year, QString(c.year)) << c.code;
        EXPECT_EQ(s.number, QString(c.number)) << c.code;
    }
}

TEST(IdentificationCodes, BoxChecks)
{
    {
        // The inner block ends the pinned year before the checks that don't need it.
        const platform::ReferenceYearScope referenceYear(2026);
        const QString badYear = "Year is incorrect.";
        struct Case {
            const char *text;
            QString expected;
        } years[] = {{"", ""},          {"200", "Enter a four digit year."},
                     {"1900", badYear}, {"3001", badYear},
                     {"1910", badYear}, // 10 reads back as 2010
                     {"1937", ""},      {"2036", ""},
                     {"20a8", badYear}};
        for (const Case &c : years)
            EXPECT_EQ(checkYear(c.text), c.expected) << c.text;
    }

    // The flag picks which box the message names.
    EXPECT_EQ(checkCode("A", true), QString("Institude Code should be two characters."));
    EXPECT_EQ(checkCode("A/", false), QString("Site Code should be two characters."));
    EXPECT_TRUE(checkCode("", true).isEmpty());
    EXPECT_TRUE(checkCode("U1", true).isEmpty());
    for (const char *bad : {"-1", "100", "x", "1.5"})
        EXPECT_EQ(checkNumber(bad), QString("Invalid entry.")) << bad;
    EXPECT_TRUE(checkNumber("99").isEmpty());
    // The second argument is the upper limit, so 10000 fails. Of the negative numbers tried, -99
    // passes and -5 does not.
    for (const char *bad : {"-5", "abc", "12x", "-99abc", "10000"})
        EXPECT_EQ(checkPlotValue(bad, 9999), QString("Invalid entry.")) << bad;
    for (const char *good : {"-99", "0", "999", "", "  "})
        EXPECT_TRUE(checkPlotValue(good, 9999).isEmpty()) << good;
}

TEST(IdentificationCodes, GeneralAndPlotRoundTrip)
{
    ebtest::TempDb t;
    GeneralAndPlot v;
    v.people = "Field team";
    v.site = "North farm";
    // Numbers, letters, blanks and text are mixed to show what each becomes in the row.
    v.plot = {"12.5", "4", "-99", "abc", "", "R", "6", "2", "5", ""};
    ASSERT_TRUE(storeGeneralAndPlot(t.db(), v).ok);
    ASSERT_TRUE(storeGeneralAndPlot(t.db(), v).ok); // edits the one row
    QSqlQuery q(t.db());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM PlotInfo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    const GeneralAndPlot back = loadGeneralAndPlot(t.db());
    EXPECT_EQ(back.people, v.people);
    // The address was never set and must come back as empty text.
    EXPECT_EQ(back.address, QString());
    EXPECT_EQ(back.plot[0], QString("12.5"));
    EXPECT_EQ(back.plot[2], QString("-99"));
    EXPECT_EQ(back.plot[3], QString()); // letters store no number
    EXPECT_EQ(back.plot[5], QString("R"));
}

TEST(IdentificationCodes, NewFileFolders)
{
    using exptables::FileType;
    // The crop matters for experimental files alone, and without one there is no folder; sequence
    // and seasonal files have fixed folders.
    EXPECT_EQ(newFileFolder("/s", FileType::Experimental, "Maize"), QString("/s/Maize"));
    EXPECT_EQ(newFileFolder("/s", FileType::Experimental, ""), QString());
    EXPECT_EQ(newFileFolder("/s", FileType::Sequence, "Maize"), QString("/s/Sequence"));
    EXPECT_EQ(newFileFolder("/s", FileType::Seasonal, ""), QString("/s/Seasonal"));
}
