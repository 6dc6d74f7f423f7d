#pragma once
// Time series of a sequence run: one row per treatment and calendar year, with the figures of
// that year's values, sorted by date.
#include "sequence_analysis/core/sequence_data.h"

#include "common/statistics/stats.h"

#include <functional>

namespace zidador
{

struct TimeSeriesRow {
    int treatment = 0; // 0-based
    int year = 0;
    int day = 0; // the day of the treatment's first record in that year
    stats::Percentiles figures;
    std::vector<double> sorted; // the year's values, ascending

    int key() const { return year * 1000 + day; }
    // "<year> day <day>"
    QString text() const;
    // Plot position: the year plus the day over 366.
    double position() const { return year + day / 366.0; }
};

// The values of one treatment-year.
using YearSample = std::function<std::vector<double>(int treatment, int year)>;

// Rows of the ticked treatments (all when ticked is empty), sorted by date; treatments with equal
// dates keep their order.
std::vector<TimeSeriesRow> timeSeriesRows(const SequenceDataSet &data,
                                          const std::vector<bool> &ticked,
                                          const YearSample &sample);
// The rows of a variable (LIST index).
std::vector<TimeSeriesRow> variableTimeSeries(const SequenceDataSet &data, int listIndex,
                                              const std::vector<bool> &ticked = {});

// A row's date (YYYYDDD) as a fractional year: 2001183 -> 2001.5, 1996366 -> 1997.
double fractionalYear(int key);

} // namespace zidador
