#include "quick_experiment/core/file_writer/writer.h"

#include "quick_experiment/core/file_writer/layers.h"

#include "experiment_builder/core/expfile/layout.h"
#include "experiment_builder/core/expfile/line_collector.h"
#include "experiment_builder/core/expfile/loaders.h"
#include "experiment_builder/core/expfile/notes.h"
#include "experiment_builder/core/expfile/numbers.h"
#include "experiment_builder/core/expfile/writer.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/text_io.h"
#include "tool_common/core/experiment_list.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace halvo::writer
{

using namespace ostrel::expfile;
using ostrel::expfile::FormatValue;
using ostrel::expfile::roundedText;
using ostrel::expfile::Rounding;
using platform::Status;

namespace
{

// Stops the write; the message names the section and what went wrong.
struct Stop {
    WriteResult::Outcome outcome;
    QString message;
};

[[noreturn]] void fail(const QString &message)
{
    throw Stop{WriteResult::Outcome::Failed, message};
}
[[noreturn]] void refuse(const QString &message)
{
    throw Stop{WriteResult::Outcome::Refused, message};
}

// The file's lines, each laid out by the shared layout before it is kept; a value that does not
// fit refuses the write.
using Lines = ostrel::expfile::LineCollector;
using ostrel::expfile::sectionName;

// A short line of the quick file: the first `count` fields of a full line and the header up to
// the last of them, so both stay in the full line's columns.
struct ShortLine {
    std::string header;
    LineLayout layout;
    ShortLine(const char *id, const LineLayout &full, size_t count)
        : layout{id, nullptr, full.fields.first(count)}
    {
        const Field &last = full.fields[count - 1];
        header = std::string(full.header).substr(0, size_t(last.start - 1 + last.width));
        header = platform::rightTrimmed(header);
        layout.header = header.c_str();
    }
};
const ShortLine &fieldSecondLine()
{
    static const ShortLine l("field2quick", fieldLine2(), 8);
    return l;
}
const ShortLine &simGeneralShort()
{
    static const ShortLine l("simGeneralQuick", simGeneralLine(), 8);
    return l;
}
const ShortLine &simOptionsShort()
{
    static const ShortLine l("simOptionsQuick", simOptionsLine(), 10);
    return l;
}
const ShortLine &simMethodsShort()
{
    static const ShortLine l("simMethodsQuick", simMethodsLine(), 11);
    return l;
}

QSqlQuery select(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q.lastError().text());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        fail(q.lastError().text());
    return q;
}

void run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    if (Status s = platform::db::exec(db, sql, values); !s)
        fail(s.message);
}

bool hasRows(const QSqlDatabase &db, const QString &table)
{
    return platform::db::rowCount(db, table) > 0;
}

bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
// Codes, dates and texts: trimmed; missing or blank "-99".
QString code(const QVariant &v)
{
    return blank(v) ? QStringLiteral("-99") : v.toString().trimmed();
}
// Numbers in their shortest form; missing "-99".
QString number(const QVariant &v)
{
    if (blank(v))
        return QStringLiteral("-99");
    const QString t = FormatValue(v);
    if (!ostrel::expfile::parseNumber(t) && v.typeId() != QMetaType::QString)
        fail(QStringLiteral("unreadable value %1").arg(v.toString()));
    return t;
}
// Rounded under a picture mask ("#0.0": one decimal, halves away from zero).
QString rounded(const QVariant &v, int decimals, Rounding r = Rounding::HalfAwayFromZero)
{
    if (blank(v))
        return QStringLiteral("-99");
    const auto n = ostrel::expfile::parseNumber(v.toString());
    if (!n)
        return v.toString().trimmed();
    return roundedText(*n, decimals, r);
}
QString whole(const QVariant &v)
{
    return rounded(v, 0, Rounding::HalfToEven);
}
QString level(const QVariant &v, const char *section)
{
    if (blank(v))
        refuse(QStringLiteral("%1: a row without level number").arg(sectionName(section)));
    return ostrel::expfile::numberText(v.toDouble());
}
// Names as stored: missing "-99", an empty name stays empty.
QString name(const QVariant &v, int most = 60)
{
    return v.isNull() ? QStringLiteral("-99") : v.toString().left(most);
}

// ---- preparation -----------------------------------------------------------------------------

