#pragma once
// Building the quick-experiment database: the 40 tables dropped and created again on the open
// connection, and the look-ups filled, as one transaction. A failure or a cancel leaves the
// database as it was before.
#include "quick_experiment/core/lookups/lookups.h"

#include "platform/db/database.h"
#include "platform/status.h"

#include <QString>

namespace halvo::db
{

// "OSTRELTEMP_Halvo.db"
QString tempDbFileName();
// The database file in the program folder.
QString TempDbPath(const QString &programFolder);

// The text shown after a failed build: the cause, then ".  Close the application and start
// again." (the program goes on, with no experiment open).
QString buildFailureMessage(const QString &cause);

// Drops and creates the 40 tables and fills the look-ups through `lookups` (which must work on
// the same connection), all in one transaction. On failure or cancel the tables are as they
// were; the status carries the cause (lookups::kCancelled for a cancel).
platform::Status CreateDataBaseX(const QSqlDatabase &db, lookups::Lookups &lookups,
                                 platform::Feedback *feedback = nullptr);

} // namespace halvo::db
