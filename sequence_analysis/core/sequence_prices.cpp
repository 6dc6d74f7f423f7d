/*
 * Keeps the price table of a sequence run: a row of 13 components per treatment and year slot,
 * with a deviation and a code for each component. Loading builds a fresh table, fills it from the
 * default file, lets the run's own price file overwrite that, and only then replaces the caller's
 * table. Writing produces the same sectioned layout that readPrqLines takes apart. Treatments are
 * known by their position in the crops list, which must therefore match the data set's order.
 */
#include "sequence_analysis/core/sequence_prices.h"

#include "common/statistics/price_returns.h"
#include "common/statistics/report_rows.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <string_view>

namespace zidador
{

namespace eco = stats;
using stats::fmt;

namespace
{
// Reading never parses this line: readPrqLines steps over whatever stands between a section's head
// and its '#' line.
const char *HeaderLine = "@YRDOY      GRAN      BYPR      BASE       NFER     NCOS      IRRI      "
                         "IRCO     SCOS       RESM      PCOS      PFER      KCOS      KFER";

// Appends 13 numbers in the widths of the file: 9, then 10 each, each keeping a blank before it.
void appendNumbers(std::string &out, const Row &row)
{
    for (size_t c = 0; c < row.size(); ++c)
        out += eco::priceField(fmt(c == 0 ? "%9.2f" : "%10.2f", row[c]), c == 0 ? 9 : 10);
}

// The words of a line (split at blanks, up to a NUL byte if any) as numbers; false when one is
// no number. Every row of a price file passes here, so the words stay views of the line.
bool readNumbers(std::string_view line, std::vector<double> &out)
{
    // The caller's vector is reused from row to row. A blank line gives true with no numbers, so
    // callers must also check the count.
    out.clear();
    std::string_view rest = line.substr(0, line.find('\0'));
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        // The last word has no blank after it; find then returns npos, which the minimum turns
        // into the end of the text.
        const size_t end = std::min(rest.find(' '), rest.size());
        const std::optional<double> v = platform::parseNumber(rest.substr(0, end));
        if (!v)
            return false;
        out.push_back(*v);
        rest.remove_prefix(end);
    }
    return true;
}

// What is wrong with a row that readNumbers refused or found short.
QString rowFault(std::string_view line)
{
    // The line is cut at a NUL byte just as in readNumbers, so the fault named is one that
    // function met.
    const QStringList words = QString::fromLatin1(line.substr(0, line.find('\0')))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &w : words)
        if (!platform::parseNumber(w))
            return QLatin1Char('"') + w + QStringLiteral("\" is not a number");
    return QStringLiteral("it holds fewer than %1 numbers").arg(eco::ComponentCount);
}

char firstNonBlank(const std::string &line)
{
    for (char c : line)
        if (c != ' ' && c != '\t')
            return c;
    return 0;
}
} // namespace

void SequencePrices::reset(int treatments, int years, int first)
{
    firstYear = first;
    Row missing;
    missing.fill(-99.0);
    // Filled in place: a table reset for another file keeps its storage.
    prices.resize(size_t(treatments));
    // If the last year lies before the first, the count is taken as 0 and the treatments get no
    // year slots.
    for (std::vector<Row> &yearSlots : prices)
        yearSlots.assign(size_t(std::max(0, years)), missing);
    codes.assign(size_t(treatments), {});
    // NotLoaded stays until a section's '#' line is read, and it is how noteMissingCrops finds
    // crops without prices.
    for (auto &c : codes)
        c.fill(eco::NotLoaded);
    deviations.assign(size_t(treatments), Row{});
}

