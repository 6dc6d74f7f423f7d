// The update downloader's core: the update list with its refusals, the target folders, the
// update script's lines, the install with backups, the download check, the display log and the
// settings with no password written.
#include "utilities/update_downloader/core/ftp_commands.h"
#include "utilities/update_downloader/core/selvak_settings.h"
#include "utilities/update_downloader/core/update_list.h"
#include "utilities/update_downloader/core/update_plan.h"

#include "platform/testsupport/write_limit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace selvak;

namespace
{

// Creates the missing folders and replaces an existing file. It returns void because ASSERT_TRUE
// needs that; a failed open ends only this helper, not the test that called it. The data is on
// disk when the helper returns, since QFile closes itself there.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The marker keeps a file that cannot be opened apart from an empty one, and it shows up in the
// output of a failed comparison.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Expected paths are written with "/"; this gives them the platform's separators, as the code
// under test does with its results.
QString native(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

} // namespace

// Six rows, three of them good. Rows 1 to 3 cover a path with a leading backslash, an empty path,
// and keys in mixed case with a size. Row 4 fails on its file name, row 5 on the drive letter, row
// 6 on "..". A refused row must not stop the rows after it from being read.
TEST(SelvakUpdateList, OffersPlainRowsAndNamesTheRefusedOnes)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("Program");
    // "path=\Tools\" ends in a backslash, which an INI reader that continues lines would join
    // with the next section.
    writeFile(dir.filePath("KAVEL.inf"), "[update]\r\ndate=2026-12-01\r\n"
                                         "[files]\r\ncount=6\r\n"
                                         "[1]\r\nurl=Kelmar\r\ndescr=Sunflower model\r\n"
                                         "version=4.5.1\r\npath=\\Tools\\Kelmar\\\r\n"
                                         "[2]\r\nurl=DATA.CDE\r\ndescr=Codes\r\npath=\r\n"
                                         "[3]\r\nURL=SOIL.SOL\r\nPath=Soil\\\r\nsize=12\r\n"
                                         "[4]\r\nurl=../x\r\npath=\r\n"
                                         "[5]\r\nurl=evil.dll\r\npath=C:\\Windows\\\r\n"
                                         "[6]\r\nurl=up.txt\r\npath=\\..\\..\\etc\\\r\n");
    UpdateList list;
    ASSERT_TRUE(readUpdateList(dir.filePath("KAVEL.inf"), program, list).ok);
    EXPECT_EQ(list.date, "2026-12-01");
    // ASSERT rather than EXPECT, because the lines below index into the vector and would read past
    // its end if it were shorter.
    ASSERT_EQ(list.files.size(), 3u);
    EXPECT_EQ(list.files[0].url, "Kelmar");
    EXPECT_EQ(list.files[0].version, "4.5.1");
    EXPECT_EQ(list.files[0].targetFolder, native(program + "/Tools/Kelmar/"));
    EXPECT_EQ(list.files[1].targetFolder, native(program + "/"));
    EXPECT_EQ(list.files[2].targetFolder, native(program + "/Soil/"));
    EXPECT_EQ(list.files[2].size, 12);
    ASSERT_EQ(list.refused.size(), 3);
    // Refusals come in section order, and each begins with the section number, not with its
    // position among the refused rows.
    EXPECT_TRUE(list.refused[0].startsWith("File 4 (../x)"));
    EXPECT_TRUE(list.refused[1].startsWith("File 5 (evil.dll)"));
    EXPECT_TRUE(list.refused[2].startsWith("File 6 (up.txt)"));

    // No files, a count of 0 or a damaged count: nothing offered.
    for (const char *text : {"[update]\r\ndate=x\r\n", "[files]\r\ncount=0\r\n",
                             "[files]\r\ncount=many\r\n", "[files]\r\ncount=2000000000\r\n"}) {
        // The same list object still holds the three files of the first read, so an empty result
        // also shows that readUpdateList drops old content. The count of 2000000000 must be turned
        // down as well, although it is a valid number.
        writeFile(dir.filePath("KAVEL.inf"), text);
        ASSERT_TRUE(readUpdateList(dir.filePath("KAVEL.inf"), program, list).ok);
        EXPECT_TRUE(list.files.empty()) << text;
    }
    // Only here is the status a failure: a list that offers nothing is a success, a list that
    // cannot be read is not.
    EXPECT_FALSE(readUpdateList(dir.filePath("missing.inf"), program, list).ok);
}

