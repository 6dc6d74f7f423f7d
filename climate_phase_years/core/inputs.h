#pragma once
// The run's input files: the automatic file and the year lists (blank-separated tokens below a
// header), and the daily weather files of the reference and the history, read through the
// weather core's daily-file reader.
#include "climate_phase_years/core/reporter.h"
#include "climate_phase_years/core/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olbrek
{

// ---- Tokens ---------------------------------------------------------------------------------

// Characters 8, 9, 10, 11 and 13 become blanks; the line is trimmed.
std::string cleanedLine(std::string_view line);
// The blank-separated tokens of a cleaned line, from the left.
std::vector<std::string> splitTokens(std::string_view line);
// A token that converts completely as a decimal number ("." always): optional sign, digits,
// optional fraction and exponent.
bool isNumberToken(std::string_view token);
// Index of the first line whose first token is a number (the lines before it are the header);
// lines.size() when there is none.
size_t firstDataLine(const std::vector<std::string> &lines);

// ---- Automatic file and year lists ----------------------------------------------------------

// Reads the records of three lines each; stored Windows folders are mapped onto driveRoot.
// A file that cannot be read: ERR_ReadFromFile naming it.
std::optional<Fault> ReadAutomaticFile(const QString &path, const QString &driveRoot,
                                       AutomaticFile &file);
// The same on the lines of a file already read.
void ReadAutomaticLines(const std::vector<std::string> &lines, const QString &driveRoot,
                        AutomaticFile &file);

// One year per line, sorted ascending. Blank lines are skipped; a line that is not a whole
// number is reported (ERR_StringToIntConvert, file and line) and skipped.
std::optional<Fault> ReadYearList(const QString &path, YearList &list, Reporter &reporter);
// The same on the lines of a file already read; path names it.
void ReadYearListLines(const QString &path, const std::vector<std::string> &lines, YearList &list,
                       Reporter &reporter);
// The neutral, cold and warm lists in this order; the first file that cannot be read stops.
std::optional<Fault> ReadYearLists(const ProgramParameters &parameters, BulkData &bulk,
                                   Reporter &reporter);

// ---- History file names ---------------------------------------------------------------------

struct HistoryFileName {
    QString folder;    // with a trailing separator
    QString fileName;  // with its extension
    QString baseName;  // without it
    QString extension; // with its dot
    QString pattern;   // first four characters + "*" + extension
    std::optional<int> year;
};
// The year is the name's characters 5 and 6, completed by the suite's two-digit year rule;
// none when they are not two digits.
HistoryFileName SplitHistoryFileName(const QString &path);

// ---- Daily weather files --------------------------------------------------------------------

// Either layout, by the header's column names. A blank or absent field reads 0; a field that is
// not a number gives ERR_StringToDoubleConvert, a bad date ERR_StringToIntConvert, a missing
// file ERR_ReadFromFile, each naming the file and line.
std::optional<Fault> readDailyWeather(const QString &path, DailyFile &out);
// The same on the lines of a file already read; path names it.
std::optional<Fault> readDailyWeatherLines(const QString &path,
                                           const std::vector<std::string> &lines, DailyFile &out);
// The same, from the cache when the file has not changed since it was read.
std::optional<Fault> readDailyWeather(const QString &path, DailyFileCache &cache, DailyFile &out);
// The calendar span of the lines read.
Span spanOf(const DailyFile &file);

// Fills the record's Reference from its reference file.
std::optional<Fault> ReadReferenceFile(BulkData &bulk);
// Every file of the history file's folder that matches its pattern, sorted by year (each name
// is logged as its place is settled).
std::optional<Fault> ReadSeparateHistory(BulkData &bulk, Reporter &reporter);
// One file of many years: an entry per run of lines of one year.
std::optional<Fault> ReadIntegratedHistory(BulkData &bulk, Reporter &reporter);

} // namespace olbrek
