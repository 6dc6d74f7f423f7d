/*
 * Turns each treatment's returns into percentile figures and shapes them for the box plot, the
 * data grid and the range chart. The figures from returnFigures feed the rest: boxPlotOffset finds
 * how far they must be lifted and raised applies that lift to a copy, while the grid and the range
 * entries take the figures they are given without lifting them. Treatments are matched by index
 * throughout, and the numbers shown are index + 1.
 */
#include "common/analysis/economic_figures.h"

#include "platform/rounding.h"

#include <cmath>

namespace analysis
{

std::vector<stats::Percentiles> returnFigures(const std::vector<std::vector<double>> &returns)
{
    std::vector<stats::Percentiles> figures;
    for (const std::vector<double> &r : returns)
        figures.push_back(stats::tukeyPercentiles(r));
    return figures;
}

double boxPlotOffset(const std::vector<stats::Percentiles> &figures)
{
    bool negative = false;
    double smallest = 0;
    for (const stats::Percentiles &f : figures)
        if (f.minimum < 0 && (!negative || f.minimum < smallest)) {
            smallest = f.minimum;
            negative = true;
        }
    if (!negative)
        return 0;
    // The first multiple of 50 strictly below the smallest return, so a minimum of exactly
    // -100 still stands clear of the axis.
    return -50.0 * (std::floor(-smallest / 50.0) + 1.0);
}

std::vector<stats::Percentiles> raised(std::vector<stats::Percentiles> figures, double offset)
{
    // The offset arrives as zero or negative, so its size is what gets added. The standard
    // deviation is left alone because a shift doesn't change spread.
    const double lift = std::fabs(offset);
    for (stats::Percentiles &f : figures)
        for (double *v : {&f.mean, &f.minimum, &f.p10, &f.p25, &f.p50, &f.p75, &f.p90, &f.maximum})
            *v += lift;
    return figures;
}

namespace
{
bool hasFigures(const std::vector<bool> &present, size_t t)
{
    // An empty list means every treatment has figures; in a list that is too short, the treatments
    // past its end count as having none.
    return present.empty() || (t < present.size() && present[t]);
}
} // namespace

std::vector<QStringList> percentileGrid(const std::vector<stats::Percentiles> &figures,
                                        const std::vector<bool> &present)
{
    std::vector<QStringList> rows;
    rows.push_back({QString(), QStringLiteral("PO"), QStringLiteral("P10"), QStringLiteral("P25"),
                    QStringLiteral("P50"), QStringLiteral("P75"), QStringLiteral("P90"),
                    QStringLiteral("P100")});
    for (size_t t = 0; t < figures.size(); ++t) {
        const stats::Percentiles &f = figures[t];
        QStringList row{QString::number(t + 1)};
        // The order must match the header row above, P0 to P100.
        for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
            row << (hasFigures(present, t) ? QString::fromStdString(platform::fixedText(v, 2))
                                           : QString());
        rows.push_back(row);
    }
    return rows;
}

std::vector<RangeEntry> rangeEntries(const std::vector<stats::Percentiles> &figures,
                                     const std::vector<bool> &present)
{
    std::vector<RangeEntry> entries;
    for (size_t t = 0; t < figures.size(); ++t) {
        // Skipped here rather than left blank as in the grid, so treatment numbers can have gaps:
        // with only the second missing, the entries are 1 and 3.
        if (!hasFigures(present, t))
            continue;
        const stats::Percentiles &f = figures[t];
        entries.push_back({int(t + 1), f.minimum, f.p25, f.p50, f.p75, f.maximum});
    }
    return entries;
}

} // namespace analysis
