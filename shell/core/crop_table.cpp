/*
 * Holds the built-in table of crops, applications and data file types and builds the selection
 * tree from it. The constructor copies the constant rows into blank-padded fields, which can then
 * be renamed or given another mask; the look-ups scan these current rows, not the constants.
 * LoadExpMenu turns the table into numbered nodes and records at which node each row ended up. Two
 * countings run side by side: positions in the table start at 0, row numbers start at 1, so a row
 * number is its position plus 1. Separators take up a position as well, so the order of the rows
 * must be kept.
 */
#include "shell/core/crop_table.h"

#include <algorithm>

#include <QFileInfo>

namespace shell
{

namespace
{

// One constant row. The second build's names, the crop groups and groupOf address rows by
// position, so inserting or removing a row means renumbering all three, along with the row
// constants LoadExpMenu uses.
struct BuiltInRow {
    const char *mask;
    const char *name;
    const char *program;
    const char *directory;
    int kind;
};

// An empty mask marks a group separator.
constexpr BuiltInRow kBuiltIn[CropTableSize] = {
    {"*.bax", "Barley", "MBA", "BAD", 0},
    {"*.mzx", "Maize", "MMZ", "MZD", 0},
    {"*.mlx", "Millet", "MML", "MLD", 0},
    {"*.oax", "Oat", "MOA", "OAD", 0},
    {"*.rix", "Rice", "MRI", "RID", 0},
    {"*.sgx", "Sorghum", "MSG", "SGD", 0},
    {"*.whx", "Wheat", "MWH", "WHD", 0},
    {"", "", "", "", 0},
    {"*.chx", "Chickpea", "MCH", "CHD", 0},
    {"*.cpx", "Cowpea", "MCP", "CPD", 0},
    {"*.bnx", "Drybean", "MBN", "BND", 0},
    {"*.fbx", "Faba Bean", "MFB", "FBD", 0},
    {"*.ltx", "Lentil", "MLT", "LTD", 0},
    {"*.pex", "Pea", "MPE", "PED", 0},
    {"*.pnx", "Peanut", "MPN", "PND", 0},
    {"*.ppx", "Pigeon Pea", "MPP", "PPD", 0},
    {"*.sbx", "Soybean", "MSB", "SBD", 0},
    {"*.vbx", "Velvet Bean", "MVB", "VBD", 0},
    {"", "", "", "", 0},
    {"*.csx", "Cassava", "MCS", "CSD", 0},
    {"*.ptx", "Potato", "MPT", "PTD", 0},
    {"*.bsx", "Sugar Beet", "MBS", "BSD", 0},
    {"*.tnx", "Tanier", "MTN", "TND", 0},
    {"*.trx", "Taro", "MTR", "TRD", 0},
    {"", "", "", "", 0},
    {"*.cnx", "Canola", "MCN", "CND", 0},
    {"*.sux", "Sunflower", "MSU", "SUD", 0},
    {"*.ssx", "Sesame", "MSS", "SSD", 0},
    {"", "", "", "", 0},
    {"*.prx", "Bell Pepper", "MPR", "PRD", 0},
    {"*.cbx", "Cabbage", "MCB", "CBD", 0},
    {"*.tmx", "Tomato", "MTM", "TMD", 0},
    {"*.swx", "Sweet Corn", "MSW", "SWD", 0},
    {"*.gbx", "Green Bean", "MGB", "GBD", 0},
    {"", "", "", "", 0},
    {"*.cox", "Cotton", "MCO", "COD", 0},
    {"", "", "", "", 0},
    {"*.alx", "Alfalfa", "MAL", "ALD", 0},
    {"*.bhx", "Bahia Grass", "MBH", "BHD", 0},
    {"*.bmx", "Bermuda Grass", "MBM", "BMD", 0},
    {"*.brx", "Brachiaria", "MBR", "BRD", 0},
    {"*.cvx", "Clover", "MCV", "CVD", 0},
    {"*.gwx", "Grass Weeds", "MGW", "GWD", 0},
    {"*.pox", "Per  Peanut", "MPO", "POD", 0},
    {"*.rpx", "Rhiz Peanut", "MRP", "RPD", 0},
    {"", "", "", "", 0},
    {"*.npx", "Napier Grass", "MNP", "NPD", 0},
    {"*.scx", "Sugarcane", "MSC", "SCD", 0},
    {"*.six", "Switch Grass", "MSI", "SID", 0},
    {"", "", "", "", 0},
    {"*.ctx", "Citrus", "MCT", "CTD", 0},
    {"*.nnx", "Banana", "MNN", "NND", 0},
    {"*.pix", "Pineapple", "MPI", "PID", 0},
    {"", "", "", "", 0},
    {"*.u1x", "Crop 1", "MU1", "U1D", 0},
    {"*.u2x", "Crop 2", "MU2", "U2D", 0},
    {"*.fax", "Fallow", "MFA", "FAD", 0},
    {"", "", "", "", 0},
    {"*.snx", "Seasonal", "ASS", "ASD", 1},
    {"*.sqx", "Sequence", "AQS", "AQD", 2},
    {"*.gsx", "Spatial", "APS", "APD", 1},
    {"", "", "", "", 0},
    {"*.sol", "Soil", "DPT", "SLD", 3},
    {"", "", "", "", 0},
    {"*.wth", "Daily", "DWC", "WED", 4},
    {"*.cli", "Climate", "DWC", "CLD", 5},
    {"*.wtg", "Generated", "DWC", "WGD", 6},
    {"*.mth", "Monthly", "DWC", "WMD", 0},
    {"*.pri", "Price", "DDG", "ECD", 10},
    {"*.prq", "Price", "DDG", "ECD", 11},
    {"*.pst", "Pests", "DPM", "PSD", 0},
    {"*.cul", "Cultivar", "DWQ", "CRD", 7},
    {"*.eco", "Ecotype", "DWQ", "CRD", 9},
    {"*.spe", "Species", "DWQ", "CRD", 8},
    {"*.*da", "Standard Data", "DPT", "STD", 0},
    {"*.out", "Output", "DIS", "", 0},
    {"*.dbf", "Database", "DDB", "BGD", 0},
};

// A name that replaces the built-in one in the second build. The position counts from 0 with
// separators included: 10 is Drybean, which becomes "Dry bean".
struct SecondBuildName {
    int position;
    const char *name;
};
constexpr SecondBuildName kSecondBuildNames[] = {
    {2, "Pearl Millet"}, {5, "Grain Sorghum"},     {10, "Dry bean"},       {29, "Pepper"},
    {32, "Sweetcorn"},   {43, "Perennial Peanut"}, {44, "Rhizoma Peanut"},
};

// A run of crop rows under one caption, both ends included and counted from 0. Legumes, 8 to 17,
// lie between the separators at 7 and 18; Fiber is the single row 35.
struct Group {
    const char *name;
    int first;
    int last;
};
constexpr Group kCropGroups[] = {
    {"Cereals", 0, 6},       {"Legumes", 8, 17},  {"Root Crops", 19, 23}, {"Oil Crops", 25, 27},
    {"Vegetables", 29, 33},  {"Fiber", 35, 35},   {"Forages", 37, 44},    {"Sugar/Energy", 46, 48},
    {"Fruit Crops", 50, 52}, {"Various", 54, 56},
};

// Gives exactly width characters: "Oat" at width 5 gets two blanks, and a longer text loses its
// end.
QString padded(const QString &text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

} // namespace

// The wider name field makes room for the second build's longer names; "Perennial Peanut" fills
// all 16 characters and would be cut at 13.
CropTable::CropTable(bool secondBuild) : m_width(secondBuild ? 16 : 13)
{
    for (int p = 0; p < CropTableSize; ++p) {
        const BuiltInRow &b = kBuiltIn[p];
        CropRow &row = m_rows[p];
        row.FileMask = padded(QLatin1String(b.mask), 5);
        row.DisplayName = padded(QLatin1String(b.name), m_width);
        row.ProgramCode = padded(QLatin1String(b.program), 3);
        row.DirectoryCode = padded(QLatin1String(b.directory), 3);
        row.FileKind = b.kind;
    }
    if (secondBuild)
        for (const SecondBuildName &n : kSecondBuildNames)
            m_rows[n.position].DisplayName = padded(QLatin1String(n.name), m_width);
    // Taken after the second build's names are in place, so these are the names of the chosen
    // build. A later setDisplayName does not change them.
    for (int p = 0; p < CropTableSize; ++p)
        m_builtInNames[p] = trimmedName(p);
}

QString CropTable::trimmedName(int position) const
{
    return m_rows.at(position).DisplayName.trimmed();
}

// Only the display name decides, so a row whose name is set to blanks counts as a separator too
// and gets no leaf among the crop groups.
bool CropTable::isSeparator(int position) const
{
    // Blank throughout, looked at in place: the rows are asked about again and again.
    const QString &name = m_rows.at(position).DisplayName;
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isSpace(); });
}

