// The quick-experiment file: byte-exact goldens, preview, locale independence and the edge
// cases of each section.
#include "quick_experiment/core/file_writer/writer.h"

#include "common/experiment_tables/expfile/writer.h"
#include "formats/experiment/layout.h"

#include "quick_experiment/tests/writer/quick_fixture.h"

#include <QLocale>
#include <QSqlQuery>
#include <ostream>

using namespace halvo::writer;

namespace
{

// Resolves a path in the source tree, not in the temporary suite, so a test that writes to it
// changes the stored expectation itself.
QString golden(const char *relative)
{
    return testsupport::sourcePath(QString::fromLatin1(relative));
}

TEST_F(QuickExperiment, WritesTheShippedExampleByteForByte)
{
    const QString path = suite.path() + "/Halvo/DEMO2603.MZX";
    // The target folder is made first, because the writer is called directly here, without the
    // Save step around it.
    QDir().mkpath(suite.path() + "/Halvo");
    const WriteResult r = WriteFileX(db(), state, path, WriteMode::Save);
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    // With the variable set, the golden is replaced by the current result before the comparison,
    // which then holds for whatever the writer produced. A run without the variable is the one
    // that checks the bytes.
    if (qEnvironmentVariableIsSet("HALVO_WRITE_GOLDEN")) {
        QFile f(golden("demo/Tools/Halvo/ExampleMaize.MZX"));
        f.open(QIODevice::WriteOnly);
        f.write(r.bytes);
    }
    // The file is read back from disk, so this covers what was stored and not just the bytes in
    // the result.
    EXPECT_EQ(readFile(path), readFile(golden("demo/Tools/Halvo/ExampleMaize.MZX")));
}

} // namespace

