/*
 * Checks the planting codes in the Planting table against CodeLookup and overwrites unknown ones
 * with fixed codes. The rows are walked in one transaction, which records in two flags which kind
 * of code was replaced, and notices turns the flags into at most one warning each. A failure
 * clears the flags, so they never speak of changes that were not kept.
 */
#include "common/experiment_tables/session/planting_codes.h"
#include "common/experiment_tables/db/temp_database.h"

#include "platform/db/database.h"

#include <QSqlError>
#include <optional>

namespace exptables
{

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

bool isCode(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    return !v.isNull() && !t.isEmpty() && t != QLatin1String("-99");
}

} // namespace

PlantingCodeChanges ChangePlantingMethod(const QSqlDatabase &db, StatementCache *statements)
{
    using exptables::StatementCache;
    PlantingCodeChanges r;
    // Starts from a fresh result, because flags set for earlier rows would report updates that are
    // lost when tx ends without a commit.
    const auto fail = [&](const StatementCache::Lease &q) {
        r = PlantingCodeChanges{};
        r.status = platform::Status::failure(refusalText(q.lastError()) +
                                             QStringLiteral(" in ChangePlantingMethod/frmMain."));
        return r;
    };
    platform::db::Transaction tx(db);
    if (!tx.isActive()) {
        r.status = platform::Status::failure(tx.error());
        return r;
    }
    auto rows = StatementCache::prepare(
        statements, db, QStringLiteral("SELECT rowid, PLME, PLDS FROM Planting ORDER BY rowid"));
    if (!rows.exec())
        return fail(rows);
    auto known = StatementCache::prepare(
        statements, db,
        QStringLiteral("SELECT 1 FROM CodeLookup WHERE Type = ? AND CODE = ? COLLATE "
                       "NOCASE LIMIT 1"));
    // False means either an unknown code or a failed query; ok tells them apart, so callers test
    // it before they replace anything.
    const auto isKnown = [&](const char *type, const QVariant &code, bool &ok) {
        ok = known.exec({QString::fromLatin1(type), code.toString()});
        const bool found = ok && known.next();
        // Ends the look-up after its one row, so the same statement can run again for the next
        // code.
        known.finish();
        return found;
    };
    // An empty optional means the update went through; otherwise it holds the failure result for
    // the caller to return.
    const auto replace = [&](const char *sql, qint64 rowid) {
        auto update = StatementCache::prepare(statements, db, QLatin1String(sql));
        if (!update.exec({rowid}))
            return std::optional<PlantingCodeChanges>(fail(update));
        return std::optional<PlantingCodeChanges>();
    };
    // The updates change PLME and PLDS but not the rowid that orders the walk.
    while (rows.next()) {
        const qint64 rowid = rows.value(0).toLongLong();
        const QVariant method = rows.value(1);
        const QVariant distribution = rows.value(2);
        bool ok = true;
        // A method of -99 stops at isCode, so no query runs and ok stays true; an unlisted "X"
        // goes on to the update and becomes "S".
        if (isCode(method) && !isKnown("Planting Material/Method", method, ok)) {
            if (!ok)
                return fail(known);
            if (auto failed = replace("UPDATE Planting SET PLME = 'S' WHERE rowid = ?", rowid))
                return *failed;
            r.methodChanged = true;
        }
        if (!ok)
            return fail(known);
        if (isCode(distribution) && !isKnown("Plant Distribution", distribution, ok)) {
            if (!ok)
                return fail(known);
            if (auto failed = replace("UPDATE Planting SET PLDS = 'R' WHERE rowid = ?", rowid))
                return *failed;
            r.distributionChanged = true;
        }
        if (!ok)
            return fail(known);
    }
    // A commit can still fail after flags were set, so the result is reset to carry the status
    // alone.
    if (platform::Status s = tx.commit(); !s) {
        r = PlantingCodeChanges{};
        r.status = s;
    }
    return r;
}

} // namespace exptables
