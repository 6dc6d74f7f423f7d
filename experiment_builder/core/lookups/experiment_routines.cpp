/*
 * Works on the tables of the temporary database for the experiment commands and editors: it clears
 * treatment levels that point nowhere, derives initial-condition layers from a soil, keeps the
 * list of soils, inserts default simulation rows and gathers the years of weather. The soil
 * routines build on each other through shared tables: FillSoilTable fills SoilData, which
 * FillICLayers reads, and CheckOn_ICSoil_Empty settles ICSoil, against which
 * Clean_IC_Water_Nitrogen compares. Routines that change several rows do so in a transaction and
 * report success after its commit, except insertDefaultSimLevel, which opens none. Errors come
 * back as a Status whose text mostly ends in the routine's name.
 */
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "common/experiment_tables/db/temp_database.h"

#include "common/experiment_rules/ic_layers.h"
#include "formats/experiment/dates.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/files.h"
#include "platform/rounding.h"
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ostrel::lookups
{

using namespace exptables;

using exptables::refusalText;
using platform::Status;
using platform::db::Transaction;

namespace
{

// The second text is put straight behind the first, so it has to begin with a blank, as in " in
// FillSoilTable."
Status failure(const QString &description, const char *where)
{
    return Status::failure(description + QString::fromLatin1(where));
}

// Runs a prepared statement with positional values; false on failure (the query keeps the error).
bool run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    return q.exec();
}

// Null and 0 both mean that no level is chosen, and callers test for 0 alone.
int levelOf(const QVariant &v)
{
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

// ---- level check -----------------------------------------------------------------------------

Status CheckLevels(const QSqlDatabase &db)
{
    // Each pair gives a level column of Treatments and the table that must have a row with that
    // number. The column has the same name in both tables, which lets one name serve the SELECT,
    // the look-up and the clearing.
    static const std::array<std::pair<const char *, const char *>, 13> factors = {{
        {"LNCU", "Cultivars"},
        {"LNFLD", "Fields"},
        {"LNSA", "SoilAnalysis"},
        {"LNIC", "InitialConditions"},
        {"LNPLT", "Planting"},
        {"LNIR", "Irrigation"},
        {"LNFER", "Fertilization"},
        {"LNRES", "Residue"},
        {"LNCHE", "Chemicals"},
        {"LNTIL", "Tillage"},
        {"LNENV", "EnvironMod"},
        {"LNHAR", "Harvest"},
        {"LNSIM", "SimulationControl"},
    }};
    const char *where = " in CheckLevels/Module.";
    QStringList columns;
    for (const auto &f : factors)
        columns << platform::db::quoteIdentifier(QString::fromLatin1(f.first));
    QSqlQuery treatments(db);
    if (!treatments.exec(QStringLiteral("SELECT rowid, %1 FROM Treatments ORDER BY rowid")
                             .arg(columns.join(", "))))
        return failure(refusalText(treatments.lastError()), where);

    // The clearings of all treatments are committed together after the walk.
    Transaction tx(db);
    // One query per factor, prepared once and run again with each level number.
    std::vector<std::unique_ptr<QSqlQuery>> levelQueries(factors.size());
    // Like the look-ups, a clearing statement is prepared when it is first needed, so an
    // experiment with sound levels prepares none.
    std::vector<std::unique_ptr<QSqlQuery>> clears(factors.size());
    // The updates below change level columns and leave rowid alone, so the walk in rowid order
    // neither skips a row nor meets one twice.
    while (treatments.next()) {
        const qint64 rowid = treatments.value(0).toLongLong();
        for (size_t i = 0; i < factors.size(); ++i) {
            // Column 0 of the result is the rowid, so factor i stands at i + 1.
            const int level = levelOf(treatments.value(int(i) + 1));
            if (level == 0)
                continue;
            auto &q = levelQueries[i];
            if (!q) {
                q = std::make_unique<QSqlQuery>(db);
                q->prepare(
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                        .arg(platform::db::quoteIdentifier(QString::fromLatin1(factors[i].second)),
                             columns[int(i)]));
            }
            if (!run(*q, {level}))
                return failure(refusalText(q->lastError()), where);
            if (q->next())
                continue;
            // The level number has no row in its table. A treatment with LNFER 3 where
            // Fertilization holds levels 1 and 2 gets LNFER NULL; its other levels stay.
            auto &clear = clears[i];
            if (!clear) {
                clear = std::make_unique<QSqlQuery>(db);
                clear->prepare(QStringLiteral("UPDATE Treatments SET %1 = NULL WHERE rowid = ?")
                                   .arg(columns[int(i)]));
            }
            if (!run(*clear, {rowid})) {
                // Rows already put right stay so.
                const Status s = failure(refusalText(clear->lastError()), where);
                // What the caller gets is the error that stopped the walk, whatever this commit
                // returns.
                tx.commit();
                return s;
            }
        }
    }
    if (Status s = tx.commit(); !s)
        return failure(s.message, where);
    return {};
}

// ---- soil-based initial conditions ------------------------------------------------------------

QString soilDisplayText(const QString &description, const QString &code)
{
    // AdjustToAvailableSoils tells finished texts from bare codes by the "(" put in here, so this
    // form and its test belong together.
    return description + QStringLiteral(" (") + code + QStringLiteral(")");
}

// Replaces the whole of SoilData with the layers of one soil, so the table describes a single soil
// at a time. When the lines give no layers for the code, the table is left empty and the call
// still succeeds.
Status FillSoilTable(const QSqlDatabase &db, const std::vector<std::string> &soilFileLines,
                     const QString &soilCode)
{
    const char *where = " in FillSoilTable.";
    Transaction tx(db);
    if (Status s = platform::db::exec(db, QStringLiteral("DELETE FROM SoilData")); !s)
        return failure(s.message, where);
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO SoilData (SLB, SLLL, SDUL, SBDM) VALUES (?, ?, ?, ?)"));
    // The layers go in one after the other in the order given, and FillICLayers reads them back by
    // rowid in that same order.
    for (const exprules::SoilLayer &l : reffiles::soilLayers(soilFileLines, soilCode))
        if (!run(insert, {l.slb, l.slll, l.sdul, l.sbdm}))
            return failure(refusalText(insert.lastError()), where);
    if (Status s = tx.commit(); !s)
        return failure(s.message, where);
    return {};
}

// Replaces the layers of one initial-conditions level with values worked out from SoilData, and
// records the amounts and the soil they came from. FillSoilTable has to have run for the same soil
// first: nothing here compares soil with what SoilData holds.
Status FillICLayers(const QSqlDatabase &db, double water, double nitrogen, int level,
                    const QString &soil)
{
    // Without a soil the call succeeds and leaves the level's layers and amounts as they are.
    if (soil.isEmpty())
        return {};
    std::vector<exprules::SoilLayer> layers;
    {
        // The block ends the query's life, so the SELECT is closed before the transaction starts.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT SLB, SLLL, SDUL, SBDM FROM SoilData ORDER BY rowid")))
            return Status::failure(refusalText(q.lastError()));
        // A null SBDM is passed on as -99, the missing value; a null in one of the other three
        // columns becomes 0.
        while (q.next())
            layers.push_back({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                              q.value(3).isNull() ? -99.0 : q.value(3).toDouble()});
    }
    // Worked out before anything is deleted, so a refusal here leaves the level's old layers in
    // place.
    std::vector<exprules::ICLayerValues> values;
    if (Status s = exprules::computeICLayers(layers, water, nitrogen, values); !s)
        return s;

    Transaction tx(db);
    if (Status s =
            platform::db::exec(db, QStringLiteral("DELETE FROM ICLayers WHERE LNIC = ?"), {level});
        !s)
        return s;
    QSqlQuery insert(db);
    if (values.empty()) {
        // No layers known for the soil: one placeholder layer the user fills in.
        insert.prepare(QStringLiteral("INSERT INTO ICLayers (LNIC, DLAYRI) VALUES (?, 5)"));
        if (!run(insert, {level}))
            return Status::failure(refusalText(insert.lastError()));
    } else {
        insert.prepare(QStringLiteral(
            "INSERT INTO ICLayers (LNIC, DLAYRI, SWINIT, INH4, INO3) VALUES (?, ?, ?, ?, ?)"));
        for (const exprules::ICLayerValues &v : values)
            if (!run(insert, {level, v.dlayri, v.swinit, v.inh4, v.ino3}))
                return Status::failure(refusalText(insert.lastError()));
    }
    // Whole numbers here; the layers were made from the exact values.
    const qint64 w = static_cast<qint64>(platform::roundHalfEven(water, 0));
    // Ties go to the even neighbour: 20.5 is stored as 20 and 21.5 as 22, although the layers
    // above were worked out with 20.5 and 21.5.
    const qint64 n = static_cast<qint64>(platform::roundHalfEven(nitrogen, 0));
    QSqlQuery update(db);
    update.prepare(QStringLiteral(
        "UPDATE IC_Water_Nitrogen SET Water = ?, Nitrogen = ?, SLNO = ? WHERE LNIC = ?"));
    if (!run(update, {w, n, soil, level}))
        return Status::failure(refusalText(update.lastError()));
    // SQLite counts the rows an UPDATE matched even when their values did not change, so 0 means
    // that the level has no row yet and one has to be added.
    if (update.numRowsAffected() == 0) {
        QSqlQuery add(db);
        add.prepare(QStringLiteral(
            "INSERT INTO IC_Water_Nitrogen (LNIC, Water, Nitrogen, SLNO) VALUES (?, ?, ?, ?)"));
        if (!run(add, {level, w, n, soil}))
            return Status::failure(refusalText(add.lastError()));
    }
    // The layers and the amounts are committed together, so the two tables cannot disagree about
    // the level.
    return tx.commit();
}

// Makes the list of soils from the soils the fields use and gives them their display texts. The
// field codes go in as they are; AdjustToAvailableSoils then turns them into texts or removes
// them.
Status CheckOn_ICSoil_Empty(const QSqlDatabase &db)
{
    platform::db::recreateTable(db, tempDatabaseSchema(), QStringLiteral("ICSoil"));
    if (platform::db::rowCount(db, QStringLiteral("ICSoil")) == 0) {
        // The soils are read to the end before the first INSERT, so reading and writing do not
        // overlap.
        std::vector<QVariant> soils;
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT DISTINCT SLNO FROM Fields")))
            while (q.next())
                soils.push_back(q.value(0));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO ICSoil (SLNO) VALUES (?)"));
        // An empty soil is stored as NULL, because the clean-up in AdjustToAvailableSoils deletes
        // the rows where SLNO is NULL and would not find an empty text.
        for (const QVariant &s : soils)
            run(insert, {s.isNull() || s.toString().isEmpty() ? QVariant() : s});
    }
    return AdjustToAvailableSoils(db);
}

// Gives each bare soil code in ICSoil its display text and drops the codes SoilLookup does not
// know.
Status AdjustToAvailableSoils(const QSqlDatabase &db)
{
    const char *where = " in AdjustToAvailableSoils.";
    Transaction tx(db);
    // Bare means without a "(", so texts that already have their description are left alone and a
    // second run does not wrap them again. The rows are collected first, since the loop below
    // updates the table they come from.
    std::vector<std::pair<qint64, QString>> bare;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral(
                "SELECT rowid, SLNO FROM ICSoil WHERE SLNO IS NOT NULL AND instr(SLNO, '(') = 0")))
            return failure(refusalText(q.lastError()), where);
        while (q.next())
            bare.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
    }
    QSqlQuery find(db);
    // Upper and lower case count as equal. If SoilLookup has a code twice, the row stored first
    // supplies the description.
    find.prepare(QStringLiteral("SELECT Code, Description FROM SoilLookup WHERE Code = ? COLLATE "
                                "NOCASE ORDER BY rowid LIMIT 1"));
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE ICSoil SET SLNO = ? WHERE rowid = ?"));
    for (const auto &[rowid, code] : bare) {
        if (!run(find, {code.trimmed()}))
            return failure(refusalText(find.lastError()), where);
        // The text uses the code as SoilLookup spells it: ab01, found there as AB01 with the
        // description Loam, becomes "Loam (AB01)". A code that is not found becomes NULL, which
        // marks its row for the DELETE below.
        const QVariant text =
            find.next()
                ? QVariant(soilDisplayText(find.value(1).toString(), find.value(0).toString()))
                : QVariant();
        if (!run(update, {text, rowid}))
            return failure(refusalText(update.lastError()), where);
    }
    platform::db::exec(db, QStringLiteral("DELETE FROM ICSoil WHERE SLNO IS NULL"));
    if (Status s = tx.commit(); !s)
        return failure(s.message, where);
    return {};
}

