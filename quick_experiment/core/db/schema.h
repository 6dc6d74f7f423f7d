#pragma once
// The quick-experiment program's temporary database, OSTRELTEMP_Halvo.db in its program folder:
// nine look-up tables and the 31 experiment tables of the one experiment being edited.
#include "platform/db/schema.h"

#include <QStringList>

namespace halvo::db
{

inline constexpr const char *kInvalidEntry = "Invalid entry.";

// Every table in the order of creation: the look-ups (in the order their builders run), then the
// experiment tables from Treatments to SoilData.
const platform::db::Schema &schema();
QStringList lookupTableNames();
QStringList experimentTableNames();

} // namespace halvo::db
