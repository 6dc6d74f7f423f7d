// The initial-conditions editor's commands: layers rebuilt from a soil profile (water 100 % is
// the drained upper limit, 0 % the lower limit), the refusals of Recalculate, layers copied and
// deleted by row, and renumbering that takes layers, soil record and treatments along.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/initial_conditions.h"
#include "experiment_builder/tests/common/soil_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

// Runs the initial-conditions commands on levels spread over several tables: the level itself, its
// layers, its soil record and the treatments that point to it. Level 1 has two layers and no soil
// record, while level 2 has one layer and a record, so creating a record and moving or copying one
// are both covered. Layers are addressed by rowid, because a copied layer has the same level and
// depth as its source. Recalculate replaces a level's layers with those of a profile from the
// shared soil fixture.
class InitialConditions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exec(t.db(), "INSERT INTO InitialConditions (LNIC, PRCROP, IDAYIC, ICNAME) VALUES "
                     "(1, 'WH', '26100', 'One'), (2, 'MZ', '26101', 'Two')");
        exec(t.db(), "INSERT INTO ICLayers (LNIC, DLAYRI, SWINIT, INH4, INO3) VALUES "
                     "(1, 15, .2, .5, 3), (1, 30, .25, .4, 2), (2, 12.7, .3, .1, 1)");
        exec(t.db(), "INSERT INTO IC_Water_Nitrogen (LNIC, SLNO, Water, Nitrogen) VALUES "
                     "(2, 'Test silt loam (TEST000001)', 50, 20)");
        exec(t.db(), "INSERT INTO Treatments (TRTNO, LNIC) VALUES (1, 2), (2, 1)");
        exec(t.db(), "INSERT INTO ICSoil (SLNO) VALUES ('Test silt loam (TEST000001)')");
    }
    ebtest::TempDb t;
};

} // namespace

TEST_F(InitialConditions, RecalculateBuildsTheLayersFromTheProfile)
{
    const QString soil = "Test silt loam (TEST000001)";
    ASSERT_TRUE(recalculateICLayers(t.db(), ebtest::kTwoLayerSoil, 1, soil, "100", "25").ok);
    // 100 % of the available water is the drained upper limit.
    EXPECT_EQ(rows(t.db(), "SELECT DLAYRI, SWINIT FROM ICLayers WHERE LNIC = 1 ORDER BY DLAYRI"),
              (QStringList{"30|0.27", "60|0.29"}));
    // 25 kg/ha over 60 cm of soil of bulk density 1.4: 25 / (60 x 1.4 x 0.1) = 2.976 g/Mg,
    // nine tenths nitrate (2.7) and one tenth ammonium (0.3).
    EXPECT_EQ(rows(t.db(), "SELECT INO3, INH4 FROM ICLayers WHERE LNIC = 1 AND DLAYRI = 30"),
              QStringList{"2.7|0.3"});
    // Level 1 had no soil record, so Recalculate must create it, with the full soil text and the
    // entries as typed.
    EXPECT_EQ(rows(t.db(), "SELECT SLNO, Water, Nitrogen FROM IC_Water_Nitrogen WHERE LNIC = 1"),
              QStringList{soil + "|100|25"});
    ASSERT_TRUE(recalculateICLayers(t.db(), ebtest::kTwoLayerSoil, 1, soil, "0", "25").ok);
    // There are still two layers after the second run: the old ones are replaced, not added to.
    EXPECT_EQ(rows(t.db(), "SELECT SWINIT FROM ICLayers WHERE LNIC = 1 ORDER BY DLAYRI"),
              (QStringList{"0.11", "0.14"}));

    const QString both = "Please enter Water and Nitrogen into the corresponding text boxes.";
    // The cases also fix the order of the checks. "abc" with an empty nitrogen box reports the
    // invalid entry and not the missing one, and the soil code is looked up for entries that are
    // themselves valid.
    const struct {
        const char *soil, *water, *nitrogen;
        QString message;
    } refused[] = {
        {"", "50", "25", "Please select a soil."},
        {"Test silt loam (TEST000001)", "abc", "", "Invalid entry."},
        {"Test silt loam (TEST000001)", "50", "", both},
        {"Test silt loam (TEST000001)", "", "25", both},
        {"Test silt loam (TEST000001)", "150", "25", "Percentage can be only between 0 and 100."},
        {"Other (NOSUCH0001)", "50", "25",
         "No data available for this soil profile. Please select another profile."},
    };
    // The snapshot holds the layers of the last good run, so a refusal that had already deleted or
    // rebuilt layers would show up in the comparison below.
    const QStringList before = rows(t.db(), "SELECT * FROM ICLayers ORDER BY rowid");
    for (const auto &c : refused)
        EXPECT_EQ(recalculateICLayers(t.db(), ebtest::kTwoLayerSoil, 1, c.soil, c.water, c.nitrogen)
                      .message,
                  c.message)
            << c.soil << " " << c.water << " " << c.nitrogen;
    EXPECT_EQ(rows(t.db(), "SELECT * FROM ICLayers ORDER BY rowid"), before);
}

