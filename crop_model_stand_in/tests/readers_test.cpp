/*
 * Holds the file readers to exact results, with input from byte strings written to a temporary
 * folder, from lines in memory or from the demo suite. Tests with good input compare the parsed
 * fields; tests with damaged input mostly loop over a table of small cases and compare the file,
 * line, column or field name reported. Most readers return a status and fill an output argument,
 * while the observed-data and coefficient-table readers carry their problems inside the result.
 * Expected line numbers count from 1, and 0 stands for a problem of the whole file. Values taken
 * from the demo suite must change together with its files.
 */
#include "crop_model_stand_in/core/batch_file.h"
#include "crop_model_stand_in/core/cultivar.h"
#include "crop_model_stand_in/core/experiment_file.h"
#include "crop_model_stand_in/core/observed.h"
#include "crop_model_stand_in/core/weather.h"

#include "formats/cultivar/cultivar_file.h"
#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace standin;

namespace
{

// Writes the bytes unchanged, so a test decides the line endings itself, and returns the full
// path, which error reports are later compared with. The caller's QTemporaryDir owns the file and
// must outlive the read. The open is checked with EXPECT because gtest's ASSERT macros return
// without a value and need a void function.
QString writeFixture(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // f is destroyed on return, which flushes and closes it, so the reader opens a complete file.
    return path;
}

// Header lines as the simulation dialog writes them; rows are added by each test.
const QByteArray batchHeader =
    "$BATCH(MAIZE)\r\n"
    "!\r\n"
    "! Directory    : /suite/Maize\r\n"
    "! Command Line : /suite/Rovanta045 MZKAV045 B KAVBatch.v45\r\n"
    "! Crop         : Maize        \r\n"
    "! Experiment   : DEMO2601.MZX\r\n"
    "! ExpNo        : 1\r\n"
    "! Debug        : /suite/Rovanta045 MZKAV045 \" B KAVBatch.v45\"\r\n"
    "!\r\n"
    "@FILEX                                                                                        "
    "TRTNO     RP     SQ     OP     CO\r\n";

// The expectations ask for the whole text before the last five numbers as the name. A cut at
// column 92 would split the name of row 2, and a cut at the first blank would end row 3's name
// after "My".
TEST(BatchFile, ReadsRowsWrittenByTheSimulationDialog)
{
    QTemporaryDir dir;
    // Row 1: a name padded to 92 columns. Row 2: a name of 100 characters, written whole, so
    // its numbers move right. Row 3: a Windows path with a blank, LF ending, no final newline.
    const QByteArray longName = "/" + QByteArray(94, 'x') + "/E.MZX";
    const QByteArray bytes = batchHeader +
                             QByteArray("/suite/Maize/DEMO2601.MZX").leftJustified(92, ' ') +
                             "      1      1      0      1      0\r\n" + longName +
                             "     12      2      0      1      0\r\n" +
                             QByteArray("C:\\My Data\\Maize\\DEMO2602.MZX").leftJustified(92, ' ') +
                             "      3      1      5      1      2";
    BatchFile batch;
    const platform::Status st = readBatchFile(writeFixture(dir, "KAVBatch.v45", bytes), batch);
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    EXPECT_EQ(batch.crop, "MAIZE");
    // Asserted, not just expected: the lines below index rows 0 to 2 and would read past the end
    // of a shorter vector.
    ASSERT_EQ(batch.rows.size(), 3u);
    EXPECT_EQ(batch.rows[0].experiment, "/suite/Maize/DEMO2601.MZX");
    EXPECT_EQ(batch.rows[0].trtno, 1);
    EXPECT_EQ(batch.rows[0].line, 11);
    EXPECT_EQ(batch.rows[1].experiment, longName.toStdString());
    EXPECT_EQ(batch.rows[1].trtno, 12);
    EXPECT_EQ(batch.rows[1].rp, 2);
    EXPECT_EQ(batch.rows[2].experiment, "C:\\My Data\\Maize\\DEMO2602.MZX");
    EXPECT_EQ(batch.rows[2].trtno, 3);
    EXPECT_EQ(batch.rows[2].sq, 5);
    // This 2 is the last byte of the file, so a reader that waits for a line end would lose it or
    // the whole row.
    EXPECT_EQ(batch.rows[2].co, 2);
}

TEST(BatchFile, NamesFileAndLineOfABadRow)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        // 0 where no single line is to blame, because the @FILEX header or the rows are absent;
        // otherwise 11, the first line after the ten of batchHeader.
        int line;
    } cases[] = {
        {"noHeader", "$BATCH(MAIZE)\r\n!\r\n", 0},
        {"noRows", batchHeader, 0},
        {"letterForNumber", batchHeader + "/s/Maize/A.MZX      1      x      0      1      0\r\n",
         11},
        {"tooFewNumbers", batchHeader + "/s/Maize/A.MZX      1      1\r\n", 11},
        {"treatmentZero", batchHeader + "/s/Maize/A.MZX      0      1      0      1      0\r\n",
         11},
    };
    for (const Case &c : cases) {
        // A new folder and a new batch for each case, so nothing left by one case can satisfy the
        // next.
        QTemporaryDir dir;
        BatchFile batch;
        const QString path = writeFixture(dir, "KAVBatch.v45", c.bytes);
        const platform::Status st = readBatchFile(path, batch);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.file, path) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
    }
}

