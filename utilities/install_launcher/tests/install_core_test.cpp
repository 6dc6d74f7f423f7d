// Installing the suite from a medium: the manifest's rules, a fresh install built aside and
// renamed into place, a second install over a suite the user changed, a cancel and a damaged
// medium that leave nothing behind, and the desktop entry.
#include "utilities/install_launcher/tests/install_medium.h"

#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace kavelinstall;
using installtest::readFile;
using installtest::writeFile;

namespace
{

QStringList treeOf(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class CancelAtHalf : public platform::CancellableFeedback
{
public:
    void progress(int percent) override
    {
        if (percent >= 50)
            cancel();
    }
};

} // namespace

TEST(InstallManifest, LinesAndRefusals)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KAVEL45.manifest");
    writeFile(path, "# comment\n\nreplace KAVEL45\r\nkeep Maize/DEMO 2601.MZX\n");
    std::vector<ManifestEntry> entries;
    ASSERT_TRUE(readManifest(path, entries).ok);
    EXPECT_EQ(entries,
              (std::vector<ManifestEntry>{{ManifestEntry::Kind::Replace, "KAVEL45"},
                                          {ManifestEntry::Kind::Keep, "Maize/DEMO 2601.MZX"}}));
    // Written and read back: the same entries.
    writeFile(path, manifestBytes(entries));
    std::vector<ManifestEntry> back;
    ASSERT_TRUE(readManifest(path, back).ok);
    EXPECT_EQ(back, entries);

    const struct {
        const char *line;
    } refused[] = {{"copy KAVEL45"},
                   {"replace"},
                   {"keep ../outside"},
                   {"replace /etc/passwd"},
                   {"keep Tools\\Kelmar"},
                   {"replace a//b"},
                   {"keep ./x"},
                   {"replace :/etc/passwd"}}; // Qt would read ":" as its resources, not the tree
    for (const auto &c : refused) {
        writeFile(path, QByteArray("replace KAVEL45\n") + c.line + "\n");
        const platform::Status st = readManifest(path, entries);
        EXPECT_FALSE(st.ok) << c.line;
        EXPECT_EQ(st.line, 2) << c.line;
        EXPECT_TRUE(st.message.contains("line 2")) << st.message.toStdString();
    }
}

TEST(InstallSuite, FreshInstallCopiesTheTreeWithItsProgramBits)
{
    QTemporaryDir medium, home;
    installtest::writeMedium(medium.path());
    const QString suite = home.filePath("Programs/KAVEL45");
    const InstallResult r = installSuite(medium.path(), suite);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    EXPECT_EQ(r.replaced, 2);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(treeOf(suite), (QStringList{"KAVEL45", "KAVELPRO.v45", "Sunflower/KELMAR.INP",
                                          "Tools/Kelmar/Kelmar"}));
    EXPECT_TRUE(QFileInfo(suite + "/Tools/Kelmar/Kelmar").isExecutable());
    EXPECT_FALSE(QFileInfo(suite + "/KAVELPRO.v45").isExecutable());
    EXPECT_EQ(readFile(suite + "/KAVELPRO.v45"), readFile(medium.filePath("KAVEL45/KAVELPRO.v45")));
    // The folder it was built in is gone.
    EXPECT_EQ(QDir(home.filePath("Programs"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"KAVEL45"});
}

TEST(InstallSuite, SecondInstallReplacesProgramsAndKeepsUserFiles)
{
    QTemporaryDir medium, home;
    installtest::writeMedium(medium.path());
    const QString suite = home.filePath("KAVEL45");
    ASSERT_TRUE(installSuite(medium.path(), suite).status.ok);
    writeFile(suite + "/KAVELPRO.v45", "my own profile\r\n");
    QFile::remove(suite + "/Sunflower/KELMAR.INP");
    writeFile(suite + "/Sunflower/MINE.INP", "my input\r\n");

    installtest::writeMedium(medium.path(), "2");
    const InstallResult r = installSuite(medium.path(), suite);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    EXPECT_EQ(r.replaced, 2);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.kept, 1);
    EXPECT_EQ(readFile(suite + "/KAVELPRO.v45"), "my own profile\r\n");
    EXPECT_EQ(readFile(suite + "/Tools/Kelmar/Kelmar"), "#!/bin/sh\necho model 2\n");
    EXPECT_TRUE(QFileInfo(suite + "/Tools/Kelmar/Kelmar").isExecutable());
    EXPECT_EQ(readFile(suite + "/Sunflower/KELMAR.INP"), "*KELMAR SIMULATION INPUT\r\n");
    EXPECT_EQ(readFile(suite + "/Sunflower/MINE.INP"), "my input\r\n");
    EXPECT_FALSE(treeOf(suite).join(' ').contains("install-tmp"));
}

