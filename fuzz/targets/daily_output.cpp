// The models' daily outputs as the output format reads them, the reader every program's open of
// a time series goes through: each block's cells fill its rows, each row's date is a day and its
// run one the file names or 0; no column name holds a blank.
#include "formats/outputs/time_series.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"

namespace
{

// Notices cost nothing here: the reader's own checks are under test.
class Quiet : public platform::NoticeSink
{
public:
    void notify(const platform::Notice &) override {}
};

} // namespace

KAVEL_FUZZ_TARGET(daily_output)
{
    Quiet quiet;
    const outputs::ParsedOutput out = outputs::parseTimeSeries(
        kavelfuzz::inputLines(data, size), QStringLiteral("FUZZ2601.OUT"), quiet);
    // A heading is split at any blank: no column is named with one in it.
    for (const QString &name : out.columns)
        for (const QChar c : name)
            if (c.isSpace())
                kavelfuzz::fail("a column named with a blank in it: " + name.toStdString());
    for (const outputs::OutputBlock &b : out.blocks) {
        if (b.cells.size() != b.runs.size() * b.columns.size() || b.dates.size() != b.runs.size())
            kavelfuzz::fail("a block whose cells do not fill its rows");
        for (int c : b.columns)
            if (c < 0 || c >= out.columns.size())
                kavelfuzz::fail("a block column outside the file's columns");
        for (int d : b.dates)
            if (d % 1000 < 1 || d % 1000 > 366 || d / 1000 < 1)
                kavelfuzz::fail("a row dated on no day");
    }
    return 0;
}
