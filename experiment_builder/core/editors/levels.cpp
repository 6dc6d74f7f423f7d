/*
 * Reads and changes the numbered levels of a section table, taking the table, its level column and
 * its child tables as names so that one set of functions can serve several editors. Commands that
 * write go through inTransaction, build their SQL from quoted identifiers and hand the values to
 * runStatement as bound parameters; the first failing statement ends the work before the commit.
 * The readers run one query and give back an empty result when it yields nothing. No state is kept
 * between calls apart from the tables themselves.
 */
#include "experiment_builder/core/editors/levels.h"

#include "common/experiment_tables/db/temp_database.h"
#include "platform/db/database.h"
#include "platform/numbers.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostrel::editors
{

using platform::Status;
using platform::db::quoteIdentifier;

// Values bind by position, so `values` must follow the order of the ? marks in `sql`.
Status runStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return Status::failure(exptables::describeRefusal(q.lastError()).message);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return Status::failure(exptables::describeRefusal(q.lastError()).message);
    return Status::success();
}

// `work` has to report a failure through its Status, since that alone decides whether the commit
// is reached. Checking relations at commit lets a command pass through states that break them, as
// renumberLevel does while the section row has its new number and the child rows still hold the
// old one.
Status inTransaction(const QSqlDatabase &db, const std::function<Status()> &work)
{
    platform::db::Transaction tx(db, platform::db::Transaction::Relations::CheckedAtCommit);
    if (!tx.isActive())
        return Status::failure(tx.error());
    if (Status s = work(); !s)
        return s;
    return tx.commit();
}

// The section table and Treatments must name the level column alike, because renumberLevel and
// deleteLevelRows use one `levelColumn` for both.
QList<int> treatmentsUsingLevel(const QSqlDatabase &db, const QString &levelColumn, int level)
{
    QList<int> out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT TRTNO FROM Treatments WHERE %1 = ? ORDER BY rowid")
                  .arg(quoteIdentifier(levelColumn)));
    q.addBindValue(level);
    if (q.exec())
        while (q.next())
            out << q.value(0).toInt();
    return out;
}

QList<int> levelNumbers(const QSqlDatabase &db, const QString &table, const QString &levelColumn)
{
    QList<int> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                   .arg(quoteIdentifier(levelColumn), quoteIdentifier(table))))
        while (q.next())
            out << q.value(0).toInt();
    return out;
}

Status renumberLevel(const QSqlDatabase &db, const QString &table, const QString &levelColumn,
                     int from, const QString &to, const QStringList &childTables)
{
    bool ok = false;
    const int number = to.trimmed().toInt(&ok);
    // toInt needs the whole text to be an integer: " 7 " gives 7, while "3.5" and an empty text
    // leave `ok` false, and "0" and "100" fail the range.
    if (!ok || number < 1 || number > 99)
        return Status::failure(QStringLiteral("Invalid entry."));
    // This must come before the search for a taken number, where a level renumbered to itself
    // would find its own row and be refused.
    if (number == from)
        return Status::success();
    const QString column = quoteIdentifier(levelColumn);
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(quoteIdentifier(table), column));
        q.addBindValue(number);
        if (!q.exec() || q.next())
            return Status::failure(QStringLiteral("Invalid entry."));
        // The treatments and child rows follow the level whether or not the relations are on.
        QStringList tables{table};
        // Renumbering 3 to 5 turns 3 into 5 in each of these tables. The new number has to be free
        // first, or the rows of two levels would merge and could not be told apart again.
        tables << childTables << QStringLiteral("Treatments");
        for (const QString &t : tables)
            if (Status s = runStatement(db,
                                        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                            .arg(quoteIdentifier(t), column),
                                        {number, from});
                !s)
                return s;
        return Status::success();
    });
}

Status setLevelValue(const QSqlDatabase &db, const QString &table, const QString &levelColumn,
                     int level, const QString &column, const QVariant &value)
{
    return inTransaction(db, [&] {
        return runStatement(
            db,
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                .arg(quoteIdentifier(table), quoteIdentifier(column), quoteIdentifier(levelColumn)),
            {value, level});
    });
}

