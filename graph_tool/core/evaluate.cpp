/*
 * Reads the text of an evaluation summary into named columns and rows of numbers, then turns that
 * result into two database tables. Parsing takes the field bounds from the heading line alone and
 * cuts the data lines at the same columns. Storing works on the parsed columns and rows: it drops
 * variables that have no values or no partner, writes the values table, and last the list of
 * distinct stems. The list comes last so that a failed values table leaves no list behind that
 * refers to it.
 */
#include "graph_tool/core/evaluate.h"

#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/timeseries.h"
#include "platform/cp1252.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/database.h"
#include "platform/row_rule.h"

#include <QHash>
#include <QMap>
#include <cctype>
#include <optional>
#include <vector>

namespace penvik
{

using platform::Notice;
using platform::Status;
namespace db = platform::db;
namespace rows = platform::rows;

// hasHeader is set only once a name was found behind the "@"; without one the result goes back
// with no notice given. Faults met after that do not stop the parse: they go to notices, and the
// columns and rows that could be read are still returned.
ParsedEvaluation parseEvaluation(const FileLines &lines, const QString &fileName,
                                 platform::NoticeSink &notices)
{
    ParsedEvaluation out;
    const long n = static_cast<long>(lines.size());
    // The search starts at the second line, so an "@" on the first is not taken for the heading.
    long h = 1;
    for (; h < n; ++h) {
        const std::string_view t = trimmed(lines[static_cast<size_t>(h)]);
        if (!t.empty() && t.front() == '@')
            break;
    }
    if (h >= n)
        return out;
    const std::string &header = lines[static_cast<size_t>(h)];
    const long L = static_cast<long>(trimmed(header).size());
    // Positions count from 1, as in the calls to columns() below; one past the end of the line
    // reads as a blank.
    auto at = [&](long p) { return p <= static_cast<long>(header.size()) ? header[p - 1] : ' '; };
    long p = 2;
    while (p <= L && at(p) == ' ')
        ++p;
    if (p > L)
        return out; // nothing after the "@"
    out.hasHeader = true;
    // A field begins at the blank right after the previous name and ends with the last letter of
    // its own, so values may reach left of their name. "@ AAA  BBB" gives starts 2, 6 and 11: the
    // fields are columns 2 to 5 and 6 to 10.
    std::vector<long> starts = {p - 1};
    for (long c = p; c <= L; ++c)
        if (at(c) == ' ' && at(c - 1) != ' ') {
            starts.push_back(c);
            while (c + 1 <= L && at(c + 1) == ' ')
                ++c;
        }
    // The closing entry has no field of its own; it lets the last field end at starts[k + 1] - 1
    // like the others.
    starts.push_back(L + 1);
    std::vector<int> keep; // field -> stored column or -1 (a repeated name)
    QHash<QString, bool> seen;
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        const QString name = RemoveSymbols(platform::fromCp1252(
            trimmed(platform::fixed::columns(header, starts[k], starts[k + 1] - 1))));
        const QString upper = name.toUpper();
        // Names are compared in capitals. An unnamed field and a repeated one both get -1, which
        // keeps this list in step with starts while their values are passed over; only the repeat
        // gives a notice.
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
            // A name of one letter would leave no stem to pair by, so it does not count as a
            // variable.
            variableField[k] =
                name.size() > 1 && QStringLiteral("OPMS").contains(name.back().toUpper());
        }
    rows::Report report(fileName);
    for (long i = h + 1; i < n; ++i) {
        const std::string &line = lines[static_cast<size_t>(i)];
        const std::string_view t = trimmed(line);
        // Data lines begin with a digit after any blanks; other lines are passed over without a
        // report. The cast is needed because isdigit is undefined for negative char values.
        if (t.empty() || !std::isdigit(static_cast<unsigned char>(t.front())))
            continue;
        const int lineNumber = static_cast<int>(i + 1);
        // A fault in the shape of the line refuses the whole row, while a bad number further down
        // costs only its own cell.
        if (const auto shape = rows::fixedRow(line, static_cast<int>(starts[0]), fieldEnds)) {
            report.add(lineNumber, shape->column, shape->fault);
            continue;
        }
        std::vector<double> row(static_cast<size_t>(out.columns.size()), Null);
        for (size_t k = 0; k + 1 < starts.size(); ++k) {
            if (keep[k] < 0)
                continue;
            const std::string_view field =
                platform::fixed::columns(line, starts[k], starts[k + 1] - 1);
            double v = 0;
            const rows::Field kind = rows::number(field, v);
            // A value of -99 counts as missing and leaves the Null the row was filled with.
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

// plottable is settled before the first table is touched, so it holds even when a failure is
// returned. A summary with nothing to plot is no failure: both tables are still made, without
// rows.
Status storeEvaluation(const QSqlDatabase &database, const CodeTable &codes,
                       const ParsedEvaluation &parsed, bool &plottable, StoredTables *tables)
{
    const qsizetype width = parsed.columns.size();
    auto stem = [](const QString &c) { return c.left(c.size() - 1); };
    std::vector<bool> kept(static_cast<size_t>(width), true);
    // Empty variables: a column without values takes its stem's O, P, M and S columns along.
    for (qsizetype c = 0; c < width; ++c) {
        bool any = false;
        for (const auto &row : parsed.rows)
            if (!isNull(row[static_cast<size_t>(c)])) {
                any = true;
                break;
            }
        if (any)
            continue;
        const QString s = stem(parsed.columns[c]);
        for (qsizetype o = 0; o < width; ++o) {
            const QString name = parsed.columns[o];
            // The length test spares longer names that merely begin with the stem: an empty LAIS
            // has the stem LAI and takes LAIM along, but not LAIXM.
            if (name.size() == s.size() + 1 && name.startsWith(s, Qt::CaseInsensitive) &&
                QStringLiteral("OPMS").contains(name.back().toUpper()))
                kept[static_cast<size_t>(o)] = false;
        }
        // A column without values whose last letter is none of these stays unlisted too, as
        // it cannot pair.
    }
    // Columns without a partner.
    // Each column's stem in capitals, worked out once: the pairing and the list ask for it again.
    std::vector<QString> upperStems;
    upperStems.reserve(static_cast<size_t>(width));
    for (const QString &c : parsed.columns)
        upperStems.push_back(stem(c).toUpper());
    // HWAMS and HWAMM share the stem HWAM, which counts 2, so both stay; a column alone on its
    // stem counts 1 and goes. Columns dropped above are not counted and so cannot serve as a
    // partner.
    QMap<QString, int> stems;
    for (qsizetype c = 0; c < width; ++c)
        if (kept[static_cast<size_t>(c)])
            ++stems[upperStems[static_cast<size_t>(c)]];
    for (qsizetype c = 0; c < width; ++c)
        if (kept[static_cast<size_t>(c)] && stems.value(upperStems[static_cast<size_t>(c)]) < 2)
            kept[static_cast<size_t>(c)] = false;

    QStringList columns;
    // from[k] is the parsed column that supplies stored column k; the two differ as soon as a
    // column was dropped.
    std::vector<size_t> from;
    for (qsizetype c = 0; c < width; ++c)
        if (kept[static_cast<size_t>(c)]) {
            columns << parsed.columns[c];
            from.push_back(static_cast<size_t>(c));
        }
    plottable = !columns.isEmpty() && !parsed.rows.empty();

    const QString sumTable = QStringLiteral("Evaluate_SUM"),
                  listTable = QStringLiteral("Evaluate_List");
    // A table needs a column: one without variables has a stand-in.
    const QString createSum = createTableSql(
        sumTable,
        columns.isEmpty() ? QLatin1StringView("\"A_remove\" INTEGER") : QLatin1StringView(),
        columns);
    const QString createList =
        QStringLiteral("CREATE TABLE \"Evaluate_List\" (\"VariableID\" TEXT, "
                       "\"VariableDescription\" TEXT, \"Selected\" TEXT)");
    // The previous summary's tables, emptied when this one has the same columns.
    std::optional<StoredTables> own;
    // With no view handed in, a local one is made that lives until the function returns.
    StoredTables &stored = tables ? *tables : own.emplace(database);
    stored.drop(QStringLiteral("TempEvaluateList"));
    // A summary that fails before its list is made leaves no list behind.
    auto failed = [&](const Status &why) {
        stored.drop(listTable);
        return why;
    };
    Status st = stored.ready(sumTable, createSum);
    if (!st.ok)
        return failed(st);
    if (!columns.isEmpty() && !parsed.rows.empty()) {
        db::BulkInserter insert(database, QStringLiteral("Evaluate_SUM"), columns);
        for (const auto &row : parsed.rows) {
            // Null cells are not bound, which keeps the marker for a missing value from being
            // written as a number.
            for (size_t k = 0; k < from.size(); ++k)
                if (!isNull(row[from[k]]))
                    insert.bindDouble(static_cast<int>(k), row[from[k]]);
            insert.insertRow();
        }
        if (!(st = insert.finish()).ok)
            return failed(st);
    }
    st = stored.ready(listTable, createList);
    if (!st.ok || !plottable)
        return st;
    QMap<QString, QString> distinct; // upper stem -> first spelling, ascending
    for (size_t k = 0; k < from.size(); ++k) {
        // Stems that differ only in case share one entry. QMap hands its entries back in key
        // order, which makes the stored list ascending.
        const QString &upper = upperStems[from[k]];
        if (!distinct.contains(upper))
            distinct.insert(upper, stem(columns[static_cast<qsizetype>(k)]));
    }
    db::BulkInserter insert(database, QStringLiteral("Evaluate_List"),
                            {QStringLiteral("VariableID"), QStringLiteral("VariableDescription")});
    for (const QString &s : distinct) {
        insert.bindText(0, s);
        insert.bindText(1, codes.describe(s));
        insert.insertRow();
    }
    return insert.finish();
}

} // namespace penvik
