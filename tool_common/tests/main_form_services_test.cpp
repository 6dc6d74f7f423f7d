// Result-code texts, the tools' settings block (with its economic defaults from the profile) and
// FileSearch.
#include "tool_common/core/file_search.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/core/setup_values.h"

#include "platform/settings_store.h"
#include "platform/testsupport/temp_suite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

// GoogleTest finds this by the argument's namespace, and QString lives in the global one, so it
// cannot move into the unnamed namespace below. The quotes make empty texts and trailing blanks
// visible in a failure.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// Creates the missing folders on the way, so a test can name a nested path directly. A failed
// assertion leaves only this function: the test is marked as failed, but its next lines still run.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Codes without a text give an empty string, whether they lie in a gap such as 1 or 4, just past
// the last known one (33), or at the very top of the unsigned range.
TEST(HandleError, KnownCodesHaveTheirTextOthersNone)
{
    const struct {
        quint32 code;
        const char *text;
    } cases[] = {
        {0, "The operating system is out of memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied access to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred."},
        {27, "The filename association is incomplete or invalid."},
        {28, "The DDE transaction could not be completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not be completed because other DDE transactions were "
             "being processed."},
        {31, "There is no application associated with the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, ""},
        {4, ""},
        {33, ""},
        {42, ""},
        {0xFFFFFFFFu, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toolcommon::HandleErrorText(c.code), QString::fromLatin1(c.text)) << c.code;
}

// A failed start says only that it failed; the reason is worked out from the path. A missing file,
// a missing folder, a file without the right to run and a folder in place of a program each give
// their own code.
TEST(HandleError, FailedStartsMapToTheirReason)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("notes.txt");
    writeFile(plain, "x");
    // Read and write but no execute permission: the file exists, so the reason left is that access
    // was denied.
    QFile(plain).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    platform::LaunchResult failed;
    failed.started = false;
    platform::LaunchResult ok;
    ok.started = true;
    EXPECT_EQ(toolcommon::startResultCode(ok, plain), toolcommon::StartedOk);
    EXPECT_EQ(toolcommon::startResultCode(failed, dir.filePath("missing")),
              toolcommon::FileNotFound);
    EXPECT_EQ(toolcommon::startResultCode(failed, dir.filePath("nodir/prog")),
              toolcommon::PathNotFound);
    EXPECT_EQ(toolcommon::startResultCode(failed, plain), toolcommon::AccessDenied);
    // The path exists but is a folder, so it is reported neither as missing nor as denied.
    EXPECT_EQ(toolcommon::startResultCode(failed, dir.path()), toolcommon::InvalidExecutable);
    // The code for success must have no text, or a start that worked would show an error.
    EXPECT_TRUE(toolcommon::HandleErrorText(toolcommon::StartedOk).isEmpty());
    EXPECT_EQ(toolcommon::openResultCode(false, dir.filePath("gone.pdf")),
              toolcommon::FileNotFound);
    // An address is not looked up as a file: it gives the missing association, not a missing file.
    EXPECT_EQ(toolcommon::openResultCode(false, "mailto:a@b.org"), toolcommon::NoAssociation);
}

TEST(ToolSettings, DefaultsWhenNothingIsStored)
{
    testsupport::TempSuite suite{false};
    platform::SettingsStore store;
    toolcommon::ProgramSettings s;
    // The name selects the tool's own section in the store, and the settings are filled in place.
    toolcommon::Read_Registry("Lomeda", s, store);
    EXPECT_EQ(s.SuiteFolder, suite.path());
    // Compared in upper case, so the spelling of the file name does not matter to the test.
    EXPECT_EQ(QFileInfo(s.ProfilePath).fileName().toUpper(), "KAVELPRO.V45");
    EXPECT_EQ(QFileInfo(s.ProfilePath).absolutePath(), suite.path());
    EXPECT_EQ(s.EMailContact, toolcommon::defaultSupportEmail());
    EXPECT_EQ(s.TextEditor, toolcommon::defaultTextEditor());
    EXPECT_EQ(s.ProgramStarts, 0);
    EXPECT_FALSE(s.RandomSkin);
    EXPECT_TRUE(s.SkinName.isEmpty());
}

TEST(ToolSettings, StoredValuesReadAndOnlyTheToolSectionIsWritten)
{
    testsupport::TempSuite suite{false};
    platform::SettingsStore store;
    store.writeString("Lomeda", "KAVELPath", suite.path() + "/");
    store.writeString("Lomeda", "ProgramStarts", "abc");
    // Nothing is stored as EMail under the tool itself, so the address comes from the shared
    // Profile section.
    store.writeString("Profile", "EMail", "someone@example.org");
    store.writeString("Editors", "Text", "/usr/bin/editor");
    toolcommon::ProgramSettings s;
    toolcommon::Read_Registry("Lomeda", s, store);
    EXPECT_EQ(s.SuiteFolder, suite.path()) << "trailing separator dropped";
    EXPECT_EQ(s.ProgramStarts, 0) << "a count that is not a number reads as 0";
    EXPECT_EQ(s.EMailContact, "someone@example.org");
    EXPECT_EQ(s.TextEditor, "/usr/bin/editor");

    // The unreadable "abc" was taken as 0, so the stored count goes on from there and becomes "1".
    s.ProgramStarts += 1;
    // Changed in memory only: the write must leave the shared Editors entry as it was, which the
    // last check confirms.
    s.TextEditor = "/changed/editor";
    s.RandomSkin = true;
    toolcommon::Write_Registry("Lomeda", s, store);
    EXPECT_EQ(store.readString("Lomeda", "ProgramStarts"), "1");
    EXPECT_EQ(store.readString("Lomeda", "RandomSkin"), "1");
    // The address read from the shared section is written into the tool's own one.
    EXPECT_EQ(store.readString("Lomeda", "EMail"), "someone@example.org");
    EXPECT_EQ(store.readString("Editors", "Text"), "/usr/bin/editor")
        << "the shared sections are the shell's";
}

TEST(ToolSettings, EconomicDefaultsFromTheProfile)
{
    testsupport::TempSuite suite{"Economic/", "KAVELPRO.v45"};
    // The demo's own default file makes way for one spelled otherwise: found whatever the case.
    QFile::remove(suite.file("Economic/Default.PRI"));
    writeFile(suite.file("Economic/DEFAULT.PRI"), "*PRICES\r\n");
    toolcommon::ProgramSettings s;
    // The profile path is the one field set beforehand; the folder and the price file are filled
    // in by the call.
    s.ProfilePath = suite.file("KAVELPRO.v45");
    ASSERT_TRUE(toolcommon::readEconomicDefaults(s, suite.driveRoot()).ok);
    EXPECT_EQ(s.EconomicFolder, suite.file("Economic"));
    // The result carries the spelling found on disk, DEFAULT.PRI.
    EXPECT_EQ(s.DefaultPriceFile, suite.file("Economic/DEFAULT.PRI"));
}

// The result is written only on a match, so a caller can keep a former choice when the search
// finds nothing; the return value tells the two cases apart.
TEST(FileSearch, LeavesResultAloneWithoutMatchAndDrawsEveryMatch)
{
    QTemporaryDir dir;
    QString result = "before";
    EXPECT_FALSE(toolcommon::FileSearch(dir.path(), "*.qss", result));
    EXPECT_EQ(result, "before");

    writeFile(dir.filePath("one.qss"), "");
    writeFile(dir.filePath("other.txt"), "");
    // A folder whose name fits the pattern must not count. With it left out, one.qss is the single
    // match and the result is certain even without a generator.
    QDir(dir.path()).mkdir("folder.qss");
    // The pattern is in upper case and the file name in lower case: case plays no part in the
    // match.
    EXPECT_TRUE(toolcommon::FileSearch(dir.path(), "*.QSS", result));
    EXPECT_EQ(result, dir.filePath("one.qss"));

    writeFile(dir.filePath("two.qss"), "");
    writeFile(dir.filePath(".hidden.qss"), "");
    // A fixed seed makes the draws the same on each run. With three candidates and 200 draws, a
    // fair draw practically never leaves one out.
    QRandomGenerator random(7);
    std::set<QString> seen;
    for (int i = 0; i < 200; ++i) {
        toolcommon::FileSearch(dir.path(), "*.qss", result, &random);
        seen.insert(QFileInfo(result).fileName());
    }
    // The hidden file counts as a match; the folder and the .txt file never turn up.
    EXPECT_EQ(seen, (std::set<QString>{".hidden.qss", "one.qss", "two.qss"}));
}

TEST(VersionInfo, CarriesTheReleaseNumbers)
{
    const toolcommon::VersionInfo v = toolcommon::programVersionInfo("Lomeda", "Seasonal Analysis");
    // The caller passes only the name and the description; the number comes from the code under
    // test, so this line has to change along with the release number.
    EXPECT_EQ(v.FileVersion, "4.5.0.2");
    EXPECT_EQ(v.InternalName, "Lomeda");
    EXPECT_EQ(v.FileDescription, "Seasonal Analysis");
}

TEST(HostServices, CropAcronymsFromDetailCde)
{
    QTemporaryDir dir;
    // Only the lines between the crop title and the next line starting with '*' count, even when
    // that one is indented. XX comes before the title and WH after the next section, and the '@'
    // header and the blank line are skipped, so two crops remain.
    writeFile(dir.filePath("DETAIL.CDE"), "*OTHER\r\nXX       Not a crop\r\n"
                                          "*Crop and Weed Species\r\n"
                                          "@CDE     CROP NAME\r\n"
                                          "\r\n"
                                          "mz       Maize           extra\r\n"
                                          "FA       Fallow and a very long name\r\n"
                                          "  *NEXT SECTION\r\n"
                                          "WH       Wheat\r\n");
    std::vector<toolcommon::CropAcronym> crops;
    ASSERT_TRUE(toolcommon::LoadCropAcronyms(dir.path(), crops).ok);
    ASSERT_EQ(crops.size(), 2u);
    EXPECT_EQ(crops[0].code, "mz");
    // The name is a field of 16 characters kept with its padding: "Maize" and 11 blanks, without
    // the "extra" behind it.
    EXPECT_EQ(crops[0].name, "Maize           ");
    // The label puts the code in upper case and drops the padding of the name.
    EXPECT_EQ(toolcommon::cropLabel(crops[0]), "MZ Maize");
    // Cut at the same 16 characters: "Fallow and a very long name" ends at "Fallow and a ver".
    EXPECT_EQ(toolcommon::cropLabel(crops[1]), "FA Fallow and a ver");
    QTemporaryDir empty;
    EXPECT_FALSE(toolcommon::LoadCropAcronyms(empty.path(), crops).ok);
    // The crop list is read by the same reader as the code look-ups: a broken file is named,
    // with its line, instead of giving a half list.
    QTemporaryDir broken;
    writeFile(broken.filePath("detail.cde"), "MZ       Maize\r\n*Crop and Weed Species\r\n");
    const platform::Status st = toolcommon::LoadCropAcronyms(broken.path(), crops);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.line, 1);
    EXPECT_TRUE(st.message.contains("an entry outside a titled section"))
        << st.message.toStdString();
    // The first call had filled this list; a failed load must leave it empty, so that no entries
    // of an earlier folder are taken for the new one.
    EXPECT_TRUE(crops.empty());
}

