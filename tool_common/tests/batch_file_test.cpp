// The model batch file every program that runs the model writes: a full disk keeps the batch
// file of the last run and says why.
#include "tool_common/run/batch_file.h"

#include "platform/testsupport/write_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace toolcommon::run;

TEST(BatchFile, AFullDiskKeepsTheLastBatchFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KAVBatch.v45");
    const QByteArray old = "$BATCH(MAIZE)\r\n! the last run\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    BatchFile batch;
    batch.cropName = QStringLiteral("Maize        ");
    batch.dataFolder = dir.path();
    batch.commandLine = QStringLiteral("Rovanta045 MZKAV045 B KAVBatch.v45");
    batch.rows.push_back(treatmentRowFromKey("  11 1 0", "Rainfed", "DEMO2601.MZX", false));
    // Room for the old file, not for the new one (its row alone runs past 120 columns); the
    // limit binds only the child.
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(128);
        const platform::Status st = writeBatchFile(path, batch);
        return st.ok ? std::string("saved") : st.describe().toStdString();
    });
    EXPECT_NE(seen.find("KAVBatch.v45"), std::string::npos) << seen;
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KAVBatch.v45"});
}
