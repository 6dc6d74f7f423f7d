#pragma once
// Every random number the weather generators draw: one seedable uniform source (the combined
// congruential generator with a 32-entry shuffle known as ran2), normal deviates by the polar
// method, a two-branch exponential, and a correlated normal vector through a Cholesky factor.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace weather
{

class UniformDeviate
{
public:
    // A seed of 0 or below starts from its negation (at least 1); the most negative seed
    // starts from 1.
    explicit UniformDeviate(std::int32_t seed);
    // A seed from the clock.
    UniformDeviate();
    // The state before any seeding: second component 123456789, an empty shuffle table.
    struct Unseeded {
    };
    explicit UniformDeviate(Unseeded) : m_seed2(123456789) {}
    void reseed(std::int32_t seed);
    // The next number in the open interval (0, 1).
    double Next();
    // The last shuffled integer (1 .. 2147483562), for callers that need the integer core.
    // Defined here, as generators that draw millions of series spend most of their time in it.
    std::int32_t NextInteger()
    {
        m_seed1 = step(m_seed1, IA1, IQ1, IR1, IM1);
        m_seed2 = step(m_seed2, IA2, IQ2, IR2, IM2);
        // m_last lies in 0 .. IMM1, so the slot is 0 .. 31 already: the mask only tells the
        // compiler so, which spares every draw its index check in a checked build.
        const size_t slot = static_cast<size_t>(m_last / NDIV) & 31U;
        std::int32_t &entry = m_table[slot];
        m_last = entry - m_seed2;
        entry = m_seed1;
        if (m_last < 1)
            m_last += IMM1;
        return m_last;
    }
    // The first component's state, for callers that keep it in a seed variable of their own.
    std::int32_t firstState() const { return m_seed1; }
    void setFirstState(std::int32_t s) { m_seed1 = s; }

private:
    static constexpr std::int32_t IM1 = 2147483563, IM2 = 2147483399, IMM1 = IM1 - 1;
    static constexpr std::int32_t IA1 = 40014, IA2 = 40692, IQ1 = 53668, IQ2 = 52774, IR1 = 12211,
                                  IR2 = 3791;
    static constexpr std::int32_t NDIV = 1 + IMM1 / 32;
    // Schrage's method keeps every product inside 32 bits.
    static std::int32_t step(std::int32_t s, std::int32_t a, std::int32_t q, std::int32_t r,
                             std::int32_t m)
    {
        const std::int32_t k = s / q;
        s = a * (s - k * q) - k * r;
        return s < 0 ? s + m : s;
    }

    std::int32_t m_seed1 = 1;
    std::int32_t m_seed2 = 1;
    std::int32_t m_last = 0;
    std::array<std::int32_t, 32> m_table{};
};

// The program's one uniform source; tests and runs reseed it to reproduce a sequence.
UniformDeviate &GlobalUniform();
double Uniform01();

class NormalDeviate
{
public:
    NormalDeviate(double mean, double stdDev) : Mu(mean), Sigma(stdDev) {}
    double Next();
    double Mu, Sigma;

private:
    double m_spare = 0;
    bool m_needPair = true;
};

class HyperExponentialDeviate
{
public:
    HyperExponentialDeviate() = default;
    HyperExponentialDeviate(double weight, double mean1, double mean2)
        : Weight(weight), Mean1(mean1), Mean2(mean2)
    {
    }
    double Next();
    double Weight = 0, Mean1 = 0, Mean2 = 0;
};

class CorrelatedNormalDeviates
{
public:
    // The lower triangle of a symmetric matrix, row by row: C11, C21, C22, C31, ... A length
    // that is not triangular throws std::range_error.
    explicit CorrelatedNormalDeviates(const std::vector<double> &matrix);
    void Generate();
    // 1-based; throws std::range_error outside 1..n.
    double Value(int index) const;
    int size() const { return m_n; }
    // Element (row j, column i), 1-based, j >= i, of the factor.
    double factor(int j, int i) const;

private:
    int m_n = 0;
    std::vector<double> m_factor;
    std::vector<double> m_vector;
    NormalDeviate m_normal{0, 1};
};

} // namespace weather
