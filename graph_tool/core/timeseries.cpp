#include "graph_tool/core/timeseries.h"

#include "graph_tool/core/table_names.h"
#include "graph_tool/core/temp_db.h"
#include "platform/cp1252.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/bulk_read.h"
#include "platform/db/database.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <QHash>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace penvik
{

using platform::Notice;
using platform::Status;
namespace db = platform::db;
namespace rows = platform::rows;

bool isKeyColumn(const QString &name)
{
    static const QStringList keys = {QStringLiteral("RunNumber"), QStringLiteral("DATE"),
                                     QStringLiteral("CDAY"), QStringLiteral("DAS"),
                                     QStringLiteral("DAP")};
    return keys.contains(name, Qt::CaseInsensitive);
}

namespace
{

QString text(std::string_view bytes)
{
    return platform::fromCp1252(trimmed(bytes));
}

// Columns 1-4, trimmed, compared ignoring case (run-header lines).
bool headIs(const std::string &line, std::string_view word)
{
    const std::string_view h = trimmed(platform::fixed::columns(line, 1, 4));
    if (h.size() != word.size())
        return false;
    for (size_t i = 0; i < h.size(); ++i)
        if (platform::fixed::upper(h[i]) != word[i])
            return false;
    return true;
}

enum class HeaderKind { None, Date, Year };

HeaderKind headerKind(const std::string &line)
{
    if (line.empty() || line[0] != '@')
        return HeaderKind::None;
    std::string six;
    for (char c : platform::fixed::columns(line, 1, 6))
        if (c != ' ')
            six += platform::fixed::upper(c);
    if (six == "@DATE")
        return HeaderKind::Date;
    if (six == "@YEAR")
        return HeaderKind::Year;
    return HeaderKind::None;
}

// Boundary columns of a header: b1 .. bm (1-based), bm = trimmed length + 1.
std::vector<long> boundaries(const std::string &line, HeaderKind kind)
{
    const long len = static_cast<long>(platform::rightTrimmed(line).size());
    std::vector<long> b;
    auto at = [&](long col) { return col <= len ? line[static_cast<size_t>(col - 1)] : ' '; };
    long col = kind == HeaderKind::Year ? 7 : 6;
    while (col <= len && at(col) == ' ')
        ++col;
    if (col > len)
        return {len + 1};
    if (kind == HeaderKind::Year) {
        while (col <= len && at(col) != ' ')
            ++col;
        b.push_back(col); // the blank that ends the day-of-year name
    } else {
        b.push_back(col - 1);
    }
    // Each blank that directly follows a name starts the next field.
    for (; col <= len; ++col)
        if (at(col) == ' ' && col > 1 && at(col - 1) != ' ' && col != b.back())
            b.push_back(col);
    b.push_back(len + 1);
    return b;
}

QString repeatedMessage(const QString &file, const QString &name)
{
    return QStringLiteral("Error in file ") + file + QStringLiteral(". Variable ") + name +
           QStringLiteral(" is repeated.\n\r The program will read only the data from the "
                          "first column.");
}

// What the header of a block decided, for reading the block's data lines later.
struct BlockPlan {
    long first = 0, end = 0; // its data lines, as indexes of the lines
    int run = 0;             // the run the block belongs to
    std::vector<long> b;     // field boundaries of the header
    std::vector<int> stored; // field indexes stored, in order; EmptyField: always Null
    std::vector<int> fieldEnds;
    QStringList names;
    bool dap = false;
};

constexpr int EmptyField = -2;

// The data lines of one block into its cells; what does not read goes to `report`.
void readBlockRows(const FileLines &lines, const BlockPlan &plan, OutputBlock &block,
                   rows::Report &report)
{
    const std::vector<long> &b = plan.b;
    const size_t width = block.columns.size();
    auto fieldName = [&](int j) { return plan.names.value(j); };
    block.cells.reserve(static_cast<size_t>(plan.end - plan.first) * width);
    block.runs.reserve(static_cast<size_t>(plan.end - plan.first));
    block.dates.reserve(static_cast<size_t>(plan.end - plan.first));
    for (long r = plan.first; r < plan.end; ++r) {
        const std::string &d = lines[static_cast<size_t>(r)];
        if (d.empty() || d[0] == '@' || blank(platform::fixed::columns(d, 1, 6)))
            continue;
        const int lineNumber = static_cast<int>(r + 1);
        const std::string_view dateField = trimmed(platform::fixed::columns(d, 1, b[0] - 1));
        const int date = dayOfYearKey(dateField);
        if (date == 0) {
            // A missing date ("-99") is a row the model did not write: dropped unsaid.
            if (!dateField.empty() && dateField != "-99")
                report.add(lineNumber, 1, rows::Fault::NotADay, dateField, QStringLiteral("DATE"));
            continue;
        }
        if (const auto shape = rows::fixedRow(d, static_cast<int>(b[0]), plan.fieldEnds)) {
            report.add(lineNumber, shape->column, shape->fault);
            continue;
        }
        auto field = [&](int j) {
            return platform::fixed::columns(d, b[static_cast<size_t>(j)],
                                            b[static_cast<size_t>(j) + 1] - 1);
        };
        double key = 0;
        if (rows::number(field(0), key) != rows::Field::Value) {
            report.add(lineNumber, static_cast<int>(b[0]), rows::Fault::NotANumber, field(0),
                       fieldName(0));
            continue;
        }
        if (key == -99.0)
            continue; // a row without its day count is no row
        const size_t base = block.cells.size();
        block.cells.resize(base + width, Null);
        for (size_t k = 0; k < plan.stored.size(); ++k) {
            const int j = plan.stored[k];
            if (j == EmptyField)
                continue;
            double v = Null;
            if (j == 0) {
                v = std::floor(key);
            } else {
                double read = 0;
                if (rows::number(field(j), read) == rows::Field::Value) {
                    if (j == 1 && plan.dap) // DAP keeps -99 as written
                        v = std::floor(read);
                    else if (read != -99.0)
                        v = read;
                } else {
                    report.add(lineNumber, static_cast<int>(b[static_cast<size_t>(j)]),
                               rows::Fault::NotANumber, field(j), fieldName(j), false);
                    if (j == 1 && plan.dap)
                        v = -99.0;
                }
            }
            block.cells[base + k] = v;
        }
        block.runs.push_back(plan.run);
        block.dates.push_back(date);
    }
}

// The data lines of every block, the blocks shared out among the machine's cores (each block
// is read whole by one of them, so its rows keep their order); false when cancelled. Only this
// thread speaks to `feedback`, whose owner may not expect calls from others.
bool readAllBlockRows(const FileLines &lines, const std::vector<BlockPlan> &plans,
                      std::vector<OutputBlock> &blocks, std::vector<rows::Report> &reports,
                      platform::Feedback *feedback)
{
    reports.assign(plans.size(), rows::Report());
    long totalLines = 0;
    for (const BlockPlan &p : plans)
        totalLines += p.end - p.first;
    std::atomic<size_t> next{0};
    std::atomic<long> linesDone{0};
    std::atomic<bool> stop{false};
    int shown = -1;
    // `speaks`: this thread, the one that may ask of `feedback`, between its blocks.
    auto work = [&](bool speaks) {
        while (!stop.load(std::memory_order_relaxed)) {
            if (speaks && feedback) {
                if (feedback->isCancelled()) {
                    stop = true;
                    break;
                }
                const int percent =
                    totalLines > 0 ? static_cast<int>(linesDone.load() * 100 / totalLines) : 0;
                if (percent != shown)
                    feedback->progress(shown = percent);
            }
            const size_t k = next++;
            if (k >= plans.size())
                break;
            readBlockRows(lines, plans[k], blocks[k], reports[k]);
            linesDone += plans[k].end - plans[k].first;
        }
    };
    // Other threads only where the rows are many: starting one costs more than a small file's
    // whole read.
    size_t helpers = 0;
    if (totalLines >= 20000 && plans.size() > 1) {
        // The cores this process may run on, not all the machine's.
        const size_t cores = static_cast<size_t>(std::max(1, QThread::idealThreadCount()));
        helpers = std::min({cores - 1, size_t(7), plans.size() - 1});
    }
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work, false);
    work(true);
    for (std::thread &t : threads)
        t.join();
    return !stop.load();
}

} // namespace

