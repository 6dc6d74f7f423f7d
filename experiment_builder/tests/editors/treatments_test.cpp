// The treatment matrix's commands: a treatment added as a copy of another (the next number, or
// in sequence files the next rotation component), deleting while the matrix keeps a row, picks
// that store a level or none, and the checks of typed cells.
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/treatments.h"

#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

// Treatment 2 has two rotation components, and 3 and 4 are unused numbers, so the tests can tell
// the next number from a gap and a new treatment from a new component.
class Treatments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Row (2, 1) is the usual source of the copies: its ROTOPT and CRPNO are null and its
        // cultivar level is 0, the values a copy may treat differently.
        exec(t.db(), "INSERT INTO Treatments (TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, LNCU, LNFLD, "
                     "LNFER, LNSIM) VALUES (1, 1, 0, 0, 'One', 1, 1, NULL, 1), (2, 1, NULL, NULL, "
                     "'Two', 0, 1, 2, 1), (2, 2, 1, 1, 'Two b', 1, 1, NULL, 1), (5, 1, 0, 0, "
                     "'Five', 1, 1, NULL, 1)");
        exec(t.db(), "INSERT INTO FerLevelNames (LNFER, FERNAME) VALUES (2, 'Urea'), (12, NULL)");
        exec(t.db(), "INSERT INTO Cultivars (LNCU, CNAME) VALUES (1, 'Hybrid')");
    }
    // The commands name a row by its rowid, which the tests look up from treatment and rotation
    // number. The result is 0 when no row matches.
    qint64 rowidOf(int trtno, int rotno)
    {
        for (const TreatmentRow &r : loadTreatments(t.db()))
            if (r.trtno == trtno && r.rotno.toInt() == rotno)
                return r.rowid;
        return 0;
    }
    ebtest::TempDb t;
};

} // namespace

TEST_F(Treatments, AddCopiesUnderTheNextNumber)
{
    // With false the copy gets a new treatment number. The null ROTOPT is copied as null, unlike
    // in a sequence.
    ASSERT_TRUE(addTreatment(t.db(), rowidOf(2, 1), false).ok);
    // Treatments 1, 2 and 5: the copy of 2 is 6; a cultivar level 0 is not copied.
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, ROTNO, ROTOPT, TITLET, LNCU, LNFLD, LNFER, LNSIM FROM "
                           "Treatments WHERE TRTNO = 6"),
              QStringList{"6|1|null|Two|null|1|2|1"});
}

TEST_F(Treatments, AddOnAnEmptyMatrixMakesTreatmentOne)
{
    exec(t.db(), "DELETE FROM Treatments");
    // There is no row to copy, so source 0 is accepted and the new row starts at treatment 1,
    // rotation 1 with no cultivar level.
    ASSERT_TRUE(addTreatment(t.db(), 0, false).ok);
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, ROTNO, LNCU FROM Treatments"), QStringList{"1|1|null"});
}

TEST_F(Treatments, AddInASequenceIsTheNextRotationComponent)
{
    // With true the treatment number stays 2 and the rotation number becomes 3, one above the
    // highest component. The title comes from the source row, and the null ROTOPT and CRPNO become
    // 0 in the copy.
    ASSERT_TRUE(addTreatment(t.db(), rowidOf(2, 1), true).ok);
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, ROTNO, ROTOPT, CRPNO, TITLET FROM Treatments WHERE "
                           "TRTNO = 2 ORDER BY ROTNO"),
              (QStringList{"2|1|null|null|Two", "2|2|1|1|Two b", "2|3|0|0|Two"}));
}

TEST_F(Treatments, DeleteKeepsTheLastRow)
{
    bool deleted = false;
    ASSERT_TRUE(deleteTreatment(t.db(), rowidOf(2, 2), &deleted).ok);
    EXPECT_TRUE(deleted);
    exec(t.db(), "DELETE FROM Treatments WHERE TRTNO <> 5");
    // Keeping the last row is not an error: the status is ok and only the flag tells. It was true
    // from the first delete, so the command must set it to false.
    ASSERT_TRUE(deleteTreatment(t.db(), rowidOf(5, 1), &deleted).ok);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO FROM Treatments"), QStringList{"5"});
}

TEST_F(Treatments, PickListsAndPicks)
{
    // Fertilizer levels end with NONE; a level without a name still names its number.
    const QList<QPair<int, QString>> fertilizer = factorChoices(t.db(), 6);
    ASSERT_EQ(fertilizer.size(), 3);
    EXPECT_EQ(fertilizer.at(0).second, QString("2 - Urea"));
    EXPECT_EQ(fertilizer.at(1).second, QString("12 - "));
    EXPECT_EQ(fertilizer.at(2), (QPair<int, QString>{0, "NONE"}));
    // Cultivars offer no NONE.
    EXPECT_EQ(factorChoices(t.db(), 0), (QList<QPair<int, QString>>{{1, "1 - Hybrid"}}));
    ASSERT_TRUE(pickTreatmentLevel(t.db(), rowidOf(1, 1), 6, 12).ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNFER FROM Treatments WHERE TRTNO = 1"), QStringList{"12"});
    // The 0 of the NONE entry is stored as null, not as a level number 0.
    ASSERT_TRUE(pickTreatmentLevel(t.db(), rowidOf(1, 1), 6, 0).ok);
    EXPECT_EQ(rows(t.db(), "SELECT LNFER FROM Treatments WHERE TRTNO = 1"), QStringList{"null"});
}

TEST_F(Treatments, TypedCells)
{
    // The rowid stays the same when TRTNO is changed below, so it still finds the row after
    // treatment 1 has become 7.
    const qint64 one = rowidOf(1, 1);
    // In turn: a number already taken, one too large, one that is not whole, a rotation option of
    // two digits, and a level column, which is set by a pick and not by typing.
    const struct {
        const char *column, *typed;
        QString message;
    } refused[] = {
        {"TRTNO", "5", "Invalid treatment level."},
        {"TRTNO", "1000", "Invalid treatment level."},
        {"TRTNO", "2.5", "Invalid treatment level."},
        {"ROTOPT", "10", "Invalid entry."},
        {"LNCU", "1", "Invalid entry."},
    };
    const QStringList before = rows(t.db(), "SELECT * FROM Treatments ORDER BY rowid");
    for (const auto &c : refused)
        EXPECT_EQ(setTreatmentCell(t.db(), one, c.column, c.typed).message, c.message)
            << c.column << " " << c.typed;
    EXPECT_EQ(rows(t.db(), "SELECT * FROM Treatments ORDER BY rowid"), before);
    ASSERT_TRUE(setTreatmentCell(t.db(), one, "TRTNO", "7").ok);
    // A title that is too long is not refused but cut, here from 30 characters to 25.
    ASSERT_TRUE(setTreatmentCell(t.db(), one, "TITLET", QString(30, 'x')).ok);
    EXPECT_EQ(rows(t.db(), "SELECT TRTNO, length(TITLET) FROM Treatments WHERE rowid = " +
                               QString::number(one)),
              QStringList{"7|25"});
}
