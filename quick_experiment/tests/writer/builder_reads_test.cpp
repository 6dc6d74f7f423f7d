// The experiment builder's reader takes the quick-experiment file as it takes its own: the
// shipped example reads without a message and holds the fixture's values.
#include "quick_experiment/core/file_writer/writer.h"

#include "quick_experiment/tests/writer/quick_fixture.h"

#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/expread/experiment_reader.h"
#include "common/experiment_tables/expread/read_messages.h"
#include "common/experiment_tables/expread/read_state.h"
#include "common/experiment_tables/expread/sim_readers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

// Reads a copy of the shipped example through the builder's reader into a new temporary database,
// then compares table after table with the expected rows. The tables must exist and the read state
// must be prepared before ReadFile runs; the reader and its simulation-control adapter share one
// database and one message sink. rowsOf turns a query into one string per row, cells joined by
// '|', so a missing, extra or reordered row fails as plainly as a wrong value.
QStringList rowsOf(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    // A failed query is reported with its SQL and then yields an empty list, as next() finds no
    // row.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

TEST_F(QuickExperiment, TheExperimentBuilderReadsTheExample)
{
    // Declared before the connection, so it is destroyed after it and the folder outlives the open
    // database.
    QTemporaryDir dir;
    platform::db::Connection target;
    ASSERT_TRUE(exptables::CreateDataBaseX(target, dir.filePath("OSTRELTEMP2.db")));
    const QString path = dir.filePath("DEMO2603.MZX");
    QFile::copy(testsupport::sourcePath("demo/Tools/Halvo/ExampleMaize.MZX"), path);

    platform::CollectingSink messages;
    exptables::ReadState readState;
    readState.prepareForRead();
    // The code translator hands each code back unchanged, so the tables show what the file says.
    exptables::SimControlsAdapter sim(
        target.database(), dir.filePath("program"), exptables::ExperimentFileType::Experimental,
        [](const QString &code) { return code; }, messages);
    exptables::ExperimentReader reader(target.database(), readState, messages, sim);
    const platform::Status st = reader.ReadFile(path);
    // Stops here on failure, since the comparisons below would only add noise.
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    // Even a mere notice fails the test; the loop goes on so that all of them are listed.
    for (const platform::Notice &m : messages.notices)
        ADD_FAILURE() << "message: " << m.fullText().toStdString();

    const QSqlDatabase db = target.database();
    EXPECT_EQ(rowsOf(db, "SELECT TRTNO, LNSIM, TITLET FROM Treatments ORDER BY TRTNO"),
              (QStringList{"1|1|DEMO QUICK MAIZE", "2|2|Yield Potential"}));
    EXPECT_EQ(rowsOf(db, "SELECT CODE, VARNO, CNAME FROM Cultivars"),
              QStringList{"MZ|KV0001|Demo hybrid 500"});
    // WSTA is trimmed because padding blanks would otherwise count as a difference.
    EXPECT_EQ(rowsOf(db, "SELECT FLDNAM, TRIM(WSTA), SLTX, SLNO, XCRD, YCRD, ELEV FROM Fields"),
              QStringList{"DEMO0001|DEMO|SL|DEMO270001|-4.3|40.6|640"});
    EXPECT_EQ(rowsOf(db, "SELECT DLAYRI, SWINIT, INH4, INO3 FROM ICLayers ORDER BY DLAYRI"),
              (QStringList{"15|0.136|0.1|1.2", "30|0.136|0.1|1.2", "60|0.146|0.1|1.2",
                           "120|0.14|0.1|1.2"}));
    // 26120 is year 26, day 120: 30 April 2026.
    EXPECT_EQ(rowsOf(db, "SELECT YRPLT, PLANTS, PLME, ROWSPC FROM Planting"),
              QStringList{"26120|7|S|75"});
    EXPECT_EQ(rowsOf(db, "SELECT IDLAPL, IRRCOD, AMT FROM IrrigApplications"),
              QStringList{"26166|IR001|30"});
    EXPECT_EQ(rowsOf(db, "SELECT FDAY, IFTYPE, ANFER FROM Fertilization"),
              QStringList{"26120|FE005|50"});
    EXPECT_EQ(rowsOf(db, "SELECT HSTG, HPC FROM Harvest"), QStringList{"GS000|100"});
    EXPECT_EQ(rowsOf(db, "SELECT LNSIM, YRSIM, TITSIM FROM SimulationControl ORDER BY LNSIM"),
              (QStringList{"1|26120|DEMO QUICK MAIZE", "2|26120|Yield Potential"}));
    // The two levels differ in ISWWAT, so options copied from one level to the other would show
    // here.
    EXPECT_EQ(rowsOf(db, "SELECT LNSIM, ISWWAT FROM SimulationControlOptions ORDER BY LNSIM"),
              (QStringList{"1|Y", "2|N"}));
}

} // namespace
