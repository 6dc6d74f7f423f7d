// The management and environment editors on the writer's demo experiment: placeholders, OK as
// one transaction, Cancel back to what the editor found, and the date and value checks.
#include "quick_experiment/tests/writer/quick_fixture.h"

#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/management/environment.h"
#include "quick_experiment/core/management/management.h"

#include "platform/years.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace halvo;
using management::Boxes;
using management::EnvironmentEditor;
using management::ManagementEditor;
using management::OkResult;

namespace
{

// Every table, every row, in stored order: what "the database did not change" compares.
QString dump(const QSqlDatabase &db)
{
    // Builds one text: a [name] heading for each table, then a line for each row. Two equal dumps
    // mean the same tables holding the same rows in the same order.
    QString out;
    QSqlQuery tables(db);
    // Sorting by name makes the dump independent of the order in which tables were created. A
    // table left behind shows up as an extra heading.
    tables.exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.next()) {
        const QString name = tables.value(0).toString();
        out += QStringLiteral("[%1]\n").arg(name);
        QSqlQuery rows(db);
        // Without ORDER BY the row order would not be guaranteed. The rowid itself is not printed
        // unless a table declares it as a column, so a restored row may carry a new one as long as
        // the order holds.
        rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name));
        while (rows.next()) {
            // Null is spelled out, because toString() would turn it into the same empty text as an
            // empty string.
            QStringList cells;
            for (int i = 0; i < rows.record().count(); ++i)
                cells << (rows.value(i).isNull() ? QStringLiteral("<null>")
                                                 : rows.value(i).toString());
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

// Takes the first column only, so tests join several columns with || into one value. A query that
// fails gives an empty list, which then differs from any expected row.
QVariantList column(const QSqlDatabase &db, const QString &sql)
{
    QVariantList out;
    QSqlQuery q(db);
    q.exec(sql);
    while (q.next())
        out << q.value(0);
    return out;
}

// Adds what the editors need to the base fixture: a date pattern, code look-ups, the default rows
// that placeholders are made from, and a planting date as text. The defaults carry names such as
// "Template planting", so a placeholder can be told from a row that was read.
class Management : public QuickExperiment
{
protected:
    // Being a member, it is in force before SetUp() and until the test object is destroyed, so
    // two-digit years do not depend on the day the tests run.
    const platform::ReferenceYearScope referenceYear{2026};
    void SetUp() override
    {
        // Must come first: the inserts and the state changes below work on what the base sets up.
        QuickExperiment::SetUp();
        // The tests write dates such as 4/30/2026, so the pattern has to match them whatever the
        // machine's own setting is.
        dates::setSavedShortDate(QStringLiteral("M/d/yyyy"));
        // The descriptions matter as much as the codes: a row whose description is set to
        // "Anhydrous ammonia" is expected to leave OK with the code FE001.
        for (const auto &[type, code, description] :
             {std::tuple{"Methods - Irrigation and", "IR001", "Furrow, mm"},
              std::tuple{"Methods - Irrigation and", "IR009", "Flood depth, mm"},
              std::tuple{"Fertilizers, Inoculants", "FE001", "Anhydrous ammonia"},
              std::tuple{"Fertilizers, Inoculants", "FE005", "Urea"}})
            insert("CodeLookup", {"Type", "Code", "Description"}, {type, code, description});
        // IDLAPL -99 marks an application without a date. OK is expected to drop such rows, while
        // an open editor shows them.
        state.defaults.irrigApplication = {{"IDLAPL", "-99"}, {"IRRCOD", "IR001"}, {"AMT", 10.0}};
        state.defaults.irrigation = {{"EFFIRX", 1.0}, {"IRNAME", "Template irrigation"}};
        state.defaults.planting = {
            {"YRPLT", "26120"}, {"PLANTS", 7.0}, {"ROWSPC", 75.0}, {"PLNAME", "Template planting"}};
        state.defaults.fertilizer = {{"FDAY", "-99"},
                                     {"IFTYPE", "FE005"},
                                     {"FERCOD", "AP002"},
                                     {"ANFER", 50.0},
                                     {"FERNAME", "Template fertilizer"}};
        // HDATE -99 means no harvest date, which the boxes show as harvest at maturity.
        state.defaults.harvest = {{"HDATE", "-99"}, {"HSTG", "GS000"}, {"HPC", 100.0}};
        // WMDATE starts on the planting day. An OK that moves planting is expected to move this
        // default along with it.
        state.defaults.environMod = {{"WMDATE", "26120"}, {"DAYFAC", "A"}, {"RADFAC", "A"},
                                     {"TXFAC", "A"},      {"TMFAC", "A"},  {"PRCFAC", "A"},
                                     {"CO2FAC", "A"},     {"DPTFAC", "A"}, {"WNDFAC", "A"},
                                     {"DAYADJ", 0.0},     {"CO2ADJ", 0.0}, {"ENVNAME", "None"}};
        // The same day as YRPLT 26120, in the pattern set above; the editors load this text into
        // the planting date box.
        execute("UPDATE Planting SET DATE = '4/30/2026'");
    }
    // The pattern is kept outside the fixture, so it is cleared here or later tests would inherit
    // it.
    void TearDown() override { dates::setSavedShortDate({}); }
    // ASSERT_TRUE leaves only this helper: after a bad statement the test is marked failed but
    // still runs on.
    void execute(const char *sql)
    {
        ASSERT_TRUE(platform::db::exec(db(), QString::fromLatin1(sql)));
    }
    QVariantList values(const char *sql) { return column(db(), QString::fromLatin1(sql)); }
};

} // namespace

