/*
 * Fits a mixture of two exponentials to rain amounts by maximum likelihood, searching over beta2
 * and alpha alone: beta1 is recomputed from the sample mean for each pair. A coarse grid supplies
 * the starting point; damped Newton steps then use the two slopes, second derivatives taken from
 * differences of those slopes, and the inverse of that matrix. Candidates are judged by
 * logLikelihood, whose minus infinity rules out a pair without a usable density. The best point
 * met is kept apart from the current one, and it is what the search returns.
 */
#include "fourier_generator/core/mixexp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace wxgen::mixexp
{

double density(double beta1, double beta2, double alpha, double x)
{
    return alpha / beta1 * std::exp(-x / beta1) + (1 - alpha) / beta2 * std::exp(-x / beta2);
}

double logLikelihood(double beta1, double beta2, double alpha, const double *x, int n)
{
    // The negated test also catches not-a-number, which a plain beta1 <= 0 would let through.
    if (!(beta1 > 0) || !(beta2 > 0))
        return -std::numeric_limits<double>::infinity();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double f = density(beta1, beta2, alpha, x[i]);
        // Far above both means the exponentials underflow: with both means 1, an amount of 800
        // gives f = 0, which has no finite logarithm.
        if (!(f > 0))
            return -std::numeric_limits<double>::infinity();
        sum += std::log(f);
    }
    return sum;
}

// Each term is the derivative of the second component divided by the density at that amount, so
// amounts above beta2 push the slope up and amounts below it push it down.
double slopeBeta2(double beta1, double beta2, double alpha, const double *x, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += (1 - alpha) / (beta2 * beta2) * (x[i] / beta2 - 1) * std::exp(-x[i] / beta2) /
               density(beta1, beta2, alpha, x[i]);
    return sum;
}

// More alpha raises the first component and lowers the second, so each term is their difference
// over the density; where beta1 equals beta2 the sum is zero.
double slopeAlpha(double beta1, double beta2, double alpha, const double *x, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += (std::exp(-x[i] / beta1) / beta1 - std::exp(-x[i] / beta2) / beta2) /
               density(beta1, beta2, alpha, x[i]);
    return sum;
}

int InvertMatrix(double *a, int lda, int na, double *b, int ldb, int nb, int k)
{
    if (k < 1 || lda < k || na < k || ldb < k || nb < k)
        return 1;
    // Element (r, c) sits at r + c * lda, so in a 2-by-2 matrix index 2 is row 0, column 1. The
    // fit reads its inverse in this order.
    auto A = [&](int r, int c) -> double & { return a[r + c * lda]; };
    auto B = [&](int r, int c) -> double & { return b[r + c * ldb]; };
    if (k == 1) {
        B(0, 0) = 1 / A(0, 0);
        return 0;
    }
    for (int c = 0; c < k; ++c)
        for (int r = 0; r < k; ++r)
            B(r, c) = r == c ? 1 : 0;
    for (int l = 0; l < k; ++l) {
        int p = l;
        for (int r = l + 1; r < k; ++r)
            if (std::fabs(A(r, l)) > std::fabs(A(p, l)))
                p = r;
        // Written as a negated >= so that a pivot that is not a number also counts as singular.
        if (!(std::fabs(A(p, l)) >= 1.0e-28))
            return 2;
        // The same row swap in b keeps it the record of every operation done on a, which is what
        // turns it into the inverse.
        if (p != l)
            for (int c = 0; c < k; ++c) {
                std::swap(A(p, c), A(l, c));
                std::swap(B(p, c), B(l, c));
            }
        for (int r = 0; r < k; ++r) {
            if (r == l)
                continue;
            const double f = A(r, l) / A(l, l);
            for (int c = 0; c < k; ++c)
                B(r, c) -= B(l, c) * f;
            // Column l itself is left uncleared below and above the pivot, since no later step
            // reads those entries.
            for (int c = l + 1; c < k; ++c)
                A(r, c) -= A(l, c) * f;
        }
    }
    // The pivots were never scaled to 1 during elimination, so each row of b is still too large by
    // the factor on a's diagonal.
    for (int r = 0; r < k; ++r) {
        const double d = A(r, r);
        for (int c = 0; c < k; ++c)
            B(r, c) /= d;
    }
    return 0;
}

