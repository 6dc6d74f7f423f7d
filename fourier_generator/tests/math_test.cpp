/*
 * Checks the numerical routines against values worked out by hand, and the mixed exponential fit
 * against a sample drawn from a known mixture. The transform test first shows that realdft and its
 * two inverses undo each other; the shaping test then uses that pair as the reference for
 * spectralKernel and shapeBySpectrum, where a kernel is built from amplitudes before a series is
 * shaped with it. Results mostly come back through buffers that the test sizes itself, one element
 * per input value. Tolerances are tight where only rounding can differ and wide where sampling
 * noise enters.
 */
#include "fourier_generator/core/math.h"
#include "fourier_generator/core/mixexp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

using namespace wxgen;

TEST(MathTest, MeanVarianceSkewAndCorrelationByHand)
{
    const double a[4] = {1, 2, 3, 4};
    double mean = 0, variance = 0;
    math::avevar(a, 4, mean, variance);
    // The squared deviations add up to 5 and are divided by n - 1 = 3; dividing by n would give
    // 1.25.
    EXPECT_DOUBLE_EQ(mean, 2.5);
    EXPECT_NEAR(variance, 1.6666667, 1e-7);

    // 1, 2, 3, 10: deviations -3, -2, -1, 6; variance 50/3; skew 180 / (4 sd^3) = 0.66136.
    const double b[4] = {1, 2, 3, 10};
    // The two divisors differ: the cubes -27 - 8 - 1 + 216 = 180 are divided by n = 4, but the
    // variance by n - 1 = 3. With n in both places the skew would be about 1.018.
    EXPECT_NEAR(math::moment(b, 4), 0.66136, 1e-5);
    std::vector<std::string> said;
    const double flat[3] = {5, 5, 5};
    // Equal values leave a zero variance to divide by, so the result is a defined 0 and the
    // callback hears of it exactly once. The call above shows that the callback may be left out.
    EXPECT_EQ(math::moment(flat, 3, [&](const std::string &s) { said.push_back(s); }), 0.0);
    EXPECT_EQ(said, std::vector<std::string>{"no skew or kurtosis when zero variance in moment"});

    // x 1, 2, 3 and y 2, 4, 7: Sxy 5, Sxx 2, Syy 12.6667, r = 5 / sqrt(25.3333) = 0.99340.
    const double x[3] = {1, 2, 3}, y[3] = {2, 4, 7};
    EXPECT_NEAR(math::corrcoef(x, y, 3), 0.99340, 1e-5);
    // Here a zero variance gives NaN and not the 0 that moment returns, so a caller has to test
    // for it.
    EXPECT_TRUE(std::isnan(math::corrcoef(x, flat, 3)));
}

TEST(MathTest, TransformsRoundTripAndPlaceAConstantAtZeroFrequency)
{
    // Lengths of months: 31 is odd and prime, so a transform limited to even lengths or powers of
    // two would not pass.
    for (int n : {28, 30, 31}) {
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            x[std::size_t(i)] = std::sin(i * 0.7) + 0.3 * i;
        std::vector<std::complex<double>> c(static_cast<std::size_t>(n)),
            back(static_cast<std::size_t>(n));
        math::realdft(x.data(), n, c.data());
        math::invdft(c.data(), n, back.data());
        std::vector<double> real(static_cast<std::size_t>(n));
        // Takes the same spectrum as invdft but writes plain doubles, the real parts only.
        math::invdftReal(c.data(), n, real.data());
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(back[std::size_t(i)].real(), x[std::size_t(i)], 1e-12);
            EXPECT_NEAR(real[std::size_t(i)], x[std::size_t(i)], 1e-12);
            EXPECT_NEAR(back[std::size_t(i)].imag(), 0, 1e-12);
        }
        std::vector<double> constant(static_cast<std::size_t>(n), 2.5);
        math::realdft(constant.data(), n, c.data());
        // The forward transform is unscaled, so a constant 2.5 over 28 days puts 70 here; the
        // division by n belongs to the inverse.
        EXPECT_NEAR(c[0].real(), 2.5 * n, 1e-12);
        for (int k = 1; k < n; ++k)
            EXPECT_NEAR(std::abs(c[std::size_t(k)]), 0, 1e-12);
    }
    // One cosine over 4 values: X[1] = X[3] = 2 (n/2 for each of the two frequencies).
    const double cosine[4] = {1, 0, -1, 0};
    std::complex<double> c[4];
    math::realdft(cosine, 4, c);
    EXPECT_NEAR(c[1].real(), 2, 1e-12);
    EXPECT_NEAR(c[3].real(), 2, 1e-12);
    EXPECT_NEAR(std::abs(c[2]), 0, 1e-12);
}

