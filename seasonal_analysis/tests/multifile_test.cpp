// The multi-file analysis table and its workbook export. The workbooks written here are also
// opened by check_workbook.py (openpyxl), which runs this program's Workbook cases with
// LOMEDA_WORKBOOK_OUT set to a folder of its own.
#include "seasonal_analysis/core/multifile/multifile.h"
#include "seasonal_analysis/core/multifile/workbook_export.h"
#include "seasonal_analysis/tests/test_data.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lomeda;
using namespace lomeda::multifile;

using lomedatest::codes;
using lomedatest::DataDir;

namespace
{

// Grain 150 $/t and the demo's fixed costs.
stats::PriceTable fixedPriceTable(const summary::SeasonalDataSet &data)
{
    stats::Prices p;
    p.code.fill(-1);
    // Index 1 is skipped, so its code stays -1 from the fill, while each listed index gets code 0
    // with its value as first parameter and zeros for the other two.
    const std::pair<int, double> fixed[] = {{0, 150}, {2, 300}, {3, 1.2}, {4, 10},
                                            {5, 0.5}, {6, 8},   {7, 0.9}};
    for (const auto &[c, v] : fixed) {
        p.code[size_t(c)] = 0;
        p.par[size_t(c)] = {v, 0, 0};
    }
    return stats::PriceTable(size_t(data.treatmentCount()), p);
}

// A copy of the two-treatment fixture with its first yield replaced.
QString fixtureCopy(const QTemporaryDir &dir, const QString &name, const char *firstYield)
{
    QFile in(lomedatest::TwoTreatments);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // The search text has two spaces and must match the fixture byte for byte; without a match the
    // copy is simply the fixture unchanged. Passing "5000" also gives an identical copy, and a
    // four-digit value keeps the columns after it in place.
    bytes.replace("120  5000", QByteArray("120  ") + firstYield);
    const QString path = dir.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Leaving the function destroys the QFile objects, which flushes and closes the copy, so the
    // caller can read it by path straight away.
    return path;
}

// Stands in for the user interface: it keeps the messages in order and can ask for a stop at a
// chosen point.
struct Recorder : platform::Feedback {
    QStringList messages;
    int cancelAfter = -1;
    void progress(int) override {}
    void message(const QString &m) override { messages << m; }
    // With cancelAfter at -1 this is never true. Otherwise it turns true once more than that many
    // messages have come in: 0 stops at the first message, 1 at the second.
    bool isCancelled() const override { return cancelAfter >= 0 && messages.size() > cancelAfter; }
};

// A fresh database in its own folder. The order of the members matters: connection is declared
// after dir, so it is destroyed first and the database is let go before the folder is removed.
struct Db {
    QTemporaryDir dir;
    platform::db::Connection connection;
    Db()
    {
        // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(
            connection
                .open(dir.filePath("Lomeda.db"), platform::db::Connection::Mode::CreateIfMissing)
                .ok);
    }
    QSqlDatabase db() const { return connection.database(); }
    int count(const QString &table) const
    {
        QSqlQuery q(db());
        // A failed query gives -1, so a missing table can be told from an empty one, which gives
        // 0.
        if (!q.exec("SELECT COUNT(*) FROM " + platform::db::quoteIdentifier(table)) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
};

} // namespace

TEST(MultiFile, ThreeFilesSecondUntickedAndFailedRead)
{
    QTemporaryDir dir;
    const std::vector<FileEntry> files{{fixtureCopy(dir, "A.OSU", "5000"), true},
                                       {fixtureCopy(dir, "B.OSU", "5000"), false},
                                       {fixtureCopy(dir, "C.OSU", "5500"), true}};
    Hooks hooks;
    hooks.prices = fixedPriceTable;
    int strategies = 0;
    hooks.strategy = [&](const summary::SeasonalDataSet &, const economics::Strategy &) {
        ++strategies;
    };
    Recorder progress;
    // The padded " IRCM " must come out trimmed in the field name, and ZZZZZZ asks for a code that
    // no file holds.
    const RunResult run = analyse(files, {"HWAH", " IRCM ", "ZZZZZZ"}, codes(), hooks, &progress);
    // The unticked B still takes its turn in the messages. Counting starts at 0 and ends at the
    // last index, so three files run from "0 of 2" to "2 of 2".
    EXPECT_EQ(progress.messages, (QStringList{"A.OSU 0 of 2", "B.OSU 1 of 2", "C.OSU 2 of 2"}));
    EXPECT_EQ(strategies, 2);
    ASSERT_EQ(run.records.size(), 2u);
    // Three codes times two treatments. The treatment varies fastest, so index 3 is the second
    // code's second treatment, and indexes 4 and 5 belong to ZZZZZZ.
    ASSERT_EQ(run.fields.size(), 6u);
    EXPECT_EQ(run.fields[0].name(), "V_1_HWAH");
    EXPECT_EQ(run.fields[3].name(), "V_2_IRCM");
    // Means as the reports print them: 5640 and 8380; C's first yield is 500 higher.
    EXPECT_DOUBLE_EQ(*run.records[0].values[0], 5640);
    EXPECT_DOUBLE_EQ(*run.records[0].values[1], 8380);
    // Record 1 is C, as B gets no record. The extra 500 in one of five seasons lifts the mean by
    // 500 / 5 = 100, from 5640 to 5740.
    EXPECT_DOUBLE_EQ(*run.records[1].values[0], 5740);
    EXPECT_DOUBLE_EQ(*run.records[0].values[3], 180);   // (150 + 200 + 120 + 250 + 180) / 5
    EXPECT_FALSE(run.records[0].values[4].has_value()); // a code the file does not have
    EXPECT_EQ(run.records[0].efficient, "Irrigated");

    Db db;
    ASSERT_TRUE(storeTable(db.db(), "TWO.dbf", run).ok);
    // Declared after db, so the query is destroyed before the connection it runs on.
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec("SELECT FileName, Efficient, V_1_HWAH, V_2_HWAH FROM \"TWO.dbf\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "A.OSU");
    EXPECT_EQ(q.value(1).toString(), "Irrigated");
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 5640);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "C.OSU");
    EXPECT_FALSE(q.next());

