// Every reader takes each value from its own columns: each value below fills its whole window,
// so a window one column off loses a character or takes one of the neighbour's.
#include "common/experiment_tables/tests/reader/reader_fixture.h"

using Rows = std::vector<QVariantList>;

// One hand-made file holds a single line of data for each kind of row, and each table is then
// queried for its one row. The at helper is given pairs of starting column, counted from 1, and
// text. Neighbouring values differ from each other, so a value that lands in the wrong field shows
// up as well as one that is cut short.
TEST_F(ReaderTest, ValuesThatFillTheirColumnsComeBackWhole)
{
    // The window of PAREA starts one column before its heading: 1234.5 fills columns 2 to 7, while
    // the heading stands in 3 to 7. The next value starts at 9, so a single blank parts the two.
    const std::string plot = "@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM";
    // The queries below mean nothing unless the file was read, hence the fatal check. In the
    // treatment line the level windows touch: 101 fills columns 36 to 38 and 102 fills 39 to 41,
    // so position alone parts them. Most headings here name just the first few columns, yet the
    // values far to their right, such as the planting name at column 111, are expected back too.
    // Lines of one section that carry the same level number, such as the two for level 3 of the
    // initial conditions, belong together.
    ASSERT_TRUE(
        read({kIdLine,
              "*GENERAL",
              plot,
              at({{2, "1234.5"},
                  {9, "12345"},
                  {15, "123.4"},
                  {21, "23456"},
                  {27, "30000"},
                  {33, "LAYAB"},
                  {39, "567.8"},
                  {45, "24680"},
                  {51, "987.6"},
                  {57, "Harvest by hand"}}),
              "*TREATMENTS",
              "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
              at({{1, "123"},
                  {4, "4"},
                  {6, "5"},
                  {8, "6"},
                  {10, "Title of 25 characters.."},
                  {36, "101"},
                  {39, "102"},
                  {42, "103"},
                  {45, "104"},
                  {48, "105"},
                  {51, "106"},
                  {54, "107"},
                  {57, "108"},
                  {60, "109"},
                  {63, "110"},
                  {66, "111"},
                  {69, "112"},
                  {72, "113"}}),
              "*CULTIVARS",
              "@C CR INGENO CNAME",
              at({{1, "  7"}, {4, "MZ"}, {7, "AB1234"}, {14, "Name of twenty-five chars"}}),
              "*INITIAL CONDITIONS",
              "@C   PCR ICDAT",
              at({{1, "  3"},
                  {4, "   MZ"},
                  {10, "81100"},
                  {16, "1.234"},
                  {22, "2.345"},
                  {28, "3.456"},
                  {34, "4.567"},
                  {40, "5.678"},
                  {46, "6.789"},
                  {52, "7.891"},
                  {58, "8.912"},
                  {64, "9.123"},
                  {70, "1.357"},
                  {76, "Initial name"}}),
              "@C  ICBL  SH2O  SNH4  SNO3",
              at({{1, "  3"}, {4, "123.5"}, {10, "0.875"}, {16, "123.4"}, {22, "234.5"}}),
              "*PLANTING DETAILS",
              "@P PDATE EDATE",
              at({{1, "  2"},
                  {4, "82061"},
                  {10, "82070"},
                  {16, "1.234"},
                  {22, "2.345"},
                  {28, "PLMEX"},
                  {34, "PLDSX"},
                  {40, "3.456"},
                  {46, "4.567"},
                  {52, "5.678"},
                  {58, "6.789"},
                  {64, "7.891"},
                  {70, "-9.12"},
                  {76, "9.123"},
                  {82, "1.357"},
                  {111, "Planting name"}}),
              "*IRRIGATION AND WATER MANAGEMENT",
              "@I  EFIR  IDEP",
              at({{1, "  4"},
                  {4, "0.875"},
                  {10, "1.234"},
                  {16, "2.345"},
                  {22, "3.456"},
                  {28, "GS001"},
                  {34, "IR010"},
                  {40, "4.567"},
                  {46, "Irrigation name"}}),
              "@I IDATE  IROP IRVAL",
              at({{1, "  4"}, {4, "82100"}, {10, "IR004"}, {16, "123.4"}, {22, "234.5"}}),
              "*FERTILIZERS (INORGANIC)",
              "@F FDATE  FMCD",
              at({{1, "  5"},
                  {4, "82101"},
                  {10, "FE001"},
                  {16, "AP002"},
                  {22, "1.234"},
                  {28, "2.345"},
                  {34, "3.456"},
                  {40, "4.567"},
                  {46, "5.678"},
                  {52, "6.789"},
                  {58, "FOCDX"},
                  {64, "Fertilizer name"}}),
              "*RESIDUES AND ORGANIC FERTILIZER",
              "@R RDATE  RCOD",
              at({{1, "  6"},
                  {4, "82102"},
                  {10, "RE001"},
                  {16, "1.234"},
                  {22, "2.345"},
                  {28, "3.456"},
                  {34, "4.567"},
                  {40, "5.678"},
                  {46, "6.789"},
                  {52, "AP003"},
                  {58, "Residue name"}}),
              "*CHEMICALS",
              "@C CDATE CHCOD",
              at({{1, "  7"},
                  {4, "82103"},
                  {10, "CH001"},
                  {16, "1.234"},
                  {22, "AP004"},
                  {28, "2.345"},
                  {34, "CHTXX"},
                  {40, "Chemical name"}}),
              "*TILLAGE AND ROTATIONS",
              "@T TDATE TIMPL",
              at({{1, "  8"}, {4, "82104"}, {10, "TI001"}, {16, "1.234"}, {22, "Tillage name"}}),
              "*ENVIRONMENT MODIFICATIONS",
              "@E ODATE EDAY",
              at({{1, "  9"},
                  {4, "82105"},
                  {10, "A1.25"},
                  {16, "S2.25"},
                  {22, "R3.25"},
                  {28, "M4.25"},
                  {34, "A5.25"},
                  {40, "S6.25"},
                  {46, "R7.25"},
                  {52, "M8.25"},
                  {58, "Environment name"}}),
              "*HARVEST DETAILS",
              "@H HDATE  HSTG",
              at({{1, " 10"},
                  {4, "82106"},
                  {10, "GS012"},
                  {16, "HCOMX"},
                  {22, "HSIZX"},
                  {28, "12.34"},
                  {34, "56.78"},
                  {40, "Harvest name"}})})
            .ok);
    // Every value reads; the one report is of the levels the treatment names and this file,
    // of a few sections only, does not give.
    ASSERT_EQ(messages.notices.size(), 1u) << texts().front().toStdString();
    // The treatment names levels 101 to 113, while the sections of this file define levels from 2
    // to 10, so none of the thirteen is found. The count checked above requires one notice for the
    // lot rather than one for each level.
    EXPECT_TRUE(texts()[0].contains(QStringLiteral("The treatments name levels the file does not "
                                                   "give")))
        << texts()[0].toStdString();

    // The query text also serves as the label of a failure. The expected rows are the whole
    // result, so an extra row fails the case just as a wrong value does.
    struct Case {
        const char *sql;
        Rows expected;
    };
    // Numbers compare at the single precision the tables keep.
    const auto s = [](double v) { return QVariant(static_cast<double>(static_cast<float>(v))); };
    // Whole numbers, dates and codes are expected as they stand, and decimals go through s. The
    // environment values are the exception: quarters such as 1.25 are exact in binary, so rounding
    // would not change them. Each of those windows gives two fields, A1.25 becoming the letter A
    // and the number 1.25. Names written on an application line are looked for in a table of their
    // own, as with FerLevelNames. No query needs an order, since each table holds one row.
    const std::vector<Case> cases = {
        {"SELECT PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO, HLEN, HARM FROM PlotInfo",
         {{s(1234.5), 12345, s(123.4), 23456, 30000, "LAYAB", s(567.8), 24680, s(987.6),
           "Harvest by hand"}}},
        {"SELECT TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, LNCU, LNFLD, LNSA, LNIC, LNPLT, LNIR, "
         "LNFER, LNRES, LNCHE, LNTIL, LNENV, LNHAR, LNSIM FROM Treatments",
         {{123, 4, 5, 6, "Title of 25 characters..", 101, 102, 103, 104, 105, 106, 107, 108, 109,
           110, 111, 112, 113}}},
        {"SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars",
         {{7, "MZ", "AB1234", "Name of twenty-five chars"}}},
        {"SELECT LNIC, PRCROP, IDAYIC, WRESR, WRESND, EFINOC, EFNFIX, ICWD, ICRES, ICREN, ICREP, "
         "ICRIP, ICRID, trim(ICNAME) FROM InitialConditions",
         {{3, "MZ", "81100", s(1.234), s(2.345), s(3.456), s(4.567), s(5.678), s(6.789), s(7.891),
           s(8.912), s(9.123), s(1.357), "Initial name"}}},
        {"SELECT LNIC, DLAYRI, SWINIT, INH4, INO3 FROM ICLayers",
         {{3, s(123.5), s(0.875), s(123.4), s(234.5)}}},
        {"SELECT LNPLT, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, PLDS, ROWSPC, AZIR, SDEPTH, SDWTPL, "
         "SDAGE, ATEMP, PLPH, SPRLAP, PLNAME FROM Planting",
         {{2, "82061", "82070", s(1.234), s(2.345), "PLMEX", "PLDSX", s(3.456), s(4.567), s(5.678),
           s(6.789), s(7.891), s(-9.12), s(9.123), s(1.357), "Planting name"}}},
        {"SELECT LNIR, EFFIRX, DSOILX, THETCX, IEPTX, IOFFX, IAMEX, AIRAMX, IRNAME FROM Irrigation",
         {{4, s(0.875), s(1.234), s(2.345), s(3.456), "GS001", "IR010", s(4.567),
           "Irrigation name"}}},
        {"SELECT LNIR, IDLAPL, IRRCOD, AMT, IIRV FROM IrrigApplications",
         {{4, "82100", "IR004", s(123.4), s(234.5)}}},
        {"SELECT LNFER, FDAY, IFTYPE, FERCOD, DFERT, ANFER, APFER, AKFER, ACFER, AOFER, FOCOD "
         "FROM Fertilization",
         {{5, "82101", "FE001", "AP002", s(1.234), s(2.345), s(3.456), s(4.567), s(5.678), s(6.789),
           "FOCDX"}}},
        {"SELECT LNFER, FERNAME FROM FerLevelNames", {{5, "Fertilizer name"}}},
        {"SELECT LNRES, RESDAY, RESCOD, RESIDUE, RESN, RESP, RESK, RINP, DEPRES, RMET FROM "
         "Residue",
         {{6, "82102", "RE001", s(1.234), s(2.345), s(3.456), s(4.567), s(5.678), s(6.789),
           "AP003"}}},
        {"SELECT LNRES, RENAME FROM ResLevelNames", {{6, "Residue name"}}},
        {"SELECT LNCHE, CDATE, CHCOD, CHAMT, CHMET, CHDEP, CHT FROM Chemicals",
         {{7, "82103", "CH001", s(1.234), "AP004", s(2.345), "CHTXX"}}},
        {"SELECT LNCHE, CHNAME FROM ChemLevelNames", {{7, "Chemical name"}}},
        {"SELECT LNTIL, TDATE, TIMPL, TDEP FROM Tillage", {{8, "82104", "TI001", s(1.234)}}},
        {"SELECT LNTIL, TNAME FROM TillLevelNames", {{8, "Tillage name"}}},
        {"SELECT LNENV, WMDATE, DAYFAC, DAYADJ, RADFAC, RADADJ, TXFAC, TXADJ, TMFAC, TMADJ, "
         "PRCFAC, PRCADJ, CO2FAC, CO2ADJ, DPTFAC, DPTADJ, WNDFAC, WNDADJ FROM EnvironMod",
         {{9, "82105", "A", 1.25, "S", 2.25, "R", 3.25, "M", 4.25, "A", 5.25, "S", 6.25, "R", 7.25,
           "M", 8.25}}},
        {"SELECT LNENV, ENVNAME FROM EnvLevelNames", {{9, "Environment name"}}},
        {"SELECT LNHAR, HDATE, HSTG, HCOM, HSIZ, HPC, HBPC FROM Harvest",
         {{10, "82106", "GS012", "HCOMX", "HSIZX", s(12.34), s(56.78)}}},
        {"SELECT LNHAR, HNAME FROM HarLevelNames", {{10, "Harvest name"}}},
    };
    // The check inside the loop is not fatal, so one run reports every table whose columns are
    // off.
    for (const Case &c : cases) {
        // The result is kept in a variable that can be changed, because its numbers are rounded in
        // place before the comparison.
        Rows got = rows(QString::fromLatin1(c.sql));
        // Only floating-point values are rounded. Level numbers and texts stay untouched, so a
        // date that came back as a number would not be hidden by this step. Rounding twice does no
        // harm: a value already at single precision stays the same, and both sides meet at, for
        // example, about 123.400002 for 123.4.
        for (QVariantList &row : got)
            for (QVariant &v : row)
                if (v.metaType().id() == QMetaType::Double)
                    v = s(v.toDouble());
        EXPECT_EQ(got, ReaderTest::normalised(c.expected)) << c.sql;
    }
}

