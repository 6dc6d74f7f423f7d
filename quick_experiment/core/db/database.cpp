/*
 * Recreates the tables of the schema and refills the lookups within one transaction. The commit
 * comes after both steps, and a failure or a cancel returns before it. A cancel is reported as a
 * failure with the lookups' own cancel text.
 */
#include "quick_experiment/core/db/database.h"

#include "quick_experiment/core/db/schema.h"

#include <QDir>

namespace halvo::db
{

using platform::Status;

QString tempDbFileName()
{
    return QStringLiteral("OSTRELTEMP_Halvo.db");
}

QString TempDbPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(tempDbFileName());
}

QString buildFailureMessage(const QString &cause)
{
    return cause + QStringLiteral(".  Close the application and start again.");
}

Status CreateDataBaseX(const QSqlDatabase &db, lookups::Lookups &lookups,
                       platform::Feedback *feedback)
{
    platform::db::Transaction tx(db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    const platform::db::Schema &s = schema();
    const int tables = static_cast<int>(s.tables.size());
    for (int i = 0; i < tables; ++i) {
        if (platform::cancelled(feedback))
            return Status::failure(QString::fromLatin1(lookups::kCancelled));
        if (Status r = platform::db::recreateTable(db, s, s.tables[i].name); !r)
            return r;
        // Tables take the first 20 percent: with 10 tables, i = 5 reports 5 * 20 / 10 = 10.
        // Dividing first would give 0 in whole numbers.
        if (feedback)
            feedback->progress(i * 20 / tables);
    }
    lookups.SoilDocument = {};
    if (Status r = lookups.fillAll(); !r)
        return r;
    // The last point at which a cancel is heeded.
    if (platform::cancelled(feedback))
        return Status::failure(QString::fromLatin1(lookups::kCancelled));
    if (Status r = tx.commit(); !r)
        return r;
    if (feedback)
        feedback->progress(100);
    return {};
}

} // namespace halvo::db
