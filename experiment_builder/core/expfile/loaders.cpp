/*
 * Turns the experiment tables into the texts of the experiment file's sections.
 * DatabaseIdentification reads the stored identification values, and the Print functions for that
 * part work on those values alone, without the database. Treatments, simulation controls and level
 * names are read directly from the tables. Missing values are replaced on the way, by "-99", a
 * fixed number or a default, depending on the section. Readers with a `messages` list report query
 * errors there and return an empty result, so a caller has to look at the messages to tell an
 * error from a section without data.
 */
#include "experiment_builder/core/expfile/loaders.h"

#include "experiment_builder/core/expfile/layout.h"
#include "experiment_builder/core/expfile/numbers.h"
#include "platform/db/database.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ostrel::expfile
{

using namespace ostrel::simctl;
namespace
{

bool isBlank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QString textOr(const QVariant &v, const QString &missing)
{
    // Only Null counts as missing here; a stored empty text is returned as it is.
    return v.isNull() ? missing : v.toString();
}

// Runs a query whose text holds no outside value; an error becomes a message.
bool run(QSqlQuery &q, const QString &sql, const char *where, QStringList &messages)
{
    if (q.exec(sql))
        return true;
    messages << q.lastError().text() + QStringLiteral(" in %1.").arg(QLatin1String(where));
    return false;
}

// The stored columns of a line layout's fields, in their order; fields the writer computes
// name no column. A section whose levels take two lines names both.
QStringList storedColumns(std::initializer_list<const LineLayout *> lines)
{
    // Names are compared without case, as SQLite does, so a column shared by two lines is selected
    // once, at the place of its first use.
    QStringList out;
    for (const LineLayout *line : lines)
        for (const Field &f : line->fields)
            if (*f.column && !out.contains(QLatin1String(f.column), Qt::CaseInsensitive))
                out << QLatin1String(f.column);
    return out;
}

// Selects every stored column of the layouts from a table; rows are then read by column name.
bool selectLayout(QSqlQuery &q, std::initializer_list<const LineLayout *> lines, const char *table,
                  const char *orderBy, const char *where, QStringList &messages)
{
    QStringList quoted;
    for (const QString &c : storedColumns(lines))
        quoted << platform::db::quoteIdentifier(c);
    // The table name is quoted but `orderBy` is inserted as it stands, which lets identification()
    // pass "rowid LIMIT 1" to fetch a single row.
    return run(q,
               QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                   .arg(quoted.join(QStringLiteral(", ")),
                        platform::db::quoteIdentifier(QLatin1String(table)),
                        QLatin1String(orderBy)),
               where, messages);
}

} // namespace

QString plainNumberText(double value)
{
    const QString s = numberText(value);
    if (s.startsWith(QLatin1Char('.')))
        return QLatin1Char('0') + s;
    // mid(1) drops the minus sign, so "-.5" becomes "-0" followed by ".5".
    if (s.startsWith(QLatin1String("-.")))
        return QStringLiteral("-0") + s.mid(1);
    return s;
}

// ---------------------------------------------------------------- identification

IdentificationValues DatabaseIdentification::identification()
{
    IdentificationValues id;
    // Both lambdas share this query. Each firstRow call replaces the row that `text` reads, so a
    // table's values must be taken before the next table is opened.
    QSqlQuery q(m_db);
    // The first row of a table, its values read by column name.
    const auto firstRow = [&q](const char *table) {
        return q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1")
                          .arg(platform::db::quoteIdentifier(QLatin1String(table)))) &&
               q.next();
    };
    const auto text = [&q](const char *column) {
        // A column the table does not have yields an empty text, because the record returns an
        // invalid variant for an unknown name.
        return q.record().value(QLatin1String(column)).toString();
    };
    if (firstRow("ExpDetails")) {
        id.INSTE = text("INSTE");
        id.SITEE = text("SITEE");
        id.EXPTNO = text("EXPTNO");
        id.CODE = text("CODE");
        id.ENAME = text("ENAME");
    }
    if (firstRow("GeneralInfo")) {
        id.people = text("PEOPLE");
        id.address = text("ADDRESS");
        id.site = text("SITE");
    }
    // This function has no list to report to, so a failed plot query simply leaves the plot boxes
    // empty.
    QStringList discarded;
    if (selectLayout(q, {&plotLine()}, "PlotInfo", "rowid LIMIT 1", "identification", discarded) &&
        q.next()) {
        const QSqlRecord rec = q.record();
        const auto &fields = plotLine().fields;
        // Box i belongs to field i of the plot line. PrintPlotData relies on the same pairing when
        // it picks the decimals.
        for (size_t i = 0; i < id.plot.size(); ++i) {
            const QVariant v = rec.value(QLatin1String(fields[i].column));
            // A box shows a stored number in the file's own form.
            id.plot[i] = v.isNull()                         ? QString()
                         : v.typeId() == QMetaType::QString ? v.toString()
                                                            : numberText(v.toDouble());
        }
    }
    return id;
}

