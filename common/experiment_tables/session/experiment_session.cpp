/*
 * Moves an experiment between its file and the temporary tables, and detects changes by comparing
 * rendered bytes. A read fills the tables in one transaction and replaces the session's state,
 * path and snapshot only after the commit. A save writes the file and then goes through read, so
 * the tables end up holding what the file says.
 */
#include "common/experiment_tables/session/experiment_session.h"

#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/expread/experiment_reader.h"
#include "common/experiment_tables/expread/sim_readers.h"
#include "common/experiment_tables/session/planting_codes.h"
#include "common/experiment_tables/simctl/sim_model.h"
#include "platform/db/database.h"

namespace exptables
{

ExperimentSession::ExperimentSession(QSqlDatabase db, QString programFolder)
    : m_db(std::move(db)), m_programFolder(std::move(programFolder))
{
}

platform::Status ExperimentSession::read(const QString &path, platform::NoticeSink &sink,
                                         const platform::Feedback *feedback, Snapshot snapshot)
{
    // Filled apart from m_state, so a read that fails leaves the session's comments and notes as
    // they were.
    ReadState state;
    state.prepareForRead();
    const QSqlDatabase db = m_db;
    SimControlsAdapter sim(db, m_programFolder, fileTypeOf(path), cropModelCheck(db, &sink), sink);
    sim.setStatements(m_statements.get());
    platform::Notices later;
    {
        platform::db::Transaction tx(m_db);
        if (!tx.isActive())
            return platform::Status::failure(tx.error(), path);
        if (platform::Status s = CleanDataBase_Partially(m_db, m_statements.get()); !s)
            return s;
        if (m_refill)
            if (platform::Status s = m_refill(); !s)
                return s;
        ExperimentReader reader(m_db, state, sink, sim);
        reader.setFeedback(feedback);
        reader.setStatements(m_statements.get());
        reader.setRowInserts(m_inserts.get());
        if (platform::Status s = reader.ReadFile(path); !s)
            return s;
        const PlantingCodeChanges planting = ChangePlantingMethod(m_db, m_statements.get());
        if (!planting.status)
            return planting.status;
        // Held back until after the commit, so no replacement is announced that a rollback has
        // undone.
        later = planting.notices();
        if (platform::Status s = tx.commit(); !s)
            return s;
    }
    dropLeadingLineBreaks(state.comments);
    m_state = std::move(state);
    m_path = path;
    for (const platform::Notice &n : later)
        sink.notify(n);
    // Comes after m_state and m_path are set, because the rendering behind the snapshot reads
    // both.
    if (snapshot == Snapshot::Take) {
        markUnchanged();
    } else {
        m_snapshot.clear();
        m_snapshotLeft = true;
    }
    return platform::Status::success();
}

WriteResult ExperimentSession::render(const QString &path) const
{
    WriteInputs inputs;
    inputs.comments = m_state.comments;
    inputs.notes = m_state.ExperimentNotes;
    inputs.environmentZeros = m_state.environmentZeros;
    inputs.valuesAsRead = m_state.valuesAsRead;
    inputs.identification = m_identification;
    // Only compared with the last save, never shown: a failed model look-up is said when the
    // file is read or saved.
    inputs.simDefaults =
        ReadSimDefaults(m_programFolder, fileTypeOf(path), cropModelCheck(m_db, nullptr));
    inputs.statements = m_statements.get();
    return renderExperimentFile(m_db, path, inputs);
}

platform::Status ExperimentSession::save(const QString &path, platform::NoticeSink &sink,
                                         Snapshot snapshot)
{
    // These inputs match render's one for one, apart from the sink for the model check; an input
    // set in only one place would make the snapshot differ from the bytes written.
    WriteInputs inputs;
    inputs.comments = m_state.comments;
    inputs.notes = m_state.ExperimentNotes;
    inputs.environmentZeros = m_state.environmentZeros;
    inputs.valuesAsRead = m_state.valuesAsRead;
    inputs.identification = m_identification;
    inputs.simDefaults =
        ReadSimDefaults(m_programFolder, fileTypeOf(path), cropModelCheck(m_db, &sink));
    inputs.statements = m_statements.get();
    const WriteResult written = WriteFile(m_db, path, inputs);
    if (!written.status)
        return written.status;
    // Set before the read-back: the file is already written, so the path stays the new one even if
    // reading it fails.
    m_path = path;
    return read(path, sink, nullptr, snapshot);
}

bool ExperimentSession::changed() const
{
    if (m_snapshotLeft)
        return true;
    // An experiment without a path is rendered as NEW.MZX, whose "mz" picks the crop experiment
    // defaults. markUnchanged uses the same name, or the two renderings could differ with nothing
    // edited.
    const WriteResult now = render(m_path.isEmpty() ? QStringLiteral("NEW.MZX") : m_path);
    return !now.status || now.contents != m_snapshot;
}

void ExperimentSession::markUnchanged()
{
    const WriteResult now = render(m_path.isEmpty() ? QStringLiteral("NEW.MZX") : m_path);
    // A refused rendering leaves empty bytes here, and changed answers true for as long as the
    // writer still refuses.
    m_snapshot = now.status ? now.contents : QByteArray();
    m_snapshotLeft = false;
}

} // namespace exptables
