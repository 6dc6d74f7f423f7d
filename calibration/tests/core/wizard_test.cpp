// The wizards' headless parts: crop list, cultivar list, treatments, the cultivar batch file,
// the work-folder clean-ups, the GLUE hand-over files and the calculator's start.
#include "calibration/core/wizard/calculator_run.h"
#include "calibration/core/wizard/cultivar_batch.h"
#include "calibration/core/wizard/glue_run.h"
#include "calibration/core/wizard/selection.h"
#include "calibration/core/wizard/wizard_settings.h"
#include "calibration/core/wizard/work_folder.h"
#include "platform/settings_store.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace calibration::wizard;

namespace
{

// A file that cannot be opened gives the same empty array as an empty file, so a test that cares
// whether a file exists asks QFile::exists instead.
QByteArray wizardFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are made first, so a path such as "sub/deep.txt" needs no preparation. The bytes
// go out untranslated, which keeps "\r\n" and "\n" as the tests spell them. ASSERT_TRUE needs a
// void function and returns from this helper alone: the failure is recorded, but the calling test
// runs on.
void writeWizardFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The fields stand in the order name, mask text, program code, directory code, with the values
// that the crop list test expects for Maize.
CropEntry maize()
{
    return {QStringLiteral("Maize"), QStringLiteral("*.mzx [Maize]"), QStringLiteral("MMZ"),
            QStringLiteral("MZD")};
}

} // namespace

TEST(WizardSelection, CropsListedByStateWithNamesAndMasks)
{
    testsupport::TempSuite suite{"DETAIL.CDE"};
    platform::SettingsStore store;
    // State 0 is what puts a crop on the list. Maize gets no CropName here, so its listed name has
    // to come from elsewhere than this key.
    store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
    // No "State": not listed (the default -1 is not 0).
    store.writeString(QStringLiteral("Wheat"), QStringLiteral("CropName"), QStringLiteral("W"));
    store.writeInteger(QStringLiteral("Sunflower"), QStringLiteral("State"), 0);
    store.writeString(QStringLiteral("Sunflower"), QStringLiteral("CropName"),
                      QStringLiteral("Sunflower long name"));
    std::vector<CropEntry> crops;
    ASSERT_TRUE(loadWizardCrops(suite.path(), store, crops).ok);
    // Must stop the test on an empty list, because crops[0] is read next. The exact count is left
    // open; the loop below checks what holds for whichever crops are listed.
    ASSERT_GE(crops.size(), 1u);
    EXPECT_EQ(crops[0].name.trimmed(), QStringLiteral("Maize"));
    EXPECT_EQ(crops[0].maskText, QStringLiteral("*.mzx [Maize]"));
    EXPECT_EQ(crops[0].programCode, QStringLiteral("MMZ"));
    EXPECT_EQ(crops[0].directoryCode, QStringLiteral("MZD"));
    // The batch extension is the directory code with its last letter turned into C: MZD gives MZC.
    EXPECT_EQ(crops[0].batchExtension(), QStringLiteral("MZC"));
    // "W" would show that Wheat was listed without a State. The length check covers Sunflower,
    // whose stored name of 19 characters must come back with no more than 13.
    for (const CropEntry &c : crops) {
        EXPECT_NE(c.name, QStringLiteral("W"));
        EXPECT_LE(c.name.size(), 13);
    }
}

