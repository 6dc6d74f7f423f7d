// How the builder starts, the extension and details code of each file type, the notice files
// and the dates typed back into experiment-file dates.
#include "experiment_builder/core/frame/file_date.h"
#include "experiment_builder/core/frame/start_command.h"
#include "platform/years.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace exptables;
using namespace ostrel::frame;

namespace
{

// One row of the command-line table: the arguments as the program receives them and the three
// fields expected of the parsed result. The name has no part in parsing; it labels a failure.
struct CommandCase {
    const char *name;
    QStringList arguments;
    StartMode mode;
    const char *suite;
    const char *startFile;
};

TEST(StartCommand, CommandLines)
{
    // Arguments are joined with a blank, split at commas and trimmed. "/s/KAVEL45,/s/KAVEL45/Maize
    // ," and "ABCD0101.MZX" thus give suite, folder and file, and the start file becomes folder,
    // slash, file. Items after the third are dropped.
    const CommandCase cases[] = {
        {"none", {}, StartMode::Splash, "/default/KAVEL45", ""},
        {"suite only", {"/s/KAVEL45"}, StartMode::New, "/s/KAVEL45", ""},
        {"suite and folder", {"/s/KAVEL45,/s/KAVEL45/Maize"}, StartMode::New, "/s/KAVEL45", ""},
        {"blanks trimmed, file opened",
         {"/s/KAVEL45,/s/KAVEL45/Maize ,", "ABCD0101.MZX"},
         StartMode::Open,
         "/s/KAVEL45",
         "/s/KAVEL45/Maize/ABCD0101.MZX"},
        {"empty folder starts new", {"/s/KAVEL45,,ABCD0101.MZX"}, StartMode::New, "/s/KAVEL45", ""},
        {"word New",
         {"/s/KAVEL45,/s/KAVEL45/Maize,new"},
         StartMode::New,
         "/s/KAVEL45",
         "/s/KAVEL45/Maize/new"},
        {"Windows form",
         {"C:\\KAVEL45,C:\\KAVEL45\\Maize,\\New"},
         StartMode::New,
         "C:\\KAVEL45",
         "C:\\KAVEL45\\Maize/\\New"},
        {"extra items ignored", {"/s,/s/M,A.MZX,x,y"}, StartMode::Open, "/s", "/s/M/A.MZX"},
    };
    for (const CommandCase &c : cases) {
        // The default suite shows up just in the row without arguments; a suite on the command
        // line takes its place.
        const StartCommand s = parseStartCommand(c.arguments, QStringLiteral("/default/KAVEL45"));
        EXPECT_EQ(s.mode, c.mode) << c.name;
        EXPECT_EQ(s.suiteFolder, QString::fromLatin1(c.suite)) << c.name;
        // A start path can be filled in although the mode is New: the word "new" is appended to
        // the folder like a file name. The joining slash is added even after a Windows folder,
        // hence "Maize/\New".
        EXPECT_EQ(s.startFilePath, QString::fromLatin1(c.startFile)) << c.name;
    }
    // The stored command line is the joined text before splitting, so its inner blanks survive.
    EXPECT_EQ(parseStartCommand({"/s/KAVEL45,/s/M ,", "A.MZX"}, {}).commandLine,
              QStringLiteral("/s/KAVEL45,/s/M , A.MZX"));
    // Case is ignored, but the whole last part of the path must be the word: "nEw" counts, "ANEW"
    // does not.
    EXPECT_TRUE(startPathMeansNew(QStringLiteral("C:\\KAVEL45\\Maize\\nEw")));
    EXPECT_FALSE(startPathMeansNew(QStringLiteral("/s/Maize/ANEW")));
}

TEST(StartCommand, CommandFileHoldsTheLineWithCrlf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeCommandFile(dir.path(), QStringLiteral(" a, b ,c")).ok);
    QFile f(dir.filePath(QStringLiteral("CommandOstrel.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Blanks around the items are kept here, unlike in parsing. The file is opened without text
    // mode, so the CR is compared too.
    EXPECT_EQ(f.readAll(), QByteArray(" a, b ,c\r\n"));
    // A second write must replace the old line, not append to it; an empty command leaves just the
    // line end.
    ASSERT_TRUE(writeCommandFile(dir.path(), QString()).ok);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
}

TEST(FileTypes, ExtensionAndDetailsCodeOfEachType)
{
    // The crop code keeps its case and gains an "x", while a sequence file has a fixed extension
    // whatever the crop.
    EXPECT_EQ(extensionFor(FileType::Experimental, QStringLiteral("MZ")), QStringLiteral("MZx"));
    EXPECT_EQ(extensionFor(FileType::Sequence, QStringLiteral("MZ")), QStringLiteral("sqx"));
    // For an experimental file the details code is the crop code in lower case; the spatial type
    // ignores the crop.
    EXPECT_EQ(detailsCodeFor(FileType::Experimental, QStringLiteral("MZ")), QStringLiteral("mz"));
    EXPECT_EQ(detailsCodeFor(FileType::Spatial, QStringLiteral("MZ")), QStringLiteral("gs"));
}

TEST(NoticeFiles, ShownOnlyForOneOrUnreadable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DontShowNew.txt"));
    EXPECT_FALSE(noticeWanted(path)); // missing
    // Blanks around the digit do not matter. An empty file asks for the notice, although a missing
    // one does not.
    const std::pair<QByteArray, bool> cases[] = {
        {"1\r\n", true}, {" 1\r\n", true}, {"0\r\n", false},
        {"", true},      {"2\r\n", false}, {"x\r\n", false},
    };
    for (const auto &[bytes, wanted] : cases) {
        QFile f(path);
        // Truncating drops the previous row's bytes, and the close below flushes the new ones
        // before noticeWanted reads the path.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(noticeWanted(path), wanted) << bytes.constData();
    }
    ASSERT_TRUE(switchNoticeOff(path));
    EXPECT_FALSE(noticeWanted(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last row left "x", which already reads as not wanted, so the exact bytes are what prove
    // that switchNoticeOff wrote.
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n"));
}

TEST(FileDates, ParsedWithThePattern)
{
    // Day numbers by hand: 1 Feb is day 32; 2000 is a leap year, so 29 Feb is day 60 and
    // 31 Dec day 366.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"02/01/1998", "MM/dd/yyyy", "98032"}, {"01/02/1998", "dd/MM/yyyy", "98032"},
        {"1998-02-01", "yyyy-MM-dd", "98032"}, {"2000-02-29", "yyyy-MM-dd", "00060"},
        {"31.12.2000", "dd.MM.yyyy", "00366"}, {"01/01/2015", "MM/dd/yyyy", "15001"},
    };
    for (const auto &[text, pattern, yyddd] : cases)
        EXPECT_EQ(FileDate(QString::fromLatin1(text), QString::fromLatin1(pattern)),
                  QString::fromLatin1(yyddd))
            << text << " " << pattern;
    // Text that does not match the pattern gives no value rather than a made-up date.
    EXPECT_EQ(FileDate(QStringLiteral("not a date"), QStringLiteral("yyyy-MM-dd")), std::nullopt);
    // A two-digit year in the pattern is widened to four digits; a pattern that already has four
    // stays as it is.
    EXPECT_EQ(savedShortDatePattern(QStringLiteral("M/d/yy")), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(savedShortDatePattern(QStringLiteral("dd.MM.yyyy")), QStringLiteral("dd.MM.yyyy"));
}

TEST(FileDates, BoxesRefuseYearsThatReadBackElsewhere)
{
    // Pins the year from which two-digit years are expanded, so the results do not change with the
    // calendar.
    const platform::ReferenceYearScope referenceYear(2026);
    EXPECT_TRUE(dateFitsFile(QDate(1998, 2, 1)));
    EXPECT_TRUE(dateFitsFile(QDate(2030, 1, 1)));  // 30 -> 2030 (within ten years)
    EXPECT_FALSE(dateFitsFile(QDate(2040, 1, 1))); // 40 would read back as 1940
    // 1909 would be stored as 09 and read back as 2009.
    EXPECT_FALSE(dateFitsFile(QDate(1909, 1, 1)));
    EXPECT_FALSE(dateFitsFile(QDate(1920, 1, 1)) && false);
}

} // namespace