// Returned in capitals and without the dot, for file names and masks alike: "*.mzx" and
// "UFGA8201.MZX" both give "MZX", which is how fileKindOf matches them.
QString CropTable::extensionOf(const QString &fileNameOrMask)
{
    const QString name = QFileInfo(fileNameOrMask).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

void CropTable::setDisplayName(int position, const QString &name)
{
    m_rows.at(position).DisplayName = padded(name, m_width);
}

// Cut to five characters but not padded as the constructor does it; fileKindOf trims the mask
// before use, so both forms match alike.
void CropTable::setFileMask(int position, const QString &mask)
{
    m_rows.at(position).FileMask = mask.left(5);
}

int CropTable::fileKindOf(const QString &fileName) const
{
    const QString ext = extensionOf(fileName);
    if (ext.isEmpty())
        return KindNone;
    int kind = KindNone;
    for (int p = 0; p < LastScannedRow; ++p) {
        const QString mask = m_rows[p].FileMask.trimmed();
        // "*.*da" and other wildcard extensions never equal a real extension.
        if (mask.size() > 2 && extensionOf(mask) == ext)
            kind = m_rows[p].FileKind;
    }
    return kind;
}

// Returns a row number, not a position, which leaves 0 free to mean that nothing was found: "
// maize " matches position 1 and gives 2. Case and outer blanks do not matter, and of equal names
// the last scanned row wins.
int CropTable::rowOfName(const QString &text) const
{
    const QString wanted = text.trimmed().toUpper();
    if (wanted.isEmpty())
        return 0;
    int found = 0;
    for (int p = 0; p < LastScannedRow; ++p)
        if (m_rows[p].DisplayName.trimmed().toUpper() == wanted)
            found = p + 1;
    return found;
}

QString CropTable::groupOf(int position)
{
    for (const Group &g : kCropGroups)
        if (position >= g.first && position <= g.last)
            return QString::fromLatin1(g.name);
    // The three application rows, counted from 0. Separators and the data rows after them belong
    // to no group and give an empty string.
    if (position >= 58 && position <= 60)
        return QStringLiteral("Applications");
    return {};
}

// Searches the whole tree on each call. The pointer leads into this tree, so it must not be used
// after the tree is gone or its nodes have changed.
const CropTreeNode *CropTree::nodeAt(int position) const
{
    for (const CropTreeNode *node : flatten())
        if (node->position == position)
            return node;
    return nullptr;
}

// Lists each node before its children. For a tree from LoadExpMenu that is ascending position, the
// order of display.
std::vector<const CropTreeNode *> CropTree::flatten() const
{
    std::vector<const CropTreeNode *> out;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const CropTreeNode &)> walk = [&](const CropTreeNode &n) {
        out.push_back(&n);
        for (const CropTreeNode &c : n.children)
            walk(c);
    };
    for (const CropTreeNode &top : topNodes)
        walk(top);
    return out;
}

