#include "fourier_generator/core/random.h"

#include "formats/weather/random_variates.h"

#include <algorithm>
#include <cmath>

namespace wxgen::random
{

namespace
{
weather::UniformDeviate &core()
{
    static weather::UniformDeviate uniform{weather::UniformDeviate::Unseeded{}};
    return uniform;
}
} // namespace

void resetRan2()
{
    core() = weather::UniformDeviate{weather::UniformDeviate::Unseeded{}};
}

float ran2(std::int32_t &seed)
{
    weather::UniformDeviate &u = core();
    if (seed <= 0)
        u.reseed(seed);
    else
        u.setFirstState(seed);
    const std::int32_t last = u.NextInteger();
    seed = u.firstState();
    const float value = float(last) * 4.6566134e-10f;
    return std::min(value, 0.99999988f);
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
    const double t = 2 * c1 * d;
    for (int i = 0; i < n; ++i)
        out[i] = selectors[i] < t ? 2 * c1 * (positions[i] - 0.5) + a
                                  : 2 * c2 * (positions[i] - 0.5) + b;
}

} // namespace wxgen::random
