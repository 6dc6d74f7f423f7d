// Readers of the simulation-controls blocks: defaults for blank and missing fields, rows of
// defaults for lines that cannot be stored, and the dates completed against the start date.
#include "common/experiment_tables/simctl/block_readers.h"
#include "common/experiment_tables/tests/writer/writer_fixture.h"

#include "platform/years.h"

#include <QSqlRecord>

using namespace exptables;
using namespace expfile;
using namespace writertest;

namespace
{

// A line with texts placed at 1-based columns.
std::string lineAt(std::initializer_list<std::pair<int, const char *>> parts)
{
    std::string s;
    for (const auto &[col, text] : parts) {
        // Column 1 is offset 0.
        const size_t from = static_cast<size_t>(col - 1);
        const std::string t(text);
        // The line grows with blanks only as far as the furthest text, so its length is set by the
        // parts given. {1, " 1"}, {20, "1"} gives 20 characters with 17 blanks between the texts.
        // Tests add a part holding just a blank to reach an exact length, because the readers
        // treat a blank field and a field beyond the end of the line differently.
        if (s.size() < from + t.size())
            s.resize(from + t.size(), ' ');
        s.replace(from, t.size(), t);
    }
    return s;
}

// Gives row nth of the table, counted from 0 in rowid order; the default 0 takes the first. Too
// few rows fail the expectation with the table's name.
QSqlRecord onlyRow(const QSqlDatabase &db, const QString &table, int nth = 0)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("SELECT * FROM " + table + " ORDER BY rowid"));
    // A query stands before its first row until next() is called, so row 0 takes one call and row
    // 1 takes two.
    for (int i = 0; i <= nth; ++i)
        EXPECT_TRUE(q.next()) << table.toStdString();
    return q.record();
}

// One reader over its own database, with the notices it sends collected for checking. The member
// order matters: the reader's initializer uses t, defaults and sink, and members are built in the
// order they are declared, so these must stay above it. Tests feed single lines to the reader and
// then look at the stored row and at messages. A refused line still returns an ok status, so
// messages and the stored values are what show the fallback.
struct Reader {
    TempDb t;
    platform::CollectingSink sink;
    const platform::Notices &messages = sink.notices;
    SimDefaults defaults = builtInSimDefaults();
    // The callback answers for a crop model code: MZCER comes back as itself, any other code as an
    // empty string.
    SimControlsReader reader{t.db(), defaults,
                             [](const QString &c) { return c == "MZCER" ? c : QString(); }, &sink};
};

TEST(SimGeneralRead, StoresTheLineWithDefaultsForBlanks)
{
    Reader r;
    // Each text sits in the columns of its field. The title columns after the level number are
    // left blank, which is why TITCOM is expected to hold its default GE below.
    const std::string line = lineAt({{1, " 1"},
                                     {20, "1"},
                                     {26, "1"},
                                     {32, "S"},
                                     {34, "82001"},
                                     {41, "2150"},
                                     {46, "Thirteen char"},
                                     {72, "MZCER"}});
    ASSERT_TRUE(r.reader.SimGeneralRead(line).ok);
    const QSqlRecord row = onlyRow(r.t.db(), "SimulationControl");
    EXPECT_EQ(row.value("LNSIM").toInt(), 1);
    EXPECT_EQ(row.value("TITCOM").toString(), "GE");
    EXPECT_EQ(row.value("NYRS").toInt(), 1);
    EXPECT_EQ(row.value("ISIMI").toString(), "S");
    EXPECT_EQ(row.value("YRSIM").toString(), "82001");
    EXPECT_EQ(row.value("RSEED").toDouble(), 2150);
    EXPECT_EQ(row.value("TITSIM").toString(), "Thirteen char");
    EXPECT_EQ(row.value("Crop_Model").toString(), "MZCER");
    EXPECT_TRUE(r.messages.empty());

    // Short line: the fields it does not reach stay missing.
    ASSERT_TRUE(r.reader.SimGeneralRead(lineAt({{1, " 2"}, {20, "1"}, {26, "1"}, {32, "S"}})).ok);
    // This line is exactly 32 characters long with S as the last one, and ISIMI is still NULL. The
    // longer line above, with the same S in column 32, stores it.
    const QSqlRecord shortRow = onlyRow(r.t.db(), "SimulationControl", 1);
    EXPECT_TRUE(shortRow.value("ISIMI").isNull());
    EXPECT_TRUE(shortRow.value("YRSIM").isNull());
}