TEST(InstallSuite, CancelOrDamagedMediumLeavesNoFolder)
{
    QTemporaryDir medium, home;
    installtest::writeMedium(medium.path());
    CancelAtHalf cancel;
    const QString suite = home.filePath("KAVEL45");
    const InstallResult r = installSuite(medium.path(), suite, &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.status.ok);
    EXPECT_TRUE(QDir(home.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());

    // A file the manifest lists but the medium lacks: named, and nothing made.
    QFile::remove(medium.filePath("KAVEL45/Tools/Kelmar/Kelmar"));
    const InstallResult missing = installSuite(medium.path(), suite);
    EXPECT_FALSE(missing.status.ok);
    EXPECT_TRUE(missing.status.message.startsWith("I could not find "))
        << missing.status.message.toStdString();
    EXPECT_TRUE(missing.status.message.contains("Kelmar"));
    EXPECT_FALSE(QFileInfo::exists(suite));

    // No suite tree on the medium.
    QTemporaryDir empty;
    const InstallResult none = installSuite(empty.path(), suite);
    EXPECT_EQ(none.status.message,
              "I could not find " + QDir::toNativeSeparators(empty.filePath("KAVEL45")) + ".");
}

// On a full disk, fresh or over a suite: the message names the file as it stands in the suite
// (not the hidden folder a fresh install fills first) and the cause; a fresh install leaves
// nothing, a second one keeps the installed program byte for byte.
TEST(InstallSuite, FullDiskNamesTheSuiteFileAndTheCause)
{
    for (const bool fresh : {true, false}) {
        QTemporaryDir medium, home;
        installtest::writeMedium(medium.path());
        const QString suite = home.filePath("KAVEL45");
        const std::string seen = testsupport::inChild([&]() -> std::string {
            if (!testsupport::mountSmallDisk(home.path(), "64k"))
                return "skip";
            if (!fresh) {
                if (!installSuite(medium.path(), suite).status.ok)
                    return "cannot install the first time";
                testsupport::fillDisk(suite);
            }
            installtest::writeFile(medium.filePath("KAVEL45/Tools/Kelmar/Kelmar"),
                                   QByteArray(100000, 'm'), true);
            const InstallResult r = installSuite(medium.path(), suite);
            const std::string out =
                (r.status.ok ? "installed" : r.status.describe().toStdString()) + "\n" +
                treeOf(home.path()).join(' ').toStdString() + "\n" +
                readFile(suite + "/Tools/Kelmar/Kelmar").left(22).toStdString();
            umount2(home.path().toLocal8Bit().constData(), MNT_DETACH);
            return out;
        });
        if (seen == "skip")
            GTEST_SKIP() << "no private mount allowed here";
        // A fresh install fails at the large program; over a full suite, at the first file.
        const std::string failed =
            (suite + (fresh ? "/Tools/Kelmar/Kelmar" : "/KAVEL45")).toStdString();
        if (fresh)
            EXPECT_EQ(seen, failed + ": cannot write: No space left on device\n\n<missing>");
        else
            EXPECT_EQ(seen, failed + ": cannot write: No space left on device\nKAVEL45/KAVEL45 "
                                     "KAVEL45/KAVELPRO.v45 KAVEL45/Sunflower/KELMAR.INP "
                                     "KAVEL45/Tools/Kelmar/Kelmar KAVEL45/filler\n#!/bin/sh\n"
                                     "echo model 1");
    }
}

TEST(InstallDesktopEntry, QuotedPathsAndValidation)
{
    // Hand-made expectation: the Exec argument in double quotes with "$" and "\" escaped
    // inside them, then every "\" of the value doubled by the entry's string rule.
    EXPECT_EQ(desktopEntry("/home/a b/$x\\y/KAVEL45"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=KAVEL v4.5\n"
              "Comment=Crop growth simulation suite\n"
              "Exec=\"/home/a b/\\\\$x\\\\\\\\y/KAVEL45/KAVEL45\"\n"
              "Path=/home/a b/$x\\\\y/KAVEL45\n"
              "Terminal=false\n"
              "Categories=Science;\n");
    QTemporaryDir dir;
    const QString applications = dir.filePath("share/applications");
    ASSERT_TRUE(writeDesktopEntry(applications, dir.filePath("My Suite/KAVEL45")).ok);
    const QString file = applications + "/kavel45.desktop";
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/install-deps)";
    QProcess p;
    p.start(validator, {file});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString()
                               << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().trimmed().isEmpty());
}
