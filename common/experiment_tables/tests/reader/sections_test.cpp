// What each section reader stores, and what it reports, for the cases that matter.
#include "common/experiment_tables/tests/reader/reader_fixture.h"

using Rows = std::vector<QVariantList>;

// Each string given to read is one line of the file, counted from 1 with the id line first, and
// the line numbers expected below rest on that. Adding or removing a line in the list shifts the 4
// in the first message and the 14 of the last notice.
TEST_F(ReaderTest, GeneralSection)
{
    // The tail " word end." has 10 characters, so 190 + 10 gives exactly the 200 that are allowed.
    // The X appended below makes it one too long.
    const std::string people201 = std::string(190, 'p') + " word end."; // 200 + 1
    ASSERT_EQ(people201.size(), 200u);
    const std::string longPeople = people201 + "X"; // the cut falls inside "end.X"
    // An address of two lines (a box of several lines) keeps both.
    ASSERT_TRUE(read({kIdLine,
                      "*GENERAL",
                      "@PEOPLE",
                      longPeople,
                      "@ADDRESS",
                      "Main street 1",
                      "Town",
                      "@SITE  ",
                      "not a site: header had blanks",
                      "@SITE",
                      std::string(76, 's'),
                      "@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM.........",
                      "   12.2     4   -99   -99   -99   -99   -99   -99   -99   -99",
                      "    -99 40000   2.5   -99   -99    RB   -99   -99   -99  HAND",
                      "@NOTES",
                      "first  note\tline ",
                      "",
                      "A",
                      "second    line",
                      "!general comment"})
                    .ok);
    // The cut goes back to the last blank within the first 200 characters and keeps that blank:
    // 190 + 6 = 196 characters remain. A word is dropped whole rather than split.
    EXPECT_EQ(state.general.People, QString::fromStdString(std::string(190, 'p') + " word "));
    // The header with trailing blanks is not taken as a site header, yet it still ends the
    // address: neither it nor the line after it is joined to the two lines here.
    EXPECT_EQ(state.general.Address, QStringLiteral("Main street 1\nTown"));
    EXPECT_EQ(state.general.Site, QString()); // 76 characters without a blank in the first 75
    // The same texts are checked in the table as well as in the state, because the reader fills
    // both and the two must agree after a cut.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT People, Address, Site FROM GeneralInfo")),
        (ReaderTest::normalised(Rows{{state.general.People, state.general.Address, QString()}})));
    // Each data line gives one row, and -99 is stored as a missing value. The second line keeps
    // its 2.5, RB and HAND although its plot number is refused, so one bad field does not cost the
    // row.
    EXPECT_EQ(rows(QStringLiteral("SELECT PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO, HLEN, "
                                  "HARM FROM PlotInfo ORDER BY rowid")),
              (ReaderTest::normalised(Rows{{12.2, 4, N, N, N, N, N, N, N, N},
                                           {N, N, 2.5, N, N, "RB", N, N, N, "HAND"}})));
    // Notes keep their line breaks, empty lines and lines of one character included, and their
    // blanks; a control character becomes a blank.
    EXPECT_EQ(state.ExperimentNotes,
              QStringLiteral("first  note line \r\n\r\nA\r\nsecond    line"));
    // Each comment is stored with a line break in front and without its exclamation mark, so even
    // the first one starts with a break. The comment line stands among the notes but does not
    // become part of them.
    EXPECT_EQ(state.comments[expfile::CommentSection::General],
              QStringLiteral("\r\ngeneral comment"));
    const auto t = texts();
    // The size is asserted, not just expected, because the lines below index up to t[2] and would
    // run past the end of a shorter list.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], QStringLiteral("Line #4 'ppppppppppppppp...' in @PEOPLE\n\r exceeded maximum "
                                   "allowable length of 200 charaters. Some information will be "
                                   "lost."));
    EXPECT_TRUE(t[1].contains(QStringLiteral("maximum allowable length of 75 charaters")));
    // A plot number too large for its field empties that field only.
    EXPECT_TRUE(t[2].contains(QStringLiteral("PRNO 40000")));
    EXPECT_TRUE(t[2].endsWith(QStringLiteral(" in GeneralRead/frmMain.")));
    EXPECT_EQ(messages.notices[2].where.line, 14);
}

