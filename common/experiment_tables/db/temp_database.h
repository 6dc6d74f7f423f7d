#pragma once
// The experiment builder's temporary database: one SQLite file, at the path the program names,
// that holds the opened experiment (one table per experiment-file section and sub-block), the
// lookup tables built from the suite's data files, and the working tables of the editors.
//
// How the file commands use it (the main window runs these in this order):
//   openTempDatabase()            reuse the file when its KAVELPRO table holds rows, else build
//   reused:   DeleteRelations(), CleanDataBase_Partially(), rebuild SimLookUp and soil lookups
//   created:  fill every lookup table (KAVELPRO first; an empty KAVELPRO marks an unfinished
//             build, and the next open deletes and rebuilds the file)
//   load the experiment (or add the default first levels), SetRelations(),
//   Open/Save/Save As: FillIrrManagement(), FillFerManagement(), FillResManagement(),
//   FillHarManagement().
//
// Relations are foreign keys declared in the tables (update cascades, delete is refused).
// SetRelations/DeleteRelations switch their enforcement on the given connection; while they are
// off, the tables can be emptied and refilled in any order. Enforcement belongs to a
// connection: windows use the main connection's database() for their models; a connection of
// their own would have to call SetRelations itself. A window that restores one level table
// from its backup copy keeps the relations on and does the whole restore inside one
// platform::db::Transaction(db, Transaction::Relations::CheckedAtCommit), so the check happens
// once the level table is complete again (where the old code removed and re-created that one
// relation by name).
//
// ICSoil, which its filling routine drops and creates again, is re-created from the schema
// with platform::db::recreateTable(db, tempDatabaseSchema(), "ICSoil"), so it keeps its rules.
#include "common/experiment_tables/db/statement_cache.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/feedback.h"
#include "platform/status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace exptables
{

// ---------------------------------------------------------------- the file

// Every table, column, rule, index and relation of the temporary database, in the order of
// creation. SimLookUp and the editors' backup and work tables are not part of it.
const platform::db::Schema &tempDatabaseSchema();

// Opens the file at tempDbPath into `db`; when it does not exist, builds it first with every
// table of the schema, all empty, in one transaction, into a temporary name renamed into
// place, so a failed build never leaves a half-built file. Progress values 6, 35, 37, ... 86
// go to `feedback` during a build only. On failure the message is the engine's description
// followed by where it arose (" in CreateDataBaseX(2)" for Treatments, "(3)" for Cultivars,
// "(4)" from Fields on); the caller shows it and ends the program.
// `created` (optional) tells whether the file was built by this call.
platform::Status CreateDataBaseX(platform::db::Connection &db, const QString &tempDbPath,
                                 platform::Feedback *feedback = nullptr, bool *created = nullptr);

// Builds a new database file at `path` from `schema` in one transaction, reporting the same
// progress and failure messages as CreateDataBaseX (which passes tempDatabaseSchema() and a
// temporary name). The file must not exist.
platform::Status buildTempDatabase(const QString &path, const platform::db::Schema &schema,
                                   platform::Feedback *feedback = nullptr);

// The reuse-or-rebuild rule of File > Open and File > New: an existing file whose KAVELPRO
// table holds rows is opened and reused; one whose KAVELPRO is empty or missing (a build
// that never finished) is deleted and built anew. A file that exists but cannot be read
// gives kDatabaseInUseMessage.
struct OpenResult {
    platform::Status status;
    bool reused = false; // false: newly built, every lookup table must be filled
};
OpenResult openTempDatabase(platform::db::Connection &db, const QString &tempDbPath,
                            platform::Feedback *feedback = nullptr);

inline constexpr const char *kDatabaseInUseMessage =
    "The database was opened by other application. Close the application and start again.";
// "There is a problem with internal database. Please delete file <path> and start the
// program again."
QString internalDatabaseProblemMessage(const QString &tempDbPath);

// A refused change in the program's words ("Invalid entry." for a broken validation rule).
platform::db::Refusal describeRefusal(const QSqlError &error);
// What a failed statement tells the user: a refused value as its column's documented message
// ("Invalid entry."), any other failure as the engine's text.
inline QString refusalText(const QSqlError &error)
{
    return describeRefusal(error).message;
}

// ---------------------------------------------------------------- relations

struct RelationsResult {
    platform::Status status;             // fails only when the switch itself failed
    QList<platform::db::Orphan> orphans; // rows naming a level that does not exist
};
// Switches the 31 relations on. Rows that break a relation are reported (table, column, key,
// relation name) and stay as they are; every other row is held to the relations from now on.
// Idempotent. Must not run inside a transaction.
RelationsResult SetRelations(const QSqlDatabase &db);
// Switches the relations off, so the experiment tables can be emptied and refilled.
// Idempotent: running it on a new database or twice is harmless. A failure carries
// internalDatabaseProblemMessage() with the database's real path.
platform::Status DeleteRelations(const QSqlDatabase &db);
bool relationsEnforced(const QSqlDatabase &db);

// ---------------------------------------------------------------- clearing

// The tables CleanDataBase_Partially() empties, in the order of deletion.
const QStringList &partiallyClearedTables();
// Empties every table of the experiment, the two soil lookups and the soil working table; keeps
// KAVELPRO, the weather, code, crop, cultivar and growth-stage lookups, FieldYears, SimLookUp
// and any editor's tables. A table missing from an older file is passed over. One transaction.
// Fails (listing the tables) only when a table that exists could not be emptied. `statements`
// (may be null) keeps the statements for the next time.
platform::Status CleanDataBase_Partially(const QSqlDatabase &db,
                                         StatementCache *statements = nullptr);

// ---------------------------------------------------------------- management tables

// Rebuild IrrManagement, FerManagement, ResManagement and HarManagement from the loaded
// experiment: one row per level, with the management code of the simulation controls of the
// first treatment that uses the level ("N", or "M" for harvest, gives an empty code); a level
// no treatment uses gets "D" or "R" from the length of its first application date. An
// experiment without treatments, or none naming simulation controls, leaves the table empty.
// Each is one transaction; a failure leaves the table as it was and the message ends with
// " in FillIrrManagement." (and so on).
platform::Status FillIrrManagement(const QSqlDatabase &db);
platform::Status FillFerManagement(const QSqlDatabase &db);
platform::Status FillResManagement(const QSqlDatabase &db);
platform::Status FillHarManagement(const QSqlDatabase &db);

} // namespace exptables
