#pragma once
// The soil builder's temporary database: its tables as data, and the routine that builds the
// file afresh at every start.
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace druma::soildb
{

// The file in the program folder. The old engine's .mdb becomes an SQLite .db.
inline QString databaseFileName()
{
    return QStringLiteral("SoilCreateTEMP.db");
}

// The eleven tables in their creation order, fields in their documented order.
const platform::db::Schema &soilSchema();

// Columns of Identifier and SoilLayers, in order (the working copies share them).
QStringList identifierColumns();
QStringList layerColumns();

// Deletes the database file of the program folder and builds it again with every table
// empty, then opens it on `connection`. A file that cannot be deleted or built fails, saying
// why: the caller stops the start with a message.
// CreateSoilDataBase
platform::Status createSoilDatabase(platform::db::Connection &connection,
                                    const QString &programFolder);

} // namespace druma::soildb
