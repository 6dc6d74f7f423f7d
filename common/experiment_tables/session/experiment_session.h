#pragma once
// The experiment being edited, as the file commands see it: reading a file into the temporary
// database, writing it back (and reading the written file again), and telling whether anything
// changed since it was read or saved.
#include "common/experiment_tables/db/statement_cache.h"
#include "common/experiment_tables/expfile/writer.h"
#include "common/experiment_tables/expread/read_state.h"
#include "common/experiment_tables/expread/table_rows.h"
#include "common/experiment_tables/session/file_type.h"

#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace exptables
{

class ExperimentSession
{
public:
    // `programFolder` holds the simulation-control defaults files (Simulate*.def).
    ExperimentSession(QSqlDatabase db, QString programFolder);

    // Whether a read (or Save's read-back) takes the snapshot for changed() itself, or leaves it
    // to its caller, who changes the tables further and calls markUnchanged() after: the
    // snapshot is a whole rendering of the file, not to be made twice. Until then changed()
    // says the experiment changed and unchangedContents() is empty.
    enum class Snapshot { Take, LeaveToCaller };

    // Reads `path` into the experiment tables: the tables are emptied, the file read and
    // unknown planting codes replaced, all in one transaction, so a failed read leaves the
    // tables as they were; the status names the file and line. The relations must be off
    // (DeleteRelations) while it runs. Notices of the read (replaced codes, fallbacks) go to
    // `sink`. On success the snapshot for changed() is taken (see Snapshot). The read polls
    // `feedback` (may be null) and a cancel leaves the tables as they were.
    platform::Status read(const QString &path, platform::NoticeSink &sink,
                          const platform::Feedback *feedback = nullptr,
                          Snapshot snapshot = Snapshot::Take);

    // The bytes the writer would write to `path` from the tables, notes and comments.
    WriteResult render(const QString &path) const;
    // Writes the file, then reads it back (Save's read-back). A failed write leaves the old
    // file and the tables untouched and says why; a failed read-back leaves the tables as they
    // were before it.
    platform::Status save(const QString &path, platform::NoticeSink &sink,
                          Snapshot snapshot = Snapshot::Take);

    // True when the file the tables would give differs from the one last read or saved.
    bool changed() const;
    // Takes the snapshot (after New: an empty experiment counts as unchanged).
    void markUnchanged();
    // The snapshot: the bytes Save would write to the current file if nothing changed since
    // it was read or saved; empty when the writer refused the tables then.
    const QByteArray &unchangedContents() const { return m_snapshot; }

    // Run by read() right after the experiment tables are emptied, inside the same
    // transaction: the rebuild of the lookups those tables share (soil lists), so a failed
    // read leaves them as they were too.
    void setRefillAfterClean(std::function<platform::Status()> refill)
    {
        m_refill = std::move(refill);
    }
    // The identification the writer uses (null: the stored one).
    void setIdentification(IdentificationSource *source) { m_identification = source; }

    const QString &currentFilePath() const { return m_path; }
    void setCurrentFilePath(const QString &path) { m_path = path; }
    FileType fileType() const { return fileTypeOf(m_path); }
    ReadState &state() { return m_state; }
    const ReadState &state() const { return m_state; }
    QSqlDatabase database() const { return m_db; }
    // The connection used from now on (a worker thread's own while a long command runs); the
    // statements kept for the earlier one are let go.
    void setDatabase(const QSqlDatabase &db)
    {
        m_inserts->clear();
        m_statements->clear();
        m_db = db;
    }

private:
    QSqlDatabase m_db;
    QString m_programFolder;
    QString m_path;
    ReadState m_state;
    QByteArray m_snapshot;
    bool m_snapshotLeft = false; // a read left the snapshot to its caller
    std::function<platform::Status()> m_refill;
    IdentificationSource *m_identification = nullptr;
    // The reads' and renderings' statements, prepared once for the connection. Declared last,
    // so they are let go before the connection they belong to.
    std::unique_ptr<StatementCache> m_statements = std::make_unique<StatementCache>();
    // The reads' row inserts, which lease their statements from m_statements: declared after
    // it, so they are let go first.
    std::unique_ptr<RowInserts> m_inserts = std::make_unique<RowInserts>();
};

} // namespace exptables