// The result is the two-digit year followed by the three-digit day of the year. 2/9/2010 is 31 + 9
// = day 40, so 10040; 12/31/2008 falls in a leap year, so 08366.
TEST(ManagementDates, TableDateUnderEachPattern)
{
    struct Case {
        const char *pattern, *text, *yyddd;
    };
    for (const Case &c :
         {Case{"M/d/yyyy", "12/31/2008", "08366"}, Case{"M/d/yyyy", "2/9/2010", "10040"},
          Case{"M/d/yyyy", "1/1/2010", "10001"}, Case{"yyyy-MM-dd", "2008-12-31", "08366"},
          Case{"dd.MM.yyyy", "31.12.2008", "08366"}, Case{"M/d/yyyy", "00/00/2010", ""},
          Case{"M/d/yyyy", "", ""}}) {
        // Set for each case, as TableDate() reads the text by the saved pattern. The placeholder
        // 00/00/2010 and an empty text both give an empty result.
        dates::setSavedShortDate(QString::fromLatin1(c.pattern));
        EXPECT_EQ(dates::TableDate(QString::fromLatin1(c.text)), QString::fromLatin1(c.yyddd))
            << c.pattern << " " << c.text;
    }
    dates::setSavedShortDate({});
}

// A date is stored with two year digits, so a box may accept only dates that read back as the same
// year. 1/1/1950 passes because 50 lies above 36, and 12/31/2036 is the last day accepted.
TEST(ManagementDates, BoxesRefuseNonDatesAndOtherCenturies)
{
    dates::setSavedShortDate(QStringLiteral("M/d/yyyy"));
    const platform::ReferenceYearScope referenceYear(2026);
    // YY means 20YY up to 2036, else 19YY: 2040 would read back as 1940, 1910 as 2010.
    for (const auto &[text, ok] :
         {std::pair{"5/15/2010", true}, std::pair{"1/1/1950", true}, std::pair{"12/31/2036", true},
          std::pair{"1/1/2040", false}, std::pair{"1/1/1910", false}, std::pair{"1/1/1909", false},
          std::pair{"12/31/3001", false}, std::pair{"00/00/2026", false},
          std::pair{"2/30/2026", false}, std::pair{"abc", false}})
        EXPECT_EQ(dates::shownDateProblem(QString::fromLatin1(text)).isEmpty(), ok) << text;
    // The loop only asks whether there is a problem; this fixes the wording.
    EXPECT_EQ(dates::shownDateProblem(QStringLiteral("1/1/1909")), QStringLiteral("Invalid date."));
    dates::setSavedShortDate({});
}

