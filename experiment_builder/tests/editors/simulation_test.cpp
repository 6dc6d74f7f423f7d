// The simulation-controls editor's commands on the ten tables of a level, with the relations
// on: a level copied whole under the next number, deleted only when unused, renumbered with its
// rows and treatments, and the tables of box checks, management switches and the coupling of
// the evapotranspiration and photosynthesis methods.
#include "common/experiment_tables/simctl/sim_defaults.h"
#include "common/experiment_tables/tests/common/temp_db.h"
#include "experiment_builder/core/editors/simulation.h"
#include "platform/db/section_backup.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ostrel::editors;
using ebtest::exec;
using ebtest::rows;

namespace
{

const exptables::SimDefaults kDefaults = exptables::builtInSimDefaults();
// Commands that add a level take their default values through this function rather than reading
// them from a fixed place, so the tests can compare a new level with the same kDefaults.
const ostrel::lookups::SimDefaultOf kDefaultOf = [](const QString &c) {
    return kDefaults.value(c);
};

// Every row of the ten tables, table by table, ordered by level.
QStringList allLevels(const QSqlDatabase &db)
{
    // A snapshot is one flat list. The table name ahead of its rows marks where each table starts,
    // so a row that turns up in the wrong table makes two snapshots unequal.
    QStringList out;
    for (const char *table : kSimTables) {
        out << QString::fromLatin1(table);
        out << rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY LNSIM, rowid").arg(table));
    }
    // Treatments is part of the snapshot because its LNSIM column refers to the levels: a
    // renumbering that left a treatment behind, or a restore that did not bring it back, shows up
    // here.
    out << rows(db, "SELECT TRTNO, ROTNO, LNSIM FROM Treatments ORDER BY rowid");
    return out;
}

// Each test gets a new fixture object and so its own database with levels 1, 2 and 5. The gap at 3
// and 4 lets the tests tell "one above the highest" from "the first free number", and the
// treatments make 2 and 5 used and 1 unused.
class Simulation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Levels 1, 2 and 5; each of their rows differs from the others' in every column.
        for (int level : {1, 2, 5}) {
            // The default rows must exist in the tables first, since the statements below are
            // updates and would change nothing without them. A failed assertion here ends SetUp
            // and the test body is not run.
            ASSERT_TRUE(ostrel::lookups::insertDefaultSimLevel(t.db(), kDefaultOf, level).ok);
            const QString l = QString::number(level);
            // Level 1 gives B, 2 gives C and 5 gives F. None of them is Z or L, so no level starts
            // with the coupled pair of methods.
            const QString letter(QChar('A' + level));
            // For level 2 the row gets TITCOM G2, YRSIM 26102, RSEED 212 and Crop_Model M2, so a
            // value copied from the wrong level can be recognised.
            exec(t.db(), QStringLiteral("UPDATE SimulationControl SET TITCOM = 'G%1', NYRS = %1, "
                                        "NREPSQ = %1, ISIMI = '%2', YRSIM = '2610%1', RSEED = "
                                        "21%1, TITSIM = 'Level %1', Crop_Model = 'M%1' WHERE "
                                        "LNSIM = %1")
                             .arg(l, letter));
            exec(t.db(), QStringLiteral("UPDATE SimulationControlMethods SET TITMET = 'ME%1', "
                                        "MEEVP = '%2', MEPHO = '%2', NSWIT = %1 WHERE LNSIM = %1")
                             .arg(l, letter));
            exec(t.db(), QStringLiteral("UPDATE AutoManagementPlanting SET PWDINF = '2611%1', "
                                        "PTX = 4%1.5 WHERE LNSIM = %1")
                             .arg(l));
            exec(t.db(), QStringLiteral("UPDATE AutoManagementHarvest SET HLATE = '2636%1', HRP = "
                                        "%1 WHERE LNSIM = %1")
                             .arg(l));
        }
        // Treatments 1 and 3 use level 5, treatment 2 uses level 2, and treatment 4 has no level,
        // which must stay null whatever happens to the levels.
        exec(t.db(), "INSERT INTO Treatments (TRTNO, ROTNO, LNSIM) VALUES (1, 1, 5), (2, 1, 2), "
                     "(3, 1, 5), (4, 1, NULL)");
        // The relations are set last, when the levels and the treatments that refer to them are
        // both in place.
        ASSERT_TRUE(exptables::SetRelations(t.db()).status.ok);
    }
    ebtest::TempDb t;
};

} // namespace