namespace
{

// The lines of a rendering, without their CR LF.
QStringList linesOf(const QByteArray &bytes)
{
    // Latin-1 gives one character per byte, so positions and sizes in the lines are byte columns.
    // Text ending in CR LF splits into one extra empty element. Only that one is removed: "a", CR
    // LF, CR LF becomes "a" and "", and a real empty line at the end survives.
    QStringList out = QString::fromLatin1(bytes).split("\r\n");
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Fixture for the section tests: they edit tables through exec(), render with preview() and pick
// out one block with section(). Nothing is saved on the way, so several edits and renderings can
// follow each other in one test, each building on the tables as the last edit left them.
class QuickWriter : public QuickExperiment
{
protected:
    // Renders in Preview mode and returns the lines from the result's bytes. The path is just a
    // name here, as no file is created under it.
    QStringList preview()
    {
        const WriteResult r =
            WriteFileX(db(), state, suite.path() + "/Temp.txt", WriteMode::Preview);
        EXPECT_TRUE(r.ok()) << r.status.describe().toStdString();
        return linesOf(r.bytes);
    }
    // The lines from a section's title to the next empty line.
    QStringList section(const QStringList &lines, const QString &title)
    {
        // The title must equal the whole line, including its padding and any column captions on
        // it. In the result index 0 is the title, and in sections with a single heading line the
        // first data line is at index 2.
        const qsizetype at = lines.indexOf(title);
        // A section that is not there gives an empty list, so a caller that indexes the result
        // relies on the section being present.
        if (at < 0)
            return {};
        QStringList out;
        for (qsizetype i = at; i < lines.size() && !lines[i].isEmpty(); ++i)
            out << lines[i];
        return out;
    }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        // A true result from execBound means the statement failed. The assertion leaves just this
        // helper: the test is marked as failed but goes on with its next line.
        ASSERT_FALSE(dbtest::execBound(db(), sql, values)) << sql.toStdString();
    }
};

TEST_F(QuickWriter, PreviewIsTheSameFileAndChangesNoTable)
{
    // The emptied table makes the difference visible: it stays at 0 rows after the preview and has
    // 4 after the save.
    exec("DELETE FROM ICLayers");
    const QString path = suite.path() + "/Halvo/DEMO2603.MZX";
    QDir().mkpath(suite.path() + "/Halvo");
    // The preview has to run before the save, because the save changes the tables that the checks
    // in between look at.
    const WriteResult p = WriteFileX(db(), state, suite.path() + "/temp.TXT", WriteMode::Preview);
    ASSERT_TRUE(p.ok());
    EXPECT_FALSE(QFile::exists(suite.path() + "/temp.TXT"));
    EXPECT_EQ(platform::db::rowCount(db(), "ICLayers"), 0) << "a preview changes no table";
    EXPECT_EQ(dbtest::firstColumn(db(), "SELECT YRSIM FROM SimulationControl").first(), "26110");
    const WriteResult s = WriteFileX(db(), state, path, WriteMode::Save);
    ASSERT_TRUE(s.ok());
    // The preview joins the codes; the file's identifier is its name with a blank for the ".".
    EXPECT_TRUE(p.bytes.startsWith("*EXP.DETAILS: DEMO2603MZ ")) << p.bytes.left(40).toStdString();
    EXPECT_TRUE(s.bytes.startsWith("*EXP.DETAILS: DEMO2603 MZ ")) << s.bytes.left(40).toStdString();
    // Cutting both texts at their first line feed removes the identification line, the one place
    // where they may differ.
    EXPECT_EQ(p.bytes.mid(p.bytes.indexOf('\n')), s.bytes.mid(s.bytes.indexOf('\n')))
        << "apart from the identification line, the preview is the file";
    EXPECT_EQ(platform::db::rowCount(db(), "ICLayers"), 4);
    // The file ends with a line holding the single character 0x1A, followed by its own CR LF.
    EXPECT_TRUE(s.bytes.endsWith("\r\n\x1a\r\n"));
}

TEST_F(QuickWriter, SameBytesUnderAGermanLocale)
{
    // The folder x need not exist, since a preview writes no file.
    const QByteArray before = WriteFileX(db(), state, "x/Temp.txt", WriteMode::Preview).bytes;
    const QLocale old;
    // German writes a decimal comma, so a number formatted through the default locale would turn
    // 40.6 into 40,6 and change the bytes.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray after = WriteFileX(db(), state, "x/Temp.txt", WriteMode::Preview).bytes;
    // The default locale belongs to the whole process. It is put back before the check so that
    // later tests run under the old one.
    QLocale::setDefault(old);
    EXPECT_EQ(before, after);
}

TEST_F(QuickWriter, EveryFlagFalseWritesTheSecondGolden)
{
    // This clears all factor flags at once. The golden therefore shows the file with its optional
    // factor levels switched off, and the file name ABCD0101 supplies the codes of the
    // identification line.
    state.flags = {};
    state.waterText.clear(); // no layers computed, so no initial conditions either
    const QString path = suite.path() + "/ABCD0101.MZX";
    const WriteResult r = WriteFileX(db(), state, path, WriteMode::Save);
    ASSERT_TRUE(r.ok());
    const QString expected = golden("quick_experiment/tests/data/all_flags_false.MZX");
    if (qEnvironmentVariableIsSet("HALVO_WRITE_GOLDEN")) {
        QFile f(expected);
        f.open(QIODevice::WriteOnly);
        f.write(r.bytes);
    }
    EXPECT_EQ(r.bytes, readFile(expected));
}

TEST_F(QuickWriter, Treatments)
{
    struct Case {
        const char *name;
        QString experimentName;
        FactorFlags flags;
        const char *first;
        const char *second;
    };
    // The flags drive the first twelve level columns; the last is the simulation control level, 1
    // for the first line and 2 for the second, whatever the flags say. A blank name becomes "Your
    // Management". The 26-letter name loses its outer blanks first and is then cut to 25, so it
    // ends in Y.
    const Case cases[] = {
        {"empty name",
         "   ",
         {},
         " 1 1 0 0 Your Management            0  0  0  0  0  0  0  0  0  0  0  0  1",
         " 2 1 0 0 Yield Potential            0  0  0  0  0  0  0  0  0  0  0  0  2"},
        {"25 characters",
         "ABCDEFGHIJKLMNOPQRSTUVWXY",
         {true, true, true, true, true, true, true, true},
         " 1 1 0 0 ABCDEFGHIJKLMNOPQRSTUVWXY  1  1  0  1  1  1  1  0  0  0  1  1  1",
         " 2 1 0 0 Yield Potential            1  1  0  1  1  1  1  0  0  0  1  1  2"},
        {"26 characters",
         " ABCDEFGHIJKLMNOPQRSTUVWXYZ ",
         {},
         " 1 1 0 0 ABCDEFGHIJKLMNOPQRSTUVWXY  0  0  0  0  0  0  0  0  0  0  0  0  1",
         " 2 1 0 0 Yield Potential            0  0  0  0  0  0  0  0  0  0  0  0  2"},
    };
    // Rows after the first are neither changed nor written.
    exec("INSERT INTO Treatments VALUES (2,1,0,0,'second',1,1,0,1,1,1,1,0,0,0,0,1,1)");
    exec("INSERT INTO Treatments VALUES (3,1,0,0,'third',1,1,0,1,1,1,1,0,0,0,0,1,1)");
    for (const Case &c : cases) {
        state.experimentName = c.experimentName;
        state.flags = c.flags;
        state.waterText.clear(); // no layers: initial conditions follow the flag alone
        const QStringList lines = section(preview(), "*TREATMENTS                        "
                                                     "-------------FACTOR LEVELS------------");
        // Title, column heading and two treatments make four lines. The extra rows inserted above
        // would make it longer if they were written.
        ASSERT_EQ(lines.size(), 4) << c.name;
        EXPECT_EQ(lines[2], c.first) << c.name;
        EXPECT_EQ(lines[3], c.second) << c.name;
    }
    // Missing treatments refuse even a preview, unlike missing soil data, which stops a save
    // alone.
    exec("DELETE FROM Treatments");
    const WriteResult r = WriteFileX(db(), state, "x/Temp.txt", WriteMode::Preview);
    EXPECT_EQ(r.outcome, WriteResult::Outcome::Refused);
    EXPECT_EQ(r.status.message, QString(kNoTreatments));
}

TEST_F(QuickWriter, SectionLinesFromTheirEdgeCases)
{
    // VARNO stands right-aligned in six columns, so KV01 gets two blanks before it. The Null name
    // adds nothing, but the separating blank before it stays at the end of the line.
    exec("UPDATE Cultivars SET VARNO = 'KV01', CNAME = NULL");
    exec("UPDATE Fields SET SLTX = 'SIL', SLNO = 'AB12', XCRD = NULL, FLNAME = '', SFDRN = 0.5");
    // The year is stored with a blank in place of its leading zero. It must be written the same
    // way, as "1150" right-aligned and not as 01150.
    exec("UPDATE Planting SET YRPLT = ' 1150', PLANTS = 7.2, PLTPOP = 7.2, SDWTPL = NULL, "
         "PLNAME = 'MAIZE PLANTING'");
    // The first application has no date and must vanish without taking the others along. The
    // second has an amount exactly halfway, and 12.25 is written as 12.3. Halves go up here,
    // whereas the initial conditions further down round 6.25 to 6.2.
    exec("INSERT INTO IrrigApplications (LNIR, IDLAPL, DATE, IRRCOD, AMT, IIRV) VALUES "
         "(1, '-99', NULL, 'IR001', 12.34, 2.5), (1, '26170', '2026-06-19', 'IR001', 12.25, 3.5)");
    exec("UPDATE Irrigation SET EFFIRX = 0.75, DSOILX = 30, THETCX = 50, IEPTX = 100, IOFFX = "
         "'GS000', IAMEX = 'IR001', AIRAMX = 10, IRNAME = 'Auto'");
    // Fertilizer amounts become whole numbers with halves to even: 2.5 gives 2, 3.5 gives 4 and
    // 30.6 gives 31. The negative -9 is passed through.
    exec("UPDATE Fertilization SET DFERT = 2.5, ANFER = 3.5, APFER = 30.6, AKFER = -9");
    // An empty stage is written as GS000, while a Null component becomes -99. The percentages keep
    // one decimal: 25.55 gives 25.6, and 0.5 loses its leading zero.
    exec("UPDATE Harvest SET HSTG = '', HCOM = NULL, HPC = 25.55, HBPC = 0.5");
    const QStringList lines = preview();
    EXPECT_EQ(section(lines, "*CULTIVARS")[2], " 1 MZ   KV01 ");
    const QStringList fields = section(lines, "*FIELDS");
    // The drain spacing is plain number text: its zero before the point stays, as the builder
    // writes it and as the file held it.
    EXPECT_EQ(fields[2], " 1 DEMO0001 DEMO         0     0 DR000     0   0.5 00000 SIL    120  "
                         "AB12       ");
    EXPECT_EQ(fields[4], " 1             -99            40.6       640                 1   -99 "
                         "  -99   -99");
    const QStringList planting = section(lines, "*PLANTING DETAILS");
    EXPECT_EQ(planting[2].size(), 124);
    EXPECT_TRUE(planting[2].startsWith(" 1  1150   -99   7.2   7.2     S     R    75     0     5   "
                                       "-99"));
    const QStringList irrigation = section(lines, "*IRRIGATION AND WATER MANAGEMENT");
    EXPECT_EQ(irrigation[2], " 1   .75    30    50   100 GS000 IR001    10 Auto");
    // The leading columns take 44 characters, then come a blank and the four letters of Auto. The
    // name is therefore not padded to a fixed width.
    EXPECT_EQ(irrigation[2].size(), 49);
    // The application heading is at index 3, after the title, the first heading and the general
    // line.
    EXPECT_EQ(irrigation.mid(3),
              (QStringList{"@I IDATE  IROP IRVAL", " 1 26166 IR001    30", " 1 26170 IR001  12.3"}))
        << "the undated application is left out alone";
    EXPECT_EQ(section(lines, "*FERTILIZERS (INORGANIC)")[2],
              " 1 26120 FE005 AP002     2     4    31    -9   -99   -99   -99 At planting");
    EXPECT_EQ(section(lines, "*HARVEST DETAILS")[2],
              " 1   -99 GS000   -99   -99  25.6    .5 At maturity");

    // Rice: the bund-height column, its value rounded to the even neighbour.
    state.cropCode = "RI";
    // The crop code alone switches the column on; the tables are those of the maize rendering
    // above. The fixture's application has no bund height and shows -99, while 3.5 becomes 4.
    const QStringList rice = section(preview(), "*IRRIGATION AND WATER MANAGEMENT");
    EXPECT_EQ(rice.mid(3), (QStringList{"@I IDATE  IROP IRVAL  IIRV", " 1 26166 IR001    30   -99",
                                        " 1 26170 IR001  12.3     4"}));
}

TEST_F(QuickWriter, InitialLayersAndTheWaterLine)
{
    exec("DELETE FROM SoilData");
    // The columns are layer depth, lower limit, upper limit and bulk density. Two layers of 15 cm
    // with different densities make the thickness-weighted mean differ from either value.
    exec("INSERT INTO SoilData VALUES (15, .1, .25, 1.3), (30, .1, .25, 1.4)");
    state.water = 50;
    // The 25 kg/ha are split nine to one, 22.5 as nitrate and 2.5 as ammonium.
    state.nitrogen = 25;
    // Hand calculation: bulk density (15 x 1.3 + 15 x 1.4) / 30 = 1.35; soil 30 x 0.135 = 4.05;
    // nitrate 22.5 / 4.05 = 5.56 -> 5.6, ammonium 2.5 / 4.05 = 0.62 -> .6; water .1 + .15 x .5.
    QStringList ic = section(preview(), "*INITIAL CONDITIONS");
    // Layers begin at index 5, after the title, the water line and the headings. Ammonium is
    // written before nitrate, so .6 precedes 5.6.
    EXPECT_EQ(ic.mid(5), (QStringList{" 1    15  .175    .6   5.6", " 1    30  .175    .6   5.6"}));
    EXPECT_EQ(ic[1], "!Water =  50 %, Nitrogen =  25 kg/ha");

    // One missing density is enough to drop the measured ones. The remaining 1.3 is not used, and
    // both layers get the same new concentrations.
    exec("UPDATE SoilData SET SBDM = -99 WHERE SLB = 30");
    ic = section(preview(), "*INITIAL CONDITIONS");
    // 1.2 for the whole profile: 22.5 / 3.6 = 6.25 -> 6.2 (half to even), 2.5 / 3.6 = .69 -> .7
    EXPECT_EQ(ic.mid(5), (QStringList{" 1    15  .175    .7   6.2", " 1    30  .175    .7   6.2"}));

    // A lower limit of -99 costs just this layer its water value. The nitrogen does not depend on
    // it and stays at .7 and 6.2.
    exec("UPDATE SoilData SET SLLL = -99 WHERE SLB = 15");
    ic = section(preview(), "*INITIAL CONDITIONS");
    EXPECT_EQ(ic[5], " 1    15   -99    .7   6.2");

    // Each number is right-aligned in four columns directly after the equals sign, so 33.5 fills
    // them and leaves no blank.
    EXPECT_EQ(waterNitrogenLine(100, 25), "!Water = 100 %, Nitrogen =  25 kg/ha");
    EXPECT_EQ(waterNitrogenLine(33.5, 99.5), "!Water =33.5 %, Nitrogen =99.5 kg/ha");

    // A Null limit is treated differently from a stored -99: it refuses the write, even for a
    // preview, and the message names the column.
    exec("UPDATE SoilData SET SDUL = NULL WHERE SLB = 30");
    const WriteResult missing = WriteFileX(db(), state, "x/Temp.txt", WriteMode::Preview);
    EXPECT_EQ(missing.outcome, WriteResult::Outcome::Refused);
    EXPECT_TRUE(missing.status.message.contains("SDUL"));

    exec("DELETE FROM SoilData");
    // Without any soil rows a save is refused before a file appears, so no half-written A.MZX is
    // left.
    const WriteResult noSoil = WriteFileX(db(), state, suite.path() + "/A.MZX", WriteMode::Save);
    EXPECT_EQ(noSoil.outcome, WriteResult::Outcome::Refused);
    EXPECT_EQ(noSoil.status.message, QString(kNoSoilData));
    EXPECT_FALSE(QFile::exists(suite.path() + "/A.MZX"));
    EXPECT_TRUE(WriteFileX(db(), state, "x/Temp.txt", WriteMode::Preview).ok())
        << "the preview goes on without soil data";
}

TEST_F(QuickWriter, SimulationControls)
{
    // Rows stored out of level order are written by level; Nulls write -99.
    exec("UPDATE SimulationControl SET LNSIM = 3 WHERE LNSIM = 1");
    // The tables belonging to a level are matched by LNSIM, so all of them must move from 1 to 3
    // together. A table left behind would give the incomplete level tested further down.
    for (const char *t :
         {"SimulationControlOptions", "SimulationControlMethods", "SimulationControlManagement",
          "SimulationControlOutputs", "AutoManagementPlanting", "AutoManagementIrrigation",
          "AutoManagementNitrogen", "AutoManagementResidues", "AutoManagementHarvest"})
        exec(QString("UPDATE %1 SET LNSIM = 3 WHERE LNSIM = 1").arg(t));
    // A stored -99 and a Null look alike in the file: both end the methods line as -99.
    exec("UPDATE SimulationControlMethods SET NSWIT = -99, MESOM = NULL WHERE LNSIM = 2");
    exec("UPDATE AutoManagementIrrigation SET AIRAMT = NULL, EFFIRR = NULL WHERE LNSIM = 2");
    exec("UPDATE AutoManagementIrrigation SET AIRAMT = 12.5, EFFIRR = .75 WHERE LNSIM = 3");
    exec("UPDATE SimulationControl SET TITSIM = NULL, RSEED = 2150.5 WHERE LNSIM = 2");
    // The note starts with a line break, so its first line is empty and must still come out as a
    // lone "!".
    state.notes.simulationControls = "\r\nsecond note";
    const QStringList lines = preview();
    const qsizetype at = lines.indexOf("*SIMULATION CONTROLS");
    ASSERT_GE(at, 0);
    // The line at the title plus two is the first level written, and it is level 2 although level
    // 3 was stored before it. The seed 2150.5 is written as 2151, and the Null title as -99.
    EXPECT_EQ(lines[at + 2], " 2 GE              1     1     S 26120  2151 -99");
    EXPECT_EQ(lines[at + 6],
              " 2 ME              M     M     E     R     S     C     R   -99   -99");
    // A Null amount and a Null efficiency are written as 1 in this line, not as -99. Level 3 has
    // both set and shows 12.5 and .75.
    EXPECT_EQ(lines[at + 16], " 2 IR             30    50   100 GS000 IR001     1     1");
    EXPECT_TRUE(lines.contains(" 3 IR             30    50   100 GS000 IR001  12.5   .75"));
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"!", "!second note", QString(QChar(0x1a))}))
        << "every kept comment line, the empty first one too";

    // A level with a row missing in one of its tables refuses the whole write, and the message
    // says which level it is.
    exec("DELETE FROM AutoManagementHarvest WHERE LNSIM = 3");
    const WriteResult r = WriteFileX(db(), state, "x/Temp.txt", WriteMode::Preview);
    EXPECT_EQ(r.outcome, WriteResult::Outcome::Refused);
    EXPECT_TRUE(r.status.message.contains("level 3")) << r.status.message.toStdString();

    // The levels are read from SimulationControl. Without rows there the section is left out and
    // the write succeeds, although the other tables still hold theirs.
    exec("DELETE FROM SimulationControl");
    const QStringList none = preview();
    EXPECT_FALSE(none.contains("*SIMULATION CONTROLS"));
}

