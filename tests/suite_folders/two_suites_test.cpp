// Two suite folders under one user, one settings store: every program that keeps a suite path in
// the settings, started for one folder, works on that folder's files whatever a run for the other
// left there. Each program first runs and closes in suite A (the shell last, so that the shared
// "Profile" section names A's profile), then starts in suite B.
#include "calibration/core/wizard/wizard_settings.h"
#include "observed_data_editor/core/settings.h"
#include "sensitivity_analysis/core/castiv_settings.h"
#include "shell/core/shell_settings.h"
#include "tool_common/core/program_settings.h"
#include "weather_manager/core/wm_settings.h"

#include "platform/notice.h"
#include "platform/settings_store.h"
#include "platform/suite_folder.h"
#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// What decides where a program reads and writes, after its start.
struct Started {
    QString suite;
    QStringList paths;
};

using Start = std::function<Started(platform::SettingsStore &)>;

// A tool of the common block: reads its section at start and writes it when it closes.
Started commonTool(const QString &section, const QString &defaultPriceFile,
                   platform::SettingsStore &store)
{
    toolcommon::ProgramSettings s;
    toolcommon::Read_Registry(section, s, store);
    Started out{s.SuiteFolder, {s.ProfilePath}};
    if (!defaultPriceFile.isEmpty()) {
        // The analysis programs' economic folder and default price file, from the profile.
        toolcommon::readEconomicDefaults(s, platform::driveRoot(s.SuiteFolder), defaultPriceFile);
        out.paths << s.EconomicFolder << s.DefaultPriceFile;
    }
    toolcommon::Write_Registry(section, s, store);
    return out;
}

struct Row {
    const char *program;
    Start start;
};

const Row rows[] = {
    {"Lomeda",
     [](platform::SettingsStore &store) {
         return commonTool(QStringLiteral("Lomeda"), QStringLiteral("Default.PRI"), store);
     }},
    {"Zidador",
     [](platform::SettingsStore &store) {
         return commonTool(QStringLiteral("Zidador"), QStringLiteral("Default.PRQ"), store);
     }},
    {"Olbrek",
     [](platform::SettingsStore &store) {
         return commonTool(QStringLiteral("Olbrek"), {}, store);
     }},
    {"Fentro",
     [](platform::SettingsStore &store) {
         fentro::settings::Settings s;
         fentro::settings::readSettings(store, s);
         fentro::settings::writeSettings(store, s);
         return Started{s.program.SuiteFolder, {s.program.ProfilePath}};
     }},
    {"Prisal",
     [](platform::SettingsStore &store) {
         toolcommon::ProgramSettings s;
         toolcommon::Read_Registry(QStringLiteral("Prisal"), s, store);
         // As its window closes.
         store.writeString(QStringLiteral("Prisal"), QStringLiteral("KAVELPath"), s.SuiteFolder);
         store.sync();
         return Started{s.SuiteFolder, {s.ProfilePath}};
     }},
    {"Virmel and Tandor",
     [](platform::SettingsStore &store) {
         Started out;
         for (calibration::wizard::Tool tool :
              {calibration::wizard::Tool::Glue, calibration::wizard::Tool::Calculator}) {
             calibration::wizard::WizardSettings s;
             calibration::wizard::readWizardSettings(tool, s, store);
             if (tool == calibration::wizard::Tool::Calculator) {
                 // The user's about file in the suite's own tools, once chosen in Setup (the
                 // default names the test program's folder).
                 if (!s.aboutFile.contains(QStringLiteral("/KAVEL45/")))
                     s.aboutFile = QDir(s.common.SuiteFolder).filePath("Tools/Morvit/Morvit2.abt");
                 out.paths << s.aboutFile;
             }
             calibration::wizard::writeWizardSettings(tool, s, store);
             out.suite = s.common.SuiteFolder;
             out.paths << s.common.ProfilePath;
         }
         return out;
     }},
    {"Castiv",
     [](platform::SettingsStore &store) {
         castiv::Settings s;
         EXPECT_TRUE(castiv::readSettings(s, store).ok);
         Started out{s.common.SuiteFolder, {s.common.ProfilePath, s.workFolder, s.graphProgram}};
         // The experiments it lists: the crops' folders of the profile it reads.
         std::vector<castiv::Crop> crops;
         EXPECT_TRUE(castiv::loadCrops(s.common.SuiteFolder, store, crops).ok);
         for (const castiv::Crop &crop : crops) {
             castiv::CropPaths paths;
             EXPECT_TRUE(castiv::cropPaths(s.common.ProfilePath, crop,
                                           platform::driveRoot(s.common.SuiteFolder), paths)
                             .ok);
             if (!paths.dataFolder.isEmpty())
                 out.paths << paths.dataFolder;
         }
         EXPECT_FALSE(crops.empty());
         castiv::writeSettings(s, store);
         return out;
     }},
    {"Skyrel",
     [](platform::SettingsStore &store) {
         skyrel::ManagerSettings s =
             skyrel::readManagerSettings(store, platform::suiteFolder(), {});
         skyrel::ProgramState &st = s.state;
         // A skin, a database and a database manager once chosen in the suite's own folders.
         const QDir suite(platform::suiteFolder());
         if (s.SkinFileName.isEmpty())
             s.SkinFileName = suite.filePath(QStringLiteral("Tools/Skyrel/Skins/Blue.qss"));
         if (st.DatabaseFileName.isEmpty())
             st.DatabaseFileName = suite.filePath(QStringLiteral("Tools/Skyrel/Stations.db"));
         if (s.DatabaseManagerPath.isEmpty())
             s.DatabaseManagerPath = suite.filePath(QStringLiteral("Tools/Skyrel/DBManager"));
         skyrel::writeManagerSettings(store, s);
         return Started{platform::suiteFolder(),
                        {st.DatabaseDir, st.WeatherDir, st.GeneratedWeatherDir, st.ClimateDir,
                         st.OldWeatherDir, st.ImportDir, st.MonthlyDir, s.SkinFileName,
                         st.DatabaseFileName, s.DatabaseManagerPath}};
     }},
    {"KAVEL45 (the shell)",
     [](platform::SettingsStore &store) {
         shell::ProgramSettings s;
         // As the shell's start finds its suite folder.
         s.SuiteFolder = platform::suiteFolder();
         s.ProfilePath = QDir(s.SuiteFolder).filePath(platform::profileFileName());
         shell::CropTable table;
         shell::SuiteProfile profile;
         profile.ProfilePath = s.ProfilePath;
         platform::CollectingSink messages;
         shell::Read_Registry(s, table, store, messages);
         Started out{s.SuiteFolder, {s.ProfilePath}};
         for (const QString &f : s.CodeFiles)
             out.paths << f;
         for (const QString &f : s.EditorPrograms)
             if (f != toolcommon::defaultTextEditor())
                 out.paths << f;
         for (const QString &f : s.AnalysisPrograms)
             out.paths << f;
         shell::Write_Registry(s, table, profile, store);
         return out;
     }},
};

