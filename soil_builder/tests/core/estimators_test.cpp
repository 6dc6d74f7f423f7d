// Soil property estimators against values worked out by hand (in the comments) from the
// published regressions and the texture triangle's rules.
#include "soil_builder/core/estimate/estimators.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace druma::estimate;

TEST(Texture, ClassesAndTheirBoundaries)
{
    struct Case {
        double sand, clay, silt;
        const char *code;
    };
    const Case cases[] = {
        {85, 0, 15, "   S"},  {85, 10, 5, "  LS"},  {90, 5, 5, "   S"},   {70, 15, 15, "  SL"},
        {52, 10, 38, "  SL"}, {45, 20, 35, "   L"}, {23, 27, 50, " SIL"}, {0, 0, 100, "  SI"},
        {45, 35, 20, "  SC"}, {20, 40, 40, " SIC"}, {30, 40, 30, "   C"}, {-99, -99, -99, "    "},
        {52, 20, 28, "  SL"}, {52, 21, 27, " SCL"}, {45, 27, 28, "   L"}, {20, 27, 53, " SIL"},
        {45, 30, 25, " SCL"}, {44, 30, 26, "  CL"}, {80, 10, 10, "  LS"}, {10, 30, 60, "SICL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textureClass(c.sand, c.clay, c.silt), QString::fromLatin1(c.code))
            << c.sand << "," << c.clay << "," << c.silt;
}

TEST(Conductivity, ByExactClassCode)
{
    EXPECT_EQ(conductivity("   S"), 21);
    EXPECT_EQ(conductivity("SICL"), 0.15);
    EXPECT_EQ(conductivity("   L"), 1.32);
    EXPECT_EQ(conductivity("S"), -99);
    EXPECT_EQ(conductivity("    "), -99);
    EXPECT_EQ(conductivity(QString()), -99);
}

TEST(WaterLimits, RawlsAndSaxton)
{
    // (1) 0.026 + 0.005*20 + 0.0158*2 = 0.1576; (2) 0.2576 - 0.08 + 0.072 + 0.0598 = 0.3094;
    // (3) 0.95 * 0.5 = 0.475.
    const WaterArgs a{1.4, 20.0, 40.0, 0.5, 2.0};
    EXPECT_NEAR(*rawls1982(1, a), 0.1576, 1e-12);
    EXPECT_NEAR(*rawls1982(2, a), 0.3094, 1e-12);
    EXPECT_NEAR(*rawls1982(3, a), 0.475, 1e-12);
    EXPECT_FALSE(rawls1982(1, WaterArgs{1.4, 20.0, 40.0, 0.5, std::nullopt}).has_value());
    // Saxton et al. (1986) at sand 40, clay 20: A = 100 exp(-4.396 - 1.43 - 0.7808 - 1.37120)
    // = 0.03428, B = -3.14 - 0.888 - 1.11488 = -5.14288; (1500/A)^(1/B) = 0.1251,
    // (33/A)^(1/B) = 0.2633.
    EXPECT_EQ(calculatedSLLLSaxton(a), 0.125);
    EXPECT_EQ(calculatedSDULSaxton(a), 0.263);
    // Outside both validity ranges they still give their values.
    const WaterArgs sandy{1.5, 2.0, 97.0, 0.4, 0.66};
    EXPECT_EQ(calculatedSLLLSaxton(sandy), 0.036);
    EXPECT_EQ(calculatedSDULSaxton(sandy), 0.098);
    EXPECT_FALSE(inValidityRange(97.0, 2.0));
    EXPECT_TRUE(inValidityRange(30.0, 8.0));
    EXPECT_TRUE(inValidityRange(30.0, 60.0));
    EXPECT_FALSE(inValidityRange(40.0, std::nullopt));
}

namespace
{
// A plane: cell (sand index i, clay index j) = 1.2 + 0.01 i + 0.005 j.
BDMinGrid plane()
{
    BDMinGrid g;
    for (int i = 0; i <= BDMinGrid::kLast; ++i)
        for (int j = 0; j <= BDMinGrid::kLast; ++j)
            g.setCell(i, j, 1.2 + 0.01 * i + 0.005 * j);
    return g;
}
} // namespace

TEST(MinimumBulkDensity, InterpolatesOnThePlane)
{
    BDMinGrid g = plane();
    EXPECT_NEAR(*g.calculateBDMin(40.0, 20.0), 1.30, 1e-12);   // the cell (8, 4)
    EXPECT_NEAR(*g.calculateBDMin(42.5, 20.0), 1.305, 1e-12);  // mean of (8, 4) and (9, 4)
    EXPECT_NEAR(*g.calculateBDMin(42.5, 22.5), 1.3075, 1e-12); // bilinear
    EXPECT_FALSE(g.calculateBDMin(-99.0, 20.0).has_value());
    EXPECT_FALSE(g.calculateBDMin(40.0, -99.0).has_value());
    EXPECT_FALSE(g.calculateBDMin(std::nullopt, 20.0).has_value());
    // Pure sand and pure clay use the edge cells instead of failing.
    EXPECT_NEAR(*g.calculateBDMin(100.0, 0.0), 1.4, 1e-12);
    EXPECT_NEAR(*g.calculateBDMin(100.0, 2.5), 1.4025, 1e-12);
    EXPECT_NEAR(*g.calculateBDMin(0.0, 100.0), 1.3, 1e-12);
    g.setCell(9, 4, -1); // a neighbour without a value: the corner cell
    EXPECT_NEAR(*g.calculateBDMin(42.5, 20.0), 1.30, 1e-12);
}

TEST(MinimumBulkDensity, GridFileLayoutAndFailures)
{
    QTemporaryDir dir;
    const auto write = [&](const QByteArray &bytes) {
        QFile f(dir.filePath("grid.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    QByteArray file = "=====\r\nheading one\r\n\r\nheading two\r\n";
    for (int r = 0; r <= 20; ++r) {
        QByteArray row = QByteArray("clay ").append(QByteArray::number(5 * r)).leftJustified(18);
        for (int k = 0; k <= 20; ++k)
            row += QByteArray::number(1 + 0.01 * k + 0.001 * r, 'f', 3).rightJustified(6) + "  ";
        file += row + "\r\n";
    }
    write(file);
    BDMinGrid g;
    ASSERT_TRUE(g.readBDMinFile(dir.filePath("grid.txt")).ok);
    EXPECT_DOUBLE_EQ(g.cell(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(g.cell(20, 0), 1.2);
    EXPECT_DOUBLE_EQ(g.cell(3, 7), 1.037);

    QByteArray bad = file;
    bad.replace("1.037", "x.037");
    write(bad);
    BDMinGrid partly;
    const platform::Status s = partly.readBDMinFile(dir.filePath("grid.txt"));
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.line, 12);                      // clay row 7 is the twelfth line of the file
    EXPECT_DOUBLE_EQ(partly.cell(2, 7), 1.027); // cells before the bad one keep their values

    BDMinGrid missing;
    EXPECT_FALSE(missing.readBDMinFile(dir.filePath("none.txt")).ok);
    EXPECT_EQ(missing.cell(5, 5), 0.0);
}

// A refused grid read from its lines names the line and, for a field, the column; a grid that
// ends early names the first clay row it lacks and the last line it kept.
TEST(MinimumBulkDensity, GridLinesRefusals)
{
    std::vector<std::string> grid = {"=====", "heading one", "", "  \t", "heading two"};
    for (int r = 0; r <= 20; ++r) {
        std::string row = "clay " + std::to_string(5 * r);
        row.resize(18, ' ');
        for (int k = 0; k <= 20; ++k)
            row += " 1.500  ";
        grid.push_back(row);
    }
    BDMinGrid whole;
    ASSERT_TRUE(whole.readBDMinLines(grid, QStringLiteral("grid.txt")).ok);
    EXPECT_DOUBLE_EQ(whole.cell(20, 20), 1.5);

    struct Case {
        const char *what;
        std::vector<std::string> lines;
        QString message;
        int line, column;
    };
    std::vector<std::string> cut(grid.begin(), grid.begin() + 5 + 7); // rows for clay 0..30
    std::vector<std::string> shortRow = grid;
    shortRow[9].resize(18 + 8 * 6); // the row for clay 20 (line 10) ends before sand 30
    std::vector<std::string> nul = grid;
    nul[6][18 + 8 * 2 + 2] = '\0'; // " 1" then NUL: the field reads as 1
    nul[7][18 + 8 * 2] = '\0';     // NUL first: an empty field is no number
    const std::vector<Case> cases = {
        {"empty", {}, QStringLiteral("The grid has no row for clay 0 %."), 0, 0},
        {"headings only",
         {"a", "=", "b"},
         QStringLiteral("The grid has no row for clay 0 %."),
         3,
         0},
        {"cut", cut, QStringLiteral("The grid has no row for clay 35 %."), 12, 0},
        {"short row", shortRow,
         QStringLiteral("The field for sand 30 % lies beyond the end of the line."), 10, 67},
        {"nul", nul, QStringLiteral("\"\" is not a number."), 8, 35},
    };
    for (const Case &c : cases) {
        BDMinGrid g;
        const platform::Status s = g.readBDMinLines(c.lines, QStringLiteral("grid.txt"));
        EXPECT_FALSE(s.ok) << c.what;
        EXPECT_EQ(s.message, c.message) << c.what;
        EXPECT_EQ(s.file, QStringLiteral("grid.txt")) << c.what;
        EXPECT_EQ(s.line, c.line) << c.what;
        EXPECT_EQ(s.column, c.column) << c.what;
    }
    BDMinGrid g;
    g.readBDMinLines(nul, QStringLiteral("grid.txt"));
    EXPECT_DOUBLE_EQ(g.cell(2, 1), 1.0); // the field of line 7 up to its NUL
}