TEST(HostServices, ProblemReportLinkStaysOneAddress)
{
    const QUrl link = toolcommon::problemReportLink("help@example.org", "Lomeda", "Ana");
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "help@example.org");
    const QUrlQuery query(link);
    // Fully decoded, since the blank in the subject is percent-encoded in the link.
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Error in Lomeda");
    EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded),
              "Ana,\v\vAlthough Lomeda usually works flawlessly, I had a tiny problem:");
    // A contact holding query characters cannot add recipients.
    const QUrl odd = toolcommon::problemReportLink("a@b.org?bcc=x@y.org", "Lomeda", "Ana");
    // The '?' has to be encoded as part of the address; left as it is, the rest of the contact
    // would be read as header fields.
    EXPECT_FALSE(QUrlQuery(odd).hasQueryItem("bcc"));
}

// Every mail link of the suite: the header fields in the given order, each part encoded, so a
// value holding '&' or '=' stays one value and a padded address is trimmed.
TEST(HostServices, MailLinkKeepsEachFieldWhole)
{
    // Left unencoded, the '&' in the body would end it after "a" and begin a field named cc,
    // giving three items in place of two.
    const QUrl link = toolcommon::mailLink(
        "  desk@example.org ", {{"subject", "Error in Olbrek - {}"}, {"body", "a&cc=x@y.org=b"}});
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "desk@example.org");
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded)[0].first, "subject");
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Error in Olbrek - {}");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "a&cc=x@y.org=b");
    EXPECT_FALSE(query.hasQueryItem("cc"));
}

