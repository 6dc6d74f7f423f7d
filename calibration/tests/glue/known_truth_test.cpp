// The GLUE script against a known truth: observations simulated by the crop model with TTAN 950
// and TTMA 1700; a phenology calibration from priors centred elsewhere must come back near them.
// Runs the real script in R and the real crop-model stand-in.
#include "calibration/core/wizard/cultivar_batch.h"
#include "calibration/core/wizard/glue_run.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace
{

// A file that cannot be read gives an empty array. For the log this means that a failed check
// prints nothing rather than stopping the test.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders as well, which is how Tools/GLUE comes into being. A failed open ends
// only this helper, and the calling test goes on with the failure recorded.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The cultivar KV0001 of the demo's cultivar file with other phenology coefficients.
void setPhenology(const QString &cultivarFile, int ttan, int ttma)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(cultivarFile, lines).ok);
    for (std::string &l : lines)
        if (l.rfind("KV0001", 0) == 0) {
            // Two fields of six characters make exactly the 12 that are replaced: 950 and 1700
            // give "   950  1700". A number of more than six digits would widen the text and shift
            // the columns behind it.
            char fields[16];
            std::snprintf(fields, sizeof fields, "%6d%6d", ttan, ttma);
            // Index 36 is column 37. The line has to reach that far, because std::string::replace
            // throws when the position lies beyond the end.
            l.replace(36, 12, fields); // TTAN and TTMA: columns 37-48
        }
    ASSERT_TRUE(platform::writeTextLines(cultivarFile, lines).ok);
}

// Simulated anthesis and maturity (days after planting) by treatment, from Evaluate.OUT.
std::map<int, std::pair<int, int>> simulatedPhenology(const QString &evaluate)
{
    // Keyed by treatment number, so a treatment that occurs twice keeps its last row. A file that
    // cannot be read gives an empty map, which the caller's check for four entries catches.
    std::map<int, std::pair<int, int>> out;
    std::vector<std::string> lines;
    platform::readTextLines(evaluate, lines);
    for (const std::string &l : lines) {
        // Headings start with "@" or "*"; they and blank lines hold no results.
        if (l.empty() || l[0] == '@' || l[0] == '*' ||
            l.find_first_not_of(' ') == std::string::npos)
            continue;
        std::istringstream in(l);
        // The values are read in column order. adapm is read just to get past its column, and code
        // must be a single word or the numbers after it would not be read.
        int run = 0, tn = 0, adaps = 0, adapm = 0, mdaps = 0;
        std::string code;
        in >> run >> code >> tn >> adaps >> adapm >> mdaps;
        // Keeps adaps and mdaps, the two simulated values, as first and second.
        out[tn] = {adaps, mdaps};
    }
    return out;
}

} // namespace

