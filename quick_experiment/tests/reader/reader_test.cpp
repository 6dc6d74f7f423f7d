// Reading experiment files back: the writer's file reads back to the same bytes, Open cuts a
// file to its first treatment, New starts from the default experiment, and the reader's
// edge cases as tables.
#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/details/details.h"
#include "quick_experiment/core/file_writer/save.h"
#include "quick_experiment/core/file_writer/writer.h"
#include "quick_experiment/core/reader/read_support.h"
#include "quick_experiment/core/reader/reader.h"

#include "quick_experiment/tests/writer/quick_fixture.h"

#include "formats/soil/soil_file.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace halvo;
using halvo::reader::CommandResult;

namespace
{

class Reader : public QuickExperiment
{
protected:
    void SetUp() override
    {
        QuickExperiment::SetUp();
        insert("WeatherLookup", {"Code", "Description", "Station"}, {"DEMO", "Demo", "DEMO"});
        insert("SoilLookup", {"SoilCode", "Depth", "SoilDesc"}, {"DEMO270001", "120", "Ridge"});
        insert("SoilLookup", {"SoilCode", "Depth", "SoilDesc"}, {"DEMO270002", "150", "Flats"});
        insert("CodeLookup", {"Type", "Code", "Description"},
               {"Planting Material/Method", "S", "Dry seed"});
        insert("CodeLookup", {"Type", "Code", "Description"}, {"Plant Distribution", "R", "Rows"});
        insert("CodeLookup", {"Type", "Code", "Description"},
               {"Fertilizer Materials", "FE005", "Urea"});
    }
    QString programFolder() const { return suite.file(QStringLiteral("Tools/Halvo")); }
    QString work() const { return suite.file(QStringLiteral("Halvo")); }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    int count(const QString &table)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // A file of the given lines (CR LF) in the folder.
    QString writeLines(const QString &folder, const QString &name, const QStringList &lines)
    {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return path;
    }
    // A field's level line and coordinate line, laid out in the file's columns.
    static QString fieldLine(const char *level, const char *id, const char *drainage,
                             const char *soil, const char *name)
    {
        return QString::asprintf("%-3s%-9s%-8s%6s%6s%6s%6s%6s%6s%5s%6s%12s %s", level, id, "DEMO",
                                 "2", "", drainage, "", "", "00000", "", "150", soil, name);
    }
    static QString coordinateLine(const char *level, const char *x, const char *area)
    {
        return QString::asprintf("%-3s%15s%16s%10s%18s", level, x, "", "", area);
    }
    QByteArray writeExperiment(const QString &path)
    {
        const writer::WriteResult w =
            writer::WriteFileX(db(), state, path, writer::WriteMode::Save);
        EXPECT_TRUE(w.ok()) << w.status.describe().toStdString();
        return readFile(path);
    }
};

// Open, then Save without an edit, as the windows do it (the details window loads the boxes
// and fills the soil layers of a listed soil): every fixture comes back byte for byte, the
// harvest at maturity, the run's name, an unlisted soil and cultivar, the previous crop and
// measured layers without a water line included.
TEST_F(Reader, OpenThenSaveChangesNoByte)
{
    const struct {
        const char *fixture, *name;
    } cases[] = {
        {"demo/Tools/Halvo/ExampleMaize.MZX", "DEMO2603.MZX"},
        {"quick_experiment/tests/data/all_flags_false.MZX", "ABCD0101.MZX"},
        {"quick_experiment/tests/data/unknown_soil_and_cultivar.MZX", "DEMO2603.MZX"},
        {"quick_experiment/tests/data/no_water_line.MZX", "DEMO2603.MZX"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        QDir().mkpath(work());
        const QString path = QDir(work()).filePath(QString::fromLatin1(c.name));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QString::fromLatin1(c.fixture)), path));
        const QByteArray before = readFile(path);
        const CommandResult r =
            reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
        ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
        EXPECT_TRUE(r.report.droppedLines.isEmpty()) << r.report.droppedLinesNotice().toStdString();
        details::ExperimentDetails details(db(), state);
        details.load();
        if (state.bothBoxesFilled())
            for (const QVariantList &layer :
                 {QVariantList{15.0, .07, .18, 1.5}, QVariantList{30.0, .07, .18, 1.52},
                  QVariantList{60.0, .08, .19, 1.55}, QVariantList{120.0, .08, .18, 1.58}})
                insert("SoilData", {"SLB", "SLLL", "SDUL", "SBDM"}, layer);
        const QByteArray after = writeExperiment(path);
        EXPECT_EQ(after.toStdString(), before.toStdString());
    }
}

