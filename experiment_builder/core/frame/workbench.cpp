/*
 * Runs the experiment builder's work on the temporary database and keeps the session, look-ups,
 * file type and open flag that go with it. Opening and starting an experiment go through
 * runCommand, which gives the work its own connection, lets prepareDatabase build or reuse the
 * tables, runs the command body and then binds the kept objects to the workbench's connection.
 * save and render use that lasting connection directly, so they need an earlier command to have
 * made the session. Relations are dropped before tables are refilled and set again afterwards.
 */
#include "experiment_builder/core/frame/workbench.h"

#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/expfile/writer.h"
#include "common/experiment_tables/simctl/sim_defaults.h"
#include "experiment_builder/core/lookups/experiment_routines.h"

#include "platform/numbers.h"
#include "platform/suite_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace ostrel::frame
{

using platform::Status;

// Only the first notice is carried over, and its presence alone makes the result a failure,
// whatever endProgram says. The callers in this file therefore test endProgram first and keep mere
// notices apart.
Status statusOf(const lookups::Outcome &outcome)
{
    if (outcome.notices.empty())
        return outcome.endProgram ? Status::failure(QStringLiteral("A lookup table failed."))
                                  : Status::success();
    const lookups::Notice &first = outcome.notices.front();
    Status s = first.where;
    s.ok = false;
    s.message = first.text;
    return s;
}

namespace
{

// Stops at the first statement that fails and undoes nothing itself; the caller's transaction has
// to cover the statements already run.
Status execAll(const QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements)
        if (Status s = platform::db::exec(db, sql); !s)
            return s;
    return Status::success();
}

} // namespace

// Gives a new experiment level 1 of planting, field and cultivar, and treatment 1 pointing at all
// three. No InitialConditions row is added. Relations are checked at commit, so the rows are
// judged together and not one by one.
Status Add_IC_Fld_Planting(const QSqlDatabase &db)
{
    platform::db::Transaction tx(db, platform::db::Transaction::Relations::CheckedAtCommit);
    if (!tx.isActive())
        return Status::failure(tx.error());
    if (Status s = execAll(db, {QStringLiteral("INSERT INTO Planting (LNPLT) VALUES (1)"),
                                QStringLiteral("INSERT INTO Fields (LNFLD) VALUES (1)"),
                                QStringLiteral("INSERT INTO Cultivars (LNCU) VALUES (1)"),
                                QStringLiteral("INSERT INTO Treatments (TRTNO, LNPLT, LNFLD, LNCU) "
                                               "VALUES (1, 1, 1, 1)")});
        !s)
        return s;
    return tx.commit();
}

// Copies each initial conditions level in stored order. OR IGNORE passes over a row that would
// break a uniqueness rule instead of failing the whole statement, and levels without a number are
// left out.
Status addInitialWaterNitrogenRows(const QSqlDatabase &db)
{
    return platform::db::exec(
        db, QStringLiteral("INSERT OR IGNORE INTO IC_Water_Nitrogen (LNIC) SELECT LNIC FROM "
                           "InitialConditions WHERE LNIC IS NOT NULL ORDER BY rowid"));
}

// Looks at the first stored row only. A failed query, no row, null, blank and -99 all come back as
// an empty string; the comparison is numeric, so "-99.0" counts as missing too.
QString SimulationDate(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT YRSIM FROM SimulationControl ORDER BY rowid LIMIT 1")) ||
        !q.next() || q.value(0).isNull())
        return {};
    const QString value = q.value(0).toString().trimmed();
    if (value.isEmpty() || platform::parseNumber(value) == -99.0)
        return {};
    return value;
}

// Folders the caller supplied are kept; only empty ones are derived. The work folder may still be
// empty afterwards, which runCommand reports as a failure.
Workbench::Workbench(FramePaths paths) : m_paths(std::move(paths))
{
    if (m_paths.driveRoot.isEmpty())
        m_paths.driveRoot = platform::driveRoot(m_paths.suiteFolder);
    if (m_paths.workFolder.isEmpty())
        m_paths.workFolder = platform::workFolder(m_paths.programFolder, QStringLiteral("Ostrel"));
}

Workbench::~Workbench() = default;

QString Workbench::tempDbPath() const
{
    return QDir(m_paths.workFolder.isEmpty() ? m_paths.programFolder : m_paths.workFolder)
        .filePath(QStringLiteral("OSTRELTEMP2.db"));
}