TEST_F(Simulation, AddCopiesTheLevelInEveryTableUnderTheNextNumber)
{
    int added = 0;
    ASSERT_TRUE(addSimLevel(t.db(), 2, kDefaultOf, &added).ok);
    // The highest level is 5, so the copy becomes 6, although the source is 2 and 3 is free.
    EXPECT_EQ(added, 6);
    for (const char *table : kSimTables) {
        const QString name = QString::fromLatin1(table);
        // LNSIM is the first column, so a row of level 2 reads "2|...". The anchored pattern swaps
        // only that leading number for 6 and leaves any other 2 in the row alone; after that the
        // two rows must match in full.
        EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM %1 WHERE LNSIM = 6").arg(name)),
                  rows(t.db(), QStringLiteral("SELECT * FROM %1 WHERE LNSIM = 2").arg(name))
                      .replaceInStrings(QRegularExpression("^2\\|"), "6|"))
            << name.toStdString();
    }
    EXPECT_EQ(loadSimLevel(t.db(), 6).tables.size(), 10);
    // The treatments are left alone; numbers 3 and 4 stay free.
    EXPECT_EQ(rows(t.db(), "SELECT LNSIM FROM SimulationControl ORDER BY LNSIM"),
              (QStringList{"1", "2", "5", "6"}));
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM Treatments WHERE LNSIM = 6"), QStringList{"0"});

    // A source that is no level adds nothing and says nothing.
    ASSERT_TRUE(addSimLevel(t.db(), 3, kDefaultOf, &added).ok);
    EXPECT_EQ(added, 0);
    // Level 99 is the last the file holds.
    exec(t.db(), "UPDATE SimulationControl SET LNSIM = 99 WHERE LNSIM = 6");
    // The next number would be 100. A missing source returns ok, as above, so the message can only
    // come from the upper limit.
    EXPECT_EQ(addSimLevel(t.db(), 99, kDefaultOf).message, QString("Invalid entry."));
}

TEST_F(Simulation, AddWithoutLevelsMakesLevelOneOfTheDefaults)
{
    // A level in use cannot be deleted, so the treatments must let go of theirs before the loop
    // can empty the tables.
    exec(t.db(), "UPDATE Treatments SET LNSIM = NULL");
    for (int level : {1, 2, 5})
        ASSERT_TRUE(deleteSimLevel(t.db(), level).ok);
    EXPECT_TRUE(loadSimLevels(t.db()).isEmpty());
    int added = 0;
    // With no level to copy, source 0 does not count as a missing one: the row is built from the
    // defaults and numbered 1.
    ASSERT_TRUE(addSimLevel(t.db(), 0, kDefaultOf, &added).ok);
    EXPECT_EQ(added, 1);
    const SimLevelValues level = loadSimLevel(t.db(), 1);
    EXPECT_EQ(level.tables.size(), 10);
    EXPECT_EQ(level.values.value("TITSIM").toString(), QString("Default Simulation Control."));
    EXPECT_EQ(level.values.value("RSEED").toInt(), 2150);
    // The defaults give no start date, so the column is null rather than an empty text or a zero.
    EXPECT_TRUE(level.values.value("YRSIM").isNull());
    EXPECT_EQ(rows(t.db(), "SELECT COUNT(*) FROM Treatments"), QStringList{"4"});
}