TEST_F(ReaderTest, ACutTextOfSeveralLinesEndsInALineTheReaderReads)
{
    // The address's lines joined pass 200 characters, and the last blank within them stands
    // right after the line feed (or after one character of the last line): that line would be
    // written and passed over by the next read, so it goes at once.
    const std::string first(195, 'a');
    // With the first text the joined address is 195 + 1 line feed + 1 + 20 = 217 characters, with
    // its last usable blank at 197. With the second it is 218 long and the blank is at 198.
    // Cutting there would leave a last line of a lone blank, or of x and a blank. Both cases must
    // end as the first line alone, without the line feed.
    for (const std::string &second :
         {std::string(" ") + std::string(20, 'b'), std::string("x ") + std::string(20, 'b')}) {
        ASSERT_TRUE(read({kIdLine, "*GENERAL", "@ADDRESS", first, second}).ok) << second;
        EXPECT_EQ(state.general.Address, QString::fromStdString(first)) << second;
    }
    // A first line alone that the cut leaves with one character is left out as a whole.
    ASSERT_TRUE(read({kIdLine, "*GENERAL", "@PEOPLE", "y " + std::string(200, 'c')}).ok);
    // The text is 202 characters long and its one blank is the second character, so the cut would
    // leave just y and a blank. Qt treats a null and an empty string as equal here, so this check
    // does not tell them apart.
    EXPECT_EQ(state.general.People, QString());
}

// Site and plot headers are obeyed even before any section line, while a people header in the same
// place is passed over together with its text.
TEST_F(ReaderTest, SiteAndPlotOutsideAGeneralSection)
{
    ASSERT_TRUE(read({kIdLine, "@PEOPLE", "skipped people", "@SITE", "First site", "Last site",
                      "@ PAREA  PRNO", "    1.5     2", "*TREATMENTS"})
                    .ok);
    // Two lines under one site header are not joined as address lines are; the later one replaces
    // the earlier.
    EXPECT_EQ(state.general.Site, QStringLiteral("Last site"));
    EXPECT_EQ(state.general.People, QStringLiteral("-99")); // kept from before the read
    EXPECT_EQ(rows(QStringLiteral("SELECT PAREA, PRNO FROM PlotInfo")),
              (ReaderTest::normalised(Rows{{1.5, 2}})));
}