// Forgets the soil, and with it the amounts, of the levels whose soil is no longer in ICSoil.
// Whole SLNO texts are compared, so ICSoil must already hold its final display texts when this
// runs.
Status Clean_IC_Water_Nitrogen(const QSqlDatabase &db)
{
    QStringList soils;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT SLNO FROM IC_Water_Nitrogen ORDER BY rowid")))
            return Status::failure(refusalText(q.lastError()));
        // The soils are collected before the updates start, because those change the very column
        // being read.
        while (q.next())
            soils << (q.value(0).isNull() ? QString() : q.value(0).toString());
    }
    Transaction tx(db);
    QSqlQuery known(db);
    known.prepare(QStringLiteral("SELECT 1 FROM ICSoil WHERE SLNO = ? COLLATE NOCASE LIMIT 1"));
    QSqlQuery forget(db);
    forget.prepare(QStringLiteral("UPDATE IC_Water_Nitrogen SET SLNO = NULL WHERE SLNO = ?"));
    for (const QString &soil : soils) {
        if (!run(known, {soil}))
            return Status::failure(refusalText(known.lastError()));
        if (known.next())
            continue;
        // One call clears every row that holds this exact text, so the same soil met again later
        // in the list finds nothing left to change.
        if (!run(forget, {soil}))
            return Status::failure(refusalText(forget.lastError()));
        // Water and Nitrogen mean nothing without the soil they belong to. The statement takes in
        // each row that has no soil at this point, including rows that had none before.
        if (Status s =
                platform::db::exec(db, QStringLiteral("UPDATE IC_Water_Nitrogen SET Water = NULL, "
                                                      "Nitrogen = NULL WHERE SLNO IS NULL"));
            !s)
            return s;
    }
    return tx.commit();
}