std::vector<std::string> prqFileLines(const QString &fileName, const SequencePrices &p,
                                      const std::vector<QString> &crops)
{
    // Each line is built in one string of its final size: a file holds a row for every year.
    constexpr size_t numbersWidth = 9 + 12 * 10 + 4; // a few wider values fit too
    std::vector<std::string> out{
        ("* PRICE-COST_FILE : " + QFileInfo(fileName).fileName()).toLatin1().toStdString(),
        "",
        "! Line for which YRDY=# is %SD of price/cost",
        "! File sectioned by crop.  A crop's treatment sections must be contiguous.",
        "",
    };
    size_t rows = 0;
    // The 4 are the crop line, the column header, the deviation line and the closing blank line.
    for (const auto &years : p.prices)
        rows += years.size() + 4;
    out.reserve(out.size() + rows);
    for (size_t t = 0; t < p.prices.size(); ++t) {
        out.push_back("* " + (t < crops.size() ? crops[t] : QString()).toLatin1().toStdString());
        out.push_back(HeaderLine);
        std::string deviations;
        deviations.reserve(8 + numbersWidth);
        // These 8 characters match the 7 of the date and its blank in the rows below, so the
        // numbers stand in the same columns.
        deviations += "      # ";
        appendNumbers(deviations, p.deviations[t]);
        out.push_back(std::move(deviations));
        for (size_t k = 0; k < p.prices[t].size(); ++k) {
            // Each row is dated the first day of its year: with firstYear 1990, slot 2 becomes
            // 1992001.
            const std::string date = std::to_string(p.firstYear + int(k)) + "001";
            std::string row;
            row.reserve(8 + date.size() + numbersWidth);
            // Shorter dates are padded to 7 characters, because readPrqLines drops the first 7 of
            // a row as its date.
            row.append(date.size() < 7 ? 7 - date.size() : 0, ' ');
            row += date;
            row += ' ';
            appendNumbers(row, p.prices[t][k]);
            out.push_back(std::move(row));
        }
        out.push_back("");
    }
    return out;
}

platform::Status writePrqFile(const QString &path, const SequencePrices &prices,
                              const std::vector<QString> &crops)
{
    return platform::writeTextLines(path, prqFileLines(path, prices, crops));
}

PrqRead readPrqFile(const QString &path, const std::vector<QString> &crops, SequencePrices &p,
                    bool fromDefault)
{
    std::vector<std::string> lines;
    const platform::Status read = platform::readTextLines(path, lines);
    if (!read) {
        // A file that can't be read leaves p as it was.
        PrqRead result;
        result.status = read;
        return result;
    }
    return readPrqLines(lines, path, crops, p, fromDefault);
}

PrqRead readPrqLines(const std::vector<std::string> &lines, const QString &path,
                     const std::vector<QString> &crops, SequencePrices &p, bool fromDefault)
{
    PrqRead result;
    for (size_t t = 0; t < p.prices.size() && t < crops.size(); ++t) {
        // The file holds a section for each treatment, so the k-th treatment of a crop reads
        // the crop's k-th section; a file with fewer sections (one per crop, as the default
        // file has) gives the later treatments the crop's first section.
        const QString crop = crops[t].trimmed();
        // For the crops WH, FA, WH the third treatment has rank 1 and looks for the second WH
        // section.
        const size_t rank =
            fromDefault
                ? 0
                : size_t(std::count_if(crops.begin(), crops.begin() + qsizetype(t),
                                       [&](const QString &c) { return c.trimmed() == crop; }));
        // The line count stands for "no section found"; such a treatment keeps what the table
        // already holds.
        size_t i = lines.size();
        size_t seen = 0;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (!eco::isCropLine(lines[l], crops[t]))
                continue;
            // The first match is kept as the fallback and replaced only by the section of the
            // right rank. With rank 1 and a single section, i stays on that section.
            if (seen == 0 || seen == rank)
                i = l;
            if (seen++ == rank)
                break;
        }
        if (i == lines.size())
            continue;
        // The search for the '#' line stops at the next '*', so a section without one can't borrow
        // the deviations of the crop after it.
        for (++i; i < lines.size() && firstNonBlank(lines[i]) != '#'; ++i)
            if (firstNonBlank(lines[i]) == '*')
                break;
        if (i == lines.size() || firstNonBlank(lines[i]) != '#')
            continue;
        std::vector<double> values;
        const std::string_view hash = std::string_view(lines[i]).substr(lines[i].find('#') + 1);
        // The count check also guards the copy below, which takes exactly ComponentCount values;
        // further numbers on the line are ignored.
        if (!readNumbers(hash, values) || values.size() < size_t(eco::ComponentCount)) {
            result.messages << eco::priceRowError(path, int(t) + 1, 1, int(i) + 1, rowFault(hash));
            continue;
        }
        for (int c = 0; c < eco::ComponentCount; ++c) {
            p.deviations[t][size_t(c)] = values[size_t(c)];
            // The code follows from the deviation: 15 gives code 3, a price that varies, and 0
            // gives code 0, a fixed one.
            p.codes[t][size_t(c)] = values[size_t(c)] > 0 ? 3 : 0;
        }
        // Rows fill the year slots by position, whatever their dates say.
        size_t slot = 0;
        for (++i; i < lines.size(); ++i) {
            const std::string &l = lines[i];
            // Blank lines and '!' notes use up no year slot.
            if (firstNonBlank(l) == 0 || firstNonBlank(l) == '!')
                continue;
            const std::string_view numbers =
                l.size() > 7 ? std::string_view(l).substr(7) : std::string_view();
            // The section has no end mark: the first line that doesn't hold enough numbers, such
            // as the next "* " line, ends it.
            if (!readNumbers(numbers, values) || values.size() < size_t(eco::ComponentCount)) {
                // Only the default file's first row is reported, as without it the section gives
                // no price at all.
                if (fromDefault && slot == 0 && firstNonBlank(l) != '*')
                    result.messages
                        << eco::priceRowError(path, int(t) + 1, 2, int(i) + 1, rowFault(numbers));
                break;
            }
            Row row;
            std::copy_n(values.begin(), eco::ComponentCount, row.begin());
            if (fromDefault) {
                // The default file's first row serves for all years, so the rest of its section
                // isn't read.
                std::fill(p.prices[t].begin(), p.prices[t].end(), row);
                break;
            }
            // Rows beyond the last year slot are still read but not stored.
            if (slot < p.prices[t].size())
                p.prices[t][slot] = row;
            ++slot;
        }
    }
    return result;
}

