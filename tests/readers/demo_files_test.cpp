// Every file of the bundled demo suite opens, in every program core that opens its kind, without
// a word, and Open then Save without an edit gives the very same bytes: the demo is what a user
// sees first, and a warning or a changed file there tells them the suite is broken.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/experiment_session.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/soil/soil_file.h"
#include "formats/weather/daily_weather_file.h"
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/lookups/lookups.h"
#include "quick_experiment/core/reader/reader.h"

#include "platform/db/database.h"
#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The demo's files whose names match, below the temporary suite, by their path in the suite.
QStringList demoFiles(const testsupport::TempSuite &suite, const QString &pattern)
{
    const QRegularExpression name(pattern, QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    QDirIterator it(suite.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (name.match(QFileInfo(path).fileName()).hasMatch())
            found << QDir(suite.path()).relativeFilePath(path);
    }
    found.sort();
    return found;
}

QString joined(const platform::Notices &notices)
{
    QStringList texts;
    for (const platform::Notice &n : notices)
        texts << n.fullText();
    return texts.join(QStringLiteral("\n"));
}

// Experiment files of every kind the builder opens: crop experiments, seasonal and sequence
// experiments. The quick experiment's example (Tools/Halvo/ExampleMaize.MZX) is that program's
// own file, in its own layout and under a name of its own: the quick experiment opens it below.
const char *const kExperimentFiles = R"(^[A-Z0-9]{8}\.[A-Z]{2}X$)";

class DemoFiles : public ::testing::Test
{
protected:
    testsupport::TempSuite suite;
};

TEST_F(DemoFiles, ExperimentFilesOpenInTheBuilderWithoutAWordAndSaveUnchanged)
{
    QDir().mkpath(suite.driveRoot() + "/app");
    platform::db::Connection conn;
    ASSERT_TRUE(exptables::CreateDataBaseX(conn, suite.driveRoot() + "/app/OSTRELTEMP2.db").ok);
    ostrel::lookups::ReferenceLookups lookups(conn.database(), suite.path(), suite.driveRoot());
    ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram);
    ASSERT_TRUE(exptables::DeleteRelations(conn.database()).ok);
    const QStringList files = demoFiles(suite, QString::fromLatin1(kExperimentFiles));
    ASSERT_GE(files.size(), 4) << files.join(' ').toStdString();
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString path = suite.file(file);
        const QByteArray original = bytesOf(path);
        exptables::ExperimentSession session(conn.database(),
                                             suite.file(QStringLiteral("Tools/Ostrel")));
        platform::CollectingSink sink;
        const platform::Status read = session.read(path, sink);
        ASSERT_TRUE(read.ok) << read.describe().toStdString();
        EXPECT_TRUE(sink.notices.isEmpty()) << joined(sink.notices).toStdString();
        ASSERT_TRUE(session.save(path, sink).ok);
        EXPECT_EQ(bytesOf(path).toStdString(), original.toStdString());
        EXPECT_TRUE(sink.notices.isEmpty()) << joined(sink.notices).toStdString();
    }
}

// The quick experiment opens crop experiment files (it cuts them to their first treatment, so
// its save is no copy of a file of several treatments): every demo one opens without a warning.
TEST_F(DemoFiles, CropExperimentFilesOpenInTheQuickExperimentWithoutAWarning)
{
    const QString program = suite.file(QStringLiteral("Tools/Halvo"));
    platform::db::Connection conn;
    ASSERT_TRUE(conn.open(halvo::db::TempDbPath(program),
                          platform::db::Connection::Mode::CreateIfMissing, true));
    ASSERT_TRUE(platform::db::createSchema(conn.database(), halvo::db::schema()));
    platform::CollectingSink lookupNotices;
    halvo::lookups::Context context;
    context.suiteFolder = suite.path();
    context.driveRoot = suite.driveRoot();
    context.sink = &lookupNotices;
    halvo::lookups::Lookups lookups(conn.database(), context);
    ASSERT_TRUE(lookups.fillAll().ok);
    EXPECT_TRUE(lookupNotices.notices.isEmpty()) << joined(lookupNotices.notices).toStdString();
    const QStringList files =
        demoFiles(suite, QStringLiteral(R"(^([A-Z0-9]{8}|ExampleMaize)\.MZX$)"));
    ASSERT_GE(files.size(), 3) << files.join(' ').toStdString();
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        halvo::writer::QuickState state;
        const halvo::reader::CommandResult opened = halvo::reader::OpenExperiment(
            conn.database(), state, program, suite.path(), suite.file(file));
        ASSERT_TRUE(opened.ok()) << opened.status.describe().toStdString();
        // The program says of a file of several treatments that it keeps the first: that is
        // its job, not a fault of the file.
        for (const halvo::reader::Message &m : opened.report.messages) {
            if (!m.text.startsWith(QLatin1String(halvo::reader::text::kThereAre))) {
                EXPECT_NE(m.icon, halvo::reader::Message::Icon::Warning) << m.text.toStdString();
            }
        }
        EXPECT_TRUE(opened.report.droppedLines.isEmpty())
            << opened.report.droppedLines.join('\n').toStdString();
    }
}

TEST_F(DemoFiles, SoilFilesReadWithoutAWordAndWriteUnchanged)
{
    const QStringList files = demoFiles(suite, QStringLiteral(R"(\.SOL$)"));
    ASSERT_GE(files.size(), 2) << files.join(' ').toStdString();
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        soilfile::ReadResult read;
        ASSERT_TRUE(soilfile::readSoilFile(suite.file(file), read).ok);
        EXPECT_TRUE(read.warnings.isEmpty()) << joined(read.warnings).toStdString();
        QByteArray written;
        ASSERT_TRUE(soilfile::writeSoilBytes(read.document, written).ok);
        EXPECT_EQ(written.toStdString(), bytesOf(suite.file(file)).toStdString());
    }
}

// The console programs' strict reading of daily weather, which refuses what the import would
// store as missing.
TEST_F(DemoFiles, DailyWeatherFilesReadStrictlyWithoutAFault)
{
    const QStringList files = demoFiles(suite, QStringLiteral(R"(\.WTH$)"));
    ASSERT_GE(files.size(), 10) << files.join(' ').toStdString();
    weather::DailyReadOptions strict;
    strict.strict = true;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        weather::DailyFileData data;
        const platform::Status read =
            weather::readDailyFile(suite.file(file), "@DATE", data, nullptr, strict);
        EXPECT_TRUE(read.ok) << read.describe().toStdString();
        EXPECT_FALSE(data.days.empty());
    }
}

} // namespace