// Empty both when there is no session and when the experiment is new and has no file yet.
QString Workbench::currentFilePath() const
{
    return m_session ? m_session->currentFilePath() : QString();
}

// Runs the work at once on the calling thread. The runner holds the bare pointer, so the feedback
// object must outlive it; with null, each run gets a silent one of its own.
Workbench::Runner Workbench::inlineRunner(platform::Feedback *feedback)
{
    return [feedback](const Work &work) {
        platform::Feedback silent;
        return work(feedback ? *feedback : silent);
    };
}

CommandResult Workbench::runCommand(const Command &command, const Runner &run)
{
    CommandResult result;
    if (m_paths.workFolder.isEmpty()) {
        result.status = Status::failure(
            QStringLiteral("Ostrel cannot keep its work files: neither its program folder ") +
                QDir::toNativeSeparators(m_paths.programFolder) +
                QStringLiteral(" nor a folder of your own data place can be written."),
            m_paths.programFolder);
        return result;
    }
    // A build whose look-up filling never finished is made again from the start; the
    // workbench's connection lets go of the file first.
    if (m_conn.isOpen() &&
        platform::db::rowCount(m_conn.database(), QStringLiteral("KAVELPRO")) <= 0) {
        m_session.reset();
        m_lookups.reset();
        m_conn.close();
    }
    // The session lets go of the statements it keeps for this thread's connection here, before
    // the work (perhaps on another thread) hands it a connection of its own.
    if (m_session)
        m_session->setDatabase(QSqlDatabase());
    // The work refers to locals of this call, and result is read straight afterwards. A runner may
    // use another thread, but it must not return before the work has ended.
    run([&](platform::Feedback &feedback) {
        platform::db::Connection work;
        result = prepareDatabase(work, &feedback);
        if (result)
            result = command(work.database(), feedback);
        // The objects kept for later commands let go of this connection before it closes.
        if (m_session)
            m_session->setDatabase(QSqlDatabase());
        // Checked separately from the session because a preparation that stopped early can leave
        // look-ups without a session.
        if (m_lookups)
            m_lookups->setDatabase(QSqlDatabase());
        return result.status;
    });
    // The workbench's connection sees what the work committed; editing keeps the relations on.
    if (!m_conn.isOpen() && QFileInfo(tempDbPath()).isFile())
        m_conn.open(tempDbPath(), platform::db::Connection::Mode::OpenExisting, true);
    if (m_conn.isOpen()) {
        const QSqlDatabase db = m_conn.database();
        if (m_session)
            m_session->setDatabase(db);
        if (m_lookups)
            m_lookups->setDatabase(db);
        // SQLite keeps foreign key enforcement per connection, so what the work's connection
        // switched on does not reach this one.
        if (m_session && !result.endProgram)
            platform::db::setForeignKeys(db, true);
    }
    return result;
}

// Opens the temporary database and leaves m_lookups and m_session bound to it, with the relations
// off so that a command can refill tables in any order. A failure that sets endProgram means the
// program cannot go on; the others leave the choice to the caller.
CommandResult Workbench::prepareDatabase(platform::db::Connection &work,
                                         platform::Feedback *feedback)
{
    CommandResult result;
    const exptables::OpenResult opened = exptables::openTempDatabase(work, tempDbPath(), feedback);
    if (!opened.status) {
        result.status = opened.status;
        // A lock is recognised by the message text, so openTempDatabase must go on reporting it
        // with exactly this constant.
        result.databaseLocked =
            opened.status.message == QLatin1String(exptables::kDatabaseInUseMessage);
        return result;
    }
    const bool reused = opened.reused;
    // A rebuilt database holds none of the old experiment, so a session describing it must not
    // survive.
    if (!reused)
        m_session.reset();
    const QSqlDatabase db = work.database();
    m_lookups =
        std::make_unique<lookups::ReferenceLookups>(db, m_paths.suiteFolder, m_paths.driveRoot);
    if (Status s = exptables::DeleteRelations(db); !s) {
        result.status = s;
        result.endProgram = true;
        return result;
    }
    if (!reused) {
        const lookups::Outcome filled = m_lookups->Fill_All_Lookups(feedback);
        if (filled.cancelled) {
            // The look-ups stay empty, so the next command builds them again.
            result.status = Status::failure(QStringLiteral("Preparing the look-up tables was "
                                                           "cancelled."));
            result.cancelled = true;
            return result;
        }
        if (filled.endProgram) {
            result.status = statusOf(filled);
            result.endProgram = true;
            return result;
        }
        keepNotices(filled);
    } else {
        // The soil lookups are refilled by the read itself; a New refills them here.
        if (Status s = exptables::CleanDataBase_Partially(db); !s) {
            result.status = s;
            return result;
        }
    }
    if (m_session)
        m_session->setDatabase(db);
    else
        m_session = std::make_unique<exptables::ExperimentSession>(db, m_paths.programFolder);
    lookups::ReferenceLookups *lk = m_lookups.get();
    // The look-ups object is made anew for each command, so this callback must be set again each
    // time; an older one would hold a pointer to a destroyed object. Notices are only kept here,
    // and the read is stopped by endProgram alone.
    m_session->setRefillAfterClean([this, lk]() {
        lookups::Outcome refill = lk->refillOptionAndSoilLookups();
        keepNotices(refill);
        return refill.endProgram ? statusOf(refill) : Status::success();
    });
    return result;
}

