// Fits against R 4.2: lm(y ~ poly(x, k, raw = TRUE)) for x 2001..2010.
#include "common/analysis/regression.h"

#include <gtest/gtest.h>

using namespace analysis;

namespace
{
// At order 4 the raw powers of these years reach about 1.6e13, so the data test the numerical
// accuracy of the fit as well as its formula.
const std::vector<double> years{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010};
const std::vector<double> means{5.2, 6.1, 5.8, 7.0, 7.4, 6.9, 8.1, 8.0, 9.2, 8.8};
} // namespace

TEST(Regression, PolynomialOrdersOnYears)
{
    // Indexed by order - 1. R squared can't fall as the order rises, because each polynomial
    // contains the one before it.
    const double r2[] = {0.911643680, 0.913072322, 0.913127764, 0.919339334};
    for (int order = 1; order <= 4; ++order) {
        const FitResult r = fitPolynomial(years, means, FitKind::Polynomial, order);
        ASSERT_TRUE(r.fit) << order << " " << r.error.toStdString();
        EXPECT_NEAR(r.fit->rSquared, r2[order - 1], 1e-8) << order;
        EXPECT_TRUE(r.notice.isEmpty());
    }
    // No order is passed: the parabolic kind must give the same fit as a polynomial of order 2.
    const FitResult parabola = fitPolynomial(years, means, FitKind::Parabolic);
    ASSERT_TRUE(parabola.fit);
    EXPECT_NEAR(parabola.fit->rSquared, r2[1], 1e-8);
}

TEST(Regression, LinearCoefficients)
{
    const FitResult r = fitPolynomial(years, means, FitKind::Linear);
    ASSERT_TRUE(r.fit);
    EXPECT_NEAR(r.fit->coefficients[1], 0.411515152, 1e-8);
    // The intercept lies some 2000 years outside the data and its expected value has six decimals,
    // hence the wider tolerance than for the slope.
    EXPECT_NEAR(r.fit->coefficients[0], -818.043636, 1e-5);
    EXPECT_EQ(coefficientsText(FitKind::Linear, *r.fit), "k = 0.412    d = -818.044");
    EXPECT_NEAR(r.fit->at(2005), 0.411515152 * 2005 - 818.043636, 1e-5);
}

TEST(Regression, RefusalsAndLimits)
{
    // Three points determine at most a parabola, so order 4 is lowered to 2 with a notice and the
    // fit still succeeds.
    const FitResult three = fitPolynomial({1, 2, 3}, {2, 4, 5}, FitKind::Polynomial, 4);
    ASSERT_TRUE(three.fit);
    EXPECT_EQ(three.notice, "The maximum polynomial is 2.");
    EXPECT_EQ(three.fit->order, 2);
    // A line needs two points and a parabola three; the prefix of the message follows the kind of
    // fit asked for.
    EXPECT_EQ(fitPolynomial({1}, {2}, FitKind::Linear).error, "CalcLinFit: not enough data points");
    EXPECT_EQ(fitPolynomial({1, 2}, {2, 3}, FitKind::Parabolic).error,
              "CalcParabolFit: not enough data points");
    EXPECT_EQ(fitPolynomial({1}, {2}, FitKind::Polynomial, 2).error,
              "CalcPolyFit: not enough data points");
    // There are enough points here, but with a single x value no slope can be determined.
    EXPECT_EQ(fitPolynomial({4, 4, 4}, {1, 2, 3}, FitKind::Linear).error,
              "Could not calculate polynomial fit.");
    // Constant y: a perfect fit.
    const FitResult flat = fitPolynomial({1, 2, 3}, {7, 7, 7}, FitKind::Linear);
    // With constant y the total sum of squares is 0, so the usual quotient for R squared would be
    // 0 / 0; the expected result is 1.
    ASSERT_TRUE(flat.fit);
    EXPECT_EQ(goodnessText(flat.fit->rSquared), "1.000000");
    EXPECT_EQ(equationText(FitKind::Polynomial, 3), "y = k0+k1*x+k2*x^2 +k3*x^3 ");
}

TEST(Regression, FractionalYears)
{
    // Both expectations agree with day / 366, in a common year too: 183 / 366 = 0.5, and day 366
    // gives a full 1, the start of the next year.
    EXPECT_DOUBLE_EQ(fractionalYear(2001183), 2001.5);
    EXPECT_DOUBLE_EQ(fractionalYear(1996366), 1997);
}