// Values that fill their fields to the last column, next to a neighbour that is not blank: a
// field cut one column too wide or too narrow takes a neighbour's character or loses its own.
TEST(ExperimentFile, FieldsAreReadFromTheirColumns)
{
    // Columns count from 1. In the field row the station fills columns 13-20 with the blank of
    // column 12 before it, and the soil code fills 70-79 with the name starting at 81. Shifting
    // any text here by one character defeats the test.
    const std::vector<std::string> lines = {
        "*EXP.DETAILS: EDGE2601MZ EDGES",
        "*TREATMENTS                        -------------FACTOR LEVELS------------",
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
        " 1 1 0 0 Edges                      1  1  0  0  0  0  0  0  0  0  0  0  1",
        "*CULTIVARS",
        "@C CR INGENO CNAME",
        "12 MZ KV0001 A name that runs on past its column",
        "*FIELDS",
        "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME",
        " 1 EDGE0001 EDGE2601     0     0 DR000     0     0 00000 SIL    150  EDGE260001 Far one",
        "*SIMULATION CONTROLS",
        "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL",
        // SNAME fills columns 46-70; column 71 is the blank before the model at 72.
        " 1 GE              1     1     S 26110  2150 TWENTYFIVE CHARACTERS ABC KVSTD",
    };
    Experiment e;
    // The lines come from the vector and no file is written; the name passed is not a path to an
    // existing file.
    const platform::Status st = readExperimentLines(QStringLiteral("EDGE2601.MZX"), lines, e);
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    EXPECT_EQ(e.code, "EDGE2601MZ");
    EXPECT_EQ(e.title, "EDGES");
    // Level 12 fills both columns of its number. The name is the last field, so it runs to the end
    // of the line, not to the width of its CNAME heading. The treatment names cultivar level 1,
    // which this block lacks, and the read still succeeds: the test depends on the reader
    // accepting such a link.
    const CultivarLevel &c = e.cultivars.at(12);
    EXPECT_EQ(c.crop, "MZ");
    EXPECT_EQ(c.id, "KV0001");
    EXPECT_EQ(c.name, "A name that runs on past its column");
    const FieldLevel &f = e.fields.at(1);
    EXPECT_EQ(f.id, "EDGE0001");
    EXPECT_EQ(f.station, "EDGE2601");
    EXPECT_EQ(f.soil, "EDGE260001");
    EXPECT_EQ(f.name, "Far one");
    EXPECT_EQ(e.simulations.at(1).name, "TWENTYFIVE CHARACTERS ABC");
}

