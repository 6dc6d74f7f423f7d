// The sections the quick experiment takes through the experiment builder's reader: the
// identification line, the treatments and the cultivars. That reader
// fills its own tables; a scratch database of them receives the read, and one mapping turns its
// rows into the quick experiment's tables, with the values the quick experiment gives where its
// tables differ (a level the builder leaves empty is 0, a blank title or name is "UNKNOWN").
#include "quick_experiment/core/reader/management_sections.h"
#include "quick_experiment/core/reader/read_support.h"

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
    return key == "*EXP.DET" || key == "*TREATME" || key == "*CULTIVA" || isManagementSection(key);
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

QVariant levelOrZero(const QVariant &level)
{
    return level.isNull() ? QVariant(0) : level;
}

QVariant textOr(const QVariant &value, const QString &fallback, int width)
{
    const QString text = value.toString().left(width).trimmed();
    return text.isEmpty() ? QVariant(fallback) : QVariant(text);
}

// Each row of the builder's table, in file order, handed to `map`.
void eachRow(const QSqlDatabase &scratch, const QString &sql,
             const std::function<void(const QSqlRecord &)> &map)
{
    QSqlQuery q(scratch);
    if (!q.exec(sql))
        throw er::ReadFailure{q.lastError().text()};
    while (q.next())
        map(q.record());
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

void readSharedSections(ReadContext &c, const std::vector<Line> &lines)
{
    const std::vector<std::string> shared = sectionLines(lines, isSharedSection);
    if (std::all_of(shared.begin(), shared.end(), [](const std::string &l) { return l.empty(); }))
        return;
    platform::db::Connection scratch;
    platform::CollectingSink notices;
    NoSimulationControls sim;
    er::ReadOptions options;
    options.wholeLevelsOnly = true;
    options.nameAsTyped = true;
    setManagementOptions(options);
    readThroughBuilder(c, shared, options, sim, scratch, notices);
    // The one notice of the identification line is the file name's wrong form; what the
    // builder's reader reports of any other line is a line the quick experiment drops.
    const auto identificationLine = std::find_if(
        lines.begin(), lines.end(), [](const Line &l) { return markerKey(l.text) == "*EXP.DET"; });
    const int idLine = identificationLine == lines.end() ? 0 : identificationLine->number;
    bool nameWellFormed = true;
    for (const platform::Notice &n : notices.notices) {
        if (n.where.line == idLine) {
            nameWellFormed = false;
            continue;
        }
        c.report.droppedLines << QDir::toNativeSeparators(c.path) + QStringLiteral(", line ") +
                                     QString::number(n.where.line) + QStringLiteral(": ") + n.text;
    }
    if (sim.identification)
        mapIdentification(c, *sim.identification, nameWellFormed);
    mapTreatments(c, scratch.database());
    mapCultivars(c, scratch.database());
    mapManagementSections(c, scratch.database());
}

} // namespace halvo::reader::detail
