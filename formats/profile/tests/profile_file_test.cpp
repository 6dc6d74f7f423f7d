// The suite profile's one reader: entry lines, codes, directory and program forms, the tools'
// look-ups and the entries of the experiment programs' tables.
#include "formats/profile/profile_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace suiteprofile;

namespace
{

std::vector<std::string> L(std::initializer_list<const char *> lines)
{
    return {lines.begin(), lines.end()};
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ProfileEntries, SkipsHeaderAndCommentsAndTrimsPath)
{
    const auto entries = profileEntriesFromLines(L({
        "! a comment",
        "   ! an indented comment",
        "",
        "*KAVEL45 suite profile",
        "WED C: \\KAVEL45\\Weather   ",
        "   ! comment between entries",
        "MMZC: \\KAVEL45\\Tools\\ABMOD045.EXE MZMOD045",
    }));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code, "WED");
    EXPECT_EQ(entries[0].path, "C: \\KAVEL45\\Weather");
    EXPECT_EQ(entries[1].code, "MMZ");
    EXPECT_EQ(entries[1].path, "C: \\KAVEL45\\Tools\\ABMOD045.EXE MZMOD045");
}

TEST(ProfileEntries, MissingHeaderLosesFirstEntry)
{
    const auto entries = profileEntriesFromLines(L({"WED C: \\W", "SLD C: \\S"}));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].code, "SLD");
}

TEST(ProfileEntries, FolderEntryTakesTheSuiteDrive)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("weather");
    // The profile names drive D:, the suite runs from the drive root.path() stands for.
    EXPECT_EQ(profileEntryFolder("D: \\weather", root.path()), root.path() + "/weather");
    EXPECT_EQ(profileEntryFolder("C: \\WEATHER", root.path()), root.path() + "/weather");
    EXPECT_EQ(profileEntryFolder("C:", root.path()), QString());
}

// An entry reaching past column 103 is one folder: the tables' entries and the look-ups both
// take it whole, so neither names a folder cut short.
TEST(ProfileEntries, LongEntriesAreKeptWhole)
{
    // Columns 1-3 the code, 4 a blank, 5-8 "C: \", then 120 characters of folder name.
    const std::string folder = std::string(120, 'f');
    const std::string line = "SLD C: \\" + folder;
    ASSERT_GT(line.size(), 103u);
    const auto entries = profileEntriesFromLines({"*KAVEL45 PROFILE", line});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, QString::fromStdString("C: \\" + folder));
    EXPECT_EQ(directoryValue(line), "C:\\" + folder);
}

TEST(ProfileLookup, ValueForms)
{
    const struct {
        const char *line;
        const char *directory;
        const char *program;
    } cases[] = {
        {"MZD C: \\KAVEL45\\Maize", "C:\\KAVEL45\\Maize", "C:\\KAVEL45\\Maize"},
        {"MMZ C: \\KAVEL45 Rovanta045 MZKAV045", "C:\\KAVEL45 Rovanta045 MZKAV045",
         "C:\\KAVEL45\\Rovanta045 MZKAV045"},
        // The folder at the drive's root: the writer leaves "\" + program.
        {"MMZ C: \\Rovanta045 MZ", "C:\\Rovanta045 MZ", "C:\\Rovanta045\\MZ"},
        // Two blanks after the colon keep one.
        {"MZD C:  \\KAVEL45", "C: \\KAVEL45", "C:\\KAVEL45"},
        // A hand-edited entry without the blank keeps its backslash.
        {"MMZ C:\\KAVEL45 Rovanta045", "C:\\KAVEL45 Rovanta045", "C:\\KAVEL45\\Rovanta045"},
        // A native program at the file system's root: the folder "/" already ends in a separator.
        {"MMZ / op", "/ op", "/op"},
        {"MMZ / op MZKAV045", "/ op MZKAV045", "/op MZKAV045"},
        {"MZD", "", ""},
        {"MZD ", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(directoryValue(c.line), c.directory) << c.line;
        EXPECT_EQ(programValue(c.line), c.program) << c.line;
    }
}

TEST(ProfileLookup, GetArgumentsTakesTheLastExactMatch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KAVELPRO.v45");
    writeFile(path, "ECD C: \\title line is never an entry\r\n"
                    "ECD C: \\KAVEL45\\Old\r\n"
                    "ecd C: \\KAVEL45\\Lower\r\n"
                    "ECD C: \\KAVEL45\\Economic\r\n"
                    "MZD\r\n");
    QString value = "unchanged";
    ASSERT_TRUE(GetArguments(path, "ECD", value).ok);
    EXPECT_EQ(value, "C:\\KAVEL45\\Economic");
    value = "unchanged";
    ASSERT_TRUE(GetArguments(path, "SLD", value).ok);
    EXPECT_EQ(value, "unchanged");
    value = "x";
    ASSERT_TRUE(GetArguments(path, "MZD", value).ok);
    EXPECT_EQ(value, "") << "a line shorter than 5 characters yields empty text";

    value = "kept";
    const platform::Status missing = GetArguments(dir.filePath("none.v45"), "ECD", value);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "Cannot find file " + dir.filePath("none.v45") + ".");
    EXPECT_EQ(value, "kept");
}

