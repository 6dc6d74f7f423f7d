#include "experiment_builder/core/expfile/loaders.h"

#include "experiment_builder/core/expfile/layout.h"
#include "experiment_builder/core/expfile/numbers.h"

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
    return v.isNull() ? missing : v.toString();
}
// Missing or blank texts give "-99".
QString codeText(const QVariant &v)
{
    return v.isNull() || isBlank(v.toString()) ? QStringLiteral("-99") : v.toString();
}
QString numberOr99(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-99") : FormatValue(v);
}

// Runs a query whose text holds no outside value; an error becomes a message.
bool run(QSqlQuery &q, const QString &sql, const char *where, QStringList &messages)
{
    if (q.exec(sql))
        return true;
    messages << q.lastError().text() + QStringLiteral(" in %1.").arg(QLatin1String(where));
    return false;
}

} // namespace

QString plainNumberText(double value)
{
    const QString s = numberText(value);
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
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("SELECT INSTE, SITEE, EXPTNO, CODE, ENAME FROM ExpDetails "
                              "ORDER BY rowid LIMIT 1")) &&
        q.next()) {
        id.INSTE = q.value(0).toString();
        id.SITEE = q.value(1).toString();
        id.EXPTNO = q.value(2).toString();
        id.CODE = q.value(3).toString();
        id.ENAME = q.value(4).toString();
    }
    if (q.exec(QStringLiteral(
            "SELECT PEOPLE, ADDRESS, SITE FROM GeneralInfo ORDER BY rowid LIMIT 1")) &&
        q.next()) {
        id.people = q.value(0).toString();
        id.address = q.value(1).toString();
        id.site = q.value(2).toString();
    }
    if (q.exec(QStringLiteral("SELECT PAREA, PRNO, PLEN, PLDR, PLSP, PLAY, HAREA, HRNO, HLEN, HARM "
                              "FROM PlotInfo ORDER BY rowid LIMIT 1")) &&
        q.next()) {
        for (int i = 0; i < 10; ++i) {
            const QVariant v = q.value(i);
            // A box shows a stored number in the file's own form.
            id.plot[static_cast<size_t>(i)] = v.isNull() ? QString()
                                              : v.typeId() == QMetaType::QString
                                                  ? v.toString()
                                                  : numberText(v.toDouble());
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

PlotInfoValues PrintPlotData(const IdentificationValues &id)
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
        p.values[i] = roundedText(*n, f.form == expfile::Form::Decimals ? f.decimals : 0,
                                  Rounding::HalfAwayFromZero);
    }
    return p;
}

// ---------------------------------------------------------------- treatments, cultivars

TreatmentsValues printTreatmentData(const QSqlDatabase &db, QStringList &messages)
{
    TreatmentsValues t;
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("SELECT TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, LNCU, LNFLD, LNSA, LNIC, "
                            "LNPLT, LNIR, LNFER, LNRES, LNCHE, LNTIL, LNENV, LNHAR, LNSIM "
                            "FROM Treatments ORDER BY TRTNO, ROTNO, rowid"),
             "printTreatmentData", messages))
        return t;
    bool first = true;
    while (q.next()) {
        if (first && q.value(0).isNull()) {
            messages << QStringLiteral("No Treatment data available.");
            return TreatmentsValues{};
        }
        first = false;
        TreatmentRow r;
        r.TRTNO = q.value(0).toString();
        r.ROTNO = textOr(q.value(1), QStringLiteral("1"));
        r.ROTOPT = textOr(q.value(2), QStringLiteral("0"));
        r.CRPNO = textOr(q.value(3), QStringLiteral("0"));
        r.TITLET = q.value(4).isNull() ? QStringLiteral("-99") : q.value(4).toString().left(25);
        for (int i = 0; i < 13; ++i)
            r.levels[static_cast<size_t>(i)] = q.value(5 + i).isNull() ? 0 : q.value(5 + i).toInt();
        t.rows.push_back(r);
    }
    t.present = !t.rows.empty();
    return t;
}

CultivarsValues printCultivarData(const QSqlDatabase &db, QStringList &messages)
{
    CultivarsValues c;
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars ORDER BY LNCU, rowid"),
             "printCultivarData", messages))
        return c;
    while (q.next()) {
        if (q.value(0).isNull()) {
            messages << QStringLiteral("No cultivar available.");
            return CultivarsValues{};
        }
        // The reader keeps 25 characters of a cultivar name.
        c.rows.push_back({q.value(0).toString(), codeText(q.value(1)), codeText(q.value(2)),
                          codeText(q.value(3)).trimmed().left(25)});
    }
    c.present = !c.rows.empty();
    return c;
}

// ---------------------------------------------------------------- fields, planting