// A planting or layer field that does not read as its kind, or that the line leaves blank, is
// named with the file, line and first column when the file opens, and Save writes it as the
// missing value: never as 0, never a day of the next year. Everything else comes back byte for
// byte.
TEST_F(Reader, AFieldThatDoesNotReadOrIsBlankIsNamedAndSavedMissing)
{
    const char *example = "demo/Tools/Halvo/ExampleMaize.MZX";
    const char *ownLayers = "quick_experiment/tests/data/no_water_line.MZX";
    const struct {
        const char *name, *fixture;
        int line;                  // the damaged line
        int first;                 // the field's first column
        const char *given, *named; // the damaged field; what the dropped line says
        const char *reader;        // the reader that says it
        const char *saved;         // the field as Save writes it
    } cases[] = {
        {"a letter in PPOP", example, 36, 15, "     x",
         "PPOP (column 16): \"x\" is not a number; the value was left missing", "PlantRead",
         "   -99"},
        {"a blank PPOP", example, 36, 15, "      ",
         "PPOP (column 16) is blank; the value was left missing", "PlantRead", "   -99"},
        {"nothing after PLDP but the name", example, 36, 57, "                              ",
         "PLWT (column 58), PAGE (column 64), PENV (column 70), PLPH (column 76), SPRL (column "
         "82) are blank; the values were left missing",
         "PlantRead", "   -99   -99   -99   -99   -99"},
        {"day 400 in PDATE", example, 36, 4, "26400",
         "PDATE (column 4): \"26400\" is no day of its year; the value was left missing",
         "PlantRead", "  -99"},
        {"a layer line without SNO3", ownLayers, 29, 21, "      ",
         "SNO3 (column 22) is blank; the value was left missing", "ICLayersRead", "   -99"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(work());
        const QString path = QDir(work()).filePath(QStringLiteral("DEMO2603.MZX"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(testsupport::sourcePath(c.fixture), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QByteArray bytes = readFile(path);
        qsizetype at = 0;
        for (int line = 1; line < c.line; ++line)
            at = bytes.indexOf('\n', at) + 1;
        const QByteArray given(c.given);
        QByteArray expected = bytes;
        bytes.replace(at + c.first - 1, given.size(), given);
        expected.replace(at + c.first - 1, qsizetype(qstrlen(c.saved)), c.saved);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const CommandResult r =
            reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
        ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
        ASSERT_EQ(r.report.droppedLines.size(), 1) << r.report.droppedLinesNotice().toStdString();
        EXPECT_EQ(r.report.droppedLines[0].toStdString(),
                  (QDir::toNativeSeparators(path) + QStringLiteral(", line %1: ").arg(c.line) +
                   QString::fromLatin1(c.named) + QStringLiteral(" in ") +
                   QString::fromLatin1(c.reader) + QStringLiteral("/frmMain."))
                      .toStdString());
        EXPECT_FALSE(value("SELECT DATE FROM Planting").toString().contains(QLatin1String("2027")));
        details::ExperimentDetails(db(), state).load();
        if (state.bothBoxesFilled())
            for (const QVariantList &layer :
                 {QVariantList{15.0, .07, .18, 1.5}, QVariantList{30.0, .07, .18, 1.52},
                  QVariantList{60.0, .08, .19, 1.55}, QVariantList{120.0, .08, .18, 1.58}})
                insert("SoilData", {"SLB", "SLLL", "SDUL", "SBDM"}, layer);
        EXPECT_EQ(writeExperiment(path).toStdString(), expected.toStdString());
    }
}

// A level of "-99" in a treatment's field is read whole: no level 99, and the line and
// column are named.
TEST_F(Reader, AMissingLevelIsReadWholeAndNamed)
{
    QDir().mkpath(work());
    const QString path = QDir(work()).filePath(QStringLiteral("DEMO2603.MZX"));
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(testsupport::sourcePath("demo/Tools/Halvo/ExampleMaize.MZX"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QByteArray bytes = readFile(path);
    // Line 11, the first treatment: its fertilizer level (MF, columns 53-55) written "-99".
    qsizetype at = 0;
    for (int line = 1; line < 11; ++line)
        at = bytes.indexOf('\n', at) + 1;
    ASSERT_EQ(bytes.mid(at + 52, 3), QByteArray("  1"));
    bytes.replace(at + 52, 3, "-99");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const CommandResult r =
        reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    // No level, as the quick experiment keeps it: 0, never 99.
    EXPECT_EQ(value("SELECT LNFER FROM Treatments WHERE TRTNO = 1").toInt(), 0);
    EXPECT_EQ(value("SELECT LNFER FROM Treatments WHERE TRTNO = 2").toInt(), 1);
    const QString said = r.report.droppedLinesNotice();
    EXPECT_TRUE(
        said.contains(QDir::toNativeSeparators(path) + QStringLiteral(", line 11: MF "
                                                                      "(column 53): \"-99\" "
                                                                      "is no level")))
        << said.toStdString();
}

// A file cut short says what it lost: the first 1,500 bytes of the demo experiment end inside
// the planting section's title, and the levels its treatments name from there on are told.
TEST_F(Reader, AFileCutShortNamesTheLevelsItLost)
{
    QDir().mkpath(work());
    const QString path = QDir(work()).filePath(QStringLiteral("DEMO2601.MZX"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(readFile(testsupport::sourcePath("demo/Maize/DEMO2601.MZX")).left(1500));
    f.close();
    const CommandResult r =
        reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    EXPECT_EQ(r.report.droppedLines,
              QStringList{QDir::toNativeSeparators(path) +
                          QStringLiteral(", line 40 (the last): The treatments name levels the "
                                         "file does not give (planting details level 1; "
                                         "irrigation level 1; fertilizers level 1; harvest "
                                         "details level 1). The file may be cut short; the "
                                         "treatments are left without these levels.")})
        << r.report.droppedLinesNotice().toStdString();
    EXPECT_EQ(count("Planting"), 0);
}

// What the program cannot show stays as the file has it.
TEST_F(Reader, OpenKeepsWhatItCannotShow)
{
    QDir().mkpath(work());
    const QString path = QDir(work()).filePath(QStringLiteral("DEMO2603.MZX"));
    ASSERT_TRUE(QFile::copy(
        testsupport::sourcePath("quick_experiment/tests/data/unknown_soil_and_cultivar.MZX"),
        path));
    // The previous experiment's water and nitrogen must not carry over.
    state.water = 80;
    state.nitrogen = 40;
    CommandResult r = reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    ASSERT_FALSE(r.report.messages.empty());
    EXPECT_EQ(r.report.messages[0].text, QString::fromLatin1(reader::text::kSoilNotIncluded));
    details::ExperimentDetails details(db(), state);
    const details::Boxes boxes = details.load();
    EXPECT_EQ(value("SELECT SLNO FROM Fields").toString(), QStringLiteral("XX99990001"));
    EXPECT_EQ(value("SELECT VARNO || ' ' || CNAME FROM Cultivars").toString(),
              QStringLiteral("ZZ9999 Unlisted hybrid"));
    EXPECT_EQ(boxes.cultivar, QStringLiteral("ZZ9999 Unlisted hybrid"));
    EXPECT_EQ(value("SELECT LNCU FROM Treatments").toInt(), 1);
    EXPECT_EQ(value("SELECT PRCROP FROM InitialConditions").toString(), QStringLiteral("WH"));
    EXPECT_EQ(value("SELECT TITSIM FROM SimulationControl WHERE LNSIM = 1").toString(),
              QStringLiteral("DEMO QUICK MAIZE"));
    EXPECT_EQ(value("SELECT IHARI FROM SimulationControlManagement WHERE LNSIM = 1").toString(),
              QStringLiteral("M"));

    const QString dry = QDir(work()).filePath(QStringLiteral("DEMO2604.MZX"));
    ASSERT_TRUE(
        QFile::copy(testsupport::sourcePath("quick_experiment/tests/data/no_water_line.MZX"), dry));
    state.water = 80;
    state.nitrogen = 40;
    state.waterText = QStringLiteral("80");
    state.nitrogenText = QStringLiteral("40");
    r = reader::OpenExperiment(db(), state, programFolder(), suite.path(), dry);
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    const details::Boxes blank = details.load();
    EXPECT_TRUE(blank.water.isEmpty());
    EXPECT_TRUE(blank.nitrogen.isEmpty());
    EXPECT_FALSE(state.bothBoxesFilled());
    EXPECT_EQ(value("SELECT SWINIT || ' ' || INH4 || ' ' || INO3 FROM ICLayers ORDER BY rowid")
                  .toString(),
              QStringLiteral("0.21 0.3 2.2"));
}

// A line cut short is named with its file and line, never read as other values.
TEST_F(Reader, ACutLineIsNamed)
{
    QDir().mkpath(work());
    const QString path = QDir(work()).filePath(QStringLiteral("DEMO2603.MZX"));
    ASSERT_TRUE(QFile::copy(
        testsupport::sourcePath("quick_experiment/tests/data/cut_fertilizer_line.MZX"), path));
    const CommandResult r =
        reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    // The treatments then name a fertilizer level the file does not give, which is said too.
    EXPECT_EQ(r.report.droppedLines,
              (QStringList{QDir::toNativeSeparators(path) +
                               QStringLiteral(", line 46: the line ends inside its FACD field; it "
                                              "was cut short and is not read"),
                           QDir::toNativeSeparators(path) +
                               QStringLiteral(", line 100 (the last): The treatments name levels "
                                              "the file does not give (fertilizers level 1). The "
                                              "file may be cut short; the treatments are left "
                                              "without these levels.")}));
    EXPECT_EQ(count("Fertilization"), 0);
}

// The field sections name a cut line in a sentence of their own, with the reader that refused it.
TEST_F(Reader, ACutPlantingLineIsNamed)
{
    const QString path =
        writeLines(suite.file(QStringLiteral("Maize")), QStringLiteral("ABCD0110.MZX"),
                   {"*EXP.DETAILS: ABCD0110MZ CUT", "*PLANTING DETAILS", "@P PDATE EDATE  PPOP",
                    " 1 26120   -9"});
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));
    EXPECT_EQ(report.droppedLines,
              QStringList{QDir::toNativeSeparators(path) +
                          QStringLiteral(", line 4: The line ends inside its EDATE field; it was "
                                         "cut short and is not read in PlantRead/frmMain.")});
    EXPECT_EQ(count("Planting"), 0);
}

// The writer's file, read back as Save does, writes the same bytes again: every value, note and
// level the writer puts in the file comes back through the readers. (The first read-back takes
// the simulation controls from the default experiment, so the file settles from the second
// write on.)
TEST_F(Reader, SaveReadBackWritesTheSameBytes)
{
    state.notes.planting = QStringLiteral("Sown by hand\r\nSecond line");
    state.notes.general = QStringLiteral("General remark");
    state.notesText = QStringLiteral("First notes line\r\n*looks like a section");
    const QString path = QDir(work()).filePath(QStringLiteral("DEMO2603.MZX"));
    QDir().mkpath(work());
    const auto saveAndReadBack = [&] {
        const QByteArray bytes = writeExperiment(path);
        const CommandResult r = reader::ReadBack(db(), state, programFolder(), suite.path(), path);
        EXPECT_TRUE(r.ok()) << r.status.describe().toStdString();
        EXPECT_TRUE(r.report.messages.empty());
        EXPECT_TRUE(r.report.droppedLines.isEmpty()) << r.report.droppedLinesNotice().toStdString();
        // The details window fills the soil layers of the field's soil again.
        for (const QVariantList &layer :
             {QVariantList{15.0, .07, .18, 1.5}, QVariantList{30.0, .07, .18, 1.52},
              QVariantList{60.0, .08, .19, 1.55}, QVariantList{120.0, .08, .18, 1.58}})
            insert("SoilData", {"SLB", "SLLL", "SDUL", "SBDM"}, layer);
        return bytes;
    };
    saveAndReadBack();
    EXPECT_EQ(state.water, 60);
    EXPECT_EQ(state.nitrogen, 25);
    EXPECT_EQ(state.notes.planting, QStringLiteral("Sown by hand\r\nSecond line"));
    EXPECT_EQ(state.notesText, QStringLiteral("First notes line\r\n*looks like a section"));
    EXPECT_EQ(state.workFolderName, QStringLiteral("Halvo"));
    EXPECT_EQ(count("Treatments"), 2);
    EXPECT_EQ(count("SimulationControl"), 2); // from the default experiment
    EXPECT_EQ(value("SELECT ENAME FROM ExpDetails").toString(), QStringLiteral("DEMO QUICK MAIZE"));
    // The harvest level without a date harvests at maturity.
    EXPECT_EQ(value("SELECT IHARI FROM SimulationControlManagement").toString(),
              QStringLiteral("M"));

    const QByteArray second = saveAndReadBack();
    const QByteArray third = saveAndReadBack();
    EXPECT_EQ(QString::fromLatin1(third), QString::fromLatin1(second));
}

// Files that Open reads in a way its own Save did not read back: saved, read back and saved
// again, each gives the same bytes twice, and keeps the value the file gave.
TEST_F(Reader, WhatOpenReadSavesAndReadsBackUnchanged)
{
    const auto treatment = [](const char *levels) {
        return QStringList{
            "*TREATMENTS                        -------------FACTOR LEVELS------------",
            "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
            QStringLiteral(" 1 1 0 0 Quick experiment         ") + levels};
    };
    const QString planting =
        "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL"
        "                        PLNAME";
    const auto plantingLine = [](const char *level, const char *date, const QString &name) {
        return QString::asprintf("%2s %5s   -99     7     7     S     R    75     0     5   -99   "
                                 "-99   -99   -99   -99                        ",
                                 level, date) +
               name;
    };
    // A name whose sixtieth character is a blank: the reader keeps sixty.
    const QString longName = QStringLiteral("Planted ") + QString(51, QLatin1Char('x')) +
                             QStringLiteral(" after the cut");
    const char *const noLevels = "  0  0  0  0  0  0  0  0  0  0  0  0  1";
    const char *const irrigated = "  0  0  0  0  0  1  0  0  0  0  0  0  1";
    const char *const planted = "  0  0  0  0  1  0  0  0  0  0  0  0  1";
    const char *const harvested = "  0  0  0  0  0  0  0  0  0  0  0  1  1";
    const char *const plantedAndHarvested = "  0  0  0  0  1  0  0  0  0  0  0  1  1";
    const char *const modified = "  0  0  0  0  0  0  0  0  0  0  1  0  1";
    const char *const environmentHeader =
        "@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENVNAME";
    const char *const harvestHeader = "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME";
    const char *const irrigationHeader = "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME";
    const struct {
        const char *name;
        QStringList lines;
        const char *sql;  // a value of the read-back experiment
        QString expected; // as the file gave it
    } cases[] = {
        // The start cannot be read: level 1 keeps the default experiment's line whole.
        {"unreadable simulation line",
         treatment(noLevels) +
             QStringList{"*SIMULATION CONTROLS",
                         "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME....................",
                         " 1 GE              x     1     S 26120  2150 Quick experiment"},
         "SELECT NYRS || '|' || TITSIM FROM SimulationControl WHERE LNSIM = 1",
         "1|Quick experiment"},
        // Blank switches are written as -99, which reads back as the blanks.
        {"blank management switches",
         treatment(noLevels) + QStringList{"*SIMULATION CONTROLS",
                                           "@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS", " 1 MA"},
         "SELECT '[' || IPLTI || IIRRI || IFERI || IRESI || ']' FROM SimulationControlManagement "
         "WHERE LNSIM = 1",
         "[]"},
        // A general section whose line is under no header keeps its title.
        {"general section without people, address or site",
         QStringList{"*GENERAL", "  a line under no header"} + treatment(noLevels),
         "SELECT COUNT(*) FROM GeneralInfo", "1"},
        // Both lines of a level given twice stay, its applications once each.
        {"irrigation level given twice",
         treatment(irrigated) +
             QStringList{"*IRRIGATION AND WATER MANAGEMENT", irrigationHeader,
                         " 1     1   -99   -99   -99   -99   -99   -99 One application",
                         "@I IDATE  IROP IRVAL", " 1 26166 IR001    30", irrigationHeader,
                         " 1     1   -99   -99   -99   -99   -99   -99 Twice",
                         "@I IDATE  IROP IRVAL", " 1 26170 IR001    20"},
         "SELECT (SELECT group_concat(IRNAME, '|') FROM Irrigation) || '|' || "
         "(SELECT group_concat(IDLAPL, '|') FROM IrrigApplications WHERE IDLAPL IS NOT NULL)",
         "One application|Twice|26166|26170"},
        // The name as far as the reader keeps it, without the blank the cut ends in.
        {"planting name cut at a blank",
         treatment(planted) +
             QStringList{"*PLANTING DETAILS", planting, plantingLine("1", "26120", longName)},
         "SELECT PLNAME FROM Planting", longName.left(59)},
        // Open starts the run on the last planting date given (level 2's); the kept level's
        // missing date leaves that start to the read-back too.
        {"missing planting date of the kept level",
         treatment(planted) + QStringList{"*PLANTING DETAILS", planting,
                                          plantingLine("1", "-99", QStringLiteral("Not known")),
                                          plantingLine("2", "26120", QStringLiteral("Sown"))},
         "SELECT YRSIM FROM SimulationControl WHERE LNSIM = 1", "26120"},
        // The automatic harvest ends on the first harvest as written (undated ones first), so
        // here the default experiment's last day stays at every level.
        {"harvest lines out of date order",
         treatment(plantedAndHarvested) +
             QStringList{"*PLANTING DETAILS", planting,
                         plantingLine("1", "26120", QStringLiteral("Sown")), "*HARVEST DETAILS",
                         harvestHeader, " 1 26300 GS000   -99   -99   100     0 First cut",
                         "*HARVEST DETAILS", harvestHeader,
                         " 1   -99 GS000   -99   -99   100     0 At maturity"},
         "SELECT group_concat(HLATE, '|') FROM AutoManagementHarvest", "26365|26365"},
        // A blank harvest date is the missing one Save writes: it sorts, and is written, as
        // the "-99" it reads back as.
        {"harvest date blank after a text",
         treatment(harvested) + QStringList{"*HARVEST DETAILS", harvestHeader,
                                            " 1    XX GS000   -99   -99   100     0 Not a date",
                                            " 1       GS000   -99   -99    80     0 No date"},
         "SELECT group_concat(HDATE || ' ' || HNAME, '|') FROM (SELECT * FROM Harvest ORDER BY "
         "TheOrder, rowid)",
         "-99 No date|XX Not a date"},
        // The same for an environment line's date: a blank one is written "-99" and sorts as
        // that "-99" does when it is read back, after a date that is a text.
        {"environment date blank after a text",
         treatment(modified) +
             QStringList{"*ENVIRONMENT MODIFICATIONS", environmentHeader,
                         " 1       A 0.0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 No date",
                         " 1    XX A 0.0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 Not a date",
                         " 1       A 0.0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 No date"},
         "SELECT group_concat(WMDATE || ' ' || ENVNAME, '|') FROM (SELECT * FROM EnvironMod "
         "ORDER BY TheOrder, rowid)",
         "XX Not a date|-99 No date|-99 No date"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeLines(work(), QStringLiteral("CASE0001.MZX"), c.lines);
        const CommandResult opened =
            reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
        ASSERT_TRUE(opened.ok()) << opened.status.describe().toStdString();
        // The same name in another folder: the name gives the first line's code.
        const QString saved = QDir(work()).filePath(QStringLiteral("CASE0002.MZX"));
        const QByteArray first = writeExperiment(saved);
        const CommandResult back =
            reader::ReadBack(db(), state, programFolder(), suite.path(), saved);
        ASSERT_TRUE(back.ok()) << back.status.describe().toStdString();
        EXPECT_TRUE(back.report.droppedLines.isEmpty())
            << back.report.droppedLinesNotice().toStdString();
        EXPECT_EQ(value(QString::fromLatin1(c.sql)).toString(), c.expected);
        QDir().mkpath(work() + QStringLiteral("/Again"));
        EXPECT_EQ(
            QString::fromLatin1(writeExperiment(work() + QStringLiteral("/Again/CASE0002.MZX"))),
            QString::fromLatin1(first));
    }
}

// A failed read-back keeps the experiment that was in the tables.
TEST_F(Reader, AFileThatCannotBeReadKeepsTheTables)
{
    const int treatments = count("Treatments");
    const QString missing = QDir(work()).filePath(QStringLiteral("NONE0001.MZX"));
    const CommandResult r = reader::ReadBack(db(), state, programFolder(), suite.path(), missing);
    EXPECT_EQ(r.outcome, CommandResult::Outcome::Failed);
    EXPECT_TRUE(r.status.message.startsWith(QStringLiteral("Cannot open file ") +
                                            QDir::toNativeSeparators(missing) +
                                            QStringLiteral(" .")))
        << r.status.message.toStdString();
    EXPECT_EQ(count("Treatments"), treatments);
    EXPECT_EQ(state.water, 60);
}

// The demo's four-treatment file opened from its crop folder: the count notice, the soil warning
// once, and only the first treatment's levels, renumbered 1.
TEST_F(Reader, OpenCutsTheFileToItsFirstTreatment)
{
    const QString path = suite.file(QStringLiteral("Maize/DEMO2601.MZX"));
    const CommandResult r =
        reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    ASSERT_EQ(r.report.messages.size(), 2u);
    EXPECT_EQ(r.report.messages[0].text, QString::fromLatin1(reader::text::kSoilNotIncluded));
    EXPECT_EQ(r.report.messages[1].text,
              QStringLiteral("There are  4  treatments in the file.  By using this simplified "
                             "version you can work with only the first treatment."));
    EXPECT_EQ(r.treatmentCount, 4);
    ASSERT_FALSE(r.report.droppedContent.isEmpty());
    EXPECT_TRUE(
        r.report.droppedContent.front().startsWith(QStringLiteral("other treatments (2 \"")))
        << r.report.droppedContent.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(state.identification.institute, QStringLiteral("DE"));
    EXPECT_EQ(state.identification.site, QStringLiteral("MO"));
    EXPECT_EQ(state.identification.number, QStringLiteral("2601"));
    EXPECT_EQ(state.identification.name, QStringLiteral("NITROGEN X IRRIGATION, DEMO VALLEY"));
    // No water line: the file's measured layers stand, no water or nitrogen is assumed.
    EXPECT_FALSE(state.bothBoxesFilled());
    // Treatment 1 is rainfed without N: no irrigation or fertilizer level stays.
    EXPECT_EQ(count("Irrigation"), 0);
    EXPECT_EQ(count("Fertilization"), 0);
    EXPECT_FALSE(state.flags.irrigation);
    EXPECT_FALSE(state.flags.fertilizer);
    EXPECT_TRUE(state.flags.cultivar);
    EXPECT_TRUE(state.flags.planting);
    EXPECT_TRUE(state.flags.harvest);
    EXPECT_EQ(count("ICLayers"), 5);
    // The soil the suite's SOIL.SOL lacks stays the file's.
    EXPECT_EQ(value("SELECT SLNO FROM Fields").toString(), QStringLiteral("DEMO260001"));
    EXPECT_EQ(value("SELECT LNIR FROM Treatments ORDER BY rowid LIMIT 1").toInt(), 0);
    EXPECT_EQ(state.firstTreatmentLevels[11], 1);
    // The kept harvest level has no date: harvest at maturity.
    EXPECT_EQ(value("SELECT IHARI FROM SimulationControlManagement").toString(),
              QStringLiteral("M"));
    EXPECT_EQ(state.notesText, QStringLiteral("Demo data written for the suite; not field "
                                              "measurements."));
    EXPECT_EQ(state.generalAddress, QStringLiteral("-99"));
}

TEST_F(Reader, NewReadsTheDefaultExperiment)
{
    state.flags = {true, false, true, true, true, true, true, true};
    const CommandResult r = reader::NewExperiment(db(), state, programFolder());
    ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
    EXPECT_TRUE(r.report.messages.empty()); // no name or soil message for the default
    EXPECT_TRUE(state.newFile);
    EXPECT_TRUE(state.flags.cultivar);
    EXPECT_FALSE(state.flags.planting);
    EXPECT_EQ(count("Planting"), 1);
    EXPECT_EQ(value("SELECT PRCROP FROM InitialConditions").toString(), QStringLiteral("-99"));
    EXPECT_EQ(state.defaults.planting.value("YRPLT").toString(), QStringLiteral("26120"));
    EXPECT_EQ(state.defaults.environMod.value("CO2FAC").toString(), QStringLiteral("A"));
    EXPECT_EQ(state.defaults.field.value("SLNO").toString(), QStringLiteral("DEMO270001"));
    EXPECT_EQ(count("SimulationControl"), 2);
    EXPECT_EQ(count("AutoManagementHarvest"), 2);
    // The default experiment takes its initial conditions ten days before it plants, and its
    // simulation starts on the planting day: the new experiment takes them on that day.
    EXPECT_EQ(value("SELECT YRSIM FROM SimulationControl ORDER BY rowid").toString(),
              QStringLiteral("26120"));
    EXPECT_EQ(value("SELECT IDAYIC FROM InitialConditions").toString(), QStringLiteral("26120"));
    EXPECT_EQ(value("SELECT DATE FROM InitialConditions").toString(),
              dates::ConvertFileXDate(QStringLiteral("26120")).text);
}

// A new experiment saves as the default experiment made it, with the codes, the crop and its
// cultivar, station and soil that File > New leaves to the user.
TEST_F(Reader, NewExperimentSavesWithTheDefaultDates)
{
    ASSERT_TRUE(reader::NewExperiment(db(), state, programFolder()).ok());
    state.cropName = QStringLiteral("MAIZE");
    // The layers the details window's choice of the default's soil fills.
    for (const QVariantList &layer :
         {QVariantList{15.0, .07, .18, 1.5}, QVariantList{30.0, .07, .18, 1.52},
          QVariantList{60.0, .08, .19, 1.55}, QVariantList{120.0, .08, .18, 1.58}})
        insert("SoilData", {"SLB", "SLLL", "SDUL", "SBDM"}, layer);
    QStringList warnings;
    writer::SaveServices services;
    services.warn = [&warnings](const QString &w) { warnings << w; };
    const writer::SaveResult r = writer::saveQuickExperiment(
        db(), state, suite.path(), {"AB", "CD", "0901", "MAIZE", "New maize"}, services);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
    ASSERT_EQ(r.outcome, writer::SaveResult::Outcome::Saved) << r.status.describe().toStdString();
    const QByteArray bytes = readFile(work() + QStringLiteral("/ABCD0901.MZX"));
    EXPECT_TRUE(bytes.contains("\r\n 1   -99 26120 ")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n 1 GE              1     1     S 26120 "))
        << bytes.toStdString();
}

// A soil picked after New brings its own texture, depth and place into the field line, not
// those of the default experiment's soil; the default's elevation, of the other place, is left
// missing.
TEST_F(Reader, APickedSoilGivesTheFieldItsTextureDepthAndPlace)
{
    ASSERT_TRUE(reader::NewExperiment(db(), state, programFolder()).ok());
    insert("SoilLookup", {"SoilCode", "Depth", "SoilDesc"},
           {"DEMO260001", "150", "Demo Valley silt loam"});
    soilfile::Document soils;
    soilfile::Profile valley;
    valley.id = QStringLiteral("DEMO260001");
    valley.texture = QStringLiteral("SIL");
    valley.depth = 150;
    valley.lat = 40.5;
    valley.lon = -4.25;
    soils.profiles.push_back(valley);
    details::ExperimentDetails details(db(), state);
    details.setSoilDocument(&soils);
    details.load();
    EXPECT_EQ(details.soilNameChanged(QStringLiteral("Demo Valley silt loam")),
              QStringLiteral("DEMO260001"));
    state.cropName = QStringLiteral("MAIZE");
    state.waterText.clear(); // the layers are not computed here
    state.nitrogenText.clear();
    QStringList warnings;
    writer::SaveServices services;
    services.warn = [&warnings](const QString &w) { warnings << w; };
    const writer::SaveResult r = writer::saveQuickExperiment(
        db(), state, suite.path(), {"AB", "CD", "0902", "MAIZE", "Valley"}, services);
    ASSERT_EQ(r.outcome, writer::SaveResult::Outcome::Saved) << r.status.describe().toStdString();
    const QByteArray bytes = readFile(work() + QStringLiteral("/ABCD0902.MZX"));
    EXPECT_TRUE(bytes.contains(" 00000 SIL    150  DEMO260001 ")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n 1           -4.25            40.5       -99 "))
        << bytes.toStdString();
}

// Scanner and reader edge cases on small files of their own.
TEST_F(Reader, ScannerEdgeCases)
{
    const QString folder = suite.file(QStringLiteral("Maize"));
    const QStringList head{
        "*EXP.DETAILS: ABCD0101MZ A NAME",
        "*TREATMENTS  ",
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
    };
    const QStringList cultivars{"*CULTIVARS", "@C CR INGENO CNAME", " 1 MZ KV0001 Demo hybrid 500",
                                "!a cultivar note"};
    struct Case {
        const char *name;
        QStringList lines;
        int treatments;
        int cultivars;
        int dropped;
    };
    const Case cases[] = {
        // A treatment section without a data line does not swallow the cultivars.
        {"ABCD0101.MZX", head + cultivars, 0, 1, 0},
        {"ABCD0102.MZX",
         head +
             QStringList{
                 " 1 1 0 0 One                        1  0  0  0  0  0  0  0  0  0  0  0  1",
                 " x 1 0 0 Bad level                  1  0  0  0  0  0  0  0  0  0  0  0  1"} +
             cultivars,
         1, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(reader::CleanDataBase(db()));
        reader::clearNotes(state);
        reader::ReadReport report;
        const QString path = writeLines(folder, QString::fromLatin1(c.name), c.lines);
        ASSERT_TRUE(reader::ReadFile(db(), state, path, report));
        EXPECT_EQ(count("Treatments"), c.treatments);
        EXPECT_EQ(count("Cultivars"), c.cultivars);
        EXPECT_EQ(report.droppedLines.size(), c.dropped)
            << report.droppedLinesNotice().toStdString();
        EXPECT_EQ(state.notes.cultivars, QStringLiteral("a cultivar note"));
    }

    // A file name of the wrong form is named, and its codes are taken as they stand.
    reader::ReadReport report;
    ASSERT_TRUE(reader::CleanDataBase(db()));
    const QString shortName = writeLines(folder, QStringLiteral("AB.X"), head);
    ASSERT_TRUE(reader::ReadFile(db(), state, shortName, report));
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].text, QStringLiteral("Name of the file ") +
                                           QDir::toNativeSeparators(shortName) +
                                           QStringLiteral(" has wrong format."));
    EXPECT_EQ(state.identification.institute, QStringLiteral("AB"));
    EXPECT_EQ(state.identification.number, QStringLiteral("0"));

    // No treatment section: Open refuses the file and leaves no experiment.
    const QString none = writeLines(folder, QStringLiteral("ABCD0103.MZX"), cultivars);
    const CommandResult r =
        reader::OpenExperiment(db(), state, programFolder(), suite.path(), none);
    EXPECT_EQ(r.outcome, CommandResult::Outcome::NoTreatments);
    EXPECT_EQ(r.report.messages.back().text, QString::fromLatin1(reader::text::kTreatmentMissing));
    EXPECT_EQ(count("Cultivars"), 0);
}

// The name line, treatment and cultivar lines: the quick experiment's levels and fall-backs,
// and the lines it refuses, each named with its file and line.
TEST_F(Reader, TreatmentAndCultivarLines)
{
    // A treatment line as the writer lays it out: levels CU FL SA IC MP MI MF MR MC MT ME MH SM.
    const auto treatment = [](int n, const char *title, const QStringList &levels) {
        QString line = QString::asprintf(" %d 1 0 0 %-25s", n, title);
        for (const QString &l : levels)
            line += l.rightJustified(3);
        return line;
    };
    const QStringList all{"1", "1", "2", "1", "1", "1", "1", "3", "4", "5", "1", "1", "12"};
    QStringList letter = all;
    letter[5] = QStringLiteral("x");
    QStringList blank = all;
    blank[4] = QString();
    const QString path =
        writeLines(suite.file(QStringLiteral("Maize")), QStringLiteral("ABCD0105.MZX"),
                   {"*EXP.DETAILS: abcd0105mz Lines as Typed", "*TREATMENTS",
                    "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
                    treatment(1, "", all),                 // line 4: read
                    treatment(2, "Letter level", letter),  // line 5: refused
                    treatment(3, "Short", all.mid(0, 12)), // line 6: refused, no SM column
                    treatment(4, "Blank level", blank),    // line 7: refused
                    treatment(1, "Given twice", all),      // line 8: refused, a second 1
                    "*CULTIVARS", "@C CR INGENO CNAME",
                    " 1 MZ",                // line 11: read, number and name missing
                    "xx MZ KV0001 Letters", // line 12: refused
                    " 2 MZ KV0002 A cultivar name longer than its box"}); // line 13: read
    // ... and the levels the one treatment read names, which the file does not give, are told at
    // its last line, 13.
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));

    // The name keeps its case; the file's codes are taken out of it whatever theirs.
    EXPECT_EQ(state.identification.name, QStringLiteral("Lines as Typed"));
    EXPECT_EQ(state.identification.cropCode, QStringLiteral("MZ"));

    QSqlQuery t(db());
    ASSERT_TRUE(t.exec("SELECT TRTNO, TITLET, LNCU, LNSA, LNIR, LNRES, LNCHE, LNTIL, LNSIM "
                       "FROM Treatments ORDER BY rowid"));
    ASSERT_TRUE(t.next());
    const QStringList expected{"1", "UNKNOWN", "1", "0", "1", "0", "0", "0", "12"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(t.value(i).toString(), expected[i]) << i;
    EXPECT_FALSE(t.next());

    QSqlQuery c(db());
    ASSERT_TRUE(c.exec("SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars ORDER BY rowid"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(2).toString(), QStringLiteral("-99"));
    EXPECT_EQ(c.value(3).toString(), QStringLiteral("UNKNOWN"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toInt(), 2);
    EXPECT_EQ(c.value(3).toString(), QStringLiteral("A cultivar name"));
    EXPECT_FALSE(c.next());

    QStringList refused;
    for (const QString &l : report.droppedLines) {
        EXPECT_TRUE(l.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(", line ")))
            << l.toStdString();
        refused << l.section(QStringLiteral(", line "), 1).section(QLatin1Char(':'), 0, 0);
    }
    EXPECT_EQ(refused, (QStringList{"5", "6", "7", "8", "12", "13 (the last)"}));
}

// Field, planting, environment and harvest readers: fall-backs of blank and bad columns.
TEST_F(Reader, SectionFallbacks)
{
    const QString folder = suite.file(QStringLiteral("Maize"));
    const QString path = writeLines(
        folder, QStringLiteral("ABCD0104.MZX"),
        {"*EXP.DETAILS: ABCD0104MZ FALLBACKS", "*FIELDS",
         "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME",
         " 1 FLD00001 NONE         2                               SIL    150  DEMO270002",
         " 2 FLD00002 DEMO                                                      ",
         "@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS",
         " 2             5.5                       -99                 1   -99   -99   -99",
         "*PLANTING DETAILS", "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS",
         " 1 26120           7 1E+99     X     r", "*ENVIRONMENT MODIFICATIONS",
         "@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENVNAME",
         " 1   -99 m 1.5 M 1.1 A   2       S", "*HARVEST DETAILS",
         "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME", " 1   -99", "*SIMULATION CONTROLS",
         "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME....................",
         " 1 GE            100     1     S 26120  2150 ignored"});
    reader::NewExperiment(db(), state, programFolder()); // the default experiment's values
    const CommandResult r =
        reader::OpenExperiment(db(), state, programFolder(), suite.path(), path);
    // No treatments: the file is refused, but the readers ran; read it again without Open.
    EXPECT_EQ(r.outcome, CommandResult::Outcome::NoTreatments);
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));
    reader::AddMissingFieldData(db(), state);
    reader::ChangePlantingMethod(db());
    EXPECT_TRUE(report.messages.empty()) << report.messages[0].text.toStdString();

    QSqlQuery f(db());
    ASSERT_TRUE(f.exec("SELECT WSTA, SLOPE, FLOB, DFDRN, SLNO, FLNAME, XCRD, YCRD, ELEV FROM "
                       "Fields ORDER BY rowid"));
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.value(0).toString(), QStringLiteral("DEMO")); // unknown station: the default's
    EXPECT_EQ(f.value(1).toString(), QStringLiteral("2"));
    EXPECT_EQ(f.value(2).toDouble(), 0);                       // blank number: 0
    EXPECT_EQ(f.value(3).toString(), QStringLiteral("DR000")); // blank text: the default's
    EXPECT_EQ(f.value(4).toString(), QStringLiteral("DEMO270002"));
    EXPECT_EQ(f.value(5).toString(), QStringLiteral("Quick experiment field"));
    EXPECT_EQ(f.value(6).toDouble(), -4.3); // no coordinate line: the default's
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.value(6).toDouble(), 5.5);  // its own line, paired by level
    EXPECT_EQ(f.value(7).toDouble(), 40.6); // a blank column completed
    EXPECT_EQ(f.value(8).toDouble(), -99);  // a given -99 stays

    QSqlQuery p(db());
    ASSERT_TRUE(p.exec("SELECT PLANTS, PLTPOP, PLME, PLDS, IEMRG, PLNAME FROM Planting"));
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toDouble(), 7);
    EXPECT_EQ(p.value(1).toDouble(), -99);                 // beyond a single's range
    EXPECT_EQ(p.value(2).toString(), QStringLiteral("S")); // unknown method
    EXPECT_EQ(p.value(3).toString(), QStringLiteral("r")); // known, in another case
    EXPECT_EQ(p.value(4).toString(), QStringLiteral("-99"));
    EXPECT_EQ(p.value(5).toString(), QStringLiteral("UNKNOWN"));

    QSqlQuery e(db());
    ASSERT_TRUE(e.exec("SELECT WMDATE, DAYFAC, DAYADJ, RADFAC, RADADJ, TMFAC, TMADJ, PRCFAC, "
                       "ENVNAME, TheOrder FROM EnvironMod"));
    ASSERT_TRUE(e.next());
    EXPECT_EQ(e.value(0).toString(), QStringLiteral("-99"));
    EXPECT_EQ(e.value(1).toString(), QStringLiteral("A")); // lower-case code
    EXPECT_EQ(e.value(2).toDouble(), 0);
    EXPECT_EQ(e.value(3).toString(), QStringLiteral("M"));
    EXPECT_FLOAT_EQ(e.value(4).toFloat(), 1.1f);
    EXPECT_EQ(e.value(5).toString(), QStringLiteral("A")); // blank code
    EXPECT_EQ(e.value(7).toString(), QStringLiteral("S")); // code with blank value
    EXPECT_EQ(e.value(8).toString(), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(e.value(9).toDouble(), -99999);

    QSqlQuery h(db());
    ASSERT_TRUE(h.exec("SELECT HDATE, HSTG, HPC, HBPC, HNAME FROM Harvest"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("-99"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("-99"));
    EXPECT_EQ(h.value(2).toDouble(), -99);
    EXPECT_EQ(h.value(3).toDouble(), 0);
    // The file's simulation controls are passed over.
    EXPECT_EQ(count("SimulationControl"), 0);
}

// Irrigation, fertilizer, residue and harvest lines: the values the file gives, -99 and a
// four-character date included, stay as written; blank columns take the section's fall-back;
// every line keeps its own name; a row a table refuses is named with its line. The expected
// values are the sections' rules worked by hand, not the reader's output.
// A management amount that is not wholly a number is named and left missing, never taken as its
// leading digits; a date whose day its year lacks is named and shows no date, its text kept.
TEST_F(Reader, AManagementValueThatDoesNotReadIsNamed)
{
    const QString path =
        writeLines(suite.file(QStringLiteral("Maize")), QStringLiteral("ABCD0107.MZX"),
                   {"*EXP.DETAILS: ABCD0107MZ MANAGEMENT", "*IRRIGATION AND WATER MANAGEMENT",
                    "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
                    " 1     1   -99   -99   -99 GS000 IR001   -99 Once", "@I IDATE  IROP IRVAL",
                    " 1 26400 IR001   1x0", // line 6
                    "*ENVIRONMENT MODIFICATIONS",
                    "@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENVNAME",
                    " 1 26150 A   0 M 1x0 A   0"}); // line 9
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));
    const QString at = QDir::toNativeSeparators(path) + QStringLiteral(", line 6: ");
    EXPECT_EQ(report.droppedLines.mid(0, 3),
              (QStringList{at + "IDLAPL: \"26400\" is no day of its year; it is kept as written "
                                "and shows no date",
                           at + "AMT: \"1x0\" is not a number; the value was left missing",
                           QDir::toNativeSeparators(path) +
                               ", line 9: RADADJ: \"1x0\" is not a number; the change is left "
                               "as none (A)"}))
        << report.droppedLinesNotice().toStdString();
    EXPECT_EQ(value("SELECT RADFAC || '|' || IFNULL(RADADJ, 'none') FROM EnvironMod").toString(),
              QStringLiteral("A|none"));
    EXPECT_EQ(value("SELECT IDLAPL || '|' || IFNULL(AMT, 'none') || '|' || IFNULL(DATE, 'none') "
                    "FROM IrrigApplications")
                  .toString(),
              QStringLiteral("26400|none|none"));
}

TEST_F(Reader, ManagementLines)
{
    insert("CodeLookup", {"Type", "Code", "Description"}, {"Irrigation", "IR001", "Furrow"});
    const auto irrigation = [](const char *level, const char *efir, const char *depth,
                               const char *off, const char *name) {
        return QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s %s", level, efir, depth, "-99", "-99",
                                 off, "IR001", "-99", name);
    };
    const auto application = [](const char *date, const char *code, const char *amount) {
        return QString::asprintf("%2s %5s%6s%6s", "1", date, code, amount);
    };
    const QString path = writeLines(
        suite.file(QStringLiteral("Maize")), QStringLiteral("ABCD0106.MZX"),
        {"*EXP.DETAILS: ABCD0106MZ MANAGEMENT",
         "*IRRIGATION AND WATER MANAGEMENT",
         "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
         irrigation("1", "0.75", "-99", "GS000", "Furrows"), // line 4
         "@I IDATE  IROP IRVAL",
         application("98123", "IB001", "20"),
         application("1156", "IR001", "10"),
         application("-99", "IR001", "10"),
         application("98130", "IR001", "1500"), // line 9: AMT beyond its rule
         "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
         irrigation("2", "", "", "", ""), // line 11: no applications
         "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
         irrigation("2", "1", "30", "GS000", "Twice"), // line 13: a level given twice
         "*FERTILIZERS (INORGANIC)",
         "@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s%6s%6s%6s %s", "1", "98120", "FE005", "AP002",
                           "-99", "50", "", "", "", "", "", "Basal"),
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s%6s%6s%6s %s", "1", "98150", "FE005", "AP002",
                           "5", "30", "", "", "", "", "", "Top dressing"),
         "*RESIDUES AND ORGANIC FERTILIZER",
         "@R RDATE  RCOD  RAMT  RESN  RESP  RESK  RINP  RDEP  RMET RENAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s%6s%6s %s", "1", "98100", "RE001", "1000",
                           "1.5", "x", "", "100", "15", "AP001", "Straw"),
         "*HARVEST DETAILS",
         "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s %s", "1", "98200", "GS000", "C", "", "", "",
                           "First cut"),
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s %s", "1", "-99", "", "", "", "80", "10",
                           "Second cut")});
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));
    EXPECT_TRUE(report.messages.empty());
    EXPECT_EQ(report.droppedLines.size(), 1) << report.droppedLinesNotice().toStdString();
    // The rule that refused it is the quick experiment's own, told in its own words.
    EXPECT_EQ(report.droppedLines.value(0),
              QDir::toNativeSeparators(path) + QStringLiteral(", line 9: Invalid entry."))
        << report.droppedLinesNotice().toStdString();

    const auto table = [&](const char *sql) {
        QStringList out;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    EXPECT_EQ(table("SELECT LNIR, EFFIRX, DSOILX, THETCX, IOFFX, IAMEX, AIRAMX, IRNAME FROM "
                    "Irrigation ORDER BY rowid"),
              (QStringList{"1|0.75|-99|-99|GS000|IR001|-99|Furrows",
                           "2|0|0|-99|-99|IR001|-99|UNKNOWN", "2|1|30|-99|GS000|IR001|-99|Twice"}));
    EXPECT_EQ(table("SELECT LNIR, IDLAPL, DATE, IRRCOD, AMT, IIRV, DESCRIPTION FROM "
                    "IrrigApplications ORDER BY rowid"),
              (QStringList{"1|98123|1998-05-03|IR001|20|0|Furrow",
                           // Day 156 of 2001: the date as written, not "01156".
                           "1|1156|2001-06-05|IR001|10|0|Furrow",
                           // Each level line of 2 has no applications: a row of its level.
                           "2|null|null|null|null|null|null", "2|null|null|null|null|null|null"}));
    EXPECT_EQ(table("SELECT LNFERT, FDAY, DESCRIPTION, DFERT, ANFER, APFER, FOCOD, FERNAME FROM "
                    "Fertilization ORDER BY rowid"),
              (QStringList{"1|98120|Urea|-99|50|0|0|Basal", "1|98150|Urea|5|30|0|0|Top dressing"}));
    EXPECT_EQ(table("SELECT LNRES, RESDAY, RESCOD, RESIDUE, RESN, RESP, RESK, RINP, DEPRES FROM "
                    "Residue"),
              (QStringList{"1|98100|RE001|1000|1.5|-9|-9|100|15"}));
    EXPECT_EQ(table("SELECT LNHAR, HDATE, HSTG, HCOM, HSIZ, HPC, HBPC, HNAME, TheOrder < 0 FROM "
                    "Harvest ORDER BY rowid"),
              (QStringList{"1|98200|GS000|C|-99|-99|0|First cut|1",
                           "1|-99|-99|-99|-99|80|10|Second cut|null"}));
}

