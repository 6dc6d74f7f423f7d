#include "crop_model_stand_in/core/command_line.h"

#include <gtest/gtest.h>

TEST(AllCores, StandIn)
{
    standin::CommandLine line;
    (void)line;
    SUCCEED();
}
