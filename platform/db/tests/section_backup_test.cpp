// Section backups: Cancel of a section editor puts its tables and the treatments' levels back,
// and a restore that cannot complete leaves every table as it was.
#include "platform/db/section_backup.h"
#include "platform/db/tests/db_fixture.h"

#include <gtest/gtest.h>

using namespace platform::db;

namespace
{

// A fertilizer-like section: levels, applications, management, and treatments naming levels
// through a relation that carries renumbering.
class SectionBackupTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char *sql : {
                 "CREATE TABLE FerLevelNames (LNFER INTEGER PRIMARY KEY, FERNAME TEXT)",
                 "CREATE TABLE Fertilization (LNFER INTEGER REFERENCES FerLevelNames(LNFER) ON "
                 "UPDATE CASCADE, FDAY TEXT, DFERT REAL)",
                 // Another column order than the level table's backup will get.
                 "CREATE TABLE FerManagement (IFERI TEXT, LNFER INTEGER)",
                 "CREATE TABLE Treatments (TRTNO INTEGER, ROTNO INTEGER, TITLET TEXT, LNFER "
                 "INTEGER REFERENCES FerLevelNames(LNFER) ON UPDATE CASCADE)",
             })
            ASSERT_TRUE(exec(db, QString::fromLatin1(sql)).ok) << sql;
        ASSERT_TRUE(setForeignKeys(db, true).ok);
        dbtest::insertRow(db, "FerLevelNames", {"LNFER", "FERNAME"}, {1, "urea"});
        dbtest::insertRow(db, "FerLevelNames", {"LNFER", "FERNAME"}, {2, "manure"});
        dbtest::insertRow(db, "Fertilization", {"LNFER", "FDAY", "DFERT"}, {1, "5", 10.0});
        dbtest::insertRow(db, "FerManagement", {"IFERI", "LNFER"}, {"D", 1});
        dbtest::insertRow(db, "Treatments", {"TRTNO", "ROTNO", "TITLET", "LNFER"},
                          {1, QVariant(), "a", 1});
        dbtest::insertRow(db, "Treatments", {"TRTNO", "ROTNO", "TITLET", "LNFER"},
                          {2, QVariant(), "b", 2});
        dbtest::insertRow(db, "Treatments", {"TRTNO", "ROTNO", "TITLET", "LNFER"},
                          {3, QVariant(), "c", QVariant()});
    }
    SectionBackup backup()
    {
        return SectionBackup(db,
                             {{"FerLevelNames", "BackUp"},
                              {"Fertilization", "BackUp_Applications"},
                              {"FerManagement", "BackUp2"}},
                             "LNFER");
    }
    QString dump()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT LNFER || ':' || FERNAME FROM FerLevelNames ORDER BY rowid",
              "SELECT LNFER || ':' || FDAY || ':' || DFERT FROM Fertilization ORDER BY rowid",
              "SELECT IFERI || ':' || LNFER FROM FerManagement ORDER BY rowid",
              "SELECT TRTNO || ':' || IFNULL(LNFER, 'null') FROM Treatments ORDER BY rowid"})
            for (const QVariant &v : column(QString::fromLatin1(sql)))
                out << v.toString();
        return out.join(' ');
    }
};

