// Simulate without windows: the order of the checks, the cleaning of the work folder, the bytes
// of both batch files, the model's command forms, and the output list.
#include "quick_experiment/tests/writer/quick_fixture.h"

#include "platform/testsupport/start_signal.h"
#include "quick_experiment/core/simulation/simulation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <thread>

using namespace halvo;
namespace sim = halvo::simulation;

namespace
{
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST_F(QuickExperiment, SimulateChecksInOrder)
{
    const sim::Choices all{"KV0001", "DEMO", "DEMO270001"};
    EXPECT_EQ(sim::checkExperiment(db(), {"", "", ""}), "Culivar has not been specified.");
    EXPECT_EQ(sim::checkExperiment(db(), {"KV0001", "", ""}), "Please select 'Weather ID'.");
    EXPECT_EQ(sim::checkExperiment(db(), {"KV0001", "DEMO", " "}), "Please select 'Soil ID'.");
    // The planting's date, then population, then row spacing.
    EXPECT_EQ(sim::checkExperiment(db(), all),
              "Please enter 'Planting date' on Management screen. ");
    ASSERT_TRUE(platform::db::exec(db(), "UPDATE Planting SET DATE = '4/30/2026', PLANTS = NULL"));
    EXPECT_EQ(sim::checkExperiment(db(), all),
              "Please enter 'Plant Population' on Management screen. ");
    ASSERT_TRUE(platform::db::exec(db(), "UPDATE Planting SET PLANTS = 7, ROWSPC = NULL"));
    EXPECT_EQ(sim::checkExperiment(db(), all),
              "Please enter planting 'Row Spacing' on Management screen.");
    ASSERT_TRUE(platform::db::exec(db(), "UPDATE Planting SET ROWSPC = 75"));
    EXPECT_EQ(sim::checkExperiment(db(), all), "");
    ASSERT_TRUE(platform::db::exec(db(), "DELETE FROM Planting"));
    EXPECT_EQ(sim::checkExperiment(db(), all),
              "Please enter 'Planting date' on Management screen. ");
}

TEST(Simulation, CleaningKeepsTheListOutputs)
{
    QTemporaryDir work;
    for (const char *name : {"LIST.OUT", "list.out", "OLD.OUT", "Summary.out", "Output.lst",
                             "Batch.run", "K4Batch.KV4", "DEMO2601.MZX", "EXP.LST"})
        touch(QDir(work.path()).filePath(name));
    ASSERT_TRUE(sim::cleanWorkFolder(work.path()));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"DEMO2601.MZX", "EXP.LST", "LIST.OUT", "list.out"}));
}

TEST(Simulation, BatchFilesByteForByte)
{
    EXPECT_EQ(sim::batchRunBytes(1), QByteArray(" 1   1 \r\n 1   2 \r\n"));
    const QByteArray batch = sim::batchFileBytes("ABCD0001.MZX");
    const QList<QByteArray> lines = batch.split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines and the end after the last CR LF
    EXPECT_EQ(lines[0], "$BATCH\r");
    // Each value stands under the last character of its heading.
    EXPECT_EQ(lines[1], "@FILEX" + QByteArray(88, ' ') + "TRTNO     RP     SQ     OP     CO\r");
    EXPECT_EQ(lines[2], "ABCD0001.MZX" + QByteArray(86, ' ') + "1      1      0      0      0\r");
    EXPECT_EQ(lines[3], "ABCD0001.MZX" + QByteArray(86, ' ') + "2      1      0      0      0\r");
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(lines[i].size() - 1, 127) << i;
    EXPECT_EQ(lines[1].indexOf("TRTNO") + 5, lines[2].indexOf("1      1") + 1);
}

