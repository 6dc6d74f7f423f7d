// The rules of profile pages 1, 2 and 4 and of the profile save: list placement from stored
// values, the save defaults and checks, the layer and chemistry cells, repeated depths, and
// the Save As rename with its put-back.
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/pages/layer_checks.h"
#include "soil_builder/core/pages/site_rules.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace druma::pages;

// Checks the page rules in two ways. The first tests call free functions with the text a user or
// the database would supply and compare entries, written-back text and messages. The later ones
// run the layer and rename functions on real tables, which a fixture builds anew for each test
// from the demo files, and then count rows by SQL. Expected counts, such as five layers for
// DEMO260001, therefore depend on the demo soil file.
TEST(SiteRules, ListsPlacedFromStoredValues)
{
    // Colour bands by albedo: (0, .09] black, (.09, .13] brown or grey by the code's first
    // letter, (.13, .14] red, (.14, .17] yellow; -99 and .2 lie outside every band.
    EXPECT_EQ(colourEntry("0.09", "BK"), 2);
    // Just above 0.09 the code starts to decide: "BN" gives entry 0 and "g" entry 3, so a
    // lower-case letter counts as well.
    EXPECT_EQ(colourEntry("0.0901", "BN"), 0);
    EXPECT_EQ(colourEntry("0.0901", "g"), 3);
    // An upper limit belongs to its own band, and above 0.13 the entry is found without any code.
    EXPECT_EQ(colourEntry("0.14", ""), 1);
    EXPECT_EQ(colourEntry("0.17", ""), 4);
    EXPECT_EQ(colourEntry("-99", ""), -1);
    EXPECT_EQ(colourEntry("0.2", ""), -1);
    // Drainage: fastest class first.
    EXPECT_EQ(drainageEntry(".95"), 0);
    EXPECT_EQ(drainageEntry(".5"), 3);
    EXPECT_EQ(drainageEntry(".01"), 7);
    // Numbers beyond either end give -1 rather than the nearest class: .95 is entry 0, but 1 has
    // no entry.
    EXPECT_EQ(drainageEntry("0"), -1);
    EXPECT_EQ(drainageEntry("1"), -1);
    // Curve numbers: the group, then the slope that goes with it.
    struct Case {
        const char *cn;
        int entry;
        const char *slope;
    };
    // 84 and 84.5 share entry 2 but not the slope, "3" against "8", so the fraction must survive
    // the conversion; cut to 84, the second case would give "3".
    for (const Case &c : {Case{"84", 2, "3"}, Case{"84.5", 2, "8"}, Case{"95", 3, "12"},
                          Case{"61", 0, "1"}, Case{"65", 0, "8"}, Case{"73", 1, "1"}}) {
        const auto r = runoffFromCurveNumber(c.cn);
        // The result is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(r) << c.cn;
        EXPECT_EQ(r->entry, c.entry) << c.cn;
        EXPECT_EQ(r->slope, QString(c.slope)) << c.cn;
    }
    EXPECT_FALSE(runoffFromCurveNumber("0"));
    EXPECT_FALSE(runoffFromCurveNumber("-99"));
}

TEST(SiteRules, SlopeClassesAndSiteCode)
{
    bool valid = true;
    EXPECT_EQ(slopePercent("5-10", &valid), 6);
    // The open class becomes 11 because slopeClass puts 10 still in class 3 and 11 in class 4.
    EXPECT_EQ(slopePercent(">10", &valid), 11);
    EXPECT_EQ(slopePercent("", &valid), 0);
    EXPECT_TRUE(valid);
    // The leading digits come back even when the text is refused, so a caller has to look at the
    // flag and not at the number alone.
    EXPECT_EQ(slopePercent("7abc", &valid), 7);
    EXPECT_FALSE(valid);
    // Upper limits are inclusive: 2 stays in class 1 and 2.01 moves to class 2. A negative slope
    // gives 0, apart from the four classes.
    EXPECT_EQ(slopeClass(2), 1);
    EXPECT_EQ(slopeClass(2.01), 2);
    EXPECT_EQ(slopeClass(10), 3);
    EXPECT_EQ(slopeClass(11), 4);
    EXPECT_EQ(slopeClass(-1), 0);
    // A single character is padded with a zero to two, blanks alone become "00", and a
    // two-character code stays as it is.
    EXPECT_EQ(siteCode("5"), "05");
    EXPECT_EQ(siteCode("  "), "00");
    EXPECT_EQ(siteCode("BN"), "BN");
}