TEST(ProfileLookup, CropEntriesSkipCommentsAndBlankLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KAVELPRO.v45");
    writeFile(path, "*TITLE\r\n\r\n! MMZ C: \\not this\r\nMMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"
                    "MZD C: \\KAVEL45\\Maize\r\n");
    CropEntries e;
    ASSERT_TRUE(cropEntries(path, "MMZ", "MZD", e).ok);
    EXPECT_EQ(e.modelCommand, "C:\\KAVEL45\\Rovanta045 MZKAV045");
    EXPECT_EQ(e.dataPath, "C:\\KAVEL45\\Maize");
}

TEST(ProfileLookup, LongValuesAreKeptWhole)
{
    const std::string folder = "C: \\" + std::string(120, 'f');
    EXPECT_EQ(directoryValue("MZD " + folder), "C:\\" + std::string(120, 'f'));
    EXPECT_EQ(programValue("MMZ " + folder + " Rovanta045 MZKAV045"),
              "C:\\" + std::string(120, 'f') + "\\Rovanta045 MZKAV045");
}

namespace
{

// The two entries of a damaged profile: the model entry with one drive mark and a run of
// backslashes, the data entry with a run of ": ".
std::string runawayModelLine(int backslashes)
{
    return "MMZ C: " + std::string(backslashes, '\\') + "KAVEL45 Rovanta045 MZKAV045";
}

std::string runawayDataLine(int pairs)
{
    std::string line = "MZD ";
    for (int i = 0; i < pairs; ++i)
        line += ": ";
    return line + "end";
}

} // namespace

// A profile whose two entries grew to 128 KB each (256 KB in all) reads to the entries it
// holds; how the reading's cost grows with such an entry is measured in bench/profile.
TEST(ProfileLookup, RunawayEntriesAreReadWhole)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("KAVELPRO.v45");
    writeFile(profile, QByteArray("*KAVEL45 SUITE PROFILE\r\n") +
                           QByteArray::fromStdString(runawayModelLine(131072)) + "\r\n" +
                           QByteArray::fromStdString(runawayDataLine(65536)) + "\r\n");
    CropEntries entries;
    ASSERT_TRUE(cropEntries(profile, "MMZ", "MZD", entries).ok);
    // The run of backslashes is one separator; the first blank after it is the second.
    EXPECT_EQ(entries.modelCommand, "C:\\KAVEL45\\Rovanta045 MZKAV045");
    // Every ": " lost its blank: 65536 colons, then the tail.
    EXPECT_EQ(entries.dataPath, QString(65536, ':') + "end");
}
