// The bulk reader gives every value as Qt's own query gives it, whatever the engine stored:
// integers, reals, texts (numeric or not, non-ASCII), blanks and Nulls.
#include "platform/db/bulk_read.h"
#include "platform/db/tests/db_fixture.h"

#include <cmath>

using namespace platform::db;

TEST_F(DbTest, BulkReaderReadsValuesAsQtQueriesDo)
{
    // A column with no declared type converts nothing, so each value keeps the kind it was bound
    // with: the text "12.5" stays a text and 3.0 stays a real.
    ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE t (v)"));
    // The list aims at the conversions: 5000000000 does not fit a 32-bit int, 1e300 is far outside
    // it, and " 7 " and "1,5" test how spaces and a comma are read as numbers.
    const QVariantList values = {QVariant(qlonglong(42)),
                                 QVariant(qlonglong(-7)),
                                 QVariant(qlonglong(5000000000)),
                                 QVariant(2.5),
                                 QVariant(-0.125),
                                 QVariant(1e300),
                                 QVariant(3.0),
                                 QVariant(QStringLiteral("12.5")),
                                 QVariant(QStringLiteral(" 7 ")),
                                 QVariant(QStringLiteral("1,5")),
                                 QVariant(QStringLiteral("abc")),
                                 QVariant(QStringLiteral("Ölé 1999-01-02")),
                                 QVariant(QString("")),
                                 QVariant()};
    for (const QVariant &v : values)
        ASSERT_FALSE(dbtest::execBound(db, "INSERT INTO t (v) VALUES (?)", {v}));

    // Both cursors run the same ordered query and advance together, so each row is compared with
    // itself. Qt's answer is the expected one, with no values written out by hand.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT v FROM t ORDER BY rowid"));
    BulkReader r(db, "SELECT v FROM t ORDER BY rowid");
    ASSERT_TRUE(r.status().ok) << r.status().message.toStdString();
    int rows = 0;
    while (q.next()) {
        ASSERT_TRUE(r.next()) << "row " << rows;
        const std::string row = q.value(0).toString().toStdString();
        EXPECT_EQ(r.isNull(0), q.isNull(0)) << row;
        EXPECT_EQ(r.toInt(0), q.value(0).toInt()) << row;
        EXPECT_EQ(r.toString(0), q.value(0).toString()) << row;
        const double want = q.value(0).toDouble();
        // NaN is not equal even to itself, so two NaN results need a test of their own.
        EXPECT_TRUE(r.toDouble(0) == want || (std::isnan(want) && std::isnan(r.toDouble(0))))
            << row << ": " << r.toDouble(0) << " against " << want;
        ++rows;
    }
    EXPECT_EQ(rows, values.size());
    // The reader must end where Qt's query ended, and reaching the end must not count as an error.
    EXPECT_FALSE(r.next());
    EXPECT_TRUE(r.status().ok);

    // A failed query shows in status() straight after construction, and next() then gives no row
    // instead of failing in some other way.
    BulkReader bad(db, "SELECT v FROM missing");
    EXPECT_FALSE(bad.status().ok);
    EXPECT_TRUE(bad.status().message.contains("missing")) << bad.status().message.toStdString();
    EXPECT_FALSE(bad.next());
}
