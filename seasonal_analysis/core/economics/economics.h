#pragma once
// The money side of the seasonal analysis: the price-cost table's ".PRI" file, the returns per
// treatment, mean-Gini dominance, the economic report sections and the stand-alone economic
// report. The components and the combination of prices with quantities (CONVOL) are the ones the
// sequence analysis uses too.
#include "common/statistics/price_returns.h"
#include "formats/summary/dataset.h"

#include "platform/status.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lomeda::economics
{

// The ".PRI" file: one section per treatment after a crop line "* CC".
std::vector<std::string> priceFileLines(const QString &fileName, const stats::PriceTable &prices,
                                        const std::vector<QString> &crops);
platform::Status writePriceFile(const QString &path, const stats::PriceTable &prices,
                                const std::vector<QString> &crops);

// Loads a file into the table: each treatment t (1-based) of crop crops[t-1] takes the section
// numbered t that follows the crop's line; treatments without one take treatment 1's values
// when they grow its crop, and keep what they had (their crop's default prices) otherwise.
// fromDefault: the default file, whose section 1 of each crop serves all its treatments.
// Treatments the file does not reach keep what they had. Notices tell of rows that do not read:
// the treatment, the row of its section (1 the codes, 2-4 PAR1-PAR3) and the file's line.
struct LoadResult {
    platform::Status status;
    QStringList messages;
};
LoadResult readPriceFile(const QString &path, const std::vector<QString> &crops,
                         stats::PriceTable &prices, bool fromDefault);

// Finds and loads the prices of a summary file: every load starts from a fresh table; the
// default file (when there is one) fills first, then the summary's own file. created tells that
// the summary had no file of its own (the window then offers to save one).
struct PriceLoad {
    QString priceFile; // <economic folder>/<summary base>.PRI
    bool created = false;
    bool loaded = false;
    QStringList messages;
};
PriceLoad loadPrices(const QString &economicFolder, const QString &defaultFile,
                     const QString &summaryFile, const std::vector<QString> &crops,
                     stats::PriceTable &prices);

// Loads a price file the user named: a fresh table, the default file's sections first when it
// exists, then the file itself. Nothing changes (loaded false) when the file does not exist.
PriceLoad reloadPrices(const QString &priceFile, const QString &defaultFile,
                       const std::vector<QString> &crops, stats::PriceTable &prices);

// The quantities of a treatment's replications, component by component, from the data set.
std::vector<std::vector<double>> treatmentQuantities(const summary::SeasonalDataSet &data,
                                                     int treatment);

// Returns of every treatment. A treatment whose prices are refused gets no returns (an empty
// entry and its CONVOL code) and the others are still computed, so one bad price row never hides
// or zeroes the treatments after it.
struct Returns {
    std::vector<std::vector<double>> perTreatment; // one per treatment, as CONVOL leaves them
    std::vector<int> errorCodes;                   // one per treatment, 0 when its prices passed
    int errorCode = 0;                             // the first refused treatment's code
    int failedTreatment = -1;                      // and that treatment (from 0)
    bool hasReturns(size_t t) const { return t < perTreatment.size() && !perTreatment[t].empty(); }
};
Returns calculateReturns(const summary::SeasonalDataSet &data, const stats::PriceTable &prices);

// What every economic command tells before it shows its result: for each refused treatment the
// CONVOL message naming the treatment, left out of the results; for each treatment whose
// prices passed but that has no replications, "Error in Tukey!".
QStringList returnsNotices(const summary::SeasonalDataSet &data, const Returns &returns);
QString withoutReturnsText(const summary::Treatment &treatment);

// Mean-Gini dominance: efficient unless another treatment has a higher or equal mean and a
// higher or equal mean minus Gini, one of them strictly.
struct Strategy {
    std::vector<double> mean;
    std::vector<double> meanMinusGini;
    std::vector<bool> efficient;
    // Treatments with returns take part in the ranking; the others hold zero figures that are
    // neither shown nor compared, and are never efficient.
    std::vector<bool> ranked;
    std::vector<size_t> withoutReturns; // from 0
};
// Every treatment of the file (treatmentCount, at least as many as there are returns).
Strategy rankStrategies(const std::vector<std::vector<double>> &returns, size_t treatmentCount = 0);
std::vector<bool> efficientSet(const std::vector<double> &mean, const std::vector<double> &lower);

// Report sections appended to the analysis report.
std::vector<std::string> economicVariablesSection(const summary::SeasonalDataSet &data,
                                                  const stats::PriceTable &prices);
// The economic report's percentile head has one blank more after "Treat" than the analysis
// report's.
enum class PercentileHead { AnalysisReport, EconomicReport };
std::vector<std::string> moneySection(const summary::SeasonalDataSet &data,
                                      const std::vector<std::vector<double>> &returns,
                                      PercentileHead head = PercentileHead::AnalysisReport);
std::vector<std::string> strategySection(const summary::SeasonalDataSet &data,
                                         const Strategy &strategy);

// The stand-alone economic report (.OER): the summary file with its extension replaced by ".OER".
QString defaultEconomicReportName(const QString &summaryFile);

// The lines of the economic report: price inputs of every treatment, the statistics of the
// returns, the strategy ranking and the returns replication by replication.
std::vector<std::string> economicReport(const summary::SeasonalDataSet &data,
                                        const stats::PriceTable &prices, const Returns &returns,
                                        const QDateTime &analysisTime);
platform::Status writeEconomicReport(const QString &path, const summary::SeasonalDataSet &data,
                                     const stats::PriceTable &prices, const Returns &returns,
                                     const QDateTime &analysisTime);

} // namespace lomeda::economics
