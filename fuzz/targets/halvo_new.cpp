// The quick-experiment program's File > New from a damaged default experiment (the input is the
// program folder's default experiment): a failed New leaves every table as it was, with no
// transaction open, and says why. File > Open has a target of its own (halvo_files).
#include "fuzz/fuzz_support.h"
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/reader/reader.h"

#include "platform/db/database.h"
#include "platform/db/sqlite_handle.h"

#include <QDir>
#include <QSqlQuery>
#include <memory>
#include <vector>

namespace
{

struct Quick {
    platform::db::Connection connection;
    QString program;
    std::unique_ptr<QSqlQuery> counting; // goes before the connection closes
};

Quick *current = nullptr;

void closeQuick()
{
    delete current;
    current = nullptr;
}

Quick &quick()
{
    if (current)
        return *current;
    current = new Quick;
    kavelfuzz::atEnd(&closeQuick);
    Quick &q = *current;
    // A suite of its own: the replay program runs this target beside the Open target, whose
    // database keeps its file locked.
    q.program = kavelfuzz::scratchFolder() + QStringLiteral("/SuiteNew/Tools/Halvo");
    QDir().mkpath(q.program);
    if (!q.connection.open(halvo::db::TempDbPath(q.program),
                           platform::db::Connection::Mode::CreateIfMissing, true) ||
        !platform::db::createSchema(q.connection.database(), halvo::db::schema()))
        kavelfuzz::fail("cannot build the quick-experiment database");
    // The database lives as long as the process: its rollback journal is kept in memory and its
    // lock held, so a command costs no journal file made, written and deleted again. Rolling
    // back a failed command works as on the program's own file.
    QSqlQuery pragma(q.connection.database());
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = MEMORY")) ||
        !pragma.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")))
        kavelfuzz::fail("cannot keep the quick-experiment database's journal in memory");
    QSqlQuery insert(q.connection.database());
    insert.exec(QStringLiteral("INSERT INTO CropLookup (CODE, Name, KAVEL_Folder, CultivarFile, "
                               "Location) VALUES ('MZ', 'MAIZE', 'MAIZE', 'MZKAV045.CUL', "
                               "'Rovanta045 MZKAV045')"));
    insert.exec(QStringLiteral("INSERT INTO WeatherLookup (Code, Description, Station) VALUES "
                               "('DEMO', 'Demo', 'DEMO')"));
    insert.exec(QStringLiteral("INSERT INTO SoilLookup (SoilCode, Depth, SoilDesc) VALUES "
                               "('DEMO270001', '120', 'Ridge')"));
    return q;
}

std::vector<qint64> rowCounts(const QSqlDatabase &db)
{
    // Every table's count in one statement, prepared once: the check runs at every input.
    Quick &q = quick();
    const QStringList tables = halvo::db::experimentTableNames();
    if (!q.counting) {
        QStringList each;
        for (const QString &t : tables)
            each << QStringLiteral("(SELECT count(*) FROM \"%1\")").arg(t);
        q.counting = std::make_unique<QSqlQuery>(db);
        if (!q.counting->prepare(QStringLiteral("SELECT ") + each.join(QStringLiteral(", "))))
            kavelfuzz::fail("cannot count the quick-experiment tables");
    }
    std::vector<qint64> counts;
    if (q.counting->exec() && q.counting->next())
        for (qsizetype i = 0; i < tables.size(); ++i)
            counts.push_back(q.counting->value(static_cast<int>(i)).toLongLong());
    q.counting->finish();
    return counts;
}

void noOpenHalvoTransaction(const QSqlDatabase &db)
{
    // The engine's own flag: outside a transaction (or savepoint) it is in autocommit mode.
    platform::Status st;
    sqlite3 *handle = platform::db::sqliteHandle(db, st);
    if (!handle)
        kavelfuzz::fail("the quick-experiment database is not open");
    if (!sqlite3_get_autocommit(handle))
        kavelfuzz::fail("a transaction was left open");
}

void failedLeavesTables(const halvo::reader::CommandResult &r, const QSqlDatabase &db,
                        const std::vector<qint64> &before, const char *what)
{
    noOpenHalvoTransaction(db);
    if (r.outcome == halvo::reader::CommandResult::Outcome::Failed) {
        if (r.status.message.isEmpty())
            kavelfuzz::fail(std::string(what) + " failed without saying why");
        if (rowCounts(db) != before)
            kavelfuzz::fail(std::string(what) + " failed and changed the tables");
    }
}

} // namespace

KAVEL_FUZZ_TARGET(halvo_new)
{
    Quick &q = quick();
    const QSqlDatabase db = q.connection.database();
    kavelfuzz::writeInput("SuiteNew/Tools/Halvo/Default_File.txt", data, size);

    halvo::writer::QuickState state;
    const auto before = rowCounts(db);
    const auto created = halvo::reader::NewExperiment(db, state, q.program);
    failedLeavesTables(created, db, before, "New");
    return 0;
}
