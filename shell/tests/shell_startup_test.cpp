// The shell's start-up without a window: a usable suite is read and scanned; an empty, a
// missing and an unchosen folder each end in one message and no scan; a read-only suite is
// browsed with its database kept in the user's folder.
#include "shell/core/shell_startup.h"

#include "platform/db/database.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace
{

// Owns the parts that ShellStartup works on and runs the start-up in its constructor, so a test
// only builds one and inspects what is left. The parts are shared with the start-up, which is how
// the tests see the changed settings, profile and database here. Members are destroyed in reverse
// order, so startup, declared after the parts, goes before them; keep it below them.
struct Started {
    ProgramSettings settings;
    CropTable table;
    SuiteProfile profile;
    DataFolders folders;
    ShellDatabase database;
    platform::SettingsStore store;
    QTemporaryDir userData;
    platform::CollectingSink messages;
    std::unique_ptr<ShellStartup> startup;
    platform::Status status;

    Started(const QString &programFolder, const QString &suite)
    {
        // The user's folder is a subfolder of a temporary one, so a database that cannot sit in
        // the program folder ends up there.
        startup = std::make_unique<ShellStartup>(
            StartupParts{settings, table, profile, folders, database, store}, programFolder,
            userData.filePath("shell"));
        status = startup->run(suite, messages);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const platform::Notice &n : messages.notices)
            out << n.text;
        return out;
    }
};

// Changes the folder's own permission bits, not those of its contents, so a subfolder needs its
// own call. Removing takes every write bit, restoring gives back the owner's alone: 0775 becomes
// 0555, then 0755. Read and execute bits stay, so a locked folder can still be listed.
void setWritable(const QString &folder, bool writable)
{
    QFile::Permissions p = QFile(folder).permissions();
    const QFile::Permissions write =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    QFile::setPermissions(folder,
                          writable ? (p | QFile::WriteOwner | QFile::WriteUser) : (p & ~write));
}

} // namespace

TEST(ShellStartup, UsableSuiteIsReadAndScanned)
{
    testsupport::TempSuite suite{"KAVELPRO.v45"};
    // One folder serves as program folder and suite, which is why the database is expected in the
    // suite's path below.
    Started s(suite.path(), suite.path());
    ASSERT_TRUE(s.status.ok) << s.status.describe().toStdString();
    EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join('|').toStdString();
    EXPECT_EQ(s.startup->suite().state, SuiteFolderState::Usable);
    EXPECT_EQ(s.settings.SuiteFolder, suite.path());
    EXPECT_EQ(s.startup->driveRoot(), suite.driveRoot());
    EXPECT_EQ(QFileInfo(s.settings.ProfilePath).fileName(), "KAVELPRO.v45");
    EXPECT_EQ(s.settings.ProgramStarts, 1);
    // The database sits in the program folder; the scan found the crop's folder.
    EXPECT_TRUE(s.database.isOpen());
    EXPECT_EQ(QFileInfo(s.database.fileName()).absolutePath(), suite.path());
    // The stored path has to be resolved against the drive root before it can be compared. An
    // empty one bypasses nativePath and fails the comparison as an empty string.
    EXPECT_EQ(
        QDir::cleanPath(s.profile.RowDataPath[Rows::Maize].isEmpty()
                            ? QString()
                            : nativePath(s.profile.RowDataPath[Rows::Maize], suite.driveRoot())),
        suite.path() + "/Maize");
}