// The default experiment's management lines: each section's last line sets every value of its
// default record, texts trimmed (blank: empty, not "-99" or "UNKNOWN"), numbers as their leading
// number (blank: 0), and the environment's date and codes and the fertilizer's FOCOD as their
// columns stand, blanks and case kept.
TEST_F(Reader, DefaultRecordsFromTheTemplate)
{
    const QString path = writeLines(
        programFolder(), QStringLiteral("Default_File.txt"),
        {"*IRRIGATION AND WATER MANAGEMENT", "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s %s", "1", "1", "-99", "-99", "-99", "GS000",
                           "IR001", "10", "First"),
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s", "2", "0.80", "30", "50", "100", "GS000",
                           "IR001", "10"),
         "@I IDATE  IROP IRVAL", QString::asprintf("%2s %5s%6s%6s", "2", "26166", "IR001", "30"),
         "*FERTILIZERS (INORGANIC)",
         "@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s%6s%6s%6s %s", "1", "26120", "FE005", "AP002",
                           "10", "50", "", "", "", "", "-99", "At planting"),
         "*ENVIRONMENT MODIFICATIONS",
         "@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENVNAME",
         QString::asprintf("%2s %5s%2s%4s%2s%4s%2s%4s%2s%4s%2s%4s%2s%4s%2s%4s%2s%4s %s", "1",
                           "6120", "m", "2", "", "", "A", "0", "A", "0", "A", "0.0", "R", "550",
                           "A", "0", "A", "0", "Warm"),
         "*HARVEST DETAILS", "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s", "1", "-99", "GS000", "-99", "", "100", "0")});
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadDefFile(db(), state, path, report));

    const auto expect = [](const QVariantMap &record, const QVariantMap &expected) {
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(record.value(it.key()), it.value()) << it.key().toStdString();
    };
    const writer::DefaultRecords &d = state.defaults;
    expect(d.irrigation, {{"EFFIRX", 0.8},
                          {"DSOILX", 30.0},
                          {"THETCX", 50.0},
                          {"IEPTX", 100.0},
                          {"IOFFX", "GS000"},
                          {"IAMEX", "IR001"},
                          {"AIRAMX", 10.0},
                          {"IRNAME", ""}});
    expect(d.irrigApplication,
           {{"IDLAPL", "26166"}, {"IRRCOD", "IR001"}, {"AMT", 30.0}, {"IIRV", 0.0}});
    expect(d.fertilizer, {{"FDAY", "26120"},
                          {"IFTYPE", "FE005"},
                          {"FERCOD", "AP002"},
                          {"DFERT", 10.0},
                          {"ANFER", 50.0},
                          {"APFER", 0.0},
                          {"FOCOD", "  -99"},
                          {"FERNAME", "At planting"}});
    expect(d.environMod, {{"WMDATE", " 6120"},
                          {"DAYFAC", "m"},
                          {"DAYADJ", 2.0},
                          {"RADFAC", " "},
                          {"RADADJ", 0.0},
                          {"CO2FAC", "R"},
                          {"CO2ADJ", 550.0},
                          {"ENVNAME", "Warm"}});
    expect(d.harvest, {{"HDATE", "-99"},
                       {"HSTG", "GS000"},
                       {"HCOM", "-99"},
                       {"HSIZ", ""},
                       {"HPC", 100.0},
                       {"HBPC", 0.0},
                       {"HNAME", ""}});
}

