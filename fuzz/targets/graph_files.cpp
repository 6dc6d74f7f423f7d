// The graph program's readers as File > Open runs them: a time-series output file, one
// observed-data T file (with the treatment titles of the experiment file beside it), an
// evaluation summary, and the output list files the open dialog's pattern comes from. After
// every read no transaction is left open, the code table is untouched, and every file the
// selection lists has its table with rows.
#include "fuzz/fuzz_support.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/output_list.h"
#include "graph_tool/core/program_state.h"
#include "graph_tool/core/temp_db.h"

#include "platform/db/bulk_read.h"
#include "platform/db/database.h"
#include "platform/db/sqlite_handle.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace
{

struct Graph {
    platform::db::Connection connection;
    penvik::ProgramState state;
    QString files;
    qint64 codeRows = 0;
};

Graph *current = nullptr;

void closeGraph()
{
    delete current;
    current = nullptr;
}

qint64 graphRows(const QSqlDatabase &db, const QString &table)
{
    platform::db::BulkReader count(db, QStringLiteral("SELECT count(*) FROM ") +
                                           platform::db::quoteIdentifier(table));
    return count.next() ? count.toInt(0) : -1;
}

Graph &graph()
{
    if (current)
        return *current;
    current = new Graph;
    kavelfuzz::atEnd(&closeGraph);
    Graph &g = *current;
    const QString scratch = kavelfuzz::scratchFolder();
    const QString program = scratch + QStringLiteral("/Penvik");
    kavelfuzz::copySourceFile("graph_tool/install/Option.txt", QStringLiteral("Penvik/Option.txt"));
    if (!penvik::CreateDataBase(program, g.connection).ok)
        kavelfuzz::fail("cannot build the graph database");
    // The program's window shares its temporary database with the connection of a worker;
    // here no other connection opens it, and taking and giving back the file's locks for every
    // statement was a fifth of the time of an input.
    if (!platform::db::exec(g.connection.database(),
                            QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
             .ok)
        kavelfuzz::fail("cannot keep the graph database locked");
    if (!penvik::FillData(g.connection.database(), kavelfuzz::sourcePath("demo/DATA.CDE")).ok)
        kavelfuzz::fail("cannot read the demo DATA.CDE");
    penvik::setDefaultOptions(g.state);
    g.state.ProgramFolder = program;
    g.files = scratch + QStringLiteral("/Graph");
    QDir().mkpath(g.files + QStringLiteral("/Lists"));
    const QString input =
        kavelfuzz::writeInput("Graph/FUZZ2601.OUT", reinterpret_cast<const uint8_t *>(""), 0);
    for (const char *name : {"FUZZ2601.SUT", "FUZZ2601.SUX", "EVALUATE.OUT", "Lists/OUTPUT.LST"}) {
        const QByteArray link = QFile::encodeName(g.files + QLatin1Char('/') + QLatin1String(name));
        if (::link(QFile::encodeName(input).constData(), link.constData()) != 0)
            kavelfuzz::fail(std::string("cannot link ") + link.constData());
    }
    g.codeRows = graphRows(g.connection.database(), QStringLiteral("Data"));
    return g;
}

void noOpenGraphTransaction(const QSqlDatabase &db)
{
    // The engine's own flag: outside a transaction (or savepoint) it is in autocommit mode.
    platform::Status st;
    sqlite3 *handle = platform::db::sqliteHandle(db, st);
    if (!handle)
        kavelfuzz::fail("the graph database is not open");
    if (!sqlite3_get_autocommit(handle))
        kavelfuzz::fail("a transaction was left open");
}

void open(Graph &g, const QString &name)
{
    const QSqlDatabase db = g.connection.database();
    const penvik::OpenResult r = penvik::openSelection(g.state, db, g.files, {name});
    noOpenGraphTransaction(db);
    if (graphRows(db, QStringLiteral("Data")) != g.codeRows)
        kavelfuzz::fail("reading " + name.toStdString() + " changed the code table");
    if (g.state.FileKind == QLatin1String("SUM"))
        return; // Evaluate_SUM is checked by the summary's own tests
    for (const QString &shown : g.state.OutFileNames) {
        const QString prefix = g.state.Tables.prefix(shown);
        if (prefix.isEmpty())
            kavelfuzz::fail(shown.toStdString() + " is listed without its tables");
        const QString table =
            g.state.FileKind == QLatin1String("T-file") ? prefix : penvik::TableNames::out(prefix);
        if (graphRows(db, table) <= 0)
            kavelfuzz::fail(shown.toStdString() + " is listed but " + table.toStdString() +
                            " holds no rows");
    }
}

} // namespace

KAVEL_FUZZ_TARGET(graph_files)
{
    Graph &g = graph();
    // One file under five names (links made at the start): writing it once gives every reader
    // the input.
    kavelfuzz::writeInput("Graph/FUZZ2601.OUT", data, size);
    open(g, QStringLiteral("FUZZ2601.OUT"));
    open(g, QStringLiteral("FUZZ2601.SUT"));
    open(g, QStringLiteral("EVALUATE.OUT"));
    (void)penvik::searchOutputLists(g.connection.database(), g.files + QStringLiteral("/Lists"));
    noOpenGraphTransaction(g.connection.database());
    return 0;
}
