#include "quick_experiment/core/file_writer/writer.h"

#include "quick_experiment/core/file_writer/layers.h"

#include "experiment_builder/core/expfile/layout.h"
#include "experiment_builder/core/expfile/line_collector.h"
#include "experiment_builder/core/expfile/loaders.h"
#include "experiment_builder/core/expfile/notes.h"
#include "experiment_builder/core/expfile/numbers.h"
#include "experiment_builder/core/expfile/sections.h"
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

// The sections written through the shared section writers: the quick experiment's tables keep
// their own row order (applications by date, levels as entered) and a level's name in its own
// row, and a blank text is written as missing.
SectionOptions quickOptions(CommentSection section, const QuickState &state)
{
    SectionOptions o;
    o.rules = ValueRules::blankIsMissing();
    const auto rows = [](const char *table, const char *orderBy) {
        return RowSource{QString::fromLatin1(table), QString::fromLatin1(orderBy), {}};
    };
    switch (section) {
    case CommentSection::InitialConditions:
        o.rows = rows("InitialConditions", "rowid");
        o.childRows = rows("ICLayers", "DLAYRI, rowid");
        // Without both boxes the layers are the file's own, not computed from a water line.
        if (state.bothBoxesFilled())
            o.lineAfterTitle = waterNitrogenLine(state.water, state.nitrogen);
        o.comments = state.notes.initialConditions;
        break;
    case CommentSection::Planting:
        o.rows = rows("Planting", "rowid");
        o.names.blankIsMissing = false;
        o.comments = state.notes.planting;
        break;
    case CommentSection::Irrigation:
        o.rows = rows("Irrigation", "rowid");
        o.childRows = rows("IrrigApplications", "DATE, rowid");
        // Rice fields are flooded: their applications carry the bund height column.
        o.withIirv =
            state.cropCode.trimmed().compare(QLatin1String("RI"), Qt::CaseInsensitive) == 0;
        o.rules.blankNameIsMissing = false;
        o.comments = state.notes.irrigation;
        break;
    case CommentSection::Fertilizers:
        o.rows = rows("Fertilization", "DATE, rowid");
        o.rows.renamed.insert(QStringLiteral("LNFER"), QStringLiteral("LNFERT"));
        o.comments = state.notes.fertilizers;
        break;
    case CommentSection::Environment:
        o.rows = rows("EnvironMod", "LNENV, TheOrder, rowid");
        o.names.blankIsMissing = false;
        o.names.ownMissingAsEmpty = true;
        o.comments = state.notes.environment;
        break;
    case CommentSection::Harvest:
        o.rows = rows("Harvest", "LNHAR, TheOrder, rowid");
        o.names.blankIsMissing = false;
        o.names.ownMissingAsEmpty = true;
        o.comments = state.notes.harvest;
        break;
    default:
        break;
    }
    return o;
}

// The sections of the quick experiment written from their tables, each when its factor is set.
void writeTableSection(Lines &out, const QSqlDatabase &db, const QuickState &state,
                       CommentSection section, bool present)
{
    if (present)
        writeSection(out, db, section, quickOptions(section, state));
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
        writeTableSection(out, db, written, CommentSection::InitialConditions,
                          written.flags.initialConditions);
        writeTableSection(out, db, written, CommentSection::Planting, written.flags.planting);
        writeTableSection(out, db, written, CommentSection::Irrigation, written.flags.irrigation);
        writeTableSection(out, db, written, CommentSection::Fertilizers, written.flags.fertilizer);
        writeTableSection(out, db, written, CommentSection::Environment, written.flags.environment);
        writeTableSection(out, db, written, CommentSection::Harvest, written.flags.harvest);
        printSimData(out, db, written);
        result.bytes = out.bytes();
    } catch (const ostrel::expfile::LineDoesNotFit &f) {
        result.outcome = WriteResult::Outcome::Refused;
        result.status = Status::failure(f.message, path);
        return result; // the transaction rolls back
    } catch (const ostrel::expfile::SectionStop &stop) {
        result.outcome =
            stop.refused ? WriteResult::Outcome::Refused : WriteResult::Outcome::Failed;
        result.status = Status::failure(stop.message, path);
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
