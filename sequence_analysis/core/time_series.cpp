/*
 * Turns treatment-years into rows sorted by date, with the values supplied by a callback so that
 * the row building doesn't depend on their source.
 */
#include "sequence_analysis/core/time_series.h"

#include <algorithm>

namespace zidador
{

QString TimeSeriesRow::text() const
{
    return QStringLiteral("%1 day %2").arg(year).arg(day);
}

std::vector<TimeSeriesRow> timeSeriesRows(const SequenceDataSet &data,
                                          const std::vector<bool> &ticked, const YearSample &sample)
{
    std::vector<TimeSeriesRow> rows;
    for (int t = 0; t < data.treatmentCount(); ++t) {
        // A mask shorter than the treatment list drops the treatments past its end.
        if (!ticked.empty() && (size_t(t) >= ticked.size() || !ticked[size_t(t)]))
            continue;
        for (int y : data.years(t)) {
            TimeSeriesRow row;
            row.treatment = t;
            row.year = y;
            const std::vector<int> records = data.yearRecords(t, y);
            // Day 0 stands for a year without records and sorts first in that year.
            row.day = records.empty() ? 0 : data.day[size_t(records.front())];
            row.sorted = sample(t, y);
            stats::tukeyPercentiles(row.sorted, row.figures);
            rows.push_back(std::move(row));
        }
    }
    // Rows arrive grouped by treatment; sorting by key, such as 2015091, interleaves them.
    std::stable_sort(rows.begin(), rows.end(), [](const TimeSeriesRow &a, const TimeSeriesRow &b) {
        return a.key() < b.key();
    });
    return rows;
}

std::vector<TimeSeriesRow> variableTimeSeries(const SequenceDataSet &data, int listIndex,
                                              const std::vector<bool> &ticked)
{
    return timeSeriesRows(data, ticked, [&data, listIndex](int t, int y) {
        return data.yearValues(listIndex, t, y);
    });
}

double fractionalYear(int key)
{
    // The first division must stay integer to give the year: 2015091 gives 2015 + 91 / 366.0,
    // about 2015.249.
    return key / 1000 + (key % 1000) / 366.0;
}

} // namespace zidador
