// The sequence analysis readers: the sequence summary file and the price file (.PRQ), read as
// the user's file and as the default file. Prices that read are written and read back to the
// same lines (through a file once, then in memory).
#include "formats/codes/data_cde.h"
#include "fuzz/fuzz_support.h"
#include "sequence_analysis/core/sequence_data.h"
#include "sequence_analysis/core/sequence_prices.h"

#include "platform/text_io.h"

#include <QDir>
#include <cstring>

namespace
{

const datacodes::SummaryVariables &codes()
{
    static const datacodes::SummaryVariables table = [] {
        datacodes::SummaryVariables v;
        (void)datacodes::ReadDataCDE(kavelfuzz::sourcePath("demo"),
                                     datacodes::SequenceDescriptionWidth, v);
        return v;
    }();
    return table;
}

bool samePrices(const zidador::SequencePrices &a, const zidador::SequencePrices &b)
{
    // Compared as bytes, so that two NaNs or a 0 and a -0 count as different prices.
    auto sameBytes = [](const auto &x, const auto &y) {
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0);
    };
    if (a.firstYear != b.firstYear || !sameBytes(a.codes, b.codes) ||
        !sameBytes(a.deviations, b.deviations) || a.prices.size() != b.prices.size())
        return false;
    for (size_t t = 0; t < a.prices.size(); ++t)
        if (!sameBytes(a.prices[t], b.prices[t]))
            return false;
    return true;
}

} // namespace

KAVEL_FUZZ_TARGET(sequence_files)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.OSQ", data, size);
    zidador::SequenceDataSet dataSet;
    (void)zidador::readSequenceFile(path, codes(), dataSet);

    const std::vector<QString> crops{QStringLiteral("MZ"), QStringLiteral("BA")};
    // The price reader reads the lines the file reader makes of these bytes, split once.
    const std::vector<std::string> inputLines = platform::splitLines(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    // The tables live as long as the run: each input only resets their values.
    static zidador::SequencePrices read[2], back;
    const zidador::SequencePrices *checked = nullptr; // the prices last written and read back
    for (const bool fromDefault : {false, true}) {
        zidador::SequencePrices &prices = read[fromDefault];
        prices.reset(2, 4, 2015);
        if (!zidador::readPrqLines(inputLines, path, crops, prices, fromDefault).status.ok)
            continue;
        // Most inputs read to the same prices either way: their round trip is checked once.
        if (checked && samePrices(*checked, prices))
            continue;
        const QString written = QDir(kavelfuzz::scratchFolder()).filePath("FUZZ2602.PRQ");
        const std::vector<std::string> lines =
            zidador::prqFileLines(QStringLiteral("FUZZ2602.PRQ"), prices, crops);
        back.reset(2, 4, 2015);
        static bool writtenOnce = false;
        if (!writtenOnce) {
            // Once per run through the file itself, as the program saves and opens it.
            writtenOnce = true;
            if (!zidador::writePrqFile(written, prices, crops).ok)
                kavelfuzz::fail("cannot write the price file");
            if (!zidador::readPrqFile(written, crops, back, false).status.ok)
                kavelfuzz::fail("a written price file does not read");
        } else {
            // Then in memory: the reader takes the writer's lines as the file reader would give
            // them back (none holds a line break: the crops and the name are fixed here), without
            // a disk write and a sync for every input.
            (void)zidador::readPrqLines(lines, written, crops, back, false);
        }
        // Prices that read back to the very same numbers give the same lines without a look.
        if (!samePrices(back, prices) &&
            zidador::prqFileLines(QStringLiteral("FUZZ2602.PRQ"), back, crops) != lines)
            kavelfuzz::fail("a written price file reads to other prices");
        checked = &prices;
    }
    return 0;
}
