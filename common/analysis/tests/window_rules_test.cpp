// What the analysis windows decide before they show anything: the page for the state, the recent
// analyses, and the command line at start-up.
#include "common/analysis/window_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace analysis;

TEST(WindowRules, PagesOpenOnlyWithAFileButHome)
{
    // Both states of the program for each page; only Home opens in both.
    const struct {
        Page page;
        bool loaded, opens;
    } cases[] = {{Page::Home, false, true},        {Page::Home, true, true},
                 {Page::Simulation, false, false}, {Page::Simulation, true, true},
                 {Page::Economic, false, false},   {Page::Economic, true, true}};
    // The page is converted to int for the message because a scoped enum has no stream output of
    // its own.
    for (const auto &c : cases)
        EXPECT_EQ(pageOpens(c.page, c.loaded), c.opens) << int(c.page) << ' ' << c.loaded;
}

TEST(WindowRules, RecentAnalyses)
{
    const struct {
        const char *name;
        QStringList before;
        QString opened;
        QStringList after;
    } cases[] = {
        {"first file", {}, "a", {"a"}},
        {"new file goes first", {"a", "b"}, "c", {"c", "a", "b"}},
        {"reopened file moves up, once", {"a", "b", "c"}, "c", {"c", "a", "b"}},
        {"the oldest drops at three", {"a", "b", "c"}, "d", {"d", "a", "b"}},
    };
    // The limit of three applies after the opened file was put first, so a reopened name drops
    // nothing while a new one pushes out the last.
    for (const auto &c : cases)
        EXPECT_EQ(withRecent(c.before, c.opened, 3), c.after) << c.name;

    // Stored with "|" between names; empty parts skipped, at most max read back.
    EXPECT_EQ(storedRecent({"/x/A.OSU", "/y/B.OSU"}), "/x/A.OSU|/y/B.OSU");
    // The empty part is skipped before the limit counts, so two real names come back and the third
    // is cut off.
    EXPECT_EQ(recentFromStored("/x/A.OSU||/y/B.OSU|/z/C.OSU", 2),
              (QStringList{"/x/A.OSU", "/y/B.OSU"}));
    // An empty stored text means no recent files, not one file with an empty name.
    EXPECT_TRUE(recentFromStored({}, 8).isEmpty());
}

TEST(WindowRules, StartUpFromTheCommandLine)
{
    QTemporaryDir dir;
    // Writes a file into the temporary folder and returns its full name. The local QFile closes
    // when the lambda returns, so the bytes are on disk before startUp looks at them.
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    // startUp goes by existence and extension and doesn't read a summary file, so one heading line
    // will do.
    const QString osu = write("ONE.OSU", "*SUMMARY\r\n");
    const QString two = write("TWO.OSU", "*SUMMARY\r\n");
    // Blank lines, trailing blanks and a name that does not exist are passed over.
    const QString list = write(
        "runs.inp", (osu + "   \r\n\r\n" + dir.filePath("GONE.OSU") + "\r\n" + two).toLatin1());

    using Kind = StartUp::Kind;
    // A folder counts as nothing because it exists but isn't a file. The last two rows pass the
    // same .INP file and differ only in whether the program takes lists.
    const struct {
        const char *name;
        QStringList arguments;
        bool takesLists;
        Kind kind;
    } cases[] = {
        {"no argument", {}, true, Kind::Nothing},
        {"a missing file", {dir.filePath("NONE.OSU")}, true, Kind::Nothing},
        {"a folder", {dir.path()}, true, Kind::Nothing},
        {"a summary file", {osu}, true, Kind::OpenFile},
        {"a file list", {list}, true, Kind::FileList},
        {"a file list where lists are not taken", {list}, false, Kind::OpenFile},
    };
    for (const auto &c : cases)
        EXPECT_EQ(startUp(c.arguments, c.takesLists).kind, c.kind) << c.name;

    // The name is made absolute, so it stays valid if the current folder changes later.
    EXPECT_EQ(startUp({osu}, true).file, QFileInfo(osu).absoluteFilePath());
    // Of the four lines in the list, the blank one and GONE.OSU drop out; the other two keep their
    // order, and the trailing blanks are gone.
    EXPECT_EQ(startUp({list}, true).files, (QStringList{osu, two}));
}
