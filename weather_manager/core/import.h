#pragma once
// Bringing daily weather files into stations: the folder scan that groups files by station,
// the duplicate-date check, the import of a station's files and the merge of one file into the
// current station. The database work of one import or merge is one transaction: it completes,
// or the tables stay as they were.
#include "formats/weather/weather_folder.h"
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/station.h"

#include <QStringList>
#include <vector>

namespace skyrel
{

// The file exists, holds the data header and no date twice below it. A duplicate is reported
// as "Date problem on day <line>. A duplicate date entry exists." + CR + "Line <n> and line <e>
// are the same. Please correct." (lines numbered as in the file).
platform::Status CheckDailyFile(const QString &path, std::string_view header);

// The station header of a file of the kind: site and location ("*WEATHER" and "@ INSI"), or
// the general part ("@LATITUDE", "@WYR").
platform::Status readStationHeader(const QString &path, weather::ImportFileKind kind,
                                   Station &station);

struct ImportOutcome {
    int daysRead = 0;
    int daysInTable = 0;
};

// Imports the files of one station into its observed table (asking before a table with rows is
// replaced), then rewrites the .PRM and .CLI headers. The station is filled from the first
// file's header.
platform::Status importStation(const QSqlDatabase &db, ProgramState &state, Host &host,
                               Station &station, const QStringList &files,
                               weather::ImportFileKind kind, platform::Feedback *feedback,
                               ImportOutcome &outcome);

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

} // namespace skyrel