// Only the file is created, not the folder: the second call names a folder that does not exist and
// has to fail.
TEST(HostServices, ProgramDatabaseIsCreatedWhenMissing)
{
    QTemporaryDir dir;
    platform::db::Connection db;
    ASSERT_TRUE(toolcommon::SetupBDE(db, dir.path(), "Lomeda").ok);
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Lomeda.db")));
    platform::db::Connection other;
    EXPECT_FALSE(toolcommon::SetupBDE(other, dir.filePath("missing"), "Other").ok);
}

TEST(SetupValues, SlotsAreCopiesWrittenBackOnSave)
{
    toolcommon::ProgramSettings s;
    s.SuiteFolder = "/s/KAVEL45";
    s.ProfilePath = "/s/KAVEL45/KAVELPRO.v45";
    s.TextEditor = "xdg-open";
    s.EMailContact = "help@example.org";
    // The bindings refer to the fields of s, and saving writes through them, so s has to outlive
    // them.
    const toolcommon::SetupBindings bindings = toolcommon::analysisHostBindings(s);
    EXPECT_EQ(bindings.files[2].label, "Default Price File");

    toolcommon::SetupValues values;
    // Copies the bound fields into the slots by position: file slot 1 is the text editor, slot 2
    // the price file, and slot 3 has no entry.
    values.fill(bindings);
    EXPECT_EQ(values.FileValues[1], "xdg-open");
    EXPECT_EQ(values.FileValues[3], "") << "a slot without an entry stays empty";
    values.FileValues[1] = "/usr/bin/other";
    values.fill(bindings); // Cancel, then shown again: the edit is gone
    EXPECT_EQ(values.FileValues[1], "xdg-open");

    // Slot 0 of the files is the profile path, and slot 0 of the settings is the contact address.
    // Until save is called, s still holds the old values.
    values.FileValues[0] = "/t/KAVELPRO.v45";
    values.SettingValues[0] = "new@example.org";
    values.save(bindings);
    EXPECT_EQ(s.ProfilePath, "/t/KAVELPRO.v45");
    EXPECT_EQ(s.EMailContact, "new@example.org");
    // A field that was not edited comes through the save unchanged.
    EXPECT_EQ(s.SuiteFolder, "/s/KAVEL45");
}
