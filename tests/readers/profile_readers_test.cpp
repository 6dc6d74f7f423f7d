// One suite profile read by every program that reads it: the same folders, the same model
// command and, in the programs that keep the entries in a KAVELPRO table, the same rows.
#include "calibration/core/wizard/glue_run.h"
#include "common/experiment_tables/db/temp_database.h"
#include "crop_model_stand_in/core/run.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "observed_data_editor/core/crops.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/notice.h"
#include "platform/testsupport/temp_suite.h"
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/lookups/lookups.h"
#include "sensitivity_analysis/core/castiv_settings.h"
#include "shell/core/crop_table.h"
#include "shell/core/suite_profile.h"
#include "soil_builder/core/database/soil_data.h"
#include "tool_common/core/program_settings.h"
#include "weather_manager/ui/preferences_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

// Each pairing of a profile case with a reader gets a freshly built temporary suite; the reader
// runs its program's own code on the profile there, and the test compares the outcome with folders
// worked out from the case's names. Programs resolve different entries, so only the codes a reader
// reports are compared, and table rows only where it sets keepsRows. CaseSuite has to be complete
// before a reader runs, as it renames the folders and writes the profile. The QString printer
// stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup
// and failures show text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

// What a reader found: a folder (native path) or the model command (native program, a blank
// and its arguments) by profile code, and the rows of its KAVELPRO table where it keeps one.
struct Found {
    // A code left out is not compared, so a reader enters just the codes its program resolves. A
    // code the test does not expect would make its at() lookup throw.
    std::map<QString, QString> values;
    // Kept in table order, because the test compares the whole sequence: a missing, doubled or
    // reordered entry fails.
    std::vector<std::pair<QString, QString>> rows;
    // Tells a program without a table from one whose table came out empty; the empty table must
    // fail against the case's rows.
    bool keepsRows = false;
};

