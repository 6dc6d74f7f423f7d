#pragma once
// Statistical routines of the estimator and the generators. No state; no routine changes its
// input except ShellSort.
#include <vector>

namespace skyrel
{

double Mean(const std::vector<double> &values, int n);
void ShellSort(std::vector<double> &values, int n);
// Median of values[0 .. highest].
double Median(const std::vector<double> &values, int highest);
void MedianAbsoluteDeviation(const std::vector<double> &values, int highest, double &median,
                             double &deviation);
// Tukey's biweight location and scale with tuning constant c. When no value carries weight,
// the location is the median and the scale 0.
void BiweightEstimate(const std::vector<double> &values, int highest, double c, double &location,
                      double &scale);
// Variance of the number of wet days in n days of a second-order wet/dry chain.
double WetDayCountVariance(int n, double pWetDryDry, double pWetWetDry, double pWetWet);
double LogGamma(double x);
// Regularized incomplete beta I_x(p, q); code 0, 129 (x outside [0, 1]) or 130 (p or q <= 0).
double IncompleteBeta(double x, double p, double q, int &code);
// x with I_x(a, b) = u, to a relative accuracy of 1e-6 or better.
double BetaQuantile(double u, double a, double b);
double ErrorFunction(double x);

} // namespace skyrel