// The planting date starts the simulation and the automatic planting window; the harvest date
// ends the automatic harvest.
void InsertDates(const QSqlDatabase &db)
{
    QSqlQuery p = select(db, QStringLiteral("SELECT YRPLT FROM Planting ORDER BY rowid LIMIT 1"));
    if (!p.next())
        return;
    const QString planting = blank(p.value(0)) ? QStringLiteral("-99") : p.value(0).toString();
    QSqlQuery h = select(db, QStringLiteral("SELECT HDATE FROM Harvest ORDER BY rowid LIMIT 1"));
    const QString harvest =
        h.next() && !blank(h.value(0)) ? h.value(0).toString() : QStringLiteral("-99");
    if (harvest != QLatin1String("-99"))
        run(db, QStringLiteral("UPDATE AutoManagementHarvest SET HLATE = ?"), {harvest});
    if (planting != QLatin1String("-99")) {
        run(db, QStringLiteral("UPDATE SimulationControl SET YRSIM = ?"), {planting});
        run(db, QStringLiteral("UPDATE AutoManagementPlanting SET PWDINF = ?, PWDINL = ?"),
            {planting, planting});
    }
}

// Level 1 of ICLayers from the chosen soil's layers and the entered water and nitrogen.
void FillICLayers(const QSqlDatabase &db, const QuickState &state)
{
    std::vector<SoilLayerValues> layers;
    QSqlQuery q = select(db, QStringLiteral("SELECT SLB, SLLL, SDUL, SBDM FROM SoilData ORDER BY "
                                            "rowid"));
    static const char *const names[] = {"SLB", "SLLL", "SDUL", "SBDM"};
    while (q.next()) {
        for (int i = 0; i < 4; ++i)
            if (q.value(i).isNull())
                refuse(QStringLiteral("The soil layer %1 has no %2; the initial conditions "
                                      "cannot be computed.")
                           .arg(layers.size() + 1)
                           .arg(QString::fromLatin1(names[i])));
        layers.push_back({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                          q.value(3).toDouble()});
    }
    std::vector<InitialLayerValues> values;
    if (Status s = initialLayers(layers, state.water, state.nitrogen, values); !s)
        refuse(s.message);
    run(db, QStringLiteral("DELETE FROM ICLayers"));
    for (const InitialLayerValues &v : values)
        run(db,
            QStringLiteral("INSERT INTO ICLayers (LNIC, DLAYRI, SWINIT, INH4, INO3) VALUES (1, ?, "
                           "?, ?, ?)"),
            {v[0], v[1], v[2], v[3]});
}

// ---- sections --------------------------------------------------------------------------------

void writeDetails(Lines &out, const QSqlDatabase &db, const QString &path)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT INSTE, SITEE, EXPTNO, CODE, ENAME FROM "
                                            "ExpDetails ORDER BY rowid LIMIT 1"));
    if (!q.next())
        return;
    const QString file = QFileInfo(path).fileName();
    const QString id = file.compare(QLatin1String("TEMP.TXT"), Qt::CaseInsensitive) == 0
                           ? (q.value(0).toString() + q.value(1).toString() +
                              q.value(2).toString() + q.value(3).toString())
                                 .toUpper()
                           : ostrel::expfile::experimentCodeFromPath(path);
    out.text(QString::fromLatin1(title::ExpDetails) + QLatin1Char(' ') + id + QLatin1Char(' ') +
             q.value(4).toString());
}

void writeGeneral(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    QSqlQuery g =
        select(db, QStringLiteral("SELECT PEOPLE, ADDRESS, SITE FROM GeneralInfo ORDER BY rowid "
                                  "LIMIT 1"));
    bool headed = false;
    if (g.next()) {
        out.empty();
        out.line(title::General);
        headed = true;
        const char *headers[] = {header::People, header::Address, header::Site};
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
        for (int i = 0; i < 3; ++i) {
            const QString text = g.value(i).toString();
            if (text.trimmed().isEmpty())
                continue;
            out.line(headers[i]);
            for (const QString &l : text.split(lineBreak))
                out.text(l);
        }
    }
    if (hasRows(db, QStringLiteral("PLOTINFO"))) {
        ostrel::expfile::DatabaseIdentification source(db);
        const ostrel::expfile::PlotInfoValues plot =
            ostrel::expfile::PrintPlotData(source.identification());
        if (!headed) {
            out.empty();
            out.line(title::General);
        }
        out.line(plotLine().header);
        out.data(title::General, plotLine(), {plot.values.begin(), plot.values.end()});
    }
    if (!state.notesText.isEmpty()) {
        out.line(header::Notes);
        for (const std::string &l : notesFileLines(state.notesText))
            out.line(l);
    }
    out.comments(state.notes.general);
}

