#include "common/experiment_tables/expfile/loaders.h"

#include "formats/experiment/layout.h"
#include "formats/experiment/numbers.h"
#include "platform/db/database.h"
#include "platform/fixed_format.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <string_view>
#include <tuple>

namespace exptables
{

using namespace exptables;
namespace
{

bool isBlank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QString textOr(const QVariant &v, const QString &missing)
{
    return v.isNull() ? missing : v.toString();
}

// The stored columns of a line layout's fields, in their order; fields the writer computes
// name no column. A section whose levels take two lines names both.
QStringList storedColumns(std::initializer_list<const expfile::LineLayout *> lines)
{
    QStringList out;
    for (const expfile::LineLayout *line : lines)
        for (const expfile::Field &f : line->fields)
            if (*f.column && !out.contains(QLatin1String(f.column), Qt::CaseInsensitive))
                out << QLatin1String(f.column);
    return out;
}

// Runs a statement of the cache (or one of its own without it); an error becomes a message.
bool runKept(StatementCache::Lease &lease, const char *where, QStringList &messages)
{
    if (lease.exec())
        return true;
    messages << lease.lastError().text() + QStringLiteral(" in %1.").arg(QLatin1String(where));
    return false;
}

// The statement selecting every stored column of the layouts from a table; rows are then read
// by column name.
QString selectLayoutSql(std::initializer_list<const expfile::LineLayout *> lines, const char *table,
                        const char *orderBy)
{
    QStringList quoted;
    for (const QString &c : storedColumns(lines))
        quoted << platform::db::quoteIdentifier(c);
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(quoted.join(QStringLiteral(", ")), platform::db::quoteIdentifier(QLatin1String(table)),
             QLatin1String(orderBy));
}

} // namespace

QString plainNumberText(double value)
{
    const QString s = expfile::numberText(value);
    if (s.startsWith(QLatin1Char('.')))
        return QLatin1Char('0') + s;
    if (s.startsWith(QLatin1String("-.")))
        return QStringLiteral("-0") + s.mid(1);
    return s;
}

// ---------------------------------------------------------------- identification

IdentificationValues DatabaseIdentification::identification()
{
    IdentificationValues id;
    // The first row of a table, its values read by column name.
    const auto firstRow = [](const char *table) {
        return QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1")
            .arg(platform::db::quoteIdentifier(QLatin1String(table)));
    };
    static const QString detailsSql = firstRow("ExpDetails");
    static const QString generalSql = firstRow("GeneralInfo");
    const auto prepare = [this](const QString &sql) {
        return StatementCache::prepare(m_statements, m_db, sql);
    };
    const auto text = [](const StatementCache::Lease &row, const char *column) {
        return row.value(row.indexOf(QLatin1StringView(column))).toString();
    };
    if (auto details = prepare(detailsSql); details.exec() && details.next()) {
        id.INSTE = text(details, "INSTE");
        id.SITEE = text(details, "SITEE");
        id.EXPTNO = text(details, "EXPTNO");
        id.CODE = text(details, "CODE");
        id.ENAME = text(details, "ENAME");
    }
    if (auto general = prepare(generalSql); general.exec() && general.next()) {
        id.people = text(general, "PEOPLE");
        id.address = text(general, "ADDRESS");
        id.site = text(general, "SITE");
    }
    // The statements' texts are made once: every rendering runs them.
    static const QString plotSql =
        selectLayoutSql({&expfile::plotLine()}, "PlotInfo", "rowid LIMIT 1");
    auto plot = StatementCache::prepare(m_statements, m_db, plotSql);
    if (plot.exec() && plot.next()) {
        const auto &fields = expfile::plotLine().fields;
        for (size_t i = 0; i < id.plot.size(); ++i) {
            const QVariant v = plot.value(plot.indexOf(QLatin1StringView(fields[i].column)));
            // A box shows a stored number in the file's own form.
            id.plot[i] = v.isNull()                         ? QString()
                         : v.typeId() == QMetaType::QString ? v.toString()
                                                            : expfile::numberText(v.toDouble());
        }
    }
    return id;
}

ExpDetailsValues PrintExpDetailSection(const IdentificationValues &id)
{
    return {id.INSTE.toUpper(), id.SITEE.toUpper(), id.EXPTNO.toUpper(), id.CODE.toUpper(),
            id.ENAME.toUpper()};
}

GeneralInfoValues PrintGeneralInfo(const IdentificationValues &id)
{
    GeneralInfoValues g;
    g.present = !isBlank(id.people) || !isBlank(id.address) || !isBlank(id.site);
    g.PEOPLE = isBlank(id.people) ? QStringLiteral("-99") : id.people;
    g.ADDRESS = isBlank(id.address) ? QStringLiteral("-99") : id.address;
    g.SITE = isBlank(id.site) ? QStringLiteral("-99") : id.site;
    return g;
}

QString valueAsReadKey(const char *line, int level, const QString &column)
{
    return QLatin1String(line) + QLatin1Char('|') + QString::number(level) + QLatin1Char('|') +
           column.toUpper();
}

PlotInfoValues PrintPlotData(const IdentificationValues &id, bool masks, const ValuesAsRead *asRead)
{
    PlotInfoValues p;
    p.values.fill(QStringLiteral("-99"));
    for (const QString &box : id.plot)
        p.present = p.present || !isBlank(box);
    if (!p.present)
        return p;
    const auto &fields = expfile::plotLine().fields;
    for (size_t i = 0; i < 10; ++i) {
        const QString box = id.plot[i];
        const expfile::Field &field = fields[i];
        const bool decimals = field.form == expfile::Form::Decimals;
        if (masks && field.form != expfile::Form::Text) {
            // What the file gave, while it still reads as the box's value.
            const QString read =
                asRead ? asRead->value(valueAsReadKey("plot", 0, QLatin1String(field.column)))
                       : QString();
            const auto readNumber = expfile::parseNumber(read);
            const auto parsedBox = expfile::parseNumber(box);
            // The boxes put -99 into a box left blank: it is the blank value, not a number.
            const bool blankBox = isBlank(box) || (parsedBox && *parsedBox == -99);
            const bool boxIsNumber = parsedBox.has_value() && !blankBox;
            const double boxValue = parsedBox.value_or(0.0);
            const bool readMissing = readNumber && *readNumber < 0;
            if (!read.isEmpty() &&
                ((blankBox && readMissing) ||
                 (boxIsNumber && readNumber && boxValue == readNumber.value_or(0.0)))) {
                p.values[i] = read;
                continue;
            }
            if (blankBox) {
                // The spacing takes the one-decimal mask, but its missing value stays whole.
                p.values[i] = decimals && std::string_view(field.name) != "PLSP"
                                  ? QStringLiteral("-99.0")
                                  : QStringLiteral("-99");
                continue;
            }
            if (boxIsNumber &&
                platform::fixed::trimmed(box, platform::fixed::Spaces).trimmed().size() ==
                    platform::fixed::trimmed(box, platform::fixed::Spaces).size()) {
                // A count that rounds to nothing stays "0": a blank column reads as missing.
                p.values[i] =
                    decimals
                        ? expfile::fixedText(boxValue, 1, expfile::Rounding::HalfAwayFromZero)
                        : expfile::roundedText(boxValue, 0, expfile::Rounding::HalfAwayFromZero);
                continue;
            }
        }
        if (isBlank(box))
            continue; // "-99"
        // The plot layout and the harvest method are texts, kept as read even when they hold a
        // number ("1.25" is no layout of one). White space other than blanks at an end of a
        // box (a no-break space, a tab) is the file's, around a value the reader took for a
        // text: it goes back as read, since taken for a number it could become one the reader
        // takes for missing ("\xa0 -9" as -9).
        const expfile::Field &f = fields[i];
        if (const QString text = platform::fixed::trimmed(box, platform::fixed::Spaces);
            f.form == expfile::Form::Text || text.trimmed().size() != text.size()) {
            p.values[i] = text;
            continue;
        }
        const auto n = expfile::parseNumber(box);
        if (!n) {
            p.values[i] = expfile::FormatValue(box);
            continue;
        }
        // Areas and lengths keep one decimal, counts are whole numbers; a zero stays "0", since
        // a blank column would read back as a missing value.
        p.values[i] = expfile::roundedText(*n, f.form == expfile::Form::Decimals ? f.decimals : 0,
                                           expfile::Rounding::HalfAwayFromZero);
    }
    return p;
}

// ---------------------------------------------------------------- treatments

TreatmentsValues printTreatmentData(const QSqlDatabase &db, QStringList &messages,
                                    StatementCache *statements)
{
    TreatmentsValues t;
    const expfile::LineLayout &line = expfile::treatmentLine();
    static const QString sql = selectLayoutSql({&line}, "Treatments", "TRTNO, ROTNO, rowid");
    auto lease = StatementCache::prepare(statements, db, sql);
    if (!runKept(lease, "printTreatmentData", messages))
        return t;
    auto &q = lease;
    // The thirteen level columns (LNCU .. LNSIM) follow the treatment's name on the line.
    const int firstLevel = line.indexOf("TITLET") + 1;
    const auto column = [&q](const char *name) { return q.indexOf(QLatin1StringView(name)); };
    const int trtno = column("TRTNO"), rotno = column("ROTNO"), rotopt = column("ROTOPT"),
              crpno = column("CRPNO"), titlet = column("TITLET");
    std::array<int, std::tuple_size_v<decltype(TreatmentRow::levels)>> levelAt;
    for (size_t i = 0; i < levelAt.size(); ++i)
        levelAt[i] = column(line.fields[static_cast<size_t>(firstLevel) + i].column);
    bool first = true;
    while (q.next()) {
        if (first && q.value(trtno).isNull()) {
            messages << QStringLiteral("No Treatment data available.");
            return TreatmentsValues{};
        }
        first = false;
        TreatmentRow r;
        r.TRTNO = q.value(trtno).toString();
        r.ROTNO = textOr(q.value(rotno), QStringLiteral("1"));
        r.ROTOPT = textOr(q.value(rotopt), QStringLiteral("0"));
        r.CRPNO = textOr(q.value(crpno), QStringLiteral("0"));
        const QVariant title = q.value(titlet);
        r.TITLET = title.isNull() ? QStringLiteral("-99") : title.toString().left(25);
        for (size_t i = 0; i < r.levels.size(); ++i) {
            const QVariant v = q.value(levelAt[i]);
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

struct SimTable {
    const char *table;
    const char *code; // title of a level whose title is missing
    const expfile::LineLayout &(*layout)();
};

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

// Each table's statement and its fields' columns, made once: every rendering reads them all.
struct SimColumns {
    QString select;
    std::vector<QString> columns; // by field, as the layout names them
};

const std::array<SimColumns, 10> &simColumns()
{
    static const std::array<SimColumns, 10> all = [] {
        std::array<SimColumns, 10> out;
        for (size_t t = 0; t < simTables.size(); ++t) {
            out[t].select = QStringLiteral("SELECT * FROM %1 ORDER BY LNSIM, rowid")
                                .arg(QLatin1String(simTables[t].table));
            for (const expfile::Field &f : simTables[t].layout().fields)
                out[t].columns.push_back(QLatin1String(f.column));
        }
        return out;
    }();
    return all;
}

// Text of a stored value, or of its default when missing.
QString simText(const QString &column, const QVariant &stored, const SimDefaults &defaults)
{
    const QVariant v = stored.isNull() ? defaults.value(column) : stored;
    if (column.compare(QLatin1String("AIRAMT"), Qt::CaseInsensitive) == 0)
        return expfile::FormatValue(v);
    if (column.compare(QLatin1String("EFFIRR"), Qt::CaseInsensitive) == 0)
        return stored.isNull()
                   ? expfile::FormatValue(v)
                   : expfile::roundedText(v.toDouble(), 2, expfile::Rounding::HalfAwayFromZero);
    if (column.compare(QLatin1String("TITSIM"), Qt::CaseInsensitive) == 0)
        return v.toString().left(25); // the reader keeps 25 characters, defaults included
    // Numbers in the file's one form (".5", "-99"), like every other number of the file.
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Float:
        return expfile::numberText(static_cast<double>(v.toFloat()));
    default:
        return expfile::numberText(v.toDouble());
    }
}

// A value of the quick experiment's tables: blank is "-99", the automatic irrigation's amount and
// efficiency stand at 1 when blank, the efficiency keeps two decimals.
QString quickSimText(const QString &column, const QVariant &stored)
{
    const bool blank = stored.isNull() || isBlank(stored.toString());
    const bool irrigation = column.compare(QLatin1String("AIRAMT"), Qt::CaseInsensitive) == 0 ||
                            column.compare(QLatin1String("EFFIRR"), Qt::CaseInsensitive) == 0;
    if (blank)
        return irrigation ? QStringLiteral("1") : QStringLiteral("-99");
    if (column.compare(QLatin1String("EFFIRR"), Qt::CaseInsensitive) == 0) {
        const auto n = expfile::parseNumber(stored.toString());
        return n ? expfile::roundedText(*n, 2, expfile::Rounding::HalfAwayFromZero)
                 : stored.toString().trimmed();
    }
    if (column.compare(QLatin1String("TITSIM"), Qt::CaseInsensitive) == 0)
        return stored.toString().trimmed();
    return expfile::FormatValue(stored).trimmed();
}

// Both programs' controls: `defaults` fill what is missing, or, without them, the quick
// experiment's rules hold.
SimulationControlValues readSimData(const QSqlDatabase &db, const SimDefaults *defaults,
                                    const QHash<QString, QString> &renamed, QStringList &messages,
                                    StatementCache *statements)
{
    SimulationControlValues s;
    // Every table's rows by level; when a file repeated a level, its first stored row counts.
    // A row keeps the values of its block's fields only, in the layout's order (null where the
    // table lacks the column), so no row builds a record of every column.
    std::array<QHash<int, std::vector<QVariant>>, 10> byLevel;
    std::vector<int> levels;
    const std::array<SimColumns, 10> &names = simColumns();
    for (size_t t = 0; t < simTables.size(); ++t) {
        auto lease = StatementCache::prepare(statements, db, names[t].select);
        if (!runKept(lease, "printSimData", messages))
            return {};
        auto &q = lease;
        const int levelAt = q.indexOf(QLatin1StringView("LNSIM"));
        const auto &fields = simTables[t].layout().fields;
        std::vector<int> fieldAt(fields.size(), -1);
        for (size_t f = 1; f < fields.size(); ++f) {
            const QString &column = names[t].columns[f];
            fieldAt[f] = q.indexOf(renamed.isEmpty() ? column : renamed.value(column, column));
        }
        while (q.next()) {
            const QVariant stored = levelAt >= 0 ? q.value(levelAt) : QVariant();
            if (stored.isNull()) {
                if (t == 0) {
                    messages << QStringLiteral("SIMULATION CONTROLS: a row without level number");
                    return {};
                }
                continue;
            }
            const int level = stored.toInt();
            if (byLevel[t].contains(level))
                continue;
            std::vector<QVariant> values(fields.size());
            for (size_t f = 1; f < fields.size(); ++f)
                if (fieldAt[f] >= 0)
                    values[f] = q.value(fieldAt[f]);
            byLevel[t].insert(level, std::move(values));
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
            if (!have && !defaults) {
                messages << QStringLiteral("SIMULATION CONTROLS, level %1: %2 has no row of this "
                                           "level")
                                .arg(level)
                                .arg(QLatin1String(simTables[t].table));
                return {};
            }
            std::vector<QString> &texts = out.blocks[t];
            // Field 0 of every layout is the level; field 1 the title.
            for (size_t f = 1; f < fields.size(); ++f) {
                const QString &column = names[t].columns[f];
                // A column the table lacks (the quick experiment's short lines) is missing.
                const QVariant stored = have ? (*it)[f] : QVariant();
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

SimulationControlValues printSimData(const QSqlDatabase &db, const SimDefaults &defaults,
                                     QStringList &messages, StatementCache *statements)
{
    return readSimData(db, &defaults, {}, messages, statements);
}

SimulationControlValues printSimData(const QSqlDatabase &db, const QuickSimRules &rules,
                                     QStringList &messages, StatementCache *statements)
{
    return readSimData(db, nullptr, rules.renamed, messages, statements);
}

// ---------------------------------------------------------------- level names

namespace
{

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

QString Find_FERNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "FerLevelNames", "LNFER", "FERNAME", level, missingValueText,
                    missingValueText, "Find_FERNAME", messages);
}
QString Find_RESNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "ResLevelNames", "LNRES", "RENAME", level, missingValueText,
                    missingValueText, "Find_RESNAME", messages);
}
QString Find_CHNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "ChemLevelNames", "LNCHE", "CHNAME", level, QString(), missingValueText,
                    "Find_CHNAME", messages);
}
QString Find_TillNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "TillLevelNames", "LNTIL", "TNAME", level, QString(), missingValueText,
                    "Find_TillNAME", messages);
}
QString Find_EnvNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "EnvLevelNames", "LNENV", "ENVNAME", level, QString(), QString(),
                    "Find_EnvNAME", messages);
}
QString Find_HarNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "HarLevelNames", "LNHAR", "HNAME", level, QString(), QString(),
                    "Find_HarNAME", messages);
}

} // namespace exptables