TEST(SiteRules, SaveDefaultsAndChecks)
{
    SiteFields empty;
    applySaveDefaults(empty);
    EXPECT_EQ(empty.fertility, "1");
    EXPECT_EQ(empty.latitude, "-99");
    EXPECT_EQ(empty.slope, "0");
    EXPECT_EQ(empty.site, "00");
    EXPECT_EQ(empty.family, "-99");
    EXPECT_FALSE(checkSaveFields(empty)); // the defaults pass
    // Save As fills in nothing: the empty fertility factor fails first.
    ASSERT_TRUE(checkSaveFields(SiteFields{}));
    EXPECT_EQ(checkSaveFields(SiteFields{})->field, SiteField::Fertility);

    struct Case {
        const char *fertility, *lat, *lon, *slope;
        std::optional<SiteField> fails;
    };
    // The missing mark -99 passes as a latitude, although 95 is refused as out of range, but it
    // fails as a fertility factor. A slope may be one of the list's ranges or a plain number; 37.5
    // passes and 101 does not.
    const Case cases[] = {
        {"-99", "0", "0", "0", SiteField::Fertility}, {"1", "-99", "-99", "0", std::nullopt},
        {"1", "95", "0", "0", SiteField::Latitude},   {"1", "0", "200", "0", SiteField::Longitude},
        {"1", "0", "0", ">10", std::nullopt},         {"1", "0", "0", "2-5", std::nullopt},
        {"1", "0", "0", "37.5", std::nullopt},        {"1", "0", "0", "abc", SiteField::Slope},
        {"1", "0", "0", "101", SiteField::Slope},
    };
    for (const Case &c : cases) {
        // The values go in by position, so the order of the struct's members matters here. The
        // five left empty do not make a check fail, as the passing cases show.
        SiteFields f{c.fertility, c.lat, c.lon, c.slope, "", "", "", "", ""};
        const auto failure = checkSaveFields(f);
        // Once both sides agree on whether there is a failure, the two optionals can be
        // dereferenced below.
        ASSERT_EQ(bool(failure), bool(c.fails)) << c.fertility << c.lat << c.lon << c.slope;
        if (failure) {
            EXPECT_EQ(failure->field, *c.fails);
            EXPECT_EQ(failure->prompt, failure->field == SiteField::Slope
                                           ? " Enter a valid percentage. "
                                           : " Enter a valid number. ");
        }
    }
}

