#include "shell/core/co2_record.h"

#include "platform/testsupport/loopback_server.h"
#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The header the model's file starts with, then two old rows (one after the new record's end).
const QByteArray OldRecord = "*CO2 RECORD: MAUNA LOA\r\n"
                             "@YEAR  DOY  CO2\r\n"
                             "  1958    74 314.00\r\n"
                             "  2031    15 450.00\r\n";

// A record as its keeper publishes it: quoted header lines, a column title line, data rows
// padded with blanks, an empty line and a trailing note.
QByteArray record(const QByteArray &eol)
{
    QByteArray r;
    for (const char *line :
         {"\" Atmospheric CO2 concentrations (ppm)\"",
          "\" Yr, Mn, Date, Date, CO2, adj, fit, adj fit\"",
          "  1958,   03,  21259, 1958.2027,   315.70,   314.43,   316.19,   314.90",
          "  2000,   02,  36571, 2000.1257,   369.33,   368.80,   369.08,   368.55",
          "  2000,   03,  36600, 2000.2049,   370.57,   369.30,   370.52,   369.26", "",
          "\" note: values are provisional\""})
        r += QByteArray(line) + eol;
    return r;
}

// Rows by hand: 1958 March is day 74 (common year); 2000 is a leap year (divisible by 400), so
// February stays 45 and March becomes 75.
const QByteArray ExpectedRecord = "*CO2 RECORD: MAUNA LOA\r\n"
                                  "@YEAR  DOY  CO2\r\n"
                                  "  1958    74 314.90\r\n"
                                  "  2000    45 368.55\r\n"
                                  "  2000    75 369.26\r\n";

const QDate Today(2010, 6, 8); // day number 40337

struct Co2Test : ::testing::Test {
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("CO2045.WDA"));
    QString download = dir.filePath(QStringLiteral("monthly_mlo.csv"));
    QString address = QStringLiteral("http://127.0.0.1/data/in_situ_co2/monthly_mlo.csv");
    QString datedCopy() const { return dir.filePath(QStringLiteral("CO2045.40337")); }
};

TEST(Co2Table, MonthMiddleDaysAndDayNumbers)
{
    struct Case {
        int month, year, day;
    };
    for (const Case &c :
         {Case{2, 2000, 45}, Case{3, 2000, 75}, Case{3, 1900, 74}, Case{3, 1958, 74},
          Case{12, 2024, 350}, Case{1, 2023, 15}, Case{0, 2000, -14}, Case{13, 2001, 380},
          Case{13, 2004, 381}, Case{14, 2000, -1}, Case{-1, 2000, -1}}) {
        SCOPED_TRACE(c.month * 10000 + c.year);
        EXPECT_EQ(shell::monthMiddleDay(c.month, c.year), c.day);
    }
    EXPECT_EQ(shell::dayNumber(QDate(2010, 6, 8)), 40337);
    EXPECT_EQ(shell::dayNumber(QDate(1899, 12, 31)), 1);
    // Two blanks, 1958, four blanks, 74, a blank and 314.90.
    EXPECT_EQ(shell::co2DataRow(1958, 74, 314.90), QByteArray("  1958    74 314.90"));
    EXPECT_EQ(
        QFileInfo(shell::datedCopyPath(QStringLiteral("/s/StdData/CO2045.WDA"), Today)).fileName(),
        QStringLiteral("CO2045.40337"));
}

TEST_F(Co2Test, RecordWithAnyLineEndsRewritesTheDataRows)
{
    for (const QByteArray &eol : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        SCOPED_TRACE(eol.size() == 2 ? "CRLF" : eol == "\n" ? "LF" : "CR");
        write(target, OldRecord);
        write(download, record(eol));
        const platform::Status st = shell::ConvertCO2File(download, address, target, Today);
        ASSERT_TRUE(st.ok) << st.describe().toStdString();
        EXPECT_EQ(readAll(target), ExpectedRecord);
        EXPECT_EQ(readAll(datedCopy()), OldRecord);
        EXPECT_FALSE(QFile::exists(download));
        // No work file or backup is left anywhere.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  (QStringList{QStringLiteral("CO2045.40337"), QStringLiteral("CO2045.WDA")}));
    }
}

