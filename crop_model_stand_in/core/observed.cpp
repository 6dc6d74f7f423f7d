/*
 * Collects measured end-of-season values by treatment number from the lines of an observed-data
 * file. readObservedFile fetches the lines and readObservedLines does the work: the lines are
 * indexed into blocks under their headers, then each row of a treatment block is checked as a
 * whole before its fields are converted one by one. A row that fails the whole-row checks adds
 * nothing, whereas a bad field costs only that value. Problems gather in two reports that are
 * merged at the end.
 */
#include "crop_model_stand_in/core/observed.h"

#include "crop_model_stand_in/core/variable_codes.h"
#include "formats/observed/observed_rows.h"
#include "platform/text_io.h"

#include <algorithm>

namespace standin
{

using platform::rows::Fault;
using platform::rows::Field;

namespace
{

// Gives the address of the member that a column code fills, or null for a code that is not kept.
// The pointer refers into m and is valid only as long as m is.
double *target(Measured &m, const std::string &code)
{
    if (code == codes::observedAnthesis)
        return &m.anthesisDate;
    if (code == codes::observedMaturity)
        return &m.maturityDate;
    if (code == codes::observedYield)
        return &m.yield;
    if (code == codes::observedBiomass)
        return &m.biomass;
    if (code == codes::observedMaxLai)
        return &m.maxLai;
    if (code == codes::observedHarvestIndex)
        return &m.harvestIndex;
    return nullptr;
}

bool isDate(const std::string &code)
{
    return code == codes::observedAnthesis || code == codes::observedMaturity;
}

} // namespace

ObservedData readObservedFile(const QString &path)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return ObservedData{{}, platform::rows::Report(path), {}};
    return readObservedLines(path, lines);
}

ObservedData readObservedLines(const QString &path, const std::vector<std::string> &lines)
{
    namespace observed = observed;
    ObservedData data{{}, platform::rows::Report(path), {}};
    std::vector<observed::Block> blocks;
    platform::rows::Report unplaced(path);
    observed::indexObservedRows(lines, blocks, unplaced);
    for (const observed::Block &block : blocks) {
        // Only a block of treatments: a header that does not begin with TRNO holds no rows
        // this program can place.
        if (block.codes.isEmpty() || block.codes.front() != QLatin1String("TRNO"))
            continue;
        // Last column of the last named field: one before the place where a further field would
        // start.
        const int width = observed::fieldStart(static_cast<int>(block.codes.size())) - 1;
        for (size_t r = 0; r < block.rows.size(); ++r) {
            const std::string &line = lines[block.rows[r]];
            const int lineNumber = static_cast<int>(block.rows[r]) + 1;
            if (static_cast<int>(platform::rightTrimmedView(line).size()) > width) {
                data.overlong.push_back(lineNumber);
                continue;
            }
            if (const auto shape = observed::rowShape(line, block, 1)) {
                // The reported field is counted from the one after TRNO, hence the added 1; the
                // minimum keeps the index inside codes.
                const auto field = std::min<qsizetype>(1 + shape->field, block.codes.size() - 1);
                data.problems.add(lineNumber, shape->column, shape->fault, {}, block.codes[field]);
                continue;
            }
            // Starts from what earlier rows gave for this treatment, so blocks with different
            // columns add up and a repeated column ends with the later value.
            Measured m = data.measured[block.trno[r]];
            for (int k = 1; k < block.codes.size(); ++k) {
                const std::string code = block.codes[k].toStdString();
                double *into = target(m, code);
                if (!into)
                    continue;
                const std::optional<double> v =
                    observed::fieldValue(line, lineNumber, block, k, data.problems);
                if (!v)
                    continue;
                const std::string_view text = observed::fieldBytes(line, k);
                int year = 0, day = 0;
                // A date can be a proper number and still name no day; it is then reported and the
                // member keeps what it had.
                if (isDate(code) && platform::rows::dayOfYear(text, year, day) != Field::Value) {
                    data.problems.add(lineNumber, observed::fieldStart(k), Fault::NotADay, text,
                                      block.codes[k], false);
                    continue;
                }
                *into = *v;
            }
            data.measured[block.trno[r]] = m;
        }
    }
    data.problems = observed::inLineOrder(unplaced, data.problems);
    return data;
}

} // namespace standin
