#pragma once
// The figures behind the economic plots: the offset that lifts negative returns above zero in
// the box plot, the percentile grid shown with F8 and the range chart shown with F9.
#include "common/statistics/stats.h"

#include <QStringList>
#include <vector>

namespace analysis
{

// The figures of each treatment's returns.
std::vector<stats::Percentiles> returnFigures(const std::vector<std::vector<double>> &returns);

// The box plot's offset: 0 when no return is negative, else the first multiple of -50 strictly
// below the smallest minimum (-120 and -100 both give -150).
double boxPlotOffset(const std::vector<stats::Percentiles> &figures);
// Every figure raised by |offset|, so the bars start above zero.
std::vector<stats::Percentiles> raised(std::vector<stats::Percentiles> figures, double offset);

// The data grid: a header row "", "PO" (the letter O), "P10" … "P100", then per treatment its
// number and the seven figures with two decimals. present (one per treatment, all when empty)
// tells which treatments have figures; the others keep their number and empty cells.
std::vector<QStringList> percentileGrid(const std::vector<stats::Percentiles> &figures,
                                        const std::vector<bool> &present = {});

// The range chart: every treatment with figures, ticked or not, with its true figures.
struct RangeEntry {
    int treatment = 0; // 1-based
    double minimum = 0, p25 = 0, p50 = 0, p75 = 0, maximum = 0;
};
std::vector<RangeEntry> rangeEntries(const std::vector<stats::Percentiles> &figures,
                                     const std::vector<bool> &present = {});

} // namespace analysis