ParsedOutput parseTimeSeries(const FileLines &lines, const QString &fileName,
                             platform::NoticeSink &notices, platform::Feedback *feedback)
{
    ParsedOutput out;
    QHash<QString, int> columnIndex; // upper-cased name -> index in out.columns
    // A column's index by its name in capitals, which its caller may have worked out already.
    auto columnOfKey = [&](const QString &name, const QString &key) {
        auto it = columnIndex.constFind(key);
        if (it != columnIndex.cend())
            return *it;
        out.columns << name;
        columnIndex.insert(key, static_cast<int>(out.columns.size()) - 1);
        return static_cast<int>(out.columns.size()) - 1;
    };
    auto columnOf = [&](const QString &name) { return columnOfKey(name, name.toUpper()); };

    const long n = static_cast<long>(lines.size());
    int currentRun = 0;
    std::vector<RunInfo> runs;
    bool runOpen = false;
    RunInfo pending;
    rows::Report report(fileName);
    std::vector<BlockPlan> plans; // one per block of out.blocks
    bool cancelled = false;

    // The headers first, the data lines of each block only planned: the progress shown is the
    // data lines read, after.
    for (long i = 1; i < n; ++i) {
        if (feedback && (i & 1023) == 0 && feedback->isCancelled()) {
            cancelled = true; // what was read is dropped with the caller's transaction
            break;
        }
        const std::string &line = lines[static_cast<size_t>(i)];
        if (line.empty())
            continue;
        if (headIs(line, "*RUN")) {
            currentRun = static_cast<int>(leadingInteger(platform::fixed::columns(line, 5, 10)));
            pending = RunInfo();
            pending.RunNumber = currentRun;
            pending.RunDescription = text(platform::fixed::columns(line, 19, 43));
            runOpen = true;
            continue;
        }
        if (runOpen && headIs(line, "MOD")) {
            pending.CultivarID = text(platform::fixed::columns(line, 19, 26));
            continue;
        }
        if (runOpen && headIs(line, "EXP")) {
            pending.ExperimentID = text(platform::fixed::columns(line, 19, 26));
            pending.CropID = text(platform::fixed::columns(line, 28, 29));
            pending.ExpDescription = text(platform::fixed::columns(line, 34, 58));
            continue;
        }
        if (runOpen && headIs(line, "TRE")) {
            pending.TRNO = static_cast<int>(leadingInteger(platform::fixed::columns(line, 12, 16)));
            pending.TreatmentDescription = text(platform::fixed::columns(line, 19, 43));
            runs.push_back(pending);
            runOpen = false;
            continue;
        }
        const HeaderKind kind = headerKind(line);
        if (kind == HeaderKind::None)
            continue;

        // A block: its header, then data lines up to the next "*" line or header.
        const std::vector<long> b = boundaries(line, kind);
        QStringList names;
        for (size_t j = 0; j + 1 < b.size(); ++j)
            names << text(platform::fixed::columns(line, b[j], b[j + 1] - 1));
        const QString f1 = names.value(0).toUpper(), f2 = names.value(1).toUpper();
        int keyCount = 0;
        bool cday = false, dap = false;
        if (f1 == QLatin1String("CDAY")) {
            cday = true;
            keyCount = 1;
        } else if (f2 == QLatin1String("DAP")) {
            dap = true;
            keyCount = 2;
        } else if (f1 == QLatin1String("DAS")) {
            keyCount = 1;
        }
        long end = i + 1;
        while (end < n) {
            const std::string &l = lines[static_cast<size_t>(end)];
            if (!l.empty() && (l[0] == '*' || headerKind(l) != HeaderKind::None))
                break;
            ++end;
        }
        if (keyCount == 0) {
            notices.notify(Notice::warning(
                QStringLiteral("The data block under the header in line %1 of %2 has no CDAY or "
                               "DAS column; it is not read.")
                    .arg(i + 1)
                    .arg(fileName),
                {}, Status::failure({}, fileName, static_cast<int>(i + 1))));
            i = end - 1;
            continue;
        }
        OutputBlock block;
        block.headerLine = static_cast<int>(i + 1);
        // Field j of the block (0 = first after the date) -> column, or -1 when not stored.
        std::vector<int> fieldColumn(names.size(), -1);
        QHash<QString, bool> seen;
        if (cday) {
            fieldColumn[0] = columnOf(QStringLiteral("CDAY"));
        } else {
            fieldColumn[0] = columnOf(QStringLiteral("DAS"));
            if (dap)
                fieldColumn[1] = columnOf(QStringLiteral("DAP"));
        }
        // Under "@YEAR" a DAS block without DAP still has its (empty) DAP column after DAS.
        bool emptyDap = !cday && !dap && kind == HeaderKind::Year;
        for (qsizetype j = keyCount; j < names.size(); ++j)
            if (names[j].compare(QLatin1String("DAP"), Qt::CaseInsensitive) == 0)
                emptyDap = false;
        int emptyDapColumn = -1;
        if (emptyDap)
            emptyDapColumn = columnOf(QStringLiteral("DAP"));
        for (int j = 0; j < keyCount; ++j)
            seen.insert(out.columns[fieldColumn[static_cast<size_t>(j)]].toUpper(), true);
        if (emptyDap)
            seen.insert(QStringLiteral("DAP"), true);
        seen.insert(QStringLiteral("RUNNUMBER"), true);
        seen.insert(QStringLiteral("DATE"), true);
        for (qsizetype j = keyCount; j < names.size(); ++j) {
            const QString name = RemoveSymbols(names[j]);
            if (name.isEmpty())
                continue;
            const QString upper = name.toUpper();
            if (seen.contains(upper)) {
                notices.notify(
                    Notice::critical(repeatedMessage(fileName, name), {},
                                     Status::failure({}, fileName, static_cast<int>(i + 1))));
                continue;
            }
            seen.insert(upper, true);
            fieldColumn[static_cast<size_t>(j)] = columnOfKey(name, upper);
        }
        std::vector<int> stored; // field indexes stored, in order; EmptyField: always Null
        for (size_t j = 0; j < fieldColumn.size(); ++j) {
            if (fieldColumn[j] >= 0) {
                stored.push_back(static_cast<int>(j));
                block.columns.push_back(fieldColumn[j]);
            }
            if (j == 0 && emptyDap) {
                stored.push_back(EmptyField);
                block.columns.push_back(emptyDapColumn);
            }
        }
        // Where each field ends: the row rule checks a data line against them.
        BlockPlan plan;
        plan.fieldEnds.reserve(names.size());
        for (size_t j = 1; j < b.size(); ++j)
            plan.fieldEnds.push_back(static_cast<int>(b[j] - 1));
        plan.first = i + 1;
        plan.end = end;
        plan.run = currentRun;
        plan.b = b;
        plan.stored = std::move(stored);
        plan.names = names;
        plan.dap = dap;
        plans.push_back(std::move(plan));
        out.hasCDAY = cday;
        if (!cday)
            out.hasDAP = dap;
        out.keyColumnCount = keyCount;
        if (dap)
            out.dapFound = true;
        out.blocks.push_back(std::move(block));
        i = end - 1;
    }
    out.runs = std::move(runs);
    // The headers are read; now the data lines, which are nearly all of the work. What was read
    // of a cancelled file is dropped with the caller's transaction.
    std::vector<rows::Report> blockReports;
    if (!cancelled && readAllBlockRows(lines, plans, out.blocks, blockReports, feedback)) {
        for (const rows::Report &r : blockReports)
            for (const rows::Problem &problem : r.problems())
                report.add(problem);
    }
    if (!report.empty())
        notices.notify(Notice::warning(report.message(), {}, report.status()));
    if (feedback)
        feedback->progress(100);
    return out;
}