TEST(WizardSelection, CultivarsOncePerIdentifierOfTheCrop)
{
    // Both files go through the same two calls: loadVarieties collects the cultivars of the
    // folder, and loadTreatments then looks up one of them file by file. The problems list is
    // shared by both calls and not checked here.
    QTemporaryDir dir;
    // The same identifier in another case in a later file, a cultivar of another crop, and a
    // cultivar section that ends the file.
    writeWizardFile(dir.filePath(QStringLiteral("A1.MZX")),
                    "*TREATMENTS\r\n@N R O C TNAME.................... CU\r\n"
                    " 1 1 0 0 First                      1\r\n"
                    " 2 1 0 0 Blank cultivar column\r\n"
                    "! 3 1 0 0 Commented                  1\r\n"
                    "*CULTIVARS\r\n@C CR INGENO CNAME\r\n 1 MZ KV0001 Demo hybrid 500\r\n"
                    " 2 WH KV0009 Wheat one\r\n");
    // The last row has no line end, so KV0002 is found only if the reader takes an unfinished last
    // line. This file has no @ heading under *CULTIVARS and no *TREATMENTS section either.
    writeWizardFile(dir.filePath(QStringLiteral("B1.MZX")),
                    "*CULTIVARS\r\n 1 MZ kv0001 lower case copy\r\n 2 MZ KV0002 Demo early 300");
    QStringList cultivars;
    platform::Notices problems;
    loadVarieties(dir.path(), maize(), cultivars, problems);
    // KV0009 is missing because its crop column says WH, not MZ. Of KV0001 and kv0001 the first
    // one met stays, with its own spelling and name, so A1 has to be read before B1.
    EXPECT_EQ(cultivars, (QStringList{QStringLiteral("KV0001 Demo hybrid 500"),
                                      QStringLiteral("KV0002 Demo early 300")}));

    // A treatment belongs to the cultivar when its CU column holds the number that the cultivar
    // has in the same file. KV0001 is number 1 in A1, so treatment 1 matches, treatment 2 has a
    // blank column and drops out, and the row for 3 is a comment because it starts with "!".
    const auto tree = loadTreatments(dir.path(), maize(), cultivars[0], problems);
    ASSERT_EQ(tree.size(), 2u); // B1 lists kv0001 too (ignoring case)
    ASSERT_EQ(tree[0].treatments.size(), 1u);
    // The name keeps the blanks that fill its 25-character column, so the text ends in 20 blanks
    // after "First".
    EXPECT_EQ(tree[0].treatments[0].text(), QStringLiteral("[1] First                    "));
    // A file that lists the cultivar stays in the tree even when no treatment uses it.
    EXPECT_TRUE(tree[1].treatments.empty());
}

TEST(WizardSelection, DemoCultivarAndItsTreatments)
{
    // Two experiment files are laid out, yet only the first entry of the tree is checked, so the
    // test relies on DEMO2601 coming before DEMO2602.
    testsupport::TempSuite suite{"Maize/DEMO2601.MZX", "Maize/DEMO2602.MZX"};
    QStringList cultivars;
    platform::Notices problems;
    loadVarieties(suite.file(QStringLiteral("Maize")), maize(), cultivars, problems);
    ASSERT_FALSE(cultivars.isEmpty());
    EXPECT_EQ(cultivars[0], QStringLiteral("KV0001 Demo hybrid 500"));
    const auto tree =
        loadTreatments(suite.file(QStringLiteral("Maize")), maize(), cultivars[0], problems);
    ASSERT_FALSE(tree.empty());
    EXPECT_TRUE(tree[0].path.endsWith(QStringLiteral("DEMO2601.MZX")));
    // The size is asserted first because index 3 is read next. Treatments keep the file's order,
    // which puts number 4 at index 3.
    ASSERT_EQ(tree[0].treatments.size(), 4u);
    EXPECT_EQ(tree[0].treatments[3].number, 4);
    EXPECT_TRUE(problems.isEmpty());
}