TEST(GlueScript, PhenologyComesBackNearTheKnownTruth)
{
    // The launcher needs the path of Rscript, so a machine without R skips the test instead of
    // failing it.
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty())
        GTEST_SKIP() << "R is not installed";
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString maize = suite.file(QStringLiteral("Maize"));
    const QString cultivars = suite.file(QStringLiteral("Genotype/MZKAV045.CUL"));

    // 1. Observations made by the model itself with the true coefficients.
    setPhenology(cultivars, 950, 1700);
    // The rows name the experiment without a folder, because the model runs inside the Maize
    // folder.
    const QString truthBatch = QDir(maize).filePath(QStringLiteral("Truth.v45"));
    writeBytes(truthBatch, calibration::wizard::cultivarBatchBytes(
                               QStringLiteral("MZ"), QStringLiteral("KV0001 Demo hybrid 500"),
                               {{QStringLiteral("DEMO2601.MZX"), 1},
                                {QStringLiteral("DEMO2601.MZX"), 2},
                                {QStringLiteral("DEMO2601.MZX"), 3},
                                {QStringLiteral("DEMO2601.MZX"), 4}}));
    QProcess model;
    model.setWorkingDirectory(maize);
    model.start(QStringLiteral(STANDIN_PROGRAM),
                {QStringLiteral("MZKAV045"), QStringLiteral("B"), QStringLiteral("Truth.v45")});
    ASSERT_TRUE(model.waitForFinished(120000));
    // The exit code is checked before Evaluate.OUT is read, so a failed run is reported with the
    // model's own output.
    ASSERT_EQ(model.exitCode(), 0) << model.readAll().toStdString();
    const auto truth = simulatedPhenology(QDir(maize).filePath(QStringLiteral("Evaluate.OUT")));
    ASSERT_EQ(truth.size(), 4u);
    // Planting is on day 120 of 2026: the dates are that day plus the days after planting.
    QByteArray observed = "@TRNO  ADAT  MDAT\r\n";
    // Dates are two digits for the year and three for the day, so 26120 is day 120 of 2026 and an
    // event 70 days later becomes 26190. Plain addition works as long as the event falls in the
    // same year, that is up to 245 days after planting.
    for (const auto &[tn, days] : truth)
        observed += QByteArray::number(tn).rightJustified(6) + " " +
                    QByteArray::number(26120 + days.first) + " " +
                    QByteArray::number(26120 + days.second) + "\r\n";
    // Replaces the demo's observations, so that the calibration is measured against the simulated
    // truth.
    writeBytes(QDir(maize).filePath(QStringLiteral("DEMO2601.MZA")), observed);
    // Without this step the true coefficients would still be in the cultivar file when the script
    // starts.
    setPhenology(cultivars, 900, 1650); // back to the demo's values

    // 2. The GLUE folder and the work folder as Virmel leaves them.
    const QString glue = suite.file(QStringLiteral("Tools/GLUE"));
    // The script and its coefficient table come from the source tree, so the test runs the current
    // version of both.
    for (const char *f : {"Glue.r", "GlueCoefficients.csv"})
        writeBytes(QDir(glue).filePath(QString::fromLatin1(f)),
                   readBytes(QStringLiteral(CALIB_SOURCE "/glue/") + QString::fromLatin1(f)));
    // 200 runs are what makes the posterior file 201 lines long further down.
    writeBytes(QDir(glue).filePath(QStringLiteral("SimulationControl.csv")),
               "Time,Value\r\nNumberOfModelRun,200\r\nGLUEFlag,2\r\n");
    const QString work = suite.file(QStringLiteral("GLUEWork"));
    ASSERT_TRUE(QDir().mkpath(work));
    // Here the rows carry full paths, because the script is started in the work folder and not
    // beside the experiment.
    ASSERT_TRUE(calibration::wizard::writeCultivarBatch(
                    QDir(work).filePath(QStringLiteral("Truth.MZC")), QStringLiteral("MZ"),
                    QStringLiteral("KV0001 Demo hybrid 500"),
                    {{QDir(maize).filePath(QStringLiteral("DEMO2601.MZX")), 1},
                     {QDir(maize).filePath(QStringLiteral("DEMO2601.MZX")), 2},
                     {QDir(maize).filePath(QStringLiteral("DEMO2601.MZX")), 3},
                     {QDir(maize).filePath(QStringLiteral("DEMO2601.MZX")), 4}})
                    .ok);
    const calibration::wizard::GlueFiles files =
        calibration::wizard::glueFiles(QDir(glue).filePath(QStringLiteral("Glue.sh")));
    // The script gets the batch by name only, so Truth.MZC has to lie in the folder that the run
    // uses as its working directory.
    ASSERT_TRUE(calibration::wizard::rewriteGlueScriptFile(files, QStringLiteral("Truth.MZC")).ok);
    ASSERT_TRUE(calibration::wizard::writeLaunchers(files, rscript).ok);

    // 3. The run, as Virmel starts it.
    QProcess run;
    run.setWorkingDirectory(work);
    // Starts from a copy of the current environment, so that PATH and the rest stay available to
    // R; the four KAVEL45 variables are added on top.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KAVEL45_HOME"), suite.path());
    env.insert(QStringLiteral("KAVEL45_MODEL"), QStringLiteral(STANDIN_PROGRAM));
    env.insert(QStringLiteral("KAVEL45_MODULE"), QStringLiteral("MZKAV045"));
    env.insert(QStringLiteral("KAVEL45_CULTIVARS"), cultivars);
    run.setProcessEnvironment(env);
    // The launcher is started directly, without naming a shell, so it depends on the executable
    // bit that writeLaunchers sets.
    run.start(files.launcher, {});
    ASSERT_TRUE(run.waitForFinished(590000));
    // The log is read before the exit code is checked, so that a failure message can show it.
    const QByteArray log = readBytes(QDir(work).filePath(QStringLiteral("GLUE.log")));
    ASSERT_EQ(run.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("GLUE done.")) << log.toStdString();

    // 4. Posterior means from the weights the script wrote.
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(
                    QDir(work).filePath(QStringLiteral("PosteriorDistribution_1.txt")), lines)
                    .ok);
    // One title line and one line for each of the 200 runs.
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[0], "\"TTAN\" \"TTMA\" \"Likelihood\" \"Probability\"");
    double ttan = 0, ttma = 0, total = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        // A row has five fields under four titles, since R puts the quoted row name first. That
        // name has to be read before the numbers.
        std::istringstream in(lines[i]);
        std::string row;
        double a = 0, m = 0, likelihood = 0, p = 0;
        in >> row >> a >> m >> likelihood >> p;
        // Sums value times probability, which is the mean as long as the probabilities add up to
        // 1. With 900 at 0.25 and 960 at 0.75 it gives 225 + 720 = 945.
        ttan += a * p;
        ttma += m * p;
        total += p;
    }
    EXPECT_NEAR(total, 1.0, 1e-6);
    // Priors: TTAN uniform on 600-1200 (mean 900), TTMA on 1400-2200 (mean 1800).
    EXPECT_NEAR(ttan, 950, 95) << "TTAN posterior mean";
    // The tolerances are a tenth of the true values. They alone would let the prior means pass, as
    // 900 is within 95 of 950 and 1800 within 170 of 1700.
    EXPECT_NEAR(ttma, 1700, 170) << "TTMA posterior mean";
    // So the result must also lie closer to the truth than the prior mean does: less than 50 away
    // for TTAN and less than 100 for TTMA. A run that learned nothing from the observations cannot
    // count on passing.
    EXPECT_LT(std::abs(ttan - 950), std::abs(900 - 950));
    EXPECT_LT(std::abs(ttma - 1700), std::abs(1800 - 1700));
    // The calibrated cultivar file carries the posterior means.
    EXPECT_TRUE(
        QFileInfo::exists(QDir(work).filePath(QStringLiteral("MZKV0001 Demo hybrid 500.cul"))));
}

