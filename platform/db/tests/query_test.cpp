/*
 * Checks the query helpers on a small Crops table, chiefly that a caller can tell a failed
 * statement from one that found nothing. A result converts to false on failure and then carries
 * the error; a scalar's value is also optional, so no row and a Null row stay apart. The last test
 * covers inserts, where names are quoted into the SQL text and values are bound.
 */
#include "platform/db/query.h"

#include "platform/db/tests/db_fixture.h"

using namespace platform::db;

namespace
{

class QueryTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE Crops (Name TEXT, Code TEXT)")).ok);
        // Inserted one by one, so rowid order is Maize, then Wheat, which the ordered select below
        // relies on.
        for (const char *name : {"Maize", "Wheat"})
            ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO Crops VALUES (?, 'X')"),
                             {QString::fromLatin1(name)})
                            .ok);
    }
};

} // namespace

TEST_F(QueryTest, FailedSelectIsAnErrorNotNoRows)
{
    struct Case {
        const char *name;
        const char *sql;
    } const cases[] = {
        {"missing table", "SELECT Name FROM NoSuchTable"},
        {"bad column", "SELECT NoSuchColumn FROM Crops"},
        {"syntax", "SELECT FROM WHERE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = QString::fromLatin1(c.sql);
        // Qualified because the fixture's own column() hides the namespace's function inside a
        // test body.
        const auto list = platform::db::column(db, sql);
        EXPECT_FALSE(list);
        EXPECT_TRUE(list.error.isValid());
        EXPECT_FALSE(list.status.message.isEmpty());
        const auto texts = textColumn(db, sql);
        EXPECT_FALSE(texts);
        const auto one = scalar(db, sql);
        EXPECT_FALSE(one);
        // A failed scalar leaves its value empty, just as a select without rows does, so callers
        // must test the result before reading the value.
        EXPECT_FALSE(one.value.has_value());
    }
}

TEST_F(QueryTest, ColumnAndScalarGiveRowsInOrder)
{
    const auto names = textColumn(db, QStringLiteral("SELECT Name FROM Crops ORDER BY rowid"));
    ASSERT_TRUE(names) << names.status.message.toStdString();
    EXPECT_EQ(names.value, (QStringList{QStringLiteral("Maize"), QStringLiteral("Wheat")}));

    const auto none = scalar(db, QStringLiteral("SELECT Name FROM Crops WHERE Name = ?"),
                             {QStringLiteral("Rice")});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value.has_value()); // no row: found nothing, no failure

    const auto wheat = scalar(db, QStringLiteral("SELECT rowid FROM Crops WHERE Name = ?"),
                              {QStringLiteral("wheat")});
    ASSERT_TRUE(wheat);
    // Name is declared without a collation, so SQLite compares it byte by byte and 'wheat' does
    // not match the stored 'Wheat'.
    EXPECT_FALSE(wheat.value.has_value()); // '=' compares case as the table declares

    const auto nullValue = scalar(db, QStringLiteral("SELECT NULL"));
    ASSERT_TRUE(nullValue);
    // The outer value says that a row came back, the inner one that its column was Null. Reading
    // only isNull() would need a row to exist first.
    ASSERT_TRUE(nullValue.value.has_value());
    EXPECT_TRUE(nullValue.value->isNull()); // a Null row is a row
}

TEST_F(QueryTest, InsertQuotesNamesAndBindsValues)
{
    // Each quote inside a name is doubled and the whole name is wrapped in quotes: c"d becomes
    // "c""d". The values appear only as one question mark per column.
    EXPECT_EQ(
        insertStatement(QStringLiteral("Odd \"Table\""),
                        {QStringLiteral("a b"), QStringLiteral("c\"d")}),
        QStringLiteral("INSERT INTO \"Odd \"\"Table\"\"\" (\"a b\",\"c\"\"d\") VALUES (?,?)"));

    ASSERT_TRUE(
        exec(db, QStringLiteral("CREATE TABLE \"Odd \"\"Table\"\"\" (\"a b\" TEXT, \"c\"\"d\")"))
            .ok);
    // A value that looks like SQL stays a value.
    const QString sly = QStringLiteral("x'); DROP TABLE Crops; --");
    const auto added = insert(db, QStringLiteral("Odd \"Table\""),
                              {QStringLiteral("a b"), QStringLiteral("c\"d")}, {sly, 7});
    ASSERT_TRUE(added) << added.status.message.toStdString();
    EXPECT_EQ(added.value, 1);
    // Reading back the whole text shows that its quote and semicolons were stored as data.
    EXPECT_EQ(column(QStringLiteral("SELECT \"a b\" FROM \"Odd \"\"Table\"\"\"")),
              QVariantList{sly});
    EXPECT_TRUE(tableExists(db, QStringLiteral("Crops")));

    const auto refused = insert(db, QStringLiteral("NoSuchTable"), {QStringLiteral("a")}, {1});
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error.isValid());
    // One column with two values has to be refused, since the counts must agree.
    const auto mismatched = insert(db, QStringLiteral("Crops"), {QStringLiteral("Name")}, {1, 2});
    EXPECT_FALSE(mismatched);
}
