// Hurnel as the manager starts it: answers through a pipe, files in its working folder.
#include "fourier_generator/core/climate_file.h"
#include "fourier_generator/core/estimate.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace wxgen;

namespace
{
// DEMV.cli in the folder, as Gaddor writes it from the demo's ten years.
void writeDemvCli(const QString &folder)
{
    weatherfile::DailyFile file;
    std::string error;
    climatefile::Parameters p;
    ASSERT_TRUE(weatherfile::read(
        QStringLiteral(KAVEL_SOURCE_DIR) + "/demo/Weather/Spectral/DEMV9109.WTH", file, error));
    ASSERT_TRUE(estimate::estimate(file, "DEMV", p, {}, error));
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("DEMV.cli"), climatefile::write(p)));
}

struct Finished {
    int exitCode = -1;
    QString output;
};
Finished hurnel(const QString &folder, const QByteArray &answers, const QString &cap = {},
                const QString &reportEvery = {})
{
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!cap.isEmpty())
        env.insert("HURNEL_DRAW_CAP", cap);
    if (!reportEvery.isEmpty())
        env.insert("HURNEL_REPORT_DAYS", reportEvery);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(HURNEL_PROGRAM), {});
    p.write(answers);
    p.closeWriteChannel();
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput())};
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(HurnelTest, BadAnswersAreAskedAgain)
{
    QTemporaryDir dir;
    writeDemvCli(dir.path());
    // The seed passes 2^31 - 1 within the first year and wraps.
    const Finished run = hurnel(dir.path(), "ab/c\nXYZ\nDEMV\n"
                                            "0\n1000\ntwo\n1\n"
                                            "0\n-1\n1\n"
                                            "0\n2147483648\n2147483000\n");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QString &out = run.output;
    EXPECT_EQ(out.count("ENTER THE NAME OF THE STATION (four letters):"), 3);
    EXPECT_TRUE(out.contains("Please enter a station code of 1 to 4 characters without / or \\."));
    EXPECT_TRUE(out.contains("The file XYZ .cli was not found."));
    EXPECT_EQ(out.count("ENTER THE NUMBER OF YEARS TO GENERATE:"), 4);
    EXPECT_EQ(out.count("Please enter a number of years from 1 to 999."), 3);
    EXPECT_EQ(out.count("ENTER THE ERROR ALLOWED FOR CORRELATIONS:"), 3);
    EXPECT_EQ(out.count("ENTER THE POSITIVE SEED FOR THE RANDON NUMBER GENERATOR:"), 3);
    EXPECT_EQ(out.count("Please enter a seed from 1 to 2147483647."), 2);
    EXPECT_TRUE(out.contains("READING THE CLIMATE FILE\nGENERATING DATA FOR YEAR 1 AND MONTH 1\n"));
    EXPECT_TRUE(out.endsWith("GENERATING DATA FOR YEAR 1 AND MONTH 12\n"));
    const QByteArray wtg = contents(QDir(dir.path()).filePath("DEMV.wtg"));
    EXPECT_EQ(wtg.count("\r\n"), 6 + 365);
    EXPECT_TRUE(wtg.contains("\r\n 1001 "));
    EXPECT_TRUE(wtg.contains("\r\n 1365 "));

    // End of input ends the program without a file.
    const Finished ended = hurnel(dir.path(), "DEMV\n5\n");
    EXPECT_EQ(ended.exitCode, 1);
}

TEST(HurnelTest, AnUnreachableErrorStopsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    writeDemvCli(dir.path());
    const QString wtg = QDir(dir.path()).filePath("DEMV.wtg");
    {
        QFile old(wtg);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier run\r\n");
    }
    const Finished run = hurnel(dir.path(), "DEMV\n2\n0.0001\n12345\n", "100000");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.output.contains("Year 1, month 1: no month was accepted within 100000 days "
                                    "drawn; the test that rejected most was the "))
        << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("AND MONTH 2"));
    EXPECT_EQ(contents(wtg), "an earlier run\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

// A seed's weather stays what it was, draw for draw, however the generation is made faster:
// the files below were written from this climate file before, one with a seed whose products
// wrap past 2^31 in every month, so that many series continue the sequence instead of
// restarting it.
TEST(HurnelTest, ASeedGivesTheSameFileAsBefore)
{
    const QString data = QStringLiteral(KAVEL_SOURCE_DIR) + "/fourier_generator/tests/data/";
    const struct {
        QByteArray answers;
        const char *file;
    } cases[] = {
        {"DEMV\n2\n0.1\n12345\n", "seed_12345_two_years.wtg"},
        {"DEMV\n1\n0.3\n2147483640\n", "wrapping_seed_one_year.wtg"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::copy(data + "DEMV.cli", QDir(dir.path()).filePath("DEMV.cli")));
        const Finished run = hurnel(dir.path(), c.answers);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        const QByteArray written = contents(QDir(dir.path()).filePath("DEMV.wtg"));
        const QByteArray expected = contents(data + c.file);
        ASSERT_FALSE(expected.isEmpty()) << c.file;
        EXPECT_TRUE(written == expected)
            << c.file << ": first difference at byte "
            << std::mismatch(written.begin(), written.end(), expected.begin(), expected.end())
                       .first -
                   written.begin();
    }
}

TEST(HurnelTest, NineHundredNinetyNineYears)
{
    QTemporaryDir dir;
    writeDemvCli(dir.path());
    const Finished run = hurnel(dir.path(), "DEMV\n999\n1\n12345\n");
    ASSERT_EQ(run.exitCode, 0);
    const QByteArray wtg = contents(QDir(dir.path()).filePath("DEMV.wtg"));
    EXPECT_EQ(wtg.count("\r\n"), 6 + 999 * 365);
    // From year 100 on the date holds the year mod 100.
    EXPECT_TRUE(wtg.contains("\r\n99365 "));
    EXPECT_TRUE(wtg.contains("\r\n    1 "));
    EXPECT_TRUE(wtg.endsWith("\r\n") && wtg.contains("\r\n99365 "));
}

TEST(HurnelTest, LongRunsShowYearsDoneAndAMonthStillAtWork)
{
    // Two years, a still-working line every 20,000 days drawn: between the month lines the
    // console says which month is at work and how many years are done.
    QTemporaryDir dir;
    writeDemvCli(dir.path());
    const Finished run = hurnel(dir.path(), "DEMV\n2\n0.3\n12345\n", {}, "20000");
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QString &out = run.output;
    EXPECT_TRUE(out.contains("1 OF 2 YEARS DONE\nGENERATING DATA FOR YEAR 2 AND MONTH 1\n"))
        << out.toStdString();
    const QRegularExpression still("STILL GENERATING YEAR (\\d) MONTH (\\d+): \\d+ ATTEMPTS, \\d+ "
                                   "DAYS DRAWN; (\\d) OF 2 YEARS "
                                   "DONE\n");
    int lines = 0;
    for (auto it = still.globalMatch(out); it.hasNext(); ++lines) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_EQ(m.captured(3).toInt(), m.captured(1).toInt() - 1);
        // It follows the line of its own month.
        const QString monthLine = QStringLiteral("GENERATING DATA FOR YEAR %1 AND MONTH %2\n")
                                      .arg(m.captured(1), m.captured(2));
        EXPECT_LT(out.lastIndexOf(monthLine, m.capturedStart()), m.capturedStart());
        EXPECT_GE(out.lastIndexOf(monthLine, m.capturedStart()), 0);
    }
    EXPECT_GT(lines, 0) << out.toStdString();
}