TEST(LayerCells, ChecksMessagesAndRounding)
{
    struct Case {
        LayerColumn column;
        const char *text;
        double clay;
        bool ok;
        const char *result; // the written-back text, or the message
    };
    // The depth limit applies to the number as typed: 600.4 is refused although it would round to
    // 600. An empty depth is an error, while an empty horizon or clay cell is written back as -99.
    // Clay -99 means no clay value, so silt 95 passes; with clay 60, silt 40 makes exactly 100 and
    // passes, and 41 does not.
    const Case cases[] = {
        {LayerColumn::Depth, "600", -99, true, "600"},
        // Written back to the column's decimals, halves to the even digit of the decimal
        // typed: depth 0, the percentages, pH and CEC 1, organic carbon 3, nitrogen 2.
        {LayerColumn::Depth, "599.6", -99, true, "600"},
        {LayerColumn::Depth, "20.5", -99, true, "20"},
        {LayerColumn::Depth, "600.4", -99, false, "Depth cannot be more then 600cm."},
        {LayerColumn::Depth, "", -99, false, "Enter a valid number into column '  Depth'."},
        {LayerColumn::Depth, "-99", -99, false, "Enter a valid number into column '  Depth'."},
        {LayerColumn::MasterHorizon, "Bt", -99, true, "Bt"},
        {LayerColumn::MasterHorizon, "", -99, true, "-99"},
        {LayerColumn::MasterHorizon, "ABCDEF", -99, false, "Text is too long in column '  Depth'."},
        {LayerColumn::Silt, "40", 60, true, "40"},
        {LayerColumn::Silt, "41", 60, false, "Silt + clay cannot be more then 100%."},
        {LayerColumn::Silt, "95", -99, true, "95"},
        {LayerColumn::Clay, "", -99, true, "-99"},
        {LayerColumn::Clay, "12.35", -99, true, "12.4"},
        {LayerColumn::Stones, "12.25", -99, true, "12.2"},
        {LayerColumn::Silt, "39.96", 60, true, "40"}, // 40 + 60 is no more than 100
        {LayerColumn::Silt, "40.06", 59, true, "40.1"},
        {LayerColumn::Silt, "40.06", 60, false, "Silt + clay cannot be more then 100%."},
        {LayerColumn::Clay, "101", -99, false, "Enter a valid percentage into column '  Depth'."},
        {LayerColumn::OrganicCarbon, "0.1234", -99, true, "0.123"},
        {LayerColumn::OrganicCarbon, "1.2345", -99, true, "1.234"},
        {LayerColumn::OrganicCarbon, "1.2355", -99, true, "1.236"},
        {LayerColumn::OrganicCarbon, "59", -99, false, "Organic Carbon cannot be more then 58%."},
        {LayerColumn::TotalNitrogen, "0.125", -99, true, "0.12"},
        {LayerColumn::TotalNitrogen, "0.135", -99, true, "0.14"},
        {LayerColumn::TotalNitrogen, "10.125", -99, true, "10.12"},
        {LayerColumn::TotalNitrogen, "21", -99, false, "Total Nitrogen cannot be more then 20%."},
        {LayerColumn::PhInWater, "14", -99, true, "14"},
        {LayerColumn::PhInWater, "6.85", -99, true, "6.8"},
        {LayerColumn::PhInWater, "14.1", -99, false, "Enter a valid number into column '  Depth'."},
        {LayerColumn::CationExchange, "-99", -99, true, "-99"},
        {LayerColumn::CationExchange, "12.34", -99, true, "12.3"},
    };
    for (const Case &c : cases) {
        // The caption is "Depth" for every column, which is why the expected messages of the other
        // columns name Depth too.
        const LayerCellCheck r = checkLayerCell(c.column, c.text, "Depth", c.clay);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(c.ok ? r.text : r.message, QString(c.result)) << c.text;
    }
}

TEST(LayerCells, ChemistryCells)
{
    struct Case {
        const char *text;
        bool ok;
        const char *written;
    };
    // Unlike the clay cell, an empty cell stays empty, and a missing mark is kept as typed,
    // "-99.0" included. The limit is tested before rounding, so 999.04 fails though it would round
    // to 999. The double for 0.35 lies just below the half; the result 0.4 requires rounding the
    // decimal text.
    const Case cases[] = {{"", true, ""},
                          {"-99", true, "-99"},
                          {"-99.0", true, "-99.0"},
                          {"0", true, "0"},
                          {"999", true, "999"},
                          {"999.04", false, ""},
                          {"-0.5", false, ""},
                          {"abc", false, ""},
                          {"12abc", false, ""},
                          // One decimal, halves to the even digit.
                          {"12.345", true, "12.3"},
                          {"2.25", true, "2.2"},
                          {"0.75", true, "0.8"},
                          {"0.35", true, "0.4"}};
    for (const Case &c : cases) {
        const LayerCellCheck r = checkChemistryCell(c.text, "Aluminum");
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(r.text, QString(c.written)) << c.text;
        else
            EXPECT_EQ(r.message, QString("Enter a valid number into column '  Aluminum'."));
    }
}

TEST(LayerCells, RepeatedDepths)
{
    EXPECT_FALSE(repeatedDepth({}));
    EXPECT_FALSE(repeatedDepth({10, 20, 30}));
    struct Case {
        std::vector<double> depths;
        double depth;
        int row;
    };
    // The row is the zero-based place of the second layer in the first equal pair: {10, 20, 20}
    // gives 2, and {10, 10, 20, 20} reports depth 10 at row 1, leaving the pair of 20s for a later
    // call.
    for (const Case &c : {Case{{20, 20, 30}, 20, 1}, Case{{10, 20, 20}, 20, 2},
                          Case{{20, 20, 20}, 20, 1}, Case{{10, 10, 20, 20}, 10, 1}}) {
        const auto r = repeatedDepth(c.depths);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->depth, c.depth);
        EXPECT_EQ(r->row, c.row);
    }
    EXPECT_EQ(duplicateMessage(12.5),
              "There are two layers with depth = 12.5.\n\rPlease change the depth.");
}

