// The field editor's commands: field IDs derived for new levels, Add copying a level, Delete
// refusing levels in use and taking the soil entry only the deleted level needed, the checks of
// the boxes, and the station and soil lists.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/fields.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

// Runs the field commands on three seeded levels and checks both the returned status and the rows
// left behind. Fields refers to a soil by its bare code, while ICSoil holds the soil's name
// followed by the code in parentheses, so deleting a level has to match the two forms. Levels 1
// and 2 share one soil and level 3 has its own, which gives both outcomes of that clean-up. Tests
// without the fixture cover the ID numbering and the box checks, which need no database.
class Fields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored in this order on purpose: the last row is level 2, not the highest level.
        exec(t.db(), "INSERT INTO Fields (LNFLD, FLDNAM, WSTA, SLNO, XCRD, FLNAME) VALUES "
                     "(1, 'ABCD0005', 'DEMO', 'DE00000001', -4.25, 'North'), "
                     "(3, 'ABCD0007', 'DEMO', 'DE00000002', 1, 'East'), "
                     "(2, 'ABCD0003', 'DEMO2601', 'DE00000001', 2, 'South')");
        // Level 3 stays without a treatment, so it can be deleted at once, while levels 1 and 2
        // need their treatments removed first.
        exec(t.db(), "INSERT INTO Treatments (TRTNO, LNFLD) VALUES (1, 2), (2, 1), (3, 2)");
        exec(t.db(), "INSERT INTO ICSoil (SLNO) VALUES ('Loam (DE) (DE00000001)'), "
                     "('Clay (DE) (DE00000002)')");
        // Several codes share one description, one description holds an apostrophe (doubled for
        // SQL), and GONE has no Observed mark, which keeps it out of the station lists.
        exec(t.db(), "INSERT INTO TotalWeatherLookup (Code, Description, Observed) VALUES "
                     "('DEMO2601', 'Demo Valley', 'X'), ('DEMO', 'Demo Valley', 'X'), "
                     "('DEMO2602', 'Demo Valley', 'X'), ('HILL', 'Hill''s top', 'X'), "
                     "('HILL2601', 'Hill''s top', 'X'), ('GONE', 'Not offered', NULL)");
        // The descriptions end in a space, so "Loam (DE) " plus "(DE00000001)" gives exactly the
        // text stored in ICSoil.
        exec(t.db(), "INSERT INTO SoilLookup (Code, Description, SoilFileNumber) VALUES "
                     "('DE00000001', 'Loam (DE) ', 1), ('DE00000003', 'Loam (DE) ', 1), "
                     "('DE00000002', 'Clay (DE) ', 1)");
        exec(t.db(), "INSERT INTO SoilLookup_DistinctNames (Description, SoilFileNumber) VALUES "
                     "('Loam (DE) ', 1), ('Clay (DE) ', 1)");
    }
    ebtest::TempDb t;
};

} // namespace

