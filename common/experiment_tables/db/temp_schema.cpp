// The tables of the temporary database, kept as data: columns in stored order with their types
// and field rules, indexes, and the relations between treatments and factor levels.
#include "common/experiment_tables/db/temp_database.h"

#include "platform/db/schema_shorthand.h"

namespace ostrel::db
{

using platform::db::Column;
using platform::db::ColumnType;
using platform::db::Index;
using platform::db::Relation;
using platform::db::Schema;
using platform::db::Table;
using namespace platform::db::shorthand;

namespace
{

// A Single column with a validation rule; `condition` uses %1 for the column.
Column ruled(const char *name, const char *text, const char *condition, const char *message)
{
    return platform::db::shorthand::ruled(S(name), text, QString::fromLatin1(condition), message);
}

constexpr const char *kInvalidEntry = "Invalid entry.";

// Ranges "BETWEEN 0 AND n or -99", both ends included.
Column between(const char *name, const char *text, int upper)
{
    Column c = ruled(name, text, "", kInvalidEntry);
    c.rule.condition = QStringLiteral("%1 BETWEEN 0 AND ") + QString::number(upper) +
                       QStringLiteral(" OR %1 = -99");
    return c;
}

Index unique(const char *name, QStringList columns)
{
    return Index{QString::fromLatin1(name), std::move(columns), true};
}
Index repeated(const char *name, QStringList columns)
{
    return Index{QString::fromLatin1(name), std::move(columns), false};
}

// allowEmpty: the zero-length permission on every column (it only matters for Text).
Table table(const char *name, bool allowEmpty, QList<Column> columns, QList<Index> indexes = {})
{
    for (Column &c : columns)
        c.allowZeroLength = allowEmpty;
    return Table{QString::fromLatin1(name), std::move(columns), std::move(indexes)};
}

constexpr bool kEmptyAllowed = true;
constexpr bool kEmptyRefused = false;

QList<Table> lookupTables()
{
    return {
        table("SoilLookup", kEmptyRefused,
              {T("Code", 10), T("Depth", 5), T("Description", 60), I("SoilFileNumber"),
               T("SoilFile", 30)},
              {unique("SoilIndex", {"Code"})}),
        table("SoilLookup_DistinctNames", kEmptyRefused,
              {T("Description", 60), I("SoilFileNumber"), T("SoilFile", 30)}),
        table("KAVELPRO", kEmptyRefused, {T("Code", 10), T("Path", 110)}),
        table("WeatherLookup", kEmptyRefused,
              {T("Code", 10), T("Description", 50), T("Station", 4)}),
        table("TotalWeatherLookup", kEmptyRefused,
              {T("Code", 10), T("Description", 50), T("Observed", 20)}),
        table("CodeLookup", kEmptyRefused, {T("Type", 25), T("Code", 9), T("Description", 70)}),
        table("CropLookup", kEmptyRefused,
              {T("CODE", 2), T("Name", 60), T("KAVEL_Folder", 20), T("CultivarFile", 25)},
              {unique("CropIndex", {"CODE"})}),
        table("CropCodesLookup", kEmptyRefused, {T("CODE", 2), T("CROP", 6), T("Description", 20)},
              {unique("CropCodesIndex", {"CODE", "CROP"})}),
        table("CodeStageLookup", kEmptyRefused,
              {T("Name", 60), T("Code", 5), T("Label", 5), T("Description", 58)}),
    };
}

QList<Table> sectionTables()
{
    return {
        table("IC_Water_Nitrogen", kEmptyRefused, {I("LNIC"), T("SLNO"), L("Water"), L("Nitrogen")},
              {unique("LNICIndex", {"LNIC"})}),
        table("Treatments", kEmptyRefused,
              {I("TRTNO"), I("ROTNO"), I("ROTOPT"), I("CRPNO"), T("TITLET"), I("LNCU"), I("LNFLD"),
               I("LNSA"), I("LNIC"), I("LNPLT"), I("LNIR"), I("LNFER"), I("LNRES"), I("LNCHE"),
               I("LNTIL"), I("LNENV"), I("LNHAR"), I("LNSIM")},
              {unique("TRNOIndex", {"TRTNO", "ROTNO"})}),
        table("Cultivars", kEmptyAllowed, {I("LNCU"), T("CODE", 2), T("VARNO", 6), T("CNAME")},
              {unique("LNCU1Index", {"LNCU"})}),
        table("Fields", kEmptyAllowed,
              {I("LNFLD"), T("FLDNAM", 8), T("WSTA", 8), S("SLOPE"), S("FLOB"), T("DFDRN", 5),
               S("FLDD"), S("SFDRN"), T("FLST", 5), T("SLTX", 5),
               // No message of its own: the engine's message names the rule.
               ruled("SLDP", "BETWEEN 0 and 9999  or -99", "%1 BETWEEN 0 AND 9999 OR %1 = -99", ""),
               T("SLNO", 10), S("XCRD"), S("YCRD"), S("ELEV"), S("AREA"), S("SLEN"), S("FLWR"),
               S("SLAS"), S("FHDUR"), T("FLHST", 10), T("FLNAME", 60)},
              {unique("LNFLDIndex", {"LNFLD"}), unique("FLDNAMIndex", {"FLDNAM"})}),
        table("SoilAnalysis", kEmptyAllowed,
              {I("LNSA"), T("SADAT", 5), T("SMHB", 5), T("SMPX", 5), T("SMKE", 5), T("SANAME", 60)},
              {unique("LNSAIndex", {"LNSA"})}),
        table("SoilLayers", kEmptyAllowed,
              {I("LNSA"), between("SABL", "BETWEEN 0 AND 9999  or -99", 9999),
               between("SADM", "BETWEEN 0 AND 999 or -99", 999),
               between("SAOC", "BETWEEN 0 AND 99 or -99", 99),
               between("SANI", "BETWEEN 0 AND 99 or -99", 99),
               between("SAPHW", "BETWEEN 0 AND 999 or -99", 999),
               between("SAPHB", "BETWEEN 0 AND 999 or -99", 999),
               between("SAPX", "BETWEEN 0 AND 999 or -99", 999),
               between("SAKE", "BETWEEN 0 AND 999 or -99", 999),
               between("SASC", "BETWEEN 0 AND 100 or -99", 100)},
              {repeated("SLIndex", {"LNSA"})}),
        table("InitialConditions", kEmptyAllowed,
              {I("LNIC"), T("PRCROP", 5), T("IDAYIC", 5), S("WRESR"), S("WRESND"), S("EFINOC"),
               S("EFNFIX"), S("ICWD"), S("ICRES"), S("ICREN"), S("ICREP"), S("ICRIP"), S("ICRID"),
               T("ICNAME", 60)},
              {unique("LNICIndex", {"LNIC"})}),
        table("ICLayers", kEmptyAllowed,
              {I("LNIC"), between("DLAYRI", "BETWEEN 0 AND 9999  or -99", 9999),
               ruled("SWINIT", "(> 0 AND < 0.9) or = -99 or = 0 or = 0.9",
                     "(%1 > 0 AND %1 < 0.9) OR %1 = -99 OR %1 = 0 OR %1 = 0.9", kInvalidEntry),
               ruled("INH4", "(> 0 AND < 99999) or = -99 or = 0",
                     "(%1 > 0 AND %1 < 99999) OR %1 = -99 OR %1 = 0", kInvalidEntry),
               ruled("INO3", "(> 0 AND < 99999) or = -99 or = 0",
                     "(%1 > 0 AND %1 < 99999) OR %1 = -99 OR %1 = 0", kInvalidEntry)},
              {repeated("ICIndex", {"LNIC"})}),
        table("Planting", kEmptyAllowed,
              {I("LNPLT"), T("YRPLT", 5), T("IEMRG", 5), S("PLANTS"), S("PLTPOP"), T("PLME", 5),
               T("PLDS", 5), S("ROWSPC"), S("AZIR"), S("SDEPTH"), S("SDWTPL"), S("SDAGE"),
               S("ATEMP"), S("PLPH"), S("SPRLAP"), T("PLNAME", 60)},
              {unique("LNPLTIndex", {"LNPLT"})}),
        table("Irrigation", kEmptyAllowed,
              {I("LNIR"), S("EFFIRX"), S("DSOILX"), S("THETCX"), S("IEPTX"), T("IOFFX", 5),
               T("IAMEX", 5), S("AIRAMX"), T("IRNAME", 60)},
              {unique("LNIRIndex", {"LNIR"})}),
        table("IrrigApplications", kEmptyAllowed,
              {I("LNIR"), T("IDLAPL", 5), T("IRRCOD", 5), S("AMT"), S("IIRV")},
              {repeated("IrrAppIndex", {"LNIR"})}),
        table("Fertilization", kEmptyAllowed,
              {I("LNFER"), T("FDAY", 5), T("IFTYPE", 5), T("FERCOD", 5), S("DFERT"), S("ANFER"),
               S("APFER"), S("AKFER"), S("ACFER"), S("AOFER"), T("FOCOD", 5)},
              {repeated("FERIndex", {"LNFER"})}),
        table("Residue", kEmptyAllowed,
              {I("LNRES"), T("RESDAY", 5), T("RESCOD", 5), S("RESIDUE"), S("RESN"), S("RESP"),
               S("RESK"), S("RINP"), S("DEPRES"), T("RMET", 5)},
              {repeated("RESIndex", {"LNRES"})}),
        table("Chemicals", kEmptyAllowed,
              {I("LNCHE"), T("CDATE", 5), T("CHCOD", 5), S("CHAMT"), T("CHMET", 5), S("CHDEP"),
               T("CHT", 5)},
              {repeated("CHEMIndex", {"LNCHE"})}),
        table("Tillage", kEmptyAllowed, {I("LNTIL"), T("TDATE", 5), T("TIMPL", 5), S("TDEP")},
              {repeated("TILIndex", {"LNTIL"})}),
        table("EnvironMod", kEmptyAllowed,
              {I("LNENV"), T("WMDATE", 5), T("DAYFAC", 1), S("DAYADJ"), T("RADFAC", 1), S("RADADJ"),
               T("TXFAC", 1), S("TXADJ"), T("TMFAC", 1), S("TMADJ"), T("PRCFAC", 1), S("PRCADJ"),
               T("CO2FAC", 1), S("CO2ADJ"), T("DPTFAC", 1), S("DPTADJ"), T("WNDFAC", 1),
               S("WNDADJ")},
              {repeated("ENVIndex", {"LNENV"})}),
        table("Harvest", kEmptyAllowed,
              {I("LNHAR"), T("HDATE", 5), T("HSTG", 5), T("HCOM", 5), T("HSIZ", 5), S("HPC"),
               S("HBPC")},
              {repeated("HARIndex", {"LNHAR"})}),
    };
}

QList<Table> simulationTables()
{
    return {
        table("SimulationControl", kEmptyAllowed,
              {I("LNSIM"), T("TITCOM", 11), I("NYRS"), I("NREPSQ"), T("ISIMI", 3), T("YRSIM", 5),
               S("RSEED"), T("TITSIM", 30), T("Crop_Model", 20)},
              {unique("LNSIMIndex", {"LNSIM"})}),
        table("SimulationControlOptions", kEmptyAllowed,
              {I("LNSIM"), T("TITOPT", 11), T("ISWWAT", 1), T("ISWNIT", 1), T("ISWSYM", 1),
               T("ISWPHO", 1), T("ISWPOT", 1), T("ISWDIS", 1), T("ISCHEM", 1), T("ISTILL", 1),
               T("ISCO2", 1)}),
        table("SimulationControlMethods", kEmptyAllowed,
              {I("LNSIM"), T("TITMET", 11), T("MEWTH", 1), T("MESIC", 1), T("MELI", 1),
               T("MEEVP", 1), T("MEINF", 1), T("MEPHO", 1), T("HYDRO", 1), I("NSWIT"),
               T("MESOM", 1), T("MESEV", 1), T("MESOL", 1)}),
        table("SimulationControlManagement", kEmptyAllowed,
              {I("LNSIM"), T("TITMAT", 11), T("IPLTI", 1), T("IIRRI", 1), T("IFERI", 1),
               T("IRESI", 1), T("IHARI", 1)}),
        table("SimulationControlOutputs", kEmptyAllowed,
              {I("LNSIM"), T("TITOUT", 11), T("IOX", 1), T("IDETO", 1), T("IDETS", 1), I("FROP"),
               T("IDETG", 1), T("IDETC", 1), T("IDETW", 1), T("IDETN", 1), T("IDETP", 1),
               T("IDETD", 1), T("VBOSE", 1), T("CHOUT", 1), T("OPOUT", 1)}),
        table("AutoManagementPlanting", kEmptyAllowed,
              {I("LNSIM"), T("TITPLA", 11), T("PWDINF", 5), T("PWDINL", 5), S("SWPLTL"),
               S("SWPLTH"), S("SWPLTD"), S("PTX"), S("PTTN")}),
        table("AutoManagementIrrigation", kEmptyAllowed,
              {I("LNSIM"), T("TITIRR", 11), S("DSOIL"), S("THETAC"), S("IEPT"), T("IOFF", 5),
               T("IAME", 5), S("AIRAMT"), S("EFFIRR")}),
        table("AutoManagementNitrogen", kEmptyAllowed,
              {I("LNSIM"), T("TITNIT", 11), S("DSOILN"), S("SOILNC"), S("SOILNX"), T("NCODE", 5),
               T("NEND", 5)}),
        table("AutoManagementResidues", kEmptyAllowed,
              {I("LNSIM"), T("TITRES", 11), S("RIP"), S("NRESDL"), S("DRESMG")}),
        table("AutoManagementHarvest", kEmptyAllowed,
              {I("LNSIM"), T("TITHAR", 11), S("HDLAY"), T("HLATE", 5), S("HPP"), S("HRP")}),
    };
}

QList<Table> generalAndNameTables()
{
    return {
        table("GeneralInfo", kEmptyAllowed, {T("PEOPLE", 200), T("ADDRESS", 200), T("SITE", 75)}),
        table("PlotInfo", kEmptyAllowed,
              {S("PAREA"), I("PRNO"), S("PLEN"), I("PLDR"), I("PLSP"), T("PLAY", 5), S("HAREA"),
               I("HRNO"), S("HLEN"), T("HARM", 15)}),
        table("ExpDetails", kEmptyAllowed,
              {T("INSTE", 2), T("SITEE", 2), T("EXPTNO", 4), T("CODE", 2), T("ENAME", 70)}),
        table("FerLevelNames", kEmptyAllowed, {I("LNFER"), T("FERNAME", 60)},
              {unique("FERIndex", {"LNFER"})}),
        table("ChemLevelNames", kEmptyAllowed, {I("LNCHE"), T("CHNAME", 60)},
              {unique("ChemIndex", {"LNCHE"})}),
        table("HarLevelNames", kEmptyAllowed, {I("LNHAR"), T("HNAME", 60)},
              {unique("HARIndex", {"LNHAR"})}),
        table("ResLevelNames", kEmptyAllowed, {I("LNRES"), T("RENAME", 60)},
              {unique("LNRESIndex", {"LNRES"})}),
        table("TillLevelNames", kEmptyAllowed, {I("LNTIL"), T("TNAME", 60)},
              {unique("LNTILIndex", {"LNTIL"})}),
        table("EnvLevelNames", kEmptyAllowed, {I("LNENV"), T("ENVNAME", 60)},
              {unique("LNENVIndex", {"LNENV"})}),
    };
}

QList<Table> workingTables()
{
    return {
        table("SoilData", kEmptyAllowed, {S("SLB"), S("SLLL"), S("SDUL"), S("SBDM")}),
        // Made by a plain CREATE TABLE statement in its day: one text column of default width.
        table("FieldYears", kEmptyRefused, {T("Year")}),
        table("IrrManagement", kEmptyAllowed, {I("LNIR"), T("IIRRI")},
              {unique("IrrManIndex", {"LNIR"})}),
        table("FerManagement", kEmptyAllowed, {I("LNFER"), T("IFERI")},
              {unique("FerManIndex", {"LNFER"})}),
        table("ResManagement", kEmptyAllowed, {I("LNRES"), T("IRESI")},
              {unique("ResManIndex", {"LNRES"})}),
        table("HarManagement", kEmptyAllowed, {I("LNHAR"), T("IHARI")},
              {unique("HarManIndex", {"LNHAR"})}),
        table("ICSoil", kEmptyRefused, {T("SLNO")}),
    };
}

Relation relation(const char *name, const char *primary, const char *foreign, const char *key)
{
    Relation r;
    r.name = QString::fromLatin1(name);
    r.primaryTable = QString::fromLatin1(primary);
    r.foreignTable = QString::fromLatin1(foreign);
    r.primaryColumn = r.foreignColumn = QString::fromLatin1(key);
    r.cascadeUpdate = true;
    r.cascadeDelete = false;
    return r;
}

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
    s.tables = lookupTables() + sectionTables() + simulationTables() + generalAndNameTables() +
               workingTables();
    s.relations = relations();
    return s;
}

} // namespace

const Schema &tempDatabaseSchema()
{
    static const Schema schema = buildSchema();
    return schema;
}

} // namespace ostrel::db
