#pragma once
// Bringing daily weather files into stations: the folder scan that groups files by station,
// the duplicate-date check, the import of a station's files and the merge of one file into the
// current station. The database work of one import or merge is one transaction: it completes,
// or the tables stay as they were.
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/station.h"

#include <QStringList>
#include <vector>

namespace weather
{

// Older layout (title "*WEATHER", data under "@DATE") and newer layout (title "$WEATHER",
// station header "@LATITUDE"/"@WYR", data under "@  DATE").
enum class ImportFileKind { Kavel4 = 0, Mirta10 = 1 };
const char *titleMarker(ImportFileKind kind);
const char *dataHeader(ImportFileKind kind);

struct WeatherStation {
    QString key;       // first four letters of its files' names, upper-cased
    QString text;      // "ABCD (Lindon Valley)"
    QStringList files; // every file of the key, in the listing's order
};

// The text after the first ":" of the first line that contains the marker (any case); found
// is false when no line does. The file is read only up to that line.
platform::Status weatherDescription(const QString &path, const char *marker, QString &description,
                                    bool &found);

// Builds the stations from the files of folder (names in the listing's order). A file without
// a marker line adds no station of its own, but is listed under a station of its key made from
// another file. Feedback: progress advances by one per station after the first (modulo 100)
// and message() carries the station's key; the scan stops when cancelled. A file that cannot
// be read stops the scan with a failure naming it; the stations made so far are kept.
platform::Status LoadWthFiles(const QString &folder, const QStringList &fileNames,
                              const char *marker, std::vector<WeatherStation> &stations,
                              platform::Feedback *feedback = nullptr);
// The scan of a folder for a mask ("*.wth"); "No KAVELv4 weather files were found." when empty.
platform::Status scanWeatherFolder(const QString &folder, const QString &mask, ImportFileKind kind,
                                   std::vector<WeatherStation> &stations,
                                   platform::Feedback *feedback = nullptr);

// The file exists, holds the data header and no date twice below it. A duplicate is reported
// as "Date problem on day <line>. A duplicate date entry exists." + CR + "Line <n> and line <e>
// are the same. Please correct." (lines counted from the one below the header).
platform::Status CheckDailyFile(const QString &path, std::string_view header);

// The station header of a file of the kind: site and location ("*WEATHER" and "@ INSI"), or
// the general part ("@LATITUDE", "@WYR").
platform::Status readStationHeader(const QString &path, ImportFileKind kind, Station &station);

struct ImportOutcome {
    int daysRead = 0;
    int daysInTable = 0;
};

// Imports the files of one station into its observed table (asking before a table with rows is
// replaced), then rewrites the .PRM and .CLI headers. The station is filled from the first
// file's header.
platform::Status importStation(const QSqlDatabase &db, ProgramState &state, Host &host,
                               Station &station, const QStringList &files, ImportFileKind kind,
                               platform::Feedback *feedback, ImportOutcome &outcome);

// Merges one file into the station's observed table: its days replace days of the same date,
// the other days stay. The station's headers are rewritten.
platform::Status MergeWeatherFile(const QSqlDatabase &db, ProgramState &state, Host &host,
                                  Station &station, const QString &path,
                                  platform::Feedback *feedback = nullptr);
// The same for an intermediate weather file (".wdb", data under "@  DATE").
platform::Status MergeRawWeatherFile(const QSqlDatabase &db, ProgramState &state, Host &host,
                                     Station &station, const QString &path,
                                     platform::Feedback *feedback = nullptr);

// Rewrites the station's .PRM and .CLI headers, keeping their other sections and the annual
// values of the old climate header.
platform::Status rewriteStationHeaders(Station &station, const ProgramState &state);

} // namespace weather