// Paths of the list and the folders they resolve to. The refused ones include both drive forms
// ("C:\" and "c:tools", which is relative to the drive's current folder), a network share, and
// "..", at the start or further in. "%" is refused because a batch file expands it even inside
// quotes, and a double quote because it would end the quoted path.
TEST(SelvakUpdateList, TargetFoldersAndNames)
{
    const QString program = "/opt/KAVEL45";
    const struct {
        const char *path;
        const char *folder; // nullptr: refused
    } cases[] = {
        {"", "/opt/KAVEL45/"},
        {"\\", "/opt/KAVEL45/"},
        {"\\Tools\\", "/opt/KAVEL45/Tools/"},
        {"Tools", "/opt/KAVEL45/Tools/"},
        {"\\A B\\C\\", "/opt/KAVEL45/A B/C/"},
        {"C:\\Windows\\", nullptr},
        {"c:tools", nullptr},
        {"\\\\server\\share\\", nullptr},
        {"..\\x\\", nullptr},
        {"\\Tools\\..\\..\\", nullptr},
        {"\\100%\\", nullptr},
        {"\\a\"b\\", nullptr},
    };
    for (const auto &c : cases) {
        const auto folder = resolveTargetFolder(program, QString::fromLatin1(c.path));
        // value_or turns a wrong refusal into a readable mismatch instead of an access to an empty
        // optional.
        if (c.folder)
            EXPECT_EQ(folder.value_or("<refused>"), native(QString::fromLatin1(c.folder)))
                << c.path;
        else
            EXPECT_FALSE(folder.has_value()) << c.path;
    }
    for (const char *good : {"Kelmar", "DATA.CDE", "a_b-c.1"})
        EXPECT_TRUE(isPlainUpdateName(good)) << good;
    // The space, the semicolon and "%" are ordinary characters in many file systems, but they are
    // outside the permitted set; ".hidden" and ".." fail on their first character.
    for (const char *bad : {"", ".hidden", "a/b", "a\\b", "a b", "x;rm", "..", "a%b"})
        EXPECT_FALSE(isPlainUpdateName(bad)) << bad;
}

// Follows one plan through the script and then through the install, so both are checked against
// the same steps. The folder "A B" contains a space, which the script can hold only because its
// paths are quoted.
TEST(SelvakUpdatePlan, ScriptLinesInstallAndBackups)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("Program");
    UpdateFile a;
    a.url = "Kelmar";
    a.targetFolder = native(program + "/Tools/Kelmar/");
    UpdateFile b;
    b.url = "DATA.CDE";
    b.targetFolder = native(program + "/A B/");
    const QDateTime at(QDate(2026, 12, 17), QTime(6, 5, 4));

    const auto withBackup = updatePlan({a, b}, program, true);
    const QStringList lines = updateScriptLines(withBackup, at);
    // Three opening lines and two for each of the two files make 7. Without backups each file
    // needs one line, which gives 5, and an empty plan leaves the opening 3.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "REM Batch file for installing updated KAVEL components");
    // Only the beginning is compared, since the date and time are written in the format of the
    // locale the test runs under.
    EXPECT_TRUE(lines[1].startsWith("REM Created on "));
    EXPECT_EQ(lines[2], "Pause");
    EXPECT_EQ(lines[3], "Copy \"" + native(program + "/Tools/Kelmar/Kelmar") + "\" \"" +
                            native(program + "/Backup/Kelmar") + "\"");
    EXPECT_EQ(lines[4], "Copy \"" + native(program + "/Updates/Kelmar") + "\" \"" +
                            native(program + "/Tools/Kelmar/Kelmar") + "\"");
    EXPECT_EQ(lines[6], "Copy \"" + native(program + "/Updates/DATA.CDE") + "\" \"" +
                            native(program + "/A B/DATA.CDE") + "\"");
    EXPECT_EQ(updateScriptLines(updatePlan({a, b}, program, false), at).size(), 5);
    EXPECT_EQ(updateScriptLines({}, at).size(), 3);
    ASSERT_TRUE(writeUpdateScript(dir.filePath("Update.bat"), withBackup, at).ok);
    EXPECT_TRUE(readFile(dir.filePath("Update.bat")).endsWith("DATA.CDE\"\r\n"));

    // Install: the old Kelmar saved to Backup, both files in place; DATA.CDE had no old copy.
    writeFile(program + "/Tools/Kelmar/Kelmar", "old model");
    writeFile(program + "/Updates/Kelmar", "new model");
    writeFile(program + "/Updates/DATA.CDE", "new codes");
    // Neither the Backup folder nor "A B" exists yet; the install has to create both before it can
    // copy into them.
    const InstallReport r = installUpdates(withBackup);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    EXPECT_EQ(r.installed.size(), 2);
    EXPECT_EQ(readFile(program + "/Tools/Kelmar/Kelmar"), "new model");
    EXPECT_EQ(readFile(program + "/Backup/Kelmar"), "old model");
    EXPECT_EQ(readFile(program + "/A B/DATA.CDE"), "new codes");
    EXPECT_FALSE(QFileInfo::exists(program + "/Backup/DATA.CDE"));

    // A missing download stops before anything of it is touched.
    QFile::remove(program + "/Updates/DATA.CDE");
    writeFile(program + "/A B/DATA.CDE", "kept");
    // The download is looked for before the backup is made, so the step ends with the installed
    // file unchanged.
    const InstallReport missing = installUpdates(updatePlan({b}, program, true));
    EXPECT_FALSE(missing.status.ok);
    EXPECT_TRUE(missing.status.message.contains("DATA.CDE"));
    EXPECT_EQ(readFile(program + "/A B/DATA.CDE"), "kept");
}

