/*
 * Derives what the biophysical plots draw from a data set or from figures already computed,
 * without touching any widget. The two treatment functions give one entry per treatment in file
 * order, and the plot functions then pick the ticked ones by the same index. A tick list shorter
 * than the figures leaves the remaining treatments out. The label functions format axis values on
 * their own.
 */
#include "common/analysis/plot_data.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace analysis
{

std::vector<stats::Percentiles> treatmentStats(const summary::SeasonalDataSet &data, int listIndex)
{
    std::vector<stats::Percentiles> out;
    out.reserve(size_t(data.treatmentCount()));
    // A treatment without values still gets its entry, which keeps the result's index equal to the
    // treatment's.
    for (int t = 0; t < data.treatmentCount(); ++t)
        out.push_back(stats::figuresOfPresent(data.treatmentSpan(listIndex, t)).figures);
    return out;
}

std::vector<stats::TreatmentFigures> treatmentFigures(const summary::SeasonalDataSet &data,
                                                      int listIndex)
{
    std::vector<stats::TreatmentFigures> out;
    out.reserve(size_t(data.treatmentCount()));
    for (int t = 0; t < data.treatmentCount(); ++t)
        out.push_back(stats::figuresOfPresent(data.treatmentSpan(listIndex, t)));
    return out;
}

std::vector<BoxPlotEntry> boxPlot(const std::vector<stats::Percentiles> &figures,
                                  const std::vector<bool> &ticked)
{
    std::vector<BoxPlotEntry> out;
    for (size_t t = 0; t < figures.size(); ++t) {
        if (t >= ticked.size() || !ticked[t])
            continue;
        const stats::Percentiles &f = figures[t];
        BoxPlotEntry e;
        e.treatment = int(t) + 1;
        e.minimum = f.minimum;
        // The bars are differences because they are stacked on the minimum. With minimum 10, p25
        // 20, p75 40 and maximum 70 they are 10, 20 and 30 high, and their tops fall at 20, 40 and
        // 70.
        e.lowerBar = f.p25 - f.minimum;
        e.middleBar = f.p75 - f.p25;
        e.upperBar = f.maximum - f.p75;
        e.median = f.p50;
        e.p25 = f.p25;
        e.p75 = f.p75;
        e.maximum = f.maximum;
        out.push_back(e);
    }
    return out;
}

std::vector<Curve> cumulativeCurves(const std::vector<std::vector<double>> &samples,
                                    const std::vector<bool> &ticked,
                                    const std::vector<QString> &titles)
{
    std::vector<Curve> out;
    // The limit counts curves kept, not treatments looked at, so unticked treatments don't use it
    // up.
    for (size_t t = 0; t < samples.size() && out.size() < size_t(MaxCurves); ++t) {
        if (t >= ticked.size() || !ticked[t])
            continue;
        Curve c;
        c.treatment = int(t);
        c.title = t < titles.size() ? titles[t] : QString();
        c.x = samples[t];
        std::sort(c.x.begin(), c.x.end());
        const size_t n = c.x.size();
        // Five values get 0, 0.25, 0.5, 0.75 and 1. A lone value gets 0, which avoids dividing
        // zero by zero.
        for (size_t k = 0; k < n; ++k)
            c.y.push_back(n > 1 ? double(k) / double(n - 1) : 0.0);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<MeanVariancePoint> meanVariance(const std::vector<stats::Percentiles> &figures,
                                            const std::vector<bool> &ticked)
{
    std::vector<MeanVariancePoint> out;
    for (size_t t = 0; t < figures.size(); ++t)
        if (t < ticked.size() && ticked[t])
            out.push_back({int(t) + 1, figures[t].sd * figures[t].sd, figures[t].mean});
    // The stable sort keeps treatments with equal means in file order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto &a, const auto &b) { return a.mean > b.mean; });
    return out;
}

QString offsetAxisLabel(double value, double offset)
{
    if (offset == 0)
        return valueLabel(value);
    // Takes the lift off again for the label: a bar drawn at 80.7 under an offset of -150 is
    // labelled -69.
    return QString::number(static_cast<long long>(std::trunc(value + offset)));
}

QString valueLabel(double value)
{
    // "###0.###": up to three decimals, no trailing zeros.
    std::string s = platform::fixedText(value, 3);
    // Zeros are stripped only behind a point, so 100 can't shrink to 1. 2.500 becomes 2.5, and
    // 2.000 loses its point as well.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    // A tiny negative value such as -0.0004 can round to -0.000 and strip down to -0.
    return s == "-0" ? QStringLiteral("0") : QString::fromStdString(s);
}

} // namespace analysis
