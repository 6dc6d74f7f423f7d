#pragma once
// The export of a station table into daily weather files, the export dialog's pages, and the
// check of imported values against the manager's limits.
#include "formats/weather/daily_weather_file.h"
#include "weather_manager/core/station.h"

namespace skyrel
{

// Values outside -99..MaxImportValue go to the host's input box ("Input value for ..."); the
// answer is clamped to the limits, an unreadable answer stores -99 after a warning.
void checkImportedValues(weather::DailyFileData &data, const ProgramState &state, Host &host);

// ---- Export ----------------------------------------------------------------------------------

struct ExportRequest {
    int first = 0; // serial days
    int last = 0;
    weather::WthLayout layout = weather::WthLayout::Kavel4;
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
std::string filePart(weather::WthLayout layout, bool yearly, int firstYear, int lastYear);
QString exportFileName(const ProgramState &state, TableKind kind, weather::WthLayout layout,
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
std::vector<BuiltFile> buildExportFiles(const std::vector<weather::DayRecord> &days,
                                        Station &station, TableKind kind,
                                        const ExportRequest &request, const ProgramState &state,
                                        ExportResult &result);

} // namespace skyrel

namespace skyrel
{

// One page of the export dialog as it opens.
struct ExportPage {
    QString caption; // "Observed Data", "Corrected Data", "Generated Data"
    TableKind kind = TableKind::Observed;
    bool enabled = false; // the page's table exists
    int first = 0, last = 0;
    bool yearly = true;
    weather::WthLayout layout = weather::WthLayout::Kavel4;
    bool flags = false;
    QString destination;
};
// The corrected page shows the observed table's dates, as the observed page does.
std::array<ExportPage, 3> exportPages(const Station &station, const ProgramState &state);

// A destination typed into a page: with a trailing separator; an existing folder becomes the
// setting; a missing one is created after "The directory <d> does not exist.  Create it?" (No
// changes nothing; a folder that cannot be made: "Cannot create <d>.").
platform::Status acceptDestination(const QString &typed, Host &host, QString &setting);

} // namespace skyrel
