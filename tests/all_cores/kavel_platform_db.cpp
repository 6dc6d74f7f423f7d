/*
 * Checks that quoting an identifier wraps it in double quotes and doubles a quote inside it.
 */
#include "platform/db/database.h"

#include <gtest/gtest.h>

TEST(AllCores, PlatformDb)
{
    EXPECT_EQ(platform::db::quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}
