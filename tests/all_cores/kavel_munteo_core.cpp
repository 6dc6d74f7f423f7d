/*
 * Checks that feeding one newline-ended piece calls the line callback once, before feed returns,
 * with the newline taken off.
 */
#include "utilities/debug_console/core/output_lines.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(AllCores, Munteo)
{
    QStringList lines;
    munteo::OutputLines splitter([&lines](const QString &line, bool) { lines << line; });
    splitter.feed("a\n");
    EXPECT_EQ(lines, QStringList{"a"});
}
