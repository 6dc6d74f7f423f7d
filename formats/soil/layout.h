#pragma once
// The layout of the soil file (.SOL): line kinds, header texts and the columns of every field.
// The writer, the reader and the tests all take their columns from here.
#include <array>
#include <string_view>

namespace soilfile::layout
{

// Header lines, as the writer writes them.
inline constexpr std::string_view kSiteHeader =
    "@SITE        COUNTRY          LAT     LONG SCS FAMILY";
inline constexpr std::string_view kSurfaceHeader =
    "@ SCOM  SALB  SLU1  SLDR  SLRO  SLNF  SLPF  SMHB  SMPX  SMKE";
inline constexpr std::string_view kLayerHeader =
    "@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM  "
    "SLOC  SLCL  SLSI  SLCF  SLNI  SLHW  SLHB  SCEC  "
    "SADC";
inline constexpr std::string_view kChemicalHeader = "@  SLB  SLPX  SLPT  SLPO CACO3  SLAL  SLFE  "
                                                    "SLMN  SLBS  SLPA  SLPB  SLKE  SLMG  SLNA  "
                                                    "SLSU  SLEC  SLCA";
// How the reader recognises the layer and chemical headers: their first columns.
inline constexpr std::string_view kLayerHeaderStart = "@  SLB  SLMH";
inline constexpr std::string_view kLayerHeaderNarrowStart = "@  SLB SLMH";
inline constexpr std::string_view kChemicalHeaderStart = "@  SLB  SLPX";
// The first line a file gets when it has no title of its own.
inline constexpr std::string_view kDefaultTitle = "*SOILS";
// A file's title line begins with this, in any letter case.
inline constexpr std::string_view kTitleStart = "*SOIL";
inline constexpr char kProfileMark = '*';
inline constexpr char kNoteMark = '!';
inline constexpr std::string_view kMissing = "-99";
inline constexpr double kMissingValue = -99;

// Profile line: "*", the identifier, two blanks, source, texture, depth, description.
inline constexpr int kIdStart = 2, kIdWidth = 10;
inline constexpr int kSourceStart = 14, kSourceWidth = 12, kSourceReadWidth = 11;
inline constexpr int kTextureStart = 26, kTextureWidth = 7, kTextureReadWidth = 5;
// The depth stands right-aligned in columns 33-36, a blank after it; read from 32-36.
inline constexpr int kDepthStart = 33, kDepthWidth = 4, kDepthReadStart = 32, kDepthReadWidth = 5;
inline constexpr int kDescriptionStart = 38, kDescriptionWidth = 50;

// Site line: site, country, latitude ending in column 34, longitude, family.
inline constexpr int kSiteStart = 2, kSiteWidth = 11; // written left in 12
inline constexpr int kCountryStart = 14, kCountryWidth = 11;
inline constexpr int kLatEnd = 34, kLatReadStart = 26, kLatWidth = 9;
inline constexpr int kLongStart = 35, kLongWidth = 8;
inline constexpr int kFamilyStart = 44, kFamilyWidth = 50;

// Longest note text after the "!".
inline constexpr int kNoteWidth = 250;
// Longest title kept.
inline constexpr int kTitleWidth = 200;

enum class Kind { Text, Number };

// One field of the surface, layer or chemical line: written right-aligned in columns
// start .. start + width - 1 with at most `valueWidth` characters, read from columns
// readStart .. readEnd. A missing value is written as `missing`; a blank field reads as
// `blank` (a number, or the text of a text field).
struct Field {
    std::string_view name;
    Kind kind;
    int start;
    int width;
    int valueWidth;
    int readStart;
    int readEnd;
    std::string_view missing;
    double blank;
};

inline constexpr std::array<Field, 10> kSurfaceFields = {{
    {"SCOM", Kind::Text, 1, 6, 5, 2, 6, "-99", -99},
    {"SALB", Kind::Number, 7, 6, 5, 8, 12, "-99", -99},
    {"SLU1", Kind::Number, 13, 6, 5, 14, 18, "6", 6},
    {"SLDR", Kind::Number, 19, 6, 5, 20, 24, "-99", -99},
    {"SLRO", Kind::Number, 25, 6, 5, 26, 30, "-99", -99},
    {"SLNF", Kind::Number, 31, 6, 5, 32, 36, "-99", -99},
    {"SLPF", Kind::Number, 37, 6, 5, 38, 42, "-99", -99},
    {"SMHB", Kind::Text, 43, 6, 5, 44, 48, "-99", -99},
    {"SMPX", Kind::Text, 49, 6, 5, 50, 54, "-99", -99},
    {"SMKE", Kind::Text, 55, 6, 5, 56, 60, "-99", -99},
}};

// Columns 1-7 of layer and chemical lines: the bottom depth right in 6, then a blank.
inline constexpr Field kSlbField = {"SLB", Kind::Number, 1, 6, 5, 2, 6, "-99", -99};
inline constexpr Field kSlmhField = {"SLMH", Kind::Text, 8, 5, 5, 8, 12, "-99", -99};

constexpr Field numberField(std::string_view name, int start)
{
    return {name, Kind::Number, start, 6, 5, start, start + 5, "-99", -99};
}

// The physical layer values after SLB and SLMH, in file order.
inline constexpr std::array<Field, 15> kLayerFields = {{
    numberField("SLLL", 13),
    numberField("SDUL", 19),
    numberField("SSAT", 25),
    numberField("SRGF", 31),
    numberField("SSKS", 37),
    numberField("SBDM", 43),
    numberField("SLOC", 49),
    numberField("SLCL", 55),
    numberField("SLSI", 61),
    numberField("SLCF", 67),
    numberField("SLNI", 73),
    numberField("SLHW", 79),
    numberField("SLHB", 85),
    numberField("SCEC", 91),
    numberField("SADC", 97),
}};

// The chemical values after SLB, in file order. SLPX stands in five columns right after SLB's
// blank and is read from column 7.
inline constexpr std::array<Field, 16> kChemicalFields = {{
    {"SLPX", Kind::Number, 8, 5, 5, 7, 12, "-99", -99},
    numberField("SLPT", 13),
    numberField("SLPO", 19),
    numberField("CACO3", 25),
    numberField("SLAL", 31),
    numberField("SLFE", 37),
    numberField("SLMN", 43),
    numberField("SLBS", 49),
    numberField("SLPA", 55),
    numberField("SLPB", 61),
    numberField("SLKE", 67),
    numberField("SLMG", 73),
    numberField("SLNA", 79),
    numberField("SLSU", 85),
    numberField("SLEC", 91),
    numberField("SLCA", 97),
}};

} // namespace soilfile::layout
