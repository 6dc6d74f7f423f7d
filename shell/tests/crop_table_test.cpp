// The built-in crop table and the crop tree built from it.
#include "shell/core/crop_table.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace shell;

// Checks the built-in crop rows, the lookups by name and extension, and the tree that LoadExpMenu
// builds from the table. The tree numbers its nodes in display order; CropNodePositions and
// GeneticsNodePositions lead from a table row to such a number, and nodeAt leads from the number
// to the node. The tree tests follow this path and compare the node they reach with the row they
// started from. The function passed to LoadExpMenu returns true for the rows to keep.
TEST(CropTable, BuiltInRowsAndSecondBuildNames)
{
    const CropTable first;
    EXPECT_EQ(first.atRow(2).DisplayName, "Maize        ");
    EXPECT_EQ(first.atRow(2).FileMask, "*.mzx");
    EXPECT_EQ(first.atRow(2).ProgramCode, "MMZ");
    EXPECT_EQ(first.atRow(2).DirectoryCode, "MZD");
    EXPECT_EQ(first.atPosition(43).DisplayName, "Per  Peanut  ");
    EXPECT_TRUE(first.isSeparator(7));
    EXPECT_EQ(first.atPosition(7).ProgramCode, "   ");
    EXPECT_EQ(first.atRow(Rows::Output).DirectoryCode, "   ");
    EXPECT_EQ(first.atRow(Rows::StandardData).FileMask, "*.*da");
    EXPECT_EQ(first.atRow(Rows::Sequence).FileKind, KindSequence);
    int separators = 0;
    for (int p = 0; p < CropTableSize; ++p)
        separators += first.isSeparator(p) ? 1 : 0;
    EXPECT_EQ(separators, 12);

    // The second set of names is 16 characters wide instead of 13, which leaves room for Perennial
    // Peanut in full. Position 1 is Maize, the crop of row 2: positions count from 0, rows from 1.
    const CropTable second(true);
    EXPECT_EQ(second.displayWidth(), 16);
    EXPECT_EQ(second.atPosition(43).DisplayName, "Perennial Peanut");
    EXPECT_EQ(second.atPosition(2).DisplayName, "Pearl Millet    ");
    EXPECT_EQ(second.atPosition(1).DisplayName, "Maize           ");
}

TEST(CropTable, FileKindByExtension)
{
    const CropTable table;
    // An experiment such as .MZX has no kind, although *.mzx is the file mask of Maize. The .snx
    // row shows that lower case matches as well.
    const struct {
        const char *name;
        int kind;
    } cases[] = {
        {"UFGA8201.MZX", KindNone},
        {"SEAS0101.snx", KindSeasonalOrSpatial},
        {"FIELD001.GSX", KindSeasonalOrSpatial},
        {"ROT00101.SQX", KindSequence},
        {"SOIL.SOL", KindSoil},
        {"UFGA0101.WTH", KindDailyWeather},
        {"UFGA.CLI", KindClimate},
        {"UFGA0101.WTG", KindGeneratedWeather},
        {"MZKAV045.CUL", KindCultivar},
        {"MZKAV045.SPE", KindSpecies},
        {"MZKAV045.ECO", KindEcotype},
        {"DEFAULT.PRI", KindPricePri},
        {"DEFAULT.PRQ", KindPricePrq},
        {"STANDARD.SDA", KindNone},
        {"NOEXTENSION", KindNone},
        {"PLANTGRO.OUT", KindNone},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table.fileKindOf(c.name), c.kind) << c.name;
}

TEST(CropTable, RowOfNameTakesTheLastEqualRow)
{
    const CropTable table;
    // Blanks around the name and upper or lower case do not matter.
    EXPECT_EQ(table.rowOfName("  maize "), Rows::Maize);
    EXPECT_EQ(table.rowOfName("Price"), Rows::PricePrq) << "two price rows: the last wins";
    EXPECT_EQ(table.rowOfName("Sequence"), Rows::Sequence);
    EXPECT_EQ(table.rowOfName("Output"), 0) << "beyond the scanned rows";
    // Rows count from 1, so 0 can serve as the answer for a name that was not found.
    EXPECT_EQ(table.rowOfName(""), 0);
}

TEST(CropTable, SettingsRenameAndMaskAreKeptToWidth)
{
    CropTable table;
    table.setDisplayName(1, "Corn with a very long name");
    // Cut after 13 characters, the width of the built-in names; the shorter name below is filled
    // up to the same width with nine blanks.
    EXPECT_EQ(table.atPosition(1).DisplayName, "Corn with a v");
    table.setDisplayName(1, "Corn");
    EXPECT_EQ(table.atPosition(1).DisplayName, "Corn         ");
    table.setFileMask(1, "*.mzxyz");
    EXPECT_EQ(table.atPosition(1).FileMask, "*.mzx");
}