// ---- default simulation records ---------------------------------------------------------------

namespace
{

// The recipe for one default row: columns with a set value, and columns whose value is asked for
// by name when the row is inserted.
struct DefaultRow {
    const char *table;
    std::vector<std::pair<const char *, const char *>> fixed; // column, value ("" = Null)
    // Names handed to the caller's SimDefaultOf, which supplies the value for each.
    std::vector<const char *> defaults;
};

const std::vector<DefaultRow> &defaultRows()
{
    // SimulationControl comes first and Treatments last, so the simulation level is there before a
    // row refers to it. The "1" beside LNSIM is a placeholder that insertDefaultRows replaces with
    // the level it was given. The set values are bound as text; SQLite turns "1" into a number in
    // a column of integer affinity.
    static const std::vector<DefaultRow> rows = {
        {"SimulationControl",
         {{"LNSIM", "1"}, {"TITCOM", "GE"}, {"YRSIM", ""}},
         {"NYRS", "NREPSQ", "ISIMI", "RSEED", "TITSIM", "Crop_Model"}},
        {"SimulationControlOptions",
         {{"LNSIM", "1"}, {"TITOPT", "OP"}},
         {"ISWWAT", "ISWNIT", "ISWSYM", "ISWPHO", "ISWPOT", "ISWDIS", "ISCHEM", "ISTILL", "ISCO2"}},
        {"SimulationControlMethods",
         {{"LNSIM", "1"}, {"TITMET", "ME"}},
         {"MEWTH", "MESIC", "MELI", "MEEVP", "MEINF", "MEPHO", "HYDRO", "NSWIT", "MESOM", "MESEV",
          "MESOL"}},
        {"SimulationControlManagement",
         {{"LNSIM", "1"}, {"TITMAT", "MA"}},
         {"IPLTI", "IIRRI", "IFERI", "IRESI", "IHARI"}},
        {"SimulationControlOutputs",
         {{"LNSIM", "1"}, {"TITOUT", "OU"}},
         {"IOX", "IDETO", "IDETS", "FROP", "IDETG", "IDETC", "IDETW", "IDETN", "IDETP", "IDETD",
          "VBOSE", "CHOUT", "OPOUT"}},
        {"AutoManagementPlanting",
         {{"LNSIM", "1"}, {"TITPLA", "PL"}, {"PWDINF", ""}, {"PWDINL", ""}},
         {"SWPLTL", "SWPLTH", "SWPLTD", "PTX", "PTTN"}},
        {"AutoManagementIrrigation",
         {{"LNSIM", "1"}, {"TITIRR", "IR"}},
         {"DSOIL", "THETAC", "IEPT", "IOFF", "IAME", "AIRAMT", "EFFIRR"}},
        {"AutoManagementNitrogen",
         {{"LNSIM", "1"}, {"TITNIT", "NI"}},
         {"DSOILN", "SOILNC", "SOILNX", "NCODE", "NEND"}},
        {"AutoManagementResidues", {{"LNSIM", "1"}, {"TITRES", "RE"}}, {"RIP", "NRESDL", "DRESMG"}},
        {"AutoManagementHarvest",
         {{"LNSIM", "1"}, {"TITHAR", "HA"}, {"HLATE", ""}},
         {"HDLAY", "HPP", "HRP"}},
        {"Treatments",
         {{"TRTNO", "1"},
          {"ROTNO", "1"},
          {"ROTOPT", "1"},
          {"TITLET", "Sim1"},
          {"LNSIM", "1"},
          {"LNFLD", "1"},
          {"LNCU", "1"},
          {"LNPLT", "1"}},
         {}},
    };
    return rows;
}

} // namespace

