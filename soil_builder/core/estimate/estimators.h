#pragma once
// Soil property estimators: texture class, class conductivity, water limits with and without
// organic matter, and the minimum bulk density grid. Pure computations; only the grid reads a
// file.
#include "platform/status.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace druma::estimate
{

using Value = std::optional<double>; // nullopt: missing

// Texture class code: four characters, the class right-aligned ("   L", "SICL"); four blanks
// when no class applies.
QString textureClass(double sand, double clay, double silt); // TEXTURE
// The texture class as Identifier stores it (SLTX): without the padding, "-99" when the layer
// fits no class.
QString storedTexture(double s, double c, double si);
// Saturated conductivity of a texture class (cm/h); -99 for any other text.
double conductivity(const QString &code);

// The five estimator arguments, in their documented order.
struct WaterArgs {
    Value bulkDensity;
    Value clay;
    Value sand;
    Value porosity;
    Value organicMatter;
};

// Rawls, Brakensiek and Saxton (1982): (1) lower limit, (2) drained upper limit,
// (3) saturation; unrounded; missing when an operand is missing.
Value rawls1982(int which, const WaterArgs &a);
// Saxton et al. (1986), without organic matter: lower and drained upper limit rounded to 3
// decimals; saturation 0.95 x porosity unrounded. Missing when an operand is missing or the
// power has no real value.
Value calculatedSLLLSaxton(const WaterArgs &a);
Value calculatedSDULSaxton(const WaterArgs &a);
Value calculateSSATSaxton(const WaterArgs &a);

// Whether sand and clay lie in one of the regressions' validity ranges (bounds included).
bool inValidityRange(const Value &sand, const Value &clay);

// The minimum bulk density grid (Rawls and Brakensiek, 1985, figure 1): sand and clay 0, 5,
// ..., 100 %; a negative cell has no value.
class BDMinGrid
{
public:
    static constexpr int kSize = 23;
    static constexpr int kLast = 20;

    // Reads the grid file: "=" and blank lines dropped, two heading lines, then 21 rows (clay
    // 0..100), each with 21 fields of six columns from column 19, eight columns apart. A
    // failure names the file and line; the cells read before it keep their values.
    platform::Status readBDMinFile(const QString &path);
    // The same from the file's lines (as platform::readTextLines gives them); path names the
    // file in a failure.
    platform::Status readBDMinLines(const std::vector<std::string> &lines, const QString &path);

    double cell(int sandIndex, int clayIndex) const { return m_cells[sandIndex][clayIndex]; }
    void setCell(int sandIndex, int clayIndex, double v) { m_cells[sandIndex][clayIndex] = v; }

    // Interpolated minimum bulk density at sand and clay (%). Fails (nullopt) for a missing
    // or out-of-range sand or clay. At the grid's edge (index 20) the edge cells are used.
    std::optional<double> calculateBDMin(const Value &sand, const Value &clay) const;

private:
    std::array<std::array<double, kSize>, kSize> m_cells{};
};

// The file name of the grid beside the program.
inline QString bdMinFileName()
{
    return QStringLiteral("RawlsBrakensiek1985_Fig1.txt");
}

} // namespace druma::estimate
