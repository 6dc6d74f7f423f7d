// The experiment tables of both programs as one list. A column entry is shared, or holds what
// each program makes of it; a table names itself, its field flags and its indexes per program.
#include "common/experiment_tables/db/experiment_schema.h"

#include "platform/db/schema_shorthand.h"

#include <optional>

namespace exptables
{

using platform::db::Column;
using platform::db::Index;
using platform::db::Table;

// The description's helpers have a namespace of their own, apart from the builder's schema
// helpers that share this library's unity batches.
namespace shared_tables
{

using namespace platform::db::shorthand;

namespace
{

// The message of the numeric range rules below and of the ruled columns in ICLayers. The date
// rules and SLDP pass a message of their own or an empty one.
constexpr const char *kInvalidEntry = "Invalid entry.";

// ---- field rules --------------------------------------------------------------------------------

// A Single column with a validation rule; `condition` uses %1 for the column.
Column ruledSingle(const char *name, const char *text, const char *condition, const char *message)
{
    // The same rule is given twice: text is its wording and condition is the SQL form. Nothing
    // compares the two, so a changed limit has to be changed in both.
    return ruled(S(name), text, QString::fromLatin1(condition), message);
}
// Ranges "BETWEEN 0 AND n or -99", both ends included.
Column between(const char *name, const char *text, int upper)
{
    // The condition starts empty and is filled in below, because it depends on upper. The wording
    // isn't derived from upper: the caller must name the same limit in text.
    Column c = ruledSingle(name, text, "", kInvalidEntry);
    // An upper of 100 gives "%1 BETWEEN 0 AND 100 OR %1 = -99". The number is joined on rather
    // than inserted with arg(), which would replace %1, the place kept for the column name.
    c.rule.condition = QStringLiteral("%1 BETWEEN 0 AND ") + QString::number(upper) +
                       QStringLiteral(" OR %1 = -99");
    return c;
}
// The quick experiment's rules on its application tables, with the texts they are stored under.
Column dateRule(const char *name, const char *message)
{
    // The wording has the dates between # signs, while the condition has them year first in
    // quotes, a form whose text order is also the date order. Unlike the numeric rules, this one
    // has no -99 as an extra value.
    return ruled(Date(name), "Between #1/1/1910# and #1/1/3000#",
                 QStringLiteral("%1 BETWEEN '1910-01-01' AND '3000-01-01'"), message);
}
// The limit is 999.9, not 999 as the name suggests: 999.5 passes and 1000 is refused. between
// can't build this rule, since its upper limit is a whole number.
Column upTo999(const char *name)
{
    return ruled(S(name), "Between 0 and 999.9  or -99",
                 QStringLiteral("%1 BETWEEN 0 AND 999.9 OR %1 = -99"), kInvalidEntry);
}
// The condition is the one between makes for 9999; what this adds is the fixed wording, so that
// callers pass only the column name.
Column upTo9999(const char *name)
{
    return ruled(S(name), "Between 0 and 9999  or -99",
                 QStringLiteral("%1 BETWEEN 0 AND 9999 OR %1 = -99"), kInvalidEntry);
}
// Both -99 and -9 lie outside the range and need a term of their own. Other negative amounts, such
// as -1, are refused.
Column fertilizerAmount(const char *name)
{
    return ruled(S(name), "Between 0 and 9999  or -99 or -9",
                 QStringLiteral("%1 BETWEEN 0 AND 9999 OR %1 = -99 OR %1 = -9"), kInvalidEntry);
}

// ---- the description ------------------------------------------------------------------------

// One column as each program makes it; no value: that program lacks the column.
struct Part {
    // The two sides are independent, so a column can differ between the programs in name, type,
    // width or rule. tablesOf reads one side only and passes over the part when that side is
    // empty.
    std::optional<Column> builder;
    std::optional<Column> quick;
};
// Each side gets its own copy of the column, so the programs share the definition but no object.
Part both(const Column &c)
{
    return {c, c};
}
// The quick experiment passes over this column, and the ones after it move up by one there. In
// TotalWeatherLookup the fourth column is therefore Observed for the builder and Type for the
// quick experiment.
Part builderOnly(const Column &c)
{
    return {c, std::nullopt};
}
// The builder passes over this column. It still stands at its place in the common list: in
// IrrigApplications the quick experiment has DATE and DESCRIPTION between IDLAPL and IRRCOD, where
// the builder has nothing.
Part quickOnly(const Column &c)
{
    return {std::nullopt, c};
}
// The builder's form first, then the quick experiment's.
Part differs(const Column &builder, const Column &quick)
{
    // Both arguments have the same type, so swapping them compiles and gives each program the
    // other's column. The pair can differ in name too: CropCodesLookup pairs CODE with Crop.
    return {builder, quick};
}

// The flags a program sets on every column of a table (the zero-length one matters only for
// Text).
struct Flags {
    // Both flags apply to a table as a whole. tablesOf writes them over the column's own settings,
    // so a single column can't be made an exception in the description.
    bool allowZeroLength = true;
    bool required = false;
};
// The same values as the defaults of Flags, named so that a table can state its choice. The braces
// take allowZeroLength first, then required.
constexpr Flags kEmptyAllowed{true, false};
constexpr Flags kEmptyRefused{false, false};
// Refuses empty texts as well as missing values, in every column of the table. The quick
// experiment's Treatments and ListFile use it.
constexpr Flags kRequired{false, true};

// How one program makes a table; no name: the program lacks it.
struct Form {
    // Tested as a pointer: null means that the program has no such table, while an empty string
    // would still count as a name. Only the pointer is kept until tablesOf converts it, so it must
    // refer to text that lives on, as the literals here do.
    const char *name = nullptr;
    Flags flags;
    // Kept per program and not with the shared columns, because an index has to use the column
    // names of its own program. In Fertilization the builder's index is on LNFER and the quick
    // experiment's on LNFERT.
    QList<Index> indexes;
};
// An empty Form has a null name, which is what tablesOf takes as the sign to leave the table out.
Form absent()
{
    return {};
}
// With the name alone, the table allows empty texts, requires no value and has no index, as
// PlotInfo does.
Form made(const char *name, Flags flags = kEmptyAllowed, QList<Index> indexes = {})
{
    return {name, flags, std::move(indexes)};
}

// One entry stands for a table in both programs. The columns form a single list in a common order,
// from which each program picks its own side, so moving a part moves the column in both programs.
// The forms hold what can't be shared: the name, the flags and the indexes.
struct SharedTable {
    Form builder;
    Form quick;
    QList<Part> columns;
};

// The last value, true here and false in repeated, is what tells the two kinds apart. With several
// columns the combination must be unique: TRNOIndex on TRTNO and ROTNO accepts treatment 1 with
// rotations 1 and 2, but not the same pair twice.
Index unique(const char *name, QStringList columns)
{
    return Index{QString::fromLatin1(name), std::move(columns), true};
}
// For columns whose value may occur in several rows. ICLayers has such an index on LNIC, so that
// many layers can carry the same number.
Index repeated(const char *name, QStringList columns)
{
    return Index{QString::fromLatin1(name), std::move(columns), false};
}

// A table both programs make alike but for its indexes: the builder's, then the quick
// experiment's.
SharedTable alike(const char *name, QList<Part> columns, QList<Index> builderIndexes = {},
                  QList<Index> quickIndexes = {})
{
    // Each program gets only the indexes passed for it. Cultivars passes one list, so the quick
    // experiment's table has no index; ICLayers passes the same index twice to have it in both. A
    // table with another name or other flags in one program has to be written out as a
    // SharedTable.
    return {made(name, kEmptyAllowed, std::move(builderIndexes)),
            made(name, kEmptyAllowed, std::move(quickIndexes)), std::move(columns)};
}
// Takes plain columns, since there is no second program to tell apart, and wraps them so that the
// entry has the same shape as the others.
SharedTable builderTable(const char *name, Flags flags, QList<Column> columns,
                         QList<Index> indexes = {})
{
    QList<Part> parts;
    for (const Column &c : columns)
        parts << builderOnly(c);
    // The quick side is empty twice over: its form has no name, so tablesOf leaves the table out
    // before it looks at the columns.
    return {made(name, flags, std::move(indexes)), absent(), parts};
}
// The mirror image of builderTable. The two can use the same table name in one list, as SoilLookup
// does: each program meets only its own entry, and the table can then have other columns and
// another place in the order.
SharedTable quickTable(const char *name, Flags flags, QList<Column> columns,
                       QList<Index> indexes = {})
{
    QList<Part> parts;
    for (const Column &c : columns)
        parts << quickOnly(c);
    return {absent(), made(name, flags, std::move(indexes)), parts};
}
// Wraps a run of columns that are the same in both programs. Such runs are joined by + with lists
// of differing parts, and the joined order is the order of the columns in the table, so a part has
// to stand exactly where its column belongs.
QList<Part> shared(QList<Column> columns)
{
    QList<Part> parts;
    for (const Column &c : columns)
        parts << both(c);
    return parts;
}

// Widths of the quick experiment's look-ups that copy whole profile paths, folder names and
// crop names: they keep what they copy rather than cutting a path or refusing a long crop name.
constexpr int kCopiedText = 255;

// The look-up tables in the order both programs create them. The look-ups refuse empty texts and
// leave every value optional.
QList<SharedTable> lookupDescription()
{
    // Used for both programs in every entry below, so a look-up in either one refuses empty texts
    // but accepts missing values.
    const Flags f = kEmptyRefused;
    // The twelve entries give nine tables for each program. The builder passes over the two GEN
    // tables and the second SoilLookup; the quick experiment passes over the first SoilLookup,
    // SoilLookup_DistinctNames and CodeStageLookup.
    return {
        builderTable("SoilLookup", f,
                     {T("Code", 10), T("Depth", 5), T("Description", 60), I("SoilFileNumber"),
                      T("SoilFile", 30)},
                     {unique("SoilIndex", {"Code"})}),
        builderTable("SoilLookup_DistinctNames", f,
                     {T("Description", 60), I("SoilFileNumber"), T("SoilFile", 30)}),
        {made("KAVELPRO", f),
         made("KAVELPRO", f),
         {both(T("Code", 10)), differs(T("Path", 110), T("Path", kCopiedText))}},
        {made("WeatherLookup", f), made("WeatherLookup", f),
         shared({T("Code", 10), T("Description", 50), T("Station", 4)})},
        quickTable("GENWeatherLookup", f, {T("Code", 10), T("Description", 50), T("Station", 4)}),
        {made("TotalWeatherLookup", f),
         made("TotalWeatherLookup", f, {unique("TotalWeatherIndex", {"Code"})}),
         {both(T("Code", 10)), both(T("Description", 50)), builderOnly(T("Observed", 20)),
          quickOnly(T("Type", 20))}},
        quickTable("GENrealWeatherLookup", f,
                   {T("Code", 10), T("Description", 50), T("Station", 4)}),
        // The quick experiment's soil look-up is made after its weather look-ups, with columns
        // of its own.
        quickTable("SoilLookup", f, {T("SoilCode", 10), T("Depth", 5), T("SoilDesc", 30)},
                   {unique("SoilIndex", {"SoilCode"})}),
        {made("CodeLookup", f),
         made("CodeLookup", f),
         {both(T("Type", 25)), differs(T("Code", 9), T("Code", 5)),
          differs(T("Description", 70), T("Description", 50))}},
        {made("CropLookup", f, {unique("CropIndex", {"CODE"})}),
         made("CropLookup", f, {unique("CropIndex", {"CODE"})}),
         {both(T("CODE", 2)), both(T("Name", 60)),
          differs(T("KAVEL_Folder", 20), T("KAVEL_Folder", kCopiedText)),
          both(T("CultivarFile", 25)), quickOnly(T("Location", kCopiedText))}},
        // The codes of 2 and 6 characters are CODE and CROP in the builder, Crop and Code in the
        // quick experiment.
        {made("CropCodesLookup", f, {unique("CropCodesIndex", {"CODE", "CROP"})}),
         made("CropCodesLookup", f),
         {differs(T("CODE", 2), T("Crop", 2)), quickOnly(T("Name", kCopiedText)),
          differs(T("CROP", 6), T("Code", 6)), both(T("Description", 20)),
          quickOnly(T("Code_Description", 30))}},
        builderTable("CodeStageLookup", f,
                     {T("Name", 60), T("Code", 5), T("Label", 5), T("Description", 58)}),
    };
}

// The experiment tables in the order both programs create them.
QList<SharedTable> description()
{
    // Treatments is the one entry whose flags differ: the quick experiment requires every value,
    // the builder none. Some names differ as well, such as FerLevelNames and FerLevelsNames, so a
    // query has to use the name of its own program. An index name doesn't identify an index by
    // itself: the builder has a FERIndex in Fertilization and another in FerLevelNames. When a
    // column is renamed for one program, the indexes of that program's form must follow, because
    // they name columns as plain text.
    return {
        builderTable("IC_Water_Nitrogen", kEmptyRefused,
                     {I("LNIC"), T("SLNO"), L("Water"), L("Nitrogen")},
                     {unique("LNICIndex", {"LNIC"})}),
        {made("Treatments", kEmptyRefused, {unique("TRNOIndex", {"TRTNO", "ROTNO"})}),
         made("Treatments", kRequired),
         shared({I("TRTNO"), I("ROTNO"), I("ROTOPT"), I("CRPNO")}) +
             QList<Part>{differs(T("TITLET"), T("TITLET", 25))} +
             shared({I("LNCU"), I("LNFLD"), I("LNSA"), I("LNIC"), I("LNPLT"), I("LNIR"), I("LNFER"),
                     I("LNRES"), I("LNCHE"), I("LNTIL"), I("LNENV"), I("LNHAR"), I("LNSIM")})},
        alike("Cultivars",
              shared({I("LNCU"), T("CODE", 2), T("VARNO", 6)}) +
                  QList<Part>{differs(T("CNAME"), T("CNAME", 16))},
              {unique("LNCU1Index", {"LNCU"})}),
        alike("Fields",
              shared({I("LNFLD"), T("FLDNAM", 8), T("WSTA", 8)}) +
                  QList<Part>{differs(S("SLOPE"), T("SLOPE", 5))} +
                  shared({S("FLOB"), T("DFDRN", 5), S("FLDD"), S("SFDRN"), T("FLST", 5),
                          T("SLTX", 5)}) +
                  // No message of its own in the builder: the engine's message names the rule.
                  QList<Part>{differs(ruledSingle("SLDP", "BETWEEN 0 and 9999  or -99",
                                                  "%1 BETWEEN 0 AND 9999 OR %1 = -99", ""),
                                      S("SLDP"))} +
                  shared({T("SLNO", 10), S("XCRD"), S("YCRD"), S("ELEV"), S("AREA"), S("SLEN"),
                          S("FLWR"), S("SLAS")}) +
                  QList<Part>{builderOnly(S("FHDUR")), builderOnly(T("FLHST", 10)),
                              both(T("FLNAME", 60))},
              {unique("LNFLDIndex", {"LNFLD"}), unique("FLDNAMIndex", {"FLDNAM"})}),
        builderTable(
            "SoilAnalysis", kEmptyAllowed,
            {I("LNSA"), T("SADAT", 5), T("SMHB", 5), T("SMPX", 5), T("SMKE", 5), T("SANAME", 60)},
            {unique("LNSAIndex", {"LNSA"})}),
        builderTable("SoilLayers", kEmptyAllowed,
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
        alike("InitialConditions",
              shared({I("LNIC"), T("PRCROP", 5), T("IDAYIC", 5), S("WRESR"), S("WRESND"),
                      S("EFINOC"), S("EFNFIX"), S("ICWD"), S("ICRES"), S("ICREN"), S("ICREP"),
                      S("ICRIP"), S("ICRID"), T("ICNAME", 60)}) +
                  QList<Part>{quickOnly(T("DATE", 20))},
              {unique("LNICIndex", {"LNIC"})}),
        alike("ICLayers",
              {both(I("LNIC")),
               differs(between("DLAYRI", "BETWEEN 0 AND 9999  or -99", 9999), S("DLAYRI")),
               differs(ruledSingle("SWINIT", "(> 0 AND < 0.9) or = -99 or = 0 or = 0.9",
                                   "(%1 > 0 AND %1 < 0.9) OR %1 = -99 OR %1 = 0 OR %1 = 0.9",
                                   kInvalidEntry),
                       S("SWINIT")),
               differs(ruledSingle("INH4", "(> 0 AND < 99999) or = -99 or = 0",
                                   "(%1 > 0 AND %1 < 99999) OR %1 = -99 OR %1 = 0", kInvalidEntry),
                       S("INH4")),
               differs(ruledSingle("INO3", "(> 0 AND < 99999) or = -99 or = 0",
                                   "(%1 > 0 AND %1 < 99999) OR %1 = -99 OR %1 = 0", kInvalidEntry),
                       S("INO3"))},
              {repeated("ICIndex", {"LNIC"})}, {repeated("ICIndex", {"LNIC"})}),
        alike("Planting",
              QList<Part>{differs(I("LNPLT"), S("LNPLT"))} +
                  shared({T("YRPLT", 5), T("IEMRG", 5), S("PLANTS"), S("PLTPOP"), T("PLME", 5),
                          T("PLDS", 5), S("ROWSPC"), S("AZIR"), S("SDEPTH"), S("SDWTPL"),
                          S("SDAGE"), S("ATEMP"), S("PLPH"), S("SPRLAP"), T("PLNAME", 60)}) +
                  QList<Part>{quickOnly(T("DATE", 20))},
              {unique("LNPLTIndex", {"LNPLT"})}),
        alike("Irrigation",
              shared({I("LNIR"), S("EFFIRX"), S("DSOILX"), S("THETCX"), S("IEPTX"), T("IOFFX", 5),
                      T("IAMEX", 5), S("AIRAMX"), T("IRNAME", 60)}) +
                  QList<Part>{quickOnly(S("Total_amount_of_water")), quickOnly(S("Number_of_App"))},
              {unique("LNIRIndex", {"LNIR"})}),
        alike("IrrigApplications",
              {both(I("LNIR")), both(T("IDLAPL", 5)), quickOnly(dateRule("DATE", "Invalid date.")),
               quickOnly(T("DESCRIPTION", 60)), both(T("IRRCOD", 5)),
               differs(S("AMT"), upTo999("AMT")), quickOnly(D("TheOrder")),
               differs(S("IIRV"), upTo9999("IIRV"))},
              {repeated("IrrAppIndex", {"LNIR"})}, {repeated("IrrAppIndex", {"LNIR"})}),
        {made("Fertilization", kEmptyAllowed, {repeated("FERIndex", {"LNFER"})}),
         made("Fertilization", kEmptyAllowed, {repeated("FERIndex", {"LNFERT"})}),
         {differs(I("LNFER"), I("LNFERT")), both(T("FDAY", 5)), quickOnly(dateRule("DATE", "")),
          quickOnly(T("DESCRIPTION", 60)), both(T("IFTYPE", 5)), both(T("FERCOD", 5)),
          both(S("DFERT")), differs(S("ANFER"), fertilizerAmount("ANFER")),
          differs(S("APFER"), fertilizerAmount("APFER")),
          differs(S("AKFER"), fertilizerAmount("AKFER")),
          differs(S("ACFER"), fertilizerAmount("ACFER")),
          differs(S("AOFER"), fertilizerAmount("AOFER")), both(T("FOCOD", 5)),
          quickOnly(T("FERNAME", 60)), quickOnly(D("TheOrder"))}},
        alike("Residue",
              QList<Part>{both(I("LNRES")), both(T("RESDAY", 5)), quickOnly(T("DATE", 20))} +
                  shared({T("RESCOD", 5), S("RESIDUE"), S("RESN"), S("RESP"), S("RESK"), S("RINP"),
                          S("DEPRES"), T("RMET", 5)}) +
                  QList<Part>{quickOnly(T("RENAME", 60)), quickOnly(D("TheOrder"))},
              {repeated("RESIndex", {"LNRES"})}),
        builderTable("Chemicals", kEmptyAllowed,
                     {I("LNCHE"), T("CDATE", 5), T("CHCOD", 5), S("CHAMT"), T("CHMET", 5),
                      S("CHDEP"), T("CHT", 5)},
                     {repeated("CHEMIndex", {"LNCHE"})}),
        builderTable("Tillage", kEmptyAllowed,
                     {I("LNTIL"), T("TDATE", 5), T("TIMPL", 5), S("TDEP")},
                     {repeated("TILIndex", {"LNTIL"})}),
        alike("EnvironMod",
              QList<Part>{both(I("LNENV")), quickOnly(T("DATE", 20))} +
                  shared({T("WMDATE", 5), T("DAYFAC", 1), S("DAYADJ"), T("RADFAC", 1), S("RADADJ"),
                          T("TXFAC", 1), S("TXADJ"), T("TMFAC", 1), S("TMADJ"), T("PRCFAC", 1),
                          S("PRCADJ"), T("CO2FAC", 1), S("CO2ADJ"), T("DPTFAC", 1), S("DPTADJ"),
                          T("WNDFAC", 1), S("WNDADJ")}) +
                  QList<Part>{quickOnly(T("ENVNAME", 60)), quickOnly(D("TheOrder"))},
              {repeated("ENVIndex", {"LNENV"})}),
        alike("Harvest",
              QList<Part>{both(I("LNHAR")), both(T("HDATE", 5)), quickOnly(T("DATE", 20))} +
                  shared({T("HSTG", 5), T("HCOM", 5), T("HSIZ", 5), S("HPC"), S("HBPC")}) +
                  QList<Part>{quickOnly(T("HNAME", 60)), quickOnly(D("TheOrder"))},
              {repeated("HARIndex", {"LNHAR"})}),
        alike("SimulationControl",
              shared({I("LNSIM"), T("TITCOM", 11), I("NYRS"), I("NREPSQ"), T("ISIMI", 3),
                      T("YRSIM", 5), S("RSEED")}) +
                  QList<Part>{differs(T("TITSIM", 30), T("TITSIM", 25)),
                              builderOnly(T("Crop_Model", 20)), quickOnly(T("DATE", 20))},
              {unique("LNSIMIndex", {"LNSIM"})}),
        alike("SimulationControlOptions",
              shared({I("LNSIM"), T("TITOPT", 11), T("ISWWAT", 1), T("ISWNIT", 1), T("ISWSYM", 1),
                      T("ISWPHO", 1), T("ISWPOT", 1), T("ISWDIS", 1), T("ISCHEM", 1),
                      T("ISTILL", 1)}) +
                  QList<Part>{builderOnly(T("ISCO2", 1))}),
        alike("SimulationControlMethods",
              shared({I("LNSIM"), T("TITMET", 11), T("MEWTH", 1), T("MESIC", 1), T("MELI", 1),
                      T("MEEVP", 1), T("MEINF", 1), T("MEPHO", 1), T("HYDRO", 1), I("NSWIT"),
                      T("MESOM", 1)}) +
                  QList<Part>{builderOnly(T("MESEV", 1)), builderOnly(T("MESOL", 1))}),
        alike("SimulationControlManagement",
              shared({I("LNSIM"), T("TITMAT", 11), T("IPLTI", 1), T("IIRRI", 1), T("IFERI", 1),
                      T("IRESI", 1), T("IHARI", 1)})),
        alike("SimulationControlOutputs",
              shared({I("LNSIM"), T("TITOUT", 11), T("IOX", 1), T("IDETO", 1), T("IDETS", 1),
                      I("FROP"), T("IDETG", 1), T("IDETC", 1), T("IDETW", 1), T("IDETN", 1),
                      T("IDETP", 1), T("IDETD", 1)}) +
                  QList<Part>{builderOnly(T("VBOSE", 1)), quickOnly(T("IDETL", 1))} +
                  shared({T("CHOUT", 1), T("OPOUT", 1)})),
        alike("AutoManagementPlanting",
              shared({I("LNSIM"), T("TITPLA", 11), T("PWDINF", 5), T("PWDINL", 5), S("SWPLTL"),
                      S("SWPLTH"), S("SWPLTD"), S("PTX"), S("PTTN")})),
        alike("AutoManagementIrrigation",
              shared({I("LNSIM"), T("TITIRR", 11), S("DSOIL"), S("THETAC"), S("IEPT"), T("IOFF", 5),
                      T("IAME", 5), S("AIRAMT"), S("EFFIRR")})),
        alike("AutoManagementNitrogen",
              shared({I("LNSIM"), T("TITNIT", 11), S("DSOILN"), S("SOILNC"), S("SOILNX"),
                      T("NCODE", 5), T("NEND", 5)})),
        alike("AutoManagementResidues",
              shared({I("LNSIM"), T("TITRES", 11), S("RIP"), S("NRESDL"), S("DRESMG")})),
        alike("AutoManagementHarvest", QList<Part>{both(I("LNSIM")), both(T("TITHAR", 11)),
                                                   differs(S("HDLAY"), T("HDLAY", 5))} +
                                           shared({T("HLATE", 5), S("HPP"), S("HRP")})),
        alike("GeneralInfo", {differs(T("PEOPLE", 200), T("PEOPLE", 75)),
                              differs(T("ADDRESS", 200), T("ADDRESS", 75)), both(T("SITE", 75))}),
        // The quick experiment names it in capitals.
        {made("PlotInfo"), made("PLOTINFO"),
         shared({S("PAREA"), I("PRNO"), S("PLEN"), I("PLDR"), I("PLSP"), T("PLAY", 5), S("HAREA"),
                 I("HRNO"), S("HLEN"), T("HARM", 15)})},
        alike("ExpDetails", shared({T("INSTE", 2), T("SITEE", 2), T("EXPTNO", 4), T("CODE", 2)}) +
                                QList<Part>{differs(T("ENAME", 70), T("ENAME", 60))}),
        {made("FerLevelNames", kEmptyAllowed, {unique("FERIndex", {"LNFER"})}),
         made("FerLevelsNames"),
         {differs(I("LNFER"), I("LNFERT")), both(T("FERNAME", 60)), quickOnly(S("Total_N_Applied")),
          quickOnly(S("Number_of_App"))}},
        builderTable("ChemLevelNames", kEmptyAllowed, {I("LNCHE"), T("CHNAME", 60)},
                     {unique("ChemIndex", {"LNCHE"})}),
        alike("HarLevelNames",
              {both(I("LNHAR")), both(T("HNAME", 60)), quickOnly(S("Total_N_Applied"))},
              {unique("HARIndex", {"LNHAR"})}),
        alike("ResLevelNames",
              {both(I("LNRES")), both(T("RENAME", 60)), quickOnly(S("Total_N_Applied")),
               quickOnly(S("Number_of_App"))},
              {unique("LNRESIndex", {"LNRES"})}),
        builderTable("TillLevelNames", kEmptyAllowed, {I("LNTIL"), T("TNAME", 60)},
                     {unique("LNTILIndex", {"LNTIL"})}),
        alike("EnvLevelNames",
              {both(I("LNENV")), both(T("ENVNAME", 60)), quickOnly(S("Total_N_Applied"))},
              {unique("LNENVIndex", {"LNENV"})}),
        quickTable("ListFile", kRequired,
                   {I("LIST_NUMBER"), T("FILENAME", 8), T("EXT", 3), T("ENAME", 60)}),
        alike("SoilData", shared({S("SLB"), S("SLLL"), S("SDUL"), S("SBDM")})),
        // Made by a plain CREATE TABLE statement in its day: one text column of default width.
        builderTable("FieldYears", kEmptyRefused, {T("Year")}),
        builderTable("IrrManagement", kEmptyAllowed, {I("LNIR"), T("IIRRI")},
                     {unique("IrrManIndex", {"LNIR"})}),
        builderTable("FerManagement", kEmptyAllowed, {I("LNFER"), T("IFERI")},
                     {unique("FerManIndex", {"LNFER"})}),
        builderTable("ResManagement", kEmptyAllowed, {I("LNRES"), T("IRESI")},
                     {unique("ResManIndex", {"LNRES"})}),
        builderTable("HarManagement", kEmptyAllowed, {I("LNHAR"), T("IHARI")},
                     {unique("HarManIndex", {"LNHAR"})}),
        builderTable("ICSoil", kEmptyRefused, {T("SLNO")}),
    };
}

// The tables `program` makes of a description, in its order.
QList<Table> tablesOf(const QList<SharedTable> &list, TablesOf program)
{
    // Chosen once; from here on, everything that isn't the builder is treated as the quick
    // experiment.
    const bool builder = program == TablesOf::Builder;
    QList<Table> tables;
    for (const SharedTable &shared : list) {
        // The form and the column parts must come from the same side, since the form's indexes
        // refer to that side's column names.
        const Form &form = builder ? shared.builder : shared.quick;
        // Leaves out a table this program lacks. For the quick experiment the first entry,
        // IC_Water_Nitrogen, is passed over, and its list starts with Treatments.
        if (!form.name)
            continue;
        // The columns start empty and are filled below in the order of the parts; the indexes are
        // taken over unchanged, without a check that their columns exist.
        Table t{QString::fromLatin1(form.name), {}, form.indexes};
        for (const Part &part : shared.columns) {
            const std::optional<Column> &c = builder ? part.builder : part.quick;
            // The program lacks this column. The rest close up, so a column's position can differ
            // between the two programs.
            if (!c)
                continue;
            // A copy, because the description is read through a const reference and the flags of
            // the table still have to be set.
            Column column = *c;
            // These two lines replace whatever the column's own helper had set for the flags. Its
            // validation rule, where it has one, stays as it is.
            column.allowZeroLength = form.flags.allowZeroLength;
            column.required = form.flags.required;
            t.columns << column;
        }
        tables << t;
    }
    return tables;
}

} // namespace

} // namespace shared_tables

// Builds the whole description anew on each call and keeps nothing, so the caller can change the
// returned list without affecting later calls.
QList<Table> lookupTables(TablesOf program)
{
    return shared_tables::tablesOf(shared_tables::lookupDescription(), program);
}

// Returns the experiment tables only; a caller that sets up a complete database needs lookupTables
// for the same program as well. Mixing the two programs would combine tables whose names and
// columns don't match.
QList<Table> experimentTables(TablesOf program)
{
    return shared_tables::tablesOf(shared_tables::description(), program);
}

} // namespace exptables
