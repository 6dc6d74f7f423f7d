#pragma once
// The daily weather file: layout 1 "KAVEL v4" (with or without flags) and layout 0 "MIRTA 1.0",
// their column tables (shared by the writer, the reader and the tests), the header-driven
// reading rule, and the export of a station table into files.
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/station.h"

#include <QStringList>
#include <string>
#include <vector>

namespace weather
{

enum class WthLayout { Mirta10 = 0, Kavel4 = 1 };

// The file columns, in order: SRAD, TMAX, TMIN, RAIN, DEWP, WIND, PAR, EVAP, RHUM.
inline constexpr int WthVariableCount = 9;
extern const std::array<Variable, WthVariableCount> WTHVariables;

// One value field of a layout-1 data line (columns 1-based).
struct DailyField {
    Variable variable;
    int start;
    int width;
    int flagColumn;          // 0 without flags
    const char *missingText; // what a missing value is written as
};
// The fields of a layout-1 data line after the five date columns.
const std::vector<DailyField> &kavel4Fields(bool flags);
// The first five table variables that layout 0 writes.
inline constexpr std::array<Variable, 5> Mirta10Variables = {RAIN, TMAX, TMIN, SRAD, SUNH};

std::string kavel4HeaderLine(); // "@DATE  SRAD  TMAX ..."
std::string mirta10HeaderLine();
std::string formatKavel4Line(const DayRecord &day, bool flags);
std::string formatMirta10Line(const DayRecord &day);

// Where a file's header puts each variable.
struct ColumnMap {
    int DateWidth = 5;
    std::array<int, VariableCount> Columns{};
    std::array<bool, VariableCount> Present{};
};
// The reading rule: DATE ends the date field; each table variable found in the header is read
// from the five columns ending under its last letter, its flag from the column after them.
ColumnMap LocateColumns(std::string_view header);

// A daily weather file read whole.
struct DailyFileData {
    ColumnMap map;
    std::vector<DayRecord> days;
    std::vector<int> lines; // the 1-based line of each day
};

// Reads the data below the header line (found by FindSection's rule). Missing file: "Import
// file <name> not found."; missing header: "The header line <h> could not be found in <path>."
// + line break + "This file will not be imported."; a date that is not yyddd/yyyyddd of a real
// day: the file and line. Two-digit years by the suite rule.
// The lines of a daily weather file and the index of its header line, with the messages above
// for a missing file or header; lineBreak stands before "This file will not be imported." as
// the window that shows the message wants it.
platform::Status readDailyLines(const QString &path, std::string_view header, QChar lineBreak,
                                std::vector<std::string> &lines, size_t &headerAt);
platform::Status dailyHeaderMissing(const QString &path, std::string_view header, QChar lineBreak);
platform::Status readDailyFile(const QString &path, std::string_view header, DailyFileData &out,
                               platform::Feedback *feedback = nullptr);

// Values outside -99..MaxImportValue go to the host's input box ("Input value for ..."); the
// answer is clamped to the limits, an unreadable answer stores -99 after a warning.
void checkImportedValues(DailyFileData &data, const ProgramState &state, Host &host);

// ---- Export ----------------------------------------------------------------------------------

struct ExportRequest {
    int first = 0; // serial days
    int last = 0;
    WthLayout layout = WthLayout::Kavel4;
    bool yearly = true;
    bool flags = false;
};

struct ExportResult {
    QStringList files;
    std::vector<std::pair<int, int>> gaps; // first and last missing day of each gap
    int missingRain = 0;                   // days written with rain -99
    int daysWritten = 0;
    // The one message that lists every gap (empty when there is none).
    QString gapMessage() const;
};

// The file part: layout 1 "yy01" for yearly files, "yy" + years counted to the last exported
// year for a single file; layout 0 the four-digit year.
std::string filePart(WthLayout layout, bool yearly, int firstYear, int lastYear);
QString exportFileName(const ProgramState &state, TableKind kind, WthLayout layout,
                       const std::string &part, const QString &stationCode);

// Writes the table's days first..last into daily weather files of the kind's folder. Every
// file is built first; on cancel nothing is written. An existing file is copied to ".BAK"
// unless a backup exists, then replaced atomically.
platform::Status ExportFiles(const QSqlDatabase &db, Station &station, TableKind kind,
                             const ExportRequest &request, const ProgramState &state, AppLog *log,
                             platform::Feedback *feedback, ExportResult &result);

// Lines of the daily files for a series of days (no file written); used by ExportFiles and
// by the benchmarks.
struct BuiltFile {
    QString path;
    std::vector<std::string> lines;
};
std::vector<BuiltFile> buildExportFiles(const std::vector<DayRecord> &days, Station &station,
                                        TableKind kind, const ExportRequest &request,
                                        const ProgramState &state, ExportResult &result);

} // namespace weather

namespace weather
{

// One page of the export dialog as it opens.
struct ExportPage {
    QString caption; // "Observed Data", "Corrected Data", "Generated Data"
    TableKind kind = TableKind::Observed;
    bool enabled = false; // the page's table exists
    int first = 0, last = 0;
    bool yearly = true;
    WthLayout layout = WthLayout::Kavel4;
    bool flags = false;
    QString destination;
};
// The corrected page shows the observed table's dates, as the observed page does.
std::array<ExportPage, 3> exportPages(const Station &station, const ProgramState &state);

// A destination typed into a page: with a trailing separator; an existing folder becomes the
// setting; a missing one is created after "The directory <d> does not exist.  Create it?" (No
// changes nothing; a folder that cannot be made: "Cannot create <d>.").
platform::Status acceptDestination(const QString &typed, Host &host, QString &setting);

} // namespace weather
