#pragma once
// The graph program's readers as File > Open runs them, for the fuzz targets of its file kinds:
// after every read no transaction is left open, the code table is untouched, no table of an
// earlier selection is left, and every file the selection lists has its table with rows.
//
// Each kind of selection is read by a program of its own (its own temporary database and
// state), as a user who opens one kind of file after another of that kind: the next input's
// selection then finds the previous one's tables, as File > Open and Reload Data find them.
#include "fuzz/fuzz_support.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/output_list.h"
#include "graph_tool/core/program_state.h"
#include "graph_tool/core/temp_db.h"

#include "platform/db/database.h"
#include "platform/db/sqlite_handle.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kavelfuzz::graph
{

// A statement of the checks, prepared once on the engine's handle and kept: the checks run
// after every read, and a Qt query or a prepared statement's values cost more than the counts.
struct Kept {
    sqlite3_stmt *statement = nullptr;
    Kept() = default;
    Kept(const Kept &) = delete;
    Kept &operator=(const Kept &) = delete;
    ~Kept() { sqlite3_finalize(statement); }
};

struct Road {
    platform::db::Connection connection;
    sqlite3 *handle = nullptr;
    penvik::ProgramState state;
    // Whether a statement that inserts, changes or deletes rows of the code table, or drops or
    // alters it, was prepared, or a row of it was changed: a statement that empties it at once
    // changes no row one by one, but is prepared first.
    bool codesChanged = false;
    // Every name a statement prepared on the connection makes a table of, as it is written
    // there (the name the schema keeps), and the tables there at the start: the tables stored
    // are among them unless a statement changed the tables without naming the one it makes (a
    // rename, a virtual table), after which the schema is listed instead.
    QStringList named;
    bool unnamed = false;
    // Declared after the connection: finalized before it closes.
    std::map<QString, Kept> anyRow;
    Kept tables;
};

inline void prepare(Road &road, Kept &kept, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(road.handle, text.constData(), static_cast<int>(text.size()),
                           &kept.statement, nullptr) != SQLITE_OK)
        fail("cannot prepare " + text.toStdString() + ": " + sqlite3_errmsg(road.handle));
}

// The rowid of the code table's last row; -1 when it has none or is gone.
inline sqlite3_int64 lastCode(Road &road)
{
    Kept last;
    prepare(road, last, QStringLiteral("SELECT max(rowid) FROM \"Data\""));
    return sqlite3_step(last.statement) == SQLITE_ROW &&
                   sqlite3_column_type(last.statement, 0) != SQLITE_NULL
               ? sqlite3_column_int64(last.statement, 0)
               : -1;
}

inline bool isCodeTable(const char *table)
{
    return table && sqlite3_stricmp(table, "Data") == 0;
}

inline void rowChanged(void *road, int, const char *, const char *table, sqlite3_int64)
{
    if (isCodeTable(table))
        static_cast<Road *>(road)->codesChanged = true;
}

inline void nameTable(Road &road, QString table)
{
    if (!road.named.contains(table))
        road.named << std::move(table);
}

