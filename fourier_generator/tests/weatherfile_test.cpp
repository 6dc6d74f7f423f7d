/*
 * Writes small weather files into a temporary folder and checks what weatherfile::read makes of
 * them. The first test covers the values, calendar and line numbers of good files in two layouts,
 * the second the messages for faulty or absent ones. Messages are searched for a fragment, so the
 * text around it may change, but line and column numbers may not.
 */
#include "fourier_generator/core/weatherfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wxgen;

namespace
{
// The file is closed when f goes out of scope, so its bytes are on hand before the caller reads
// the path. Opening for writing only empties an existing file, which lets a name be used again.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}
} // namespace

TEST(WeatherFileTest, ReadsTheColumnsTheHeaderNames)
{
    QTemporaryDir dir;
    // A suite file: southern and western station, a comment, a blank value, -99 as written.
    const QString suite = writeFile(dir, "SUIT9101.WTH",
                                    "*WEATHER DATA : Test\r\n\r\n"
                                    "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                                    "  SUIT  -33.450 -118.250  1500  12.6  19.6   2.0   2.0\r\n"
                                    "@DATE  SRAD  TMAX  TMIN  RAIN\r\n"
                                    "91001  12.5  25.0  10.5   0.0\r\n"
                                    "! a remark\r\n"
                                    "\r\n"
                                    "91060   -99  25.5        12.3\r\n"
                                    "92366  13.0  -2.0 -12.5   0.0\r\n");
    weatherfile::DailyFile f;
    std::string error;
    ASSERT_TRUE(weatherfile::read(suite, f, error)) << error;
    EXPECT_DOUBLE_EQ(f.lat, -33.45);
    EXPECT_DOUBLE_EQ(f.lon, -118.25);
    EXPECT_DOUBLE_EQ(f.elev, 1500);
    ASSERT_EQ(f.records.size(), 3u);
    EXPECT_EQ(f.records[0].srad, 12.5);
    EXPECT_EQ(f.records[1].srad, -99); // not -9.9
    EXPECT_EQ(f.records[1].tmin, weatherfile::Missing);
    // Fields are cut by column and not split at spaces; otherwise the blank TMIN would move 12.3
    // into its place.
    EXPECT_EQ(f.records[1].rain, 12.3);
    // Heading, blank and remark lines count as well, so the number is the one an editor shows.
    EXPECT_EQ(f.records[1].line, 9);
    // Day 60 is March's first day in any year; day 366 is December's 32nd.
    EXPECT_EQ(f.records[1].month, 3);
    EXPECT_EQ(f.records[1].dayOfMonth, 1);
    // 334 days come before December in a 365-day year, and 366 - 334 = 32.
    EXPECT_EQ(f.records[2].month, 12);
    EXPECT_EQ(f.records[2].dayOfMonth, 32);
    // The minus sign stands one column left of the TMIN heading, so a field as narrow as its
    // heading would lose it.
    EXPECT_EQ(f.records[2].tmin, -12.5);

    // Another order and a seven-column date under "@  DATE"; no station block.
    const QString other = writeFile(dir, "OTHR.WTH",
                                    "@  DATE  RAIN  TMIN  TMAX  SRAD\n"
                                    "1991032   1.0   2.0   3.0   4.0\n");
    ASSERT_TRUE(weatherfile::read(other, f, error)) << error;
    // f still held -33.45 from the first file: a read must clear what an earlier one left.
    EXPECT_EQ(f.lat, 0);
    EXPECT_EQ(f.elev, 0);
    ASSERT_EQ(f.records.size(), 1u);
    EXPECT_EQ(f.records[0].year, 1991);
    EXPECT_EQ(f.records[0].day, 32);
    EXPECT_EQ(f.records[0].month, 2);
    EXPECT_EQ(f.records[0].rain, 1);
    EXPECT_EQ(f.records[0].tmin, 2);
    EXPECT_EQ(f.records[0].tmax, 3);
    EXPECT_EQ(f.records[0].srad, 4);
}

TEST(WeatherFileTest, FaultsNameTheFileLineAndColumn)
{
    QTemporaryDir dir;
    const struct {
        const char *data;
        const char *message;
    } cases[] = {
        {"91367  12.5  25.0  10.5   0.0\n", "BAD.WTH, line 3, column 3: the day of year 367"},
        {"91001  12.5  2x.0  10.5   0.0\n",
         "BAD.WTH, line 3, column 13: a number was expected for TMAX in columns 13-17."},
        {"@DATE  SRAD\n", "BAD.WTH, line 3, column 1: a date (YYDDD) was expected"},
    };
    for (const auto &c : cases) {
        const QString path = writeFile(dir, "BAD.WTH",
                                       QByteArray("@DATE  SRAD  TMAX  TMIN  RAIN\n") +
                                           "91001  12.5  25.0  10.5   0.0\n" + c.data);
        weatherfile::DailyFile f;
        std::string error;
        EXPECT_FALSE(weatherfile::read(path, f, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    weatherfile::DailyFile f;
    std::string error;
    EXPECT_FALSE(weatherfile::read(dir.filePath("NONE.WTH"), f, error));
    EXPECT_NE(error.find("was not found"), std::string::npos);
}