TEST(CultivarBatch, DefaultNames)
{
    // The name starts after the first blank, so "IB0001 HY 100.A/B" leaves "HY 100.A/B". Blanks
    // and slashes become underscores. A dot does so too, except with import set, where it stays.
    // Text without a blank is used whole, and the result is cut at 20 characters: "a name that is
    // longer than twenty" ends as "a_name_that_is_longe".
    struct Case {
        const char *cultivar;
        bool import;
        const char *name;
    } cases[] = {
        {"IB0001 HY 100.A/B", false, "HY_100_A_B"},
        {"IB0001 HY 100.A/B", true, "HY_100.A_B"},
        {"KV0001 Demo hybrid 500", false, "Demo_hybrid_500"},
        {"NOBLANK", false, "NOBLANK"},
        {"KV0001 a name that is longer than twenty", false, "a_name_that_is_longe"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(defaultBatchName(QString::fromLatin1(c.cultivar), c.import),
                  QString::fromLatin1(c.name))
            << c.cultivar;
}

TEST(CultivarBatch, TreatmentNumberOfNode)
{
    // The number comes back through t and the return value says whether the node is a treatment at
    // all. Blanks inside the brackets are allowed, as "[ 3 ]" shows; a file path or a bracket
    // without a number gives false.
    int t = 0;
    EXPECT_TRUE(treatmentOfNode(QStringLiteral("[12] Rainfed"), t));
    EXPECT_EQ(t, 12);
    EXPECT_TRUE(treatmentOfNode(QStringLiteral("[ 3 ] x"), t));
    EXPECT_EQ(t, 3);
    EXPECT_FALSE(treatmentOfNode(QStringLiteral("/data/Maize/DEMO2601.MZX"), t));
    EXPECT_FALSE(treatmentOfNode(QStringLiteral("[a] x"), t));
}

TEST(CultivarBatch, GoldenFileOfTheDemoChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Demo_hybrid_500.MZC"));
    // The path is plain text for the batch rows. The file it names need not exist, and its
    // backslashes must reach the output unchanged.
    const QString exp = QStringLiteral("C:\\KAVEL45\\Maize\\DEMO2601.MZX");
    ASSERT_TRUE(writeCultivarBatch(path, QStringLiteral("MZ"),
                                   QStringLiteral("KV0001 Demo hybrid 500"),
                                   {{exp, 1}, {exp, 2}, {exp, 3}, {exp, 4}})
                    .ok);
    // The comparison is byte for byte, so line ends and column padding count as well as the words.
    EXPECT_EQ(wizardFileBytes(path),
              wizardFileBytes(QStringLiteral(CALIB_TEST_DATA "/golden_Demo_hybrid_500.MZC")));
    // Reading the heading back gives the text after the colon, where the crop code and the
    // cultivar are joined without a blank between them.
    EXPECT_EQ(batchCultivarText(path), QStringLiteral("MZKV0001 Demo hybrid 500"));
}

TEST(CultivarBatch, LongPathShiftsTheRowAnd92ColumnsFit)
{
    // The path column is 92 wide. One path fills it exactly and the other is two characters
    // longer, which tests both sides of the limit.
    const QString exact = QString(92, QLatin1Char('p'));
    const QByteArray bytes = cultivarBatchBytes(QStringLiteral("MZ"), QStringLiteral("X Y"),
                                                {{exact, 12}, {exact + QStringLiteral("qq"), 1}});
    const auto lines = platform::splitLines(bytes);
    // Five lines: the heading, a line with a single blank, the column titles and the two rows.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "$BATCH(CULTIVAR):MZX Y");
    EXPECT_EQ(lines[1], " ");
    // 127 is the path column plus five number columns of seven: 92 + 5 * 7.
    EXPECT_EQ(lines[2].size(), 127u);
    EXPECT_EQ(lines[3], exact.toStdString() + "     12      0      0      0      0");
    // A path that is too long is not cut. Its last two characters spill into column 93 and push
    // the numbers right, so the treatment field starts at column 95 instead of 93.
    EXPECT_EQ(lines[4].substr(92, 9), "qq      1");
}

TEST(CultivarBatch, ImportCopiesFromTheHeaderOn)
{
    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("KAVBatch.v45"));
    // The path has 15 characters and 77 blanks follow, which makes 92. The treatment field then
    // takes columns 93 to 99, with its digit in column 99.
    const std::string row = std::string("/x/DEMO2601.MZX") + std::string(77, ' ') +
                            "      3      1      0      0      0";
    writeWizardFile(model, QByteArray("$BATCH(MAIZE)\r\n!\r\n! Directory    : /x\r\n") +
                               QByteArray::fromStdString("@FILEX" + std::string(88, ' ') +
                                                         "TRTNO     RP     SQ     OP     CO\r\n" +
                                                         row + "\r\n\r\n"));
    std::vector<ImportedRow> rows;
    ASSERT_TRUE(importedRows(model, rows).ok);
    // The empty line after the row does not count as a row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fileName, QStringLiteral("/x/DEMO2601.MZX"));
    // The 3 stands in column 99 and the next field's 1 in column 106, just past the slice, so
    // trimming the slice leaves "3" alone.
    EXPECT_EQ(rows[0].treatment, QStringLiteral("3")); // columns 94-105
    const QString out = dir.filePath(QStringLiteral("HY_100.A_B.MZC"));
    ASSERT_TRUE(importModelBatch(model, out, QStringLiteral("MZ"), QStringLiteral("IB0001 HY")).ok);
    const auto lines = platform::splitLines(wizardFileBytes(out));
    // The model's own lines above @FILEX are replaced by the cultivar heading and the blank line.
    // From @FILEX on the text is copied as it stands, which brings the row to index 3 and keeps
    // the empty line after it as the fifth line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "$BATCH(CULTIVAR):MZIB0001 HY");
    EXPECT_EQ(lines[3], row);
    // A file without the header is refused and writes nothing.
    writeWizardFile(model, "$BATCH(MAIZE)\r\n");
    EXPECT_FALSE(importModelBatch(model, dir.filePath(QStringLiteral("none.MZC")),
                                  QStringLiteral("MZ"), QStringLiteral("IB0001 HY"))
                     .ok);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.MZC"))));
}

TEST(WorkFolder, CleanUpKeepsAndDeletesByName)
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/"};
    const QString work = suite.file(QStringLiteral("GLUEWork"));
    // The folder has to be made by makeWorkFolder: that leaves the mark without which the clean-up
    // refuses a folder.
    ASSERT_TRUE(makeWorkFolder(work));
    // "lower.mzx" shows that case is ignored. In the list of kept names, "WTH" has the letters of
    // a deleted kind but no dot, so the letters count only as an extension.
    const char *deleted[] = {"TEST01.MZX", "TEST01.MZA", "ABCD.WTH", "PROFILE.SOL", "lower.mzx"};
    const char *kept[] = {"MAIZE.MZC", "GLwork.txt", "SimulationControl.csv", "WTH"};
    for (const char *n : deleted)
        writeWizardFile(QDir(work).filePath(QString::fromLatin1(n)), "x");
    for (const char *n : kept)
        writeWizardFile(QDir(work).filePath(QString::fromLatin1(n)), "x");
    QDir(work).mkdir(QStringLiteral("SUBA"));
    // The guard list is built from the suite folder and its profile, and the clean-up calls take
    // it as an argument. A caller has to build it first.
    const QStringList guard =
        protectedFolders(suite.path(), suite.file(QStringLiteral("KAVELPRO.v45")));
    ASSERT_TRUE(cleanTheDirectory(work, guard).ok);
    for (const char *n : deleted)
        EXPECT_FALSE(QFile::exists(QDir(work).filePath(QString::fromLatin1(n)))) << n;
    for (const char *n : kept)
        EXPECT_TRUE(QFile::exists(QDir(work).filePath(QString::fromLatin1(n)))) << n;
    // The clean-up removes files by name and leaves subfolders standing.
    EXPECT_TRUE(QFileInfo(QDir(work).filePath(QStringLiteral("SUBA"))).isDir());
}

