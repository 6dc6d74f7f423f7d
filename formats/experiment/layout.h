#pragma once
// The layout of the experiment file, as data: every section's title line, every header line and
// every data line's fields with their columns. The writer lays lines out from it, the reader
// takes fields apart with it and the tests check both against it, so they cannot drift apart.
//
// Columns are 1-based byte positions. A field covers columns start .. start + width - 1.
// - Right-aligned fields hold their value in the last `window` columns; the columns before the
//   window are separator blanks. A reader may take the whole field and trim it.
// - Left-aligned fields hold their value from `start`, in at most `window` columns, followed by
//   blanks up to the field's end.
// - The last field of a line may run on: a value longer than its window, up to `runOn`
//   characters, starts in the window's first column and ends the line (nothing follows that it
//   could push aside). A value that fits the window stays right-aligned.
// - A line's last field may be a name field (width 0): it starts at `start` and runs to the end
//   of the line, of any length.
// Any other value longer than its window does not fit: the writer first drops decimals and, when
// that is not enough, refuses to write the file (it never shifts the rest of the line).
//
// Level column (columns 1-3 of every data line): one character as " 7 ", two as "12 ", three
// as "123". It is a left-aligned field of width 3 whose value is centred for one character.
#include <QString>
#include <span>
#include <string>
#include <string_view>

