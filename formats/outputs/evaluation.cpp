/*
 * Writes the column header of an evaluation summary and parses such a file into named columns and
 * rows of numbers. The parser finds the "@" line, derives field borders from where its names end,
 * and maps each field to a stored column or to none. Data lines are then cut at those borders. Row
 * faults are gathered into one warning at the end, while a repeated column name is notified at
 * once.
 */
#include "formats/outputs/evaluation.h"

#include "formats/outputs/dates.h"
#include "platform/cp1252.h"
#include "platform/fixed_format.h"
#include "platform/row_rule.h"

#include <QHash>
#include <cctype>

namespace outputs
{

using platform::Notice;
using platform::Status;
using platform::fixed::rightIn;
namespace rows = platform::rows;

std::string evaluationHeaderLine(const std::vector<const char *> &stems)
{
    // These three headings take 20 columns and each value heading six more, so the first stem's
    // "S" name ends in column 26 and its "M" name in column 32.
    std::string header = "@RUN     EXCODE   TN";
    for (const char *stem : stems)
        for (const char *suffix : {"S", "M"})
            header += " " + rightIn(std::string(stem) + suffix, 5);
    return header;
}

ParsedEvaluation parseEvaluation(const std::vector<std::string> &lines, const QString &fileName,
                                 platform::NoticeSink &notices, const ColumnNaming &naming)
{
    ParsedEvaluation out;
    const long n = static_cast<long>(lines.size());
    // The search starts at the second line, so an "@" in the title line is not taken for the
    // header.
    long h = 1;
    for (; h < n; ++h) {
        const std::string_view t = platform::fixed::trimmedView(
            platform::fixed::trimmedView(lines[static_cast<size_t>(h)], " \r",
                                         platform::fixed::Ends::Right),
            platform::fixed::Spaces, platform::fixed::Ends::Left);
        if (!t.empty() && t.front() == '@')
            break;
    }
    if (h >= n)
        return out;
    const std::string &header = lines[static_cast<size_t>(h)];
    // The names after the "@", split at any blank. Each field ends under the last character of
    // its name and takes in the blanks before it; the first begins one column before its name,
    // so a name that follows the "@" directly keeps it.
    const std::vector<platform::fixed::HeadingName> found =
        platform::fixed::headingNames(platform::fixed::columnsFrom(header, 2));
    if (found.empty())
        return out; // nothing after the "@"
    out.hasHeader = true;
    // Positions in `found` count from column 2 of the header. A name's `first` is therefore the
    // header column just before it, and `last` + 2 is the column after its end. For "@RUN
    // EXCODE   TN" the starts are 1, 5, 16 and 21, one more than there are names, so that the last
    // field has an end too.
    std::vector<long> starts = {found[0].first};
    for (const platform::fixed::HeadingName &name : found)
        starts.push_back(name.last + 2);
    // The first heading is cut from the header itself because its field may include the "@":
    // "@RUN" stays "@RUN", while "@ RUN" starts at column 2 and gives "RUN".
    auto headingText = [&](size_t k) {
        if (k > 0)
            return std::string_view(found[k].name);
        const auto cut = platform::fixed::columns(header, static_cast<int>(starts[0]),
                                                  static_cast<int>(starts[1] - 1));
        return platform::fixed::headingTrimmed(cut);
    };
    std::vector<int> keep; // field -> stored column or -1 (a repeated name)
    QHash<QString, bool> seen;
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        const QString word = platform::fromCp1252(headingText(k));
        const QString name = naming ? naming(word) : word;
        const QString upper = name.toUpper();
        // Names are compared after `naming` and without regard to case. An empty name drops its
        // field silently; a repeated one is also reported. Both get -1, so `keep` still has one
        // entry per field and stays in step with `starts`.
        if (name.isEmpty() || seen.contains(upper)) {
            if (!name.isEmpty())
                notices.notify(Notice::critical(
                    QStringLiteral("Error in file ") + fileName + QStringLiteral(". Variable ") +
                        name +
                        QStringLiteral(" is repeated.\n\r The program will read only the data "
                                       "from the first column."),
                    {}, Status::failure({}, fileName, static_cast<int>(h + 1))));
            keep.push_back(-1);
            continue;
        }
        seen.insert(upper, true);
        out.columns << name;
        keep.push_back(static_cast<int>(out.columns.size()) - 1);
    }
    std::vector<int> fieldEnds;
    for (size_t k = 1; k < starts.size(); ++k)
        fieldEnds.push_back(static_cast<int>(starts[k] - 1));
    // Texts (the experiment code and the like) stand in the columns that pair no simulated with
    // a measured value; only the variables' fields are held to be numbers.
    std::vector<bool> variableField(keep.size(), false);
    // The last letter alone decides: HWAMS and HWAMM count as variables, EXCODE and TN do not.
    for (size_t k = 0; k < keep.size(); ++k)
        if (keep[k] >= 0) {
            const QString &name = out.columns[keep[k]];
            variableField[k] =
                name.size() > 1 && QStringLiteral("OPMS").contains(name.back().toUpper());
        }
    rows::Report report(fileName);
    for (long i = h + 1; i < n; ++i) {
        const std::string &line = lines[static_cast<size_t>(i)];
        const std::string_view t = platform::fixed::trimmedView(
            platform::fixed::trimmedView(line, " \r", platform::fixed::Ends::Right),
            platform::fixed::Spaces, platform::fixed::Ends::Left);
        // The cast matters because isdigit is undefined for negative char values, which bytes
        // above 127 can be. Lines that begin with something other than a digit are passed over
        // without a notice.
        if (t.empty() || !std::isdigit(static_cast<unsigned char>(t.front())))
            continue;
        const int lineNumber = static_cast<int>(i + 1);
        // A line whose shape does not fit the field ends is reported and left out as a whole.
        if (const auto shape = rows::fixedRow(line, static_cast<int>(starts[0]), fieldEnds)) {
            report.add(lineNumber, shape->column, shape->fault);
            continue;
        }
        // Each cell starts as Null and is filled only by a number other than -99. A bad text in a
        // variable's field is reported but keeps the row, with Null in that cell.
        std::vector<double> row(static_cast<size_t>(out.columns.size()), Null);
        for (size_t k = 0; k + 1 < starts.size(); ++k) {
            if (keep[k] < 0)
                continue;
            const auto field = platform::fixed::columns(line, static_cast<int>(starts[k]),
                                                        static_cast<int>(starts[k + 1] - 1));
            double v = 0;
            const rows::Field kind = rows::number(field, v);
            if (kind == rows::Field::Value && v != -99.0)
                row[static_cast<size_t>(keep[k])] = v;
            else if (kind == rows::Field::Bad && variableField[k])
                report.add(lineNumber, static_cast<int>(starts[k]), rows::Fault::NotANumber, field,
                           out.columns[keep[k]], false);
        }
        out.rows.push_back(std::move(row));
    }
    if (!report.empty())
        notices.notify(Notice::warning(report.message(), {}, report.status()));
    return out;
}

} // namespace outputs
