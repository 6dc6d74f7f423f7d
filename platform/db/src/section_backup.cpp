/*
 * Keeps a copy of a group of tables in backup tables of the same database, so that a section's
 * edits can be undone, compared with the start or accepted. create() fills the backups,
 * unchanged() compares against them, and restore() or drop() removes them. One column of
 * Treatments can be kept as well, but in memory (m_levels), so restore() and unchanged() need the
 * object whose create() succeeded. The changing operations each run in one transaction, and an
 * early return rolls everything back.
 */
#include "platform/db/section_backup.h"

#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace platform::db
{

using platform::Status;

namespace
{

// A backup table with the source's column names and declared types, in the same order and
// without the source's rules: a backup holds whatever the section held.
Status createLike(const QSqlDatabase &db, const QString &source, const QString &backup)
{
    // Fields 1 and 2 of each table_info row are the column's name and declared type. Keeping the
    // type keeps the affinity, so values are not converted on their way into the backup.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(source))))
        return Status::failure(q.lastError().text());
    QStringList columns;
    while (q.next())
        columns << quoteIdentifier(q.value(1).toString()) + QLatin1Char(' ') +
                       q.value(2).toString();
    if (columns.isEmpty())
        return Status::failure(QStringLiteral("no table %1").arg(source));
    return platform::db::exec(
        db, QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(quoteIdentifier(backup), columns.join(QStringLiteral(", "))));
}

// A treatment's key parts may be Null (ROTNO outside sequence files).
int keyOf(const QVariant &v)
{
    return v.isNull() ? kNullKey : v.toInt();
}

QVariant valueOf(int key)
{
    return key == kNullKey ? QVariant() : QVariant(key);
}

} // namespace

SectionBackup::SectionBackup(const QSqlDatabase &db, QList<BackupTable> tables,
                             QString treatmentLevelColumn)
    : m_db(db), m_tables(std::move(tables)), m_levelColumn(std::move(treatmentLevelColumn))
{
}

// Opens no transaction of its own; its callers do, so a failure part way leaves all the backups in
// place. A backup that is not there is no error.
Status SectionBackup::dropBackups()
{
    for (const BackupTable &t : m_tables)
        if (Status s = platform::db::exec(
                m_db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(t.backup)));
            !s)
            return s;
    return Status::success();
}

Status SectionBackup::create()
{
    platform::db::Transaction tx(m_db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    // Backups left from an earlier run are replaced; without this CREATE TABLE would fail on them.
    if (Status s = dropBackups(); !s)
        return s;
    for (const BackupTable &t : m_tables) {
        if (Status s = createLike(m_db, t.source, t.backup); !s)
            return s;
        if (Status s = platform::db::copyRows(m_db, t.source, t.backup); !s)
            return s;
    }
    QHash<QPair<int, int>, QVariant> levels;
    if (!m_levelColumn.isEmpty()) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT TRTNO, ROTNO, %1 FROM Treatments")
                        .arg(quoteIdentifier(m_levelColumn))))
            return Status::failure(q.lastError().text());
        while (q.next())
            levels.insert({keyOf(q.value(0)), keyOf(q.value(1))}, q.value(2));
    }
    if (Status s = tx.commit(); !s)
        return s;
    // Taken over only after the commit, so that after a failure m_levels still matches the backup
    // tables that survived.
    m_levels = std::move(levels);
    return Status::success();
}

// The list must name parent tables before their children, as rows are deleted in reverse order and
// copied back in list order. Relations are checked at commit because tables outside the list may
// refer to rows that are gone for a moment.
Status SectionBackup::restore(const QStringList &emptyAfter)
{
    platform::db::Transaction tx(m_db, platform::db::Transaction::Relations::CheckedAtCommit);
    if (!tx.isActive())
        return Status::failure(tx.error());
    // Children first out, parents first in.
    for (auto it = m_tables.crbegin(); it != m_tables.crend(); ++it)
        if (Status s = platform::db::exec(
                m_db, QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(it->source)));
            !s)
            return s;
    for (const BackupTable &t : m_tables)
        if (Status s = platform::db::copyRows(m_db, t.backup, t.source); !s)
            return s;
    // Part of the same transaction, so if a later step or the commit fails the backups are still
    // there for another try.
    if (Status s = dropBackups(); !s)
        return s;
    for (const QString &table : emptyAfter)
        if (Status s = platform::db::exec(
                m_db, QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table)));
            !s)
            return s;
    // Comes after the copying, when the levels this column may refer to are back. IS matches Null
    // with Null, where = would match no row, so a treatment without a ROTNO is found too. A
    // remembered treatment that no longer exists updates nothing and is no error.
    if (!m_levelColumn.isEmpty()) {
        QSqlQuery q(m_db);
        if (!q.prepare(
                QStringLiteral("UPDATE Treatments SET %1 = ? WHERE TRTNO IS ? AND ROTNO IS ?")
                    .arg(quoteIdentifier(m_levelColumn))))
            return Status::failure(q.lastError().text());
        for (auto it = m_levels.constBegin(); it != m_levels.constEnd(); ++it) {
            // After each exec() Qt starts again at the first placeholder, so the three values must
            // be added in the order of the question marks.
            q.addBindValue(it.value());
            q.addBindValue(valueOf(it.key().first));
            q.addBindValue(valueOf(it.key().second));
            if (!q.exec())
                return Status::failure(q.lastError().text());
        }
    }
    return tx.commit();
}

// Answers true only when all comparisons could be made and agreed; a missing backup or a failed
// read counts as changed.
bool SectionBackup::unchanged() const
{
    for (const BackupTable &t : m_tables) {
        if (!tableExists(m_db, t.backup))
            return false;
        // Both tables are read with the source's column list, so values are compared column by
        // column in the same order.
        const QStringList columns = tableColumns(m_db, t.source);
        const auto now = tableRows(m_db, t.source, columns);
        const auto then = tableRows(m_db, t.backup, columns);
        if (!now || !then || *now != *then)
            return false;
    }
    if (m_levelColumn.isEmpty())
        return true;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT TRTNO, ROTNO, %1 FROM Treatments")
                    .arg(quoteIdentifier(m_levelColumn))))
        return false;
    qsizetype seen = 0;
    while (q.next()) {
        const auto it = m_levels.constFind({keyOf(q.value(0)), keyOf(q.value(1))});
        if (it == m_levels.constEnd() || it.value() != q.value(2))
            return false;
        ++seen;
    }
    // The loop finds new and altered treatments but not deleted ones. With three remembered and
    // two left, both match, yet 2 differs from 3 and the answer is false.
    return seen == m_levels.size();
}

Status SectionBackup::drop()
{
    platform::db::Transaction tx(m_db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    if (Status s = dropBackups(); !s)
        return s;
    return tx.commit();
}

} // namespace platform::db