TEST(ManagementDates, WeatherYearsAndAmounts)
{
    {
        // The block ends the scope of the reference year before the amounts, which do not need it.
        const platform::ReferenceYearScope referenceYear(2026);
        // The year comes from the two digits after the four-letter station: ABCD8201 gives 82 and
        // so 1982, ABCD5101 gives 1951. Outer blanks are ignored, names without such digits are
        // left out, and duplicates stay, so eight names give five years.
        EXPECT_EQ(management::weatherYears({"", "ABCD8201", "ABCD8202", "ABCD0501", " ABCD1001 ",
                                            "ABCD5101", "0000", "ABCD"}),
                  QStringList({"1982", "1982", "2005", "2010", "1951"}));
        // The year is real but day and month are zero. That keeps the text from passing as a date:
        // TableDate() makes it empty and OK refuses it.
        EXPECT_EQ(management::yearPlaceholder("1990"), QStringLiteral("00/00/1990"));
    }
    // The range is 0 to 9999. An empty box and -99 are accepted as well, though other negative
    // numbers are not.
    for (const auto &[text, ok] :
         {std::pair{"", true}, std::pair{"-99", true}, std::pair{"0", true},
          std::pair{"9999", true}, std::pair{"-1", false}, std::pair{"10000", false},
          std::pair{"12a", false}})
        EXPECT_EQ(management::amountProblem(QString::fromLatin1(text)).isEmpty(), ok) << text;
}

TEST_F(Management, PlaceholdersTakeOneFreeNumberAndCancelRemovesThem)
{
    // The treatment lacks irrigation, planting and harvest; applications of level 1 remain.
    execute("UPDATE Treatments SET LNIR = 0, LNPLT = 0, LNHAR = 0");
    // Level 1 is now free in Irrigation but still used in IrrigApplications. Looking at one table
    // alone would hand out 1 and tie the old applications to the new level.
    execute("DELETE FROM Irrigation");
    // Taken after the test's own edits and before open(), because open() itself writes the
    // placeholder rows.
    const QString before = dump(db());

    ManagementEditor editor(db(), state);
    // The blank entry adds no year; the other two give 2026 and 2027, checked below.
    ASSERT_TRUE(editor.open({"", "DEMO2601", "DEMO2701"}));
    // One number for the level and its first application, free in both tables.
    EXPECT_EQ(editor.irrigationLevel(), 2);
    EXPECT_EQ(values("SELECT LNIR FROM Irrigation"), QVariantList({2}));
    // Code and amount come from the template row. The template has no description, and the text
    // here is the look-up's entry for IR001.
    EXPECT_EQ(values("SELECT LNIR || ' ' || IRRCOD || ' ' || AMT || ' ' || TheOrder || ' ' || "
                     "DESCRIPTION FROM IrrigApplications WHERE LNIR = 2"),
              QVariantList({"2 IR001 10.0 -99999.0 Furrow, mm"}));
    // The old planting row still holds level 1 although no treatment points to it, so the
    // placeholder takes 2.
    EXPECT_EQ(editor.plantingLevel(), 2);
    EXPECT_EQ(values("SELECT PLNAME FROM Planting WHERE LNPLT = 2"),
              QVariantList({"Template planting"}));
    EXPECT_EQ(values("SELECT COUNT(*) FROM Harvest"), QVariantList({2}));
    EXPECT_FALSE(editor.loadedBoxes().harvestOnDate);
    // The flag is off while there are only placeholders. After Cancel it is on again, as it was
    // found, even though the treatment's LNIR is 0.
    EXPECT_FALSE(state.flags.irrigation);
    EXPECT_EQ(editor.years(), QStringList({"2026", "2027"}));

    // Gives Cancel one more row to remove than the placeholders that open() made. The argument 0
    // asks for a new undated row instead of a copy.
    ASSERT_TRUE(editor.addIrrigation(0));
    ASSERT_TRUE(editor.cancel());
    EXPECT_EQ(dump(db()), before);
    EXPECT_TRUE(state.flags.irrigation);
}