// A default record's number that is no number is named with the file and line among the lines
// not read and left out of the record (a level made from it leaves the value missing), never
// taken as its leading digits or as 0; a blank number stays 0, as the format has it.
TEST_F(Reader, DefaultRecordNumberThatIsNoNumberIsNamedAndLeftMissing)
{
    const QString path = writeLines(
        programFolder(), QStringLiteral("Default_File.txt"),
        {"*IRRIGATION AND WATER MANAGEMENT", "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s%6s", "1", "0.8x", "30", "50", "100", "GS000",
                           "IR001", "10"),
         "*HARVEST DETAILS", "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME",
         QString::asprintf("%2s %5s%6s%6s%6s%6s%6s", "1", "-99", "GS000", "-99", "", "1x0", "")});
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadDefFile(db(), state, path, report));
    const QString file = QDir::toNativeSeparators(path);
    EXPECT_EQ(report.droppedLines,
              (QStringList{file + ", line 3: EFFIRX: \"0.8x\" is not a number; the value was left "
                                  "missing",
                           file + ", line 6: HPC: \"1x0\" is not a number; the value was left "
                                  "missing"}))
        << report.droppedLinesNotice().toStdString();
    const writer::DefaultRecords &d = state.defaults;
    EXPECT_FALSE(d.irrigation.contains(QStringLiteral("EFFIRX")));
    EXPECT_EQ(d.irrigation.value(QStringLiteral("DSOILX")), QVariant(30.0));
    EXPECT_FALSE(d.harvest.contains(QStringLiteral("HPC")));
    EXPECT_EQ(d.harvest.value(QStringLiteral("HBPC")), QVariant(0.0));
}

