/*
 * Creates, opens and empties the temporary experiment database, and derives its four management
 * tables. openTempDatabase decides whether a present file can be kept; otherwise CreateDataBaseX
 * has buildTempDatabase make the tables under a temporary name, moves the file into place and
 * opens it. CleanDataBase_Partially empties the experiment's tables in an existing database, using
 * a StatementCache when it is given one. The Fill functions share fillManagement and read tables
 * that must already be filled. Failures come back as a Status, usually with the database's path.
 */
#include "common/experiment_tables/db/temp_database.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <unordered_map>

namespace exptables
{

using platform::Status;
using platform::db::Connection;
using platform::db::quoteIdentifier;

namespace
{

// Prefers the database's own text and falls back to Qt's combined text when the driver supplied
// none.
QString engineText(const QSqlError &error)
{
    return (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
}

void report(platform::Feedback *feedback, int percent)
{
    if (feedback)
        feedback->progress(percent);
}

// Progress shown before a table is created. The values are those the please-wait window has
// always shown, so the bar moves the same way on every build.
const QHash<QString, QList<int>> &progressBefore()
{
    // A table may have several values, sent one after the other: Treatments reports 6 and then 35
    // before it is created. Tables without an entry report nothing.
    static const QHash<QString, QList<int>> values{
        {QStringLiteral("Treatments"), {6, 35}},
        {QStringLiteral("Cultivars"), {37}},
        {QStringLiteral("SoilAnalysis"), {39}},
        {QStringLiteral("InitialConditions"), {42}},
        {QStringLiteral("Planting"), {46}},
        {QStringLiteral("Fertilization"), {50}},
        {QStringLiteral("Chemicals"), {53}},
        {QStringLiteral("Harvest"), {57}},
        {QStringLiteral("SimulationControlOptions"), {62}},
        {QStringLiteral("SimulationControlOutputs"), {64}},
        {QStringLiteral("AutoManagementNitrogen"), {70}},
        {QStringLiteral("AutoManagementHarvest"), {73}},
        {QStringLiteral("ExpDetails"), {76}},
        {QStringLiteral("ChemLevelNames"), {79}},
        {QStringLiteral("EnvLevelNames"), {82}},
        {QStringLiteral("FerManagement"), {84}},
    };
    return values;
}
constexpr int kBuildDone = 86;

// Where in the build a failure arose, as the message tells it.
QString failureSuffix(bool pastTreatments, bool pastCultivars, bool atFieldsOrLater)
{
    // The furthest stage is tested first, because the flags of earlier stages stay set: once
    // Fields has been reached, the suffix is (4) whatever the other two say.
    if (atFieldsOrLater)
        return QStringLiteral(" in CreateDataBaseX(4)");
    if (pastCultivars)
        return QStringLiteral(" in CreateDataBaseX(3)");
    if (pastTreatments)
        return QStringLiteral(" in CreateDataBaseX(2)");
    return {};
}

} // namespace

// Creates every table of the schema in a new file at path, within one transaction. The connection
// is local, so it is gone by the time the caller renames or removes the file.
Status buildTempDatabase(const QString &path, const platform::db::Schema &schema,
                         platform::Feedback *feedback)
{
    if (QFileInfo::exists(path))
        return Status::failure(QStringLiteral("The file already exists."), path);
    Connection builder;
    Status st = builder.open(path, Connection::Mode::CreateIfMissing, true);
    if (!st)
        return Status::failure(st.message, path);
    // Declared after builder, and the transaction after both, so on each return the transaction
    // ends first, then this handle, then the connection.
    const QSqlDatabase db = builder.database();

    bool treatments = false, cultivars = false, fields = false;
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return Status::failure(tx.error(), path);
    for (const platform::db::Table &t : schema.tables) {
        // The flags are set before the table's statements run, so a failure in creating Treatments
        // itself already carries (2). A failure in a table that comes before it in the schema has
        // no suffix.
        if (t.name == QLatin1String("Treatments"))
            treatments = true;
        else if (t.name == QLatin1String("Cultivars"))
            cultivars = true;
        else if (t.name == QLatin1String("Fields"))
            fields = true;
        for (int percent : progressBefore().value(t.name))
            report(feedback, percent);
        // One table can need several statements, and the first that fails ends the whole build
        // without a commit.
        for (const QString &sql : platform::db::createStatements(schema, t)) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                return Status::failure(
                    engineText(q.lastError()) + failureSuffix(treatments, cultivars, fields), path);
        }
    }
    st = tx.commit();
    // By now all tables have been gone through, so a failed commit is reported as the last stage.
    if (!st)
        return Status::failure(st.message + failureSuffix(true, true, true), path);
    return Status::success();
}

QString internalDatabaseProblemMessage(const QString &tempDbPath)
{
    return QStringLiteral("There is a problem with internal database. Please delete file %1 and "
                          "start the program again.")
        .arg(QDir::toNativeSeparators(tempDbPath));
}

// Passes the temporary database's schema along, so the general description can draw on its tables.
platform::db::Refusal describeRefusal(const QSqlError &error)
{
    return platform::db::describeRefusal(error, &tempDatabaseSchema());
}

// Opens the database at tempDbPath, building it first if no such file exists. created becomes true
// only when a new file was built, placed and opened; it stays false when an existing one was
// opened or a step failed.
Status CreateDataBaseX(Connection &db, const QString &tempDbPath, platform::Feedback *feedback,
                       bool *created)
{
    if (created)
        *created = false;
    // A present file is opened as it is: nothing is created or inspected.
    if (QFileInfo(tempDbPath).isFile())
        return db.open(tempDbPath, Connection::Mode::OpenExisting, true);

    const QFileInfo info(tempDbPath);
    if (!info.absoluteDir().exists())
        return Status::failure(QStringLiteral("The folder %1 does not exist.")
                                   .arg(QDir::toNativeSeparators(info.absolutePath())),
                               tempDbPath);

    // Built under a temporary name and renamed into place, so a build that fails half way
    // leaves no file that a later run would take for a complete one.
    const QString building = tempDbPath + QStringLiteral(".tmp");
    // buildTempDatabase refuses a path that exists, so a leftover from an interrupted build would
    // block every later one.
    QFile::remove(building);
    Status st = buildTempDatabase(building, tempDatabaseSchema(), feedback);
    if (!st) {
        QFile::remove(building);
        // The caller asked for tempDbPath and knows nothing of the .tmp name, so the failure names
        // the former.
        st.file = tempDbPath;
        return st;
    }
    if (const Status placed = platform::replaceFile(building, tempDbPath); !placed)
        return Status::failure(
            QStringLiteral("The database could not be saved as %1: %2")
                .arg(QDir::toNativeSeparators(tempDbPath), platform::failureCause(placed)),
            tempDbPath);
    // The build used its own connection on the temporary name; the caller's connection is opened
    // only now, on the final one.
    st = db.open(tempDbPath, Connection::Mode::OpenExisting, true);
    if (!st)
        return st;
    if (created)
        *created = true;
    // The last value is sent only after the new file has opened; reusing a present file sends no
    // progress at all.
    report(feedback, kBuildDone);
    return Status::success();
}

// Opens a usable database or makes a new one. A present file with rows in KAVELPRO is kept and
// reported as reused; one without them is deleted and built again. A file that cannot be opened,
// counted or deleted gives the in-use message and stays where it is.
OpenResult openTempDatabase(Connection &db, const QString &tempDbPath, platform::Feedback *feedback)
{
    OpenResult result;
    if (QFileInfo(tempDbPath).isFile()) {
        const Status st = db.open(tempDbPath, Connection::Mode::OpenExisting, true);
        if (!st) {
            result.status = Status::failure(QString::fromLatin1(kDatabaseInUseMessage), tempDbPath);
            return result;
        }
        // An empty (or missing) KAVELPRO marks a build whose lookup filling never finished.
        qint64 rows = 0;
        {
            // The handle lives in a block of its own so that no copy of it is left when db is
            // closed below; Qt warns about connections still in use when they are removed.
            const QSqlDatabase handle = db.database();
            if (platform::db::tableExists(handle, QStringLiteral("KAVELPRO")))
                rows = platform::db::rowCount(handle, QStringLiteral("KAVELPRO"));
        }
        // A negative count means the rows could not be counted, which says nothing about whether
        // the file is complete, so it is not deleted.
        if (rows < 0) {
            db.close();
            result.status = Status::failure(QString::fromLatin1(kDatabaseInUseMessage), tempDbPath);
            return result;
        }
        if (rows > 0) {
            result.reused = true;
            return result;
        }
        // The connection must let go of the file first: Windows does not delete a file that is
        // open in SQLite.
        db.close();
        if (!QFile::remove(tempDbPath)) {
            result.status = Status::failure(QString::fromLatin1(kDatabaseInUseMessage), tempDbPath);
            return result;
        }
    }
    bool created = false;
    result.status = CreateDataBaseX(db, tempDbPath, feedback, &created);
    result.reused = false;
    return result;
}

// ---------------------------------------------------------------- relations

bool relationsEnforced(const QSqlDatabase &db)
{
    return platform::db::foreignKeysEnforced(db);
}

// Turns the relations on and lists the rows that already break them. SQLite does not check
// existing rows when enforcement is switched on, so they have to be searched for. Orphans do not
// make the status a failure; the caller has to look at both.
RelationsResult SetRelations(const QSqlDatabase &db)
{
    RelationsResult result;
    result.orphans = platform::db::findOrphans(db, &tempDatabaseSchema());
    result.status = platform::db::setForeignKeys(db, true);
    return result;
}

// Turns the relations off. The cause of a failure is replaced by the message that asks the user to
// delete the database file.
Status DeleteRelations(const QSqlDatabase &db)
{
    const Status st = platform::db::setForeignKeys(db, false);
    if (!st)
        return Status::failure(internalDatabaseProblemMessage(db.databaseName()),
                               db.databaseName());
    return st;
}

// ---------------------------------------------------------------- clearing

const QStringList &partiallyClearedTables()
{
    // Rows that name a level go before the level itself, so the deletions also succeed while
    // the relations are enforced.
    static const QStringList tables{
        QStringLiteral("Treatments"),
        QStringLiteral("Cultivars"),
        QStringLiteral("ICLayers"),
        QStringLiteral("InitialConditions"),
        QStringLiteral("Chemicals"),
        QStringLiteral("ChemLevelNames"),
        QStringLiteral("EnvironMod"),
        QStringLiteral("EnvLevelNames"),
        QStringLiteral("Fertilization"),
        QStringLiteral("FerLevelNames"),
        QStringLiteral("Fields"),
        QStringLiteral("GeneralInfo"),
        QStringLiteral("ExpDetails"),
        QStringLiteral("Harvest"),
        QStringLiteral("HarLevelNames"),
        QStringLiteral("IrrigApplications"),
        QStringLiteral("Irrigation"),
        QStringLiteral("Planting"),
        QStringLiteral("PlotInfo"),
        QStringLiteral("Residue"),
        QStringLiteral("ResLevelNames"),
        QStringLiteral("SoilLayers"),
        QStringLiteral("SoilAnalysis"),
        QStringLiteral("Tillage"),
        QStringLiteral("TillLevelNames"),
        QStringLiteral("ICSoil"),
        QStringLiteral("AutoManagementHarvest"),
        QStringLiteral("AutoManagementIrrigation"),
        QStringLiteral("AutoManagementNitrogen"),
        QStringLiteral("AutoManagementPlanting"),
        QStringLiteral("AutoManagementResidues"),
        QStringLiteral("SimulationControlManagement"),
        QStringLiteral("SimulationControlMethods"),
        QStringLiteral("SimulationControlOptions"),
        QStringLiteral("SimulationControlOutputs"),
        QStringLiteral("SimulationControl"),
        QStringLiteral("SoilLookup"),
        QStringLiteral("SoilLookup_DistinctNames"),
        QStringLiteral("SoilData"),
        QStringLiteral("IrrManagement"),
        QStringLiteral("FerManagement"),
        QStringLiteral("ResManagement"),
        QStringLiteral("HarManagement"),
        QStringLiteral("IC_Water_Nitrogen"),
    };
    return tables;
}

// Empties the tables of partiallyClearedTables in one transaction: it finds which are present,
// asks in one statement which hold rows, and deletes from those alone. A null statements works
// too, with each statement prepared on its own and nothing kept.
Status CleanDataBase_Partially(const QSqlDatabase &db, StatementCache *statements)
{
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return Status::failure(tx.error(), db.databaseName());
    // A table an older file lacks has nothing to clear, nor has an empty one: one look at the
    // catalogue and one at every present table's first row spare a statement per table, which
    // on a file of a few levels is most of the work of opening it. The tables present and the
    // statement that asks which of them hold rows depend on the schema alone: with a cache they
    // are worked out again only after it changed.
    qint64 schemaVersion = -1;
    // Without a cache, or when the version cannot be read, schemaVersion stays -1; the plan is
    // then worked out for this call and not stored.
    if (statements) {
        auto version =
            StatementCache::prepare(statements, db, QStringLiteral("PRAGMA schema_version"));
        if (version.exec() && version.next())
            schemaVersion = version.value(0).toLongLong();
    }
    static const QString planKey = QStringLiteral("CleanDataBase_Partially");
    const StatementCache::SelectPlan *known =
        schemaVersion >= 0 ? statements->plan(db, planKey) : nullptr;
    StatementCache::SelectPlan worked;
    // SQLite raises schema_version with each change of the schema, so a table added or dropped
    // since the plan was kept makes the numbers differ.
    if (!known || known->schemaVersion != schemaVersion) {
        worked.schemaVersion = schemaVersion;
        auto names = StatementCache::prepare(
            statements, db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        if (!names.exec())
            return Status::failure(engineText(names.lastError()), db.databaseName());
        QStringList stored;
        while (names.next())
            stored << names.value(0).toString();
        // Goes through the fixed list rather than the catalogue, so that worked.tables keeps the
        // order the deletions need. Case is ignored because SQLite ignores it in table names.
        for (const QString &table : partiallyClearedTables())
            if (stored.contains(table, Qt::CaseInsensitive))
                worked.tables << table;
        QStringList probes;
        for (const QString &table : worked.tables)
            probes << QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(quoteIdentifier(table));
        // For Treatments and Cultivars this gives SELECT EXISTS (SELECT 1 FROM "Treatments"),
        // EXISTS (SELECT 1 FROM "Cultivars"): a single row whose column i answers for
        // worked.tables[i]. EXISTS stops at the first row found, so large tables cost no more than
        // small ones.
        worked.sql = QStringLiteral("SELECT ") + probes.join(QStringLiteral(", "));
        if (schemaVersion >= 0) {
            statements->keepPlan(planKey, worked);
            // Asked for again because known was null or showed the outdated plan; from here it
            // points at the cache's copy.
            known = statements->plan(db, planKey);
        } else {
            // worked is declared outside this block, so the pointer stays good to the end of the
            // function.
            known = &worked;
        }
    }
    const QStringList &present = known->tables;
    // With no table present the probe would be a SELECT without columns, which SQLite rejects.
    if (present.isEmpty())
        return tx.commit();
    QStringList holding;
    {
        // The lease ends with this block, so the probe is finished before any table is emptied.
        auto rows = StatementCache::prepare(statements, db, known->sql);
        if (!rows.exec() || !rows.next())
            return Status::failure(engineText(rows.lastError()), db.databaseName());
        for (int i = 0; i < present.size(); ++i)
            if (rows.value(i).toInt() != 0)
                holding << present[i];
    }
    // The statements' texts, made once: a read empties a few tables every time.
    static const std::unordered_map<QString, QString> deletes = [] {
        std::unordered_map<QString, QString> texts;
        for (const QString &table : partiallyClearedTables())
            texts.emplace(table, QStringLiteral("DELETE FROM ") + quoteIdentifier(table));
        return texts;
    }();
    QStringList kept;
    for (const QString &table : holding) {
        // A failing statement undoes only itself; the others still empty their tables.
        const auto text = deletes.find(table);
        // One lease per round, returned before the next table. The fallback builds the text for a
        // name that is not among the prepared ones.
        auto q = StatementCache::prepare(statements, db,
                                         text != deletes.end() ? text->second
                                                               : QStringLiteral("DELETE FROM ") +
                                                                     quoteIdentifier(table));
        if (!q.exec())
            kept << QStringLiteral("%1 (%2)").arg(table, engineText(q.lastError()));
    }
    // Commits even when some tables refused: the others stay emptied, and the failure returned
    // below lists those still holding rows with the reason for each.
    const Status st = tx.commit();
    if (!st)
        return Status::failure(st.message, db.databaseName());
    if (!kept.isEmpty())
        return Status::failure(QStringLiteral("These tables could not be emptied: ") +
                                   kept.join(QStringLiteral(", ")),
                               db.databaseName());
    return Status::success();
}

// ---------------------------------------------------------------- management tables

namespace
{

// The names in which the four management tables differ, so one function can fill them all. level
// is the column shared by Treatments, the management table and the applications table; code is
// read from SimulationControlManagement and stored under the same name; date belongs to the
// applications table.
struct ManagementNames {
    const char *procedure;
    const char *table;
    const char *level;
    const char *code;
    const char *applications;
    const char *date;
    const char *notTakenOver; // the code that leaves a level without one
};

constexpr ManagementNames kIrrigation{"FillIrrManagement", "IrrManagement", "LNIR", "IIRRI",
                                      "IrrigApplications", "IDLAPL",        "N"};
constexpr ManagementNames kFertilizer{"FillFerManagement", "FerManagement", "LNFER", "IFERI",
                                      "Fertilization",     "FDAY",          "N"};
constexpr ManagementNames kResidue{"FillResManagement", "ResManagement", "LNRES", "IRESI",
                                   "Residue",           "RESDAY",        "N"};
// Harvest is the one factor whose skipped code is M; the other three skip N.
constexpr ManagementNames kHarvest{"FillHarManagement", "HarManagement", "LNHAR", "IHARI",
                                   "Harvest",           "HDATE",         "M"};

QString q(const char *name)
{
    return quoteIdentifier(QString::fromLatin1(name));
}

// Rebuilds one management table, a row per level with its code, in two passes: first from the
// treatments and their simulation controls, then from the applications for levels no treatment
// uses. Treatments, SimulationControlManagement and the applications table must be filled
// beforehand. Everything runs in one transaction, and a failure message ends with the procedure's
// name, as in "... in FillIrrManagement."
Status fillManagement(const QSqlDatabase &db, const ManagementNames &n)
{
    const QString in = QStringLiteral(" in %1.").arg(QString::fromLatin1(n.procedure));
    auto fail = [&](const QString &what) { return Status::failure(what + in, db.databaseName()); };
    auto failQuery = [&](const QSqlQuery &query) { return fail(engineText(query.lastError())); };

    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return fail(tx.error());

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("DELETE FROM ") + q(n.table)))
        return failQuery(query);

    // First pass: the first treatment (stored order) that uses a level decides its code.
    QSqlQuery treatments(db);
    if (!treatments.exec(QStringLiteral("SELECT %1, \"LNSIM\" FROM \"Treatments\" ORDER BY rowid")
                             .arg(q(n.level))))
        return failQuery(treatments);
    QSqlQuery management(db);
    management.prepare(QStringLiteral("SELECT %1 FROM \"SimulationControlManagement\" "
                                      "WHERE \"LNSIM\" = ? ORDER BY rowid LIMIT 1")
                           .arg(q(n.code)));
    QSqlQuery insert(db);
    // The unique level index keeps the first row of a level; later ones are passed over.
    insert.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (?, ?)")
                       .arg(q(n.table), q(n.level), q(n.code)));
    // Counts the treatments that name a simulation control, whether or not a code is found for it.
    int lookups = 0;
    const QString notTaken = QString::fromLatin1(n.notTakenOver);
    while (treatments.next()) {
        const QVariant level = treatments.value(0);
        const QVariant sim = treatments.value(1);
        QVariant code; // null: no code
        // A level gets its row even when the code stays null. If the first treatment using
        // irrigation level 1 leads to N and a later one to R, level 1 keeps the null code, because
        // its row is already there when the second insert comes.
        if (!sim.isNull()) {
            ++lookups;
            management.addBindValue(sim);
            if (management.exec() && management.next()) {
                const QString found = management.value(0).toString();
                if (!found.isEmpty() && found.compare(notTaken, Qt::CaseInsensitive) != 0)
                    code = found;
            }
        }
        insert.addBindValue(level);
        insert.addBindValue(code);
        insert.exec();
    }
    treatments.finish();

