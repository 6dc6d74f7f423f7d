/*
 * Checks that a crop's label is its acronym in upper case, a blank and its name.
 */
#include "tool_common/core/host_services.h"

#include <gtest/gtest.h>

TEST(AllCores, ToolCommon)
{
    const toolcommon::CropAcronym crop{QStringLiteral("mz"), QStringLiteral("Maize")};
    EXPECT_EQ(toolcommon::cropLabel(crop), QStringLiteral("MZ Maize"));
}
