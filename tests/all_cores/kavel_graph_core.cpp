/*
 * Checks that removing symbols and then restoring them gives back a text with a percent sign.
 */
#include "graph_tool/core/text_rules.h"

#include <gtest/gtest.h>

TEST(AllCores, GraphProgram)
{
    EXPECT_EQ(penvik::RestoreSymbols(penvik::RemoveSymbols(QStringLiteral("N%"))),
              QStringLiteral("N%"));
}
