// Section value loaders and level-name finders.
#include "common/experiment_tables/tests/writer/writer_fixture.h"

using namespace exptables;
using namespace expfile;
using namespace writertest;

namespace
{

TEST(LevelNameFinders, FallbackTextsDifferByFinder)
{
    TempDb t;
    QStringList messages;
    t.insert("FerLevelNames", {"LNFER", "FERNAME"}, {2, QVariant()});
    t.insert("ChemLevelNames", {"LNCHE", "CHNAME"}, {2, QVariant()});
    t.insert("TillLevelNames", {"LNTIL", "TNAME"}, {2, QVariant()});
    t.insert("EnvLevelNames", {"LNENV", "ENVNAME"}, {2, QVariant()});
    t.insert("HarLevelNames", {"LNHAR", "HNAME"}, {3, "Final  "});
    struct Case {
        const char *name;
        QString (*finder)(const QSqlDatabase &, int, QStringList &);
        int level;
        const char *expected;
    };
    const Case cases[] = {
        {"fertilizer_no_row", Find_FERNAME, 1, "-99"},
        {"fertilizer_name_missing", Find_FERNAME, 2, "-99"},
        {"residue_no_row", Find_RESNAME, 1, "-99"},
        {"chemical_no_row", Find_CHNAME, 1, ""},
        {"chemical_name_missing", Find_CHNAME, 2, "-99"},
        {"tillage_name_missing", Find_TillNAME, 2, "-99"},
        {"environment_name_missing", Find_EnvNAME, 2, ""},
        {"harvest_no_row", Find_HarNAME, 1, ""},
        {"harvest_trailing_blanks_kept", Find_HarNAME, 3, "Final  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.finder(t.db(), c.level, messages).toStdString(), c.expected) << c.name;
    EXPECT_TRUE(messages.isEmpty());
}

TEST(IdentificationLoaders, GeneralAndPlotTexts)
{
    IdentificationValues id;
    id.people = "  Field team\nsecond line";
    id.address = "   ";
    id.site = "";
    GeneralInfoValues g = PrintGeneralInfo(id);
    EXPECT_TRUE(g.present);
    EXPECT_EQ(g.PEOPLE, id.people); // as typed
    EXPECT_EQ(g.ADDRESS, "-99");
    EXPECT_EQ(g.SITE, "-99");
    EXPECT_FALSE(PrintGeneralInfo(IdentificationValues{}).present);

    EXPECT_FALSE(PrintPlotData(id).present);
    id.plot = {"12,5", "2.6", "12", "0", "0.26", "", " ", "0.4", "-3", " Hand method "};
    const PlotInfoValues p = PrintPlotData(id);
    EXPECT_TRUE(p.present);
    const std::array<const char *, 10> expected{"12.5", "3",   "12", "0",  ".3",
                                                "-99",  "-99", "0",  "-3", "Hand method"};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(p.values[i].toStdString(), expected[i]) << i;

    // Through the boxes' masks: one decimal for areas, lengths and the spacing (12 gives 12.0,
    // 0.26 gives 0.3, -3 gives -3.0), whole counts (2.6 gives 3; 0.4 gives 0, kept since a
    // blank column reads as missing), -99.0 for a blank area or length.
    const PlotInfoValues masked = PrintPlotData(id, true);
    const std::array<const char *, 10> maskedTexts{"12.5", "3",     "12.0", "0",    "0.3",
                                                   "-99",  "-99.0", "0",    "-3.0", "Hand method"};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(masked.values[i].toStdString(), maskedTexts[i]) << i;
    // A value the file gave that still reads as the box's is written as the file gave it.
    const ValuesAsRead read{{valueAsReadKey("plot", 0, "PLEN"), "12.00"},
                            {valueAsReadKey("plot", 0, "HAREA"), "-99"},
                            {valueAsReadKey("plot", 0, "HLEN"), "-2"}};
    const PlotInfoValues kept = PrintPlotData(id, true, &read);
    EXPECT_EQ(kept.values[2], "12.00");
    EXPECT_EQ(kept.values[6], "-99");
    EXPECT_EQ(kept.values[8], "-3.0") << "a changed value takes the mask";
    // A blank spacing stays whole.
    id.plot[4] = "";
    EXPECT_EQ(PrintPlotData(id, true).values[4], "-99");
    EXPECT_EQ(PrintPlotData(id, true).values[0], "12.5");
    id.plot[0] = "";
    EXPECT_EQ(PrintPlotData(id, true).values[0], "-99.0");

    id.ENAME = "Mixed Case";
    EXPECT_EQ(PrintExpDetailSection(id).ENAME, "MIXED CASE");
}

TEST(SimulationLoader, ValuesAndDefaults)
{
    TempDb t;
    t.insert("SimulationControl", {"LNSIM", "TITSIM", "ISIMI", "RSEED"},
             {1, "A title of exactly thirty ch..", "", 2150});
    t.insert("AutoManagementIrrigation", {"LNSIM", "EFFIRR", "AIRAMT"}, {1, 0.125, 12.5});
    t.insert("AutoManagementPlanting", {"LNSIM", "SWPLTD", "PWDINF"}, {1, 30.5, "82150"});
    QStringList messages;
    const SimulationControlValues s = printSimData(t.db(), builtInSimDefaults(), messages);
    ASSERT_TRUE(s.present);
    ASSERT_EQ(s.levels.size(), 1u);
    const SimLevel &l = s.levels[0];
    // General: title, NYRS, NREPSQ, ISIMI, YRSIM, RSEED, TITSIM, Crop_Model.
    EXPECT_EQ(l.blocks[0][0], "GE");
    EXPECT_EQ(l.blocks[0][1], "1");
    EXPECT_EQ(l.blocks[0][3], ""); // present but empty: not the default
    EXPECT_EQ(l.blocks[0][4], "-99");
    EXPECT_EQ(l.blocks[0][5], "2150");
    EXPECT_EQ(l.blocks[0][6], "A title of exactly thirty");
    // Irrigation: EFFIRR to two decimals, AIRAMT as number text.
    EXPECT_EQ(l.blocks[6][6], "12.5");
    EXPECT_EQ(l.blocks[6][7], ".13");
    // Planting: dates as stored, the missing one the default with its blanks.
    EXPECT_EQ(l.blocks[5][1], "82150");
    EXPECT_EQ(l.blocks[5][2], "-99  ");
    EXPECT_EQ(l.blocks[5][5], "30.5");
    EXPECT_TRUE(messages.isEmpty());

    TempDb empty;
    EXPECT_FALSE(printSimData(empty.db(), builtInSimDefaults(), messages).present);
}

} // namespace
