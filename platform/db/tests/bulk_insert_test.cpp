// The bulk inserter stores each row with exactly the values bound for it: a column bound in one
// row and not in the next is Null there, whether the row bound few of the columns or most, and
// whether the rows go one by one or several to a statement (a full batch and a last part one).
#include "platform/db/bulk_insert.h"
#include "platform/db/tests/db_fixture.h"

using namespace platform::db;

TEST_F(DbTest, BulkInserterRowsHoldOnlyTheirOwnValues)
{
    for (const int rowsPerStatement : {1, 3}) {
        SCOPED_TRACE(rowsPerStatement);
        ASSERT_FALSE(dbtest::execBound(db, "DROP TABLE IF EXISTS t"));
        ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE t (a, b, c, d, e, f, g, h, i, j)"));
        const QStringList columns{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
        {
            BulkInserter insert(db, "t", columns, rowsPerStatement);
            ASSERT_TRUE(insert.status().ok) << insert.status().message.toStdString();
            // Few values, then other few values.
            insert.bindDouble(0, 1.5);
            insert.bindText(5, QStringLiteral("five"));
            ASSERT_TRUE(insert.insertRow());
            insert.bindInt(1, 2);
            ASSERT_TRUE(insert.insertRow());
            // Every column, then one.
            for (int c = 0; c < 10; ++c)
                insert.bindText(c, std::string_view("x"));
            ASSERT_TRUE(insert.insertRow());
            insert.bindDouble(9, 8.0);
            ASSERT_TRUE(insert.insertRow());
            ASSERT_TRUE(insert.finish().ok);
        }
        QStringList fields;
        for (const QString &c : columns)
            fields << "coalesce(" + c + ",'-')";
        std::vector<std::string> rows;
        for (const QVariant &v :
             dbtest::firstColumn(db, "SELECT " + fields.join("||") + " FROM t ORDER BY rowid"))
            rows.push_back(v.toString().toStdString());
        EXPECT_EQ(rows, std::vector<std::string>(
                            {"1.5----five----", "-2--------", "xxxxxxxxxx", "---------8.0"}));
    }
}

// Rows several to a statement: a refused row, in a full batch or in the last part one, leaves
// the table as it was and finish() says why; texts of a batch keep their own bytes.
TEST_F(DbTest, BulkInserterBatchesAreAllOrNothing)
{
    for (const int refused : {1, 4, -1}) {
        SCOPED_TRACE(refused);
        ASSERT_FALSE(dbtest::execBound(db, "DROP TABLE IF EXISTS t"));
        ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE t (a TEXT, b INTEGER CHECK (b >= 0))"));
        ASSERT_FALSE(dbtest::execBound(db, "INSERT INTO t VALUES ('before', 0)"));
        {
            BulkInserter insert(db, "t", {"a", "b"}, 2);
            for (int r = 0; r < 5; ++r) {
                insert.bindText(0,
                                r % 2 ? QString::fromUtf8("caf\xc3\xa9") : QStringLiteral("row"));
                insert.bindInt(1, r == refused ? -1 : r);
                insert.insertRow();
            }
            EXPECT_EQ(insert.finish().ok, refused < 0);
        }
        std::vector<std::string> rows;
        for (const QVariant &v : dbtest::firstColumn(db, "SELECT a || b FROM t ORDER BY rowid"))
            rows.push_back(v.toString().toStdString());
        if (refused < 0)
            EXPECT_EQ(rows, std::vector<std::string>({"before0", "row0",
                                                      "caf\xc3\xa9"
                                                      "1",
                                                      "row2",
                                                      "caf\xc3\xa9"
                                                      "3",
                                                      "row4"}));
        else
            EXPECT_EQ(rows, std::vector<std::string>({"before0"}));
    }
}

// A text is stored as its UTF-8 bytes, whether it is ASCII or turns to other letters part way:
// the bytes below are written out by hand (e-acute C3 A9, the euro sign E2 82 AC, a face beyond
// the first plane F0 9F 98 80), and a null or empty text is an empty text, never Null.
TEST_F(DbTest, BulkInserterStoresTextsAsTheirUtf8Bytes)
{
    for (const int rowsPerStatement : {1, 3}) {
        SCOPED_TRACE(rowsPerStatement);
        ASSERT_FALSE(dbtest::execBound(db, "DROP TABLE IF EXISTS t"));
        ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE t (a)"));
        const QString texts[] = {QStringLiteral("LAID"),
                                 QString::fromUtf8("caf\xc3\xa9"),
                                 QString::fromUtf8("ab\xe2\x82\xac"
                                                   "cd"),
                                 QString::fromUtf8("\xf0\x9f\x98\x80"),
                                 QString(),
                                 QString(QLatin1String("")),
                                 QString(QStringLiteral("a\0b").constData(), 3),
                                 QStringLiteral("LAID")};
        {
            BulkInserter insert(db, "t", {"a"}, rowsPerStatement);
            for (const QString &text : texts) {
                insert.bindText(0, text);
                ASSERT_TRUE(insert.insertRow());
            }
            ASSERT_TRUE(insert.finish().ok);
        }
        QStringList stored;
        for (const QVariant &v :
             dbtest::firstColumn(db, "SELECT typeof(a) || ' ' || hex(a) FROM t ORDER BY rowid"))
            stored << v.toString();
        EXPECT_EQ(stored,
                  (QStringList{"text 4C414944", "text 636166C3A9", "text 6162E282AC6364",
                               "text F09F9880", "text ", "text ", "text 610062", "text 4C414944"}));
    }
}

// Batched rows of tables up to as wide as the engine allows (the batch table reads 999 columns;
// wider ones go row by row): every value reaches its own column, a whole number bound as a
// double included.
TEST_F(DbTest, BulkInserterBatchesFillTablesOfEveryWidth)
{
    for (const int width : {999, 1000, 2000}) {
        SCOPED_TRACE(width);
        QStringList columns, declared;
        for (int c = 0; c < width; ++c) {
            columns << QStringLiteral("v%1").arg(c);
            declared << QStringLiteral("v%1 REAL").arg(c);
        }
        ASSERT_FALSE(dbtest::execBound(db, "DROP TABLE IF EXISTS w"));
        ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE w (" + declared.join(", ") + ")"));
        {
            BulkInserter insert(db, "w", columns, 4);
            ASSERT_TRUE(insert.status().ok) << insert.status().message.toStdString();
            for (int r = 0; r < 5; ++r) {
                insert.bindInt(0, r);
                insert.bindDouble(width - 1, r + 0.5);
                insert.bindDouble(width / 2, 7.0);
                ASSERT_TRUE(insert.insertRow());
            }
            ASSERT_TRUE(insert.finish().ok);
        }
        const QString sums = QStringLiteral("SELECT count(*) || ' ' || sum(v0) || ' ' || sum(v%1) "
                                            "|| ' ' || sum(v%2) || ' ' || count(v1) FROM w")
                                 .arg(width - 1)
                                 .arg(width / 2);
        // 0+1+2+3+4 = 10; 0.5+1.5+2.5+3.5+4.5 = 12.5; 5 x 7 = 35; v1 never bound.
        EXPECT_EQ(dbtest::firstColumn(db, sums).value(0).toString(),
                  QStringLiteral("5 10.0 12.5 35.0 0"));
    }
}