// The soil analysis has two kinds of line, told apart by the heading above them: columns 10 to 14
// hold the code SA001 under the first heading and the number 1.234 under the second. Level 11
// stands on both lines and ties the layer to its analysis.
TEST_F(ReaderTest, SoilAnalysisValuesThatFillTheirColumnsComeBackWhole)
{
    // The level is right-aligned in a window of three characters, so " 11" has to come back as the
    // number 11.
    ASSERT_TRUE(read({kIdLine, "*SOIL ANALYSIS", "@A SADAT  SMHB  SMPX  SMKE  SANAME",
                      at({{1, " 11"},
                          {4, "82010"},
                          {10, "SA001"},
                          {16, "SA002"},
                          {22, "SA003"},
                          {28, "Analysis name"}}),
                      "@A  SABL  SADM  SAOC  SANI SAPHW SAPHB  SAPX  SAKE  SASC",
                      at({{1, " 11"},
                          {4, "123.5"},
                          {10, "1.234"},
                          {16, "12.34"},
                          {22, "23.45"},
                          {28, "6.789"},
                          {34, "7.891"},
                          {40, "123.4"},
                          {46, "234.5"},
                          {52, "99.25"}})})
                    .ok);
    // This file has no treatments, so nothing names a level that could be missing, and unlike in
    // the test above no notice at all is expected.
    EXPECT_TRUE(messages.notices.empty());
    // The date and the three method codes are expected as texts, so 82010 is compared as the
    // characters that were written, not as a number.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT LNSA, SADAT, SMHB, SMPX, SMKE, SANAME FROM SoilAnalysis")),
        normalised(Rows{{11, "82010", "SA001", "SA002", "SA003", "Analysis name"}}));
    // The columns are listed in the order of the expected values further down. The two lists are
    // matched by position, so a change to one needs the same change to the other.
    Rows layers = rows(QStringLiteral(
        "SELECT LNSA, SABL, SADM, SAOC, SANI, SAPHW, SAPHB, SAPX, SAKE, SASC FROM SoilLayers"));
    // Every column of this table is a number here, so all of them are converted without a look at
    // their type, the level included. A null would turn into 0 in this step; none of the expected
    // values is 0, so a lost value still fails.
    for (QVariantList &row : layers)
        for (QVariant &v : row)
            v = static_cast<double>(static_cast<float>(v.toDouble()));
    // The expected side needs the same rounding as the rows above. Without it 1.234 at double
    // precision would differ from the same number after its pass through a float.
    const auto s = [](double v) { return QVariant(static_cast<double>(static_cast<float>(v))); };
    // The level is written s(11) because the loop above turned it into a floating-point number as
    // well. Both sides then hold nothing but doubles and can be compared directly.
    EXPECT_EQ(layers, (Rows{{s(11), s(123.5), s(1.234), s(12.34), s(23.45), s(6.789), s(7.891),
                             s(123.4), s(234.5), s(99.25)}}));
}