TEST_F(SectionBackupTest, CancelPutsSectionAndTreatmentLevelsBack)
{
    const QString before = dump();
    SectionBackup b = backup();
    ASSERT_TRUE(b.create().ok);
    // Edits of an open editor: renumber level 1 (carried into treatments and applications),
    // change a name, add a level, drop an application, point treatment 3 at a level.
    ASSERT_TRUE(exec(db, "UPDATE FerLevelNames SET LNFER = 7 WHERE LNFER = 1").ok);
    ASSERT_TRUE(exec(db, "UPDATE FerLevelNames SET FERNAME = 'x' WHERE LNFER = 2").ok);
    dbtest::insertRow(db, "FerLevelNames", {"LNFER", "FERNAME"}, {3, "new"});
    ASSERT_TRUE(exec(db, "DELETE FROM Fertilization").ok);
    ASSERT_TRUE(exec(db, "UPDATE Treatments SET LNFER = 3 WHERE TRTNO = 3").ok);
    ASSERT_NE(dump(), before);

    const platform::Status st = b.restore();
    ASSERT_TRUE(st.ok) << st.message.toStdString();
    EXPECT_EQ(dump(), before);
    EXPECT_FALSE(tableExists(db, "BackUp"));
    EXPECT_FALSE(tableExists(db, "BackUp2"));
    EXPECT_FALSE(tableExists(db, "BackUp_Applications"));
}

TEST_F(SectionBackupTest, LevelMadeByTheMenuIsEmptiedAgain)
{
    // The section menu had created level 3 for an empty section; Cancel removes the section's
    // levels again and treatments keep their (now null) levels.
    ASSERT_TRUE(exec(db, "UPDATE Treatments SET LNFER = NULL").ok);
    ASSERT_TRUE(exec(db, "DELETE FROM Fertilization").ok);
    ASSERT_TRUE(exec(db, "DELETE FROM FerLevelNames").ok);
    dbtest::insertRow(db, "FerLevelNames", {"LNFER", "FERNAME"}, {1, QVariant()});
    SectionBackup b = backup();
    ASSERT_TRUE(b.create().ok);
    ASSERT_TRUE(exec(db, "UPDATE Treatments SET LNFER = 1 WHERE TRTNO = 2").ok);
    const platform::Status st = b.restore({"Fertilization", "FerLevelNames"});
    ASSERT_TRUE(st.ok) << st.message.toStdString();
    EXPECT_EQ(rowCount(db, "FerLevelNames"), 0);
    EXPECT_EQ(column("SELECT COUNT(*) FROM Treatments WHERE LNFER IS NULL").value(0).toInt(), 3);
}

TEST_F(SectionBackupTest, UnchangedSeesEveryEditOfTheSectionAndItsTreatments)
{
    const char *edits[] = {
        "UPDATE FerLevelNames SET FERNAME = 'x' WHERE LNFER = 2",
        "UPDATE Fertilization SET DFERT = NULL",
        "INSERT INTO FerManagement (IFERI, LNFER) VALUES ('R', 2)",
        "DELETE FROM Fertilization",
        "UPDATE Treatments SET LNFER = 1 WHERE TRTNO = 3",
    };
    for (const char *edit : edits) {
        SectionBackup b = backup();
        EXPECT_FALSE(b.unchanged()) << "no backup taken yet";
        ASSERT_TRUE(b.create().ok);
        EXPECT_TRUE(b.unchanged());
        ASSERT_TRUE(exec(db, QString::fromLatin1(edit)).ok) << edit;
        EXPECT_FALSE(b.unchanged()) << edit;
        ASSERT_TRUE(b.restore().ok);
    }
    // A value set to what it held is no change.
    SectionBackup b = backup();
    ASSERT_TRUE(b.create().ok);
    ASSERT_TRUE(exec(db, "UPDATE FerLevelNames SET FERNAME = 'urea' WHERE LNFER = 1").ok);
    EXPECT_TRUE(b.unchanged());
}

TEST_F(SectionBackupTest, FailedRestoreLeavesTablesAsTheyWere)
{
    SectionBackup b = backup();
    ASSERT_TRUE(b.create().ok);
    ASSERT_TRUE(exec(db, "UPDATE FerLevelNames SET FERNAME = 'edited'").ok);
    ASSERT_TRUE(exec(db, "DROP TABLE BackUp2").ok); // lost backup
    const QString edited = dump();
    EXPECT_FALSE(b.restore().ok);
    EXPECT_EQ(dump(), edited);
    EXPECT_TRUE(tableExists(db, "BackUp"));
}

} // namespace