// The suite folder's data folders under the names a case gives them, the profile written from
// the case's lines.
struct CaseSuite {
    // The suite member is initialised before this body runs, although it is declared further down.
    // Maize and Economic are not among the paths it is given, so they are made here, ahead of the
    // loop that may rename them.
    CaseSuite(const std::map<QString, QString> &names, const QByteArray &profile)
    {
        QDir().mkpath(suite.file("Maize"));
        QDir().mkpath(suite.file("Economic"));
        for (const auto &[demoName, name] : names) {
            // Renaming a folder to its own name would be reported as a failure, so unchanged names
            // are passed over.
            if (name != demoName) {
                EXPECT_TRUE(QDir().rename(suite.file(demoName), suite.file(name)))
                    << name.toStdString();
            }
        }
        // Opened without the Text flag, so the case's mix of CRLF and bare line feeds reaches the
        // disk unchanged on Windows too. The file closes at the end of the constructor, before a
        // reader opens it.
        QFile f(suite.file("KAVELPRO.v45"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(profile);
    }
    QString profilePath() { return suite.file("KAVELPRO.v45"); }
    testsupport::TempSuite suite{"DETAIL.CDE",           "Genotype/MZKAV045.CUL", "Soil/SOIL.SOL",
                                 "Weather/DEMO2601.WTH", "Weather/DEMV9101.WTH",  "Tools/Druma/"};
};

// Appends the table's entries to rows in rowid order. A failed query returns its error text as the
// one element of the list and success returns an empty list, so a caller that compares the result
// with QStringList() gets the database's message in the failure.
QStringList rowsQuery(const QSqlDatabase &db, std::vector<std::pair<QString, QString>> &rows)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT Code, Path FROM KAVELPRO ORDER BY rowid")))
        return {q.lastError().text()};
    while (q.next())
        rows.emplace_back(q.value(0).toString(), q.value(1).toString());
    return {};
}

// Brings program and arguments to the one form the test compares, such as ".../Rovanta045
// MZKAV045". Without arguments no trailing blank is added, which would otherwise count as a
// difference.
QString joined(const QString &program, const QString &arguments)
{
    return arguments.isEmpty() ? program : program + QLatin1Char(' ') + arguments;
}

// The program's name goes into the trace of a failure. The suite is passed by non-const reference
// because profilePath() is not a const method.
struct Reader {
    const char *program;
    std::function<Found(CaseSuite &)> read;
};

// The outer lambdas capture nothing: whatever a program keeps lives in locals of one call. They
// check with EXPECT, as GoogleTest's ASSERT macros need a function returning void; after a failed
// step a reader therefore still returns what it has, and the test compares that.
std::vector<Reader> readers()
{
    return {
        {"shell",
         [](CaseSuite &c) {
             Found f;
             shell::SuiteProfile profile;
             // GetProPathData takes no arguments, so the path and the drive root have to be set on
             // the profile before the call.
             profile.ProfilePath = c.profilePath();
             profile.DriveRoot = c.suite.driveRoot();
             EXPECT_TRUE(profile.GetProPathData().ok);
             const shell::CropTable table;
             // The shell looks entries up by crop table row, not by profile code. Each call starts
             // from a new ProfileLookup, so a row that yields nothing cannot show the folder of
             // the row before.
             const auto folderOf = [&](int row) {
                 shell::ProfileLookup r;
                 profile.GetArguments(table, row, r);
                 return shell::nativePath(r.DataPath, c.suite.driveRoot());
             };
             f.values["WED"] = folderOf(shell::Rows::DailyWeather);
             f.values["CRD"] = folderOf(shell::Rows::Cultivar);
             f.values["SLD"] = folderOf(shell::Rows::Soil);
             f.values["ECD"] = folderOf(shell::Rows::PricePri);
             f.values["MZD"] = folderOf(shell::Rows::Maize);
             // The same Maize row gives both the data folder (MZD) and the model command (MMZ), in
             // different fields of the lookup.
             shell::ProfileLookup maize;
             profile.GetArguments(table, shell::Rows::Maize, maize);
             const shell::ProgramCommand command =
                 shell::programCommand(maize.ModelCommand, c.suite.driveRoot());
             f.values["MMZ"] = joined(command.program, command.arguments.join(QLatin1Char(' ')));
             return f;
         }},
        {"analysis programs' settings",
         [](CaseSuite &c) {
             Found f;
             toolcommon::ProgramSettings s;
             s.ProfilePath = c.profilePath();
             EXPECT_TRUE(toolcommon::readEconomicDefaults(s, c.suite.driveRoot(),
                                                          QStringLiteral("DEFAULT.PRI"))
                             .ok);
             f.values["ECD"] = s.EconomicFolder;
             return f;
         }},
        {"observed data editor",
         [](CaseSuite &c) {
             Found f;
             QString folder;
             EXPECT_TRUE(fentro::crops::cropFolder(c.profilePath(), QStringLiteral("MZ"),
                                                   c.suite.driveRoot(), folder)
                             .ok);
             f.values["MZD"] = folder;
             return f;
         }},
        {"sensitivity analysis",
         [](CaseSuite &c) {
             Found f;
             castiv::CropPaths p;
             const castiv::Crop maize{QStringLiteral("MZ"), QStringLiteral("Maize"),
                                      QStringLiteral("Maize")};
             EXPECT_TRUE(castiv::cropPaths(c.profilePath(), maize, c.suite.driveRoot(), p).ok);
             // The command is taken as it stands, so cropPaths itself has to deliver the native
             // program, a blank and the module.
             f.values = {{"MMZ", p.modelCommand},
                         {"MZD", p.dataFolder},
                         {"CRD", p.genotypeFolder},
                         {"SLD", p.soilFolder},
                         {"WED", p.weatherFolder}};
             return f;
         }},
        {"calibration",
         [](CaseSuite &c) {
             Found f;
             calibration::wizard::GlueModel model;
             EXPECT_TRUE(calibration::wizard::glueModel(c.profilePath(), c.suite.path(),
                                                        QStringLiteral("MMZ"), QStringLiteral("MZ"),
                                                        model)
                             .ok);
             f.values["MMZ"] = joined(model.model, model.module);
             // The model names a cultivar file, not a folder, so the last part of the path is
             // dropped: ".../Genotype/MZKAV045.CUL" gives ".../Genotype".
             f.values["CRD"] = QFileInfo(model.cultivars).path();
             return f;
         }},
        {"weather manager",
         [](CaseSuite &c) {
             Found f;
             skyrel::ProfileFolders folders;
             EXPECT_TRUE(skyrel::readProfileFolders(c.profilePath(), c.suite.driveRoot(), folders));
             f.values["WED"] = folders.weather;
             return f;
         }},
        {"crop model stand-in",
         [](CaseSuite &c) {
             Found f;
             for (const char *code : {"WED", "CRD"}) {
                 const QStringList folders = standin::profileFolders(c.suite.path(), code);
                 // value(0) gives an empty string for an empty list, so a profile entry that is
                 // not found shows up as a mismatch instead of an out-of-range access.
                 f.values[QString::fromLatin1(code)] = folders.value(0);
             }
             return f;
         }},
        {"experiment builder",
         [](CaseSuite &c) {
             Found f;
             f.keepsRows = true;
             // Declared before the connection, so it is destroyed after it: the folder is removed
             // only once the connection to the database file in it is gone.
             QTemporaryDir app;
             platform::db::Connection conn;
             EXPECT_TRUE(
                 exptables::CreateDataBaseX(conn, app.filePath(QStringLiteral("OSTRELTEMP2.db")))
                     .ok);
             ostrel::lookups::ReferenceLookups lookups(conn.database(), c.suite.path(),
                                                       c.suite.driveRoot());
             // The folders and the rows are read only after this call, and from the same lookups
             // object and connection.
             EXPECT_FALSE(lookups.LocateAvailableData().endProgram);
             f.values["WED"] = lookups.WeatherFolder;
             f.values["CRD"] = lookups.GenotypeFolder;
             EXPECT_EQ(rowsQuery(conn.database(), f.rows), QStringList());
             return f;
         }},
        {"quick experiment",
         [](CaseSuite &c) {
             Found f;
             f.keepsRows = true;
             QTemporaryDir dbFolder;
             platform::db::Connection conn;
             EXPECT_TRUE(conn.open(dbFolder.filePath("t.db"),
                                   platform::db::Connection::Mode::CreateIfMissing, true));
             // Lookups is handed a pointer to this sink, so the sink is declared first and
             // outlives it.
             platform::CollectingSink sink;
             halvo::lookups::Lookups lookups(
                 conn.database(), {c.suite.path(), c.suite.driveRoot(), {}, nullptr, &sink});
             // The lookups object is passed into the building of the database, so its folders are
             // read afterwards.
             const platform::Status built = halvo::db::CreateDataBaseX(conn.database(), lookups);
             EXPECT_TRUE(built.ok) << built.describe().toStdString();
             f.values["CRD"] = lookups.GenotypeFolder;
             f.values["SLD"] = lookups.SoilFolder;
             EXPECT_EQ(rowsQuery(conn.database(), f.rows), QStringList());
             return f;
         }},
        {"soil builder",
         [](CaseSuite &c) {
             Found f;
             f.keepsRows = true;
             platform::CollectingSink sink;
             druma::soildb::SoilData data{&sink};
             data.ProgramFolder = c.suite.file("Tools/Druma");
             // The steps work through state held in data and depend on their order: the database
             // is created, the drive root is set, the profile is read, and fillKAVELPRO, which
             // takes no arguments, then fills the table that rowsQuery reads.
             EXPECT_TRUE(data.createSoilDatabase().ok);
             data.DriveRoot = c.suite.driveRoot();
             EXPECT_TRUE(data.myReadFile(c.profilePath()));
             EXPECT_TRUE(data.fillKAVELPRO().ok);
             f.values["SLD"] = data.soilPath();
             EXPECT_EQ(rowsQuery(data.db(), f.rows), QStringList());
             return f;
         }},
    };
}

// The three parts of a case have to agree: folders says what stands on disk, profile what the
// programs read, and rows what their tables must hold afterwards.
struct ProfileCase {
    const char *name;
    // The data folders' names in the suite folder, by the demo's name.
    std::map<QString, QString> folders;
    // Raw bytes, written to disk unchanged, so a case chooses its own line ends and must already
    // be in the suite's code page.
    QByteArray profile;
    // The entries as the tables keep them: code, and the line from column 4 without the blanks
    // at its ends.
    std::vector<std::pair<QString, QString>> rows;
};

// A folder name of n characters, beginning with the demo's name.
QString longName(const QString &demoName, int n)
{
    // One character goes to the underscore and the rest is filler: "Weather" with n = 95 gives 7 +
    // 1 + 87 characters. An n below the name's length plus one leaves no filler, and the result is
    // then longer than n.
    return demoName + QLatin1Char('_') + QString(n - demoName.size() - 1, QLatin1Char('x'));
}

// The demo's entries with the data folders under other names.
ProfileCase renamedCase(const char *name, const std::map<QString, QString> &folders)
{
    // Starts with the heading line alone and no rows; the heading is not an entry, so no table
    // keeps it.
    ProfileCase c{name, folders, "*KAVEL45 SUITE PROFILE\r\n", {}};
    const std::pair<const char *, const char *> dirs[] = {{"WED", "Weather"},
                                                          {"CRD", "Genotype"},
                                                          {"SLD", "Soil"},
                                                          {"ECD", "Economic"},
                                                          {"MZD", "Maize"}};
    // Each pass adds the profile line and its expected row together, which keeps both in the same
    // order.
    for (const auto &[code, demoName] : dirs) {
        // at() throws if the case leaves out one of the five demo names, so the map must hold them
        // all.
        const QString path =
            QStringLiteral("C: \\KAVEL45\\") + folders.at(QString::fromLatin1(demoName));
        // The profile gets the Windows-1252 bytes while the row keeps the Unicode text, so the
        // rows match only if a program decodes the file: "é" is the single byte E9 here, which is
        // not valid UTF-8 before a plain letter.
        c.profile += QByteArray(code) + ' ' + platform::toCp1252(path) + "\r\n";
        c.rows.emplace_back(QString::fromLatin1(code), path);
    }
    c.profile += "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n";
    c.rows.emplace_back("MMZ", "C: \\KAVEL45 Rovanta045 MZKAV045");
    return c;
}

std::vector<ProfileCase> profileCases()
{
    std::vector<ProfileCase> cases;
    // Maps each name to itself, so CaseSuite renames nothing. Its keys also drive the loop that
    // makes the long names.
    const std::map<QString, QString> demoNames = {{"Weather", "Weather"},
                                                  {"Genotype", "Genotype"},
                                                  {"Soil", "Soil"},
                                                  {"Maize", "Maize"},
                                                  {"Economic", "Economic"}};
    const QByteArray entries = "WED C: \\KAVEL45\\Weather\r\n"
                               "CRD C: \\KAVEL45\\Genotype\r\n"
                               "SLD C: \\KAVEL45\\Soil\r\n"
                               "ECD C: \\KAVEL45\\Economic\r\n"
                               "MZD C: \\KAVEL45\\Maize\r\n"
                               "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n";
    // Shared by the first two cases: comments, blank lines and trailing blanks must leave the rows
    // exactly as the plain profile gives them.
    const std::vector<std::pair<QString, QString>> demoRows = {
        {"WED", "C: \\KAVEL45\\Weather"}, {"CRD", "C: \\KAVEL45\\Genotype"},
        {"SLD", "C: \\KAVEL45\\Soil"},    {"ECD", "C: \\KAVEL45\\Economic"},
        {"MZD", "C: \\KAVEL45\\Maize"},   {"MMZ", "C: \\KAVEL45 Rovanta045 MZKAV045"}};
    cases.push_back({"entries as the suite writes them", demoNames,
                     "*KAVEL45 SUITE PROFILE\r\n" + entries, demoRows});
    // The tab after Genotype counts as a trailing blank, the indented comment must not become an
    // entry, and the last entry ends in blanks without any line end.
    cases.push_back({"comments, blank lines, trailing blanks and bare line feeds", demoNames,
                     "*KAVEL45 SUITE PROFILE\r\n"
                     "! the folders\r\n"
                     "\r\n"
                     "WED C: \\KAVEL45\\Weather   \r\n"
                     "   ! an indented comment\n"
                     "CRD C: \\KAVEL45\\Genotype\t\r\n"
                     "SLD C: \\KAVEL45\\Soil\n"
                     "ECD C: \\KAVEL45\\Economic  \n"
                     "\n"
                     "MZD C: \\KAVEL45\\Maize\r\n"
                     "MMZ C: \\KAVEL45 Rovanta045 MZKAV045   ",
                     demoRows});
    // The folders on disk keep the demo's names, so a program has to map drive D onto the suite's
    // drive root and arrive at "Weather" from "WEATHER". The rows, in contrast, keep drive and
    // letter case as written.
    cases.push_back({"another drive, the folders in other letter case",
                     demoNames,
                     "*KAVEL45 SUITE PROFILE\r\n"
                     "WED D: \\kavel45\\WEATHER\r\n"
                     "CRD D: \\KAVEL45\\genotype\r\n"
                     "SLD D: \\KAVEL45\\SOIL\r\n"
                     "ECD D: \\KAVEL45\\economic\r\n"
                     "MZD D: \\KAVEL45\\MAIZE\r\n"
                     "MMZ D: \\KAVEL45 Rovanta045 MZKAV045\r\n",
                     {{"WED", "D: \\kavel45\\WEATHER"},
                      {"CRD", "D: \\KAVEL45\\genotype"},
                      {"SLD", "D: \\KAVEL45\\SOIL"},
                      {"ECD", "D: \\KAVEL45\\economic"},
                      {"MZD", "D: \\KAVEL45\\MAIZE"},
                      {"MMZ", "D: \\KAVEL45 Rovanta045 MZKAV045"}}});
    // Each folder entry runs to column 111: "WED " (columns 1-4), "C: \KAVEL45\" (5-16),
    // then 95 characters of folder name (17-111). The experiment builder keeps up to 110
    // characters of an entry; a cut at column 103 named another folder.
    std::map<QString, QString> longNames;
    for (const auto &[demoName, name] : demoNames)
        longNames[demoName] = longName(demoName, 95);
    // The row kept for a folder is 12 + 95 = 107 characters long, which stays within the
    // experiment builder's 110.
    cases.push_back(renamedCase("entries past column 103", longNames));
    // Written in the suite's code page (one byte a letter), as a Windows profile is.
    cases.push_back(renamedCase("folders named with letters beyond ASCII",
                                {{"Weather", QStringLiteral("M\u00e9t\u00e9o")},
                                 {"Genotype", QStringLiteral("G\u00e9notype")},
                                 {"Soil", QStringLiteral("S\u00f3l")},
                                 {"Economic", QStringLiteral("\u00c9conomie")},
                                 {"Maize", QStringLiteral("Ma\u00efs")}}));
    return cases;
}

} // namespace

