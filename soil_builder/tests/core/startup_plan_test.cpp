// The start-up plan: from the start mode, the command-line items and whether the start file is
// in the soil folder, the file the start reads and the file and profile commands that follow.
#include "soil_builder/core/startup/start_values.h"
#include "soil_builder/core/startup/startup.h"

#include <gtest/gtest.h>

using namespace druma::startup;

TEST(StartupPlan, CommandLineAndFolderToPlan)
{
    using F = FileStep;
    using C = FileCommand;
    using P = ProfileCommand;
    struct Case {
        const char *name;
        const char *commandLine; // "" for the regular mode
        const char *soilFolder;  // as settled (the regular mode's from OptionSoil.txt)
        bool found;              // the soil folder holds the start file
        const char *lookedFor;
        F step;
        C command;
        P profile;
        const char *profileId;
    };
    const Case cases[] = {
        {"regular start on SOIL.SOL", "", "/s/Soil", true, "SOIL.SOL", F::ReadStartFile,
         C::ShowStartMessage, P::None, ""},
        {"regular start, SOIL.SOL missing", "", "/s/Soil", false, "SOIL.SOL", F::AskForFile,
         C::ShowStartMessage, P::None, ""},
        {"regular start on a New soil folder", "", "new", false, "", F::None, C::ShowStartMessage,
         P::None, ""},
        {"caller: suite folder only", "/s", "/s/Soil", true, "SOIL.SOL", F::ReadStartFile,
         C::NewFile, P::None, ""},
        {"caller: new file", " /s , New ", "New", false, "", F::None, C::NewFile, P::None, ""},
        {"caller: new file, new profile", "/s,NEW,,new", "NEW", false, "", F::None, C::NewFile,
         P::NewProfile, ""},
        {"caller: file in a New folder", "/s,New,DE.SOL", "New", false, "", F::None, C::NewFile,
         P::None, ""},
        {"caller: file opened", "/s,/s/Soil,DE.SOL", "/s/Soil", true, "DE.SOL", F::ReadStartFile,
         C::OpenFile, P::None, ""},
        {"caller: profile edited", "/s,/s/Soil,DE.SOL,DEMO260001", "/s/Soil", true, "DE.SOL",
         F::ReadStartFile, C::OpenFile, P::EditProfile, "DEMO260001"},
        {"caller: new profile in the file", "/s,/s/Soil,DE.SOL,New", "/s/Soil", true, "DE.SOL",
         F::ReadStartFile, C::OpenFile, P::NewProfile, ""},
        {"caller: no file named, a profile", "/s,/s/Soil,,DEMO260001", "/s/Soil", true, "SOIL.SOL",
         F::ReadStartFile, C::NewFile, P::EditProfile, "DEMO260001"},
        // The caller's file is missing: the user finds another, which stays open; the caller's
        // identifier belongs to its own file and is not looked for in the one found.
        {"caller's file missing", "/s,/s/Soil,NONE.SOL,DEMO260001", "/s/Soil", false, "NONE.SOL",
         F::AskForFile, C::KeepFoundFile, P::None, ""},
        {"caller's file missing, new profile", "/s,/s/Soil,NONE.SOL,New", "/s/Soil", false,
         "NONE.SOL", F::AskForFile, C::KeepFoundFile, P::NewProfile, ""},
        // Five items are no caller's request: the regular mode.
        {"five items", "/s,/s/Soil,DE.SOL,DEMO260001,x", "/s/Soil", true, "SOIL.SOL",
         F::ReadStartFile, C::ShowStartMessage, P::None, ""},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromLatin1(c.commandLine);
        const StartValues v = parseCommandLine(line.isEmpty() ? QStringList() : QStringList{line});
        StartRequest request{v.CommandLineStart, QString::fromLatin1(c.soilFolder), v.StartFileName,
                             v.StartProfileId};
        const StartPlan plan = planStart(request, c.found);
        EXPECT_EQ(plan.readOptions, !v.CommandLineStart) << c.name;
        EXPECT_EQ(plan.startFileName, QString::fromLatin1(c.lookedFor)) << c.name;
        EXPECT_EQ(startFileName(request), plan.startFileName) << c.name;
        EXPECT_EQ(int(plan.fileStep), int(c.step)) << c.name;
        EXPECT_EQ(int(plan.fileCommand), int(c.command)) << c.name;
        EXPECT_EQ(int(plan.profileCommand), int(c.profile)) << c.name;
        EXPECT_EQ(plan.profileId, QString::fromLatin1(c.profileId)) << c.name;
    }
}