TEST(ExperimentFile, ReadsTheDemoExperiment)
{
    Experiment e;
    const platform::Status st =
        readExperimentFile(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", e);
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    EXPECT_EQ(e.code, "DEMO2601MZ");
    EXPECT_EQ(e.title, "NITROGEN X IRRIGATION, DEMO VALLEY");
    EXPECT_EQ(e.baseName(), "DEMO2601");
    EXPECT_EQ(e.kindCode(), "MZ");
    ASSERT_EQ(e.treatments.size(), 4u);
    // Looked up by the number written in the file, not by position, and checked for null before it
    // is used.
    const Treatment *t4 = e.treatment(4);
    ASSERT_NE(t4, nullptr);
    EXPECT_EQ(t4->name, "Irrigated, 150 kg N");
    EXPECT_EQ(t4->cu, 1);
    EXPECT_EQ(t4->mi, 1);
    EXPECT_EQ(t4->mf, 1);
    EXPECT_EQ(t4->mh, 1);
    EXPECT_EQ(t4->sm, 1);
    // Level 0 means that the treatment names no level of that kind: treatment 1 is rainfed, so its
    // irrigation level is 0 where treatment 4 has 1.
    EXPECT_EQ(e.treatment(1)->mi, 0);
    EXPECT_EQ(e.cultivars.at(1).id, "KV0001");
    EXPECT_EQ(e.cultivars.at(1).crop, "MZ");
    EXPECT_EQ(e.fields.at(1).station, "DEMO");
    EXPECT_EQ(e.fields.at(1).soil, "DEMO260001");
    // Dates are whole numbers made of a two-digit year and the day of the year: 26120 is day 120
    // of 2026, 30 April.
    EXPECT_EQ(e.plantings.at(1).date, 26120);
    EXPECT_EQ(e.plantings.at(1).population, 7);
    // An irrigation or fertilizer level holds a list of applications, unlike a planting level,
    // which is one record.
    ASSERT_EQ(e.irrigations.at(1).size(), 8u);
    EXPECT_EQ(e.irrigations.at(1).front().date, 26160);
    EXPECT_EQ(e.irrigations.at(1).front().amount, 30);
    ASSERT_EQ(e.fertilizers.at(1).size(), 2u);
    EXPECT_EQ(e.fertilizers.at(1)[1].amount, 100);
    const SimulationLevel &s = e.simulations.at(1);
    EXPECT_EQ(s.years, 1);
    EXPECT_EQ(s.startDate, 26110);
    EXPECT_EQ(s.water, 'Y');
    EXPECT_EQ(s.nitrogen, 'Y');
    EXPECT_EQ(s.irrigation, 'R');
    EXPECT_EQ(s.outputFrequency, 1);
    EXPECT_EQ(s.name, "NITROGEN X IRRIGATION");
}

TEST(ExperimentFile, NamesTheLineOfAMalformedSection)
{
    const QByteArray head =
        "*EXP.DETAILS: TEST2601MZ TEST\r\n\r\n*TREATMENTS\r\n"
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM\r\n";
    // twelveLevels is one number short of the thirteen level columns from CU to SM. noTreatments
    // expects 0, since a section that is absent has no line to name.
    struct Case {
        const char *name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"twelveLevels",
         head + " 1 1 0 0 Short                     1  1  0  1  1  0  0  0  0  0  0  1\r\n", 5},
        {"letterLevel",
         head + " 1 1 0 0 Short                     1  1  0  1  A  0  0  0  0  0  0  1  1\r\n", 5},
        {"badPlantingDate",
         head + " 1 1 0 0 Short                     1  1  0  1  1  0  0  0  0  0  0  1  1\r\n"
                "\r\n*PLANTING DETAILS\r\n@P PDATE EDATE  PPOP\r\n 1 26x20   -99     7\r\n",
         9},
        // A start date no int can hold is refused before any conversion to int.
        {"hugeStartDate",
         head + " 1 1 0 0 Short                     1  1  0  1  1  0  0  0  0  0  0  1  1\r\n"
                "\r\n*SIMULATION CONTROLS\r\n"
                "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL\r\n"
                " 1 GE              1     1     S 2e300  2150 HUGE\r\n",
         9},
        {"noIdentification", "*TREATMENTS\r\n", 1},
        {"noTreatments", "*EXP.DETAILS: TEST2601MZ TEST\r\n", 0},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        Experiment e;
        const QString path = writeFixture(dir, "TEST2601.MZX", c.bytes);
        const platform::Status st = readExperimentFile(path, e);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.file, path) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name << ": " << st.describe().toStdString();
    }
}