// The general section as the quick experiment keeps it: the one line after a people, address or
// site header, cut at the box's 75 characters; plot values of -99; notes with their blanks; and
// nothing of the file read before.
TEST_F(Reader, GeneralLinesAsTyped)
{
    const QString longSite = QStringLiteral("S").repeated(80);
    const QString path = writeLines(
        suite.file(QStringLiteral("Maize")), QStringLiteral("ABCD0107.MZX"),
        {"*EXP.DETAILS: ABCD0107MZ GENERAL", "*GENERAL", "@PEOPLE", "First person", "Second person",
         "@SITE",
         longSite, // line 7: longer than the box
         "@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM.........",
         " " + QStringLiteral("   -99").repeated(10), "@NOTES", "two  blanks\tand a tab"});
    state.generalAddress = QStringLiteral("an earlier file's address");
    state.notesText.clear();
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));

    ASSERT_EQ(report.droppedLines.size(), 1) << report.droppedLinesNotice().toStdString();
    EXPECT_TRUE(report.droppedLines[0].contains(QStringLiteral(", line 7: ")))
        << report.droppedLines[0].toStdString();
    EXPECT_EQ(value("SELECT PEOPLE || '|' || IFNULL(ADDRESS, '') || '|' || SITE FROM GeneralInfo")
                  .toString(),
              QStringLiteral("First person||") + longSite.left(75));
    EXPECT_EQ(count("GeneralInfo"), 1);
    EXPECT_TRUE(state.generalAddress.isEmpty());
    EXPECT_EQ(value("SELECT PAREA || PRNO || PLEN || PLDR || PLSP || PLAY || HAREA || HRNO || "
                    "HLEN || HARM FROM PLOTINFO")
                  .toString(),
              QStringLiteral("-99.0-99-99.0-99-99-99-99.0-99-99.0-99"));
    EXPECT_EQ(state.notesText, QStringLiteral("two  blanks\tand a tab"));
}

