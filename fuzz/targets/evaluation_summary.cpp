// The evaluation summaries (EVALUATE.OUT, .OEV) as the output format reads them: every row has
// one value or none per header column, and the header's names hold no blank.
#include "formats/outputs/evaluation.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"

namespace
{

class Quiet : public platform::NoticeSink
{
public:
    void notify(const platform::Notice &) override {}
};

} // namespace

KAVEL_FUZZ_TARGET(evaluation_summary)
{
    Quiet quiet;
    const outputs::ParsedEvaluation e = outputs::parseEvaluation(
        kavelfuzz::inputLines(data, size), QStringLiteral("EVALUATE.OUT"), quiet);
    for (const QString &name : e.columns)
        for (const QChar c : name)
            if (c.isSpace())
                kavelfuzz::fail("a column named with a blank in it: " + name.toStdString());
    for (const std::vector<double> &row : e.rows)
        if (row.size() != static_cast<size_t>(e.columns.size()))
            kavelfuzz::fail("an evaluation row that is not as wide as its header");
    if (!e.hasHeader && !e.rows.empty())
        kavelfuzz::fail("evaluation rows without a header");
    return 0;
}
