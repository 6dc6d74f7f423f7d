/*
 * Checks that a status made through failure reports itself as not ok.
 */
#include "platform/status.h"

#include <gtest/gtest.h>

TEST(AllCores, Platform)
{
    const platform::Status s =
        platform::Status::failure(QStringLiteral("x"), QStringLiteral("f"), 2);
    EXPECT_FALSE(s.ok);
}
