/*
 * Keeps the selection marks in the database in step with the user's checks. A single mark is read,
 * changed by one letter and written back, so the X and the Y choice of a variable do not disturb
 * each other. Wider changes find the tables of the open files through the prefixes of their names,
 * and a chosen run is carried from one output file to the others by its run number.
 */
#include "graph_tool/core/marks.h"

#include "graph_tool/core/table_names.h"
#include "platform/db/database.h"

#include <QSet>
#include <QSqlQuery>

namespace penvik
{

namespace db = platform::db;
using platform::Status;

// Splits the old mark into two flags, sets the one the axis selects and builds the text anew: "Y"
// with X checked gives "XY", and "XY" with X unchecked gives "Y".
QString nextMark(const QString &before, Axis axis, bool checked)
{
    bool x = before.contains(QLatin1Char('X'));
    bool y = before.contains(QLatin1Char('Y'));
    (axis == Axis::X ? x : y) = checked;
    return x && y ? QStringLiteral("XY")
           : x    ? QStringLiteral("X")
           : y    ? QStringLiteral("Y")
                  : QString();
}

// The new mark depends on the old one, so a row that cannot be read is a failure and nothing is
// written. A mark without letters is stored as NULL.
Status writeMark(const QSqlDatabase &database, const QString &table, qint64 rowid, Axis axis,
                 bool checked)
{
    QSqlQuery q(database);
    q.prepare(
        QStringLiteral("SELECT Selected FROM %1 WHERE rowid = ?").arg(db::quoteIdentifier(table)));
    q.addBindValue(rowid);
    if (!q.exec() || !q.next())
        return Status::failure(QStringLiteral("No row %1 in %2.").arg(rowid).arg(table));
    const QString mark = nextMark(q.value(0).toString(), axis, checked);
    return db::exec(database,
                    QStringLiteral("UPDATE %1 SET Selected = ? WHERE rowid = ?")
                        .arg(db::quoteIdentifier(table)),
                    {mark.isEmpty() ? QVariant() : QVariant(mark), rowid});
}

// Empty for any file kind but "OUT", which turns the loops over it into no-ops.
QStringList outputPrefixes(const ProgramState &state)
{
    QStringList prefixes;
    if (state.FileKind != QLatin1String("OUT"))
        return prefixes;
    for (const QString &name : state.OutFileNames) {
        const QString p = state.Tables.prefix(name);
        if (!p.isEmpty())
            prefixes << p;
    }
    return prefixes;
}

// Takes two updates per list, since a plain X becomes NULL while XY falls back to Y; a lone Y
// matches neither. The first failure ends the loop and is returned.
Status clearXMarks(const QSqlDatabase &database, const ProgramState &state)
{
    for (const QString &p : outputPrefixes(state)) {
        const QString list = db::quoteIdentifier(TableNames::list(p));
        Status st = db::exec(
            database,
            QStringLiteral("UPDATE %1 SET Selected = NULL WHERE Selected = 'X'").arg(list));
        if (st.ok)
            st = db::exec(
                database,
                QStringLiteral("UPDATE %1 SET Selected = 'Y' WHERE Selected = 'XY'").arg(list));
        if (!st.ok)
            return st;
    }
    return Status::success();
}

// checkedRows is the full new choice, not a change to the old one: the marks are cleared first, so
// an empty list leaves no run marked.
Status writeRunMarks(const QSqlDatabase &database, const ProgramState &state, const QString &prefix,
                     const QList<qint64> &checkedRows)
{
    const QString info = db::quoteIdentifier(TableNames::fileInfo(prefix));
    db::Transaction t(database);
    Status st = db::exec(database, QStringLiteral("UPDATE %1 SET Selected = NULL").arg(info));
    for (qint64 row : checkedRows)
        if (st.ok)
            st = db::exec(database,
                          QStringLiteral("UPDATE %1 SET Selected = 'Y' WHERE rowid = ?").arg(info),
                          {row});
    if (!st.ok)
        return st;
    if (state.FileKind == QLatin1String("OUT")) {
        // The runs chosen in one output file are chosen in all, by run number.
        QSet<int> runs;
        // Read back from the table because the checks are rowids, which need not match between
        // files. If rowids 2 and 5 hold runs 2 and 7, those two runs are marked in each open
        // output file; one without run 7 just has no row to update.
        QSqlQuery q(database);
        q.exec(QStringLiteral("SELECT RunNumber FROM %1 WHERE Selected = 'Y'").arg(info));
        while (q.next())
            runs.insert(q.value(0).toInt());
        for (const QString &p : outputPrefixes(state)) {
            const QString other = db::quoteIdentifier(TableNames::fileInfo(p));
            st = db::exec(database, QStringLiteral("UPDATE %1 SET Selected = NULL").arg(other));
            for (int r : runs)
                if (st.ok)
                    st = db::exec(database,
                                  QStringLiteral("UPDATE %1 SET Selected = 'Y' WHERE RunNumber = ?")
                                      .arg(other),
                                  {r});
            if (!st.ok)
                return st;
        }
    }
    return t.commit();
}

Status clearAllMarks(const QSqlDatabase &database, const ProgramState &state)
{
    // Walks the file names directly and not through outputPrefixes, so the file kind plays no part
    // here.
    for (const QString &name : state.OutFileNames) {
        const QString p = state.Tables.prefix(name);
        if (p.isEmpty() || p == QLatin1String("Evaluate"))
            continue;
        // A file need not have all three tables, hence the test before each update.
        for (const QString &table : {TableNames::fileInfo(p), TableNames::list(p),
                                     TableNames::list(p) + QStringLiteral("_EXPOUT")})
            if (db::tableExists(database, table))
                db::exec(database, QStringLiteral("UPDATE %1 SET Selected = NULL")
                                       .arg(db::quoteIdentifier(table)));
    }
    return Status::success();
}

} // namespace penvik
