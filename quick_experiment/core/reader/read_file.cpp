// Reading an experiment file and the default experiment: the builder's reader takes every
// section, rows and comments; what is the quick experiment's own stays here: the water line of
// the initial conditions, the coordinates a fields section lacks, and what it reports it will
// not write back.
#include "platform/fixed_format.h"
#include "quick_experiment/core/reader/management_sections.h"
#include "quick_experiment/core/reader/read_support.h"

#include "common/experiment_tables/expread/table_rows.h"
#include "formats/experiment/field_rules.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/text_io.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace halvo::reader::detail
{
namespace
{

namespace er = expfile;

// The water and nitrogen of the quick experiment's water line ("!Water = ..."): the line's own
// values for a file of the work folder, the usual 100 and 25 for any other.
void takeWaterLine(writer::QuickState &state, const std::string &line)
{
    if (inWorkFolder(state)) {
        state.water = er::fieldNumber(platform::fixed::columns(line, 9, 12));
        state.nitrogen = er::fieldNumber(platform::fixed::columns(line, 27, 31));
    } else {
        state.water = 100;
        state.nitrogen = 25;
    }
    state.waterText = QString::number(state.water);
    state.nitrogenText = QString::number(state.nitrogen);
}

// The experiment builder writes a section's comment lines after its data lines, so a quick
// experiment it saved has its water line among the initial conditions' comments. That line
// still gives the water and nitrogen, and leaves the comments (Save writes it once, first).
void takeMovedWaterLine(writer::QuickState &state, QString &comments)
{
    QStringList lines = comments.split(QStringLiteral("\r\n"));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (!lines[k].trimmed().startsWith(QLatin1String("Water ="), Qt::CaseInsensitive))
            continue;
        takeWaterLine(state, '!' + platform::toCp1252(lines[k]).toStdString());
        lines.removeAt(k);
        comments = lines.join(QStringLiteral("\r\n"));
        return;
    }
}

// The first line after the first initial-conditions section line, when that section has one.
const Line *initialConditionsFirstLine(const std::vector<Line> &lines, bool &hasSection)
{
    hasSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (markerKey(lines[i].text) != "*INITIAL")
            continue;
        hasSection = true;
        return i + 1 < lines.size() ? &lines[i + 1] : nullptr;
    }
    return nullptr;
}

// Whether the fields section stops before its second header, the one of the coordinate lines.
bool lacksCoordinateBlock(const std::vector<Line> &lines)
{
    bool lacking = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (markerKey(lines[i].text) != "*FIELDS")
            continue;
        lacking = true;
        size_t k = i + 1;
        if (k < lines.size() && startsWith(lines[k].text, "@"))
            ++k;
        for (; k < lines.size() && !startsWith(lines[k].text, "*"); ++k) {
            if (startsWith(lines[k].text, "@"))
                lacking = false;
        }
    }
    return lacking;
}

// The file line numbers of the sections `wanted` picks.
std::function<bool(int)> linesOfSections(const std::vector<Line> &lines,
                                         const std::function<bool(const std::string &)> &wanted)
{
    std::set<int> numbers;
    bool inside = false;
    for (const Line &l : lines) {
        if (startsWith(l.text, "*"))
            inside = wanted(markerKey(l.text));
        if (inside)
            numbers.insert(l.number);
    }
    return [numbers = std::move(numbers)](int line) { return numbers.count(line) > 0; };
}

// A read of the default experiment kept for the next read of the same lines: the program reads
// the unchanged default experiment at every Open, New and Save. What such a read does depends
// only on the file's path and lines, the planting date a file gave (the simulation's start),
// and whether the database takes its rows; so it is kept as what it set and stored, and done
// again from that.
struct DefaultReadKey {
    QString path, plantingDate;
    QByteArray bytes; // a few kilobytes: compared outright, which costs less than a digest
    bool operator==(const DefaultReadKey &) const = default;
};
struct DefaultRead {
    DefaultReadKey key;
    writer::DefaultRecords records;   // the template values the read set
    exptables::SectionComments notes; // the comments it added to the notes
    ReadReport report;                // what it reported
    std::vector<StoredRow> rows;      // the rows it stored, in order
};

// The reads used last first; a few at most (the program folder's default file with and without
// a file's planting date, in tests a few more).
using DefaultReads = std::vector<DefaultRead>;
constexpr size_t kKeptDefaultReads = 4;

DefaultReads &defaultReads()
{
    // The rows are stored through this thread's prepared statements; each thread keeps its own.
    thread_local DefaultReads reads;
    return reads;
}

void addRecord(QVariantMap &to, const QVariantMap &from)
{
    // An empty record (each at Open) shares the kept one instead of copying it; one that still
    // shares it (at Save) has its values already; one whose names the kept one all gives (at
    // Save, from the read without the file's planting date) ends as the kept one, so shares it.
    if (to.isSharedWith(from))
        return;
    if (std::all_of(to.keyBegin(), to.keyEnd(),
                    [&from](const QString &name) { return from.contains(name); })) {
        to = from;
        return;
    }
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        to.insert(it.key(), it.value());
}