TEST(Simulation, ModelCommandForms)
{
    QTemporaryDir suite;
    const QString work = QDir(suite.path()).filePath("Halvo");
    QDir().mkpath(work);
    touch(QDir(suite.path()).filePath("Rovanta045"));
    touch(QDir(suite.path()).filePath("Solmir980"));

    // 22 characters: the short form, the whole Location.
    const QString short22 = "Rovanta045 MZKAV045 AB";
    ASSERT_EQ(short22.size(), 22);
    sim::Launch l = sim::modelLaunch(short22, work, suite.path());
    EXPECT_EQ(l.commandLine, "..\\Rovanta045 MZKAV045 AB b HLVBATCH.v45");
    EXPECT_EQ(l.program, QDir(suite.path()).filePath("Rovanta045"));
    EXPECT_EQ(l.arguments, QStringList({"MZKAV045", "AB", "b", "HLVBATCH.v45"}));
    EXPECT_EQ(l.workingFolder, work);

    // 23 characters: the list form without the last character, the batch driver in place of the
    // interactive one (exact case only).
    const QString long23 = "Varnek980.EXE MZKAV045X";
    ASSERT_EQ(long23.size(), 23);
    l = sim::modelLaunch(long23, work, suite.path());
    EXPECT_EQ(l.commandLine, "..\\Solmir980.EXE MZKAV045 batch.run");
    EXPECT_EQ(l.program, QDir(suite.path()).filePath("Solmir980"));
    EXPECT_EQ(l.arguments, QStringList({"MZKAV045", "batch.run"}));
    l = sim::modelLaunch("varnek980.exe MZKAV045 LONGER", work, suite.path());
    EXPECT_EQ(l.commandLine, "..\\varnek980.exe MZKAV045 LONGE batch.run");
    // The program is found ignoring case.
    l = sim::modelLaunch("ROVANTA045 MZKAV045", work, suite.path());
    EXPECT_EQ(l.program, QDir(suite.path()).filePath("Rovanta045"));
}