// Field levels: two levels of one field (one identifier) each keep their row, a level given twice
// is kept under the next free level and named, a drainage code too long for its box stays empty
// rather than taking the default's, and coordinates, -99 and negative ones included, go to the
// row of their own level.
TEST_F(Reader, FieldLevelsAndCoordinates)
{
    const QString path = writeLines(
        suite.file(QStringLiteral("Maize")), QStringLiteral("ABCD0108.MZX"),
        {"*EXP.DETAILS: ABCD0108MZ FIELDS", "*FIELDS",
         "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME",
         fieldLine(" 1", "FLD00001", "DR000", "DEMO270001", "Ridge"),
         fieldLine(" 2", "FLD00001", "DR0001", "DEMO270002", "Flats"), // line 5: drainage too long
         fieldLine(" 1", "FLD00003", "DR000", "DEMO270001", "Again"),  // line 6: level 1 again
         "@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS",
         coordinateLine(" 2", "-4.5", "-99"), coordinateLine(" 1", "1.5", "2")});
    state.defaults.field = {{"SLTX", "SIL"}, {"DFDRN", "DR999"}};
    state.flags.field = false;
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));

    QStringList droppedAt;
    for (const QString &l : report.droppedLines)
        droppedAt << l.section(QStringLiteral(", line "), 1).section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(droppedAt, (QStringList{"5", "6"})) << report.droppedLinesNotice().toStdString();
    EXPECT_TRUE(report.messages.empty());
    QSqlQuery f(db());
    ASSERT_TRUE(f.exec("SELECT LNFLD, FLDNAM, IFNULL(DFDRN, 'none'), FLOB, SLTX, SLNO, FLNAME, "
                       "IFNULL(XCRD, 'none'), IFNULL(AREA, 'none') FROM Fields ORDER BY rowid"));
    const QStringList expected{"1 FLD00001 DR000 0 SIL DEMO270001 Ridge 1.5 2",
                               "2 FLD00001 none 0 SIL DEMO270002 Flats -4.5 -99",
                               "3 FLD00004 DR000 0 SIL DEMO270001 Again none none"};
    QStringList got;
    while (f.next()) {
        QStringList cells;
        for (int i = 0; i < 9; ++i)
            cells << f.value(i).toString();
        got << cells.join(QLatin1Char(' '));
    }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(state.flags.field);
}

