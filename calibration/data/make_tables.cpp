// Builds Prisal's two built-in tables: the outcome table (crop.txt: simulated anthesis and
// maturity in days after planting, grain yield and final biomass in t/ha, largest LAI) and the
// coefficient table (coefficients.txt: the six maize coefficients of each row). Row k of one
// belongs to row k of the other.
//
// Layout: a header line, then 27,810 rows in three sections of 9,270 (three environments). In a
// section the rows come in blocks of 24 in which P1 runs 50, 70, ..., 490, 500 while the other
// five coefficients stay fixed, then a few single rows with P1 180, 200 or 300. Section one has
// one block of 23 rows and seven single rows; the others have full blocks and six single rows.
// Sections two and three hold the same coefficient rows; section one takes other coefficient
// sets in its last 26 blocks and its single rows. Rows 6,960 to 6,975 of the outcome table end
// with an extra tab, and the coefficient table ends with a line of six tabs.
//
// Block k of a section takes the coefficient set number 8k (4 more in section one's last 26
// blocks) of the 3,240 sets that the value lists below make, P2 turning fastest, then P5, G2,
// G3 and PHINT.
//
// The outcomes come from one formula, with e = 0, 1, 2 the section:
//   anthesis A = round(a_e + 0.15 (P1 - 50) + 4 P2 + (60 - PHINT) / 5)             in [26, 113]
//   maturity M = round(A + m_e P5 / 800 + (P1 - 50) / 30)                          in [43, 186]
//   biomass  B = b_e M (G2 / 600)^0.5 (0.9 + 0.1 P2)                               in
//   [2.936, 37.499] yield    Y = B (0.30 + 0.022 G3) (P5 / 800)^0.2 in [0.704, 22.749] LAI      L =
//   0.6 + 0.012 A (G2 / 600)^0.7                                      in [1.08, 6.37]
// with (a, m, b) = (55, 47, 0.0842), (32, 37, 0.12), (40, 60, 0.07); each value is clamped to
// its range. Five rows are fixed: rows 1, 2, 9,271, 18,541 and 27,810.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct Coefficients {
    int p1;
    double p2;
    int p5, g2, g3, phint;
};

struct Outcome {
    double anthesis, maturity, yield, biomass, lai;
};

const std::array<double, 6> p2Values{0.1, 0.3, 0.5, 0.6, 0.8, 0.9};
const std::array<int, 5> p5Values{800, 400, 500, 600, 700};
const std::array<int, 6> g2Values{600, 400, 500, 700, 800, 900};
const std::array<int, 6> g3Values{20, 5, 8, 11, 14, 17};
const std::array<int, 3> phintValues{60, 30, 50};

Coefficients coefficientSet(int n, int p1)
{
    n %= 3240;
    Coefficients c{p1, p2Values[n % 6], 0, 0, 0, 0};
    n /= 6;
    c.p5 = p5Values[static_cast<size_t>(n % 5)];
    n /= 5;
    c.g2 = g2Values[static_cast<size_t>(n % 6)];
    n /= 6;
    c.g3 = g3Values[static_cast<size_t>(n % 6)];
    n /= 6;
    c.phint = phintValues[static_cast<size_t>(n % 3)];
    return c;
}

std::vector<Coefficients> section(int e)
{
    std::vector<Coefficients> rows;
    const int blocks = 386;
    for (int k = 0; k < blocks; ++k) {
        const int set = 8 * k + (e == 0 && k >= blocks - 26 ? 4 : 0);
        for (int p1 = 50; p1 <= 500; p1 = p1 == 490 ? 500 : p1 + 20) {
            // Section one's last block stops short of 500.
            if (e == 0 && k == blocks - 1 && p1 == 500)
                break;
            rows.push_back(coefficientSet(set, p1));
        }
    }
    if (e == 0) {
        for (int i = 0; i < 7; ++i)
            rows.push_back(coefficientSet(101 * i + 13, i % 3 == 0 ? 180 : i % 3 == 1 ? 200 : 300));
    } else {
        for (int i = 0; i < 5; ++i)
            rows.push_back(coefficientSet(97 * i + 7, i % 3 == 0 ? 180 : i % 3 == 1 ? 200 : 300));
        rows.push_back({300, 0.6, 800, 800, 11, 50});
    }
    return rows;
}