TEST(SimGeneralRead, StartDateCompletion)
{
    // The field is five columns wide, 34 to 38, with the year in the first two and the day in the
    // last three. Blanks in front are filled with zeros: " 1001" is year 01, day 001, and "   12"
    // is year 00, day 012. The missing marker is the exception: "  -99" is stored as "-99" without
    // zeros or blanks.
    const std::pair<const char *, const char *> cases[] = {
        {"82001", "82001"}, {" 1001", "01001"}, {"  001", "00001"},
        {"   12", "00012"}, {"    7", "00007"}, {"  -99", "-99"},
    };
    for (const auto &[columns, stored] : cases) {
        // A new reader for each case, because level 1 may be read only once per reader and the row
        // looked up is the first in the table.
        Reader r;
        ASSERT_TRUE(r.reader.SimGeneralRead(lineAt({{1, " 1"}, {34, columns}, {46, "x"}})).ok);
        const QVariant v = onlyRow(r.t.db(), "SimulationControl").value("YRSIM");
        EXPECT_FALSE(v.isNull()) << columns;
        EXPECT_EQ(v.toString().toStdString(), stored) << columns;
        EXPECT_TRUE(r.messages.empty()) << columns;
    }
    // A start that is no day of its year (day 0, day 400, letters) is not shifted into another
    // day or kept as written: the level takes the default controls, and the user is told.
    for (const char *columns : {"    0", "  000", "26400", "  g N"}) {
        Reader r;
        ASSERT_TRUE(r.reader.SimGeneralRead(lineAt({{1, " 1"}, {34, columns}, {46, "x"}})).ok);
        const QVariant v = onlyRow(r.t.db(), "SimulationControl").value("YRSIM");
        // -99 is the start date in the row of default controls.
        EXPECT_EQ(v.toString().toStdString(), "-99") << columns;
        ASSERT_EQ(r.messages.size(), 1u) << columns;
    }
}

TEST(SimGeneralRead, BadNumberGivesRowOfDefaultsAndDuplicateIsReadOnce)
{
    Reader r;
    // The letter stands in a number field, and one bad field drops the whole line: the good title
    // "Title" is lost too and the default title is stored.
    ASSERT_TRUE(r.reader.SimGeneralRead(lineAt({{1, " 1"}, {19, " x"}, {46, "Title"}})).ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Error was found in Simulation Control/General. Default "
                                  "information is read for level 1");
    const QSqlRecord row = onlyRow(r.t.db(), "SimulationControl");
    EXPECT_EQ(row.value("TITCOM").toString(), "GE");
    EXPECT_EQ(row.value("TITSIM").toString(), "Default Simulation Control.");

    // The level counts as read although its first line gave only defaults. The second line adds a
    // message and no row, and the status stays ok.
    ASSERT_TRUE(r.reader.SimGeneralRead(lineAt({{1, " 1"}, {20, "3"}})).ok);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1].text,
              "duplicate levels in 'Simulation Control'. Level 1 is read only once.");
    EXPECT_EQ(platform::db::rowCount(r.t.db(), "SimulationControl"), 1);
}

