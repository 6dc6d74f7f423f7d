#pragma once
// The numerical routines that the estimator and the generator share: direct Fourier transforms
// of a month of values, correlation, skewness, the cubic spline pair and mean with variance.
// Arrays are 0-based; everything is computed in double precision.
#include <complex>
#include <functional>
#include <string>

namespace wxgen::math
{

// Where the routines' one-line console remarks go (nothing when empty).
using Console = std::function<void(const std::string &)>;

// c[k] = sum over j of x[j] exp(-2 pi i j k / n), k = 0 .. n-1; no scaling.
void realdft(const double *x, int n, std::complex<double> *c);
// x[k] = (1/n) sum over j of c[j] exp(+2 pi i j k / n).
void invdft(const std::complex<double> *c, int n, std::complex<double> *x);
// The real parts of invdft alone, for callers that keep nothing else (half the work).
void invdftReal(const std::complex<double> *c, int n, double *x);

// Shaping a real series by a real amplitude per frequency, y = n Re(invdft(a X / n)) with
// X = realdft(x), is a circular convolution y[k] = sum over t of x[t] h[(k - t) mod n] whose
// kernel h[d] = (1/n) sum over j of a[j] cos(2 pi j d / n) depends on the amplitudes alone.
// spectralKernel builds h once; shapeBySpectrum applies it, one pass of n squared products in
// place of the two transforms.
void spectralKernel(const double *amplitude, int n, double *kernel);
void shapeBySpectrum(const double *x, const double *kernel, int n, double *y);

// Pearson correlation of x and y; not a number when either has no variance.
double corrcoef(const double *x, const double *y, int n);

// Sample skewness. Fewer than two values: "n must be at least 2 in moment"; no variance:
// "no skew or kurtosis when zero variance in moment" and the sum of cubed deviations returned.
double moment(const double *x, int n, const Console &console = {});

// Cubic-spline second derivatives through (x[i], y[i]); an end slope above 0.99e30 makes that
// end natural, any other value fixes the first derivative there.
void spline(const double *x, const double *y, int n, double yp1, double ypn, double *y2);
// The spline's value at `at`. Two equal bracketing abscissas: "bad xa input in splint".
double splint(const double *xa, const double *ya, const double *y2a, int n, double at,
              const Console &console = {});

// Mean and unbiased variance (corrected two-pass form).
void avevar(const double *x, int n, double &mean, double &variance);

} // namespace wxgen::math
