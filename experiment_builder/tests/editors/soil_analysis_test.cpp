// The soil-analysis editor's commands: levels copied with their layers, the first level taken
// from the planting date, layers copied by row, deletes that keep a level's last layer and
// refuse levels in use, the three method lists, and the date box.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/date_box.h"
#include "experiment_builder/core/editors/soil_analysis.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

// Level 1 has one layer, level 3 has two, and level 7 has none and only empty texts. Treatments 2
// and 5 use level 3 and treatment 4 uses level 1, so 7 is the one level that is free from the
// start.
class SoilAnalysis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exec(t.db(), "INSERT INTO SoilAnalysis (LNSA, SADAT, SMHB, SMPX, SMKE, SANAME) VALUES "
                     "(1, '26110', 'SA011', 'SA001', 'SA013', 'One'), "
                     "(3, '26111', 'SA012', 'SA002', 'SA014', 'Three'), (7, '', '', '', '', '')");
        // The deeper layer of level 3 goes in first, so row order and depth order differ.
        exec(t.db(), "INSERT INTO SoilLayers (LNSA, SABL, SADM, SAOC) VALUES (1, 15, 1.3, 1.1), "
                     "(3, 30, 1.5, 0.8), (3, 15, 1.4, 1.2)");
        exec(t.db(), "INSERT INTO Treatments (TRTNO, LNSA) VALUES (2, 3), (4, 1), (5, 3)");
    }
    ebtest::TempDb t;
};

} // namespace

TEST_F(SoilAnalysis, AddCopiesTheLevelWithItsLayers)
{
    int added = 0;
    ASSERT_TRUE(addSoilAnalysisLevel(t.db(), 3, &added).ok);
    // The highest level is 7, so the copy of 3 becomes 8.
    EXPECT_EQ(added, 8);
    EXPECT_EQ(rows(t.db(), "SELECT SADAT, SMHB, SMPX, SMKE, SANAME FROM SoilAnalysis WHERE "
                           "LNSA = 8"),
              QStringList{"26111|SA012|SA002|SA014|Three"});
    EXPECT_EQ(rows(t.db(), "SELECT SABL, SADM, SAOC FROM SoilLayers WHERE LNSA = 8 ORDER BY SABL"),
              (QStringList{"15|1.4|1.2", "30|1.5|0.8"}));
    // Level 7 has no layers to copy and is refused. The count of 4 is levels 1, 3, 7 and 8, so no
    // half-made level is left behind.
    EXPECT_EQ(addSoilAnalysisLevel(t.db(), 7).message, QString("Please add soil layers."));
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM SoilAnalysis"), QStringList{"4"});
}

TEST(SoilAnalysisFirstLevel, TakesThePlantingDate)
{
    // A null insert leaves Planting empty. The two unusable dates must give the same message as no
    // row at all; in the last case two dates are present and the first, 95123, is taken.
    const struct {
        const char *insert; // the Planting rows
        QString message;
    } cases[] = {
        {nullptr, "Please enter the planting date."},
        {"(1, '-99')", "Please enter the planting date."},
        {"(1, '00004')", "Please enter the planting date."},
        {"(1, '95123'), (2, '96001')", {}},
    };
    for (const auto &c : cases) {
        // Every case needs an empty database, since a level added by one would no longer make the
        // next one a first level.
        ebtest::TempDb t;
        if (c.insert)
            exec(t.db(), QString("INSERT INTO Planting (LNPLT, YRPLT) VALUES ") + c.insert);
        EXPECT_EQ(addSoilAnalysisLevel(t.db(), 0).message, c.message) << c.insert;
        if (c.message.isEmpty()) {
            EXPECT_EQ(rows(t.db(), "SELECT LNSA, SADAT FROM SoilAnalysis"), QStringList{"1|95123"});
            // The first level comes with one layer at depth 5 and no other values, so it can be
            // copied later without the message about missing layers.
            EXPECT_EQ(rows(t.db(), "SELECT LNSA, SABL, SADM FROM SoilLayers"),
                      QStringList{"1|5|null"});
        } else {
            EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM SoilAnalysis"), QStringList{"0"});
        }
    }
}

