// The sensitivity analysis program's readers: the cultivar list and the genetic coefficient
// table of a cultivar file and the temporary cultivar file made from it; and the observed-data
// rows it copies for the varied experiment, selected and renumbered.
#include "formats/cultivar/cultivar_file.h"
#include "formats/observed/observed_rows.h"
#include "fuzz/fuzz_support.h"

#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <set>

namespace
{

size_t dataRowCount(const observed::ObservedRows &file)
{
    size_t n = 0;
    for (const observed::Block &block : file.blocks)
        n += block.rows.size();
    return n;
}

// The varied experiment keeps the observations of the treatments it copies: each new treatment
// gets every row of its source, the other lines stay, and what is written reads again.
void renumberObservations(std::vector<std::string> lines)
{
    observed::ObservedRows file;
    if (!observed::parseObservedRows(std::move(lines), file).ok)
        return;
    std::set<int> present;
    for (const observed::Block &block : file.blocks)
        present.insert(block.trno.begin(), block.trno.end());
    // Every treatment twice (the sensitivity levels copy one source treatment several times),
    // plus one the file does not hold.
    std::vector<int> wanted;
    size_t expectedRows = 0;
    for (int trno : present) {
        wanted.insert(wanted.end(), {trno, trno});
        expectedRows += 2 * file.rowsOf(trno).size();
    }
    wanted.push_back(present.empty() ? 1 : *present.rbegin() + 1);
    const std::vector<std::string> out = observed::renumbered(file, wanted);
    observed::ObservedRows again;
    if (!observed::parseObservedRows(out, again).ok)
        kavelfuzz::fail("renumbered observations that do not read again");
    if (dataRowCount(again) != expectedRows)
        kavelfuzz::fail("renumbered observations lost or gained rows");
    for (const observed::Block &block : again.blocks)
        for (int trno : block.trno)
            if (trno < 1 || trno > static_cast<int>(wanted.size()))
                kavelfuzz::fail("a renumbered row outside the new treatments");
    // Each copied row reads as its source row: every field's value and every problem found.
    if (again.blocks.size() != file.blocks.size())
        kavelfuzz::fail("renumbered observations with other blocks");
    for (size_t b = 0; b < file.blocks.size(); ++b) {
        const observed::Block &from = file.blocks[b], &to = again.blocks[b];
        size_t copied = 0;
        for (size_t n = 0; n < wanted.size(); ++n)
            for (size_t r = 0; r < from.rows.size(); ++r) {
                if (from.trno[r] != wanted[n])
                    continue;
                if (copied >= to.rows.size() || to.trno[copied] != static_cast<int>(n) + 1)
                    kavelfuzz::fail("a renumbered row out of its place");
                const std::string &source = file.lines[from.rows[r]];
                const std::string &copy = again.lines[to.rows[copied]];
                ++copied;
                for (int k = 1; k < from.codes.size(); ++k) {
                    platform::rows::Report a, c;
                    if (observed::fieldValue(source, 1, from, k, a) !=
                            observed::fieldValue(copy, 1, to, k, c) ||
                        a.size() != c.size())
                        kavelfuzz::fail("a renumbered row that reads other values");
                }
            }
    }
}

} // namespace

KAVEL_FUZZ_TARGET(castiv_files)
{
    const QString path = kavelfuzz::writeInput("FUZZ.CUL", data, size);
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return 0;
    cultivarfile::readCultivarList(lines);
    const cultivarfile::CoefficientTable table = cultivarfile::readCoefficientTable(
        lines, QStringLiteral("IB0001 "), QStringLiteral("FUZZ.CUL"));
    for (const cultivarfile::CultivarRow &row : table.rows)
        if (row.values.size() > 1000)
            kavelfuzz::fail("a cultivar row with more values than its line can hold");
    if (!table.coefficients.isEmpty() && !table.rows.empty()) {
        const cultivarfile::TemporaryCultivars made = cultivarfile::temporaryCultivarLines(
            lines, table.coefficients.first(), table.rows.front().id,
            {QStringLiteral("1.5   (+10%)"), QStringLiteral("2.0   (+20%)")});
        if (made.status.ok && made.lines.size() < 1)
            kavelfuzz::fail("a temporary cultivar file without its header");
    }
    renumberObservations(lines);
    return 0;
}