// Folders a clean-up must leave alone, each holding a file of a kind the show-time clean-up
// deletes: the suite and its data folders, the quick experiment's folder (the profile does not
// name it), home, root, and folders the wizards did not make, marked or not by the user's hand.
TEST(WorkFolder, ProtectedFoldersAreRefused)
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Maize/DEMO2601.MZX", "Soil", "Tools/"};
    const QStringList guard =
        protectedFolders(suite.path(), suite.file(QStringLiteral("KAVELPRO.v45")));
    // writeWizardFile creates this folder as a side effect, so it exists with a file in it but
    // without the wizards' mark.
    const QString halvo = suite.file(QStringLiteral("Halvo"));
    writeWizardFile(QDir(halvo).filePath(QStringLiteral("DEMO2603.MZX")), "quick experiment");
    const QString own = suite.file(QStringLiteral("MyFolder"));
    writeWizardFile(QDir(own).filePath(QStringLiteral("NOTES.MZA")), "user's");
    const QString outside = suite.driveRoot() + QStringLiteral("/Outside");
    writeWizardFile(QDir(outside).filePath(QStringLiteral("FIELD.SOL")), "user's");
    const QString markedData = suite.file(QStringLiteral("Maize"));
    // The mark is put by hand into a folder that the guard list protects. The refusal expected
    // below means that the guard list wins over the mark.
    writeWizardFile(QDir(markedData).filePath(QString::fromLatin1(kWorkFolderMarker)), "x");
    const struct {
        const char *name;
        QString folder;
    } refused[] = {
        {"suite folder", suite.path()},
        {"data folder named by the profile", suite.file(QStringLiteral("Maize"))},
        {"data folder, even marked", markedData},
        {"soil folder", suite.file(QStringLiteral("Soil"))},
        {"quick experiment folder", halvo},
        {"user's folder inside the suite", own},
        {"user's folder outside the suite", outside},
        {"drive root holding the suite", suite.driveRoot()},
        {"home", QDir::homePath()},
        {"root", QDir::rootPath()},
    };
    // The contents are noted before the loop, because a call could return a failure and still have
    // deleted something on the way.
    QMap<QString, QByteArray> before;
    for (const QString &f : {QDir(halvo).filePath(QStringLiteral("DEMO2603.MZX")),
                             suite.file(QStringLiteral("Maize/DEMO2601.MZX")),
                             QDir(own).filePath(QStringLiteral("NOTES.MZA")),
                             QDir(outside).filePath(QStringLiteral("FIELD.SOL"))})
        before[f] = wizardFileBytes(f);
    // A refusal text that is not empty means "no", and both clean-ups must agree with it. The list
    // holds the home and root folders that QDir reports, so the refusal has to come before the
    // first deletion.
    for (const auto &c : refused) {
        EXPECT_FALSE(cleanupRefusal(c.folder, guard).isEmpty()) << c.name;
        EXPECT_FALSE(cleanTheDirectory(c.folder, guard).ok) << c.name;
        EXPECT_FALSE(emptyWorkFolder(c.folder, guard, false).ok) << c.name;
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(wizardFileBytes(it.key()), it.value()) << it.key().toStdString();

    // The folder the wizard makes is its own; an existing one is never taken over.
    const QString work = suite.file(QStringLiteral("GLUEWork"));
    ASSERT_TRUE(makeWorkFolder(work));
    // An empty refusal text means that the folder may be cleaned: it carries the mark and is not
    // on the guard list.
    EXPECT_TRUE(cleanupRefusal(work, guard).isEmpty());
    // Halvo exists already, so the call must fail and must not leave a mark. A mark there would
    // open the folder to later clean-ups.
    EXPECT_FALSE(makeWorkFolder(halvo));
    EXPECT_FALSE(isMarkedWorkFolder(halvo));
}

