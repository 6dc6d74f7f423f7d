#include "shell/core/application_list.h"
#include "shell/tests/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

// The design targets name the drive "C:" and the folder KAVEL45 at its root: they are looked
// for there, whatever folder the suite itself lives in.
TEST(ApplicationList, DefaultTargetsAreFoundUnderTheDriveRoot)
{
    QTemporaryDir drive;
    shelltest::writeFile(drive.filePath("KAVEL45/Tools/Penvik/Penvik.exe"), "x");
    shelltest::writeFile(drive.filePath("KAVEL45/TOOLS/SENS/castiv"), "x");   // other case, no .exe
    shelltest::writeFile(drive.filePath("Suite/Tools/Druma/Druma.exe"), "x"); // not the folder
    ApplicationList list;
    const ApplicationsView view = list.ReadApplications(drive.filePath("Suite"), drive.path());
    ASSERT_EQ(view.sections[SectionTools].size(), 1u);
    EXPECT_EQ(view.sections[SectionTools][0].text, "Graphical Display");
    EXPECT_EQ(view.sections[SectionTools][0].hint,
              drive.filePath("KAVEL45/Tools/Penvik/Penvik.exe"));
    EXPECT_EQ(view.sections[SectionTools][0].image, ImageProgram);
    ASSERT_EQ(view.sections[SectionAccessories].size(), 1u);
    EXPECT_EQ(view.sections[SectionAccessories][0].hint,
              drive.filePath("KAVEL45/TOOLS/SENS/castiv"));
    EXPECT_EQ(view.sections[SectionAccessories][0].image, ImageAccessory);
    // Both found tools are in the program list; the node texts keep the design drive.
    EXPECT_EQ(view.programs.size(), 2u);
    EXPECT_EQ(list.node(2).target, "C:\\KAVEL45\\Tools\\Penvik\\Penvik.exe");
    EXPECT_TRUE(list.node(2).found);
    EXPECT_FALSE(list.node(1).found);
}

TEST(ApplicationList, MyShortcutsHoldThirteenAndRegistryOrder)
{
    QTemporaryDir drive;
    QStringList targets;
    for (int i = 1; i <= 14; ++i) {
        targets << drive.filePath(QStringLiteral("p%1.ppt").arg(i));
        shelltest::writeFile(targets.last(), "x");
    }
    targets << drive.filePath("link.lnk");
    shelltest::writeFile(targets.last(), "x");
    ApplicationList list;
    list.loadUserEntries(targets);
    const ApplicationsView view = list.ReadApplications(drive.path(), drive.path());
    ASSERT_EQ(view.sections[SectionMyShortcuts].size(), 13u);
    EXPECT_EQ(view.sections[SectionMyShortcuts][0].image, ImagePresentation);
    EXPECT_TRUE(list.node(list.count() - 1).found); // found, but no item left for it

    ProgramSettings settings;
    list.storeUserEntries(settings);
    EXPECT_TRUE(settings.hasMyPrograms);
    EXPECT_EQ(settings.MyPrograms, targets);

    // A shortcut shows the desktop's icon for it.
    ApplicationList one;
    one.loadUserEntries({drive.filePath("link.lnk")});
    const ApplicationsView v = one.ReadApplications(drive.path(), drive.path());
    ASSERT_EQ(v.sections[SectionMyShortcuts].size(), 1u);
    EXPECT_EQ(v.sections[SectionMyShortcuts][0].iconFile, drive.filePath("link.lnk"));
}

// The program list starts with the programs beside the shell in the order and choice a folder
// listing of files by name gives: hidden files, folders, devices and dangling links are left
// out, a link to a program counts, and names differing in case only keep the listing's order.
TEST(ApplicationList, ProgramsBesideTheShellAreThoseAFileListingShows)
{
    QTemporaryDir drive;
    const QDir folder(drive.path());
    for (const char *name : {"b.exe", "B.EXE", "a.exe", ".hidden.exe", "z.Exe", "\xc3\x84.exe",
                             "data", "notes.txt", "run", "Run2"})
        ASSERT_TRUE(shelltest::writeFile(folder.filePath(QString::fromUtf8(name)), "x"));
    for (const char *name : {"run", "Run2", "notes.txt"})
        QFile::setPermissions(folder.filePath(name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir().mkpath(folder.filePath("tools.exe")));
    ASSERT_TRUE(QFile::link(folder.filePath("a.exe"), folder.filePath("linked.exe")));
    ASSERT_TRUE(QFile::link(folder.filePath("gone"), folder.filePath("dangling.exe")));

    // The reference: Qt's own sorted listing of the folder's files, chosen the same way.
    QStringList expected;
    for (const QFileInfo &info :
         folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const bool exe = info.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0;
        if (exe || (info.isExecutable() && info.suffix().isEmpty()))
            expected << info.absoluteFilePath();
    }
    ASSERT_EQ(expected.size(), 8); // a, B, b, linked, run, Run2, z, A-umlaut

    ApplicationList list;
    const ApplicationsView view = list.ReadApplications(drive.path(), drive.path() + "/none");
    QStringList listed;
    for (const ExeInfo &row : view.programs)
        listed << row.fileName;
    EXPECT_EQ(listed, expected);
}
