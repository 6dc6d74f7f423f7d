/*
 * Turns the text of an observed-data file into one merged table and stores it together with a
 * variable list and a treatment table. The parser reads the sections one after another, lets equal
 * names share a column, and then folds the later sections into the rows of the first. The stored
 * tables take their columns from that result, so parsing comes before checking and storing. Titles
 * for the treatment table come from the experiment file: its path is derived from the observed
 * file's name, and its outline gives a map from number to name.
 */
#include "graph_tool/core/observed.h"

#include "formats/experiment/outline.h"
#include "formats/observed/observed_rows.h"
#include "graph_tool/core/table_names.h"
#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/timeseries.h"
#include "platform/cp1252.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/bulk_read.h"
#include "platform/db/database.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/notice.h"
#include "platform/row_rule.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace penvik
{

using platform::Notice;
using platform::Status;
namespace db = platform::db;
namespace rows = platform::rows;

namespace
{

// A data row before the sections are merged. values is only as wide as the columns known when the
// row was read, so it has to be padded before a column from a later section is looked up in it.
struct RawRow {
    int section = 0;
    int line = 0;
    int trno = 0;
    QString order;
    std::vector<double> values; // per column of the file so far
};

} // namespace

// Works in two stages: first the rows are read section by section, with faulty ones reported and
// left out, then they are merged by date and treatment. Faults reach the caller only through
// notices; the result holds what could be read.
ParsedObserved parseObserved(const FileLines &lines, const QString &fileName,
                             platform::NoticeSink &notices)
{
    namespace observed = observed;
    ParsedObserved out;
    QStringList columns;
    QHash<QString, int> index; // upper name -> column
    std::vector<RawRow> rows;
    rows::Report report(fileName);
    // The file's first line is its title and is never a section.
    std::vector<observed::Block> blocks;
    rows::Report unplaced(fileName);
    observed::indexObservedRows(lines, blocks, unplaced, 1);
    for (const observed::Block &block : blocks) {
        const std::string &header = lines[block.headerLine];
        ++out.sections;
        // Field k of the section's data lines (from the first variable on) -> column, or -1
        // when its name was repeated.
        std::vector<int> fieldColumn;
        QHash<QString, bool> inHeader;
        // Field 1 is the date and the variables begin at field 2, so fieldColumn[0] belongs to
        // field 2.
        for (int k = 2; k < block.codes.size(); ++k) {
            const QString name = RemoveSymbols(platform::fromCp1252(
                platform::fixed::headingTrimmed(observed::fieldBytes(header, k))));
            const QString key = name.toUpper();
            // These names are refused like a repeat even when they occur once. TheOrder, DATE and
            // TRNO are columns the stored table already has of its own, and a second one of the
            // same name could not be created.
            const bool fixed = key == QLatin1String("SECTION") ||
                               key == QLatin1String("THEORDER") || key == QLatin1String("DATE") ||
                               key == QLatin1String("TRNO");
            if (fixed || inHeader.contains(key)) {
                notices.notify(Notice::critical(
                    QStringLiteral("Error in file ") + fileName + QStringLiteral(". Variable ") +
                        name +
                        QStringLiteral(" is repeated.\n\r The program will read only the data "
                                       "from the first column."),
                    {},
                    Status::failure({}, fileName, static_cast<int>(block.headerLine + 1),
                                    observed::fieldStart(k))));
                fieldColumn.push_back(-1);
                continue;
            }
            inHeader.insert(key, true);
            // A name met in an earlier section shares that column.
            auto it = index.constFind(key);
            if (it == index.cend()) {
                columns << name;
                it = index.insert(key, static_cast<int>(columns.size()) - 1);
            }
            fieldColumn.push_back(*it);
        }
        for (size_t r = 0; r < block.rows.size(); ++r) {
            const std::string &line = lines[block.rows[r]];
            RawRow row;
            row.section = out.sections;
            row.line = static_cast<int>(block.rows[r] + 1);
            row.trno = block.trno[r];
            // The date is field 1 (columns 7-12); one that goes on past its columns (YYYYDDD)
            // is not cut into a wrong day.
            const int from = observed::fieldStart(1), to = from + observed::FieldWidth - 1;
            const std::string_view date = platform::fixed::trimmedView(
                platform::fixed::trimmedView(platform::fixed::columns(line, from, to), " \r",
                                             platform::fixed::Ends::Right),
                platform::fixed::Spaces, platform::fixed::Ends::Left);
            const std::string_view next = platform::fixed::columns(line, to + 1, to + 1);
            // True when the date fills its last column and another character follows at once. If
            // the last column is blank, the character after it belongs to the next value and the
            // date stands as it is.
            const bool runsOn = !date.empty() && !next.empty() && next[0] != ' ' &&
                                platform::fixed::columns(line, to, to) != " ";
            row.order = runsOn ? QString() : dayOfYearText(date);
            if (row.order.isEmpty()) {
                // Named as it stands: from its first character to the blank after it.
                const std::string_view rest =
                    platform::fixed::columns(line, from, static_cast<long>(line.size()));
                // find_first_not_of gives npos on an all-blank rest, and substr would throw for
                // it; the minimum turns that case into an empty text.
                const size_t at = std::min(rest.find_first_not_of(' '), rest.size());
                const std::string_view shown = rest.substr(at, rest.find(' ', at) - at);
                report.add(row.line, from + static_cast<int>(at), rows::Fault::NotADay, shown,
                           QStringLiteral("DATE"));
                continue;
            }
            // A row with fewer values than its header names cannot be placed: its values
            // would stand under the wrong names (CWAD's under LAID).
            if (const auto shape = observed::rowShape(line, block, 2)) {
                report.add(row.line, shape->column, shape->fault);
                continue;
            }
            // Wide enough for this section and the ones before it; columns first met later are
            // added after all sections are read.
            row.values.assign(columns.size(), Null);
            for (size_t k = 0; k < fieldColumn.size(); ++k) {
                if (fieldColumn[k] < 0)
                    continue;
                // The + 2 leads from the index in fieldColumn back to the field number. A field
                // that yields no value keeps its Null.
                if (const std::optional<double> v = observed::fieldValue(
                        line, row.line, block, static_cast<int>(k) + 2, report))
                    row.values[static_cast<size_t>(fieldColumn[k])] = *v;
            }
            rows.push_back(std::move(row));
        }
    }
    // Rows the index could not place and rows refused above were gathered separately; they are
    // joined here so that one notice names them in the order of the file.
    report = observed::inLineOrder(unplaced, report);
    if (!report.empty())
        notices.notify(Notice::warning(report.message(), {}, report.status()));

    const size_t width = static_cast<size_t>(columns.size());
    // From here on every row has the full width, which the merge relies on when it indexes values
    // by column.
    for (RawRow &r : rows)
        r.values.resize(width, Null);

    // Section 1 in order of treatment, year and day.
    std::vector<ObservedRow> merged;
    // These point into rows, which must not grow or be reordered while they are in use.
    std::vector<const RawRow *> first;
    for (const RawRow &r : rows)
        if (r.section == 1)
            first.push_back(&r);
    // Sorted by treatment, then by the date text. The sort is stable, so rows of the same
    // treatment and date keep their order in the file, and the first of them is the one later
    // values are filled into.
    std::stable_sort(first.begin(), first.end(), [](const RawRow *a, const RawRow *b) {
        return a->trno != b->trno ? a->trno < b->trno : a->order < b->order;
    });
    QHash<QString, bool> orders;                // dates present
    // Holds positions and not pointers, because merged grows during the merge and may move its
    // rows.
    QHash<QPair<QString, int>, size_t> firstOf; // (date, treatment) -> first row
    // Adds a row to merged, either with all values of r or with a single one and Null elsewhere.
    // It also records the date, and the position if this is the first row of its date and
    // treatment, so later values can find it.
    auto append = [&](const RawRow &r, bool whole, size_t column, double value) {
        ObservedRow row;
        row.TheOrder = r.order;
        // The day is the part of the order text after its first five characters.
        row.DATE = r.order.mid(5).toInt();
        row.TRNO = r.trno;
        row.values.assign(width, Null);
        if (whole)
            row.values = r.values;
        else
            row.values[column] = value;
        merged.push_back(std::move(row));
        orders.insert(r.order, true);
        const QPair<QString, int> key(r.order, r.trno);
        if (!firstOf.contains(key))
            firstOf.insert(key, merged.size() - 1);
    };
    for (const RawRow *r : first)
        append(*r, true, 0, Null);
    for (const RawRow &r : rows) {
        if (r.section == 1)
            continue;
        // The test is on the date alone, whatever the treatment. A date not met so far takes the
        // row over whole, even one without values.
        if (!orders.contains(r.order)) {
            append(r, true, 0, Null);
            continue;
        }
        for (size_t c = 0; c < width; ++c) {
            if (isNull(r.values[c]))
                continue;
            // A value goes into the first row of its date and treatment if that cell is free,
            // otherwise into a new row of its own. Say section 1 has the date only for treatment
            // 1, and a row of treatment 2 brings two values: the first finds no row and is
            // appended, the second is looked up afresh and joins it. The lookup has to be repeated
            // per value because append may change the hash.
            auto it = firstOf.constFind(QPair<QString, int>(r.order, r.trno));
            if (it != firstOf.cend() && isNull(merged[*it].values[c]))
                merged[*it].values[c] = r.values[c];
            else
                append(r, false, c, r.values[c]);
        }
    }

    // Columns without any value are left out (a file without rows keeps them all).
    std::vector<size_t> keep;
    for (size_t c = 0; c < width; ++c) {
        bool any = merged.empty();
        for (const ObservedRow &row : merged)
            if (!isNull(row.values[c])) {
                any = true;
                break;
            }
        if (any)
            keep.push_back(c);
    }
    for (size_t c : keep)
        out.columns << columns[static_cast<qsizetype>(c)];
    // The values are cut down to the kept columns in the same order as out.columns, so position c
    // means the same variable in both.
    for (ObservedRow &row : merged) {
        std::vector<double> v;
        v.reserve(keep.size());
        for (size_t c : keep)
            v.push_back(row.values[c]);
        row.values = std::move(v);
    }
    out.rows = std::move(merged);
    return out;
}

namespace
{

// Used by the check and by the store, so the statement tested is the one that is run later.
QString createObservedSql(const QString &prefix, const ParsedObserved &parsed)
{
    return createTableSql(
        prefix, QLatin1StringView("\"TheOrder\" TEXT, \"DATE\" INTEGER, \"TRNO\" INTEGER"),
        parsed.columns);
}

QString createListSql(const QString &list)
{
    return QStringLiteral("CREATE TABLE %1 (\"VariableID\" TEXT, \"VariableDescription\" TEXT, "
                          "\"Selected\" TEXT)")
        .arg(db::quoteIdentifier(list));
}

} // namespace

// Tells whether the tables could be created without creating them. The drop comes first because
// SQLite will not prepare a CREATE TABLE for a name already in use; tables stored earlier under
// this prefix are therefore given up.
Status checkObservedTables(const QSqlDatabase &database, const QString &prefix,
                           const ParsedObserved &parsed, bool listWanted, StoredTables *tables)
{
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    stored.drop(QStringList{prefix, TableNames::list(prefix)});
    Status st = db::BulkReader(database, createObservedSql(prefix, parsed)).status();
    // The list's columns do not depend on the file, so its statement is prepared only when
    // fixedTableCanBeMade gives no assurance; preparing it then supplies the status to return.
    if (st.ok && listWanted && !fixedTableCanBeMade(database, TableNames::list(prefix)))
        st = db::BulkReader(database, createListSql(TableNames::list(prefix))).status();
    return st; // the statements were prepared, never run
}

// Stores the rows first and the variable list after them. When no list is wanted, one left from an
// earlier file is dropped, so that it cannot be taken for this file's.
Status storeObserved(const QSqlDatabase &database, const CodeTable &codes, const QString &prefix,
                     const ParsedObserved &parsed, bool listWanted, StoredTables *tables)
{
    const QString list = TableNames::list(prefix);
    // The tables of a file read before under this prefix are emptied where they have the
    // columns wanted; a failure leaves no list behind.
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    Status st = stored.ready(prefix, createObservedSql(prefix, parsed));
    if (!st.ok) {
        stored.drop(list);
        return st;
    }
    {
        QStringList all = {QStringLiteral("TheOrder"), QStringLiteral("DATE"),
                           QStringLiteral("TRNO")};
        all += parsed.columns;
        db::BulkInserter insert(database, prefix, all);
        for (const ObservedRow &r : parsed.rows) {
            insert.bindText(0, r.TheOrder);
            insert.bindInt(1, r.DATE);
            insert.bindInt(2, r.TRNO);
            // The three fixed columns take positions 0 to 2, so variable c is bound at c + 3. Null
            // cells are not bound.
            for (size_t c = 0; c < r.values.size(); ++c)
                if (!isNull(r.values[c]))
                    insert.bindDouble(static_cast<int>(c) + 3, r.values[c]);
            // A refused row ends the loop; the status is then taken from finish().
            if (!insert.insertRow())
                break;
        }
        if (!(st = insert.finish()).ok) {
            stored.drop(list);
            return st;
        }
    }
    if (!listWanted) {
        stored.drop(list);
        return Status::success();
    }
    st = stored.ready(list, createListSql(list));
    if (!st.ok || parsed.columns.isEmpty())
        return st; // a list without variables needs no insert
    // Selected is not among the inserted columns, so the variables start without a mark.
    db::BulkInserter insert(database, list,
                            {QStringLiteral("VariableID"), QStringLiteral("VariableDescription")});
    for (const QString &c : parsed.columns) {
        insert.bindText(0, c);
        insert.bindText(1, codes.describe(c));
        insert.insertRow();
    }
    return insert.finish();
}

// Blanks become dots and the last letter becomes X: "ABCD8201 MZT" gives "ABCD8201.MZX". An empty
// name, or one that is not a plain file name, returns an empty path before the folder is searched.
QString experimentFileOf(const QString &folder, const QString &tFileName)
{
    QString name = tFileName;
    name.replace(QLatin1Char(' '), QLatin1Char('.'));
    if (name.isEmpty())
        return {};
    name[name.size() - 1] = QLatin1Char('X');
    if (!platform::isPlainFileName(name))
        return {};
    return platform::findFileCaseInsensitive(folder, name);
}

// problems may be null; otherwise the outline's problems are added to what it already holds.
QMap<int, QString> treatmentNames(const std::vector<std::string> &rawLines, const QString &path,
                                  platform::Notices *problems)
{
    const expfile::ExperimentOutline outline =
        expfile::readOutline(rawLines, path, expfile::OutlineParts::Names);
    if (problems)
        *problems += outline.problems;
    QMap<int, QString> names;
    // When a treatment number occurs more than once, its first name is kept.
    for (const expfile::OutlineTreatment &t : outline.treatments)
        if (!names.contains(t.number))
            names.insert(t.number, t.name);
    return names;
}

// Lists the treatments that have rows in parsed, not those the titles name: a title without data
// is left out, and a treatment without a title still gets its row. With no rows the table is made
// and stays empty.
Status storeTreatmentInfo(const QSqlDatabase &database, const QString &prefix,
                          const ParsedObserved &parsed, const QMap<int, QString> &titles,
                          StoredTables *tables)
{
    const QString info = TableNames::fileInfo(prefix);
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    Status st = stored.ready(info, QStringLiteral("CREATE TABLE %1 (\"TRNO\" "
                                                  "INTEGER, \"Selected\" TEXT, "
                                                  "\"Description\" TEXT)")
                                       .arg(db::quoteIdentifier(info)));
    if (!st.ok)
        return st;
    std::vector<int> treatments;
    for (const ObservedRow &r : parsed.rows)
        treatments.push_back(r.TRNO);
    // unique removes only neighbouring duplicates, so the sort has to come first; treatments 3, 1,
    // 3 become 1, 3. It also sets the order in which the rows are written.
    std::sort(treatments.begin(), treatments.end());
    treatments.erase(std::unique(treatments.begin(), treatments.end()), treatments.end());
    if (treatments.empty())
        return st;
    db::BulkInserter insert(database, info,
                            {QStringLiteral("TRNO"), QStringLiteral("Description")});
    for (int t : treatments) {
        insert.bindInt(0, t);
        insert.bindText(1, titles.value(t, QString(QLatin1String(""))));
        insert.insertRow();
    }
    return insert.finish();
}

} // namespace penvik