void writeTreatments(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    QSqlQuery first = select(db, QStringLiteral("SELECT rowid, ROTNO, ROTOPT, CRPNO FROM "
                                                "Treatments ORDER BY rowid LIMIT 1"));
    if (!first.next())
        refuse(QString::fromLatin1(kNoTreatments));
    const qlonglong row = first.value(0).toLongLong();
    const QString rotation = first.value(1).toString(), option = first.value(2).toString(),
                  crop = first.value(3).toString();
    const FactorFlags &f = state.flags;
    const QString trimmedName = state.experimentName.trimmed();
    const QString treatmentName =
        trimmedName.isEmpty() ? QStringLiteral("Your Management") : trimmedName.left(25);
    const std::array<int, 13> levels{f.cultivar,
                                     f.field,
                                     0,
                                     f.initialConditions,
                                     f.planting,
                                     f.irrigation,
                                     f.fertilizer,
                                     0,
                                     0,
                                     0,
                                     f.environment,
                                     f.harvest,
                                     1};
    run(db,
        QStringLiteral(
            "UPDATE Treatments SET LNCU = ?, LNFLD = ?, LNSA = ?, LNIC = ?, LNPLT = ?, "
            "LNIR = ?, LNFER = ?, LNRES = ?, LNCHE = ?, LNTIL = ?, LNENV = ?, LNHAR = ?, "
            "LNSIM = ?, TITLET = ? WHERE rowid = ?"),
        {levels[0], levels[1], levels[2], levels[3], levels[4], levels[5], levels[6], levels[7],
         levels[8], levels[9], levels[10], levels[11], levels[12], treatmentName, row});

    out.empty();
    out.line(title::Treatments);
    out.line(treatmentLine().header);
    for (int treatment = 1; treatment <= 2; ++treatment) {
        std::vector<QString> v{QString::number(treatment), rotation, option, crop,
                               treatment == 1 ? treatmentName : QStringLiteral("Yield Potential")};
        for (size_t i = 0; i < 12; ++i)
            v.push_back(QString::number(levels[i]));
        v.push_back(QString::number(treatment));
        out.data(title::Treatments, treatmentLine(), v);
    }
    out.comments(state.notes.treatments);
}

void writeCultivars(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.cultivar)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars ORDER "
                                            "BY rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Cultivars);
            out.line(cultivarLine().header);
            any = true;
        }
        out.data(title::Cultivars, cultivarLine(),
                 {level(q.value(0), title::Cultivars), q.value(1).toString().trimmed(),
                  q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    }
    if (any)
        out.comments(state.notes.cultivars);
}

void writeFields(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.field)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNFLD, FLDNAM, WSTA, SLOPE, FLOB, DFDRN, FLDD, "
                                            "SFDRN, FLST, SLTX, SLDP, SLNO, FLNAME, XCRD, YCRD, "
                                            "ELEV, AREA, SLEN, FLWR, SLAS FROM Fields ORDER BY "
                                            "rowid"));
    std::vector<std::vector<QString>> second;
    while (q.next()) {
        if (second.empty()) {
            out.empty();
            out.line(title::Fields);
            out.line(fieldLine1().header);
        }
        const QString lv = level(q.value(0), title::Fields);
        QString texture = q.value(9).toString();
        texture = texture.isEmpty() ? QStringLiteral("-99 ") : texture.leftJustified(4, ' ');
        QString soil = q.value(11).toString().trimmed();
        if (soil.isEmpty())
            soil = QStringLiteral("-99");
        else if (soil != QLatin1String("-99"))
            soil = soil.leftJustified(10, ' ');
        out.data(title::Fields, fieldLine1(),
                 {lv, q.value(1).isNull() ? QStringLiteral("-99") : q.value(1).toString().trimmed(),
                  code(q.value(2)), rounded(q.value(3), 1), number(q.value(4)), code(q.value(5)),
                  number(q.value(6)), number(q.value(7)), code(q.value(8)), texture,
                  number(q.value(10)), soil, name(q.value(12), 1 << 20)});
        std::vector<QString> v{lv};
        for (int i = 13; i < 20; ++i)
            v.push_back(number(q.value(i)));
        second.push_back(std::move(v));
    }
    if (second.empty())
        return;
    out.line(fieldSecondLine().layout.header);
    for (const auto &v : second)
        out.data(title::Fields, fieldSecondLine().layout, v);
    out.comments(state.notes.fields);
}