TEST_F(ReaderTest, Treatments)
{
    // Under this header CU starts at column 36, FL at 39 and SA at 42. The messages below name the
    // column where the refused text itself begins, which can be one less when a value fills the
    // full width of three.
    const std::string header =
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM";
    ASSERT_TRUE(
        read({kIdLine, "*TREATMENTS", header,
              " 1 1 0 0 Rainfed                    1  1  0  1  1  0  1  0  0  0  0  0  1",
              " 2 1 0 0 Title only", at({{1, " 3 1 0 0"}, {36, "-99"}, {39, "  x"}, {42, "  2"}}),
              " 3 1 0 0 Same key again             1  1", " 4 1 0 0 After the duplicate        2",
              // The writer's own fields: "-99" fills CU's three columns, the levels stand
              // side by side ("  1-99": FL 1, SA -99).
              " 5 1 0 0 Missing levels           -99  1-99  3"})
            .ok);
    // A level of 0 is stored as missing, while a rotation option of 0 stays 0. Treatment 2 has no
    // row because its line was cut short. Of the two lines for treatment 3 the first wins,
    // although its name is empty and the later line has one.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, LNCU, LNFLD, LNSA, "
                            "LNIC, LNPLT, LNIR, LNFER, LNRES, LNSIM FROM Treatments ORDER BY "
                            "TRTNO")),
        (ReaderTest::normalised(Rows{{1, 1, 0, 0, "Rainfed", 1, 1, N, 1, 1, N, 1, N, 1},
                                     {3, 1, 0, 0, N, N, N, 2, N, N, N, N, N, N},
                                     {4, 1, 0, 0, "After the duplicate", 2, N, N, N, N, N, N, N, N},
                                     {5, 1, 0, 0, "Missing levels", N, 1, N, 3, N, N, N, N, N}})));
    QStringList said;
    for (const QString &t : texts())
        said << t;
    // A line cut inside its name is no treatment of no levels: it is not read, and said.
    EXPECT_TRUE(said.contains("The line ends inside its TNAME field; it was cut short and is not "
                              "read in TreatmentRead."))
        << said.join('\n').toStdString();
    // "-99" is read whole, named with its column, and gives no level.
    for (const char *minus : {"CU (column 36): \"-99\" is no level; the treatment is left "
                              "without it in TreatmentRead.",
                              "CU (column 35): \"-99\" is no level; the treatment is left "
                              "without it in TreatmentRead.",
                              "SA (column 41): \"-99\" is no level; the treatment is left "
                              "without it in TreatmentRead."})
        EXPECT_TRUE(said.contains(minus)) << minus << "\n" << said.join('\n').toStdString();
    // A line is added once per matching notice, so one that has two refused levels appears twice.
    // The order is that of the notices.
    QList<int> lines;
    for (const platform::Notice &n : messages.notices)
        if (n.text.contains("is no level") || n.text.contains("TNAME field"))
            lines << n.where.line;
    EXPECT_EQ(lines, (QList<int>{5, 6, 9, 9}));
    // The level "x" is no level: left empty, and said so with its line and column.
    EXPECT_TRUE(said.contains(path + QStringLiteral(":\nline 6, column 39 (FL): \"x\" is not a "
                                                    "number; the value is left missing.")))
        << said.join('\n').toStdString();
    // The treatment given twice, at its line.
    EXPECT_TRUE(std::any_of(messages.notices.begin(), messages.notices.end(),
                            [](const platform::Notice &n) {
                                return n.where.line == 7 && n.text.contains("given twice");
                            }));
    // The levels no section of this file gives.
    EXPECT_TRUE(said.last().contains(QStringLiteral("(cultivars level 1, 2; fields level 1;")))
        << said.last().toStdString();
}

TEST_F(ReaderTest, CultivarsAndPlanting)
{
    // The lines of levels 3 and 4 differ just in length: the first ends before the INGENO field,
    // the second reaches into it with blanks. The last planting line has no level number at all.
    ASSERT_TRUE(read({kIdLine, "*CULTIVARS", "@C CR INGENO CNAME", " 1 MZ AB0001 EARLY WHITE",
                      " 2 MZ AB0002 FIRST", " 2 MZ AB0003 SECOND", " 3 SB ", " 4 SB       ",
                      " 5 MZ IB0005                 LATE NAME", "*PLANTING DETAILS",
                      "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  "
                      "PLPH  SPRL",
                      " 1 82061   -99   7.2   7.2     S     R    61     0     7   -99   -99   -99  "
                      " -99   -99",
                      "! planting comment",
                      " 2  2061  2061     0    -5     S     R    61     0     7   -99   -99    -5",
                      " 1 82062", "   82063"})
                    .ok);
    // A field the line does not reach is stored as missing, one filled with blanks as an empty
    // text, as VARNO of levels 3 and 4 shows. Level 2 keeps its first cultivar. A name far to the
    // right of its column, as in level 5, is not picked up.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars ORDER BY LNCU")),
              (ReaderTest::normalised(Rows{{1, "MZ", "AB0001", "EARLY WHITE"},
                                           {2, "MZ", "AB0002", "FIRST"},
                                           {3, "SB", N, N},
                                           {4, "SB", "", N},
                                           {5, "MZ", "IB0005", N}})));
    // A blank level is stored as 0. The planting date 2061 is padded to 02061, but the emergence
    // date beside it stays 2061. A population of 0 is kept and one of -5 becomes missing, whereas
    // -5 is a valid temperature and stays. The second line for level 1, with 82062, leaves no row.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNPLT, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, PLDS, ROWSPC, "
                                  "AZIR, SDEPTH, SDWTPL, SDAGE, ATEMP, PLPH, SPRLAP, PLNAME FROM "
                                  "Planting ORDER BY LNPLT")),
              (ReaderTest::normalised(
                  Rows{{0, "82063", N, N, N, N, N, N, N, N, N, N, N, N, N, N},
                       {1, "82061", N, 7.2, 7.2, "S", "R", 61, 0, 7, N, N, N, N, N, N},
                       {2, "02061", "2061", 0, N, "S", "R", 61, 0, 7, N, N, -5, N, N, N}})));
    // The blank after the exclamation mark belongs to the comment and is kept.
    EXPECT_EQ(state.comments[expfile::CommentSection::Planting],
              QStringLiteral("\r\n planting comment"));
    EXPECT_EQ(texts(),
              (std::vector<QString>{
                  QStringLiteral("Duplicate levels in 'Cultivars'. Level 2 is read only once."),
                  QStringLiteral("duplicate levels in 'Planting'. Level 1 is read only once.")}));
    // The same kind of repeat is graded differently by the two readers: a warning for cultivars, a
    // critical notice titled Error for planting.
    EXPECT_EQ(messages.notices[0].severity, platform::Severity::Warning);
    EXPECT_EQ(messages.notices[1].severity, platform::Severity::Critical);
    EXPECT_EQ(messages.notices[1].title, QStringLiteral("Error"));
}