namespace
{

// Inserts the default rows with `level` as their LNSIM; the default treatment only when asked.
Status insertDefaultRows(const QSqlDatabase &db, const SimDefaultOf &defaultOf, int level,
                         bool withTreatment)
{
    for (const DefaultRow &row : defaultRows()) {
        // The names are compared by content. The default treatment points at level 1 of field,
        // cultivar and planting, which suits a new experiment but not one that merely gains a
        // simulation level.
        const bool treatment = qstrcmp(row.table, "Treatments") == 0;
        if (treatment && !withTreatment)
            continue;
        // columns and values grow side by side, one value for each name; the INSERT relies on
        // their having the same order and length.
        QStringList columns;
        QVariantList values;
        for (const auto &[column, value] : row.fixed) {
            columns << platform::db::quoteIdentifier(QString::fromLatin1(column));
            if (qstrcmp(column, "LNSIM") == 0)
                values << level;
            else
                values << (*value ? QVariant(QString::fromLatin1(value)) : QVariant());
        }
        for (const char *column : row.defaults) {
            columns << platform::db::quoteIdentifier(QString::fromLatin1(column));
            // Without a function to ask, each of these columns is stored as NULL.
            const QVariant v = defaultOf ? defaultOf(QString::fromLatin1(column)) : QVariant();
            // An empty text (no crop model) is stored as no value.
            values << (v.typeId() == QMetaType::QString && v.toString().isEmpty() ? QVariant() : v);
        }
        // One question mark per column: AutoManagementResidues has two set columns and three
        // defaults, which makes five.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        // The first refused row ends the work with the earlier rows already inserted, so undoing
        // them is up to a transaction of the caller.
        if (Status s = platform::db::exec(
                db,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(platform::db::quoteIdentifier(QString::fromLatin1(row.table)),
                         columns.join(", "), marks.join(", ")),
                values);
            !s)
            return s;
    }
    return {};
}

} // namespace

