/*
 * Checks that the level value of a row spacing loses its unit but keeps its leading blank.
 */
#include "sensitivity_analysis/core/levels.h"

#include <gtest/gtest.h>

TEST(AllCores, SensitivityAnalysis)
{
    EXPECT_EQ(castiv::levelValue(castiv::VariedFactor::RowSpacing, QStringLiteral(" 76 cm")),
              QStringLiteral(" 76"));
}
