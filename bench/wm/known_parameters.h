#pragma once
// The standard generator's parameters of the weather benchmarks: a warm station at latitude 40
// with every variable generated, so each benchmark draws the same kind of weather.
#include "weather_manager/core/generator.h"

#include <utility>

namespace kavelbench
{

inline skyrel::GeneratorParameters knownParameters()
{
    using namespace skyrel;

    GeneratorParameters p;
    auto row = [](double v) {
        MonthlyRow r;
        r.fill(v);
        return r;
    };
    p.rows.assign(HighFrequencyRows, row(0));
    p.valid.assign(HighFrequencyRows, true);
    p.hasXMeans = true;
    const std::pair<size_t, double> values[] = {
        {HfTxMND, 25},  {HfTxSDD, 3},  {HfTxMNW, 21},  {HfTxSDW, 3},    {HfTnMND, 12},
        {HfTnSDD, 2.5}, {HfTnMNW, 13}, {HfTnSDW, 2.5}, {HfKu, 0.75},    {HfXMND, 20},
        {HfXSDD, 1},    {HfXMNW, 12},  {HfXSDW, 1.2},  {HfXMeanDry, 1}, {HfXMeanWet, -0.5},
        {HfAlpha, 0.3}, {HfBeta1, 2},  {HfBeta2, 12},  {HfPDDW, 0.2},   {HfPWDW, 0.3},
        {HfPWW, 0.5},   {HfPW, 0.29}};
    for (const auto &[r, v] : values)
        p.rows[r] = row(v);
    return p;
}

} // namespace kavelbench
