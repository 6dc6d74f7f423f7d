#pragma once
// The money both analysis programs compute: the 13 price-cost components, a treatment's prices,
// the file rules both price files share, the quantities of the components, the combination of
// price distributions with simulated quantities (CONVOL), and the "Economic Variables" lines.
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace stats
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
// The notice of a price row that does not read, for both price files: the treatment (1-based)
// and the row of its section that failed (1 the codes or deviations, 2-4 the values), then the
// file's own line and what is wrong there (reason, e.g. "\"x\" is not a number").
QString priceRowError(const QString &path, int treatment, int row, int fileLine,
                      const QString &reason);

// The 13 quantities of n records, component by component: product, by-product and organic
// amendment in tonnes, base cost 1 per record, a component without a column 0. valueAt(column,
// i) gives record i's value of a COLUMN-order variable.
std::vector<std::vector<double>>
componentQuantities(const std::array<int, ComponentCount> &economicColumns, size_t n,
                    const std::function<double(int column, size_t i)> &valueAt);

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

// Report sections appended to the analysis report.
// A treatment as the economic sections name it.
struct TreatmentLabel {
    QString crop, name, field;
};
// "Economic Variables": each treatment's 13 distribution codes and parameters.
std::vector<std::string> economicVariablesLines(const std::vector<TreatmentLabel> &treatments,
                                                const PriceTable &prices);
} // namespace stats