// Notices are compared by text alone and stay in the order they first came.
void Workbench::keepNotices(const lookups::Outcome &outcome)
{
    // The same notice from the first fill and the refill that follows it is told once.
    for (const platform::Notice &n : outcome.notices)
        if (std::none_of(m_lookupNotices.begin(), m_lookupNotices.end(),
                         [&](const platform::Notice &kept) { return kept.text == n.text; }))
            m_lookupNotices.push_back(n);
}

// Clearing the list lets the same text be told again if a later command meets it anew.
void Workbench::tellLookupNotices(platform::NoticeSink &sink)
{
    for (const platform::Notice &n : m_lookupNotices)
        sink.notify(n);
    m_lookupNotices.clear();
}

// Brings freshly read tables into the state the editors work on, for both openFile and save. The
// levels are checked before the relations are set, and the management tables are filled after
// that. The first failing step ends the sequence, except for the soil list, which only gives a
// notice.
Status Workbench::finishRead(const QSqlDatabase &db, platform::NoticeSink &sink)
{
    if (Status s = lookups::CheckLevels(db); !s)
        return s;
    const exptables::RelationsResult relations = exptables::SetRelations(db);
    if (!relations.status)
        return relations.status;
    // The loop variable's type is deduced from the list, so a function added here needs the same
    // signature as the others.
    for (auto fill : {exptables::FillIrrManagement, exptables::FillFerManagement,
                      exptables::FillResManagement, exptables::FillHarManagement})
        if (Status s = fill(db); !s)
            return s;
    // A soil list that could not be rebuilt is said, and the file stays open.
    if (Status s = lookups::CheckOn_ICSoil_Empty(db); !s)
        sink.notify(platform::Notice::plain(s.message));
    return addInitialWaterNitrogenRows(db);
}

CommandResult Workbench::openFile(const QString &path, platform::NoticeSink &sink,
                                  const Runner &run)
{
    return runCommand(
        [&](const QSqlDatabase &db, platform::Feedback &feedback) {
            CommandResult result;
            // Kept so that a failed or cancelled read can put the previous path back.
            const QString before = m_session->currentFilePath();
            // The snapshot is taken below, once the lookups the read leads to are done.
            result.status = m_session->read(path, sink, &feedback,
                                            exptables::ExperimentSession::Snapshot::LeaveToCaller);
            tellLookupNotices(sink);
            if (!result.status) {
                result.cancelled = feedback.isCancelled();
                // The tables are as they were.
                m_session->setCurrentFilePath(before);
                return result;
            }
            feedback.progress(95);
            m_type = exptables::fileTypeOf(path);
            result.status = finishRead(db, sink);
            feedback.progress(100);
            // finishRead writes rows of its own. A snapshot taken before it would make changed()
            // report edits the user never made.
            m_session->markUnchanged();
            m_open = true;
            return result;
        },
        [&run](const Work &work) {
            // Wraps the caller's runner to show 5 percent before the database is prepared; the
            // command body then reports 95 after the read and 100 after finishRead.
            return run([&work](platform::Feedback &feedback) {
                feedback.progress(5);
                return work(feedback);
            });
        });
}

