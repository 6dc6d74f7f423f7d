// Example lines of the experiment file, each reproduced byte for byte from table rows.
#include "common/experiment_tables/tests/writer/writer_fixture.h"

#include <functional>

using namespace writertest;

namespace
{

// One parameterized case: rows fills the database, path is handed to the writer, and expected must
// then turn up among the written lines. Cases that leave path out rely on its default, so it has
// to stay the last member.
struct LineCase {
    // Also becomes part of the GoogleTest test name, so it must be unique in the table and use
    // just letters, digits and underscores.
    const char *name;
    std::function<void(TempDb &)> rows;
    // Compared as a whole, trailing blanks included: " 2 95040  Q001    12 " would not match
    // without its last blank.
    const char *expected; // a whole line of the written file
    // The identification line is built from this name: ABCD8201 plus the first two letters of the
    // extension give ABCD8201SB.
    const char *path = "ABCD8201.SBX";
};

// Values in the treatment cases are matched to these names by position. From LNCU on, the order is
// also that of the thirteen level numbers at the end of the written line.
const QStringList treatmentColumns{"TRTNO", "ROTNO", "ROTOPT", "CRPNO", "TITLET", "LNCU",
                                   "LNFLD", "LNSA",  "LNIC",   "LNPLT", "LNIR",   "LNFER",
                                   "LNRES", "LNCHE", "LNTIL",  "LNENV", "LNHAR",  "LNSIM"};
// One Fields row feeds two written lines: the columns up to FLNAME go to the first, those from
// XCRD on to the second. FHDUR stands before FLHST here, but the line writes the history code
// first, as in "FH101     5".
const QStringList fieldColumns{
    "LNFLD", "FLDNAM", "WSTA", "SLOPE", "FLOB", "DFDRN", "FLDD", "SFDRN", "FLST", "SLTX",  "SLDP",
    "SLNO",  "FLNAME", "XCRD", "YCRD",  "ELEV", "AREA",  "SLEN", "FLWR",  "SLAS", "FHDUR", "FLHST"};
// After the level and date come eight factor and value pairs, in the order in which the line
// writes them. A value list that slips by one position would put a number where a factor code
// belongs.
const QStringList envColumns{"LNENV",  "WMDATE", "DAYFAC", "DAYADJ", "RADFAC", "RADADJ",
                             "TXFAC",  "TXADJ",  "TMFAC",  "TMADJ",  "PRCFAC", "PRCADJ",
                             "CO2FAC", "CO2ADJ", "DPTFAC", "DPTADJ", "WNDFAC", "WNDADJ"};

// Gives a simulation level a row in nine tables but leaves out AutoManagementIrrigation, so that a
// case can insert that row with values of its own and not end up with two for the level.
void simLevel(TempDb &t, int level)
{
    t.insert("SimulationControl", {"LNSIM"}, {level});
    // Just the level number is set, so the texts expected for these blocks are the writer's
    // defaults.
    for (const char *table :
         {"SimulationControlOptions", "SimulationControlMethods", "SimulationControlManagement",
          "SimulationControlOutputs", "AutoManagementPlanting", "AutoManagementNitrogen",
          "AutoManagementResidues", "AutoManagementHarvest"})
        t.insert(table, {"LNSIM"}, {level});
}

// The table is built on the first call and kept for the whole run. The lambdas need no captures
// because the column lists they use are at namespace scope and are read when a test runs.
const std::vector<LineCase> &cases()
{
    static const std::vector<LineCase> c{
        {"identification_from_file_name",
         [](TempDb &t) { t.insert("ExpDetails", {"ENAME"}, {"Nitrogen x irrigation"}); },
         "*EXP.DETAILS: ABCD8201SB NITROGEN X IRRIGATION", "C:\\DATA\\ABCD8201.SBX"},
        {"identification_of_preview_from_codes",
         [](TempDb &t) {
             // The path ends in temp.txt in mixed case, which marks a preview: the identification
             // then comes from the four stored codes, AB, CD, 8201 and sb, and is put in capitals.
             t.insert("ExpDetails", {"INSTE", "SITEE", "EXPTNO", "CODE", "ENAME"},
                      {"AB", "CD", "8201", "sb", "Nitrogen x irrigation"});
         },
         "*EXP.DETAILS: ABCD8201SB NITROGEN X IRRIGATION", "/tmp/somewhere/tEmP.TxT"},
        {"identification_of_preview_keeps_padding",
         [](TempDb &t) {
             // The blank in "A " has to survive, giving "A CD8201SB"; trimming it would shift the
             // codes that follow one column to the left.
             t.insert("ExpDetails", {"INSTE", "SITEE", "EXPTNO", "CODE", "ENAME"},
                      {"A ", "CD", "8201", "sb", "Nitrogen x irrigation"});
         },
         "*EXP.DETAILS: A CD8201SB NITROGEN X IRRIGATION", "Temp.txt"},
        {"identification_without_name_ends_with_blank", [](TempDb &) {},
         "*EXP.DETAILS: ABCD8201SB "},
        // Areas and lengths take one decimal ("30.0"), a blank one is "-99.0"; the spacing's
        // blank stays "-99"; counts are whole and a zero count stays "0".
        {"plot_area_and_rows",
         [](TempDb &t) {
             t.insert("PlotInfo", {"PAREA", "PRNO"}, {12.2, 4});
         },
         "   12.2     4 -99.0   -99   -99   -99 -99.0   -99 -99.0   -99"},
        {"plot_zero_rows_written_as_0",
         [](TempDb &t) {
             // The area is stored as the whole number 30 and still comes out as "30.0": the
             // decimals belong to the column, not to the stored value.
             t.insert("PlotInfo", {"PAREA", "PRNO"}, {30, 0});
         },
         "   30.0     0 -99.0   -99   -99   -99 -99.0   -99 -99.0   -99"},
        // A harvest method of up to five characters stays right-aligned in columns 56-61; a
        // longer one (the box takes 15) starts in column 57 after one blank and ends the line.
        {"plot_harvest_method_of_five_characters",
         [](TempDb &t) {
             t.insert("PlotInfo", {"PAREA", "HARM"}, {12.2, "Combi"});
         },
         "   12.2   -99 -99.0   -99   -99   -99 -99.0   -99 -99.0 Combi"},
        {"plot_harvest_method_runs_on",
         [](TempDb &t) {
             t.insert("PlotInfo", {"PAREA", "HARM"}, {12.2, "By hand"});
         },
         "   12.2   -99 -99.0   -99   -99   -99 -99.0   -99 -99.0 By hand"},
        {"plot_harvest_method_of_fifteen_characters",
         [](TempDb &t) { t.insert("PlotInfo", {"HARM"}, {"Combine harvest"}); },
         "  -99.0   -99 -99.0   -99   -99   -99 -99.0   -99 -99.0 Combine harvest"},
        {"treatment_with_title",
         [](TempDb &t) {
             // The three rotation and crop numbers without a value come out as 1, 0 and 0. The
             // 16-character title is padded to 25 columns, so the level numbers start at the same
             // place whatever its length.
             t.insert("Treatments", treatmentColumns,
                      {1, N, N, N, "Low N, irrigated", 1, 1, 0, 1, 1, 0, 2, 0, 0, 0, 0, 0, 1});
         },
         " 1 1 0 0 Low N, irrigated           1  1  0  1  1  0  2  0  0  0  0  0  1"},
        {"treatment_without_title",
         [](TempDb &t) {
             // A missing title is written as -99 with the same padding. Level 12 fills both digits
             // of its three-column place, which shows that the numbers are right-aligned.
             t.insert("Treatments", treatmentColumns,
                      {2, N, N, N, N, 1, 12, 0, 1, 1, 0, 2, 0, 0, 0, 0, 0, 1});
         },
         " 2 1 0 0 -99                        1 12  0  1  1  0  2  0  0  0  0  0  1"},
        {"cultivar",
         [](TempDb &t) {
             t.insert("Cultivars", {"LNCU", "CODE", "VARNO", "CNAME"},
                      {1, "MZ", "AB0001", "Local white"});
         },
         " 1 MZ AB0001 Local white"},
        {"field_first_line",
         [](TempDb &t) {
             // Slope and the drain numbers are real zeros and must be written as 0, not taken for
             // missing. The values from XCRD on are left unset because they belong to the second
             // line.
             t.insert("Fields", fieldColumns, {1,
                                               "ABCD0001",
                                               "ABCD",
                                               0,
                                               0,
                                               "DR000",
                                               0,
                                               0,
                                               "00000",
                                               "S",
                                               180,
                                               "ABCD010001",
                                               "North field",
                                               N,
                                               N,
                                               N,
                                               N,
                                               N,
                                               N,
                                               N,
                                               N,
                                               N});
         },
         " 1 ABCD0001 ABCD         0     0 DR000     0     0 00000 S      180  ABCD010001 North "
         "field"},
        {"field_first_line_all_missing", [](TempDb &t) { t.insert("Fields", {"LNFLD"}, {2}); },
         " 2 -99      -99        -99   -99   -99   -99   -99   -99 -99    -99         -99 -99"},
        // Blank codes are missing; a blank field identifier, name or history code stays blank.
        {"field_first_line_blank_texts",
         [](TempDb &t) {
             // WSTA, DFDRN, FLST and SLNO hold blanks and come out as -99, whereas FLDNAM leaves
             // its eight columns empty and FLNAME ends the line with nothing after its separating
             // blank.
             t.insert("Fields", {"LNFLD", "FLDNAM", "WSTA", "DFDRN", "FLST", "SLNO", "FLNAME"},
                      {3, "", "  ", "", " ", " ", ""});
         },
         " 3          -99        -99   -99   -99   -99   -99   -99 -99    -99         -99 "},
        {"field_second_line_blank_history",
         [](TempDb &t) {
             // The empty history code leaves five blank columns before the duration's -99. The
             // missing numbers carry the decimals of their columns: five for the coordinates, two
             // for the elevation, one for the others.
             t.insert("Fields", {"LNFLD", "FLHST"}, {3, ""});
         },
         " 3       -99.00000       -99.00000    -99.00             -99.0 -99.0 -99.0 -99.0      "
         "   -99"},
        {"field_second_line",
         [](TempDb &t) {
             // Numbers that are present keep their short form, so -97.41 is not filled up to five
             // decimals and elevation 10 gets none, unlike the missing ones in the same columns.
             t.insert("Fields", {"LNFLD", "XCRD", "YCRD", "ELEV", "AREA", "FLHST", "FHDUR"},
                      {1, -97.41, 35.23, 10, 1, "FH101", 5});
         },
         " 1          -97.41           35.23        10                 1 -99.0 -99.0 -99.0 FH101 "
         "    5"},
        {"soil_layer",
         [](TempDb &t) {
             t.insert("SoilAnalysis", {"LNSA"}, {1});
             // Fractions lose their leading zero, 0.75 giving ".75". The -99 between 6.5 and 12.5
             // is a column this row does not set, so a gap must not pull later values to the left.
             t.insert("SoilLayers", {"LNSA", "SABL", "SADM", "SAOC", "SANI", "SAPHW", "SAPX"},
                      {1, 15, 1.4, 0.75, 0.08, 6.5, 12.5});
         },
         " 1    15   1.4   .75   .08   6.5   -99  12.5   -99   -99"},
        {"initial_conditions_level",
         [](TempDb &t) {
             // Three columns between the set ones have no value here and show as -99 in their own
             // places, while 0.8 is written as ".8".
             t.insert("InitialConditions",
                      {"LNIC", "PRCROP", "IDAYIC", "WRESR", "EFINOC", "EFNFIX", "ICRES", "ICREN",
                       "ICRIP", "ICRID", "ICNAME"},
                      {1, "MZ", "82110", 100, 1, 1, 1000, 0.8, 100, 15, "Initial"});
         },
         " 1    MZ 82110   100   -99     1     1   -99  1000    .8   -99   100    15 Initial"},
        {"initial_conditions_layer",
         [](TempDb &t) {
             t.insert("InitialConditions", {"LNIC"}, {1});
             t.insert("ICLayers", {"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"},
                      {1, 5, 0.25, 0.5, 1.2});
         },
         " 1     5   .25    .5   1.2"},
        {"irrigation_level",
         [](TempDb &t) {
             t.insert("Irrigation",
                      {"LNIR", "EFFIRX", "DSOILX", "THETCX", "IEPTX", "IOFFX", "IAMEX", "AIRAMX",
                       "IRNAME"},
                      {3, 0.75, 30, 50, 100, "GS000", "IR001", 10, "Auto"});
         },
         " 3   .75    30    50   100 GS000 IR001    10 Auto"},
        {"fertilizer",
         [](TempDb &t) {
             t.insert("Fertilization", {"LNFER", "FDAY", "IFTYPE", "FERCOD", "DFERT", "ANFER"},
                      {1, "98032", "FE001", "AP001", 10, 30});
             // The level's name is stored in a table of its own and is joined to the event by
             // LNFER.
             t.insert("FerLevelNames", {"LNFER", "FERNAME"}, {1, "Urea"});
         },
         " 1 98032 FE001 AP001    10    30   -99   -99   -99   -99   -99 Urea"},
        {"chemical",
         [](TempDb &t) {
             t.insert("Chemicals", {"LNCHE", "CDATE", "CHCOD", "CHAMT", "CHMET", "CHDEP", "CHT"},
                      {1, "95060", "X0001", 2, "Y0002", 5, "Z01"});
             t.insert("ChemLevelNames", {"LNCHE", "CHNAME"}, {1, "Pre-emergence"});
         },
         " 1 95060 X0001     2 Y0002     5   Z01  Pre-emergence"},
        {"chemical_second_event_of_the_level_carries_the_name",
         [](TempDb &t) {
             // Two events share level 1. The line looked for is the one dated 95032, so this case
             // holds the level's name on the earlier of the two.
             for (const char *date : {"95032", "95060"})
                 t.insert("Chemicals",
                          {"LNCHE", "CDATE", "CHCOD", "CHAMT", "CHMET", "CHDEP", "CHT"},
                          {1, date, "X0001", 2, "Y0002", 5, "Z01"});
             t.insert("ChemLevelNames", {"LNCHE", "CHNAME"}, {1, "Pre-emergence"});
         },
         " 1 95032 X0001     2 Y0002     5   Z01  Pre-emergence"},
        {"tillage_without_names_row_ends_with_its_blank",
         [](TempDb &t) {
             // The depth is a whole number in this column, and 12.5 gives 12, not 13. With no
             // TillLevelNames row the name is empty, but the blank before it is still written.
             t.insert("Tillage", {"LNTIL", "TDATE", "TIMPL", "TDEP"}, {2, "95040", "Q001", 12.5});
         },
         " 2 95040  Q001    12 "},
        {"environment_code_missing_and_multiplier_masks",
         [](TempDb &t) {
             // The same multiplier 0.5 is ".5" for radiation but "0.50" for precipitation, and
             // 12.34 fills its place as "12.3" right after the M. A missing factor becomes A,
             // while an empty one stays blank, as in the pair written "    2".
             t.insert(
                 "EnvironMod", envColumns,
                 {4, "95100", N, 3, "M", 0.5, N, 3, "M", 12.34, "M", 0.5, "A", N, "", 2, "R", 2});
         },
         " 4 95100 A   3 M  .5 A   3 M12.3 M0.50 A   0     2 R   2 "},
        // A half pair keeps its half; the missing one takes its default (factor A, value 0).
        {"environment_half_pairs_keep_their_half",
         [](TempDb &t) {
             // The default value follows the column: a missing day length or precipitation value
             // reads "0.0", a missing maximum temperature or dew point value "0".
             t.insert("EnvironMod", envColumns,
                      {1, "26110", "M", N, N, 12, "S", N, N, 1.5, "R", N, N, 550, "M", N, N, 40});
         },
         " 1 26110 M 0.0 A  12 S   0 A 1.5 R 0.0 A 550 M   0 A  40 "},
        {"field_level_123_followed_directly_by_identifier",
         [](TempDb &t) {
             // Levels normally take two columns and a blank. A third digit uses up that blank, so
             // the identifier still begins in column 4.
             t.insert("Fields", {"LNFLD", "FLDNAM"}, {123, "ABCD0001"});
         },
         "123ABCD0001 -99        -99   -99   -99   -99   -99   -99 -99    -99         -99 -99"},
        {"irrigation_efficiency_one",
         [](TempDb &t) {
             t.insert("Irrigation", {"LNIR", "EFFIRX"}, {1, 1});
         },
         " 1     1   -99   -99   -99   -99   -99   -99 -99"},
        {"irrigation_application_amount_with_decimal",
         [](TempDb &t) {
             t.insert("Irrigation", {"LNIR"}, {1});
             // The amount keeps its decimal here, while the tillage depth 12.5 is written whole:
             // rounding is decided column by column.
             t.insert("IrrigApplications", {"LNIR", "IDLAPL", "IRRCOD", "AMT"},
                      {1, "96120", "IR001", 12.5});
         },
         " 1 96120 IR001  12.5"},
        {"chemical_zero_depth_written_as_0",
         [](TempDb &t) {
             // A depth of 0.3 rounds to 0 and must stay a zero, whereas the amount without a value
             // becomes -99. With no level name the line ends in two blanks.
             t.insert("Chemicals", {"LNCHE", "CDATE", "CHCOD", "CHAMT", "CHMET", "CHDEP", "CHT"},
                      {1, "95060", "X0001", N, "Y0002", 0.3, "Z01"});
         },
         " 1 95060 X0001   -99 Y0002     0   Z01  "},
        {"tillage",
         [](TempDb &t) {
             t.insert("Tillage", {"LNTIL", "TDATE", "TIMPL", "TDEP"}, {2, "95040", "Q001", 15});
             t.insert("TillLevelNames", {"LNTIL", "TNAME"}, {2, "Ploughing"});
         },
         " 2 95040  Q001    15 Ploughing"},
        {"environment_modification",
         [](TempDb &t) {
             // Pairs without any value fall back to A with zero. The precipitation multiplier
             // takes two decimals and so touches its factor, "M0.80", while the other multipliers
             // leave a blank, "M 1.5".
             t.insert("EnvironMod", envColumns,
                      {1, "95100", N, N, "M", 1.5, "A", 2, "S", 1.5, "M", 0.8, "R", 550, N, N, "M",
                       1.2});
             t.insert("EnvLevelNames", {"LNENV", "ENVNAME"}, {1, "Warmer"});
         },
         " 1 95100 A 0.0 M 1.5 A   2 S 1.5 M0.80 R 550 A   0 M 1.2 Warmer"},
        {"environment_modification_all_missing",
         [](TempDb &t) { t.insert("EnvironMod", {"LNENV"}, {2}); },
         " 2   -99 A 0.0 A 0.0 A   0 A   0 A 0.0 A   0 A   0 A   0 "},
        {"environment_masks_by_factor_code",
         [](TempDb &t) {
             // A lower-case m is written as stored and still gets a multiplier's decimal, 1.25
             // giving "1.3". With factor R, 550.5 is written whole as 550, and precipitation keeps
             // one decimal even with A, "5.0".
             t.insert(
                 "EnvironMod", envColumns,
                 {3, "96100", "A", 5, "m", 1.25, N, 3, N, N, "A", 5, "R", 550.5, "M", 0.5, "", 2});
         },
         " 3 96100 A   5 m 1.3 A   3 A   0 A 5.0 R 550 M  .5     2 "},
        {"harvest",
         [](TempDb &t) {
             // The growth stage is not set and takes GS000, its own missing text, instead of -99.
             // The zero by-product percentage stays 0, and the line ends in a blank because the
             // level has no name.
             t.insert("Harvest", {"LNHAR", "HDATE", "HCOM", "HSIZ", "HPC", "HBPC"},
                      {1, "95200", "P01", "A", 100, 0});
         },
         " 1 95200 GS000   P01     A   100     0 "},
        {"simulation_general_default_title",
         [](TempDb &t) {
             // With no title stored, the default one is used, cut to 25 characters: "Default
             // Simulation Contro".
             simLevel(t, 1);
             t.insert("AutoManagementIrrigation", {"LNSIM"}, {1});
         },
         " 1 GE              1     1     S   -99  2150 Default Simulation Contro"},
        {"simulation_level_123_title_in_column_4",
         [](TempDb &t) {
             // As with the fields, a three-digit level takes the blank after it, so the block code
             // OP starts in column 4.
             simLevel(t, 123);
             t.insert("AutoManagementIrrigation", {"LNSIM"}, {123});
         },
         "123OP              Y     Y     Y     N     N     N     N     N     W"},
        {"automatic_irrigation_efficiency_and_amount",
         [](TempDb &t) {
             simLevel(t, 1);
             // The efficiency is rounded to two decimals, 0.756 giving ".76", and the amount 0.5
             // is written as ".5".
             t.insert("AutoManagementIrrigation", {"LNSIM", "AIRAMT", "EFFIRR"}, {1, 0.5, 0.756});
         },
         " 1 IR             30    50   100 GS000 IR001    .5   .76"},
        {"automatic_numbers_below_one_without_leading_zero",
         [](TempDb &t) {
             simLevel(t, 1);
             // The leading zero is dropped behind a minus sign too: -0.25 becomes "-.25".
             t.insert("AutoManagementIrrigation", {"LNSIM", "DSOIL", "THETAC"}, {1, 0.5, -0.25});
         },
         " 1 IR             .5  -.25   100 GS000 IR001    10     1"},
        {"simulation_rows_joined_by_level",
         [](TempDb &t) {
             simLevel(t, 1);
             t.insert("SimulationControl", {"LNSIM"}, {3});
             // Level 3 must get its own options and not those of level 1, whose row stands first
             // in the table. Of its two rows the first one counts, so ISWWAT comes out as N.
             t.insert("SimulationControlOptions", {"LNSIM", "ISWWAT"}, {3, "N"});
             t.insert("SimulationControlOptions", {"LNSIM", "ISWWAT"}, {3, "Y"}); // repeated
         },
         " 3 OP              N     Y     Y     N     N     N     N     N     W"},
        {"field_texture_and_soil_identifier_padded",
         [](TempDb &t) {
             // The blank before AB1 is dropped, and the identifier is left-aligned in its ten
             // columns, so the field name after it stays in place.
             t.insert("Fields", {"LNFLD", "SLTX", "SLNO"}, {1, "SL", " AB1"});
         },
         " 1 -99      -99        -99   -99   -99   -99   -99   -99 SL     -99  AB1        -99"},
        {"irrigation_undated_application_skipped_alone",
         [](TempDb &t) {
             t.insert("Irrigation", {"LNIR"}, {1});
             // The application without a date comes first, so the dated one behind it shows that
             // skipping a row does not end the level's list.
             t.insert("IrrigApplications", {"LNIR", "IDLAPL", "AMT"}, {1, N, 5});
             t.insert("IrrigApplications", {"LNIR", "IDLAPL", "AMT"}, {1, "96120", 25});
         },
         " 1 96120   -99    25"},
        {"simulation_level_missing_from_a_table_takes_defaults",
         [](TempDb &t) {
             // The level has no row in the harvest table or in the other block tables, yet its HA
             // line is still written, filled with defaults.
             t.insert("SimulationControl", {"LNSIM", "TITCOM"}, {4, "Main"});
         },
         " 4 HA              0   -99   100     0"},
    };
    return c;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Without it, a failure would show the parameter as raw bytes instead of the case name.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class GoldenLine : public testing::TestWithParam<LineCase>
{
};

// Each case gets a database of its own, so rows from one cannot reach another. The rows must be in
// place before rendering, since the writer reads them from that database.
TEST_P(GoldenLine, IsWrittenExactly)
{
    const LineCase &c = GetParam();
    TempDb t;
    c.rows(t);
    exptables::WriteInputs in;
    const exptables::WriteResult r = exptables::renderExperimentFile(t.db(), c.path, in);
    // A refused file ends the test here with the writer's message, before its contents are
    // searched.
    ASSERT_TRUE(r.status.ok) << r.status.message.toStdString();
    const auto lines = linesOf(r.contents);
    // The line may stand anywhere in the file; its position and the lines around it are not part
    // of the check. On failure the whole file is printed, with quotes around the expected line to
    // make its outer blanks visible.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.expected)), lines.end())
        << "expected line:\n'" << c.expected << "'\nfile:\n"
        << r.contents.toStdString();
}

// The last argument names each test after its case; without it GoogleTest would number them, and
// adding a case in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(ExperimentFile, GoldenLine, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<LineCase> &i) { return i.param.name; });

} // namespace