    // A file that does not read gets its name only; the run goes on.
    QFile bad(dir.filePath("BAD.OSU"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("*SUMMARY : BAD00001MZ\r\n@RP TN ROC CR TNAM  HWAH\r\n");
    // Closed before the run, so the header-only file is on disk when analyse opens it.
    bad.close();
    QStringList failures;
    hooks.readFailed = [&](const QString &m) { failures << m; };
    const RunResult mixed = analyse({{bad.fileName(), true}, files[0]}, {"HWAH"}, codes(), hooks);
    ASSERT_EQ(mixed.records.size(), 2u);
    EXPECT_FALSE(mixed.records[0].read);
    EXPECT_EQ(mixed.records[0].fileName, "BAD.OSU");
    // One code times two treatments: the unreadable file comes first, yet its record is as wide as
    // the one for A, with empty values.
    EXPECT_EQ(mixed.records[0].values.size(), 2u);
    EXPECT_FALSE(mixed.records[0].values[0].has_value());
    EXPECT_EQ(failures.size(), 1);
    // Storing under a name already in use replaces the table: the rows for A and C give way to
    // those for BAD and A.
    ASSERT_TRUE(storeTable(db.db(), "TWO.dbf", mixed).ok);
    ASSERT_TRUE(q.exec("SELECT WSTA, Efficient FROM \"TWO.dbf\" WHERE FileName = 'BAD.OSU'"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_TRUE(q.value(1).isNull());

    // Cancel after the first file: no records, and the caller keeps the old table.
    Recorder cancelling;
    cancelling.cancelAfter = 1;
    // The message for B is the second one and trips the cancel. A's finished work is dropped too,
    // so a cancelled run never hands back part of a table.
    const RunResult cancelled = analyse(files, {"HWAH"}, codes(), hooks, &cancelling);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.records.empty());
    EXPECT_EQ(db.count("TWO.dbf"), 2);
}

TEST(MultiFile, TableNamesAreQuotedAndChecked)
{
    Db db;
    // A table for the hostile name below to aim at: if the quoting let the DROP through,
    // count("x") would give -1 instead of 0.
    ASSERT_TRUE(platform::db::exec(db.db(), "CREATE TABLE x (a)").ok);
    RunResult run;
    run.records.push_back({"F.OSU", true, "ST01", "SOIL", "Best", {}});
    ASSERT_TRUE(storeTable(db.db(), "a\"b; DROP TABLE x", run).ok);
    EXPECT_EQ(db.count("a\"b; DROP TABLE x"), 1);
    EXPECT_EQ(db.count("x"), 0); // still there, still empty
    // In turn: empty, the reserved sqlite_ prefix in lower and upper case, one character over the
    // limit of 64, and a control character.
    for (const QString &bad : {QString(), QString("sqlite_x"), QString("SQLITE_master"),
                               QString(65, QChar('a')), QString("a\tb")}) {
        const platform::Status st = storeTable(db.db(), bad, run);
        EXPECT_FALSE(st.ok) << bad.toStdString();
        EXPECT_EQ(st.message, invalidTableNameText());
    }
    EXPECT_TRUE(validTableName(QString(64, QChar('a'))));
}

TEST(MultiFile, EfficientChoiceAndNames)
{
    economics::Strategy s;
    // Treatment 3 has the highest value but is not efficient, so it must not win. Of the rest, 1
    // and 2 tie at -1500 and beat -2000, and the lower index is taken.
    s.meanMinusGini = {-2000, -1500, -1500, 10};
    s.efficient = {true, true, true, false};
    EXPECT_EQ(mostEfficient(s), 1); // however negative; the first of equals
    s.efficient = {false, false, false, false};
    EXPECT_EQ(mostEfficient(s), -1);

    // The base name is cut to eight characters, the space included; RUN7 is shorter and stays
    // whole.
    EXPECT_EQ(proposedTableName(lomedatest::TwoTreatments), "Two trea.xlsx");
    EXPECT_EQ(proposedTableName("/nowhere/RUN7.OSU"), "RUN7.xlsx");
    EXPECT_EQ(progressText("/x/A.OSU", 0, 3), "A.OSU 0 of 2");
}

// The workbooks: limits, kinds, widths, file names. check_workbook.py reads the same files.
TEST(Workbook, LimitsKindsAndNames)
{
    QTemporaryDir temp;
    // The temporary folder is only the fallback; with the variable set, the workbooks outlive the
    // test.
    const QString out = qEnvironmentVariable("LOMEDA_WORKBOOK_OUT", temp.path());
    Db db;
    ASSERT_TRUE(platform::db::exec(db.db(), "CREATE TABLE \"R.dbf\" (FileName VARCHAR(20), "
                                            "Wide VARCHAR(60), WSTA VARCHAR(8), V_1_HWAH REAL)")
                    .ok);
    // 150 rows, so that a limit of 100 really cuts. Row 1 holds 007, digits in a text column.
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(platform::db::exec(db.db(), "INSERT INTO \"R.dbf\" VALUES (?, ?, ?, ?)",
                                       {i == 1 ? QString("007") : QString("F%1.OSU").arg(i), "wide",
                                        "ST01", 1000.5 + i})
                        .ok);
    std::vector<ExportField> fields = tableFields(db.db(), "R.dbf");
    ASSERT_EQ(fields.size(), 4u);
    // Widths follow the declared column sizes and not the data: Wide holds four letters but gets
    // 60.
    EXPECT_EQ(fields[0].displayWidth, 20);
    EXPECT_EQ(fields[1].displayWidth, 60);
    EXPECT_EQ(fields[3].kind, ExportField::Number);

    const ExportResult hundred = exportTable(db.db(), "R.dbf", fields, 100, out + "/limit100.xlsx");
    ASSERT_TRUE(hundred.status.ok) << hundred.status.message.toStdString();
    EXPECT_EQ(hundred.records, 100);
    // A limit of 0 means no records; it does not stand for "no limit", which is AllRecords.
    EXPECT_EQ(exportTable(db.db(), "R.dbf", fields, 0, out + "/limit0.xlsx").records, 0);
    // Unticking drops a column, not rows, so the count below is still 150.
    fields[1].ticked = false;
    EXPECT_EQ(
        exportTable(db.db(), "R.dbf", fields, *parseLimit(" all "), out + "/ticked.xlsx").records,
        150);

    // Cancel writes nothing.
    Recorder cancel;
    // The stop comes with the first message, so the export has to send one before it finishes for
    // this case to work.
    cancel.cancelAfter = 0;
    const ExportResult cancelled =
        exportTable(db.db(), "R.dbf", fields, AllRecords, out + "/cancelled.xlsx", &cancel);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(QFileInfo::exists(out + "/cancelled.xlsx"));
    EXPECT_TRUE(QDir(out).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());

    EXPECT_EQ(parseLimit("100"), 100);
    EXPECT_EQ(parseLimit("ALL"), AllRecords);
    EXPECT_FALSE(parseLimit("ten").has_value());
    // limit100.xlsx was written earlier in this test, so a 1 is added to the name instead of
    // overwriting it. This check has to stay after that export.
    EXPECT_EQ(QFileInfo(workbookPath(out, "limit100.dbf")).fileName(), "limit1001.xlsx");
    EXPECT_EQ(QFileInfo(workbookPath(out, "NEW.dbf")).fileName(), "NEW.xlsx");
    // Slashes become underscores, so a table name cannot lead out of the chosen folder.
    EXPECT_EQ(QFileInfo(workbookPath(out, "../up/x.dbf")).fileName(), ".._up_x.xlsx");
    EXPECT_EQ(QFileInfo(workbookPath(out, "../up/x.dbf")).absolutePath(), QDir(out).absolutePath());
}

// Treatment 2's grain price is refused (normal with mean 0): the run says so, naming it, and the
// ranking of the other three still picks Late (returns 600-800 $/ha against 400-600 and
// 200-400 at 100 $/t), not Early as when the treatments after a refused one counted as 0.
TEST(MultiFile, ARefusedPriceIsToldAndLeftOutOfTheRanking)
{
    Hooks hooks;
    hooks.prices = [](const summary::SeasonalDataSet &data) {
        stats::PriceTable prices(size_t(data.treatmentCount()));
        // The file itself reads without error; the bad price is only reported later, during
        // analyse, through returnsFailed. The list holds one crop code for each of the four
        // treatments.
        EXPECT_TRUE(economics::readPriceFile(DataDir + "/gran_par1_zero.PRI",
                                             std::vector<QString>(4, "MZ"), prices, false)
                        .status.ok);
        return prices;
    };
    QStringList told;
    hooks.returnsFailed = [&told](const QString &m) { told << m; };
    const RunResult run =
        analyse({{DataDir + "/four_treatments.OSU", true}}, {"HWAH"}, codes(), hooks);
    // Comparing the whole list also checks that the message comes just once and that no other
    // treatment is reported.
    EXPECT_EQ(told, QStringList{"An error occurred in CONVOL.  Normal variate was chosen and "
                                "P1 <= 0.0.\nTreatment 2 Grain at zero has no monetary returns "
                                "and is left out of the results."});
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(run.records[0].efficient, "Late");
}
