// Prisal's headless parts: the built-in tables, the three measures, the search and fetch, the
// observed-data read with days after planting, and the saved cultivar line.
#include "calibration/core/nearest/estimate.h"
#include "calibration/core/nearest/observed.h"
#include "calibration/core/nearest/save_genotype.h"
#include "formats/cultivar/cultivar_file.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace calibration::nearest;

namespace
{

// A file that cannot be opened reads as an empty array, just like an empty file, so a comparison
// with non-empty expected content also fails when the file is missing.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so writing the same path again replaces the earlier fixture.
// The file closes when f goes out of scope, which puts the bytes on disk before the code under
// test reads them. A failed assertion here returns from this helper only; the calling test runs
// on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Compares the files on disk with the built-in bytes first, then checks the layout itself, so that
// a wrongly generated table fails even though both copies agree.
TEST(PrisalTables, LaidOutByteForByteWithTheirStructure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(initializeTables(dir.path()).ok);
    const WorkFiles files = workFiles(dir.path());
    const QByteArray crop = readBytes(files.crop);
    const QByteArray coefficients = readBytes(files.coefficients);
    EXPECT_EQ(crop, builtInTable(Table::Crop));
    EXPECT_EQ(coefficients, builtInTable(Table::Coefficients));
    const auto cropLines = platform::splitLines(crop);
    const auto coefLines = platform::splitLines(coefficients);
    // The outcome table has its header and 27,810 rows; the coefficient table has one line more,
    // the closing line of six tabs. With the header at index 0, index k is row k, which the checks
    // below rely on.
    ASSERT_EQ(cropLines.size(), 27811u);
    ASSERT_EQ(coefLines.size(), 27812u);
    EXPECT_EQ(cropLines[0], "No.\tAnthesis\tMaturity\tYg\tBiomass\tLAImax");
    EXPECT_EQ(coefLines[0], "cultivar\tP1\tP2\tP5\tG2\tG3\tPhint");
    EXPECT_EQ(coefLines.back(), "\t\t\t\t\t\t");
    EXPECT_TRUE(crop.endsWith("\r\n") && coefficients.endsWith("\t\r\n"));
    // The telling rows.
    EXPECT_EQ(cropLines[1], "1\t55\t102\t6.314\t8.587\t1.36");
    EXPECT_EQ(cropLines[2], "2\t58\t104\t6.877\t9.749\t1.6");
    EXPECT_EQ(cropLines[9271], "9271\t32\t69\t6.857\t10.11\t1.92");
    EXPECT_EQ(cropLines[18541], "18541\t40\t100\t4.467\t6.362\t1.08");
    EXPECT_EQ(cropLines[27810], "27810\t104\t176\t8.054\t16.407\t4.6");
    EXPECT_EQ(coefLines[27810], "27810\t300\t0.6\t800\t800\t11\t50");
    // Row 6,960 is the first with the extra tab at its end and row 6,976 the first without it
    // again.
    EXPECT_EQ(cropLines[6960].back(), '\t');
    EXPECT_NE(cropLines[6976].back(), '\t');
    // Blocks of 24 over P1 at the start of each section.
    for (int section : {1, 9271, 18541}) {
        double f[7];
        int n = 0;
        // Field 0 is the row number, so P1 is f[1]. The 24 rows of a block hold 50 to 490 in steps
        // of 20 (23 values) and then 500, hence 500 at section + 23. The one block of 23 rows ends
        // section one and is not met here.
        ASSERT_TRUE(parseRow(coefLines[static_cast<size_t>(section)], f, 7, n));
        EXPECT_EQ(f[1], 50);
        ASSERT_TRUE(parseRow(coefLines[static_cast<size_t>(section + 23)], f, 7, n));
        EXPECT_EQ(f[1], 500);
    }

    std::array<double, 6> v{};
    // The fetch leaves the chosen row in the result file exactly as the table has it, line ending
    // included. The second fetch shows that the file is replaced and not appended to.
    ASSERT_TRUE(fetchCoefficients(files, 1, v).ok);
    EXPECT_EQ(readBytes(files.result), "1\t50\t0.1\t800\t600\t20\t60\r\n");
    ASSERT_TRUE(fetchCoefficients(files, 27810, v).ok);
    EXPECT_EQ(readBytes(files.result), "27810\t300\t0.6\t800\t800\t11\t50\r\n");
}

// With zero as the second point each difference is the observed value itself, so the weights 1.6,
// 1, 6.5, 4.1 and 27 can be checked by hand. Leaving out LAI takes 27*25 = 675 from 804.7 and
// gives 129.7.
TEST(PrisalSearch, MeasuresByHand)
{
    // sqrt(1.6*1 + 1*4 + 6.5*9 + 4.1*16 + 27*25) = sqrt(804.7)
    const Observed o{1, 2, 3, 4, 5}, zero{0, 0, 0, 0, 0};
    EXPECT_NEAR(distance(Measure::Euclidean5, o, zero), 28.36723, 1e-5);
    // without the LAI term: sqrt(129.7)
    EXPECT_NEAR(distance(Measure::Euclidean4, o, zero), 11.38859, 1e-5);
    // Vectors at right angles are 1 apart and proportional ones 0, whatever their lengths. The
    // second pair is o and its double.
    EXPECT_NEAR(distance(Measure::Cosine, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}), 1.0, 1e-12);
    EXPECT_NEAR(distance(Measure::Cosine, o, {2, 4, 6, 8, 10}), 0.0, 1e-12);
}

