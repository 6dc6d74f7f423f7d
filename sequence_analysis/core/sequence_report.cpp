#include "sequence_analysis/core/sequence_report.h"

#include "sequence_analysis/core/time_series.h"

#include "seasonal_analysis/core/report/report.h"

#include "platform/text_io.h"

namespace zidador
{

using lomeda::report::fmt;
using lomeda::report::fmtInt;
using lomeda::report::rightIn;

std::vector<std::string> sequenceReport(const SequenceDataSet &data, const QDateTime &analysisTime)
{
    std::vector<std::string> out = lomeda::report::reportHead(
        "SQ_ANALYSIS_LOG", data.fileName, data.experimentTitle, data.experimentCode, analysisTime);
    out.push_back("");
    out.push_back("Biophysical Variables");
    for (int i = 0; i < data.variableCount(); ++i) {
        const QString label = data.variables()[size_t(i)].label;
        out.push_back("");
        out.push_back(
            (QStringLiteral(" Calculated Values: Variable = ") + label).toLatin1().toStdString());
        out.push_back("");
        out.push_back("     Rotation Comp.      Field   Crop        Mean      St.Ddev");
        std::vector<lomeda::stats::Percentiles> figures;
        for (int t = 0; t < data.treatmentCount(); ++t) {
            const SequenceTreatment &tr = data.treatments[size_t(t)];
            figures.push_back(lomeda::stats::tukeyPercentiles(data.treatmentValues(i, t)));
            out.push_back(fmtInt("%3lld", tr.number) + "  " + rightIn(tr.name, 19) + " " +
                          rightIn(tr.field, 8) + " " + rightIn(tr.crop, 2) +
                          fmt("%12.2f", figures.back().mean) + fmt("%12.2f", figures.back().sd));
        }
        out.push_back("");
        out.push_back("                              Percentiles");
        out.push_back("");
        out.push_back(" Comp     0th      10th      25th      50th      75th      90th     100th");
        for (int t = 0; t < data.treatmentCount(); ++t) {
            const lomeda::stats::Percentiles &f = figures[size_t(t)];
            std::string row = fmtInt("%3lld", data.treatments[size_t(t)].number);
            for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
                row += fmt("%10.1f", v);
            out.push_back(row);
        }
        for (int t = 0; t < data.treatmentCount(); ++t) {
            std::vector<bool> only(size_t(data.treatmentCount()), false);
            only[size_t(t)] = true;
            const std::vector<TimeSeriesRow> rows = variableTimeSeries(data, i, only);
            out.push_back("");
            out.push_back((QStringLiteral(" Calculated Values: Variable = ") + label +
                           QStringLiteral(" Crop = ") + data.treatments[size_t(t)].crop)
                              .toLatin1()
                              .toStdString());
            out.push_back("");
            out.push_back("       Year                 Mean     St.Ddev");
            for (const TimeSeriesRow &r : rows)
                out.push_back(rightIn(r.text(), 19) + " " + fmt("%12.2f", r.figures.mean) +
                              fmt("%12.2f", r.figures.sd));
            out.push_back("");
            out.push_back("                                                  Percentiles");
            out.push_back("");
            out.push_back("       Year               0th      10th      25th      50th      75th  "
                          "    90th     100th");
            for (const TimeSeriesRow &r : rows) {
                std::string row = rightIn(r.text(), 19);
                const lomeda::stats::Percentiles &f = r.figures;
                for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
                    row += fmt("%10.1f", v);
                out.push_back(row);
            }
        }
    }
    return out;
}

platform::Status writeSequenceReport(const QString &path, const SequenceDataSet &data,
                                     const QDateTime &analysisTime)
{
    return platform::writeTextLines(path, sequenceReport(data, analysisTime));
}

} // namespace zidador
