#include "fourier_generator/core/math.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace wxgen::math
{

// The shaping runs for every radiation try, millions of times a run: where the processor has
// wider vector registers, a second copy compiled for them is chosen when the program loads. Its
// sums are the same to the last bit, as neither copy fuses a product with its sum and each sum
// is still added up in its own order.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTOR_CLONES
#endif

namespace
{
// The longest series the generator shapes: a month.
constexpr int MaxSpectrumLength = 31;

// The n-th roots of unity exp(-2 pi i m / n), m = 0 .. n-1, kept for the month lengths in use,
// so a transform is n squared multiplications and no trigonometry.
const std::complex<double> *roots(int n)
{
    thread_local std::vector<std::vector<std::complex<double>>> tables;
    if (int(tables.size()) <= n)
        tables.resize(std::size_t(n) + 1);
    std::vector<std::complex<double>> &t = tables[std::size_t(n)];
    if (t.empty()) {
        t.resize(std::size_t(n));
        for (int m = 0; m < n; ++m)
            t[std::size_t(m)] = std::polar(1.0, -2 * std::numbers::pi * m / n);
    }
    return t.data();
}
} // namespace

void realdft(const double *x, int n, std::complex<double> *c)
{
    if (n <= 0)
        return;
    const std::complex<double> *w = roots(n);
    // A real series has c[n - k] = conj(c[k]): half the sums give all of them.
    for (int k = 0; k <= n / 2; ++k) {
        double re = 0, im = 0;
        int m = 0; // j k mod n, kept without a product
        for (int j = 0; j < n; ++j) {
            re += x[j] * w[m].real();
            im += x[j] * w[m].imag();
            m += k;
            if (m >= n)
                m -= n;
        }
        c[k] = {re, im};
        if (k > 0 && n - k > n / 2)
            c[n - k] = {re, -im};
    }
}

void invdft(const std::complex<double> *c, int n, std::complex<double> *x)
{
    if (n <= 0)
        return;
    const std::complex<double> *w = roots(n);
    for (int k = 0; k < n; ++k) {
        std::complex<double> sum = 0;
        int m = 0;
        for (int j = 0; j < n; ++j) {
            sum += c[j] * std::conj(w[m]);
            m += k;
            if (m >= n)
                m -= n;
        }
        x[k] = sum / double(n);
    }
}

void invdftReal(const std::complex<double> *c, int n, double *x)
{
    if (n <= 0)
        return;
    const std::complex<double> *w = roots(n);
    for (int k = 0; k < n; ++k) {
        // Re(c conj(w)) = re re + im im.
        double sum = 0;
        int m = 0;
        for (int j = 0; j < n; ++j) {
            sum += c[j].real() * w[m].real() + c[j].imag() * w[m].imag();
            m += k;
            if (m >= n)
                m -= n;
        }
        x[k] = sum / n;
    }
}

void spectralKernel(const double *amplitude, int n, double *kernel)
{
    if (n <= 0)
        return;
    const std::complex<double> *w = roots(n);
    for (int d = 0; d < n; ++d) {
        double sum = 0;
        int m = 0; // j d mod n
        for (int j = 0; j < n; ++j) {
            sum += amplitude[j] * w[m].real();
            m += d;
            if (m >= n)
                m -= n;
        }
        kernel[d] = sum / n;
    }
}

WIDE_VECTOR_CLONES void shapeBySpectrum(const double *x, const double *kernel, int n, double *y)
{
    if (n <= 0)
        return;
    // x twice over, so that x[(k - d) mod n] is x2[k - d + n] and the inner loop runs on
    // adjacent values.
    double x2[2 * MaxSpectrumLength];
    std::vector<double> large;
    double *twice = x2;
    if (n > MaxSpectrumLength) {
        large.resize(2 * std::size_t(n));
        twice = large.data();
    }
    for (int t = 0; t < n; ++t)
        twice[t] = twice[t + n] = x[t];
    // All n sums at once, each still added up in the order d = 0 .. n-1: the loop over k has
    // no dependence between its steps and runs several of them per instruction.
    for (int k = 0; k < n; ++k)
        y[k] = 0;
    for (int d = 0; d < n; ++d) {
        const double h = kernel[d];
        const double *from = twice + n - d;
        for (int k = 0; k < n; ++k)
            y[k] += h * from[k];
    }
}

double corrcoef(const double *x, const double *y, int n)
{
    double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= n;
    my /= n;
    double sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    return sxy / std::sqrt(sxx * syy);
}

double moment(const double *x, int n, const Console &console)
{
    if (n < 2 && console)
        console("n must be at least 2 in moment");
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += x[i];
    const double mean = sum / n;
    double s1 = 0, s2 = 0, s3 = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - mean;
        s1 += d;
        s2 += d * d;
        s3 += d * d * d;
    }
    const double variance = (s2 - s1 * s1 / n) / (n - 1);
    if (variance == 0) {
        if (console)
            console("no skew or kurtosis when zero variance in moment");
        return s3;
    }
    const double sd = std::sqrt(variance);
    return s3 / (n * sd * sd * sd);
}

void spline(const double *x, const double *y, int n, double yp1, double ypn, double *y2)
{
    if (n < 2)
        return;
    std::vector<double> u(std::size_t(n), 0.0);
    if (yp1 > 0.99e30) {
        y2[0] = u[0] = 0;
    } else {
        y2[0] = -0.5;
        u[0] = (3 / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
    }
    for (int i = 1; i < n - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        u[std::size_t(i)] =
            (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[std::size_t(i)] =
            (6 * u[std::size_t(i)] / (x[i + 1] - x[i - 1]) - sig * u[std::size_t(i - 1)]) / p;
    }
    double qn = 0, un = 0;
    if (ypn <= 0.99e30) {
        qn = 0.5;
        un = (3 / (x[n - 1] - x[n - 2])) * (ypn - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
    }
    y2[n - 1] = (un - qn * u[std::size_t(n - 2)]) / (qn * y2[n - 2] + 1);
    for (int k = n - 2; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[std::size_t(k)];
}

double splint(const double *xa, const double *ya, const double *y2a, int n, double at,
              const Console &console)
{
    int lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const int k = (hi + lo) / 2;
        if (xa[k] > at)
            hi = k;
        else
            lo = k;
    }
    const double h = xa[hi] - xa[lo];
    if (h == 0 && console)
        console("bad xa input in splint");
    const double a = (xa[hi] - at) / h;
    const double b = (at - xa[lo]) / h;
    return a * ya[lo] + b * ya[hi] +
           ((a * a * a - a) * y2a[lo] + (b * b * b - b) * y2a[hi]) * (h * h) / 6;
}

void avevar(const double *x, int n, double &mean, double &variance)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += x[i];
    mean = sum / n;
    double s1 = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - mean;
        s1 += d;
        s2 += d * d;
    }
    variance = (s2 - s1 * s1 / n) / (n - 1);
}

} // namespace wxgen::math