TEST(WorkFolder, CleanupEmptiesAllButTheCalculatorsOwnAndFollowsNoLink)
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/"};
    // The trash lies inside the test's own folder.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // This has to be set before the first emptyWorkFolder call below, or what that call throws
    // away would go to the trash of whoever runs the tests.
    qputenv("XDG_DATA_HOME", suite.file(QStringLiteral("xdg")).toLocal8Bit());
    QDir().mkpath(suite.file(QStringLiteral("xdg")));
    const QString work = suite.file(QStringLiteral("QWWork"));
    ASSERT_TRUE(makeWorkFolder(work));
    writeWizardFile(QDir(work).filePath(QStringLiteral("a.MZC")), "x");
    writeWizardFile(QDir(work).filePath(QStringLiteral("sub/deep.txt")), "x");
    // Together with MORVIT2.cfg this covers a folder and a file, in lower and upper case, so the
    // calculator's own entries must be recognised whatever their case.
    writeWizardFile(QDir(work).filePath(QStringLiteral("morvit2/keep.txt")), "x");
    writeWizardFile(QDir(work).filePath(QStringLiteral("MORVIT2.cfg")), "x");
    writeWizardFile(QDir(work).filePath(QStringLiteral("BackUp/GLUE.log")), "x");
    const QString outside = suite.file(QStringLiteral("outside"));
    writeWizardFile(QDir(outside).filePath(QStringLiteral("precious.txt")), "x");
    // The link points to a folder outside the work folder. Emptying has to remove the link itself;
    // walking through it would delete precious.txt.
    ASSERT_TRUE(QFile::link(outside, QDir(work).filePath(QStringLiteral("link"))));
    const QStringList guard =
        protectedFolders(suite.path(), suite.file(QStringLiteral("KAVELPRO.v45")));
    // With true the entries whose names begin with morvit2 stay; with false, further down, they go
    // as well. BackUp stays in both runs.
    ASSERT_TRUE(emptyWorkFolder(work, guard, true).ok);
    // Hidden entries are not asked for, so the mark does not show up in this list and is checked
    // on its own below. QDir::System makes a dangling link visible too.
    const QStringList left =
        QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("BackUp"), QStringLiteral("MORVIT2.cfg"),
                                 QStringLiteral("morvit2")}));
    EXPECT_TRUE(isMarkedWorkFolder(work)); // the folder stays the wizards' own
    EXPECT_TRUE(QFile::exists(QDir(outside).filePath(QStringLiteral("precious.txt"))));
    ASSERT_TRUE(emptyWorkFolder(work, guard, false).ok);
    // This time QDir::Hidden is given, so the mark is listed next to BackUp. The folder can
    // therefore be emptied again later.
    EXPECT_EQ(
        QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
        (QStringList{QString::fromLatin1(kWorkFolderMarker), QStringLiteral("BackUp")}));
    EXPECT_FALSE(emptyWorkFolder(suite.file(QStringLiteral("missing")), guard, false).ok);
    // The environment belongs to the whole process, so the value read at the start goes back for
    // the tests that follow.
    qputenv("XDG_DATA_HOME", oldData);
}

