/*
 * Tests the database helpers against real SQLite behaviour: nested transactions, copying rows
 * between tables, foreign keys and orphans, and opening files. The DbTest cases work on the
 * fixture's connection, and RelationTest adds a parent and a child table to it. Foreign keys start
 * switched off there, so a test first loads its rows and then switches enforcement on, outside a
 * transaction.
 */
#include "platform/db/tests/db_fixture.h"

#include <QFile>

using namespace platform::db;

// The inner blocks matter: a transaction ends when its object goes out of scope, and without
// commit() that undoes its work.
TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndNests)
{
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE t (v INTEGER)")).ok);
    {
        Transaction tx(db);
        ASSERT_TRUE(tx.isActive());
        ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO t VALUES (1)")).ok);
    } // not committed
    EXPECT_EQ(rowCount(db, QStringLiteral("t")), 0);

    {
        Transaction outer(db);
        ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO t VALUES (1)")).ok);
        {
            Transaction inner(db);
            ASSERT_TRUE(inner.isActive());
            ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO t VALUES (2)")).ok);
        } // the inner unit fails: only its row goes
        {
            // A second inner unit after a failed one shows that the outer transaction is still
            // usable. Rows 1 and 3 remain and 2 is gone.
            Transaction inner(db);
            ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO t VALUES (3)")).ok);
            EXPECT_TRUE(inner.commit().ok);
        }
        EXPECT_TRUE(outer.commit().ok);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT v FROM t ORDER BY rowid")), (QVariantList{1, 3}));
}

TEST_F(DbTest, CopyPairsColumnsByNameNotPosition)
{
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE src (a INTEGER, b TEXT, c REAL)")).ok);
    // A backup table with another column order and one more column.
    ASSERT_TRUE(
        exec(db, QStringLiteral("CREATE TABLE dst (c REAL, extra TEXT, B TEXT, a INTEGER)")).ok);
    ASSERT_TRUE(
        exec(db, QStringLiteral("INSERT INTO src VALUES (1, 'one', 1.5), (2, 'two', 2.5)")).ok);

    // The filter's question mark is bound to 2, so only the second source row is copied.
    ASSERT_TRUE(
        copyRows(db, QStringLiteral("src"), QStringLiteral("dst"), QStringLiteral("a = ?"), {2})
            .ok);
    // Pairing by position would have put a into c. The names b and B match despite their case, and
    // the column the source lacks is left Null.
    EXPECT_EQ(column(QStringLiteral("SELECT a || '|' || B || '|' || c || '|' || "
                                    "coalesce(extra, 'null') FROM dst")),
              QVariantList{QStringLiteral("2|two|2.5|null")});

    // A source column the target lacks would lose its values: refused, nothing copied.
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE narrow (a INTEGER)")).ok);
    const platform::Status st = copyRows(db, QStringLiteral("src"), QStringLiteral("narrow"));
    EXPECT_FALSE(st.ok);
    // The message has to name the column that has no place in the target, so that the cause can be
    // found.
    EXPECT_TRUE(st.message.contains(QStringLiteral("no column b"))) << st.message.toStdString();
    EXPECT_EQ(rowCount(db, QStringLiteral("narrow")), 0);
    EXPECT_FALSE(copyRows(db, QStringLiteral("missing"), QStringLiteral("dst")).ok);
}

// A child table "use" whose LN refers to "lvl". Updates of a level cascade to the child; no action
// is given for deletes, so deleting a level in use is refused.
class RelationTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE lvl (LN INTEGER)")).ok);
        // SQLite needs a unique index on the referenced column. Without it, statements that touch
        // the relation fail with a mismatch error once foreign keys are enforced.
        ASSERT_TRUE(exec(db, QStringLiteral("CREATE UNIQUE INDEX lvl_ln ON lvl (LN)")).ok);
        ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE use (Id INTEGER, LN INTEGER, FOREIGN KEY "
                                            "(LN) REFERENCES lvl (LN) ON UPDATE CASCADE)"))
                        .ok);
    }
};

