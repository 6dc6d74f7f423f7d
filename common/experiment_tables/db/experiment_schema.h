#pragma once
// The tables of the temporary databases of both programs that keep an experiment in one, the
// experiment builder and the quick experiment, described once. Each table states what one
// program makes differently (a column only one has, another type or width, another name,
// refused empty texts or required values, an index only one keeps, a table only one makes), so
// a column is added in one place.
#include "platform/db/schema.h"

#include <QList>

namespace exptables
{

enum class TablesOf { Builder, QuickExperiment };

// The look-up tables `program` makes, in the order of creation.
QList<platform::db::Table> lookupTables(TablesOf program);
// The experiment tables `program` makes, in the order of creation (after the look-ups).
QList<platform::db::Table> experimentTables(TablesOf program);

} // namespace exptables