// An update on a disk that takes no more leaves the record file whole and says which file failed
// and why: the dated copy of the old record fits, the new record does not.
TEST_F(Co2Test, FullDiskKeepsTheOldRecordAndSaysWhy)
{
    write(target, OldRecord);
    write(download, record("\n"));
    ASSERT_LT(OldRecord.size(), 100);
    ASSERT_GT(ExpectedRecord.size(), 100);
    platform::Status st;
    {
        testsupport::FileSizeLimit limit(100);
        st = shell::ConvertCO2File(download, address, target, Today);
    }
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.describe().contains("CO2045.WDA")) << st.describe().toStdString();
    EXPECT_TRUE(st.describe().contains("File too large")) << st.describe().toStdString();
    EXPECT_EQ(readAll(target), OldRecord);
}

TEST_F(Co2Test, SecondRunOfTheDayOverwritesTheDatedCopy)
{
    write(target, OldRecord);
    write(download, record("\n"));
    ASSERT_TRUE(shell::ConvertCO2File(download, address, target, Today).ok);
    write(download, record("\n"));
    ASSERT_TRUE(shell::ConvertCO2File(download, address, target, Today).ok);
    EXPECT_EQ(readAll(datedCopy()), ExpectedRecord);
}

TEST_F(Co2Test, LaterRunAfterAnEmptyLineIsRead)
{
    write(target, OldRecord);
    write(download, "title\n1958,3,0,0,0,0,0,314.90\n\nnote\n1958,4,0,0,0,0,0,315.50\n");
    ASSERT_TRUE(shell::ConvertCO2File(download, address, target, Today).ok);
    EXPECT_TRUE(readAll(target).endsWith("  1958    74 314.90\r\n  1958   105 315.50\r\n"));
}

// Fields are counted by their commas: an empty field before the CO2 value leaves it eighth,
// and an empty CO2 field is refused rather than replaced by the next column.
TEST_F(Co2Test, EmptyFieldsKeepTheirPlace)
{
    write(target, OldRecord);
    write(download, "title\n1958,3,,,0,0,0,314.90\n");
    ASSERT_TRUE(shell::ConvertCO2File(download, address, target, Today).ok);
    EXPECT_TRUE(readAll(target).endsWith("  1958    74 314.90\r\n"));

    write(target, OldRecord);
    write(download, "title\n1958,3,0,0,0,0,0,,314.90\n");
    EXPECT_FALSE(shell::ConvertCO2File(download, address, target, Today).ok);
    EXPECT_EQ(readAll(target), OldRecord);
}

// A month the record marks missing gets no row, and the caller learns which months those are.
TEST_F(Co2Test, MonthsMarkedMissingAreLeftOutAndNamed)
{
    write(target, OldRecord);
    write(download, "title\n1958,3,0,0,0,0,0,314.90\n1958,4,0,0,0,0,0,-99.99\n"
                    "1958,5,0,0,0,0,0,315.50\n");
    QStringList leftOut;
    ASSERT_TRUE(shell::ConvertCO2File(download, address, target, Today, &leftOut).ok);
    EXPECT_TRUE(readAll(target).endsWith("  1958    74 314.90\r\n  1958   135 315.50\r\n"));
    EXPECT_EQ(leftOut, QStringList{QStringLiteral("1958-04")});
}

