// A whole experiment file: every section, comments, notes, two simulation levels, CR LF line
// ends, compared byte for byte with a hand-checked file; the same bytes under a German locale;
// failures that leave the old file in place.
#include "common/experiment_tables/simctl/block_readers.h"
#include "common/experiment_tables/tests/writer/writer_fixture.h"

#include "platform/testsupport/comma_locale.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QFile>
#include <QLocale>

using namespace exptables;
using namespace expfile;
using namespace writertest;

namespace
{

// Writes experiment databases as files and compares the bytes, messages and old files that result.
// The filled tables, together with the comments and notes from everyInput, are the source of
// every_section.MZX, so changing a value in either calls for a matching change in that file.
// WriteFile is used where the file on disk matters, renderExperimentFile where the bytes in the
// result are enough. The last test closes the circle: it feeds the written control lines to
// SimControlsReader and writes the second database out again.
void fillEveryTable(TempDb &t)
{
    t.insert("ExpDetails", {"INSTE", "SITEE", "EXPTNO", "CODE", "ENAME"},
             {"ab", "cd", "9601", "mz", "Nitrogen by irrigation"});
    t.insert("GeneralInfo", {"PEOPLE", "ADDRESS", "SITE"}, {"Field team", "", "North farm"});
    t.insert("PlotInfo", {"PAREA", "PRNO", "PLEN", "HARM"}, {12.2, 4, 5, "Hand"});
    // Treatment 1 has irrigation level 0, that is none, and simulation level 1; treatment 2 uses
    // irrigation level 1 and simulation level 2. The two rows thus lead to both simulation levels
    // filled below.
    t.insert("Treatments",
             {"TRTNO", "ROTNO", "ROTOPT", "CRPNO", "TITLET", "LNCU", "LNFLD", "LNSA", "LNIC",
              "LNPLT", "LNIR", "LNFER", "LNRES", "LNCHE", "LNTIL", "LNENV", "LNHAR", "LNSIM"},
             {1, 1, 1, 0, "Rainfed", 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1});
    t.insert("Treatments",
             {"TRTNO", "ROTNO", "ROTOPT", "CRPNO", "TITLET", "LNCU", "LNFLD", "LNSA", "LNIC",
              "LNPLT", "LNIR", "LNFER", "LNRES", "LNCHE", "LNTIL", "LNENV", "LNHAR", "LNSIM"},
             {2, 1, 1, 0, "Irrigated", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2});
    t.insert("Cultivars", {"LNCU", "CODE", "VARNO", "CNAME"}, {1, "MZ", "AB0001", "Local white"});
    t.insert("Fields",
             {"LNFLD", "FLDNAM", "WSTA", "SLOPE", "FLOB", "DFDRN", "FLDD", "SFDRN", "FLST", "SLTX",
              "SLDP", "SLNO", "FLNAME", "XCRD", "YCRD", "ELEV", "AREA", "FLHST", "FHDUR"},
             {1, "ABCD0001", "ABCD", 2.0, 0, "DR000", 0, 0.5, "00000", "SIL", 180, "ABCD010001",
              "North field", -97.41, 35.23, 10, 1, "FH101", 5});
    t.insert("SoilAnalysis", {"LNSA", "SADAT", "SMHB", "SMPX", "SMKE", "SANAME"},
             {1, "96100", "SA001", "SA002", "SA003", "Spring sample"});
    // The layer at 30 goes in before the one at 15, so the order of insertion and the order by
    // depth differ, and the comparison shows which one the writer follows.
    t.insert("SoilLayers", {"LNSA", "SABL", "SADM", "SAOC", "SANI", "SAPHW", "SAPX"},
             {1, 30, 1.45, 0.6, 0.06, 6.5, 10});
    t.insert("SoilLayers", {"LNSA", "SABL", "SADM", "SAOC", "SANI", "SAPHW", "SAPX"},
             {1, 15, 1.4, 0.75, 0.08, 6.5, 12.5});
    t.insert("InitialConditions",
             {"LNIC", "PRCROP", "IDAYIC", "WRESR", "WRESND", "EFINOC", "EFNFIX", "ICWD", "ICRES",
              "ICREN", "ICREP", "ICRIP", "ICRID", "ICNAME"},
             {1, "MZ", "96090", 100, N, 1, 1, N, 1000, 0.8, N, 100, 15, "Initial"});
    t.insert("ICLayers", {"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"}, {1, 5, 0.25, 0.5, 1.2});
    t.insert("ICLayers", {"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"}, {1, 15, 0.2, N, 1});
    t.insert("Planting",
             {"LNPLT", "YRPLT", "IEMRG", "PLANTS", "PLTPOP", "PLME", "PLDS", "ROWSPC", "AZIR",
              "SDEPTH", "SDWTPL", "SDAGE", "ATEMP", "PLPH", "SPRLAP", "PLNAME"},
             {1, "96110", N, 7.5, 7.5, "S", "R", 75, N, 5, N, N, N, 0.5, N, "Sown"});
    t.insert("Irrigation",
             {"LNIR", "EFFIRX", "DSOILX", "THETCX", "IEPTX", "IOFFX", "IAMEX", "AIRAMX", "IRNAME"},
             {1, 0.75, 30, 50, 100, "GS000", "IR001", 10, "Weekly"});
    t.insert("IrrigApplications", {"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"},
             {1, "96120", "IR001", 25, N});
    t.insert("IrrigApplications", {"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"},
             {1, N, "IR001", 10, N});
    t.insert("IrrigApplications", {"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"},
             {1, "96127", "IR001", 12.5, 50});
    t.insert("Fertilization",
             {"LNFER", "FDAY", "IFTYPE", "FERCOD", "DFERT", "ANFER", "APFER", "AKFER", "ACFER",
              "AOFER", "FOCOD"},
             {1, "96110", "FE001", "AP001", 10, 25.5, N, N, N, N, N});
    t.insert("FerLevelNames", {"LNFER", "FERNAME"}, {1, "Urea"});
    t.insert(
        "Residue",
        {"LNRES", "RESDAY", "RESCOD", "RESIDUE", "RESN", "RESP", "RESK", "RINP", "DEPRES", "RMET"},
        {1, "96100", "RE001", 1000, 1.5, 0.25, N, 100, 15, "AP001"});
    t.insert("Chemicals", {"LNCHE", "CDATE", "CHCOD", "CHAMT", "CHMET", "CHDEP", "CHT"},
             {1, "96112", "CH001", 0.25, "AP001", 0, "HE001"});
    t.insert("ChemLevelNames", {"LNCHE", "CHNAME"}, {1, "Pre-emergence"});
    t.insert("Tillage", {"LNTIL", "TDATE", "TIMPL", "TDEP"}, {1, "96100", "TI001", 20.5});
    t.insert("TillLevelNames", {"LNTIL", "TNAME"}, {1, "Ploughing"});
    t.insert("EnvironMod",
             {"LNENV", "WMDATE", "DAYFAC", "DAYADJ", "RADFAC", "RADADJ", "TXFAC", "TXADJ", "TMFAC",
              "TMADJ", "PRCFAC", "PRCADJ", "CO2FAC", "CO2ADJ", "DPTFAC", "DPTADJ", "WNDFAC",
              "WNDADJ"},
             {1, "96100", N, N, "M", 1.5, "A", 2, "S", 1.5, "M", 0.8, "R", 550, N, N, "M", 1.2});
    t.insert("EnvLevelNames", {"LNENV", "ENVNAME"}, {1, "Warmer"});
    t.insert("Harvest", {"LNHAR", "HDATE", "HSTG", "HCOM", "HSIZ", "HPC", "HBPC"},
             {1, "96250", "", "P01", "A", 100, 0});
    t.insert("HarLevelNames", {"LNHAR", "HNAME"}, {1, "Final"});
    // The two levels differ in title, crop model, nitrogen switch and irrigation setting, so lines
    // written under the wrong level would show in the comparison.
    for (int level : {1, 2}) {
        t.insert("SimulationControl",
                 {"LNSIM", "TITCOM", "NYRS", "NREPSQ", "ISIMI", "YRSIM", "RSEED", "TITSIM",
                  "Crop_Model"},
                 {level, "GE", 1, 1, "S", "96090", 2150,
                  level == 1 ? "Rainfed" : "Irrigated and fertilized maize",
                  level == 1 ? "" : "MZCER"});
        t.insert("SimulationControlOptions", {"LNSIM", "TITOPT", "ISWWAT", "ISWNIT"},
                 {level, "OP", "Y", level == 1 ? "N" : "Y"});
        // Only the level number is set, here and in the nitrogen row, so these lines show what the
        // writer puts for columns left unset.
        t.insert("SimulationControlMethods", {"LNSIM"}, {level});
        t.insert("SimulationControlManagement", {"LNSIM", "TITMAT", "IIRRI"},
                 {level, "MA", level == 1 ? "N" : "R"});
        t.insert("SimulationControlOutputs", {"LNSIM", "TITOUT", "FROP"}, {level, "OU", 7});
        t.insert("AutoManagementPlanting", {"LNSIM", "TITPLA", "PWDINF", "PWDINL"},
                 {level, "PL", "96100", "96150"});
        t.insert("AutoManagementIrrigation", {"LNSIM", "TITIRR", "EFFIRR"}, {level, "IR", 0.756});
        t.insert("AutoManagementNitrogen", {"LNSIM"}, {level});
        t.insert("AutoManagementResidues", {"LNSIM", "TITRES"}, {level, "RE"});
        t.insert("AutoManagementHarvest", {"LNSIM", "TITHAR", "HLATE"}, {level, "HA", "  -99"});
    }
}

// Comments are keyed by section and may hold several lines. The texts cover the awkward forms: one
// begins with an empty line, one has a second line that already starts with the comment mark, and
// one has the mark doubled inside the text.
WriteInputs everyInput()
{
    using S = expfile::CommentSection;
    WriteInputs in;
    in.notes = "First line of the notes\r\nSecond line";
    in.comments[S::General] = "General comment";
    in.comments[S::Treatments] = "Two treatments";
    in.comments[S::Fields] = "\r\nafter an empty line";
    in.comments[S::Planting] = "P";
    in.comments[S::Irrigation] = "a\r\n!b";
    in.comments[S::Tillage] = "Not !! shortened";
    in.comments[S::SimulationControls] = "Simulation comment";
    return in;
}

// Opened without text translation, so the CR LF ends arrive as stored. A file that cannot be
// opened fails the expectation and gives empty bytes, which then fail the comparison as well.
QByteArray golden()
{
    QFile f(
        testsupport::sourcePath("common/experiment_tables/tests/writer/data/every_section.MZX"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(WriteFile, EverySectionMatchesTheHandCheckedFile)
{
    TempDb t;
    fillEveryTable(t);
    const QString path = t.folder() + "/ABCD9601.MZX";
    const WriteResult r = WriteFile(t.db(), path, everyInput());
    ASSERT_TRUE(r.status.ok) << r.status.message.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(bytes.toStdString(), golden().toStdString());
    // Only the first line changes for the preview copy.
    const WriteResult preview =
        renderExperimentFile(t.db(), t.folder() + "/Temp.txt", everyInput());
    // The cut falls before the first CR LF, so that line end is part of what must match; only the
    // text of the first line is left out.
    const qsizetype firstEnd = bytes.indexOf("\r\n");
    EXPECT_EQ(preview.contents.mid(preview.contents.indexOf("\r\n")), bytes.mid(firstEnd));
    // The file name Temp.txt carries no experiment code. The line shows the stored ab, cd, 9601
    // and mz joined and in capitals, followed by the title in capitals.
    EXPECT_EQ(preview.contents.left(preview.contents.indexOf("\r\n")).toStdString(),
              "*EXP.DETAILS: ABCD9601MZ NITROGEN BY IRRIGATION");
}

TEST(WriteFile, SameBytesUnderAGermanLocale)
{
    TempDb t;
    fillEveryTable(t);
    // Rendered before any locale is changed, as the reference for the second run.
    const QByteArray c = renderExperimentFile(t.db(), "ABCD9601.MZX", everyInput()).contents;
    // A default-constructed QLocale is a copy of the current default, so it must be taken before
    // setDefault.
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QByteArray german;
    {
        // The block ends the life of this object before the Qt default is put back. Both are in
        // force during the second rendering, so a decimal comma from either the C library or Qt
        // would show.
        testsupport::CommaDecimalLocale comma;
        if (!comma.active()) {
            // GTEST_SKIP leaves the test at once; without this line the tests that follow would
            // run under the German default.
            QLocale::setDefault(old);
            GTEST_SKIP() << comma.reason();
        }
        german = renderExperimentFile(t.db(), "ABCD9601.MZX", everyInput()).contents;
    }
    QLocale::setDefault(old);
    EXPECT_EQ(german.toStdString(), c.toStdString());
}

TEST(WriteFile, EmptyExperiment)
{
    TempDb t;
    const WriteResult r = renderExperimentFile(t.db(), "X.SBX", WriteInputs{});
    ASSERT_TRUE(r.status.ok);
    // Empty tables are no error. Sections without rows are left out altogether, while GENERAL
    // stays, with -99 under each of its three headers. The first line joins the file name and the
    // first two letters of the extension, X and SB, and the blank after them stands before a title
    // that is empty.
    EXPECT_EQ(r.contents.toStdString(), std::string("*EXP.DETAILS: XSB \r\n\r\n*GENERAL\r\n"
                                                    "@PEOPLE\r\n-99\r\n@ADDRESS\r\n-99\r\n"
                                                    "@SITE\r\n-99\r\n\r\n\x1a\r\n"));
}

TEST(WriteFile, FailuresLeaveTheOldFile)
{
    TempDb t;
    fillEveryTable(t);
    const QString path = t.folder() + "/ABCD9601.MZX";
    {
        // The inner block closes the file, and so flushes it, before WriteFile works on the same
        // path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents\r\n");
    }
    // A factor level of 100 does not fit its two columns: the write is refused.
    t.insert("Treatments", {"TRTNO", "LNCU"}, {3, 100});
    WriteResult r = WriteFile(t.db(), path, everyInput());
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.status.message, "TREATMENTS, level 3: CU: value '100' does not fit its 2 columns");
    // Reads the file anew on each call. If it were gone, the result would be empty and differ from
    // the old contents, so a deleted file is noticed as well as a changed one.
    const auto contents = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(contents(), QByteArray("old contents\r\n"));

    // A treatment without number cannot be written: refused, not left out of the file.
    TempDb unnumbered;
    // TRTNO is left NULL. An empty Treatments table is accepted, as EmptyExperiment shows, so it
    // is the row without number that causes the refusal.
    unnumbered.insert("Treatments", {"TITLET"}, {"No number"});
    r = WriteFile(unnumbered.db(), path, WriteInputs{});
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.status.message, "No Treatment data available.");
    EXPECT_EQ(contents(), QByteArray("old contents\r\n"));

    // So are a cultivar and a field without level number, each with its own message.
    const std::tuple<const char *, const char *, const char *> unnumberedLevels[] = {
        {"Cultivars", "CNAME", "No cultivar available."},
        {"Fields", "FLNAME", "No Field data available."},
        {"Planting", "PLNAME", "Planting data is not available."}};
    for (const auto &[table, name, message] : unnumberedLevels) {
        // A fresh database with a single row in a single table, so the message can come only from
        // that table.
        TempDb level;
        level.insert(table, {name}, {"No number"});
        r = WriteFile(level.db(), path, WriteInputs{});
        EXPECT_FALSE(r.status.ok) << table;
        EXPECT_EQ(r.status.message, message);
        EXPECT_EQ(contents(), QByteArray("old contents\r\n"));
    }

    // An irrigation level without number sorts before the others: refused, not written as an
    // empty section that drops every level.
    TempDb irrigation;
    // The second row has a proper level 2, and the write is refused all the same.
    irrigation.insert("Irrigation", {"IRNAME"}, {"No number"});
    irrigation.insert("Irrigation", {"LNIR", "IRNAME"}, {2, "Weekly"});
    r = WriteFile(irrigation.db(), path, WriteInputs{});
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.status.message, "IRRIGATION AND WATER MANAGEMENT: a row without level number");
    EXPECT_EQ(contents(), QByteArray("old contents\r\n"));

    // A folder that does not exist: reported, nothing written.
    TempDb empty;
    // The folder "missing" is never created. An empty database can be rendered, so the path is the
    // only reason left to fail.
    const QString missing = t.folder() + "/missing/ABCD9601.MZX";
    r = WriteFile(empty.db(), missing, WriteInputs{});
    EXPECT_FALSE(r.status.ok);
    // The file is named once, with the cause.
    EXPECT_TRUE(r.status.message.startsWith("Cannot save the file " + missing + ": "))
        << r.status.message.toStdString();
    EXPECT_EQ(r.status.message.count(missing), 1) << r.status.message.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

// A file that cannot be written (here on a read-only disk, which binds root too): the message
// gives the path once and names the file inside the cause, and the old file stays whole.
TEST(WriteFile, AReadOnlyFileIsNamedInTheCause)
{
    TempDb t;
    const QString folder = t.folder() + "/readonly";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/ABCD9601.MZX";
    // The callback sums up what happened in one returned text instead of using test macros inside,
    // and the checks are made on that text afterwards. "skip" stands for a disk that could not be
    // set up.
    const std::string seen = testsupport::inChild([&]() -> std::string {
        if (!testsupport::mountSmallDisk(folder, "64k"))
            return "skip";
        {
            // The old file has to be written and closed while the disk still accepts writes, hence
            // the inner block before it is made read-only.
            QFile old(path);
            // 14 is the length of "old contents", 12 characters, plus CR and LF.
            if (!old.open(QIODevice::WriteOnly) || old.write("old contents\r\n") != 14)
                return "no old file";
        }
        if (!testsupport::makeDiskReadOnly(folder))
            return "skip";
        const WriteResult r = WriteFile(t.db(), path, WriteInputs{});
        QFile f(path);
        const QByteArray after = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // The first line is the message, or "saved" if the write went through; the rest is the
        // file as it is afterwards. One comparison then covers both.
        return (r.status.ok ? std::string("saved") : r.status.message.toStdString()) + "\n" +
               after.toStdString();
    });
    if (seen == "skip")
        GTEST_SKIP() << "no private mount allowed here";
    EXPECT_EQ(seen, "Cannot save the file " + path.toStdString() +
                        ": cannot write: Existing file ABCD9601.MZX is not writable.\n"
                        "old contents\r\n");
}

// Boxes and notes typed with bare line feeds still give lines ending in CR LF.
TEST(WriteFile, TextsOfSeveralLinesEndEveryLineWithCrLf)
{
    TempDb t;
    // The first text has a bare line feed, the second already has CR LF, and both must come out
    // with exactly one CR LF per line: no LF left alone and no CR doubled. The empty SITE gives
    // -99.
    t.insert("GeneralInfo", {"PEOPLE", "ADDRESS", "SITE"},
             {"Field team\nSecond person", "Farm road 1\r\nVillage", ""});
    WriteInputs in;
    in.notes = "Note one\nNote two";
    const QByteArray c = renderExperimentFile(t.db(), "A.MZX", in).contents;
    EXPECT_EQ(c.toStdString(), std::string("*EXP.DETAILS: AMZ \r\n\r\n*GENERAL\r\n"
                                           "@PEOPLE\r\nField team\r\nSecond person\r\n"
                                           "@ADDRESS\r\nFarm road 1\r\nVillage\r\n"
                                           "@SITE\r\n-99\r\n@NOTES\r\nNote one\r\nNote two\r\n"
                                           "\r\n\x1a\r\n"));
}

// Notes lines that a reader would take for a section line, a header or a comment, and a last
// line of one character (which a reader passes over), get one blank in front; every other line
// is written as typed.
TEST(WriteFile, NotesLinesThatWouldNotReadBackAsNotesGetABlank)
{
    TempDb t;
    WriteInputs in;
    // A lone "*" stays as typed although "*Starred" gets a blank, and "  plain  " keeps its blanks
    // on both sides. " !indented bang" shows that a blank already in front is not enough: it gets
    // a second one. "x" before the empty line and " y" at the end are moved by one blank too.
    in.notes = "*Starred\r\n@at sign\r\n!bang\r\n !indented bang\r\n*\r\n  plain  \r\n"
               "x\r\n\r\n y";
    // The section's comment is written after the notes with "!" in front, so a note starting with
    // "!" could not be told from it without its extra blank.
    in.comments[expfile::CommentSection::General] = "comment";
    const QByteArray c = renderExperimentFile(t.db(), "A.MZX", in).contents;
    EXPECT_EQ(c.toStdString(), std::string("*EXP.DETAILS: AMZ \r\n\r\n*GENERAL\r\n"
                                           "@PEOPLE\r\n-99\r\n@ADDRESS\r\n-99\r\n"
                                           "@SITE\r\n-99\r\n@NOTES\r\n"
                                           " *Starred\r\n @at sign\r\n !bang\r\n"
                                           "  !indented bang\r\n*\r\n  plain  \r\n"
                                           " x\r\n\r\n  y\r\n!comment\r\n"
                                           "\r\n\x1a\r\n"));
}

// The simulation-control lines read back through the block readers give the same lines again.
TEST(WriteFile, SimulationControlsReadBackUnchanged)
{
    TempDb t;
    fillEveryTable(t);
    const auto lines = linesOf(renderExperimentFile(t.db(), "A.MZX", WriteInputs{}).contents);
    TempDb back;
    // Any notice fails the test. Otherwise a refused line, replaced by default controls, could
    // pass wherever the defaults happen to equal the written values.
    platform::FunctionSink failOnMessage(
        [](const platform::Notice &m) { ADD_FAILURE() << m.text.toStdString(); });
    // This callback accepts every crop model code, so the empty one of level 1 and MZCER of level
    // 2 both come back unchanged.
    SimControlsReader reader(
        back.db(), builtInSimDefaults(), [](const QString &c) { return c; }, &failOnMessage);
    // The order in which the writer puts the blocks of one level. General has to be read first,
    // because the planting and harvest readers take the level's start date from the row it stores.
    const std::array<SimBlock, 10> order{SimBlock::General,        SimBlock::Options,
                                         SimBlock::Methods,        SimBlock::Management,
                                         SimBlock::Outputs,        SimBlock::AutoPlanting,
                                         SimBlock::AutoIrrigation, SimBlock::AutoNitrogen,
                                         SimBlock::AutoResidues,   SimBlock::AutoHarvest};
    size_t block = 0;
    bool inSection = false;
    std::vector<std::string> section;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &l = lines[i];
        if (l == "*SIMULATION CONTROLS")
            inSection = true;
        if (!inSection)
            continue;
        // Collects every line from the heading on, not just the control lines, since the final
        // comparison also runs to the end of the file.
        section.push_back(l);
        // rfind with position 0 tests whether the line starts with "@N". Such a header is followed
        // directly by its line of values, which is the one handed to the reader.
        if (l.rfind("@N", 0) == 0) {
            // The counter runs on over both levels: block 10 is 0 again after the remainder, the
            // General line of level 2.
            ASSERT_TRUE(reader.read(order[block % 10], lines[i + 1]).ok);
            ++block;
        }
    }
    // Two levels of ten blocks each. A missing header would shift the blocks after it and leave
    // the count short.
    EXPECT_EQ(block, 20u);
    const auto again = linesOf(renderExperimentFile(back.db(), "A.MZX", WriteInputs{}).contents);
    // The second database holds nothing but the controls, so the sections before them differ and
    // only the part from the heading on is compared. Without a heading the range would be empty
    // and the comparison would fail.
    const auto from = std::find(again.begin(), again.end(), "*SIMULATION CONTROLS");
    // The written lines are compared, not the table values, so a number that loses decimals on its
    // first writing must only stay the same on the second.
    EXPECT_EQ(std::vector<std::string>(from, again.end()), section);
}

} // namespace
