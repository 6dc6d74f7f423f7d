/*
 * Replaces planting codes that CodeLookup does not know with fixed ones: PLME becomes 'S' and PLDS
 * becomes 'R'. ChangePlantingMethod checks the Planting rows inside one transaction and notes
 * which of the two columns it changed. The caller then gets the warnings from notices(), which
 * reads only those two flags.
 */
#include "experiment_builder/core/frame/planting_codes.h"

#include "platform/db/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostrel::frame
{

// The flags say whether a column was changed, not how often, so ten replaced methods still give
// one warning.
platform::Notices PlantingCodeChanges::notices() const
{
    platform::Notices out;
    if (methodChanged)
        out << platform::Notice::warning(
            QStringLiteral("An unrecognized code was found in Planting Method. It has been "
                           "changed to 'S' for 'Dry Seed'."),
            QStringLiteral("Warning"));
    if (distributionChanged)
        out << platform::Notice::warning(
            QStringLiteral("An unrecognized code was found in Plant Distribution. It has been "
                           "changed to 'R' for 'Rows'."),
            QStringLiteral("Warning"));
    return out;
}

namespace
{

// NULL, blank and -99 mean that no code was given; such values are left alone and are not replaced
// by 'S' or 'R'.
bool isCode(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    return !v.isNull() && !t.isEmpty() && t != QLatin1String("-99");
}

} // namespace

PlantingCodeChanges ChangePlantingMethod(const QSqlDatabase &db)
{
    PlantingCodeChanges r;
    // Clears the flags along with setting the status: the changes made so far are not committed,
    // so notices() must not report them.
    const auto fail = [&](const QSqlQuery &q) {
        r = PlantingCodeChanges{};
        r.status = platform::Status::failure(q.lastError().text() +
                                             QStringLiteral(" in ChangePlantingMethod/frmMain."));
        return r;
    };
    platform::db::Transaction tx(db);
    if (!tx.isActive()) {
        r.status = platform::Status::failure(tx.error());
        return r;
    }
    QSqlQuery rows(db);
    if (!rows.exec(QStringLiteral("SELECT rowid, PLME, PLDS FROM Planting ORDER BY rowid")))
        return fail(rows);
    // Prepared once and run for both columns of each row. COLLATE NOCASE lets a lower-case "s"
    // match a stored "S", and the row then keeps its own spelling.
    QSqlQuery known(db);
    known.prepare(QStringLiteral("SELECT 1 FROM CodeLookup WHERE Type = ? AND CODE = ? COLLATE "
                                 "NOCASE LIMIT 1"));
    QSqlQuery update(db);
    // The result false has two meanings, and ok tells them apart: the code is not in the list, or
    // the lookup itself failed. Without the test of ok a database error would look like an unknown
    // code and overwrite a good value.
    const auto isKnown = [&](const char *type, const QVariant &code, bool &ok) {
        known.addBindValue(QString::fromLatin1(type));
        known.addBindValue(code.toString());
        ok = known.exec();
        const bool found = ok && known.next();
        // Releases the result so that the same statement can be bound and run again for the next
        // code.
        known.finish();
        return found;
    };
    while (rows.next()) {
        const qint64 rowid = rows.value(0).toLongLong();
        bool ok = true;
        if (isCode(rows.value(1)) && !isKnown("Planting Material/Method", rows.value(1), ok)) {
            if (!ok)
                return fail(known);
            if (!update.prepare(QStringLiteral("UPDATE Planting SET PLME = 'S' WHERE rowid = ?")))
                return fail(update);
            update.addBindValue(rowid);
            if (!update.exec())
                return fail(update);
            r.methodChanged = true;
        }
        if (!ok)
            return fail(known);
        if (isCode(rows.value(2)) && !isKnown("Plant Distribution", rows.value(2), ok)) {
            if (!ok)
                return fail(known);
            if (!update.prepare(QStringLiteral("UPDATE Planting SET PLDS = 'R' WHERE rowid = ?")))
                return fail(update);
            update.addBindValue(rowid);
            if (!update.exec())
                return fail(update);
            r.distributionChanged = true;
        }
        if (!ok)
            return fail(known);
    }
    // A failed commit keeps none of the replacements, so the flags are dropped here as well.
    if (platform::Status s = tx.commit(); !s) {
        r = PlantingCodeChanges{};
        r.status = s;
    }
    return r;
}

} // namespace ostrel::frame