bool inside(const QString &path, const QString &suite)
{
    const QString p = QDir::cleanPath(path);
    return p == suite || p.startsWith(suite + QLatin1Char('/'));
}

} // namespace

TEST(TwoSuiteFolders, EachProgramWorksOnTheFolderItStartedIn)
{
    const QStringList parts{"KAVELPRO.v45", "DETAIL.CDE", "Economic", "Tools/"};
    testsupport::TempSuite a(parts);
    testsupport::TempSuite b(parts);
    // One user: both runs share one settings store.
    platform::SettingsStore::setRootFolder(a.settingsFolder());
    ASSERT_NE(a.path(), b.path());
    {
        platform::SettingsStore store;
        // The shell lists the sensitivity program's crops by their state.
        store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
        store.sync();
    }

    qputenv("KAVEL45_HOME", a.path().toLocal8Bit());
    for (const Row &row : rows) {
        platform::SettingsStore store;
        const Started inA = row.start(store);
        EXPECT_EQ(inA.suite, a.path()) << row.program;
    }

    qputenv("KAVEL45_HOME", b.path().toLocal8Bit());
    for (const Row &row : rows) {
        platform::SettingsStore store;
        const Started inB = row.start(store);
        EXPECT_EQ(inB.suite, b.path()) << row.program;
        for (const QString &path : inB.paths)
            EXPECT_TRUE(inside(path, b.path())) << row.program << ": " << path.toStdString()
                                                << " is not in " << b.path().toStdString();
    }
    // The analysis programs' prices: B's own default files.
    {
        platform::SettingsStore store;
        const Started lomeda =
            commonTool(QStringLiteral("Lomeda"), QStringLiteral("Default.PRI"), store);
        EXPECT_EQ(lomeda.paths.value(2), b.file("Economic/Default.PRI"));
    }

    // A path the user keeps outside every suite folder stays where it is.
    {
        platform::SettingsStore store;
        store.writeString(QStringLiteral("Castiv"), QStringLiteral("Penvik"),
                          QStringLiteral("/opt/graphs/Penvik"));
        store.writeString(QStringLiteral("Castiv"), QStringLiteral("KAVELPath"), a.path());
        store.sync();
        castiv::Settings s;
        ASSERT_TRUE(castiv::readSettings(s, store).ok);
        EXPECT_EQ(s.graphProgram, "/opt/graphs/Penvik");
        EXPECT_EQ(s.workFolder, b.file("SensWork"));
    }
}