TEST(PrisalSearch, RowParsing)
{
    double f[7];
    int n = 0;
    // Blanks and tabs both separate fields, leading blanks are skipped and a tab at the end adds
    // no empty field. The rows of the outcome table that end with an extra tab depend on the last
    // point.
    ASSERT_TRUE(parseRow("  12\t55 102\t6.314\t8.587\t1.36\t", f, 7, n));
    EXPECT_EQ(n, 6);
    EXPECT_EQ(f[0], 12);
    EXPECT_EQ(f[5], 1.36);
    // n counts the fields on the line, not those stored: nine here, although f has room for seven.
    // An index into f must therefore be checked against its size and not against n alone.
    ASSERT_TRUE(parseRow("1 2 3 4 5 6 7 8 9", f, 7, n));
    EXPECT_EQ(n, 9);
    EXPECT_FALSE(parseRow("1\tx\t3", f, 7, n));
}

TEST(PrisalSearch, KnownRowsAreFoundAndWorkFilesGo)
{
    // The outcomes are table rows, or a multiple of one, so the expected distance is zero. The
    // cosine case doubles row 1 (55 to 110, 102 to 204, 6.314 to 12.628) and must still find row
    // 1, since that measure ignores scale.
    struct Case {
        const char *name;
        Observed observed;
        Measure measure;
        int row;
        // The coefficients come as text with fixed decimals: one for P1, P5 and G2, three for P2,
        // two for G3 and PHINT. The saved cultivar line uses the same form.
        QStringList coefficients;
    } cases[] = {
        {"row 2 outcome",
         {58, 104, 6.877, 9.749, 1.6},
         Measure::Euclidean5,
         2,
         {"70.0", "0.100", "800.0", "600.0", "20.00", "60.00"}},
        {"twice row 1 under cosine",
         {110, 204, 12.628, 17.174, 2.72},
         Measure::Cosine,
         1,
         {"50.0", "0.100", "800.0", "600.0", "20.00", "60.00"}},
        {"last row",
         {104, 176, 8.054, 16.407, 4.6},
         Measure::Euclidean5,
         27810,
         {"300.0", "0.600", "800.0", "800.0", "11.00", "50.00"}},
    };
    for (const Case &c : cases) {
        // Each case needs its own laid-out tables, because an estimate removes the work files it
        // used.
        QTemporaryDir dir;
        ASSERT_TRUE(initializeTables(dir.path()).ok);
        Estimate e;
        ASSERT_TRUE(estimate(dir.path(), c.observed, c.measure, e).ok) << c.name;
        EXPECT_EQ(e.nearest.row, c.row) << c.name;
        EXPECT_EQ(e.coefficients, c.coefficients) << c.name;
        EXPECT_NEAR(e.nearest.distance, 0, 1e-9) << c.name;
        // A second estimate needs a new Initialize.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        // The tables went with the first estimate, so this one must fail and name the file it
        // lacks instead of returning the old result as new.
        const platform::Status again = estimate(dir.path(), c.observed, c.measure, e);
        EXPECT_FALSE(again.ok);
        EXPECT_TRUE(again.message.contains(QStringLiteral("crop.txt")));
    }
}

