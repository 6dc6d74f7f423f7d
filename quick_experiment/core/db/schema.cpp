// The tables of the quick-experiment database, kept as data: the nine look-ups its builders fill,
// then the 31 experiment tables as the quick experiment makes them (described with the
// builder's, common/experiment_tables/db/experiment_schema.cpp).
#include "quick_experiment/core/db/schema.h"

#include "common/experiment_tables/db/experiment_schema.h"

#include "platform/db/schema_shorthand.h"

namespace halvo::db
{

using platform::db::Column;
using platform::db::Index;
using platform::db::Schema;
using platform::db::Table;
using namespace platform::db::shorthand;

namespace
{

// The look-ups refuse empty texts and leave every value optional.
Table table(const char *name, QList<Column> columns, QList<Index> indexes = {})
{
    for (Column &c : columns) {
        c.allowZeroLength = false;
        c.required = false;
    }
    return Table{QString::fromLatin1(name), std::move(columns), std::move(indexes)};
}

Index index(const char *name, const char *column, bool unique)
{
    return Index{QString::fromLatin1(name), {QString::fromLatin1(column)}, unique};
}

// Widths that copy whole profile paths, folder names and crop names: the look-ups keep what
// they copy rather than cutting a path or refusing a long crop name.
constexpr int kCopiedText = 255;

QList<Table> lookupTables()
{
    return {
        table("KAVELPRO", {T("Code", 10), T("Path", kCopiedText)}),
        table("WeatherLookup", {T("Code", 10), T("Description", 50), T("Station", 4)}),
        table("GENWeatherLookup", {T("Code", 10), T("Description", 50), T("Station", 4)}),
        table("TotalWeatherLookup", {T("Code", 10), T("Description", 50), T("Type", 20)},
              {index("TotalWeatherIndex", "Code", true)}),
        table("GENrealWeatherLookup", {T("Code", 10), T("Description", 50), T("Station", 4)}),
        table("SoilLookup", {T("SoilCode", 10), T("Depth", 5), T("SoilDesc", 30)},
              {index("SoilIndex", "SoilCode", true)}),
        table("CodeLookup", {T("Type", 25), T("Code", 5), T("Description", 50)}),
        table("CropLookup",
              {T("CODE", 2), T("Name", 60), T("KAVEL_Folder", kCopiedText), T("CultivarFile", 25),
               T("Location", kCopiedText)},
              {index("CropIndex", "CODE", true)}),
        table("CropCodesLookup", {T("Crop", 2), T("Name", kCopiedText), T("Code", 6),
                                  T("Description", 20), T("Code_Description", 30)}),
    };
}

// The experiment tables, as the quick experiment makes them.
QList<Table> experimentTables()
{
    return ostrel::db::experimentTables(ostrel::db::TablesOf::QuickExperiment);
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
