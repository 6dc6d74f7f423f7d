/*
 * Reads and edits the Treatments table directly through the caller's connection, with nothing
 * cached between calls. Rows are addressed by rowid, because the treatment and rotation numbers
 * are themselves editable. The order of kTreatmentFactors ties everything together: it gives the
 * level columns of the SELECT and the INSERT, the slots of TreatmentRow::levels and the factor
 * index that callers pass. Writes run inside inTransaction, and their Status goes back to the
 * caller.
 */
#include "experiment_builder/core/editors/treatments.h"
#include "common/experiment_tables/db/temp_database.h"

#include "experiment_builder/core/editors/levels.h"
#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostrel::editors
{

using platform::Status;
using platform::db::quoteIdentifier;

namespace
{

// Builds "LNCU, LNFLD, ... LNSIM". loadTreatments and addTreatment pair values with these columns
// purely by position, so both have to take the list from here. The names enter the SQL unquoted
// and must stay plain identifiers.
QString levelColumns()
{
    QStringList out;
    for (const TreatmentFactor &f : kTreatmentFactors)
        out << QLatin1String(f.field);
    return out.join(QStringLiteral(", "));
}

// Scans the loaded matrix for the rowid. A failed query looks like a missing row, since
// loadTreatments returns an empty list for both.
std::optional<TreatmentRow> loadRow(const QSqlDatabase &db, qint64 rowid)
{
    for (const TreatmentRow &row : loadTreatments(db))
        if (row.rowid == rowid)
            return row;
    return std::nullopt;
}

// A whole number from `min` to `max` typed as the whole text.
std::optional<int> wholeIn(const QString &typed, int min, int max)
{
    bool ok = false;
    // toInt clears `ok` for blank text, "3.5", "12a" and numbers too large for an int, so a blank
    // cell is refused instead of becoming 0.
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace

QList<TreatmentRow> loadTreatments(const QSqlDatabase &db)
{
    QList<TreatmentRow> out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT rowid, TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, %1 FROM "
                               "Treatments ORDER BY TRTNO, ROTNO, rowid")
                    .arg(levelColumns())))
        return out;
    while (q.next()) {
        TreatmentRow row;
        row.rowid = q.value(0).toLongLong();
        // A Null TRTNO arrives as 0, which addTreatment refuses as a source.
        row.trtno = q.value(1).toInt();
        // The rotation columns stay variants so that Null remains distinct from 0; the duplicate
        // check in setTreatmentCell depends on it.
        row.rotno = q.value(2);
        row.rotopt = q.value(3);
        row.crpno = q.value(4);
        row.title = q.value(5).toString();
        // Six fixed columns precede the levels: factor 0 (LNCU) is result column 6, factor 12
        // (LNSIM) column 18.
        for (size_t f = 0; f < kTreatmentFactors.size(); ++f)
            row.levels[f] = q.value(6 + static_cast<int>(f));
        out.append(row);
    }
    return out;
}

QList<QPair<int, QString>> factorChoices(const QSqlDatabase &db, int factor)
{
    QList<QPair<int, QString>> out;
    if (factor < 0 || factor >= static_cast<int>(kTreatmentFactors.size()))
        return out;
    const TreatmentFactor &f = kTreatmentFactors[static_cast<size_t>(factor)];
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                   .arg(quoteIdentifier(QLatin1String(f.field)),
                        quoteIdentifier(QLatin1String(f.nameField)),
                        quoteIdentifier(QLatin1String(f.table)))))
        while (q.next())
            out.append({q.value(0).toInt(),
                        q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString()});
    // Added even when the query failed or the table is empty, so an optional factor still offers
    // its 0 entry, which pickTreatmentLevel stores as Null.
    if (f.offersNone)
        out.append({0, QStringLiteral("NONE")});
    return out;
}

Status pickTreatmentLevel(const QSqlDatabase &db, qint64 rowid, int factor, int level)
{
    if (factor < 0 || factor >= static_cast<int>(kTreatmentFactors.size()))
        return Status::failure(kInvalidEntry);
    // The column name comes from the constant array, selected by the index checked above; only the
    // level and the rowid are bound values.
    const QString field = QLatin1String(kTreatmentFactors[static_cast<size_t>(factor)].field);
    return inTransaction(db, [&] {
        return runStatement(
            db, QStringLiteral("UPDATE Treatments SET %1 = ? WHERE rowid = ?").arg(field),
            {level == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(level), rowid});
    });
}