// Two levels may not share an identifier: the first keeps it and the later one gets a new one.
// Four final digits are counted up with their leading zeros kept, so 0099 becomes 0100. A short
// number is padded, 12 giving 0013, and a text without a number, such as FIELD, is replaced by
// XXXX0001.
TEST_F(ReaderTest, FieldIdentifierRenumbering)
{
    struct Case {
        const char *taken; // identifiers stored before the duplicate
        const char *duplicate;
        const char *expected;
    } cases[] = {
        {"ABCD0001", "ABCD0001", "ABCD0002"},
        {"ABCD7801", "ABCD7801", "ABCD7802"},
        {"ABCD0099", "ABCD0099", "ABCD0100"},
        {"FIELD", "FIELD", "XXXX0001"},
        {"12", "12", "0013"},
    };
    for (const Case &c : cases) {
        // Messages and table are emptied for each case, so that what is compared below comes from
        // this case alone and an identifier of an earlier case cannot count as taken.
        messages.notices.clear();
        ASSERT_TRUE(platform::db::exec(db, QStringLiteral("DELETE FROM Fields")).ok);
        // Each pair gives a column, counted from 1, and the text to place there: the level at 1,
        // the identifier at 4 and the next field at 13.
        const std::string first = at({{1, " 1 "}, {4, c.taken}, {13, "ABCD"}});
        const std::string second = at({{1, " 2 "}, {4, c.duplicate}, {13, "EFGH"}});
        ASSERT_TRUE(read({kIdLine, "*FIELDS", "@L ID_FIELD", first, second}).ok);
        EXPECT_EQ(rows(QStringLiteral("SELECT LNFLD, FLDNAM FROM Fields ORDER BY LNFLD")),
                  (ReaderTest::normalised(Rows{{1, c.taken}, {2, c.expected}})))
            << c.duplicate;
        EXPECT_EQ(
            texts(),
            (std::vector<QString>{
                QStringLiteral("Duplicate data in 'Fields'. The data in level 2 will be read as "
                               "'2   %1 .......'")
                    .arg(QString::fromLatin1(c.expected))}));
    }
}

