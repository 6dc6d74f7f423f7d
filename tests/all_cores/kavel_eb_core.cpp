// The experiment builder's two cultivar rows (the writer's and the look-ups') live in one
// program, as they do in the builder's main window: filling one and writing with the other must
// each run their own type's code.
#include "experiment_builder/core/expfile/loaders.h"
#include "experiment_builder/core/lookups/reference_files.h"

#include <gtest/gtest.h>

TEST(AllCores, ExperimentBuilderCultivarRows)
{
    const std::vector<std::string> lines = {
        "*MAIZE CULTIVAR COEFFICIENTS",
        "@VAR#  VRNAME..........  ECO#    P1    P2",
        "IB0001 CORNL281          IB0001 110.0 0.300",
    };
    const std::vector<ostrel::lookups::CultivarRow> looked =
        ostrel::lookups::parseCultivarLines(lines);
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_EQ(looked[0].number.value_or(QString()), QStringLiteral("IB0001"));
    std::vector<ostrel::expfile::CultivarRow> written(3);
    written[0].CNAME = looked[0].description;
    EXPECT_EQ(written[0].CNAME.trimmed(), QStringLiteral("CORNL281"));
}
