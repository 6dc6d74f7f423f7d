/*
 * Every draw ends in the one uniform source behind GlobalUniform(), so its seed governs the
 * normal, exponential and correlated deviates together. How many uniforms a method takes, and in
 * what order, is part of a reproducible run: one extra draw shifts all later ones. The correlated
 * vector comes from factoring the matrix once, in the constructor, then multiplying the factor by
 * fresh independent normals in each Generate().
 */
#include "formats/weather/random_variates.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace weather
{

namespace
{
constexpr std::uint64_t FirstMultiplier = 40014, FirstModulus = 2147483563;

// FirstMultiplier to the powers 0 .. 40, modulo FirstModulus.
constexpr std::array<std::uint64_t, 41> firstPowers()
{
    std::array<std::uint64_t, 41> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k)
        p[k] = p[k - 1] * FirstMultiplier % FirstModulus;
    return p;
}
constexpr std::array<std::uint64_t, 41> FirstPowers = firstPowers();
} // namespace

UniformDeviate::UniformDeviate(std::int32_t seed)
{
    reseed(seed);
}

UniformDeviate::UniformDeviate()
{
    reseed(static_cast<std::int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                     0x7fffffff));
}

void UniformDeviate::reseed(std::int32_t seed)
{
    std::int32_t s = seed;
    // INT32_MIN is taken out first because negating it would overflow.
    if (s == INT32_MIN)
        s = 1;
    else if (s <= 0)
        s = std::max(-s, 1);
    m_seed2 = s;
    // Forty steps of the first generator, of which the last 32 fill the table from its end:
    // step i leaves multiplier^i s (mod modulus) in position 41 - i. Each is one product of the
    // seed with a power known in advance, so the 32 do not wait on one another.
    const std::uint64_t start = static_cast<std::uint64_t>(s);
    // Power and seed are both below 2^31, so their product fits 64 bits before the reduction. i =
    // 9 fills slot 31 and i = 40 slot 0, where the first generator then stands.
    for (int i = 9; i <= 40; ++i)
        m_table[static_cast<size_t>(40 - i)] =
            static_cast<std::int32_t>(FirstPowers[static_cast<size_t>(i)] * start % FirstModulus);
    m_seed1 = m_last = m_table[0];
}

double UniformDeviate::Next()
{
    return NextInteger() * (1.0 / IM1);
}

UniformDeviate &GlobalUniform()
{
    static UniformDeviate uniform;
    return uniform;
}

double Uniform01()
{
    return GlobalUniform().Next();
}

double NormalDeviate::Next()
{
    double result;
    if (Sigma <= 0) {
        result = Mu;
    } else if (m_needPair) {
        double x, y, r;
        // Points outside the unit circle are redrawn, and so is r = 0, which the logarithm and the
        // division cannot take.
        do {
            x = 2 * Uniform01() - 1;
            y = 2 * Uniform01() - 1;
            r = x * x + y * y;
        } while (r >= 1 || r <= 0);
        // For x = y = 0.5, r is 0.5 and f about 1.665, so both deviates lie about 0.833 Sigma
        // above Mu.
        const double f = std::sqrt(-2 * std::log(r) / r);
        m_spare = y * f * Sigma + Mu;
        result = x * f * Sigma + Mu;
    } else {
        result = m_spare;
    }
    m_needPair = !m_needPair;
    return result;
}

double HyperExponentialDeviate::Next()
{
    const double u1 = Uniform01();
    const double m = u1 <= Weight ? Mean1 : Mean2;
    const double u2 = Uniform01();
    return -m * std::log(u2);
}

CorrelatedNormalDeviates::CorrelatedNormalDeviates(const std::vector<double> &matrix)
{
    const size_t length = matrix.size();
    // Inverts n(n + 1)/2: length 6 gives sqrt(49) = 7 and n = 3. Length 5 also gives n = 3, whose
    // triangle holds 6 elements, so the check refuses it.
    const int n = static_cast<int>(std::lround(std::sqrt(8.0 * length + 1))) / 2;
    if (n < 1 || static_cast<size_t>(n) * (n + 1) / 2 != length)
        throw std::range_error("the matrix is not a lower triangle");
    // factor() computes its index from m_n, so this must precede the loops below.
    m_n = n;
    auto c = [&](int j, int i) { return matrix[static_cast<size_t>(j * (j - 1) / 2 + i - 1)]; };
    m_factor.assign(length, 0.0);
    // A pivot at or near zero zeroes its column instead of dividing by it.
    constexpr double tiny = 1e-12;
    for (int i = 1; i <= n; ++i) {
        double sum = c(i, i);
        for (int k = 1; k < i; ++k)
            sum -= factor(i, k) * factor(i, k);
        const double pivot = std::sqrt(std::fabs(sum));
        const size_t at = static_cast<size_t>((i - 1) * (2 * n - i) / 2 + i - 1);
        m_factor[at] = pivot <= tiny ? 0.0 : pivot;
        for (int k = i + 1; k <= n; ++k) {
            double s = c(k, i);
            for (int m = 1; m < i; ++m)
                s -= factor(i, m) * factor(k, m);
            m_factor[static_cast<size_t>((i - 1) * (2 * n - i) / 2 + k - 1)] =
                pivot <= tiny ? 0.0 : s / pivot;
        }
    }
    m_vector.assign(static_cast<size_t>(n), 0.0);
    Generate();
}

double CorrelatedNormalDeviates::factor(int j, int i) const
{
    // The factor is stored column by column, unlike the row-wise input: for n = 3, element (3, 2)
    // is at 2 + 2 = 4 and (3, 3) at 3 + 2 = 5.
    return m_factor[static_cast<size_t>((i - 1) * (2 * m_n - i) / 2 + j - 1)];
}

void CorrelatedNormalDeviates::Generate()
{
    std::fill(m_vector.begin(), m_vector.end(), 0.0);
    for (int i = 1; i <= m_n; ++i) {
        // One normal per column, added to rows i and below, is the product of the lower factor and
        // the normals.
        const double z = m_normal.Next();
        for (int j = i; j <= m_n; ++j)
            m_vector[static_cast<size_t>(j - 1)] += factor(j, i) * z;
    }
}

double CorrelatedNormalDeviates::Value(int index) const
{
    if (index < 1 || index > m_n)
        throw std::range_error("vector index out of range");
    return m_vector[static_cast<size_t>(index - 1)];
}

} // namespace weather
