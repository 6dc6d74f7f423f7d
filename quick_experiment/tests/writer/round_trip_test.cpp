// The quick experiment saves its experiment, the experiment builder opens and saves that file,
// and the quick experiment opens the builder's file: every value of its tables comes back.
#include "quick_experiment/core/details/details.h"
#include "quick_experiment/core/file_writer/writer.h"
#include "quick_experiment/core/reader/reader.h"

#include "quick_experiment/tests/writer/quick_fixture.h"

#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/experiment_session.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "platform/notice.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

class RoundTrip : public QuickExperiment
{
protected:
    void SetUp() override
    {
        QuickExperiment::SetUp();
        insert("WeatherLookup", {"Code", "Description", "Station"}, {"DEMO", "Demo", "DEMO"});
        insert("SoilLookup", {"SoilCode", "Depth", "SoilDesc"}, {"DEMO270001", "120", "Ridge"});
        insert("CodeLookup", {"Type", "Code", "Description"},
               {"Planting Material/Method", "S", "Dry seed"});
        insert("CodeLookup", {"Type", "Code", "Description"}, {"Plant Distribution", "R", "Rows"});
        insert("CodeLookup", {"Type", "Code", "Description"},
               {"Fertilizer Materials", "FE005", "Urea"});
    }

    // The rows of a table's columns, each value as text, in stored order. The file's missing
    // mark and a blank are the same value: the builder writes a blank box as "-99".
    std::string rows(const QString &table, const QString &columns, const QString &where = {})
    {
        QStringList out;
        QSqlQuery q(db());
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY rowid")
                       .arg(columns, table,
                            where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where)))
            << table.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QString cell = q.value(i).toString().trimmed();
                cells << (cell == QLatin1String("-99") ? QString() : cell);
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    // The builder opens the file and saves it over itself.
    void builderOpensAndSaves(const QString &path)
    {
        const QString app = suite.driveRoot() + QStringLiteral("/app");
        QDir().mkpath(app);
        platform::db::Connection conn;
        ASSERT_TRUE(exptables::CreateDataBaseX(conn, app + "/OSTRELTEMP2.db").ok);
        ostrel::lookups::ReferenceLookups lookups(conn.database(), suite.path(), suite.driveRoot());
        ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram);
        ASSERT_TRUE(exptables::DeleteRelations(conn.database()).ok);
        exptables::ExperimentSession session(conn.database(),
                                             suite.path() + QStringLiteral("/Tools/Ostrel"));
        platform::CollectingSink sink;
        const platform::Status read = session.read(path, sink);
        ASSERT_TRUE(read.ok) << read.describe().toStdString();
        const platform::Status saved = session.save(path, sink);
        ASSERT_TRUE(saved.ok) << saved.describe().toStdString();
    }

    // levelsNotGiven: what the file's treatments name that it does not give, as the reader says
    // it ("fertilizers level 1"); none for a whole file.
    void quickOpens(const QString &path, const QString &levelsNotGiven = {})
    {
        const halvo::reader::CommandResult r = halvo::reader::OpenExperiment(
            db(), state, suite.file(QStringLiteral("Tools/Halvo")), suite.path(), path);
        ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
        if (levelsNotGiven.isEmpty()) {
            EXPECT_TRUE(r.report.droppedLines.isEmpty())
                << r.report.droppedLinesNotice().toStdString();
        } else {
            ASSERT_EQ(r.report.droppedLines.size(), 1);
            EXPECT_TRUE(r.report.droppedLines[0].contains(
                QStringLiteral("The treatments name levels the file does not give (") +
                levelsNotGiven + QStringLiteral(")")))
                << r.report.droppedLines[0].toStdString();
        }
        halvo::details::ExperimentDetails details(db(), state);
        details.load();
    }
};

