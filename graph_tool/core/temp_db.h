#pragma once
// The graph program's temporary database GraphCreateTEMP.db in the program folder, made anew at
// every start, and its variable code table Data filled from the data folder's DATA.CDE.
#include "platform/db/database.h"
#include "platform/notice.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace penvik
{

inline constexpr const char *TempDbFileName = "GraphCreateTEMP.db";

// CreateDataBase: deletes the previous run's database (emptying it when it cannot be deleted),
// opens a new one as db and creates the empty table Data. A failure says why; the start must
// then stop.
platform::Status CreateDataBase(const QString &programFolder, platform::db::Connection &db);

// FillData: the code lines of DATA.CDE into Data (Type, Code, Label, Description). A missing or
// unreadable DATA.CDE leaves Data empty and returns why.
platform::Status FillData(const QSqlDatabase &db, const QString &dataCdePath);

// Look-ups in Data by code, ignoring case and trailing blanks. Loaded once per reading, so the
// readers do not ask the database for every variable.
class CodeTable
{
public:
    explicit CodeTable(const QSqlDatabase &db);
    // The Description of the first row with this code, or RestoreSymbols(code) when none.
    QString describe(const QString &code) const;
    // The Label of the first row with this code; null when none.
    QString label(const QString &code) const;
    bool contains(const QString &code) const { return m_rows.contains(key(code)); }

private:
    static QString key(const QString &code);
    struct Row {
        QString label, description;
    };
    QHash<QString, Row> m_rows;
};

// Whether the engine's own copy of the schema holds a table of that name (in any letter case; a
// view is none), asked without a statement; none when it cannot say. The copy is the one this
// connection last read or changed.
std::optional<bool> tableHeld(const QSqlDatabase &db, const QString &table);
// Whether a table made by a statement whose text does not depend on what a file holds would be
// made: when no table of its name is there, asked without a statement.
bool fixedTableCanBeMade(const QSqlDatabase &db, const QString &table);

// "CREATE TABLE <table> (<fixed columns>, <column> REAL, ...)" for a table whose first columns are
// fixed (their definitions as SQL, "" for none) and whose others are a file's variables, built
// in one piece: a reader builds it for every file, and its text is what tells a stored table
// with the same columns.
QString createTableSql(const QString &table, QLatin1StringView fixedColumns,
                       const QStringList &realColumns);

// Drops a table when it exists; errors are of no interest to callers.
void dropTable(const QSqlDatabase &db, const QString &table);
// Drops those of the tables that exist, in the order given. The schema is looked at once, so
// the names a reader clears only in case they exist cost no statement of their own.
void dropTables(const QSqlDatabase &db, const QStringList &tables);
// Readies a table its reader fills anew: a table stored by the very statement createSql is
// emptied and true returned (the caller skips the CREATE); any other table of that name is
// dropped. Emptying costs far less than a drop and a create and leaves the same empty table.
bool clearIfSame(const QSqlDatabase &db, const QString &table, const QString &createSql);

// The tables stored, with the statements that made them, looked at in the schema once when
// first needed and kept up to date by its own changes: a selection's readers, which ready and
// drop several tables, share one. A drop or a ready before that asks the engine's own copy of the
// schema whether the table is there, which costs no statement: a table it does not hold is made
// at once. Making a table and dropping one change the schema, which the engine then parses again
// and which makes every kept statement prepare again; emptying a table that has the wanted
// columns already does neither. Nothing else may make or drop tables of the connection while it
// is in use.
class StoredTables
{
public:
    explicit StoredTables(const QSqlDatabase &db);
    // Readies a table its reader fills anew, leaving the same empty table a drop and createSql
    // would: one stored by the very statement createSql is emptied, any other of that name is
    // dropped and createSql run. The status is createSql's.
    platform::Status ready(const QString &table, const QString &createSql);
    // Drops the table when it is stored.
    void drop(const QString &table);
    // Drops those of the tables that are stored, in the order given.
    void drop(const QStringList &tables);

private:
    // The index of a stored table (names match ignoring the case of ASCII letters, as in the
    // engine); -1 when none.
    qsizetype find(const QString &table);

    QSqlDatabase m_db;
    QStringList m_names, m_sql;
    bool m_read = false;  // the schema was looked at
    bool m_known = false; // what it holds is known; else every drop is tried
};

} // namespace penvik
