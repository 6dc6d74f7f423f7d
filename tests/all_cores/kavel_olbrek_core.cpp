/*
 * Pins the exact text that is given for the group algorithm.
 */
#include "climate_phase_years/core/run.h"

#include <gtest/gtest.h>

TEST(AllCores, ClimatePhaseYears)
{
    EXPECT_EQ(olbrek::algorithmText(olbrek::GroupAlgorithm), QStringLiteral("Algorithm Group"));
}
