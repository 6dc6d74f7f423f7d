// Run Model: batch bytes, run letters, the SEQUENCE crop, the control file, the cleared
// outputs; and the demo road: TTAN varied on DEMO2601 treatments 1 and 3, run through the
// stand-in, anthesis later with every TTAN step.
#include "crop_model_stand_in/core/run.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "sensitivity_analysis/core/levels.h"
#include "sensitivity_analysis/core/run_model.h"
#include "sensitivity_analysis/core/varied_experiment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace castiv;

TEST(ModelRun, BatchBytesAndCommandLines)
{
    RunInput in;
    in.workFolder = QStringLiteral("/s/SensWork");
    in.cropName = QStringLiteral("Maize        ");
    in.modelCommand = QStringLiteral("/s/Rovanta045 MZKAV045");
    in.variedExperiment = QStringLiteral("/s/SensWork/DEMO2601.MZX");
    in.treatmentCount = 8; // two treatments by four levels
    RunPlan plan;
    ASSERT_TRUE(planRun(in, plan).ok);
    // Path padded to 92 characters plus a number right-aligned in 7 ends at column 99. The heading
    // ends there too: "@FILEX" is 6, then 88 blanks and the 5 letters of TRTNO.
    const QByteArray row = QByteArray("/s/SensWork/DEMO2601.MZX").leftJustified(92, ' ');
    QByteArray expected = "$BATCH(MAIZE)\r\n"
                          "!\r\n"
                          "! Directory    : /s/SensWork\r\n"
                          "! Command Line : /s/Rovanta045 MZKAV045 B KAVBatch.v45\r\n"
                          "! Crop         : Maize        \r\n"
                          "! Experiment   : /s/SensWork/DEMO2601.MZX\r\n"
                          "! ExpNo        : \r\n"
                          "! Debug        : \r\n"
                          "!\r\n"
                          "@FILEX" +
                          QByteArray(88, ' ') + "TRTNO     RP     SQ     OP     CO\r\n";
    // One row per treatment of the varied file, numbered from 1. All columns after the path are 7
    // wide: TRTNO, RP, SQ, OP, CO.
    for (int n = 1; n <= 8; ++n)
        expected +=
            row + QByteArray::number(n).rightJustified(7, ' ') + "      1      0      1      0\r\n";
    EXPECT_EQ(plan.batchBytes, expected);
    EXPECT_EQ(plan.program, QStringLiteral("/s/Rovanta045"));
    // The command's own argument comes first, then the run letter and the batch file name; the
    // comment line in the batch file shows the same command.
    EXPECT_EQ(plan.arguments, QStringList({"MZKAV045", "B", "KAVBatch.v45"}));
    EXPECT_EQ(plan.workingFolder, in.workFolder);

    // Run letters by the varied file's extension; the control file; SEQUENCE gives SQ 1.
    const struct {
        const char *file;
        bool control;
        const char *crop;
        const char *command;
        const char *sq;
    } cases[] = {
        {"X.SNX", false, "Maize", "/s/Rovanta045 MZKAV045 N KAVBatch.v45", "      0"},
        {"X.sqx", false, "Maize", "/s/Rovanta045 MZKAV045 Q KAVBatch.v45", "      0"},
        {"X.GSX", true, "Maize", "/s/Rovanta045 MZKAV045 S KAVBatch.v45 Rovanta045.CTR", "      0"},
        {"X.MZX", false, " Sequence ", "/s/Rovanta045 MZKAV045 B KAVBatch.v45", "      1"},
    };
    // The letter is N for .SNX, Q for .sqx, S for .GSX and B for .MZX, whatever the case of the
    // extension. The control file name, if used, comes last.
    for (const auto &c : cases) {
        in.variedExperiment = QStringLiteral("/s/SensWork/") + QLatin1String(c.file);
        in.useControlFile = c.control;
        in.cropName = QLatin1String(c.crop);
        ASSERT_TRUE(planRun(in, plan).ok);
        EXPECT_TRUE(plan.batchBytes.contains(QByteArray("! Command Line : ") + c.command))
            << c.file;
        // Finds treatment 1 with RP 1, two columns of 7 characters; the next 7 characters are SQ.
        EXPECT_EQ(plan.batchBytes.mid(plan.batchBytes.indexOf("      1      1") + 14, 7),
                  QByteArray(c.sq))
            << c.file;
    }
    // The plan still holds the last case, where " Sequence " was trimmed and put in upper case.
    EXPECT_TRUE(plan.batchBytes.startsWith("$BATCH(SEQUENCE)"));
    // A folder with "exe" in its name splits the program there.
    in.modelCommand = QStringLiteral("/s/exec.exe files/Rovanta045 MZKAV045");
    ASSERT_TRUE(planRun(in, plan).ok);
    EXPECT_EQ(plan.program, QStringLiteral("/s/exec.exe"));
}