QString missingCropsText(const QStringList &crops)
{
    return QStringLiteral("No prices were found for crop(s) %1; they add nothing to the gross "
                          "margins.")
        .arg(crops.join(QStringLiteral(", ")));
}

namespace
{
void noteMissingCrops(const std::vector<QString> &crops, const SequencePrices &p, PrqLoad &load)
{
    QStringList missing;
    // Testing component 0 is enough, because reset and readPrqLines set the codes of all
    // components together. A crop grown by several treatments is named once.
    for (size_t t = 0; t < crops.size() && t < p.codes.size(); ++t)
        if (p.codes[t][0] == eco::NotLoaded && !missing.contains(crops[t].trimmed()))
            missing << crops[t].trimmed();
    if (!missing.isEmpty())
        load.messages << missingCropsText(missing);
}
} // namespace

PrqLoad reloadSequencePrices(const QString &priceFile, const QString &defaultFile,
                             const std::vector<QString> &crops, int firstYear, int lastYear,
                             SequencePrices &prices)
{
    PrqLoad load;
    load.priceFile = priceFile;
    const bool own = !priceFile.isEmpty() && QFileInfo(priceFile).isFile();
    const bool haveDefault = !defaultFile.isEmpty() && QFileInfo(defaultFile).isFile();
    if (!own && !haveDefault)
        return load;
    // With no file at all the function has returned by now and the caller's table is unchanged.
    SequencePrices fresh;
    // Both end years count: 1990 to 1999 gives 10 slots.
    fresh.reset(int(crops.size()), lastYear - firstYear + 1, firstYear);
    // The default must be read first. The run's own file then overwrites the sections and years it
    // has, and the default's prices remain for the others.
    if (haveDefault)
        load.messages << readPrqFile(defaultFile, crops, fresh, true).messages;
    if (own)
        load.messages << readPrqFile(priceFile, crops, fresh, false).messages;
    // This is true when the prices come from the default file alone and the run has no price file
    // yet.
    load.created = !own;
    load.loaded = true;
    noteMissingCrops(crops, fresh, load);
    prices = std::move(fresh);
    return load;
}

PrqLoad loadSequencePrices(const QString &economicFolder, const QString &defaultFile,
                           const QString &summaryFile, const std::vector<QString> &crops,
                           int firstYear, int lastYear, SequencePrices &prices)
{
    // Only the last extension is replaced, so a summary file A.B.SQS looks for A.B.PRQ.
    const QString name = QFileInfo(summaryFile).completeBaseName() + QStringLiteral(".PRQ");
    const QString existing = platform::findFileCaseInsensitive(economicFolder, name);
    // If no file matches in any letter case, the path it would have is passed on and comes back in
    // load.priceFile.
    return reloadSequencePrices(existing.isEmpty() ? QDir(economicFolder).filePath(name) : existing,
                                defaultFile, crops, firstYear, lastYear, prices);
}

} // namespace zidador
