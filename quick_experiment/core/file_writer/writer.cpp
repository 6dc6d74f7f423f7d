/*
 * Builds the experiment file's text from the database and the kept state, and the experiment list
 * from its own table. WriteFileX first prepares the tables inside a transaction, setting dates,
 * initial layers and treatment levels, then lets the section writers read those tables into a line
 * collector. Problems travel as exceptions up to WriteFileX, which turns them into an outcome and
 * lets the transaction roll back. A preview takes the same path but ends before the file and the
 * commit. The caller's state is changed last, after a successful commit.
 */
#include "quick_experiment/core/file_writer/writer.h"

#include "quick_experiment/core/db/kept_statements.h"
#include "quick_experiment/core/file_writer/layers.h"

#include "common/experiment_tables/expfile/loaders.h"
#include "common/experiment_tables/expfile/sections.h"
#include "common/experiment_tables/expfile/writer.h"
#include "formats/experiment/layout.h"
#include "formats/experiment/line_collector.h"
#include "formats/experiment/numbers.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/text_io.h"
#include "tool_common/core/experiment_list.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace halvo::writer
{

using namespace expfile;
using namespace exptables;
using expfile::FormatValue;
using expfile::roundedText;
using expfile::Rounding;
using platform::Status;

namespace
{

// Stops the write; the message names the section and what went wrong.
struct Stop {
    // WriteResult takes this over unchanged, so the place that throws decides between Failed and
    // Refused.
    WriteResult::Outcome outcome;
    QString message;
};

// For trouble with the database itself. The throw leaves the section helpers at once and is caught
// in WriteFileX, so these helpers must not be called from outside its try block.
[[noreturn]] void fail(const QString &message)
{
    throw Stop{WriteResult::Outcome::Failed, message};
}
// For content that cannot be written as it stands, such as a missing soil value; Save shows a
// refusal as a warning.
[[noreturn]] void refuse(const QString &message)
{
    throw Stop{WriteResult::Outcome::Refused, message};
}

// The file's lines, each laid out by the shared layout before it is kept; a value that does not
// fit refuses the write.
using Lines = expfile::LineCollector;

// Turns a failed statement into a throw, so callers can run several in a row without testing each
// result.
void run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    if (Status s = halvo::db::runKept(db, sql, values); !s)
        fail(s.message);
}

bool hasRows(const QSqlDatabase &db, const QString &table)
{
    return halvo::db::holdsRows(db, table);
}

// NULL, an empty text and a text of blanks all count as missing.
bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The column of the table's first row in the order given (columns of the table).
QVariant firstStored(const QSqlDatabase &db, const QString &table, const QString &column,
                     const QString &orderBy = QStringLiteral("rowid"))
{
    return halvo::db::firstKeptValue(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                                             .arg(platform::db::quoteIdentifier(column),
                                                  platform::db::quoteIdentifier(table), orderBy));
}

// The order the harvest lines are written in: the first of them is the harvest the automatic
// harvest ends on, so that the file read back ends it on the same date.
const QString kHarvestOrder = QStringLiteral("LNHAR, TheOrder, rowid");

// ---- preparation -----------------------------------------------------------------------------

// The planting date starts the simulation and the automatic planting window; the harvest date
// ends the automatic harvest.
void InsertDates(const QSqlDatabase &db)
{
    // With no planting row nothing is changed, and that includes the harvest date.
    if (!hasRows(db, QStringLiteral("Planting")))
        return;
    const QVariant plantingDate =
        firstStored(db, QStringLiteral("Planting"), QStringLiteral("YRPLT"));
    // A blank date is mapped to the missing marker -99, so blank and -99 take the same way below:
    // the control tables keep the values they have.
    const QString planting = blank(plantingDate) ? QStringLiteral("-99") : plantingDate.toString();
    const QVariant harvestDate =
        firstStored(db, QStringLiteral("Harvest"), QStringLiteral("HDATE"), kHarvestOrder);
    // Taken with kHarvestOrder, so HLATE gets the date of the first harvest line in the file
    // rather than that of the first row entered.
    const QString harvest = blank(harvestDate) ? QStringLiteral("-99") : harvestDate.toString();
    if (harvest != QLatin1String("-99"))
        run(db, QStringLiteral("UPDATE AutoManagementHarvest SET HLATE = ?"), {harvest});
    if (planting != QLatin1String("-99")) {
        // Has to happen before the simulation controls are written, since those are read back from
        // these tables.
        run(db, QStringLiteral("UPDATE SimulationControl SET YRSIM = ?"), {planting});
        run(db, QStringLiteral("UPDATE AutoManagementPlanting SET PWDINF = ?, PWDINL = ?"),
            {planting, planting});
    }
}

// Level 1 of ICLayers from the chosen soil's layers and the entered water and nitrogen.
void FillICLayers(const QSqlDatabase &db, const QuickState &state)
{
    // In the order of the SELECT's columns, because the message below picks the name by column
    // index.
    static const char *const names[] = {"SLB", "SLLL", "SDUL", "SBDM"};
    QString error;
    halvo::db::KeptStatement *soil = halvo::db::keptStatement(
        db, QStringLiteral("SELECT SLB, SLLL, SDUL, SBDM FROM SoilData ORDER BY rowid"), error);
    if (!soil)
        fail(error);
    platform::db::PreparedStatement &q = soil->statement;
    // The rows are copied out and the kept statement is finished before anything is examined, so a
    // refusal further down does not leave the shared statement open on SoilData.
    std::vector<std::array<QVariant, 4>> stored;
    const bool read = q.exec();
    while (read && q.next())
        stored.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
    q.finish();
    if (!read)
        fail(q.error());
    std::vector<SoilLayerValues> layers;
    for (const std::array<QVariant, 4> &row : stored) {
        SoilLayerValues layer{};
        for (size_t i = 0; i < layer.size(); ++i) {
            const QVariant &v = row[i];
            // NULL is refused here, while a stored -99 is a number and passes on to initialLayers,
            // which deals with missing limits. If the second layer lacks SDUL, one layer has been
            // collected so far and the message names soil layer 2.
            if (v.isNull())
                refuse(QStringLiteral("The soil layer %1 has no %2; the initial conditions "
                                      "cannot be computed.")
                           .arg(layers.size() + 1)
                           .arg(QString::fromLatin1(names[i])));
            layer[i] = v.toDouble();
        }
        layers.push_back(layer);
    }
    // The boxes' last accepted numbers are used, not their texts.
    std::vector<InitialLayerValues> values;
    if (Status s = initialLayers(layers, state.water, state.nitrogen, values); !s)
        refuse(s.message);
    // The old layers go as a whole, since a soil with fewer layers than the previous one would
    // otherwise keep the surplus rows.
    run(db, QStringLiteral("DELETE FROM ICLayers"));
    for (const InitialLayerValues &v : values)
        run(db,
            QStringLiteral("INSERT INTO ICLayers (LNIC, DLAYRI, SWINIT, INH4, INO3) VALUES (1, ?, "
                           "?, ?, ?)"),
            {v[0], v[1], v[2], v[3]});
}

// ---- sections --------------------------------------------------------------------------------

// The identification as this program keeps it: the codes as the file name takes them (upper
// case), the name as typed.
ExpDetailsValues detailsOf(const IdentificationValues &id)
{
    // The section helper prepares the whole identification, then the name is put back from the
    // stored value so that its letter case survives.
    ExpDetailsValues details = PrintExpDetailSection(id);
    details.ENAME = id.ENAME;
    return details;
}

// The general section has its line when the file brought one; a blank box is left out, and the
// plot line is written whenever a plot row exists.
GeneralOptions generalOptions(const QSqlDatabase &db, const QuickState &state)
{
    // The title depends on a GeneralInfo row and the plot line on a PLOTINFO row, while the notes
    // and comment lines come from the state.
    GeneralOptions o;
    o.title = hasRows(db, QStringLiteral("GeneralInfo"));
    o.blankBoxes = false;
    o.plot = hasRows(db, QStringLiteral("PLOTINFO"));
    o.notes = state.notesText;
    o.comments = state.notes.general;
    return o;
}

// The first treatment, pointed at level 1 of every factor the experiment has, is written twice:
// as the user's management and as the yield potential. Its row takes the same levels.
std::vector<TreatmentRow> treatmentRows(const QSqlDatabase &db, const QuickState &state)
{
    // The array follows kTreatmentLevelKeys position by position, so a change to one must be made
    // in the other. A set flag converts to level 1 and a clear one to 0; the fixed zeros are LNSA,
    // LNRES, LNCHE and LNTIL, and the last entry is LNSIM. With cultivar, field and planting alone
    // the row reads 1 1 0 0 1 0 0 0 0 0 0 0 1.
    const FactorFlags &f = state.flags;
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
    const QString trimmedName = state.experimentName.trimmed();
    // The name is trimmed before it is cut to 25 characters, so leading blanks do not use up the
    // room; an empty name gets the fixed title.
    const QString treatmentName =
        trimmedName.isEmpty() ? QStringLiteral("Your Management") : trimmedName.left(25);
    TreatmentRow first;
    {
        QString error;
        // These three columns are not kept in the state, so they are carried over from the stored
        // row into both written treatments.
        halvo::db::KeptStatement *kept = halvo::db::keptStatement(
            db,
            QStringLiteral("SELECT ROTNO, ROTOPT, CRPNO FROM Treatments ORDER BY rowid LIMIT 1"),
            error);
        if (!kept)
            fail(error);
        platform::db::PreparedStatement &q = kept->statement;
        if (!q.exec())
            fail(q.error());
        const bool found = q.next();
        if (found) {
            first.ROTNO = q.value(0).toString();
            first.ROTOPT = q.value(1).toString();
            first.CRPNO = q.value(2).toString();
        }
        // Finished before the refusal can throw and before the UPDATE below changes the same
        // table.
        q.finish();
        if (!found)
            refuse(QString::fromLatin1(kNoTreatments));
    }
    QStringList assignments;
    QVariantList values;
    // Column assignments and bound values grow together, which keeps them paired; the title's
    // placeholder stands last in the SQL, so its value is appended after the loop.
    for (size_t i = 0; i < levels.size(); ++i) {
        assignments << QString::fromLatin1(kTreatmentLevelKeys[i]) + QStringLiteral(" = ?");
        values << levels[i];
    }
    values << treatmentName;
    // The smallest rowid is the row the SELECT above has read. The stored row is updated so that
    // the tables agree with the line about to be written.
    run(db,
        QStringLiteral("UPDATE Treatments SET %1, TITLET = ? WHERE rowid = (SELECT MIN(rowid) "
                       "FROM Treatments)")
            .arg(assignments.join(QStringLiteral(", "))),
        values);
    first.TRTNO = QStringLiteral("1");
    first.TITLET = treatmentName;
    std::copy(levels.begin(), levels.end(), first.levels.begin());
    // The copy shares the rotation values and all factor levels with the first treatment.
    TreatmentRow potential = first;
    potential.TRTNO = QStringLiteral("2");
    potential.TITLET = QStringLiteral("Yield Potential");
    // The last level is LNSIM, so the yield potential differs from the user's management by
    // running under simulation control level 2.
    potential.levels.back() = 2;
    return {first, potential};
}

// The quick experiment's tables and rules for the shared section writers: rows in the order they
// were entered (applications by date), a level's name in its own row, a blank text written as
// missing, and the short lines of its file.
SectionOptions quickOptions(const QSqlDatabase &db, CommentSection section, const QuickState &state)
{
    // The shared defaults are set first and each case then changes what its section needs, so a
    // case must not rely on what another one sets.
    SectionOptions o;
    o.statements = halvo::db::writerStatements(db);
    o.rules = ValueRules::blankIsMissing();
    const auto rows = [](const char *table, const char *orderBy) {
        return RowSource{QString::fromLatin1(table), QString::fromLatin1(orderBy), {}};
    };
    switch (section) {
    case CommentSection::Cultivars:
        o.rows = rows("Cultivars", "rowid");
        // A cultivar line keeps its codes and whole name as entered, a blank one as blanks.
        o.rules.blankCodeIsMissing = false;
        o.rules.nameMost = INT_MAX;
        o.comments = state.notes.cultivars;
        break;
    case CommentSection::Fields:
        o.rows = rows("Fields", "rowid");
        o.shortLines = true;
        o.comments = state.notes.fields;
        break;
    case CommentSection::InitialConditions:
        o.rows = rows("InitialConditions", "rowid");
        // Sorting by DLAYRI writes the layers by depth, whatever order they were stored in.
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
        // The writer's key LNFER is mapped to LNFERT for this table, as writeSimulation maps VBOSE
        // to IDETL.
        o.rows.renamed.insert(QStringLiteral("LNFER"), QStringLiteral("LNFERT"));
        o.comments = state.notes.fertilizers;
        break;
    case CommentSection::Environment:
        o.rows = rows("EnvironMod", "LNENV, TheOrder, rowid");
        o.shortLines = true;
        o.names.blankIsMissing = false;
        o.names.ownMissingAsEmpty = true;
        o.comments = state.notes.environment;
        break;
    case CommentSection::Harvest:
        o.rows = RowSource{QStringLiteral("Harvest"), kHarvestOrder, {}};
        o.names.blankIsMissing = false;
        o.names.ownMissingAsEmpty = true;
        o.comments = state.notes.harvest;
        break;
    // Other sections get the shared rules but no rows; WriteFileX does not ask for them here.
    default:
        break;
    }
    return o;
}

// The sections of the quick experiment written from their tables, each when its factor is set.
void writeTableSection(Lines &out, const QSqlDatabase &db, const QuickState &state,
                       CommentSection section, bool present)
{
    // The flag decides, not the table: rows of a factor whose flag is clear stay out of the file.
    if (present)
        writeSection(out, db, section, quickOptions(db, section, state));
}

void writeSimulation(Lines &out, const QSqlDatabase &db, const QuickState &state)
{
    // The outputs table keeps the verbosity switch under its older name.
    QuickSimRules rules;
    rules.renamed.insert(QStringLiteral("VBOSE"), QStringLiteral("IDETL"));
    // The problems are gathered and refused together, one to a line, so the user sees them all at
    // once.
    QStringList problems;
    const SimulationControlValues controls =
        printSimData(db, rules, problems, halvo::db::writerStatements(db));
    if (!problems.isEmpty())
        refuse(problems.join(QLatin1Char('\n')));
    writeSimulationControls(out, controls, true, state.notes.simulationControls);
}

} // namespace

