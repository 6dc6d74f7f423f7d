// The planting editor's commands: levels copied whole under the next number, deleted only when
// unused, the box table, the experiment's planting date, the start dates a new experiment takes
// and the first initial conditions the New sequence derives from the planting.
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/planting.h"
#include "experiment_builder/tests/common/soil_fixture.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

class Planting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exec(t.db(), "INSERT INTO Planting (LNPLT, YRPLT, IEMRG, PLANTS, PLME, ROWSPC, PLNAME) "
                     "VALUES (1, NULL, '-99', 7, 'S', 75, 'One'), (2, '26125', '26132', 8, 'T', "
                     "60, 'Two'), (5, '-99', NULL, 9, 'S', 50, 'Five')");
        exec(t.db(), "INSERT INTO Treatments (TRTNO, LNPLT) VALUES (1, 5), (2, 2), (3, 5)");
    }
    ebtest::TempDb t;
};

} // namespace

TEST_F(Planting, AddCopiesTheCurrentLevelUnderTheNextNumber)
{
    int added = 0;
    ASSERT_TRUE(addPlantingLevel(t.db(), 2, &added).ok);
    EXPECT_EQ(added, 6);
    EXPECT_EQ(rows(t.db(), "SELECT * FROM Planting WHERE LNPLT = 6"),
              rows(t.db(), "SELECT 6, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, PLDS, ROWSPC, AZIR, "
                           "SDEPTH, SDWTPL, SDAGE, ATEMP, PLPH, SPRLAP, PLNAME FROM Planting "
                           "WHERE LNPLT = 2"));
    // A current level below 1 makes level 1 alone, which the unique level refuses here.
    EXPECT_FALSE(addPlantingLevel(t.db(), 0).ok);
    exec(t.db(), "DELETE FROM Treatments");
    exec(t.db(), "DELETE FROM Planting");
    ASSERT_TRUE(addPlantingLevel(t.db(), 0, &added).ok);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(rows(t.db(), "SELECT LNPLT, YRPLT, PLNAME FROM Planting"),
              QStringList{"1|null|null"});
    // Level 99 is the last the file holds.
    exec(t.db(), "UPDATE Planting SET LNPLT = 99");
    EXPECT_EQ(addPlantingLevel(t.db(), 99).message, QString("Invalid entry."));
}