TEST(BlockReaders, LengthLimitsAndMissingMarkers)
{
    Reader r;
    // OPTIONS of exactly 62 characters: ISTILL and ISCO2 stay missing; column 26 blank.
    std::string options = lineAt({{1, " 1"},
                                  {4, "OP"},
                                  {20, "Y"},
                                  {32, "Y"},
                                  {38, "N"},
                                  {44, "N"},
                                  {50, "N"},
                                  {56, "N"},
                                  {62, "N"}});
    ASSERT_TRUE(r.reader.SimOptionsRead(options).ok);
    QSqlRecord row = onlyRow(r.t.db(), "SimulationControlOptions");
    // Column 26 lies within the line but is blank, so ISWNIT takes its default. ISTILL and ISCO2
    // lie beyond the end and stay NULL instead.
    EXPECT_EQ(row.value("ISWNIT").toString(), r.defaults.ISWNIT);
    EXPECT_TRUE(row.value("ISTILL").isNull());
    EXPECT_TRUE(row.value("ISCO2").isNull());

    // METHODS: -99 under WTHER gives the default; a 38-character line leaves MEEVP and the
    // switches after it unset but gives the defaults of the last three.
    ASSERT_TRUE(r.reader
                    .SimMethodsRead(lineAt(
                        {{1, " 1"}, {4, "-99"}, {18, "-99"}, {26, "A"}, {32, "B"}, {38, "C"}}))
                    .ok);
    row = onlyRow(r.t.db(), "SimulationControlMethods");
    // The -99 in the title columns counts as missing too and gives the title ME.
    EXPECT_EQ(row.value("TITMET").toString(), "ME");
    EXPECT_EQ(row.value("MEWTH").toString(), r.defaults.MEWTH);
    EXPECT_EQ(row.value("MESIC").toString(), "A");
    EXPECT_TRUE(row.value("MEEVP").isNull());
    EXPECT_TRUE(row.value("NSWIT").isNull());
    EXPECT_EQ(row.value("MESOL").toString(), r.defaults.MESOL);

    // MANAGEMENT of 40 characters: IHARI has no limit and takes its default.
    ASSERT_TRUE(r.reader
                    .SimManagementRead(
                        lineAt({{1, " 1"}, {20, "A"}, {26, "F"}, {32, "R"}, {38, "N"}, {40, " "}}))
                    .ok);
    // The part {40, " "} holds no value and only brings the line to 40 characters.
    row = onlyRow(r.t.db(), "SimulationControlManagement");
    EXPECT_EQ(row.value("IRESI").toString(), "N");
    EXPECT_EQ(row.value("IHARI").toString(), r.defaults.IHARI);

    // OUTPUTS of 85 characters: VBOSE read, CHOUT default, OPOUT unset; FROP from 37-38.
    ASSERT_TRUE(
        r.reader.SimOutputsRead(lineAt({{1, " 1"}, {20, "Y"}, {37, " 3"}, {80, "N"}, {85, " "}}))
            .ok);
    // The blank at column 85 sets the length of the line, which decides between a default for
    // CHOUT and NULL for OPOUT.
    row = onlyRow(r.t.db(), "SimulationControlOutputs");
    EXPECT_EQ(row.value("FROP").toInt(), 3);
    EXPECT_EQ(row.value("VBOSE").toString(), "N");
    EXPECT_EQ(row.value("CHOUT").toString(), r.defaults.CHOUT);
    EXPECT_TRUE(row.value("OPOUT").isNull());
    // The database holds no SimulationControl row in this test, so these four readers work without
    // the general line. The planting and harvest readers below need it for the start date.
    EXPECT_TRUE(r.messages.empty());
}

