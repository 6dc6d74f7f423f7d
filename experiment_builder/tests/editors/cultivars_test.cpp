// The cultivar editor's commands: Add copies a level under the next number, renumbering takes
// the treatments along, picks set crop and cultivar, and a refused command changes nothing.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/cultivars.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

// Runs the cultivar commands against a small seeded database and reads the tables back with SQL.
// GoogleTest builds a new fixture object for each test, so one test's edits don't reach the next.
// The seeded levels are 1, 2 and 5, which leaves a gap for renumbering, and treatments 1 and 3
// share level 2, which makes that level undeletable. Both crops have a cultivar named PIO 3382
// under different numbers, so a look-up by name alone would be ambiguous.
class Cultivars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exec(t.db(), "INSERT INTO CropLookup (CODE, Name, KAVEL_Folder) VALUES ('MZ', 'MAIZE', "
                     "'Maize'), ('SB', 'SOYBEAN', 'Soybean')");
        exec(t.db(), "INSERT INTO CropCodesLookup (CODE, CROP, Description) VALUES "
                     "('MZ', 'IB0001', 'PIO 3382'), ('SB', 'IB0011', 'PIO 3382'), "
                     "('SB', 'IB0012', 'BRAGG')");
        exec(t.db(), "INSERT INTO Cultivars (LNCU, CODE, VARNO, CNAME) VALUES "
                     "(1, 'MZ', 'IB0001', 'PIO 3382'), (2, 'SB', 'IB0012', 'BRAGG'), "
                     "(5, 'MZ', 'IB0001', 'PIO 3382')");
        exec(t.db(), "INSERT INTO Treatments (TRTNO, LNCU) VALUES (1, 2), (2, 1), (3, 2)");
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(exptables::SetRelations(t.db()).status.ok);
    }
    ebtest::TempDb t;
};

} // namespace

TEST_F(Cultivars, AddCopiesALevelUnderTheNextNumber)
{
    int added = 0;
    ASSERT_TRUE(addCultivarLevel(t.db(), 2, &added).ok);
    // The new number is the highest level plus one, 5 + 1 = 6; the gap at 3 and 4 is not filled.
    EXPECT_EQ(added, 6);
    EXPECT_EQ(rows(t.db(), "SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars WHERE LNCU = 6"),
              QStringList{"6|SB|IB0012|BRAGG"});
    ebtest::TempDb empty;
    // With no levels there is nothing to copy, so Add is refused.
    EXPECT_EQ(addCultivarLevel(empty.db(), 1).message, QString("Invalid entry."));
}

TEST_F(Cultivars, RenumberingTakesTheTreatmentsAlong)
{
    ASSERT_TRUE(renumberCultivarLevel(t.db(), 2, "4").ok);
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, LNCU FROM Treatments ORDER BY TRTNO"),
              (QStringList{"1|4", "2|1", "3|4"}));
    // The levels are now 1, 4 and 5: "1" is taken, "0", "-1" and "100" are out of range, and the
    // last two are not whole numbers.
    for (const char *bad : {"0", "-1", "100", "1", "2.5", "x"}) {
        EXPECT_EQ(renumberCultivarLevel(t.db(), 4, bad).message, QString("Invalid entry.")) << bad;
    }
    EXPECT_EQ(rows(t.db(), "SELECT LNCU FROM Cultivars ORDER BY LNCU"),
              (QStringList{"1", "4", "5"}));
}

TEST_F(Cultivars, PicksAndDeletes)
{
    ASSERT_TRUE(pickCrop(t.db(), 5, "SB").ok);
    // A new crop blanks number and name to empty text, as the old cultivar belonged to the old
    // crop.
    EXPECT_EQ(rows(t.db(), "SELECT CODE, VARNO, CNAME FROM Cultivars WHERE LNCU = 5"),
              QStringList{"SB||"});
    // A name two crops share takes the number of the level's crop.
    ASSERT_TRUE(pickCultivar(t.db(), 5, "PIO 3382").ok);
    EXPECT_EQ(rows(t.db(), "SELECT VARNO, CNAME FROM Cultivars WHERE LNCU = 5"),
              QStringList{"IB0011|PIO 3382"});
    // The names come sorted, not in the order of their numbers.
    EXPECT_EQ(cultivarNames(t.db(), "SB"), (QStringList{"BRAGG", "PIO 3382"}));

    EXPECT_EQ(treatmentsUsingCultivar(t.db(), 2), (QList<int>{1, 3}));
    EXPECT_FALSE(deleteCultivarLevel(t.db(), 2).ok);
    ASSERT_TRUE(deleteCultivarLevel(t.db(), 5).ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNCU FROM Cultivars ORDER BY LNCU"), (QStringList{"1", "2"}));
}
