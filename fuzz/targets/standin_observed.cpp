// The stand-in model's observed-data file: one row a treatment under an "@TRNO" header, each
// value in its six-column field. Every value it takes is a blank-separated number of a row of
// that treatment (a value running over a field's edge is none), every row refused or left short
// names a line and column of the file, and reading the same bytes twice gives the same result.
#include "crop_model_stand_in/core/observed.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace
{

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameMeasured(const standin::Measured &a, const standin::Measured &b)
{
    return sameBits(a.anthesisDate, b.anthesisDate) && sameBits(a.maturityDate, b.maturityDate) &&
           sameBits(a.yield, b.yield) && sameBits(a.biomass, b.biomass) &&
           sameBits(a.maxLai, b.maxLai) && sameBits(a.harvestIndex, b.harvestIndex);
}

} // namespace

KAVEL_FUZZ_TARGET(standin_observed)
{
    using namespace standin;
    static const QString path = QStringLiteral("DEMO2601.MZA");
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    const ObservedData first = readObservedLines(path, lines);

    // What each row of the file holds as numbers, by the treatment its first field names.
    std::set<std::pair<int, double>> fields;
    std::set<int> treatments;
    std::vector<std::string_view> values;
    for (const std::string &line : lines) {
        platform::rows::values(line, values);
        int trno = 0;
        if (values.empty() ||
            platform::rows::integer(values[0], trno) != platform::rows::Field::Value)
            continue;
        treatments.insert(trno);
        for (size_t k = 1; k < values.size(); ++k) {
            double v = 0;
            if (platform::rows::number(values[k], v) == platform::rows::Field::Value)
                fields.emplace(trno, v);
        }
    }
    for (const auto &[trno, m] : first.measured) {
        if (!treatments.count(trno))
            kavelfuzz::fail("a treatment no row's first field names");
        for (double v :
             {m.anthesisDate, m.maturityDate, m.yield, m.biomass, m.maxLai, m.harvestIndex}) {
            if (v != -99 && !fields.count({trno, v}))
                kavelfuzz::fail("a value that is no number field of its treatment's rows");
        }
    }
    const int lineCount = static_cast<int>(lines.size());
    for (const platform::rows::Problem &p : first.problems.problems()) {
        if (p.line < 1 || p.line > lineCount)
            kavelfuzz::fail("a problem named at a line the file does not have");
        const std::string &line = lines[size_t(p.line - 1)];
        if (p.column < 1 || size_t(p.column) > line.size() + 1)
            kavelfuzz::fail("a problem named at a column its line does not have");
        // The column is where the field starts; its text stands after the blanks that
        // right-align it in the field.
        const QByteArray text = p.text.toLatin1(); // as the report holds a field's bytes
        const size_t at =
            std::min(line.find_first_not_of(" \t", size_t(p.column - 1)), line.size());
        if (!text.isEmpty() &&
            (at >= size_t(p.column - 1) + 6 ||
             line.compare(at, size_t(text.size()), text.constData(), size_t(text.size())) != 0))
            kavelfuzz::fail("a problem's text is not the field at its column");
    }
    int previous = 0;
    for (int line : first.overlong) {
        if (line <= previous || line > lineCount)
            kavelfuzz::fail("an overlong row named at a line out of order or out of the file");
        previous = line;
    }

    const ObservedData second = readObservedLines(path, lines);
    bool same = second.measured.size() == first.measured.size() &&
                second.overlong == first.overlong &&
                second.problems.size() == first.problems.size();
    for (auto a = first.measured.begin(), b = second.measured.begin();
         same && a != first.measured.end(); ++a, ++b)
        same = a->first == b->first && sameMeasured(a->second, b->second);
    for (size_t i = 0; same && i < first.problems.size(); ++i) {
        const platform::rows::Problem &a = first.problems.problems()[i];
        const platform::rows::Problem &b = second.problems.problems()[i];
        same = a.line == b.line && a.column == b.column && a.fault == b.fault && a.text == b.text &&
               a.name == b.name && a.rowRefused == b.rowRefused;
    }
    if (!same)
        kavelfuzz::fail("the same bytes read twice give another result");
    return 0;
}
