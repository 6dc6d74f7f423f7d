#pragma once
// Model outputs for the graph program's tests, without running a model: the stand-in's outputs
// of the demo experiment DEMO2601, treatments 1-4 (the bytes it writes, kept beside the output
// format), and daily outputs of many seasons written by the output format's own writers.
#include "formats/outputs/output_list.h"
#include "formats/outputs/run_head.h"
#include "formats/outputs/time_series.h"
#include "platform/fixed_format.h"
#include "platform/status.h"
#include "platform/text_io.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <cmath>
#include <string>
#include <vector>

namespace graphtest
{

// The stand-in's batch run of DEMO2601 treatments 1-4 into folder: PlantGro.OUT, Overview.OUT,
// Summary.OUT, Evaluate.OUT, the experiment's copies and OUTPUT.LST.
inline platform::Status copyDemoOutputs(const QString &folder)
{
    const QDir from(QStringLiteral(GRAPH_MODEL_OUTPUTS "/standin_batch"));
    const std::pair<const char *, const char *> files[] = {
        {"PlantGro.OUT", "PlantGro.OUT"}, {"Overview.OUT", "Overview.OUT"},
        {"Summary.OUT", "Summary.OUT"},   {"Evaluate.OUT", "Evaluate.OUT"},
        {"OUTPUT.LST", "OUTPUT.LST"},     {"PlantGro.OUT", "DEMO2601.OPG"},
        {"Overview.OUT", "DEMO2601.OOV"}, {"Evaluate.OUT", "DEMO2601.OEV"}};
    for (const auto &[source, target] : files) {
        const QString to = QDir(folder).filePath(QLatin1String(target));
        QFile::remove(to);
        if (!QFile::copy(from.filePath(QLatin1String(source)), to))
            return platform::Status::failure(QStringLiteral("cannot copy"), to);
    }
    return platform::Status::success();
}

// A daily growth output of `seasons` runs, each of treatment 1 + (run - 1) % treatments,
// planted on 20 April of year firstYear + (run - 1) / treatments, with DAS, DAP and a leaf area
// that rises and falls over 120 days.
inline platform::Status writeSeasons(const QString &path, int seasons, int treatments,
                                     int firstYear)
{
    using platform::fixed::fmtFixed;
    using platform::fixed::fmtInt;
    std::vector<std::string> lines = {"*DAILY PLANT GROWTH : test seasons"};
    for (int run = 1; run <= seasons; ++run) {
        outputs::RunHead head;
        head.run = run;
        head.treatment = 1 + (run - 1) % treatments;
        head.treatmentName = "Treatment " + std::to_string(head.treatment);
        head.module = "MZKAV045";
        head.cropName = "MAIZE";
        head.experimentName = "DEMO1001";
        head.cropCode = "MZ";
        head.experimentTitle = "SEASONS OF THE TEST";
        for (std::string &l : outputs::runHeadLines(head, outputs::LineEnds::Trimmed))
            lines.push_back(std::move(l));
        lines.push_back(
            outputs::seriesHeaderLine(outputs::DateForm::YearDay, {"DAS", "DAP", "LAID"}));
        const QDate planting(firstYear + (run - 1) / treatments, 4, 20);
        for (int dap = 0; dap <= 120; dap += 5) {
            const QDate d = planting.addDays(dap);
            const double lai = 4 * std::sin(M_PI * dap / 120.0) * (1 + 0.05 * head.treatment);
            lines.push_back(
                outputs::seriesRowDate(outputs::DateForm::YearDay, d.year(), d.dayOfYear()) + " " +
                fmtInt(dap, 5) + " " + fmtInt(dap, 5) + " " + fmtFixed(lai, 5, 2));
        }
    }
    return platform::writeTextLines(path, lines);
}

} // namespace graphtest