TEST(SoilTexts, CodeAfterTheLastParenthesis)
{
    // A soil name may hold parentheses of its own, so the last pair counts. Blanks around the code
    // are dropped, and a text without parentheses is taken as the code itself.
    EXPECT_EQ(soilCodeOfText("Loam (DE.SOL) (DE00000001)"), QString("DE00000001"));
    EXPECT_EQ(soilCodeOfText("Loam (DE00000001 )"), QString("DE00000001"));
    EXPECT_EQ(soilCodeOfText("DE00000001"), QString("DE00000001"));
}

TEST_F(InitialConditions, LayersAreCopiedAndKeptByRow)
{
    const QList<ICLayer> layers = loadICLayers(t.db(), 1);
    ASSERT_EQ(layers.size(), 2);
    qint64 added = 0;
    // Index 1 is the 30 cm layer, and the copy keeps its depth and all its values. The new rowid
    // is the one way to tell the two apart below.
    ASSERT_TRUE(addICLayer(t.db(), 1, layers.at(1).rowid, &added).ok);
    EXPECT_EQ(rows(t.db(), QString("SELECT LNIC, DLAYRI, SWINIT, INH4, INO3 FROM ICLayers WHERE "
                                   "rowid = %1")
                               .arg(added)),
              QStringList{"1|30|0.25|0.4|2"});
    exec(t.db(), "DELETE FROM ICLayers WHERE LNIC = 2");
    // Level 2 has no layers left and 0 names no row, so there is nothing to copy: the new layer
    // starts at depth 5 with its water unset.
    ASSERT_TRUE(addICLayer(t.db(), 2, 0).ok);
    EXPECT_EQ(rows(t.db(), "SELECT DLAYRI, SWINIT FROM ICLayers WHERE LNIC = 2"),
              QStringList{"5|null"});
    // A level keeps its last layer.
    EXPECT_FALSE(deleteICLayer(t.db(), loadICLayers(t.db(), 2).first().rowid).ok);
    ASSERT_TRUE(deleteICLayer(t.db(), added).ok);
    EXPECT_EQ(loadICLayers(t.db(), 1).size(), 2);
    const qint64 first = loadICLayers(t.db(), 1).first().rowid;
    // The index picks the column, as the row read below shows: 1 is SWINIT, 2 is INH4 and 3 is
    // INO3.
    EXPECT_TRUE(setICLayerValue(t.db(), first, 1, "0.31").ok);
    // An emptied box stores null, not zero.
    EXPECT_TRUE(setICLayerValue(t.db(), first, 2, "").ok);
    // A decimal comma is no number here, so INO3 keeps its 3.
    EXPECT_FALSE(setICLayerValue(t.db(), first, 3, "1,5").ok);
    EXPECT_EQ(rows(t.db(),
                   QString("SELECT SWINIT, INH4, INO3 FROM ICLayers WHERE rowid = %1").arg(first)),
              QStringList{"0.31|null|3"});
}

TEST_F(InitialConditions, RenumberingTakesEverythingAlong)
{
    ASSERT_TRUE(renumberICLevel(t.db(), 2, "5").ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNIC FROM InitialConditions ORDER BY LNIC"),
              (QStringList{"1", "5"}));
    // Depth 12.7 occurs in level 2 alone, so it identifies the moved layer.
    EXPECT_EQ(rows(t.db(), "SELECT LNIC FROM ICLayers WHERE DLAYRI = 12.7"), QStringList{"5"});
    EXPECT_EQ(rows(t.db(), "SELECT LNIC FROM IC_Water_Nitrogen"), QStringList{"5"});
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, LNIC FROM Treatments ORDER BY TRTNO"),
              (QStringList{"1|5", "2|1"}));
    // Level 1 exists, so taking its number would mix the layers of two levels; the others are
    // below 1 or not whole numbers.
    for (const char *bad : {"1", "0", "-2", "1.5", "x"})
        EXPECT_FALSE(renumberICLevel(t.db(), 5, bad).ok) << bad;
    ASSERT_TRUE(loadWaterNitrogen(t.db(), 5).has_value());
    EXPECT_EQ(loadWaterNitrogen(t.db(), 5)->water.toInt(), 50);
    // Level 1 never had a record, and that is told apart from a record with empty values.
    EXPECT_FALSE(loadWaterNitrogen(t.db(), 1).has_value());
    EXPECT_EQ(icSoils(t.db()), QStringList{"Test silt loam (TEST000001)"});
}

