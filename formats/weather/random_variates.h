#pragma once
// Every random number the weather generators draw: one seedable uniform source (the combined
// congruential generator with a 32-entry shuffle known as ran2), normal deviates by the polar
// method, a two-branch exponential, and a correlated normal vector through a Cholesky factor.
#include <array>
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
    std::int32_t NextInteger();
    // The first component's state, for callers that keep it in a seed variable of their own.
    std::int32_t firstState() const { return m_seed1; }
    void setFirstState(std::int32_t s) { m_seed1 = s; }

private:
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