TEST(ModelRun, PrepareClearsOutputsAndNamesAMissingModel)
{
    QTemporaryDir dir;
    // Two outputs with the extension in different letter case, which must both go, and one file
    // with another extension, which must stay.
    for (const char *name : {"PlantGro.OUT", "Evaluate.out", "KEEP.OSU"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    RunInput in;
    in.workFolder = dir.path();
    in.cropName = QStringLiteral("Maize");
    // No file of this name is created in the temporary folder, so the executable check has to
    // fail.
    in.modelCommand = dir.filePath(QStringLiteral("Missing")) + QStringLiteral(" MZKAV045");
    in.variedExperiment = dir.filePath(QStringLiteral("DEMO2601.MZX"));
    in.treatmentCount = 2;
    RunPlan plan;
    // A failed status does not undo the earlier steps: the outputs are cleared and the batch file
    // is written although the model is missing.
    const platform::Status st = prepareRun(in, plan);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message.startsWith(QLatin1String("The model executable ")));
    EXPECT_TRUE(st.message.endsWith(QLatin1String(" was not found.  Update KAVELPRO.V45!")));
    // The batch file stays written; the old outputs are gone, other files stay.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("KAVBatch.v45"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("PlantGro.OUT"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Evaluate.out"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("KEEP.OSU"))));
}

TEST(ModelRun, DemoCoefficientRunRaisesAnthesisWithTtan)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZX",    "Tools/Ostrel/Simulate.def",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString work = suite.file(QStringLiteral("SensWork"));
    // The work folder is not among the suite's copied files, so it has to be made before anything
    // is written to it.
    QDir().mkpath(work);
    // Start 800, step 100 and 2 iterations give three levels: 800, 900 and 1000.
    const Levels levels = coefficientLevels(800, 100, 2, 2, QStringLiteral("TTAN"));
    ASSERT_TRUE(levels.status.ok);
    VariedRequest r;
    r.dataFolder = suite.file(QStringLiteral("Maize"));
    // Keeps the source's file name but lies in the work folder, so the demo experiment in the data
    // folder is not the target.
    r.targetPath = QDir(work).filePath(QStringLiteral("DEMO2601.MZX"));
    r.factor = VariedFactor::Coefficient;
    r.levels = levels.texts;
    r.treatments = {{1, QString(), QStringLiteral("DEMO2601.MZX")},
                    {3, QString(), QStringLiteral("DEMO2601.MZX")}};
    r.cropCode = QStringLiteral("MZ");
    r.builderFolder = suite.file(QStringLiteral("Tools/Ostrel"));
    r.cultivarFile = suite.file(QStringLiteral("Genotype/MZKAV045.CUL"));
    r.coefficient = QStringLiteral("TTAN");
    r.templateId = QStringLiteral("KV0001");
    const VariedResult written = writeVariedExperiment(r);
    ASSERT_TRUE(written.status.ok) << written.status.describe().toStdString();
    // Two source treatments times three levels.
    EXPECT_EQ(written.treatmentCount, 6);
    // The temporary cultivar file: the header part and three generated lines.
    std::vector<std::string> cul, source;
    ASSERT_TRUE(platform::readTextLines(written.temporaryCultivarFile, cul).ok);
    ASSERT_TRUE(platform::readTextLines(r.cultivarFile, source).ok);
    // Counts the source lines ahead of the "@VAR" heading. The size test comes first in the loop,
    // so a file without that heading ends the search at its end.
    size_t header = 0;
    while (header < source.size() && source[header].rfind("@VAR", 0) != 0)
        ++header;
    // The lines before the heading, the heading itself and one line per level: header + 1 + 3. The
    // generated ids run from IB1000 to IB1002.
    ASSERT_EQ(cul.size(), header + 4);
    EXPECT_EQ(cul[header + 1].substr(0, 6), "IB1000");
    EXPECT_EQ(cul[header + 3].substr(0, 6), "IB1002");

    RunInput in;
    in.workFolder = work;
    in.cropName = QStringLiteral("Maize");
    in.modelCommand = suite.path() + QStringLiteral("/Rovanta045 MZKAV045");
    in.variedExperiment = r.targetPath;
    in.treatmentCount = written.treatmentCount;
    RunPlan plan;
    planRun(in, plan);
    ASSERT_TRUE(platform::writeFileAtomically(plan.batchPath, plan.batchBytes).ok);
    const standin::RunSummary run = standin::runModel(plan.arguments, work, suite.path());
    ASSERT_EQ(run.exitCode, 0);

    // Evaluate.OUT: simulated anthesis (ADAPS) by treatment number.
    std::vector<std::string> lines;
    ASSERT_TRUE(
        platform::readTextLines(QDir(work).filePath(QStringLiteral("Evaluate.OUT")), lines).ok);
    // Column positions are taken from the heading line, so the test does not depend on a fixed
    // layout; -1 means no heading seen yet.
    int tnAt = -1, adapAt = -1;
    std::map<int, double> anthesis;
    for (const std::string &line : lines) {
        const QStringList words =
            QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Heading and data are split the same way, with the run in word 0, so a word's index in
        // the heading is also its index in the data line.
        if (line.rfind("@RUN", 0) == 0) {
            tnAt = words.indexOf(QStringLiteral("TN"));
            adapAt = words.indexOf(QStringLiteral("ADAPS"));
            continue;
        }
        // Passes over lines before the heading, blank and "!" lines, and lines too short to reach
        // ADAPS.
        if (tnAt < 0 || adapAt < 0 || words.size() <= adapAt || line.empty() || line[0] == '!')
            continue;
        // Keyed by treatment number: a repeated number would overwrite its entry, and the size
        // check below would then find fewer than six.
        anthesis[words[tnAt].toInt()] = words[adapAt].toDouble();
    }
    ASSERT_EQ(anthesis.size(), size_t(6));
    // Within a source treatment the level changes from one number to the next, so 1, 2, 3 stand
    // for TTAN 800, 900, 1000. Numbers 3 and 4 are not compared, since they come from different
    // source treatments.
    for (int first : {1, 4}) { // treatments 1-3 from source 1, 4-6 from source 3
        EXPECT_LT(anthesis[first], anthesis[first + 1]);
        EXPECT_LT(anthesis[first + 1], anthesis[first + 2]);
    }
}
