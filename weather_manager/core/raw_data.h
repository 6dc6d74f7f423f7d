#pragma once
// Raw daily weather data on their way into a station (the grid and its loaders are in
// formats/weather/raw_grid.h): the load by extension, the scan and format pass, search and replace,
// the weather variable list WEATHER.VAR, the checks of the import command with the construction of
// a date column, and the intermediate weather file
// (".wdb") written from the grid.
#include "formats/weather/raw_grid.h"
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/wm_state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace skyrel
{

enum class LoadChoice { Loaded, NotLoaded };
// Loads files into the grid by the first file's extension (CSV, DBF, TXT/PRN; XLS through the
// host's converter; others after the question "This format is not recognized.  Attempt to load
// it as a text file?"), then puts the header row above the data and resets the headers.
platform::Status LoadData(const QStringList &files, weather::RawGrid &grid, Host &host,
                          platform::Feedback *feedback = nullptr);

// ---- Editing ---------------------------------------------------------------------------------

struct CellProblem {
    int row = 0;
    int column = 0;
    QString message;
};
// A cell is numeric as it stands or with every "/" removed; a month name counts in a DATE
// column of code 13.
bool isNumericCell(const QString &text, bool monthNames);
// Rewrites cells longer than six characters with fewer decimals; stops at the first
// non-numeric cell.
std::optional<CellProblem> scanAndFormat(weather::RawGrid &grid,
                                         platform::Feedback *feedback = nullptr);
QString formatLongCell(const QString &text);
// Replaces in every data cell; every cell is stored trimmed.
void searchAndReplace(weather::RawGrid &grid, const QString &search, const QString &replace,
                      bool ignoreCase, platform::Feedback *feedback = nullptr);
// The current cell names a variable: its column takes that header.
bool headerFromCell(weather::RawGrid &grid, int row, int column,
                    const struct WeatherVarFile &units);

// ---- WEATHER.VAR -----------------------------------------------------------------------------

struct WeatherUnit {
    QString name;
    QString description;
    QString multiplier; // as text
    QString offset;
};
struct WeatherVarFile {
    std::array<std::vector<WeatherUnit>, weather::GridVariableCount> units;
    // true when the variable's section ended at a following section line
    std::array<bool, weather::GridVariableCount> closed{};
};
// WEATHER.VAR of ProgramDir, else of the suite folder; empty when neither has it.
QString findWeatherVar(const QString &programDir, const QString &suiteFolder);
// "The file WEATHER.VAR could not be found!  Please add it to the directory <dir>." when absent.
platform::Status readWeatherVar(const QString &path, const QString &programDir,
                                WeatherVarFile &out);
// The same from the lines of a WEATHER.VAR already read.
void readWeatherVar(const std::vector<std::string> &lines, WeatherVarFile &out);

// ---- Import command --------------------------------------------------------------------------

struct DateColumns {
    int complete = -1, yy = -1, yyyy = -1, month = -1, dayOfYear = -1, day = -1;
};
DateColumns findDateColumns(const weather::RawGrid &grid);

struct ImportCheck {
    enum Kind {
        Problem,        // message (and cell); the command ends
        Ready,          // a complete date column: the "File Options" dialog opens
        ConstructQuery, // question: build a date column from parts
    } kind = Problem;
    QString message;
    int row = 0, column = 0;
    int dateColumn = -1;
};
// Month names to numbers, the numeric check, empty rows removed, then the date checks.
ImportCheck checkForImport(weather::RawGrid &grid, platform::Feedback *feedback = nullptr);
// After Yes to the construction question: a new date column at position 0. The message to show
// afterwards (empty for none); a failure names the row.
platform::Status constructDateColumn(weather::RawGrid &grid, QString &message);

// The serial day of a date cell by its code; nullopt when it is not a date.
std::optional<int> cellSerial(const QString &text, int code);

// ---- Intermediate weather file ---------------------------------------------------------------

// Lines 1 to 26: title "$WEATHER: " + code text + year, the fixed general part, the data header.
std::vector<std::string> wdbHeaderLines(const QString &codeText, int year,
                                        const weather::RawGrid &grid);
// One line per row with a date; values converted by the column's multiplier and offset.
platform::Status wdbDataLines(const weather::RawGrid &grid, std::vector<std::string> &lines);
platform::Status writeWdbFile(const QString &path, const QString &codeText,
                              const weather::RawGrid &grid);

// ---- Import limits ---------------------------------------------------------------------------

// Takes the minimum, maximum and delta of 13 rows; at the first cell that is not a number,
// "Error at position: N" and that cell, the limits unchanged.
std::optional<CellProblem> applyLimitsGrid(const std::vector<std::array<QString, 3>> &rows,
                                           ImportLimits &limits);

} // namespace skyrel