// Throws away the treatments and all simulation settings and starts again with simulation level 1
// and one treatment. Deleting and inserting share one transaction, so success means that both took
// effect.
Status FillDefaltSim(const QSqlDatabase &db, const SimDefaultOf &defaultOf)
{
    const char *where = " in FillDefaltSim.";
    Transaction tx(db);
    // SimulationControl is emptied last, after the tables whose LNSIM refers to it, so no row
    // outlives the level it names. The inserts go the other way round.
    for (const char *table :
         {"Treatments", "SimulationControlOptions", "SimulationControlMethods",
          "SimulationControlManagement", "SimulationControlOutputs", "AutoManagementPlanting",
          "AutoManagementIrrigation", "AutoManagementNitrogen", "AutoManagementResidues",
          "AutoManagementHarvest", "SimulationControl"})
        if (Status s = platform::db::exec(
                db, QStringLiteral("DELETE FROM %1")
                        .arg(platform::db::quoteIdentifier(QString::fromLatin1(table))));
            !s)
            return failure(s.message, where);
    if (Status s = insertDefaultRows(db, defaultOf, 1, true); !s)
        return failure(s.message, where);
    if (Status s = tx.commit(); !s)
        return failure(s.message, where);
    return {};
}

Status insertDefaultSimLevel(const QSqlDatabase &db, const SimDefaultOf &defaultOf, int level)
{
    // Adds a simulation level beside the existing ones, without a treatment. Nothing here looks
    // whether the level already has rows, so the caller passes a free number, and a transaction
    // too if a failure part way must leave no rows.
    return insertDefaultRows(db, defaultOf, level, false);
}

// ---- editor support ----------------------------------------------------------------------------