Status addLevelCopy(const QSqlDatabase &db, const QString &table, const QString &levelColumn,
                    int source, int *added)
{
    const QString t = quoteIdentifier(table);
    const QString level = quoteIdentifier(levelColumn);
    return inTransaction(db, [&]() -> Status {
        if (source < 1) {
            if (Status s = runStatement(
                    db, QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(t, level));
                !s)
                return s;
            if (added)
                *added = 1;
            return Status::success();
        }
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT MAX(%1) FROM %2").arg(level, t)) || !q.next())
            return Status::failure(exptables::describeRefusal(q.lastError()).message);
        // MAX over an empty table gives one Null row, which toInt reads as 0, so the first number
        // is 1. Gaps are not filled: levels 1 and 4 give 5.
        const int next = q.value(0).toInt() + 1;
        if (next > 99)
            return Status::failure(QStringLiteral("Invalid entry."));
        QStringList columns;
        // The columns are read from the table at run time, so a column added to it is copied too.
        // The level column is left out because the INSERT names it separately and gives it `next`.
        for (const QString &c : platform::db::tableColumns(db, table))
            if (c.compare(levelColumn, Qt::CaseInsensitive) != 0)
                columns << quoteIdentifier(c);
        const QString list = columns.join(QStringLiteral(", "));
        if (Status s = runStatement(db,
                                    QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %1 "
                                                   "WHERE %2 = ? ORDER BY rowid LIMIT 1")
                                        .arg(t, level, list),
                                    {next, source});
            !s)
            return s;
        if (added)
            *added = next;
        return Status::success();
    });
}

Status deleteLevelRows(const QSqlDatabase &db, const QString &table, const QString &levelColumn,
                       int level, const QStringList &childTables)
{
    if (!treatmentsUsingLevel(db, levelColumn, level).isEmpty())
        return Status::failure(QStringLiteral("The level is used by treatments."));
    return inTransaction(db, [&]() -> Status {
        // Child rows go before the level's own row, so none is left without its parent even
        // midway.
        QStringList tables = childTables;
        tables << table;
        for (const QString &name : tables)
            if (Status s =
                    runStatement(db,
                                 QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                     .arg(quoteIdentifier(name), quoteIdentifier(levelColumn)),
                                 {level});
                !s)
                return s;
        return Status::success();
    });
}

QHash<QString, QVariant> loadLevelValues(const QSqlDatabase &db, const QString &table,
                                         const QString &levelColumn, const QStringList &columns,
                                         int level)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << quoteIdentifier(c);
    QHash<QString, QVariant> out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                  .arg(quoted.join(QStringLiteral(", ")), quoteIdentifier(table),
                       quoteIdentifier(levelColumn)));
    q.addBindValue(level);
    // Results are matched to names by position, so the SELECT must keep the order of `columns`.
    // The keys keep the caller's spelling, and looking them up is case-sensitive.
    if (q.exec() && q.next())
        for (int c = 0; c < columns.size(); ++c)
            out.insert(columns.at(c), q.value(c));
    return out;
}

Status setCheckedLevelValue(const QSqlDatabase &db, const QString &table,
                            const QString &levelColumn, int level, const QStringList &columns,
                            const QString &column, const QVariant &value)
{
    // A column name becomes part of the SQL text, where a bound value cannot stand, so only names
    // from the caller's list get through.
    if (!columns.contains(column, Qt::CaseInsensitive))
        return Status::failure(QStringLiteral("Invalid entry."));
    return setLevelValue(db, table, levelColumn, level, column, value);
}

QString checkNumberBox(const QString &text, double min, double max)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<double> v = platform::parseNumber(t);
    // Tested before the range, so -99 passes even when `min` is 0. Text that is no number leaves
    // `v` empty, which does not equal -99 and is refused below. With a range of 0 to 100, "100"
    // passes and "100.5" does not.
    if (v == -99.0)
        return {};
    return v && *v >= min && *v <= max ? QString() : QStringLiteral("Invalid entry.");
}

QVariant numberOrNull(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<double> v = platform::parseNumber(t);
    // "12.5" is stored as a number and "abc" as trimmed text; refusing such text is left to
    // checkNumberBox.
    return v ? QVariant(*v) : QVariant(t);
}

} // namespace ostrel::editors
