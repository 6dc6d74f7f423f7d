#include "common/experiment_tables/db/statement_cache.h"
#include "common/experiment_tables/tests/db/temp_db_fixture.h"
#include "platform/db/sqlite_handle.h"

#include <cstring>
#include <vector>

namespace
{

// How often each statement on the connection's SQLite handle whose text holds `marker` has run
// (the driver writes the text's placeholders its own way).
std::vector<int> runsOf(const QSqlDatabase &db, const char *marker)
{
    platform::Status st;
    sqlite3 *handle = platform::db::sqliteHandle(db, st);
    EXPECT_NE(handle, nullptr) << st.message.toStdString();
    std::vector<int> runs;
    for (sqlite3_stmt *s = handle ? sqlite3_next_stmt(handle, nullptr) : nullptr; s;
         s = sqlite3_next_stmt(handle, s)) {
        if (std::strstr(sqlite3_sql(s), marker))
            runs.push_back(sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0));
    }
    return runs;
}

} // namespace

// A text leased while its statement is in use (a kept insert and a reader storing a row of the
// same columns) runs on a second statement, which the cache keeps: leasing the two again
// prepares nothing, and each lease reads its own rows.
TEST_F(TempDbTest, StatementsOfOneTextLeasedAtOnceAreKept)
{
    exptables::StatementCache cache;
    const QString sql = QStringLiteral("SELECT ? AS kept_twice UNION ALL SELECT ?");
    auto round = [&](int first, int second) {
        auto outer = exptables::StatementCache::prepare(&cache, db, sql);
        ASSERT_TRUE(outer.exec({first, first + 1}));
        ASSERT_TRUE(outer.next());
        EXPECT_EQ(outer.value(0).toInt(), first);
        {
            auto inner = exptables::StatementCache::prepare(&cache, db, sql);
            ASSERT_TRUE(inner.exec({second, second + 1}));
            ASSERT_TRUE(inner.next());
            EXPECT_EQ(inner.value(0).toInt(), second);
            ASSERT_TRUE(inner.next());
            EXPECT_EQ(inner.value(0).toInt(), second + 1);
        }
        // The outer statement's rows go on where they were.
        ASSERT_TRUE(outer.next());
        EXPECT_EQ(outer.value(0).toInt(), first + 1);
        EXPECT_FALSE(outer.next());
    };
    round(1, 10);
    round(100, 1000);
    round(5, 50);
    // Two statements, each run in every round: none was made for one round alone.
    EXPECT_EQ(runsOf(db, "kept_twice"), (std::vector<int>{3, 3}));
    cache.clear();
    EXPECT_TRUE(runsOf(db, "kept_twice").empty());
}