Status addTreatment(const QSqlDatabase &db, qint64 source, bool sequence, qint64 *added)
{
    // Both conditions matter: with rows present, source 0 goes on to loadRow and is refused there
    // unless a row has that rowid.
    if (source == 0 && platform::db::rowCount(db, QStringLiteral("Treatments")) == 0)
        return inTransaction(db, [&]() -> Status {
            if (Status s = runStatement(db, QStringLiteral("INSERT INTO Treatments (TRTNO, ROTNO, "
                                                           "ROTOPT, CRPNO) VALUES (1, 1, 0, 0)"));
                !s)
                return s;
            QSqlQuery q(db);
            // last_insert_rowid() belongs to the connection, so it has to be read on `db` before
            // any further insert.
            if (added && q.exec(QStringLiteral("SELECT last_insert_rowid()")) && q.next())
                *added = q.value(0).toLongLong();
            return Status::success();
        });
    const std::optional<TreatmentRow> row = loadRow(db, source);
    if (!row || row->trtno == 0)
        return Status::failure(kInvalidEntry);
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        int trtno = row->trtno;
        QVariant rotno = row->rotno, rotopt = row->rotopt, crpno = row->crpno;
        if (sequence) {
            q.prepare(QStringLiteral("SELECT MAX(ROTNO) FROM Treatments WHERE TRTNO = ?"));
            q.addBindValue(trtno);
            if (!q.exec() || !q.next())
                return Status::failure(exptables::refusalText(q.lastError()));
            // MAX ignores Null and is Null when no rotation number is stored, which toInt turns
            // into 0: the copy then gets 1. Rotations 1, 2 and 4 give 5; gaps are not refilled.
            rotno = q.value(0).toInt() + 1;
            if (rotopt.isNull())
                rotopt = 0;
            if (crpno.isNull())
                crpno = 0;
        } else {
            if (!q.exec(QStringLiteral("SELECT MAX(TRTNO) FROM Treatments")) || !q.next())
                return Status::failure(exptables::refusalText(q.lastError()));
            trtno = q.value(0).toInt() + 1;
        }
        // The same upper limits as for typed cells. A treatment that already has rotation 9 would
        // get 10 and is refused before anything is inserted.
        if (trtno > 999 || (sequence && rotno.toInt() > 9))
            return Status::failure(kInvalidEntry);
        // The order must match the column list of the INSERT: five fixed values, then the thirteen
        // levels, giving eighteen values and as many marks.
        QVariantList values{trtno, rotno, rotopt, crpno, row->title};
        for (const QVariant &level : row->levels)
            values << (level.isNull() || level.toInt() == 0 ? QVariant(QMetaType(QMetaType::Int))
                                                            : level);
        QStringList marks;
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        if (Status s = runStatement(db,
                                    QStringLiteral("INSERT INTO Treatments (TRTNO, ROTNO, ROTOPT, "
                                                   "CRPNO, TITLET, %1) VALUES (%2)")
                                        .arg(levelColumns(), marks.join(QStringLiteral(", "))),
                                    values);
            !s)
            return s;
        if (added && q.exec(QStringLiteral("SELECT last_insert_rowid()")) && q.next())
            *added = q.value(0).toLongLong();
        return Status::success();
    });
}

Status deleteTreatment(const QSqlDatabase &db, qint64 rowid, bool *deleted)
{
    // Cleared first, so that a refusal and a failed delete both leave it false. As keeping the
    // last row counts as success, this flag is how a caller tells the two outcomes apart.
    if (deleted)
        *deleted = false;
    if (platform::db::rowCount(db, QStringLiteral("Treatments")) <= 1)
        return Status::success();
    return inTransaction(db, [&]() -> Status {
        if (Status s =
                runStatement(db, QStringLiteral("DELETE FROM Treatments WHERE rowid = ?"), {rowid});
            !s)
            return s;
        if (deleted)
            *deleted = true;
        return Status::success();
    });
}

Status setTreatmentCell(const QSqlDatabase &db, qint64 rowid, const QString &column,
                        const QString &typed)
{
    const std::optional<TreatmentRow> row = loadRow(db, rowid);
    if (!row)
        return Status::failure(kInvalidEntry);
    QVariant value;
    if (column == QLatin1String("TITLET")) {
        value = typed.left(25);
    } else if (column == QLatin1String("TRTNO")) {
        const std::optional<int> number = wholeIn(typed, 1, 999);
        if (!number)
            return Status::failure(QStringLiteral("Invalid treatment level."));
        QSqlQuery q(db);
        // The treatment and rotation numbers together must be unique. IS also matches Null with
        // Null, where = would find nothing. With rows (1, 1) and (1, 2), row (2, 3) may become
        // treatment 1 but row (2, 1) may not. Excluding the row itself lets its own number be
        // retyped.
        q.prepare(QStringLiteral(
            "SELECT 1 FROM Treatments WHERE TRTNO = ? AND ROTNO IS ? AND rowid <> ?"));
        q.addBindValue(*number);
        q.addBindValue(row->rotno);
        q.addBindValue(rowid);
        // A failed check refuses the entry just as a found duplicate does.
        if (!q.exec() || q.next())
            return Status::failure(QStringLiteral("Invalid treatment level."));
        value = *number;
    } else if (column == QLatin1String("ROTNO") || column == QLatin1String("ROTOPT") ||
               column == QLatin1String("CRPNO")) {
        const std::optional<int> number = wholeIn(typed, 0, 9);
        if (!number)
            return Status::failure(kInvalidEntry);
        // Only ROTNO is part of the unique pair; ROTOPT and CRPNO may repeat freely.
        if (column == QLatin1String("ROTNO")) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "SELECT 1 FROM Treatments WHERE TRTNO = ? AND ROTNO = ? AND rowid <> ?"));
            q.addBindValue(row->trtno);
            q.addBindValue(*number);
            q.addBindValue(rowid);
            if (!q.exec() || q.next())
                return Status::failure(kInvalidEntry);
        }
        value = *number;
    } else {
        // Since other names end here, the column spliced into the UPDATE below is one of the five
        // compared above.
        return Status::failure(kInvalidEntry);
    }
    return inTransaction(db, [&] {
        return runStatement(
            db, QStringLiteral("UPDATE Treatments SET %1 = ? WHERE rowid = ?").arg(column),
            {value, rowid});
    });
}

} // namespace ostrel::editors