// Only the LAI cell may be empty. Without the cosine flag an empty LAI selects the four-term
// measure; with it the measure stays cosine and LAI counts as 0.
TEST(PrisalSearch, CellChecksChooseTheMeasure)
{
    Observed o{};
    Measure m{};
    auto cells = [](const char *a, const char *mat, const char *y, const char *b, const char *l) {
        return ObservedCells{QString::fromLatin1(a), QString::fromLatin1(mat),
                             QString::fromLatin1(y), QString::fromLatin1(b),
                             QString::fromLatin1(l)};
    };
    EXPECT_EQ(checkCells(cells("77", "123", "3.150", "7.900", "2.4"), false, o, m), CellCheck::Ok);
    EXPECT_EQ(m, Measure::Euclidean5);
    EXPECT_EQ(o[4], 2.4);
    EXPECT_EQ(checkCells(cells("77", "123", "3.150", "7.900", ""), false, o, m), CellCheck::Ok);
    EXPECT_EQ(m, Measure::Euclidean4);
    EXPECT_EQ(checkCells(cells("77", "123", "3.150", "7.900", ""), true, o, m), CellCheck::Ok);
    EXPECT_EQ(m, Measure::Cosine);
    EXPECT_EQ(o[4], 0);
    // A zero yield or biomass counts as no data, with the flag set as well as without it, and so
    // does an empty anthesis cell. Text that is not a number gets its own answer, so the two can
    // be told apart.
    EXPECT_EQ(checkCells(cells("77", "123", "0.000", "7.900", "2"), true, o, m), CellCheck::NoData);
    EXPECT_EQ(checkCells(cells("77", "123", "3", "0.000", "2"), false, o, m), CellCheck::NoData);
    EXPECT_EQ(checkCells(cells("", "123", "3", "7", "2"), false, o, m), CellCheck::NoData);
    EXPECT_EQ(checkCells(cells("7x", "123", "3", "7", "2"), false, o, m), CellCheck::NotANumber);
}