namespace expfile
{

enum class Align { Left, Right, Level };

// What a field carries and how its text is formed from the stored value. The writer applies
// the form; a reader can use it to know what kind of value to expect.
enum class Form {
    Level,    // level number, in the level column
    Text,     // code, date or name as stored (trimmed unless the section says otherwise)
    Number,   // number text: shortest form (".75", "-99")
    Decimals, // rounded to `decimals` places (mask, halves away from zero), then number text
    Whole,    // rounded to a whole number, halves to the even neighbour, then number text
    Fixed,    // rounded to `decimals` places and written with exactly that many ("0.80")
};

struct Field {
    const char *name;   // header word (or the table column for fields without one)
    const char *column; // source column of the temporary database ("" when computed)
    int start;          // first column, 1-based
    int width;          // columns taken; 0 for a name field running to the end of the line
    int window;         // most characters a value may take
    Align align;
    Form form;
    int decimals = 0;            // for Form::Decimals and Form::Fixed
    const char *missing = "-99"; // text written for a missing value
    int runOn = 0; // last field of its line only: most characters a longer value may take
};

struct LineLayout {
    const char *id;     // stable name used by code and tests ("plot", "field1", "simGeneral", ...)
    const char *header; // the header line above the data lines, written exactly ("" when none)
    std::span<const Field> fields;
    // Index of the field, by header word or source column; -1 when the line has none.
    int indexOf(const char *nameOrColumn) const;
    const Field &field(const char *nameOrColumn) const; // aborts on an unknown name: a coding error
};

// Section title lines, in the order of the file.
namespace title
{
inline constexpr const char *ExpDetails = "*EXP.DETAILS:";
inline constexpr const char *General = "*GENERAL";
inline constexpr const char *Treatments =
    "*TREATMENTS                        -------------FACTOR LEVELS------------";
inline constexpr const char *Cultivars = "*CULTIVARS";
inline constexpr const char *Fields = "*FIELDS";
inline constexpr const char *SoilAnalysis = "*SOIL ANALYSIS";
inline constexpr const char *InitialConditions = "*INITIAL CONDITIONS";
inline constexpr const char *Planting = "*PLANTING DETAILS";
inline constexpr const char *Irrigation = "*IRRIGATION AND WATER MANAGEMENT";
inline constexpr const char *Fertilizers = "*FERTILIZERS (INORGANIC)";
inline constexpr const char *Residues = "*RESIDUES AND ORGANIC FERTILIZER";
inline constexpr const char *Chemicals = "*CHEMICAL APPLICATIONS";
inline constexpr const char *Tillage = "*TILLAGE AND ROTATIONS";
inline constexpr const char *Environment = "*ENVIRONMENT MODIFICATIONS";
inline constexpr const char *Harvest = "*HARVEST DETAILS";
inline constexpr const char *SimulationControls = "*SIMULATION CONTROLS";
} // namespace title

// Header lines of the general section's text blocks, and the line that opens the automatic
// management blocks of a simulation-control level.
namespace header
{
inline constexpr const char *People = "@PEOPLE";
inline constexpr const char *Address = "@ADDRESS";
inline constexpr const char *Site = "@SITE";
inline constexpr const char *Notes = "@NOTES";
inline constexpr const char *AutomaticManagement = "@  AUTOMATIC MANAGEMENT";
} // namespace header

// The end-of-file line: the single character 26.
inline constexpr char EndOfFileMark = '\x1a';

// The fifteen sections that keep comment lines, in file order.
enum class CommentSection {
    General,
    Treatments,
    Cultivars,
    Fields,
    SoilAnalysis,
    InitialConditions,
    Planting,
    Irrigation,
    Fertilizers,
    Residues,
    Chemicals,
    Tillage,
    Environment,
    Harvest,
    SimulationControls,
    Count
};

// Data lines, in file order.
const LineLayout &plotLine();              // *GENERAL, under "@ PAREA ..."
const LineLayout &treatmentLine();         // *TREATMENTS
const LineLayout &cultivarLine();          // *CULTIVARS
const LineLayout &fieldLine1();            // *FIELDS, first lines of all levels
const LineLayout &fieldLine2();            // *FIELDS, second lines of all levels
const LineLayout &soilAnalysisLine();      // *SOIL ANALYSIS, one per level
const LineLayout &soilLayerLine();         // *SOIL ANALYSIS, one per layer of a level
const LineLayout &initialConditionsLine(); // *INITIAL CONDITIONS, one per level
const LineLayout &initialLayerLine();      // *INITIAL CONDITIONS, one per layer of a level
const LineLayout &plantingLine();          // *PLANTING DETAILS
const LineLayout &irrigationLevelLine();   // *IRRIGATION AND WATER MANAGEMENT, one per level
const LineLayout &irrigationApplicationLine(bool withIirv); // applications of a level
const LineLayout &fertilizerLine();                         // *FERTILIZERS (INORGANIC)
const LineLayout &residueLine();                            // *RESIDUES AND ORGANIC FERTILIZER
const LineLayout &chemicalLine();                           // *CHEMICAL APPLICATIONS
const LineLayout &tillageLine();                            // *TILLAGE AND ROTATIONS
const LineLayout &environmentLine();                        // *ENVIRONMENT MODIFICATIONS
const LineLayout &harvestLine();                            // *HARVEST DETAILS
// *SIMULATION CONTROLS: five blocks, then the five automatic-management blocks, per level.
const LineLayout &simGeneralLine();
const LineLayout &simOptionsLine();
const LineLayout &simMethodsLine();
const LineLayout &simManagementLine();
const LineLayout &simOutputsLine();
const LineLayout &autoPlantingLine();
const LineLayout &autoIrrigationLine();
const LineLayout &autoNitrogenLine();
const LineLayout &autoResiduesLine();
const LineLayout &autoHarvestLine();

// The level column every data line begins with (its header word differs by section).
const Field &levelField();

// Every data line above, for tests and for tools that list the format.
std::span<const LineLayout *const> allLines();

// Puts values (one per field, in field order) into their columns. Fails, naming the field and
// value, when a value is longer than its window. Values of a right-aligned or left-aligned
// field are trimmed of blanks first unless keepBlanks is set for that field by the caller
// (values are passed as they must stand when a field keeps blanks).
struct LineResult {
    bool ok = true;
    std::string line;
    QString error; // "<field>: value '<v>' does not fit its <n> columns"
};
LineResult layOut(const LineLayout &layout, std::span<const QString> values);
// The bytes a text is written as (platform::toCp1252), into `bytes` or a new string.
void assignFileBytes(std::string &bytes, const QString &text);
std::string fileBytes(const QString &text);

// The bytes of a field in a line: its columns (what of them the line holds), or the rest of the
// line for a name field.
std::string_view fieldColumns(std::string_view line, const Field &field);

// Text of a field in a line as it was read: the field's columns (what of them the line holds),
// with surrounding blanks removed. A name field gives the rest of the line, a field that may run
// on its columns and the `runOn` columns from its window's first column.
QString fieldText(const std::string &line, const Field &field);

} // namespace expfile
