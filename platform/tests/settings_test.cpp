/*
 * Exercises the settings store against a temporary folder: names that ignore case, integers kept
 * as text, erasing, and values read back from the file. The fixture points the store's shared root
 * at its own folder before each test body, so stores opened within one test see the same settings
 * and tests do not see each other's. Where one store must see what another wrote, the writer syncs
 * first.
 */
#include "platform/settings_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class Settings : public ::testing::Test
{
protected:
    // The root is static, so it has to be set before a test constructs its first store.
    void SetUp() override { platform::SettingsStore::setRootFolder(dir.path()); }
    QTemporaryDir dir;
};

TEST_F(Settings, NamesIgnoreCaseLikeTheRegistry)
{
    platform::SettingsStore store;
    store.writeString("Profile", "DataPath", "/x/KAVEL45");
    EXPECT_EQ(store.readString("PROFILE", "datapath"), "/x/KAVEL45");
    // A write under another spelling changes the existing value and keeps the name as first
    // written.
    store.writeString("profile", "DATAPATH", "/y");
    EXPECT_EQ(store.valueNames("Profile"), QStringList{"DataPath"}) << "no second spelling stored";
    EXPECT_EQ(store.readString("Profile", "DataPath"), "/y");
    EXPECT_TRUE(store.sectionExists("pRoFiLe"));
}

TEST_F(Settings, IntegersAreTextWithDefaultOnFailure)
{
    platform::SettingsStore store;
    store.writeInteger("Editors", "Count", 12);
    store.writeString("Editors", "Bad", "twelve");
    EXPECT_EQ(store.readString("Editors", "Count"), "12");
    EXPECT_EQ(store.readInteger("Editors", "Count", 0), 12);
    // Text that does not parse gives the caller's default, just as a missing value does below.
    EXPECT_EQ(store.readInteger("Editors", "Bad", 7), 7);
    EXPECT_EQ(store.readInteger("Editors", "Missing", -1), -1);
}

TEST_F(Settings, EraseSectionAndWholeKey)
{
    {
        platform::SettingsStore suite;
        suite.writeString("MZ", "Last", "1");
        suite.writeString("Codes", "A", "2");
        // A store opened with a name has a key of its own, which eraseAll on the unnamed store
        // must not reach.
        platform::SettingsStore other("Selvak");
        other.writeString("Ftp", "Host", "h");
        suite.eraseSection("mz");
        EXPECT_FALSE(suite.sectionExists("MZ"));
        EXPECT_TRUE(suite.sectionExists("Codes"));
        suite.eraseAll();
        EXPECT_TRUE(suite.sections().isEmpty());
        ASSERT_TRUE(suite.sync());
    }
    platform::SettingsStore other("Selvak");
    EXPECT_EQ(other.readString("Ftp", "Host"), "h") << "another program's key is left alone";
}

// The sections a store lists follow each change at once, and another store's sections are
// seen after a sync: names match ignoring case whatever was written or erased before.
TEST_F(Settings, SectionsFollowEveryChange)
{
    platform::SettingsStore store;
    store.writeString("Alpha", "a", "1");
    EXPECT_TRUE(store.sectionExists("ALPHA"));
    store.writeString("ALPHA", "b", "2");
    store.writeString("beta", "c", "3");
    EXPECT_EQ(store.sections(), (QStringList{"Alpha", "beta"}));
    // Removing "a" leaves "b" in the section; only the second deletion empties it and makes it
    // disappear.
    store.deleteValue("alpha", "A");
    store.deleteValue("Alpha", "b");
    EXPECT_FALSE(store.sectionExists("Alpha")) << "gone with its last value";
    store.writeString("ALPHA", "d", "4");
    EXPECT_EQ(store.sections(), (QStringList{"ALPHA", "beta"})) << "made anew as now spelled";
    store.eraseSection("Beta");
    EXPECT_FALSE(store.sectionExists("beta"));
    ASSERT_TRUE(store.sync());
    {
        platform::SettingsStore other;
        other.writeString("Gamma", "g", "7");
        ASSERT_TRUE(other.sync());
    }
    // The first store already holds its own list of sections; this sync brings in Gamma, so the
    // write to "GAMMA" below joins that section instead of starting a second one.
    ASSERT_TRUE(store.sync());
    store.writeString("GAMMA", "h", "8");
    EXPECT_EQ(store.sections(), (QStringList{"ALPHA", "Gamma"}));
    EXPECT_EQ(store.readString("gamma", "G"), "7");
    EXPECT_EQ(store.readString("Gamma", "h"), "8");
    store.eraseAll();
    EXPECT_FALSE(store.sectionExists("Gamma"));
    EXPECT_TRUE(store.sections().isEmpty());
}

// Values come back as they were written, through a fresh store reading the file: stored
// Windows paths with their backslashes, text with commas or semicolons that the INI form would
// otherwise turn into lists, leading and trailing blanks, and a leading "@".
TEST_F(Settings, TextValuesSurviveTheFileAsWritten)
{
    const QStringList values = {"C:\\KAVEL45\\Maize\\", "a, b",  "x;y", "  lead", "trail  ",
                                "@Variant(x)",          "\"q\"", "a=b", "#c",     ""};
    {
        // The inner scope ends this store before the next one is opened, so the values compared
        // below come from the file.
        platform::SettingsStore store;
        for (int i = 0; i < values.size(); ++i)
            store.writeString("Last Files", QString("Value%1").arg(i), values[i]);
        ASSERT_TRUE(store.sync());
    }
    platform::SettingsStore reread;
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread.readString("LAST FILES", QString("value%1").arg(i)), values[i]) << i;
    // Value3 is "  lead", the fourth entry of the list.
    EXPECT_EQ(reread.readInteger("Last Files", "Value3", -5), -5) << "text is no integer";
}