void writeInitialConditions(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.initialConditions)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNIC, PRCROP, IDAYIC, WRESR, WRESND, EFINOC, "
                                            "EFNFIX, ICWD, ICRES, ICREN, ICREP, ICRIP, ICRID, "
                                            "ICNAME FROM InitialConditions ORDER BY rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::InitialConditions);
            // Without both boxes the layers are the file's own, not computed from a water line.
            if (state.bothBoxesFilled())
                out.line(waterNitrogenLine(state.water, state.nitrogen));
            any = true;
        }
        out.line(initialConditionsLine().header);
        const QString lv = level(q.value(0), title::InitialConditions);
        std::vector<QString> v{lv, code(q.value(1)), code(q.value(2))};
        for (int i = 3; i < 13; ++i)
            v.push_back(number(q.value(i)));
        v.push_back(q.value(13).toString().isEmpty() ? QStringLiteral("-99")
                                                     : q.value(13).toString().left(60));
        out.data(title::InitialConditions, initialConditionsLine(), v);
        QSqlQuery layers = select(db,
                                  QStringLiteral("SELECT DLAYRI, SWINIT, INH4, INO3 FROM ICLayers "
                                                 "WHERE LNIC = ? ORDER BY DLAYRI, rowid"),
                                  {q.value(0).toInt()});
        bool headed = false;
        while (layers.next()) {
            if (!headed) {
                out.line(initialLayerLine().header);
                headed = true;
            }
            out.data(title::InitialConditions, initialLayerLine(),
                     {lv, number(layers.value(0)), rounded(layers.value(1), 3),
                      rounded(layers.value(2), 1), rounded(layers.value(3), 1)});
        }
    }
    if (any)
        out.comments(state.notes.initialConditions);
}

void writePlanting(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.planting)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNPLT, YRPLT, IEMRG, PLANTS, PLTPOP, PLME, "
                                            "PLDS, ROWSPC, AZIR, SDEPTH, SDWTPL, SDAGE, ATEMP, "
                                            "PLPH, SPRLAP, PLNAME FROM Planting ORDER BY rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Planting);
            out.line(plantingLine().header);
            any = true;
        }
        std::vector<QString> v{level(q.value(0), title::Planting),
                               code(q.value(1)),
                               code(q.value(2)),
                               number(q.value(3)),
                               number(q.value(4)),
                               code(q.value(5)),
                               code(q.value(6))};
        for (int i = 7; i < 15; ++i)
            v.push_back(number(q.value(i)));
        v.push_back(name(q.value(15)));
        out.data(title::Planting, plantingLine(), v);
    }
    if (any)
        out.comments(state.notes.planting);
}

void writeIrrigation(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.irrigation)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNIR, EFFIRX, DSOILX, THETCX, IEPTX, IOFFX, "
                                            "IAMEX, AIRAMX, IRNAME FROM Irrigation ORDER BY "
                                            "rowid"));
    // Rice fields are flooded: their applications carry the bund height column.
    const bool rice =
        state.cropCode.trimmed().compare(QLatin1String("RI"), Qt::CaseInsensitive) == 0;
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Irrigation);
            any = true;
        }
        const QString lv = level(q.value(0), title::Irrigation);
        const QVariant efficiency = q.value(1);
        out.line(irrigationLevelLine().header);
        out.data(title::Irrigation, irrigationLevelLine(),
                 {lv,
                  blank(efficiency) || efficiency.toDouble() == -99.0 ? QStringLiteral("-99")
                                                                      : rounded(efficiency, 2),
                  number(q.value(2)), number(q.value(3)), number(q.value(4)), code(q.value(5)),
                  code(q.value(6)), number(q.value(7)), name(q.value(8))});
        // Undated applications are left out one by one; the dated ones keep their order.
        QSqlQuery apps = select(db,
                                QStringLiteral("SELECT IDLAPL, IRRCOD, AMT, IIRV FROM "
                                               "IrrigApplications WHERE LNIR = ? ORDER BY DATE, "
                                               "rowid"),
                                {q.value(0).toInt()});
        bool headed = false;
        while (apps.next()) {
            const QString date = code(apps.value(0));
            if (date == QLatin1String("-99"))
                continue;
            const LineLayout &layout = irrigationApplicationLine(rice);
            if (!headed) {
                out.line(layout.header);
                headed = true;
            }
            std::vector<QString> v{lv, date, code(apps.value(1)), rounded(apps.value(2), 1)};
            if (rice)
                v.push_back(whole(apps.value(3)));
            out.data(title::Irrigation, layout, v);
        }
    }
    if (any)
        out.comments(state.notes.irrigation);
}

