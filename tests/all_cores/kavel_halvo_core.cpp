/*
 * Passes once an empty startup command line can be constructed; nothing is parsed.
 */
#include "quick_experiment/core/startup/startup.h"

#include <gtest/gtest.h>

TEST(AllCores, QuickExperiment)
{
    halvo::startup::CommandLine line;
    (void)line;
    SUCCEED();
}
