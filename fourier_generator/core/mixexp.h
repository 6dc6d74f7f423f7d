#pragma once
// The mixed exponential of wet-day rain amounts: with weight alpha an amount comes from the
// exponential of mean beta1, otherwise from the one of mean beta2. Its maximum-likelihood fit
// keeps the mixture mean at the sample mean: a grid search, then a damped Newton refinement.
#include <vector>

namespace wxgen::mixexp
{

double density(double beta1, double beta2, double alpha, double x);
// Sum of ln f over the amounts; minus infinity where the density is not positive.
double logLikelihood(double beta1, double beta2, double alpha, const double *x, int n);
// Partial derivatives of the log-likelihood with beta1 held fixed.
double slopeBeta2(double beta1, double beta2, double alpha, const double *x, int n);
double slopeAlpha(double beta1, double beta2, double alpha, const double *x, int n);

// Inverse of the k-by-k column-major matrix a (overwritten) into b, by Gauss-Jordan elimination
// with row pivoting. Returns 1 for a size argument below k, 2 for a pivot below 1e-28 (singular),
// 0 when done.
int InvertMatrix(double *a, int lda, int na, double *b, int ldb, int nb, int k);

struct Fit {
    enum Outcome {
        Fitted,        // the refinement converged or ran its 500 iterations
        NoAmounts,     // alpha 1, both means 0
        OneValue,      // one amount, or all equal: alpha 1, both means that value
        Singular,      // the matrix of second derivatives could not be inverted: best point
        NotConverging, // the refinement left the region where the likelihood is defined
    };
    double beta1 = 0, beta2 = 0, alpha = 1;
    double logLikelihood = 0;
    int iterations = 0;
    Outcome outcome = Fitted;
};

Fit FitMixedExponential(const double *amounts, int n);
inline Fit FitMixedExponential(const std::vector<double> &amounts)
{
    return FitMixedExponential(amounts.data(), int(amounts.size()));
}

} // namespace wxgen::mixexp
