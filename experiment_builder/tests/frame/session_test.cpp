// Open then Save, unchanged, gives the very same bytes; a second save keeps each comment once;
// a saved file read and saved again gives the same bytes, keeping every value; a failed read
// leaves the tables as they were; an edit counts as a change.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/experiment_session.h"
#include "experiment_builder/core/lookups/lookups.h"

#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(suite.driveRoot() + "/app");
        // The hand-checked file names a crop model of its own; the suite learns it.
        QFile codes(suite.path() + "/Simulation.cde");
        ASSERT_TRUE(codes.open(QIODevice::ReadOnly));
        QByteArray text = codes.readAll();
        codes.close();
        text.replace("MZKAV MZ      Maize model\r\n",
                     "MZKAV MZ      Maize model\r\nMZCER MZ      Maize model of a fixture\r\n");
        ASSERT_TRUE(codes.open(QIODevice::WriteOnly | QIODevice::Truncate));
        codes.write(text);
        codes.close();
        ASSERT_TRUE(exptables::CreateDataBaseX(conn, suite.driveRoot() + "/app/OSTRELTEMP2.db").ok);
        ostrel::lookups::ReferenceLookups lookups(conn.database(), suite.path(), suite.driveRoot());
        const ostrel::lookups::Outcome filled = lookups.Fill_All_Lookups();
        ASSERT_FALSE(filled.endProgram);
        ASSERT_TRUE(exptables::DeleteRelations(conn.database()).ok);
    }
    // A copy of a file under a name of its own, in a folder of its own.
    QString copy(const QString &from, const QString &name)
    {
        QDir().mkpath(suite.path() + "/work");
        const QString to = suite.path() + "/work/" + name;
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    QString programFolder() const { return suite.path() + "/Tools/Ostrel"; }

    testsupport::TempSuite suite{"DETAIL.CDE",
                                 "GRSTAGE.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Simulation.cde",
                                 "Soil/DE.SOL",
                                 "Soil/SOIL.SOL",
                                 "Tools/Ostrel/Simulate.def",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH"};
    platform::db::Connection conn;
};

TEST_F(SessionTest, OpenAndSaveUnchangedIsByteIdentical)
{
    const std::pair<QString, QString> files[] = {
        {testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO2601.MZX"},
        {testsupport::demoFolder() + "/Maize/DEMO2602.MZX", "DEMO2602.MZX"},
        {testsupport::sourcePath("common/experiment_tables/tests/writer/data/every_section.MZX"),
         "ABCD9601.MZX"},
        // Zero weather changes written "0", "0.0" and ".0" go back as they stood.
        {testsupport::sourcePath(
             "common/experiment_tables/tests/writer/data/zero_modifications.MZX"),
         "ABCD9601.MZX"},
    };
    for (const auto &[from, name] : files) {
        const QString path = copy(from, name);
        const QByteArray original = bytesOf(path);
        exptables::ExperimentSession session(conn.database(), programFolder());
        platform::CollectingSink sink;
        const platform::Status read = session.read(path, sink);
        ASSERT_TRUE(read.ok) << read.describe().toStdString();
        EXPECT_FALSE(session.changed()) << name.toStdString();
        const platform::Status saved = session.save(path, sink);
        ASSERT_TRUE(saved.ok) << saved.describe().toStdString();
        EXPECT_EQ(bytesOf(path), original) << name.toStdString();
        ASSERT_TRUE(session.save(path, sink).ok);
        EXPECT_EQ(bytesOf(path), original) << "second save of " << name.toStdString();
    }
}

// A crop-model look-up that fails is said once per model code (its description followed by
// " in VerifySim_Model."), and the level keeps the file's model; the read itself goes on.
TEST_F(SessionTest, AFailedCropModelLookUpIsSaid)
{
    const QString path = copy(
        testsupport::sourcePath("common/experiment_tables/tests/writer/data/every_section.MZX"),
        "ABCD9601.MZX");
    QSqlQuery drop(conn.database());
    ASSERT_TRUE(drop.exec("ALTER TABLE SimLookUp RENAME TO SimLookUpGone"));
    exptables::ExperimentSession session(conn.database(), programFolder());
    platform::CollectingSink sink;
    const platform::Status read = session.read(path, sink);
    ASSERT_TRUE(read.ok) << read.describe().toStdString();
    QStringList said;
    for (const platform::Notice &n : sink.notices)
        if (n.text.endsWith(" in VerifySim_Model."))
            said << n.text;
    EXPECT_EQ(said.size(), 1) << sink.notices.size();
    EXPECT_TRUE(said.value(0).contains("SimLookUp")) << said.value(0).toStdString();
    QSqlQuery models(conn.database());
    ASSERT_TRUE(models.exec("SELECT Crop_Model FROM SimulationControl WHERE Crop_Model <> ''"));
    ASSERT_TRUE(models.next());
    EXPECT_EQ(models.value(0).toString(), "MZCER");
}

// A crop model the suite's simulation codes do not list is the file's all the same: a file read
// and written again keeps it byte for byte.
TEST_F(SessionTest, ACropModelTheLookUpsDoNotListIsKept)
{
    const QString path = copy(
        testsupport::sourcePath("common/experiment_tables/tests/writer/data/every_section.MZX"),
        "ABCD9601.MZX");
    QByteArray original = bytesOf(path);
    ASSERT_TRUE(original.contains("  MZCER"));
    original.replace("  MZCER", "  ZZUNK");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(original);
    }
    exptables::ExperimentSession session(conn.database(), programFolder());
    platform::CollectingSink sink;
    ASSERT_TRUE(session.read(path, sink).ok);
    const exptables::WriteResult again = session.render(path);
    ASSERT_TRUE(again.status.ok) << again.status.describe().toStdString();
    EXPECT_EQ(again.contents, original);
}

// One session keeps its statements from file to file: files of other sections, levels and
// layers read one after the other each give their own bytes back.
TEST_F(SessionTest, ASessionThatReadOtherFilesWritesEachFileAsItWas)
{
    const std::pair<QString, QString> files[] = {
        {testsupport::sourcePath("common/experiment_tables/tests/writer/data/every_section.MZX"),
         "ABCD9601.MZX"},
        {testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO2601.MZX"},
        {testsupport::sourcePath(
             "common/experiment_tables/tests/writer/data/zero_modifications.MZX"),
         "ABCD9601.MZX"},
        {testsupport::demoFolder() + "/Maize/DEMO2602.MZX", "DEMO2602.MZX"},
        {testsupport::sourcePath("common/experiment_tables/tests/writer/data/every_section.MZX"),
         "ABCD9601.MZX"},
    };
    exptables::ExperimentSession kept(conn.database(), programFolder());
    for (const auto &[from, name] : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = copy(from, name);
        const QByteArray original = bytesOf(path);
        platform::CollectingSink sink;
        const platform::Status read = kept.read(path, sink);
        ASSERT_TRUE(read.ok) << read.describe().toStdString();
        const exptables::WriteResult again = kept.render(path);
        ASSERT_TRUE(again.status.ok) << again.status.describe().toStdString();
        EXPECT_EQ(again.contents, original);
    }
    // A failed read in between leaves the kept statements usable.
    platform::CollectingSink sink;
    EXPECT_FALSE(kept.read(suite.path() + "/work/MISS0101.MZX", sink).ok);
    const QString path = copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO2601.MZX");
    ASSERT_TRUE(kept.read(path, sink).ok);
    EXPECT_EQ(kept.render(path).contents, bytesOf(path));
}

// A file read and saved, then read and saved again: both saves are the same bytes, and what the
// first save holds of the file is still there.
TEST_F(SessionTest, ASavedFileSavedAgainKeepsItsBytes)
{
    static const char notesEndingBlank[] = "*GENERAL\r\n@NOTES\r\nkept\r\n\t\r\n\0\0\r\n";
    struct Case {
        const char *what;
        QByteArray file;
        QByteArray kept; // in the first save
    };
    const QByteArray siteAfterNuls =
        "*GENERAL\r\n@SITE\r\n" + QByteArray(76, '\0') + "\r\nDemo Valley research farm\r\n";
    // Simulation controls without a start, up to the management line.
    const QByteArray simControlsWithoutStart =
        "*SIMULATION CONTROLS\r\n"
        "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL\r\n"
        " 1 GE              1     1     S   -99  2150 Default Simulation Contro\r\n"
        "@N OPTIONS     WATER NITRO SYMBI PHOSP POTAS DISES  CHEM  TILL   CO2\r\n"
        " 1 OP              Y     Y     Y     N     N     N     N     N     W\r\n"
        "@N METHODS     WTHER INCON LIGHT EVAPO INFIL PHOTO HYDRO NSWIT MESOM MESEV MESOL\r\n"
        " 1 ME              M     M     E     R     S     C     R     1     G     S     2\r\n"
        "@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS\r\n";
    // Those controls up to the automatic planting's header.
    const QByteArray simControlsToPlanting =
        simControlsWithoutStart +
        " 1 MA              R     R     R     N     M\r\n"
        "@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT WAOUT NIOUT MIOUT DIOUT VBOSE "
        "CHOUT OPOUT\r\n"
        " 1 OU              N     Y     Y     1     Y     N     Y     Y     Y     N     Y "
        "    N     Y\r\n\r\n"
        "@  AUTOMATIC MANAGEMENT\r\n"
        "@N PLANTING    PFRST PLAST PH2OL PH2OU PH2OD PSTMX PSTMN\r\n";
    // A last planting day of no year, under those controls.
    const QByteArray lastPlantingDayWithoutStart =
        simControlsToPlanting + " 1 PL            -99   611    40   100    30    40    10\r\n";
    const Case cases[] = {
        // Two fields without identifier are no identifier given twice: each keeps its level.
        {"fields without identifier", QByteArray("*FIE\nR\x1a\r00\r60"),
         "*FIELDS\r\n@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  "
         "ID_SOIL    FLNAME\r\n"
         " 0 -99      -99        -99   -99   -99   -99   -99   -99 -99    -99         -99 -99\r\n"
         "60 -99      -99        -99   -99   -99   -99   -99   -99 -99    -99         -99 -99\r\n"},
        // A comment of no section, in a file without simulation controls, ends the last section.
        {"comment of no section", "!before every section\r\n*FIELDS\r\n",
         "-99\r\n!before every section\r\n\r\n\x1a\r\n"},
        // An application under level 1 that gives level 2, which has no level line.
        {"application of a level without line",
         "*IRRIGATION\r\n@I  EFIR\r\n 1     1\r\n@I IDATE  IROP IRVAL  IIRV\r\n"
         " 2 26160 IR001    30     1\r\n 1 26170 IR001    30\r\n",
         "@I IDATE  IROP IRVAL  IIRV\r\n 1 26170 IR001    30   -99\r\n"
         "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME\r\n"
         " 2   -99   -99   -99   -99   -99   -99   -99 -99\r\n"
         "@I IDATE  IROP IRVAL  IIRV\r\n 2 26160 IR001    30     1\r\n"},
        // An irrigation type of .2 is written 0 in its whole-number column, which is none: the
        // column is left out as when no application has a type.
        {"irrigation type of a fraction",
         "*IRRIGATION\r\n@I  EFIR\r\n 1     1\r\n@I IDATE  IROP IRVAL  IIRV\r\n"
         " 1 26160 IR001    30    .2\r\n",
         "@I IDATE  IROP IRVAL\r\n 1 26160 IR001    30\r\n"},
        // A date of a tab gives no date: it is missing, as blanks are, and written so.
        {"code of a tab", "*INITIAL CONDITIONS\r\n@C   PCR ICDAT  ICRT\r\n 1    MZ \t      0\r\n",
         "\r\n 1    MZ   -99   -99   -99"},
        // Zeros of environment lines that share a level and a date, or have none, each keep
        // the form their own line wrote them in.
        {"environment zeros of one date",
         "*ENVIRONMENT MODIFICATIONS\r\n@E ODATE EDAY\r\n 1   -99 A   0\r\n 1       A  00\r\n"
         " 1 26100 A 0.0\r\n 1 26100 A   0\r\n",
         " 1   -99 A   0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 \r\n"
         " 1   -99 A  00 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 \r\n"
         " 1 26100 A 0.0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 \r\n"
         " 1 26100 A   0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 \r\n"},
        // A date of a no-break space is no day: it is left missing (the open says so), and
        // each line keeps its own zeros, not those of the other line without date.
        {"environment zeros of a no-break space date",
         "*ENVIRONMENT MODIFICATIONS\r\n@E ODATE EDAY\r\n 1     \xa0 A  00\r\n 1   -99 A   0\r\n",
         " 1   -99 A  00 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 \r\n"
         " 1   -99 A   0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 \r\n"},
        // Initial-condition layers of level 0 follow one another as a save writes them: a
        // second layer of level 0 is no level line.
        {"initial layers of level zero",
         "*INITIAL CONDITIONS\r\n@C   PCR ICDAT\r\n 0    MZ 26100\r\n@C  ICBL  SH2O\r\n"
         " 0     5  .200\r\n 0    15  .300\r\n",
         "@C  ICBL  SH2O  SNH4  SNO3\r\n 0     5    .2   -99   -99\r\n 0    15    .3   -99   "
         "-99\r\n"},
        // A field history of a vertical tab is written as read, not as blanks that read back
        // as no history.
        {"field history of a vertical tab",
         "*FIELDS\r\n@L ID_FIELD\r\n 1 FLD00001\r\n"
         "@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS FLHST "
         "FHDUR\r\n 1               0               0       -99               -99   -99   -99   "
         "-99     \v     0\r\n",
         "   -99   -99   -99     \v     0\r\n"},
        // A depth that rounds to no whole number is written 0, as a depth of 0 is.
        {"value rounded to zero",
         "*FERTILIZERS (INORGANIC)\r\n@F FDATE  FMCD  FACD  FDEP  FAMN\r\n"
         " 1 26160 FE001 AP001   .01    30\r\n",
         " 1 26160 FE001 AP001     0    30   -99"},
        // A last planting day without year, under a missing start, stays as written: "-9"
        // from the start in front of it would read back as a missing date.
        {"last planting day without start", lastPlantingDayWithoutStart,
         " 1 PL            -99   611    40"},
        // The same under a start that begins with no year's digits ("-0abc").
        {"last planting day under a start of no year",
         QByteArray(lastPlantingDayWithoutStart).replace("     S   -99", "     S -0abc"),
         " 1 PL            -99   611    40"},
        // A run's name with a character of the file's code page above 0x7f that Latin-1 reads
        // otherwise (an en dash) keeps it, not a question mark.
        {"run name with an en dash",
         "*SIMULATION CONTROLS\r\n"
         "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL\r\n"
         " 1 GE              1     1     S 26110  2150 Maize \x96 irrigated\r\n",
         " 2150 Maize \x96 irrigated"},
        // A field identifier of a no-break space is written as read, not as blanks that read
        // back as an identifier not given, which the reader numbers.
        {"field identifier of a no-break space",
         "*FIELDS\r\n@L ID_FIELD WSTA....  FLSA\r\n 1 \xa0        -99        -99\r\n",
         "\r\n 1 \xa0        -99        -99"},
        // A harvest method that a no-break space makes a text to the reader stays that text,
        // not the negative number behind it, which reads back as missing.
        {"harvest method after a no-break space",
         "*GENERAL\r\n@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM\r\n"
         "    7.5     4     5     0     0     R   7.5     2   4.5  \xa0 -9\r\n",
         "   4.5  \xa0 -9\r\n"},
        // An irrigation level of three digits without applications is that level, not one
        // of its first two digits as well.
        {"irrigation level of three digits",
         "*IRRIGATION AND WATER MANAGEMENT\r\n@I  EFIR  IDEP\r\n610    1    30\r\n",
         "IRNAME\r\n610    1    30   -99   -99   -99   -99   -99 -99\r\n\r\n"},
        // A soil identifier that a vertical tab makes a text to the reader stays that text, not
        // the negative number behind it, which reads back as missing.
        {"soil identifier of a vertical tab",
         "*FIELDS\r\n@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  "
         "ID_SOIL    FLNAME\r\n"
         " 1 FLD00001 WEAT0001   -99   -99   -99   -99   -99   -99 -99    -99  \v-9        -99\r\n",
         " -99    -99  \v-9        -99\r\n"},
        // A management title of -9 behind a no-break space is missing, as the saved title
        // reads back.
        {"management title after a no-break space",
         simControlsWithoutStart + " 1 \xa0-9             R     R     R     N     M\r\n",
         " 1 MA              R     R     R     N     M\r\n"},
        // An application whose date is a no-break space has no day: the application is not
        // read (the open says so), and asks for no IIRV column.
        {"irrigation date of a no-break space",
         "*IRRIGATION AND WATER MANAGEMENT\r\n@I  EFIR\r\n 1     1\r\n@I IDATE  IROP IRVAL  "
         "IIRV\r\n 1     \xa0 IR001    30     1\r\n@I  EFIR\r\n 2     1\r\n"
         "@I IDATE  IROP IRVAL\r\n 2 26160 IR001    30\r\n",
         " 1     1   -99   -99   -99   -99   -99   -99 -99\r\n@I  EFIR  IDEP  ITHR  IEPT  IOFF  "
         "IAME  IAMT IRNAME\r\n 2     1   -99   -99   -99   -99   -99   -99 -99\r\n"
         "@I IDATE  IROP IRVAL\r\n 2 26160 IR001    30\r\n"},
        // An automatic irrigation depth of -9 behind a no-break space is missing, the default
        // depth, as the -9 a save would write of it reads back.
        {"automatic irrigation depth after a no-break space",
         simControlsToPlanting + " 1 PL            -99   -99    40   100    30    40    10\r\n"
                                 "@N IRRIGATION  IMDEP ITHRL ITHRU IROFF IMETH IRAMT IREFF\r\n"
                                 " 1 IR           \xa0 -9    50   100 GS000 IR001    10     1\r\n",
         " 1 IR             30    50   100 GS000 IR001    10     1\r\n"},
        // A comment mark alone before a notes line is a line of the notes, not a comment as
        // well, which every save would write once more; the last one is an empty comment.
        {"comment mark alone in the notes", "*GENERAL\r\n@NOTES\r\n!\r\nFirst note\r\n!\r\n",
         "@NOTES\r\n!\r\nFirst note\r\n!\r\n\r\n"},
        // Lone characters before a comment mark that a notes line follows stand in the middle
        // of the notes, where they are written as typed: a blank in front of one is kept, not
        // taken off as from the last lines of the notes.
        {"lone characters before a comment mark in the notes",
         "*GENERAL\r\n@NOTES\r\n 5\r\n !\r\n!\r\nLast note\r\n",
         "@NOTES\r\n 5\r\n !\r\n!\r\nLast note\r\n"},
        // A start date that is no day is not kept: the level takes the default controls, and
        // the open says so.
        {"start date of no day",
         "*SIMULATION CONTROLS\r\n@N GENERAL     NYERS NREPS START SDATE\r\n"
         " 1 GE              1     1     S   g N  2150\r\n",
         " 1 GE              1     1     S   -99  2150 "},
        // Controls that fall back to the defaults start on the first planting date, completed
        // as a start date read from the file.
        {"start date of the defaults",
         "*PLANTING DETAILS\r\n@P PDATE EDATE\r\n 1  2060   -99\r\n\r\n"
         "*SIMULATION CONTROLS\r\n@N GENERAL     NYERS NREPS START SDATE RSEED\r\n"
         " 1 GE              1     1     S 26110\r\n 1 GE              x     1     S 26110\r\n",
         " 1 GE              1     1     S 02060  2150 "},
        // A chemical's name of sixty characters from the blank before its column, or from its
        // column, is written whole from its column and read back whole.
        {"chemical name of sixty characters",
         "*CHEMICAL APPLICATIONS\r\n@C CDATE CHCOD CHAMT  CHME CHDEP   CHT..CHNAME\r\n"
         " 1 26100 CH001   .17 AP002     5   -99 Glyphosate sprayed once against weeds ten days "
         "before sowing\r\n"
         " 2 26100 CH001   .17 AP002     5   -99  Glyphosate sprayed once against weeds ten days "
         "before sowing\r\n",
         " 1 26100 CH001   .17 AP002     5   -99  Glyphosate sprayed once against weeds ten days "
         "before sowing\r\n"
         " 2 26100 CH001   .17 AP002     5   -99  Glyphosate sprayed once against weeds ten days "
         "before sowing\r\n"},
        // A run's name of one character ends the saved line in the name's first column.
        {"run name of one character",
         "*SIMULATION CONTROLS\r\n@N GENERAL     NYERS NREPS START SDATE RSEED SNAME\r\n"
         " 1 GE              1     1     S 26110  2150  1\r\n",
         " 1 GE              1     1     S 26110  2150 1\r\n"},
        // A date that begins with a no-break space is no day: it is left missing (the open says
        // so), not read as one of four characters that gains a zero.
        {"date beginning with a no-break space",
         "*CHEMICAL APPLICATIONS\r\n@C CDATE CHCOD CHAMT\r\n 1 \xa0"
         "6100 CH001   .17\r\n",
         "\r\n 1   -99 CH001   .17   -99"},
        // A site's first line that is too long and shows nothing is dropped, not kept as an
        // empty line before the next, which a read skips.
        {"site after a line that shows nothing", siteAfterNuls,
         "@SITE\r\nDemo Valley research farm\r\n"},
        // A weather factor of a tab is written as it was read, not as blanks that read back as
        // no factor.
        {"environment factor of a tab",
         "*ENVIRONMENT MODIFICATIONS\r\n@E ODATE EDAY  ERAD\r\n 1 26100 A 0.0 \t   1\r\n",
         " 1 26100 A 0.0 \t   1 A   0 "},
        // The same for a soil analysis's name.
        {"soil analysis name of sixty characters",
         "*SOIL ANALYSIS\r\n@A SADAT  SMHB  SMPX  SMKE  SANAME\r\n"
         " 1 26100   -99   -99   -99 Loam under maize, sampled in spring before the first fertili"
         "\r\n",
         " 1 26100   -99   -99   -99  Loam under maize, sampled in spring before the first fertili"
         "\r\n"},
        // Notes whose last lines show nothing (a tab, NULs) end with their last visible line.
        {"notes ending in blank lines", QByteArray(notesEndingBlank, sizeof notesEndingBlank - 1),
         "@NOTES\r\nkept\r\n\r\n\x1a\r\n"},
        // The first save gives back what the file said. Blanks of a notes line, a comment mark
        // after two of them among the rest, stay as typed.
        {"blanks of notes lines",
         "*GENERAL\r\n@NOTES\r\nFirst  note,   spaced\r\n  !\r\n   \r\nLast note\r\n  !\r\n",
         "@NOTES\r\nFirst  note,   spaced\r\n  !\r\n   \r\nLast note\r\n  !\r\n\r\n"},
        // A single empty comment is a comment, as each of two is.
        {"single empty comment of the general section",
         "*GENERAL\r\n@SITE\r\nDemo Valley\r\n!\r\n\r\n*FIELDS\r\n",
         "@SITE\r\nDemo Valley\r\n!\r\n"},
        {"single empty comment of a section", "*FIELDS\r\n@L ID_FIELD\r\n 1 FLD00001 -99\r\n!\r\n",
         "   -99   -99\r\n!\r\n"},
        // A field line that ends with its identifier keeps it.
        {"field identifier at the line's end", "*FIELDS\r\n@L ID_FIELD\r\n 1 FLD00001\r\n",
         "\r\n 1 FLD00001 -99 "},
        // Plot layout and harvest method are texts: a number there is written as it stood.
        {"plot texts that hold numbers",
         "*GENERAL\r\n@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM\r\n"
         "    7.5     4     5     0     0  1.25   7.5     2   4.5   2.5\r\n",
         "    7.5     4     5     0     0  1.25   7.5     2   4.5   2.5\r\n"},
        // A title or code taken out of the name that joins its neighbours into another takes
        // that one out too, or the next read would.
        {"section title inside the section title",
         "*EXP.D*EXP.DETAILS:ETAILS: ABCD96ABCD9601MZ01MZ Nitrogen\r\n",
         "*EXP.DETAILS: ABCD9601MZ NITROGEN\r\n"},
    };
    QDir().mkpath(suite.path() + "/work");
    const QString path = suite.path() + "/work/ABCD9601.MZX";
    exptables::ExperimentSession session(conn.database(), programFolder());
    const auto readAndRender = [&](const QByteArray &bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        platform::CollectingSink sink;
        const platform::Status read = session.read(path, sink);
        EXPECT_TRUE(read.ok) << read.describe().toStdString();
        const exptables::WriteResult saved = session.render(path);
        EXPECT_TRUE(saved.status.ok) << saved.status.describe().toStdString();
        return saved.contents;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray first = readAndRender(c.file);
        EXPECT_TRUE(first.contains(c.kept)) << first.toStdString();
        EXPECT_EQ(readAndRender(first), first);
    }
}

// Open reads no value it cannot: a letter in a number column, a day that is no day and a line
// cut short inside a value are each named with the file, the line and the column, and the value
// is left missing, which Save writes as the missing value: never a 0, never another day. A blank
// value is missing without a word. A file cut inside a section says which levels it lost.
TEST_F(SessionTest, OpenNamesWhatItCannotReadAndSaveWritesItMissing)
{
    const std::string planting =
        " 1 26120   -99     7     7     S     R    75     0     5   -99   -99"
        "   -99   -99   -99                        End of April";
    const std::string fertilizer =
        " 1 26120 FE005 AP002    10    50   -99   -99   -99   -99   -99 Two doses";
    const auto file = [](const std::string &plantingLine, const std::string &fertilizerLine) {
        return QByteArray::fromStdString(
            "*EXP.DETAILS: ABCD9601MZ ROW RULE\r\n"
            "*TREATMENTS\r\n"
            "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM\r\n"
            " 1 1 0 0 Rule                       0  0  0  0  1  0  1  0  0  0  0  0  0\r\n"
            "*PLANTING DETAILS\r\n"
            "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  "
            "SPRL                        PLNAME\r\n" +
            plantingLine +
            "\r\n"
            "*FERTILIZERS (INORGANIC)\r\n"
            "@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME\r\n" +
            fertilizerLine + "\r\n");
    };
    struct Case {
        const char *what;
        QByteArray file;
        QString report;   // after the file's name and a line break; empty: nothing to report
        QByteArray saved; // a line of the saved file
    };
    const Case cases[] = {
        {"letter in a number field",
         file(" 1 26120   -99   abc     7     S     R    75", fertilizer),
         "line 7, column 16 (PPOP): \"abc\" is not a number; the value is left missing.",
         " 1 26120   -99   -99     7     S     R    75"},
        {"number followed by letters", file(planting, " 1 26120 FE005 AP002    10   50x   -99"),
         "line 10, column 28 (FAMN): \"50x\" is not a number; the value is left missing.",
         " 1 26120 FE005 AP002    10   -99   -99"},
        {"day that is no day", file(" 1 26400   -99     7     7     S     R    75", fertilizer),
         "line 7, column 4 (PDATE): \"26400\" is no day of the year; the value is left missing.",
         " 1   -99   -99     7     7     S     R    75"},
        {"day 366 of a year of 365 days",
         file(" 1 25366   -99     7     7     S     R    75", fertilizer),
         "line 7, column 4 (PDATE): \"25366\" is no day of the year; the value is left missing.",
         " 1   -99   -99     7     7     S     R    75"},
        {"line cut short inside a number", file(planting, " 1 26120 FE005 AP002    10    5"),
         "line 10, column 28 (FAMN): the line is cut short; the value is left missing.",
         " 1 26120 FE005 AP002    10   -99   -99"},
        {"line cut short inside a code", file(planting, " 1 26120 FE005 AP0"),
         "line 10, column 16 (FACD): the line is cut short; the value is left missing.",
         " 1 26120 FE005   -99   -99"},
        {"level that is no number", file(planting, fertilizer + "\r\n a 26150 FE005 AP002"),
         "line 11, column 1: \"a\" is not a whole number; the row was not read.",
         "Two doses\r\n\r\n"},
        // An application's date may count days after planting, so any whole number is one.
        {"application date that is no number", file(planting, " 1 2612x FE005 AP002    10    50"),
         "line 10, column 4 (FDATE): \"2612x\" is not a whole number; the value is left missing.",
         " 1   -99 FE005 AP002    10    50"},
        // Save writes an empty rotation number as rotation 1, which would take the place of
        // the treatment that is rotation 1.
        {"rotation number that is no number",
         QByteArray(file(planting, fertilizer))
             .replace(" 0  0  0\r\n*PLANTING",
                      " 0  0  0\r\n 1 x 0 0 Lost                       0  0  0  0  1  0  1  0  0"
                      "  0  0  0  0\r\n*PLANTING"),
         "line 5, column 4 (R): \"x\" is not a number; the row was not read.",
         "SM\r\n 1 1 0 0 Rule"},
        // A further header line names columns: read as a level-0 line, its names were saved
        // as the values of a data line that the next open refuses.
        {"further header line",
         file(planting, fertilizer) +
             "*INITIAL CONDITIONS\r\n"
             "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME\r\n"
             " 1   -99 26100   -99   -99   -99   -99     1   -99   -99   -99   -99   -99 Before\r\n"
             "@N R O C TNAME.................... CU FL SA IC\r\n",
         {},
         "*INITIAL CONDITIONS\r\n"
         "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME\r\n"
         " 1   -99 26100"},
        {"blank value",
         file(" 1 26120   -99           7     S     R    75", fertilizer),
         {},
         " 1 26120   -99   -99     7     S     R    75"},
    };
    QDir().mkpath(suite.path() + "/work");
    const QString path = suite.path() + "/work/ABCD9601.MZX";
    exptables::ExperimentSession session(conn.database(), programFolder());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        platform::CollectingSink sink;
        ASSERT_TRUE(session.read(path, sink).ok);
        QStringList texts;
        for (const platform::Notice &n : sink.notices)
            texts << n.text;
        if (c.report.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty()) << texts.join("\n").toStdString();
        } else {
            ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
            EXPECT_EQ(texts[0], path + ":\n" + c.report);
            EXPECT_EQ(sink.notices[0].where.file, path);
        }
        const exptables::WriteResult saved = session.render(path);
        ASSERT_TRUE(saved.status.ok) << saved.status.describe().toStdString();
        EXPECT_TRUE(saved.contents.contains(c.saved)) << saved.contents.toStdString();
    }

    // Cut inside the planting section: the fertilizers the treatment names are gone, and said so.
    const QByteArray whole = file(planting, fertilizer);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(whole.left(whole.indexOf("End of April")));
    f.close();
    platform::CollectingSink sink;
    ASSERT_TRUE(session.read(path, sink).ok);
    ASSERT_EQ(sink.notices.size(), 1);
    EXPECT_EQ(sink.notices[0].text,
              path + ":\nThe treatments name levels the file does not give (fertilizers level "
                     "1). The file may be cut short; the treatments are left without these "
                     "levels.");
}