// Initial conditions, layers and planting keep every value as the line gives it (negative
// values, -99, a four-character date); a blank column takes the quick experiment's fall-back, a
// number beyond a single's range the missing value, and the lines not read are named.
TEST_F(Reader, InitialConditionsAndPlantingAsGiven)
{
    const QString path = writeLines(
        suite.file(QStringLiteral("Maize")), QStringLiteral("ABCD0106.MZX"),
        {"*EXP.DETAILS: ABCD0106MZ GIVEN VALUES", "*INITIAL CONDITIONS",
         "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME",
         // line 4: ICWD and ICREN beyond a single's range, ICND and ICREP blank
         " 1 MZ     2061   -99           1     1  1E99   -99  1E99         -50     0 Given",
         "@C  ICBL  SH2O  SNH4  SNO3",
         " 1    15  0.95   -99", // line 6: a water content above the table's 0.9, no SNO3
         "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME",
         " 2                 5", " 1 WH", // line 9: level 1 again
         "*PLANTING DETAILS",
         "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL",
         // line 12: no SPRL
         " 1 2061    -99   7.5 1E+99     S     R    61     0   5.0   -99   -99   -12   -99",
         " 2 26120   -99     7    7", // line 13: cut inside PPOE
         "!Sown by hand"});
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::clearNotes(state);
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFile(db(), state, path, report));

    QStringList droppedAt;
    for (const QString &l : report.droppedLines)
        droppedAt << l.section(QStringLiteral(", line "), 1).section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(droppedAt, (QStringList{"6", "6", "9", "12", "13"}))
        << report.droppedLinesNotice().toStdString();

    QSqlQuery ic(db());
    ASSERT_TRUE(ic.exec("SELECT LNIC, PRCROP, IDAYIC, WRESR, WRESND, ICWD, ICRES, ICREN, ICREP, "
                        "ICRIP, ICNAME FROM InitialConditions ORDER BY rowid"));
    const QList<QVariantList> levels{
        {1, "MZ", "2061", -99.0, 0.0, -99.0, -99.0, -9.0, 0.0, -50.0, "Given"},
        {2, QVariant(), "-99", 5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "UNKNOWN"},
    };
    for (const QVariantList &expected : levels) {
        ASSERT_TRUE(ic.next());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(ic.value(i).toString(), expected[i].toString())
                << "level " << expected[0].toInt() << ", column " << i;
    }
    EXPECT_FALSE(ic.next());
    EXPECT_FALSE(value("SELECT DATE FROM InitialConditions WHERE LNIC = 1").toString().isEmpty());
    // A layer value the line does not reach is missing, not 0.
    EXPECT_EQ(value("SELECT DLAYRI || ' ' || IFNULL(SWINIT, 'none') || ' ' || INH4 || ' ' || "
                    "IFNULL(INO3, 'none') FROM ICLayers")
                  .toString(),
              QStringLiteral("15.0 none -99.0 none"));

    QSqlQuery p(db());
    ASSERT_TRUE(p.exec("SELECT LNPLT, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, ROWSPC, SDWTPL, ATEMP, "
                       "SPRLAP, PLNAME FROM Planting"));
    ASSERT_TRUE(p.next());
    // The blank SPRL stays missing.
    const QVariantList planting{1,    "2061", "-99", 7.5,        -99.0,    "S",
                                61.0, -99.0,  -12.0, QVariant(), "UNKNOWN"};
    for (int i = 0; i < planting.size(); ++i)
        EXPECT_EQ(p.value(i).toString(), planting[i].toString()) << "column " << i;
    EXPECT_FALSE(p.next());
    EXPECT_EQ(state.filePlantingDate, QStringLiteral("2061"));
    EXPECT_EQ(state.notes.planting, QStringLiteral("Sown by hand"));
}

// The default experiment's field and planting records: the last line of each wins, the last
// coordinate line gives the coordinates, and a blank text is empty text, a blank field number 0;
// a blank planting number is named and stays missing, as in any file.
TEST_F(Reader, FieldAndPlantingTemplates)
{
    const QString path = writeLines(
        programFolder(), QStringLiteral("Default_File.txt"),
        {"*FIELDS",
         "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME",
         fieldLine(" 1", "FLD00001", "DR000", "DEMO270001", "Ridge"),
         fieldLine(" 2", "FLD00002", "", "DEMO270002", ""),
         "@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS",
         coordinateLine(" 1", "-4.3", "1"), "*PLANTING DETAILS",
         "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP", " 1 26120   -99   7.5"});
    state.defaults = {};
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadDefFile(db(), state, path, report));
    ASSERT_EQ(report.droppedLines.size(), 1) << report.droppedLinesNotice().toStdString();
    EXPECT_TRUE(report.droppedLines[0].contains(QLatin1String(
        "line 9: PPOE (column 22), PLRS (column 40), PLRD (column 46), PLDP (column 52), PLWT "
        "(column 58), PAGE (column 64), PENV (column 70), PLPH (column 76), SPRL (column 82) are "
        "blank; the values were left missing")))
        << report.droppedLines[0].toStdString();
    const QVariantMap &f = state.defaults.field;
    EXPECT_EQ(f.value("FLDNAM").toString(), QStringLiteral("FLD00002"));
    EXPECT_EQ(f.value("SLNO").toString(), QStringLiteral("DEMO270002"));
    EXPECT_EQ(f.value("DFDRN").toString(), QString());
    EXPECT_EQ(f.value("FLNAME").toString(), QString());
    EXPECT_EQ(f.value("SLOPE").toDouble(), 2);
    EXPECT_EQ(f.value("FLOB").toDouble(), 0);
    EXPECT_EQ(f.value("XCRD").toDouble(), -4.3);
    EXPECT_EQ(f.value("AREA").toDouble(), 1);
    const QVariantMap &p = state.defaults.planting;
    EXPECT_EQ(p.value("YRPLT").toString(), QStringLiteral("26120"));
    EXPECT_EQ(p.value("IEMRG").toString(), QStringLiteral("-99"));
    EXPECT_EQ(p.value("PLANTS").toDouble(), 7.5);
    EXPECT_TRUE(p.value("ROWSPC").isNull());
    EXPECT_TRUE(p.contains("PLME"));
    EXPECT_EQ(p.value("PLME").toString(), QString());
    EXPECT_EQ(p.value("PLNAME").toString(), QString());
    EXPECT_EQ(count("Fields"), 0); // the default experiment's records fill no table
}

// The default experiment's simulation blocks: counts from their last two columns, blank NSWIT
// and MESOM, and the planting date as start.
TEST_F(Reader, SimulationControlsFromTheTemplate)
{
    const QString path =
        writeLines(programFolder(), QStringLiteral("Default_File.txt"),
                   {"*SIMULATION CONTROLS",
                    "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME....................",
                    " 1 GE            100     1     S 26110  2150 Long run",
                    "@N METHODS     WTHER INCON LIGHT EVAPO INFIL PHOTO HYDRO NSWIT MESOM",
                    " 1 ME              M     M     E     R     S     C     R",
                    "@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT WAOUT NIOUT MIOUT DIOUT "
                    "VBOSE CHOUT OPOUT",
                    " 1 OU              N     Y     Y   100     Y     N     N     N     N     N    "
                    " Y     N     N",
                    "@  AUTOMATIC MANAGEMENT", "@N HARVEST     HFRST HLAST HPCNP HPCNR",
                    " 1 HA              0 26365   100     0"});
    ASSERT_TRUE(reader::CleanDataBase(db()));
    state.filePlantingDate = QStringLiteral("26130");
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadDefFile(db(), state, path, report));
    EXPECT_TRUE(report.droppedLines.isEmpty()) << report.droppedLinesNotice().toStdString();
    // The counts are read whole: 100 years stay 100, and so does an output interval of 100.
    EXPECT_EQ(value("SELECT NYRS FROM SimulationControl").toInt(), 100);
    EXPECT_EQ(value("SELECT FROP FROM SimulationControlOutputs").toInt(), 100);
    EXPECT_EQ(value("SELECT YRSIM FROM SimulationControl").toString(), QStringLiteral("26130"));
    EXPECT_EQ(value("SELECT NSWIT FROM SimulationControlMethods").toInt(), 1);
    EXPECT_EQ(value("SELECT MESOM FROM SimulationControlMethods").toString(), QStringLiteral("G"));
    EXPECT_EQ(value("SELECT IDETL FROM SimulationControlOutputs").toString(), QStringLiteral("Y"));
    EXPECT_EQ(value("SELECT HLATE FROM AutoManagementHarvest").toString(), QStringLiteral("26365"));
}

// A file's simulation controls of a level: a line's level is the number in its first three
// columns, so a level of three digits is told from the two-digit level it begins with, and a
// level left-aligned or written against the block's code is still its level.
TEST_F(Reader, SimulationControlsOfALevel)
{
    const auto general = [](const char *level, const char *name) {
        return QStringLiteral("%1GE              1     1     S 26110  2150 %2")
            .arg(QLatin1String(level), QLatin1String(name));
    };
    const QString path =
        writeLines(work(), QStringLiteral("ABCD0107.MZX"),
                   {"*SIMULATION CONTROLS",
                    "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME....................",
                    general(" 1 ", "One"), general("10 ", "Ten"), general("100", "Hundred"),
                    general("2  ", "Two left"), general(" 12", "Twelve")});
    const struct {
        int level;
        const char *names; // the runs' names the level gives, in file order
    } cases[] = {
        {1, "One"}, {10, "Ten"}, {100, "Hundred"}, {2, "Two left"}, {12, "Twelve"}, {3, ""},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(reader::CleanDataBase(db()));
        reader::ReadReport report;
        ASSERT_TRUE(reader::ReadFileSimulationLevel(db(), state, path, c.level, report)) << c.level;
        EXPECT_TRUE(report.droppedLines.isEmpty())
            << c.level << report.droppedLinesNotice().toStdString();
        QStringList names;
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT LNSIM, TITSIM FROM SimulationControl")));
        while (q.next()) {
            EXPECT_EQ(q.value(0).toInt(), 1) << c.level;
            names << q.value(1).toString();
        }
        EXPECT_EQ(names.join(QLatin1Char('|')), QLatin1String(c.names)) << c.level;
    }
}