// The query comes back positioned before the first row, so a caller must step it with next(), and
// forward only. A SELECT that fails looks like an empty table to the caller.
QSqlQuery storedRows(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
               .arg(platform::db::quoteIdentifier(table)));
    return q;
}

// An empty table gives an invalid value, which reads as 0, as empty text or as null; harvestSwitch
// and dateProblem count on that.
QVariant firstRowValue(const QSqlDatabase &db, const QString &table, const QString &column)
{
    QSqlQuery q = storedRows(db, table);
    return q.next() ? q.record().value(column) : QVariant();
}

std::string waterNitrogenLine(double water, double nitrogen)
{
    const auto cell = [](double v) {
        std::string t = roundedText(v, 1, Rounding::HalfAwayFromZero).toStdString();
        // Pads to at least four characters so the figures line up: a text of three such as 5.0
        // gets one blank in front, and a longer one such as 100.0 is left whole.
        return t.size() < 4 ? std::string(4 - t.size(), ' ') + t : t;
    };
    return "!Water =" + cell(water) + " %, Nitrogen =" + cell(nitrogen) + " kg/ha";
}

// Calls follow the order of the sections in the file, but the preparation must come first because
// the sections read what it stores. On a refusal or failure the path is added to the status, the
// tables return to what they were, and the state is left as given.
WriteResult WriteFileX(const QSqlDatabase &db, QuickState &state, const QString &path,
                       WriteMode mode)
{
    WriteResult result;
    // Opened for a preview as well, since a preview needs the same prepared tables and undoes them
    // by not committing.
    platform::db::Transaction tx(db);
    if (!tx.isActive()) {
        result.outcome = WriteResult::Outcome::Failed;
        result.status = Status::failure(tx.error(), path);
        return result;
    }
    bool layersComputed = false;
    try {
        InsertDates(db);
        // With one box blank the stored layers are written as they are, and the soil is not
        // consulted.
        if (state.bothBoxesFilled()) {
            // Without soil layers a preview goes on with the stored initial layers, while a save
            // is refused.
            if (hasRows(db, QStringLiteral("SoilData"))) {
                FillICLayers(db, state);
                layersComputed = true;
            } else if (mode == WriteMode::Save) {
                refuse(QString::fromLatin1(kNoSoilData));
            }
        }
        // The sections work from a copy, so the initial-conditions flag can be set for this write
        // without altering the caller's state should the write stop halfway.
        QuickState written = state;
        if (layersComputed)
            written.flags.initialConditions = true;
        Lines out;
        DatabaseIdentification stored(db, halvo::db::writerStatements(db));
        const IdentificationValues id = stored.identification();
        // With no identification row the details line is left out, and the remaining sections are
        // still written.
        if (hasRows(db, QStringLiteral("ExpDetails")))
            writeDetailsLine(out, path, detailsOf(id), true);
        writeGeneral(out, id, generalOptions(db, written));
        // Besides giving the lines this updates the Treatments table, and it must see the copy's
        // flags after the initial conditions were settled.
        writeTreatments(out, treatmentRows(db, written), written.notes.treatments);
        writeTableSection(out, db, written, CommentSection::Cultivars, written.flags.cultivar);
        writeTableSection(out, db, written, CommentSection::Fields, written.flags.field);
        writeTableSection(out, db, written, CommentSection::InitialConditions,
                          written.flags.initialConditions);
        writeTableSection(out, db, written, CommentSection::Planting, written.flags.planting);
        writeTableSection(out, db, written, CommentSection::Irrigation, written.flags.irrigation);
        writeTableSection(out, db, written, CommentSection::Fertilizers, written.flags.fertilizer);
        writeTableSection(out, db, written, CommentSection::Environment, written.flags.environment);
        writeTableSection(out, db, written, CommentSection::Harvest, written.flags.harvest);
        writeSimulation(out, db, written);
        // Reached when all sections succeeded, so a refused write returns no partial text.
        result.bytes = out.bytes();
    } catch (const expfile::LineDoesNotFit &f) {
        // A value too wide for its column is something the user can change, hence Refused and not
        // Failed.
        result.outcome = WriteResult::Outcome::Refused;
        result.status = Status::failure(f.message, path);
        return result; // the transaction rolls back
    } catch (const exptables::SectionStop &stop) {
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
    // Comes before the commit: if the file cannot be written, the function returns and the
    // prepared tables are rolled back too.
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
    // Computed layers now exist as level 1 in the tables and the file, so the experiment counts as
    // having initial conditions from here on.
    if (layersComputed)
        state.flags.initialConditions = true;
    return result;
}

Status FillListFile(const QSqlDatabase &db, const QString &instituteCode, const QString &siteCode,
                    const QString &experimentNumber, const QString &cropCode,
                    const QString &experimentName)
{
    // Deletion and insertion share a transaction, so a failed insert does not leave the list
    // empty.
    platform::db::Transaction tx(db);
    if (Status s = platform::db::exec(db, QStringLiteral("DELETE FROM ListFile")); !s)
        return s;
    // An empty name is stored as a single blank. Codes XX, YY, 9901 and MZ give the file name
    // XXYY9901 and the extension MZX, with list number 1, as the table holds just the current
    // experiment.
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
    // Returns no bytes at all, not even the title and header prepared above.
    if (platform::db::rowCount(db, QStringLiteral("ListFile")) <= 0)
        return {}; // no experiment: the list is emptied
    QSqlQuery q = storedRows(db, QStringLiteral("ListFile"));
    while (q.next()) {
        const QSqlRecord row = q.record();
        // Trimming turns the single blank stored for an empty name back into an empty text, and
        // the conversion gives the list the Windows-1252 encoding.
        const auto text = [&row](const char *column) {
            return platform::toCp1252(row.value(QString::fromLatin1(column)).toString().trimmed())
                .toStdString();
        };
        lines.push_back(
            tool_common::experimentListLine(row.value(QStringLiteral("LIST_NUMBER")).toInt(),
                                            text("FILENAME"), text("EXT"), text("ENAME")));
    }
    QByteArray out;
    // Lines end in CR LF, the last one included; the blank second line comes from the empty string
    // in the initial list.
    for (const std::string &l : lines) {
        out.append(l.data(), static_cast<qsizetype>(l.size()));
        out.append("\r\n");
    }
    return out;
}

// An empty ListFile still leads to a write, which leaves a file without content.
Status WriteExpList(const QSqlDatabase &db, const QString &path)
{
    return platform::writeFileAtomically(path, experimentListBytes(db));
}

} // namespace halvo::writer
