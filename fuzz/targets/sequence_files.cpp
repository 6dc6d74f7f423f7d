// The sequence analysis readers: the sequence summary file and the price file (.PRQ), read as
// the user's file and as the default file. Prices that read are written and read back to the
// same lines.
#include "fuzz/fuzz_support.h"
#include "sequence_analysis/core/sequence_data.h"
#include "sequence_analysis/core/sequence_prices.h"
#include "tool_common/core/data_cde.h"

#include <QDir>

namespace
{

const toolcommon::SummaryVariables &codes()
{
    static const toolcommon::SummaryVariables table = [] {
        toolcommon::SummaryVariables v;
        (void)toolcommon::ReadDataCDE(kavelfuzz::sourcePath("demo"),
                                      toolcommon::SequenceDescriptionWidth, v);
        return v;
    }();
    return table;
}

} // namespace

KAVEL_FUZZ_TARGET(sequence_files)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.OSQ", data, size);
    zidador::SequenceDataSet dataSet;
    (void)zidador::readSequenceFile(path, codes(), dataSet);

    const std::vector<QString> crops{QStringLiteral("MZ"), QStringLiteral("BA")};
    for (const bool fromDefault : {false, true}) {
        zidador::SequencePrices prices;
        prices.reset(2, 4, 2015);
        if (!zidador::readPrqFile(path, crops, prices, fromDefault).status.ok)
            continue;
        const QString written = QDir(kavelfuzz::scratchFolder()).filePath("FUZZ2602.PRQ");
        if (!zidador::writePrqFile(written, prices, crops).ok)
            kavelfuzz::fail("cannot write the price file");
        zidador::SequencePrices back;
        back.reset(2, 4, 2015);
        if (!zidador::readPrqFile(written, crops, back, false).status.ok)
            kavelfuzz::fail("a written price file does not read");
        if (zidador::prqFileLines(QStringLiteral("FUZZ2602.PRQ"), back, crops) !=
            zidador::prqFileLines(QStringLiteral("FUZZ2602.PRQ"), prices, crops))
            kavelfuzz::fail("a written price file reads to other prices");
    }
    return 0;
}