// Values must follow their headings: TMAX comes first here, so a reader that took the first column
// for SRAD would return 30.5 as radiation. If the lone CR did not end its line, the row of 26153
// would disappear into the comment after "!".
TEST(WeatherFile, ReadsColumnsUnderTheirNamesAndFillsMissingDays)
{
    QTemporaryDir dir;
    // Columns in another order than usual, a comment, a CR-only line end and a missing SRAD.
    const QString path = writeFixture(dir, "TEST2601.WTH",
                                      "*WEATHER DATA : Test\r\n\r\n"
                                      "@DATE  TMAX  TMIN  RAIN  SRAD\r\n"
                                      "26152  30.5  18.0  12.5  22.1 ! hot\r"
                                      "26153  25.0  15.0   0.0   -99\n");
    Weather w;
    ASSERT_TRUE(w.readFile(path).ok);
    // January to May of 2026 have 31 + 28 + 31 + 30 + 31 = 151 days, so 1 June is day 152 and
    // matches the row 26152.
    const WeatherDay d = w.day(QDate(2026, 6, 1)); // day 152
    EXPECT_TRUE(d.measured);
    EXPECT_DOUBLE_EQ(d.tmax, 30.5);
    EXPECT_DOUBLE_EQ(d.tmin, 18.0);
    EXPECT_DOUBLE_EQ(d.rain, 12.5);
    EXPECT_DOUBLE_EQ(d.srad, 22.1);
    EXPECT_DOUBLE_EQ(w.day(QDate(2026, 6, 2)).srad, 20.0); // missing: the fixed climate's value
    // One missing value does not make a filled day; the count covers days without a row. It grows
    // when such a day is asked for, so this check has to stand before the request for 4 June.
    EXPECT_EQ(w.filledDays(), 0);
    const WeatherDay filled = w.day(QDate(2026, 6, 4)); // day 155, divisible by 5: 4 mm rain
    EXPECT_FALSE(filled.measured);
    EXPECT_DOUBLE_EQ(filled.rain, 4.0);
    EXPECT_DOUBLE_EQ(filled.tmax, 28.0);
    EXPECT_EQ(w.filledDays(), 1);
}

TEST(WeatherFile, NamesTheLineOfABadValue)
{
    QTemporaryDir dir;
    const QString path =
        writeFixture(dir, "BAD.WTH",
                     "*WEATHER DATA : Test\r\n@DATE  SRAD  TMAX  TMIN  RAIN\r\n"
                     "26001  10.0   5.0   1.0   0.0\r\n26002  10.0   x.0   1.0   0.0\r\n");
    Weather w;
    const platform::Status st = w.readFile(path);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.line, 4);
    EXPECT_TRUE(st.message.contains("TMAX"));
}

