// The sections the quick experiment takes through the experiment builder's reader: the
// identification line, the treatments and the cultivars (and the sections field_sections.cpp
// and management_sections.cpp map). That reader
// fills its own tables; a scratch database of them receives the read, and one mapping turns its
// rows into the quick experiment's tables, with the values the quick experiment gives where its
// tables differ (a level the builder leaves empty is 0, a blank title or name is "UNKNOWN").
#include "quick_experiment/core/reader/management_sections.h"
#include "quick_experiment/core/reader/read_support.h"

#include "experiment_builder/core/db/temp_database.h"
#include "experiment_builder/core/expread/experiment_reader.h"
#include "platform/db/database.h"
#include "platform/notice.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <optional>

namespace halvo::reader::detail
{
namespace
{

namespace er = ostrel::expread;

// The quick experiment takes its simulation controls from the default experiment, never from
// the file; the identification is kept for the mapping, which stores it in the quick
// experiment's own way.
class NoSimulationControls : public er::SimControlReaders
{
public:
    void readSimDefaults() override {}
    void expDetailsRead(const er::ExpIdentification &id) override { identification = id; }
    bool readBlock(ostrel::simctl::SimBlock, const std::string &, int) override { return true; }
    QVariant defaultValue(const QString &) const override { return {}; }

    std::optional<er::ExpIdentification> identification;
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

// The file's lines with every line outside the wanted sections blanked: the builder's reader
// passes blank lines over, so it reads only these sections and names their real line numbers.
std::vector<std::string> sectionLines(const std::vector<Line> &lines,
                                      const std::function<bool(const std::string &)> &wanted)
{
    std::vector<std::string> out(lines.empty() ? 0 : static_cast<size_t>(lines.back().number));
    bool inside = false;
    for (const Line &l : lines) {
        if (startsWith(l.text, "*"))
            inside = wanted(markerKey(l.text));
        if (inside)
            out[static_cast<size_t>(l.number) - 1] = l.text;
    }
    return out;
}

QVariant levelOrZero(const QVariant &level)
{
    return level.isNull() ? QVariant(0) : level;
}

QVariant textOr(const QVariant &value, const QString &fallback, int width)
{
    const QString text = value.toString().left(width).trimmed();
    return text.isEmpty() ? QVariant(fallback) : QVariant(text);
}

void mapTreatments(ReadContext &c, const QSqlDatabase &scratch)
{
    static const char *const levels[] = {"LNCU",  "LNFLD", "LNIC",  "LNPLT", "LNIR",
                                         "LNFER", "LNENV", "LNHAR", "LNSIM"};
    eachRow(scratch, QStringLiteral("SELECT * FROM Treatments ORDER BY rowid"),
            [&](const QSqlRecord &from) {
                auto &r = c.row(QStringLiteral("Treatments"));
                for (const char *n : {"TRTNO", "ROTNO", "ROTOPT", "CRPNO"})
                    r.set(QString::fromLatin1(n), from.value(QString::fromLatin1(n)));
                r.set(QStringLiteral("TITLET"),
                      textOr(from.value(QStringLiteral("TITLET")), QStringLiteral("UNKNOWN"), 25));
                for (const char *n : levels)
                    r.set(QString::fromLatin1(n), levelOrZero(from.value(QString::fromLatin1(n))));
                // Soil analysis, residues, chemicals and tillage are not edited here: their
                // levels are 0.
                for (const char *n : {"LNSA", "LNRES", "LNCHE", "LNTIL"})
                    r.set(QString::fromLatin1(n), 0);
                c.store(r);
            });
}

void mapCultivars(ReadContext &c, const QSqlDatabase &scratch)
{
    eachRow(scratch, QStringLiteral("SELECT * FROM Cultivars ORDER BY rowid"),
            [&](const QSqlRecord &from) {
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

} // namespace

void eachRow(const QSqlDatabase &scratch, const QString &sql,
             const std::function<void(const QSqlRecord &)> &map)
{
    QSqlQuery q(scratch);
    if (!q.exec(sql))
        throw er::ReadFailure{q.lastError().text()};
    while (q.next())
        map(q.record());
}

void readWithBuilder(ReadContext &c, const std::vector<Line> &lines,
                     const std::function<bool(const std::string &)> &wanted,
                     const std::function<void(const BuilderRead &)> &map,
                     er::SimControlReaders *simulation)
{
    const std::vector<std::string> kept = sectionLines(lines, wanted);
    if (std::all_of(kept.begin(), kept.end(), [](const std::string &l) { return l.empty(); }))
        return;
    platform::db::Connection scratch;
    if (platform::Status s = scratch.open(QStringLiteral(":memory:"),
                                          platform::db::Connection::Mode::CreateIfMissing, true);
        !s)
        throw er::ReadFailure{s.message};
    if (platform::Status s = platform::db::createSchema(
            scratch.database(), withManagementTables(ostrel::db::tempDatabaseSchema()));
        !s)
        throw er::ReadFailure{s.message};
    prepareFieldScratch(scratch.database());

    platform::CollectingSink notices;
    er::ReadState readState;
    // Each file brings its own people, address and site lines: none unless it gives them.
    readState.general = {QString(), QString(), QString()};
    NoSimulationControls sim;
    er::ExperimentReader reader(scratch.database(), readState, notices,
                                simulation ? *simulation
                                           : static_cast<er::SimControlReaders &>(sim));
    er::ReadOptions options;
    options.wholeLevelsOnly = true;
    options.nameAsTyped = true;
    options.givenValuesKept = true;
    options.generalLinesAsTyped = true;
    setManagementOptions(options);
    options.simBlocksByHeader = simulation != nullptr;
    reader.setOptions(options);
    if (platform::Status s = reader.readLines(kept, c.path); !s) {
        c.lineNumber = s.line;
        throw er::ReadFailure{s.message};
    }
    map(BuilderRead{scratch.database(), readState, notices.notices, sim.identification});
}

void readSharedSections(ReadContext &c, const std::vector<Line> &lines)
{
    readWithBuilder(c, lines, isSharedSection, [&](const BuilderRead &read) {
        // The one notice of the identification line is the file name's wrong form; what the
        // builder's reader reports of any other line is a line the quick experiment drops.
        const auto identificationLine = std::find_if(lines.begin(), lines.end(), [](const Line &l) {
            return markerKey(l.text) == "*EXP.DET";
        });
        const int idLine = identificationLine == lines.end() ? 0 : identificationLine->number;
        bool nameWellFormed = true;
        for (const platform::Notice &n : read.notices) {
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
        mapFieldSections(c, read.scratch, read.state);
        mapManagementSections(c, read.scratch);
    });
}

void dropNotice(ReadContext &c, const platform::Notice &n)
{
    c.report.droppedLines << QDir::toNativeSeparators(c.path) + QStringLiteral(", line ") +
                                 QString::number(n.where.line) + QStringLiteral(": ") + n.text;
}

} // namespace halvo::reader::detail