TEST_F(SoilAnalysis, LayersAreCopiedAndKeptByRow)
{
    const QList<SoilLayer> layers = loadSoilLayers(t.db(), 3);
    ASSERT_EQ(layers.size(), 2);
    // The layer of depth 30 was inserted first but is listed second, so the list does not follow
    // the order of insertion.
    EXPECT_EQ(layers.at(1).values[0].toDouble(), 30);
    qint64 added = 0;
    // The rowid picks out the layer. Level and depth would not do, because the copy has the same
    // level, depth and values as its source.
    ASSERT_TRUE(addSoilLayer(t.db(), 3, layers.at(1).rowid, &added).ok);
    EXPECT_EQ(rows(t.db(), QString("SELECT LNSA, SABL, SADM, SAOC FROM SoilLayers WHERE rowid = "
                                   "%1")
                               .arg(added)),
              QStringList{"3|30|1.5|0.8"});
    // A level without layers gets a first one at depth 15.
    ASSERT_TRUE(addSoilLayer(t.db(), 7, 0).ok);
    EXPECT_EQ(rows(t.db(), "SELECT SABL, SADM FROM SoilLayers WHERE LNSA = 7"),
              QStringList{"15|null"});
    // The last layer of a level stays.
    const qint64 only = loadSoilLayers(t.db(), 7).first().rowid;
    EXPECT_FALSE(deleteSoilLayer(t.db(), only).ok);
    ASSERT_TRUE(deleteSoilLayer(t.db(), added).ok);
    EXPECT_EQ(loadSoilLayers(t.db(), 3).size(), 2);
    // Values typed in the layer grid.
    EXPECT_TRUE(setSoilLayerValue(t.db(), only, 1, "1.25").ok);
    EXPECT_TRUE(setSoilLayerValue(t.db(), only, 8, "-99").ok);
    EXPECT_TRUE(setSoilLayerValue(t.db(), only, 2, "").ok);
    // Too large, a decimal comma, trailing letters, and a negative number other than -99. SASC
    // still reads -99 afterwards, so a refused value leaves the old one in place.
    for (const char *bad : {"100.5", "1,5", "12abc", "-1"})
        EXPECT_FALSE(setSoilLayerValue(t.db(), only, 8, bad).ok) << bad;
    EXPECT_EQ(rows(t.db(), "SELECT SADM, SAOC, SASC FROM SoilLayers WHERE LNSA = 7"),
              QStringList{"1.25|null|-99"});
}

TEST_F(SoilAnalysis, DeleteAndRenumber)
{
    EXPECT_EQ(treatmentsUsingSoilAnalysis(t.db(), 3), (QList<int>{2, 5}));
    EXPECT_FALSE(deleteSoilAnalysisLevel(t.db(), 3).ok);
    // A level in use cannot be deleted but can be renumbered, since its treatments and both of its
    // layers move along to 5.
    ASSERT_TRUE(renumberSoilAnalysisLevel(t.db(), 3, "5").ok);
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, LNSA FROM Treatments ORDER BY TRTNO"),
              (QStringList{"2|5", "4|1", "5|5"}));
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM SoilLayers WHERE LNSA = 5"), QStringList{"2"});
    // The number 1 belongs to another level; the rest are no number, not whole, and below 1.
    for (const char *bad : {"1", "x", "2.5", "0"})
        EXPECT_FALSE(renumberSoilAnalysisLevel(t.db(), 5, bad).ok) << bad;
    // Treatment 4 is the only one on level 1; once it is gone the level can be deleted, and its
    // layer goes with it.
    exec(t.db(), "DELETE FROM Treatments WHERE LNSA = 1");
    ASSERT_TRUE(deleteSoilAnalysisLevel(t.db(), 1).ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNSA FROM SoilAnalysis ORDER BY LNSA"), (QStringList{"5", "7"}));
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM SoilLayers WHERE LNSA = 1"), QStringList{"0"});
}

TEST_F(SoilAnalysis, MethodListsAreFilteredByCode)
{
    // Five codes share one type, so the three lists must be told apart by code. The Drainage row
    // must appear in none of them.
    exec(t.db(), "INSERT INTO CodeLookup (Type, Code, Description) VALUES "
                 "('Methods - Soil Analysis', 'SA001', 'Olsen'), "
                 "('Methods - Soil Analysis', 'SA010', 'Other P'), "
                 "('Methods - Soil Analysis', 'SA011', 'Buffer A'), "
                 "('Methods - Soil Analysis', 'SA012', 'Buffer B'), "
                 "('Methods - Soil Analysis', 'SA013', 'Acetate'), "
                 "('Drainage', 'DR001', 'Ditches')");
    auto codes = [&](SoilMethod m) {
        QStringList out;
        for (const auto &[code, description] : soilMethods(t.db(), m))
            out << code;
        return out;
    };
    EXPECT_EQ(codes(SoilMethod::Phosphorus), (QStringList{"SA001", "SA010"}));
    EXPECT_EQ(codes(SoilMethod::PH), (QStringList{"SA011", "SA012"}));
    EXPECT_EQ(codes(SoilMethod::Potassium), QStringList{"SA013"});
    // Listing changes nothing in the code table.
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM CodeLookup WHERE Type = 'Methods - Soil "
                           "Analysis'"),
              QStringList{"5"});
}

TEST(DateBox, ChecksAndStores)
{
    const QString pattern = "M/d/yyyy";
    // An empty optional means the date is refused, while an empty text is a valid stored value for
    // a blank box. The stored form is a two-digit year and a three-digit day of the year:
    // 01/15/1995 gives 95015, and 12/31/2016 gives 16366 because 2016 is a leap year.
    const struct {
        const char *text;
        std::optional<QString> stored;
    } cases[] = {
        {"01/15/1995", QString("95015")},
        {"", QString("")},
        {"  ", QString("")},
        {"12/31/1910", std::nullopt},
        {"01/01/1909", std::nullopt},
        {"02/30/2001", std::nullopt},
        {"1/5/1995", QString("95005")},
        {"01/01/2015", QString("15001")},
        {"12/31/2016", QString("16366")},
        {"x", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateBoxValue(c.text, pattern), c.stored) << c.text;
    // The check returns the message to show, and an empty text when the box may be left.
    EXPECT_EQ(checkDateBox("01/01/1909", pattern), QString("Invalid date."));
    EXPECT_EQ(checkDateBox("", pattern), QString());
}
