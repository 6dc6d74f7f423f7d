#pragma once
// The sequence price-cost file (.PRQ): per treatment a "#" line of deviations and one row of 13
// prices per calendar year, read into a table of year slots.
#include "common/statistics/price_returns.h"

#include "platform/status.h"

#include <QStringList>
#include <array>
#include <string>
#include <vector>

namespace zidador
{

using Row = std::array<double, stats::ComponentCount>;

struct SequencePrices {
    int firstYear = 0;
    // prices[t][k]: the 13 prices of treatment t (0-based) in year slot k (year firstYear + k).
    std::vector<std::vector<Row>> prices;
    // Per treatment: -99 nothing loaded, 0 fixed, 3 normal (a positive deviation).
    std::vector<std::array<int, stats::ComponentCount>> codes;
    // Per treatment: the "#" line, standard deviations in money units.
    std::vector<Row> deviations;

    // Every price -99, every code -99, every deviation 0.
    void reset(int treatments, int years, int firstYear);
    int yearCount() const { return prices.empty() ? 0 : int(prices.front().size()); }
};

std::vector<std::string> prqFileLines(const QString &fileName, const SequencePrices &prices,
                                      const std::vector<QString> &crops);
platform::Status writePrqFile(const QString &path, const SequencePrices &prices,
                              const std::vector<QString> &crops);

struct PrqRead {
    platform::Status status;
    QStringList messages;
};
// Reads each treatment's crop section: the k-th treatment of a crop reads the k-th "* CC" line
// of that crop (its first when the file has fewer; always the first in the default file), then
// the "#" line, then the rows into year slots 1, 2, ... (the default file's first row serves
// every year).
PrqRead readPrqFile(const QString &path, const std::vector<QString> &crops, SequencePrices &prices,
                    bool fromDefault);
// The same for the lines of a price file already read; path names it in messages.
PrqRead readPrqLines(const std::vector<std::string> &lines, const QString &path,
                     const std::vector<QString> &crops, SequencePrices &prices, bool fromDefault);

struct PrqLoad {
    QString priceFile;
    bool created = false; // only the default file existed
    bool loaded = false;
    QStringList messages; // includes the crops without a section
};
// The summary's own file in the economic folder (found ignoring case) over the default file,
// into a fresh table.
PrqLoad loadSequencePrices(const QString &economicFolder, const QString &defaultFile,
                           const QString &summaryFile, const std::vector<QString> &crops,
                           int firstYear, int lastYear, SequencePrices &prices);
// Reloads a file the user named, over the default file; nothing changes when it does not exist.
PrqLoad reloadSequencePrices(const QString &priceFile, const QString &defaultFile,
                             const std::vector<QString> &crops, int firstYear, int lastYear,
                             SequencePrices &prices);

// "No prices were found for crop(s) … ; they add nothing to the gross margins."
QString missingCropsText(const QStringList &crops);

} // namespace zidador
