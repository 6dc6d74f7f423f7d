#pragma once
// The experiment's tables, described once for both programs that keep an experiment in a
// temporary database: the experiment builder and the quick experiment. Each table states what
// one program makes differently (a column only one has, another type or width, another name,
// refused empty texts or required values, an index only one keeps), so a column is added in one
// place. The look-up tables are each program's own and stay with it.
#include "platform/db/schema.h"

#include <QList>

namespace ostrel::db
{

enum class TablesOf { Builder, QuickExperiment };

// The experiment tables `program` makes, in the order of creation.
QList<platform::db::Table> experimentTables(TablesOf program);

} // namespace ostrel::db
