// The model batch file every program that runs the model writes: checked rows byte for byte,
// the sequence key, long paths, a refusal that writes nothing, and a full disk that keeps the
// batch file of the last run and says why.
#include "tool_common/run/batch_file.h"
#include "tool_common/run/model_run.h"

#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Returns empty bytes when the file cannot be opened, so a caller checks for that before
// comparing; otherwise an unreadable fixture would look like wrong output.
QByteArray fixture(const QString &name)
{
    QFile file(testsupport::sourcePath(QStringLiteral("tool_common/tests/data/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Three rows with the unchecked one in the middle, so the expected bytes show both that it is left
// out and that the row after it is still written. Each test gets its own copy to change.
toolcommon::run::BatchFile maizeBatch()
{
    toolcommon::run::BatchFile batch;
    batch.cropName = QStringLiteral("Maize        ");
    batch.dataFolder = QStringLiteral("/suite/KAVEL45/Maize");
    const QString model = QStringLiteral("/suite/KAVEL45/Rovanta045.EXE MZCER045");
    batch.commandLine = toolcommon::run::modelCommandLine(
        model, QLatin1Char('B'), toolcommon::run::defaultBatchFileName(), false);
    batch.debugCommandLine = toolcommon::run::debugCommandLine(
        model, QLatin1Char('B'), toolcommon::run::defaultBatchFileName());
    batch.rows.push_back(
        toolcommon::run::treatmentRowFromKey("  11 1 0", "Rainfed", "UFGA8201.MZX", false));
    toolcommon::run::TreatmentRow skipped =
        toolcommon::run::treatmentRowFromKey("  2 1 0 ", "Irrigated", "UFGA8201.MZX", false);
    skipped.checked = false;
    batch.rows.push_back(skipped);
    batch.rows.push_back(
        toolcommon::run::treatmentRowFromKey(" 122 0 1", "High N", "UFGA8202.MZX", false));
    return batch;
}

} // namespace

TEST(BatchFile, WritesCheckedRowsByteExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KAVBatch.v45");
    ASSERT_TRUE(toolcommon::run::writeBatchFile(path, maizeBatch()).ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray expected = fixture("two_treatments_skip_unchecked.v45");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(written.readAll(), expected);
    // Nothing is left behind under a temporary name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAVBatch.v45"});
}

TEST(BatchFile, SequenceKeySplitsTwoPlusTwo)
{
    // Treatment 1, sequence 12, option 0, component 1, two columns each.
    const QString key = QStringLiteral(" 112 0 1");
    // The flag alone decides where the first four columns are cut: as a sequence, " 112" is
    // treatment " 1" and sequence "12".
    const toolcommon::run::TreatmentRow sequence =
        toolcommon::run::treatmentRowFromKey(key, "Rotation", "X.SQX", true);
    EXPECT_EQ(sequence.trtNo, " 1");
    EXPECT_EQ(sequence.s, "12");
    // The same key without the flag is cut three plus one, giving " 11" and "2".
    const toolcommon::run::TreatmentRow ordinary =
        toolcommon::run::treatmentRowFromKey(key, "Rotation", "X.SQX", false);
    EXPECT_EQ(ordinary.trtNo, " 11");
    EXPECT_EQ(ordinary.s, "2");

    toolcommon::run::BatchFile batch;
    batch.cropName = QStringLiteral("Sequence     ");
    batch.dataFolder = QStringLiteral("/s/Seq");
    batch.rows.push_back(sequence);
    QByteArray bytes;
    ASSERT_TRUE(toolcommon::run::batchFileBytes(batch, bytes).ok);
    const QList<QByteArray> lines = bytes.split('\n');
    // The crop name goes in with trailing blanks and comes out trimmed and in capitals. Lines end
    // in CR LF, so splitting at the line feed leaves the "\r" on each.
    EXPECT_EQ(lines[0], "$BATCH(SEQUENCE)\r");
    // RP is always 1 and SQ carries the sequence number.
    EXPECT_EQ(lines[10], QByteArray("/s/Seq/X.SQX").leftJustified(92, ' ') +
                             "      1      1     12      0      1\r");
}

TEST(BatchFile, LongExperimentPathIsNotPadded)
{
    toolcommon::run::BatchFile batch = maizeBatch();
    // The folder is 1 + 85 = 86 characters and "/UFGA8201.MZX" adds 13, which makes 99. That is
    // past the 92 columns a shorter name is padded to, so the numbers must follow the whole name
    // directly.
    batch.dataFolder = QStringLiteral("/") + QString(85, QLatin1Char('d'));
    QByteArray bytes;
    ASSERT_TRUE(toolcommon::run::batchFileBytes(batch, bytes).ok);
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray name = batch.dataFolder.toLatin1() + "/UFGA8201.MZX"; // 99 characters
    // The key "  11 1 0" gives treatment 1, and its last two pairs give the closing 1 and 0. The
    // third number, the sequence, is 0 for an ordinary experiment.
    EXPECT_EQ(lines[10], name + "      1      1      0      1      0\r");
}

// Two refusals run against the same existing file, one with no row checked and one with a field
// that is not a number. The old content is compared once, after both.
TEST(BatchFile, RefusesWithoutWritingAnything)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KAVBatch.v45");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous run\r\n");
    // Closing puts the text on disk before the writer runs, and lets the same object be opened
    // again for reading below.
    old.close();

    toolcommon::run::BatchFile none = maizeBatch();
    for (toolcommon::run::TreatmentRow &row : none.rows)
        row.checked = false;
    platform::Status status = toolcommon::run::writeBatchFile(path, none);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message, "There are no treatments selected!");

    toolcommon::run::BatchFile bad = maizeBatch();
    // This row is checked, and its file name and title differ from those of the other rows, so
    // finding both in the message proves that it names the offending row.
    bad.rows[2].c = QStringLiteral("x1");
    status = toolcommon::run::writeBatchFile(path, bad);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.message.contains("UFGA8202.MZX")) << status.message.toStdString();
    EXPECT_TRUE(status.message.contains("High N"));

    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "previous run\r\n");
}

// A file size limit in a child process plays the part of the full disk. The parent has no such
// limit and checks the reported reason and the surviving file.
TEST(BatchFile, AFullDiskKeepsTheLastBatchFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KAVBatch.v45");
    const QByteArray old = "$BATCH(MAIZE)\r\n! the last run\r\n";
    {
        // The block closes the file, so its 31 bytes, well under the limit of 128, are written
        // before the child starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    toolcommon::run::BatchFile batch;
    batch.cropName = QStringLiteral("Maize        ");
    batch.dataFolder = dir.path();
    batch.commandLine = QStringLiteral("Rovanta045 MZKAV045 B KAVBatch.v45");
    batch.rows.push_back(
        toolcommon::run::treatmentRowFromKey("  11 1 0", "Rainfed", "DEMO2601.MZX", false));
    // Room for the old file, not for the new one (its row alone runs past 120 columns); the
    // limit binds only the child.
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(128);
        const platform::Status st = toolcommon::run::writeBatchFile(path, batch);
        // The outcome goes back as text for the parent to check. An unexpected success returns
        // "saved", which contains neither string looked for below.
        return st.ok ? std::string("saved") : st.describe().toStdString();
    });
    EXPECT_NE(seen.find("KAVBatch.v45"), std::string::npos) << seen;
    // This is the system's own text for a write past the size limit (EFBIG), so the cause has to
    // survive into the description.
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // A partly written temporary file left beside the old one would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAVBatch.v45"});
}