// Window dates of the automatic planting and the last harvest date, completed against a start.
TEST(AutoPlantingRead, WindowCompletion)
{
    const platform::ReferenceYearScope referenceYear(2026);
    struct Case {
        const char *start, *first, *last, *storedFirst, *storedLast;
    };
    // A day without a year takes the year of the start if it is not before the start day,
    // otherwise the next one: from 82100, day 150 gives 82150, day 100 gives 82100 and day 50
    // gives 83050. The last date follows the first: once 99 has moved to 83099, day 300 becomes
    // 83300, although against the start alone it would be 82300. The year wraps after 99, so day
    // 100 after 99200 is 00100. Blank, -99 and negative days are stored as missing.
    const Case cases[] = {
        {"82100", "  150", "  180", "82150", "82180"},
        {"82100", "   50", "   80", "83050", "83080"},
        {"82100", "   99", "  300", "83099", "83300"},
        {"82100", "  100", "  300", "82100", "82300"},
        {"82100", "83010", "   40", "83010", "82040"},
        {"82100", " 2150", "  300", "82150", "82300"},
        {"82100", "     ", "  300", "-99  ", "82300"},
        {"82100", "  -99", "  300", "-99  ", "82300"},
        {"82100", "   -5", "  300", "-99  ", "82300"},
        {"82365", "   10", "   20", "83010", "83020"},
        {"99200", "  100", "  150", "00100", "00150"},
    };
    for (const Case &c : cases) {
        Reader r;
        // The reader looks up the start date in the SimulationControl row of the same level, so
        // this row must be there before the line is read.
        r.t.insert("SimulationControl", {"LNSIM", "YRSIM"}, {1, c.start});
        ASSERT_TRUE(r.reader
                        .AutoPlantingRead(lineAt(
                            {{1, " 1"}, {4, "PL"}, {16, c.first}, {22, c.last}, {28, "   40"}}))
                        .ok);
        const QSqlRecord row = onlyRow(r.t.db(), "AutoManagementPlanting");
        // The texts are compared with their blanks: a missing date is "-99" followed by two
        // blanks, five characters in all.
        EXPECT_EQ(row.value("PWDINF").toString().toStdString(), c.storedFirst) << c.first;
        EXPECT_EQ(row.value("PWDINL").toString().toStdString(), c.storedLast) << c.last;
        EXPECT_EQ(row.value("SWPLTL").toDouble(), 40);
        EXPECT_TRUE(r.messages.empty());
    }
}

TEST(AutoHarvestRead, LastDateCompletion)
{
    const platform::ReferenceYearScope referenceYear(2026);
    // The harvest date follows the rule of the first planting date: 50 lies before day 100 and
    // goes to 83050, while 100 itself stays in 82. A date with its year is kept even before the
    // start, as 81010 shows. Missing values differ in their blanks: an empty field and -99 give "
    // -99", a negative day gives "-99  ".
    const std::pair<const char *, const char *> cases[] = {
        {"  150", "82150"}, {"   50", "83050"}, {"  100", "82100"}, {"81010", "81010"},
        {" 2150", "82150"}, {"     ", "  -99"}, {"  -99", "  -99"}, {"   -5", "-99  "},
    };
    for (const auto &[columns, stored] : cases) {
        Reader r;
        r.t.insert("SimulationControl", {"LNSIM", "YRSIM"}, {1, "82100"});
        ASSERT_TRUE(r.reader
                        .AutoHarvestRead(lineAt({{1, " 1"},
                                                 {4, "HA"},
                                                 {16, "    0"},
                                                 {22, columns},
                                                 {28, "  100"},
                                                 {34, "    0"}}))
                        .ok);
        const QSqlRecord row = onlyRow(r.t.db(), "AutoManagementHarvest");
        EXPECT_EQ(row.value("HLATE").toString().toStdString(), stored) << columns;
        EXPECT_EQ(row.value("HPP").toDouble(), 100);
        EXPECT_EQ(row.value("HRP").toDouble(), 0);
    }
}

