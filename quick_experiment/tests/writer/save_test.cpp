// File > Save: its checks as one table, the file name and EXP.LST, a failed write that keeps
// everything, and the read-back.
#include "quick_experiment/core/file_writer/save.h"
#include "quick_experiment/core/file_writer/writer.h"

#include "quick_experiment/tests/writer/quick_fixture.h"

#include <QSqlQuery>

using namespace halvo::writer;

namespace
{

// Fixture for the Save tests. The base class supplies the database, the state and the temporary
// suite folder. This class answers Save's questions from two flags and records the texts and
// read-back paths it is given. A test sets the tables, state or answers, calls save(), then
// compares the outcome with the recorded lists, the files under Halvo and the tables.
class QuickSave : public QuickExperiment
{
protected:
    SaveServices services()
    {
        SaveServices s;
        // The callbacks capture this, so the answer flags are looked up when Save asks. A test can
        // therefore change a flag between two saves.
        s.warn = [this](const QString &w) { warnings << w; };
        s.confirmName = [this](const QString &q) {
            questions << q;
            return answerName;
        };
        s.confirmOverwrite = [this](const QString &q) {
            questions << q;
            return answerOverwrite;
        };
        s.readBack = [this](const QString &path) {
            readBacks << path;
            return platform::Status{};
        };
        return s;
    }
    SaveResult save(const Identification &id)
    {
        // Warnings and questions describe the latest save alone. readBacks is not cleared here and
        // grows over several saves, so a test that expects none after an earlier save has to clear
        // it itself.
        warnings.clear();
        questions.clear();
        return saveQuickExperiment(db(), state, suite.path(), id, services());
    }
    // The blanks and lower case are deliberate: " ab ", "cd" and "maize" must still come out as
    // ABCD0801.MZX with crop code MZ.
    Identification demo() const { return {" ab ", "cd", "801", "maize", "Demo"}; }

    QStringList warnings, questions, readBacks;
    bool answerName = true, answerOverwrite = true;
};

TEST_F(QuickSave, ChecksRefuseBeforeAnythingChanges)
{
    struct Case {
        const char *name;
        Identification id;
        const char *warning;
    };
    // Each row is built to get as far as the check it names. "A/" has two characters, so it passes
    // the length check and fails on its characters. "-123" has four, so it fails on its sign
    // rather than its length. An unknown crop gives the same warning as a blank one.
    const Case cases[] = {
        {"no crop", {"AB", "CD", "0801", " ", ""}, text::kSpecifyCrop},
        {"unknown crop", {"AB", "CD", "0801", "Wheat", ""}, text::kSpecifyCrop},
        {"blank institute", {"  ", "CD", "0801", "MAIZE", ""}, text::kSpecifyInstitute},
        {"blank site", {"AB", "", "0801", "MAIZE", ""}, text::kSpecifySite},
        {"blank number", {"AB", "CD", " ", "MAIZE", ""}, text::kSpecifyExperiment},
        {"one-character institute", {"A", "CD", "0801", "MAIZE", ""}, text::kInstituteCode},
        {"one-character site", {"AB", "C", "0801", "MAIZE", ""}, text::kSiteCode},
        {"one-digit number", {"AB", "CD", "8", "MAIZE", ""}, text::kExperimentNumber},
        {"odd characters", {"A/", "CD", "0801", "MAIZE", ""}, text::kCodeCharacters},
        {"negative number", {"AB", "CD", "-123", "MAIZE", ""}, text::kNumberDigits},
        {"five digits", {"AB", "CD", "12345", "MAIZE", ""}, text::kNumberDigits},
    };
    for (const Case &c : cases) {
        const SaveResult r = save(c.id);
        EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused) << c.name;
        // Comparing the whole list proves that exactly one warning appears, so checking stops at
        // the first failure. No question may come before it.
        EXPECT_EQ(warnings, QStringList{c.warning}) << c.name;
        EXPECT_TRUE(questions.isEmpty()) << c.name;
    }
    // After all the refusals the save folder has not even been created, and ExpDetails still holds
    // the fixture's institute instead of one from the cases.
    EXPECT_FALSE(QFile::exists(suite.path() + "/Halvo"));
    EXPECT_EQ(dbtest::firstColumn(db(), "SELECT INSTE FROM ExpDetails").first(), "DE");
}