TEST_F(Management, OkStoresThePlantingHarvestAndApplicationsAtOnce)
{
    ManagementEditor editor(db(), state);
    ASSERT_TRUE(editor.open());
    // The harvest level without a date (HDATE -99) shows as harvest at maturity.
    EXPECT_EQ(editor.loadedBoxes(), (Boxes{"4/30/2026", "7", "75", false, ""}));

    // An undated irrigation row, and a second fertilizer in another month.
    ASSERT_TRUE(editor.addIrrigation(0));
    const qint64 fertilizer = values("SELECT rowid FROM Fertilization")[0].toLongLong();
    // With a rowid the new row is a copy of that one, day and codes included.
    ASSERT_TRUE(editor.addFertilizer(fertilizer));
    // Only the date and description change. FDAY, IFTYPE and FERCOD keep the copied values, so OK
    // has to work them out afresh. The highest rowid is the row just added.
    execute("UPDATE Fertilization SET DATE = '2026-05-20', DESCRIPTION = 'Anhydrous ammonia' "
            "WHERE rowid = (SELECT MAX(rowid) FROM Fertilization)");

    // The harvest date is filled in but the option is off, so the date must be ignored; the
    // harvest row below still has -99.
    const OkResult r = editor.ok({"5/1/2026", "8", "70", false, "9/30/2026"});
    ASSERT_TRUE(r.stored()) << r.message.toStdString();
    EXPECT_TRUE(r.warnings.isEmpty());
    // 5/1/2026 is day 121, hence 26121. The one population box fills both PLANTS and PLTPOP.
    EXPECT_EQ(values("SELECT DATE || ' ' || YRPLT || ' ' || PLANTS || ' ' || PLTPOP || ' ' || "
                     "ROWSPC FROM Planting"),
              QVariantList({"5/1/2026 26121 8.0 8.0 70.0"}));
    // Harvest at maturity: the undated harvest level stays as read, IHARI M everywhere.
    EXPECT_EQ(values("SELECT HDATE || ' ' || HNAME FROM Harvest"),
              QVariantList({"-99 At maturity"}));
    // One row for each of the two simulation-control levels, and both must change.
    EXPECT_EQ(values("SELECT IHARI FROM SimulationControlManagement"), QVariantList({"M", "M"}));
    // Every simulation-control row starts on the planting day, and so do the others.
    EXPECT_EQ(values("SELECT YRSIM FROM SimulationControl"), QVariantList({"26121", "26121"}));
    EXPECT_EQ(values("SELECT IDAYIC FROM InitialConditions"), QVariantList({"26121"}));
    // This default lives in the state and not in the database, so OK has to update it separately.
    EXPECT_EQ(state.defaults.environMod.value("WMDATE"), QVariant("26121"));
    // The undated irrigation row went; the dated one got its day and code.
    EXPECT_EQ(values("SELECT IDLAPL || ' ' || IRRCOD FROM IrrigApplications"),
              QVariantList({"26166 IR001"}));
    // 20 May is day 140. The changed row moves to FE001 with AP001, although its copy came with
    // AP002; the untouched row keeps AP002.
    EXPECT_EQ(values("SELECT FDAY || ' ' || IFTYPE || ' ' || FERCOD FROM Fertilization ORDER BY "
                     "DATE"),
              QVariantList({"26120 FE005 AP002", "26140 FE001 AP001"})); // a read method stays
    EXPECT_EQ(values("SELECT LNPLT || LNIR || LNFER || LNHAR FROM Treatments"),
              QVariantList({"1111"}));
    EXPECT_TRUE(state.flags.planting && state.flags.irrigation && state.flags.fertilizer);
    EXPECT_TRUE(state.flags.harvest);
    // No table whose name begins with BackUp may outlast a stored OK.
    EXPECT_EQ(values("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'BackUp%'"),
              QVariantList({0}));
}

// Each case has one thing wrong. OK must refuse it with the right message, point to the box at
// fault and leave tables and flags alone.
TEST_F(Management, AStoppedOkChangesNothing)
{
    struct Case {
        const char *name;
        Boxes boxes;
        // When set, the fixture's fertilizer row is copied before OK, which puts two applications
        // on the same day.
        bool duplicateFertilizer;
        const char *message;
        OkResult::Box box;
    };
    for (const Case &c : {
             Case{"two fertilizers on one day",
                  {"4/30/2026", "7", "75", false, ""},
                  true,
                  "Correct dates, please.",
                  OkResult::Box::FertilizerGrid},
             Case{"placeholder date",
                  {"00/00/2026", "7", "75", false, ""},
                  false,
                  "Correct dates, please.",
                  OkResult::Box::PlantingDate},
             Case{"population",
                  {"4/30/2026", "12a", "75", false, ""},
                  false,
                  "Invalid entry.",
                  OkResult::Box::Plants},
             Case{"harvest date missing",
                  {"4/30/2026", "7", "75", true, ""},
                  false,
                  "Enter  Harvest date or change the option.",
                  OkResult::Box::HarvestDate},
         }) {
        SCOPED_TRACE(c.name);
        // A new editor for each case; the cancel() at the end of the loop gives the next case the
        // same starting rows.
        ManagementEditor editor(db(), state);
        ASSERT_TRUE(editor.open());
        if (c.duplicateFertilizer) {
            ASSERT_TRUE(
                editor.addFertilizer(values("SELECT rowid FROM Fertilization")[0].toLongLong()));
        }
        // Taken after open() and the added row: a refused OK must keep the user's edits so far,
        // not throw them away.
        const QString before = dump(db());
        const writer::FactorFlags flags = state.flags;
        const OkResult r = editor.ok(c.boxes);
        EXPECT_FALSE(r.stored());
        EXPECT_EQ(r.message, QString::fromLatin1(c.message));
        EXPECT_EQ(r.box, c.box);
        if (c.duplicateFertilizer) {
            // Of the two rows on the same day, the later one is reported.
            EXPECT_EQ(r.rowid, values("SELECT MAX(rowid) FROM Fertilization")[0].toLongLong());
        }
        EXPECT_EQ(dump(db()), before);
        EXPECT_EQ(state.flags.fertilizer, flags.fertilizer);
        EXPECT_EQ(state.flags.planting, flags.planting);
        ASSERT_TRUE(editor.cancel());
    }
}