ExpDetailsValues PrintExpDetailSection(const IdentificationValues &id)
{
    // Empty values stay empty here; the "-99" filling applies to the general and plot information
    // only.
    return {id.INSTE.toUpper(), id.SITEE.toUpper(), id.EXPTNO.toUpper(), id.CODE.toUpper(),
            id.ENAME.toUpper()};
}

GeneralInfoValues PrintGeneralInfo(const IdentificationValues &id)
{
    GeneralInfoValues g;
    // One filled value makes the section present, and the blank ones are then written as "-99":
    // with only a site given, PEOPLE and ADDRESS both become "-99".
    g.present = !isBlank(id.people) || !isBlank(id.address) || !isBlank(id.site);
    g.PEOPLE = isBlank(id.people) ? QStringLiteral("-99") : id.people;
    g.ADDRESS = isBlank(id.address) ? QStringLiteral("-99") : id.address;
    g.SITE = isBlank(id.site) ? QStringLiteral("-99") : id.site;
    return g;
}

PlotInfoValues PrintPlotData(const IdentificationValues &id)
{
    PlotInfoValues p;
    // Filled before anything else, so that both the early return and the skipped blank boxes leave
    // "-99" behind.
    p.values.fill(QStringLiteral("-99"));
    for (const QString &box : id.plot)
        p.present = p.present || !isBlank(box);
    if (!p.present)
        return p;
    const auto &fields = expfile::plotLine().fields;
    for (size_t i = 0; i < 10; ++i) {
        const QString box = id.plot[i];
        if (isBlank(box))
            continue; // "-99"
        const auto n = parseNumber(box);
        if (!n) {
            p.values[i] = FormatValue(box); // a text such as a harvest method passes unchanged
            continue;
        }
        // Areas and lengths keep one decimal, counts are whole numbers; a zero stays "0", since
        // a blank column would read back as a missing value.
        const expfile::Field &f = fields[i];
        // Halves round away from zero: a count of 2.5 becomes 3, and an area of 12.34 with one
        // decimal becomes 12.3.
        p.values[i] = roundedText(*n, f.form == expfile::Form::Decimals ? f.decimals : 0,
                                  Rounding::HalfAwayFromZero);
    }
    return p;
}

// ---------------------------------------------------------------- treatments

