// The application editors' session over the fertilizer, irrigation and residue sections, with
// the relations on: the working copy and its date mode, the rules it takes after the copy,
// the level and row commands, the management switch, OK's write-back and Cancel's restore.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/applications.h"
#include "platform/years.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

// Day first: 01/05/2026 is 1 May. It is passed with every setDate call, also when the session
// takes days.
const QString kPattern = QStringLiteral("dd/MM/yyyy");

// Googletest builds a new fixture for each test, so every test starts from the same rows and may
// change them freely. Only the remembered date mode lives outside the fixture, which is why SetUp
// resets it.
class Applications : public ::testing::Test
{
protected:
    // Held as a member so that it is in force before SetUp and until the test is over. Two-digit
    // years are then read against 2026, whatever the clock says.
    const platform::ReferenceYearScope referenceYear{2026};
    void SetUp() override
    {
        // The remembered mode outlasts a session, so one test could otherwise decide how the next
        // one reads a first date that is not a number.
        for (int s = 0; s < 3; ++s)
            setRememberedDaysMode(static_cast<ApplicationSection>(s), false);
        const QSqlDatabase db = t.db();
        // FE005 and FE006 share the description Urea on purpose: a write-back that looked up the
        // code by its description could not tell them apart.
        exec(db, "INSERT INTO CodeLookup (Type, Code, Description) VALUES "
                 "('Fertilizers, Inoculants', 'FE001', 'Ammonium nitrate'), "
                 "('Fertilizers, Inoculants', 'FE005', 'Urea'), "
                 "('Fertilizers, Inoculants', 'FE006', 'Urea'), "
                 "('Methods - Fertilizer and', 'AP002', 'Broadcast, incorporated'), "
                 "('Methods - Irrigation and', 'IR001', 'Furrow, mm'), "
                 "('Residues and Organic Fer', 'RE201', 'Farmyard manure')");
        exec(db, "INSERT INTO FerLevelNames (LNFER, FERNAME) VALUES (1, 'Two doses'), "
                 "(2, 'One dose'), (5, 'Late')");
        // Level 1 is regular: 26120 is day 120 of 2026, 30 April. Level 2 holds the awkward
        // values: no date, a day among dates, a code missing from CodeLookup, an empty code and a
        // depth of 1500, above the 999 that an edit may enter. Level 5 has no management row and
        // no treatment uses it.
        exec(db, "INSERT INTO Fertilization (LNFER, FDAY, IFTYPE, FERCOD, DFERT, ANFER, APFER, "
                 "AKFER, ACFER, AOFER, FOCOD) VALUES "
                 "(1, '26120', 'FE005', 'AP002', 10, 50, -99, -99, -99, -99, '-99'), "
                 "(1, '26165', 'FE005', 'AP002', 10, 100, -99, -99, -99, -99, '-99'), "
                 "(2, '-99', 'FE006', 'XX9', 1500, 80, NULL, NULL, NULL, NULL, NULL), "
                 "(2, '30', 'FE001', '', 5, 20, NULL, NULL, NULL, NULL, NULL), "
                 "(5, '26200', 'FE001', 'AP002', 5, 10, NULL, NULL, NULL, NULL, NULL)");
        exec(db, "INSERT INTO FerManagement (LNFER, IFERI) VALUES (1, 'R'), (2, 'R')");
        exec(db, "INSERT INTO Irrigation (LNIR, EFFIRX, DSOILX, THETCX, IEPTX, IOFFX, IAMEX, "
                 "AIRAMX, IRNAME) VALUES (1, 1, -99, -99, -99, '-99', '-99', -99, 'Every 10')");
        exec(db, "INSERT INTO IrrigApplications (LNIR, IDLAPL, IRRCOD, AMT, IIRV) VALUES "
                 "(1, '26160', 'IR001', 30, NULL), (1, '26170', 'IR001', 30, -99)");
        exec(db, "INSERT INTO IrrManagement (LNIR, IIRRI) VALUES (1, 'R')");
        // Treatments 2 and 4 use fertilizer level 2, treatments 3 and 4 irrigation level 1. Tests
        // of deleting and renumbering depend on which levels are in use here.
        exec(db, "INSERT INTO Treatments (TRTNO, ROTNO, LNFER, LNIR) VALUES (1, 1, NULL, NULL), "
                 "(2, 1, 2, NULL), (3, 1, NULL, 1), (4, 1, 2, 1)");
        // Switched on after the inserts, so the sessions do their work under the foreign keys. A
        // failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(exptables::SetRelations(db).status.ok);
    }

    // Takes a snapshot of everything a session may touch, for comparison before and after.
    // Treatments belong to it because renumbering a level changes them too. Sorting by rowid makes
    // a restore that returns the rows in another order fail as well.
    QStringList section(const ApplicationSettings &s)
    {
        QStringList out;
        for (const QString &table : {s.levelTable, s.applicationTable, s.managementTable})
            out << rows(t.db(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        out << rows(t.db(), "SELECT rowid, * FROM Treatments ORDER BY rowid");
        return out;
    }
    // Looks in sqlite_master, which lists the tables of the database file; a temporary table would
    // stand in sqlite_temp_master and not be found.
    bool exists(const QString &table)
    {
        return !rows(t.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                            "'table' AND name = '%1'")
                                 .arg(table))
                    .isEmpty();
    }
    ebtest::TempDb t;
};

// Joins a row into one text, so that a single comparison covers the date and every column. A date
// appears as 2026-04-30, a day as its number, and Null as the word null, which keeps it apart from
// an empty text.
QString shown(const ApplicationRow &r)
{
    QStringList values{r.date.typeId() == QMetaType::QDate
                           ? r.date.toDate().toString(Qt::ISODate)
                           : (r.date.isNull() ? QStringLiteral("null") : r.date.toString())};
    for (const QVariant &v : r.values)
        values << (v.isNull() ? QStringLiteral("null") : v.toString());
    return values.join(QLatin1Char('|'));
}

// Keeps the order in which the session returns the rows, so comparisons also check the sorting.
QStringList shownRows(const ApplicationSession &s, int level)
{
    QStringList out;
    for (const ApplicationRow &r : s.rows(level))
        out << shown(r);
    return out;
}

} // namespace