TEST(AutoBlockReaders, FailuresStoreRowsOfDefaults)
{
    Reader r;
    // No simulation control for level 2: the harvest line falls back, with two messages.
    ASSERT_TRUE(r.reader.AutoHarvestRead(lineAt({{1, " 2"}, {4, "HA"}, {22, "  150"}})).ok);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0].text, "Error was found in Auto Management/Harvest. Default "
                                  "information is read for level 2");
    QSqlRecord row = onlyRow(r.t.db(), "AutoManagementHarvest");
    EXPECT_EQ(row.value("LNSIM").toInt(), 2);
    EXPECT_EQ(row.value("TITHAR").toString(), "HA");
    // The date of the line is gone as well: the row holds the default "-99  ", not a date made
    // from 150.
    EXPECT_EQ(row.value("HLATE").toString(), "-99  ");
    EXPECT_EQ(row.value("HPP").toDouble(), 100);

    // Letters in a residue number are refused: defaults; so are letters in IREFF.
    ASSERT_TRUE(r.reader
                    .AutoResiduesRead(
                        lineAt({{1, " 1"}, {4, "RE"}, {16, "  100"}, {22, "    1"}, {28, "  abc"}}))
                    .ok);
    row = onlyRow(r.t.db(), "AutoManagementResidues");
    // 20 is the default; a row taken from the line would show values such as its 100 or 1.
    EXPECT_EQ(row.value("DRESMG").toDouble(), 20);
    // The messages of all calls pile up in the one sink, so the newest is taken from the back.
    EXPECT_EQ(r.messages.back().text, "Error was found in Auto Management/Residues. Default "
                                      "information is read for level 1");
    ASSERT_TRUE(r.reader
                    .AutoIrrigationRead(lineAt({{1, " 1"},
                                                {4, "IR"},
                                                {16, "   30"},
                                                {22, "   50"},
                                                {28, "  100"},
                                                {34, "  -99"},
                                                {40, "IR001"},
                                                {46, "   10"},
                                                {52, "  abc"}}))
                    .ok);
    row = onlyRow(r.t.db(), "AutoManagementIrrigation");
    // The other fields of the line are well formed, but the letters in the last one send IOFF and
    // EFFIRR back to their defaults.
    EXPECT_EQ(row.value("IOFF").toString(), r.defaults.IOFF);
    EXPECT_EQ(row.value("EFFIRR").toDouble(), r.defaults.EFFIRR);
    EXPECT_TRUE(r.messages.back().text.contains(QStringLiteral("level 1")))
        << r.messages.back().text.toStdString();
    ASSERT_TRUE(
        r.reader.AutoNitrogenRead(lineAt({{1, " 1"}, {4, "   "}, {16, "   30"}, {40, "GS0"}})).ok);
    row = onlyRow(r.t.db(), "AutoManagementNitrogen");
    // Blank title columns give NI, as a missing title does in the other blocks.
    EXPECT_EQ(row.value("TITNIT").toString(), "NI");
    // GS0 has only three characters and ends the line; it is stored as it stands, without blanks
    // added.
    EXPECT_EQ(row.value("NEND").toString(), "GS0");
    EXPECT_EQ(row.value("NCODE").toString(), r.defaults.NCODE); // blank columns 34-38
}

TEST(ExpDetailsRead, EmptyTextsStayEmpty)
{
    TempDb t;
    // The third text is the experiment number, the fourth the crop code. "0" is a text here and
    // must not be taken for a missing number.
    ASSERT_TRUE(ExpDetailsRead(t.db(), {"AB", "CD", "0", "", ""}).ok);
    const QSqlRecord row = onlyRow(t.db(), "ExpDetails");
    EXPECT_EQ(row.value("EXPTNO").toString(), "0");
    // A NULL value also turns into an empty string, so the comparison below could not tell the two
    // apart without this check.
    EXPECT_FALSE(row.value("CODE").isNull());
    EXPECT_EQ(row.value("CODE").toString(), "");
}

} // namespace

// Letters in a number field are no 0, nor are digits followed by letters their number: the line
// is refused with the field named, and the level takes the default controls, as for every other
// number field of the section.
TEST(AutoHarvestRead, LettersInANumberFieldAreRefused)
{
    // The second text begins with digits: a conversion that stops at the first letter would read
    // it as 12 and let the line through.
    for (const char *columns : {"  abc", "  12a"}) {
        SCOPED_TRACE(columns);
        Reader r;
        // With a start date in place, day 150 can be completed, so the refusal can come only from
        // the field under test.
        r.t.insert("SimulationControl", {"LNSIM", "YRSIM"}, {1, "82100"});
        ASSERT_TRUE(r.reader
                        .AutoHarvestRead(lineAt({{1, " 1"},
                                                 {4, "HA"},
                                                 {16, "    0"},
                                                 {22, "  150"},
                                                 {28, "   50"},
                                                 {34, columns}}))
                        .ok);
        // All messages are joined, so the check does not depend on which of them names the field.
        QStringList texts;
        for (const platform::Notice &n : r.messages)
            texts << n.text;
        // The message quotes the field without its blanks: "  12a" appears as '12a'.
        EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("HRP: '%1' is not a number")
                                                  .arg(QString::fromLatin1(columns).trimmed())))
            << texts.join('\n').toStdString();
        const QSqlRecord row = onlyRow(r.t.db(), "AutoManagementHarvest");
        EXPECT_EQ(row.value("HPP").toDouble(), 100); // the default, not the line's 50
    }
}