// Builds the tree of crops, applications and data. The enabled callback receives row numbers and
// is asked for crop rows only; without it all crops are shown. The result holds its nodes by value
// and keeps no link to the table.
CropTree LoadExpMenu(const CropTable &table, const std::function<bool(int rowNumber)> &enabled,
                     const CropTree *previous)
{
    CropTree tree;
    // A crop left out below writes no position, so its entry keeps the value from the previous
    // tree. Without this copy that value would be lost.
    if (previous) {
        tree.CropNodePositions = previous->CropNodePositions;
        tree.GeneticsNodePositions = previous->GeneticsNodePositions;
    }
    int next = 0;
    // The one place that hands out positions. With all crops enabled, Crops gets 0, Cereals 1,
    // Barley 2 and Maize 3; Cereals ends at 8, and Legumes follows with 9.
    auto node = [&](CropTreeNode::Kind kind, const QString &text, int row) {
        CropTreeNode n;
        n.kind = kind;
        n.text = text;
        n.rowNumber = row;
        n.position = next++;
        return n;
    };
    // Nodes are numbered as they are added, parents before their children, so positions run
    // in display order.
    auto cropGroups = [&](CropTreeNode &parent, std::array<int, CropTableSize> &positions) {
        for (const Group &g : kCropGroups) {
            parent.children.push_back(node(CropTreeNode::Group, QString::fromLatin1(g.name), 0));
            CropTreeNode &group = parent.children.back();
            for (int p = g.first; p <= g.last; ++p) {
                const int row = p + 1;
                // A skipped row uses up no number. The group node already exists by now, so a
                // group whose crops are all disabled stays in the tree without children.
                if (table.isSeparator(p) || (enabled && !enabled(row)))
                    continue;
                group.children.push_back(
                    node(CropTreeNode::Leaf, table.atPosition(p).DisplayName, row));
                // Indexed by row number: Barley, at table position 0, is entered under 1.
                positions[row] = group.children.back().position;
            }
        }
    };
    // These leaves carry fixed captions, so renaming a row in the table does not change them.
    auto leaf = [&](CropTreeNode &parent, const char *text, int row) -> int {
        parent.children.push_back(node(CropTreeNode::Leaf, QString::fromLatin1(text), row));
        return parent.children.back().position;
    };

    tree.topNodes.push_back(node(CropTreeNode::Top, QStringLiteral("Crops"), 0));
    tree.TopNodePositions[0] = tree.topNodes.back().position;
    cropGroups(tree.topNodes.back(), tree.CropNodePositions);

    tree.topNodes.push_back(node(CropTreeNode::Top, QStringLiteral("Applications"), 0));
    // This reference is used only until the next top node is added, since growing the list may
    // move the nodes already in it.
    CropTreeNode &apps = tree.topNodes.back();
    tree.TopNodePositions[1] = apps.position;
    tree.CropNodePositions[Rows::Seasonal] = leaf(apps, "Seasonal", Rows::Seasonal);
    tree.CropNodePositions[Rows::Sequence] = leaf(apps, "Sequence", Rows::Sequence);
    tree.CropNodePositions[Rows::Spatial] = leaf(apps, "Spatial", Rows::Spatial);

    tree.topNodes.push_back(node(CropTreeNode::Top, QStringLiteral("Data"), 0));
    CropTreeNode &data = tree.topNodes.back();
    tree.TopNodePositions[2] = data.position;
    tree.CropNodePositions[Rows::Soil] = leaf(data, "Soil", Rows::Soil);
    data.children.push_back(node(CropTreeNode::Group, QStringLiteral("Weather"), 0));
    {
        // Only the index into CropNodePositions is shifted down by one; the leaf itself keeps the
        // true row number.
        CropTreeNode &weather = data.children.back();
        // The weather menu command subtracts 1 from its row number before the look-up.
        tree.CropNodePositions[Rows::DailyWeather - 1] = leaf(weather, "Daily", Rows::DailyWeather);
        tree.CropNodePositions[Rows::Climate - 1] = leaf(weather, "Climate", Rows::Climate);
        tree.CropNodePositions[Rows::GeneratedWeather - 1] =
            leaf(weather, "Generated", Rows::GeneratedWeather);
        tree.CropNodePositions[Rows::MonthlyWeather - 1] =
            leaf(weather, "Monthly", Rows::MonthlyWeather);
    }
    data.children.push_back(node(CropTreeNode::Group, QStringLiteral("Genetics"), 0));
    // The same crops appear a second time, with nodes of their own. Their positions go into a
    // separate array, since one array could hold only one node per row and the Crops branch would
    // lose its entries.
    cropGroups(data.children.back(), tree.GeneticsNodePositions);
    data.children.push_back(node(CropTreeNode::Group, QStringLiteral("Economics"), 0));
    {
        // The captions repeat those under Applications; the row number and the position tell the
        // leaves apart. From here on the positions are kept with the genetics ones, not in
        // CropNodePositions.
        CropTreeNode &economics = data.children.back();
        tree.GeneticsNodePositions[Rows::PricePri] = leaf(economics, "Seasonal", Rows::PricePri);
        tree.GeneticsNodePositions[Rows::PricePrq] = leaf(economics, "Sequence", Rows::PricePrq);
    }
    tree.GeneticsNodePositions[Rows::Pests] = leaf(data, "Pests", Rows::Pests);
    tree.GeneticsNodePositions[Rows::StandardData] =
        leaf(data, "Standard Data", Rows::StandardData);
    return tree;
}

} // namespace shell