TEST(GlueHandOver, ScriptRewrite)
{
    // The assignment is replaced only where it starts the line. The third line begins with a blank
    // and keeps its "kept", although its "\r\n" becomes "\n" like the other line ends.
    const QByteArray script =
        "x <- 1\nCultivarBatchFile<-\"old\";\n CultivarBatchFile<-\"kept\";\r\n";
    struct Case {
        const char *name;
        // The name ends up inside a quoted R string, so quotes and backslashes get a backslash in
        // front: a"b\c.MZC is written as a\"b\\c.MZC.
        const char *line;
    } cases[] = {
        {"MAIZE.MZC", "CultivarBatchFile<-\"MAIZE.MZC\";"},
        {"a\"b\\c.MZC", "CultivarBatchFile<-\"a\\\"b\\\\c.MZC\";"},
    };
    for (const Case &c : cases) {
        QByteArray out;
        ASSERT_TRUE(rewriteGlueScript(script, QString::fromLatin1(c.name), out).ok);
        EXPECT_EQ(out, QByteArray("x <- 1\n") + c.line + "\n CultivarBatchFile<-\"kept\";\n")
            << c.name;
    }
    QByteArray out;
    // A line break in the name would split the assignment over two lines, so the name is refused.
    EXPECT_FALSE(rewriteGlueScript(script, QStringLiteral("bad\nname"), out).ok);
}

TEST(GlueHandOver, ScriptFileRewrittenInPlaceWithCopy)
{
    QTemporaryDir dir;
    // The other paths are derived from the launcher's: Glue.sh gives Glue.r in the same folder.
    const GlueFiles files = glueFiles(dir.filePath(QStringLiteral("Glue.sh")));
    EXPECT_EQ(files.script, dir.filePath(QStringLiteral("Glue.r")));
    writeWizardFile(files.script, "CultivarBatchFile<-\"\";\n");
    ASSERT_TRUE(rewriteGlueScriptFile(files, QStringLiteral("MAIZE.MZC")).ok);
    EXPECT_EQ(wizardFileBytes(files.script), "CultivarBatchFile<-\"MAIZE.MZC\";\n");
    // The copy holds the rewritten script, not the text from before the change.
    EXPECT_EQ(wizardFileBytes(files.scriptCopy), wizardFileBytes(files.script));
    ASSERT_TRUE(writeLaunchers(files, QStringLiteral("/usr/bin/Rscript")).ok);
    // exec replaces the shell with R, so the launcher's exit code is that of the script. --vanilla
    // keeps R from loading a user's profile or saved workspace.
    EXPECT_EQ(wizardFileBytes(files.launcher), "#!/bin/sh\nexec '/usr/bin/Rscript' --vanilla '" +
                                                   QFile::encodeName(files.script) + "'\n");
    EXPECT_TRUE(QFileInfo(files.launcher).isExecutable());
    EXPECT_TRUE(QFileInfo(files.setupLauncher).isExecutable());
    // Inside single quotes the shell knows no escape. An apostrophe therefore closes the quotes,
    // follows as \' and opens them again: it's becomes 'it'\''s'.
    EXPECT_EQ(launcherText(QStringLiteral("/r"), QStringLiteral("/it's.r")),
              "#!/bin/sh\nexec '/r' --vanilla '/it'\\''s.r'\n");
}

