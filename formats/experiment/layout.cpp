/*
 * Describes which columns each value occupies on the lines of an experiment file, and uses the
 * same tables to write and to read them. A table of Field entries is paired with its heading in a
 * LineLayout, which the accessor functions hand out by reference. layOut walks a table and a list
 * of values in step, so values must come in table order. fieldColumns and fieldText go the other
 * way and cut one field out of a line. Changing a start or width therefore changes writing and
 * reading together.
 */
#include "formats/experiment/layout.h"

#include "formats/experiment/numbers.h"
#include "platform/cp1252.h"
#include "platform/fixed_format.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace expfile
{
namespace
{

using A = Align;
using F = Form;

// Shorthands for the three common kinds of field.
constexpr Field level(const char *name, const char *column)
{
    // The window equals the width, so a level may fill all three columns. layOut gives a single
    // character a blank on both sides: 1 becomes " 1 " and 12 becomes "12 ".
    return {name, column, 1, 3, 3, A::Level, F::Level};
}
// A right-aligned field whose first column separates it from the field before it.
constexpr Field right(const char *name, const char *column, int start, int width,
                      Form form = F::Text, int decimals = 0)
{
    // The window is one less than the width, which is what keeps the separator blank: a field at 8
    // with width 6 takes at most five characters, in columns 9 to 13, and column 8 stays empty.
    return {name, column, start, width, width - 1, A::Right, form, decimals};
}
// A right-aligned field that may fill all its columns (dates right after the level column).
constexpr Field full(const char *name, const char *column, int start, int width,
                     Form form = F::Text)
{
    // With window equal to width the field has no separator of its own: a five-digit date at 4
    // fills columns 4 to 8, right behind the level.
    return {name, column, start, width, width, A::Right, form};
}
// A left-aligned field. The window may be smaller than the width, and the difference stays blank
// behind the value: width 2 and window 1 give a one-character code and a blank.
constexpr Field left(const char *name, const char *column, int start, int width, int window)
{
    return {name, column, start, width, window, A::Left, F::Text};
}
// Width 0 marks a field that runs to the end of the line. It has no length limit, so it can only
// stand last in a table.
constexpr Field nameField(const char *name, const char *column, int start)
{
    return {name, column, start, 0, 0, A::Left, F::Text};
}

// *GENERAL plot line.
constexpr std::array plotFields{
    Field{"PAREA", "PAREA", 1, 7, 6, A::Right, F::Decimals, 1},
    right("PRNO", "PRNO", 8, 6, F::Whole),
    right("PLEN", "PLEN", 14, 6, F::Decimals, 1),
    right("PLDR", "PLDR", 20, 6, F::Whole),
    right("PLSP", "PLSP", 26, 6, F::Decimals, 1),
    right("PLAY", "PLAY", 32, 6), // the plot layout: a text
    right("HAREA", "HAREA", 38, 6, F::Decimals, 1),
    right("HRNO", "HRNO", 44, 6, F::Whole),
    right("HLEN", "HLEN", 50, 6, F::Decimals, 1),
    // The harvest method box takes 15 characters: a longer method runs on to the line's end.
    Field{"HARM", "HARM", 56, 6, 5, A::Right, F::Text, 0, "-99", 15},
};

// *TREATMENTS: the rotation columns hold one character and a blank; factor levels two digits.
constexpr std::array treatmentFields{
    level("N", "TRTNO"),
    left("R", "ROTNO", 4, 2, 1),
    left("O", "ROTOPT", 6, 2, 1),
    left("C", "CRPNO", 8, 2, 1),
    left("TNAME", "TITLET", 10, 25, 25),
    right("CU", "LNCU", 35, 3, F::Number),
    right("FL", "LNFLD", 38, 3, F::Number),
    right("SA", "LNSA", 41, 3, F::Number),
    right("IC", "LNIC", 44, 3, F::Number),
    right("MP", "LNPLT", 47, 3, F::Number),
    right("MI", "LNIR", 50, 3, F::Number),
    right("MF", "LNFER", 53, 3, F::Number),
    right("MR", "LNRES", 56, 3, F::Number),
    right("MC", "LNCHE", 59, 3, F::Number),
    right("MT", "LNTIL", 62, 3, F::Number),
    right("ME", "LNENV", 65, 3, F::Number),
    right("MH", "LNHAR", 68, 3, F::Number),
    right("SM", "LNSIM", 71, 3, F::Number),
};

// INGENO covers columns 6 to 12 and CNAME starts at 14. Column 13 belongs to no field; layOut
// fills it with a blank when it reaches the name.
constexpr std::array cultivarFields{
    level("C", "LNCU"),
    left("CR", "code", 4, 2, 2),
    right("INGENO", "VARNO", 6, 7),
    nameField("CNAME", "CNAME", 14),
};

// Widths are uneven here. ID_FIELD covers columns 4 to 12 but takes at most eight characters, so
// column 12 separates it from WSTA, which may fill 13 to 20. ID_SOIL is 12 wide with a window of
// 10, which leaves columns 68 and 69 blank before the identifier.
constexpr std::array field1Fields{
    level("L", "LNFLD"),
    left("ID_FIELD", "FLDNAM", 4, 9, 8),
    left("WSTA", "WSTA", 13, 8, 8),
    right("FLSA", "SLOPE", 21, 6, F::Decimals, 1),
    right("FLOB", "FLOB", 27, 6, F::Number),
    right("FLDT", "DFDRN", 33, 6),
    right("FLDD", "FLDD", 39, 6, F::Number),
    right("FLDS", "SFDRN", 45, 6, F::Number),
    right("FLST", "FLST", 51, 6),
    // The loader pads the texture code to four characters, so it stands left in columns 58-61.
    Field{"SLTX", "SLTX", 57, 5, 5, A::Right, F::Text, 0, "-99 "},
    right("SLDP", "SLDP", 62, 6, F::Number),
    // The soil identifier is padded to ten characters and stands in columns 70-79.
    Field{"ID_SOIL", "SLNO", 68, 12, 10, A::Right, F::Text},
    nameField("FLNAME", "FLNAME", 81),
};

// Starts with the same level column, LNFLD, as field1Fields. The first four values get more room
// than the usual six columns: XCRD spans 4 to 18 and takes 14 characters, YCRD spans 19 to 34 and
// takes 15.
constexpr std::array field2Fields{
    level("L", "LNFLD"),
    right("XCRD", "XCRD", 4, 15, F::Number),
    right("YCRD", "YCRD", 19, 16, F::Number),
    right("ELEV", "ELEV", 35, 10, F::Number),
    right("AREA", "AREA", 45, 18, F::Number),
    right("SLEN", "SLEN", 63, 6, F::Number),
    right("FLWR", "FLWR", 69, 6, F::Number),
    right("SLAS", "SLAS", 75, 6, F::Number),
    right("FLHST", "FLHST", 81, 6),
    right("FHDUR", "FHDUR", 87, 6, F::Number),
};

// SMKE ends in column 26 and SANAME starts at 29, so two blanks part them.
constexpr std::array soilAnalysisFields{
    level("A", "LNSA"),           full("SADAT", "SADAT", 4, 5), right("SMHB", "SMHB", 9, 6),
    right("SMPX", "SMPX", 15, 6), right("SMKE", "SMKE", 21, 6), nameField("SANAME", "SANAME", 29),
};

// SABL is a number, not a date, but uses full because it follows the level directly and may take
// all five columns. The fields after it each take six columns, from 9 to 56, without gaps.
constexpr std::array soilLayerFields{
    level("A", "LNSA"),
    full("SABL", "SABL", 4, 5, F::Number),
    right("SADM", "SADM", 9, 6, F::Decimals, 1),
    right("SAOC", "SAOC", 15, 6, F::Decimals, 2),
    right("SANI", "SANI", 21, 6, F::Decimals, 2),
    right("SAPHW", "SAPHW", 27, 6, F::Decimals, 1),
    right("SAPHB", "SAPHB", 33, 6, F::Decimals, 1),
    right("SAPX", "SAPX", 39, 6, F::Decimals, 1),
    right("SAKE", "SAKE", 45, 6, F::Decimals, 1),
    right("SASC", "SASC", 51, 6, F::Decimals, 2),
};

// PCR stands where many other tables have their date, in columns 4 to 8. ICDAT comes second and
// takes up to five characters in columns 10 to 14.
constexpr std::array initialConditionsFields{
    level("C", "LNIC"),
    full("PCR", "PRCROP", 4, 5),
    right("ICDAT", "IDAYIC", 9, 6),
    right("ICRT", "WRESR", 15, 6, F::Number),
    right("ICND", "WRESND", 21, 6, F::Number),
    right("ICRN", "EFINOC", 27, 6, F::Number),
    right("ICRE", "EFNFIX", 33, 6, F::Number),
    right("ICWD", "ICWD", 39, 6, F::Number),
    right("ICRES", "ICRES", 45, 6, F::Number),
    right("ICREN", "ICREN", 51, 6, F::Number),
    right("ICREP", "ICREP", 57, 6, F::Number),
    right("ICRIP", "ICRIP", 63, 6, F::Number),
    right("ICRID", "ICRID", 69, 6, F::Number),
    nameField("ICNAME", "ICNAME", 76),
};

// The decimals given here are not applied by layOut, which writes the text it is handed and drops
// decimals only when a value exceeds its window. A caller has to format SH2O to three decimals
// beforehand.
constexpr std::array initialLayerFields{
    level("C", "LNIC"),
    full("ICBL", "DLAYRI", 4, 5, F::Number),
    right("SH2O", "SWINIT", 9, 6, F::Decimals, 3),
    right("SNH4", "INH4", 15, 6, F::Decimals, 1),
    right("SNO3", "INO3", 21, 6, F::Decimals, 1),
};

// SPRL ends in column 86 and PLNAME starts at 111. The 24 columns between belong to no field, and
// layOut writes them as blanks before the name.
constexpr std::array plantingFields{
    level("P", "LNPLT"),
    full("PDATE", "YRPLT", 4, 5),
    right("EDATE", "IEMRG", 9, 6),
    right("PPOP", "PLANTS", 15, 6, F::Number),
    right("PPOE", "PLTPOP", 21, 6, F::Number),
    right("PLME", "PLME", 27, 6),
    right("PLDS", "PLDS", 33, 6),
    right("PLRS", "ROWSPC", 39, 6, F::Number),
    right("PLRD", "AZIR", 45, 6, F::Number),
    right("PLDP", "SDEPTH", 51, 6, F::Number),
    right("PLWT", "SDWTPL", 57, 6, F::Number),
    right("PAGE", "SDAGE", 63, 6, F::Number),
    right("PENV", "ATEMP", 69, 6, F::Number),
    right("PLPH", "PLPH", 75, 6, F::Number),
    right("SPRL", "SPRLAP", 81, 6, F::Number),
    nameField("PLNAME", "PLNAME", 111),
};

// EFIR is written out as a Field because full takes no count of decimals; it still has the columns
// 4 to 8 and a window of five.
constexpr std::array irrigationLevelFields{
    level("I", "LNIR"),
    Field{"EFIR", "EFFIRX", 4, 5, 5, A::Right, F::Decimals, 2},
    right("IDEP", "DSOILX", 9, 6, F::Number),
    right("ITHR", "THETCX", 15, 6, F::Number),
    right("IEPT", "IEPTX", 21, 6, F::Number),
    right("IOFF", "IOFFX", 27, 6),
    right("IAME", "IAMEX", 33, 6),
    right("IAMT", "AIRAMX", 39, 6, F::Number),
    nameField("IRNAME", "IRNAME", 46),
};

// The longer form of the line, with IIRV last. The shorter form uses the first four entries of
// this same array, so an entry inserted before IIRV affects both forms and the count taken there.
constexpr std::array irrigationApplicationFields{
    level("I", "LNIR"),
    full("IDATE", "IDLAPL", 4, 5),
    right("IROP", "IRRCOD", 9, 6),
    right("IRVAL", "AMT", 15, 6, F::Decimals, 1),
    right("IIRV", "IIRV", 21, 6, F::Whole),
};

// Nine fields of six columns run from 9 to 62 after the date, and column 63 is the blank before
// FERNAME. Fields must not overlap: layOut adds blanks to reach a start but cannot step back, so
// an overlapping field would land too far to the right. Widening one field means moving all that
// follow.
constexpr std::array fertilizerFields{
    level("F", "LNFER"),
    full("FDATE", "FDAY", 4, 5),
    right("FMCD", "IFTYPE", 9, 6),
    right("FACD", "FERCOD", 15, 6),
    right("FDEP", "DFERT", 21, 6, F::Whole),
    right("FAMN", "ANFER", 27, 6, F::Whole),
    right("FAMP", "APFER", 33, 6, F::Whole),
    right("FAMK", "AKFER", 39, 6, F::Whole),
    right("FAMC", "ACFER", 45, 6, F::Whole),
    right("FAMO", "AOFER", 51, 6, F::Whole),
    right("FOCD", "FOCOD", 57, 6),
    nameField("FERNAME", "FERNAME", 64),
};

constexpr std::array residueFields{
    level("R", "LNRES"),
    full("RDATE", "RESDAY", 4, 5),
    right("RCOD", "RESCOD", 9, 6),
    right("RAMT", "RESIDUE", 15, 6, F::Whole),
    right("RESN", "RESN", 21, 6, F::Decimals, 2),
    right("RESP", "RESP", 27, 6, F::Decimals, 2),
    right("RESK", "RESK", 33, 6, F::Decimals, 2),
    right("RINP", "RINP", 39, 6, F::Whole),
    right("RDEP", "DEPRES", 45, 6, F::Whole),
    right("RMET", "RMET", 51, 6),
    nameField("RENAME", "RENAME", 58),
};

// CHT ends in column 38 and CHNAME starts at 41; the two dots in the heading stand in the free
// columns 39 and 40.
constexpr std::array chemicalFields{
    level("C", "LNCHE"),           full("CDATE", "CDATE", 4, 5),
    right("CHCOD", "CHCOD", 9, 6), right("CHAMT", "CHAMT", 15, 6, F::Decimals, 2),
    right("CHME", "CHMET", 21, 6), Field{"CHDEP", "CHDEP", 27, 6, 5, A::Right, F::Decimals, 0},
    right("CHT", "CHT", 33, 6),    nameField("CHNAME", "CHNAME", 41),
};

// TNAME starts at 22 here and at 10 in the treatment table, so a field name has meaning only
// within its own layout.
constexpr std::array tillageFields{
    level("T", "LNTIL"),
    full("TDATE", "TDATE", 4, 5),
    right("TIMPL", "TIMPL", 9, 6),
    right("TDEP", "TDEP", 15, 6, F::Whole),
    nameField("TNAME", "TNAME", 22),
};

// Each weather variable is a pair: factor code in two columns, value in the next four.
constexpr Field envCode(const char *column, int start)
{
    // Width 2 with window 1 puts the code in the second column, directly before its value, and
    // keeps the first one blank.
    return {column, column, start, 2, 1, A::Right, F::Text, 0, "A"};
}
constexpr Field envValue(const char *name, const char *column, int start, Form form, int decimals)
{
    // All four columns are usable, so nothing parts code and value: A and 12.5 are written as
    // "A12.5", A and 0 as "A   0".
    return {name, column, start, 4, 4, A::Right, form, decimals, "0"};
}
// Eight pairs of six columns follow the date, from 9 to 56. Code and value of a pair are
// neighbouring entries, so the values handed to layOut must alternate in the same way.
constexpr std::array environmentFields{
    level("E", "LNENV"),
    full("ODATE", "WMDATE", 4, 5),
    envCode("DAYFAC", 9),
    envValue("EDAY", "DAYADJ", 11, F::Decimals, 1),
    envCode("RADFAC", 15),
    envValue("ERAD", "RADADJ", 17, F::Decimals, 1),
    envCode("TXFAC", 21),
    envValue("EMAX", "TXADJ", 23, F::Decimals, 1),
    envCode("TMFAC", 27),
    envValue("EMIN", "TMADJ", 29, F::Decimals, 1),
    envCode("PRCFAC", 33),
    envValue("ERAIN", "PRCADJ", 35, F::Fixed, 1),
    envCode("CO2FAC", 39),
    envValue("ECO2", "CO2ADJ", 41, F::Whole, 0),
    envCode("DPTFAC", 45),
    envValue("EDEW", "DPTADJ", 47, F::Decimals, 1),
    envCode("WNDFAC", 51),
    envValue("EWIND", "WNDADJ", 53, F::Decimals, 1),
    nameField("ENVNAME", "ENVNAME", 58),
};

// HSTG is written out because right has no parameter for the extra text; GS000 has exactly the
// five characters the window allows.
constexpr std::array harvestFields{
    level("H", "LNHAR"),
    full("HDATE", "HDATE", 4, 5),
    Field{"HSTG", "HSTG", 9, 6, 5, A::Right, F::Text, 0, "GS000"},
    right("HCOM", "HCOM", 15, 6),
    right("HSIZE", "HSIZ", 21, 6),
    right("HPC", "HPC", 27, 6, F::Decimals, 1),
    right("HBPC", "HBPC", 33, 6, F::Decimals, 1),
    nameField("HNAME", "HNAME", 40),
};

// Simulation controls: level, an eleven-column title, then six-column values.
constexpr Field simTitle(const char *name, const char *column)
{
    // The title stands in columns 4 to 14. It may fill all of them, since the value after it
    // brings its own separator in column 15.
    return {name, column, 4, 11, 11, A::Left, F::Text};
}
constexpr Field simValue(const char *name, const char *column, int index, Form form = F::Text)
{
    // Index 0 covers columns 15 to 20, index 1 columns 21 to 26 and index 12 columns 87 to 92. The
    // first column of each six stays blank, so a value has five.
    return right(name, column, 15 + 6 * index, 6, form);
}

// RSEED, at index 4, ends in column 44, so SNAME at 46 leaves 45 blank. SNAME takes 25 characters
// in 26 columns, which keeps column 71 blank before SMODEL.
constexpr std::array simGeneralFields{
    level("N", "LNSIM"),
    simTitle("GENERAL", "TITCOM"),
    simValue("NYERS", "NYRS", 0, F::Number),
    simValue("NREPS", "NREPSQ", 1, F::Number),
    simValue("START", "ISIMI", 2),
    simValue("SDATE", "YRSIM", 3),
    simValue("RSEED", "RSEED", 4, F::Number),
    left("SNAME", "TITSIM", 46, 26, 25),
    nameField("SMODEL", "Crop_Model", 72),
};

// The index sets a value's columns and the place in the array sets its turn in the value list, so
// both must rise together.
constexpr std::array simOptionsFields{
    level("N", "LNSIM"),
    simTitle("OPTIONS", "TITOPT"),
    simValue("WATER", "ISWWAT", 0),
    simValue("NITRO", "ISWNIT", 1),
    simValue("SYMBI", "ISWSYM", 2),
    simValue("PHOSP", "ISWPHO", 3),
    simValue("POTAS", "ISWPOT", 4),
    simValue("DISES", "ISWDIS", 5),
    simValue("CHEM", "ISCHEM", 6),
    simValue("TILL", "ISTILL", 7),
    simValue("CO2", "ISCO2", 8),
};

constexpr std::array simMethodsFields{
    level("N", "LNSIM"),
    simTitle("METHODS", "TITMET"),
    simValue("WTHER", "MEWTH", 0),
    simValue("INCON", "MESIC", 1),
    simValue("LIGHT", "MELI", 2),
    simValue("EVAPO", "MEEVP", 3),
    simValue("INFIL", "MEINF", 4),
    simValue("PHOTO", "MEPHO", 5),
    simValue("HYDRO", "HYDRO", 6),
    simValue("NSWIT", "NSWIT", 7, F::Number),
    simValue("MESOM", "MESOM", 8),
    simValue("MESEV", "MESEV", 9),
    simValue("MESOL", "MESOL", 10),
};

constexpr std::array simManagementFields{
    level("N", "LNSIM"),           simTitle("MANAGEMENT", "TITMAT"), simValue("PLANT", "IPLTI", 0),
    simValue("IRRIG", "IIRRI", 1), simValue("FERTI", "IFERI", 2),    simValue("RESID", "IRESI", 3),
    simValue("HARVS", "IHARI", 4),
};

// Thirteen values, indexes 0 to 12, so a full line is 92 columns long.
constexpr std::array simOutputsFields{
    level("N", "LNSIM"),
    simTitle("OUTPUTS", "TITOUT"),
    simValue("FNAME", "IOX", 0),
    simValue("OVVEW", "IDETO", 1),
    simValue("SUMRY", "IDETS", 2),
    simValue("FROPT", "FROP", 3, F::Number),
    simValue("GROUT", "IDETG", 4),
    simValue("CAOUT", "IDETC", 5),
    simValue("WAOUT", "IDETW", 6),
    simValue("NIOUT", "IDETN", 7),
    simValue("MIOUT", "IDETP", 8),
    simValue("DIOUT", "IDETD", 9),
    simValue("VBOSE", "VBOSE", 10),
    simValue("CHOUT", "CHOUT", 11),
    simValue("OPOUT", "OPOUT", 12),
};

// The automatic management lines begin with the same level column LNSIM and the same title columns
// as the simulation lines above, so only the values differ in place and form.
constexpr std::array autoPlantingFields{
    level("N", "LNSIM"),
    simTitle("PLANTING", "TITPLA"),
    simValue("PFRST", "PWDINF", 0),
    simValue("PLAST", "PWDINL", 1),
    simValue("PH2OL", "SWPLTL", 2, F::Number),
    simValue("PH2OU", "SWPLTH", 3, F::Number),
    simValue("PH2OD", "SWPLTD", 4, F::Number),
    simValue("PSTMX", "PTX", 5, F::Number),
    simValue("PSTMN", "PTTN", 6, F::Number),
};

// Some column names here equal field names in irrigationLevelFields: IEPT, IOFF and IAME are the
// columns of ITHRU, IROFF and IMETH. A look-up by such a name must use the intended layout. IREFF
// stands where index 6 would put it, 15 + 36 = 51, and is written out because simValue takes no
// decimals.
constexpr std::array autoIrrigationFields{
    level("N", "LNSIM"),
    simTitle("IRRIGATION", "TITIRR"),
    simValue("IMDEP", "DSOIL", 0, F::Number),
    simValue("ITHRL", "THETAC", 1, F::Number),
    simValue("ITHRU", "IEPT", 2, F::Number),
    simValue("IROFF", "IOFF", 3),
    simValue("IMETH", "IAME", 4),
    simValue("IRAMT", "AIRAMT", 5, F::Number),
    Field{"IREFF", "EFFIRR", 51, 6, 5, A::Right, F::Decimals, 2},
};

constexpr std::array autoNitrogenFields{
    level("N", "LNSIM"),
    simTitle("NITROGEN", "TITNIT"),
    simValue("NMDEP", "DSOILN", 0, F::Number),
    simValue("NMTHR", "SOILNC", 1, F::Number),
    simValue("NAMNT", "SOILNX", 2, F::Number),
    simValue("NCODE", "NCODE", 3),
    simValue("NAOFF", "NEND", 4),
};

constexpr std::array autoResiduesFields{
    level("N", "LNSIM"),
    simTitle("RESIDUES", "TITRES"),
    simValue("RIPCN", "RIP", 0, F::Number),
    simValue("RTIME", "NRESDL", 1, F::Number),
    simValue("RIDEP", "DRESMG", 2, F::Number),
};

constexpr std::array autoHarvestFields{
    level("N", "LNSIM"),
    simTitle("HARVEST", "TITHAR"),
    simValue("HFRST", "HDLAY", 0, F::Number),
    simValue("HLAST", "HLATE", 1),
    simValue("HPCNP", "HPP", 2, F::Number),
    simValue("HPCNR", "HRP", 3, F::Number),
};

// The heading is separate text that layOut never consults; positions come from the table alone.
// Whoever moves a column has to change both the table and the heading.
const LineLayout plot{
    "plot", "@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM.........", plotFields};
const LineLayout treatment{
    "treatment", "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
    treatmentFields};
const LineLayout cultivar{"cultivar", "@C CR INGENO CNAME", cultivarFields};
const LineLayout field1{"field1",
                        "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST "
                        "SLTX  SLDP  ID_SOIL    FLNAME",
                        field1Fields};
const LineLayout field2{"field2",
                        "@L ...........XCRD ...........YCRD .....ELEV ............."
                        "AREA .SLEN .FLWR .SLAS FLHST FHDUR",
                        field2Fields};
const LineLayout soilAnalysis{"soilAnalysis", "@A SADAT  SMHB  SMPX  SMKE  SANAME",
                              soilAnalysisFields};
const LineLayout soilLayer{"soilLayer", "@A  SABL  SADM  SAOC  SANI SAPHW SAPHB  SAPX  SAKE  SASC",
                           soilLayerFields};
const LineLayout initialConditions{
    "initialConditions",
    "@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME",
    initialConditionsFields};
const LineLayout initialLayer{"initialLayer", "@C  ICBL  SH2O  SNH4  SNO3", initialLayerFields};
const LineLayout planting{"planting",
                          "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS "
                          " PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL                        PLNAME",
                          plantingFields};
const LineLayout irrigationLevel{"irrigationLevel",
                                 "@I  EFIR  IDEP  ITHR  IEPT  IOFF  IAME  IAMT IRNAME",
                                 irrigationLevelFields};
// Taking the first four entries leaves out IIRV. Since both forms share one array, indexes 0 to 3
// mean the same field in either.
const LineLayout irrigationApplication{
    "irrigationApplication", "@I IDATE  IROP IRVAL",
    std::span<const Field>(irrigationApplicationFields).first(4)};
const LineLayout irrigationApplicationIirv{
    "irrigationApplicationIirv", "@I IDATE  IROP IRVAL  IIRV", irrigationApplicationFields};
const LineLayout fertilizer{
    "fertilizer", "@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME",
    fertilizerFields};
const LineLayout residue{
    "residue", "@R RDATE  RCOD  RAMT  RESN  RESP  RESK  RINP  RDEP  RMET RENAME", residueFields};
const LineLayout chemical{"chemical", "@C CDATE CHCOD CHAMT  CHME CHDEP   CHT..CHNAME",
                          chemicalFields};
const LineLayout tillage{"tillage", "@T TDATE TIMPL  TDEP TNAME", tillageFields};
const LineLayout environment{"environment",
                             "@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENVNAME  ",
                             environmentFields};
const LineLayout harvest{"harvest", "@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME", harvestFields};
const LineLayout simGeneral{
    "simGeneral", "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL",
    simGeneralFields};
const LineLayout simOptions{"simOptions",
                            "@N OPTIONS     WATER NITRO SYMBI PHOSP POTAS DISES  CHEM  TILL   CO2",
                            simOptionsFields};
const LineLayout simMethods{
    "simMethods",
    "@N METHODS     WTHER INCON LIGHT EVAPO INFIL PHOTO HYDRO NSWIT MESOM MESEV MESOL",
    simMethodsFields};
const LineLayout simManagement{"simManagement", "@N MANAGEMENT  PLANT IRRIG FERTI RESID HARVS",
                               simManagementFields};
const LineLayout simOutputs{"simOutputs",
                            "@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT WAOUT NIOUT MIOUT "
                            "DIOUT VBOSE CHOUT OPOUT",
                            simOutputsFields};
const LineLayout autoPlanting{
    "autoPlanting", "@N PLANTING    PFRST PLAST PH2OL PH2OU PH2OD PSTMX PSTMN", autoPlantingFields};
const LineLayout autoIrrigation{"autoIrrigation",
                                "@N IRRIGATION  IMDEP ITHRL ITHRU IROFF IMETH IRAMT IREFF",
                                autoIrrigationFields};
const LineLayout autoNitrogen{"autoNitrogen", "@N NITROGEN    NMDEP NMTHR NAMNT NCODE NAOFF",
                              autoNitrogenFields};
const LineLayout autoResidues{"autoResidues", "@N RESIDUES    RIPCN RTIME RIDEP",
                              autoResiduesFields};
const LineLayout autoHarvest{"autoHarvest", "@N HARVEST     HFRST HLAST HPCNP HPCNR",
                             autoHarvestFields};

// Holds pointers to the same objects the accessors return, so addresses can be compared. A new
// layout has to be entered here and the count raised with it; a count larger than the list would
// leave null pointers at the end for callers of allLines to run into.
const std::array<const LineLayout *, 29> everyLine{
    &plot,
    &treatment,
    &cultivar,
    &field1,
    &field2,
    &soilAnalysis,
    &soilLayer,
    &initialConditions,
    &initialLayer,
    &planting,
    &irrigationLevel,
    &irrigationApplication,
    &irrigationApplicationIirv,
    &fertilizer,
    &residue,
    &chemical,
    &tillage,
    &environment,
    &harvest,
    &simGeneral,
    &simOptions,
    &simMethods,
    &simManagement,
    &simOutputs,
    &autoPlanting,
    &autoIrrigation,
    &autoNitrogen,
    &autoResidues,
    &autoHarvest,
};

// A number too long for its window loses decimals until it fits ("1234.56" -> "1235" in five
// columns); anything else is left as it is, and the caller refuses it.
QString shortened(const QString &value, int window)
{
    // The length and the position of the point are both taken from the trimmed text, so blanks
    // around it do not count as decimals.
    const QString t = value.trimmed();
    const auto n = parseNumber(t);
    const int point = t.indexOf(QLatin1Char('.'));
    if (!n || point < 0)
        return value;
    // Starts at one decimal fewer than the text has. For "1234.56" that is 7 - 4 - 2 = 1, giving
    // "1234.6", six characters; in a window of five the next turn, with 0 decimals, gives "1235"
    // and stops. Going down one at a time keeps as many decimals as fit.
    for (int d = static_cast<int>(t.size()) - point - 2; d >= 0; --d) {
        const QString r = roundedText(*n, d, Rounding::HalfAwayFromZero);
        if (r.size() <= window)
            return r;
    }
    // Even the whole number is too long, so the value goes back unchanged.
    return value;
}

} // namespace

// Searches by either of a field's two names, with case significant, and the first match wins. In
// the treatment table "FL" and "LNFLD" both give 6. The result is also the position of the field's
// value in the list for layOut; -1 means no such field.
int LineLayout::indexOf(const char *nameOrColumn) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (std::strcmp(fields[i].name, nameOrColumn) == 0 ||
            std::strcmp(fields[i].column, nameOrColumn) == 0)
            return static_cast<int>(i);
    return -1;
}

