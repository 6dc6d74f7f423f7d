// The experiment file as the experiment builder opens it: read into the temporary database in
// one transaction. A damaged file fails naming its line and leaves every table as it was, with
// no transaction left open; a file that reads is written back and that file reads again.
#include "experiment_builder/core/db/temp_database.h"
#include "experiment_builder/core/frame/experiment_session.h"
#include "fuzz/fuzz_support.h"

#include "platform/db/database.h"
#include "platform/notice.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <map>
#include <memory>

namespace
{

struct Session {
    platform::db::Connection connection;
    std::unique_ptr<ostrel::frame::ExperimentSession> session;
};

Session *current = nullptr;

void closeSession()
{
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
        s.session =
            std::make_unique<ostrel::frame::ExperimentSession>(s.connection.database(), folder);
    }
    return s;
}

std::map<QString, qint64> rowCounts(const QSqlDatabase &db)
{
    std::map<QString, qint64> counts;
    QSqlQuery names(db);
    names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    std::vector<QString> tables;
    while (names.next())
        tables.push_back(names.value(0).toString());
    for (const QString &t : tables) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)) && q.next())
            counts[t] = q.value(0).toLongLong();
    }
    return counts;
}

void noOpenTransaction(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN")))
        kavelfuzz::fail("a transaction was left open");
    q.exec(QStringLiteral("ROLLBACK"));
}

} // namespace

KAVEL_FUZZ_TARGET(experiment_file)
{
    Session &s = session();
    const QSqlDatabase db = s.connection.database();
    const QString path = kavelfuzz::writeInput("FUZZ2601.MZX", data, size);
    const auto before = rowCounts(db);
    platform::CollectingSink sink;
    const platform::Status read = s.session->read(path, sink);
    noOpenTransaction(db);
    if (!read) {
        if (rowCounts(db) != before)
            kavelfuzz::fail("a failed read changed the tables");
        return 0;
    }
    const QString again = QDir(kavelfuzz::scratchFolder()).filePath("FUZZ2602.MZX");
    const auto written = s.session->render(again);
    if (!written.status)
        return 0; // a value the columns cannot hold is refused with its place
    QFile file(again);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(written.contents) != written.contents.size())
        kavelfuzz::fail("cannot write the second file");
    file.close();
    if (!s.session->read(again, sink))
        kavelfuzz::fail("a written experiment file does not read");
    noOpenTransaction(db);
    return 0;
}