TEST_F(Planting, DeleteOnlyUnusedLevelsAndKeepTheOthersNumbers)
{
    EXPECT_EQ(treatmentsUsingPlanting(t.db(), 5), (QList<int>{1, 3}));
    EXPECT_FALSE(deletePlantingLevel(t.db(), 5).ok);
    ASSERT_TRUE(deletePlantingLevel(t.db(), 1).ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNPLT FROM Planting ORDER BY LNPLT"), (QStringList{"2", "5"}));
    // Renumbering takes the treatments along; a used number or 100 changes nothing.
    ASSERT_TRUE(renumberPlantingLevel(t.db(), 5, "7").ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNPLT FROM Treatments ORDER BY TRTNO"),
              (QStringList{"7", "2", "7"}));
    EXPECT_FALSE(renumberPlantingLevel(t.db(), 7, "2").ok);
    EXPECT_FALSE(renumberPlantingLevel(t.db(), 7, "100").ok);
    EXPECT_FALSE(setPlantingValue(t.db(), 2, "PLANTS = 0; --", 1).ok);
}

TEST(PlantingBoxes, RangesOfTheTable)
{
    const struct {
        const char *column, *text;
        bool refused;
    } cases[] = {
        {"AZIR", "0", false},     {"AZIR", "360", false},    {"AZIR", "361", true},
        {"AZIR", "-1", true},     {"ATEMP", "-10", false},   {"ATEMP", "99", false},
        {"ATEMP", "-11", true},   {"ATEMP", "100", true},    {"SDAGE", "9999", false},
        {"PLANTS", "-99", false}, {"PLANTS", "", false},     {"PLANTS", "-99abc", true},
        {"ROWSPC", "7a", true},   {"SPRLAP", "10000", true}, {"NOSUCH", "1", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!checkPlantingBox(c.column, c.text).isEmpty(), c.refused)
            << c.column << " " << c.text;
}

TEST_F(Planting, ThePlantingDateIsTheFirstLevelWithOne)
{
    EXPECT_EQ(experimentPlantingDate(t.db()).value_or("none"), QString("26125"));
    exec(t.db(), "UPDATE Planting SET YRPLT = '' WHERE LNPLT = 2");
    EXPECT_FALSE(experimentPlantingDate(t.db()));
}

TEST_F(Planting, OnlyEmptyStartDatesTakeThePlantingDate)
{
    exec(t.db(), "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, NULL), (2, NULL)");
    exec(t.db(), "INSERT INTO AutoManagementPlanting (LNSIM, PWDINF, PWDINL) VALUES "
                 "(1, NULL, '26160')");
    ASSERT_TRUE(fillEmptySimulationDates(t.db(), "26100").ok);
    EXPECT_EQ(rows(t.db(), "SELECT YRSIM FROM SimulationControl ORDER BY rowid"),
              (QStringList{"26100", "null"}));
    EXPECT_EQ(rows(t.db(), "SELECT PWDINF, PWDINL FROM AutoManagementPlanting"),
              QStringList{"26100|26160"});
}

TEST(PlantingDates, EmergenceMayNotComeBeforePlanting)
{
    const QString pattern = "dd/MM/yyyy";
    EXPECT_FALSE(emergenceBeforePlanting("05/06/2001", "05/06/2001", pattern));
    EXPECT_TRUE(emergenceBeforePlanting("05/06/2001", "04/06/2001", pattern));
    EXPECT_TRUE(emergenceBeforePlanting("05.06.2001", "04.06.2001", pattern));
    EXPECT_FALSE(emergenceBeforePlanting("", "04/06/2001", pattern));
    EXPECT_FALSE(emergenceBeforePlanting("05/06/2001", "soon", pattern));
}

TEST_F(Planting, TheNewSequenceStartsTheInitialConditions)
{
    exec(t.db(), "INSERT INTO Fields (LNFLD, FLDNAM, SLNO) VALUES (1, 'ABCD0001', 'TEST000001')");
    exec(t.db(), "INSERT INTO SoilLookup (CODE, Description) VALUES ('TEST000001', 'Test silt "
                 "loam')");
    bool built = false;
    // An empty section gets level 1 as the menu makes it, dated and with the crop.
    ASSERT_TRUE(
        startInitialConditions(t.db(), ebtest::kTwoLayerSoil, {"26100", "MZ", true}, &built).ok);
    EXPECT_TRUE(built);
    EXPECT_EQ(rows(t.db(), "SELECT LNIC, IDAYIC, PRCROP, EFNFIX, EFINOC FROM InitialConditions"),
              QStringList{"1|26100|MZ|1|1"});
    // Full water is the drained upper limit; 25 kg/ha over 60 cm at 1.4 is
    // 25 / (60 x 1.4 x 0.1) = 2.976 g/Mg, nine tenths nitrate.
    EXPECT_EQ(rows(t.db(), "SELECT DLAYRI, SWINIT, round(INO3, 1) FROM ICLayers WHERE LNIC = 1 "
                           "ORDER BY DLAYRI"),
              (QStringList{"30|0.27|2.7", "60|0.29|2.7"}));

    // A sequence file takes the date only; no crop chosen changes neither.
    ASSERT_TRUE(startInitialConditions(t.db(), ebtest::kTwoLayerSoil, {"26110", "SB", false}).ok);
    EXPECT_EQ(rows(t.db(), "SELECT IDAYIC, PRCROP FROM InitialConditions"),
              QStringList{"26110|MZ"});
    ASSERT_TRUE(startInitialConditions(t.db(), ebtest::kTwoLayerSoil, {"26120", "", true}).ok);
    EXPECT_EQ(rows(t.db(), "SELECT IDAYIC, PRCROP FROM InitialConditions"),
              QStringList{"26110|MZ"});

    // A soil the lookup lacks builds no layers, silently.
    exec(t.db(), "UPDATE Fields SET SLNO = 'NOSUCH0001'");
    ASSERT_TRUE(
        startInitialConditions(t.db(), ebtest::kTwoLayerSoil, {"26100", "MZ", true}, &built).ok);
    EXPECT_FALSE(built);
}
