#include "soil_builder/core/database/soil_schema.h"

#include <QFile>

namespace druma::soildb
{

using namespace platform::db;

namespace
{

Column text(const QString &name, int size, bool allowZeroLength = true)
{
    Column c;
    c.name = name;
    c.type = ColumnType::Text;
    c.size = size;
    c.allowZeroLength = allowZeroLength;
    return c;
}

Column typed(const QString &name, ColumnType type)
{
    Column c;
    c.name = name;
    c.type = type;
    return c;
}

Column single(const QString &name)
{
    return typed(name, ColumnType::Single);
}

Column longInt(const QString &name)
{
    return typed(name, ColumnType::Long);
}

QList<Column> identifierFields(bool withDefault)
{
    QList<Column> c = {
        text("ID_SOIL", 10),   text("SLSOURCE", 11),  text("SLTX", 5),     single("SLDP"),
        text("SLDESCRIP", 50), text("SITE", 11),      text("COUNTRY", 11), single("LAT"),
        single("LONG"),        text("SCSFAMILY", 50), text("SCOM", 5),     single("SALB"),
        single("SLU1"),        single("SLDR"),        single("SLRO"),      single("SLNF"),
        single("SLPF"),        text("SMHB", 5),       text("SMPX", 5),     text("SMKE", 5)};
    if (withDefault)
        c[12].defaultValue = 6;
    return c;
}

QList<Column> layerFields()
{
    QList<Column> c = {text("ID_SOIL", 10), single("SLB"), text("SLMH", 5)};
    for (const char *name :
         {"SLLL", "SDUL", "SSAT", "SRGF", "SSKS", "SBDM", "SLOC", "SLCL", "SLSI", "SLSA",  "SLCF",
          "SLNI", "SLHW", "SLHB", "SCEC", "SADC", "SOM",  "SLPX", "SLPT", "SLPO", "CACO3", "SLAL",
          "SLFE", "SLBS", "SLMN", "SLPA", "SLPB", "SLKE", "SLMG", "SLNA", "SLSU", "SLEC",  "SLCA"})
        c << single(QString::fromLatin1(name));
    return c;
}

Schema buildSchema()
{
    Schema s;
    s.tables << Table{QStringLiteral("HydrologyLookUp"),
                      {longInt("Lowest"), longInt("Moderately Low"), longInt("Moderately High"),
                       longInt("Highest"), longInt("SlopeNumber")},
                      {}};
    s.tables << Table{QStringLiteral("ColorLookUp"),
                      {text("Color", 10), single("Albedo"), text("ColorCode", 4)},
                      {}};
    s.tables << Table{
        QStringLiteral("Permeability"), {text("Class", 20, false), single("SLDR")}, {}};
    s.tables << Table{QStringLiteral("Identifier"),
                      identifierFields(true),
                      {Index{QStringLiteral("SoilIndex"), {QStringLiteral("ID_SOIL")}, true}}};
    s.tables << Table{QStringLiteral("SoilLayers"),
                      layerFields(),
                      {Index{QStringLiteral("SoilIndex"),
                             {QStringLiteral("ID_SOIL"), QStringLiteral("SLB")},
                             true}}};
    // Paths are kept whole: native folders are often longer than the old 60 characters.
    Column path = typed(QStringLiteral("Path"), ColumnType::Memo);
    path.allowZeroLength = false;
    s.tables << Table{QStringLiteral("KAVELPRO"), {text("Code", 10, false), path}, {}};
    s.tables << Table{QStringLiteral("IdentifierTemp"), identifierFields(false), {}};
    s.tables << Table{QStringLiteral("SoilLayersTemp"), layerFields(), {}};
    s.tables << Table{QStringLiteral("SoilLayersAdd"), layerFields(), {}};
    s.tables << Table{QStringLiteral("Notes"),
                      {longInt("ID_Number"), text("ID_SOIL", 10), text("Notes", 250)},
                      {}};
    s.tables << Table{QStringLiteral("SoilComment"), {text("Comment", 200, false)}, {}};
    return s;
}

} // namespace

const Schema &soilSchema()
{
    static const Schema schema = buildSchema();
    return schema;
}

QStringList identifierColumns()
{
    return soilSchema().table(QStringLiteral("Identifier"))->columnNames();
}

QStringList layerColumns()
{
    return soilSchema().table(QStringLiteral("SoilLayers"))->columnNames();
}

platform::Status createSoilDatabase(Connection &connection, const QString &programFolder)
{
    connection.close();
    const QString path = programFolder + QStringLiteral("/") + databaseFileName();
    for (const QString &file : {path, path + QStringLiteral("-journal"),
                                path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (QFile::exists(file) && !QFile::remove(file))
            return platform::Status::failure(
                QStringLiteral("The old temporary database cannot be deleted."), file);
    }
    platform::Status s = connection.open(path, Connection::Mode::CreateIfMissing, true);
    if (!s)
        return s;
    // The file is built afresh at every start, so a rollback journal on disk guards nothing a
    // crash could lose; kept in memory, a transaction costs no journal file made and deleted.
    s = exec(connection.database(), QStringLiteral("PRAGMA journal_mode = MEMORY"));
    if (!s) {
        s.file = path;
        return s;
    }
    s = createSchema(connection.database(), soilSchema());
    if (!s && s.file.isEmpty())
        s.file = path;
    return s;
}

} // namespace druma::soildb