TEST(ShellStartup, UnusableFolderGivesOneMessageAndNoScan)
{
    // The program folder is kept apart from the folder under test, so the database opened there
    // cannot spoil the final check that the empty folder stayed empty.
    QTemporaryDir program;
    QTemporaryDir empty;
    struct Case {
        const char *name;
        QString folder;
        SuiteFolderState state;
        QString named; // what the message must name
    } cases[] = {
        {"not chosen", QString(), SuiteFolderState::NotChosen, "No suite folder was chosen"},
        {"missing", empty.filePath("gone"), SuiteFolderState::Missing,
         "The default MIRTA directory (" + empty.filePath("gone") +
             ") does not exist.  Check KAVEL parameters!"},
        {"empty", empty.path(), SuiteFolderState::Empty, empty.path() + " holds no KAVEL45"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the count of one message covers that case alone.
        Started s(program.path(), c.folder);
        EXPECT_EQ(s.startup->suite().state, c.state);
        // Must stop the test when it fails, because first() below needs a non-empty list.
        ASSERT_EQ(s.messages.notices.size(), 1) << s.texts().join('|').toStdString();
        const QString text = s.messages.notices.first().text;
        EXPECT_TRUE(text.contains(c.named)) << text.toStdString();
        EXPECT_TRUE(text.contains("scripts/run-demo"));
        // With no folder chosen, a text that puts the folder in brackets would show an empty pair.
        EXPECT_FALSE(text.contains("()"));
        EXPECT_FALSE(text.contains("SQL", Qt::CaseInsensitive));
        // Nothing was scanned or written into the folder.
        EXPECT_TRUE(s.profile.RowDataPath[Rows::Maize].isEmpty());
        // An unusable suite does not keep the database from opening.
        EXPECT_TRUE(s.database.isOpen());
    }
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(ShellStartup, ReadOnlySuiteIsBrowsedWithTheDatabaseElsewhere)
{
    testsupport::TempSuite suite{"KAVELPRO.v45"};
    // Read before the start-up for the comparison at the end. Locking the folder leaves the file's
    // own bits alone, so only its content shows that it was not rewritten.
    const QByteArray profileBefore = shelltest::readFile(suite.file("KAVELPRO.v45"));
    setWritable(suite.path(), false);
    setWritable(suite.path() + "/Maize", false);
    {
        Started s(suite.path(), suite.path());
        EXPECT_EQ(s.startup->suite().state, SuiteFolderState::ReadOnly);
        ASSERT_EQ(s.messages.notices.size(), 1) << s.texts().join('|').toStdString();
        EXPECT_EQ(s.messages.notices.first().severity, platform::Severity::Information);
        EXPECT_TRUE(s.messages.notices.first().text.contains("read-only"));
        // Browsing works: the crop's folder is known, the database is the user's.
        ASSERT_TRUE(s.database.isOpen());
        // The program folder is the locked suite itself, so the database has to move to the user's
        // folder.
        EXPECT_TRUE(s.database.fileName().startsWith(s.userData.path()));
        EXPECT_FALSE(s.profile.RowDataPath[Rows::Maize].isEmpty());
        // No list file is written into it.
        EXPECT_FALSE(QFileInfo::exists(suite.file("Maize/EXP.LST")));
    }
    // Deleting entries needs write permission on their folder, so both get it back before the
    // temporary suite goes out of scope.
    setWritable(suite.path() + "/Maize", true);
    setWritable(suite.path(), true);
    EXPECT_EQ(shelltest::readFile(suite.file("KAVELPRO.v45")), profileBefore);
}

TEST(ShellStartup, AReadOnlyInstallTakesOverTheDatabaseOfTheFormerPlace)
{
    testsupport::TempSuite suite{false};
    QTemporaryDir user;
    const QString former = user.filePath("config/KAVEL45");
    const QString now = user.filePath("data/KAVEL45");
    ASSERT_TRUE(QDir().mkpath(former));
    {
        // The Kept table marks this database, so that it can be told from a newly created one. The
        // inner scope ends the test's hold on the file before the take-over.
        ShellDatabase old;
        ASSERT_TRUE(old.openFile(former + "/KAVEL.db"));
        ASSERT_TRUE(platform::db::exec(old.database(), "CREATE TABLE Kept (Name TEXT)"));
    }
    setWritable(suite.path(), false);
    struct Parts {
        ProgramSettings settings;
        CropTable table;
        SuiteProfile profile;
        DataFolders folders;
        ShellDatabase database;
        platform::SettingsStore store;
    };
    {
        Parts p;
        ShellStartup startup({p.settings, p.table, p.profile, p.folders, p.database, p.store},
                             suite.path(), now, Edition::First, former);
        // Calls the database step alone, without run(), so no suite is read or scanned here.
        ASSERT_TRUE(startup.openDatabase());
        EXPECT_EQ(p.database.fileName(), now + "/KAVEL.db");
        EXPECT_TRUE(p.database.tableExists("Kept"));
    }
    // The file was moved, not copied.
    EXPECT_FALSE(QFileInfo::exists(former + "/KAVEL.db"));
    // A database at the new place wins over a stray one left at the former.
    QFile::copy(now + "/KAVEL.db", former + "/KAVEL.db");
    {
        // Fresh parts, so that the second start does not inherit the first one's open database.
        Parts p;
        ShellStartup startup({p.settings, p.table, p.profile, p.folders, p.database, p.store},
                             suite.path(), now, Edition::First, former);
        ASSERT_TRUE(startup.openDatabase());
        EXPECT_EQ(p.database.fileName(), now + "/KAVEL.db");
    }
    // The stray file is neither moved nor deleted when the new place already has a database.
    EXPECT_TRUE(QFileInfo::exists(former + "/KAVEL.db"));
    setWritable(suite.path(), true);
}
