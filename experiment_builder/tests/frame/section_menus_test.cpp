// The section menus' preparations: what they check, the level 1 they create, and that a
// stopped menu leaves the tables as they were.
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/frame/section_menus.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace exptables;
using namespace ostrel::frame;
using ebtest::exec;
using ebtest::rows;
using ebtest::TempDb;
using Kind = MenuOutcome::Kind;

namespace
{

// A new experiment: one planting level and one field, both empty.
void freshExperiment(const QSqlDatabase &db)
{
    // Neither row carries a date or a weather station: YRPLT and WSTA stay NULL. The tests that
    // call this rely on that gap to make a menu stop or lead elsewhere, and fill the columns later
    // with UPDATE when they want it to go on.
    exec(db, "INSERT INTO Planting (LNPLT) VALUES (1)");
    exec(db, "INSERT INTO Fields (LNFLD) VALUES (1)");
    exec(db, "INSERT INTO Cultivars (LNCU) VALUES (1)");
    // Treatment 1 points at level 1 of planting, field and cultivar, so those references are
    // complete; its other level columns stay unset.
    exec(db, "INSERT INTO Treatments (TRTNO, LNPLT, LNFLD, LNCU) VALUES (1, 1, 1, 1)");
}

} // namespace

TEST(SectionMenus, FreshExperimentRunsTheFieldsMenuAndCreatesNothing)
{
    // The wording is kept per case because chemicals says "Fields information" where the other
    // three say "the Field information". The level member is a table name that goes straight into
    // the query below.
    struct Case {
        Section section;
        const char *text;
        const char *level;
    } cases[] = {
        {Section::ChemicalApplications, "Please enter Fields information.", "ChemLevelNames"},
        {Section::Tillage, "Please enter the Field information.", "TillLevelNames"},
        {Section::Fertilizer, "Please enter the Field information.", "FerLevelNames"},
        {Section::SoilAnalysis, "Please enter the Field information.", "SoilAnalysis"},
    };
    for (const Case &c : cases) {
        // A database per case, so that a level made by one section cannot hide or cause a result
        // in the next.
        TempDb t;
        freshExperiment(t.db());
        const MenuOutcome o = prepareSectionMenu(t.db(), c.section, {});
        EXPECT_EQ(o.kind, Kind::RunMenu) << c.level;
        EXPECT_EQ(o.next, Section::Fields);
        EXPECT_EQ(o.message, QString(c.text));
        EXPECT_TRUE(o.emptyTitle);
        // In these tests autoLevel is 1 when the menu leads to Fields before anything is created,
        // -1 once level 1 has been created, and 0 when levels were already there.
        EXPECT_EQ(o.autoLevel, 1);
        EXPECT_TRUE(rows(t.db(), QStringLiteral("SELECT * FROM ") + c.level).isEmpty());
    }
}

