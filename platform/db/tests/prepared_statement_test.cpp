// A statement kept on the engine's handle stores, reads and refuses values exactly as a Qt query
// does: a reader that moves to it gives the same rows and the same messages.
#include "platform/db/prepared_statement.h"
#include "platform/db/tests/db_fixture.h"

#include <QDateTime>
#include <QSqlRecord>

using namespace platform::db;

namespace
{

// Every kind of value a program binds, with the blanks, Nulls and non-ASCII text that trip
// conversions.
QVariantList boundValues()
{
    return {QVariant(42),
            QVariant(true),
            QVariant(qlonglong(5000000000)),
            QVariant(uint(4000000000u)),
            QVariant(2.5),
            QVariant(-0.125),
            QVariant(QStringLiteral("12.5")),
            QVariant(QStringLiteral(" 7 ")),
            QVariant(QStringLiteral("Ölé 1999-01-02")),
            QVariant(QString("")),
            QVariant(QString()),
            QVariant(QMetaType::fromType<QString>()),
            QVariant(QMetaType::fromType<double>()),
            QVariant(),
            QVariant(QByteArray("\x01\x02", 2)),
            QVariant(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 7))),
            QVariant(QDate(2001, 2, 3))};
}

} // namespace

TEST_F(DbTest, PreparedStatementStoresAndReadsValuesAsQtQueriesDo)
{
    ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE byQt (v)"));
    ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE byHandle (v)"));
    PreparedStatement insert(db, "INSERT INTO byHandle (v) VALUES (?)");
    ASSERT_TRUE(insert.isValid()) << insert.error().toStdString();
    const QVariantList values = boundValues();
    for (const QVariant &v : values) {
        ASSERT_FALSE(dbtest::execBound(db, "INSERT INTO byQt (v) VALUES (?)", {v}));
        ASSERT_TRUE(insert.exec({v})) << insert.error().toStdString();
    }
    // Stored alike: same type and same value, row by row.
    EXPECT_EQ(dbtest::firstColumn(db, "SELECT typeof(v) || ':' || quote(v) FROM byQt "
                                      "ORDER BY rowid"),
              dbtest::firstColumn(db, "SELECT typeof(v) || ':' || quote(v) FROM byHandle "
                                      "ORDER BY rowid"));

    // Read alike: the variant Qt's query gives, null or not, of the same value.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT v, typeof(v) FROM byQt ORDER BY rowid"));
    PreparedStatement read(db, "SELECT v, typeof(v) FROM byQt ORDER BY rowid");
    ASSERT_TRUE(read.exec());
    int rows = 0;
    while (q.next()) {
        ASSERT_TRUE(read.next()) << "row " << rows;
        const QVariant want = q.value(0), got = read.value(0);
        const std::string row =
            q.value(1).toString().toStdString() + " " + want.toString().toStdString();
        EXPECT_EQ(got.isNull(), want.isNull()) << row;
        if (!want.isNull()) {
            EXPECT_EQ(got.typeId(), want.typeId()) << row;
            EXPECT_EQ(got, want) << row;
        }
        EXPECT_EQ(got.toString(), want.toString()) << row;
        ++rows;
    }
    EXPECT_EQ(rows, values.size());
    EXPECT_FALSE(read.next());
    EXPECT_EQ(read.indexOf(QStringLiteral("V")), 0);
    EXPECT_EQ(read.indexOf(QLatin1StringView("TYPEOF(V)")), 1);
    EXPECT_EQ(read.indexOf(QStringLiteral("w")), -1);
}

TEST_F(DbTest, PreparedStatementRunsAgainWithNewValues)
{
    ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE t (k TEXT, v REAL)"));
    for (int i = 1; i <= 4; ++i)
        ASSERT_FALSE(dbtest::execBound(db, "INSERT INTO t (k, v) VALUES (?, ?)",
                                       {QStringLiteral("k%1").arg(i % 2), i}));
    PreparedStatement select(db, "SELECT v FROM t WHERE k = ? ORDER BY v");
    const auto rowsOf = [&](const QString &key) {
        QVariantList out;
        EXPECT_TRUE(select.exec({key})) << select.error().toStdString();
        while (select.next())
            out << select.value(0);
        return out;
    };
    EXPECT_EQ(rowsOf(QStringLiteral("k1")), QVariantList({1.0, 3.0}));
    // A run stopped after its first row leaves nothing behind for the next one.
    ASSERT_TRUE(select.exec({QStringLiteral("k0")}));
    ASSERT_TRUE(select.next());
    EXPECT_EQ(rowsOf(QStringLiteral("k0")), QVariantList({2.0, 4.0}));
    EXPECT_EQ(rowsOf(QStringLiteral("none")), QVariantList());
    // The kept statement holds no read open after finish(): the table can go.
    ASSERT_TRUE(select.exec({QStringLiteral("k0")}));
    ASSERT_TRUE(select.next());
    select.finish();
    EXPECT_TRUE(exec(db, "DROP TABLE t").ok);
}