// An experiment whose path is longer than the batch file's 92 columns runs past them unpadded:
// the script reads each row from its end, so the path and treatment numbers stay whole.
TEST(GlueScript, ExperimentPathsLongerThanTheirColumnsAreReadWhole)
{
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty())
        GTEST_SKIP() << "R is not installed";
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    // The 60 letters lengthen the path through a folder name, so the experiment keeps its ordinary
    // file name.
    const QString deep = suite.file(QStringLiteral("Maize/") + QString(60, QLatin1Char('d')));
    // The observations are copied along with the experiment, so the deep folder holds the same
    // pair of files as Maize.
    for (const char *f : {"DEMO2601.MZX", "DEMO2601.MZA"})
        writeBytes(QDir(deep).filePath(QString::fromLatin1(f)),
                   readBytes(suite.file(QStringLiteral("Maize/") + QString::fromLatin1(f))));
    const QString experiment = QDir(deep).filePath(QStringLiteral("DEMO2601.MZX"));
    // The length also depends on where the temporary suite lies. Without this check a short
    // temporary path would let the test pass without trying a long one.
    ASSERT_GT(experiment.size(), 92);

    const QString glue = suite.file(QStringLiteral("Tools/GLUE"));
    for (const char *f : {"Glue.r", "GlueCoefficients.csv"})
        writeBytes(QDir(glue).filePath(QString::fromLatin1(f)),
                   readBytes(QStringLiteral(CALIB_SOURCE "/glue/") + QString::fromLatin1(f)));
    // Two runs are enough here, as the test looks at which rows are read and not at how good the
    // calibration is.
    writeBytes(QDir(glue).filePath(QStringLiteral("SimulationControl.csv")),
               "Time,Value\r\nNumberOfModelRun,2\r\nGLUEFlag,2\r\n");
    const QString work = suite.file(QStringLiteral("GLUEWork"));
    ASSERT_TRUE(QDir().mkpath(work));
    // Treatments 3 and 4 differ from the row positions 1 and 2, so a script that counted rows
    // instead of reading the numbers would be noticed.
    ASSERT_TRUE(calibration::wizard::writeCultivarBatch(
                    QDir(work).filePath(QStringLiteral("Long.MZC")), QStringLiteral("MZ"),
                    QStringLiteral("KV0001 Demo hybrid 500"), {{experiment, 3}, {experiment, 4}})
                    .ok);
    const calibration::wizard::GlueFiles files =
        calibration::wizard::glueFiles(QDir(glue).filePath(QStringLiteral("Glue.sh")));
    ASSERT_TRUE(calibration::wizard::rewriteGlueScriptFile(files, QStringLiteral("Long.MZC")).ok);
    ASSERT_TRUE(calibration::wizard::writeLaunchers(files, rscript).ok);

    QProcess run;
    run.setWorkingDirectory(work);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KAVEL45_HOME"), suite.path());
    env.insert(QStringLiteral("KAVEL45_MODEL"), QStringLiteral(STANDIN_PROGRAM));
    env.insert(QStringLiteral("KAVEL45_MODULE"), QStringLiteral("MZKAV045"));
    env.insert(QStringLiteral("KAVEL45_CULTIVARS"),
               suite.file(QStringLiteral("Genotype/MZKAV045.CUL")));
    run.setProcessEnvironment(env);
    run.start(files.launcher, {});
    ASSERT_TRUE(run.waitForFinished(240000));
    const QByteArray log = readBytes(QDir(work).filePath(QStringLiteral("GLUE.log")));
    EXPECT_EQ(run.exitCode(), 0) << log.toStdString();
    // Both long rows must be recognised; a row that was lost or misread would change this count.
    EXPECT_TRUE(log.contains("2 treatment(s)")) << log.toStdString();
    EXPECT_TRUE(log.contains("GLUE done.")) << log.toStdString();
    // The model ran the treatments the rows name.
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(
                    QDir(work).filePath(QStringLiteral("GLUERun/Worker1/GLUE.v45")), lines)
                    .ok);
    // Same layout as the wizards' batch file: three lines come before the rows, so the first row
    // is at index 3.
    ASSERT_EQ(lines.size(), 5u);
    // The model's batch names the experiment without its folder, so it fits the 92 columns again:
    // 12 characters and 80 blanks, then treatment 3 in its field of seven.
    EXPECT_EQ(lines[3], QStringLiteral("DEMO2601.MZX").leftJustified(92).toStdString() +
                            "      3      1      0      0      0");
}