TreatmentsValues printTreatmentData(const QSqlDatabase &db, QStringList &messages)
{
    TreatmentsValues t;
    QSqlQuery q(db);
    const LineLayout &line = treatmentLine();
    if (!selectLayout(q, {&line}, "Treatments", "TRTNO, ROTNO, rowid", "printTreatmentData",
                      messages))
        return t;
    // The thirteen level columns (LNCU .. LNSIM) follow the treatment's name on the line.
    const int firstLevel = line.indexOf("TITLET") + 1;
    bool first = true;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        // Testing the first row is enough: SQLite sorts Null first, so a row without a treatment
        // number comes ahead of all numbered ones. One such row drops the whole section.
        if (first && rec.value(QStringLiteral("TRTNO")).isNull()) {
            messages << QStringLiteral("No Treatment data available.");
            return TreatmentsValues{};
        }
        first = false;
        TreatmentRow r;
        r.TRTNO = rec.value(QStringLiteral("TRTNO")).toString();
        // A row without rotation data is written as rotation 1 with option 0 and crop component 0.
        r.ROTNO = textOr(rec.value(QStringLiteral("ROTNO")), QStringLiteral("1"));
        r.ROTOPT = textOr(rec.value(QStringLiteral("ROTOPT")), QStringLiteral("0"));
        r.CRPNO = textOr(rec.value(QStringLiteral("CRPNO")), QStringLiteral("0"));
        const QVariant title = rec.value(QStringLiteral("TITLET"));
        r.TITLET = title.isNull() ? QStringLiteral("-99") : title.toString().left(25);
        for (size_t i = 0; i < r.levels.size(); ++i) {
            const QVariant v =
                rec.value(QLatin1String(line.fields[static_cast<size_t>(firstLevel) + i].column));
            // Null, the table's form of "no level", becomes 0 in the file.
            r.levels[i] = v.isNull() ? 0 : v.toInt();
        }
        t.rows.push_back(r);
    }
    t.present = !t.rows.empty();
    return t;
}

// ---------------------------------------------------------------- simulation controls

namespace
{

// One block of a simulation control level. The position in simTables is also the index into
// SimLevel::blocks, and `layout` is called to get the block's fields.
struct SimTable {
    const char *table;
    const char *code; // title of a level whose title is missing
    const expfile::LineLayout &(*layout)();
};

// SimulationControl has to stay first: readSimData takes the list of levels from entry 0 and
// applies its stricter check for a Null level there.
const std::array<SimTable, 10> simTables{{
    {"SimulationControl", "GE", expfile::simGeneralLine},
    {"SimulationControlOptions", "OP", expfile::simOptionsLine},
    {"SimulationControlMethods", "ME", expfile::simMethodsLine},
    {"SimulationControlManagement", "MA", expfile::simManagementLine},
    {"SimulationControlOutputs", "OU", expfile::simOutputsLine},
    {"AutoManagementPlanting", "PL", expfile::autoPlantingLine},
    {"AutoManagementIrrigation", "IR", expfile::autoIrrigationLine},
    {"AutoManagementNitrogen", "NI", expfile::autoNitrogenLine},
    {"AutoManagementResidues", "RE", expfile::autoResiduesLine},
    {"AutoManagementHarvest", "HA", expfile::autoHarvestLine},
}};

// Text of a stored value, or of its default when missing.
QString simText(const QString &column, const QVariant &stored, const simctl::SimDefaults &defaults)
{
    // The default is looked up by the layout's column name and is used only for Null; a stored
    // empty text counts as a value.
    const QVariant v = stored.isNull() ? defaults.value(column) : stored;
    if (column.compare(QLatin1String("AIRAMT"), Qt::CaseInsensitive) == 0)
        return FormatValue(v);
    // Only a stored efficiency is rounded, so 0.756 becomes 0.76, while a default keeps its own
    // digits.
    if (column.compare(QLatin1String("EFFIRR"), Qt::CaseInsensitive) == 0)
        return stored.isNull() ? FormatValue(v)
                               : roundedText(v.toDouble(), 2, Rounding::HalfAwayFromZero);
    if (column.compare(QLatin1String("TITSIM"), Qt::CaseInsensitive) == 0)
        return v.toString().left(25); // the reader keeps 25 characters, defaults included
    // Numbers in the file's one form (".5", "-99"), like every other number of the file.
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Float:
        return numberText(static_cast<double>(v.toFloat()));
    default:
        return numberText(v.toDouble());
    }
}