TEST_F(QuickWriter, GeneralSectionAndPlotLine)
{
    exec("DELETE FROM GeneralInfo");
    QStringList lines = preview();
    EXPECT_EQ(lines[1], "") << "no general row, no plot, no notes: treatments follow";
    EXPECT_TRUE(lines[2].startsWith("*TREATMENTS"));

    // Zero is a real value and stays 0 for PRNO, while the Null PLEN and the empty PLAY both
    // become -99.
    exec("INSERT INTO PLOTINFO (PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO, HLEN, HARM) "
         "VALUES (120, 0, NULL, 90, 75, '', 60, 2, 4.5, 'M')");
    state.notesText = "first\r\nsecond";
    lines = preview();
    // Six lines from index 1 reach as far as the first note, so the second one is not compared.
    EXPECT_EQ(lines.mid(1, 6),
              (QStringList{"", "*GENERAL",
                           "@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM.........",
                           "    120     0   -99    90    75   -99    60     2   4.5     M",
                           "@NOTES", "first"}));
}

TEST(ExperimentList, LinesAndRows)
{
    testsupport::TempSuite suite(false);
    platform::db::Connection c;
    ASSERT_TRUE(c.open(suite.path() + "/t.db", platform::db::Connection::Mode::CreateIfMissing));
    ASSERT_TRUE(platform::db::createSchema(c.database(), halvo::db::schema()));
    ASSERT_TRUE(FillListFile(c.database(), "ab", "cd", "0801", "mz", "Demo"));
    // The same experiment in capitals must find the row that the lower-case call made. Two rows
    // would show up as a second numbered line in the list.
    ASSERT_TRUE(FillListFile(c.database(), "AB", "CD", "0801", "MZ", "Demo"));
    EXPECT_EQ(experimentListBytes(c.database()),
              "*EXPERIMENT LIST\r\n\r\n@# FILENAME EXT ENAME\r\n 1 ABCD0801 MZX DEMO\r\n");
    // An empty name replaces the stored one instead of being ignored. The row keeps its number 1,
    // and the blank after the extension stays.
    ASSERT_TRUE(FillListFile(c.database(), "AB", "CD", "0801", "MZ", ""));
    EXPECT_TRUE(experimentListBytes(c.database()).endsWith(" 1 ABCD0801 MZX \r\n"));
}

} // namespace