// Shaping by amplitudes through the kernel, against cases by hand and against the two direct
// transforms it replaces.
TEST(MathTest, ShapingBySpectrumIsTheTransformsInOnePass)
{
    const double pi = 3.14159265358979323846;
    for (int n : {28, 30, 31}) {
        const std::size_t size = std::size_t(n);
        std::vector<double> x(size), ones(size, 1.0), onlyMean(size, 0.0), onlyFirst(size, 0.0);
        double mean = 0;
        for (std::size_t t = 0; t < size; ++t) {
            x[t] = std::cos(2 * pi * double(t) / n) + 3 + 0.5 * std::sin(1.3 * double(t) * t);
            mean += x[t] / n;
        }
        onlyMean[0] = 1;
        // The last index is the mirror of frequency 1, for n = 28 index 27. A real cosine is split
        // evenly between the two, so keeping just one would halve the wave.
        onlyFirst[1] = onlyFirst[size - 1] = 1;
        std::vector<double> kernel(size), y(size);
        // Every amplitude 1 leaves the series as it is.
        math::spectralKernel(ones.data(), n, kernel.data());
        math::shapeBySpectrum(x.data(), kernel.data(), n, y.data());
        for (std::size_t t = 0; t < size; ++t)
            EXPECT_NEAR(y[t], x[t], 1e-12) << n;
        // The zero frequency alone gives the mean on every day.
        math::spectralKernel(onlyMean.data(), n, kernel.data());
        math::shapeBySpectrum(x.data(), kernel.data(), n, y.data());
        for (std::size_t t = 0; t < size; ++t)
            EXPECT_NEAR(y[t], mean, 1e-12) << n;
        // Frequency 1 and its mirror alone keep the cosine of one period and drop the constant.
        std::vector<double> wave(size);
        for (std::size_t t = 0; t < size; ++t)
            wave[t] = std::cos(2 * pi * double(t) / n) + 3;
        math::spectralKernel(onlyFirst.data(), n, kernel.data());
        math::shapeBySpectrum(wave.data(), kernel.data(), n, y.data());
        for (std::size_t t = 0; t < size; ++t)
            EXPECT_NEAR(y[t], std::cos(2 * pi * double(t) / n), 1e-12) << n;
        // Uneven amplitudes, as a month's spectrum has: n Re(invdft(a realdft(x) / n)).
        std::vector<double> amplitude(size);
        // These amplitudes are not symmetric: for n = 28, index 1 holds 1.35 and its mirror 27
        // about 0.089. The inverse then has an imaginary part, and the kernel must reproduce the
        // real part alone.
        for (std::size_t j = 0; j < size; ++j)
            amplitude[j] = 2.5 / (1 + double(j)) + 0.1 * double(j % 3);
        std::vector<std::complex<double>> c(size);
        math::realdft(x.data(), n, c.data());
        // The inverse divides by n once more, which is why the comparison below multiplies by n.
        for (std::size_t j = 0; j < size; ++j)
            c[j] *= amplitude[j] / n;
        std::vector<double> direct(size);
        math::invdftReal(c.data(), n, direct.data());
        math::spectralKernel(amplitude.data(), n, kernel.data());
        math::shapeBySpectrum(x.data(), kernel.data(), n, y.data());
        for (std::size_t t = 0; t < size; ++t)
            EXPECT_NEAR(y[t], direct[t] * n, 1e-12) << n;
    }
}

TEST(MathTest, SplinesThroughTheirPoints)
{
    // A natural spline through a straight line is that line.
    const double x[4] = {0, 1, 3, 4}, y[4] = {0, 2, 6, 8};
    double y2[4];
    // An end slope of 1e30 asks for a natural end, one with second derivative 0, as the next two
    // checks show. The points are unevenly spaced, so the step widths count too.
    math::spline(x, y, 4, 1e30, 1e30, y2);
    EXPECT_EQ(y2[0], 0.0);
    EXPECT_EQ(y2[3], 0.0);
    EXPECT_NEAR(math::splint(x, y, y2, 4, 2.5), 5, 1e-12);
    // Clamped at slope 0: passes through its points and is flat at both ends.
    const double w[4] = {1, 3, 2, 5};
    math::spline(x, w, 4, 0, 0, y2);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(math::splint(x, w, y2, 4, x[i]), w[i], 1e-12);
    // The slope is measured from just inside the end. The second derivative there is about 9.3, so
    // the quotient is off by some 5e-6, well within 1e-4.
    EXPECT_NEAR((math::splint(x, w, y2, 4, 1e-6) - w[0]) / 1e-6, 0, 1e-4);
    EXPECT_NEAR((w[3] - math::splint(x, w, y2, 4, 4 - 1e-6)) / 1e-6, 0, 1e-4);
}