// For names fixed in the program, where a miss ends the process; a name that may be absent has to
// go through indexOf. The reference points into a constant table.
const Field &LineLayout::field(const char *nameOrColumn) const
{
    const int i = indexOf(nameOrColumn);
    if (i < 0)
        std::abort(); // a misspelt field name in our own code
    return fields[static_cast<size_t>(i)];
}

const LineLayout &plotLine()
{
    return plot;
}
const LineLayout &treatmentLine()
{
    return treatment;
}
const LineLayout &cultivarLine()
{
    return cultivar;
}
const LineLayout &fieldLine1()
{
    return field1;
}
const LineLayout &fieldLine2()
{
    return field2;
}
const LineLayout &soilAnalysisLine()
{
    return soilAnalysis;
}
const LineLayout &soilLayerLine()
{
    return soilLayer;
}
const LineLayout &initialConditionsLine()
{
    return initialConditions;
}
const LineLayout &initialLayerLine()
{
    return initialLayer;
}
const LineLayout &plantingLine()
{
    return planting;
}
const LineLayout &irrigationLevelLine()
{
    return irrigationLevel;
}
// The caller decides which form applies; the same choice is needed for heading and values, or the
// fifth value has no column to go to.
const LineLayout &irrigationApplicationLine(bool withIirv)
{
    return withIirv ? irrigationApplicationIirv : irrigationApplication;
}
const LineLayout &fertilizerLine()
{
    return fertilizer;
}
const LineLayout &residueLine()
{
    return residue;
}
const LineLayout &chemicalLine()
{
    return chemical;
}
const LineLayout &tillageLine()
{
    return tillage;
}
const LineLayout &environmentLine()
{
    return environment;
}
const LineLayout &harvestLine()
{
    return harvest;
}
const LineLayout &simGeneralLine()
{
    return simGeneral;
}
const LineLayout &simOptionsLine()
{
    return simOptions;
}
const LineLayout &simMethodsLine()
{
    return simMethods;
}
const LineLayout &simManagementLine()
{
    return simManagement;
}
const LineLayout &simOutputsLine()
{
    return simOutputs;
}
const LineLayout &autoPlantingLine()
{
    return autoPlanting;
}
const LineLayout &autoIrrigationLine()
{
    return autoIrrigation;
}
const LineLayout &autoNitrogenLine()
{
    return autoNitrogen;
}
const LineLayout &autoResiduesLine()
{
    return autoResidues;
}
const LineLayout &autoHarvestLine()
{
    return autoHarvest;
}