// The values each section of the quick experiment keeps, table by table.
const struct {
    const char *table, *columns;
} kKeptValues[] = {
    {"ExpDetails", "INSTE, SITEE, EXPTNO, CODE, ENAME"},
    {"GeneralInfo", "PEOPLE, ADDRESS, SITE"},
    {"PLOTINFO", "PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO, HLEN, HARM"},
    {"Treatments", "TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, LNCU, LNFLD, LNSA, LNIC, LNPLT, LNIR, "
                   "LNFER, LNRES, LNCHE, LNTIL, LNENV, LNHAR, LNSIM"},
    {"Cultivars", "LNCU, CODE, VARNO, CNAME"},
    {"Fields", "LNFLD, FLDNAM, WSTA, SLOPE, FLOB, DFDRN, FLDD, SFDRN, FLST, SLTX, SLDP, SLNO, "
               "FLNAME, XCRD, YCRD, ELEV, AREA"},
    {"InitialConditions", "LNIC, PRCROP, IDAYIC, WRESR, WRESND, EFINOC, EFNFIX, ICWD, ICRES, "
                          "ICREN, ICREP, ICRIP, ICRID, ICNAME"},
    {"ICLayers", "LNIC, DLAYRI, SWINIT, INH4, INO3"},
    {"Planting", "LNPLT, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, PLDS, ROWSPC, AZIR, SDEPTH, "
                 "SDWTPL, SDAGE, ATEMP, PLPH, SPRLAP, PLNAME"},
    {"Irrigation", "LNIR, EFFIRX, DSOILX, THETCX, IEPTX, IOFFX, IAMEX, AIRAMX, IRNAME"},
    {"IrrigApplications", "LNIR, IDLAPL, IRRCOD, AMT, IIRV"},
    {"Fertilization", "LNFERT, FDAY, IFTYPE, FERCOD, DFERT, ANFER, APFER, AKFER, ACFER, AOFER, "
                      "FOCOD, FERNAME"},
    {"Harvest", "LNHAR, HDATE, HSTG, HCOM, HSIZ, HPC, HBPC, HNAME"},
    {"SimulationControl", "LNSIM, TITCOM, NYRS, NREPSQ, ISIMI, YRSIM, RSEED, TITSIM"},
    {"SimulationControlOptions", "LNSIM, ISWWAT, ISWNIT, ISWSYM, ISWPHO, ISWPOT, ISWDIS"},
    {"SimulationControlMethods", "LNSIM, MEWTH, MESIC, MELI, MEEVP, MEINF, MEPHO, HYDRO"},
    {"SimulationControlManagement", "LNSIM, IPLTI, IIRRI, IFERI, IRESI, IHARI"},
    {"SimulationControlOutputs", "LNSIM, IOX, IDETO, IDETS, FROP, IDETG"},
    {"AutoManagementPlanting", "LNSIM, PWDINF, PWDINL, SWPLTL, SWPLTH, SWPLTD, PTX, PTTN"},
    {"AutoManagementIrrigation", "LNSIM, DSOIL, THETAC, IEPT, IOFF, IAME, AIRAMT, EFFIRR"},
    {"AutoManagementNitrogen", "LNSIM, DSOILN, SOILNC, SOILNX, NCODE, NEND"},
    {"AutoManagementResidues", "LNSIM, RIP, NRESDL, DRESMG"},
    {"AutoManagementHarvest", "LNSIM, HDLAY, HLATE, HPP, HRP"},
};

// Values the quick experiment's own file above does not hold, compared on the fixtures.
const struct {
    const char *table, *columns;
} kFixtureValues[] = {
    {"EnvironMod", "LNENV, WMDATE, DAYFAC, DAYADJ, RADFAC, RADADJ, TXFAC, TXADJ, TMFAC, TMADJ, "
                   "PRCFAC, PRCADJ, CO2FAC, CO2ADJ, DPTFAC, DPTADJ, WNDFAC, WNDADJ, ENVNAME"},
};