TEST_F(Simulation, DeleteOnlyUnusedLevelsFromEveryTable)
{
    EXPECT_EQ(treatmentsUsingSim(t.db(), 5), (QList<int>{1, 3}));
    // Treatments 1 and 3 still refer to level 5. The refusal must come before any row is removed,
    // which the count of ten tables on the next line confirms.
    EXPECT_FALSE(deleteSimLevel(t.db(), 5).ok);
    EXPECT_EQ(loadSimLevel(t.db(), 5).tables.size(), 10);
    ASSERT_TRUE(deleteSimLevel(t.db(), 1).ok);
    for (const char *table : kSimTables)
        EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT LNSIM FROM %1 ORDER BY LNSIM").arg(table)),
                  (QStringList{"2", "5"}))
            << table;
    // The next Add follows the highest level, not the gap.
    int added = 0;
    ASSERT_TRUE(addSimLevel(t.db(), 2, kDefaultOf, &added).ok);
    // Levels 2 and 5 are left, and the new one is 6; the number 1 that was just freed is not used
    // again.
    EXPECT_EQ(added, 6);
}

TEST_F(Simulation, RenumberReachesTheTenTablesAndTheTreatments)
{
    // The new number is passed as text, as typed, so the command itself has to reject what is no
    // whole number in range.
    ASSERT_TRUE(renumberSimLevel(t.db(), 2, "7").ok);
    for (const char *table : kSimTables)
        EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT LNSIM FROM %1 ORDER BY LNSIM").arg(table)),
                  (QStringList{"1", "5", "7"}))
            << table;
    // Treatment 2 follows its level from 2 to 7, the two on level 5 stay, and the null of
    // treatment 4 is not touched.
    EXPECT_EQ(rows(t.db(), "SELECT LNSIM FROM Treatments ORDER BY TRTNO"),
              (QStringList{"5", "7", "5", "null"}));
    // A taken number, one out of range or no number changes nothing.
    const QStringList before = allLevels(t.db());
    // In turn: taken by another level, above 99, below 1, not a number, and not whole. The last
    // would become the level's own number 7 if it were cut to an integer, so it must be refused as
    // text.
    for (const char *to : {"5", "100", "0", "x", "7.5"})
        EXPECT_EQ(renumberSimLevel(t.db(), 7, to).message, QString("Invalid entry.")) << to;
    EXPECT_EQ(allLevels(t.db()), before);
}

TEST_F(Simulation, CancelPutsBackWhatAddDeleteRenumberAndEditsChanged)
{
    const QStringList loaded = allLevels(t.db());
    QList<platform::db::BackupTable> tables;
    // Each table is paired with a backup table of the same name plus "_BackUp". Treatments is not
    // in the list, yet the final comparison covers it too.
    for (const char *table : kSimTables)
        tables.append({QString::fromLatin1(table), QString::fromLatin1(table) + "_BackUp"});
    platform::db::SectionBackup backup(t.db(), tables, "LNSIM");
    ASSERT_TRUE(backup.create().ok);

    // The steps depend on each other: 5 is copied to 6, the unused 1 is deleted, and 2 moves to
    // the free 3, taking treatment 2 along. The edit of level 3 below works only after that move.
    ASSERT_TRUE(addSimLevel(t.db(), 5, kDefaultOf).ok);
    ASSERT_TRUE(deleteSimLevel(t.db(), 1).ok);
    ASSERT_TRUE(renumberSimLevel(t.db(), 2, "3").ok);
    ASSERT_TRUE(setSimValue(t.db(), 3, "NYRS", 5).ok);
    ASSERT_TRUE(setSimValue(t.db(), 5, "HRP", 50).ok);
    // Z also sets MEPHO to L, so the restore has to undo a column that was not named in the call.
    ASSERT_TRUE(chooseSimCode(t.db(), 5, "MEEVP", "Z").ok);
    // Without this check the last comparison would also pass if none of the commands had changed
    // anything.
    ASSERT_NE(allLevels(t.db()), loaded);

    const platform::Status restored = backup.restore();
    ASSERT_TRUE(restored.ok) << restored.message.toStdString();
    EXPECT_EQ(allLevels(t.db()), loaded);
}