TEST_F(InitialConditions, LevelsAreCopiedWholeAndDeletedWhole)
{
    // A stale soil record of the next number is replaced by the copy's.
    exec(t.db(), "INSERT INTO IC_Water_Nitrogen (LNIC, SLNO, Water, Nitrogen) VALUES "
                 "(3, 'Stale (OLD)', 1, 1)");
    // The incomplete layer belongs to level 1, which the Add below does not touch.
    exec(t.db(), "INSERT INTO ICLayers (LNIC, DLAYRI) VALUES (1, 45)"); // no ammonium: kept
    int added = 0;
    ASSERT_TRUE(addICLevel(t.db(), 2, &added).ok);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(rows(t.db(), "SELECT PRCROP, IDAYIC, ICNAME FROM InitialConditions WHERE LNIC = 3"),
              QStringList{"MZ|26101|Two"});
    // One row shows that the copy took level 2's layer and none of level 1's.
    EXPECT_EQ(rows(t.db(), "SELECT DLAYRI, SWINIT FROM ICLayers WHERE LNIC = 3"),
              QStringList{"12.7|0.3"});
    EXPECT_EQ(rows(t.db(), "SELECT SLNO, Water FROM IC_Water_Nitrogen WHERE LNIC = 3"),
              QStringList{"Test silt loam (TEST000001)|50"});
    // The two seeded layers and the incomplete one are all still there, so adding a level does not
    // tidy up the layers of others.
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM ICLayers WHERE LNIC = 1"), QStringList{"3"});

    EXPECT_EQ(treatmentsUsingIC(t.db(), 2), QList<int>{1});
    EXPECT_FALSE(deleteICLevel(t.db(), 2).ok);
    // No treatment uses the copy, so it can go. The loop checks all three tables, since a leftover
    // layer or record would turn up again under the next level numbered 3.
    ASSERT_TRUE(deleteICLevel(t.db(), 3).ok);
    for (const char *table : {"InitialConditions", "ICLayers", "IC_Water_Nitrogen"})
        EXPECT_EQ(rows(t.db(), QString("SELECT COUNT(*) FROM %1 WHERE LNIC = 3").arg(table)),
                  QStringList{"0"})
            << table;

    ebtest::TempDb empty;
    // Unlike a cultivar level, a first level can be made from nothing: it gets number 1, with both
    // factors set to 1.
    ASSERT_TRUE(addICLevel(empty.db(), 0, &added).ok);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(rows(empty.db(), "SELECT LNIC, EFNFIX, EFINOC FROM InitialConditions"),
              QStringList{"1|1|1"});
}

TEST(ResidueBoxes, RangesOfTheTable)
{
    // Each column has its own limits: ICREN ends at 100 and EFNFIX at 1, while ICRES takes 99999
    // and WRESND refuses 10000. "-99.0" passes for ICWD as "-99" would, by value and not by
    // spelling. PRCROP has no range and is refused.
    const struct {
        const char *column, *text;
        bool refused;
    } cases[] = {
        {"ICREN", "100", false},  {"ICREN", "100.5", true},  {"ICREN", "-1", true},
        {"EFNFIX", "1", false},   {"EFNFIX", "1.1", true},   {"ICWD", "12abc", true},
        {"ICWD", "-99.0", false}, {"ICRES", "99999", false}, {"WRESND", "10000", true},
        {"PRCROP", "1", true},
    };
    // The comparison covers whether there is a message, not its wording.
    for (const auto &c : cases)
        EXPECT_EQ(!checkICBox(c.column, c.text).isEmpty(), c.refused) << c.column << " " << c.text;
}

TEST_F(InitialConditions, ResidueValuesOfALevel)
{
    ASSERT_TRUE(setICResidueValue(t.db(), 2, "ICRES", 2000).ok);
    ASSERT_TRUE(setICResidueValue(t.db(), 2, "PRCROP", "SB").ok);
    // ICNAME is a real column of the table but not a residue value, so the setter's list is
    // narrower than the table.
    EXPECT_FALSE(setICResidueValue(t.db(), 2, "ICNAME", "x").ok);
    const QHash<QString, QVariant> values = loadICValues(t.db(), 2);
    EXPECT_EQ(values.value("ICRES").toInt(), 2000);
    EXPECT_EQ(values.value("PRCROP").toString(), QString("SB"));
    // The loaded values also hold columns the setter was not asked to change, here the seeded
    // date.
    EXPECT_EQ(values.value("IDAYIC").toString(), QString("26101"));
}