// A record that cannot be read changes nothing: the file stays byte-equal, no dated copy is
// made, the download is removed, and the message names the address and the line.
TEST_F(Co2Test, UnreadableRecordsChangeNothing)
{
    struct Case {
        const char *name;
        QByteArray body;
        int line;
    };
    const std::vector<Case> cases = {
        {"html page", "<html><body>Service unavailable</body></html>\n", 0},
        {"empty", "", 0},
        {"seven words", "title\n1958,3,1,2,3,4,315.1\n", 2},
        {"not a number", "title\n1958,3,1,2,3,4,5,n/a\n", 2},
        {"month 14", "title\n1958,14,1,2,3,4,5,315.1\n", 2},
        {"month 13", "title\n1958,13,1,2,3,4,5,315.1\n", 2},
        {"month 0", "title\n1958,0,1,2,3,4,5,315.1\n", 2},
        {"nan", "title\n1958,3,1,2,3,4,5,nan\n", 2},
        {"inf", "title\n1958,3,1,2,3,4,5,inf\n", 2},
        {"wider than its column", "title\n1958,3,1,2,3,4,5,1e300\n", 2},
        {"negative", "title\n1958,3,1,2,3,4,5,-5\n", 2},
        {"written 0.00", "title\n1958,3,1,2,3,4,5,3e-9\n", 2},
        {"bad year", "1958,3,1,2,3,4,5,315.1\r\n19x9,3,1,2,3,4,5,315.1\r\n", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(target, OldRecord);
        write(download, c.body);
        write(dir.filePath(QStringLiteral("monthly_mlo.BAK")), "old backup");
        const platform::Status st = shell::ConvertCO2File(download, address, target, Today);
        EXPECT_FALSE(st.ok);
        EXPECT_EQ(st.file, address);
        EXPECT_EQ(st.line, c.line);
        EXPECT_TRUE(st.message.contains(QStringLiteral("was not changed")));
        EXPECT_EQ(readAll(target), OldRecord);
        EXPECT_FALSE(QFile::exists(datedCopy()));
        EXPECT_FALSE(QFile::exists(download));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("monthly_mlo.BAK"))));
    }
}

TEST_F(Co2Test, MissingRecordFileIsNamed)
{
    write(download, record("\n"));
    const platform::Status st = shell::ConvertCO2File(download, address, target, Today);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message, QStringLiteral("Can not update ") + QDir::toNativeSeparators(target));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(download));
}

// The whole road over a loopback server: download, then rewrite; a failed download leaves the
// record file alone.
TEST_F(Co2Test, DownloadFromAServer)
{
    testsupport::LoopbackServer server;
    server.setReply(QStringLiteral("/data/in_situ_co2/monthly_mlo.csv"),
                    testsupport::HttpReply{200, record("\r\n"), {}});
    write(target, OldRecord);
    const QString url = server.url(QStringLiteral("/data/in_situ_co2/monthly_mlo.csv"));
    const platform::TransferResult got = shell::downloadCO2Record(url, download, nullptr);
    ASSERT_TRUE(got.ok) << got.error.toStdString();
    ASSERT_TRUE(shell::ConvertCO2File(download, url, target, Today).ok);
    EXPECT_EQ(readAll(target), ExpectedRecord);

    write(target, OldRecord);
    const platform::TransferResult missing =
        shell::downloadCO2Record(server.url(QStringLiteral("/nothing.csv")), download, nullptr);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(QFile::exists(download));
    EXPECT_EQ(readAll(target), OldRecord);
}

TEST(Co2Address, EnvironmentOverridesTheConstant)
{
    qunsetenv("KAVEL45_CO2_URL");
    EXPECT_TRUE(shell::co2Address().endsWith(QStringLiteral("/data/in_situ_co2/monthly_mlo.csv")));
    qputenv("KAVEL45_CO2_URL", "http://127.0.0.1:8000/monthly_mlo.csv");
    EXPECT_EQ(shell::co2Address(), QStringLiteral("http://127.0.0.1:8000/monthly_mlo.csv"));
    qunsetenv("KAVEL45_CO2_URL");
}

} // namespace
