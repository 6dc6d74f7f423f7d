#pragma once
// Statistics of a set of outcomes: moments, the box-plot figures and the Gini mean difference.
// Double precision with centred sums, so a large common offset does not swamp the spread.
#include <span>
#include <string>
#include <vector>

namespace stats
{

struct Moments {
    double mean = 0;
    double variance = 0; // sample variance, divisor n - 1
    double third = 0;    // third central moment, divisor n
    double fourth = 0;   // fourth central moment, divisor n
    double sd = 0;
    double minimum = 0;
    double maximum = 0;
    double skewness = 0; // third / variance^1.5
    double kurtosis = 0; // fourth / variance^2, not reduced by 3
};

// All zero for no values; spread figures stay 0 for one value or equal values.
Moments sampleMoments(std::span<const double> values);

// The nine box-plot figures of a treatment, in the order every view and report uses.
struct Percentiles {
    double mean = 0, sd = 0, minimum = 0, p10 = 0, p25 = 0, p50 = 0, p75 = 0, p90 = 0, maximum = 0;
    // Figure s of 1..9 (mean, sd, min, p10, p25, p50, p75, p90, max).
    double figure(int s) const;
};

// Sorts values ascending, to the very order std::sort gives: values that compare equal are
// equal bit for bit, except -0 beside 0 and NaN, which go to std::sort itself.
void sortAscending(std::span<double> values);

// Linear-interpolation quantile of sorted values (Hyndman and Fan type 7, as R's default).
double quantileSorted(std::span<const double> sorted, double p);

// The figures of values; false (and all zero) for no values. values is left sorted ascending.
bool tukeyPercentiles(std::vector<double> &values, Percentiles &out);
Percentiles tukeyPercentiles(std::vector<double> values);

// One treatment's values of a variable as the views and reports show them: the figures of the
// values present, with the missing ones (-99, and overflowed fields, which read as -99) left out
// and counted.
struct TreatmentFigures {
    Percentiles figures; // all zero when no value is present
    int used = 0;        // values present
    int total = 0;       // values read, missing ones included
    bool present() const { return used > 0; }
    int missing() const { return total - used; }
};
TreatmentFigures figuresOfPresent(std::span<const double> values);
// The values that are not missing, in their order.
std::vector<double> presentValues(std::span<const double> values);

// The text of a figure in a column of width characters with the given decimals; a figure of no
// values shows MissingText instead, right-aligned, so it is never read as a number.
inline constexpr const char *MissingText = "missing";
std::string figureText(double value, bool present, int width, int decimals);

// Half the mean absolute difference between two distinct values; 0 for fewer than two.
// values is left sorted ascending.
double giniMeanDifference(std::vector<double> &values);

} // namespace stats
