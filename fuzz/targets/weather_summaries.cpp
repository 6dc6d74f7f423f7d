// The weather manager's readers of the summary statistics files an outside analysis leaves
// (means, percentiles, histograms, correlations, in the three spans) and of the climate file the
// climate display shows: whatever the file holds, every row keeps to its columns and every value
// drawn is a number or the missing value, so no chart is given an infinite axis.
#include "fuzz/fuzz_support.h"
#include "platform/text_io.h"
#include "weather_manager/core/climate_view.h"
#include "weather_manager/core/summary_files.h"

#include <cmath>

namespace
{

using skyrel::SummaryKind;
using skyrel::SummarySpan;

void drawable(double v, const char *what)
{
    if (!std::isfinite(v))
        kavelfuzz::fail(std::string("a value that cannot be drawn in a ") + what);
}

void summaries(const std::vector<std::string> &lines)
{
    // The section the input names on its first line, as the plot window names one.
    QString section = QStringLiteral("*TMAXALL");
    if (!lines.empty() && !lines.front().empty() && lines.front()[0] == '*')
        section = QString::fromLatin1(lines.front()).trimmed();
    for (const SummarySpan span :
         {SummarySpan::Monthly, SummarySpan::MonthSeries, SummarySpan::Yearly}) {
        for (const SummaryKind kind : {SummaryKind::Means, SummaryKind::Percentiles}) {
            std::vector<skyrel::SummaryPoint> points;
            if (!skyrel::readSummarySeries(lines, kind, span, section, points).ok)
                kavelfuzz::fail("a summary read from memory failed");
            if (span == SummarySpan::Monthly && !points.empty() && points.size() != 12)
                kavelfuzz::fail("a monthly summary without its twelve rows");
            // The monthly summary always has its twelve rows (missing ones read as missing).
            if (span != SummarySpan::Monthly && points.size() > lines.size() + 1)
                kavelfuzz::fail("more summary rows than lines");
            const size_t fields = kind == SummaryKind::Means ? 4 : 5;
            for (const skyrel::SummaryPoint &p : points) {
                if (p.values.size() != fields)
                    kavelfuzz::fail("a summary row with another number of values");
                drawable(p.x, "summary's x axis");
                for (double v : p.values)
                    drawable(v, "summary");
            }
        }
        const int histogramRows =
            std::min(skyrel::countSummaryRows(lines, SummaryKind::Histogram, section), 13);
        for (int row = 1; row <= histogramRows; ++row) {
            QStringList messages;
            const skyrel::HistogramRow r =
                skyrel::readHistogramRow(lines, span, section, row, messages);
            if (r.counts.size() > 23)
                kavelfuzz::fail("a histogram row with more than 23 classes");
            drawable(r.total, "histogram's total");
            for (double v : r.counts)
                drawable(v, "histogram");
        }
        const int correlationRows =
            std::min(skyrel::countSummaryRows(lines, SummaryKind::Correlation, section), 13);
        for (int row = 1; row <= correlationRows; ++row) {
            QStringList messages;
            const skyrel::CorrelationRow r =
                skyrel::readCorrelationRow(lines, span, section, row, messages);
            for (double v : r.values)
                drawable(v, "correlation plot");
        }
    }
}

void climateView(const std::vector<std::string> &lines)
{
    skyrel::ClimateView view;
    skyrel::readClimateView(lines, view);
    static const int StationWidths[] = {6, 9, 9, 6, 6, 6, 6, 6, 6, 6};
    for (size_t f = 0; f < view.station.size(); ++f)
        if (view.station[f].size() > StationWidths[f])
            kavelfuzz::fail("a station field wider than its columns");
    for (const auto &month : view.monthly)
        for (const QString &cell : month)
            if (cell.size() > 6)
                kavelfuzz::fail("a monthly field wider than its columns");
    for (double v : skyrel::climateDiagramValues(view))
        drawable(v, "climate diagram");
}

} // namespace

KAVEL_FUZZ_TARGET(weather_summaries)
{
    const std::vector<std::string> lines = platform::splitLines(QByteArray::fromRawData(
        reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    summaries(lines);
    climateView(lines);
    return 0;
}