TEST_F(QuickSave, NamesTheFileWritesTheListAndReadsBack)
{
    const SaveResult r = save(demo());
    ASSERT_EQ(r.outcome, SaveResult::Outcome::Saved) << r.status.describe().toStdString();
    const QString path = suite.path() + "/Halvo/ABCD0801.MZX";
    EXPECT_EQ(r.path, QDir::toNativeSeparators(path));
    // The question names the extension in lower case, the file is written as the suite names it.
    EXPECT_EQ(questions,
              QStringList{"The file will be saved with name : " +
                          QDir::toNativeSeparators(suite.path() + "/Halvo/ABCD0801.mzx")});
    EXPECT_TRUE(readFile(path).startsWith("*EXP.DETAILS: ABCD0801 MZ Demo\r\n"));
    // The list holds the name in capitals, DEMO, while the experiment file keeps Demo as typed.
    EXPECT_EQ(readFile(suite.path() + "/Halvo/EXP.LST"),
              "*EXPERIMENT LIST\r\n\r\n@# FILENAME EXT ENAME\r\n 1 ABCD0801 MZX DEMO\r\n");
    EXPECT_EQ(readBacks, QStringList{path});
    // The tables take the cleaned codes too: AB, CD, 0801 and MZ join to ABCD0801MZ.
    EXPECT_EQ(dbtest::firstColumn(db(), "SELECT INSTE || SITEE || EXPTNO || CODE FROM ExpDetails")
                  .first(),
              "ABCD0801MZ");
    // The harvest level's harvest has no date: harvest at maturity.
    EXPECT_EQ(dbtest::firstColumn(db(), "SELECT DISTINCT IHARI FROM SimulationControlManagement"),
              QVariantList{"M"});

    // A second save asks before it overwrites and keeps one list row.
    const SaveResult again = save(demo());
    EXPECT_EQ(again.outcome, SaveResult::Outcome::Saved);
    // The name question comes first, the overwrite question second, so questions[1] is the one
    // about the existing file.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1], QDir::toNativeSeparators(path) + " " + text::kOverwrite);
    EXPECT_EQ(platform::db::rowCount(db(), "ListFile"), 1);
}

// The file's HARVS is what the management window shows, written so by the first save and by
// every save after it (Simulate saves the same way).
TEST_F(QuickSave, EverySaveWritesTheHarvestTheWindowShows)
{
    struct Case {
        const char *name;
        const char *edit; // of the fixture's undated harvest at maturity
        QByteArray harvs;
    };
    const Case cases[] = {
        {"undated harvest level", "UPDATE Harvest SET DATE = NULL", "M"},
        {"dated harvest", "UPDATE Harvest SET DATE = '9/30/2026', HDATE = '26273'", "R"},
        {"no harvest level", "UPDATE Treatments SET LNHAR = 0", "M"},
    };
    const QString path = suite.path() + "/Halvo/ABCD0801.MZX";
    for (const Case &c : cases) {
        // The cases share one database, so the edits of the case before must be undone first.
        // Otherwise the dated harvest would carry over into the case with no harvest level.
        SCOPED_TRACE(c.name);
        // Back to the fixture's harvest level, then the case's edit.
        ASSERT_FALSE(dbtest::execBound(db(), "UPDATE Harvest SET DATE = NULL, HDATE = '-99'"));
        ASSERT_FALSE(dbtest::execBound(db(), "UPDATE Treatments SET LNHAR = 1"));
        ASSERT_FALSE(dbtest::execBound(db(), c.edit));
        ASSERT_EQ(save(demo()).outcome, SaveResult::Outcome::Saved);
        const QByteArray first = readFile(path);
        const qsizetype at = first.indexOf("@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS\r\n");
        ASSERT_GE(at, 0);
        // The text is cut at the heading, so element 0 of the split is the heading and element 1
        // the first data line below it. Trimming drops the CR, which leaves the HARVS letter as
        // the last character.
        const QByteArray line = first.mid(at).split('\n').value(1);
        EXPECT_EQ(line.trimmed().right(1), c.harvs) << line.toStdString();
        // The second save starts from tables the first one has already updated. Equal bytes show
        // that the letter does not change when Save works on its own result.
        ASSERT_EQ(save(demo()).outcome, SaveResult::Outcome::Saved);
        EXPECT_EQ(readFile(path), first);
    }
}

TEST_F(QuickSave, CancelAndNoKeepEverything)
{
    // A no to the name question ends the save before the file is written.
    answerName = false;
    EXPECT_EQ(save(demo()).outcome, SaveResult::Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(suite.path() + "/Halvo/ABCD0801.MZX"));

    answerName = true;
    ASSERT_EQ(save(demo()).outcome, SaveResult::Outcome::Saved);
    const QByteArray before = readFile(suite.path() + "/Halvo/ABCD0801.MZX");
    // The opened file with content Save will not write: the question names it; No keeps it.
    state.openedFile = suite.path() + "/Halvo/abcd0801.mzx";
    // On disk the file now has the lower-case name, while Save would write ABCD0801.MZX. The
    // overwrite question must come all the same.
    QFile::rename(suite.path() + "/Halvo/ABCD0801.MZX", state.openedFile);
    state.droppedContent = {"treatment 3", "the soil analysis"};
    state.experimentName = "changed";
    answerOverwrite = false;
    EXPECT_EQ(save({"AB", "CD", "0801", "MAIZE", "Changed"}).outcome,
              SaveResult::Outcome::Cancelled);
    // The name was accepted and the overwrite declined, so both questions were asked. The dropped
    // parts appear in the second, joined by a comma.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[1].contains("treatment 3, the soil analysis"))
        << questions[1].toStdString();
    EXPECT_EQ(readFile(state.openedFile), before);
}

