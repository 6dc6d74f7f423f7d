/*
 * Turns the records of a sequence run into money per hectare and formats the results for the
 * report. Both margin functions follow one path: recordQuantities gathers what the records used
 * and produced, pricesFor picks the prices of one treatment and year slot, and convol combines the
 * two. They differ in the records they group and in whether deviations count. Treatments are
 * matched to prices by position, so both must be in the same order.
 */
#include "sequence_analysis/core/gross_margin.h"

#include "common/statistics/report_rows.h"

namespace zidador
{

namespace eco = stats;

std::vector<std::vector<double>> recordQuantities(const SequenceDataSet &data,
                                                  const std::vector<int> &records)
{
    // The data is stored by column and then by record, and i counts within the given records, so
    // it is mapped through records[i] first.
    return eco::componentQuantities(
        data.layout.economicColumns, records.size(),
        [&](int column, size_t i) { return data.values[size_t(column)][size_t(records[i])]; });
}

namespace
{
eco::Prices pricesFor(const SequencePrices &p, size_t t, size_t slot, bool summary)
{
    eco::Prices out;
    for (int c = 0; c < eco::ComponentCount; ++c) {
        const bool have = t < p.prices.size() && slot < p.prices[t].size();
        // A treatment beyond the price table counts as not loaded, so it gets code -1 for each
        // component instead of reading past the end.
        const int code = t < p.codes.size() ? p.codes[t][size_t(c)] : eco::NotLoaded;
        // Unpriced components (nothing loaded for the crop) add nothing.
        out.code[size_t(c)] = code == eco::NotLoaded || !have ? -1 : summary ? 0 : code;
        // The deviation is passed on only with a positive code. In summary mode the code is 0, so
        // a price of 120 with a deviation of 15 goes in as 120 and 0.
        out.par[size_t(c)] = {have ? p.prices[t][slot][size_t(c)] : -99.0,
                              out.code[size_t(c)] > 0 ? p.deviations[t][size_t(c)] : 0.0, 0.0};
    }
    return out;
}
} // namespace

Margins summaryMargins(const SequenceDataSet &data, const SequencePrices &prices)
{
    Margins out;
    for (int t = 0; t < data.treatmentCount(); ++t) {
        const eco::ConvolResult r =
            eco::convol(pricesFor(prices, size_t(t), 0, true),
                        recordQuantities(data, data.treatments[size_t(t)].records));
        // The margins of the treatments before the refused one stay in perTreatment, so callers
        // must look at errorCode first.
        if (r.code != 0) {
            out.errorCode = r.code;
            return out;
        }
        out.perTreatment.push_back(r.returns);
    }
    return out;
}

MarginSeries marginTimeSeries(const SequenceDataSet &data, const SequencePrices &prices,
                              const std::vector<bool> &ticked)
{
    MarginSeries out;
    // The year lists are built once here, as the callback below looks up a slot for each treatment
    // and year.
    std::vector<std::vector<int>> years(size_t(data.treatmentCount()));
    for (int t = 0; t < data.treatmentCount(); ++t)
        years[size_t(t)] = data.years(t);
    out.rows = timeSeriesRows(data, ticked, [&](int t, int y) -> std::vector<double> {
        if (out.errorCode != 0)
            return {};
        // The k-th calendar year of a treatment takes year slot k.
        const auto &list = years[size_t(t)];
        // Slots count the years a treatment has, not the calendar: with records in 1990 and 1992
        // only, 1992 takes slot 1.
        const size_t slot = size_t(std::find(list.begin(), list.end(), y) - list.begin());
        const eco::ConvolResult r = eco::convol(pricesFor(prices, size_t(t), slot, false),
                                                recordQuantities(data, data.yearRecords(t, y)));
        if (r.code != 0)
            out.errorCode = r.code;
        return r.returns;
    });
    // One refused combination voids the whole series; the callback has already returned empty
    // margins for the calls after it.
    if (out.errorCode != 0)
        out.rows.clear();
    return out;
}

std::vector<std::string> sequenceEconomicVariables(const SequenceDataSet &data,
                                                   const eco::PriceTable &firstYear)
{
    std::vector<eco::TreatmentLabel> labels;
    for (const SequenceTreatment &t : data.treatments)
        labels.push_back({t.crop, t.name, t.field});
    return eco::economicVariablesLines(labels, firstYear);
}

std::vector<std::string> sequenceMoneySection(const SequenceDataSet &data, const Margins &margins)
{
    using stats::fmt;
    using stats::fmtInt;
    using stats::rightIn;
    std::vector<std::string> out{
        "", " Calculated Values: Money /Ha", "",
        "      treatment                                  mean       st.dev"};
    // The figures are worked out once and serve both tables below. Margins cut short by an error
    // give rows just for the treatments they hold.
    std::vector<stats::Percentiles> figures;
    for (const auto &m : margins.perTreatment)
        figures.push_back(stats::tukeyPercentiles(m));
    for (size_t t = 0; t < figures.size(); ++t) {
        const SequenceTreatment &tr = data.treatments[t];
        out.push_back(" " + fmtInt("%2lld", static_cast<long long>(t + 1)) + "  " +
                      rightIn(tr.name, 19) + " " + rightIn(tr.field, 8) + "   " +
                      rightIn(tr.crop, 2) + "    " + fmt("%12.2f", figures[t].mean) +
                      fmt("%12.2f", figures[t].sd));
    }
    out.push_back("");
    out.push_back("                              percentiles");
    out.push_back(
        " treat    oth       10th       25th       50th       75th       90th      100th");
    for (size_t t = 0; t < figures.size(); ++t) {
        const stats::Percentiles &f = figures[t];
        std::string row = " " + fmtInt("%2lld", static_cast<long long>(t + 1));
        for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
            row += fmt("%11.1f", v);
        out.push_back(row);
    }
    return out;
}

} // namespace zidador