TEST(PrisalSearch, DemoTreatmentMatchesAnIndependentArgmin)
{
    testsupport::TempSuite suite{"Maize/DEMO2601.MZA", "Maize/DEMO2601.MZX", "Maize/DEMO2602.MZX"};
    // The lambda keeps the notices local and lets the list be const; the test looks only at what
    // was listed.
    const std::vector<ListedExperiment> listed = [&] {
        platform::Notices problems;
        return listExperiments(suite.file(QStringLiteral("Maize")), QStringLiteral("*.MZX"),
                               problems);
    }();
    ASSERT_FALSE(listed.empty());
    ASSERT_TRUE(listed[0].path.endsWith(QStringLiteral("DEMO2601.MZX")));
    const ObservedRead read = readObserved(listed[0].path, listed[0].treatments[0]);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.cells.anthesis, QStringLiteral("77"));
    EXPECT_EQ(read.cells.maturity, QStringLiteral("123"));
    EXPECT_EQ(read.cells.yield, QStringLiteral("3.150"));
    EXPECT_EQ(read.cells.biomass, QStringLiteral("7.900"));
    EXPECT_EQ(read.cells.lai, QStringLiteral("2.4"));

    QTemporaryDir dir;
    ASSERT_TRUE(initializeTables(dir.path()).ok);
    // The script searches the same outcome table on its own, with the cell texts checked above as
    // its arguments. It needs python3 on the path; if it cannot start, the wait returns false and
    // the test stops there.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(CALIB_SOURCE "/tests/nearest_argmin.py"),
                  workFiles(dir.path()).crop, QStringLiteral("77"), QStringLiteral("123"),
                  QStringLiteral("3.150"), QStringLiteral("7.900"), QStringLiteral("2.4")});
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line is expected for each measure, in the order of the measures array below. The check
    // also guards the indexing of lines in the loop.
    ASSERT_EQ(lines.size(), 3);
    const Observed o{77, 123, 3.150, 7.900, 2.4};
    const Measure measures[] = {Measure::Euclidean5, Measure::Euclidean4, Measure::Cosine};
    for (int i = 0; i < 3; ++i) {
        Nearest n;
        // Unlike an estimate, this search leaves the outcome table in place, so all three measures
        // can use one set of work files.
        ASSERT_TRUE(nearestRow(workFiles(dir.path()).crop, o, measures[i], n).ok);
        // section with start 1 and no end takes everything after the first blank, so the row
        // number must be the last thing on the script's line.
        EXPECT_EQ(QString::number(n.row), lines[i].section(QLatin1Char(' '), 1))
            << lines[i].toStdString();
    }
}

// Dates are a two-digit year and a day of the year, or the day alone. A bare observed day takes
// the planting year, or the next one when it lies before the planting day: 96340 to 45 is 366 -
// 340 + 45 = 71, and 97340 to 45 is 70 because 1997 has 365 days. A bare 190 after 95120 stays in
// the same year and gives 70.
TEST(PrisalObserved, DaysAfterPlanting)
{
    const platform::ReferenceYearScope referenceYear(2026);
    struct Case {
        int planting, observed, dap;
    } cases[] = {
        {95120, 95190, 70}, {95120, 95250, 130}, {96340, 45, 71}, {96340, 110, 136},
        {97340, 45, 70},    {97340, 110, 135},   {340, 45, 71},   {95300, 96010, 75},
        {26120, 26197, 77}, {95120, 190, 70},
    };
    for (const Case &c : cases)
        EXPECT_EQ(daysAfterPlanting(c.planting, c.observed), c.dap)
            << c.planting << " " << c.observed;
}

