// The sections the quick experiment takes through the experiment builder's reader: the
// identification line, the treatments and the cultivars (and the sections field_sections.cpp
// and management_sections.cpp map). That reader
// fills its own tables; a scratch database of them receives the read, and one mapping turns its
// rows into the quick experiment's tables, with the values the quick experiment gives where its
// tables differ (a level the builder leaves empty is 0, a blank title or name is "UNKNOWN").
#include "quick_experiment/core/reader/management_sections.h"
#include "quick_experiment/core/reader/read_support.h"

#include "common/experiment_tables/db/statement_cache.h"
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/expread/experiment_reader.h"
#include "platform/db/database.h"
#include "platform/notice.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace halvo::reader::detail
{
namespace
{

namespace er = exptables;

// The quick experiment takes its simulation controls from the default experiment, never from
// the file; the identification is kept for the mapping, which stores it in the quick
// experiment's own way.
class NoSimulationControls : public er::SimControlReaders
{
public:
    void readSimDefaults() override {}
    void expDetailsRead(const er::ExpIdentification &id) override { identification = id; }
    bool readBlock(exptables::SimBlock block, const std::string &line, int fileLine) override
    {
        if (found)
            found->push_back({block, line, fileLine});
        return true;
    }
    QVariant defaultValue(const QString &) const override { return {}; }

    std::optional<er::ExpIdentification> identification;
    std::vector<SimulationLine> *found = nullptr; // where the lines go, when kept
};

// The sections read through the builder's reader, by their markers.
bool isSharedSection(const std::string &key)
{
    return key == "*EXP.DET" || key == "*TREATME" || key == "*CULTIVA" || isFieldSection(key) ||
           isManagementSection(key);
}

// The identification line's values. A new experiment (the default experiment read by New) keeps
// its codes and is not told about the file's name; the name line always gives the name.
void mapIdentification(ReadContext &c, const er::ExpIdentification &id, bool nameWellFormed)
{
    writer::ReadIdentification &to = c.state.identification;
    if (!c.state.newFile) {
        if (!nameWellFormed)
            c.message(Message::Icon::None, QString::fromLatin1(text::kNameOfTheFile) +
                                               QLatin1Char(' ') + QDir::toNativeSeparators(c.path) +
                                               QLatin1Char(' ') +
                                               QString::fromLatin1(text::kHasWrongFormat));
        to.institute = id.INSTE;
        to.site = id.SITEE;
        to.number = id.EXPTNO;
        to.cropCode = id.CODE;
    }
    to.name = id.ENAME;
}

// Sections whose lines, comments included, the quick experiment passes over.
bool passedOverSection(const std::string &key)
{
    return key == "*SOIL AN" || key == "*CHEMICA" || key == "*TILLAGE";
}

// The file's lines (into out) with every line outside the wanted sections blanked: the builder's
// reader passes blank lines over, so it reads only these sections and names their real line
// numbers. With strayComments, the comments before the first section and after a section line no
// reader knows stay too (with that line, so they are not taken for the previous section's), as long
// as one wanted section is there to read.
void sectionLines(const std::vector<Line> &lines,
                  const std::function<bool(const std::string &)> &wanted, bool strayComments,
                  std::vector<std::string> &out)
{
    // Each text is assigned into the string already there, so a read reuses the room of the
    // read before.
    out.resize(lines.empty() ? 0 : static_cast<size_t>(lines.back().number));
    for (std::string &text : out)
        text.clear();
    bool inside = false;
    bool stray = strayComments;
    bool anyWanted = false;
    for (const Line &l : lines) {
        if (startsWith(l.text, "*")) {
            const std::string key = markerKey(l.text);
            inside = wanted(key);
            anyWanted = anyWanted || inside;
            stray = strayComments && !inside && !passedOverSection(key);
        }
        if (inside || (stray && (startsWith(l.text, "*") || isNoteLine(l.text))))
            out[static_cast<size_t>(l.number) - 1] = l.text;
    }
    if (!anyWanted)
        for (std::string &text : out)
            text.clear();
}

// The comments the builder's reader kept (each as CR LF and its text) added to the notes the
// quick experiment keeps, one line at a time: an empty comment before a section's first text
// is not kept. `dropFirstInitial` leaves out the first comment of the initial conditions, the
// water line the quick experiment reads itself.
void mapSectionNotes(writer::SectionNotes &to, const exptables::SectionComments &from,
                     bool dropFirstInitial)
{
    using CS = ef::CommentSection;
    using N = writer::SectionNotes;
    static const std::pair<CS, QString N::*> members[] = {
        {CS::General, &N::general},
        {CS::Treatments, &N::treatments},
        {CS::Cultivars, &N::cultivars},
        {CS::Fields, &N::fields},
        {CS::InitialConditions, &N::initialConditions},
        {CS::Planting, &N::planting},
        {CS::Irrigation, &N::irrigation},
        {CS::Fertilizers, &N::fertilizers},
        {CS::Residues, &N::residues},
        {CS::Environment, &N::environment},
        {CS::Harvest, &N::harvest},
        {CS::SimulationControls, &N::simulationControls},
    };
    for (const auto &[section, member] : members) {
        if (from[section].isEmpty())
            continue;
        QStringList comments = from[section].split(QStringLiteral("\r\n"));
        comments.removeFirst(); // before the first CR LF: nothing
        if (section == CS::InitialConditions && dropFirstInitial && !comments.isEmpty())
            comments.removeFirst();
        for (const QString &comment : comments)
            appendNote(to.*member, comment);
    }
}

QVariant levelOrZero(const QVariant &level)
{
    return level.isNull() ? QVariant(0) : level;
}

QVariant textOr(const QVariant &value, const QString &fallback, int width)
{
    const QString text = cutText(value.toString(), width);
    return text.isEmpty() ? QVariant(fallback) : QVariant(text);
}

void mapTreatments(ReadContext &c, const QSqlDatabase &scratch)
{
    static const char *const levels[] = {"LNCU",  "LNFLD", "LNIC",  "LNPLT", "LNIR",
                                         "LNFER", "LNENV", "LNHAR", "LNSIM"};
    eachRow(scratch, QStringLiteral("SELECT * FROM Treatments ORDER BY rowid"),
            [&](const ScratchRow &from) {
                auto &r = c.row(QStringLiteral("Treatments"));
                for (const char *n : {"TRTNO", "ROTNO", "ROTOPT", "CRPNO"})
                    r.set(n, from.value(n));
                r.set(QStringLiteral("TITLET"),
                      textOr(from.value(QStringLiteral("TITLET")), QStringLiteral("UNKNOWN"), 25));
                for (const char *n : levels)
                    r.set(n, levelOrZero(from.value(n)));
                // Soil analysis, residues, chemicals and tillage are not edited here: their
                // levels are 0.
                for (const char *n : {"LNSA", "LNRES", "LNCHE", "LNTIL"})
                    r.set(n, 0);
                c.store(r);
            });
}

void mapCultivars(ReadContext &c, const QSqlDatabase &scratch)
{
    eachRow(scratch, QStringLiteral("SELECT * FROM Cultivars ORDER BY rowid"),
            [&](const ScratchRow &from) {
                auto &r = c.row(QStringLiteral("Cultivars"));
                r.set(QStringLiteral("LNCU"), from.value(QStringLiteral("LNCU")));
                r.set(QStringLiteral("CODE"), from.value(QStringLiteral("CODE")));
                const QVariant varno = from.value(QStringLiteral("VARNO"));
                // A line that stops before the cultivar number gives the missing value.
                r.set(QStringLiteral("VARNO"),
                      varno.isNull() ? QVariant(QStringLiteral("-99")) : varno);
                r.set(QStringLiteral("CNAME"),
                      textOr(from.value(QStringLiteral("CNAME")), QStringLiteral("UNKNOWN"), 16));
                c.store(r);
            });
}

// The builder's tables, with the quick experiment's changes, in a database of this thread's
// own that lives as long as the thread: building them costs far more than a read, and a read
// leaves them empty (see readWithBuilder), so they are built once and reused.
class BuilderScratch
{
public:
    QSqlDatabase database()
    {
        if (!m_built) {
            if (platform::Status s =
                    m_connection.open(QStringLiteral(":memory:"),
                                      platform::db::Connection::Mode::CreateIfMissing, true);
                !s)
                throw er::ReadFailure{s.message};
            if (platform::Status s = platform::db::createSchema(
                    m_connection.database(), withManagementTables(exptables::tempDatabaseSchema()));
                !s) {
                m_connection.close();
                throw er::ReadFailure{s.message};
            }
            try {
                prepareFieldScratch(m_connection.database());
            } catch (const er::ReadFailure &) {
                m_connection.close();
                throw;
            }
            m_built = true;
        }
        return m_connection.database();
    }
    exptables::StatementCache *statements() { return m_statements.get(); }

private:
    platform::db::Connection m_connection;
    bool m_built = false;
    // The reader's inserts and look-ups, prepared once for the connection: every read runs the
    // same statements again. Declared after the connection, so they are let go before it closes.
    std::unique_ptr<exptables::StatementCache> m_statements =
        std::make_unique<exptables::StatementCache>();
};

BuilderScratch &builderScratch()
{
    // A connection belongs to the thread that opened it.
    thread_local BuilderScratch scratch;
    return scratch;
}

} // namespace

void readWithBuilder(ReadContext &c, const std::vector<Line> &lines,
                     const std::function<bool(const std::string &)> &wanted,
                     const std::function<void(const BuilderRead &)> &map,
                     er::SimControlReaders *simulation, bool strayComments,
                     std::vector<SimulationLine> *simulationFound,
                     const QStringList &levelsNotGivenTold)
{
    KeptRoom<std::vector<std::string>, struct BuilderLines> room;
    std::vector<std::string> &lineTexts = *room;
    sectionLines(lines, wanted, strayComments, lineTexts);
    if (std::all_of(lineTexts.begin(), lineTexts.end(),
                    [](const std::string &l) { return l.empty(); }))
        return;
    BuilderScratch &kept = builderScratch();
    const QSqlDatabase scratch = kept.database();
    // Everything the read stores is rolled back when it has been mapped (or has failed), so the
    // next read finds every table empty again.
    platform::db::Transaction emptiedAfterwards(scratch);
    if (!emptiedAfterwards.isActive())
        throw er::ReadFailure{emptiedAfterwards.error()};

    platform::CollectingSink notices;
    er::ReadState readState;
    // Each file brings its own people, address and site lines: none unless it gives them.
    readState.general = {QString(), QString(), QString()};
    NoSimulationControls sim;
    sim.found = simulationFound;
    er::ExperimentReader reader(scratch, readState, notices,
                                simulation ? *simulation
                                           : static_cast<er::SimControlReaders &>(sim));
    er::ReadOptions options;
    options.wholeLevelsOnly = true;
    options.nameAsTyped = true;
    options.givenValuesKept = true;
    options.generalLinesAsTyped = true;
    setManagementOptions(options);
    // A simulation-control section read only for its comments passes its blocks to no reader.
    options.simBlocksByHeader = simulation != nullptr || strayComments;
    options.commentAfterMark = true;
    options.strayCommentsToGeneral = strayComments;
    options.levelsNotGivenTold = levelsNotGivenTold;
    reader.setOptions(options);
    reader.setStatements(kept.statements());
    if (platform::Status s = reader.readLines(lineTexts, c.path); !s) {
        c.lineNumber = s.line;
        throw er::ReadFailure{s.message};
    }
    map(BuilderRead{scratch, readState, notices.notices, sim.identification});
}

void readSharedSections(ReadContext &c, const std::vector<Line> &lines, bool waterLineFirst,
                        std::vector<SimulationLine> *simulation)
{
    const auto shared = [](const std::string &key) {
        return isSharedSection(key) || key == "*SIMULAT";
    };
    readWithBuilder(
        c, lines, shared,
        [&](const BuilderRead &read) {
            // The one notice of the identification line is the file name's wrong form; what the
            // builder's reader reports of any other line is a line the quick experiment drops.
            const auto identificationLine =
                std::find_if(lines.begin(), lines.end(),
                             [](const Line &l) { return markerKey(l.text) == "*EXP.DET"; });
            const int idLine = identificationLine == lines.end() ? 0 : identificationLine->number;
            bool nameWellFormed = true;
            for (const platform::Notice &n : read.notices) {
                if (n.where.line == 0) {
                    // Levels the treatments name that the file does not give: said at the line
                    // where the file ends, after which a file cut short has lost the rest.
                    c.report.droppedLines << QDir::toNativeSeparators(c.path) +
                                                 QStringLiteral(", line ") +
                                                 QString::number(lines.back().number) +
                                                 QStringLiteral(" (the last): ") +
                                                 n.text.section(QLatin1Char('\n'), 1);
                    continue;
                }
                if (n.where.line == idLine) {
                    nameWellFormed = false;
                    continue;
                }
                dropNotice(c, n);
            }
            if (read.identification) {
                mapIdentification(c, *read.identification, nameWellFormed);
                storeExpDetails(c);
            }
            mapTreatments(c, read.scratch);
            mapCultivars(c, read.scratch);
            mapFieldSections(c, read.scratch, read.state,
                             std::any_of(lines.begin(), lines.end(), [](const Line &l) {
                                 return markerKey(l.text) == "*GENERAL";
                             }));
            mapManagementSections(c, read.scratch);
            mapSectionNotes(c.state.notes, read.state.comments, waterLineFirst);
        },
        nullptr, true, simulation,
        // The factors the quick experiment keeps; a file cut short loses their levels unseen.
        {QStringLiteral("LNCU"), QStringLiteral("LNFLD"), QStringLiteral("LNIC"),
         QStringLiteral("LNPLT"), QStringLiteral("LNIR"), QStringLiteral("LNFER"),
         QStringLiteral("LNENV"), QStringLiteral("LNHAR")});
}

exptables::SectionComments defaultNotes(const exptables::ReadState &read)
{
    using CS = ef::CommentSection;
    exptables::SectionComments kept;
    // Of the default experiment the quick experiment keeps these sections' comments only.
    for (const CS section : {CS::InitialConditions, CS::Irrigation, CS::Fertilizers})
        kept[section] = read.comments[section];
    return kept;
}

void addDefaultNotes(writer::SectionNotes &notes, const exptables::SectionComments &kept)
{
    mapSectionNotes(notes, kept, false);
}

void dropNotice(ReadContext &c, const platform::Notice &n)
{
    c.report.droppedLines << QDir::toNativeSeparators(c.path) + QStringLiteral(", line ") +
                                 QString::number(n.where.line) + QStringLiteral(": ") + n.text;
}

} // namespace halvo::reader::detail