TEST(Simulation, OutputListCases)
{
    QTemporaryDir lists;
    auto listed = [&lists](const QByteArray &bytes) {
        QFile f(lists.filePath("OUTPUT.LST"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        return sim::readOutputList(lists.path());
    };
    EXPECT_TRUE(sim::readOutputList(lists.path()).isEmpty()); // no list
    const QByteArray list = "*OUTPUT FILES\r\n"
                            "@FILENAME      DESCRIPTION\r\n"
                            "OVERVIEW.OUT   Overview of the run\r\n"
                            "PlantGro.OUT  Daily plant growth\r\n"
                            "   \r\n"
                            "AVERYLONGNAME.OUTPUT  cut at fourteen\r\n"
                            "@FILENAME\r\n"
                            "Summary.OUT\r\n";
    // The list as the output format reads it ("Output.lst" found in any case): a second head
    // goes on with the list, and a name is the first word of columns 1-14.
    EXPECT_EQ(listed(list),
              QStringList({"OVERVIEW.OUT", "PLANTGRO.OUT", "AVERYLONGNAME.", "SUMMARY.OUT"}));
    // Each head used to list every line after it again: 20,000 heads made 200 million entries.
    EXPECT_TRUE(listed(QByteArray("@FILENAME\r\n").repeated(20000)).isEmpty());
    EXPECT_EQ(listed(QByteArray("*T\r@FILENAME\rA.OUT\rB.OUT")), QStringList({"A.OUT", "B.OUT"}));
    // A name of twelve characters with its description at column 15; a "*" line ends the list.
    EXPECT_EQ(listed(QByteArray("*T\n@FILENAME\nEvaluate.OUT  Simulated beside measured\n"
                                "*END\nStray.OUT\n")),
              QStringList({"EVALUATE.OUT"}));
    EXPECT_TRUE(listed(QByteArray("*T\r\nOVERVIEW.OUT\r\n")).isEmpty());
    EXPECT_FALSE(sim::graphAllowed("OVERVIEW.OUT"));
    EXPECT_FALSE(sim::graphAllowed("Summary.out"));
    EXPECT_TRUE(sim::graphAllowed("PLANTGRO.OUT"));
    EXPECT_EQ(sim::graphArguments("/s", "/s/Halvo", "PLANTGRO.OUT"),
              QStringList({"/s,/s/Halvo,PLANTGRO.OUT"}));
    // The graph program gets the names the model gave its files.
    QTemporaryDir work;
    for (const char *name : {"PlantGro.OUT", "soilwat.out", "ET.OUT"}) {
        QFile f(work.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char *listed, *passed;
    } onDisk[] = {
        {"PLANTGRO.OUT", "PlantGro.OUT"}, {"SOILWAT.OUT", "soilwat.out"}, {"ET.OUT", "ET.OUT"}};
    for (const auto &c : onDisk)
        EXPECT_EQ(sim::graphArguments("/s", work.path(), QString::fromLatin1(c.listed)),
                  QStringList({"/s," + work.path() + "," + QString::fromLatin1(c.passed)}))
            << c.listed;
}

TEST_F(QuickExperiment, PrepareRunWritesTheBatchFilesAndFindsTheModel)
{
    const QString work = QDir(suite.path()).filePath("Halvo");
    QDir().mkpath(work);
    // Without a list entry nothing is written.
    sim::Prepared p = sim::prepareRun(db(), work, "MAIZE", suite.driveRoot());
    EXPECT_EQ(p.message, "The name of the file file was not found in 'EXP.LST\"");
    EXPECT_FALSE(QFile::exists(QDir(work).filePath("Batch.run")));

    insert("ListFile", {"LIST_NUMBER", "FILENAME", "EXT", "ENAME"},
           {1, "DEMO2603", "MZX", "DEMO QUICK MAIZE"});
    touch(QDir(work).filePath("OLD.OUT"));
    p = sim::prepareRun(db(), work, "MAIZE", suite.driveRoot());
    ASSERT_TRUE(p.ready()) << p.message.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(work).filePath("OLD.OUT")));
    EXPECT_EQ(readFile(QDir(work).filePath("Batch.run")), sim::batchRunBytes(1));
    EXPECT_EQ(readFile(QDir(work).filePath("HLVBATCH.v45")), sim::batchFileBytes("DEMO2603.MZX"));
    EXPECT_EQ(p.launch.arguments, QStringList({"MZKAV045", "b", "HLVBATCH.v45"}));

    // A crop without a model: the files stay written, nothing starts.
    p = sim::prepareRun(db(), work, "SORGHUM", suite.driveRoot());
    EXPECT_EQ(p.message, "There is no simulation model available for  SORGHUM");
    EXPECT_TRUE(QFile::exists(QDir(work).filePath("HLVBATCH.v45")));
}

TEST_F(QuickExperiment, AFailedModelLookUpIsNoMissingModel)
{
    const QString work = QDir(suite.path()).filePath("Halvo");
    QDir().mkpath(work);
    insert("ListFile", {"LIST_NUMBER", "FILENAME", "EXT", "ENAME"},
           {1, "DEMO2603", "MZX", "DEMO QUICK MAIZE"});
    ASSERT_TRUE(platform::db::exec(db(), "ALTER TABLE CropLookup RENAME COLUMN Location TO Gone"));
    const sim::Prepared p = sim::prepareRun(db(), work, "MAIZE", suite.driveRoot());
    EXPECT_FALSE(p.status.ok);
    EXPECT_TRUE(p.message.isEmpty()) << p.message.toStdString();
    EXPECT_FALSE(p.ready());
}

TEST(Simulation, ACancelledModelIsStopped)
{
    QTemporaryDir folder;
    testsupport::StartSignal started(folder.path());
    const QString script = QDir(folder.path()).filePath("model");
    touch(script,
          "#!/bin/sh\necho started > '" + QFile::encodeName(started.path()) + "'\nsleep 30\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    // Cancelled once the model runs.
    platform::CancellableFeedback feedback;
    bool sawStart = false;
    std::thread canceller([&] {
        sawStart = started.wait();
        feedback.cancel();
    });
    QElapsedTimer clock;
    clock.start();
    sim::RunOutcome r;
    // The model runs on a worker, as the window runs it.
    std::thread worker([&] { r = sim::runModel({script, {}, folder.path(), {}}, &feedback); });
    worker.join();
    canceller.join();
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.cancelled);
    EXPECT_LT(clock.elapsed(), 10000);
}
