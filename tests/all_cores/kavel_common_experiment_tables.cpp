// The experiment tables and the reference-file readers in the program that links every core
// library: the look-ups' cultivar row and the writer's treatment row are their own types, and
// filling one from the other runs each type's own code.
#include "common/experiment_tables/expfile/loaders.h"
#include "common/reference_files/reference_files.h"

#include <gtest/gtest.h>

TEST(AllCores, ExperimentTableRows)
{
    const std::vector<std::string> lines = {
        "*MAIZE CULTIVAR COEFFICIENTS",
        "@VAR#  VRNAME..........  ECO#    P1    P2",
        "IB0001 CORNL281          IB0001 110.0 0.300",
    };
    const std::vector<reffiles::CultivarRow> looked = reffiles::parseCultivarLines(lines);
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_EQ(looked[0].number.value_or(QString()), QStringLiteral("IB0001"));
    std::vector<exptables::TreatmentRow> written(3);
    written[0].TITLET = looked[0].description;
    EXPECT_EQ(written[0].TITLET.trimmed(), QStringLiteral("CORNL281"));
    EXPECT_EQ(written[2].levels, (std::array<int, 13>{}));
}
