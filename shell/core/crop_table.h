#pragma once
// The shell's built-in table of everything the suite keeps in data folders: crops, the
// seasonal, sequence and spatial applications, and the soil, weather, price, pest, genetics,
// standard-data, output and database kinds. Rows are addressed by row number = position + 1.
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace shell
{

inline constexpr int CropTableSize = 77;
// The data-folder scan and the file-kind look-up use rows 1 to 75.
inline constexpr int LastScannedRow = 75;
// The settings sections and the simulation dialog's crop list cover positions 0 to 60.
inline constexpr int LastCropSettingsPosition = 60;
// The profile rewrite covers positions 0 to 73, the listing 0 to 75.
inline constexpr int LastRewrittenPosition = 73;
inline constexpr int LastListedPosition = 75;

// Row numbers with a meaning of their own.
namespace Rows
{
inline constexpr int Maize = 2;
inline constexpr int Seasonal = 59;
inline constexpr int Sequence = 60;
inline constexpr int Spatial = 61;
inline constexpr int Soil = 63;
inline constexpr int DailyWeather = 65;
inline constexpr int Climate = 66;
inline constexpr int GeneratedWeather = 67;
inline constexpr int MonthlyWeather = 68;
inline constexpr int PricePri = 69;
inline constexpr int PricePrq = 70;
inline constexpr int Pests = 71;
inline constexpr int Cultivar = 72;
inline constexpr int Ecotype = 73;
inline constexpr int Species = 74;
inline constexpr int StandardData = 75;
inline constexpr int Output = 76;
inline constexpr int Database = 77;
} // namespace Rows

enum FileKind : int {
    KindNone = 0,
    KindSeasonalOrSpatial = 1,
    KindSequence = 2,
    KindSoil = 3,
    KindDailyWeather = 4,
    KindClimate = 5,
    KindGeneratedWeather = 6,
    KindCultivar = 7,
    KindSpecies = 8,
    KindEcotype = 9,
    KindPricePri = 10,
    KindPricePrq = 11,
};

struct CropRow {
    QString FileMask;      // "*." + extension, at most 5 characters; blank for a separator
    QString DisplayName;   // blank-padded to the table's display width
    QString ProgramCode;   // profile code of the row's program entry
    QString DirectoryCode; // profile code of the row's data folder ("   " for the output row)
    int FileKind = KindNone;
};

class CropTable
{
public:
    // secondBuild: 16-character display names and the second build's seven longer names.
    explicit CropTable(bool secondBuild = false);

    int displayWidth() const { return m_width; }
    const CropRow &atPosition(int position) const { return m_rows.at(position); }
    // rowNumber 1 to 77.
    const CropRow &atRow(int rowNumber) const { return m_rows.at(rowNumber - 1); }

    // The display name without its padding.
    QString trimmedName(int position) const;
    // The name the row was built with, without its padding: it names the row's settings
    // section, so a renamed crop is found again at the next start.
    QString builtInName(int position) const { return m_builtInNames.at(position); }
    // A group separator: blank mask and name.
    bool isSeparator(int position) const;
    // The file's extension ("MZX" in "UFGA8201.MZX"), upper-cased; the mask's for a mask.
    static QString extensionOf(const QString &fileNameOrMask);

    // Settings may rename a row or change its mask; the name is padded or cut to the width,
    // the mask cut to 5 characters.
    void setDisplayName(int position, const QString &name);
    void setFileMask(int position, const QString &mask);

    // The kind of a file by its extension: the last of rows 1 to 75 whose mask's extension
    // equals it ignoring case; KindNone when none does.
    int fileKindOf(const QString &fileName) const;
    // The row number whose trimmed display name equals text (trimmed, ignoring case): the last
    // equal row among 1 to 75; 0 when none.
    int rowOfName(const QString &text) const;

    // The crop group a position belongs to ("Cereals" ... "Various", "Applications"); empty
    // for the data rows and separators.
    static QString groupOf(int position);

private:
    std::array<CropRow, CropTableSize> m_rows;
    std::array<QString, CropTableSize> m_builtInNames;
    int m_width;
};

// The crop tree: what the main window shows for choosing a crop, application or data kind.
struct CropTreeNode {
    enum Kind { Top, Group, Leaf };
    Kind kind = Leaf;
    QString text;      // leaves of crops carry the padded display name
    int rowNumber = 0; // the crop-table row a leaf stands for; 0 for top and group nodes
    int position = -1; // the node's position in the whole tree, counted in display order
    std::vector<CropTreeNode> children;
};

struct CropTree {
    std::vector<CropTreeNode> topNodes; // "Crops", "Applications", "Data"
    // Tree positions of the top nodes, the crop, application, soil and weather leaves (weather
    // leaves at their row number less one), and the genetics, economics, pest and standard-data
    // leaves, as the main window's menu commands look them up. -1 where no node was ever made.
    std::array<int, 3> TopNodePositions{-1, -1, -1};
    std::array<int, CropTableSize> CropNodePositions;
    std::array<int, CropTableSize> GeneticsNodePositions;
    CropTree()
    {
        CropNodePositions.fill(-1);
        GeneticsNodePositions.fill(-1);
    }
    // The node at a tree position; nullptr when none.
    const CropTreeNode *nodeAt(int position) const;
    // Every node in display order.
    std::vector<const CropTreeNode *> flatten() const;
};

// Builds the crop tree. A crop appears (under "Crops" and under "Data/Genetics") only when
// enabled(rowNumber) says so; its group node is shown all the same. Position entries of crops
// left out keep their values from previous, when given.
CropTree LoadExpMenu(const CropTable &table, const std::function<bool(int rowNumber)> &enabled,
                     const CropTree *previous = nullptr);

} // namespace shell
