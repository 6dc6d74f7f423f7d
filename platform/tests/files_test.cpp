#include "platform/files.h"
#include "platform/suite_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace
{
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(CaseInsensitiveLookup, FindsFilesWhateverTheCase)
{
    QTemporaryDir dir;
    touch(dir.filePath("Data.cde"));
    EXPECT_EQ(platform::findFileCaseInsensitive(dir.path(), "DATA.CDE"), dir.filePath("Data.cde"));
    EXPECT_EQ(platform::findFileCaseInsensitive(dir.path(), "data.cde"), dir.filePath("Data.cde"));
    EXPECT_TRUE(platform::findFileCaseInsensitive(dir.path(), "DETAIL.CDE").isEmpty());
    EXPECT_EQ(platform::pathInFolder(dir.path(), "NEW.TXT"), dir.filePath("NEW.TXT"));
    // Of names that differ in case only, the same one every time, whatever the listing order.
    touch(dir.filePath("DATA.cde"));
    EXPECT_EQ(platform::findFileCaseInsensitive(dir.path(), "data.CDE"), dir.filePath("DATA.cde"));
    // A "folder" that is a file or does not exist holds nothing.
    EXPECT_TRUE(platform::findFileCaseInsensitive(dir.filePath("Data.cde"), "x").isEmpty());
    EXPECT_TRUE(platform::findFileCaseInsensitive(dir.filePath("none"), "x").isEmpty());
    EXPECT_EQ(platform::resolvePathCaseInsensitive(dir.filePath("none/x")), dir.filePath("none/x"));
}

TEST(CaseInsensitiveLookup, ABatchResolvesEachPathAsAlone)
{
    QTemporaryDir root;
    touch(root.filePath("KAVEL45/Tools/Ostrel/Ostrel.exe"));
    touch(root.filePath("KAVEL45/Tools/Druma/Druma"));
    touch(root.filePath("KAVEL45/DATA.cde"));
    touch(root.filePath("KAVEL45/Data.CDE"));
    // One batch for all: folders listed for one path serve the next ones, missing parts included.
    platform::PathLookups batch;
    const struct {
        const char *stored;
        const char *expected; // relative to the root
    } cases[] = {
        {"C:\\KAVEL45\\Tools\\Ostrel\\Ostrel.exe", "KAVEL45/Tools/Ostrel/Ostrel.exe"},
        {"C:\\kavel45\\TOOLS\\ostrel\\OSTREL.EXE", "KAVEL45/Tools/Ostrel/Ostrel.exe"},
        {"C:\\KAVEL45\\tools\\DRUMA\\druma", "KAVEL45/Tools/Druma/Druma"},
        {"C:\\KAVEL45\\Tools\\Druma\\Druma.exe", "KAVEL45/Tools/Druma/Druma.exe"},
        {"C:\\KAVEL45\\Tools\\Nothing\\x.exe", "KAVEL45/Tools/Nothing/x.exe"},
        {"C:\\KAVEL45\\tools\\nothing\\X.EXE", "KAVEL45/tools/nothing/X.EXE"},
        {"C:\\KAVEL45\\data.cde", "KAVEL45/DATA.cde"},
        {"C:\\KAVEL45\\DATA.cde\\below", "KAVEL45/DATA.cde/below"},
    };
    for (const auto &c : cases) {
        const QString alone = platform::nativeFromStored(c.stored, root.path());
        EXPECT_EQ(alone, root.filePath(c.expected)) << c.stored;
        EXPECT_EQ(platform::nativeFromStored(c.stored, root.path(), &batch), alone) << c.stored;
    }
}

// Names are matched as text compares them ignoring case: plain and accented names, and names
// whose case folding makes them plain (the Kelvin sign folds to "k", the long s to "s"), give
// alone and in a batch what comparing every listed name as text gives.
TEST(CaseInsensitiveLookup, MatchesNamesAsTextComparesThemIgnoringCase)
{
    QTemporaryDir dir;
    const QStringList files = {"ab.txt",
                               "AB.txt",
                               "aB.TXT",
                               QString::fromUtf8("\xc3\x84rger"),
                               QString::fromUtf8("\xc3\xa4RGER"),
                               QString::fromUtf8("\xe2\x84\xaa.dat"),
                               "K.DAT",
                               QString::fromUtf8("\xc5\xbf.x"),
                               "abc"};
    for (const QString &f : files)
        touch(dir.filePath(f));
    const QStringList listed = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(listed.size(), files.size());
    const QStringList asked = {"AB.TXT",
                               "ab.txt",
                               QString::fromUtf8("\xc3\xa4rger"),
                               "k.dat",
                               QString::fromUtf8("\xe2\x84\xaa.DAT"),
                               "S.X",
                               "ab",
                               "abcd",
                               "ABC"};
    platform::PathLookups batch;
    for (const QString &name : asked) {
        QString least; // the reference: every listed name compared as text
        for (const QString &entry : listed)
            if (entry.compare(name, Qt::CaseInsensitive) == 0 && (least.isEmpty() || entry < least))
                least = entry;
        QString expected = least.isEmpty() ? QString() : dir.filePath(least);
        if (QFileInfo::exists(dir.filePath(name)))
            expected = dir.filePath(name); // an exact name wins
        EXPECT_EQ(platform::findFileCaseInsensitive(dir.path(), name), expected)
            << name.toStdString();
        EXPECT_EQ(platform::findFileCaseInsensitive(dir.path(), name, &batch), expected)
            << name.toStdString();
    }
}

TEST(CaseInsensitiveLookup, ListsByPattern)
{
    QTemporaryDir dir;
    touch(dir.filePath("b.WTH"));
    touch(dir.filePath("A.wth"));
    touch(dir.filePath("c.sol"));
    // Folders and dangling links are no files; a link to a file is one.
    QDir().mkpath(dir.filePath("d.wth"));
    ASSERT_TRUE(QFile::link(dir.filePath("A.wth"), dir.filePath("e.wth")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("f.wth")));
    touch(dir.filePath("a.WTH"));
    EXPECT_EQ(platform::listFilesCaseInsensitive(dir.path(), {"*.wth", "*.none"}),
              (QStringList{dir.filePath("A.wth"), dir.filePath("a.WTH"), dir.filePath("b.WTH"),
                           dir.filePath("e.wth")}));
}

// Masks matched by the name's end ("*", "*.ext") and by a compiled pattern give the same names.
TEST(CaseInsensitiveLookup, EveryKindOfMaskListsTheSameWay)
{
    QTemporaryDir dir;
    for (const char *name : {"A.wth", "a.WTH", "b.WTH", "c.sol", "x.wth.bak", ".wth"})
        touch(dir.filePath(name));
    QDir().mkpath(dir.filePath("d.wth"));
    const auto in = [&](QStringList names) {
        for (QString &n : names)
            n = dir.filePath(n);
        return names;
    };
    const QStringList weather = in({".wth", "A.wth", "a.WTH", "b.WTH"});
    const struct {
        QStringList masks;
        QStringList expected;
    } cases[] = {
        {{"*"}, in({".wth", "A.wth", "a.WTH", "b.WTH", "c.sol", "x.wth.bak"})},
        {{"*.WTH"}, weather},
        {{"*.w?h"}, weather},
        {{"?.wth"}, in({"A.wth", "a.WTH", "b.WTH"})},
        {{"*.sol", "*.wth"}, in({".wth", "A.wth", "a.WTH", "b.WTH", "c.sol"})},
        {{"*.wth", "*"}, in({".wth", "A.wth", "a.WTH", "b.WTH", "c.sol", "x.wth.bak"})},
        {{"*.bak"}, in({"x.wth.bak"})},
        {{"*.th"}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::listFilesCaseInsensitive(dir.path(), c.masks), c.expected)
            << c.masks.join(' ').toStdString();
}

// The sort gives the order of a comparison ignoring case with the exact text breaking ties,
// for names in ASCII (which it sorts by folded keys) and others alike: random names from a
// small alphabet, so that names differing in case only are many, and the characters between
// the capitals and the small letters ("[", "_", "`") sort as they would after folding.
TEST(CaseInsensitiveLookup, SortedNamesKeepTheOrderOfAComparisonIgnoringCase)
{
    const auto reference = [](QStringList names) {
        std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        return names;
    };
    const QString ascii = QStringLiteral("aAbBzZ_[`.09~");
    const QString wider = ascii + QStringLiteral("éÉßüÜ");
    std::mt19937 random(7);
    for (const QString &alphabet : {ascii, wider}) {
        for (int round = 0; round < 50; ++round) {
            QStringList names;
            const int count = static_cast<int>(random() % 200);
            for (int n = 0; n < count; ++n) {
                QString name;
                for (int k = 0, length = 1 + static_cast<int>(random() % 5); k < length; ++k)
                    name += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
                names << name;
            }
            QStringList sorted = names;
            platform::sortNamesIgnoringCase(sorted);
            ASSERT_EQ(sorted, reference(names)) << alphabet.toStdString() << " round " << round;
        }
    }
}

struct MapCase {
    const char *name;
    QString stored;
    QString expectedRelative; // relative to the drive root, or absolute when starting with '/'
};

class PathMapping : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(PathMapping, StoredWindowsPathsMapOntoTheDriveRoot)
{
    QTemporaryDir root;
    touch(root.filePath("KAVEL45/Maize/X.txt"));
    const QString expected = GetParam().expectedRelative.startsWith('/')
                                 ? GetParam().expectedRelative
                                 : root.filePath(GetParam().expectedRelative);
    EXPECT_EQ(platform::nativeFromStored(GetParam().stored, root.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathMapping,
    ::testing::Values(MapCase{"drive_letter", "C:\\KAVEL45\\Maize", "KAVEL45/Maize"},
                      MapCase{"other_case_resolves", "D:\\kavel45\\MAIZE\\", "KAVEL45/Maize"},
                      MapCase{"missing_tail_kept", "C:\\KAVEL45\\Nothing", "KAVEL45/Nothing"},
                      MapCase{"rooted_without_drive", "\\KAVEL45", "KAVEL45"},
                      MapCase{"native_unchanged", "/opt/x/y", "/opt/x/y"},
                      // A native folder with a file name joined by "\" stays outside the drive
                      // root.
                      MapCase{"native_joined_with_backslash", "/opt/x\\Rovanta045",
                              "/opt/x/Rovanta045"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SuiteFolder, EnvironmentWinsThenProfileUpwards)
{
    QTemporaryDir root;
    touch(root.filePath("S/kavelpro.V45"));
    QDir().mkpath(root.filePath("S/Tools/Penvik"));
    const QByteArray old = qgetenv("KAVEL45_HOME");
    qunsetenv("KAVEL45_HOME");
    EXPECT_EQ(platform::suiteFolder(root.filePath("S/Tools/Penvik")), root.filePath("S"));
    EXPECT_EQ(platform::driveRoot(root.filePath("S")), root.path());
    EXPECT_EQ(platform::driveRoot(root.filePath("S") + "/"), root.path()) << "trailing slash";
    qputenv("KAVEL45_HOME", root.filePath("Elsewhere").toLocal8Bit());
    EXPECT_EQ(platform::suiteFolder(root.filePath("S/Tools/Penvik")), root.filePath("Elsewhere"));
    // A relative KAVEL45_HOME names the folder below the working folder, as an absolute path.
    qputenv("KAVEL45_HOME", "demo-suite/KAVEL45");
    EXPECT_EQ(platform::suiteFolder(), QDir::current().filePath("demo-suite/KAVEL45"));
    if (old.isEmpty())
        qunsetenv("KAVEL45_HOME");
    else
        qputenv("KAVEL45_HOME", old);
}

// A kept path moves from the suite folder it was kept for to the one a program started in only
// when it lies inside the first; a folder whose name merely begins the same stays.
TEST(SuiteFolder, KeptPathsFollowTheFolderStartedIn)
{
    QTemporaryDir root;
    touch(root.filePath("A/KAVEL45/KAVELPRO.v45"));
    const QString a = root.filePath("A/KAVEL45");
    const QString b = root.filePath("B/KAVEL45");
    const struct {
        QString kept, storedSuite, expected;
    } cases[] = {
        {a + "/Economic/Default.PRI", a, b + "/Economic/Default.PRI"},
        {a, a + "/", b},
        {a + "2/Economic", a, a + "2/Economic"},
        {"/opt/graphs/Penvik", a, "/opt/graphs/Penvik"},
        {b + "/SensWork", b, b + "/SensWork"},
        {a + "/SensWork", "", a + "/SensWork"},
        {"", a, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::pathForSuite(c.kept, c.storedSuite, b), c.expected)
            << c.kept.toStdString() << " kept for " << c.storedSuite.toStdString();
    // Without a kept suite folder, the one a path lies in: the nearest folder holding the
    // profile, whether or not the path itself exists.
    EXPECT_EQ(platform::suiteFolderOf(a + "/Weather/Generated"), a);
    EXPECT_EQ(platform::suiteFolderOf(a + "/KAVELPRO.v45"), a);
    EXPECT_EQ(platform::suiteFolderOf(root.filePath("A/Elsewhere")), QString());
    EXPECT_EQ(platform::suiteFolderOf("Weather"), QString()) << "a relative path";
}

TEST(PlainFileName, RefusesNamesThatLeaveTheFolder)
{
    EXPECT_TRUE(platform::isPlainFileName("UFGA8201.MZX"));
    for (const char *bad : {"", ".", "..", "../x", "a/b", "a\\b"})
        EXPECT_FALSE(platform::isPlainFileName(bad)) << bad;
}
