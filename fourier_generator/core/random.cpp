/*
 * Draws uniform deviates from one generator shared by the whole program and turns pairs of them
 * into skewed deviates. A positive seed continues the shared sequence, so the order of calls
 * matters; a seed of 0 or below restarts it. Draws that a series skips are only counted, then made
 * up by the next continuing call or dropped by a restart.
 */
#include "fourier_generator/core/random.h"

#include "formats/weather/random_variates.h"

#include <algorithm>
#include <cmath>

namespace wxgen::random
{

namespace
{
struct Generator {
    weather::UniformDeviate uniform{weather::UniformDeviate::Unseeded{}};
    // Draws of a series that its caller did not need: made only when a later call continues
    // the sequence, since a restart throws away everything they would have changed.
    long long owed = 0;
};

Generator &core()
{
    static Generator generator;
    return generator;
}

void start(Generator &g, std::int32_t seed)
{
    if (seed <= 0) {
        g.owed = 0;
        g.uniform.reseed(seed);
        return;
    }
    // The owed draws come before the seed is put in place, because each of them advances the first
    // state that the seed must then set.
    for (; g.owed > 0; --g.owed)
        g.uniform.NextInteger();
    g.uniform.setFirstState(seed);
}

float deviate(std::int32_t last)
{
    // Single precision can round the product to 1 or just above: 2147483647 becomes 2147483648 as
    // a float. The cap keeps the result below 1.
    const float value = float(last) * 4.6566134e-10f;
    return std::min(value, 0.99999988f);
}
} // namespace

void resetRan2()
{
    core() = Generator{};
}

float ran2(std::int32_t &seed)
{
    Generator &g = core();
    start(g, seed);
    const std::int32_t last = g.uniform.NextInteger();
    seed = g.uniform.firstState();
    return deviate(last);
}

void series(std::int32_t seed, int n, float *out, int unused)
{
    Generator &g = core();
    start(g, seed);
    for (int i = 0; i < n; ++i)
        out[i] = deviate(g.uniform.NextInteger());
    g.owed += std::max(unused, 0);
}

void SkewedDeviate(const float *selectors, const float *positions, int n, double p, double q,
                   double *out)
{
    const double r = std::sqrt(q * q + 7 * p * p * p);
    const double a = 2 * (q - r) / (9 * p);
    const double b = 2 * (q + r) / (9 * p);
    const double c1 = -2.2360678 * a;
    const double c2 = 2.2360678 * b;
    const double d = b / (4.4721355 * a * (a - b));
    // This reduces to t = b / (b - a), which makes the mean t a + (1 - t) b zero. With p = 1 and q
    // = 0, a = -0.588, b = 0.588 and t = 0.5. p must not be zero, as both centres divide by it.
    const double t = 2 * c1 * d;
    for (int i = 0; i < n; ++i)
        out[i] = selectors[i] < t ? 2 * c1 * (positions[i] - 0.5) + a
                                  : 2 * c2 * (positions[i] - 0.5) + b;
}

} // namespace wxgen::random