TEST(CultivarFile, ReadsCoefficientsByHeaderAndKeepsDefaultsForUnknownCultivars)
{
    Cultivar c;
    bool found = false;
    const QString path = testsupport::demoFolder() + "/Genotype/MZKAV045.CUL";
    ASSERT_TRUE(readCultivar(path, "KV0002", c, found).ok);
    EXPECT_TRUE(found);
    EXPECT_EQ(c.name, "Demo early 300");
    EXPECT_DOUBLE_EQ(c.ttAnthesis, 760);
    EXPECT_DOUBLE_EQ(c.ttMaturity, 1380);
    EXPECT_DOUBLE_EQ(c.maxBiomass, 17500);
    EXPECT_DOUBLE_EQ(c.maxHarvestIndex, 0.48);
    EXPECT_DOUBLE_EQ(c.maxLai, 4.4);

    Cultivar d;
    // found is still true from the first read, so the false below shows that the reader sets it.
    // An unknown cultivar is no read error: the call succeeds and d keeps the values of a default
    // Cultivar.
    ASSERT_TRUE(readCultivar(path, "ZZ9999", d, found).ok);
    EXPECT_FALSE(found);
    EXPECT_DOUBLE_EQ(d.ttMaturity, Cultivar{}.ttMaturity);
}

// The headings of the stand-in's readers split at any blank: a name typed after a tab or a
// no-break space (Latin-1 A0, or C2 A0 as UTF-8) is found and its value read; a heading that
// does not name a column keeps the default and says so, with the file and the header line. The
// cultivar coefficient table the sensitivity program reads splits its headings the same way.
TEST(Headings, SplitAtAnyBlankAndAColumnNotNamedIsSaid)
{
    // One row serves the cultivar and coefficient-table cases. Their headers have equal byte
    // widths up to BMAX: two spaces, a space and a tab, a space and A0, or the two bytes C2 A0.
    // The heading therefore stays over 17500 and only the kind of blank differs.
    const QByteArray cultivarRow =
        "KV0002 Demo early 300       . DFAULT   760  1380 17500   .48   4.4\r\n";
    const QByteArray experimentHead =
        "*EXP.DETAILS: TEST2601MZ TEST\r\n\r\n*TREATMENTS\r\n"
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM\r\n"
        " 1 1 0 0 Short                     1  1  0  1  1  0  0  0  0  0  0  1  1\r\n"
        "\r\n*PLANTING DETAILS\r\n";
    const QByteArray plantingRow = " 1 26120   -99     7\r\n";
    enum Reader { CultivarFile, CoefficientTable, Planting };
    struct Case {
        const char *name;
        Reader reader;
        // The literals are split after \xa0 before BMAX because a hex escape takes in as many hex
        // digits as follow, and B is one. PPOP needs no split, as P is not a hex digit.
        QByteArray header;
        // Without the column this is the default, 20000 for BMAX and -99 for PPOP. BMAXR must not
        // pass for BMAX on its first four letters. The numbers are whole, so comparing doubles
        // exactly works.
        double value;     // BMAX or PPOP as read
        const char *said; // the note, empty when the column is found
    } cases[] = {
        {"cultivar, spaces", CultivarFile,
         "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA  BMAX  HIMX  LAMX", 17500, ""},
        {"cultivar, tab before BMAX", CultivarFile,
         "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA \tBMAX  HIMX  LAMX", 17500, ""},
        {"cultivar, no-break space before BMAX", CultivarFile,
         "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA \xa0"
         "BMAX  HIMX  LAMX",
         17500, ""},
        {"cultivar, no BMAX", CultivarFile,
         "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA  BMAXR HIMX  LAMX", 20000,
         "Line 1 of %1: the header names no BMAX column, so cultivar KV0002 keeps the default "
         "BMAX."},
        {"coefficient table, no-break space before BMAX", CoefficientTable,
         "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA \xa0"
         "BMAX  HIMX  LAMX",
         17500, ""},
        {"coefficient table, UTF-8 no-break space before BMAX", CoefficientTable,
         "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA\xc2\xa0"
         "BMAX  HIMX  LAMX",
         17500, ""},
        {"planting, spaces", Planting, "@P PDATE EDATE  PPOP", 7, ""},
        {"planting, tab before PPOP", Planting, "@P PDATE EDATE \tPPOP", 7, ""},
        {"planting, UTF-8 no-break space", Planting, "@P PDATE EDATE\xc2\xa0PPOP", 7, ""},
        {"planting, no PPOP", Planting, "@P PDATE EDATE  PLME", -99,
         "Line 8 of %1: the header names no PPOP column, so PPOP keeps its default."},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        std::vector<std::string> notes;
        double value = 0;
        QString path;
        if (c.reader == CultivarFile) {
            path = writeFixture(dir, "MZKAV045.CUL", c.header + "\r\n" + cultivarRow);
            Cultivar cultivar;
            bool found = false;
            const platform::Status st = readCultivar(path, "KV0002", cultivar, found);
            ASSERT_TRUE(st.ok && found) << c.name << ": " << st.describe().toStdString();
            value = cultivar.maxBiomass;
            notes = cultivar.notes;
        } else if (c.reader == CoefficientTable) {
            // This reader takes lines without their endings, so the CR and LF are cut from the
            // row. The branch leaves notes empty, so its cases need an empty said.
            const cultivarfile::CoefficientTable t = cultivarfile::readCoefficientTable(
                {c.header.toStdString(), cultivarRow.chopped(2).toStdString()}, {},
                QStringLiteral("MZKAV045.CUL"));
            const int bmax = static_cast<int>(t.coefficients.indexOf(QStringLiteral("BMAX")));
            ASSERT_GE(bmax, 0) << c.name << ": " << t.coefficients.join(',').toStdString();
            // A value that cannot be read becomes -1, which no case expects, so it fails the
            // comparison below.
            value = t.number(0, bmax).value_or(-1);
            EXPECT_TRUE(t.problems.empty()) << c.name;
        } else {
            path =
                writeFixture(dir, "TEST2601.MZX", experimentHead + c.header + "\r\n" + plantingRow);
            Experiment e;
            const platform::Status st = readExperimentFile(path, e);
            ASSERT_TRUE(st.ok) << c.name << ": " << st.describe().toStdString();
            value = e.plantings.at(1).population;
            notes = e.notes;
        }
        EXPECT_EQ(value, c.value) << c.name;
        if (*c.said) {
            ASSERT_EQ(notes.size(), 1u) << c.name;
            // The path of this case's temporary folder replaces %1, so the note has to carry the
            // full path.
            EXPECT_EQ(notes[0], QString::fromLatin1(c.said).arg(path).toStdString()) << c.name;
        } else {
            EXPECT_TRUE(notes.empty()) << c.name << ": " << notes.front();
        }
    }
}