TEST(PrisalObserved, RowsByTreatmentNumberAndRefusals)
{
    QTemporaryDir dir;
    // Treatments 1 and 2 point to different planting levels in the MP column, planted on 95120 and
    // 95300, so mixing up the levels changes every day count.
    const QByteArray experiment =
        "*TREATMENTS\r\n@N R O C TNAME.................... CU FL SA IC MP\r\n"
        " 1 1 0 0 First                     1  1  0  1  1\r\n"
        " 2 1 0 0 Second                    1  1  0  1  2\r\n"
        "*PLANTING DETAILS\r\n@P PDATE EDATE  PPOP\r\n 1 95120   -99     7\r\n"
        " 2 95300   -99     7\r\n";
    writeBytes(dir.filePath(QStringLiteral("SWAP0001.MZX")), experiment);
    writeBytes(dir.filePath(QStringLiteral("NO_LIST.MZX")), experiment);
    // Treatment 2 comes first; it has a year-crossing maturity; treatment 1 has no LAI.
    writeBytes(dir.filePath(QStringLiteral("SWAP0001.MZA")),
               "@TRNO  ADAT  MDAT  HWAM  CWAM  LAIX\r\n"
               "     2 95360 96010  5000 11000   3.1\r\n"
               "     1 95190 95250  4000  9000   -99\r\n");
    platform::Notices problems;
    const auto listed = listExperiments(dir.path(), QStringLiteral("*.MZX"), problems);
    ASSERT_EQ(listed.size(), 1u); // names with "_" are left out
    ASSERT_EQ(listed[0].treatments.size(), 2u);
    EXPECT_EQ(listed[0].treatments[1].plantingLevel, 2);

    // Treatment 1 is the second row of the A file, so it must be found by its number and not by
    // position. 95190 - 95120 gives 70, 95250 - 95120 gives 130, 4000 becomes 4.000, and the
    // missing value -99 leaves the LAI cell empty.
    ObservedRead r = readObserved(listed[0].path, listed[0].treatments[0]);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.cells.anthesis, QStringLiteral("70"));
    EXPECT_EQ(r.cells.maturity, QStringLiteral("130"));
    EXPECT_EQ(r.cells.yield, QStringLiteral("4.000"));
    EXPECT_TRUE(r.cells.lai.isEmpty());
    // Anthesis is 95360 - 95300 = 60. Maturity crosses the year: 365 - 300 + 10 = 75.
    r = readObserved(listed[0].path, listed[0].treatments[1]);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.cells.anthesis, QStringLiteral("60"));
    EXPECT_EQ(r.cells.maturity, QStringLiteral("75"));
    EXPECT_EQ(r.cells.lai, QStringLiteral("3.1"));
    EXPECT_EQ(r.observedLines.size(), 3u);
    // Both treatments from one read of the files: the same cells and listings.
    const std::vector<ObservedRead> both = readObserved(listed[0].path, listed[0].treatments);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].cells.anthesis, QStringLiteral("70"));
    EXPECT_EQ(both[0].cells.maturity, QStringLiteral("130"));
    EXPECT_EQ(both[0].cells.yield, QStringLiteral("4.000"));
    EXPECT_TRUE(both[0].cells.lai.isEmpty());
    EXPECT_EQ(both[1].cells.anthesis, QStringLiteral("60"));
    EXPECT_EQ(both[1].cells.lai, QStringLiteral("3.1"));
    for (const ObservedRead &each : both) {
        EXPECT_TRUE(each.error.isEmpty());
        EXPECT_EQ(each.experimentLines, r.experimentLines);
        EXPECT_EQ(each.observedLines, r.observedLines);
    }

    // No HWAM column, and a treatment the A file lacks.
    writeBytes(dir.filePath(QStringLiteral("SWAP0001.MZA")),
               "@TRNO  ADAT  MDAT  CWAM\r\n     1 95190 95250  9000\r\n");
    // One missing column refuses the whole read: the anthesis cell stays empty although ADAT has a
    // value.
    r = readObserved(listed[0].path, listed[0].treatments[0]);
    EXPECT_EQ(r.error, QStringLiteral("Wrong treatment number!\rFileA Does not Contain Such "
                                      "Treatment or no Such Measurement"));
    EXPECT_TRUE(r.cells.anthesis.isEmpty());
    r = readObserved(listed[0].path, listed[0].treatments[1]);
    EXPECT_FALSE(r.error.isEmpty());
    // Reading the whole list reports the error on each treatment's own entry, so a caller has to
    // look at every entry.
    for (const ObservedRead &each : readObserved(listed[0].path, listed[0].treatments))
        EXPECT_FALSE(each.error.isEmpty());
    // An anthesis before planting.
    writeBytes(dir.filePath(QStringLiteral("SWAP0001.MZA")),
               "@TRNO  ADAT  MDAT  HWAM  CWAM\r\n     1 95100 95250  4000  9000\r\n");
    // Day 95100 is 20 days before planting. It is refused with a message of its own instead of
    // giving a negative day count.
    r = readObserved(listed[0].path, listed[0].treatments[0]);
    EXPECT_EQ(r.error,
              QStringLiteral("Your FileA Does not Contain Anthesis Date or Other Measurements"));
}

