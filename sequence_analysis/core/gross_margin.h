#pragma once
// Gross margins of a sequence run: each record's product and by-product value less the costs of
// its inputs, through the shared price combination (CONVOL).
#include "sequence_analysis/core/sequence_prices.h"
#include "sequence_analysis/core/time_series.h"

namespace zidador
{

// The 13 quantities of the given records (component by component).
std::vector<std::vector<double>> recordQuantities(const SequenceDataSet &data,
                                                  const std::vector<int> &records);

// Summary mode: every record of each treatment at the first year's prices, all fixed; each
// record keeps its own yield and costs. Stops at the first treatment whose prices are refused.
struct Margins {
    std::vector<std::vector<double>> perTreatment;
    int errorCode = 0;
};
Margins summaryMargins(const SequenceDataSet &data, const SequencePrices &prices);

// Time series: the margins of each ticked treatment in each calendar year, with the k-th year's
// prices and the deviations as normal spreads.
struct MarginSeries {
    std::vector<TimeSeriesRow> rows;
    int errorCode = 0;
};
MarginSeries marginTimeSeries(const SequenceDataSet &data, const SequencePrices &prices,
                              const std::vector<bool> &ticked = {});

// The report sections of the economic analysis: the first year's prices of each treatment, then
// the margins' statistics.
std::vector<std::string> sequenceEconomicVariables(const SequenceDataSet &data,
                                                   const stats::PriceTable &firstYear);
std::vector<std::string> sequenceMoneySection(const SequenceDataSet &data, const Margins &margins);

} // namespace zidador
