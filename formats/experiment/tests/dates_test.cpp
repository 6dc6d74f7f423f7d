// Experiment-file dates: YYDDD texts, the suite year rule and the display dates.
#include "formats/experiment/dates.h"

#include "platform/years.h"
#include <gtest/gtest.h>

using namespace expfile;

namespace
{
using ReferenceYear = platform::ReferenceYearScope;
} // namespace

TEST(DisplayDate, DaysOfTheYearWithTheSuiteYearRule)
{
    ReferenceYear year(2025); // two-digit years up to 35 are 20YY, from 36 on 19YY
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"", ""},
        {"-99", ""},
        {"  -99 ", ""},
        {"0", ""},
        {"00001", "2000-01-01"},
        {"15365", "2015-12-31"},
        {"16001", "2016-01-01"},
        {"35001", "2035-01-01"},
        {"36001", "1936-01-01"},
        {"99032", "1999-02-01"},
        {"1032", "2001-02-01"},  // four digits read as 01032
        {"01366", "2002-01-01"}, // a day past the year's end runs on into the next
        {"24060", "2024-02-29"}, // leap year
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(DisplayDate(in, "yyyy-MM-dd"), QString(out)) << in;
}

// Day DDD of the year, 001 being 1 January, worked out by hand from month lengths (31, 28 or
// 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31; days before December: 334, 335 in a leap year).
// A year is a leap year when divisible by 4, except centuries not divisible by 400: 2000 and
// 2024 are, 1900, 2023 and 2100 are not. Reference year 2026: two-digit years up to 36 are
// 20YY, from 37 on 19YY. fileDateValue takes only days within their year; the display reading
// lets a day past the year's end run on into the next.
TEST(FileDates, YearEndsLeapDaysAndTheYearWindow)
{
    ReferenceYear year(2026);
    struct Case {
        const char *text;
        QDate strict;  // fileDateValue
        QDate display; // displayDateValue
    };
    const QDate none;
    const Case cases[] = {
        {"99365", QDate(1999, 12, 31), QDate(1999, 12, 31)}, // 334 + 31
        {"99366", none, QDate(2000, 1, 1)},                  // 1999 has 365 days: next day
        {"00366", QDate(2000, 12, 31), QDate(2000, 12, 31)}, // 335 + 31
        {"00367", none, QDate(2001, 1, 1)},
        {"24365", QDate(2024, 12, 30), QDate(2024, 12, 30)},
        {"24366", QDate(2024, 12, 31), QDate(2024, 12, 31)},
        {"00060", QDate(2000, 2, 29), QDate(2000, 2, 29)}, // 31 + 29
        {"24060", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"23060", QDate(2023, 3, 1), QDate(2023, 3, 1)}, // 31 + 28 + 1
        {"99001", QDate(1999, 1, 1), QDate(1999, 1, 1)},
        {"00001", QDate(2000, 1, 1), QDate(2000, 1, 1)},
        {"36001", QDate(2036, 1, 1), QDate(2036, 1, 1)}, // last year of the window's 20YY
        {"37001", QDate(1937, 1, 1), QDate(1937, 1, 1)}, // first of its 19YY
        {"2000060", none, QDate(2000, 2, 29)},           // YYYYDDD keeps its century
        {"1900060", none, QDate(1900, 3, 1)},
        {"2100060", none, QDate(2100, 3, 1)},
        {"99000", none, none}, // day 000 is no day
        {"00000", none, none},
        {"-99", none, none},
        {"", none, none},
        {"   ", none, none},
        {"abcde", none, none},
        {" 99032", none, QDate(1999, 2, 1)}, // the strict form takes five characters only
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fileDateValue(c.text).value_or(QDate()), c.strict) << c.text;
        EXPECT_EQ(displayDateValue(c.text).value_or(QDate()), c.display) << c.text;
    }
    EXPECT_EQ(filexDate("24060")->date(), QDate(2024, 2, 29));
}

TEST(FileDates, WindowReaching1900And2099)
{
    {
        // Reference year 1985: 2000 + YY is never within ten years, so 00 is 1900, no leap year.
        ReferenceYear year(1985);
        EXPECT_EQ(fileDateValue("00060"), QDate(1900, 3, 1));
        EXPECT_FALSE(fileDateValue("00366").has_value());
        EXPECT_EQ(displayDateValue("00366"), QDate(1901, 1, 1));
    }
    {
        // Reference year 2089: every two-digit year is 20YY, 99 is 2099.
        ReferenceYear year(2089);
        EXPECT_EQ(fileDateValue("99365"), QDate(2099, 12, 31));
        EXPECT_EQ(fileDateValue("96060"), QDate(2096, 2, 29));
    }
}

TEST(FileDates, EveryDayWritesAndReadsBack)
{
    ReferenceYear year(2026);
    EXPECT_EQ(fileDateText(QDate(2024, 2, 29)), QStringLiteral("24060"));
    EXPECT_EQ(fileDateText(QDate(1999, 12, 31)), QStringLiteral("99365"));
    EXPECT_EQ(fileDateText(QDate(2000, 12, 31)), QStringLiteral("00366"));
    for (QDate d(1999, 1, 1); d <= QDate(2001, 12, 31); d = d.addDays(1)) {
        EXPECT_EQ(fileDateValue(fileDateText(d)), d) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(displayDateValue(fileDateText(d)), d) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(DisplayDate, UsesTheSavedShortDatePattern)
{
    ReferenceYear year(2025);
    setSavedShortDate("dd/MM/yyyy");
    EXPECT_EQ(DisplayDate("99032"), "01/02/1999");
    setSavedShortDate({});
}

TEST(FilexDates, YearsOfDatesAndWeatherCodes)
{
    ReferenceYear year(2025);
    ASSERT_TRUE(filexDate(" 82032 ").has_value());
    EXPECT_EQ(filexDate("82032")->date(), QDate(1982, 2, 1));
    EXPECT_EQ(filexDate("01365")->date(), QDate(2001, 12, 31));
    EXPECT_FALSE(filexDate("-99").has_value());
    EXPECT_FALSE(filexDate("8203").has_value());

    EXPECT_EQ(weatherCodeYear("ABCD8201"), 1982);
    EXPECT_EQ(weatherCodeYear("ABCD1501"), 2015);
    EXPECT_EQ(weatherCodeYear("ABCD0001"), 2000);
    EXPECT_FALSE(weatherCodeYear("ABCD").has_value());
    EXPECT_FALSE(weatherCodeYear("ABCDXX01").has_value());
}
