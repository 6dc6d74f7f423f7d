// The experiment file as the experiment builder opens it: read into the temporary database in
// one transaction. A damaged file fails naming its line and leaves every table as it was, with
// no transaction left open; a file that reads is saved unchanged over itself (the bytes Save
// writes, which the session keeps to tell a change), that file reads again and saving it gives
// the same bytes: a value the reader or the writer changes or drops shows as a second save that
// differs from the first. The first save itself reads back without a report of a value the
// reader could not read, and without levels the treatments name that the first read had: a
// first save that wrote what its reader refuses, or dropped a level's section, lost data.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/experiment_session.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/recent_digests.h"

#include "platform/db/database.h"
#include "platform/db/prepared_statement.h"
#include "platform/db/sqlite_handle.h"
#include "platform/notice.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Every table's row count, in one statement, with the schema's version: a table that a read
// creates or drops changes the version, and the tables are listed again (and the statement
// built anew) only then.
struct Counts {
    qint64 schema = -1;
    std::vector<qint64> rows;
    bool operator==(const Counts &) const = default;
};

class RowCounts
{
public:
    Counts of(const QSqlDatabase &db)
    {
        Counts counts;
        if (!m_version)
            m_version = std::make_unique<platform::db::PreparedStatement>(
                db, QStringLiteral("PRAGMA schema_version"));
        if (!m_version->exec() || !m_version->next())
            kavelfuzz::fail("cannot read the schema's version");
        counts.schema = m_version->value(0).toLongLong();
        m_version->finish();
        if (counts.schema != m_schema || !m_counts) {
            platform::db::PreparedStatement names(
                db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
            if (!names.exec())
                kavelfuzz::fail("cannot list the tables");
            QStringList selected;
            m_tables = 0;
            while (names.next()) {
                selected << QStringLiteral("(SELECT count(*) FROM %1)")
                                .arg(platform::db::quoteIdentifier(names.value(0).toString()));
                ++m_tables;
            }
            m_counts = std::make_unique<platform::db::PreparedStatement>(
                db, QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")));
            m_schema = counts.schema;
        }
        if (m_tables == 0)
            return counts;
        if (!m_counts->exec() || !m_counts->next())
            kavelfuzz::fail("cannot count the rows of the tables");
        counts.rows.reserve(size_t(m_tables));
        for (int i = 0; i < m_tables; ++i)
            counts.rows.push_back(m_counts->value(i).toLongLong());
        m_counts->finish();
        return counts;
    }
    void reset()
    {
        m_version.reset();
        m_counts.reset();
    }

private:
    qint64 m_schema = -1;
    int m_tables = 0;
    std::unique_ptr<platform::db::PreparedStatement> m_version;
    std::unique_ptr<platform::db::PreparedStatement> m_counts;
};

struct Session {
    platform::db::Connection connection;
    std::unique_ptr<exptables::ExperimentSession> session;
    RowCounts rowCounts;
};

Session *current = nullptr;

void closeSession()
{
    current->rowCounts.reset();
    delete current;
    current = nullptr;
}

Session &session()
{
    if (!current) {
        current = new Session;
        kavelfuzz::atEnd(&closeSession);
    }
    Session &s = *current;
    if (!s.session) {
        const QString folder = kavelfuzz::scratchFolder();
        if (!exptables::CreateDataBaseX(s.connection, folder + "/FUZZTEMP.db"))
            kavelfuzz::fail("cannot build the temporary database");
        exptables::DeleteRelations(s.connection.database());
        // The scratch database lives as long as the process: its rollback journal is kept in
        // memory and its lock held, so a read costs no file made, written and deleted again.
        // Rolling back a failed read works as on a file the builder keeps.
        QSqlQuery pragma(s.connection.database());
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = MEMORY")) ||
            !pragma.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
            kavelfuzz::fail("cannot keep the scratch database's journal in memory");
        s.session = std::make_unique<exptables::ExperimentSession>(s.connection.database(), folder);
    }
    return s;
}

void noOpenTransaction(const QSqlDatabase &db)
{
    // The engine's own flag: outside a transaction (or savepoint) it is in autocommit mode.
    platform::Status st;
    sqlite3 *handle = platform::db::sqliteHandle(db, st);
    if (!handle)
        kavelfuzz::fail("the temporary database is not open");
    if (!sqlite3_get_autocommit(handle))
        kavelfuzz::fail("a transaction was left open");
}

// Fails naming the first line where the second save differs from the first, with both lines.
void sameSave(const QByteArray &first, const QByteArray &second)
{
    if (first != second)
        kavelfuzz::fail("the second save differs from the first at " +
                        kavelfuzz::firstDifferingLine(first, second));
}

// The reports the reader makes after a read, of values it could not read and of levels the
// treatments name that the file does not give: they begin with the file's name on a line.
QStringList readReports(const platform::CollectingSink &sink, const QString &path)
{
    QStringList reports;
    for (const platform::Notice &n : sink.notices)
        if (n.text.startsWith(path + QStringLiteral(":\n")))
            reports << n.text.mid(path.size() + 2);
    return reports;
}

// What the read-back of the first save reports must be no more than the first read's levels.
void firstSaveReadsBack(const QStringList &first, const QStringList &again)
{
    for (const QString &report : again) {
        const bool levels = report.startsWith(QStringLiteral("The treatments name levels"));
        if (!levels || !first.contains(report))
            kavelfuzz::fail("the first save does not read back whole: " + report.toStdString());
    }
}

} // namespace

KAVEL_FUZZ_TARGET(experiment_file)
{
    using Snapshot = exptables::ExperimentSession::Snapshot;
    Session &s = session();
    const QSqlDatabase db = s.connection.database();
    const QString path = kavelfuzz::writeInput("FUZZ2601.MZX", data, size);
    const auto before = s.rowCounts.of(db);
    platform::CollectingSink sink;
    // The target renders the tables itself right after the first read, which is the snapshot
    // the session would take: no rendering is made that the checks do not use.
    const platform::Status read = s.session->read(path, sink, nullptr, Snapshot::LeaveToCaller);
    noOpenTransaction(db);
    if (!read) {
        if (s.rowCounts.of(db) != before)
            kavelfuzz::fail("a failed read changed the tables");
        return 0;
    }
    // What Save writes of the experiment just read.
    const exptables::WriteResult saved = s.session->render(path);
    if (!saved.status || saved.contents.isEmpty())
        return 0; // a value the columns cannot hold: the writer refuses it with its place
    const QByteArray &written = saved.contents;
    // What follows depends on the saved bytes alone: many inputs differ from one another only
    // where the save does not keep it (blank columns, spelled-out missing values), and a save
    // among the recent ones has been read and saved again already.
    static kavelfuzz::RecentDigests checkedSaves;
    kavelfuzz::RecentDigests::Digest digest;
    digest.mix(written.constData(), size_t(written.size()));
    if (!checkedSaves.isNew(digest))
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(written) != written.size())
        kavelfuzz::fail("cannot write the saved file");
    file.close();
    const QStringList firstReports = readReports(sink, path);
    platform::CollectingSink sinkAgain;
    const platform::Status again =
        s.session->read(path, sinkAgain, nullptr, Snapshot::LeaveToCaller);
    if (!again)
        kavelfuzz::fail("a written experiment file does not read: " +
                        again.describe().toStdString());
    firstSaveReadsBack(firstReports, readReports(sinkAgain, path));
    noOpenTransaction(db);
    const exptables::WriteResult savedAgain = s.session->render(path);
    if (!savedAgain.status)
        kavelfuzz::fail("the writer refuses the experiment it wrote: " +
                        savedAgain.status.describe().toStdString());
    sameSave(written, savedAgain.contents);
    return 0;
}
