// The soil builder's minimum bulk density grid, read beside the program: a refused grid names
// its file and line, and every density it gives is a number.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "soil_builder/core/estimate/estimators.h"

#include <QDir>
#include <cmath>

KAVEL_FUZZ_TARGET(soil_bulk_density)
{
    // The grid's lines as a read of the file gives them, from the kept line buffers.
    static const QString path =
        QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("RawlsBrakensiek1985_Fig1.txt"));
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    druma::estimate::BDMinGrid grid;
    const platform::Status st = grid.readBDMinLines(lines, path);
    if (!st && (st.file != path || (st.line != 0 && size_t(st.line) > lines.size() + 1)))
        kavelfuzz::fail("a refused bulk density grid does not name its file and line");
    for (double sand : {0.0, 2.5, 37.0, 99.0, 100.0})
        for (double clay : {0.0, 12.5, 60.0, 100.0}) {
            const std::optional<double> bd = grid.calculateBDMin(sand, clay);
            if (bd && !std::isfinite(*bd))
                kavelfuzz::fail("a minimum bulk density that is no number");
        }
    return 0;
}