// The date for a new level is the simulation start date if there is one, otherwise a planting date
// from whichever row holds it. A station without a date gives the message, while a date without a
// station is enough to open the editor, as the second case shows.
TEST(SectionMenus, StartDateRule)
{
    struct Case {
        const char *name;
        QStringList setup;
        const char *expected; // null: the no-date message
    } cases[] = {
        {"station, no planting date, no simulation date",
         {"INSERT INTO Fields (LNFLD, WSTA) VALUES (1, 'UFGA')",
          "INSERT INTO Planting (LNPLT) VALUES (1)"},
         nullptr},
        {"second planting row holds the date",
         {"INSERT INTO Fields (LNFLD) VALUES (1)", "INSERT INTO Planting (LNPLT) VALUES (1)",
          "INSERT INTO Planting (LNPLT, YRPLT) VALUES (2, '26150')"},
         "26150"},
        {"the simulation start date wins",
         {"INSERT INTO Fields (LNFLD, WSTA) VALUES (1, 'UFGA')",
          "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '26150')",
          "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, '26100')"},
         "26100"},
        {"YRSIM -99 is no simulation date",
         {"INSERT INTO Fields (LNFLD, WSTA) VALUES (1, 'UFGA')",
          "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '26150')",
          "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, '-99')"},
         "26150"},
    };
    for (const Case &c : cases) {
        TempDb t;
        for (const QString &sql : c.setup)
            exec(t.db(), sql);
        const MenuOutcome o = prepareSectionMenu(t.db(), Section::ChemicalApplications, {});
        // A null expected value selects the checks for a stopped menu; the checks after the
        // continue need a level that such a case does not have.
        if (!c.expected) {
            EXPECT_EQ(o.kind, Kind::Message) << c.name;
            EXPECT_EQ(o.message,
                      QString("Please enter planting date or date to start simulation."));
            EXPECT_EQ(o.icon, MenuOutcome::Icon::None);
            // The message must come before the insert: a level left here would make the next call
            // find an existing level instead of checking the date again.
            EXPECT_TRUE(rows(t.db(), "SELECT * FROM ChemLevelNames").isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(o.kind, Kind::ShowEditor) << c.name;
        EXPECT_EQ(o.form, SectionForm::chemicals);
        EXPECT_EQ(o.autoLevel, -1);
        EXPECT_EQ(rows(t.db(), "SELECT LNCHE FROM ChemLevelNames"), QStringList{"1"});
        // The helper joins the columns of a row with a bar, so level 1 dated 26150 reads
        // "1|26150".
        EXPECT_EQ(rows(t.db(), "SELECT LNCHE, CDate FROM Chemicals"),
                  QStringList{QString("1|") + c.expected})
            << c.name;
    }
}

// One management row set to D is enough for days mode, even when it is not the first: the first
// row is R in both runs and only the second changes. In days mode the new application gets day 1,
// otherwise the planting date 26150.
TEST(SectionMenus, ManagedSectionsTakeTheirModeFromTheSimulationControls)
{
    for (const bool days : {true, false}) {
        TempDb t;
        exec(t.db(), "INSERT INTO Fields (LNFLD, WSTA) VALUES (1, 'UFGA')");
        exec(t.db(), "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '26150')");
        exec(t.db(), QString("INSERT INTO SimulationControlManagement (LNSIM, IFERI) VALUES "
                             "(1, 'R'), (2, '%1')")
                         .arg(days ? "D" : "A"));
        // A management row an earlier Cancel left becomes level 1.
        exec(t.db(), "INSERT INTO FerManagement (LNFER, IFERI) VALUES (3, 'R')");
        const MenuOutcome o = prepareSectionMenu(t.db(), Section::Fertilizer, {});
        ASSERT_EQ(o.kind, Kind::ShowEditor);
        EXPECT_EQ(rows(t.db(), "SELECT LNFER, FDAY FROM Fertilization"),
                  QStringList{days ? "1|1" : "1|26150"});
        // The leftover row of level 3 is renumbered to 1 and not joined by a second row; in days
        // mode its R also becomes D.
        EXPECT_EQ(rows(t.db(), "SELECT LNFER, IFERI FROM FerManagement"),
                  QStringList{days ? "1|D" : "1|R"});
    }
}

TEST(SectionMenus, IrrigationTakesTheAutomaticSettingsAndMendsAMissingDay)
{
    TempDb t;
    exec(t.db(), "INSERT INTO Fields (LNFLD, WSTA) VALUES (1, 'UFGA')");
    exec(t.db(), "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '26150')");
    exec(t.db(), "INSERT INTO AutoManagementIrrigation (LNSIM, DSOIL, THETAC, IEPT, IOFF, IAME, "
                 "AIRAMT, EFFIRR) VALUES (1, 30, 50, 100, 'GS000', 'IR001', 10, 1)");
    // No simulation management row exists yet, so this first call runs outside days mode. DSOIL,
    // THETAC, IOFF and IAME of the automatic settings arrive in DSOILX, THETCX, IOFFX and IAMEX of
    // the new level.
    MenuOutcome o = prepareSectionMenu(t.db(), Section::Irrigation, {});
    ASSERT_EQ(o.kind, Kind::ShowEditor);
    EXPECT_EQ(rows(t.db(), "SELECT LNIR, DSOILX, THETCX, IOFFX, IAMEX FROM Irrigation"),
              QStringList{"1|30|50|GS000|IR001"});

    // Levels exist: nothing is created; in days mode a first application without its day
    // gets day 1.
    exec(t.db(), "UPDATE IrrigApplications SET IDLAPL = NULL");
    exec(t.db(), "INSERT INTO SimulationControlManagement (LNSIM, IIRRI) VALUES (1, 'D')");
    // Runs on the same database on purpose: the level made by the first call is what makes this
    // one mend the day and create nothing.
    o = prepareSectionMenu(t.db(), Section::Irrigation, {});
    EXPECT_EQ(o.autoLevel, 0);
    EXPECT_EQ(rows(t.db(), "SELECT LNIR, IDLAPL FROM IrrigApplications"), QStringList{"1|1"});
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM Irrigation"), QStringList{"1"});
}

TEST(SectionMenus, CultivarsInitialConditionsAndTreatments)
{
    {
        TempDb t;
        MenuContext c;
        MenuOutcome o = prepareSectionMenu(t.db(), Section::Cultivars, c);
        EXPECT_EQ(o.kind, Kind::Message);
        EXPECT_EQ(o.message, QString("You must choose a crop name."));
        // A seasonal file needs no crop name, so the same empty context now passes and creates
        // level 1.
        c.type = FileType::Seasonal;
        o = prepareSectionMenu(t.db(), Section::Cultivars, c);
        EXPECT_EQ(o.autoLevel, -1);
        // Nothing after the bar means CODE holds an empty text; a NULL would be shown as "null".
        EXPECT_EQ(rows(t.db(), "SELECT LNCU, CODE FROM Cultivars"), QStringList{"1|"});
    }
    {
        // No crop: the check stops the menu before level 1 exists, so nothing stays behind.
        TempDb t;
        freshExperiment(t.db());
        MenuContext c;
        MenuOutcome o = prepareSectionMenu(t.db(), Section::InitialConditions, c);
        // The crop is checked ahead of station and date: this experiment lacks all three, and only
        // the crop is asked for.
        EXPECT_EQ(o.message, QString("Please select crop."));
        // A stopped menu reports -99 for the default water; the usable defaults, 100 and 25, come
        // only with the opened editor.
        EXPECT_EQ(o.icWaterDefault, -99);
        EXPECT_TRUE(rows(t.db(), "SELECT * FROM InitialConditions").isEmpty());
        EXPECT_TRUE(rows(t.db(), "SELECT * FROM ICLayers").isEmpty());
        // With a crop, a station and a planting date: level 1 dated and cropped.
        exec(t.db(), "UPDATE Fields SET WSTA = 'UFGA'");
        exec(t.db(), "UPDATE Planting SET YRPLT = '26150'");
        c.cropCode = "MZ";
        o = prepareSectionMenu(t.db(), Section::InitialConditions, c);
        ASSERT_EQ(o.kind, Kind::ShowEditor) << o.message.toStdString();
        EXPECT_EQ(o.autoLevel, -1);
        EXPECT_EQ(o.icWaterDefault, 100);
        EXPECT_EQ(o.icNitrogenDefault, 25);
        // IDAYIC is taken from the planting date and PRCROP from the crop code of the context.
        EXPECT_EQ(rows(t.db(), "SELECT LNIC, EFNFIX, EFINOC, IDAYIC, PRCROP FROM "
                               "InitialConditions"),
                  QStringList{"1|1|1|26150|MZ"});
        EXPECT_EQ(rows(t.db(), "SELECT LNIC FROM ICLayers"), QStringList{"1"});
    }
    {
        TempDb t;
        exec(t.db(), "INSERT INTO Treatments (TRTNO, LNCU) VALUES (1, NULL), (2, NULL), (3, 2)");
        MenuContext c;
        c.newFile = true;
        MenuOutcome o = prepareSectionMenu(t.db(), Section::Treatments, c);
        EXPECT_EQ(o.message, QString("Please select Cultivar."));
        // Level 4 goes in before level 2 so that the order shows: treatments without a cultivar
        // get 4, not the lowest number, and treatment 3 keeps its own 2.
        exec(t.db(), "INSERT INTO Cultivars (LNCU) VALUES (4), (2)");
        o = prepareSectionMenu(t.db(), Section::Treatments, c);
        EXPECT_EQ(o.form, SectionForm::treatments);
        EXPECT_EQ(rows(t.db(), "SELECT LNCU FROM Treatments ORDER BY TRTNO"),
                  (QStringList{"4", "4", "2"}));
    }
}

TEST(SectionMenus, PlantingAndSimulationOptionsLeadToTheSectionThatIsMissing)
{
    TempDb t;
    freshExperiment(t.db());
    exec(t.db(), "INSERT INTO SimulationControl (LNSIM) VALUES (1)");
    MenuContext c;
    c.newFile = true;
    // The missing pieces lead from one menu to another: simulation options asks for planting, and
    // planting, called next, asks for the station in Fields.
    MenuOutcome o = prepareSectionMenu(t.db(), Section::SimulationOptions, c);
    EXPECT_EQ(o.kind, Kind::RunMenu);
    EXPECT_EQ(o.next, Section::Planting);
    EXPECT_EQ(o.message, QString("Please enter the planting date."));
    o = prepareSectionMenu(t.db(), Section::Planting, c);
    EXPECT_EQ(o.kind, Kind::RunMenu);
    EXPECT_EQ(o.next, Section::Fields);
    EXPECT_EQ(o.message, QString("Please select weather station in Fields."));
    EXPECT_FALSE(o.emptyTitle);
    exec(t.db(), "UPDATE Planting SET YRPLT = '26150'");
    // The field still has no station, yet a planting date is enough here. In a new file the empty
    // YRSIM is filled with that date.
    o = prepareSectionMenu(t.db(), Section::SimulationOptions, c);
    EXPECT_EQ(o.form, SectionForm::simulation);
    EXPECT_EQ(rows(t.db(), "SELECT YRSIM FROM SimulationControl"), QStringList{"26150"});
    // An opened file never has its YRSIM changed.
    exec(t.db(), "UPDATE SimulationControl SET YRSIM = NULL");
    c.newFile = false;
    o = prepareSectionMenu(t.db(), Section::SimulationOptions, c);
    EXPECT_EQ(rows(t.db(), "SELECT YRSIM FROM SimulationControl"), QStringList{"null"});
}

TEST(SectionMenus, NoFieldRowIsAnErrorNamingTheMenu)
{
    TempDb t;
    const MenuOutcome o = prepareSectionMenu(t.db(), Section::Tillage, {});
    EXPECT_EQ(o.kind, Kind::Error);
    // Only the ending is compared, since the text before it describes the failure itself.
    EXPECT_TRUE(o.message.endsWith(" in mnuEditTillage_Click.")) << o.message.toStdString();
}

TEST(SectionMenus, TreatmentsUsingALevel)
{
    TempDb t;
    exec(t.db(), "INSERT INTO Treatments (TRTNO, LNFER) VALUES (5, 2), (1, 3), (2, 2)");
    // The list follows the order in which the rows were inserted, 5 before 2, and is not sorted by
    // treatment number.
    EXPECT_EQ(treatmentsUsingLevel(t.db(), "LNFER", 2), (QList<int>{5, 2}));
    EXPECT_TRUE(treatmentsUsingLevel(t.db(), "LNFER", 7).isEmpty());
    EXPECT_TRUE(treatmentsUsingLevel(t.db(), "TITLET", 2).isEmpty());
    // Pasted into a condition this would read LNFER = 2 OR 1 = 2 and find treatments 5 and 2; the
    // empty list shows that a text which is no level column matches nothing.
    EXPECT_TRUE(treatmentsUsingLevel(t.db(), "LNFER = 2 OR 1", 2).isEmpty());
}

TEST(SectionMenus, ASoilListThatCannotBeRebuiltIsSaidAndTheEditorStillOpens)
{
    TempDb t;
    exec(t.db(), "INSERT INTO Fields (LNFLD, SLNO) VALUES (1, 'ABCD010001')");
    // With level 1 already present the menu opens although the context has no crop and the field
    // no station, so the soil list is the only thing that can go wrong.
    exec(t.db(), "INSERT INTO InitialConditions (LNIC) VALUES (1)");
    // A soil look-up that fails when it is read (abs of the smallest integer overflows).
    exec(t.db(), "DROP TABLE SoilLookup");
    // SQLite does not run the SELECT when it creates a view, so this succeeds and the overflow
    // appears only when the menu reads the list.
    exec(t.db(), "CREATE VIEW SoilLookup AS SELECT 'ABCD010001' AS Code, 'Loam' AS Description "
                 "WHERE abs(-9223372036854775807 - 1) > 0");
    const MenuOutcome o = prepareSectionMenu(t.db(), Section::InitialConditions, {});
    EXPECT_EQ(o.kind, Kind::ShowEditor);
    // The notice is the database's own error text followed by the name of the step; it travels
    // beside the outcome and leaves its kind unchanged.
    EXPECT_EQ(o.notice, QString("integer overflow in AdjustToAvailableSoils."));

    exec(t.db(), "DROP VIEW SoilLookup");
    exec(t.db(), "CREATE TABLE SoilLookup (Code TEXT, Description TEXT)");
    // The table is empty, so the field's soil is not in it, and still there is no notice: it
    // reports a look-up that failed, not a soil that is not listed.
    EXPECT_TRUE(prepareSectionMenu(t.db(), Section::InitialConditions, {}).notice.isEmpty());
}
