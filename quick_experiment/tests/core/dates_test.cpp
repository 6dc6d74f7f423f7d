// Experiment-file dates as display dates: YYDDD (two-digit years by the suite's rule, reference
// year fixed) and YYYYDDD, under two short-date patterns.
#include "formats/experiment/dates.h"
#include "quick_experiment/core/dates/dates.h"

#include "platform/years.h"

#include <gtest/gtest.h>

using namespace halvo::dates;

namespace
{

class FileDates : public ::testing::Test
{
protected:
    const platform::ReferenceYearScope referenceYear{2026};
};

TEST_F(FileDates, ConvertFileXDateUnderMonthFirstPattern)
{
    // Expected days worked out by hand from the calendar; with reference year 2026, two-digit
    // years up to 36 are 20YY and the rest 19YY.
    const std::pair<const char *, const char *> cases[] = {
        {"99032", "2/1/1999"},   {"99001", "1/1/1999"},   {"00001", "1/1/2000"},
        {"08366", "12/31/2008"}, {"00366", "12/31/2000"}, {"99365", "12/31/1999"},
        {"99366", "1/1/2000"},   {"99400", "2/4/2000"},   {"10032", "2/1/2010"},
        {"11032", "2/1/2011"},   {"5032", "2/1/2005"},    {"032", "2/1/2000"},
        {"1999032", "2/1/1999"}, {"2005032", "2/1/2005"}, {" 26120 ", "4/30/2026"},
        {"37001", "1/1/1937"},
    };
    for (const auto &[text, shown] : cases) {
        const FileDate d = ConvertFileXDate(text, "M/d/yyyy");
        EXPECT_TRUE(d.isDate()) << text;
        EXPECT_EQ(d.text.toStdString(), shown) << text;
    }
}

TEST_F(FileDates, MissingAndBrokenDates)
{
    for (const char *missing : {"", "-99", " -99 "})
        EXPECT_EQ(ConvertFileXDate(missing, "M/d/yyyy").kind, FileDate::Kind::NoDate) << missing;
    for (const char *broken : {"0", "00000", "99000", "abc", "-5", "-1"})
        EXPECT_EQ(ConvertFileXDate(broken, "M/d/yyyy").kind, FileDate::Kind::NotADate) << broken;
}

TEST_F(FileDates, DayFirstPatternAndFourDigitYears)
{
    EXPECT_EQ(ConvertFileXDate("99032", "dd.MM.yyyy").text, QStringLiteral("01.02.1999"));
    EXPECT_EQ(withFourDigitYear("M/d/yy"), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(withFourDigitYear("dd.MM.yyyy"), QStringLiteral("dd.MM.yyyy"));
    setSavedShortDate("M/d/yy");
    EXPECT_EQ(savedShortDate(), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(ConvertFileXDate("99032").text, QStringLiteral("2/1/1999"));
    setSavedShortDate({});
    EXPECT_EQ(expfile::fileDateText(QDate(2026, 4, 30)), QStringLiteral("26120"));
}

} // namespace
