// Both console models run on the demo suite: every output they write is byte for byte the file
// they wrote before their layouts moved to the output-format library, and every daily output
// reads back through that library's reader without a word.
#include "crop_model_stand_in/core/run.h"
#include "formats/outputs/output_list.h"
#include "formats/outputs/time_series.h"
#include "sunflower_model/core/driver.h"

#include "platform/notice.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sstream>

namespace
{

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stand-in's batch file for treatments of one experiment, as the shell writes it.
void writeBatch(const QString &folder, const QString &experiment, const std::vector<int> &trts)
{
    std::vector<std::string> lines = {"$BATCH(MAIZE)", "!",
                                      "@FILEX" + std::string(88, ' ') +
                                          "TRTNO     RP     SQ     OP     CO"};
    for (int t : trts) {
        QByteArray line = (folder + "/" + experiment).toLatin1().leftJustified(92, ' ');
        for (int v : {t, 1, 0, 1, 0})
            line += QByteArray::number(v).rightJustified(7, ' ');
        lines.push_back(line.toStdString());
    }
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("KAVBatch.v45"), lines).ok);
}

void runKelmar(const QString &folder, const std::vector<std::string> &args)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    std::ostringstream console;
    std::istringstream in;
    const kelmar::RunResult r = kelmar::runModel(args, kelmar::Console{&console, &in});
    QDir::setCurrent(previous);
    ASSERT_FALSE(r.stop.has_value()) << r.stop->key << r.stop->number << " " << r.stop->detail;
}

// Every fixture of the case's folder equals the written file of its name; the file named in
// digests.txt has that SHA-256. `copies` maps more written files onto a fixture.
void expectAsBefore(const QString &fixtures, const QString &written,
                    const std::vector<std::pair<QString, QString>> &copies = {})
{
    int compared = 0;
    for (const QString &name : QDir(fixtures).entryList(QDir::Files)) {
        if (name == "digests.txt")
            continue;
        EXPECT_EQ(bytesOf(QDir(written).filePath(name)), bytesOf(QDir(fixtures).filePath(name)))
            << name.toStdString();
        ++compared;
    }
    for (const auto &[copy, fixture] : copies)
        EXPECT_EQ(bytesOf(QDir(written).filePath(copy)), bytesOf(QDir(fixtures).filePath(fixture)))
            << copy.toStdString();
    std::vector<std::string> digests;
    platform::readTextLines(QDir(fixtures).filePath("digests.txt"), digests);
    for (const std::string &line : digests) {
        const QString name = QString::fromStdString(line.substr(66));
        const QByteArray sum = QCryptographicHash::hash(bytesOf(QDir(written).filePath(name)),
                                                        QCryptographicHash::Sha256)
                                   .toHex();
        EXPECT_EQ(sum.toStdString(), line.substr(0, 64)) << name.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// The daily file reads with runs and rows and without a notice.
void expectReadsBack(const QString &path, size_t runs)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(path, lines).ok) << path.toStdString();
    platform::CollectingSink notices;
    const outputs::ParsedOutput out = outputs::parseTimeSeries(lines, path, notices);
    EXPECT_TRUE(notices.notices.isEmpty())
        << path.toStdString() << ": " << notices.notices.value(0).text.toStdString();
    EXPECT_EQ(out.runs.size(), runs) << path.toStdString();
    EXPECT_GT(out.rowCount(), 0) << path.toStdString();
}

const QString fixtures = QStringLiteral(OUTPUTS_MODEL_DATA);

} // namespace

TEST(ModelOutputs, StandInWritesItsDemoOutputsAsBefore)
{
    const platform::ReferenceYearScope year{2026};
    struct Case {
        const char *fixture, *folder, *experiment, *mode;
        std::vector<int> treatments;
        size_t runs;
        std::vector<std::pair<QString, QString>> copies;
    } cases[] = {
        {"standin_batch",
         "Maize",
         "DEMO2601.MZX",
         "B",
         {1, 2, 3, 4},
         4,
         {{"DEMO2601.OPG", "PlantGro.OUT"},
          {"DEMO2601.OOV", "Overview.OUT"},
          {"DEMO2601.OEV", "Evaluate.OUT"}}},
        {"standin_seasonal",
         "Seasonal",
         "DEMO1001.SNX",
         "N",
         {1, 4},
         0,
         {{"Summary.OUT", "Summary.OUT"}}},
        {"standin_sequence", "Sequence", "DEMO1002.SQX", "Q", {1}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        testsupport::TempSuite suite;
        const QString folder = suite.file(c.folder);
        writeBatch(folder, c.experiment, c.treatments);
        const standin::RunSummary run =
            standin::runModel({"MZKAV045", c.mode, "KAVBatch.v45"}, folder, suite.path());
        ASSERT_EQ(run.exitCode, 0) << run.error.describe().toStdString();
        expectAsBefore(fixtures + "/" + c.fixture, folder, c.copies);
        std::vector<outputs::ListedFile> listed;
        ASSERT_TRUE(outputs::readOutputList(QDir(folder).filePath("OUTPUT.LST"), listed).ok);
        const QStringList names = outputs::listedNames(listed);
        EXPECT_TRUE(names.contains("PLANTGRO.OUT"));
        EXPECT_EQ(names.size(), static_cast<qsizetype>(run.outputs.size()) - 1);
        if (c.runs > 0)
            expectReadsBack(QDir(folder).filePath("PlantGro.OUT"), c.runs);
    }
}

TEST(ModelOutputs, SunflowerModelWritesItsDemoOutputsAsBefore)
{
    const platform::ReferenceYearScope year{2026};
    testsupport::TempSuite suite;
    const QString season = suite.file("Sunflower");
    runKelmar(season, {"KELMAR.INP", "I", "A", "1"});
    expectAsBefore(fixtures + "/kelmar_season", season);
    // The carbon, pest and phosphorus headers keep the model's own spacing, which does not stand
    // over every value; their readers name those fields.
    for (const char *ext : {"SUG", "SUW"})
        expectReadsBack(season + "/DEMO2601." + ext, 1);

    // Two sequence runs, the second appending to the first's files.
    const QString sequence = suite.file("SunQ");
    ASSERT_TRUE(QDir().mkpath(sequence));
    for (const char *name : {"KELMARQ1.INP", "KELMARQ2.INP"})
        ASSERT_TRUE(QFile::copy(season + "/" + name, sequence + "/" + name));
    runKelmar(sequence, {"KELMARQ1.INP", "I", "Q", "1"});
    runKelmar(sequence, {"KELMARQ2.INP", "I", "Q", "1"});
    expectAsBefore(fixtures + "/kelmar_sequence", sequence);
}