// Asked by the engine for every statement prepared (and prepared again): it allows all.
inline int authorize(void *data, int action, const char *first, const char *second, const char *,
                     const char *)
{
    Road &road = *static_cast<Road *>(data);
    switch (action) {
    case SQLITE_CREATE_TABLE:
        if (first)
            nameTable(road, QString::fromUtf8(first));
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
        if (isCodeTable(first))
            road.codesChanged = true;
        break;
    case SQLITE_ALTER_TABLE: // the database, then the table
        if (isCodeTable(second))
            road.codesChanged = true;
        road.unnamed = true;
        break;
    case SQLITE_CREATE_VTABLE:
        road.unnamed = true;
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// Whether the table holds a row; false when it cannot be read.
inline bool holdsRows(Road &road, const QString &table)
{
    Kept &kept = road.anyRow[table];
    if (!kept.statement)
        prepare(road, kept,
                QStringLiteral("SELECT 1 FROM ") + platform::db::quoteIdentifier(table) +
                    QStringLiteral(" LIMIT 1"));
    const bool any = sqlite3_step(kept.statement) == SQLITE_ROW;
    sqlite3_reset(kept.statement);
    return any;
}

// Calls back with every table the schema lists but the code table, the output lists and the
// summary's tables.
template <typename Each> void listTables(Road &road, Each each)
{
    sqlite3_stmt *tables = road.tables.statement;
    int rc;
    while ((rc = sqlite3_step(tables)) == SQLITE_ROW)
        each(std::string_view(reinterpret_cast<const char *>(sqlite3_column_text(tables, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(tables, 0))));
    sqlite3_reset(tables);
    if (rc != SQLITE_DONE)
        fail(std::string("cannot list the tables: ") + sqlite3_errmsg(road.handle));
}

inline void startRoad(Road &road, const char *folder)
{
    const QString program = scratchFolder() + QLatin1Char('/') + QLatin1String(folder);
    // The shipped option file, linked rather than copied: the program reads it again while its
    // stamp is younger than the file system's clock can tell apart, which a copy made at the
    // start would be for the first seconds of a run. No road writes it.
    QDir().mkpath(program);
    if (!QFile::link(sourcePath("graph_tool/install/Option.txt"),
                     program + QStringLiteral("/Option.txt")))
        fail("cannot link the shipped Option.txt");
    if (!penvik::CreateDataBase(program, road.connection).ok)
        fail("cannot build the graph database");
    platform::Status st;
    road.handle = platform::db::sqliteHandle(road.connection.database(), st);
    if (!road.handle)
        fail("the graph database is not open");
    // The program's window shares its temporary database with the connection of a worker;
    // here no other connection opens it, and taking and giving back the file's locks for every
    // statement was a fifth of the time of an input.
    if (!platform::db::exec(road.connection.database(),
                            QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
             .ok)
        fail("cannot keep the graph database locked");
    if (!penvik::FillData(road.connection.database(), sourcePath("demo/DATA.CDE")).ok)
        fail("cannot read the demo DATA.CDE");
    penvik::setDefaultOptions(road.state);
    road.state.ProgramFolder = program;
    if (lastCode(road) < 0)
        fail("the demo DATA.CDE gave no codes");
    sqlite3_update_hook(road.handle, &rowChanged, &road);
    prepare(road, road.tables,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                           "('Data', 'OUTPUTFILES', 'Evaluate_SUM', 'Evaluate_List')"));
    if (sqlite3_set_authorizer(road.handle, &authorize, &road) != SQLITE_OK)
        fail("cannot watch the graph database's statements");
    listTables(road, [&](std::string_view table) {
        nameTable(road, QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size())));
    });
}

inline void noOpenGraphTransaction(const Road &road)
{
    // The engine's own flag: outside a transaction (or savepoint) it is in autocommit mode.
    if (!sqlite3_get_autocommit(road.handle))
        fail("a transaction was left open");
}

inline void openChecked(Road &road, const QString &files, const QString &name)
{
    const QSqlDatabase db = road.connection.database();
    const penvik::OpenResult r = penvik::openSelection(road.state, db, files, {name});
    noOpenGraphTransaction(road);
    if (road.codesChanged)
        fail("reading " + name.toStdString() + " changed the code table");
    // No table of an earlier selection is left: only the code table, the output lists, the
    // summary's tables and the tables of the files the selection holds.
    const QStringList held = penvik::selectionTables(road.state);
    // Names compared as the schema compares them when it lists them: as they are.
    auto isKept = [&](QStringView table, Qt::CaseSensitivity cs) {
        for (const QLatin1StringView fixed :
             {QLatin1StringView("Data"), QLatin1StringView("OUTPUTFILES"),
              QLatin1StringView("Evaluate_SUM"), QLatin1StringView("Evaluate_List")})
            if (table.compare(fixed, cs) == 0)
                return true;
        return std::any_of(held.begin(), held.end(),
                           [&](const QString &h) { return table.compare(h, cs) == 0; });
    };
    auto left = [&](std::string_view table) {
        const QString stored =
            QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size()));
        if (!isKept(stored, Qt::CaseSensitive))
            fail("after reading " + name.toStdString() + " the table " + std::string(table) +
                 " of no file is left");
    };
    // The engine's own copy of the schema tells, without a statement, which of the tables ever
    // made are there. It matches names in any letter case: a name made that is kept in another
    // case, or a schema that cannot be read, has the schema listed.
    bool listed = road.unnamed;
    for (const QString &table : std::as_const(road.named)) {
        if (listed)
            break;
        if (isKept(table, Qt::CaseSensitive))
            continue;
        const std::optional<bool> there = penvik::tableHeld(road.connection.database(), table);
        if (there && !*there)
            continue;
        listed = !there || isKept(table, Qt::CaseInsensitive);
        if (!listed)
            left(table.toStdString());
    }
    if (listed)
        listTables(road, left);
    if (road.state.FileKind == QLatin1String("SUM"))
        return; // Evaluate_SUM is checked by the summary's own tests
    for (const QString &shown : road.state.OutFileNames) {
        const QString prefix = road.state.Tables.prefix(shown);
        if (prefix.isEmpty())
            fail(shown.toStdString() + " is listed without its tables");
        const QString table = road.state.FileKind == QLatin1String("T-file")
                                  ? prefix
                                  : penvik::TableNames::out(prefix);
        if (!holdsRows(road, table))
            fail(shown.toStdString() + " is listed but " + table.toStdString() + " holds no rows");
    }
}

// A program's road and the folder of the files it opens: the input under every name a read
// may look for beside the file it opens (the output, the observed data and the experiment of
// one experiment code, the evaluation summary, an output list), so that each kind's read finds
// what it would find in a work folder that holds them all.
struct Files {
    Road road;
    QString folder;
    std::string input; // the input's name in the scratch folder, for writeInput
};

// The programs started, closed by the replay after its last input. A fuzz run simply ends, and
// leaves them open: closed by the vector's destructor, their connections would outlive Qt's own.
inline std::vector<Files *> &started()
{
    static auto *all = new std::vector<Files *>;
    return *all;
}

inline void closeAll()
{
    for (Files *f : started())
        delete f;
    started().clear();
}

// The program and files of one target, made at its first input; the input goes to
// <folder>/FUZZ2601.OUT, which the other names are linked to.
inline Files &files(const char *program, const char *folder)
{
    if (started().empty())
        atEnd(&closeAll);
    started().push_back(new Files);
    Files &g = *started().back();
    startRoad(g.road, program);
    g.folder = scratchFolder() + QLatin1Char('/') + QLatin1String(folder);
    QDir().mkpath(g.folder + QStringLiteral("/Lists"));
    g.input = std::string(folder) + "/FUZZ2601.OUT";
    const QString written = writeInput(g.input.c_str(), reinterpret_cast<const uint8_t *>(""), 0);
    for (const char *name : {"FUZZ2601.SUT", "FUZZ2601.SUX", "EVALUATE.OUT", "Lists/OUTPUT.LST"}) {
        const QByteArray link =
            QFile::encodeName(g.folder + QLatin1Char('/') + QLatin1String(name));
        if (::link(QFile::encodeName(written).constData(), link.constData()) != 0)
            fail(std::string("cannot link ") + link.constData());
    }
    return g;
}

} // namespace kavelfuzz::graph