TEST_F(Simulation, ValuesGoToTheirTablesAndDescriptionsAreCut)
{
    // The text has 29 characters and is stored as its first 25, which end in the "c" of "chars".
    ASSERT_TRUE(setSimValue(t.db(), 2, "TITSIM", "A description of thirty chars").ok);
    // The caller names only the column; the command finds out which of the ten tables holds it.
    ASSERT_TRUE(setSimValue(t.db(), 2, "EFFIRR", 0.75).ok);
    ASSERT_TRUE(setSimValue(t.db(), 2, "PWDINL", "26200").ok);
    const SimLevelValues v = loadSimLevel(t.db(), 2);
    EXPECT_EQ(v.values.value("TITSIM").toString(), QString("A description of thirty c"));
    EXPECT_FLOAT_EQ(v.values.value("EFFIRR").toFloat(), 0.75f);
    EXPECT_EQ(v.values.value("PWDINL").toString(), QString("26200"));
    // Level 1 still has the default 1, so the update was limited to the level asked for.
    EXPECT_EQ(loadSimLevel(t.db(), 1).values.value("EFFIRR").toFloat(), 1.0f);
    // Only the columns of the ten tables, and never the level itself.
    EXPECT_FALSE(setSimValue(t.db(), 2, "LNSIM", 9).ok);
    EXPECT_FALSE(setSimValue(t.db(), 2, "NYRS = 0; --", 1).ok);
    // Column names are matched without regard to case.
    EXPECT_EQ(simTableOf("hlate"), QString("AutoManagementHarvest"));
}

TEST_F(Simulation, EvapotranspirationZKeepsPhotosynthesisL)
{
    // Reports the second column that a choice changed and its new value; it is empty when only the
    // chosen column was written.
    std::optional<MethodChange> coupled;
    // Z (a lower-case z too) brings L along.
    ASSERT_TRUE(chooseSimCode(t.db(), 2, "MEEVP", "z", &coupled).ok);
    EXPECT_EQ(coupled, (MethodChange{"MEPHO", "L"}));
    // The code is stored as typed, in lower case, while the coupled L is written in upper case.
    EXPECT_EQ(rows(t.db(), "SELECT MEEVP, MEPHO FROM SimulationControlMethods WHERE LNSIM = 2"),
              QStringList{"z|L"});
    // L again changes nothing; leaving L drops Z.
    ASSERT_TRUE(chooseSimCode(t.db(), 2, "MEPHO", "L", &coupled).ok);
    // It held the MEPHO change from the call before, so being empty shows that the command resets
    // it.
    EXPECT_FALSE(coupled);
    ASSERT_TRUE(chooseSimCode(t.db(), 2, "MEPHO", "C", &coupled).ok);
    // Leaving L clears the other method. The change reports an empty text, while the table holds
    // null.
    EXPECT_EQ(coupled, (MethodChange{"MEEVP", ""}));
    EXPECT_EQ(rows(t.db(), "SELECT MEEVP, MEPHO FROM SimulationControlMethods WHERE LNSIM = 2"),
              QStringList{"null|C"});
    // Without Z no photosynthesis choice touches the evapotranspiration; other levels neither.
    ASSERT_TRUE(chooseSimCode(t.db(), 2, "MEEVP", "R", &coupled).ok);
    ASSERT_TRUE(chooseSimCode(t.db(), 2, "MEPHO", "R", &coupled).ok);
    EXPECT_FALSE(coupled);
    EXPECT_EQ(rows(t.db(), "SELECT LNSIM, MEEVP, MEPHO FROM SimulationControlMethods ORDER BY "
                           "LNSIM"),
              (QStringList{"1|B|B", "2|R|R", "5|F|F"}));
}