FieldsValues MyprintFields(const QSqlDatabase &db, QStringList &messages)
{
    FieldsValues f;
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral(
                 "SELECT LNFLD, FLDNAM, WSTA, SLOPE, FLOB, DFDRN, FLDD, SFDRN, FLST, SLTX, "
                 "SLDP, SLNO, FLNAME, XCRD, YCRD, ELEV, AREA, SLEN, FLWR, SLAS, FHDUR, "
                 "FLHST FROM Fields ORDER BY LNFLD, rowid"),
             "MyprintFields", messages))
        return f;
    while (q.next()) {
        if (q.value(0).isNull()) {
            messages << QStringLiteral("No Field data available.");
            return FieldsValues{};
        }
        FieldRow r;
        r.LNFLD = q.value(0).toString();
        r.FLDNAM = textOr(q.value(1), QStringLiteral("-99")).left(25);
        r.WSTA = codeText(q.value(2));
        r.SLOPE = q.value(3).isNull()
                      ? QStringLiteral("-99")
                      : roundedText(q.value(3).toDouble(), 1, Rounding::HalfAwayFromZero);
        r.FLOB = numberOr99(q.value(4));
        r.DFDRN = codeText(q.value(5));
        r.FLDD = numberOr99(q.value(6));
        r.SFDRN =
            q.value(7).isNull() ? QStringLiteral("-99") : plainNumberText(q.value(7).toDouble());
        r.FLST = codeText(q.value(8));
        const QString sltx = q.value(9).toString();
        r.SLTX = sltx.isEmpty() ? QStringLiteral("-99 ") : sltx.leftJustified(4, QLatin1Char(' '));
        r.SLDP = numberOr99(q.value(10));
        QString slno = q.value(11).toString().trimmed();
        if (slno.isEmpty())
            slno = QStringLiteral("-99");
        r.SLNO = slno == QLatin1String("-99") ? slno : slno.leftJustified(10, QLatin1Char(' '));
        r.FLNAME = textOr(q.value(12), QStringLiteral("-99"));
        r.XCRD = numberOr99(q.value(13));
        r.YCRD = numberOr99(q.value(14));
        r.ELEV = numberOr99(q.value(15));
        r.AREA = numberOr99(q.value(16));
        r.SLEN = numberOr99(q.value(17));
        r.FLWR = numberOr99(q.value(18));
        r.SLAS = numberOr99(q.value(19));
        r.FHDUR = numberOr99(q.value(20));
        r.FLHST = textOr(q.value(21), QStringLiteral("-99"));
        f.rows.push_back(r);
    }
    f.present = !f.rows.empty();
    return f;
}

PlantingValues printPlantingData(const QSqlDatabase &db, QStringList &messages)
{
    PlantingValues p;
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("SELECT LNPLT, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, PLDS, ROWSPC, AZIR, "
                            "SDEPTH, SDWTPL, SDAGE, ATEMP, PLPH, SPRLAP, PLNAME FROM Planting "
                            "ORDER BY LNPLT, rowid"),
             "printPlantingData", messages))
        return p;
    static constexpr std::array<bool, 16> isNumber{false, false, false, true, true, false,
                                                   false, true,  true,  true, true, true,
                                                   true,  true,  true,  false};
    while (q.next()) {
        if (q.value(0).isNull()) {
            messages << QStringLiteral("Planting data is not available.");
            return PlantingValues{};
        }
        std::array<QString, 16> r;
        r[0] = q.value(0).toString();
        for (int i = 1; i < 15; ++i)
            r[static_cast<size_t>(i)] =
                isNumber[static_cast<size_t>(i)] ? numberOr99(q.value(i)) : codeText(q.value(i));
        r[15] = textOr(q.value(15), QStringLiteral("-99")).left(60);
        p.rows.push_back(r);
    }
    p.present = !p.rows.empty();
    return p;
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

// Text of a stored value, or of its default when missing.
QString simText(const QString &column, const QVariant &stored, const simctl::SimDefaults &defaults)
{
    const QVariant v = stored.isNull() ? defaults.value(column) : stored;
    if (column.compare(QLatin1String("AIRAMT"), Qt::CaseInsensitive) == 0)
        return FormatValue(v);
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

} // namespace

SimulationControlValues printSimData(const QSqlDatabase &db, const simctl::SimDefaults &defaults,
                                     QStringList &messages)
{
    SimulationControlValues s;
    // Every table's rows by level; when a file repeated a level, its first stored row counts.
    std::array<QHash<int, QSqlRecord>, 10> byLevel;
    std::vector<int> levels;
    for (size_t t = 0; t < simTables.size(); ++t) {
        QSqlQuery q(db);
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY LNSIM, rowid")
                                .arg(QLatin1String(simTables[t].table));
        if (!run(q, sql, "printSimData", messages))
            return {};
        while (q.next()) {
            const QSqlRecord r = q.record();
            if (r.value(QStringLiteral("LNSIM")).isNull()) {
                if (t == 0) {
                    messages << QStringLiteral("A simulation control without level number cannot "
                                               "be written in printSimData.");
                    return {};
                }
                continue;
            }
            const int level = r.value(QStringLiteral("LNSIM")).toInt();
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
            std::vector<QString> &texts = out.blocks[t];
            // Field 0 of every layout is the level; field 1 the title.
            for (size_t f = 1; f < fields.size(); ++f) {
                const QString column = QLatin1String(fields[f].column);
                const QVariant stored = have ? it->value(column) : QVariant();
                if (f == 1)
                    texts.push_back(stored.isNull() ? QString::fromLatin1(simTables[t].code)
                                                    : stored.toString());
                else
                    texts.push_back(simText(column, stored, defaults));
            }
        }
        s.levels.push_back(std::move(out));
    }
    s.present = !s.levels.empty();
    return s;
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

const QString minus99 = QStringLiteral("-99");

} // namespace

QString Find_FERNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "FerLevelNames", "LNFER", "FERNAME", level, minus99, minus99,
                    "Find_FERNAME", messages);
}
QString Find_RESNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "ResLevelNames", "LNRES", "RENAME", level, minus99, minus99, "Find_RESNAME",
                    messages);
}
QString Find_CHNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "ChemLevelNames", "LNCHE", "CHNAME", level, QString(), minus99,
                    "Find_CHNAME", messages);
}
QString Find_TillNAME(const QSqlDatabase &db, int level, QStringList &messages)
{
    return findName(db, "TillLevelNames", "LNTIL", "TNAME", level, QString(), minus99,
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

} // namespace ostrel::expfile
