/*
 * Builds the whole report as text lines in memory, then hands the finished list to the text writer
 * in one call. For each variable it computes the figures of each treatment over its records and
 * prints them as two tables, mean with deviation and percentiles. It then goes through the
 * treatments again, one at a time, and prints the same two tables by year from variableTimeSeries.
 * Treatments are addressed by position throughout; their number is only printed.
 */
#include "sequence_analysis/core/sequence_report.h"

#include "sequence_analysis/core/time_series.h"

#include "common/statistics/report_rows.h"

#include "platform/text_io.h"

namespace zidador
{

using stats::fmtInt;
using stats::rightIn;

std::vector<std::string> sequenceReport(const SequenceDataSet &data, const QDateTime &analysisTime)
{
    std::vector<std::string> out = stats::reportHead(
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
        // Both lists grow in step with the treatments, so position t means the same treatment in
        // the percentile table below, which reuses these figures.
        std::vector<stats::TreatmentFigures> figures;
        std::vector<int> numbers;
        for (int t = 0; t < data.treatmentCount(); ++t) {
            const SequenceTreatment &tr = data.treatments[size_t(t)];
            figures.push_back(data.treatmentFigures(i, t));
            numbers.push_back(tr.number);
            // This reference holds only until the next push_back, which may move the elements.
            const stats::TreatmentFigures &f = figures.back();
            out.push_back(fmtInt("%3lld", tr.number) + "  " + rightIn(tr.name, 19) + " " +
                          rightIn(tr.field, 8) + " " + rightIn(tr.crop, 2) +
                          stats::figureText(f.figures.mean, f.present(), 12, 2) +
                          stats::figureText(f.figures.sd, f.present(), 12, 2));
        }
        // The note takes a line only when there is one, so the lines after it have no fixed
        // position.
        if (const std::string note = stats::missingValuesLine(numbers, figures); !note.empty())
            out.push_back(note);
        out.push_back("");
        out.push_back("                              Percentiles");
        out.push_back("");
        out.push_back(" Comp     0th      10th      25th      50th      75th      90th     100th");
        for (int t = 0; t < data.treatmentCount(); ++t)
            out.push_back(stats::percentileRow(data.treatments[size_t(t)].number,
                                               figures[size_t(t)].figures,
                                               figures[size_t(t)].present()));
        for (int t = 0; t < data.treatmentCount(); ++t) {
            // The mask needs an entry per treatment, because an empty one selects them all. With
            // three treatments and t = 1 it is {false, true, false}.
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
            // A year without values keeps its row; the flag passed on says that its figures don't
            // count.
            for (const TimeSeriesRow &r : rows)
                out.push_back(rightIn(r.text(), 19) + " " +
                              stats::figureText(r.figures.mean, !r.sorted.empty(), 12, 2) +
                              stats::figureText(r.figures.sd, !r.sorted.empty(), 12, 2));
            out.push_back("");
            out.push_back("                                                  Percentiles");
            out.push_back("");
            out.push_back("       Year               0th      10th      25th      50th      75th  "
                          "    90th     100th");
            for (const TimeSeriesRow &r : rows) {
                std::string row = rightIn(r.text(), 19);
                const stats::Percentiles &f = r.figures;
                // The order must follow the heading, with minimum and maximum as 0th and 100th.
                // Fields are 10 wide with one decimal, so 6040 becomes "6040.0" after four blanks.
                for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
                    row += stats::figureText(v, !r.sorted.empty(), 10, 1);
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