// A renumbered identifier passes over every one the table holds in any letter case, as the
// identifiers' comparison ignores it: ABCD0002 is taken by abcd0002, ABCD0003 by Abcd0003.
TEST_F(ReaderTest, FieldIdentifierRenumberingIgnoresCase)
{
    const std::string lines[] = {
        at({{1, " 1 "}, {4, "ABCD0001"}, {13, "ABCD"}}),
        at({{1, " 2 "}, {4, "abcd0002"}, {13, "ABCD"}}),
        at({{1, " 3 "}, {4, "Abcd0003"}, {13, "ABCD"}}),
        at({{1, " 4 "}, {4, "ABCD0001"}, {13, "EFGH"}}),
    };
    ASSERT_TRUE(
        read({kIdLine, "*FIELDS", "@L ID_FIELD", lines[0], lines[1], lines[2], lines[3]}).ok);
    // Level 4 tries 0002 and 0003, finds both taken in other letter case, and ends at 0004. The
    // identifiers already stored keep the case in which they were written.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNFLD, FLDNAM FROM Fields ORDER BY LNFLD")),
              (ReaderTest::normalised(
                  Rows{{1, "ABCD0001"}, {2, "abcd0002"}, {3, "Abcd0003"}, {4, "ABCD0004"}})));
    // One message for level 4 shows that levels 2 and 3 were not themselves treated as repeats.
    EXPECT_EQ(texts(), (std::vector<QString>{QStringLiteral(
                           "Duplicate data in 'Fields'. The data in level 4 will be read as "
                           "'4   ABCD0004 .......'")}));
}

// A field level is spread over two groups of lines, each under its own header. The first group
// creates the rows and the second completes them by level, so a level renumbered in the first
// group has to be followed into the second.
TEST_F(ReaderTest, FieldsBothLines)
{
    const std::string first1 = " 1 ABCD0001 ABCD         0     0 DR000     0     0 00000 S    "
                               "12000  ABCD010001 North field";
    // This line repeats both the level and the identifier of the one before. It is stored as level
    // 2 with ABCD0002.
    const std::string first2 = at({{1, " 1 "},
                                   {4, "ABCD0001"},
                                   {13, "-99"},
                                   {22, "  2.5"},
                                   {28, "  -99"},
                                   {57, "SILCL"},
                                   {62, "   180"},
                                   {77, "-99"},
                                   {81, "-99"}});
    const std::string blank1 = " 3          WXYZ";
    const std::string blank2 = " 4          WXYZ";
    // The second header starts the group of second lines. Its two lines for level 1 belong, in
    // order, to the two first lines for level 1. Level 9 has no first line, and no row is made for
    // it.
    ASSERT_TRUE(
        read({kIdLine, "*FIELDS", "!before header", "@L ID_FIELD WSTA....  FLSA", first1,
              "!between", first2, blank1, blank2, "@L ...........XCRD ...........YCRD .....ELEV",
              " 1          -97.41           35.23        10                 1   -99   -99   -99 "
              "FH101     5",
              // Values that fill the writer's columns keep their first character.
              at({{1, " 1"}, {16, "-99"}, {30, "-12.5"}, {36, "-1234.567"}, {61, "-1"}}), "!after",
              " 9            1.0"})
            .ok);
    // Blank identifiers are filled in: level 3 gets XXXXX000 and level 4 gets XXXX0001. A -99 is
    // missing for the soil number but is kept as text in the field name. The depth 12000 is left
    // empty while the rest of its row is stored.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT LNFLD, FLDNAM, WSTA, SLOPE, FLOB, DFDRN, FLDD, SFDRN, FLST, "
                            "SLTX, SLDP, SLNO, FLNAME FROM Fields ORDER BY LNFLD")),
        (ReaderTest::normalised(Rows{{1, "ABCD0001", "ABCD    ", 0, 0, "DR000", 0, 0, "00000", "S",
                                      N, "ABCD010001", "North field"},
                                     {2, "ABCD0002", N, 2.5, N, N, N, N, N, "SILCL", 180, N, "-99"},
                                     {3, "XXXXX000", "WXYZ", N, N, N, N, N, N, N, N, N, N},
                                     {4, "XXXX0001", "WXYZ", N, N, N, N, N, N, N, N, N, N}})));
    // The renumbered level's second line fills its own row, not the first level's.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNFLD, XCRD, YCRD, ELEV, AREA, FLHST, FHDUR FROM Fields "
                                  "WHERE LNFLD <= 2 ORDER BY LNFLD")),
              (ReaderTest::normalised(
                  Rows{{1, -97.41, 35.23, 10, 1, "FH101", 5}, {2, N, -12.5, -1234.567, N, N, N}})));
    // Comments are gathered in file order wherever they stand in the section: before the header,
    // between the level lines or after the second group.
    EXPECT_EQ(state.comments[expfile::CommentSection::Fields],
              QStringLiteral("\r\nbefore header\r\nbetween\r\nafter"));
    const auto t = texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], QStringLiteral("The soil depth 12000 is outside 0 to 9999, so SLDP is left "
                                   "empty in FieldRead/frmMain"));
    EXPECT_EQ(t[3],
              QStringLiteral("Format in Field section is incorrect. Some data could be lost."));
    // This flag lives in the state, not in a single read, and is what the further read below
    // relies on.
    EXPECT_TRUE(state.FieldFormatWarned);
    // The format warning is shown once while the program runs.
    messages.notices.clear();
    // The table must be empty so that level 7 in the next read is again a second line without a
    // first one, the same situation as level 9 above.
    ASSERT_TRUE(platform::db::exec(db, QStringLiteral("DELETE FROM Fields")).ok);
    ASSERT_TRUE(read({kIdLine, "*FIELDS", "@L", " 1 A", "@L", " 7   1"}).ok);
    EXPECT_TRUE(messages.notices.empty());
}

