// The settings dialog's page logic: the model list of a crop, the command line for a chosen
// model, and the Data page's rewrite of directory entries.
#include "shell/core/settings_pages.h"
#include "shell/tests/test_helpers.h"

#include "platform/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace
{

// A simulation code file with models of two crops; the maize models lie around a wheat one,
// and lines before "@MODEL" never count.
const QByteArray kSimulation = "*SIMULATION CODES\r\n"
                               "MZCER MZ        not a model yet\r\n"
                               "@MODEL CROP     DESCRIPTION\r\n"
                               "MZCER MZ        Maize, cereal model\r\n"
                               "WHCER WH        Wheat\r\n"
                               "MZIXM mz        Maize, second model\n"
                               "MZKAV MZ        Maize, suite model"; // no final line end

} // namespace

TEST(SettingsPages, GetModelsListsTheCropsModelsAndSelectsTheOneInTheModule)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Simulation.cde");
    shelltest::writeFile(file, kSimulation);
    struct Case {
        const char *name;
        QString extension, commandLine, codeFile;
        QStringList models;
        int selected;
    };
    const QStringList maize = {"MZCER", "MZIXM", "MZKAV"};
    const Case cases[] = {
        {"module names the third", "*.mzx", "C:\\KAVEL45\\Rovanta045 MZKAV045", file, maize, 2},
        {"module in lower case", "*.MZX", "C:\\KAVEL45\\Rovanta045 mzixm045", file, maize, 1},
        {"no module: first", "*.mzx", "C:\\KAVEL45\\Rovanta045", file, maize, 0},
        {"other crop", "*.whx", "C:\\KAVEL45\\Rovanta045 MZKAV045", file, {"WHCER"}, 0},
        {"crop without models", "*.bax", "x y", file, {}, -1},
        {"missing code file", "*.mzx", "x MZKAV045", dir.filePath("gone.cde"), {}, -1},
    };
    for (const Case &c : cases) {
        const ModelList got = GetModels(c.codeFile, c.extension, c.commandLine);
        EXPECT_EQ(got.items, c.models) << c.name;
        EXPECT_EQ(got.selected, c.selected) << c.name;
    }
}

TEST(SettingsPages, CommandLineForModelReplacesTheModulesModelPart)
{
    struct Case {
        const char *name;
        QString commandLine, model, expected;
    };
    const Case cases[] = {
        {"replaced", "C:\\KAVEL45\\Rovanta045 MZKAV045", "MZCER",
         "C:\\KAVEL45\\Rovanta045 MZCER045"},
        {"every occurrence, ignoring case", "C:\\mzkav\\Rovanta045 MZKAV045", "MZCER",
         "C:\\MZCER\\Rovanta045 MZCER045"},
        {"model already there", "C:\\KAVEL45\\Rovanta045 MZCER045", "MZCER",
         "C:\\KAVEL45\\Rovanta045 MZCER045"},
        {"no second word", "C:\\KAVEL45\\Rovanta045", "MZCER", "C:\\KAVEL45\\Rovanta045"},
        {"quoted native program is one word and left alone",
         "\"/home/u/my mzkav/Rovanta045\" MZKAV045", "MZCER",
         "\"/home/u/my mzkav/Rovanta045\" MZCER045"},
        {"quoted native program, model already there", "\"/a b/Rovanta045\" MZCER045", "MZCER",
         "\"/a b/Rovanta045\" MZCER045"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(commandLineForModel(c.commandLine, c.model), c.expected) << c.name;
}

TEST(SettingsPages, DataFolderUpdateRewritesOnlyTheKindsDirectoryLines)
{
    QTemporaryDir root;
    const QString suite = root.filePath("KAVEL45");
    const QString profilePath = suite + "/KAVELPRO.v45";
    // Soil three times (once in lower case, once run into its value: codes are three
    // characters, whatever follows), and a weather line left alone.
    shelltest::writeFile(profilePath, "*KAVEL PROFILE\r\n"
                                      "SLD C: \\KAVEL45\\Soil\r\n"
                                      "WED C: \\KAVEL45\\Weather\r\n"
                                      "sld C: \\OLD\\Soil\r\n"
                                      "SLDX keep me\r\n"
                                      "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n");
    CropTable table;
    SuiteProfile profile;
    profile.ProfilePath = profilePath;
    DataFolders folders;
    // Nothing set: nothing written.
    ASSERT_TRUE(updateProfileDataFolders(profile, table, folders).ok);
    EXPECT_EQ(shelltest::readFile(profilePath).count("Soil"), 2);

    folders[SoilData] = suite + "/Soils/New";
    folders[StandardData] = "/elsewhere/Std"; // outside the drive: kept native, no line to hit
    ASSERT_TRUE(updateProfileDataFolders(profile, table, folders).ok);
    EXPECT_EQ(shelltest::readFile(profilePath).toStdString(),
              std::string("*KAVEL PROFILE\r\n"
                          "SLD C: \\KAVEL45\\Soils\\New\r\n"
                          "WED C: \\KAVEL45\\Weather\r\n"
                          "sld C: \\KAVEL45\\Soils\\New\r\n"
                          "SLD C: \\KAVEL45\\Soils\\New\r\n"
                          "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"));
    EXPECT_EQ(profile.RowDataPath[Rows::Soil], "C:\\KAVEL45\\Soils\\New");
    EXPECT_EQ(profile.RowDataPath[Rows::StandardData], "/elsewhere/Std");
}