namespace
{

QString createInfoSql(const QString &info)
{
    return QStringLiteral("CREATE TABLE %1 (\"CropID\" TEXT, \"Crop\" TEXT, \"CultivarID\" TEXT, "
                          "\"Cultivar\" TEXT, \"ExperimentID\" TEXT, \"ExpDescription\" TEXT, "
                          "\"TRNO\" INTEGER, \"TreatmentDescription\" TEXT, \"RunNumber\" INTEGER, "
                          "\"RunDescription\" TEXT, \"Selected\" TEXT)")
        .arg(db::quoteIdentifier(info));
}

// Rows of <prefix>_OUT stored by one statement.
constexpr int OutRowsPerStatement = 1024;

QString createOutSql(const QString &outTable, const ParsedOutput &parsed)
{
    return createTableSql(outTable, QLatin1StringView("\"RunNumber\" INTEGER, \"DATE\" TEXT"),
                          parsed.columns);
}

// Whether a statement would be accepted, asked of the engine without running it.
Status accepted(const QSqlDatabase &database, const QString &sql)
{
    const db::BulkReader prepared(database, sql); // prepared only: never stepped
    return prepared.status();
}

} // namespace

Status checkTimeSeriesTables(const QSqlDatabase &database, const QString &prefix,
                             const ParsedOutput &parsed, StoredTables *tables)
{
    const QString info = TableNames::fileInfo(prefix), outTable = TableNames::out(prefix),
                  list = TableNames::list(prefix);
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    stored.drop(QStringList{info, outTable, list});
    Status st = fixedTableCanBeMade(database, info) ? Status::success()
                                                    : accepted(database, createInfoSql(info));
    if (st.ok)
        st = accepted(database, createOutSql(outTable, parsed));
    return st;
}