TEST_F(RoundTrip, QuickThenBuilderThenQuickKeepsEveryValue)
{
    QDir().mkpath(suite.file(QStringLiteral("Halvo")));
    const QString path = QDir(suite.file(QStringLiteral("Halvo"))).filePath("DEMO2603.MZX");
    // Values the shared fixture leaves empty: a plot, the residue and transplant numbers.
    insert("PLOTINFO",
           {"PAREA", "PRNO", "PLEN", "PLDR", "PLSP", "PLAY", "HAREA", "HRNO", "HLEN", "HARM"},
           {120.5, 6, 20.0, 90, 75, "R", 10.0, 2, 5.0, "Hand"});
    QSqlQuery set(db());
    ASSERT_TRUE(set.exec("UPDATE InitialConditions SET WRESR = 1200, WRESND = 0.8, ICWD = 90, "
                         "ICRES = 1000, ICREN = 0.8, ICREP = 0.1, ICRIP = 100, ICRID = 15"));
    ASSERT_TRUE(set.exec("UPDATE Planting SET SDWTPL = 4, SDAGE = 21, ATEMP = -5, PLPH = 2, "
                         "SPRLAP = 1.5"));
    const halvo::writer::WriteResult saved =
        halvo::writer::WriteFileX(db(), state, path, halvo::writer::WriteMode::Save);
    ASSERT_TRUE(saved.ok()) << saved.status.describe().toStdString();
    // What the quick experiment holds once it has read its own file.
    quickOpens(path);
    std::vector<std::string> before;
    for (const auto &c : kKeptValues)
        before.push_back(rows(QString::fromLatin1(c.table), QString::fromLatin1(c.columns)));
    const double water = state.water, nitrogen = state.nitrogen;

    builderOpensAndSaves(path);
    quickOpens(path);

    for (size_t i = 0; i < std::size(kKeptValues); ++i) {
        SCOPED_TRACE(kKeptValues[i].table);
        EXPECT_FALSE(before[i].empty());
        EXPECT_EQ(rows(QString::fromLatin1(kKeptValues[i].table),
                       QString::fromLatin1(kKeptValues[i].columns)),
                  before[i]);
    }
    EXPECT_EQ(state.water, water);
    EXPECT_EQ(state.nitrogen, nitrogen);
}

