// The tables of the quick-experiment database, kept as data: the nine look-ups its builders fill
// and the 31 experiment tables, with their types, widths, flags, rules and indexes.
#include "quick_experiment/core/db/schema.h"

#include "platform/db/schema_shorthand.h"

namespace halvo::db
{

using platform::db::Column;
using platform::db::ColumnType;
using platform::db::Index;
using platform::db::Schema;
using platform::db::Table;
using namespace platform::db::shorthand;

namespace
{

// The four rules of the management tables, with the texts they are stored under.
Column dateRule(const char *name, const char *message)
{
    return ruled(Date(name), "Between #1/1/1910# and #1/1/3000#",
                 QStringLiteral("%1 BETWEEN '1910-01-01' AND '3000-01-01'"), message);
}
Column upTo999(const char *name)
{
    return ruled(S(name), "Between 0 and 999.9  or -99",
                 QStringLiteral("%1 BETWEEN 0 AND 999.9 OR %1 = -99"), kInvalidEntry);
}
Column upTo9999(const char *name)
{
    return ruled(S(name), "Between 0 and 9999  or -99",
                 QStringLiteral("%1 BETWEEN 0 AND 9999 OR %1 = -99"), kInvalidEntry);
}
Column fertilizerAmount(const char *name)
{
    return ruled(S(name), "Between 0 and 9999  or -99 or -9",
                 QStringLiteral("%1 BETWEEN 0 AND 9999 OR %1 = -99 OR %1 = -9"), kInvalidEntry);
}

enum class Flag { ZeroLengthAllowed, Required, ZeroLengthAllowedNotRequired, LookupDefaults };

Table table(const char *name, Flag flag, QList<Column> columns, QList<Index> indexes = {})
{
    for (Column &c : columns) {
        switch (flag) {
        case Flag::ZeroLengthAllowed:
        case Flag::ZeroLengthAllowedNotRequired:
            c.allowZeroLength = true;
            c.required = false;
            break;
        case Flag::Required:
            c.allowZeroLength = false;
            c.required = true;
            break;
        case Flag::LookupDefaults:
            c.allowZeroLength = false;
            c.required = false;
            break;
        }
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
    const Flag f = Flag::LookupDefaults;
    return {
        table("KAVELPRO", f, {T("Code", 10), T("Path", kCopiedText)}),
        table("WeatherLookup", f, {T("Code", 10), T("Description", 50), T("Station", 4)}),
        table("GENWeatherLookup", f, {T("Code", 10), T("Description", 50), T("Station", 4)}),
        table("TotalWeatherLookup", f, {T("Code", 10), T("Description", 50), T("Type", 20)},
              {index("TotalWeatherIndex", "Code", true)}),
        table("GENrealWeatherLookup", f, {T("Code", 10), T("Description", 50), T("Station", 4)}),
        table("SoilLookup", f, {T("SoilCode", 10), T("Depth", 5), T("SoilDesc", 30)},
              {index("SoilIndex", "SoilCode", true)}),
        table("CodeLookup", f, {T("Type", 25), T("Code", 5), T("Description", 50)}),
        table("CropLookup", f,
              {T("CODE", 2), T("Name", 60), T("KAVEL_Folder", kCopiedText), T("CultivarFile", 25),
               T("Location", kCopiedText)},
              {index("CropIndex", "CODE", true)}),
        table("CropCodesLookup", f,
              {T("Crop", 2), T("Name", kCopiedText), T("Code", 6), T("Description", 20),
               T("Code_Description", 30)}),
    };
}

QList<Table> experimentTables()
{
    const Flag z = Flag::ZeroLengthAllowed;
    return {
        table("Treatments", Flag::Required,
              {I("TRTNO"), I("ROTNO"), I("ROTOPT"), I("CRPNO"), T("TITLET", 25), I("LNCU"),
               I("LNFLD"), I("LNSA"), I("LNIC"), I("LNPLT"), I("LNIR"), I("LNFER"), I("LNRES"),
               I("LNCHE"), I("LNTIL"), I("LNENV"), I("LNHAR"), I("LNSIM")}),
        table("Cultivars", z, {I("LNCU"), T("CODE", 2), T("VARNO", 6), T("CNAME", 16)}),
        table("Fields", z,
              {I("LNFLD"),    T("FLDNAM", 8), T("WSTA", 8), T("SLOPE", 5), S("FLOB"),
               T("DFDRN", 5), S("FLDD"),      S("SFDRN"),   T("FLST", 5),  T("SLTX", 5),
               S("SLDP"),     T("SLNO", 10),  S("XCRD"),    S("YCRD"),     S("ELEV"),
               S("AREA"),     S("SLEN"),      S("FLWR"),    S("SLAS"),     T("FLNAME", 60)}),
        table("InitialConditions", z,
              {I("LNIC"), T("PRCROP", 5), T("IDAYIC", 5), S("WRESR"), S("WRESND"), S("EFINOC"),
               S("EFNFIX"), S("ICWD"), S("ICRES"), S("ICREN"), S("ICREP"), S("ICRIP"), S("ICRID"),
               T("ICNAME", 60), T("DATE", 20)}),
        table("ICLayers", z, {I("LNIC"), S("DLAYRI"), S("SWINIT"), S("INH4"), S("INO3")},
              {index("ICIndex", "LNIC", false)}),
        table("Planting", z,
              {S("LNPLT"), T("YRPLT", 5), T("IEMRG", 5), S("PLANTS"), S("PLTPOP"), T("PLME", 5),
               T("PLDS", 5), S("ROWSPC"), S("AZIR"), S("SDEPTH"), S("SDWTPL"), S("SDAGE"),
               S("ATEMP"), S("PLPH"), S("SPRLAP"), T("PLNAME", 60), T("DATE", 20)}),
        table("Irrigation", z,
              {I("LNIR"), S("EFFIRX"), S("DSOILX"), S("THETCX"), S("IEPTX"), T("IOFFX", 5),
               T("IAMEX", 5), S("AIRAMX"), T("IRNAME", 60), S("Total_amount_of_water"),
               S("Number_of_App")}),
        table("IrrigApplications", z,
              {I("LNIR"), T("IDLAPL", 5), dateRule("DATE", "Invalid date."), T("DESCRIPTION", 60),
               T("IRRCOD", 5), upTo999("AMT"), D("TheOrder"), upTo9999("IIRV")},
              {index("IrrAppIndex", "LNIR", false)}),
        table("Fertilization", z,
              {I("LNFERT"), T("FDAY", 5), dateRule("DATE", ""), T("DESCRIPTION", 60),
               T("IFTYPE", 5), T("FERCOD", 5), S("DFERT"), fertilizerAmount("ANFER"),
               fertilizerAmount("APFER"), fertilizerAmount("AKFER"), fertilizerAmount("ACFER"),
               fertilizerAmount("AOFER"), T("FOCOD", 5), T("FERNAME", 60), D("TheOrder")},
              {index("FERIndex", "LNFERT", false)}),
        table("Residue", Flag::ZeroLengthAllowedNotRequired,
              {I("LNRES"), T("RESDAY", 5), T("DATE", 20), T("RESCOD", 5), S("RESIDUE"), S("RESN"),
               S("RESP"), S("RESK"), S("RINP"), S("DEPRES"), T("RMET", 5), T("RENAME", 60),
               D("TheOrder")}),
        table("EnvironMod", z,
              {I("LNENV"),     T("DATE", 20),  T("WMDATE", 5), T("DAYFAC", 1), S("DAYADJ"),
               T("RADFAC", 1), S("RADADJ"),    T("TXFAC", 1),  S("TXADJ"),     T("TMFAC", 1),
               S("TMADJ"),     T("PRCFAC", 1), S("PRCADJ"),    T("CO2FAC", 1), S("CO2ADJ"),
               T("DPTFAC", 1), S("DPTADJ"),    T("WNDFAC", 1), S("WNDADJ"),    T("ENVNAME", 60),
               D("TheOrder")}),
        table("Harvest", z,
              {I("LNHAR"), T("HDATE", 5), T("DATE", 20), T("HSTG", 5), T("HCOM", 5), T("HSIZ", 5),
               S("HPC"), S("HBPC"), T("HNAME", 60), D("TheOrder")}),
        table("SimulationControl", z,
              {I("LNSIM"), T("TITCOM", 11), I("NYRS"), I("NREPSQ"), T("ISIMI", 3), T("YRSIM", 5),
               S("RSEED"), T("TITSIM", 25), T("DATE", 20)}),
        table("SimulationControlOptions", z,
              {I("LNSIM"), T("TITOPT", 11), T("ISWWAT", 1), T("ISWNIT", 1), T("ISWSYM", 1),
               T("ISWPHO", 1), T("ISWPOT", 1), T("ISWDIS", 1), T("ISCHEM", 1), T("ISTILL", 1)}),
        table("SimulationControlMethods", z,
              {I("LNSIM"), T("TITMET", 11), T("MEWTH", 1), T("MESIC", 1), T("MELI", 1),
               T("MEEVP", 1), T("MEINF", 1), T("MEPHO", 1), T("HYDRO", 1), I("NSWIT"),
               T("MESOM", 1)}),
        table("SimulationControlManagement", z,
              {I("LNSIM"), T("TITMAT", 11), T("IPLTI", 1), T("IIRRI", 1), T("IFERI", 1),
               T("IRESI", 1), T("IHARI", 1)}),
        table("SimulationControlOutputs", z,
              {I("LNSIM"), T("TITOUT", 11), T("IOX", 1), T("IDETO", 1), T("IDETS", 1), I("FROP"),
               T("IDETG", 1), T("IDETC", 1), T("IDETW", 1), T("IDETN", 1), T("IDETP", 1),
               T("IDETD", 1), T("IDETL", 1), T("CHOUT", 1), T("OPOUT", 1)}),
        table("AutoManagementPlanting", z,
              {I("LNSIM"), T("TITPLA", 11), T("PWDINF", 5), T("PWDINL", 5), S("SWPLTL"),
               S("SWPLTH"), S("SWPLTD"), S("PTX"), S("PTTN")}),
        table("AutoManagementIrrigation", z,
              {I("LNSIM"), T("TITIRR", 11), S("DSOIL"), S("THETAC"), S("IEPT"), T("IOFF", 5),
               T("IAME", 5), S("AIRAMT"), S("EFFIRR")}),
        table("AutoManagementNitrogen", z,
              {I("LNSIM"), T("TITNIT", 11), S("DSOILN"), S("SOILNC"), S("SOILNX"), T("NCODE", 5),
               T("NEND", 5)}),
        table("AutoManagementResidues", z,
              {I("LNSIM"), T("TITRES", 11), S("RIP"), S("NRESDL"), S("DRESMG")}),
        table("AutoManagementHarvest", z,
              {I("LNSIM"), T("TITHAR", 11), T("HDLAY", 5), T("HLATE", 5), S("HPP"), S("HRP")}),
        table("GeneralInfo", z, {T("PEOPLE", 75), T("ADDRESS", 75), T("SITE", 75)}),
        table("PLOTINFO", z,
              {S("PAREA"), I("PRNO"), S("PLEN"), I("PLDR"), I("PLSP"), T("PLAY", 5), S("HAREA"),
               I("HRNO"), S("HLEN"), T("HARM", 15)}),
        table("ExpDetails", z,
              {T("INSTE", 2), T("SITEE", 2), T("EXPTNO", 4), T("CODE", 2), T("ENAME", 60)}),
        table("FerLevelsNames", z,
              {I("LNFERT"), T("FERNAME", 60), S("Total_N_Applied"), S("Number_of_App")}),
        table("HarLevelNames", z, {I("LNHAR"), T("HNAME", 60), S("Total_N_Applied")}),
        table("ResLevelNames", z,
              {I("LNRES"), T("RENAME", 60), S("Total_N_Applied"), S("Number_of_App")}),
        table("EnvLevelNames", z, {I("LNENV"), T("ENVNAME", 60), S("Total_N_Applied")}),
        table("ListFile", Flag::Required,
              {I("LIST_NUMBER"), T("FILENAME", 8), T("EXT", 3), T("ENAME", 60)}),
        table("SoilData", z, {S("SLB"), S("SLLL"), S("SDUL"), S("SBDM")}),
    };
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