void addRecords(writer::DefaultRecords &to, const writer::DefaultRecords &from)
{
    addRecord(to.field, from.field);
    addRecord(to.planting, from.planting);
    addRecord(to.irrigation, from.irrigation);
    addRecord(to.irrigApplication, from.irrigApplication);
    addRecord(to.fertilizer, from.fertilizer);
    addRecord(to.environMod, from.environMod);
    addRecord(to.harvest, from.harvest);
}

void addReport(ReadReport &to, const ReadReport &from)
{
    to.messages.insert(to.messages.end(), from.messages.begin(), from.messages.end());
    to.droppedLines << from.droppedLines;
    for (const QString &what : from.droppedContent)
        to.addContent(what);
}

// The kept read done again: its rows stored, its records, notes and report added. False, with
// nothing changed, when the database refuses a row (the file is then read afresh).
bool replay(const QSqlDatabase &db, writer::QuickState &state, ReadReport &report,
            const DefaultRead &read)
{
    {
        platform::db::Transaction tx(db);
        if (!tx.isActive())
            return false;
        ReadReport unused;
        ReadContext c(db, state, unused, QString());
        try {
            for (const StoredRow &row : read.rows) {
                TableInsert &insert = c.insertInto(row.table);
                insert.setValues(row.values);
                if (insert.store() != TableInsert::Result::Stored)
                    return false;
            }
        } catch (const exptables::ReadFailure &) {
            return false;
        }
        if (!tx.commit())
            return false;
    }
    addRecords(state.defaults, read.records);
    addDefaultNotes(state.notes, read.notes);
    addReport(report, read.report);
    return true;
}

} // namespace

namespace
{

platform::Status readFileWith(const QSqlDatabase &db, writer::QuickState &state,
                              const QString &path, ReadReport &report,
                              std::vector<SimulationLine> *simulation)
{
    KeptRoom<std::vector<Line>, struct FileLines> room;
    std::vector<Line> &lines = *room;
    ReadContext c(db, state, report, path);
    const auto failure = [&](const QString &cause, int line) {
        return platform::Status::failure(QString::fromLatin1(text::kCannotOpen) +
                                             QDir::toNativeSeparators(path) + QStringLiteral(" .") +
                                             cause,
                                         QDir::toNativeSeparators(path), line);
    };
    if (platform::Status s = loadLines(path, lines); !s)
        return failure(s.message, s.line);

    // Each file brings its own general lines and planting date.
    state.generalPeople.clear();
    state.generalAddress.clear();
    state.generalSite.clear();
    state.filePlantingDate.clear();
    // ... and its own water and nitrogen: none unless its initial conditions give them, never
    // the previous experiment's.
    if (!state.newFile) {
        state.water = 0;
        state.nitrogen = 0;
        state.waterText.clear();
        state.nitrogenText.clear();
    }
    bool initialSection = false;
    const Line *first = initialConditionsFirstLine(lines, initialSection);
    const bool waterLineFirst =
        first &&
        startsWith(platform::fixed::trimmed(first->text, platform::fixed::Spaces), "!Water");
    try {
        // Every section's rows and comments; the water line, when the initial conditions begin
        // with it, is no comment of theirs.
        readSharedSections(c, lines, waterLineFirst, simulation);
    } catch (const exptables::ReadFailure &f) {
        return failure(f.description, c.lineNumber);
    }
    if (initialSection) {
        if (waterLineFirst) {
            takeWaterLine(state, first->text);
        } else if (state.newFile) {
            state.water = 100;
            state.nitrogen = 25;
            state.waterText = QStringLiteral("100");
            state.nitrogenText = QStringLiteral("25");
        } else {
            // No water line: the file's own layers stand. The boxes stay blank (never the
            // previous experiment's values) until the user types both.
            state.water = 0;
            state.nitrogen = 0;
            state.waterText.clear();
            state.nitrogenText.clear();
            takeMovedWaterLine(state, state.notes.initialConditions);
        }
    }
    for (const Line &l : lines) {
        const std::string key = markerKey(l.text);
        if (key == "*SOIL AN")
            c.report.addContent(QStringLiteral("soil analysis"));
        else if (key == "*CHEMICA")
            c.report.addContent(QStringLiteral("chemicals"));
        else if (key == "*TILLAGE")
            c.report.addContent(QStringLiteral("tillage"));
    }
    if (lacksCoordinateBlock(lines))
        AddMissingFieldData(db, state);
    return {};
}

} // namespace

platform::Status readFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                          ReadReport &report, std::vector<SimulationLine> &simulation)
{
    simulation.clear();
    return readFileWith(db, state, path, report, &simulation);
}