// Of the three rows only the first is an orphan: key 4 has no level, a Null key refers to nothing,
// and key 1 finds its level although that was inserted later.
TEST_F(RelationTest, SwitchingReportsOrphansWithTableAndKey)
{
    EXPECT_FALSE(foreignKeysEnforced(db));
    // Switched off, rows go in in any order; the orphan is found with its key.
    ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO use VALUES (1, 4), (2, NULL), (3, 1)")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO lvl VALUES (1)")).ok);
    const QList<Orphan> orphans = findOrphans(db);
    ASSERT_EQ(orphans.size(), 1);
    EXPECT_EQ(orphans[0].table, QStringLiteral("use"));
    EXPECT_EQ(orphans[0].column, QStringLiteral("LN"));
    EXPECT_EQ(orphans[0].key.toInt(), 4);
    EXPECT_EQ(orphans[0].primaryTable, QStringLiteral("lvl"));
    EXPECT_EQ(describeOrphans(orphans), QStringLiteral("use.LN = 4 (no row in lvl)"));

    // Switching enforcement on does not check rows already stored, so the orphan from above stays
    // and the switch still succeeds.
    ASSERT_TRUE(setForeignKeys(db, true).ok);
    EXPECT_TRUE(foreignKeysEnforced(db));
    EXPECT_EQ(run(QStringLiteral("INSERT INTO use VALUES (5, 9)")).kind, RefusalKind::Relation);
    // The change from 1 to 7 cascades into row 3 of the child, which the next line reads back.
    // That makes level 7 one in use, so deleting it is refused.
    EXPECT_EQ(run(QStringLiteral("UPDATE lvl SET LN = 7 WHERE LN = 1")).kind, RefusalKind::None);
    EXPECT_EQ(column(QStringLiteral("SELECT LN FROM use WHERE Id = 3")), QVariantList{7});
    EXPECT_EQ(run(QStringLiteral("DELETE FROM lvl WHERE LN = 7")).kind, RefusalKind::Relation);
}

// Shows the pattern a restore depends on: empty the parent table, fill it again, and have the
// relations judged only by the final state.
TEST_F(RelationTest, RestoringALevelTableIsCheckedAtCommit)
{
    ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO lvl VALUES (1), (2)")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO use VALUES (1, 1), (2, 2)")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("CREATE TABLE backup (LN INTEGER)")).ok);
    ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO backup VALUES (1), (2)")).ok);
    ASSERT_TRUE(setForeignKeys(db, true).ok);

    // Checked at once, emptying a level table in use is refused on the spot.
    EXPECT_EQ(run(QStringLiteral("DELETE FROM lvl")).kind, RefusalKind::Relation);
    {
        Transaction tx(db, Transaction::Relations::CheckedAtCommit);
        ASSERT_TRUE(tx.isActive());
        ASSERT_TRUE(exec(db, QStringLiteral("DELETE FROM lvl")).ok);
        ASSERT_TRUE(copyRows(db, QStringLiteral("backup"), QStringLiteral("lvl")).ok);
        EXPECT_TRUE(tx.commit().ok);
    }
    // Both levels are back and the child rows never changed, so the commit had nothing to refuse.
    EXPECT_EQ(rowCount(db, QStringLiteral("lvl")), 2);
    {
        // A restore that loses a level in use fails at commit and leaves the table as it was.
        Transaction tx(db, Transaction::Relations::CheckedAtCommit);
        ASSERT_TRUE(exec(db, QStringLiteral("DELETE FROM lvl")).ok);
        ASSERT_TRUE(exec(db, QStringLiteral("INSERT INTO lvl VALUES (1)")).ok);
        // Level 2 is still used by a child row but was not put back. The failed commit leaves the
        // transaction open, and the end of the block rolls it back.
        EXPECT_FALSE(tx.commit().ok);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT LN FROM lvl ORDER BY LN")), (QVariantList{1, 2}));
    // The deferral ended with its transaction.
    EXPECT_EQ(run(QStringLiteral("DELETE FROM lvl WHERE LN = 2")).kind, RefusalKind::Relation);
}

TEST_F(RelationTest, SwitchingInsideATransactionIsRefusedNotIgnored)
{
    Transaction tx(db);
    const platform::Status st = setForeignKeys(db, true);
    EXPECT_FALSE(st.ok);
    EXPECT_FALSE(foreignKeysEnforced(db));
}

TEST(Connection, OpenChecksTheFile)
{
    QTemporaryDir dir;
    Connection conn;
    platform::Status st =
        conn.open(dir.filePath(QStringLiteral("absent.db")), Connection::Mode::OpenExisting);
    EXPECT_FALSE(st.ok);
    // SQLite creates a missing file by default, so a failed open must also be seen to leave no
    // empty database behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent.db"))));

    const QString text = dir.filePath(QStringLiteral("notes.db"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists but is no database. SQLite reads the header only on first use, so open() has
    // to look at the content to notice this.
    f.write(QByteArray(4096, 'x'));
    f.close();
    st = conn.open(text, Connection::Mode::OpenExisting);
    EXPECT_FALSE(st.ok);
    // The status carries the file's path and a message, and the connection ends up closed rather
    // than half open.
    EXPECT_EQ(st.file, text);
    EXPECT_FALSE(st.message.isEmpty());
    EXPECT_FALSE(conn.isOpen());

    // Two connections to one file have names of their own.
    Connection a, b;
    // The first open creates the file that the second requires. Qt replaces a connection when
    // another is added under the same name, so with a shared name b would have taken a's place.
    ASSERT_TRUE(a.open(dir.filePath(QStringLiteral("x.db")), Connection::Mode::CreateIfMissing).ok);
    ASSERT_TRUE(b.open(dir.filePath(QStringLiteral("x.db")), Connection::Mode::OpenExisting).ok);
    EXPECT_NE(a.connectionName(), b.connectionName());
}
