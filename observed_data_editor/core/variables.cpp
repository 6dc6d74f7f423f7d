/*
 * Keeps the list of known variables for each file kind in a database table and uses it to name and
 * describe grid columns. Loading fills the table from DATA.CDE when it does not exist and
 * afterwards reads the table alone, so variables appended by the user stay in the list. Changes to
 * the database run in a transaction that commits only when every step has succeeded. The header
 * functions work on the loaded list and need no database.
 */
#include "observed_data_editor/core/variables.h"

#include "formats/codes/data_cde.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/fixed_format.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace fentro::variables
{

namespace db = platform::db;

namespace
{

// These entries are not stored in the table; each load puts them at the front of the list again.
void addFixedEntries(observed::Kind kind, VariableList &list)
{
    list.entries.push_back({QStringLiteral("TRNO"), QStringLiteral("Treatment Number")});
    if (kind == observed::Kind::T)
        list.entries.push_back({QStringLiteral("DATE"), QStringLiteral("Date (YrDoy)")});
}

// Does nothing when the table exists, so callers need not check first. The length checks make the
// database refuse an over-long or empty name, which is why the code cuts or tests the texts before
// it inserts them.
platform::Status createTable(const QSqlDatabase &database, observed::Kind kind)
{
    return db::exec(database,
                    QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ("
                                   "VarNam TEXT NOT NULL CHECK (length(VarNam) BETWEEN 1 AND 5), "
                                   "VarDesc TEXT CHECK (VarDesc IS NULL OR length(VarDesc) <= 52))")
                        .arg(db::quoteIdentifier(tableName(kind))));
}

// The variables of DATA.CDE for a kind: the "*SUMMARY" sections for A; for T everything from
// the first "*GROWTH" section on.
platform::Status dataCdeVariables(const QString &path, observed::Kind kind,
                                  std::vector<Variable> &out)
{
    std::vector<datacodes::CodeLine> codes;
    const platform::Status status = datacodes::ReadDataCDECodes(path, codes, false);
    if (!status)
        return status;
    // Once set, this stays set: after the first GROWTH section, later sections are taken whatever
    // their names. The A branch tests each section by itself.
    bool inGrowth = false;
    for (const datacodes::CodeLine &line : codes) {
        const QString section = line.section.toUpper();
        bool take = false;
        if (kind == observed::Kind::A) {
            take = section.startsWith(QLatin1String("SUMMARY"));
        } else {
            inGrowth = inGrowth || section.startsWith(QLatin1String("GROWTH"));
            take = inGrowth;
        }
        if (!take)
            continue;
        // Latin-1 has one byte per character, so cutting bytes cuts whole characters. A text
        // shorter than the limit is taken as it is.
        const QString code =
            platform::fixed::trimmed(QString::fromLatin1(line.code.substr(0, CodeLength).c_str()),
                                     platform::fixed::Ends::Right);
        // A blank code would break the table's length check and make the whole load fail.
        if (code.trimmed().isEmpty())
            continue;
        const QString description = platform::fixed::trimmed(
            QString::fromLatin1(line.description.substr(0, DescriptionLength).c_str()),
            platform::fixed::Ends::Right);
        out.push_back({code, description});
    }
    return platform::Status::success();
}

} // namespace

// Case and trailing blanks do not matter, but leading blanks do: "hwam " finds "HWAM" and " HWAM"
// does not. When a code is listed twice, the first entry wins. The result is a position in
// entries, or -1.
int VariableList::find(const QString &text) const
{
    const QString wanted = platform::fixed::trimmed(text, platform::fixed::Ends::Right);
    for (int i = 0; i < count(); ++i)
        if (platform::fixed::trimmed(entries[static_cast<size_t>(i)].code,
                                     platform::fixed::Ends::Right)
                .compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString tableName(observed::Kind kind)
{
    // The dot belongs to the table's name. Unquoted, SQL would read "AVar" as a schema and "dbf"
    // as the table, so each statement passes the name through quoteIdentifier.
    return kind == observed::Kind::A ? QStringLiteral("AVar.dbf") : QStringLiteral("TVar.dbf");
}

platform::Status LoadInfo(const QSqlDatabase &database, observed::Kind kind,
                          const QString &dataCdePath, VariableList &list)
{
    list.entries.clear();
    const QString table = tableName(kind);
    if (!db::tableExists(database, table)) {
        // Without a source file no table is created, so a later call that has one can still fill
        // it. The call succeeds, and the list stays empty, without even the fixed entries.
        if (dataCdePath.isEmpty() || !QFileInfo(dataCdePath).isFile())
            return platform::Status::success();
        std::vector<Variable> found;
        platform::Status status = dataCdeVariables(dataCdePath, kind, found);
        if (!status)
            return status;
        // The table and its rows must be committed together: a table left half filled would exist
        // at the next load and be taken as complete.
        db::Transaction transaction(database);
        status = createTable(database, kind);
        if (!status)
            return status;
        db::Statement insert(database, QStringLiteral("INSERT INTO %1 (VarNam, VarDesc) VALUES "
                                                      "(?, ?)")
                                           .arg(db::quoteIdentifier(table)));
        for (const Variable &v : found)
            if (!insert.run({v.code, v.description}))
                return platform::Status::failure(insert.error(), dataCdePath);
        status = transaction.commit();
        if (!status)
            return status;
    }
    addFixedEntries(kind, list);
    // Ordering by rowid keeps the order of DATA.CDE, with appended variables after it.
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT VarNam, VarDesc FROM %1 ORDER BY rowid")
                        .arg(db::quoteIdentifier(table))))
        return platform::Status::failure(db::engineText(query.lastError()));
    while (query.next())
        list.entries.push_back({query.value(0).toString().left(CodeLength),
                                query.value(1).toString().left(DescriptionLength)});
    return platform::Status::success();
}

platform::Status appendVariable(const QSqlDatabase &database, observed::Kind kind,
                                const QString &code, const QString &description)
{
    // Blanks around the code are dropped and blanks inside refuse it: " HWAM " is stored as
    // "HWAM", while "HW AM" fails. A description that is too long is cut, not refused.
    const QString c = code.trimmed();
    if (c.isEmpty() || c.size() > CodeLength || c.contains(QLatin1Char(' ')))
        return platform::Status::failure(
            QStringLiteral("A variable name has 1 to 5 characters without blanks: \"%1\".")
                .arg(code));
    db::Transaction transaction(database);
    // Creating the table here lets a variable be added even when none has been loaded or saved
    // yet.
    platform::Status status = createTable(database, kind);
    if (!status)
        return status;
    status = db::exec(database,
                      QStringLiteral("INSERT INTO %1 (VarNam, VarDesc) VALUES (?, ?)")
                          .arg(db::quoteIdentifier(tableName(kind))),
                      {c, description.left(DescriptionLength)});
    if (!status)
        return status;
    return transaction.commit();
}

// Only drops the tables. The next LoadInfo for a kind finds its table gone and fills it from
// DATA.CDE again, so appended variables are lost.
platform::Status recreateTables(const QSqlDatabase &database)
{
    db::Transaction transaction(database);
    for (observed::Kind kind : {observed::Kind::A, observed::Kind::T}) {
        const platform::Status status = db::exec(
            database,
            QStringLiteral("DROP TABLE IF EXISTS %1").arg(db::quoteIdentifier(tableName(kind))));
        if (!status)
            return status;
    }
    return transaction.commit();
}

// Renames every column to the list's spelling and gives it the list's description. A column named
// "hwam " becomes "HWAM" when listed; an unlisted name is trimmed and upper-cased the same way but
// gets the unknown comment. All marks are cleared, so marks set earlier do not survive this call.
void InsertHeaderInfo(observed::Section &section, const VariableList &list)
{
    for (int c = 0; c < section.columnCount(); ++c) {
        observed::Column &column = section.column(c);
        const int found = list.find(column.name);
        if (found >= 0) {
            const Variable &v = list.entries[static_cast<size_t>(found)];
            column.name = platform::fixed::trimmed(v.code, platform::fixed::Ends::Right).toUpper();
            column.description = v.description.left(CommentLength).trimmed();
        } else {
            column.name =
                platform::fixed::trimmed(column.name, platform::fixed::Ends::Right).toUpper();
            column.description = QString::fromLatin1(UnknownComment);
        }
        column.marked = false;
    }
}

// Turns a data cell into its column's name when the list knows the text: a cell "hwam" names the
// column "HWAM". For other text it returns false and leaves the column alone. The cell itself
// keeps its text either way.
bool cellAsHeader(observed::Section &section, int row, int column, const VariableList &list)
{
    const int found = list.find(section.cell(row, column));
    if (found < 0 || column < 0 || column >= section.columnCount())
        return false;
    observed::Column &c = section.column(column);
    c.name = platform::fixed::trimmed(list.entries[static_cast<size_t>(found)].code,
                                      platform::fixed::Ends::Right)
                 .toUpper();
    c.description = QString::fromLatin1(UnknownComment);
    c.marked = false;
    return true;
}

} // namespace fentro::variables