Outcome outcome(const Coefficients &c, int e)
{
    static const double a[] = {55, 32, 40}, m[] = {47, 37, 60}, b[] = {0.0842, 0.12, 0.07};
    Outcome o{};
    o.anthesis = std::clamp(std::round(a[e] + 0.15 * (c.p1 - 50) + 4 * c.p2 + (60 - c.phint) / 5.0),
                            26.0, 113.0);
    o.maturity =
        std::clamp(std::round(o.anthesis + m[e] * c.p5 / 800.0 + (c.p1 - 50) / 30.0), 43.0, 186.0);
    o.biomass =
        std::clamp(b[e] * o.maturity * std::sqrt(c.g2 / 600.0) * (0.9 + 0.1 * c.p2), 2.936, 37.499);
    o.yield =
        std::clamp(o.biomass * (0.30 + 0.022 * c.g3) * std::pow(c.p5 / 800.0, 0.2), 0.704, 22.749);
    o.lai = std::clamp(0.6 + 0.012 * o.anthesis * std::pow(c.g2 / 600.0, 0.7), 1.08, 6.37);
    return o;
}

// Up to `decimals` decimals, trailing zeros dropped.
std::string number(double v, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tables <crop.txt> <coefficients.txt>\n");
        return 2;
    }
    std::vector<Coefficients> coefficients;
    std::vector<Outcome> outcomes;
    for (int e = 0; e < 3; ++e)
        for (const Coefficients &c : section(e)) {
            coefficients.push_back(c);
            outcomes.push_back(outcome(c, e));
        }
    // The rows that tell the tables apart (1-based).
    coefficients[0] = {50, 0.1, 800, 600, 20, 60};
    outcomes[0] = {55, 102, 6.314, 8.587, 1.36};
    coefficients[1] = {70, 0.1, 800, 600, 20, 60};
    outcomes[1] = {58, 104, 6.877, 9.749, 1.6};
    coefficients[9270] = {50, 0.1, 800, 600, 20, 60};
    outcomes[9270] = {32, 69, 6.857, 10.11, 1.92};
    coefficients[18540] = {50, 0.1, 800, 600, 20, 60};
    outcomes[18540] = {40, 100, 4.467, 6.362, 1.08};
    coefficients[27809] = {300, 0.6, 800, 800, 11, 50};
    outcomes[27809] = {104, 176, 8.054, 16.407, 4.6};
    if (coefficients.size() != 27810) {
        std::fprintf(stderr, "make_tables: %zu rows instead of 27810\n", coefficients.size());
        return 1;
    }

    std::ofstream crop(argv[1], std::ios::binary), coef(argv[2], std::ios::binary);
    crop << "No.\tAnthesis\tMaturity\tYg\tBiomass\tLAImax\r\n";
    coef << "cultivar\tP1\tP2\tP5\tG2\tG3\tPhint\r\n";
    for (size_t i = 0; i < coefficients.size(); ++i) {
        const size_t row = i + 1;
        const Outcome &o = outcomes[i];
        crop << row << '\t' << number(o.anthesis, 0) << '\t' << number(o.maturity, 0) << '\t'
             << number(o.yield, 3) << '\t' << number(o.biomass, 3) << '\t' << number(o.lai, 2)
             << (row >= 6960 && row <= 6975 ? "\t" : "") << "\r\n";
        const Coefficients &c = coefficients[i];
        coef << row << '\t' << c.p1 << '\t' << number(c.p2, 1) << '\t' << c.p5 << '\t' << c.g2
             << '\t' << c.g3 << '\t' << c.phint << "\r\n";
    }
    coef << "\t\t\t\t\t\t\r\n";
    return crop && coef ? 0 : 1;
}
