// What Run Model decides before the model starts: the run's input, another batch file name when
// the default cannot be written, and the status texts.
#include "sensitivity_analysis/core/run_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace castiv;

// Covers the step between the Run Model command and the started process. runInput gathers
// settings, crop and paths into a RunInput; startRun prepares the run and, if the batch file
// cannot be written, calls back once for another name, which must pass the plain-name rule. It
// ends either ready, with a plan, or with a message to show. The file tests work in a temporary
// folder, and the status texts for the start and end of a run are checked by themselves.
TEST(RunStart, InputFromSettingsCropAndPaths)
{
    Settings settings;
    settings.workFolder = QStringLiteral("/s/SensWork");
    settings.common.SuiteFolder = QStringLiteral("/r/KAVEL45");
    const Crop crop{QStringLiteral("MZ"), QStringLiteral("Maize           "),
                    QStringLiteral("Maize        ")};
    CropPaths paths;
    paths.modelCommand = QStringLiteral("/s/Rovanta045 MZKAV045");
    const RunInput in =
        runInput(settings, crop, paths, QStringLiteral("/s/SensWork/DEMO2601.MZX"), 6, true);
    EXPECT_EQ(in.workFolder, QStringLiteral("/s/SensWork"));
    // The shown name goes in with its padding; it is not trimmed at this stage.
    EXPECT_EQ(in.cropName, QStringLiteral("Maize        "));
    EXPECT_EQ(in.modelCommand, QStringLiteral("/s/Rovanta045 MZKAV045"));
    EXPECT_EQ(in.variedExperiment, QStringLiteral("/s/SensWork/DEMO2601.MZX"));
    EXPECT_EQ(in.treatmentCount, 6);
    EXPECT_TRUE(in.useControlFile);
    EXPECT_EQ(in.batchName, QStringLiteral("KAVBatch.v45"));
    // Taken from the suite folder /r/KAVEL45 and not from the work folder, which is why the two
    // start with different roots here.
    EXPECT_EQ(in.driveRoot, QStringLiteral("/r"));
}

TEST(RunStart, BatchNamesStayInTheWorkFolder)
{
    // A plain name is a single file name: blanks inside are fine, but empty text, dot names,
    // separators of either kind and drive prefixes are refused, as they could lead out of the work
    // folder.
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"Other.v45", true},
        {"KAV Batch.v45", true},
        {"..", false},
        {".", false},
        {"", false},
        {"../elsewhere.v45", false},
        {"sub/Other.v45", false},
        {"C:\\Other.v45", false},
        {"/tmp/Other.v45", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isPlainBatchName(QLatin1String(c.name)), c.plain) << c.name;
}

TEST(RunStart, ABatchFileThatCannotBeWrittenIsOfferedOneOtherName)
{
    QTemporaryDir dir;
    const QString model = dir.filePath(QStringLiteral("Rovanta045"));
    // An empty file is enough for the executable check, so the failures below come from the batch
    // file alone. The temporary QFile closes at the end of the statement.
    QFile(model).open(QIODevice::WriteOnly);
    // Folders in the way of a batch file: it cannot be written under their names.
    QDir().mkpath(dir.filePath(QStringLiteral("KAVBatch.v45/held")));
    // The folder inside keeps it from being empty, so a file cannot simply be moved over it.
    QDir().mkpath(dir.filePath(QStringLiteral("Held.v45/held")));
    RunInput in;
    in.workFolder = dir.path();
    in.cropName = QStringLiteral("Maize");
    in.modelCommand = model + QStringLiteral(" MZKAV045");
    in.variedExperiment = dir.filePath(QStringLiteral("DEMO2601.MZX"));
    in.treatmentCount = 2;
    const QString unable = QStringLiteral("Unable to create the file ");
    const QString exiting = QStringLiteral(".\nExiting the model run!");
    // An empty or blank answer gives up with the short message. A name that is refused or cannot
    // be written is named with its full path, and the user is not asked again. Outer blanks are
    // trimmed: " Other.v45 " is written as "Other.v45".
    const struct {
        const char *answer;
        bool ready;
        QString message;
        const char *batch;
    } cases[] = {
        {"", false, QStringLiteral("Exiting the model run!"), ""},
        {"   ", false, QStringLiteral("Exiting the model run!"), ""},
        {"../elsewhere.v45", false,
         unable + QDir(dir.path()).filePath("../elsewhere.v45") + exiting, ""},
        {"Held.v45", false, unable + QDir(dir.path()).filePath("Held.v45") + exiting, ""},
        {" Other.v45 ", true, QString(), "Other.v45"},
    };
    for (const auto &c : cases) {
        QStringList asked;
        // Stands in for the user's prompt: records the reason and the proposed name, then gives
        // the case's answer.
        const RunStart run = startRun(in, [&](const QString &why, const QString &proposed) {
            asked << why << proposed;
            return QLatin1String(c.answer);
        });
        // Two entries per call, so this proves exactly one question, even when the answer fails as
        // well.
        ASSERT_EQ(asked.size(), 2) << c.answer;
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("File access error writing ") +
                                        dir.filePath(QStringLiteral("KAVBatch.v45"))))
            << qPrintable(asked[0]);
        EXPECT_EQ(asked[1], QStringLiteral("KAVBatch.v45"));
        EXPECT_EQ(run.ready, c.ready) << c.answer;
        EXPECT_EQ(run.message, c.message) << c.answer;
        if (c.ready) {
            EXPECT_EQ(run.plan.batchPath, dir.filePath(QLatin1String(c.batch)));
            EXPECT_TRUE(QFile::exists(run.plan.batchPath));
            // The new name must reach the model's arguments too, or the model would be told to
            // read the default batch file.
            EXPECT_EQ(run.plan.arguments.last(), QLatin1String(c.batch));
        }
    }
    // The refused path must leave no file behind in the parent folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("../elsewhere.v45"))));

    // A writable batch file asks nothing; a missing model is said without asking.
    QDir(dir.filePath(QStringLiteral("KAVBatch.v45"))).removeRecursively();
    int asks = 0;
    // Counts the questions. Its empty answer would end the run, so an unexpected question would
    // also show in the ready result.
    auto count = [&](const QString &, const QString &) {
        ++asks;
        return QString();
    };
    const RunStart ready = startRun(in, count);
    EXPECT_TRUE(ready.ready);
    EXPECT_EQ(ready.message, QString());
    // The batch file can be written now, so the missing executable is the sole obstacle; another
    // batch name could not help, hence no question.
    in.modelCommand = dir.filePath(QStringLiteral("Missing")) + QStringLiteral(" MZKAV045");
    const RunStart missing = startRun(in, count);
    EXPECT_FALSE(missing.ready);
    EXPECT_TRUE(missing.message.startsWith(QStringLiteral("The model executable ")));
    EXPECT_EQ(asks, 0);
}

TEST(RunStart, StatusTexts)
{
    EXPECT_EQ(runStartedText(6), QStringLiteral("Running the model on 6 treatment(s)..."));
    const struct {
        bool normal;
        int code;
        const char *text;
    } ends[] = {
        {true, 0, "Model run finished."},
        {true, 3, "Model run failed (exit code 3)."},
        {false, 0, "Model run failed (exit code 0)."},
    };
    // Success needs both a normal end and code 0: a process that ended abnormally counts as failed
    // even with code 0.
    for (const auto &e : ends)
        EXPECT_EQ(runEndedText(e.normal, e.code), QLatin1String(e.text)) << e.code;
    EXPECT_EQ(runNotStartedText(), QStringLiteral("Model run failed: the model did not start."));
}
