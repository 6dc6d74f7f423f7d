#include "platform/settings_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class Settings : public ::testing::Test
{
protected:
    void SetUp() override { platform::SettingsStore::setRootFolder(dir.path()); }
    QTemporaryDir dir;
};

TEST_F(Settings, NamesIgnoreCaseLikeTheRegistry)
{
    platform::SettingsStore store;
    store.writeString("Profile", "DataPath", "/x/KAVEL45");
    EXPECT_EQ(store.readString("PROFILE", "datapath"), "/x/KAVEL45");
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
    EXPECT_EQ(store.readInteger("Editors", "Bad", 7), 7);
    EXPECT_EQ(store.readInteger("Editors", "Missing", -1), -1);
}

TEST_F(Settings, EraseSectionAndWholeKey)
{
    {
        platform::SettingsStore suite;
        suite.writeString("MZ", "Last", "1");
        suite.writeString("Codes", "A", "2");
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

// Values come back as they were written, through a fresh store reading the file: stored
// Windows paths with their backslashes, text with commas or semicolons that the INI form would
// otherwise turn into lists, leading and trailing blanks, and a leading "@".
TEST_F(Settings, TextValuesSurviveTheFileAsWritten)
{
    const QStringList values = {"C:\\KAVEL45\\Maize\\", "a, b",  "x;y", "  lead", "trail  ",
                                "@Variant(x)",          "\"q\"", "a=b", "#c",     ""};
    {
        platform::SettingsStore store;
        for (int i = 0; i < values.size(); ++i)
            store.writeString("Last Files", QString("Value%1").arg(i), values[i]);
        ASSERT_TRUE(store.sync());
    }
    platform::SettingsStore reread;
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread.readString("LAST FILES", QString("value%1").arg(i)), values[i]) << i;
    EXPECT_EQ(reread.readInteger("Last Files", "Value3", -5), -5) << "text is no integer";
}
