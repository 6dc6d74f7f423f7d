/*
 * Puts together the lines of the economic report, writes them to a file, and reshapes percentile
 * figures for a table and a plot. economicReport joins the heading, price, money and strategy
 * sections and ends with the returns, a row per replication and a column per treatment. The plot
 * helpers work apart from it: returnFigures gives the figures, boxPlotOffset finds how far they
 * must be lifted to clear zero, and raised applies that lift to a copy. Treatments are known by
 * their position, shown as index plus one.
 */
#include "seasonal_analysis/core/economics/economic_report.h"

#include "seasonal_analysis/core/report/report.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace lomeda::economics
{

QString defaultEconomicReportName(const QString &summaryFile)
{
    // Just the last extension is replaced, and the folder stays the same: runs/trial.v2.txt gives
    // runs/trial.v2.OER.
    const QFileInfo info(summaryFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".OER"));
}

std::vector<stats::Percentiles> returnFigures(const std::vector<std::vector<double>> &returns)
{
    // One entry per treatment in the same order, so figures[t] belongs to treatment t + 1.
    std::vector<stats::Percentiles> figures;
    for (const std::vector<double> &r : returns)
        figures.push_back(stats::tukeyPercentiles(r));
    return figures;
}

std::vector<std::string> economicReport(const summary::SeasonalDataSet &data,
                                        const PriceTable &prices, const Returns &returns,
                                        const QDateTime &analysisTime)
{
    std::vector<std::string> out;
    auto add = [&out](const QString &s) { out.push_back(s.toLatin1().toStdString()); };
    const QLocale locale;
    out.push_back("SN_ANALYSIS_LOG");
    out.push_back("");
    add(QStringLiteral("Input file       : ") + data.fileName);
    QString title = data.experimentTitle;
    while (title.startsWith(QLatin1Char(' ')))
        title.remove(0, 1);
    add(QStringLiteral("Experiment title : ") + title);
    add(QStringLiteral("Experiment code  : ") + data.experimentCode);
    add(QStringLiteral("Analysis time    : ") +
        locale.toString(analysisTime.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
        locale.toString(analysisTime.time(), QLocale::LongFormat));
    out.push_back("");
    out.push_back("Price File Inputs:");
    out.push_back("");
    // The price blocks are the analysis report's "Economic Variables" section without its head.
    const std::vector<std::string> inputs = economicVariablesSection(data, prices);
    // Skips the three head lines. The section must have at least three, and a change to its head
    // must be matched here.
    out.insert(out.end(), inputs.begin() + 3, inputs.end());
    const std::vector<std::string> money =
        moneySection(data, returns.perTreatment, PercentileHead::EconomicReport);
    out.insert(out.end(), money.begin(), money.end());
    // Passing the treatment count gives a treatment past the end of the returns its own row as
    // well.
    const std::vector<std::string> strategy =
        strategySection(data, rankStrategies(returns.perTreatment, size_t(data.treatmentCount())));
    out.insert(out.end(), strategy.begin(), strategy.end());
    out.push_back("");
    std::string heads;
    for (size_t t = 0; t < returns.perTreatment.size(); ++t)
        heads += report::fmtInt("%9lld", static_cast<long long>(t + 1));
    out.push_back(heads);
    out.push_back("");
    // The treatment with the most returns sets the number of rows. Shorter ones are filled with
    // blanks so that later columns keep their place: with 3 and 2 returns, the third row has one
    // figure and then nine blanks.
    size_t replications = 0;
    for (const std::vector<double> &r : returns.perTreatment)
        replications = std::max(replications, r.size());
    for (size_t y = 0; y < replications; ++y) {
        std::string row = report::fmtInt("%3lld", static_cast<long long>(y + 1));
        for (const std::vector<double> &r : returns.perTreatment)
            row += " " + (y < r.size() ? report::fmt("%8.2f", r[y]) : std::string(8, ' '));
        out.push_back(row);
    }
    return out;
}

platform::Status writeEconomicReport(const QString &path, const summary::SeasonalDataSet &data,
                                     const PriceTable &prices, const Returns &returns,
                                     const QDateTime &analysisTime)
{
    return platform::writeTextLines(path, economicReport(data, prices, returns, analysisTime));
}

// Gives 0 when no minimum is negative, else a negative multiple of 50. A smallest return of -120
// gives floor(2.4) + 1 = 3 steps, so -150; one of -100 gives floor(2) + 1 = 3 steps and -150 as
// well.
double boxPlotOffset(const std::vector<stats::Percentiles> &figures)
{
    bool negative = false;
    double smallest = 0;
    for (const stats::Percentiles &f : figures)
        if (f.minimum < 0 && (!negative || f.minimum < smallest)) {
            smallest = f.minimum;
            negative = true;
        }
    if (!negative)
        return 0;
    // The first multiple of 50 strictly below the smallest return, so a minimum of exactly
    // -100 still stands clear of the axis.
    return -50.0 * (std::floor(-smallest / 50.0) + 1.0);
}

std::vector<stats::Percentiles> raised(std::vector<stats::Percentiles> figures, double offset)
{
    // The sign of the offset does not matter: -150 lifts a minimum of -120 to 30. The standard
    // deviation is not in the list below, since a shift leaves the spread as it is.
    const double lift = std::fabs(offset);
    for (stats::Percentiles &f : figures)
        for (double *v : {&f.mean, &f.minimum, &f.p10, &f.p25, &f.p50, &f.p75, &f.p90, &f.maximum})
            *v += lift;
    return figures;
}

std::vector<QStringList> percentileGrid(const std::vector<stats::Percentiles> &figures)
{
    // The first row is the head, its empty cell standing over the treatment numbers.
    // QString::number writes a decimal point whatever the user's locale.
    std::vector<QStringList> rows;
    rows.push_back({QString(), QStringLiteral("P0"), QStringLiteral("P10"), QStringLiteral("P25"),
                    QStringLiteral("P50"), QStringLiteral("P75"), QStringLiteral("P90"),
                    QStringLiteral("P100")});
    for (size_t t = 0; t < figures.size(); ++t) {
        const stats::Percentiles &f = figures[t];
        QStringList row{QString::number(t + 1)};
        for (double v : {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum})
            row << QString::number(v, 'f', 2);
        rows.push_back(row);
    }
    return rows;
}

std::vector<RangeEntry> rangeEntries(const std::vector<stats::Percentiles> &figures)
{
    std::vector<RangeEntry> entries;
    for (size_t t = 0; t < figures.size(); ++t) {
        const stats::Percentiles &f = figures[t];
        // Filled by position, so the order here must stay that of RangeEntry's fields; the 10th
        // and 90th percentiles are left out.
        entries.push_back({int(t + 1), f.minimum, f.p25, f.p50, f.p75, f.maximum});
    }
    return entries;
}

} // namespace lomeda::economics
