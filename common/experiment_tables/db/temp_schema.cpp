// The tables of the builder's temporary database, kept as data: its look-ups, the experiment
// tables as the builder makes them, and the relations between treatments and factor levels.
#include "common/experiment_tables/db/temp_database.h"

#include "common/experiment_tables/db/experiment_schema.h"

namespace exptables
{

using platform::db::Relation;
using platform::db::Schema;
using platform::db::Table;

namespace
{

// The referenced level table comes before the table that refers to it, and the one `key` names the
// column on both sides, so a level column has to be spelled the same in both tables. For example,
// ("FieldTreatment", "Fields", "Treatments", "LNFLD") ties Treatments.LNFLD to Fields.LNFLD.
Relation relation(const char *name, const char *primary, const char *foreign, const char *key)
{
    Relation r;
    r.name = QString::fromLatin1(name);
    r.primaryTable = QString::fromLatin1(primary);
    r.foreignTable = QString::fromLatin1(foreign);
    r.primaryColumn = r.foreignColumn = QString::fromLatin1(key);
    // While relations are enforced, renumbering field level 2 to 3 in Fields also turns LNFLD 2
    // into 3 in Treatments, but level 2 cannot be deleted while a treatment still names it.
    r.cascadeUpdate = true;
    r.cascadeDelete = false;
    return r;
}

// Thirteen entries tie the level columns of Treatments to their level tables; the others tie
// application, layer and simulation sub-block rows to the level that owns them. SQLite exempts a
// null key, so a treatment without a level must hold null: a stored 0 would need a level 0 row.
// printTreatmentData() turns that null into 0 on output.
QList<Relation> relations()
{
    return {
        relation("FieldTreatment", "Fields", "Treatments", "LNFLD"),
        relation("ICTreatment", "InitialConditions", "Treatments", "LNIC"),
        relation("IC_Layers", "InitialConditions", "ICLayers", "LNIC"),
        relation("CuTreatment", "Cultivars", "Treatments", "LNCU"),
        relation("PLTTreatment", "Planting", "Treatments", "LNPLT"),
        relation("IRR_Applications", "Irrigation", "IrrigApplications", "LNIR"),
        relation("IRTreatment", "Irrigation", "Treatments", "LNIR"),
        relation("ChemTreatment", "ChemLevelNames", "Treatments", "LNCHE"),
        relation("ENVTreatment", "EnvLevelNames", "Treatments", "LNENV"),
        relation("FERTreatment", "FerLevelNames", "Treatments", "LNFER"),
        relation("HARTreatment", "HarLevelNames", "Treatments", "LNHAR"),
        relation("RESTreatment", "ResLevelNames", "Treatments", "LNRES"),
        relation("SATreatment", "SoilAnalysis", "Treatments", "LNSA"),
        relation("TILTreatment", "TillLevelNames", "Treatments", "LNTIL"),
        relation("SimTreatment", "SimulationControl", "Treatments", "LNSIM"),
        relation("Chem_Applications", "ChemLevelNames", "Chemicals", "LNCHE"),
        relation("ENV_Applications", "EnvLevelNames", "EnvironMod", "LNENV"),
        relation("FER_Applications", "FerLevelNames", "Fertilization", "LNFER"),
        relation("HAR_Applications", "HarLevelNames", "Harvest", "LNHAR"),
        relation("RES_Applications", "ResLevelNames", "Residue", "LNRES"),
        relation("SA_Applications", "SoilAnalysis", "SoilLayers", "LNSA"),
        relation("Till_Applications", "TillLevelNames", "Tillage", "LNTIL"),
        relation("Sim1", "SimulationControl", "SimulationControlManagement", "LNSIM"),
        relation("Sim2", "SimulationControl", "SimulationControlMethods", "LNSIM"),
        relation("Sim3", "SimulationControl", "SimulationControlOptions", "LNSIM"),
        relation("Sim4", "SimulationControl", "SimulationControlOutputs", "LNSIM"),
        relation("Sim5", "SimulationControl", "AutoManagementHarvest", "LNSIM"),
        relation("Sim6", "SimulationControl", "AutoManagementIrrigation", "LNSIM"),
        relation("Sim7", "SimulationControl", "AutoManagementNitrogen", "LNSIM"),
        relation("Sim8", "SimulationControl", "AutoManagementPlanting", "LNSIM"),
        relation("Sim9", "SimulationControl", "AutoManagementResidues", "LNSIM"),
    };
}

Schema buildSchema()
{
    Schema s;
    // Tables are created in list order, so the look-ups come before the experiment tables.
    s.tables = lookupTables(TablesOf::Builder) + experimentTables(TablesOf::Builder);
    s.relations = relations();
    return s;
}

} // namespace

const Schema &tempDatabaseSchema()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // later calls return the same object.
    static const Schema schema = buildSchema();
    return schema;
}

} // namespace exptables