// Both sections mix level lines and layer lines under alternating headers. The cases here are the
// lines that do not fit the header above them, repeated levels and values out of range.
TEST_F(ReaderTest, SoilAnalysisAndInitialConditions)
{
    ASSERT_TRUE(
        read({kIdLine,
              "*SOIL ANALYSIS",
              "@A SADAT  SMHB  SMPX  SMKE  SANAME",
              " 1  1100   -99 SA001 SA002  Soil test",
              "!c1",
              "@A  SABL  SADM  SAOC  SANI SAPHW SAPHB  SAPX  SAKE  SASC",
              " 1    15   1.4   .75   .08   6.5   -99  12.5   -99   -99",
              " 1    30   1.5   120",
              "!c2",
              " 2 81100",
              "@A SADAT",
              " 1 81101",
              "*INITIAL CONDITIONS",
              "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME",
              at({{1, " 1"},
                  {5, "MZ"},
                  {10, " 1100"},
                  {16, "  100"},
                  {34, "    1"},
                  {76, "  IC name"}}),
              "@C  ICBL  SH2O  SNH4  SNO3",
              " 1    15  .250    .5    .5",
              " 2 10000   .95   -99  1.2",
              " 1    30   0.9   0.1 12",
              " 0   -99",
              "@C   PCR ICDAT",
              " 2  -99   -99"})
            .ok);
    // Level 2 stands under the layer header, yet it is read as a level line and gives a row here,
    // not a layer. The date 1100 is padded to 01100. The later line for level 1, with 81101, is
    // dropped.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNSA, SADAT, SMHB, SMPX, SMKE, SANAME FROM SoilAnalysis "
                                  "ORDER BY LNSA")),
              (ReaderTest::normalised(
                  Rows{{1, "01100", N, "SA001", "SA002", "Soil test"}, {2, "81100", N, N, N, N}})));
    // The organic carbon of 120 is refused and left missing, while the depth and density of the
    // same layer are kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNSA, SABL, SADM, SAOC, SANI, SAPHW, SAPHB, SAPX, SAKE, "
                                  "SASC FROM SoilLayers ORDER BY rowid")),
              (ReaderTest::normalised(Rows{{1, 15, 1.4, 0.75, 0.08, 6.5, N, 12.5, N, N},
                                           {1, 30, 1.5, N, N, N, N, N, N, N}})));
    EXPECT_EQ(state.comments[expfile::CommentSection::SoilAnalysis],
              QStringLiteral("\r\nc1\r\nc2"));
    // Level 0 comes from a line under the layer header and still gets a row of its own. The blanks
    // in front of the name are kept.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT LNIC, PRCROP, IDAYIC, WRESR, EFNFIX, ICNAME FROM "
                            "InitialConditions ORDER BY LNIC")),
        (ReaderTest::normalised(Rows{{0, N, N, N, N, N},
                                     {1, "MZ", "01100", 100, 1, QString::fromLatin1("  IC name")},
                                     {2, N, N, N, N, N}})));
    // In the layer of level 2 both the depth 10000 and the water content .95 are refused, but its
    // nitrate 1.2 is stored; 0.9 is still accepted. This layer is read although the line of level
    // 2 itself comes later in the file.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT LNIC, DLAYRI, SWINIT, INH4, INO3 FROM ICLayers ORDER BY rowid")),
              (ReaderTest::normalised(
                  Rows{{1, 15, 0.25, 0.5, 0.5}, {2, N, N, N, 1.2}, {1, 30, 0.9, 0.1, 12}})));
    const auto t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], QStringLiteral("Invalid entry. in SoilLayersRead/frmMain"));
    EXPECT_EQ(t[1],
              QStringLiteral("Duplicate levels in 'Soil Analysis'. Level 1 is read only once."));
    // Two refused values in one layer line give one message, not two, which is why the total stays
    // at three.
    EXPECT_EQ(t[2], QStringLiteral("Invalid entry. in ICLayersRead/frmMain."));
}