namespace
{

// The quick file's short lines are the full lines cut after a field: headers and data columns
// stay where the full layout has them, so every reader of the full layout reads them.
TEST(ShortLines, ArePrefixesOfTheFullLines)
{
    QFile f(testsupport::sourcePath("demo/Tools/Halvo/ExampleMaize.MZX"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split("\r\n");
    using namespace expfile;
    for (const LineLayout *full :
         {&fieldLine2(), &simGeneralLine(), &simOptionsLine(), &simMethodsLine()}) {
        const QString fullHeader = QString::fromLatin1(full->header);
        // Two words of the full header are taken to find the matching line in the shipped example,
        // and the first line starting with them is used.
        const QString word = fullHeader.section(' ', 0, 1, QString::SectionSkipEmpty);
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString &l) { return l.startsWith(word); });
        ASSERT_NE(at, lines.end()) << word.toStdString();
        EXPECT_TRUE(fullHeader.startsWith(*at)) << at->toStdString();
        // The header must be strictly shorter, otherwise a line that is not cut at all would pass
        // as a prefix.
        EXPECT_LT(at->size(), fullHeader.size()) << at->toStdString();
        // Every field of the short data line reads back through the full layout's columns.
        const std::string data = (at + 1)->toStdString();
        for (const Field &field : full->fields) {
            // A field that starts beyond the end of the data line belongs to the part that was cut
            // off, so the check ends there.
            if (field.start > int(data.size()))
                break;
            EXPECT_FALSE(fieldText(data, field).isEmpty()) << field.name << " in " << data;
        }
    }
}

} // namespace

