// Gaddor as the manager starts it: answers through a pipe, files in its working folder.
#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Two years of made-up daily weather: a seasonal wave, rain every fifth day.
QByteArray twoYears()
{
    QByteArray text = "*WEATHER DATA : Made up\r\n\r\n"
                      "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                      "  ABCD  -33.450  -70.500   520  12.6  19.6   2.0   2.0\r\n"
                      "@DATE  SRAD  TMAX  TMIN  RAIN\r\n";
    for (int y = 91; y <= 92; ++y)
        for (int d = 1; d <= 365; ++d) {
            // Peaks on day 15, so the warm season falls in January, in keeping with the southern
            // latitude in the header.
            const double wave = std::cos(2 * M_PI * (d - 15) / 365.0);
            // Adding y to the phase makes the two years differ. Radiation and TMAX share this
            // term, while TMIN has its own.
            const double wiggle = std::sin(d * 1.7 + y);
            // TMAX minus TMIN is 14 + 2 * wave plus terms of at most 3 and 2, so it never falls
            // below 7. Rain on day 5 is 1 + 35 % 13 = 10.0.
            text += QString::asprintf("%2d%03d %5.1f %5.1f %5.1f %5.1f\r\n", y, d,
                                      18 + 6 * wave + 2 * wiggle, 22 + 8 * wave + 3 * wiggle,
                                      8 + 6 * wave + 2 * std::cos(d * 0.9),
                                      d % 5 == 0 ? 1.0 + (d * 7 % 13) : 0.0)
                        .toLatin1();
        }
    return text;
}

struct ProgramRun {
    int exitCode = -1;
    QString output;
};
ProgramRun gaddor(const QString &folder, const QByteArray &answers)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(GADDOR_PROGRAM), {});
    p.write(answers);
    // Closing the pipe gives the program an end of input after the last answer. Without it, a
    // program that asks once more would wait until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput())};
}
} // namespace

TEST(GaddorTest, AsksAgainAndWritesTheClimateFileInItsFolder)
{
    // Input and working folder are kept apart so that the test can tell which of them receives the
    // climate file.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("x");
    QDir(dir.path()).mkpath("work");
    QFile in(dir.filePath("x/abcd9101.wth"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(twoYears());
    in.close();
    // An empty answer and a missing file are asked again; the name is found ignoring case.
    const ProgramRun run = gaddor(dir.filePath("work"), "\n nothere.wth\n\"../x/ABCD9101.WTH\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // One prompt for each answer: the empty one, the missing file and the accepted one. The
    // leading blank of the second and the quotes of the third must not become part of the name.
    EXPECT_EQ(run.output.count("ENTER THE NAME OF THE INPUT DATA FILE:"), 3);
    EXPECT_TRUE(run.output.contains("The file nothere.wth was not found."));
    EXPECT_TRUE(run.output.contains("READING THE INPUT DATA FILE\n"
                                    "COMPUTING THE PRECIPITATION OCCURRENCE PARAMETERS\n"));
    EXPECT_TRUE(run.output.contains("COMPUTING THE TEMPERATURE AND RADIATION PARAMETERS\n"));

    // The header says ABCD and the answer was typed in capitals, yet the code is lower case: it
    // follows the name of the file as it stands on disk.
    QFile cli(dir.filePath("work/abcd.cli"));
    ASSERT_TRUE(cli.open(QIODevice::ReadOnly));
    const QByteArray bytes = cli.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 815);
    EXPECT_TRUE(bytes.startsWith("*CLIMATE:abcd" + QByteArray(67, ' ') + "\r\n\r\n"));
    // The latitude -33.450 needs seven characters and has six, so it loses a decimal; the
    // longitude has seven and keeps all three.
    EXPECT_TRUE(bytes.contains("\r\n  abcd   -33.45  -70.500  520.\r\n"));
    EXPECT_FALSE(bytes.contains("NaN"));
    EXPECT_FALSE(bytes.contains("*****"));
    EXPECT_FALSE(QFile::exists(dir.filePath("x/abcd.cli")));
}

TEST(GaddorTest, AFullDiskKeepsTheEarlierClimateFile)
{
    QTemporaryDir dir;
    QFile in(dir.filePath("abcd9101.wth"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(twoYears());
    in.close();
    QFile old(dir.filePath("abcd.cli"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier estimate\r\n");
    old.close();
    // Declared outside the block so that the result outlives the limit, which should cover nothing
    // but the program's run.
    ProgramRun run;
    {
        // The program inherits a file-size limit far below its climate file's size.
        testsupport::FileSizeLimit limit(4096);
        run = gaddor(dir.path(), "abcd9101.wth\n");
    }
    // The 36 spectral rows of 191 characters alone make 6876 bytes, so a complete climate file
    // cannot fit in 4096.
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("abcd.cli could not be written")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("File too large")) << run.output.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "an earlier estimate\r\n");
    // The two files are the input and the earlier climate file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary left behind";
}

TEST(GaddorTest, RefusedInputWritesNoFile)
{
    QTemporaryDir dir;
    QFile in(dir.filePath("bad.wth"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // In 91400 the year takes columns 1 and 2, and the day 400 starts at column 3, the position
    // reported.
    in.write("@DATE  SRAD  TMAX  TMIN  RAIN\n91001  12.5  25.0  10.5   0.0\n91400   1.0\n");
    in.close();
    ProgramRun run = gaddor(dir.path(), "bad.wth\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains("bad.wth, line 3, column 3")) << run.output.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("bad .cli")));

    // Readable, but one month of data only: refused with its reason.
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // Opening with WriteOnly empties the file first, so the bad line is gone and a single January
    // record remains. February is then the first month without records.
    in.write("@DATE  SRAD  TMAX  TMIN  RAIN\n91001  12.5  25.0  10.5   0.0\n");
    in.close();
    run = gaddor(dir.path(), "bad.wth\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains("There are no records for month 2."));
    EXPECT_FALSE(QFile::exists(dir.filePath("bad .cli")));

    // End of input ends the program.
    run = gaddor(dir.path(), "");
    // With no answer at all, the first prompt already meets the closed pipe; the program must
    // leave with a failure code instead of asking forever.
    EXPECT_EQ(run.exitCode, 1);
}