    // Without treatments naming simulation controls there is nothing to derive codes from.
    if (lookups == 0) {
        // The first pass has stored rows with null codes for treatments without a simulation
        // control, so the table is emptied again. The second pass is skipped too, and levels that
        // have applications get no row either.
        if (!query.exec(QStringLiteral("DELETE FROM ") + q(n.table)))
            return failQuery(query);
        return tx.commit();
    }

    // Rows of treatments that do not use the factor.
    if (!query.exec(QStringLiteral("DELETE FROM %1 WHERE %2 IS NULL").arg(q(n.table), q(n.level))))
        return failQuery(query);

    // Second pass: a level with applications that no treatment uses takes its code from the
    // length of its first application's date: a day count ("D") or a YYDDD date ("R").
    QSqlQuery levels(db);
    if (!levels.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL")
                         .arg(q(n.level), q(n.applications))))
        return failQuery(levels);
    // The levels are read to the end and the query finished before the loop begins, so no read of
    // the applications is open while rows are added.
    QList<QVariant> levelList;
    while (levels.next())
        levelList << levels.value(0);
    levels.finish();

    QSqlQuery firstDate(db);
    firstDate.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                          .arg(q(n.date), q(n.applications), q(n.level)));
    QSqlQuery hasRow(db);
    hasRow.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(q(n.table), q(n.level)));
    QSqlQuery add(db);
    add.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                    .arg(q(n.table), q(n.level), q(n.code)));
    for (const QVariant &level : levelList) {
        hasRow.addBindValue(level);
        if (!hasRow.exec())
            return failQuery(hasRow);
        const bool present = hasRow.next();
        hasRow.finish();
        // A row from the first pass stands, even with a null code; the dates decide only for
        // levels the treatments left out.
        if (present)
            continue;
        firstDate.addBindValue(level);
        if (!firstDate.exec())
            return failQuery(firstDate);
        if (!firstDate.next())
            continue;
        const QVariant date = firstDate.value(0);
        firstDate.finish();
        // Only the first stored application counts. If its date is null the level gets no row,
        // even when later applications have one.
        if (date.isNull())
            continue;
        const QString text = date.toString().trimmed();
        add.addBindValue(level);
        // Text of up to four characters is a day count and longer text a date: "45" gives D,
        // "82056" gives R. Blanks around it were trimmed and do not count.
        add.addBindValue(text.size() < 5 ? QStringLiteral("D") : QStringLiteral("R"));
        if (!add.exec())
            return failQuery(add);
    }
    // Up to here each failure has returned without a commit, so the new codes are stored together
    // or not at all.
    const Status st = tx.commit();
    return st ? st : fail(st.message);
}

} // namespace

// Replaces the whole content of IrrManagement, so it has to run again after treatments, simulation
// controls or irrigation applications change. The three functions below do the same for their own
// tables.
Status FillIrrManagement(const QSqlDatabase &db)
{
    return fillManagement(db, kIrrigation);
}

Status FillFerManagement(const QSqlDatabase &db)
{
    return fillManagement(db, kFertilizer);
}

Status FillResManagement(const QSqlDatabase &db)
{
    return fillManagement(db, kResidue);
}

Status FillHarManagement(const QSqlDatabase &db)
{
    return fillManagement(db, kHarvest);
}

} // namespace exptables