TEST(PrisalSave, AppendedLineReadsBackAndDuplicatesLeaveTheFile)
{
    testsupport::TempSuite suite{"Genotype/MZSIM045.CUL"};
    // The demo's estimated-cultivar file, two cultivars.
    const QString cul = suite.file(QStringLiteral("Genotype/MZSIM045.CUL"));
    ASSERT_TRUE(QFileInfo::exists(cul));
    // The copy may arrive read-only, and the save has to append to it.
    QFile::setPermissions(cul, QFile::ReadOwner | QFile::WriteOwner);
    const QStringList coefficients{QStringLiteral("70.0"),  QStringLiteral("0.100"),
                                   QStringLiteral("800.0"), QStringLiteral("600.0"),
                                   QStringLiteral("20.00"), QStringLiteral("60.00")};
    platform::Status st;
    ASSERT_EQ(saveEstimatedCultivar(cul, QStringLiteral("KTZ123"), QStringLiteral("My estimate"),
                                    coefficients, st),
              SaveOutcome::Saved)
        << st.message.toStdString();
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(cul, lines).ok);
    // The line follows the header's columns: the id is padded to 6 characters and the name to 16,
    // the dot and the ecotype end under EXPNO and ECO#, and each coefficient is right-aligned in
    // 6. A shift by one column would spoil the fixed-width layout.
    EXPECT_EQ(lines.back(),
              "KTZ123 My estimate          . IB0001  70.0 0.100 800.0 600.0 20.00 60.00");
    const cultivarfile::CoefficientTable table = cultivarfile::readCoefficientTable(lines, {}, {});
    // The two cultivars of the demo file are still there and the new one comes last.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[2].id, QStringLiteral("KTZ123"));
    EXPECT_EQ(table.rows[2].ecotype, QStringLiteral("IB0001"));
    EXPECT_EQ(table.rows[2].values, coefficients);
    EXPECT_EQ(table.coefficients,
              (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P5"),
                           QStringLiteral("G2"), QStringLiteral("G3"), QStringLiteral("PHINT")}));

    // Taken after the first save, so the comparison below covers the four refused saves that
    // follow.
    const QByteArray before = readBytes(cul);
    // Ids are compared without regard to case. The next call does the same for the name: a new id
    // does not help when the name is already in the file.
    EXPECT_EQ(saveEstimatedCultivar(cul, QStringLiteral("ktz123"), QStringLiteral("Other"),
                                    coefficients, st),
              SaveOutcome::Duplicate);
    EXPECT_EQ(saveEstimatedCultivar(cul, QStringLiteral("NEW1"), QStringLiteral("MY ESTIMATE"),
                                    coefficients, st),
              SaveOutcome::Duplicate);
    // Eight characters do not fit the six-character id column, so the save is refused and the id
    // is not cut short. Empty coefficients are refused as well.
    EXPECT_EQ(saveEstimatedCultivar(cul, QStringLiteral("TOOLONG1"), QStringLiteral("x"),
                                    coefficients, st),
              SaveOutcome::Refused);
    EXPECT_EQ(saveEstimatedCultivar(cul, QStringLiteral("NEW1"), QStringLiteral("x"),
                                    QStringList(6, QString()), st),
              SaveOutcome::Refused);
    EXPECT_EQ(readBytes(cul), before);

    // A file without an ending on its last line gets one before the new line.
    writeBytes(cul, "@VAR#  VRNAME.......... EXPNO   ECO#    P1    P2    P5    G2    G3 PHINT");
    ASSERT_EQ(
        saveEstimatedCultivar(cul, QStringLiteral("A1"), QStringLiteral("B"), coefficients, st),
        SaveOutcome::Saved);
    // Without the added line ending the cultivar would run on behind PHINT in the header line. The
    // two-character id is followed by five blanks: four of padding and one separator.
    EXPECT_TRUE(readBytes(cul).contains("PHINT\r\nA1     B"));
    EXPECT_EQ(saveEstimatedCultivar(suite.file(QStringLiteral("Genotype/none.CUL")),
                                    QStringLiteral("A2"), QStringLiteral("B2"), coefficients, st),
              SaveOutcome::Refused);
    EXPECT_TRUE(st.message.startsWith(QStringLiteral("Inpath:")));
}