// A value of the quick experiment's tables: blank is "-99", the automatic irrigation's amount and
// efficiency stand at 1 when blank, the efficiency keeps two decimals.
QString quickSimText(const QString &column, const QVariant &stored)
{
    // Unlike simText, this treats a stored text of spaces as missing too.
    const bool blank = stored.isNull() || isBlank(stored.toString());
    const bool irrigation = column.compare(QLatin1String("AIRAMT"), Qt::CaseInsensitive) == 0 ||
                            column.compare(QLatin1String("EFFIRR"), Qt::CaseInsensitive) == 0;
    if (blank)
        return irrigation ? QStringLiteral("1") : QStringLiteral("-99");
    if (column.compare(QLatin1String("EFFIRR"), Qt::CaseInsensitive) == 0) {
        const auto n = parseNumber(stored.toString());
        // An efficiency that is not a number is kept as typed, without its outer spaces.
        return n ? roundedText(*n, 2, Rounding::HalfAwayFromZero) : stored.toString().trimmed();
    }
    if (column.compare(QLatin1String("TITSIM"), Qt::CaseInsensitive) == 0)
        return stored.toString().trimmed();
    return FormatValue(stored).trimmed();
}

// Both programs' controls: `defaults` fill what is missing, or, without them, the quick
// experiment's rules hold.
SimulationControlValues readSimData(const QSqlDatabase &db, const simctl::SimDefaults *defaults,
                                    const QHash<QString, QString> &renamed, QStringList &messages)
{
    SimulationControlValues s;
    // Every table's rows by level; when a file repeated a level, its first stored row counts.
    std::array<QHash<int, QSqlRecord>, 10> byLevel;
    // The levels found in SimulationControl, ascending and without repeats thanks to the sort and
    // the check below. They decide what is written: a level that exists only in one of the other
    // tables does not appear.
    std::vector<int> levels;
    for (size_t t = 0; t < simTables.size(); ++t) {
        QSqlQuery q(db);
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY LNSIM, rowid")
                                .arg(QLatin1String(simTables[t].table));
        // One unreadable table gives up the whole section, including the tables already read.
        if (!run(q, sql, "printSimData", messages))
            return {};
        while (q.next()) {
            const QSqlRecord r = q.record();
            if (r.value(QStringLiteral("LNSIM")).isNull()) {
                // A row without a level is an error only in the first table, which defines the
                // levels; in the others it is passed over.
                if (t == 0) {
                    messages << QStringLiteral("SIMULATION CONTROLS: a row without level number");
                    return {};
                }
                continue;
            }
            const int level = r.value(QStringLiteral("LNSIM")).toInt();
            // The query sorts by level and then by rowid, so the row kept is the one stored first
            // and later repeats are dropped.
            if (byLevel[t].contains(level))
                continue;
            byLevel[t].insert(level, r);
            if (t == 0)
                levels.push_back(level);
        }
    }
    for (const int level : levels) {
        SimLevel out;
        out.LNSIM = QString::number(level);
        for (size_t t = 0; t < simTables.size(); ++t) {
            const auto &fields = simTables[t].layout().fields;
            const auto it = byLevel[t].constFind(level);
            const bool have = it != byLevel[t].constEnd();
            // With defaults, a table without a row for this level is filled entirely from them.
            // Without defaults there is nothing to fill it with, so the section ends with a
            // message naming the level and the table.
            if (!have && !defaults) {
                messages << QStringLiteral("SIMULATION CONTROLS, level %1: %2 has no row of this "
                                           "level")
                                .arg(level)
                                .arg(QLatin1String(simTables[t].table));
                return {};
            }
            // The level number is not repeated in the block, so texts[0] belongs to field 1, the
            // title, and texts[f - 1] to field f.
            std::vector<QString> &texts = out.blocks[t];
            // Field 0 of every layout is the level; field 1 the title.
            for (size_t f = 1; f < fields.size(); ++f) {
                const QString column = QLatin1String(fields[f].column);
                // Finds the name under which the table stores this column; a column without an
                // entry keeps its own name. Only the lookup uses the stored name, while the
                // formatting rules and defaults still go by the layout's name.
                const QString storedColumn = renamed.value(column, column);
                // A column the table lacks (the quick experiment's short lines) is missing.
                const QVariant stored =
                    have && it->indexOf(storedColumn) >= 0 ? it->value(storedColumn) : QVariant();
                // The quick rules come first because they cover the title as well, giving "-99"
                // for a blank one. With defaults, a missing title becomes the table's code
                // instead, such as "GE" for SimulationControl.
                if (!defaults)
                    texts.push_back(quickSimText(column, stored));
                else if (f == 1)
                    texts.push_back(stored.isNull() ? QString::fromLatin1(simTables[t].code)
                                                    : stored.toString());
                else
                    texts.push_back(simText(column, stored, *defaults));
            }
        }
        s.levels.push_back(std::move(out));
    }
    s.present = !s.levels.empty();
    return s;
}

} // namespace

