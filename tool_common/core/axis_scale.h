#pragma once
// Rounded axis ends and tick step for a data range, so every chart of the suite labels its axes
// with short round numbers (0, 0.5, 1.0 ... rather than 1.3274, 1.9823 ...) and still shows every
// value it plots.
namespace toolcommon
{

struct AxisScale {
    double minimum = 0;
    double maximum = 1;
    double step = 1;
    int tickCount = 2; // ticks from minimum to maximum, both ends included

    int intervals() const { return tickCount - 1; }
};

// The smallest round scale that covers [low, high] in at most maxIntervals steps of 1, 2, 2.5 or
// 5 times a power of ten. A single value gets room on both sides; data that never goes below zero
// is not given a negative end. Non-finite input gives 0 to 1.
AxisScale roundedScale(double low, double high, int maxIntervals = 8);

// Widens [low, high] by fraction of its span on both sides, so that markers drawn centred on the
// end values stay whole; data that never goes below zero keeps zero as its lowest end, as a
// negative end would tell of values that are not there.
void addMargin(double &low, double &high, double fraction);

} // namespace toolcommon
