// File > Save on a full disk: the experiment and EXP.LST saved before stay whole, and the save
// says it failed and why instead of reporting success.
#include "quick_experiment/core/file_writer/save.h"

#include "platform/testsupport/write_limit.h"
#include "quick_experiment/tests/writer/quick_fixture.h"

#include <QDir>

using namespace halvo::writer;

namespace
{

class QuickSaveFullDisk : public QuickExperiment
{
protected:
    SaveResult save(const Identification &id)
    {
        SaveServices s;
        s.warn = [](const QString &) {};
        s.confirmName = [](const QString &) { return true; };
        s.confirmOverwrite = [](const QString &) { return true; };
        s.readBack = [](const QString &) { return platform::Status{}; };
        return saveQuickExperiment(db(), state, suite.path(), id, s);
    }
};

TEST_F(QuickSaveFullDisk, KeepsTheSavedFilesAndSaysWhy)
{
    // The save folder alone is a small disk (the database stays on the large one), filled to its
    // last byte after the first save; it exists in the child only, which reports what it saw.
    const QString folder = suite.path() + "/Halvo";
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string seen = testsupport::inChild([&]() -> std::string {
        if (!testsupport::mountSmallDisk(folder, "64k"))
            return "skip";
        if (save({"AB", "CD", "0801", "MAIZE", "Demo"}).outcome != SaveResult::Outcome::Saved)
            return "the first save failed";
        const QByteArray file = readFile(folder + "/ABCD0801.MZX");
        const QByteArray list = readFile(folder + "/EXP.LST");
        testsupport::fillDisk(folder);
        const SaveResult r = save({"AB", "CD", "0801", "MAIZE", "Other name"});
        std::string out = r.outcome == SaveResult::Outcome::Failed ? "failed: " : "not failed: ";
        out += r.status.describe().toStdString() + "\n";
        out += readFile(folder + "/ABCD0801.MZX") == file ? "file whole\n" : "file changed\n";
        out += readFile(folder + "/EXP.LST") == list ? "list whole\n" : "list changed\n";
        return out + QDir(folder).entryList(QDir::Files).join(' ').toStdString();
    });
    if (seen == "skip")
        GTEST_SKIP() << "no private mount allowed here";
    EXPECT_EQ(seen.rfind("failed: ", 0), 0u) << seen;
    EXPECT_NE(seen.find("ABCD0801.MZX"), std::string::npos) << seen;
    EXPECT_NE(seen.find("No space left on device"), std::string::npos) << seen;
    EXPECT_NE(seen.find("file whole\nlist whole\nABCD0801.MZX EXP.LST filler"), std::string::npos)
        << seen << "\n(no temporary file is left behind)";
}

} // namespace