// The quick experiment's environment values: a factor code right-aligned in two columns and the
// value in four, rounded by the variable's mask and then written in its shortest form. The
// expected texts are worked out by hand from the masks ("#0.00" for a multiplier below 10,
// "#0.0" otherwise, one decimal halves to even for temperatures, whole halves to even for CO2).
TEST(QuickEnvironmentValues, FactorAndValueInTheirShortestForm)
{
    using exptables::EnvKind;
    // A Null value gives the code A whatever the factor was, with 0.0 for rain and 0 for a
    // temperature. Otherwise the factor stays and the value is rounded first, then shortened: 0.8
    // becomes .8 and 12.0 becomes 12, while 2.5 and 3.5 for CO2 go to the even neighbours 2 and 4.
    const struct {
        const char *name;
        QVariant factor, value;
        EnvKind kind;
        const char *code, *text;
    } cases[] = {
        {"multiplied rain below 10", "M", 0.8, EnvKind::Rain, "M", ".8"},
        {"day length multiplied by 0.95", "M", 0.95, EnvKind::Day, "M", ".95"},
        {"day length multiplied by 12", "M", 12.0, EnvKind::Day, "M", "12"},
        // A value that rounds to zero is written as the missing one is, so that a saved file
        // read back saves to the same bytes.
        {"day length plus 0.04", "A", 0.04, EnvKind::Day, "A", "0.0"},
        {"rain plus 0", "A", 0.0, EnvKind::Rain, "A", "0.0"},
        {"rain plus 5", "A", 5.0, EnvKind::Rain, "A", "5"},
        {"rain plus 10", "A", 10.0, EnvKind::Rain, "A", "10"},
        {"a factor without adjustment", "M", QVariant(), EnvKind::Rain, "A", "0.0"},
        {"a temperature factor without adjustment", "R", QVariant(), EnvKind::Temperature, "A",
         "0"},
        {"maximum temperature plus 0.5", "A", 0.5, EnvKind::Temperature, "A", ".5"},
        {"CO2 multiplied by 2.5", "M", 2.5, EnvKind::Co2, "M", "2"},
        {"CO2 multiplied by 3.5", "M", 3.5, EnvKind::Co2, "M", "4"},
    };
    for (const auto &c : cases) {
        // The vector is new for each case, so its size shows that one call adds exactly two texts,
        // the code and then the value.
        std::vector<QString> v;
        exptables::envPair(v, c.factor, c.value, c.kind, {}, true);
        ASSERT_EQ(v.size(), 2u) << c.name;
        EXPECT_EQ(v[0].toStdString(), c.code) << c.name;
        EXPECT_EQ(v[1].toStdString(), c.text) << c.name;
    }
}
