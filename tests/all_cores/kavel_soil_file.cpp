/*
 * Passes once the soil builder's own layer type can be default-constructed; its contents are not
 * read.
 */
#include "soil_builder/core/soilfile/soil_file.h"

#include <gtest/gtest.h>

TEST(AllCores, SoilFile)
{
    druma::soilfile::Layer layer;
    (void)layer;
    SUCCEED();
}
