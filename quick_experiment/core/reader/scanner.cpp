// The walks over an experiment file and over the default experiment: each section's lines are
// handed, one at a time, to its reader; comment runs go to their section's notes. A walk ends at
// the next section line and never hands one to a reader.
#include "quick_experiment/core/reader/management_sections.h"
#include "quick_experiment/core/reader/read_support.h"

#include "experiment_builder/core/expfile/notes.h"
#include "experiment_builder/core/expread/field_rules.h"
#include "experiment_builder/core/expread/table_rows.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"

#include <QDir>
#include <algorithm>
#include <cstring>
#include <functional>

namespace halvo::reader::detail
{
namespace
{

namespace er = ostrel::expread;

// The water and nitrogen of the quick experiment's water line ("!Water = ..."): the line's own
// values for a file of the work folder, the usual 100 and 25 for any other.
void takeWaterLine(writer::QuickState &state, const std::string &line)
{
    if (inWorkFolder(state)) {
        state.water = er::fieldNumber(er::columnField(line, 9, 4));
        state.nitrogen = er::fieldNumber(er::columnField(line, 27, 5));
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

class Walker
{
public:
    Walker(ReadContext &c, std::vector<Line> &lines) : m_c(c), m_lines(lines) {}

    size_t size() const { return m_lines.size(); }
    const std::string &at(size_t i) const { return m_lines[i].text; }
    bool isSection(size_t i) const { return i < size() && startsWith(at(i), "*"); }
    void enter(size_t i) { m_c.lineNumber = m_lines[i].number; }

    // The comment run that starts at i, into notes (passed over when notes is null); the index
    // after it.
    size_t collect(size_t i, QString *notes)
    {
        while (i < size() && isNoteLine(at(i))) {
            if (notes)
                appendNote(*notes, noteText(at(i)));
            ++i;
        }
        return i;
    }

    // Hands every line from `start` to `read` until a section line, or a line beginning with
    // one of `ends`. With notes, comment runs go there; without, the reader gets them.
    size_t walk(size_t start, const char *ends, QString *notes,
                const std::function<void(std::string_view)> &read)
    {
        size_t i = start;
        while (i < size()) {
            const std::string &t = at(i);
            if (t[0] == '*' || (ends && std::strchr(ends, t[0])))
                break;
            if (notes && isNoteLine(t)) {
                i = collect(i, notes);
                continue;
            }
            enter(i);
            read(t);
            ++i;
        }
        return i;
    }

    // Passes over a section's lines up to the next section line; its comment lines go to notes.
    size_t skipSection(size_t start, QString *notes)
    {
        return walk(start, nullptr, notes, [](std::string_view) {});
    }

private:
    ReadContext &m_c;
    std::vector<Line> &m_lines;
};

} // namespace
} // namespace halvo::reader::detail

namespace halvo::reader
{

using namespace detail;

platform::Status ReadFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                          ReadReport &report)
{
    std::vector<Line> lines;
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
    writer::SectionNotes &notes = state.notes;
    Walker w(c, lines);
    bool fieldMissing = false;
    try {
        readSharedSections(c, lines);
        size_t i = 0;
        while (i < w.size()) {
            const std::string key = markerKey(w.at(i));
            w.enter(i);
            if (key == "*EXP.DET") {
                // The identification and its row came with readSharedSections.
                i = w.collect(i + 1, &notes.general);
            } else if (key == "*GENERAL") {
                // The texts and rows come from readSharedSections; the comments are the quick
                // experiment's.
                std::string header;
                ++i;
                while (i < w.size() && !w.isSection(i)) {
                    const std::string &t = w.at(i);
                    if (startsWith(t, "@"))
                        header = markerKey(t);
                    // Under @NOTES a line that only looks like a comment was shielded by a blank.
                    const bool notesLine =
                        header == "@NOTES" && (ostrel::expfile::isShieldedNotesLine(t) ||
                                               ostrel::expfile::isShieldedShortNotesLine(t));
                    if (isNoteLine(t) && !notesLine)
                        i = w.collect(i, &notes.general);
                    else
                        ++i;
                }
            } else if (key == "@SITE" || key == "@ PAREA") {
                i = w.walk(i + 1, "@", &notes.general, [](std::string_view) {});
            } else if (key == "*TREATME") {
                // The rows come from readSharedSections; the notes are the quick experiment's.
                i = w.skipSection(i + 1, &notes.treatments);
            } else if (key == "*CULTIVA") {
                i = w.skipSection(i + 1, &notes.cultivars);
            } else if (key == "*SOIL AN") {
                c.report.addContent(QStringLiteral("soil analysis"));
                i = w.skipSection(i + 1, nullptr);
            } else if (key == "*CHEMICA") {
                c.report.addContent(QStringLiteral("chemicals"));
                i = w.skipSection(i + 1, nullptr);
            } else if (key == "*TILLAGE") {
                c.report.addContent(QStringLiteral("tillage"));
                i = w.skipSection(i + 1, nullptr);
            } else if (key == "*FIELDS") {
                // The rows come from readSharedSections; the notes, and whether the coordinate
                // block is missing, are the quick experiment's.
                fieldMissing = true;
                ++i;
                if (i < w.size() && startsWith(w.at(i), "@"))
                    ++i;
                while (i < w.size() && !w.isSection(i)) {
                    if (startsWith(w.at(i), "@"))
                        fieldMissing = false;
                    else if (isNoteLine(w.at(i)))
                        appendNote(notes.fields, noteText(w.at(i)));
                    ++i;
                }
            } else if (key == "*INITIAL") {
                ++i;
                const bool waterLineFirst =
                    i < w.size() && startsWith(er::trimmedText(w.at(i)), "!Water");
                if (waterLineFirst) {
                    takeWaterLine(state, w.at(i));
                    ++i;
                } else if (state.newFile) {
                    state.water = 100;
                    state.nitrogen = 25;
                    state.waterText = QStringLiteral("100");
                    state.nitrogenText = QStringLiteral("25");
                } else {
                    // No water line: the file's own layers stand. The boxes stay blank (never
                    // the previous experiment's values) until the user types both.
                    state.water = 0;
                    state.nitrogen = 0;
                    state.waterText.clear();
                    state.nitrogenText.clear();
                }
                // The rows come from readSharedSections; the notes are the quick experiment's.
                i = w.skipSection(i, &notes.initialConditions);
                if (!waterLineFirst && !state.newFile)
                    takeMovedWaterLine(state, notes.initialConditions);
            } else if (key == "*PLANTIN") {
                i = w.skipSection(i + 1, &notes.planting);
            } else if (key == "*IRRIGAT") {
                // The rows come from readSharedSections, like those of the sections below.
                i = w.skipSection(i + 1, &notes.irrigation);
            } else if (key == "*FERTILI") {
                i = w.skipSection(i + 1, &notes.fertilizers);
            } else if (key == "*RESIDUE") {
                i = w.skipSection(i + 1, &notes.residues);
            } else if (key == "*ENVIRON") {
                i = w.skipSection(i + 1, &notes.environment);
            } else if (key == "*HARVEST") {
                i = w.skipSection(i + 1, &notes.harvest);
            } else if (key == "*SIMULAT" || key == "@N GENER") {
                // The simulation controls come from the default experiment.
                i = w.skipSection(i + 1, &notes.simulationControls);
            } else if (isNoteLine(w.at(i))) {
                i = w.collect(i, &notes.general);
            } else {
                ++i;
            }
        }
    } catch (const er::ReadFailure &f) {
        return failure(f.description, c.lineNumber);
    }
    if (fieldMissing)
        AddMissingFieldData(db, state);
    return {};
}

platform::Status ReadFileSimulationLevel(const QSqlDatabase &db, writer::QuickState &state,
                                         const QString &path, int fileLevel, ReadReport &report)
{
    std::vector<Line> lines;
    if (platform::Status s = loadLines(path, lines); !s)
        return s;
    ReadContext c(db, state, report, path);
    try {
        const std::vector<SimulationLine> found = simulationLines(c, lines, fileLevel);
        // Only the blocks the file gives replace the defaults' rows.
        for (const ostrel::simctl::SimBlock block : ostrel::simctl::kSimBlocks) {
            if (std::none_of(found.begin(), found.end(),
                             [block](const SimulationLine &f) { return f.block == block; }))
                continue;
            if (platform::Status s =
                    platform::db::exec(db, QStringLiteral("DELETE FROM ") +
                                               platform::db::quoteIdentifier(
                                                   ostrel::simctl::simBlockColumns(block).table) +
                                               QStringLiteral(" WHERE LNSIM = 1"));
                !s)
                return s;
        }
        for (const SimulationLine &f : found) {
            c.lineNumber = f.fileLine;
            mapSimulationLine(c, f.line, f.block);
        }
    } catch (const er::ReadFailure &f) {
        return platform::Status::failure(f.description, QDir::toNativeSeparators(path),
                                         c.lineNumber);
    }
    return {};
}

platform::Status ReadDefFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                             ReadReport &report)
{
    std::vector<Line> lines;
    ReadContext c(db, state, report, path);
    if (platform::Status s = loadLines(path, lines); !s)
        return platform::Status::failure(QString::fromLatin1(text::kCannotOpen) +
                                             QDir::toNativeSeparators(path) + QStringLiteral(" .") +
                                             s.message,
                                         QDir::toNativeSeparators(path), s.line);
    writer::SectionNotes &notes = state.notes;
    Walker w(c, lines);
    try {
        readFieldTemplates(c, lines);
        size_t i = 0;
        while (i < w.size()) {
            const std::string key = markerKey(w.at(i));
            if (key == "*INITIAL") {
                i = w.skipSection(i + 1, &notes.initialConditions);
            } else if (key == "*IRRIGAT") {
                i = w.skipSection(i + 1, &notes.irrigation);
            } else if (key == "*FERTILI") {
                i = w.skipSection(i + 1, &notes.fertilizers);
            } else {
                ++i;
            }
        }
        // The management sections' default records, and the simulation-control and
        // automatic-management rows, which only the default experiment gives.
        readTemplateSections(c, lines);
    } catch (const er::ReadFailure &f) {
        return platform::Status::failure(QString::fromLatin1(text::kCannotOpen) +
                                             QDir::toNativeSeparators(path) + QStringLiteral(" .") +
                                             f.description,
                                         QDir::toNativeSeparators(path), c.lineNumber);
    }
    return {};
}

} // namespace halvo::reader
