// How the simulation-controls section is walked, and the defaults that replace it on failure.
#include "common/experiment_tables/tests/reader/reader_fixture.h"

using exptables::SimBlock;
using Rows = std::vector<QVariantList>;

namespace
{

// One level block as the writer lays it out, with its level number in the data lines.
std::vector<std::string> level(int n, const std::string &automatic = "@  AUTOMATIC MANAGEMENT")
{
    const std::string l = " " + std::to_string(n) + " ";
    return {"@N GENERAL     NYERS", l + "GE general", "@N OPTIONS",        l + "OP options",
            "@N METHODS",           l + "ME methods", "@N MANAGEMENT",     l + "MA management",
            "@N OUTPUTS",           l + "OU outputs", automatic,           "@N PLANTING",
            l + "PL planting",      "@N IRRIGATION",  l + "IR irrigation", "@N NITROGEN",
            l + "NI nitrogen",      "@N RESIDUES",    l + "RE residues",   "@N HARVEST",
            l + "HA harvest"};
}

std::vector<std::string> file(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> lines{kIdLine};
    for (const auto &p : parts)
        lines.insert(lines.end(), p.begin(), p.end());
    return lines;
}

} // namespace

TEST_F(ReaderTest, LevelBlocksReachTheirReaders)
{
    ASSERT_TRUE(read(file({{"*SIMULATION CONTROLS", "!after section line"},
                           level(1),
                           level(2),
                           {"*TILLAGE", "@T", " 1 82100"}}))
                    .ok);
    ASSERT_EQ(sim->blocks.size(), 20u);
    const SimBlock order[] = {SimBlock::General,        SimBlock::Options,
                              SimBlock::Methods,        SimBlock::Management,
                              SimBlock::Outputs,        SimBlock::AutoPlanting,
                              SimBlock::AutoIrrigation, SimBlock::AutoNitrogen,
                              SimBlock::AutoResidues,   SimBlock::AutoHarvest};
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(sim->blocks[i].first, order[i % 10]) << i;
        EXPECT_EQ(sim->blocks[i].second.substr(0, 3), i < 10 ? " 1 " : " 2 ") << i;
    }
    EXPECT_EQ(count(QStringLiteral("Tillage")), 1); // the section after is read as usual
    EXPECT_EQ(state.comments[expfile::CommentSection::SimulationControls],
              QStringLiteral("\r\nafter section line"));
}

TEST_F(ReaderTest, AutomaticManagementLineVariants)
{
    struct Case {
        const char *line;
        size_t blocks;
    } cases[] = {
        {"@AUTOMATIC MANAGEMENT", 10},
        {"@    AUTOMATIC MANAGEMENT", 10},
        {"@     AUTOMATIC MANAGEMENT", 5},
        {"@  automatic management", 5},
    };
    for (const Case &c : cases) {
        sim->blocks.clear();
        ASSERT_TRUE(platform::db::exec(db, QStringLiteral("DELETE FROM SimulationControl")).ok);
        ASSERT_TRUE(read(file({level(1, c.line)})).ok);
        EXPECT_EQ(sim->blocks.size(), c.blocks) << c.line;
    }
}

TEST_F(ReaderTest, CommentsInsideALevelAndShortEndings)
{
    // Comments anywhere in a level go to the section's comments and change nothing else; a file
    // that ends after the OUTPUTS line gives five rows' worth of lines and no message.
    auto lines = level(1);
    lines.insert(lines.begin() + 1, "!between header and data");
    lines.insert(lines.begin() + 3, "!between data and header");
    lines.resize(12); // up to and including the OUTPUTS data line (with the two comments)
    ASSERT_TRUE(read(file({{"*SIMULATION CONTROLS"}, lines})).ok);
    EXPECT_EQ(sim->blocks.size(), 5u);
    EXPECT_EQ(state.comments[expfile::CommentSection::SimulationControls],
              QStringLiteral("\r\nbetween header and data\r\nbetween data and header"));
    EXPECT_TRUE(messages.notices.empty());

    // A GENERAL line followed by another section: one block, and the section is read.
    sim->blocks.clear();
    ASSERT_TRUE(platform::db::exec(db, QStringLiteral("DELETE FROM SimulationControl")).ok);
    ASSERT_TRUE(read(file({{"@N GENERAL", " 1 GE"}, {"*TILLAGE", "@T", " 1 82100"}})).ok);
    EXPECT_EQ(sim->blocks.size(), 1u);
    EXPECT_EQ(count(QStringLiteral("Tillage")), 1);
}

TEST_F(ReaderTest, FailedLevelFallsBackToDefaults)
{
    auto broken = level(3);
    broken[7] = " 3 MA FAILHARD"; // its row of defaults cannot be stored either
    ASSERT_TRUE(read(file({{"*PLANTING DETAILS", "@P PDATE", " 1 82061", " 2 83001"},
                           {"*SIMULATION CONTROLS", "!kept comment"},
                           level(1),
                           level(2),
                           broken,
                           level(4),
                           {"*HARVEST DETAILS", "@H HDATE", " 1 82300"}}))
                    .ok);
    for (const char *table :
         {"SimulationControl", "SimulationControlOptions", "SimulationControlMethods",
          "SimulationControlManagement", "SimulationControlOutputs", "AutoManagementPlanting",
          "AutoManagementIrrigation", "AutoManagementNitrogen", "AutoManagementResidues",
          "AutoManagementHarvest"})
        EXPECT_EQ(rows(QStringLiteral("SELECT LNSIM FROM %1").arg(QString::fromLatin1(table))),
                  normalised(Rows{{1}}))
            << table;
    EXPECT_EQ(rows(QStringLiteral("SELECT TITCOM, NYRS, ISIMI, YRSIM, RSEED, TITSIM FROM "
                                  "SimulationControl")),
              normalised(Rows{{"GE", 1, "S", "82061", 2150, "Default Simulation Control."}}));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT TITPLA, PWDINF, PWDINL, SWPLTL FROM AutoManagementPlanting")),
        normalised(Rows{{"PL", "-99  ", "-99  ", 40}}));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT TITHAR, HDLAY, HLATE, HPP, HRP FROM AutoManagementHarvest")),
        normalised(Rows{{"HA", 0, "-99  ", 100, 0}}));
    // The warning once; the rest of the section is passed over; the next section is read.
    ASSERT_EQ(messages.notices.size(), 1u);
    EXPECT_EQ(messages.notices[0].text,
              QStringLiteral("There is an error in Simulation Control section. Simulation Control "
                             "will be changed to default."));
    EXPECT_EQ(messages.notices[0].severity, platform::Severity::Warning);
    EXPECT_EQ(sim->blocks.size(), 24u); // levels 1, 2 and level 3 up to its failing line
    EXPECT_EQ(count(QStringLiteral("Harvest")), 1);
    EXPECT_EQ(state.comments[expfile::CommentSection::SimulationControls],
              QStringLiteral("\r\nkept comment"));
}

TEST_F(ReaderTest, FallbackWithoutPlantingTakesTheDefaultStart)
{
    auto broken = level(1);
    broken[1] = " 1 GE FAILHARD";
    ASSERT_TRUE(read(file({broken})).ok);
    EXPECT_EQ(value(QStringLiteral("SELECT YRSIM FROM SimulationControl")),
              QVariant(QStringLiteral("-99")));
}
