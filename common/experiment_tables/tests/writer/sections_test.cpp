// The texts the shared section writers make of stored values, under the builder's rules (a blank
// code stays blank) and the quick experiment's (a blank is missing); a value that is no number
// refuses the file instead of reaching it.
#include "common/experiment_tables/expfile/sections.h"

#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace expfile;
using namespace exptables;

namespace
{

TEST(SectionValues, EachFormUnderBothRules)
{
    const LineLayout &harvest = harvestLine();
    const LineLayout &planting = plantingLine();
    const ValueRules builder;
    const ValueRules quick = ValueRules::blankIsMissing();
    const struct {
        const char *name;
        const Field &field;
        QVariant value;
        const char *builderText, *quickText;
    } cases[] = {
        {"code as stored, trimmed", harvest.field("HCOM"), QString(" P01 "), "P01", "P01"},
        {"missing code", harvest.field("HCOM"), QVariant(), "-99", "-99"},
        {"blank code", harvest.field("HCOM"), QString("  "), "", "-99"},
        // A field with a missing text of its own takes it for a blank under both rules.
        {"blank stage", harvest.field("HSTG"), QString(""), "GS000", "GS000"},
        // One decimal, halves away from zero: 12.25 -> 12.3, -0.05 -> -.1 (hand-rounded).
        {"rounded half away", harvest.field("HPC"), 12.25, "12.3", "12.3"},
        {"rounded negative half", harvest.field("HPC"), -0.05, "-.1", "-.1"},
        {"rounded text number", harvest.field("HPC"), QString("99.96"), "100", "100"},
        {"missing number", planting.field("PLANTS"), QVariant(), "-99", "-99"},
        {"number shortest", planting.field("PLANTS"), 0.75, ".75", ".75"},
        {"name kept to 60", planting.field("PLNAME"), QString(70, QLatin1Char('x')),
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"blank name", planting.field("PLNAME"), QString(""), "", "-99"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fieldValueText(c.field, c.value, builder).toStdString(), c.builderText);
        EXPECT_EQ(fieldValueText(c.field, c.value, quick).toStdString(), c.quickText);
    }
}

TEST(SectionValues, ANumberThatIsNoNumberRefusesTheFile)
{
    const Field &plants = plantingLine().field("PLANTS");
    EXPECT_THROW(fieldValueText(plants, std::numeric_limits<double>::quiet_NaN(), ValueRules{}),
                 SectionStop);
}

} // namespace