TEST(SimulationBoxes, ChecksOfTheTable)
{
    // An empty message means the entry is accepted. With takesDefault set, the entry counts as
    // missing and the default stands in for it: blank, or -99 as a number, with spaces or decimals
    // allowed. "-99abc" is no number and is refused instead.
    const struct {
        const char *column, *text, *message;
        bool takesDefault;
    } cases[] = {
        {"NYRS", "", "", true},
        {"NYRS", " -99 ", "", true},
        {"NYRS", "-99.0", "", true},
        {"NYRS", "-99abc", "Invalid entry.", false},
        {"NYRS", "12a", "Invalid entry.", false},
        {"NYRS", "99", "", false},
        {"NYRS", "100", "Invalid entry.", false},
        {"RSEED", "9999", "", false},
        {"RSEED", "10000", "Invalid entry.", false},
        {"EFFIRR", "0.75", "", false},
        {"EFFIRR", "1.5", "Invalid entry.", false},
        {"THETAC", "150", "Invalid percentage.", false},
        {"THETAC", "abc", "Invalid entry.", false},
        {"THETAC", "-1", "Invalid percentage.", false},
        {"HRP", "100", "", false},
        {"SWPLTL", "150", "Invalid entry.", false},
        {"PTTN", "-5", "Invalid entry.", false},
        {"PTTN", "0", "", false},
    };
    // Limits are tried on both sides, such as 99 and 100 for NYRS. THETAC has its own message for
    // a number out of range but the general one for text, while SWPLTL gives the general one for
    // 150 as well.
    for (const auto &c : cases) {
        const SimBoxCheck check = checkSimBox(c.column, c.text);
        EXPECT_EQ(check.message, QString(c.message)) << c.column << " " << c.text;
        EXPECT_EQ(check.takesDefault, c.takesDefault) << c.column << " " << c.text;
    }
    EXPECT_EQ(simDefaultText(kDefaults.value("NYRS")), QString("1"));
    EXPECT_EQ(simDefaultText(kDefaults.value("RSEED")), QString("2150"));
    EXPECT_EQ(simDefaultText(QVariant(0.75f)), QString("0.75"));
}

TEST(SimulationSwitches, CodesEnableTheValuesTheyUse)
{
    const auto enabled = [](const char *sw, const char *code) {
        QStringList on;
        const QHash<QString, bool> states = switchEnables(sw, code);
        // The states come in a hash, which has no fixed order, so the columns are walked in the
        // order of governedColumns to make the joined text comparable. A column missing from the
        // hash counts as off.
        for (const QString &column : governedColumns(sw))
            if (states.value(column))
                on << column;
        return on.join(' ');
    };
    // All seven columns under IIRRI. Codes F and P enable them all, A leaves out AIRAMT, R and D
    // keep only EFFIRR, and N none. An empty IPLTI code acts like A, and lower-case codes act like
    // upper-case ones.
    const QString allIrrigation = "DSOIL THETAC IEPT IOFF IAME AIRAMT EFFIRR";
    const struct {
        const char *sw, *code;
        QString on;
    } cases[] = {
        {"IPLTI", "R", ""},
        {"IPLTI", "A", "PWDINF PWDINL SWPLTL SWPLTH SWPLTD PTX PTTN"},
        {"IPLTI", "", "PWDINF PWDINL SWPLTL SWPLTH SWPLTD PTX PTTN"},
        {"IIRRI", "A", "DSOIL THETAC IEPT IOFF IAME EFFIRR"},
        {"IIRRI", "a", "DSOIL THETAC IEPT IOFF IAME EFFIRR"},
        {"IIRRI", "F", allIrrigation},
        {"IIRRI", "N", ""},
        {"IIRRI", "R", "EFFIRR"},
        {"IIRRI", "D", "EFFIRR"},
        {"IIRRI", "P", allIrrigation},
        {"IFERI", "A", "DSOILN SOILNC SOILNX NEND NCODE"},
        {"IFERI", "F", "DSOILN SOILNC SOILNX NEND NCODE"},
        {"IFERI", "r", ""},
        {"IFERI", "N", ""},
        {"IRESI", "A", "RIP NRESDL DRESMG"},
        {"IRESI", "N", ""},
        {"IRESI", "R", ""},
        {"IHARI", "A", "HDLAY HLATE HPP HRP"},
        {"IHARI", "M", ""},
        {"IHARI", "D", ""},
        {"IHARI", "G", "HDLAY HLATE HPP HRP"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(enabled(c.sw, c.code), c.on) << c.sw << " " << c.code;
}
