/*
 * Exercises KeptTransaction against a real SQLite file: alone, nested with plain Transaction
 * objects, ended out of order, across a closed connection, and with foreign keys checked at
 * commit. Every KeptTransaction here is given the fixture's one TransactionStatements object, so
 * later units run on whatever earlier ones left in it. Most tests insert numbered rows and read
 * them back at the end; the numbers that survive tell which units were committed and which were
 * rolled back.
 */
#include "platform/db/kept_transaction.h"
#include "platform/db/tests/db_fixture.h"

using namespace platform::db;

class KeptTransactionTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base opens the file and assigns db, so it has to run before the table can be
        // created.
        DbTest::SetUp();
        ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE t (v INTEGER)")).ok);
    }
    void insert(int v)
    {
        ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO t VALUES (?)"), {v}).ok);
    }
    QVariantList values() { return column(QStringLiteral("SELECT v FROM t ORDER BY rowid")); }

    // As a member of the derived fixture it is destroyed before conn and db in DbTest, while the
    // connection object still exists.
    TransactionStatements kept;
};

TEST_F(KeptTransactionTest, RollsBackUnlessCommittedAndNestsWithTransactions)
{
    for (int round = 0; round < 2; ++round) { // the second round runs the kept statements
        {
            // Never committed, so leaving the scope must take row 1 away again.
            KeptTransaction tx(kept, db);
            ASSERT_TRUE(tx.isActive());
            insert(1);
        }
        EXPECT_EQ(values(), QVariantList{});
        {
            KeptTransaction outer(kept, db);
            insert(1);
            {
                Transaction plain(db);
                insert(2);
                {
                    KeptTransaction inner(kept, db);
                    insert(3);
                    EXPECT_TRUE(inner.commit().ok);
                }
                {
                    KeptTransaction inner(kept, db);
                    insert(4);
                } // this unit fails: only its row goes
                EXPECT_TRUE(plain.commit().ok);
            }
            {
                Transaction plain(db);
                KeptTransaction inner(kept, db);
                insert(5);
                EXPECT_TRUE(inner.commit().ok);
            } // the plain one around it fails, and takes the kept one's row with it
            EXPECT_TRUE(outer.commit().ok);
        }
        // Row 1 belongs to outer, 2 to the committed plain one and 3 to the committed inner one.
        // Rows 4 and 5 each sat in a unit that was not committed, so they are gone although outer
        // was.
        EXPECT_EQ(values(), (QVariantList{1, 2, 3}));
        ASSERT_TRUE(exec(db, QStringLiteral("DELETE FROM t")).ok);
    }
}

TEST_F(KeptTransactionTest, AnInnerOneAnOuterOneTookWithItLeavesLaterOnesAlone)
{
    // Held by pointer so that the outer one can be destroyed before the inner one, an order that
    // scopes cannot give.
    auto outer = std::make_unique<KeptTransaction>(kept, db);
    auto inner = std::make_unique<KeptTransaction>(kept, db);
    insert(1);
    EXPECT_TRUE(outer->commit().ok); // releases the inner savepoint too
    outer.reset();
    {
        // Begun at the depths the two had: the stale inner one must not end these.
        KeptTransaction first(kept, db);
        KeptTransaction second(kept, db);
        insert(2);
        // The stale object has to report failure instead of releasing a savepoint that now belongs
        // to second. Its destructor on the next line must not roll back either, or row 2 would be
        // lost.
        EXPECT_FALSE(inner->commit().ok);
        inner.reset();
        EXPECT_TRUE(second.isActive());
        EXPECT_TRUE(second.commit().ok);
        EXPECT_TRUE(first.commit().ok);
    }
    EXPECT_EQ(values(), (QVariantList{1, 2}));
}

TEST_F(KeptTransactionTest, KeptStatementsLetTheConnectionCloseAndAreMadeAgainAfter)
{
    {
        KeptTransaction tx(kept, db);
        insert(1);
        EXPECT_TRUE(tx.commit().ok);
    }
    const QString path = conn.path();
    // QSqlDatabase is a shared handle, so the fixture's own copy is dropped before close() removes
    // the connection. The kept object still exists at this point.
    db = QSqlDatabase();
    conn.close();
    EXPECT_FALSE(QSqlDatabase::contains(conn.connectionName()));
    ASSERT_TRUE(conn.open(path, Connection::Mode::OpenExisting).ok);
    db = conn.database();
    {
        KeptTransaction tx(kept, db);
        ASSERT_TRUE(tx.isActive()) << tx.error().toStdString();
        insert(2);
    }
    {
        KeptTransaction tx(kept, db);
        insert(3);
        EXPECT_TRUE(tx.commit().ok);
    }
    EXPECT_EQ(values(), (QVariantList{1, 3}));
}

TEST_F(KeptTransactionTest, ChecksRelationsAtCommitWhenAsked)
{
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE lvl (LN INTEGER PRIMARY KEY)")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE use (LN INTEGER REFERENCES lvl(LN))")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO lvl VALUES (1)")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO use VALUES (1)")).ok);
    // SQLite ignores a switch of foreign key enforcement inside a transaction, so it is turned on
    // before the first unit begins.
    ASSERT_TRUE(setForeignKeys(db, true).ok);
    {
        KeptTransaction tx(kept, db, Transaction::Relations::CheckedAtCommit);
        // Row 1 of use still refers to this row, so a check made at once would refuse the delete.
        // Checked at commit it passes, because the row is back by then.
        ASSERT_TRUE(exec(db, QStringLiteral("DELETE FROM lvl")).ok);
        ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO lvl VALUES (1)")).ok);
        EXPECT_TRUE(tx.commit().ok);
    }
    {
        KeptTransaction tx(kept, db, Transaction::Relations::CheckedAtCommit);
        ASSERT_TRUE(exec(db, QStringLiteral("DELETE FROM lvl")).ok);
        // Nothing put level 1 back, so the commit is refused, and the end of the scope restores
        // the deleted row.
        EXPECT_FALSE(tx.commit().ok);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT LN FROM lvl")), QVariantList{1});
}
