/*
 * Checks that a default batch name drops the leading "ID " when the flag is true, and that six
 * coefficients format to a result of size six.
 */
#include "calibration/core/nearest/estimate.h"
#include "calibration/core/wizard/cultivar_batch.h"

#include <gtest/gtest.h>

TEST(AllCores, Calibration)
{
    EXPECT_EQ(calibration::wizard::defaultBatchName(QStringLiteral("ID A.B"), true),
              QStringLiteral("A.B"));
    EXPECT_EQ(calibration::nearest::formatCoefficients({1, 2, 3, 4, 5, 6}).size(), 6);
}
