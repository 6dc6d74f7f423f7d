/*
 * Estimates soil properties of a layer from its texture, porosity and organic matter. The padded
 * code from textureClass is the key that conductivity looks up, while storedTexture gives the
 * trimmed form. The water limits come in two sets over the same WaterArgs, rawls1982 and the
 * Saxton functions, and both pass a missing operand on as nullopt. BDMinGrid alone keeps state:
 * its cells must be read or set before calculateBDMin interpolates between them.
 */
#include "soil_builder/core/estimate/estimators.h"

#include "formats/soil/numbers.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/text_io.h"

#include <cmath>
#include <string>
#include <vector>

namespace druma::estimate
{

using platform::roundHalfEven;

// The tests run in order and the first match wins, so moving one can change the class at a shared
// bound: sand 85, clay 0, silt 15 gives si15 = 15, fits both of the first two tests and comes out
// as "   S". Sand 40, clay 20, silt 40 falls through to "   L".
QString textureClass(double s, double c, double si)
{
    const double si15 = si + 1.5 * c;
    const double si2 = si + 2 * c;
    if (s >= 85 && si15 <= 15)
        return QStringLiteral("   S");
    if ((s >= 85 && s < 90 && si15 >= 15) || (s >= 70 && s < 85 && si2 <= 30))
        return QStringLiteral("  LS");
    if ((c <= 20 && s >= 52 && si2 > 30) || (c < 7 && si < 50 && s > 43 && s < 52))
        return QStringLiteral("  SL");
    if (c >= 7 && c <= 27 && si >= 28 && si < 50 && s >= 23 && s < 52)
        return QStringLiteral("   L");
    if ((si >= 50 && si <= 88 && c >= 12 && c <= 27) || (si >= 50 && si < 80 && c >= 0 && c < 12))
        return QStringLiteral(" SIL");
    if (si >= 80 && c < 12)
        return QStringLiteral("  SI");
    if (c >= 20 && c < 35 && si >= 0 && si < 28 && s >= 45)
        return QStringLiteral(" SCL");
    if (c >= 27 && c < 40 && s >= 20 && s < 45)
        return QStringLiteral("  CL");
    if (c >= 27 && c < 40 && s >= 0 && s < 20)
        return QStringLiteral("SICL");
    if (c >= 35 && s >= 45)
        return QStringLiteral("  SC");
    if (c >= 40 && si >= 40)
        return QStringLiteral(" SIC");
    if (c >= 40 && s < 45 && si < 40)
        return QStringLiteral("   C");
    return QStringLiteral("    ");
}

QString storedTexture(double s, double c, double si)
{
    const QString texture = textureClass(s, c, si).trimmed();
    return texture.isEmpty() ? QStringLiteral("-99") : texture;
}

double conductivity(const QString &code)
{
    static const struct {
        const char *code;
        double value;
    } table[] = {{"   S", 21},   {"  LS", 6.11}, {"  SL", 2.59}, {"   L", 1.32},
                 {" SIL", 0.68}, {"  SI", 0.09}, {" SCL", 0.43}, {"  CL", 0.23},
                 {"SICL", 0.15}, {"  SC", 0.12}, {" SIC", 0.09}, {"   C", 0.06}};
    // The comparison is exact: "   L" finds 1.32, but the trimmed "L" of storedTexture finds
    // nothing and gives -99.
    for (const auto &row : table)
        if (code == QLatin1String(row.code))
            return row.value;
    return -99;
}

Value rawls1982(int which, const WaterArgs &a)
{
    switch (which) {
    case 1:
        if (!a.clay || !a.organicMatter)
            return std::nullopt;
        return 0.026 + 0.005 * *a.clay + 0.0158 * *a.organicMatter;
    case 2:
        if (!a.sand || !a.clay || !a.organicMatter)
            return std::nullopt;
        return 0.2576 - 0.002 * *a.sand + 0.0036 * *a.clay + 0.0299 * *a.organicMatter;
    case 3:
        if (!a.porosity)
            return std::nullopt;
        return 0.95 * *a.porosity;
    default:
        return std::nullopt;
    }
}

namespace
{

// (potential / A)^(1 / B) of Saxton et al. (1986), rounded to 3 decimals.
Value saxtonWater(double potential, const WaterArgs &a)
{
    if (!a.clay || !a.sand)
        return std::nullopt;
    const double c = *a.clay, s = *a.sand;
    // Clay 20 and sand 40 give A about 0.0343 and B about -5.143; a potential of 1500 then yields
    // 0.125 and 33 yields 0.263. B is negative for percentages of 0 and up, so a higher potential
    // means less water.
    const double A =
        100 * std::exp(-4.396 - 0.0715 * c - 0.000488 * s * s - 0.00004285 * s * s * c);
    const double B = -3.14 - 0.00222 * c * c - 0.00003484 * s * s * c;
    if (A == 0 || B == 0)
        return std::nullopt;
    const double v = std::pow(potential / A, 1 / B);
    if (!std::isfinite(v))
        return std::nullopt;
    return roundHalfEven(v, 3);
}

} // namespace

Value calculatedSLLLSaxton(const WaterArgs &a)
{
    return saxtonWater(1500, a);
}

Value calculatedSDULSaxton(const WaterArgs &a)
{
    return saxtonWater(33, a);
}

Value calculateSSATSaxton(const WaterArgs &a)
{
    if (!a.porosity)
        return std::nullopt;
    return 0.95 * *a.porosity;
}

bool inValidityRange(const Value &sand, const Value &clay)
{
    if (!sand || !clay)
        return false;
    const double s = *sand, c = *clay;
    // Sand 30 belongs to both ranges, so the wider clay range decides there: clay 6 passes at sand
    // 30 but not at sand 20.
    return (s >= 5 && s <= 30 && c >= 8 && c <= 58) || (s >= 30 && s <= 95 && c >= 5 && c <= 60);
}

platform::Status BDMinGrid::readBDMinFile(const QString &path)
{
    std::vector<std::string> lines;
    platform::Status s = platform::readTextLines(path, lines);
    if (!s)
        return s;
    return readBDMinLines(lines, path);
}

platform::Status BDMinGrid::readBDMinLines(const std::vector<std::string> &lines,
                                           const QString &path)
{
    // The lines kept (neither blank nor "=") are looked at where they lie, each once: the
    // third is the row for clay 0, the 23rd the row for clay 100.
    int kept = 0;
    int lastKept = 0;
    for (size_t i = 0; i < lines.size() && kept < kLast + 3; ++i) {
        const std::string_view line = platform::rightTrimmedView(lines[i]);
        if (line.empty() || line[0] == '=')
            continue;
        const int lineNumber = int(i) + 1;
        lastKept = lineNumber;
        // The two heading lines get r = -2 and -1 and are skipped; the third kept line is row 0.
        // kept counts the headings too, which is why the loop ends at kLast + 3 = 23 and ignores
        // whatever follows.
        const int r = kept++ - 2;
        if (r < 0)
            continue;
        for (int c = 0; c <= kLast; ++c) {
            // Columns count from 1, so sand 5 % (c = 1) starts at column 27, offset 26. A last
            // field shorter than six columns is still read, as substr stops at the end of the
            // line.
            const int column = 19 + 8 * c;
            if (size_t(column - 1) >= line.size())
                return platform::Status::failure(
                    QStringLiteral("The field for sand %1 % lies beyond the end of the line.")
                        .arg(5 * c),
                    path, lineNumber, column);
            // The field's six columns up to a NUL, as text without blanks at its ends.
            const std::string_view bytes = line.substr(size_t(column - 1), 6);
            QChar chars[6];
            qsizetype n = 0;
            while (n < qsizetype(bytes.size()) && bytes[size_t(n)] != '\0') {
                chars[n] = QLatin1Char(bytes[size_t(n)]);
                ++n;
            }
            const QStringView field = QStringView(chars, n).trimmed();
            const std::optional<double> v = platform::parseNumber(field);
            if (!v)
                return platform::Status::failure(
                    QStringLiteral("\"%1\" is not a number.").arg(field.toString()), path,
                    lineNumber, column);
            m_cells[size_t(c)][size_t(r)] = *v;
        }
    }
    // With 10 lines kept, rows 0 to 7 were read and the message names clay 40 %. If nothing was
    // kept, lastKept is 0.
    if (kept < kLast + 3)
        return platform::Status::failure(
            QStringLiteral("The grid has no row for clay %1 %.").arg(5 * std::max(kept - 2, 0)),
            path, lastKept);
    return {};
}

std::optional<double> BDMinGrid::calculateBDMin(const Value &sand, const Value &clay) const
{
    if (!sand || !clay || !std::isfinite(*sand) || !std::isfinite(*clay))
        return std::nullopt;
    const double S = *sand, C = *clay;
    // The added 0.1 moves the change of cell half a percent down: 4.6 gives floor(1.02) = 1, and
    // the offset from that cell is then slightly negative, 4.6 - 5 = -0.4.
    const double fi = std::floor(S / 5 + 0.1), fj = std::floor(C / 5 + 0.1);
    // Tested while still double, because converting a value that int cannot hold is undefined.
    if (fi < 0 || fi > kSize - 1 || fj < 0 || fj > kSize - 1)
        return std::nullopt;
    const int i = int(fi), j = int(fj);
    const int i1 = std::min(i + 1, kLast), j1 = std::min(j + 1, kLast);
    const auto g = [&](int a, int b) { return m_cells[size_t(a)][size_t(b)]; };
    const double g00 = g(i, j), g10 = g(i1, j), g01 = g(i, j1), g11 = g(i1, j1);
    // Interpolation needs both direct neighbours; with one of them negative the base cell's value
    // is returned as it stands.
    if (g10 < 0 || g01 < 0)
        return g00;
    // At the edge the neighbour is the cell itself: no step along that axis.
    const auto along = [](double from, double to, double offset, int index, int next) {
        if (index == next)
            return from;
        // Below the edge index - next is -1, which turns the sign of from - to: from 1.2, to 1.3
        // and offset 2 give 1.2 + 2 * (-0.1) / -5 = 1.24.
        return from + offset * (from - to) / (5.0 * (index - next));
    };
    const double s0 = along(g00, g10, S - 5 * i, i, i1);
    const double s1 = g11 >= 0 ? along(g01, g11, S - 5 * i, i, i1) : g01;
    const double result = along(s0, s1, C - 5 * j, j, j1);
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

} // namespace druma::estimate