SimulationControlValues printSimData(const QSqlDatabase &db, const simctl::SimDefaults &defaults,
                                     QStringList &messages)
{
    // The address of the defaults selects the filling rules in readSimData; the empty map leaves
    // the column names as they are.
    return readSimData(db, &defaults, {}, messages);
}

SimulationControlValues printSimData(const QSqlDatabase &db, const QuickSimRules &rules,
                                     QStringList &messages)
{
    // The null pointer switches readSimData to the quick experiment's rules, under which each
    // table must have a row for every level.
    return readSimData(db, nullptr, rules.renamed, messages);
}

// ---------------------------------------------------------------- level names

namespace
{

// Looks up the name of one level and keeps three outcomes apart: a query error adds a message and
// gives an empty text, a missing row gives `noRow`, and a row whose name is Null gives `noName`.
// Table and column names go into the SQL unquoted, so they must be constants such as those below;
// the level is bound. When a level is stored twice, the row with the lowest rowid counts.
QString findName(const QSqlDatabase &db, const char *table, const char *key, const char *name,
                 int level, const QString &noRow, const QString &noName, const char *where,
                 QStringList &messages)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                  .arg(QLatin1String(name), QLatin1String(table), QLatin1String(key)));
    q.addBindValue(level);
    if (!q.exec()) {
        messages << q.lastError().text() + QStringLiteral(" in %1.").arg(QLatin1String(where));
        return {};
    }
    if (!q.next())
        return noRow;
    return q.value(0).isNull() ? noName : q.value(0).toString();
}

const QString missingValueText = QStringLiteral("-99");

} // namespace

// A missing level and a level without a name both read "-99", so the caller cannot tell them
// apart.
QString Find_FERNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "FerLevelNames", "LNFER", "FERNAME", level, missingValueText,
                    missingValueText, "Find_FERNAME", messages);
}
// The name column is called RENAME in the table, not RESNAME; a missing level and a Null name both
// give "-99".
QString Find_RESNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "ResLevelNames", "LNRES", "RENAME", level, missingValueText,
                    missingValueText, "Find_RESNAME", messages);
}
// Here the two cases differ: an unknown level gives an empty text, a stored level whose name is
// Null gives "-99".
QString Find_CHNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "ChemLevelNames", "LNCHE", "CHNAME", level, QString(), missingValueText,
                    "Find_CHNAME", messages);
}
// Distinguishes the cases as Find_CHNAME does: empty for an unknown level, "-99" for a Null name.
QString Find_TillNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "TillLevelNames", "LNTIL", "TNAME", level, QString(), missingValueText,
                    "Find_TillNAME", messages);
}
// Gives an empty text, not "-99", for an unknown level as well as for a Null name. A query error
// also returns empty, and only the added message shows the difference.
QString Find_EnvNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "EnvLevelNames", "LNENV", "ENVNAME", level, QString(), QString(),
                    "Find_EnvNAME", messages);
}
// Follows Find_EnvNAME: an empty text whether the level or only its name is missing.
QString Find_HarNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "HarLevelNames", "LNHAR", "HNAME", level, QString(), QString(),
                    "Find_HarNAME", messages);
}

} // namespace ostrel::expfile
