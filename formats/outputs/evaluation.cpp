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
    long h = 1;
    for (; h < n; ++h) {
        const std::string_view t = blankTrimmed(lines[static_cast<size_t>(h)]);
        if (!t.empty() && t.front() == '@')
            break;
    }
    if (h >= n)
        return out;
    const std::string &header = lines[static_cast<size_t>(h)];
    const long L = static_cast<long>(blankTrimmed(header).size());
    auto at = [&](long p) { return p <= static_cast<long>(header.size()) ? header[p - 1] : ' '; };
    long p = 2;
    while (p <= L && at(p) == ' ')
        ++p;
    if (p > L)
        return out; // nothing after the "@"
    out.hasHeader = true;
    std::vector<long> starts = {p - 1};
    for (long c = p; c <= L; ++c)
        if (at(c) == ' ' && at(c - 1) != ' ') {
            starts.push_back(c);
            while (c + 1 <= L && at(c + 1) == ' ')
                ++c;
        }
    starts.push_back(L + 1);
    std::vector<int> keep; // field -> stored column or -1 (a repeated name)
    QHash<QString, bool> seen;
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        const auto cut = platform::fixed::columns(header, static_cast<int>(starts[k]),
                                                  static_cast<int>(starts[k + 1] - 1));
        const QString word = platform::fromCp1252(blankTrimmed(cut));
        const QString name = naming ? naming(word) : word;
        const QString upper = name.toUpper();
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
    for (size_t k = 0; k < keep.size(); ++k)
        if (keep[k] >= 0) {
            const QString &name = out.columns[keep[k]];
            variableField[k] =
                name.size() > 1 && QStringLiteral("OPMS").contains(name.back().toUpper());
        }
    rows::Report report(fileName);
    for (long i = h + 1; i < n; ++i) {
        const std::string &line = lines[static_cast<size_t>(i)];
        const std::string_view t = blankTrimmed(line);
        if (t.empty() || !std::isdigit(static_cast<unsigned char>(t.front())))
            continue;
        const int lineNumber = static_cast<int>(i + 1);
        if (const auto shape = rows::fixedRow(line, static_cast<int>(starts[0]), fieldEnds)) {
            report.add(lineNumber, shape->column, shape->fault);
            continue;
        }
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
