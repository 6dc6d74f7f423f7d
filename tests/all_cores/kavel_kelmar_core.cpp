/*
 * Parses four arguments and checks that the third, A, comes out as the run mode.
 */
#include "sunflower_model/core/driver.h"

#include <gtest/gtest.h>

TEST(AllCores, Kelmar)
{
    const kelmar::CommandLine line = kelmar::parseCommandLine({"KELMAR.INP", "I", "A", "1"});
    EXPECT_EQ(line.runMode, 'A');
}