TEST(GlueHandOver, RunControlUpdateAndRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SimulationControl.csv"));
    EXPECT_FALSE(writeRunControl(path, 20, 1).ok); // never created here
    writeWizardFile(path, "Time,Value\r\nNumberOfModelRun,50\r\nGLUEFlag,1\r\n");
    RunControl rc;
    ASSERT_TRUE(readRunControl(path, rc).ok);
    EXPECT_EQ(rc.runs, 50);
    EXPECT_EQ(rc.flag, 1);
    // The flag in the file is the mode plus one: -1 gives 0, and mode 1 below gives 2. Only the
    // two values change; the title line and the "\r\n" ends stay.
    ASSERT_TRUE(writeRunControl(path, 20, -1).ok); // no Mode chosen
    EXPECT_EQ(wizardFileBytes(path), "Time,Value\r\nNumberOfModelRun,20\r\nGLUEFlag,0\r\n");
    ASSERT_TRUE(writeRunControl(path, 200, 1).ok);
    ASSERT_TRUE(readRunControl(path, rc).ok);
    EXPECT_EQ(rc.flag, 2);
    writeWizardFile(path, "Time,Value\r\nNumberOfModelRun,many\r\n");
    const platform::Status st = readRunControl(path, rc);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.line, 2);
}

TEST(GlueHandOver, OutputsNamesAndConversion)
{
    QTemporaryDir dir;
    // The file name is the batch heading after the colon, with the slash turned into an underscore
    // and ".cul" added.
    EXPECT_EQ(calibratedCultivarPath(dir.path(), QStringLiteral("$BATCH(CULTIVAR):MZIB0001 A/B")),
              dir.filePath(QStringLiteral("MZIB0001 A_B.cul")));
    const QString txt = dir.filePath(QStringLiteral("PosteriorDistribution_1.txt"));
    writeWizardFile(txt, "\"TTAN\" \"TTMA\"\n\"1\" 900  1700\n");
    const QString csv = dir.filePath(QStringLiteral("PosteriorDistribution_1.csv"));
    ASSERT_TRUE(posteriorToCsv(txt, csv).ok);
    // R writes no title above its row names, so "Param" is put in front to line the titles up with
    // the values. Every single blank becomes a comma: the two blanks between 900 and 1700 give an
    // empty field.
    EXPECT_EQ(wizardFileBytes(csv), "\"Param\",\"TTAN\",\"TTMA\"\r\n\"1\",900,,1700\r\n");
    const QString note = dir.filePath(QStringLiteral("GLwork.txt"));
    ASSERT_TRUE(writeWorkNote(note, QStringLiteral("A B.MZC")).ok);
    EXPECT_EQ(readWorkNote(note), QStringLiteral("A B.MZC"));
}

TEST(Calculator, ArgumentsTextsAndTheRecordingStandIn)
{
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("QWWork"));
    QDir().mkpath(work);
    // Batch and profile are passed by file name without their folders. The batch is found because
    // the program runs with the work folder as its working directory.
    const QStringList args = calculatorArguments(QDir(work).filePath(QStringLiteral("B.MZC")),
                                                 QStringLiteral("/s/KAVELPRO.v45"));
    EXPECT_EQ(args, (QStringList{QStringLiteral("B.MZC"), QStringLiteral("KAVELPRO.v45"),
                                 QStringLiteral("Rovanta045.CTR")}));
    EXPECT_EQ(stillRunningText(QStringLiteral("Morvit")),
              QStringLiteral("Unable to start Morvit since it is still running.\rPlease close "
                             "the open instance of Morvit."));
    // Only the beginning is compared, since the directory that follows depends on the temporary
    // folder.
    EXPECT_TRUE(executingText(QStringLiteral("/t/Morvit"), args, work)
                    .startsWith(QStringLiteral("Executing : \nModel     : /t/Morvit\nArguments : "
                                               "B.MZC KAVELPRO.v45 Rovanta045.CTR\nDirectory : ")));

    QProcess p;
    p.setWorkingDirectory(work);
    p.start(QStringLiteral(MORVIT_PROGRAM), args);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1); // no batch yet
    // The first start failed for want of this file. With it in place the same arguments must
    // succeed, and its two rows are the count expected in the record below.
    writeWizardFile(
        QDir(work).filePath(QStringLiteral("B.MZC")),
        cultivarBatchBytes(QStringLiteral("MZ"), QStringLiteral("KV0001 Demo"),
                           {{QStringLiteral("/x.MZX"), 1}, {QStringLiteral("/x.MZX"), 2}}));
    p.start(QStringLiteral(MORVIT_PROGRAM), args);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray calls =
        wizardFileBytes(QDir(work).filePath(QStringLiteral("MorvitCalls.txt")));
    EXPECT_TRUE(calls.contains("Arguments : B.MZC KAVELPRO.v45 Rovanta045.CTR\r\n"));
    EXPECT_TRUE(calls.contains("QWWork\r\n"));
    EXPECT_TRUE(calls.contains("Batch     : $BATCH(CULTIVAR):MZKV0001 Demo\r\nRows      : 2\r\n"));
}

