// The varied experiment over a fixture with chemicals, tillage, two planting levels used by
// different treatments and observed A and T files: every factor, read back by the experiment
// builder's reader; the refusals leave everything as it was.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/experiment_session.h"
#include "platform/db/database.h"
#include "platform/notice.h"
#include "platform/text_io.h"
#include "sensitivity_analysis/core/varied_experiment.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace castiv;

namespace
{

// A file that cannot be opened gives an empty array, the same as an empty file, so the tests ask
// QFile::exists where presence itself matters.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A temporary tree with three sibling folders, removed together with the struct. The data folder
// holds the experiment and its observed files, the genotype folder one cultivar file, and the work
// folder starts empty, so whatever turns up there was written by the code under test.
struct Folders {
    QTemporaryDir dir;
    QString data, work, genotype;
    Folders()
    {
        data = dir.filePath(QStringLiteral("Maize"));
        work = dir.filePath(QStringLiteral("SensWork"));
        genotype = dir.filePath(QStringLiteral("Genotype"));
        // The folders come first because QFile::copy does not create the folder it copies into.
        for (const QString &f : {data, work, genotype})
            QDir().mkpath(f);
        for (const char *name : {"FACT2601.MZX", "FACT2601.MZA", "FACT2601.MZT"})
            QFile::copy(QStringLiteral(CASTIV_TEST_DATA "/") + QLatin1String(name),
                        QDir(data).filePath(QLatin1String(name)));
        QFile::copy(QStringLiteral(KAVEL_SOURCE_DIR "/demo/Genotype/MZKAV045.CUL"),
                    QDir(genotype).filePath(QStringLiteral("MZKAV045.CUL")));
    }
    // Fills a request that is valid for every factor the tests use, so a test changes only the
    // field it is about. The default treatments 1 and 3 leave out 2, which makes new numbers
    // differ from source numbers, and they use different planting levels.
    VariedRequest request(VariedFactor factor, const QStringList &levels,
                          std::vector<int> treatments = {1, 3}) const
    {
        VariedRequest r;
        r.dataFolder = data;
        // The target keeps the source's file name and differs only in its folder.
        r.targetPath = QDir(work).filePath(QStringLiteral("FACT2601.MZX"));
        r.factor = factor;
        r.levels = levels;
        // The treatments all name the same experiment file; a list that mixes files is one of the
        // refusals tested below.
        for (int t : treatments)
            r.treatments.push_back({t, QString(), QStringLiteral("FACT2601.MZX")});
        r.cropCode = QStringLiteral("MZ");
        r.builderFolder = QStringLiteral(KAVEL_SOURCE_DIR "/demo/Tools/Ostrel");
        r.copyObservedData = true;
        r.cultivarFile = QDir(genotype).filePath(QStringLiteral("MZKAV045.CUL"));
        r.coefficient = QStringLiteral("TTAN");
        r.templateId = QStringLiteral("KV0001");
        return r;
    }
};

// The varied file as the experiment builder reads it.
struct ReadBack {
    // Members are destroyed in reverse order, so the connection goes before the folder that holds
    // its database file.
    QTemporaryDir dir;
    platform::db::Connection connection;
    platform::Status status;
    // Status carries the failure of either step, creating the database or reading the file.
    // Callers assert it before they trust rows(), because after an early return nothing has been
    // read into the tables.
    explicit ReadBack(const QString &path)
    {
        status = exptables::CreateDataBaseX(connection, dir.filePath("OSTRELTEMP2.db"));
        if (!status)
            return;
        // The session lives only as long as the constructor, while the connection stays a member,
        // so rows() can query the tables afterwards.
        exptables::ExperimentSession session(connection.database(),
                                             QStringLiteral(KAVEL_SOURCE_DIR "/demo/Tools/Ostrel"));
        platform::CollectingSink sink;
        status = session.read(path, sink);
    }
    // One text per row: the columns joined by "|".
    QStringList rows(const QString &sql) const
    {
        QStringList out;
        QSqlQuery q(connection.database());
        // A failing query comes back as one row that quotes the SQL. The comparison with the
        // expected rows then fails with the query in view, where an empty list would only look
        // like missing data.
        if (!q.exec(sql))
            return {QStringLiteral("error: ") + sql};
        while (q.next()) {
            QStringList cells;
            // A NULL column turns into empty text between the bars. Queries that need a 0 there
            // use IFNULL.
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace

TEST(VariedExperiment, EveryFactorReadsBack)
{
    Folders f;
    const ReadBack source(QDir(f.data).filePath(QStringLiteral("FACT2601.MZX")));
    ASSERT_TRUE(source.status.ok) << source.status.describe().toStdString();
    const QString kept =
        QStringLiteral("SELECT * FROM Chemicals UNION ALL SELECT 'T' FROM Tillage");

    // Two levels over treatments 1 and 3 give four new treatments: source 1 with level 1, source 1
    // with level 2, source 3 with level 1, source 3 with level 2. Where both sources share the
    // level rows the pointers run 1, 2, 1, 2; where each source planting level gets its own copies
    // they run 1, 2, 3, 4.
    const struct {
        VariedFactor factor;
        QStringList levels;
        // Besides the varied column, most queries also select columns that must come over
        // unchanged from the template row, such as plants 7 and 8 for the two planting levels.
        QString levelQuery;    // the factor's table after the write
        QStringList levelRows; // expected
        QString pointer;       // the treatment column of the factor
        QStringList pointers;  // for new treatments 1-4
    } cases[] = {
        {VariedFactor::Cultivar,
         {QStringLiteral("KV0002 Demo early 300  "), QStringLiteral("KV0003 Demo late 700   ")},
         QStringLiteral("SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars ORDER BY LNCU"),
         {"1|MZ|KV0002|Demo early 300", "2|MZ|KV0003|Demo late 700"},
         QStringLiteral("LNCU"),
         {"1", "2", "1", "2"}},
        {VariedFactor::Coefficient,
         {QStringLiteral("800.00 [TTAN]     "), QStringLiteral("900.00 [TTAN]     ")},
         QStringLiteral("SELECT LNCU, VARNO FROM Cultivars ORDER BY LNCU"),
         {"1|IB1000", "2|IB1001"},
         QStringLiteral("LNCU"),
         {"1", "2", "1", "2"}},
        {VariedFactor::Soil,
         {QStringLiteral("DEMO260002 (Sandy loam  )"), QStringLiteral("DEMO260003 (Clay        )")},
         QStringLiteral("SELECT LNFLD, TRIM(SLNO), TRIM(WSTA) FROM Fields ORDER BY LNFLD"),
         {"1|DEMO260002|DEMO", "2|DEMO260003|DEMO"},
         QStringLiteral("LNFLD"),
         {"1", "2", "1", "2"}},
        {VariedFactor::WeatherStation,
         {QStringLiteral("DEMO (DEMO2601.WTH)"), QStringLiteral("OTHR (OTHR2601.WTH)")},
         QStringLiteral("SELECT LNFLD, TRIM(SLNO), TRIM(WSTA) FROM Fields ORDER BY LNFLD"),
         {"1|DEMO260001|DEMO2601", "2|DEMO260001|OTHR2601"},
         QStringLiteral("LNFLD"),
         {"1", "2", "1", "2"}},
        // Planting factors: one block of levels per source planting level (1 and 2), each a
        // copy of its own template.
        {VariedFactor::PlantingDate,
         {QStringLiteral("26121 [Planting Date]    "), QStringLiteral("26131 [Planting Date]    ")},
         QStringLiteral("SELECT LNPLT, YRPLT, PLANTS, ROWSPC FROM Planting ORDER BY LNPLT"),
         {"1|26121|7|75", "2|26131|7|75", "3|26121|8|60", "4|26131|8|60"},
         QStringLiteral("LNPLT"),
         {"1", "2", "3", "4"}},
        {VariedFactor::PlantPopulation,
         {QStringLiteral("  5.00 [Plant Population]"), QStringLiteral("  9.50 [Plant Population]")},
         QStringLiteral("SELECT LNPLT, YRPLT, PLANTS, PLTPOP FROM Planting ORDER BY LNPLT"),
         {"1|26120|5|5", "2|26120|9.5|9.5", "3|26140|5|5", "4|26140|9.5|9.5"},
         QStringLiteral("LNPLT"),
         {"1", "2", "3", "4"}},
        {VariedFactor::RowSpacing,
         {QStringLiteral(" 50 cm [Row Spacing]     "), QStringLiteral(" 90 cm [Row Spacing]     ")},
         QStringLiteral("SELECT LNPLT, ROWSPC, SDEPTH FROM Planting ORDER BY LNPLT"),
         {"1|50|5", "2|90|5", "3|50|4", "4|90|4"},
         QStringLiteral("LNPLT"),
         {"1", "2", "3", "4"}},
        {VariedFactor::PlantingDepth,
         {QStringLiteral(" 3.5 cm [Planting Depth]     "),
          QStringLiteral(" 7.0 cm [Planting Depth]     ")},
         QStringLiteral("SELECT LNPLT, ROWSPC, SDEPTH FROM Planting ORDER BY LNPLT"),
         {"1|75|3.5", "2|75|7", "3|60|3.5", "4|60|7"},
         QStringLiteral("LNPLT"),
         {"1", "2", "3", "4"}},
    };
    for (const auto &c : cases) {
        // All factors run through the same lines, so the trace adds the factor's number to a
        // failure message.
        SCOPED_TRACE(static_cast<int>(c.factor));
        // Each pass writes to the same target path, so a later factor also proves that an earlier
        // varied file is replaced.
        const VariedRequest r = f.request(c.factor, c.levels);
        const VariedResult result = writeVariedExperiment(r);
        ASSERT_TRUE(result.status.ok) << result.status.describe().toStdString();
        // The entry at index k - 1 is the source of new treatment k: new 1 and 2 come from
        // treatment 1, new 3 and 4 from treatment 3.
        EXPECT_EQ(result.sourceOfNew, (std::vector<int>{1, 1, 3, 3}));
        const ReadBack back(r.targetPath);
        ASSERT_TRUE(back.status.ok) << back.status.describe().toStdString();
        EXPECT_EQ(back.rows(c.levelQuery), c.levelRows);
        EXPECT_EQ(
            back.rows(QStringLiteral("SELECT %1 FROM Treatments ORDER BY TRTNO").arg(c.pointer)),
            c.pointers);
        // Titles name the source treatment and the level; other level columns are the
        // source's (chemicals 1 and 1, tillage 0 and 1).
        const QStringList titles = back.rows(QStringLiteral(
            "SELECT TITLET, IFNULL(LNCHE, 0), IFNULL(LNTIL, 0), IFNULL(LNIR, 0) FROM Treatments "
            "ORDER BY TRTNO"));
        // An assertion, because the checks below index up to titles[3].
        ASSERT_EQ(titles.size(), 4);
        // A title is cut to 25 characters and read back without trailing blanks. "[1] " plus "
        // 5.00 [Plant Population]" has 29 and becomes "[1]   5.00 [Plant Populat"; "[1] " plus
        // "800.00 [TTAN]     " has 22 and loses only its five blanks.
        QString first = (QStringLiteral("[1] ") + c.levels[0]).left(25);
        while (first.endsWith(QLatin1Char(' ')))
            first.chop(1);
        EXPECT_EQ(titles[0], first + QStringLiteral("|1|0|0"));
        // Ten characters are enough to tell the second level from the first, and they stay clear
        // of the cut at 25.
        EXPECT_TRUE(titles[3].startsWith(QStringLiteral("[3] ") + c.levels[1].left(10)));
        EXPECT_TRUE(titles[3].endsWith(QLatin1String("|1|1|0")));
        // Chemicals and tillage are kept.
        EXPECT_EQ(back.rows(kept), source.rows(kept));
        // Observed copies: new treatments 1, 2 carry treatment 1's rows; 3, 4 treatment 3's.
        std::vector<std::string> a;
        // Index 5 is the sixth line, the first data row. Only the treatment number at the front
        // differs between two copies of a source row, and the rows of treatments that were not
        // chosen are absent.
        ASSERT_TRUE(platform::readTextLines(QDir(f.work).filePath("FACT2601.MZA"), a).ok);
        EXPECT_EQ(a[5], "     1 26197 26243  3150  7900   2.4   .40");
        EXPECT_EQ(a[6], "     2 26197 26243  3150  7900   2.4   .40");
        EXPECT_EQ(a[7], "     3 26197 26243  4100  9600   3.0   .43");
        EXPECT_EQ(a[8], "     4 26197 26243  4100  9600   3.0   .43");
    }
    // The coefficient wrote the temporary cultivar file: header part and two lines.
    std::vector<std::string> cul;
    // The soil, weather and planting cases ran after the coefficient case, so the file must also
    // have survived their writes.
    ASSERT_TRUE(platform::readTextLines(QDir(f.work).filePath("MZKAV045.CUL"), cul).ok);
    // The size is unsigned, so with fewer than two lines the index below would wrap around.
    ASSERT_GE(cul.size(), size_t(2));
    EXPECT_EQ(cul[cul.size() - 2].substr(0, 6), "IB1000");
    // TTAN stands in six columns from offset 36. The last line belongs to the second level, hence
    // 900.00.
    EXPECT_EQ(cul.back().substr(36, 6), "900.00");
}

TEST(VariedExperiment, RefusalsWriteNothing)
{
    Folders f;
    const QString source = QDir(f.data).filePath(QStringLiteral("FACT2601.MZX"));
    const QByteArray before = bytes(source);
    const QStringList levels = {QStringLiteral("800.00 [TTAN]     ")};

    // The second experiment is not copied into the data folder, so the expected message has to
    // rest on the names in the request.
    VariedRequest several = f.request(VariedFactor::Coefficient, levels);
    several.treatments.push_back({2, QString(), QStringLiteral("DEMO2601.MZX")});
    VariedRequest onSource = f.request(VariedFactor::Coefficient, levels);
    onSource.targetPath = source;
    // A coefficient run writes its cultivar file beside the target under the original name. With
    // the target in the genotype folder that would overwrite MZKAV045.CUL itself.
    VariedRequest inGenotype = f.request(VariedFactor::Coefficient, levels);
    inGenotype.targetPath = QDir(f.genotype).filePath(QStringLiteral("FACT2601.MZX"));
    QStringList many;
    // 500 levels for two treatments make 1000 new treatments, one more than the limit.
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("  7.00 [Plant Population]");
    VariedRequest tooMany = f.request(VariedFactor::PlantPopulation, many);
    // One level and a single treatment number that the experiment does not contain, so no other
    // rule is broken.
    VariedRequest missing = f.request(VariedFactor::PlantPopulation, {many.first()}, {9});

    const struct {
        const char *what;
        VariedRequest request;
        const char *message;
    } cases[] = {
        {"several experiments", several, "several experiments"},
        {"target is source", onSource, "would replace its source"},
        {"genotype folder's file", inGenotype, "cultivar file of the genotype folder"},
        {"over 999 treatments", tooMany, "more than 999"},
        {"unknown treatment", missing, "Treatment 9 is not in the experiment"},
    };
    for (const auto &c : cases) {
        const VariedResult r = writeVariedExperiment(c.request);
        EXPECT_FALSE(r.status.ok) << c.what;
        EXPECT_TRUE(r.status.message.contains(QLatin1String(c.message)))
            << c.what << ": " << r.status.message.toStdString();
        // The source is compared after each case, including the one whose target is the source
        // itself.
        EXPECT_EQ(bytes(source), before) << c.what;
        EXPECT_FALSE(QFile::exists(QDir(f.work).filePath(QStringLiteral("FACT2601.MZX"))))
            << c.what;
        EXPECT_FALSE(QFile::exists(QDir(f.work).filePath(QStringLiteral("FACT2601.MZA"))))
            << c.what;
    }
    // The loop looks only into the work folder; the case aimed at the genotype folder needs its
    // own check.
    EXPECT_FALSE(QFile::exists(QDir(f.genotype).filePath(QStringLiteral("FACT2601.MZX"))));

    // A bad treatment number in the A file is named with its file and line, and stops the
    // writing before the varied file is written.
    const QString aFile = QDir(f.data).filePath(QStringLiteral("FACT2601.MZA"));
    QByteArray a = bytes(aFile);
    // Both texts are 12 characters long, so the columns of the row stay in place and only the
    // treatment field becomes unreadable.
    a.replace("     3 26197", "    x3 26197");
    {
        // The block closes the file, so the changed bytes are on disk before the experiment writer
        // reads them.
        QFile out(aFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(a);
    }
    const VariedResult badA =
        writeVariedExperiment(f.request(VariedFactor::PlantPopulation, {many.first()}));
    EXPECT_FALSE(badA.status.ok);
    EXPECT_TRUE(badA.status.file.endsWith(QLatin1String("FACT2601.MZA")));
    // Lines are counted from 1; treatment 3's row is the eighth line of the A file.
    EXPECT_EQ(badA.status.line, 8);
    EXPECT_FALSE(QFile::exists(QDir(f.work).filePath(QStringLiteral("FACT2601.MZX"))));
    // After all refusals the cultivar file must still match the demo's copy byte for byte.
    EXPECT_EQ(bytes(QDir(f.genotype).filePath(QStringLiteral("MZKAV045.CUL"))),
              bytes(QStringLiteral(KAVEL_SOURCE_DIR "/demo/Genotype/MZKAV045.CUL")));
}