TEST_F(SessionTest, EditIsAChangeAndFailedReadKeepsTables)
{
    const QString path = copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO2601.MZX");
    exptables::ExperimentSession session(conn.database(), programFolder());
    platform::CollectingSink sink;
    ASSERT_TRUE(session.read(path, sink).ok);
    QSqlQuery q(conn.database());
    ASSERT_TRUE(q.exec("UPDATE Treatments SET TITLET = 'Edited' WHERE TRTNO = 1"));
    EXPECT_TRUE(session.changed());

    // A file that cannot be read: the read fails naming it, the tables and the path stay.
    const QString missing = suite.path() + "/work/MISS0101.MZX";
    const platform::Status s = session.read(missing, sink);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.file, missing);
    ASSERT_TRUE(q.exec("SELECT TITLET FROM Treatments WHERE TRTNO = 1") && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Edited"));
    EXPECT_EQ(session.currentFilePath(), path);
    EXPECT_TRUE(session.changed());
}

// A read that leaves the snapshot to its caller counts as changed until the caller takes it;
// what the caller takes then is what a read taking it would have kept.
TEST_F(SessionTest, ReadLeavingTheSnapshotToItsCaller)
{
    using Snapshot = exptables::ExperimentSession::Snapshot;
    const QString path = copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO2601.MZX");
    platform::CollectingSink sink;
    exptables::ExperimentSession taking(conn.database(), programFolder());
    ASSERT_TRUE(taking.read(path, sink).ok);
    const QByteArray taken = taking.unchangedContents();
    ASSERT_FALSE(taken.isEmpty());

    exptables::ExperimentSession leaving(conn.database(), programFolder());
    ASSERT_TRUE(leaving.read(path, sink, nullptr, Snapshot::LeaveToCaller).ok);
    EXPECT_TRUE(leaving.unchangedContents().isEmpty());
    EXPECT_TRUE(leaving.changed());
    leaving.markUnchanged();
    EXPECT_FALSE(leaving.changed());
    EXPECT_EQ(leaving.unchangedContents(), taken);
    EXPECT_EQ(taken, bytesOf(path));

    // Save's read-back leaves it too, and the file saved is the file read.
    ASSERT_TRUE(leaving.save(path, sink, Snapshot::LeaveToCaller).ok);
    EXPECT_TRUE(leaving.changed());
    leaving.markUnchanged();
    EXPECT_FALSE(leaving.changed());
    EXPECT_EQ(bytesOf(path), taken);
}

} // namespace