TEST(SelvakUpdatePlan, AFullDiskKeepsTheInstalledFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("Program");
    UpdateFile a;
    a.url = "Kelmar";
    a.targetFolder = native(program + "/Tools/Kelmar/");
    writeFile(program + "/Tools/Kelmar/Kelmar", "old model");
    // The sizes decide where the install stops: the old model has 9 bytes and fits under the limit
    // of 1024, so its backup succeeds, while the 4096 bytes of the new one fail in the second
    // copy.
    writeFile(program + "/Updates/Kelmar", QByteArray(4096, 'n'));
    // Room for the backup of the old model, not for the new one; the limit binds only the child.
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(1024);
        const InstallReport r = installUpdates(updatePlan({a}, program, true));
        return r.status.ok ? std::string("installed") : r.status.describe().toStdString();
    });
    EXPECT_NE(seen.find("Kelmar"), std::string::npos) << seen;
    // This is the system's own text for a write beyond the size limit; it must survive the way
    // through the copy's status into the install's message.
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    EXPECT_EQ(readFile(program + "/Tools/Kelmar/Kelmar"), "old model");
    EXPECT_EQ(QDir(program + "/Tools/Kelmar").entryList(QDir::Files), QStringList{"Kelmar"})
        << "no part of the copy is left beside it";
}

// Each refusal deletes the file, so the file is written anew before the next check. Each case has
// one thing wrong, which shows that this test alone is enough to refuse.
TEST(SelvakDownloadCheck, SizeAndHashRefuseAndDelete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Kelmar");
    UpdateFile f;
    f.url = "Kelmar";
    // sha256("abc"), the published test vector.
    f.sha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    writeFile(path, "abc");
    EXPECT_TRUE(verifyDownload(path, f).ok);
    EXPECT_FALSE(verifyDownload(path, f, qint64(4)).ok); // the server announced 4 bytes
    EXPECT_FALSE(QFileInfo::exists(path));
    // Three bytes again, and no size is known, so only the hash can tell this file from the right
    // one.
    writeFile(path, "abd");
    const platform::Status wrong = verifyDownload(path, f);
    EXPECT_FALSE(wrong.ok);
    EXPECT_TRUE(wrong.message.startsWith("The download of Kelmar was refused and deleted"));
    EXPECT_FALSE(QFileInfo::exists(path));
    // With the hash cleared, the refusal below can come only from the size: 4 bytes against the 3
    // of the list.
    f.sha256.clear();
    f.size = 3;
    writeFile(path, "abcd");
    EXPECT_FALSE(verifyDownload(path, f).ok);
}

TEST(SelvakDisplayLog, TrimsAndMasks)
{
    QStringList log;
    // The length is tested before the line is added. At the 201st call the log holds 200 lines,
    // which is not more than 200, so nothing is removed yet.
    for (int i = 1; i <= 201; ++i)
        addDisplayLine(log, QString::number(i));
    EXPECT_EQ(log.size(), 201);
    addDisplayLine(log, "next");
    // 201 lines less the first 50 are 151, and the new one makes 152; line "51" is now the oldest.
    EXPECT_EQ(log.size(), 152);
    EXPECT_EQ(log.first(), "51");
    EXPECT_EQ(log.last(), "next");
    // The mask has eight stars whatever the length of the password, so the log does not give that
    // away either.
    EXPECT_EQ(maskedProtocolLine("> PASS secret123"), "> PASS ********");
    EXPECT_EQ(maskedProtocolLine("PASS secret123"), "PASS ********");
    EXPECT_EQ(maskedProtocolLine("< 230 Login successful."), "< 230 Login successful.");
    EXPECT_FALSE(maskedProtocolLine("> PASS secret").contains("secret"));
}