// A harvest percentage that is no number is named with its file, line and column and the line
// is refused, as its other numbers are: never its leading digits, never 0.
TEST_F(Reader, SimulationControlNumberThatIsNoNumberIsNamed)
{
    const QString path = writeLines(work(), QStringLiteral("ABCD0111.MZX"),
                                    {"*SIMULATION CONTROLS", "@  AUTOMATIC MANAGEMENT",
                                     "@N HARVEST     HFRST HLAST HPCNP HPCNR",
                                     " 1 HA              0 26365   1x0     0"});
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadFileSimulationLevel(db(), state, path, 1, report));
    ASSERT_EQ(report.droppedLines.size(), 1) << report.droppedLinesNotice().toStdString();
    EXPECT_TRUE(report.droppedLines[0].startsWith(QDir::toNativeSeparators(path) +
                                                  QStringLiteral(", line 4: ")))
        << report.droppedLines[0].toStdString();
    EXPECT_TRUE(
        report.droppedLines[0].contains(QStringLiteral("(column 28): \"1x0\" is not a number")))
        << report.droppedLines[0].toStdString();
    EXPECT_EQ(count("AutoManagementHarvest"), 0);
}

// Comments go to the notes of their section, as Save writes them back: the text after the "!"
// wherever it stands, an empty comment only once a section's notes have begun, and comments
// outside every section among the general ones. A shielded notes line is notes, a passed-over
// section's comments are dropped, and the water line, first or among the initial conditions'
// comments, gives the water and nitrogen and is no note.
TEST_F(Reader, CommentsGoToTheirSectionsNotes)
{
    const QStringList initialHeader{
        "*INITIAL CONDITIONS",
        "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME"};
    const QStringList head{
        "! before any section",
        "*EXP.DETAILS: ABCD0108MZ COMMENTS",
        "!",
        "!after the name",
        "*GENERAL",
        "@NOTES",
        " !shielded notes line",
        "!a general comment",
        "*TREATMENTS",
        "!",
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
        " 1 1 0 0 One                        0  0  0  0  0  0  0  0  0  0  0  0  0",
        "   !  indented treatment note",
        "!",
        "!last treatment note",
        "*SOIL ANALYSIS",
        "!a soil comment",
    };
    const QStringList tail{
        "*SIMULATION CONTROLS",
        "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME....................",
        "!a simulation note",
        "*UNKNOWN SECTION",
        "!after an unknown section",
    };
    struct Case {
        const char *name;
        QStringList initial;
        double water, nitrogen;
    };
    const Case cases[] = {
        {"ABCD0108.MZX",
         {initialHeader[0], "!Water =  80 %, Nitrogen =   30 kg/ha", initialHeader[1],
          "!an initial note"},
         80,
         30},
        // Where the builder puts it: after the section's data, among its comments.
        {"ABCD0109.MZX",
         initialHeader + QStringList{"!an initial note", "!Water =  70 %, Nitrogen =   20 kg/ha"},
         70, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            writeLines(work(), QString::fromLatin1(c.name), head + c.initial + tail);
        reader::deriveFolderState(state, suite.path(), path);
        ASSERT_TRUE(reader::inWorkFolder(state));
        state.newFile = false;
        reader::clearNotes(state);
        ASSERT_TRUE(reader::CleanDataBase(db()));
        reader::ReadReport report;
        ASSERT_TRUE(reader::ReadFile(db(), state, path, report));

        const writer::SectionNotes &n = state.notes;
        EXPECT_EQ(n.general,
                  QStringLiteral(" before any section\r\n\r\nafter the name\r\na general "
                                 "comment\r\nafter an unknown section"));
        EXPECT_EQ(state.notesText, QStringLiteral("!shielded notes line"));
        EXPECT_EQ(n.treatments,
                  QStringLiteral("  indented treatment note\r\n\r\nlast treatment note"));
        EXPECT_EQ(n.initialConditions, QStringLiteral("an initial note"));
        EXPECT_EQ(n.simulationControls, QStringLiteral("a simulation note"));
        EXPECT_EQ(state.water, c.water);
        EXPECT_EQ(state.nitrogen, c.nitrogen);
        EXPECT_EQ(report.droppedContent, QStringList{QStringLiteral("soil analysis")});
    }

    // Of the default experiment only the initial conditions', irrigation's and fertilizers'
    // comments are kept.
    const QString defaults = writeLines(
        programFolder(), QStringLiteral("Default_File.txt"),
        {"*INITIAL CONDITIONS", "!default initial", initialHeader[1], "*PLANTING DETAILS",
         "!default planting", "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP",
         "*IRRIGATION AND WATER MANAGEMENT", "!default irrigation", "*FERTILIZERS (INORGANIC)",
         "!default fertilizers", "*HARVEST DETAILS", "!default harvest"});
    reader::clearNotes(state);
    ASSERT_TRUE(reader::CleanDataBase(db()));
    reader::ReadReport report;
    ASSERT_TRUE(reader::ReadDefFile(db(), state, defaults, report));
    EXPECT_EQ(state.notes.initialConditions, QStringLiteral("default initial"));
    EXPECT_EQ(state.notes.irrigation, QStringLiteral("default irrigation"));
    EXPECT_EQ(state.notes.fertilizers, QStringLiteral("default fertilizers"));
    EXPECT_TRUE(state.notes.planting.isEmpty());
    EXPECT_TRUE(state.notes.harvest.isEmpty());
}

} // namespace

// The default experiment is read at every Open, New and Save; reading the same lines again gives
// what a fresh read gives: the same rows, template records, notes and report, added to what the
// experiment already has. A changed file, or another planting date of the file being read, is
// read afresh, and the first lines again give the first outcome.
TEST_F(Reader, DefaultExperimentReadAgainGivesAFreshRead)
{
    struct Outcome {
        std::vector<QVariantList> rows;
        writer::DefaultRecords defaults;
        QString notes;
        QStringList dropped;
        bool operator==(const Outcome &o) const
        {
            const auto same = [](const writer::DefaultRecords &a, const writer::DefaultRecords &b) {
                return a.field == b.field && a.planting == b.planting &&
                       a.irrigation == b.irrigation && a.irrigApplication == b.irrigApplication &&
                       a.fertilizer == b.fertilizer && a.environMod == b.environMod &&
                       a.harvest == b.harvest;
            };
            return rows == o.rows && same(defaults, o.defaults) && notes == o.notes &&
                   dropped == o.dropped;
        }
    };
    const QString path = QDir(programFolder()).filePath(QStringLiteral("Default_File.txt"));
    const auto readDefaults = [&](const QByteArray &bytes, const QString &plantingDate) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_TRUE(reader::CleanDataBase(db()));
        // What the experiment had before: the read adds to it.
        state = {};
        state.notes.irrigation = QStringLiteral("Own note");
        state.defaults.field[QStringLiteral("SLOPE")] = 9.0;
        state.defaults.field[QStringLiteral("Kept")] = QStringLiteral("kept");
        state.filePlantingDate = plantingDate;
        reader::ReadReport report;
        report.droppedLines << QStringLiteral("an earlier line");
        EXPECT_TRUE(reader::ReadDefFile(db(), state, path, report));
        Outcome o;
        for (const char *table :
             {"SimulationControl", "SimulationControlOptions", "SimulationControlMethods",
              "SimulationControlManagement", "SimulationControlOutputs", "AutoManagementPlanting",
              "AutoManagementIrrigation", "AutoManagementNitrogen", "AutoManagementResidues",
              "AutoManagementHarvest"}) {
            QSqlQuery q(db());
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)));
            while (q.next()) {
                QVariantList row{QString::fromLatin1(table)};
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i);
                o.rows.push_back(row);
            }
        }
        o.defaults = state.defaults;
        const writer::SectionNotes &n = state.notes;
        o.notes = n.initialConditions + u'|' + n.irrigation + u'|' + n.fertilizers;
        o.dropped = report.droppedLines;
        return o;
    };
    QFile shipped(testsupport::sourcePath(QStringLiteral("demo/Tools/Halvo/Default_File.txt")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray first = shipped.readAll();
    // Comments the notes keep, in sections the quick experiment takes them from.
    first.replace("*IRRIGATION AND WATER MANAGEMENT\r\n",
                  "*IRRIGATION AND WATER MANAGEMENT\r\n!Irrigate at need\r\n");
    // The same length: a file is told by its lines, not by its size or time.
    QByteArray changed = first;
    changed.replace(" 1 GE              1     1     S 26120  2150 Quick experiment",
                    " 1 GE              1     1     S 26120  2151 Quick experiment");
    ASSERT_NE(changed, first);
    // A line the database cannot take is dropped and reported.
    changed.replace(" 1 RE            100     1    20", " 1 RE            1x0     1    20");

    const Outcome fresh = readDefaults(first, QString());
    ASSERT_FALSE(fresh.rows.empty());
    EXPECT_EQ(fresh.defaults.field.value(QStringLiteral("Kept")), QVariant(QStringLiteral("kept")));
    EXPECT_TRUE(fresh.notes.contains(QStringLiteral("Own note\r\nIrrigate at need")))
        << fresh.notes.toStdString();
    EXPECT_EQ(fresh.dropped, QStringList{QStringLiteral("an earlier line")});
    EXPECT_TRUE(readDefaults(first, QString()) == fresh);

    const Outcome other = readDefaults(changed, QString());
    EXPECT_FALSE(other == fresh);
    EXPECT_EQ(value("SELECT RSEED FROM SimulationControl").toInt(), 2151);
    ASSERT_EQ(other.dropped.size(), 2);
    EXPECT_TRUE(other.dropped[1].contains(QStringLiteral("RIPCN")))
        << other.dropped[1].toStdString();
    EXPECT_TRUE(readDefaults(changed, QString()) == other);

    const Outcome dated = readDefaults(first, QStringLiteral("26130"));
    EXPECT_EQ(value("SELECT YRSIM FROM SimulationControl").toString(), QStringLiteral("26130"));
    EXPECT_FALSE(dated == fresh);
    EXPECT_TRUE(readDefaults(first, QString()) == fresh);
    EXPECT_EQ(value("SELECT RSEED FROM SimulationControl").toInt(), 2150);
}

// A vector of lines is kept from one read to the next: a shorter file read into it leaves none
// of the longer file's lines, and each line keeps its own number in the file.
TEST(FileLines, AShorterFileLeavesNoneOfTheLongerFilesLines)
{
    std::vector<reader::detail::Line> lines;
    reader::detail::linesOf(QByteArray("*TREATMENTS\r\n  \r\n@N R O C\r\n 1 1 0 0 first"), lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].number, 4);
    reader::detail::linesOf(QByteArray("\n*CULTIVARS\n"), lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "*CULTIVARS");
    EXPECT_EQ(lines[0].number, 2);
}