TEST_F(ReaderTest, Irrigation)
{
    ASSERT_TRUE(read({kIdLine, "*IRRIGATION AND WATER MANAGEMENT",
                      "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
                      " 1     1    30    50   100 GS000 IR001    10 Level one",
                      "@I IDATE  IROP IRVAL", " 1 82100 IB001    25", " 1  2110 ib003    30",
                      " 1   -99 IR004    10", "@I  EFIR  IDEP", " 2   -99", "@I  EFIR  IDEP",
                      " 1     1", "@I IDATE  IROP IRVAL  IIRV", " 1    35 IR004    10     2",
                      "*HARVEST DETAILS", "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME",
                      " 1 82300 GS000   -99   -99   100     0 HARVEST",
                      " 1  2300 GS000   -99   -99   -99     0 OTHER NAME", "9E9 82300"})
                    .ok);
    // The repeated line for level 1 does not overwrite the first: its depth and name stay as read.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNIR, EFFIRX, DSOILX, IOFFX, IAMEX, AIRAMX, IRNAME FROM "
                                  "Irrigation ORDER BY LNIR")),
              (ReaderTest::normalised(
                  Rows{{1, 1, 30, "GS000", "IR001", 10, "Level one"}, {2, N, N, N, N, N, N}})));
    // Applications that follow the repeated level line are still added to level 1. The application
    // dated -99 is left out. Level 2 has no applications and gets one empty row instead. Codes are
    // raised to capitals, and 2110 is padded to 02110 while 35 stays as it is.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNIR, IDLAPL, IRRCOD, AMT, IIRV FROM IrrigApplications "
                                  "ORDER BY rowid")),
              (ReaderTest::normalised(Rows{{1, "82100", "IR001", 25, N},
                                           {1, "02110", "IR003", 30, N},
                                           {2, N, N, N, N},
                                           {1, "35", "IR004", 10, 2}})));
    EXPECT_EQ(rows(QStringLiteral("SELECT LNHAR, HDATE, HSTG, HCOM, HSIZ, HPC, HBPC FROM Harvest "
                                  "ORDER BY rowid")),
              (ReaderTest::normalised(
                  Rows{{1, "82300", "GS000", N, N, 100, 0}, {1, "02300", "GS000", N, N, N, 0}})));
    // The name is taken from the first line of a level; the other name on its second line is not
    // stored. The line whose level reads 9E9 leaves no row in either table.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNHAR, HNAME FROM HarLevelNames")),
              (ReaderTest::normalised(Rows{{1, "HARVEST"}})));
    // Day 35 after planting is an application's date.
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0],
              QStringLiteral("duplicate levels in 'Irrigation'. Level 1 is read only once."));
    EXPECT_TRUE(texts()[1].endsWith(QStringLiteral(" in HarvestRead/frmMain.")));
}