void writeFertilizers(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.fertilizer)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNFERT, FDAY, IFTYPE, FERCOD, DFERT, ANFER, "
                                            "APFER, AKFER, ACFER, AOFER, FOCOD, FERNAME FROM "
                                            "Fertilization ORDER BY DATE, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Fertilizers);
            out.line(fertilizerLine().header);
            any = true;
        }
        std::vector<QString> v{level(q.value(0), title::Fertilizers), code(q.value(1)),
                               code(q.value(2)), code(q.value(3))};
        for (int i = 4; i < 10; ++i)
            v.push_back(whole(q.value(i)));
        v.push_back(code(q.value(10)));
        v.push_back(blank(q.value(11)) ? QStringLiteral("-99") : q.value(11).toString());
        out.data(title::Fertilizers, fertilizerLine(), v);
    }
    if (any)
        out.comments(state.notes.fertilizers);
}

void writeEnvironment(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.environment)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNENV, WMDATE, DAYFAC, DAYADJ, RADFAC, RADADJ, "
                                            "TXFAC, TXADJ, TMFAC, TMADJ, PRCFAC, PRCADJ, CO2FAC, "
                                            "CO2ADJ, DPTFAC, DPTADJ, WNDFAC, WNDADJ, ENVNAME FROM "
                                            "EnvironMod ORDER BY LNENV, TheOrder, rowid"));
    using ostrel::expfile::EnvKind;
    static constexpr std::array<EnvKind, 8> kinds{
        EnvKind::Day,  EnvKind::Day, EnvKind::Temperature, EnvKind::Temperature,
        EnvKind::Rain, EnvKind::Co2, EnvKind::Temperature, EnvKind::Temperature};
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Environment);
            out.line(environmentLine().header);
            any = true;
        }
        std::vector<QString> v{level(q.value(0), title::Environment), code(q.value(1))};
        for (int i = 0; i < 8; ++i)
            ostrel::expfile::envPair(v, q.value(2 + 2 * i), q.value(3 + 2 * i),
                                     kinds[static_cast<size_t>(i)]);
        v.push_back(q.value(18).toString());
        out.data(title::Environment, environmentLine(), v);
    }
    if (any)
        out.comments(state.notes.environment);
}

void writeHarvest(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    if (!state.flags.harvest)
        return;
    QSqlQuery q = select(db, QStringLiteral("SELECT LNHAR, HDATE, HSTG, HCOM, HSIZ, HPC, HBPC, "
                                            "HNAME FROM Harvest ORDER BY LNHAR, TheOrder, rowid"));
    bool any = false;
    while (q.next()) {
        if (!any) {
            out.empty();
            out.line(title::Harvest);
            out.line(harvestLine().header);
            any = true;
        }
        out.data(title::Harvest, harvestLine(),
                 {level(q.value(0), title::Harvest), code(q.value(1)),
                  blank(q.value(2)) ? QStringLiteral("GS000") : q.value(2).toString().trimmed(),
                  code(q.value(3)), code(q.value(4)), rounded(q.value(5), 1),
                  rounded(q.value(6), 1), q.value(7).toString()});
    }
    if (any)
        out.comments(state.notes.harvest);
}

// ---- simulation controls ---------------------------------------------------------------------

struct SimBlock {
    const char *table;
    const char *columns; // after LNSIM: the title, then the line's values
    const LineLayout *layout;
};

// One value of a block: a missing value or title is -99.
QString simValue(const QVariant &v)
{
    return blank(v) ? QStringLiteral("-99") : FormatValue(v).trimmed();
}

