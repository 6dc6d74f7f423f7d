#include "formats/outputs/time_series.h"

#include "formats/outputs/dates.h"
#include "formats/outputs/run_head.h"
#include "platform/cp1252.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"
#include "platform/row_rule.h"
#include "platform/text_io.h"

#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

namespace outputs
{

using platform::Notice;
using platform::Status;
using platform::fixed::fmtInt;
using platform::fixed::rightIn;
namespace rows = platform::rows;

std::string seriesHeaderLine(DateForm form, const std::vector<const char *> &codes)
{
    std::string header = form == DateForm::YearDay ? "@YEAR DOY" : "@DATE ";
    for (const char *c : codes)
        header += " " + rightIn(c, 5);
    return header;
}

std::string seriesRowDate(DateForm form, int year, int dayOfYear)
{
    if (form == DateForm::Date)
        return " " + fmtInt((year % 100) * 1000 + dayOfYear, 5);
    std::string day = std::to_string(dayOfYear);
    day.insert(0, day.size() < 3 ? 3 - day.size() : 0, '0');
    return " " + fmtInt(year, 4) + " " + day;
}

bool isKeyColumn(const QString &name)
{
    static const QStringList keys = {QStringLiteral("RunNumber"), QStringLiteral("DATE"),
                                     QStringLiteral("CDAY"), QStringLiteral("DAS"),
                                     QStringLiteral("DAP")};
    return keys.contains(name, Qt::CaseInsensitive);
}

namespace
{

// Columns of a line, cut by the suite's one cutter; the part beyond the line's end is empty.
auto cols(std::string_view line, long from, long to)
{
    return platform::fixed::columns(line, static_cast<int>(from), static_cast<int>(to));
}

bool blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

QString text(std::string_view bytes)
{
    return platform::fromCp1252(platform::fixed::trimmedView(
        platform::fixed::trimmedView(bytes, " \r", platform::fixed::Ends::Right),
        platform::fixed::Spaces, platform::fixed::Ends::Left));
}

// The whole number a run head's field begins with; 0 when none.
int wholeNumber(std::string_view field)
{
    return static_cast<int>(std::clamp(platform::leadingNumber(field), -1e9, 1e9));
}

bool headIs(const std::string &line, Columns c, std::string_view word)
{
    const auto cut = cols(line, c.first, c.last);
    const std::string_view h = platform::fixed::trimmedView(
        platform::fixed::trimmedView(cut, " \r", platform::fixed::Ends::Right),
        platform::fixed::Spaces, platform::fixed::Ends::Left);
    if (h.size() != word.size())
        return false;
    for (size_t i = 0; i < h.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(h[i])) != word[i])
            return false;
    return true;
}

enum class HeaderKind { None, Date, Year };

HeaderKind headerKind(const std::string &line)
{
    if (line.empty() || line[0] != '@')
        return HeaderKind::None;
    // The first six columns without their blanks, a tab or a no-break space among them.
    std::string six;
    for (size_t i = 0; i < std::min<size_t>(line.size(), 6);) {
        if (const size_t b = platform::fixed::headingBlank(line, i)) {
            i += b;
            continue;
        }
        six += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
        ++i;
    }
    if (six == "@DATE")
        return HeaderKind::Date;
    if (six == "@YEAR")
        return HeaderKind::Year;
    return HeaderKind::None;
}

// The fields of a header: boundary columns b1 .. bm (1-based), field j from b[j] to b[j+1] - 1
// ending under the last character of its name, and the names, split at any blank. Under
// "@YEAR" the day-of-year name belongs to the date; under "@DATE" the first field takes one
// column before its name.
struct HeaderFields {
    std::vector<long> b;
    std::vector<std::string> names;
};

HeaderFields headerFields(const std::string &line, HeaderKind kind)
{
    const int from = kind == HeaderKind::Year ? 7 : 6;
    std::vector<platform::fixed::HeadingName> found =
        platform::fixed::headingNames(platform::fixed::columnsFrom(line, from));
    HeaderFields h;
    if (found.empty()) {
        h.b = {static_cast<long>(platform::rightTrimmed(line).size()) + 1};
        return h;
    }
    const long offset = from - 1;
    size_t first = 0;
    if (kind == HeaderKind::Year) {
        h.b.push_back(found[0].last + offset + 1); // the blank that ends the day-of-year name
        first = 1;
    } else {
        h.b.push_back(found[0].first + offset - 1);
    }
    for (size_t k = first; k < found.size(); ++k) {
        h.b.push_back(found[k].last + offset + 1);
        h.names.push_back(std::move(found[k].name));
    }
    if (h.names.empty()) { // "@YEAR DOY" and nothing after it: one empty field
        h.b.push_back(h.b.back());
        h.names.emplace_back();
    }
    return h;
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
void readBlockRows(const std::vector<std::string> &lines, const BlockPlan &plan, OutputBlock &block,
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
        if (d.empty() || d[0] == '@' || blank(cols(d, 1, 6)))
            continue;
        const int lineNumber = static_cast<int>(r + 1);
        const auto dateCut = cols(d, 1, b[0] - 1);
        const std::string_view dateField = platform::fixed::trimmedView(
            platform::fixed::trimmedView(dateCut, " \r", platform::fixed::Ends::Right),
            platform::fixed::Spaces, platform::fixed::Ends::Left);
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
            return cols(d, b[static_cast<size_t>(j)], b[static_cast<size_t>(j) + 1] - 1);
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
bool readAllBlockRows(const std::vector<std::string> &lines, const std::vector<BlockPlan> &plans,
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

ParsedOutput parseTimeSeries(const std::vector<std::string> &lines, const QString &fileName,
                             platform::NoticeSink &notices, platform::Feedback *feedback,
                             const ColumnNaming &naming)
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
        namespace rh = runhead;
        auto at = [&line](Columns c) { return text(cols(line, c.first, c.last)); };
        if (headIs(line, rh::word, "*RUN")) {
            currentRun = wholeNumber(cols(line, rh::runNumber.first, rh::runNumber.last));
            pending = RunInfo();
            pending.RunNumber = currentRun;
            pending.RunDescription = at(rh::runName);
            runOpen = true;
            continue;
        }
        if (runOpen && headIs(line, rh::word, "MOD")) {
            pending.CultivarID = at(rh::module);
            continue;
        }
        if (runOpen && headIs(line, rh::word, "EXP")) {
            pending.ExperimentID = at(rh::experiment);
            pending.CropID = at(rh::crop);
            pending.ExpDescription = at(rh::title);
            continue;
        }
        if (runOpen && headIs(line, rh::word, "TRE")) {
            pending.TRNO = wholeNumber(cols(line, rh::treatment.first, rh::treatment.last));
            pending.TreatmentDescription = at(rh::treatmentName);
            runs.push_back(pending);
            runOpen = false;
            continue;
        }
        const HeaderKind kind = headerKind(line);
        if (kind == HeaderKind::None)
            continue;

        // A block: its header, then data lines up to the next "*" line or header.
        HeaderFields fields = headerFields(line, kind);
        const std::vector<long> &b = fields.b;
        QStringList names;
        for (const std::string &name : fields.names)
            names << platform::fromCp1252(name);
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
            const QString name = naming ? naming(names[j]) : names[j];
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
        plan.b = std::move(fields.b);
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

} // namespace outputs
