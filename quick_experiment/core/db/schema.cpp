// The tables of the quick-experiment database, kept as data: the nine look-ups its builders fill,
// then the 31 experiment tables, as the quick experiment makes them (described together with
// the builder's in common/experiment_tables/db/experiment_schema.cpp).
#include "quick_experiment/core/db/schema.h"

#include "common/experiment_tables/db/experiment_schema.h"

namespace halvo::db
{

using platform::db::Schema;
using platform::db::Table;

namespace
{

// The look-ups and the experiment tables, as the quick experiment makes them.
QList<Table> lookupTables()
{
    return exptables::lookupTables(exptables::TablesOf::QuickExperiment);
}
QList<Table> experimentTables()
{
    return exptables::experimentTables(exptables::TablesOf::QuickExperiment);
}

Schema buildSchema()
{
    Schema s;
    s.tables = lookupTables() + experimentTables();
    return s;
}

} // namespace

const Schema &schema()
{
    static const Schema s = buildSchema();
    return s;
}

QStringList lookupTableNames()
{
    // Named once: building the tables to name them costs far more than the names.
    static const QStringList names = [] {
        QStringList all;
        for (const Table &t : lookupTables())
            all << t.name;
        return all;
    }();
    return names;
}

QStringList experimentTableNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const Table &t : experimentTables())
            all << t.name;
        return all;
    }();
    return names;
}

} // namespace halvo::db
