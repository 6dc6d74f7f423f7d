/*
 * Checks that the soil schema can be fetched and lists at least one table.
 */
#include "soil_builder/core/database/soil_schema.h"

#include <gtest/gtest.h>

TEST(AllCores, SoilBuilder)
{
    EXPECT_FALSE(druma::soildb::soilSchema().tables.empty());
}