Fit FitMixedExponential(const double *x, int n)
{
    Fit fit;
    if (n <= 0) {
        fit.outcome = Fit::NoAmounts;
        return fit;
    }
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += x[i];
    const double m = sum / n;
    // A single amount passes this test too. If the shared value is zero, the mean is zero and the
    // log-likelihood comes out as minus infinity.
    if (std::all_of(x, x + n, [&](double v) { return v == x[0]; })) {
        // A single exponential through the one value: the two components coincide.
        fit.beta1 = fit.beta2 = m;
        fit.outcome = Fit::OneValue;
        fit.logLikelihood = logLikelihood(m, m, 1, x, n);
        return fit;
    }
    // Solves m = alpha beta1 + (1 - alpha) beta2 for beta1: with m = 10, beta2 = 4 and alpha = 0.5
    // it gives (10 - 2) / 0.5 = 16.
    auto derive = [m](double beta2, double alpha) { return (m - (1 - alpha) * beta2) / alpha; };

    // Grid: beta2 from 0.01 to the mean in 20 steps, alpha 0.05 .. 0.95.
    double best = -1.0e25, bestB1 = -1, bestB2 = -1, bestA = -1;
    const double step = (m - 0.01) / 20;
    for (int i = 0; i <= 20; ++i) {
        const double beta2 = 0.01 + i * step;
        for (int j = 1; j <= 19; ++j) {
            const double alpha = j * 5 / 100.0;
            const double beta1 = derive(beta2, alpha);
            const double l = logLikelihood(beta1, beta2, alpha, x, n);
            // Minus infinity never beats the starting value, so bestA stays at -1 when the whole
            // grid fails. On a tie the earlier point is kept.
            if (l > best) {
                best = l;
                bestB1 = beta1;
                bestB2 = beta2;
                bestA = alpha;
            }
        }
    }
    auto finish = [&](Fit::Outcome outcome) {
        fit.beta1 = bestB1;
        fit.beta2 = bestB2;
        fit.alpha = bestA;
        fit.logLikelihood = best;
        fit.outcome = outcome;
        return fit;
    };
    if (bestA < 0) // no grid point had a defined likelihood
        return finish(Fit::NotConverging);

    double b1 = bestB1, b2 = bestB2, a = bestA;
    double lambda = 0.001, lp = best;
    const double h = 0.0005;
    for (int it = 1; it <= 500; ++it) {
        fit.iterations = it;
        const double g1 = slopeBeta2(b1, b2, a, x, n);
        const double g2 = slopeAlpha(b1, b2, a, x, n);
        if (!std::isfinite(g1) || !std::isfinite(g2))
            return finish(Fit::NotConverging);
        double hm[4];
        // Central differences of the slopes, each over a span of 2 h = 0.001. The mixed derivative
        // can be had in two ways; both are added and divided by 0.002, which averages them and
        // keeps the matrix symmetric.
        hm[0] = (slopeBeta2(b1, b2 + h, a, x, n) - slopeBeta2(b1, b2 - h, a, x, n)) / 0.001;
        hm[3] = (slopeAlpha(b1, b2, a + h, x, n) - slopeAlpha(b1, b2, a - h, x, n)) / 0.001;
        hm[1] = hm[2] = (slopeAlpha(b1, b2 + h, a, x, n) - slopeAlpha(b1, b2 - h, a, x, n) +
                         slopeBeta2(b1, b2, a + h, x, n) - slopeBeta2(b1, b2, a - h, x, n)) /
                        0.002;
        // Enlarging the diagonal shortens the step. A lambda near 0 leaves a plain Newton step,
        // while a growing one makes the move more cautious.
        hm[0] *= 1 + lambda;
        hm[3] *= 1 + lambda;
        double g[4];
        if (InvertMatrix(hm, 2, 2, g, 2, 2, 2) != 0)
            return finish(Fit::Singular);
        const double s1 = g[0] * g1 + g[2] * g2;
        const double s2 = g[1] * g1 + g[3] * g2;

        // The Newton step is subtracted, a negative result is reflected to positive, and the
        // change is held to 10 percent: from a = 0.5 the trial lies between 0.45 and 0.55. As ta
        // is first brought below 1 when it exceeds it, the weight cannot pass 1.
        double ta = std::fabs(a - s2);
        if (ta > 1)
            ta = 0.9999;
        if (ta / a > 1.1)
            ta = 1.1 * a;
        else if (ta / a < 0.9)
            ta = 0.9 * a;
        double tb2 = std::fabs(b2 - s1);
        if (tb2 / b2 > 1.1)
            tb2 = 1.1 * b2;
        else if (tb2 / b2 < 0.9)
            tb2 = 0.9 * b2;
        double tb1 = derive(tb2, ta);

        bool accepted = false, firstAccepted = false;
        double l = lp;
        // A trial that lowers the likelihood is pulled halfway back towards the current point, so
        // the tests cover the full step, then a half, a quarter and an eighth of it. beta1 is
        // derived again each time to keep the mean.
        for (int trial = 1; trial <= 4; ++trial) {
            // A trial with beta1 at or below zero has no density: logLikelihood makes it fail.
            l = logLikelihood(tb1, tb2, ta, x, n);
            if (l >= best) {
                best = l;
                bestB1 = tb1;
                bestB2 = tb2;
                bestA = ta;
            }
            if (l >= lp) {
                accepted = true;
                if (trial == 1) {
                    lambda /= 2;
                    firstAccepted = true;
                }
                break;
            }
            tb2 = (tb2 + b2) / 2;
            ta = (ta + a) / 2;
            tb1 = derive(tb2, ta);
        }
        if (!accepted)
            lambda *= 2;
        // The slopes belong to the point before this step, so convergence also asks that the full
        // step was accepted at the first trial.
        if (firstAccepted && std::fabs(g1) < 0.0005 && std::fabs(g2) < 0.0005)
            return finish(Fit::Fitted);
        // The search moves on even when all four trials failed, so lp can fall from one iteration
        // to the next; best does not.
        b1 = tb1;
        b2 = tb2;
        a = ta;
        lp = l;
    }
    return finish(Fit::Fitted);
}

} // namespace wxgen::mixexp