// Every experiment fixture of the repository, opened by the quick experiment and saved into its
// work folder, goes through the builder and back with every value the quick experiment keeps.
// (The graph tool's fixture is left out: its treatment lines stop after the field level, so Open
// refuses it for want of a whole treatment.) The simulation controls are compared for level 1,
// the one the file holds; the default experiment's other levels are not written.
TEST_F(RoundTrip, EveryFixtureKeepsEveryValue)
{
    const char *const fixtures[] = {
        "demo/Tools/Halvo/ExampleMaize.MZX",
        "demo/Maize/DEMO2601.MZX",
        "demo/Maize/DEMO2602.MZX",
        "quick_experiment/tests/data/all_flags_false.MZX",
        "quick_experiment/tests/data/cut_fertilizer_line.MZX",
        "quick_experiment/tests/data/no_water_line.MZX",
        "quick_experiment/tests/data/unknown_soil_and_cultivar.MZX",
        "common/experiment_tables/tests/writer/data/every_section.MZX",
        "common/experiment_tables/tests/writer/data/zero_modifications.MZX",
        "sensitivity_analysis/tests/data/FACT2601.MZX",
        "demo/Seasonal/DEMO1001.SNX",
        "demo/Sequence/DEMO1002.SQX",
    };
    const QString work = suite.file(QStringLiteral("Halvo"));
    QDir().mkpath(work);
    for (const char *fixture : fixtures) {
        SCOPED_TRACE(fixture);
        const QString name = QFileInfo(QString::fromLatin1(fixture)).fileName().toUpper();
        const QString source = suite.file(QStringLiteral("Maize/") + name);
        QFile::remove(source);
        ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QString::fromLatin1(fixture)), source));
        const halvo::reader::CommandResult opened = halvo::reader::OpenExperiment(
            db(), state, suite.file(QStringLiteral("Tools/Halvo")), suite.path(), source);
        ASSERT_TRUE(opened.ok()) << opened.status.describe().toStdString();
        halvo::details::ExperimentDetails(db(), state).load();
        // The details window fills the layers of a listed soil, which Save needs when the
        // water and nitrogen boxes rebuild the initial layers.
        if (state.bothBoxesFilled())
            for (const QVariantList &layer :
                 {QVariantList{15.0, .07, .18, 1.5}, QVariantList{30.0, .07, .18, 1.52},
                  QVariantList{60.0, .08, .19, 1.55}, QVariantList{120.0, .08, .18, 1.58}})
                insert("SoilData", {"SLB", "SLLL", "SDUL", "SBDM"}, layer);

        const QString path = QDir(work).filePath(name);
        // The fixture's cut fertilizer line leaves its treatments naming a level it lacks.
        const QString notGiven = name == QLatin1String("CUT_FERTILIZER_LINE.MZX")
                                     ? QStringLiteral("fertilizers level 1")
                                     : QString();
        QFile::remove(path);
        const halvo::writer::WriteResult saved =
            halvo::writer::WriteFileX(db(), state, path, halvo::writer::WriteMode::Save);
        ASSERT_TRUE(saved.ok()) << saved.status.describe().toStdString();
        quickOpens(path, notGiven);
        const auto kept = [&](const char *table, const char *columns) {
            const QString t = QString::fromLatin1(table);
            return rows(t, QString::fromLatin1(columns),
                        t.startsWith(QLatin1String("Simulation")) ||
                                t.startsWith(QLatin1String("AutoManagement"))
                            ? QStringLiteral("LNSIM = 1")
                            : QString());
        };
        std::vector<std::string> before;
        for (const auto &c : kKeptValues)
            before.push_back(kept(c.table, c.columns));
        for (const auto &c : kFixtureValues)
            before.push_back(kept(c.table, c.columns));
        const double water = state.water, nitrogen = state.nitrogen;

        builderOpensAndSaves(path);
        quickOpens(path, notGiven);
        for (size_t i = 0; i < std::size(kKeptValues); ++i) {
            SCOPED_TRACE(kKeptValues[i].table);
            EXPECT_EQ(kept(kKeptValues[i].table, kKeptValues[i].columns), before[i]);
        }
        for (size_t i = 0; i < std::size(kFixtureValues); ++i) {
            SCOPED_TRACE(kFixtureValues[i].table);
            EXPECT_EQ(kept(kFixtureValues[i].table, kFixtureValues[i].columns),
                      before[std::size(kKeptValues) + i]);
        }
        EXPECT_EQ(state.water, water);
        EXPECT_EQ(state.nitrogen, nitrogen);
    }
}

// A file's own run counts and output interval are its own: a hundred seasons, a hundred
// replications and a hundred-day interval open and save as they stand, where the default
// experiment's rule (the last two columns) would make them 0.
TEST_F(RoundTrip, AFileKeepsItsOwnRunCounts)
{
    const char *fixture = "quick_experiment/tests/data/nyers_100.MZX";
    const QString work = suite.file(QStringLiteral("Halvo"));
    QDir().mkpath(work);
    const QString path = QDir(work).filePath(QStringLiteral("ABCD0103.MZX"));
    ASSERT_TRUE(QFile::copy(testsupport::sourcePath(QString::fromLatin1(fixture)), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = readFile(path);
    quickOpens(path);
    EXPECT_EQ(rows("SimulationControl", "NYRS, NREPSQ", "LNSIM = 1"), "100|100");
    EXPECT_EQ(rows("SimulationControlOutputs", "FROP", "LNSIM = 1"), "100");

    const halvo::writer::WriteResult saved =
        halvo::writer::WriteFileX(db(), state, path, halvo::writer::WriteMode::Save);
    ASSERT_TRUE(saved.ok()) << saved.status.describe().toStdString();
    const QByteArray after = readFile(path);
    for (const char *line :
         {"\r\n 1 GE            100   100     S 26120  2150 ONE HUNDRED SEASONS\r\n",
          "\r\n 1 OU              N     Y     Y   100     Y     N     N     N     N     N     N"
          "     N     N\r\n"}) {
        EXPECT_TRUE(before.contains(line)) << line;
        EXPECT_TRUE(after.contains(line)) << line << "\n" << after.toStdString();
    }
}

} // namespace
