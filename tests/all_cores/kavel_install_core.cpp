/*
 * Checks that the manifest bytes end with the Keep entry's line: the word keep, a blank, the
 * entry's name and a newline.
 */
#include "utilities/install_launcher/core/install.h"

#include <gtest/gtest.h>

TEST(AllCores, Install)
{
    const std::vector<kavelinstall::ManifestEntry> entries{
        {kavelinstall::ManifestEntry::Kind::Keep, "KAVELPRO.v45"}};
    EXPECT_TRUE(kavelinstall::manifestBytes(entries).endsWith("keep KAVELPRO.v45\n"));
}