TEST(CropTree, StructureAndPositions)
{
    const CropTable table;
    // Maize disabled; every Fiber crop (only Cotton) disabled too.
    const CropTree tree =
        LoadExpMenu(table, [](int row) { return row != Rows::Maize && row != 36; });
    ASSERT_EQ(tree.topNodes.size(), 3u);
    EXPECT_EQ(tree.topNodes[0].text, "Crops");
    EXPECT_EQ(tree.topNodes[1].text, "Applications");
    EXPECT_EQ(tree.topNodes[2].text, "Data");
    EXPECT_EQ(tree.TopNodePositions[0], 0);

    const CropTreeNode &crops = tree.topNodes[0];
    ASSERT_EQ(crops.children.size(), 10u);
    EXPECT_EQ(crops.children[0].text, "Cereals");
    EXPECT_EQ(crops.children[0].children.size(), 6u) << "Maize left out";
    EXPECT_EQ(crops.children[0].children[0].text, "Barley       ");
    EXPECT_EQ(crops.children[0].children[1].text, "Millet       ");
    EXPECT_EQ(crops.children[5].text, "Fiber");
    EXPECT_TRUE(crops.children[5].children.empty()) << "an empty group is still shown";
    // No earlier tree was passed to LoadExpMenu, so a crop that is left out has no position at
    // all.
    EXPECT_EQ(tree.CropNodePositions[Rows::Maize], -1);
    EXPECT_EQ(tree.CropNodePositions[1], 2) << "Crops 0, Cereals 1, Barley 2";

    // Every recorded position points at the node it names.
    for (int row = 1; row <= 57; ++row) {
        // Rows without a node, such as the disabled Maize, are skipped; nodeAt is asked only for
        // recorded positions.
        if (tree.CropNodePositions[row] < 0)
            continue;
        const CropTreeNode *node = tree.nodeAt(tree.CropNodePositions[row]);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->rowNumber, row);
        const CropTreeNode *genetics = tree.nodeAt(tree.GeneticsNodePositions[row]);
        ASSERT_NE(genetics, nullptr);
        EXPECT_EQ(genetics->text, table.atRow(row).DisplayName);
    }
    EXPECT_EQ(tree.nodeAt(tree.CropNodePositions[Rows::Sequence])->text, "Sequence");
    EXPECT_EQ(tree.nodeAt(tree.CropNodePositions[Rows::Soil])->text, "Soil");
    EXPECT_EQ(tree.nodeAt(tree.CropNodePositions[64])->text, "Daily")
        << "weather leaves sit one below their row";
    EXPECT_EQ(tree.nodeAt(tree.CropNodePositions[67])->text, "Monthly");
    EXPECT_EQ(tree.nodeAt(tree.GeneticsNodePositions[Rows::PricePri])->text, "Seasonal");
    EXPECT_EQ(tree.nodeAt(tree.GeneticsNodePositions[Rows::PricePrq])->rowNumber, Rows::PricePrq);
    EXPECT_EQ(tree.nodeAt(tree.GeneticsNodePositions[Rows::Pests])->text, "Pests");
    EXPECT_EQ(tree.nodeAt(tree.GeneticsNodePositions[Rows::StandardData])->text, "Standard Data");

    const CropTreeNode &data = tree.topNodes[2];
    QStringList dataChildren;
    for (const auto &c : data.children)
        dataChildren << c.text;
    EXPECT_EQ(dataChildren,
              (QStringList{"Soil", "Weather", "Genetics", "Economics", "Pests", "Standard Data"}));

    // Positions run in display order with no gaps.
    const auto flat = tree.flatten();
    // A number skipped or used twice would make the recorded positions behind it lead to the wrong
    // nodes.
    for (size_t i = 0; i < flat.size(); ++i)
        EXPECT_EQ(flat[i]->position, static_cast<int>(i));
}

TEST(CropTree, LeftOutCropsKeepEarlierPositions)
{
    const CropTable table;
    // An empty function leaves nothing out, so this tree holds a position for Maize that the next
    // one can take over.
    const CropTree all = LoadExpMenu(table, {});
    const CropTree without = LoadExpMenu(
        table, [](int row) { return row != Rows::Maize; }, &all);
    // The kept position describes the earlier tree; in the new one it no longer leads to Maize,
    // which has no node there.
    EXPECT_EQ(without.CropNodePositions[Rows::Maize], all.CropNodePositions[Rows::Maize]);
    EXPECT_EQ(without.GeneticsNodePositions[Rows::Maize], all.GeneticsNodePositions[Rows::Maize]);
    // Seasonal is displayed after the crops, so its position moves once Maize is missing above it.
    EXPECT_NE(without.CropNodePositions[Rows::Seasonal], all.CropNodePositions[Rows::Seasonal]);
}
