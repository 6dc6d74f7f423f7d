#pragma once
// The money side of the seasonal analysis: the 13 price-cost components, the price-cost table and
// its ".PRI" file, the combination of price distributions with simulated quantities (CONVOL), the
// returns per treatment, and mean-Gini dominance.
#include "seasonal_analysis/core/summary/dataset.h"

#include "platform/status.h"

#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lomeda::economics
{

inline constexpr int ComponentCount = 13;

struct Component {
    const char *code;        // column of the price-cost file
    const char *editorLabel; // shown in the price-cost editor
    const char *reportLabel; // shown in the reports
};
extern const std::array<Component, ComponentCount> Components;

// Distribution codes: -1 ignored, 0 fixed, 1 uniform, 2 triangular, 3 normal; -99 not loaded.
inline constexpr int NotLoaded = -99;

struct Prices {
    std::array<int, ComponentCount> code;
    std::array<std::array<double, 3>, ComponentCount> par;
    Prices();
};

// The price-cost table: one row of prices per treatment (0-based).
using PriceTable = std::vector<Prices>;

// The file rules shared with the sequence price file: a crop's section starts at a line holding
// only "*", blanks and the crop code; a value too wide for its field keeps one blank before it.
bool isCropLine(const std::string &line, const QString &crop);
std::string priceField(const std::string &formatted, size_t width);

// The 13 quantities of n records, component by component: product, by-product and organic
// amendment in tonnes, base cost 1 per record, a component without a column 0. valueAt(column,
// i) gives record i's value of a COLUMN-order variable.
std::vector<std::vector<double>>
componentQuantities(const std::array<int, ComponentCount> &economicColumns, size_t n,
                    const std::function<double(int column, size_t i)> &valueAt);

// The ".PRI" file: one section per treatment after a crop line "* CC".
std::vector<std::string> priceFileLines(const QString &fileName, const PriceTable &prices,
                                        const std::vector<QString> &crops);
platform::Status writePriceFile(const QString &path, const PriceTable &prices,
                                const std::vector<QString> &crops);

// Loads a file into the table: each treatment t (1-based) of crop crops[t-1] takes the section
// numbered t that follows the crop's line; treatments without one keep treatment 1's values.
// fromDefault: the default file, whose section 1 of each crop serves all its treatments.
// Treatments the file does not reach keep what they had. Notices tell of rows that do not read.
struct LoadResult {
    platform::Status status;
    QStringList messages;
};
LoadResult readPriceFile(const QString &path, const std::vector<QString> &crops, PriceTable &prices,
                         bool fromDefault);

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
                     PriceTable &prices);

// Loads a price file the user named: a fresh table, the default file's sections first when it
// exists, then the file itself. Nothing changes (loaded false) when the file does not exist.
PriceLoad reloadPrices(const QString &priceFile, const QString &defaultFile,
                       const std::vector<QString> &crops, PriceTable &prices);

// The standard normal deviate of probability p (Abramowitz and Stegun 26.2.23).
double probit(double p);

// The five price points of a component's distribution.
std::array<double, 5> pricePoints(int code, const std::array<double, 3> &par);

// Combines the prices with one treatment's quantities. quantities[c][y]: the quantity of
// component c (0-based) in replication y. Returns the monetary returns; code 0 or the error code
// 1..8.
struct ConvolResult {
    int code = 0;
    std::vector<double> returns;
};
ConvolResult convol(const Prices &prices, const std::vector<std::vector<double>> &quantities);
QString convolErrorText(int code);

// The quantities of a treatment's replications, component by component, from the data set.
std::vector<std::vector<double>> treatmentQuantities(const summary::SeasonalDataSet &data,
                                                     int treatment);

// Returns of every treatment; stops at the first treatment whose prices are refused.
struct Returns {
    std::vector<std::vector<double>> perTreatment; // as CONVOL leaves them
    int errorCode = 0;
    int failedTreatment = -1;
};
Returns calculateReturns(const summary::SeasonalDataSet &data, const PriceTable &prices);

// Mean-Gini dominance: efficient unless another treatment has a higher or equal mean and a
// higher or equal mean minus Gini, one of them strictly.
struct Strategy {
    std::vector<double> mean;
    std::vector<double> meanMinusGini;
    std::vector<bool> efficient;
};
Strategy rankStrategies(const std::vector<std::vector<double>> &returns);
std::vector<bool> efficientSet(const std::vector<double> &mean, const std::vector<double> &lower);

// Report sections appended to the analysis report.
// A treatment as the economic sections name it.
struct TreatmentLabel {
    QString crop, name, field;
};
// "Economic Variables": each treatment's 13 distribution codes and parameters.
std::vector<std::string> economicVariablesLines(const std::vector<TreatmentLabel> &treatments,
                                                const PriceTable &prices);
std::vector<std::string> economicVariablesSection(const summary::SeasonalDataSet &data,
                                                  const PriceTable &prices);
// The economic report's percentile head has one blank more after "Treat" than the analysis
// report's.
enum class PercentileHead { AnalysisReport, EconomicReport };
std::vector<std::string> moneySection(const summary::SeasonalDataSet &data,
                                      const std::vector<std::vector<double>> &returns,
                                      PercentileHead head = PercentileHead::AnalysisReport);
std::vector<std::string> strategySection(const summary::SeasonalDataSet &data,
                                         const Strategy &strategy);

} // namespace lomeda::economics
