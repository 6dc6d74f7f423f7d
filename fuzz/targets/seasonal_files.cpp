// The seasonal analysis readers: the summary output file and the price file.
//
// A summary file that does not read is refused naming the file, and the line when a line is at
// fault; one that reads gives a column of finite values per variable, one value per run, and
// treatments that share the runs out in file order, each with as many runs as the others.
//
// The price file is read into a table of two treatments, as a summary of two treatments loads
// it: a section that does not read is told of naming the file and its line, and leaves its
// treatment as loading leaves it. What the table then holds is what the program saves: the saved
// file reads back to a table that saves to the same lines.
#include "formats/summary/dataset.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "fuzz/recent_digests.h"
#include "platform/text_io.h"
#include "seasonal_analysis/core/economics/economics.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdint>

namespace
{

std::string described(const platform::Status &st)
{
    return st.describe().toStdString();
}

void summaryRead(const QString &path, size_t lineCount)
{
    datacodes::SummaryVariables codes;
    summary::SeasonalDataSet dataSet;
    const summary::ReadResult r = summary::readSummaryFile(path, codes, dataSet);
    if (!r.status.ok) {
        if (r.status.file != QFileInfo(path).absoluteFilePath())
            kavelfuzz::fail("a summary refusal does not name the file: " + described(r.status));
        if (r.status.line < 0 || static_cast<size_t>(r.status.line) > lineCount)
            kavelfuzz::fail("a summary refusal names no line of the file: " + described(r.status));
        return;
    }
    const int runs = dataSet.runCount();
    if (dataSet.values.size() != static_cast<size_t>(dataSet.variableCount()))
        kavelfuzz::fail("the summary read has another number of columns than variables");
    for (const std::vector<double> &column : dataSet.values) {
        if (column.size() != static_cast<size_t>(runs))
            kavelfuzz::fail("a summary column has another number of values than runs");
        for (const double v : column)
            if (!std::isfinite(v))
                kavelfuzz::fail("a summary value read is not finite");
    }
    int next = 0;
    for (const summary::Treatment &t : dataSet.treatments) {
        if (t.firstRun != next || t.runCount != dataSet.treatments.front().runCount)
            kavelfuzz::fail("the treatments do not share the runs out in equal parts");
        next += t.runCount;
    }
    if (next != runs)
        kavelfuzz::fail("the treatments hold another number of runs than the file");
}

const std::vector<QString> &crops()
{
    static const std::vector<QString> c{QStringLiteral("MZ"), QStringLiteral("MZ")};
    return c;
}

void pricesRead(const QString &path, size_t lineCount, bool fromDefault)
{
    stats::PriceTable prices(crops().size());
    const lomeda::economics::LoadResult r =
        lomeda::economics::readPriceFile(path, crops(), prices, fromDefault);
    if (!r.status.ok)
        kavelfuzz::fail("a price file that exists does not open: " + described(r.status));
    for (const QString &m : r.messages) {
        if (!m.contains(QDir::toNativeSeparators(path)))
            kavelfuzz::fail("a price message does not name the file: " + m.toStdString());
        // "...\nLine <n> of the file: ...": the file's line.
        const qsizetype at = m.indexOf(QStringLiteral("\nLine "));
        const qsizetype end = m.indexOf(QStringLiteral(" of the file"), at);
        bool ok = false;
        const int line = at < 0 || end < 0 ? 0 : m.mid(at + 6, end - at - 6).toInt(&ok);
        if (!ok || line < 1 || static_cast<size_t>(line) > lineCount)
            kavelfuzz::fail("a price message names no line of the file: " + m.toStdString());
    }

    // Most inputs leave the table as loading made it, or as an input before left it: the same
    // table saves to the same lines, so it is saved and read back once while it is recent.
    static kavelfuzz::RecentDigests saves;
    kavelfuzz::RecentDigests::Digest digest;
    for (const stats::Prices &row : prices) {
        for (const int code : row.code)
            digest.mix(std::uint64_t(std::uint32_t(code)));
        for (const auto &par : row.par)
            for (const double v : par)
                digest.mix(v);
    }
    if (!saves.isNew(digest))
        return;

    static const QString saved =
        QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("FUZZSAVE.PRI"));
    const std::vector<std::string> first =
        lomeda::economics::priceFileLines(saved, prices, crops());
    if (!platform::writeTextLines(saved, first))
        kavelfuzz::fail("cannot save the price file");
    stats::PriceTable back(crops().size());
    const lomeda::economics::LoadResult again =
        lomeda::economics::readPriceFile(saved, crops(), back, false);
    if (!again.status.ok || !again.messages.isEmpty())
        kavelfuzz::fail("the saved price file does not read: " +
                        again.messages.join(QLatin1Char('|')).toStdString());
    const std::vector<std::string> second = lomeda::economics::priceFileLines(saved, back, crops());
    if (second != first)
        kavelfuzz::fail("the saved price file saved again differs: " +
                        kavelfuzz::firstDifferingLine(first, second));
}

} // namespace

KAVEL_FUZZ_TARGET(seasonal_files)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.OSU", data, size);
    const size_t lineCount = kavelfuzz::inputLineCount(data, size);
    summaryRead(path, lineCount);
    pricesRead(path, lineCount, false);
    pricesRead(path, lineCount, true);
    return 0;
}
