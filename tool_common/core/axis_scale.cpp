/*
 * Turns a data range into axis ends that are whole multiples of a round step, and widens ranges
 * for markers. roundedScale gets its steps from roundStep and tries larger ones until the rounded
 * ends fit.
 */
#include "tool_common/core/axis_scale.h"

#include <algorithm>
#include <cmath>

namespace toolcommon
{

namespace
{

// raw must be above zero for the logarithm. 0.13 gives power 0.1 and step 0.2, and 7 gives 10; the
// small tolerance keeps rounding errors from skipping a step.
double roundStep(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (raw <= m * power * (1 + 1e-9))
            return m * power;
    return 10 * power;
}

} // namespace

AxisScale roundedScale(double low, double high, int maxIntervals)
{
    AxisScale s;
    if (!std::isfinite(low) || !std::isfinite(high))
        return s;
    if (low > high)
        std::swap(low, high);
    maxIntervals = std::max(1, maxIntervals);
    // Without this room the span, and with it the step, would be zero. 50 becomes 45 to 55, and
    // 0.5 becomes 0 to 1.5.
    if (high == low) {
        // One value: a unit either side, or a tenth of it for large values.
        const double room = low == 0 ? 1 : std::max(1.0, std::fabs(low) * 0.1);
        const bool nonNegative = low >= 0;
        high += room;
        low -= room;
        if (nonNegative && low < 0)
            low = 0;
    }
    // Step up until the rounded ends fit in maxIntervals steps (rounding outward can add one).
    double step = roundStep((high - low) / maxIntervals);
    // For 1.3 to 9.2 in 8 intervals, step 1 needs 1 to 10, one too many; step 2 then gives 0 to 10
    // with six ticks.
    for (int guard = 0; guard < 8; ++guard) {
        const double first = std::floor(low / step + 1e-9);
        const double last = std::ceil(high / step - 1e-9);
        if (last - first <= maxIntervals) {
            s.step = step;
            s.minimum = first * step;
            s.maximum = last * step;
            s.tickCount = static_cast<int>(std::lround(last - first)) + 1;
            if (s.minimum == 0)
                s.minimum = 0; // no "-0"
            return s;
        }
        step = roundStep(step * 1.01);
    }
    s.minimum = low;
    s.maximum = high;
    s.step = high - low;
    s.tickCount = 2;
    return s;
}

void addMargin(double &low, double &high, double fraction)
{
    if (!std::isfinite(low) || !std::isfinite(high))
        return;
    const bool nonNegative = std::min(low, high) >= 0;
    const double room = std::fabs(high - low) * fraction;
    low -= room;
    high += room;
    if (nonNegative && low < 0)
        low = 0;
}

} // namespace toolcommon