TEST(ProfileReaders, EveryProgramReadsTheSameFoldersCommandAndRows)
{
    for (const ProfileCase &pc : profileCases()) {
        for (const Reader &reader : readers()) {
            SCOPED_TRACE(std::string(pc.name) + " / " + reader.program);
            // Built anew for each reader, so nothing one program writes into the suite can reach
            // the next.
            CaseSuite c(pc.folders, pc.profile);
            // Gives the folder as it is named on disk in this case, falling back to the demo's
            // name where the case does not list it.
            const auto folder = [&](const char *demoName) {
                const auto renamed = pc.folders.find(QString::fromLatin1(demoName));
                return c.suite.file(renamed == pc.folders.end() ? QString::fromLatin1(demoName)
                                                                : renamed->second);
            };
            // Built from the names on disk, not from the profile's text, so the case with another
            // drive and letter case expects the same folders as the plain one.
            const std::map<QString, QString> expected = {
                {"WED", folder("Weather")},
                {"CRD", folder("Genotype")},
                {"SLD", folder("Soil")},
                {"ECD", folder("Economic")},
                {"MZD", folder("Maize")},
                {"MMZ", c.suite.file("Rovanta045") + QStringLiteral(" MZKAV045")}};
            const Found found = reader.read(c);
            // With no values the loop below would pass without comparing anything. ASSERT leaves
            // the whole test, so the remaining readers and cases are not run after it.
            ASSERT_FALSE(found.values.empty());
            for (const auto &[code, value] : found.values) {
                QString got = value;
                // Folders are cleaned so that a trailing slash or doubled separator makes no
                // difference. The model command is left alone, since it is a program with
                // arguments and not a path.
                if (code != QLatin1String("MMZ"))
                    got = QDir::cleanPath(got);
                EXPECT_EQ(got, expected.at(code)) << code.toStdString();
            }
            if (found.keepsRows) {
                // Compared as the table holds them, without cleaning, since the rows must keep the
                // profile's own spelling.
                EXPECT_EQ(found.rows, pc.rows);
            }
        }
    }
}
