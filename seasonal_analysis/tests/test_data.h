#pragma once
// What the seasonal analysis's tests share: their data folder and the demo's variable codes.
#include "tool_common/core/data_cde.h"

#include <QString>
#include <gtest/gtest.h>

namespace lomedatest
{

inline const QString DataDir = QStringLiteral(KAVEL_SOURCE_DIR "/seasonal_analysis/tests/data");

// The demo's DATA.CDE, read once; a test run that cannot read it fails.
inline const toolcommon::SummaryVariables &codes()
{
    static const toolcommon::SummaryVariables table = [] {
        toolcommon::SummaryVariables t;
        EXPECT_TRUE(toolcommon::ReadDataCDE(QStringLiteral(KAVEL_SOURCE_DIR "/demo"),
                                            toolcommon::SeasonalDescriptionWidth, t)
                        .ok);
        return t;
    }();
    return table;
}

} // namespace lomedatest
