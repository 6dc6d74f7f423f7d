#pragma once
// The quick experiment's database as its fuzz targets use it: one per suite folder for the whole
// run, with the lookups a command needs, and the checks every command must pass (no transaction
// left open; a failed command says why and leaves every table as it was).
#include "fuzz/fuzz_support.h"
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/reader/reader.h"

#include "platform/db/database.h"
#include "platform/db/prepared_statement.h"
#include "platform/db/sqlite_handle.h"

#include <QDir>
#include <QSqlQuery>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kavelfuzz
{

class QuickDatabase
{
public:
    // The suite lies in the scratch folder under suiteName, the program in its Tools/Halvo.
    explicit QuickDatabase(const QString &suiteName)
        : suite(scratchFolder() + QLatin1Char('/') + suiteName),
          program(suite + QStringLiteral("/Tools/Halvo"))
    {
        QDir().mkpath(program);
        if (!m_connection.open(halvo::db::TempDbPath(program),
                               platform::db::Connection::Mode::CreateIfMissing, true) ||
            !platform::db::createSchema(database(), halvo::db::schema()))
            fail("cannot build the quick-experiment database");
        // The database lives as long as the process: its rollback journal is kept in memory and
        // its lock held, so a command costs no journal file made, written and deleted again.
        // Rolling back a failed command works as on the program's own file.
        QSqlQuery pragma(database());
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = MEMORY")) ||
            !pragma.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
            fail("cannot keep the quick-experiment database's journal in memory");
        QSqlQuery insert(database());
        insert.exec(QStringLiteral(
            "INSERT INTO CropLookup (CODE, Name, KAVEL_Folder, CultivarFile, "
            "Location) VALUES ('MZ', 'MAIZE', 'MAIZE', 'MZKAV045.CUL', 'Rovanta045 MZKAV045')"));
        insert.exec(QStringLiteral("INSERT INTO WeatherLookup (Code, Description, Station) "
                                   "VALUES ('DEMO', 'Demo', 'DEMO')"));
        insert.exec(QStringLiteral("INSERT INTO SoilLookup (SoilCode, Depth, SoilDesc) VALUES "
                                   "('DEMO270001', '120', 'Ridge')"));
    }

    QSqlDatabase database() const { return m_connection.database(); }

    // Every table's row count, in one statement prepared once and run on the engine's handle:
    // the check runs at every input.
    std::vector<qint64> rowCounts()
    {
        if (!m_counting) {
            const QStringList tables = halvo::db::experimentTableNames();
            m_tables = static_cast<int>(tables.size());
            QStringList each;
            for (const QString &t : tables)
                each << QStringLiteral("(SELECT count(*) FROM \"%1\")").arg(t);
            m_countingOwner = std::make_unique<QSqlQuery>(database());
            m_counting = std::make_unique<platform::db::PreparedStatement>(
                *m_countingOwner, QStringLiteral("SELECT ") + each.join(QStringLiteral(", ")));
            if (!m_counting->isValid())
                fail("cannot count the quick-experiment tables");
        }
        std::vector<qint64> counts;
        counts.reserve(static_cast<size_t>(m_tables));
        if (!m_counting->exec() || !m_counting->next())
            fail("cannot count the quick-experiment tables: " + m_counting->error().toStdString());
        for (int i = 0; i < m_tables; ++i)
            counts.push_back(m_counting->value(i).toLongLong());
        m_counting->finish();
        return counts;
    }

    void noOpenTransaction() const
    {
        // The engine's own flag: outside a transaction (or savepoint) it is in autocommit mode.
        platform::Status st;
        sqlite3 *handle = platform::db::sqliteHandle(database(), st);
        if (!handle)
            fail("the quick-experiment database is not open");
        if (!sqlite3_get_autocommit(handle))
            fail("a transaction was left open");
    }

    // A command ended with no transaction open; failed, it said why and changed no table.
    void failedLeavesTables(const halvo::reader::CommandResult &r,
                            const std::vector<qint64> &before, const char *what)
    {
        noOpenTransaction();
        if (r.outcome == halvo::reader::CommandResult::Outcome::Failed) {
            if (r.status.message.isEmpty())
                fail(std::string(what) + " failed without saying why");
            if (rowCounts() != before)
                fail(std::string(what) + " failed and changed the tables");
        }
    }

    const QString suite, program;

private:
    platform::db::Connection m_connection;
    // Declared after the connection: they go before it closes, the statement before its owner.
    std::unique_ptr<QSqlQuery> m_countingOwner;
    std::unique_ptr<platform::db::PreparedStatement> m_counting;
    int m_tables = 0; // the tables m_counting counts
};

// The database of the suite folder suiteName, made at its first call and closed at the end of
// the run. Each target takes a suite of its own: the replay program runs them all in one
// process, and an open database keeps its file locked.
inline QuickDatabase &quickDatabase(const QString &suiteName)
{
    // Left to the end of the run, never to the program's exit: a connection must close while
    // Qt still stands.
    static auto *open = new std::vector<std::pair<QString, std::unique_ptr<QuickDatabase>>>;
    for (auto &[name, database] : *open)
        if (name == suiteName)
            return *database;
    if (open->empty())
        atEnd([] { open->clear(); });
    open->emplace_back(suiteName, std::make_unique<QuickDatabase>(suiteName));
    return *open->back().second;
}

} // namespace kavelfuzz