TEST(MixedExponentialTest, InvertsTheTwoByTwoMatrix)
{
    // (4, 2; 2, 3): determinant 8, inverse (3, -2; -2, 4) / 8.
    double a[4] = {4, 2, 2, 3}, b[4];
    ASSERT_EQ(mixexp::InvertMatrix(a, 2, 2, b, 2, 2, 2), 0);
    EXPECT_DOUBLE_EQ(b[0], 0.375);
    EXPECT_DOUBLE_EQ(b[1], -0.25);
    EXPECT_DOUBLE_EQ(b[2], -0.25);
    EXPECT_DOUBLE_EQ(b[3], 0.5);
    double singular[4] = {1, 2, 2, 4};
    // The determinant is 1 * 4 - 2 * 2 = 0. Code 2 reports that, while 1 below reports sizes that
    // do not agree.
    EXPECT_EQ(mixexp::InvertMatrix(singular, 2, 2, b, 2, 2, 2), 2);
    EXPECT_EQ(mixexp::InvertMatrix(a, 1, 2, b, 2, 2, 2), 1);
}

TEST(MixedExponentialTest, RecoversTheMixtureOfTwentyThousandAmounts)
{
    // Drawn with a generator of the standard library: weight 0.3 on mean 20, else mean 4.
    std::mt19937 engine(20241);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<double> x(20000);
    for (double &v : x) {
        const double mean = u(engine) < 0.3 ? 20 : 4;
        // Inverts the exponential distribution. The generator's range includes 0 but not 1, so 1 -
        // u is never 0 and the logarithm stays finite.
        v = -mean * std::log(1 - u(engine));
    }
    const mixexp::Fit fit = mixexp::FitMixedExponential(x);
    EXPECT_EQ(fit.outcome, mixexp::Fit::Fitted);
    EXPECT_NEAR(fit.alpha, 0.3, 0.015);
    // The order of the pair matters: alpha is the weight of beta1, here the larger mean.
    EXPECT_NEAR(fit.beta1, 20, 1.0);
    EXPECT_NEAR(fit.beta2, 4, 0.2);
    // Every point the fit visits keeps the sample mean.
    double sum = 0;
    for (double v : x)
        sum += v;
    // The mixture's mean is 0.3 * 20 + 0.7 * 4 = 8.8, and the sample's lies near it. The fit must
    // match the sample's own mean, so the tolerance is rounding and not sampling noise.
    EXPECT_NEAR(fit.alpha * fit.beta1 + (1 - fit.alpha) * fit.beta2, sum / x.size(), 1e-9);
}

TEST(MixedExponentialTest, FewAmountsGiveDefinedValues)
{
    const mixexp::Fit none = mixexp::FitMixedExponential(nullptr, 0);
    EXPECT_EQ(none.outcome, mixexp::Fit::NoAmounts);
    EXPECT_EQ(none.alpha, 1);
    EXPECT_EQ(none.beta1, 0);
    EXPECT_EQ(none.beta2, 0);
    // What counts is the number of different values, not of amounts: 7.5 given twice ends like 7.5
    // given once. With alpha 1 the second mean carries no weight but is still defined.
    for (const std::vector<double> &x : {std::vector<double>{7.5}, std::vector<double>{7.5, 7.5}}) {
        const mixexp::Fit one = mixexp::FitMixedExponential(x);
        EXPECT_EQ(one.outcome, mixexp::Fit::OneValue);
        EXPECT_EQ(one.alpha, 1);
        EXPECT_EQ(one.beta1, 7.5);
        EXPECT_EQ(one.beta2, 7.5);
    }
    // Two different amounts: finite values whatever the refinement meets.
    const mixexp::Fit two = mixexp::FitMixedExponential(std::vector<double>{1, 9});
    // The outcome is left open and only usable ranges are required: alpha above 0 and at most 1,
    // both means positive.
    EXPECT_TRUE(std::isfinite(two.alpha) && std::isfinite(two.beta1) && std::isfinite(two.beta2));
    EXPECT_GT(two.alpha, 0);
    EXPECT_LE(two.alpha, 1);
    EXPECT_GT(two.beta1, 0);
    EXPECT_GT(two.beta2, 0);
}