TEST_F(Management, RiceFloodingAndYearWarning)
{
    state.cropName = "RICE";
    // Level 1 is the one the treatment uses. It now holds the fixture's IR001 row and this flood
    // row.
    insert("IrrigApplications", {"LNIR", "IDLAPL", "DATE", "IRRCOD", "DESCRIPTION", "AMT"},
           {1, "26170", "2026-06-19", "IR009", "Flood depth, mm", 50.0});
    // The same flood row under level 2, which no treatment uses; it shows whether OK reaches
    // beyond the treatment's own level.
    insert("IrrigApplications", {"LNIR", "IDLAPL", "DATE", "IRRCOD", "AMT"},
           {2, "26170", "2026-06-19", "IR009", 50.0});
    ManagementEditor editor(db(), state);
    ASSERT_TRUE(editor.open());
    // Harvest on a date in the year after planting. This is a warning only, so OK still stores.
    const OkResult r = editor.ok({"4/30/2026", "7", "75", true, "1/15/2027"});
    ASSERT_TRUE(r.stored());
    EXPECT_EQ(r.warnings, QStringList({"Years of Planting and Harvest are different. "}));
    // In the treatment's level the flood row gets 6.0 and the furrow row 0.0. The row of level 2
    // keeps its null.
    EXPECT_EQ(values("SELECT LNIR || ' ' || IRRCOD || ' ' || IFNULL(IIRV, 'null') FROM "
                     "IrrigApplications ORDER BY LNIR, DATE"),
              QVariantList({"1 IR001 0.0", "1 IR009 6.0", "2 IR009 null"}));
    // 15 January 2027 becomes 27015.
    EXPECT_EQ(values("SELECT DATE || ' ' || HDATE FROM Harvest"),
              QVariantList({"1/15/2027 27015"}));
    // R goes with harvest on a date, where harvest at maturity gives M.
    EXPECT_EQ(values("SELECT IHARI FROM SimulationControlManagement"), QVariantList({"R", "R"}));
}

TEST_F(Management, CancelAfterEditsRestoresEverything)
{
    const QString before = dump(db());
    ManagementEditor editor(db(), state);
    ASSERT_TRUE(editor.open());
    const qint64 irrigation = values("SELECT rowid FROM IrrigApplications")[0].toLongLong();
    ASSERT_TRUE(editor.addIrrigation(irrigation));
    // The date is shown in the saved short pattern, not as it is stored in the table.
    EXPECT_EQ(editor.deleteQuestion("IrrigApplications", irrigation),
              QStringLiteral("Are you sure you want to delete an application of  6/15/2026?"));
    // Deletes the original and leaves its copy, so Cancel has to bring back the right row and not
    // just the right number of rows.
    ASSERT_TRUE(editor.deleteIrrigation(irrigation));
    ASSERT_TRUE(editor.deleteFertilizer(values("SELECT rowid FROM Fertilization")[0].toLongLong()));
    // Written past the editor on purpose: Cancel must restore the table itself, not merely undo
    // the editor's own calls.
    execute("UPDATE Planting SET PLANTS = 9");
    ASSERT_TRUE(editor.cancel());
    EXPECT_EQ(dump(db()), before);
}

