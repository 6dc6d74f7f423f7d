// The price components against hand calculations and R 4.2 (quantile(type = 7) for the 5n-point
// resample, qnorm, and integrate/uniroot for the triangular quantiles).
#include "common/statistics/price_returns.h"
#include "common/statistics/tests/prices_fixture.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace stats;
using namespace pricetest;

TEST(Economics, PricePointsAndProbit)
{
    struct Case {
        int code;
        std::array<double, 3> par;
        std::array<double, 5> points;
    };
    const Case cases[] = {
        {2, {0, 50, 100}, {0, 35.3553, 50, 64.6447, 100}},
        {2, {0, 0, 100}, {0, 13.3975, 29.2893, 50, 100}},
        {3, {100, 10, 0}, {76.7321, 93.2581, 100, 106.7419, 123.2679}},
        {1, {100, 200, 0}, {100, 125, 150, 175, 200}},
        {2, {40, 40, 40}, {40, 40, 40, 40, 40}}, // one value: the constant
    };
    for (const Case &c : cases) {
        const auto q = pricePoints(c.code, c.par);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(q[k], c.points[k], 1e-4) << c.code << " " << k;
    }
    EXPECT_NEAR(probit(0.975), 1.960395, 1e-6);
    EXPECT_NEAR(probit(0.5), 0, 4.5e-4);
}

TEST(Economics, ConvolUniformAndErrors)
{
    Prices p = ignored();
    p.code[0] = 1;
    p.par[0] = {100, 200, 0};
    const ConvolResult r = convol(p, quantities({2, 4}));
    ASSERT_EQ(r.code, 0);
    EXPECT_DOUBLE_EQ(r.returns[0], 200);
    EXPECT_DOUBLE_EQ(r.returns[1], 800);

    struct Refusal {
        int code;
        std::array<double, 3> par;
        int error;
    };
    // The last failing test reports, so P3 < P1 (code 5) always ends as P3 < P2 (code 6).
    const Refusal refusals[] = {{4, {1, 1, 1}, 1}, {1, {2, 1, 0}, 3}, {2, {5, 1, 9}, 4},
                                {2, {5, 6, 4}, 6}, {2, {1, 6, 4}, 6}, {3, {0, 1, 0}, 7},
                                {3, {10, 0, 0}, 8}};
    for (const Refusal &f : refusals) {
        Prices bad = ignored();
        bad.code[3] = f.code;
        bad.par[3] = f.par;
        const ConvolResult e = convol(bad, quantities({1, 2}));
        EXPECT_EQ(e.code, f.error);
        EXPECT_TRUE(convolErrorText(e.code).startsWith("An error occurred in CONVOL."));
    }
    // No size limit: 150 replications are combined.
    std::vector<double> many(150, 1.0);
    EXPECT_EQ(convol(p, quantities(many)).returns.size(), 150u);
}

TEST(Economics, MissingQuantitiesAddNothing)
{
    Prices p = demoPrices(true);
    auto q = quantities({5, 6});
    q[2] = {1, 1};
    q[6] = {-99, 2}; // IR#M missing in the first season
    const ConvolResult r = convol(p, q);
    EXPECT_DOUBLE_EQ(r.returns[0], 750 - 300);
    EXPECT_DOUBLE_EQ(r.returns[1], 900 - 300 - 16);
    p.par[3][0] = -99; // an unloaded price
    q[3] = {100, 100};
    EXPECT_DOUBLE_EQ(convol(p, q).returns[0], 750 - 300);
}

TEST(PriceFile, CropLines)
{
    using namespace std::string_literals;
    const struct {
        std::string line;
        QString crop;
        bool isCrop;
    } cases[] = {
        {"* MZ", "MZ", true},        {"*MZ \t\r", "MZ", true},
        {"* M Z", "MZ", true},     // blanks inside are dropped
        {"* mz", "MZ", true},      // case does not count
        {"* MZ", " MZ ", true},    // nor blanks around the crop
        {"* MZ\0BA"s, "MZ", true}, // the code ends at a NUL byte
        {"* \0BA"s, "", true},     // ... even when that leaves nothing, as for no crop
        {"* MZX", "MZ", false},      {"* M", "MZ", false},
        {"** MZ", "MZ", false},      {"*", "MZ", false},
        {"*   ", "", false},    // no code at all is no crop line
        {" * MZ", "MZ", false}, // the star starts the line
        {"@PRAM GRAN", "MZ", false}, {"* TREATMENT 1", "TREATMENT1", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isCropLine(c.line, c.crop), c.isCrop) << c.line << " / " << c.crop.toStdString();
}