TEST(FieldIds, NumberingFromTheBaseId)
{
    // The digits at the end count up and keep their zeros, 0099 to 0100. Where that gives no
    // usable ID, as after 0999, without digits or with a sign in the base, the level number is
    // padded on the left with X to eight characters: level 12 gives XXXXXX12.
    const struct {
        const char *base;
        int level;
        const char *id;
    } cases[] = {
        {"ABCD0001", 3, "ABCD0002"},   {"ABCD0009", 3, "ABCD0010"},    {"ABCD0099", 3, "ABCD0100"},
        {"ABCD0998", 3, "ABCD0999"},   {"ABCD0999", 4, "XXXXXXX4"},    {"FIELDONE", 12, "XXXXXX12"},
        {"FIELDONE", 123, "XXXXX123"}, {"FIELDONE", 1234, "XXXX1234"}, {"AB+12", 2, "XXXXXXX2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextFieldId(c.base, c.level), QString(c.id)) << c.base;
}

TEST_F(Fields, AddCopiesTheCurrentLevelUnderAnIdFromTheLastRow)
{
    int added = 0;
    ASSERT_TRUE(addFieldLevel(t.db(), 1, &added).ok);
    // The level number comes from the highest level, 3 + 1 = 4, although the ID comes from the
    // last row, which is level 2.
    EXPECT_EQ(added, 4);
    // ABCD0003 (the last row) + 1, with level 1's values.
    EXPECT_EQ(rows(t.db(), "SELECT LNFLD, FLDNAM, WSTA, SLNO, XCRD, FLNAME FROM Fields WHERE "
                           "LNFLD = 4"),
              QStringList{"4|ABCD0004|DEMO|DE00000001|-4.25|North"});
    // Now ABCD0004 is last: ABCD0005 belongs to level 1, so the next Add is refused whole.
    const platform::Status refused = addFieldLevel(t.db(), 3);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
    // The count is still 4, so the refused Add left no partly filled row.
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM Fields"), QStringList{"4"});
}

TEST_F(Fields, DeleteRefusesLevelsInUseAndTakesTheSoilOnlyItNeeded)
{
    // Treatments 1 and 3 are seeded on level 2, and the list comes in treatment order.
    EXPECT_EQ(treatmentsUsingField(t.db(), 2), (QList<int>{1, 3}));
    EXPECT_FALSE(deleteFieldLevel(t.db(), 2).ok);
    // Level 3 is the only user of DE00000002: its entry goes too.
    ASSERT_TRUE(deleteFieldLevel(t.db(), 3).ok);
    EXPECT_EQ(rows(t.db(), "SELECT SLNO FROM ICSoil"), QStringList{"Loam (DE) (DE00000001)"});
    // Level 2 still uses DE00000001: deleting level 1 keeps the entry.
    exec(t.db(), "DELETE FROM Treatments WHERE LNFLD = 1");
    ASSERT_TRUE(deleteFieldLevel(t.db(), 1).ok);
    EXPECT_EQ(rows(t.db(), "SELECT SLNO FROM ICSoil"), QStringList{"Loam (DE) (DE00000001)"});
    EXPECT_EQ(rows(t.db(), "SELECT LNFLD FROM Fields"), QStringList{"2"});
    // The last level stays.
    exec(t.db(), "DELETE FROM Treatments");
    // No treatment is left by now, so the refusal can't come from a level in use.
    EXPECT_FALSE(deleteFieldLevel(t.db(), 2).ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNFLD FROM Fields"), QStringList{"2"});
}

TEST_F(Fields, DeleteStopsWhenTheSoilCannotBeLookedUp)
{
    // Read as "no soil", a failed look-up would delete the level and leave its soil's entry.
    exec(t.db(), "ALTER TABLE Fields RENAME COLUMN SLNO TO SoilGone");
    // Level 3 is unused and not the last one, so nothing but the failed query can cause this
    // refusal.
    const platform::Status refused = deleteFieldLevel(t.db(), 3);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(rows(t.db(), "SELECT LNFLD FROM Fields ORDER BY LNFLD"),
              (QStringList{"1", "2", "3"}));
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM ICSoil"), QStringList{"2"});
}

TEST_F(Fields, RenumberingAndValues)
{
    ASSERT_TRUE(renumberFieldLevel(t.db(), 2, "9").ok);
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, LNFLD FROM Treatments ORDER BY TRTNO"),
              (QStringList{"1|9", "2|1", "3|9"}));
    // Level 3 exists, and renumbering must not merge two levels.
    EXPECT_FALSE(renumberFieldLevel(t.db(), 9, "3").ok);
    ASSERT_TRUE(setFieldValue(t.db(), 9, "FLNAME", "West").ok);
    // A field ID another level has is refused.
    EXPECT_FALSE(setFieldValue(t.db(), 9, "FLDNAM", "ABCD0005").ok);
    // The column is given by name, and a text that is no column of the table must be refused
    // before it reaches a statement. The row read next shows that the ID and the name are as they
    // were.
    EXPECT_FALSE(setFieldValue(t.db(), 9, "LNFLD; DROP TABLE Fields", 1).ok);
    EXPECT_EQ(rows(t.db(), "SELECT FLDNAM, FLNAME FROM Fields WHERE LNFLD = 9"),
              QStringList{"ABCD0003|West"});
}

TEST(FieldBoxes, Checks)
{
    const QString bad = "Invalid entry.";
    // Limits are inclusive: FHDUR takes 200 and refuses 201. A number must fill the whole text, so
    // "12abc" and "-99abc" fail although they start with digits that parse. The two coordinates
    // differ in range: 120 passes for XCRD but not for YCRD. An empty box passes here, because
    // required values are the business of missingFieldValue.
    const struct {
        const char *column, *text;
        QString message;
    } cases[] = {
        {"FHDUR", "200", {}},    {"FHDUR", "201", bad},
        {"ELEV", "-500", {}},    {"AREA", "0", {}},
        {"SLEN", "12abc", bad},  {"SLEN", "-99", {}},
        {"FLDD", "-99abc", bad}, {"SLDP", "", {}},
        {"SLDP", "10000", bad},  {"XCRD", "120", {}},
        {"YCRD", "120", bad},    {"YCRD", "-90", {}},
        {"XCRD", "-180.5", bad}, {"FLDNAM", "ABC", "FieldID must be 8 characters long."},
        {"FLDNAM", "", {}},      {"FLDNAM", "ABCD0001", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkFieldBox(c.column, c.text), c.message) << c.column << " " << c.text;
    // Each of the first three calls lacks one value and gets that value's message; a lone blank
    // counts as missing. An empty result means that nothing is missing.
    EXPECT_EQ(missingFieldValue("", "DEMO", "X"), QString("Please enter Field ID."));
    EXPECT_EQ(missingFieldValue("ABCD0001", " ", "X"), QString("Please select weather station."));
    EXPECT_EQ(missingFieldValue("ABCD0001", "DEMO", ""), QString("Please select soil profile."));
    EXPECT_EQ(missingFieldValue("ABCD0001", "DEMO", "X"), QString());
}

TEST_F(Fields, StationAndSoilLists)
{
    // The three DEMO rows give one name, as names are listed once.
    EXPECT_EQ(stationNames(t.db()), (QStringList{"Demo Valley", "Hill's top"}));
    // The name matches whatever its case, and the codes come sorted although DEMO2601 was stored
    // first.
    EXPECT_EQ(stationCodes(t.db(), "demo valley"), (QStringList{"DEMO", "DEMO2601", "DEMO2602"}));
    // The apostrophe has to survive the query; put into the SQL text as it is, it would end the
    // string early.
    EXPECT_EQ(stationCodes(t.db(), "Hill's top"), (QStringList{"HILL", "HILL2601"}));
    EXPECT_EQ(stationCodesWithPrefix(t.db(), "DEMO").size(), 3);
    EXPECT_EQ(stationNameOf(t.db(), "DEMO2601"), QString("Demo Valley"));
    // DEMO2699 is not in the lookup, so its name can only come from the rows that share the
    // letters DEMO.
    EXPECT_EQ(stationNameOf(t.db(), "DEMO2699"), QString("Demo Valley"));
    EXPECT_EQ(stationNameOf(t.db(), "GONE"), QString());
    // The trailing space is part of the name and must be kept, since soilIds is asked with the
    // same text.
    EXPECT_EQ(soilNames(t.db()), (QStringList{"Clay (DE) ", "Loam (DE) "}));
    // Two profiles share this description, so a name alone does not identify a soil.
    EXPECT_EQ(soilIds(t.db(), "Loam (DE) "), (QStringList{"DE00000001", "DE00000003"}));
    EXPECT_EQ(soilNameOf(t.db(), "DE00000002"), QString("Clay (DE) "));
}
