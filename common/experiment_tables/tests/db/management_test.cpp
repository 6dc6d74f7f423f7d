#include "common/experiment_tables/tests/db/temp_db_fixture.h"

// The expected tables below are worked out by hand from the rules: the first treatment (in
// stored order) that uses a level gives it the management code of its simulation controls,
// "N" (harvest "M") giving no code; a level no treatment uses takes "D" from a first
// application date shorter than five characters, "R" from a five-character date, and no row
// from a Null date.
class ManagementTest : public TempDbTest
{
protected:
    void treatment(int trtno, const QVariant &lnir, const QVariant &lnsim,
                   const QVariant &lnhar = {})
    {
        ok(QStringLiteral("INSERT INTO Treatments (TRTNO, ROTNO, LNIR, LNHAR, LNSIM) "
                          "VALUES (?, 1, ?, ?, ?)"),
           {trtno, lnir, lnhar, lnsim});
    }
    void controls(int lnsim, const char *iirri, const char *ihari = "R")
    {
        ok(QStringLiteral("INSERT INTO SimulationControlManagement (LNSIM, IIRRI, IFERI, IRESI, "
                          "IHARI) VALUES (?, ?, 'R', 'R', ?)"),
           {lnsim, QString::fromLatin1(iirri), QString::fromLatin1(ihari)});
    }
    void irrigation(int lnir, const QVariant &date)
    {
        ok(QStringLiteral("INSERT INTO IrrigApplications (LNIR, IDLAPL, AMT) VALUES (?, ?, 10)"),
           {lnir, date});
    }
    QStringList irr()
    {
        return rows(QStringLiteral("SELECT LNIR, IIRRI FROM IrrManagement ORDER BY LNIR"));
    }
    void fillAll()
    {
        for (auto fill : {exptables::FillIrrManagement, exptables::FillFerManagement,
                          exptables::FillResManagement, exptables::FillHarManagement}) {
            const platform::Status st = fill(db);
            ASSERT_TRUE(st.ok) << st.message.toStdString();
        }
    }
};

TEST_F(ManagementTest, FirstTreatmentUsingALevelDecidesItsCode)
{
    treatment(1, 1, 1);
    treatment(2, 1, 2);
    controls(1, "R");
    controls(2, "D");
    fillAll();
    EXPECT_EQ(irr(), QStringList{"1|R"});
}

TEST_F(ManagementTest, CodeNotTakenOverLeavesTheLevelWithoutCode)
{
    treatment(1, 1, 1);
    treatment(2, 1, 2);
    controls(1, "N");
    controls(2, "D");
    irrigation(1, QStringLiteral("01135")); // applications do not change a used level's row
    fillAll();
    EXPECT_EQ(irr(), QStringList{"1|null"});
}

TEST_F(ManagementTest, HarvestLeavesOutMNotN)
{
    treatment(1, {}, 1, 2);
    treatment(2, {}, 2, 3);
    controls(1, "R", "M");
    controls(2, "R", "N");
    fillAll();
    EXPECT_EQ(rows(QStringLiteral("SELECT LNHAR, IHARI FROM HarManagement ORDER BY LNHAR")),
              (QStringList{"2|null", "3|N"}));
    // No treatment irrigates and no irrigation is applied: nothing, and no failure.
    EXPECT_TRUE(irr().isEmpty());
}

TEST_F(ManagementTest, UnusedLevelsTakeTheirCodeFromTheFirstApplicationDate)
{
    treatment(1, 1, 1);
    treatment(2, {}, 1); // no irrigation: adds no row
    controls(1, "R");
    irrigation(3, QStringLiteral("15"));
    irrigation(3, QStringLiteral("01200")); // only the first application counts
    irrigation(4, QStringLiteral("  15 ")); // five characters, but a day count once trimmed
    irrigation(8, QStringLiteral("01135"));
    irrigation(5, QVariant());
    irrigation(5, QStringLiteral("15"));
    irrigation(6, QStringLiteral(""));
    irrigation(7, QStringLiteral("-99"));
    fillAll();
    EXPECT_EQ(irr(), (QStringList{"1|R", "3|D", "4|D", "6|D", "7|D", "8|R"}));
}

TEST_F(ManagementTest, NoTreatmentsOrNoControlsLeaveTheTablesEmpty)
{
    irrigation(3, QStringLiteral("15"));
    ok(QStringLiteral("INSERT INTO IrrManagement (LNIR, IIRRI) VALUES (9, 'R')"));
    fillAll(); // no treatments: empty, and no failure
    EXPECT_TRUE(irr().isEmpty());

    treatment(1, 3, {}); // a treatment naming no simulation controls
    fillAll();
    EXPECT_TRUE(irr().isEmpty());
}

TEST_F(ManagementTest, TreatmentWithoutControlsAmongOthersGetsNoCode)
{
    treatment(1, 2, {});
    treatment(2, 2, 1);
    treatment(3, 4, 9); // controls without a management line
    controls(1, "R");
    fillAll();
    EXPECT_EQ(irr(), (QStringList{"2|null", "4|null"}));
}

TEST_F(ManagementTest, RebuildingTwiceGivesTheSameTablesAndReplacesEdits)
{
    treatment(1, 1, 1, 1);
    controls(1, "R", "R");
    irrigation(2, QStringLiteral("01135"));
    ok(QStringLiteral("INSERT INTO Fertilization (LNFER, FDAY) VALUES (1, '10')"));
    ok(QStringLiteral("INSERT INTO Residue (LNRES, RESDAY) VALUES (2, '82100')"));
    ok(QStringLiteral("INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '82200')"));
    fillAll();
    const QStringList first = rows(QStringLiteral(
        "SELECT 'I', * FROM IrrManagement UNION ALL SELECT 'F', * FROM FerManagement "
        "UNION ALL SELECT 'R', * FROM ResManagement UNION ALL SELECT 'H', * FROM HarManagement"));
    EXPECT_EQ(first, (QStringList{"I|1|R", "I|2|R", "F|1|D", "R|2|R", "H|1|R"}));

    ok(QStringLiteral("UPDATE IrrManagement SET IIRRI = 'D'")); // an editor's choice
    fillAll();
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT 'I', * FROM IrrManagement UNION ALL SELECT 'F', * FROM FerManagement "
                  "UNION ALL SELECT 'R', * FROM ResManagement UNION ALL SELECT 'H', * FROM "
                  "HarManagement")),
              first);
}

TEST_F(ManagementTest, FailureNamesTheRoutineAndLeavesTheTableAsItWas)
{
    treatment(1, 1, 1);
    controls(1, "R");
    ASSERT_TRUE(exptables::FillIrrManagement(db).ok);
    ok(QStringLiteral("DROP TABLE IrrigApplications"));
    const platform::Status st = exptables::FillIrrManagement(db);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message.endsWith(QStringLiteral(" in FillIrrManagement.")))
        << st.message.toStdString();
    EXPECT_EQ(irr(), QStringList{"1|R"});
}
