/*
 * Reads and edits the Cultivars table through free functions that keep no state between calls;
 * what links them is the database connection and the LNCU level number each edit is keyed on. The
 * edits written out here run their SQL inside inTransaction and hand back its Status, while
 * renumbering and the search for treatments using a level go to the shared level helpers with this
 * table's names. Choosing a cultivar depends on the crop code already stored on the level, so the
 * crop has to be picked first.
 */
#include "experiment_builder/core/editors/cultivars.h"

#include "common/experiment_tables/db/temp_database.h"
#include "experiment_builder/core/editors/levels.h"
#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostrel::editors
{

using platform::Status;

namespace
{

Status run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    return runStatement(db, sql, values);
}

} // namespace

QList<CultivarLevel> loadCultivarLevels(const QSqlDatabase &db)
{
    QList<CultivarLevel> out;
    QSqlQuery q(db);
    // The left join keeps levels whose crop code is not in CropLookup. A failed query returns an
    // empty list, which the caller cannot tell from an empty table.
    if (q.exec(QStringLiteral("SELECT c.LNCU, c.CODE, l.Name, c.VARNO, c.CNAME FROM Cultivars c "
                              "LEFT JOIN CropLookup l ON l.CODE = c.CODE ORDER BY c.LNCU")))
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString()});
    return out;
}

Status addCultivarLevel(const QSqlDatabase &db, int copyOf, int *added)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        // MAX over an empty table still yields one row holding Null, so the isNull test is what
        // detects that case, not next().
        if (!q.exec(QStringLiteral("SELECT MAX(LNCU) FROM Cultivars")) || !q.next() ||
            q.value(0).isNull())
            return Status::failure(kInvalidEntry);
        const int next = q.value(0).toInt() + 1;
        // The largest number accepted is 32767: with 32766 as the highest level the new one is
        // 32767, with 32767 the add is refused before anything is inserted.
        if (next > 32767)
            return Status::failure(kInvalidEntry);
        // The placeholders bind in textual order: the new number comes first, as a constant in the
        // select list, then the level to copy.
        if (Status s = run(db,
                           QStringLiteral("INSERT INTO Cultivars (LNCU, CODE, VARNO, CNAME) SELECT "
                                          "?, CODE, VARNO, CNAME FROM Cultivars WHERE LNCU = ?"),
                           {next, copyOf});
            !s)
            return s;
        if (platform::db::rowCount(db, QStringLiteral("Cultivars")) == 0)
            return Status::failure(kInvalidEntry);
        if (added)
            *added = next;
        return Status::success();
    });
}

QList<int> treatmentsUsingCultivar(const QSqlDatabase &db, int level)
{
    return treatmentsUsingLevel(db, QStringLiteral("LNCU"), level);
}

Status deleteCultivarLevel(const QSqlDatabase &db, int level)
{
    if (!treatmentsUsingCultivar(db, level).isEmpty())
        return Status::failure(QStringLiteral("This level is used in one or more treatments."));
    return inTransaction(db, [&] {
        return run(db, QStringLiteral("DELETE FROM Cultivars WHERE LNCU = ?"), {level});
    });
}

Status renumberCultivarLevel(const QSqlDatabase &db, int from, const QString &to)
{
    return renumberLevel(db, QStringLiteral("Cultivars"), QStringLiteral("LNCU"), from, to);
}

Status pickCrop(const QSqlDatabase &db, int level, const QString &cropCode)
{
    return inTransaction(db, [&] {
        // Crop and cultivar change in one statement, so a level never pairs the new crop with the
        // old crop's cultivar.
        return run(db,
                   QStringLiteral("UPDATE Cultivars SET CODE = ?, VARNO = '', CNAME = '' WHERE "
                                  "LNCU = ?"),
                   {cropCode, level});
    });
}

Status pickCultivar(const QSqlDatabase &db, int level, const QString &name)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        // The join limits the match to the level's stored crop, so an equal description under
        // another crop is not taken. Among duplicates the lowest rowid wins.
        q.prepare(QStringLiteral("SELECT k.CROP FROM CropCodesLookup k JOIN Cultivars c ON "
                                 "k.CODE = c.CODE WHERE c.LNCU = ? AND k.Description = ? ORDER "
                                 "BY k.rowid LIMIT 1"));
        q.addBindValue(level);
        q.addBindValue(name);
        if (!q.exec())
            return Status::failure(exptables::refusalText(q.lastError()));
        // A name without a match is still stored, but the previous cultivar's number is not kept
        // with it.
        const QString varno = q.next() ? q.value(0).toString() : QString::fromLatin1("");
        return run(db, QStringLiteral("UPDATE Cultivars SET CNAME = ?, VARNO = ? WHERE LNCU = ?"),
                   {name, varno, level});
    });
}

QStringList cultivarNames(const QSqlDatabase &db, const QString &cropCode)
{
    QStringList out;
    QSqlQuery q(db);
    // Descriptions are not made distinct: one listed twice for a crop is returned twice.
    q.prepare(QStringLiteral(
        "SELECT Description FROM CropCodesLookup WHERE CODE = ? ORDER BY Description"));
    q.addBindValue(cropCode);
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out;
}

Status setCultivarName(const QSqlDatabase &db, int level, const QString &name)
{
    return inTransaction(db, [&] {
        // Unlike pickCultivar, this looks nothing up and leaves VARNO as it was.
        return run(db, QStringLiteral("UPDATE Cultivars SET CNAME = ? WHERE LNCU = ?"),
                   {name, level});
    });
}

} // namespace ostrel::editors
