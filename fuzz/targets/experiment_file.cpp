// The experiment file as the experiment builder opens it: read into the temporary database in
// one transaction. A damaged file fails naming its line and leaves every table as it was, with
// no transaction left open; a file that reads is saved unchanged over itself (the bytes the
// session keeps to tell a change, which are what Save writes) and that file reads again.
#include "experiment_builder/core/db/temp_database.h"
#include "experiment_builder/core/frame/experiment_session.h"
#include "fuzz/fuzz_support.h"

#include "platform/db/database.h"
#include "platform/db/sqlite_handle.h"
#include "platform/notice.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <memory>

namespace
{

// Every table's row count, in one statement: the tables are listed again for each input, so
// a table that a read creates is counted too, and the statement is built anew only when the
// list changed.
class RowCounts
{
public:
    std::map<QString, qint64> of(const QSqlDatabase &db)
    {
        QSqlQuery names(db);
        names.setForwardOnly(true);
        names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
        std::vector<QString> tables;
        while (names.next())
            tables.push_back(names.value(0).toString());
        names.finish();
        if (tables != m_tables || !m_query) {
            m_tables = tables;
            QStringList counts;
            for (const QString &t : m_tables)
                counts << QStringLiteral("(SELECT count(*) FROM %1)")
                              .arg(platform::db::quoteIdentifier(t));
            m_query = std::make_unique<QSqlQuery>(db);
            m_query->setForwardOnly(true);
            m_query->prepare(QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")));
        }
        std::map<QString, qint64> counts;
        if (m_tables.empty())
            return counts;
        if (!m_query->exec() || !m_query->next())
            kavelfuzz::fail("cannot count the rows of the tables");
        for (size_t i = 0; i < m_tables.size(); ++i)
            counts[m_tables[i]] = m_query->value(int(i)).toLongLong();
        m_query->finish();
        return counts;
    }
    void reset() { m_query.reset(); }

private:
    std::vector<QString> m_tables;
    std::unique_ptr<QSqlQuery> m_query;
};

struct Session {
    platform::db::Connection connection;
    std::unique_ptr<ostrel::frame::ExperimentSession> session;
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
        if (!ostrel::db::CreateDataBaseX(s.connection, folder + "/FUZZTEMP.db"))
            kavelfuzz::fail("cannot build the temporary database");
        ostrel::db::DeleteRelations(s.connection.database());
        // The scratch database lives as long as the process: its rollback journal is kept in
        // memory and its lock held, so a read costs no file made, written and deleted again.
        // Rolling back a failed read works as on a file the builder keeps.
        QSqlQuery pragma(s.connection.database());
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = MEMORY")) ||
            !pragma.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
            kavelfuzz::fail("cannot keep the scratch database's journal in memory");
        s.session =
            std::make_unique<ostrel::frame::ExperimentSession>(s.connection.database(), folder);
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

} // namespace

KAVEL_FUZZ_TARGET(experiment_file)
{
    Session &s = session();
    const QSqlDatabase db = s.connection.database();
    const QString path = kavelfuzz::writeInput("FUZZ2601.MZX", data, size);
    const auto before = s.rowCounts.of(db);
    platform::CollectingSink sink;
    const platform::Status read = s.session->read(path, sink);
    noOpenTransaction(db);
    if (!read) {
        if (s.rowCounts.of(db) != before)
            kavelfuzz::fail("a failed read changed the tables");
        return 0;
    }
    // Save of an unchanged experiment writes what the session kept when it read the file.
    const QByteArray written = s.session->unchangedContents();
    if (written.isEmpty())
        return 0; // a value the columns cannot hold: the writer refuses it with its place
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(written) != written.size())
        kavelfuzz::fail("cannot write the saved file");
    file.close();
    const platform::Status again = s.session->read(path, sink);
    if (!again)
        kavelfuzz::fail("a written experiment file does not read: " +
                        again.describe().toStdString());
    noOpenTransaction(db);
    return 0;
}