TEST_F(QuickSave, NewExperimentDates)
{
    state.newFile = true;
    state.managementStored = true; // the dates as the management window's OK left them
    // InsertDates makes the start the planting date; the check runs before it, on the stored
    // start.
    ASSERT_FALSE(dbtest::execBound(db(), "UPDATE SimulationControl SET YRSIM = '26125'"));
    SaveResult r = save(demo());
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    EXPECT_EQ(warnings,
              QStringList{QString(text::kInitialConditionsDate) + "\n" + text::kCorrectDates});
    // With -99 the initial conditions count as undated and their check passes. The unchanged start
    // then fails against the planting date, so one problem is reported at a time.
    ASSERT_FALSE(dbtest::execBound(db(), "UPDATE InitialConditions SET IDAYIC = '-99'"));
    r = save(demo());
    EXPECT_EQ(warnings, QStringList{QString(text::kPlantingDate) + "\n" + text::kCorrectDates});
    // Calendar order across a year: 9 October 2025 is before 1 January 2026.
    ASSERT_FALSE(dbtest::execBound(db(), "UPDATE SimulationControl SET YRSIM = '25282'"));
    ASSERT_FALSE(dbtest::execBound(db(), "UPDATE Planting SET YRPLT = '26001'"));
    ASSERT_FALSE(dbtest::execBound(db(), "UPDATE Fertilization SET FDAY = '26001'"));
    r = save(demo());
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Saved) << warnings.join('|').toStdString();
    // A successful save ends the new-file state, which is why newFile is set again before the next
    // case.
    EXPECT_FALSE(state.newFile);

    ASSERT_FALSE(dbtest::execBound(db(), "DELETE FROM Treatments"));
    state.newFile = true;
    state.managementStored = true;
    r = save(demo());
    EXPECT_EQ(warnings, QStringList{kNoTreatments});
}

TEST_F(QuickSave, AFailedWriteKeepsTheOldFilesAndTheTables)
{
    ASSERT_EQ(save(demo()).outcome, SaveResult::Outcome::Saved);
    const QString path = suite.path() + "/Halvo/ABCD0801.MZX";
    const QByteArray file = readFile(path), list = readFile(suite.path() + "/Halvo/EXP.LST");
    // The first save has already recorded its path. Without clearing it, the final check could not
    // show that a failed write skips the read-back.
    readBacks.clear();
    SaveResult r;
    if (geteuid() != 0) {
        // Without write permission on the folder no entry can be created or replaced in it,
        // although the old files stay readable.
        QFile::setPermissions(suite.path() + "/Halvo",
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        r = save({"AB", "CD", "0801", "MAIZE", "Other name"});
        // Write permission comes back straight after the save, as the folder's entries cannot be
        // deleted without it.
        QFile::setPermissions(suite.path() + "/Halvo", QFileDevice::ReadOwner |
                                                           QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
        EXPECT_EQ(readFile(path), file);
    } else {
        // Root writes into read-only folders: a folder in the file's place stops the write.
        ASSERT_TRUE(QDir().mkpath(suite.path() + "/Halvo/ABCD0802.MZX"));
        r = save({"AB", "CD", "0802", "MAIZE", "Other name"});
    }
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Failed);
    EXPECT_FALSE(r.status.message.isEmpty());
    EXPECT_EQ(readFile(path), file);
    EXPECT_EQ(readFile(suite.path() + "/Halvo/EXP.LST"), list);
    // The failed save carried another name or number. Finding Demo here, and the old list on disk,
    // shows that the table changes were undone along with the files.
    EXPECT_EQ(dbtest::firstColumn(db(), "SELECT ENAME FROM ExpDetails").first(), "Demo");
    EXPECT_TRUE(readBacks.isEmpty());
}

TEST_F(QuickSave, MissingSoilDataIsRefusedAndNothingIsWritten)
{
    ASSERT_FALSE(dbtest::execBound(db(), "DELETE FROM SoilData"));
    const SaveResult r = save(demo());
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    // The refusal reaches the user as a warning with the writer's own message, and neither the
    // experiment file nor the list is started.
    EXPECT_EQ(warnings, QStringList{kNoSoilData});
    EXPECT_FALSE(QFile::exists(suite.path() + "/Halvo/ABCD0801.MZX"));
    EXPECT_FALSE(QFile::exists(suite.path() + "/Halvo/EXP.LST"));
    EXPECT_TRUE(readBacks.isEmpty());
}

} // namespace
