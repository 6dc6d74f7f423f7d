// The quick experiment saves its experiment, the experiment builder opens and saves that file,
// and the quick experiment opens the builder's file: every value of its tables comes back.
#include "quick_experiment/core/details/details.h"
#include "quick_experiment/core/file_writer/writer.h"
#include "quick_experiment/core/reader/reader.h"

#include "quick_fixture.h"

#include "experiment_builder/core/db/temp_database.h"
#include "experiment_builder/core/frame/experiment_session.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "platform/notice.h"

#include <QDir>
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
    std::string rows(const QString &table, const QString &columns)
    {
        QStringList out;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, table)))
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
        ASSERT_TRUE(ostrel::db::CreateDataBaseX(conn, ostrel::db::TempDbPath(app)).ok);
        ostrel::lookups::ReferenceLookups lookups(conn.database(), suite.path(), suite.driveRoot());
        ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram);
        ASSERT_TRUE(ostrel::db::DeleteRelations(conn.database()).ok);
        ostrel::frame::ExperimentSession session(conn.database(),
                                                 suite.path() + QStringLiteral("/Tools/Ostrel"));
        platform::CollectingSink sink;
        const platform::Status read = session.read(path, sink);
        ASSERT_TRUE(read.ok) << read.describe().toStdString();
        const platform::Status saved = session.save(path, sink);
        ASSERT_TRUE(saved.ok) << saved.describe().toStdString();
    }

    void quickOpens(const QString &path)
    {
        const halvo::reader::CommandResult r = halvo::reader::OpenExperiment(
            db(), state, suite.file(QStringLiteral("Tools/Halvo")), suite.path(), path);
        ASSERT_TRUE(r.ok()) << r.status.describe().toStdString();
        EXPECT_TRUE(r.report.droppedLines.isEmpty()) << r.report.droppedLinesNotice().toStdString();
        halvo::details::ExperimentDetails details(db(), state);
        details.load();
    }
};

TEST_F(RoundTrip, QuickThenBuilderThenQuickKeepsEveryValue)
{
    // The values each section of the quick experiment keeps, table by table.
    const struct {
        const char *table, *columns;
    } cases[] = {
        {"ExpDetails", "INSTE, SITEE, EXPTNO, CODE, ENAME"},
        {"GeneralInfo", "PEOPLE, ADDRESS, SITE"},
        {"Cultivars", "LNCU, CODE, VARNO, CNAME"},
        {"Fields", "LNFLD, FLDNAM, WSTA, SLOPE, FLOB, DFDRN, FLDD, SFDRN, FLST, SLTX, SLDP, SLNO, "
                   "FLNAME, XCRD, YCRD, ELEV, AREA"},
        {"InitialConditions", "LNIC, PRCROP, IDAYIC, EFINOC, EFNFIX, ICNAME"},
        {"ICLayers", "LNIC, DLAYRI, SWINIT, INH4, INO3"},
        {"Planting", "LNPLT, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, PLDS, ROWSPC, AZIR, SDEPTH, "
                     "PLNAME"},
        {"Irrigation", "LNIR, EFFIRX, IRNAME"},
        {"IrrigApplications", "LNIR, IDLAPL, IRRCOD, AMT"},
        {"Fertilization", "LNFERT, FDAY, IFTYPE, FERCOD, DFERT, ANFER, FERNAME"},
        {"Harvest", "LNHAR, HDATE, HSTG, HPC, HBPC, HNAME"},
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
    QDir().mkpath(suite.file(QStringLiteral("Halvo")));
    const QString path = QDir(suite.file(QStringLiteral("Halvo"))).filePath("DEMO2603.MZX");
    const halvo::writer::WriteResult saved =
        halvo::writer::WriteFileX(db(), state, path, halvo::writer::WriteMode::Save);
    ASSERT_TRUE(saved.ok()) << saved.status.describe().toStdString();
    // What the quick experiment holds once it has read its own file.
    quickOpens(path);
    std::vector<std::string> before;
    for (const auto &c : cases)
        before.push_back(rows(QString::fromLatin1(c.table), QString::fromLatin1(c.columns)));
    const double water = state.water, nitrogen = state.nitrogen;

    builderOpensAndSaves(path);
    quickOpens(path);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].table);
        EXPECT_FALSE(before[i].empty());
        EXPECT_EQ(rows(QString::fromLatin1(cases[i].table), QString::fromLatin1(cases[i].columns)),
                  before[i]);
    }
    EXPECT_EQ(state.water, water);
    EXPECT_EQ(state.nitrogen, nitrogen);
}

} // namespace