TEST(ApplicationMode, FirstStoredDateDecides)
{
    const ApplicationSettings &fer = applicationSettings(ApplicationSection::Fertilizer);
    const ApplicationSettings &irr = applicationSettings(ApplicationSection::Irrigation);
    // The current mode passed in is the opposite of the expected answer, so a function that merely
    // kept the mode would fail in every case.
    const ApplicationSettings &har = applicationSettings(ApplicationSection::Harvest);
    // Harvest: 120, -99 and Null give days; 01120 and 1000 give dates.
    for (const auto &[first, days] : {std::pair<QVariant, bool>{"120", true},
                                      {"-99", true},
                                      {QVariant(), true},
                                      {"01120", false},
                                      {"1000", false}})
        EXPECT_EQ(daysModeFor(har, first, !days), days) << first.toString().toStdString();
    // The same text is judged for two sections. A number such as 30 or -99 means days even when
    // dates are in force, and abc keeps the mode in force. Empty text separates the sections:
    // fertilizer goes to days, irrigation keeps its mode. 00366 must count as a date, although its
    // numeric value, 366, would pass for a day.
    const struct {
        QVariant first;
        bool current, fer, irr;
    } cases[] = {
        {"85032", true, false, false}, {"16001", true, false, false},
        {"15365", true, false, false}, {"00366", true, false, false},
        {"30", false, true, true},     {"-99", false, true, true},
        {"", false, true, false},      {QVariant(), true, true, true},
        {"1000", true, false, false},  {"abc", false, true, false},
        {"abc", true, true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(daysModeFor(fer, c.first, c.current), c.fer) << c.first.toString().toStdString();
        EXPECT_EQ(daysModeFor(irr, c.first, c.current), c.irr) << c.first.toString().toStdString();
    }
}

TEST_F(Applications, DateModeWorkingRowsAndCodesShown)
{
    ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(s.open().ok);
    EXPECT_FALSE(s.useDays());
    // Day 120 of 2026 is 30 April and day 165 is 14 June. The codes FE005 and AP002 appear as
    // their descriptions.
    EXPECT_EQ(shownRows(s, 1),
              (QStringList{
                  "2026-04-30|Urea|Broadcast, incorporated|10|50|-99|-99|-99|-99|-99",
                  "2026-06-14|Urea|Broadcast, incorporated|10|100|-99|-99|-99|-99|-99",
              }));
    // -99 and a day among dates have no date; a code the list lacks shows as the code, a
    // shared description as the description; a value out of range is copied as it stands.
    EXPECT_EQ(shownRows(s, 2), (QStringList{"null|Urea|XX9|1500|80|null|null|null|null|null",
                                            "null|Ammonium nitrate|null|5|20|null|null|null|null|"
                                            "null"}));
    // Levels 1, 2 and 5: the gap in the numbers is not filled.
    EXPECT_EQ(s.levels().size(), 3);
    // 85032, 16001 and 00366 read by the suite's two-digit-year rule (reference year 2026).
    exec(t.db(), "UPDATE Fertilization SET FDAY = '85032' WHERE rowid = 1");
    // These statements change the stored table, not the rows the first session copied, so a second
    // session has to be opened to see them. Day 032 of 1985 is 1 February, and day 366 exists
    // because 2000 is a leap year.
    exec(t.db(), "UPDATE Fertilization SET FDAY = '16001' WHERE rowid = 2");
    exec(t.db(), "UPDATE Fertilization SET FDAY = '00366' WHERE rowid = 5");
    ApplicationSession again(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(again.open().ok);
    // Rows show in date order.
    EXPECT_EQ(again.rows(1).at(0).date.toDate(), QDate(1985, 2, 1));
    EXPECT_EQ(again.rows(1).at(1).date.toDate(), QDate(2016, 1, 1));
    EXPECT_EQ(again.rows(5).at(0).date.toDate(), QDate(2000, 12, 31));
}

TEST_F(Applications, DaysModeAndTheRememberedMode)
{
    // Only the first stored date is changed to a day, and that turns the whole section to days
    // although later rows still hold dates.
    exec(t.db(), "UPDATE Fertilization SET FDAY = '30' WHERE rowid = 1");
    ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(s.open().ok);
    EXPECT_TRUE(s.useDays());
    // Opening also updates the remembered mode, which SetUp had set to dates.
    EXPECT_TRUE(rememberedDaysMode(ApplicationSection::Fertilizer));
    // Days -99 and 30 read as days; dates have no day.
    QStringList days;
    for (const ApplicationRow &r : s.rows(2))
        days << r.date.toString();
    // With days in force -99 is a value of its own and sorts before 30; with dates in force the
    // same two rows have no date at all.
    EXPECT_EQ(days, (QStringList{"-99", "30"}));
    // Irrigation: a non-numeric first date keeps the remembered mode.
    exec(t.db(), "UPDATE IrrigApplications SET IDLAPL = '' WHERE rowid = 1");
    // Set against the default from SetUp, so that days can come only from the remembered mode: an
    // empty first date decides nothing for irrigation.
    setRememberedDaysMode(ApplicationSection::Irrigation, true);
    ApplicationSession irr(t.db(), ApplicationSection::Irrigation);
    ASSERT_TRUE(irr.open().ok);
    EXPECT_TRUE(irr.useDays());
}

TEST_F(Applications, RulesStartAfterTheCopy)
{
    // The limits are tried at their edges: 999 passes, while 999.5 and 1000 are refused. In these
    // columns -99 passes as the missing mark although -1 is refused, and an empty text clears the
    // cell. The nan case matters because Qt can parse that text as a number, and comparisons with
    // NaN are false, so a plain test for too small or too large would let it through.
    const struct {
        ApplicationSection section;
        const char *column;
        const char *text;
        bool refused;
    } cases[] = {
        {ApplicationSection::Fertilizer, "DFERT", "999", false},
        {ApplicationSection::Fertilizer, "DFERT", "999.5", true},
        {ApplicationSection::Fertilizer, "DFERT", "-1", true},
        {ApplicationSection::Fertilizer, "DFERT", "-99", false},
        {ApplicationSection::Fertilizer, "DFERT", "", false},
        {ApplicationSection::Fertilizer, "DFERT", "12abc", true},
        {ApplicationSection::Fertilizer, "FOCOD", "123456", true},
        {ApplicationSection::Irrigation, "AMT", "999", false},
        {ApplicationSection::Irrigation, "AMT", "1000", true},
        {ApplicationSection::Irrigation, "AMT", "nan", true}, // no number, not an empty cell
        {ApplicationSection::Irrigation, "IIRV", "100", false},
        {ApplicationSection::Irrigation, "IIRV", "100.5", true},
        {ApplicationSection::Residue, "RESIDUE", "99999", false},
        {ApplicationSection::Residue, "RESIDUE", "100000", true},
        {ApplicationSection::Residue, "DEPRES", "1000", true},
        {ApplicationSection::Chemical, "CHAMT", "999", false},
        {ApplicationSection::Chemical, "CHAMT", "1000", true},
        {ApplicationSection::Chemical, "CHAMT", "-1", true},
        {ApplicationSection::Tillage, "TDEP", "-99", false},
        {ApplicationSection::Tillage, "TDEP", "1000", true},
    };
    // SetUp fills only fertilizer and irrigation. The other sections need a level 1 with at least
    // one row, because the loop edits the first row of that level.
    exec(t.db(), "INSERT INTO ResLevelNames (LNRES, RENAME) VALUES (1, 'Manure')");
    exec(t.db(), "INSERT INTO Residue (LNRES, RESDAY, RESCOD, RESIDUE) VALUES (1, '26110', "
                 "'RE201', 1000)");
    exec(t.db(), "INSERT INTO ChemLevelNames (LNCHE, CHNAME) VALUES (1, 'Spray')");
    exec(t.db(), "INSERT INTO Chemicals (LNCHE, CDATE, CHCOD, CHAMT) VALUES (1, '26120', 'CH001', "
                 "2)");
    exec(t.db(), "INSERT INTO TillLevelNames (LNTIL, TNAME) VALUES (1, 'Disk')");
    exec(t.db(),
         "INSERT INTO Tillage (LNTIL, TDATE, TIMPL, TDEP) VALUES (1, '26100', 'TI001', 20)");
    for (const auto &c : cases) {
        // A new session for each case, so no edit is carried over to the next.
        ApplicationSession s(t.db(), c.section);
        ASSERT_TRUE(s.open().ok);
        int column = -1;
        // setValue takes a position in the section's column list, so the name is looked up first.
        // The assertion after the loop stops a misspelt or renamed column from being passed on as
        // -1.
        for (int i = 0; i < s.settings().columns.size(); ++i)
            if (s.settings().columns.at(i).name == QLatin1String(c.column))
                column = i;
        ASSERT_GE(column, 0);
        // Kept from before the edit: it supplies the rowid and the text that a refused edit must
        // leave unchanged.
        const ApplicationRow row = s.rows(1).first();
        const platform::Status st = s.setValue(row.rowid, column, QString::fromLatin1(c.text));
        EXPECT_EQ(st.ok, !c.refused) << c.column << " " << c.text;
        if (c.refused) {
            EXPECT_EQ(st.message, QString("Invalid entry."));
            EXPECT_EQ(shown(s.rows(1).first()), shown(row)) << "the cell keeps its value";
        }
        // Ends the session and drops its working tables before the next case opens one.
        ASSERT_TRUE(s.cancel(false).ok);
    }
    // Dates: 1 January 1910 and 3000 stand at the ends of the rule; days -99 to 999.
    setRememberedDaysMode(ApplicationSection::Fertilizer, false);
    // The first stored date is 26120, so this session takes dates until the management switch
    // below.
    ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(s.open().ok);
    const qint64 r = s.rows(1).first().rowid;
    // One day before the lower end, then a day that February does not have; both are refused with
    // the same message.
    EXPECT_EQ(s.setDate(r, "31/12/1909", kPattern).message, QString("Invalid date."));
    EXPECT_EQ(s.setDate(r, "31/02/2026", kPattern).message, QString("Invalid date."));
    // Years the two-digit rule would read back otherwise are refused too (2026 reference).
    EXPECT_EQ(s.setDate(r, "01/01/1920", kPattern).message, QString("Invalid date."));
    EXPECT_TRUE(s.setDate(r, "01/05/2026", kPattern).ok);
    // The switch to D makes the same setDate call take days instead of dates. Its refusals then
    // read Invalid entry instead of Invalid date.
    ASSERT_TRUE(s.setManagement(1, "D").ok);
    EXPECT_TRUE(s.setDate(r, "999", kPattern).ok);
    EXPECT_TRUE(s.setDate(r, "-99", kPattern).ok);
    EXPECT_EQ(s.setDate(r, "1000", kPattern).message, QString("Invalid entry."));
    EXPECT_EQ(s.setDate(r, "-100", kPattern).message, QString("Invalid entry."));
    // Days are whole numbers, so a fraction inside the range is refused as well.
    EXPECT_EQ(s.setDate(r, "2.5", kPattern).message, QString("Invalid entry."));
}

TEST_F(Applications, AddLevelCopiesRowsNameManagementAndParameters)
{
    ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(s.open().ok);
    int added = 0;
    ASSERT_TRUE(s.addLevel(2, &added).ok);
    // The new number follows the highest one in use: with levels 1, 2 and 5 it is 6, not the free
    // 3.
    EXPECT_EQ(added, 6);
    // The copy takes over the unknown code XX9 and the depth 1500 as they stand; the rules for
    // typed values do not apply to it.
    EXPECT_EQ(shownRows(s, 6), shownRows(s, 2));
    EXPECT_EQ(rows(t.db(), "SELECT FERNAME FROM FerLevelNames WHERE LNFER = 6"),
              QStringList{"One dose"});
    EXPECT_EQ(s.management(6), QString("R"));
    // A level without a management row gives a row without a code.
    ASSERT_TRUE(s.addLevel(5, &added).ok);
    EXPECT_EQ(added, 7);
    EXPECT_EQ(rows(t.db(), "SELECT IFERI FROM FerManagement WHERE LNFER = 7"), QStringList{"null"});
    // A level without applications is not copied.
    for (const ApplicationRow &r : s.rows(7))
        ASSERT_TRUE(s.deleteApplication(r.rowid).ok);
    EXPECT_EQ(s.addLevel(7, &added).message, QString("Please add applications."));
    // The refused call must not leave a level behind, so the highest number is still 7.
    EXPECT_EQ(rows(t.db(), "SELECT MAX(LNFER) FROM FerLevelNames"), QStringList{"7"});

    ApplicationSession irr(t.db(), ApplicationSection::Irrigation);
    ASSERT_TRUE(irr.open().ok);
    // For irrigation the parameters stand in the level table itself. Changing one before the copy
    // shows that the new level takes the current value, 0.75, and not the 1 that was there on
    // opening.
    ASSERT_TRUE(irr.setLevelValue(1, "EFFIRX", 0.75).ok);
    ASSERT_TRUE(irr.addLevel(1, &added).ok);
    // Both rows are read from the stored table while the session is still open: changes to levels
    // do not wait for OK.
    EXPECT_EQ(rows(t.db(), "SELECT LNIR, EFFIRX, IRNAME FROM Irrigation ORDER BY LNIR"),
              (QStringList{"1|0.75|Every 10", "2|0.75|Every 10"}));
    EXPECT_EQ(irr.rowCount(2), 2);
}

TEST_F(Applications, DeleteAndRenumberReachEveryTable)
{
    ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(s.open().ok);
    // Treatments 2 and 4 use level 2, so it cannot be deleted. Level 5, deleted further down, has
    // no treatment.
    EXPECT_FALSE(s.deleteLevel(2).ok);
    // The number stands in the level, application, management and treatment tables, and with the
    // foreign keys on they have to stay consistent. The checks that follow look at each of them.
    ASSERT_TRUE(s.renumber(2, "9").ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNFER FROM FerLevelNames ORDER BY LNFER"),
              (QStringList{"1", "5", "9"}));
    EXPECT_EQ(rows(t.db(), "SELECT LNFER FROM Treatments ORDER BY rowid"),
              (QStringList{"null", "9", "null", "9"}));
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM Fertilization WHERE LNFER = 9"), QStringList{"2"});
    EXPECT_EQ(s.management(9), QString("R"));
    EXPECT_EQ(s.rowCount(9), 2);
    // A used number, 0, 100, 2.5 and letters change nothing.
    for (const char *to : {"5", "0", "100", "2.5", "x"})
        EXPECT_EQ(s.renumber(9, to).message, QString("Invalid entry.")) << to;
    EXPECT_EQ(s.rowCount(9), 2);
    // Starts as true, so the false expected below must have been written by deleteLevel. Levels 1
    // and 9 remain at that point.
    bool last = true;
    ASSERT_TRUE(s.deleteLevel(5, &last).ok);
    EXPECT_FALSE(last);
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM Fertilization WHERE LNFER = 5"), QStringList{"0"});
    EXPECT_EQ(s.rowCount(5), 0);
    // The only level of a section goes with its rows and management.
    ApplicationSession irr(t.db(), ApplicationSection::Irrigation);
    ASSERT_TRUE(irr.open().ok);
    // Treatments 3 and 4 use irrigation level 1 and would block its deletion, as they did for
    // fertilizer level 2.
    exec(t.db(), "UPDATE Treatments SET LNIR = NULL");
    ASSERT_TRUE(irr.deleteLevel(1, &last).ok);
    EXPECT_TRUE(last);
    // The sum is 0 only when all three tables are empty.
    EXPECT_EQ(rows(t.db(), "SELECT (SELECT COUNT(*) FROM Irrigation) + (SELECT COUNT(*) FROM "
                           "IrrigApplications) + (SELECT COUNT(*) FROM IrrManagement)"),
              QStringList{"0"});
}

TEST_F(Applications, CancelPutsTheSectionBack)
{
    // All four rounds share one database. Each takes its own snapshot and must restore it, so the
    // next round starts from the same rows.
    for (int which = 0; which < 4; ++which) {
        const QStringList before = section(applicationSettings(ApplicationSection::Fertilizer));
        ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
        ASSERT_TRUE(s.open().ok);
        int added = 0;
        // Taken before any change; only the last case uses it.
        const qint64 first = s.rows(1).first().rowid;
        switch (which) {
        case 0:
            ASSERT_TRUE(s.addLevel(1, &added).ok);
            break;
        case 1:
            ASSERT_TRUE(s.deleteLevel(5).ok);
            break;
        case 2:
            ASSERT_TRUE(s.renumber(2, "8").ok);
            // The level is addressed by its new number, since 2 no longer exists after the
            // renumbering.
            ASSERT_TRUE(s.rename(8, "Renamed").ok);
            break;
        case 3:
            // Column 3 is ANFER, counted from 0 after the date. The same row is edited and then
            // deleted, so Cancel has to bring back both the row and its old value.
            ASSERT_TRUE(s.setValue(first, 3, "60").ok);
            ASSERT_TRUE(s.setManagement(1, "D").ok);
            ASSERT_TRUE(s.deleteApplication(first).ok);
            break;
        }
        ASSERT_TRUE(s.cancel(false).ok);
        EXPECT_EQ(section(applicationSettings(ApplicationSection::Fertilizer)), before) << which;
        EXPECT_FALSE(exists("Applications"));
        EXPECT_FALSE(exists("BackUp"));
        EXPECT_TRUE(rows(t.db(), "PRAGMA foreign_key_check").isEmpty());
    }
}

TEST_F(Applications, CancelAfterAMenuMadeLevelEmptiesTheSection)
{
    // A level without a name and with a single dated row, stored before the session opens.
    exec(t.db(), "INSERT INTO ResLevelNames (LNRES) VALUES (1)");
    exec(t.db(), "INSERT INTO Residue (LNRES, RESDAY) VALUES (1, '26110')");
    exec(t.db(), "INSERT INTO ResManagement (LNRES, IRESI) VALUES (1, 'R')");
    ApplicationSession s(t.db(), ApplicationSection::Residue);
    ASSERT_TRUE(s.open().ok);
    int added = 0;
    ASSERT_TRUE(s.addLevel(1, &added).ok);
    // With true the level and application tables end up empty instead of going back to their state
    // on opening. The level that was there before is removed too, not just the one added in the
    // session.
    ASSERT_TRUE(s.cancel(true).ok);
    EXPECT_EQ(rows(t.db(), "SELECT (SELECT COUNT(*) FROM ResLevelNames) + (SELECT COUNT(*) FROM "
                           "Residue)"),
              QStringList{"0"});
    // The management table is treated differently: the row from before the session stays, and none
    // is left for the added level 2.
    EXPECT_EQ(rows(t.db(), "SELECT * FROM ResManagement"), QStringList{"1|R"});
}

TEST_F(Applications, DatesOnlySectionsCancelAndOk)
{
    exec(t.db(), "INSERT INTO ChemLevelNames (LNCHE, CHNAME) VALUES (1, 'Spray')");
    exec(t.db(), "INSERT INTO Chemicals (LNCHE, CDATE, CHCOD, CHAMT, CHMET, CHDEP, CHT) VALUES "
                 "(1, '26120', 'CH001', 2, 'AP001', 0, 'WEEDS'), (1, '-99', 'CH9', NULL, NULL, "
                 "NULL, NULL)");
    // Gives the renumbering from 1 to 4 a treatment to take along, which Cancel then has to set
    // back to 1.
    exec(t.db(), "UPDATE Treatments SET LNCHE = 1 WHERE TRTNO = 3");
    // A list of its own instead of section(), because this section has no management table to
    // read.
    const QStringList tables{"SELECT * FROM ChemLevelNames ORDER BY rowid",
                             "SELECT * FROM Chemicals ORDER BY rowid",
                             "SELECT TRTNO, LNCHE FROM Treatments ORDER BY rowid"};
    QStringList before;
    for (const QString &sql : tables)
        before << rows(t.db(), sql);
    // A management switch means nothing here; the other commands are those of every section.
    setRememberedDaysMode(ApplicationSection::Chemical, true);
    ApplicationSession s(t.db(), ApplicationSection::Chemical);
    ASSERT_TRUE(s.open().ok);
    EXPECT_FALSE(s.useDays());
    EXPECT_FALSE(s.setManagement(1, "D").ok);
    int added = 0;
    ASSERT_TRUE(s.addLevel(1, &added).ok);
    ASSERT_TRUE(s.renumber(1, "4").ok);
    ASSERT_TRUE(s.cancel(false).ok);
    QStringList after;
    for (const QString &sql : tables)
        after << rows(t.db(), sql);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(rows(t.db(), "PRAGMA foreign_key_check").isEmpty());
    // Cancel has put the rows back, so this session starts from the original ones and writes them
    // without any edit.
    ApplicationSession again(t.db(), ApplicationSection::Chemical);
    ASSERT_TRUE(again.open().ok);
    ASSERT_TRUE(again.ok().ok);
    // The undated row first, the unknown code kept.
    EXPECT_EQ(rows(t.db(), "SELECT * FROM Chemicals ORDER BY rowid"),
              (QStringList{"1|-99|CH9|null|null|null|null", "1|26120|CH001|2|AP001|0|WEEDS"}));
}

TEST_F(Applications, OkWithoutEditsKeepsTheRows)
{
    // The stored rows are compared, not the shown ones, and the two differ. FE006 is shown as
    // Urea, which is also the description of FE005, and the empty FERCOD is shown as null. OK has
    // to return the code FE006 and the empty text, so writing back what is shown would not be
    // enough.
    const QStringList before = rows(t.db(), "SELECT * FROM Fertilization ORDER BY LNFER, rowid");
    ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(s.open().ok);
    ASSERT_TRUE(s.ok().ok);
    // Ordered by level then date, rows without one first; the unknown code, the code with a
    // shared description, the -99 date and the day among dates come back as they were.
    EXPECT_EQ(rows(t.db(), "SELECT * FROM Fertilization ORDER BY rowid"),
              (QStringList{"1|26120|FE005|AP002|10|50|-99|-99|-99|-99|-99",
                           "1|26165|FE005|AP002|10|100|-99|-99|-99|-99|-99",
                           "2|-99|FE006|XX9|1500|80|null|null|null|null|null",
                           "2|30|FE001||5|20|null|null|null|null|null",
                           "5|26200|FE001|AP002|5|10|null|null|null|null|null"}));
    EXPECT_EQ(rows(t.db(), "SELECT * FROM Fertilization ORDER BY LNFER, rowid"), before);
    EXPECT_FALSE(exists("BackUp"));
    EXPECT_FALSE(exists("Applications"));
}

TEST_F(Applications, OkWritesEditsPicksAndCopies)
{
    ApplicationSession s(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(s.open().ok);
    int added = 0;
    ASSERT_TRUE(s.addLevel(1, &added).ok);
    // The rows of the new level 6, in date order: 30 April first, then 14 June. Their rowids are
    // used for the edits below.
    const QList<ApplicationRow> rows2 = s.rows(added);
    ASSERT_EQ(rows2.size(), 2);
    // Changes ANFER from 100 to 50 in the copy only.
    ASSERT_TRUE(s.setValue(rows2.at(1).rowid, 3, "50").ok);
    // A pick writes the chosen code, not the first code of its description.
    ASSERT_TRUE(s.pick(rows2.at(0).rowid, 0, "FE006").ok);
    qint64 copy = 0;
    // Duplicates the row as it is now, with the FE006 picked just before. The copy then gets a
    // date of its own, 1 July, which is day 182.
    ASSERT_TRUE(s.addApplication(rows2.at(0).rowid, &copy).ok);
    ASSERT_TRUE(s.setDate(copy, "01/07/2026", kPattern).ok);
    // Unlike the copy, this row starts with neither date nor values.
    qint64 fresh = 0;
    ASSERT_TRUE(s.newRow(added, &fresh).ok);
    // A new row without a date stops OK before anything is written.
    ApplicationRefusal refusal;
    const QStringList before = rows(t.db(), "SELECT * FROM Fertilization ORDER BY rowid");
    EXPECT_EQ(s.ok(&refusal).message, QString("Please enter date."));
    EXPECT_EQ(refusal.level, added);
    EXPECT_EQ(refusal.rowid, fresh);
    EXPECT_EQ(rows(t.db(), "SELECT * FROM Fertilization ORDER BY rowid"), before);
    // The refused OK left the session open with its edits, so filling in the date is enough for
    // the second attempt.
    ASSERT_TRUE(s.setDate(fresh, "02/07/2026", kPattern).ok);
    ASSERT_TRUE(s.ok().ok);
    // In order: the picked row, the row changed to 50, the duplicate on day 182 and the new row on
    // day 183, whose empty cells are stored as Null.
    EXPECT_EQ(rows(t.db(), "SELECT LNFER, FDAY, IFTYPE, ANFER FROM Fertilization WHERE LNFER = 6 "
                           "ORDER BY rowid"),
              (QStringList{"6|26120|FE006|50", "6|26165|FE005|50", "6|26182|FE006|50",
                           "6|26183|null|null"}));
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM Fertilization WHERE LNFER = 1"), QStringList{"2"});
}

TEST_F(Applications, ASwitchWithoutNewValuesIsRefused)
{
    ApplicationSession s(t.db(), ApplicationSection::Irrigation);
    ASSERT_TRUE(s.open().ok);
    // The IIRV cells of the level hold Null and -99, and neither counts as a value. Entering 1
    // further down changes the answer.
    EXPECT_FALSE(s.iirvInUse(1));
    // The rows have dates but no days, and the switch does not work out days from them. That is
    // why OK asks for a day next.
    ASSERT_TRUE(s.setManagement(1, "D").ok);
    EXPECT_TRUE(s.useDays());
    EXPECT_EQ(s.management(1), QString("D"));
    const QStringList before = rows(t.db(), "SELECT * FROM IrrigApplications ORDER BY rowid");
    ApplicationRefusal refusal;
    EXPECT_EQ(s.ok(&refusal).message, QString("Please enter day."));
    EXPECT_EQ(rows(t.db(), "SELECT * FROM IrrigApplications ORDER BY rowid"), before);
    // Days entered for every row are written as days.
    for (const ApplicationRow &r : s.rows(1))
        ASSERT_TRUE(s.setDate(r.rowid, QString::number(r.rowid * 10), kPattern).ok);
    // Column 2 is IIRV, after IRRCOD and AMT. Only the first row gets a value; the second must
    // keep its -99.
    ASSERT_TRUE(s.setValue(s.rows(1).first().rowid, 2, "1").ok);
    EXPECT_TRUE(s.iirvInUse(1));
    ASSERT_TRUE(s.ok().ok);
    EXPECT_EQ(rows(t.db(), "SELECT IDLAPL, IRRCOD, IIRV FROM IrrigApplications ORDER BY rowid"),
              (QStringList{"10|IR001|1", "20|IR001|-99"}));
    // A level without a management row gets one when its mode is picked.
    ApplicationSession fer(t.db(), ApplicationSection::Fertilizer);
    ASSERT_TRUE(fer.open().ok);
    // SetUp leaves level 5 without a management row. The query finds the new row before any OK, so
    // the switch is stored at once.
    ASSERT_TRUE(fer.setManagement(5, "R").ok);
    EXPECT_EQ(rows(t.db(), "SELECT IFERI FROM FerManagement WHERE LNFER = 5"), QStringList{"R"});
}

TEST_F(Applications, EnvironmentFactorsAndRules)
{
    exec(t.db(), "INSERT INTO CodeLookup (Type, Code, Description) VALUES "
                 "('Environment Modification', 'A', 'Add'), "
                 "('Environment Modification', 'M', 'Multiply'), "
                 "('Environment Modification', 'R', 'Replace')");
    exec(t.db(), "INSERT INTO EnvLevelNames (LNENV, ENVNAME) VALUES (1, 'Warmer')");
    // The factors are stored as codes, A and R here, each with its amount in the next column.
    exec(t.db(), "INSERT INTO EnvironMod (LNENV, WMDATE, DAYFAC, DAYADJ, TXFAC, TXADJ, CO2FAC, "
                 "CO2ADJ) VALUES (1, '26120', 'A', 0, 'A', 2, 'R', 550)");
    const QStringList tables{"SELECT * FROM EnvLevelNames ORDER BY rowid",
                             "SELECT * FROM EnvironMod ORDER BY rowid"};
    QStringList before;
    for (const QString &sql : tables)
        before << rows(t.db(), sql);
    ApplicationSession s(t.db(), ApplicationSection::Environment);
    ASSERT_TRUE(s.open().ok);
    const qint64 r = s.rows(1).first().rowid;
    // Finds the position of a column by name, or -1 when there is none. It reads the list from the
    // first session but serves the second one below as well, since both are for the same section
    // and have the same columns.
    auto column = [&s](const char *name) {
        for (int i = 0; i < s.settings().columns.size(); ++i)
            if (s.settings().columns.at(i).name == QLatin1String(name))
                return i;
        return -1;
    };
    // Values have no missing mark: -99 is refused like any value out of range.
    const struct {
        const char *column, *text;
        bool refused;
    } cases[] = {{"DAYADJ", "24", false},  {"DAYADJ", "24.5", true}, {"DAYADJ", "-99", true},
                 {"CO2ADJ", "999", false}, {"CO2ADJ", "1000", true}, {"TXADJ", "100", true},
                 {"TXADJ", "", false}};
    // The upper limits differ by column: 24 passes for DAYADJ and 999 for CO2ADJ, while 100 is
    // already too much for TXADJ.
    for (const auto &c : cases)
        EXPECT_EQ(s.setValue(r, column(c.column), c.text).ok, !c.refused) << c.column << c.text;
    // A factor letter in either case becomes its factor; other text empties the cell.
    ASSERT_TRUE(s.setValue(r, column("TXFACDescription"), "m").ok);
    EXPECT_EQ(s.rows(1).first().values.at(column("TXFACDescription")).toString(),
              QString("Multiply"));
    // Even the full description Add is not recognised, only the letter. The call still succeeds,
    // so a caller cannot learn from the status that the cell was emptied.
    for (const char *typed : {"x", "Add"}) {
        ASSERT_TRUE(s.setValue(r, column("DAYFACDescription"), typed).ok);
        EXPECT_TRUE(s.rows(1).first().values.at(column("DAYFACDescription")).isNull()) << typed;
    }
    ASSERT_TRUE(s.cancel(false).ok);
    QStringList after;
    for (const QString &sql : tables)
        after << rows(t.db(), sql);
    EXPECT_EQ(after, before);
    // OK writes the factors back as codes, in their own columns.
    ApplicationSession again(t.db(), ApplicationSection::Environment);
    ASSERT_TRUE(again.open().ok);
    // The two ways to enter a factor, a typed letter and a pick by code, must both end as the code
    // M. The amounts 0 and 2 next to them stay as they were.
    ASSERT_TRUE(again.setValue(again.rows(1).first().rowid, column("TXFACDescription"), "M").ok);
    ASSERT_TRUE(again.pick(again.rows(1).first().rowid, column("DAYFACDescription"), "M").ok);
    ASSERT_TRUE(again.ok().ok);
    EXPECT_EQ(rows(t.db(), "SELECT DAYFAC, DAYADJ, TXFAC, TXADJ, CO2FAC, CO2ADJ FROM EnvironMod"),
              QStringList{"M|0|M|2|R|550"});
}

TEST_F(Applications, HarvestReadsEachRowAndStrandedRowsStopOk)
{
    exec(t.db(), "INSERT INTO HarLevelNames (LNHAR, HNAME) VALUES (1, 'At maturity'), (2, "
                 "'Dated')");
    // Level 1 has a day. Level 2 mixes a day with a date and has no management row, which the
    // steps below depend on.
    exec(t.db(), "INSERT INTO Harvest (LNHAR, HDATE, HSTG, HCOM, HSIZ, HPC, HBPC) VALUES "
                 "(1, '-99', 'GS000', 'P01', NULL, 100, 0), (2, '120', NULL, NULL, NULL, 90, 0), "
                 "(2, '01120', NULL, NULL, NULL, 80, 0)");
    exec(t.db(), "INSERT INTO HarManagement (LNHAR, IHARI) VALUES (1, 'D')");
    // The stages are reached through the crop: the cultivar's code MZ leads to the name Maize, and
    // the stages are stored under MAIZE. The two spellings differ in case, so the match must not
    // depend on it.
    exec(t.db(), "INSERT INTO CropLookup (CODE, Name) VALUES ('MZ', 'Maize')");
    exec(t.db(), "INSERT INTO Cultivars (LNCU, CODE) VALUES (1, 'MZ')");
    exec(t.db(), "INSERT INTO CodeStageLookup (Name, Code, Description) VALUES ('MAIZE', "
                 "'GS007', 'Physiological maturity')");
    ApplicationSession s(t.db(), ApplicationSection::Harvest);
    ASSERT_TRUE(s.open().ok);
    // The first stored value is -99, which means days for harvest.
    EXPECT_TRUE(s.useDays());
    // Each text by its own form: 01120 is a date, not 1120 days.
    EXPECT_EQ(rows(t.db(), "SELECT DayAfterPlanting, TheDate FROM Applications ORDER BY rowid"),
              (QStringList{"-99|null", "120|null", "null|2001-04-30"}));
    // The stage column offers the stages of the chosen crop only.
    EXPECT_TRUE(s.choices(0).isEmpty());
    EXPECT_EQ(s.stageCrops(), QStringList{"Maize"});
    s.setStageCrop("Maize");
    ASSERT_EQ(s.choices(0).size(), 1);
    const qint64 first = s.rows(1).first().rowid;
    ASSERT_TRUE(s.pick(first, 0, "GS007").ok);
    // The cell shows the code itself, not the description Physiological maturity; fertilizer cells
    // show the description.
    EXPECT_EQ(s.rows(1).first().values.at(0).toString(), QString("GS007"));
    EXPECT_EQ(s.setDate(first, "1000", kPattern).message, QString("Invalid entry."));
    // Column 3 is HPC, whose upper limit is 100, lower than the 999 of many other columns.
    EXPECT_EQ(s.setValue(first, 3, "101").message, QString("Invalid entry."));
    // The dated row of level 2 has no day: OK stops on it with the harvest's message.
    ApplicationRefusal refusal;
    EXPECT_EQ(s.ok(&refusal).message, QString("Please enter a day."));
    EXPECT_EQ(refusal.level, 2);
    // Add level without a management row takes the mode in force; renumbering moves it.
    int added = 0;
    // Level 2 has no management row. Fertilizer gives the copy a row without a code in that case,
    // whereas harvest writes D because days are in force.
    ASSERT_TRUE(s.addLevel(2, &added).ok);
    EXPECT_EQ(s.management(added), QString("D"));
    ASSERT_TRUE(s.renumber(added, "7").ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNHAR, IHARI FROM HarManagement ORDER BY LNHAR"),
              (QStringList{"1|D", "7|D"}));
    // A backup dropped behind the editor's back: Cancel changes nothing and says why.
    exec(t.db(), "DROP TABLE BackUp2");
    // Taken after the edits, so it holds the renumbered level 7. If Cancel had begun to restore
    // before it noticed the lost backup, this level would be gone.
    const QStringList before = rows(t.db(), "SELECT * FROM HarLevelNames ORDER BY rowid");
    EXPECT_FALSE(s.cancel(false).ok);
    EXPECT_EQ(rows(t.db(), "SELECT * FROM HarLevelNames ORDER BY rowid"), before);
    // The failed Cancel does not end the session, so its edits are not lost.
    EXPECT_TRUE(s.isOpen());
}

TEST_F(Applications, HarvestCancelAfterAMenuLevelKeepsItsManagement)
{
    exec(t.db(), "INSERT INTO HarLevelNames (LNHAR) VALUES (1)");
    exec(t.db(), "INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '-99')");
    exec(t.db(), "INSERT INTO HarManagement (LNHAR, IHARI) VALUES (1, 'D')");
    ApplicationSession s(t.db(), ApplicationSection::Harvest);
    ASSERT_TRUE(s.open().ok);
    // The rename changes the stored level, but the row is removed all the same: this kind of
    // Cancel empties the tables and does not restore the old name.
    ASSERT_TRUE(s.rename(1, "Renamed").ok);
    ASSERT_TRUE(s.cancel(true).ok);
    EXPECT_EQ(rows(t.db(), "SELECT (SELECT COUNT(*) FROM HarLevelNames) + (SELECT COUNT(*) FROM "
                           "Harvest)"),
              QStringList{"0"});
    // As for residue, the management row from before the session survives when its level is gone.
    EXPECT_EQ(rows(t.db(), "SELECT * FROM HarManagement"), QStringList{"1|D"});
}

TEST_F(Applications, ADatesOnlyLevelBelowOneStartsOnThePlantingDate)
{
    // Only a real planting date allows the first level. The missing mark, Null and a missing row
    // all have to be refused in the same way.
    const struct {
        const char *yrplt; // null: no planting row
        bool made;
    } cases[] = {{"82125", true}, {"-99", false}, {"", false}, {nullptr, false}};
    for (const auto &c : cases) {
        // Removes the row of the previous case, so the last case really finds no planting at all.
        exec(t.db(), "DELETE FROM Planting");
        // A null pointer inserts nothing. An empty text is turned into an SQL Null, so its first
        // character is read only after the pointer has been checked.
        if (c.yrplt)
            exec(t.db(),
                 QStringLiteral("INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, %1)")
                     .arg(*c.yrplt ? QStringLiteral("'%1'").arg(c.yrplt) : QStringLiteral("NULL")));
        ApplicationSession s(t.db(), ApplicationSection::Tillage);
        ASSERT_TRUE(s.open().ok);
        int added = 0;
        // With 0 there is no level to copy from, so the first row has to get its date from the
        // planting row.
        const platform::Status st = s.addLevel(0, &added);
        // Googletest prints a null character pointer as (null), so the case without a planting row
        // can be streamed too.
        EXPECT_EQ(st.ok, c.made) << c.yrplt;
        if (c.made) {
            EXPECT_EQ(added, 1);
            // 82125: day 125 of 1982, 5 May.
            EXPECT_EQ(s.rows(1).first().date.toDate(), QDate(1982, 5, 5));
        } else {
            EXPECT_EQ(st.message, QString("Please enter the planting date."));
            // The refusal must come before the level is made, or an empty level 1 would be left.
            EXPECT_TRUE(s.levels().isEmpty());
        }
        // Also takes back the level made in the first case, so the later ones again start without
        // levels.
        ASSERT_TRUE(s.cancel(false).ok);
    }
}