platform::Status readSimulationLevel(const QSqlDatabase &db, writer::QuickState &state,
                                     const QString &path,
                                     const std::vector<SimulationLine> &simulation, int fileLevel,
                                     ReadReport &report)
{
    ReadContext c(db, state, report, path);
    try {
        const std::vector<SimulationLine> found = simulationLevel(simulation, fileLevel);
        // A block's rows of level 1 are replaced by the first of its lines that reads: a block
        // whose lines the file gives but cannot be read keeps the defaults' row, so the level
        // stays whole and is written back as it was read.
        static const std::map<exptables::SimBlock, QString> emptyLevelOne = [] {
            std::map<exptables::SimBlock, QString> each;
            for (const exptables::SimBlock block : exptables::kSimBlocks)
                each.emplace(block, QStringLiteral("DELETE FROM ") +
                                        platform::db::quoteIdentifier(
                                            exptables::simBlockColumns(block).table) +
                                        QStringLiteral(" WHERE LNSIM = 1"));
            return each;
        }();
        std::set<exptables::SimBlock> replaced;
        for (const SimulationLine &f : found) {
            c.lineNumber = f.fileLine;
            const bool first = replaced.count(f.block) == 0;
            if (mapSimulationLine(c, f.line, f.block, first ? &emptyLevelOne.at(f.block) : nullptr))
                replaced.insert(f.block);
        }
    } catch (const exptables::ReadFailure &f) {
        return platform::Status::failure(f.description, QDir::toNativeSeparators(path),
                                         c.lineNumber);
    }
    return {};
}

} // namespace halvo::reader::detail

namespace halvo::reader
{

using namespace detail;

platform::Status ReadFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                          ReadReport &report)
{
    return readFileWith(db, state, path, report, nullptr);
}

platform::Status ReadFileSimulationLevel(const QSqlDatabase &db, writer::QuickState &state,
                                         const QString &path, int fileLevel, ReadReport &report)
{
    std::vector<Line> lines;
    if (platform::Status s = loadLines(path, lines); !s)
        return s;
    std::vector<SimulationLine> simulation;
    ReadContext c(db, state, report, path);
    try {
        simulation = simulationLines(c, lines, 0);
    } catch (const exptables::ReadFailure &f) {
        return platform::Status::failure(f.description, QDir::toNativeSeparators(path),
                                         c.lineNumber);
    }
    return readSimulationLevel(db, state, path, simulation, fileLevel, report);
}

platform::Status ReadDefFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                             ReadReport &report)
{
    QByteArray bytes;
    if (platform::Status s = platform::readFileBytes(path, bytes); !s)
        return platform::Status::failure(QString::fromLatin1(text::kCannotOpen) +
                                             QDir::toNativeSeparators(path) + QStringLiteral(" .") +
                                             s.message,
                                         QDir::toNativeSeparators(path), s.line);
    // The file's bytes stand for its lines: a file read again unchanged is not split into lines.
    DefaultReadKey key{path, state.filePlantingDate, bytes};
    DefaultReads &kept = defaultReads();
    const auto known = std::find_if(kept.begin(), kept.end(),
                                    [&key](const DefaultRead &r) { return r.key == key; });
    if (known != kept.end() && replay(db, state, report, *known)) {
        std::rotate(kept.begin(), known, known + 1);
        return {};
    }
    KeptRoom<std::vector<Line>, struct FileLines> room;
    std::vector<Line> &lines = *room;
    linesOf(bytes, lines);

    // The read starts from empty template records and an empty report, so what it sets and
    // reports is all there is to keep; both are then added to the caller's.
    DefaultRead read;
    read.key = std::move(key);
    writer::DefaultRecords before = std::move(state.defaults);
    state.defaults = {};
    ReadContext c(db, state, read.report, path);
    c.storedRows = &read.rows;
    platform::Status result;
    try {
        // One read of the default experiment: its field and planting templates, the comments of
        // three sections, the management sections' default records, and the simulation-control
        // and automatic-management rows, which only the default experiment gives.
        const auto alsoWanted = [](const std::string &key) {
            return isFieldTemplateSection(key) || key == "*INITIAL";
        };
        const std::function<bool(int)> inFieldTemplates =
            linesOfSections(lines, isFieldTemplateSection);
        readTemplateSections(c, lines, alsoWanted, [&](const BuilderRead &builder) {
            mapFieldTemplates(c, builder, inFieldTemplates);
            read.notes = defaultNotes(builder.state);
            addDefaultNotes(c.state.notes, read.notes);
        });
    } catch (const exptables::ReadFailure &f) {
        result = platform::Status::failure(QString::fromLatin1(text::kCannotOpen) +
                                               QDir::toNativeSeparators(path) +
                                               QStringLiteral(" .") + f.description,
                                           QDir::toNativeSeparators(path), c.lineNumber);
    }
    read.records = std::move(state.defaults);
    state.defaults = std::move(before);
    addRecords(state.defaults, read.records);
    addReport(report, read.report);
    // A row the database refused might be stored into other tables: such a read is not kept.
    if (result && c.refusals == 0) {
        if (known != kept.end())
            kept.erase(known);
        if (kept.size() >= kKeptDefaultReads)
            kept.pop_back();
        kept.insert(kept.begin(), std::move(read));
    }
    return result;
}

} // namespace halvo::reader