namespace
{

class ProfileTablesTest : public ::testing::Test
{
protected:
    // The order matters: the program folder is filled and set before the database is created, and
    // the backup is made after the soil file is read. The rename test makes no backup of its own,
    // so the unedited layers it expects back come from this one. A failed assertion here keeps the
    // test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(
            testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program.path()));
        data.ProgramFolder = program.path();
        ASSERT_TRUE(data.createSoilDatabase().ok);
        ASSERT_TRUE(data.readSoilFileIntoTables(testsupport::demoFolder() + "/Soil/DE.SOL").ok);
        ASSERT_TRUE(data.createSlopeInfo().ok);
        ASSERT_TRUE(data.createBackUpTable().ok);
    }
    // Returns the first column of the first row, so it also reads single values such as
    // Hydrology_Index. A failed statement or an empty result gives -1, which cannot be mistaken
    // for a count of 0.
    qint64 count(const QString &sql)
    {
        QSqlQuery q(data.db());
        return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
    }

    // Declared before the data so that it is destroyed after it: the database object is gone when
    // the temporary folder is removed.
    QTemporaryDir program;
    druma::soildb::SoilData data;
};

} // namespace

TEST_F(ProfileTablesTest, RenamePutsTheOldProfileBack)
{
    QSqlQuery q(data.db());
    // Clay 33 marks the edited rows. The check for 0 below holds only while no layer of this
    // profile has 33 in the demo file.
    ASSERT_TRUE(q.exec("UPDATE SoilLayers SET SLCL = 33 WHERE ID_SOIL = 'DEMO260001'"));
    // The index stored here is 1 and the rename passes 2, so the last check tells the rename's
    // value from one merely carried over.
    ASSERT_TRUE(storeSlopeInfo(data.db(), "DEMO260001", "2-5", 1).ok);
    ASSERT_TRUE(renameProfile(data.db(), "DEMO260001", "KVNEW00001", "3", 2).ok);
    // The edits went with the new name; the old profile is back as it was.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SoilLayers WHERE ID_SOIL = 'KVNEW00001' AND SLCL = 33"),
              5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SoilLayers WHERE ID_SOIL = 'DEMO260001' AND SLCL = 33"),
              0);
    // The 0 above would also hold if the old layers were simply gone; five rows here show that
    // they came back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SoilLayers WHERE ID_SOIL = 'DEMO260001'"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Identifier WHERE ID_SOIL = 'DEMO260001'"), 1);
    // The slope row moved: the old profile has none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SLOPE_Info WHERE Soil_ID = 'DEMO260001'"), 0);
    EXPECT_EQ(count("SELECT Hydrology_Index FROM SLOPE_Info WHERE Soil_ID = 'KVNEW00001'"), 2);
}

TEST_F(ProfileTablesTest, FailedRenameLeavesEveryRowUnderItsOldName)
{
    // The backup tables gone: the put-back fails, and the rename before it is rolled back.
    QSqlQuery q(data.db());
    ASSERT_TRUE(q.exec("DROP TABLE SoilLayersTemp2"));
    EXPECT_FALSE(renameProfile(data.db(), "DEMO260001", "KVNEW00001", "0", 0).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SoilLayers WHERE ID_SOIL = 'KVNEW00001'"), 0);
    // The profile's own row is checked besides its layers, because a rollback of the layers alone
    // would leave the two tables under different names.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Identifier WHERE ID_SOIL = 'DEMO260001'"), 1);
}

TEST_F(ProfileTablesTest, LayersAddedBelowTheDeepestAndDeleted)
{
    // The new layer's depth is returned. A profile without layers starts at 5, and a failure would
    // show as 0, which neither check accepts.
    EXPECT_EQ(addLayer(data.db(), "DEMO260001").value_or(0), 155);
    EXPECT_EQ(addLayer(data.db(), "NOLAYERS").value_or(0), 5);
    EXPECT_FALSE(repeatedLayers(data.db(), "DEMO260001"));
    ASSERT_TRUE(deleteLayer(data.db(), "DEMO260001", 155).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SoilLayers WHERE ID_SOIL = 'DEMO260001'"), 5);
    // Backup and put-back restore every profile's layers.
    ASSERT_TRUE(backUpLayers(data.db()).ok);
    ASSERT_TRUE(deleteLayer(data.db(), "DEMO260001", 15).ok);
    ASSERT_TRUE(restoreLayers(data.db()).ok);
    // The restore has to replace the table's rows: adding the saved five to those left after the
    // delete would give more than five.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SoilLayers WHERE ID_SOIL = 'DEMO260001'"), 5);
}
