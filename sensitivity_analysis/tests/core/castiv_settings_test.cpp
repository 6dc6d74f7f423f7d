// Castiv's settings, crop list and profile look-ups on a temporary demo suite.
#include "platform/testsupport/temp_suite.h"
#include "sensitivity_analysis/core/castiv_settings.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace castiv;

// The store's KAVELPath entry points readSettings at the temporary suite, so the expected folders
// are all built from that suite's path.
TEST(CastivSettings, DefaultsWorkFolderAndRoundTrip)
{
    testsupport::TempSuite suite{false};
    platform::SettingsStore store;
    store.writeString(QStringLiteral("Castiv"), QStringLiteral("KAVELPath"), suite.path());
    Settings s;
    // No work folder has been stored yet, so this read has to derive SensWork and create it.
    ASSERT_TRUE(readSettings(s, store).ok);
    EXPECT_EQ(s.workFolder, suite.file(QStringLiteral("SensWork")));
    EXPECT_TRUE(QFileInfo(s.workFolder).isDir()); // made at the first start
    EXPECT_EQ(s.graphProgram, suite.file(QStringLiteral("Tools/Penvik/Penvik")));
    // Stored as they are (no upper-casing of folders).
    s.graphProgram = suite.file(QStringLiteral("Tools/Penvik/penvik"));
    writeSettings(s, store);
    // A fresh object, so the path compared below can only come from the store. It differs from the
    // default in the case of its last part alone.
    Settings back;
    ASSERT_TRUE(readSettings(back, store).ok);
    EXPECT_EQ(back.graphProgram, s.graphProgram);
    // A work folder that cannot be made is named.
    store.writeString(QStringLiteral("Castiv"), QStringLiteral("WorkDir"),
                      suite.file(QStringLiteral("no/such/deeper")));
    // The parents "no" and "no/such" do not exist, and the failure must show the whole path with
    // native separators.
    const platform::Status st = readSettings(back, store);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message,
              QStringLiteral("Cannot create ") +
                  QDir::toNativeSeparators(suite.file(QStringLiteral("no/such/deeper"))));
}

TEST(CastivSettings, CropsByStateAndTheirProfileEntries)
{
    testsupport::TempSuite suite{"DETAIL.CDE", "KAVELPRO.v45"};
    platform::SettingsStore store;
    std::vector<Crop> crops;
    ASSERT_TRUE(loadCrops(suite.path(), store, crops).ok);
    // The load succeeds with an empty list: having no crop to offer is not an error.
    EXPECT_TRUE(crops.empty()); // no crop has "State" 0 yet
    store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
    store.writeInteger(QStringLiteral("Wheat"), QStringLiteral("State"), 1);
    ASSERT_TRUE(loadCrops(suite.path(), store, crops).ok);
    // Wheat has a stored state too, but 1, so one crop shows that the value counts and not the
    // mere presence of the entry.
    ASSERT_EQ(crops.size(), size_t(1));
    // Both derived names come from the code: "MZ" gives the mask "*.MZX" and the program code
    // "MMZ".
    EXPECT_EQ(crops[0].code, QStringLiteral("MZ"));
    EXPECT_EQ(crops[0].mask(), QStringLiteral("*.MZX"));
    EXPECT_EQ(crops[0].programCode(), QStringLiteral("MMZ"));
    CropPaths p;
    ASSERT_TRUE(
        cropPaths(suite.file(QStringLiteral("KAVELPRO.v45")), crops[0], suite.driveRoot(), p).ok);
    // The command is a program path in the suite folder and one argument, separated by a space.
    EXPECT_EQ(p.modelCommand, suite.path() + QStringLiteral("/Rovanta045 MZKAV045"));
    EXPECT_EQ(p.dataFolder, suite.file(QStringLiteral("Maize")));
    EXPECT_EQ(p.genotypeFolder, suite.file(QStringLiteral("Genotype")));
    EXPECT_EQ(p.soilFolder, suite.file(QStringLiteral("Soil")));
    EXPECT_EQ(p.weatherFolder, suite.file(QStringLiteral("Weather")));
    // A missing profile is named.
    EXPECT_EQ(cropPaths(suite.file(QStringLiteral("none.v45")), crops[0], suite.driveRoot(), p)
                  .message.left(15),
              QStringLiteral("Cannot find fil"));
}
