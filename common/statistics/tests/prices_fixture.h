#pragma once
// Prices and quantities the economics tests start from.
#include "common/statistics/price_returns.h"

#include <utility>
#include <vector>

namespace pricetest
{

using namespace stats;

inline Prices ignored()
{
    Prices p;
    p.code.fill(-1);
    return p;
}

inline std::vector<std::vector<double>> quantities(const std::vector<double> &yields)
{
    std::vector<std::vector<double>> q(ComponentCount, std::vector<double>(yields.size(), 0));
    q[0] = yields;
    return q;
}

// The demo's default prices: GRAN normal (150, 15); BASE 300, NFER 1.2, NCOS 10, IRRI 0.5,
// IRCO 8, SCOS 0.9 fixed; the rest ignored.
inline Prices demoPrices(bool fixedGrain)
{
    Prices p = ignored();
    p.code[0] = fixedGrain ? 0 : 3;
    p.par[0] = {150, 15, 0};
    const std::pair<int, double> fixed[] = {{2, 300}, {3, 1.2}, {4, 10},
                                            {5, 0.5}, {6, 8},   {7, 0.9}};
    for (const auto &[c, v] : fixed) {
        p.code[size_t(c)] = 0;
        p.par[size_t(c)] = {v, 0, 0};
    }
    return p;
}

} // namespace pricetest