// A row that ends before a field its header names is refused at the column where the row
// ends, under the name of the field it lacks: the line has no column of the field itself.
TEST(ObservedFile, AShortRowIsNamedWhereItEnds)
{
    const struct {
        const char *name;
        std::vector<std::string> lines;
        // Counted from 1, the column after the last character or value present: "0" gives 2, "
        // 1" gives 5, and a 1 in column 6 with blanks after it gives 7.
        int column;
        const char *field;
    } cases[] = {
        {"one character under two names", {"@trno t", "0"}, 2, "T"},
        {"the first field short", {"@TRNO  ADAT  HWAM", "   1"}, 5, "ADAT"},
        {"a field left blank inside the row",
         {"@TRNO  ADAT  HWAM", "     1        3150"},
         7,
         "ADAT"},
    };
    for (const auto &c : cases) {
        const ObservedData d = readObservedLines(QStringLiteral("TEST2601.MZA"), c.lines);
        // One problem per row: "   1" lacks both ADAT and HWAM, but only ADAT, the first of them,
        // is reported.
        ASSERT_EQ(d.problems.problems().size(), 1u) << c.name;
        const platform::rows::Problem &p = d.problems.problems().front();
        EXPECT_EQ(p.line, 2) << c.name;
        EXPECT_EQ(p.column, c.column) << c.name;
        // Names are reported in capitals: the heading t comes back as T.
        EXPECT_EQ(p.name, QLatin1String(c.field)) << c.name;
        // The row is refused as a whole; the treatment number read before the gap is not kept
        // either.
        EXPECT_TRUE(d.measured.empty()) << c.name;
    }
}

} // namespace