QString CaptionWithoutFile(const QString &caption)
{
    // Keeps the caption up to and including its last dash: "Builder - exp.mzx" becomes "Builder
    // -". A text of fewer than two characters cannot hold a dash with something after it and comes
    // back unchanged.
    const qsizetype length = caption.size();
    if (length < 2)
        return caption;
    // The last character is left out of the search, so a dash that ends the caption does not
    // count.
    const qsizetype dash = caption.left(length - 1).lastIndexOf(QLatin1Char('-'));
    // A dash with a single character behind it is not taken as the start of a file name either:
    // "Builder - " has just a blank there and comes back as it was, blank included.
    if (dash < 0 || dash == length - 2)
        return caption;
    return caption.left(dash + 1).trimmed();
}

// Refills FieldYears with the years of observed weather at the stations the fields name. All files
// are read before the table is touched, so one that cannot be read leaves the old years in place.
Status FindFieldDate(const QSqlDatabase &db, const QString &weatherFolder)
{
    const char *where = " in FindFieldDate/Module.";
    QStringList stations;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT DISTINCT WSTA FROM Fields WHERE WSTA IS NOT NULL")))
            return failure(refusalText(q.lastError()), where);
        while (q.next())
            stations << q.value(0).toString().trimmed();
    }
    QSqlQuery byStation(db);
    // A four-character station takes in each code that begins with it, both the station's own file
    // and its yearly ones.
    byStation.prepare(QStringLiteral("SELECT Code FROM TotalWeatherLookup WHERE substr(Code, 1, 4) "
                                     "= ? COLLATE NOCASE AND Observed = 'X' ORDER BY rowid"));
    QSqlQuery byFile(db);
    byFile.prepare(QStringLiteral("SELECT Code FROM TotalWeatherLookup WHERE Code = ? COLLATE "
                                  "NOCASE AND Observed = 'X' ORDER BY rowid"));
    QStringList years;
    for (const QString &w : stations) {
        // Other lengths name no station file; they add no years.
        QSqlQuery *q = w.size() == 4 ? &byStation : w.size() == 8 ? &byFile : nullptr;
        if (!q)
            continue;
        if (!run(*q, {w}))
            return failure(refusalText(q->lastError()), where);
        // The codes are followed one by one, and a year met twice is added twice: ABCD8201 and
        // ABCD8202 each bring the same one.
        while (q->next()) {
            const QString code = q->value(0).toString().trimmed();
            // An eight-character code gives its year by itself, so no file is opened for it; a
            // code without a readable year adds nothing.
            if (code.size() == 8) {
                if (const auto y = expfile::weatherCodeYear(code))
                    years << QString::number(*y);
                continue;
            }
            // The name is built from a stored code and then joined to a folder, so one that fails
            // the plain-name test is not looked for.
            if (!platform::isPlainFileName(code + QStringLiteral(".wth")))
                continue;
            const QString path =
                platform::findFileCaseInsensitive(weatherFolder, code + QStringLiteral(".wth"));
            if (path.isEmpty())
                continue;
            std::vector<QString> found;
            // Built here and not with failure(), which takes a text alone: the file and line where
            // reading stopped are passed on to the caller.
            if (Status s = reffiles::readStartYears(path, found); !s)
                return Status::failure(s.describe() + QString::fromLatin1(where), s.file, s.line);
            // Each start year of the file counts here, whereas FindFieldYears_byLevel keeps the
            // last one.
            for (const QString &y : found)
                years << y;
        }
    }
    Transaction tx(db);
    if (Status s = platform::db::exec(db, QStringLiteral("DELETE FROM FieldYears")); !s)
        return failure(s.message, where);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO FieldYears (Year) VALUES (?)"));
    // An empty year text is stored as NULL, so the row remains but names no year.
    for (const QString &y : years)
        if (!run(insert, {y.isEmpty() ? QVariant() : QVariant(y)}))
            return failure(refusalText(insert.lastError()), where);
    if (Status s = tx.commit(); !s)
        return failure(s.message, where);
    return {};
}

// Tells whether any irrigation application has a real IIRV value. NULL, 0 and the missing value
// -99 do not count: rows with just these give false, and a single 3 among them gives true.
IIRVResult FindIIRV(const QSqlDatabase &db)
{
    IIRVResult r;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT 1 FROM IrrigApplications WHERE IIRV IS NOT NULL AND IIRV <> "
                               "0 AND IIRV <> -99 LIMIT 1"))) {
        // On failure columnNeeded keeps its initial value, so the status has to be looked at
        // first.
        r.status = failure(refusalText(q.lastError()), " in FindIIRV/frmIrrigation.");
        return r;
    }
    r.columnNeeded = q.next();
    return r;
}

} // namespace ostrel::lookups