TEST_F(DbTest, PreparedStatementRefusesAsQtQueriesDo)
{
    ASSERT_FALSE(dbtest::execBound(
        db, "CREATE TABLE t (k TEXT NOT NULL CHECK (length(k) <= 3), UNIQUE (k))"));
    ASSERT_FALSE(dbtest::execBound(db, "INSERT INTO t (k) VALUES ('a')"));
    PreparedStatement insert(db, "INSERT INTO t (k) VALUES (?)");
    for (const QVariant &v :
         {QVariant(QStringLiteral("a")), QVariant(QStringLiteral("abcd")), QVariant(QString())}) {
        const std::optional<QSqlError> qt =
            dbtest::execBound(db, "INSERT INTO t (k) VALUES (?)", {v});
        ASSERT_TRUE(qt);
        EXPECT_FALSE(insert.exec({v}));
        EXPECT_EQ(insert.error(), qt->text());
    }
    EXPECT_FALSE(insert.exec({}));
    EXPECT_EQ(insert.error(), QStringLiteral("Parameter count mismatch"));
    EXPECT_TRUE(insert.exec({QStringLiteral("b")})) << insert.error().toStdString();

    PreparedStatement missing(db, "SELECT x FROM nowhere");
    EXPECT_FALSE(missing.isValid());
    QSqlQuery q(db);
    EXPECT_FALSE(q.prepare("SELECT x FROM nowhere"));
    EXPECT_EQ(missing.error(), q.lastError().text());
    EXPECT_FALSE(missing.exec());
}

TEST_F(DbTest, PreparedStatementOfAQtQueryRunsOnTheHandleAndLetsTheConnectionClose)
{
    ASSERT_FALSE(dbtest::execBound(db, "CREATE TABLE t (k TEXT NOT NULL, v REAL)"));
    QSqlQuery owner(db);
    PreparedStatement insert(owner, "INSERT INTO t (k, v) VALUES (?, ?)");
    ASSERT_TRUE(insert.isValid()) << insert.error().toStdString();
    ASSERT_TRUE(insert.exec({QStringLiteral("a"), 1.5})) << insert.error().toStdString();
    ASSERT_TRUE(insert.exec({QStringLiteral("b"), 2})) << insert.error().toStdString();
    // A refusal as the engine words it, and the owner words it again the driver's way.
    EXPECT_FALSE(insert.exec({QString(), 3}));
    owner.addBindValue(QString());
    owner.addBindValue(3);
    EXPECT_FALSE(owner.exec());
    EXPECT_EQ(insert.error(), owner.lastError().text());
    owner.finish();
    // Run on the handle again after the owner ran it.
    ASSERT_TRUE(insert.exec({QStringLiteral("c"), 4})) << insert.error().toStdString();
    EXPECT_EQ(
        column("SELECT k || ':' || v FROM t ORDER BY rowid"),
        QVariantList({QStringLiteral("a:1.5"), QStringLiteral("b:2.0"), QStringLiteral("c:4.0")}));

    QSqlQuery badOwner(db);
    PreparedStatement missing(badOwner, "SELECT x FROM nowhere");
    EXPECT_FALSE(missing.isValid());
    QSqlQuery q(db);
    EXPECT_FALSE(q.prepare("SELECT x FROM nowhere"));
    EXPECT_EQ(missing.error(), q.lastError().text());

    // Qt lets the statement go when the connection closes: the database closes, and the
    // statement is no longer valid nor run.
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastError().isValid()) << db.lastError().text().toStdString();
    EXPECT_FALSE(insert.isValid());
    EXPECT_FALSE(insert.exec({QStringLiteral("d"), 5}));
}