Status storeTimeSeries(const QSqlDatabase &database, const CodeTable &codes, const QString &prefix,
                       const ParsedOutput &parsed, StoredTables *tables)
{
    const QString info = TableNames::fileInfo(prefix), outTable = TableNames::out(prefix),
                  list = TableNames::list(prefix);
    // The tables of a file read before under this prefix are emptied where they have the
    // columns wanted; a failure leaves none of the prefix's tables not made anew.
    std::optional<StoredTables> own;
    StoredTables &stored = tables ? *tables : own.emplace(database);
    auto failed = [&](const Status &why, bool outReady) {
        if (!outReady)
            stored.drop(outTable);
        stored.drop(list);
        return why;
    };
    Status st = stored.ready(info, createInfoSql(info));
    if (!st.ok)
        return failed(st, false);
    // A table to which no row goes needs no insert (its statement and transaction).
    if (!parsed.runs.empty()) {
        db::BulkInserter insert(database, info,
                                {QStringLiteral("CropID"), QStringLiteral("Crop"),
                                 QStringLiteral("CultivarID"), QStringLiteral("Cultivar"),
                                 QStringLiteral("ExperimentID"), QStringLiteral("ExpDescription"),
                                 QStringLiteral("TRNO"), QStringLiteral("TreatmentDescription"),
                                 QStringLiteral("RunNumber"), QStringLiteral("RunDescription")});
        for (const RunInfo &r : parsed.runs) {
            insert.bindText(0, r.CropID);
            insert.bindText(1, QString(QLatin1String("")));
            insert.bindText(2, r.CultivarID);
            insert.bindText(3, QString(QLatin1String("")));
            insert.bindText(4, r.ExperimentID);
            insert.bindText(5, r.ExpDescription);
            insert.bindInt(6, r.TRNO);
            insert.bindText(7, r.TreatmentDescription);
            insert.bindInt(8, r.RunNumber);
            insert.bindText(9, r.RunDescription);
            insert.insertRow();
        }
        if (!(st = insert.finish()).ok)
            return failed(st, false);
    }

    st = stored.ready(outTable, createOutSql(outTable, parsed));
    if (!st.ok)
        return failed(st, true);
    // The plot reads the rows of a few runs of an output that may hold hundreds: by this index
    // its time follows the runs chosen, not the file. Made before the rows: they come in run
    // order, so each entry goes at the index's end, which costs less than sorting them after.
    st = db::exec(database, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"RunNumber\")")
                                .arg(db::quoteIdentifier(outTable + QStringLiteral(".RunNumber")),
                                     db::quoteIdentifier(outTable)));
    if (!st.ok)
        return failed(st, true);
    {
        QStringList all = {QStringLiteral("RunNumber"), QStringLiteral("DATE")};
        all += parsed.columns;
        // Rows in batches: the engine's cost per statement was most of the insert's.
        db::BulkInserter insert(database, outTable, all, OutRowsPerStatement);
        for (const OutputBlock &b : parsed.blocks) {
            const size_t width = b.columns.size();
            for (size_t r = 0; r < b.runs.size(); ++r) {
                insert.bindInt(0, b.runs[r]);
                char date[16];
                insert.bindText(1, dayOfYearText(b.dates[r], date));
                for (size_t k = 0; k < width; ++k) {
                    const double v = b.cells[r * width + k];
                    if (!isNull(v))
                        insert.bindDouble(b.columns[k] + 2, v);
                }
                if (!insert.insertRow())
                    break;
            }
        }
        if (!(st = insert.finish()).ok)
            return failed(st, true);
    }
    if (parsed.rowCount() == 0) {
        stored.drop(list);
        return Status::success();
    }

    // CreatempTable: the variables of <prefix>_OUT, day counts left out by name.
    st = stored.ready(list, QStringLiteral("CREATE TABLE %1 (\"VariableID\" TEXT, "
                                           "\"VariableDescription\" TEXT, \"Selected\" TEXT)")
                                .arg(db::quoteIdentifier(list)));
    if (!st.ok || std::all_of(parsed.columns.begin(), parsed.columns.end(),
                              [](const QString &c) { return isKeyColumn(c); }))
        return st;
    db::BulkInserter insert(database, list,
                            {QStringLiteral("VariableID"), QStringLiteral("VariableDescription")});
    for (const QString &c : parsed.columns) {
        if (isKeyColumn(c))
            continue;
        insert.bindText(0, c);
        insert.bindText(1, codes.describe(c));
        insert.insertRow();
    }
    return insert.finish();
}

} // namespace penvik
