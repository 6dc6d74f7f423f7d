// The sensitivity analysis program's readers: the cultivar list and the genetic coefficient
// table of a cultivar file and the temporary cultivar file made from it. (Its observed-data
// copies go through the observed-data row library, fuzzed with the observed-data editor.)
#include "fuzz_support.h"
#include "sensitivity_analysis/core/cultivar_file.h"

#include "platform/text_io.h"

KAVEL_FUZZ_TARGET(castiv_files)
{
    const QString path = kavelfuzz::writeInput("FUZZ.CUL", data, size);
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return 0;
    castiv::readCultivarList(lines);
    const castiv::CoefficientTable table =
        castiv::readCoefficientTable(lines, QStringLiteral("IB0001 "));
    for (const castiv::CultivarRow &row : table.rows)
        if (row.values.size() > 1000)
            kavelfuzz::fail("a cultivar row with more values than its line can hold");
    if (!table.coefficients.isEmpty() && !table.rows.empty()) {
        const castiv::TemporaryCultivars made = castiv::temporaryCultivarLines(
            lines, table.coefficients.first(), table.rows.front().id,
            {QStringLiteral("1.5   (+10%)"), QStringLiteral("2.0   (+20%)")});
        if (made.status.ok && made.lines.size() < 1)
            kavelfuzz::fail("a temporary cultivar file without its header");
    }
    return 0;
}