void printSimData(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    const SimBlock controls[] = {
        {"SimulationControl", "TITCOM, NYRS, NREPSQ, ISIMI, YRSIM, RSEED, TITSIM",
         &simGeneralShort().layout},
        {"SimulationControlOptions",
         "TITOPT, ISWWAT, ISWNIT, ISWSYM, ISWPHO, ISWPOT, ISWDIS, ISCHEM, ISTILL",
         &simOptionsShort().layout},
        {"SimulationControlMethods",
         "TITMET, MEWTH, MESIC, MELI, MEEVP, MEINF, MEPHO, HYDRO, NSWIT, MESOM",
         &simMethodsShort().layout},
        {"SimulationControlManagement", "TITMAT, IPLTI, IIRRI, IFERI, IRESI, IHARI",
         &simManagementLine()},
        {"SimulationControlOutputs",
         "TITOUT, IOX, IDETO, IDETS, FROP, IDETG, IDETC, IDETW, IDETN, IDETP, IDETD, IDETL, CHOUT, "
         "OPOUT",
         &simOutputsLine()},
    };
    const SimBlock automatic[] = {
        {"AutoManagementPlanting", "TITPLA, PWDINF, PWDINL, SWPLTL, SWPLTH, SWPLTD, PTX, PTTN",
         &autoPlantingLine()},
        {"AutoManagementIrrigation", "TITIRR, DSOIL, THETAC, IEPT, IOFF, IAME, AIRAMT, EFFIRR",
         &autoIrrigationLine()},
        {"AutoManagementNitrogen", "TITNIT, DSOILN, SOILNC, SOILNX, NCODE, NEND",
         &autoNitrogenLine()},
        {"AutoManagementResidues", "TITRES, RIP, NRESDL, DRESMG", &autoResiduesLine()},
        {"AutoManagementHarvest", "TITHAR, HDLAY, HLATE, HPP, HRP", &autoHarvestLine()},
    };
    std::vector<int> levels;
    {
        QSqlQuery q = select(db, QStringLiteral("SELECT DISTINCT LNSIM FROM SimulationControl "
                                                "ORDER BY LNSIM"));
        while (q.next()) {
            if (q.value(0).isNull())
                refuse(QStringLiteral("SIMULATION CONTROLS: a row without level number"));
            levels.push_back(q.value(0).toInt());
        }
    }
    auto block = [&](const SimBlock &b, int lv) {
        QSqlQuery q = select(db,
                             QStringLiteral("SELECT %1 FROM %2 WHERE LNSIM = ? ORDER BY rowid "
                                            "LIMIT 1")
                                 .arg(QString::fromLatin1(b.columns),
                                      platform::db::quoteIdentifier(QString::fromLatin1(b.table))),
                             {lv});
        if (!q.next())
            refuse(QStringLiteral("SIMULATION CONTROLS, level %1: %2 has no row of this level")
                       .arg(lv)
                       .arg(QString::fromLatin1(b.table)));
        std::vector<QString> v{QString::number(lv)};
        const int n = q.record().count();
        for (int i = 0; i < n; ++i) {
            const QString column = q.record().fieldName(i);
            if (column.compare(QLatin1String("AIRAMT"), Qt::CaseInsensitive) == 0)
                v.push_back(blank(q.value(i)) ? QStringLiteral("1") : simValue(q.value(i)));
            else if (column.compare(QLatin1String("EFFIRR"), Qt::CaseInsensitive) == 0)
                v.push_back(blank(q.value(i)) ? QStringLiteral("1") : rounded(q.value(i), 2));
            else if (column.compare(QLatin1String("TITSIM"), Qt::CaseInsensitive) == 0)
                v.push_back(blank(q.value(i)) ? QStringLiteral("-99")
                                              : q.value(i).toString().trimmed());
            else
                v.push_back(simValue(q.value(i)));
        }
        out.line(b.layout->header);
        out.data(title::SimulationControls, *b.layout, v);
    };
    if (!levels.empty()) {
        out.empty();
        out.line(title::SimulationControls);
        for (int lv : levels) {
            for (const SimBlock &b : controls)
                block(b, lv);
            out.empty();
            out.line(header::AutomaticManagement);
            for (const SimBlock &b : automatic)
                block(b, lv);
            out.empty();
        }
    }
    out.empty();
    out.comments(state.notes.simulationControls);
    out.line(std::string(1, EndOfFileMark));
}

} // namespace

std::string waterNitrogenLine(double water, double nitrogen)
{
    const auto cell = [](double v) {
        std::string t = roundedText(v, 1, Rounding::HalfAwayFromZero).toStdString();
        return t.size() < 4 ? std::string(4 - t.size(), ' ') + t : t;
    };
    return "!Water =" + cell(water) + " %, Nitrogen =" + cell(nitrogen) + " kg/ha";
}