TEST(WizardSettings, DefaultsRoundTripAndSetupEntries)
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/GLUE/", "Tools/Morvit/"};
    platform::SettingsStore store;
    WizardSettings s;
    // The store is empty at this point, so these are the defaults. The values set next are the
    // opposite of the defaults, so a setting that is not saved shows up.
    readWizardSettings(Tool::Calculator, s, store);
    EXPECT_TRUE(s.docPrompt);
    EXPECT_FALSE(s.showDebug);
    EXPECT_TRUE(s.aboutFile.endsWith(QStringLiteral("Morvit2.abt")));
    s.showDebug = true;
    s.docPrompt = false;
    s.common.ProgramStarts = 3;
    writeWizardSettings(Tool::Calculator, s, store);
    WizardSettings again;
    readWizardSettings(Tool::Calculator, again, store);
    EXPECT_TRUE(again.showDebug);
    EXPECT_FALSE(again.docPrompt);
    EXPECT_EQ(again.common.ProgramStarts, 3);
    // The suite folder is also stored as KAVELPath in the tool's own section.
    EXPECT_EQ(store.readString(QStringLiteral("Morvit"), QStringLiteral("KAVELPath")),
              s.common.SuiteFolder);
    WizardSettings glue;
    readWizardSettings(Tool::Glue, glue, store);
    EXPECT_FALSE(glue.showDebug); // its own section

    // The paths are filled in by this separate call, which follows readWizardSettings and takes
    // the same settings object.
    ASSERT_TRUE(lookUpToolPaths(Tool::Glue, glue).ok);
    EXPECT_EQ(glue.toolExecutable, suite.file(QStringLiteral("Tools/GLUE/Glue.sh")));
    EXPECT_EQ(glue.workFolder, suite.file(QStringLiteral("GLUEWork")));
    ASSERT_TRUE(lookUpToolPaths(Tool::Calculator, again).ok);
    EXPECT_EQ(again.toolExecutable, suite.file(QStringLiteral("Tools/Morvit/Morvit")));
    EXPECT_EQ(again.workFolder, suite.file(QStringLiteral("QWWork")));

    const auto b = setupBindings(Tool::Calculator, again);
    // The entries are addressed by position, so a new file entry in front of the others would
    // shift the labels checked here.
    ASSERT_EQ(b.files.size(), 4u);
    EXPECT_EQ(b.files[3].label, QStringLiteral("Morvit About File"));
    EXPECT_EQ(b.directories[1].label, QStringLiteral("Morvit Work Directory"));
    EXPECT_EQ(setupBindings(Tool::Glue, glue).files[2].label, QStringLiteral("GLUE Executable"));
}

// A save on a disk that takes no more leaves the old batch file whole and names it and the cause.
TEST(CultivarBatch, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Demo_hybrid_500.MZC"));
    const QByteArray old = "$BATCH(CULTIVAR):MZKV0001 old\r\n";
    {
        // The inner block closes the file before the save starts, so the old bytes are on the disk
        // by then.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    const QString exp = QStringLiteral("C:\\KAVEL45\\Maize\\DEMO2601.MZX");
    // The save runs in a child so that the size limit does not hit the files the test itself
    // writes. What happened there comes back as text: "saved" or the description of the failure.
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(16);
        const platform::Status st =
            writeCultivarBatch(path, QStringLiteral("MZ"), QStringLiteral("KV0001 Demo hybrid 500"),
                               {{exp, 1}, {exp, 2}});
        return st.ok ? std::string("saved") : st.describe().toStdString();
    });
    EXPECT_NE(seen.find("Demo_hybrid_500.MZC"), std::string::npos) << seen;
    // This is the system's own text for EFBIG, the error a write gets beyond the size limit.
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    EXPECT_EQ(wizardFileBytes(path), old);
    // Nothing else may be left in the folder, such as a half-written temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Demo_hybrid_500.MZC"});
}