TEST(SelvakSettingsFile, DefaultsNoPasswordWrittenOwnerOnly)
{
    QTemporaryDir dir;
    // Set before the first SettingsStore is constructed, with a folder inside the temporary
    // directory.
    platform::SettingsStore::setRootFolder(dir.filePath("settings"));
    const QString ini = dir.filePath("selvak.ini");
    {
        platform::SettingsStore registry(QStringLiteral("KAVEL46"));
        // The ini file does not exist at this point, so the values checked below are the defaults.
        SelvakSettings s = readSettings(ini, registry);
        // No server built in; port 21 and user KAVEL4 by default; no password, no binary mode.
        EXPECT_TRUE(s.fields.hostName.isEmpty());
        EXPECT_EQ(s.fields.port, "21");
        EXPECT_EQ(s.fields.userName, "KAVEL4");
        EXPECT_TRUE(s.fields.password.isEmpty());
        EXPECT_FALSE(s.fields.binaryMode);
    }
    writeFile(ini, "[Data]\nHostName=ftp.example.org\nPassWord=hunter2\nBinaryMode=1\n");
    platform::SettingsStore registry(QStringLiteral("KAVEL46"));
    SelvakSettings s = readSettings(ini, registry);
    EXPECT_EQ(s.fields.hostName, "ftp.example.org");
    // A password that already stands in the file is still read; the rule tested further down
    // concerns writing only.
    EXPECT_EQ(s.fields.password, "hunter2");
    EXPECT_TRUE(s.fields.binaryMode);
    // A value that differs from the one in the file, so that finding it in the written text could
    // only mean that writeSettings put it there.
    s.fields.password = "changed in the window";
    s.fields.account = "acct";
    ASSERT_TRUE(writeSettings(ini, s).ok);
    const QByteArray written = readFile(ini);
    EXPECT_FALSE(written.contains("changed in the window"));
    EXPECT_TRUE(written.contains("Account=acct"));
    // This file was made by the test's own helper with ordinary permissions, so writeSettings has
    // to take the read rights of group and others away from an existing file.
    EXPECT_EQ(QFile::permissions(ini) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions{});
    // A new file is owner-only from the start.
    const QString fresh = dir.filePath("fresh/selvak.ini");
    QDir().mkpath(dir.filePath("fresh"));
    ASSERT_TRUE(writeSettings(fresh, s).ok);
    EXPECT_EQ(QFile::permissions(fresh) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions{});
    // Looks for the key itself, so not even an empty password entry may be written.
    EXPECT_FALSE(readFile(fresh).contains("PassWord"));
}

// The time since the last count shown decides: 300 and 999 are less than 1000 ms after 0, 1000 is
// exactly enough, 1500 is only 500 ms later, and 2100 is 1100 ms after 1000.
TEST(SelvakProgress, ShownAtMostOnceASecond)
{
    selvak::ProgressPacer pacer;
    // Counts at 0, 300, 999, 1000, 1500, 2100 ms: shown at 0, 1000 and 2100.
    std::vector<qint64> shown;
    for (qint64 t : {0, 300, 999, 1000, 1500, 2100})
        if (pacer.due(t))
            shown.push_back(t);
    EXPECT_EQ(shown, (std::vector<qint64>{0, 1000, 2100}));
    pacer.reset(); // a new request shows its first count at once
    // 2200 is only 100 ms after the last count shown, so without the reset it would be held back.
    EXPECT_TRUE(pacer.due(2200));
}

TEST(SelvakCommands, FieldsThatAreNotNumbersStopTheRequest)
{
    struct Case {
        const char *name;
        // The lambdas in the table capture nothing and therefore convert to plain function
        // pointers.
        void (*change)(selvak::ConnectionFields &);
        const char *message;
    } cases[] = {
        {"port", [](selvak::ConnectionFields &f) { f.port = "twenty"; },
         "'twenty' is not a valid integer value"},
        {"range start", [](selvak::ConnectionFields &f) { f.dataPortRangeStart = "1a"; },
         "'1a' is not a valid integer value"},
        {"resume at", [](selvak::ConnectionFields &f) { f.resumeAt = " "; },
         "'' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        // Fresh fields for each case, so that only the one field changed below is not a number.
        selvak::ConnectionFields f;
        f.hostName = "127.0.0.1";
        f.syncMode = true;
        c.change(f);
        platform::FtpSession session;
        QStringList log;
        const selvak::CommandOutcome o =
            selvak::executeFtpCommand(session, selvak::FtpCommand::Connect, f, QDir::tempPath(),
                                      [&log](const QString &l) { log << l; });
        EXPECT_FALSE(o.result.ok) << c.name;
        // The whole log is compared, so a line about a connection attempt would fail the test. The
        // third case sets a single blank, yet the message quotes '': the text is trimmed before it
        // is reported.
        EXPECT_EQ(log, (QStringList{"Executing Requested Command", c.message, "Command Failure"}))
            << c.name;
        EXPECT_FALSE(session.isConnected());
    }
}