// The first number picks the variable, and each has its own limits: variable 0 stops at 24,
// variable 3 goes down to -9, variable 5 goes up to 999 and variable 1 takes no negative number.
// Empty text and -99 are shown to pass for variable 0.
TEST(EnvironmentValues, EachVariableHasItsRange)
{
    struct Case {
        int variable;
        const char *text;
        bool ok;
    };
    for (const Case &c :
         {Case{0, "24", true}, Case{0, "24.5", false}, Case{0, "-99", true}, Case{0, "", true},
          Case{3, "-9", true}, Case{3, "-10", false}, Case{5, "999", true}, Case{5, "1000", false},
          Case{1, "-1", false}, Case{1, "12ab", false}})
        EXPECT_EQ(management::valueProblem(c.variable, QString::fromLatin1(c.text)).isEmpty(), c.ok)
            << c.variable << " " << c.text;
    // Letters are matched by case, and an unknown one gives -1, the same index that OK refuses in
    // the next test.
    EXPECT_EQ(management::factorIndex("M"), 2);
    EXPECT_EQ(management::factorIndex("m"), -1);
    EXPECT_EQ(management::factorIndex("X"), -1);
}

TEST_F(Management, EnvironmentOkStoresAndAnEmptyDateRemovesAfterAWarning)
{
    // open() adds a new environment level, so the state to return to is recorded before it.
    const QString before = dump(db());
    {
        // The first editor lives in its own block and is gone before the next one opens.
        EnvironmentEditor editor(db(), state);
        ASSERT_TRUE(editor.open());
        // The new level starts on the planting day.
        EXPECT_EQ(editor.level(), 1);
        EXPECT_EQ(editor.loadedBoxes().date, QStringLiteral("4/30/2026"));
        ASSERT_TRUE(editor.cancel());
        EXPECT_EQ(dump(db()), before);
    }
    EnvironmentEditor editor(db(), state);
    ASSERT_TRUE(editor.open());
    // Starting from the loaded boxes keeps all other variables valid, so only the changes below
    // decide the outcome.
    management::EnvironmentBoxes boxes = editor.loadedBoxes();
    // Index 5 is the CO2 pair: factor 3 is stored as R in CO2FAC and the value 550 in CO2ADJ.
    boxes.factors[5] = 3;
    boxes.values[5] = "550";
    boxes.date = "5/15/2026";
    // -1 means no factor is chosen. After this refusal the same editor accepts a corrected set of
    // boxes.
    boxes.factors[0] = -1;
    EXPECT_EQ(editor.ok(boxes).message, QStringLiteral("Invalid entry."));
    boxes.factors[0] = 0;
    ASSERT_EQ(editor.ok(boxes).outcome, management::EnvironmentOk::Outcome::Stored);
    // 5/15/2026 is day 135, so WMDATE is 26135, and DATE keeps the text as typed.
    EXPECT_EQ(values("SELECT WMDATE || ' ' || DATE || ' ' || CO2FAC || ' ' || CO2ADJ FROM "
                     "EnvironMod"),
              QVariantList({"26135 5/15/2026 R 550.0"}));
    EXPECT_EQ(values("SELECT LNENV FROM Treatments"), QVariantList({1}));
    EXPECT_TRUE(state.flags.environment);

    // Opens on the stored level, so the date and the factor index must come back as they went in.
    EnvironmentEditor again(db(), state);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.loadedBoxes().date, QStringLiteral("5/15/2026"));
    EXPECT_EQ(again.loadedBoxes().factors[5], 3);
    boxes = again.loadedBoxes();
    boxes.date.clear();
    // The first OK with an empty date only warns. The second, with the same boxes, counts as
    // consent and removes the level.
    EXPECT_EQ(again.ok(boxes).message, QStringLiteral("The date has not been entered."));
    ASSERT_EQ(again.ok(boxes).outcome, management::EnvironmentOk::Outcome::Stored);
    EXPECT_EQ(values("SELECT COUNT(*) FROM EnvironMod"), QVariantList({0}));
    // The treatment must let go of the level along with its rows; otherwise it would point to a
    // number that no longer exists.
    EXPECT_EQ(values("SELECT LNENV FROM Treatments"), QVariantList({0}));
    EXPECT_FALSE(state.flags.environment);
}