// Columns 1 to 3, where the tables that begin with a level have it, so the level can be cut from a
// line without choosing a layout first. The plot line has no level.
const Field &levelField()
{
    // Static because the function returns a reference.
    static constexpr Field field = level("L", "");
    return field;
}

std::span<const LineLayout *const> allLines()
{
    return everyLine;
}

// Replaces the content of bytes rather than adding to it, so layOut can use one buffer for all
// values of a line. Code page 1252 has one byte per character, which lets byte counts stand for
// columns.
void assignFileBytes(std::string &bytes, const QString &text)
{
    // Plain ASCII, as nearly every value is, goes over byte for byte without a string between.
    bytes.clear();
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80) {
            // One character outside ASCII sends the whole text through the conversion; assign
            // overwrites the plain bytes already collected, so nothing appears twice.
            const QByteArray converted = platform::toCp1252(text);
            bytes.assign(converted.constData(), size_t(converted.size()));
            return;
        }
        bytes.push_back(static_cast<char>(ch.unicode()));
    }
}

std::string fileBytes(const QString &text)
{
    std::string bytes;
    // One byte per character is enough for the code page, so the buffer need not grow.
    bytes.reserve(size_t(text.size()));
    assignFileBytes(bytes, text);
    return bytes;
}

// Builds one line from left to right. On a value that does not fit it stops with ok false and an
// error naming the field; the line then holds only the part before that field and must not be
// written.
LineResult layOut(const LineLayout &layout, std::span<const QString> values)
{
    LineResult result;
    std::string &out = result.line;
    // With fewer values than fields the line ends after the last value given; surplus values are
    // ignored.
    const size_t n = std::min(values.size(), layout.fields.size());
    std::string v; // each value's bytes, in one buffer for the line
    for (size_t i = 0; i < n; ++i) {
        const Field &f = layout.fields[i];
        assignFileBytes(v, values[i]);
        // The limit is the window, or the longer runOn for a field that may exceed it: 15 for
        // HARM, whose window is 5.
        const int most = f.runOn > f.window ? f.runOn : f.window;
        // Name fields are exempt. If dropping decimals does not help, shortened returns the value
        // as it was and the length check below refuses it.
        if (f.width != 0 && static_cast<int>(v.size()) > most)
            v = shortened(values[i], most).toStdString();
        // Measured after any shortening, because the padding below is computed from it.
        const int len = static_cast<int>(v.size());
        // Blanks up to the field's first column (the gap before a name field).
        if (static_cast<int>(out.size()) < f.start - 1)
            out.append(static_cast<size_t>(f.start - 1) - out.size(), ' ');
        // An empty name still gets the blanks up to its start: a harvest line with no HNAME ends
        // with a blank in column 39.
        if (f.width == 0) { // name field: the rest of the line
            out += v;
            continue;
        }
        // A factor level of 100 in the treatment line ends here: its window is two characters and
        // there is no decimal to drop.
        if (len > most) {
            result.ok = false;
            result.error = QStringLiteral("%1: value '%2' does not fit its %3 columns")
                               .arg(QString::fromLatin1(f.name), values[i])
                               .arg(most);
            return result;
        }
        // Reached only by a field with runOn. A nine-character HARM gets one blank in column 56
        // and then stands in 57 to 65, whereas one of up to five characters is right-aligned
        // below.
        if (len > f.window) {
            // Only the last field runs on (a layout check in the tests): the separator blanks,
            // then the value from the window's first column, where a reader looks for it.
            out.append(static_cast<size_t>(f.width - f.window), ' ');
            out += v;
            continue;
        }
        switch (f.align) {
        case Align::Level:
            // A single character goes to the middle column. Longer levels start in the first
            // column and are padded behind; an empty one becomes three blanks.
            if (len == 1) {
                out += ' ';
                out += v;
                out += ' ';
            } else {
                out += v;
                out.append(static_cast<size_t>(f.width - len), ' ');
            }
            break;
        case Align::Right:
            // The full width is filled, separator included: 250 in six columns is three blanks and
            // the number.
            out.append(static_cast<size_t>(f.width - len), ' ');
            out += v;
            break;
        case Align::Left: {
            // A left-aligned field with nothing after it ends the line without padding.
            const bool last = i + 1 == n || (i + 2 == n && layout.fields[i + 1].width == 0 &&
                                             values[i + 1].isEmpty());
            out += v;
            // Skipping the padding leaves no trailing blanks. For the general simulation line this
            // happens when SMODEL is empty: the line ends with the last character of SNAME.
            if (!last)
                out.append(static_cast<size_t>(f.width - len), ' ');
            // Returning here keeps the name field from getting its turn, in which it would add
            // blanks up to its start.
            if (last && i + 1 < n)
                return result; // the empty name field adds nothing
            break;
        }
        }
    }
    return result;
}

// Gives the raw columns, separator and padding included, as a view that is valid only while the
// text behind line exists. It ignores runOn, so of a long HARM it shows just columns 56 to 61;
// fieldText reads the whole value.
std::string_view fieldColumns(std::string_view line, const Field &field)
{
    return field.width > 0
               ? platform::fixed::columns(line, field.start, field.start + field.width - 1)
               : platform::fixed::columnsFrom(line, field.start);
}

QString fieldText(const std::string &line, const Field &field)
{
    // Checked first because the column count below would be meaningless for width 0.
    if (field.width == 0)
        return QString::fromLatin1(platform::fixed::columnsFrom(line, field.start)).trimmed();
    // A field that may run on is read over its separator plus runOn: for HARM 6 - 5 + 15 = 16
    // columns, 56 to 71, matching where layOut puts a long value. The trim then removes the
    // separator.
    const int count =
        field.runOn > field.window ? field.width - field.window + field.runOn : field.width;
    return QString::fromLatin1(platform::fixed::columns(line, field.start, field.start + count - 1))
        .trimmed();
}

} // namespace expfile
