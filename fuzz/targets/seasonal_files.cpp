// The seasonal analysis readers: summary output file and price file.
#include "fuzz/fuzz_support.h"
#include "seasonal_analysis/core/economics/economics.h"
#include "seasonal_analysis/core/summary/dataset.h"

KAVEL_FUZZ_TARGET(seasonal_files)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.OSU", data, size);
    toolcommon::SummaryVariables codes;
    lomeda::summary::SeasonalDataSet dataSet;
    (void)lomeda::summary::readSummaryFile(path, codes, dataSet);
    lomeda::economics::PriceTable prices;
    (void)lomeda::economics::readPriceFile(path, {QStringLiteral("MZ")}, prices, false);
    (void)lomeda::economics::readPriceFile(path, {QStringLiteral("MZ")}, prices, true);
    return 0;
}
