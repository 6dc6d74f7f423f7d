#include "common/statistics/stats.h"

#include "formats/summary/header.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lomeda::stats
{

Moments sampleMoments(std::span<const double> values)
{
    Moments m;
    const size_t n = values.size();
    if (n == 0)
        return m;
    double sum = 0;
    m.minimum = m.maximum = values[0];
    for (double v : values) {
        sum += v;
        m.minimum = std::min(m.minimum, v);
        m.maximum = std::max(m.maximum, v);
    }
    m.mean = sum / double(n);
    if (n == 1 || m.minimum == m.maximum)
        return m;
    double s2 = 0, s3 = 0, s4 = 0;
    for (double v : values) {
        const double d = v - m.mean;
        const double d2 = d * d;
        s2 += d2;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    m.variance = s2 / double(n - 1);
    m.third = s3 / double(n);
    m.fourth = s4 / double(n);
    m.sd = std::sqrt(m.variance);
    m.skewness = m.third / std::sqrt(m.variance * m.variance * m.variance);
    m.kurtosis = m.fourth / (m.variance * m.variance);
    return m;
}

double Percentiles::figure(int s) const
{
    const double all[] = {mean, sd, minimum, p10, p25, p50, p75, p90, maximum};
    return s >= 1 && s <= 9 ? all[s - 1] : 0.0;
}

double quantileSorted(std::span<const double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    const double h = double(sorted.size() - 1) * p;
    const size_t lo = static_cast<size_t>(std::floor(h));
    if (lo + 1 >= sorted.size())
        return sorted.back();
    return sorted[lo] + (h - double(lo)) * (sorted[lo + 1] - sorted[lo]);
}

bool tukeyPercentiles(std::vector<double> &values, Percentiles &out)
{
    out = Percentiles();
    if (values.empty())
        return false;
    std::sort(values.begin(), values.end());
    const Moments m = sampleMoments(values);
    out.mean = m.mean;
    out.sd = m.sd;
    out.minimum = values.front();
    out.maximum = values.back();
    out.p10 = quantileSorted(values, 0.10);
    out.p25 = quantileSorted(values, 0.25);
    out.p50 = quantileSorted(values, 0.50);
    out.p75 = quantileSorted(values, 0.75);
    out.p90 = quantileSorted(values, 0.90);
    return true;
}

Percentiles tukeyPercentiles(std::vector<double> values)
{
    Percentiles p;
    tukeyPercentiles(values, p);
    return p;
}

std::vector<double> presentValues(std::span<const double> values)
{
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values)
        if (!summary::isMissing(v))
            out.push_back(v);
    return out;
}

TreatmentFigures figuresOfPresent(std::span<const double> values)
{
    TreatmentFigures t;
    std::vector<double> present = presentValues(values);
    t.total = static_cast<int>(values.size());
    t.used = static_cast<int>(present.size());
    tukeyPercentiles(present, t.figures);
    return t;
}

std::string figureText(double value, bool present, int width, int decimals)
{
    // Reports write millions of figures. std::to_chars gives the same exactly rounded digits as
    // printf's "%.*f" at a fraction of its cost; values it cannot write in the buffer (not
    // finite, or too long) keep printf's text.
    std::string out;
    char digits[80];
    const char *end = nullptr;
    if (!present) {
        end = digits + std::strlen(MissingText);
        std::memcpy(digits, MissingText, size_t(end - digits));
    } else if (std::isfinite(value) && decimals >= 0) {
        const auto r = std::to_chars(digits, digits + sizeof digits, value,
                                     std::chars_format::fixed, decimals);
        if (r.ec == std::errc())
            end = r.ptr;
    }
    if (!end) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
        return buf;
    }
    const size_t length = size_t(end - digits);
    if (int(length) < width)
        out.assign(size_t(width) - length, ' ');
    out.append(digits, length);
    return out;
}

double giniMeanDifference(std::vector<double> &values)
{
    const size_t n = values.size();
    std::sort(values.begin(), values.end());
    if (n < 2)
        return 0;
    // Sum over pairs i < j of x[j] - x[i] = sum of x[k] * (2k - n + 1), k from 0.
    double sum = 0;
    for (size_t k = 0; k < n; ++k)
        sum += values[k] * (2.0 * double(k) - double(n) + 1.0);
    return sum / (double(n) * double(n - 1) / 2.0) / 2.0;
}

} // namespace lomeda::stats