WriteResult WriteFileX(const QSqlDatabase &db, QuickState &state, const QString &path,
                       WriteMode mode)
{
    WriteResult result;
    platform::db::Transaction tx(db);
    if (!tx.isActive()) {
        result.outcome = WriteResult::Outcome::Failed;
        result.status = Status::failure(tx.error(), path);
        return result;
    }
    bool layersComputed = false;
    try {
        InsertDates(db);
        if (state.bothBoxesFilled()) {
            if (hasRows(db, QStringLiteral("SoilData"))) {
                FillICLayers(db, state);
                layersComputed = true;
            } else if (mode == WriteMode::Save) {
                refuse(QString::fromLatin1(kNoSoilData));
            }
        }
        QuickState written = state;
        if (layersComputed)
            written.flags.initialConditions = true;
        Lines out;
        writeDetails(out, db, path);
        writeGeneral(out, db, written);
        writeTreatments(out, db, written);
        writeCultivars(out, db, written);
        writeFields(out, db, written);
        writeInitialConditions(out, db, written);
        writePlanting(out, db, written);
        writeIrrigation(out, db, written);
        writeFertilizers(out, db, written);
        writeEnvironment(out, db, written);
        writeHarvest(out, db, written);
        printSimData(out, db, written);
        result.bytes = out.bytes();
    } catch (const ostrel::expfile::LineDoesNotFit &f) {
        result.outcome = WriteResult::Outcome::Refused;
        result.status = Status::failure(f.message, path);
        return result; // the transaction rolls back
    } catch (const Stop &stop) {
        result.outcome = stop.outcome;
        result.status = Status::failure(stop.message, path);
        return result; // the transaction rolls back
    }
    if (mode == WriteMode::Preview)
        return result; // rolled back: a preview changes no table
    if (Status s = platform::writeFileAtomically(path, result.bytes); !s) {
        result.outcome = WriteResult::Outcome::Failed;
        result.status = s;
        return result;
    }
    if (Status s = tx.commit(); !s) {
        result.outcome = WriteResult::Outcome::Failed;
        result.status = Status::failure(s.message, path);
        return result;
    }
    if (layersComputed)
        state.flags.initialConditions = true;
    return result;
}

Status FillListFile(const QSqlDatabase &db, const QString &instituteCode, const QString &siteCode,
                    const QString &experimentNumber, const QString &cropCode,
                    const QString &experimentName)
{
    platform::db::Transaction tx(db);
    if (Status s = platform::db::exec(db, QStringLiteral("DELETE FROM ListFile")); !s)
        return s;
    const QString ename = experimentName.toUpper();
    if (Status s = platform::db::exec(
            db,
            QStringLiteral("INSERT INTO ListFile (LIST_NUMBER, FILENAME, EXT, ENAME) VALUES (1, "
                           "?, ?, ?)"),
            {(instituteCode + siteCode + experimentNumber).toUpper(),
             (cropCode + QLatin1Char('X')).toUpper(),
             ename.isEmpty() ? QStringLiteral(" ") : ename});
        !s)
        return s;
    return tx.commit();
}

QByteArray experimentListBytes(const QSqlDatabase &db)
{
    std::vector<std::string> lines{tool_common::kExperimentListTitle, "",
                                   tool_common::kExperimentListHeader};
    if (platform::db::rowCount(db, QStringLiteral("ListFile")) <= 0)
        return {}; // no experiment: the list is emptied
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT LIST_NUMBER, FILENAME, EXT, ENAME FROM ListFile ORDER BY "
                              "rowid")))
        while (q.next())
            lines.push_back(tool_common::experimentListLine(
                q.value(0).toInt(),
                platform::toCp1252(q.value(1).toString().trimmed()).toStdString(),
                platform::toCp1252(q.value(2).toString().trimmed()).toStdString(),
                platform::toCp1252(q.value(3).toString().trimmed()).toStdString()));
    QByteArray out;
    for (const std::string &l : lines) {
        out.append(l.data(), static_cast<qsizetype>(l.size()));
        out.append("\r\n");
    }
    return out;
}

Status WriteExpList(const QSqlDatabase &db, const QString &path)
{
    return platform::writeFileAtomically(path, experimentListBytes(db));
}

} // namespace halvo::writer