TEST_F(ReaderTest, ManagementApplicationsAndLevelNames)
{
    ASSERT_TRUE(
        read({kIdLine, "*FERTILIZERS (INORGANIC)",
              "@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME",
              " 1  1032 FE001 AP001     5    30   -99   -99   -99   -99 AB12C First name",
              "@F FDATE  FMCD", " 1    30 FE001 AP001     5    10",
              " 1    60 FE001 AP001     5    10   -99   -99   -99   -99   -99 Third name",
              " 2 82100", " 2 82101                                                      Late name",
              "*TILLAGE AND ROTATIONS", "@T TDATE TIMPL  TDEP TNAME",
              " 1  1032 TI001    10 -5 cm deep", "@T TDATE", "*ENVIRONMENT MODIFICATIONS",
              "@E ODATE EDAY  ERAD  EMAX",
              " 1 82110 A 0.0 A 0.0 A 0.0 A 0.0 A 0.0 A 0.0 A 0.0 A 0.0 AMBIENT",
              " 2  2110 A -99 S  -5 R 1.5 M 1.0   2.0 A                  W1"})
            .ok);
    // Unlike the planting and tillage dates, the fertilizer date 1032 is stored without a leading
    // zero. Lines for a known level add rows here, so a repeated level number is normal and brings
    // no message.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNFER, FDAY, IFTYPE, FERCOD, DFERT, ANFER, APFER, FOCOD "
                                  "FROM Fertilization ORDER BY rowid")),
              (ReaderTest::normalised(Rows{{1, "1032", "FE001", "AP001", 5, 30, N, "AB12C"},
                                           {1, "30", "FE001", "AP001", 5, 10, N, N},
                                           {1, "60", "FE001", "AP001", 5, 10, N, N},
                                           {2, "82100", N, N, N, N, N, N},
                                           {2, "82101", N, N, N, N, N, N}})));
    // The first line of a level settles its name. Level 2 starts without one, so the name on its
    // second line is not taken up and the entry stays missing.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNFER, FERNAME FROM FerLevelNames ORDER BY LNFER")),
              (ReaderTest::normalised(Rows{{1, "First name"}, {2, N}})));
    // The further header line of tillage is no level line; a name of a negative number is empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT LNTIL, TDATE, TIMPL, TDEP FROM Tillage ORDER BY rowid")),
              (ReaderTest::normalised(Rows{{1, "01032", "TI001", 10}})));
    EXPECT_EQ(rows(QStringLiteral("SELECT LNTIL, TNAME FROM TillLevelNames ORDER BY LNTIL")),
              (ReaderTest::normalised(Rows{{1, N}})));
    // An adjustment of -5 is stored as missing, just like -99, but its factor S is kept. A
    // precipitation value of 2.0 without a factor letter is stored with the factor missing.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT LNENV, WMDATE, DAYFAC, DAYADJ, RADFAC, RADADJ, TXFAC, "
                            "TXADJ, TMFAC, TMADJ, PRCFAC, PRCADJ, CO2FAC FROM EnvironMod "
                            "ORDER BY rowid")),
        (ReaderTest::normalised(Rows{{1, "82110", "A", 0, "A", 0, "A", 0, "A", 0, "A", 0, "A"},
                                     {2, "02110", "A", N, "S", N, "R", 1.5, "M", 1, N, 2, "A"}})));
    EXPECT_EQ(rows(QStringLiteral("SELECT LNENV, ENVNAME FROM EnvLevelNames ORDER BY LNENV")),
              (ReaderTest::normalised(Rows{{1, "AMBIENT"}, {2, "W1"}})));
    EXPECT_TRUE(state.EnvNegativeValueFlag); // the -5, not the -99
    // The dropped -5 is recorded in the flag above and not announced as a notice, so a caller that
    // wants to tell the user has to look at the flag.
    EXPECT_TRUE(messages.notices.empty());
}