// Empties the experiment tables, refills the look-ups and adds the starting rows in one
// transaction, so a failure on the way does not leave a half-made experiment committed.
CommandResult Workbench::newExperiment(platform::NoticeSink &sink, const Runner &run)
{
    return runCommand(
        [&](const QSqlDatabase &db, platform::Feedback &) {
            CommandResult result;
            {
                // The inner block ends the transaction before SetRelations runs; SQLite ignores a
                // change of foreign key enforcement while a transaction is open.
                platform::db::Transaction tx(db);
                if (!tx.isActive()) {
                    result.status = Status::failure(tx.error());
                    return result;
                }
                if (Status s = exptables::CleanDataBase_Partially(db); !s) {
                    result.status = s;
                    return result;
                }
                const lookups::Outcome refill = m_lookups->refillOptionAndSoilLookups();
                keepNotices(refill);
                // Told before endProgram is tested, so the user hears the reasons even when the
                // refill fails.
                tellLookupNotices(sink);
                if (refill.endProgram) {
                    result.status = statusOf(refill);
                    result.endProgram = true;
                    return result;
                }
                if (Status s = Add_IC_Fld_Planting(db); !s) {
                    result.status = s;
                    return result;
                }
                if (Status s = tx.commit(); !s) {
                    result.status = s;
                    return result;
                }
            }
            exptables::SetRelations(db);
            m_session->state() = exptables::ReadState();
            m_session->setCurrentFilePath(QString());
            m_type = exptables::FileType::Experimental;
            m_session->markUnchanged();
            m_open = true;
            return result;
        },
        run);
}

// Runs on the calling thread and the workbench's own connection, without runCommand. The
// identification is stored first, then the file is written and read back, and finishRead completes
// the tables as after an open.
CommandResult Workbench::save(const QString &path, const Identification &id,
                              platform::NoticeSink &sink)
{
    CommandResult result;
    if (!m_session) {
        result.status = Status::failure(QStringLiteral("No experiment is open."), path);
        return result;
    }
    const QSqlDatabase db = m_conn.database();
    if (Status s = storeIdentification(db, id, m_type); !s) {
        result.status = s;
        return result;
    }
    // The model lives on this stack frame and the session only borrows it. The pointer has to be
    // cleared before any return that follows.
    IdentificationModel model(db, id, m_type);
    m_session->setIdentification(&model);
    // The read-back refills the tables with the relations off, then switches them on again.
    exptables::DeleteRelations(db);
    result.status =
        m_session->save(path, sink, exptables::ExperimentSession::Snapshot::LeaveToCaller);
    m_session->setIdentification(nullptr);
    if (!result.status) {
        // On success finishRead sets the relations again; a failed save skips it, so they are
        // restored here.
        exptables::SetRelations(db);
        return result;
    }
    // The type follows the name just saved, so saving under another extension can change it;
    // storeIdentification above still used the old type.
    m_type = exptables::fileTypeOf(path);
    result.status = finishRead(db, sink);
    m_session->markUnchanged();
    return result;
}

// Ends the experiment but keeps the connection, session and look-ups for the next command. With
// m_open false, changed() answers false whatever the session holds.
void Workbench::close()
{
    m_open = false;
    if (m_conn.isOpen())
        platform::db::exec(m_conn.database(), QStringLiteral("DELETE FROM ICSoil"));
    if (m_session) {
        m_session->setCurrentFilePath(QString());
        m_session->state() = exptables::ReadState();
    }
    if (m_lookups) {
        m_lookups->GenotypeFolder.clear();
        m_lookups->SoilFolder.clear();
    }
}

// The objects using the connection go first, then the connection, then the file, because Windows
// does not delete a database that is still open. A file that was already gone counts as success.
bool Workbench::deleteTempDatabase()
{
    m_session.reset();
    m_lookups.reset();
    m_conn.close();
    m_open = false;
    return !QFile::exists(tempDbPath()) || QFile::remove(tempDbPath());
}

bool Workbench::changed() const
{
    return m_open && m_session && m_session->changed();
}

void Workbench::markUnchanged()
{
    if (m_session)
        m_session->markUnchanged();
}

// Lends the session a local model as save does, but neither stores the identification nor reads
// anything back. Without a session the result carries a failure and no content.
exptables::WriteResult Workbench::render(const QString &path, const Identification &id)
{
    if (!m_session)
        return {Status::failure(QStringLiteral("No experiment is open."), path), {}};
    IdentificationModel model(m_conn.database(), id, m_type);
    m_session->setIdentification(&model);
    exptables::WriteResult r = m_session->render(path);
    m_session->setIdentification(nullptr);
    return r;
}

} // namespace ostrel::frame
