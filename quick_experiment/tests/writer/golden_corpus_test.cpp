// Every experiment file of the repository (the demo's and the test fixtures), opened the way
// each program opens it and written back the way each program writes it, compared byte for byte
// with the bytes kept under tests/data/golden. The two programs share one writer; this is the
// net that shows a change of it in either program's file.
//
// Run with KAVEL45_UPDATE_GOLDEN=1 to write the golden files afresh (then read the difference).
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

namespace
{

// The experiment files of the repository; copies of these (the fuzzing seeds) are left out.
const char *const kCorpus[] = {
    "demo/Maize/DEMO2601.MZX",
    "demo/Maize/DEMO2602.MZX",
    "demo/Seasonal/DEMO1001.SNX",
    "demo/Sequence/DEMO1002.SQX",
    "demo/Tools/Halvo/ExampleMaize.MZX",
    "common/experiment_tables/tests/writer/data/every_section.MZX",
    "common/experiment_tables/tests/writer/data/zero_modifications.MZX",
    "graph_tool/tests/data/ABCD2601.MZX",
    "quick_experiment/tests/data/all_flags_false.MZX",
    "quick_experiment/tests/data/cut_fertilizer_line.MZX",
    "quick_experiment/tests/data/no_water_line.MZX",
    "quick_experiment/tests/data/unknown_soil_and_cultivar.MZX",
    "sensitivity_analysis/tests/data/FACT2601.MZX",
};

// "demo/Maize/DEMO2601.MZX" -> "demo_Maize_DEMO2601.MZX.<program>"
QString goldenPath(const QString &fixture, const char *program)
{
    QString name = fixture;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return testsupport::sourcePath(QStringLiteral("quick_experiment/tests/data/golden/") + name +
                                   QLatin1Char('.') + QString::fromLatin1(program));
}

void compareWithGolden(const QString &fixture, const char *program, const QByteArray &bytes)
{
    const QString golden = goldenPath(fixture, program);
    if (qEnvironmentVariableIsSet("KAVEL45_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(golden).path());
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << golden.toStdString();
        f.write(bytes);
        return;
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(bytes.toStdString(), f.readAll().toStdString()) << golden.toStdString();
}

// A failure is kept as its kind only: its message names temporary folders.
QByteArray failure(const char *what)
{
    return QByteArray("<") + what + ">\r\n";
}

class GoldenCorpus : public QuickExperiment
{
protected:
    void SetUp() override
    {
        QuickExperiment::SetUp();
        // The look-ups Open consults for the corpus's codes.
        insert("WeatherLookup", {"Code", "Description", "Station"}, {"DEMO", "Demo", "DEMO"});
        insert("SoilLookup", {"SoilCode", "Depth", "SoilDesc"}, {"DEMO270001", "120", "Ridge"});
        insert("SoilLookup", {"SoilCode", "Depth", "SoilDesc"}, {"DEMO270002", "150", "Flats"});
        insert("CodeLookup", {"Type", "Code", "Description"},
               {"Planting Material/Method", "S", "Dry seed"});
        insert("CodeLookup", {"Type", "Code", "Description"}, {"Plant Distribution", "R", "Rows"});
        insert("CodeLookup", {"Type", "Code", "Description"},
               {"Fertilizer Materials", "FE005", "Urea"});
    }

    // The fixture under its own name in `folder`.
    QString copy(const QString &fixture, const QString &folder)
    {
        QDir().mkpath(folder);
        const QString to = QDir(folder).filePath(QFileInfo(fixture).fileName());
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(testsupport::sourcePath(fixture), to)) << fixture.toStdString();
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }

    // The experiment builder: the session reads the file into its tables and renders them.
    QByteArray builderWrites(const QString &fixture)
    {
        const QString app = suite.driveRoot() + QStringLiteral("/app");
        QDir().mkpath(app);
        platform::db::Connection conn;
        EXPECT_TRUE(exptables::CreateDataBaseX(conn, app + "/OSTRELTEMP2.db").ok);
        ostrel::lookups::ReferenceLookups lookups(conn.database(), suite.path(), suite.driveRoot());
        EXPECT_FALSE(lookups.Fill_All_Lookups().endProgram);
        EXPECT_TRUE(exptables::DeleteRelations(conn.database()).ok);
        exptables::ExperimentSession session(conn.database(),
                                             suite.path() + QStringLiteral("/Tools/Ostrel"));
        const QString path = copy(fixture, suite.path() + QStringLiteral("/builder"));
        platform::CollectingSink sink;
        if (!session.read(path, sink))
            return failure("read failed");
        const exptables::WriteResult w = session.render(path);
        return w.status ? w.contents : failure("write failed");
    }

    // The quick experiment: Open (first treatment, defaults), the details window's load, and
    // the writer's bytes.
    QByteArray quickWrites(const QString &fixture)
    {
        const QString path = copy(fixture, suite.file(QStringLiteral("Halvo")));
        const halvo::reader::CommandResult r = halvo::reader::OpenExperiment(
            db(), state, suite.file(QStringLiteral("Tools/Halvo")), suite.path(), path);
        if (!r.ok())
            return failure(r.outcome == halvo::reader::CommandResult::Outcome::NoTreatments
                               ? "no treatments"
                               : "read failed");
        halvo::details::ExperimentDetails details(db(), state);
        details.load();
        if (state.bothBoxesFilled())
            for (const QVariantList &layer :
                 {QVariantList{15.0, .07, .18, 1.5}, QVariantList{30.0, .07, .18, 1.52},
                  QVariantList{60.0, .08, .19, 1.55}, QVariantList{120.0, .08, .18, 1.58}})
                insert("SoilData", {"SLB", "SLLL", "SDUL", "SBDM"}, layer);
        const halvo::writer::WriteResult w =
            halvo::writer::WriteFileX(db(), state, path, halvo::writer::WriteMode::Preview);
        return w.ok() ? w.bytes : failure("write failed");
    }
};

TEST_F(GoldenCorpus, EachProgramWritesEveryExperimentFileAsBefore)
{
    for (const char *fixture : kCorpus) {
        SCOPED_TRACE(fixture);
        const QString name = QString::fromLatin1(fixture);
        compareWithGolden(name, "builder", builderWrites(name));
        compareWithGolden(name, "quick", quickWrites(name));
    }
}

} // namespace
