/*
 * Default-constructs a soil layer; compiling, linking and constructing it is the whole check.
 */
#include "formats/soil/soil_file.h"

#include <gtest/gtest.h>

TEST(AllCores, SoilFile)
{
    soilfile::Layer layer;
    (void)layer;
    SUCCEED();
}
