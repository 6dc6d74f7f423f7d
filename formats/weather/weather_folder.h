#pragma once
// Daily weather files as a folder holds them: the two layouts' title and data header, the
// description after a file's title, the scan that groups a folder's files by station, and the
// station header of the older layout.
#include "platform/feedback.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <array>
#include <string>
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

// The site and location a daily weather file of the older layout names in its header.
struct StationHeader {
    QString SiteName;
    double Latitude = 0, Longitude = 0, Elevation = 300;
    double TAV = -99, AMP = -99, REFHT = -99, WNDHT = -99;
};
// The fields of the station line under "@ INSI", 1-based first and last columns. The manager
// writes the first seven; CO2 follows where a model's file gives it.
struct StationField {
    const char *name;
    int first, last;
};
enum StationColumn {
    StationLat,
    StationLong,
    StationElev,
    StationTav,
    StationAmp,
    StationRefht,
    StationWndht,
    StationCo2,
    StationColumnCount
};
inline constexpr std::array<StationField, StationColumnCount> StationLineFields = {{
    {"LAT", 8, 15},
    {"LONG", 17, 24},
    {"ELEV", 26, 30},
    {"TAV", 32, 36},
    {"AMP", 38, 42},
    {"REFHT", 44, 48},
    {"WNDHT", 50, 54},
    {"CO2", 56, 60},
}};
// The site from the "*WEATHER" title (after its ":") and the location from the line under
// "@ INSI", by the field routines (a field that does not read is stored as -99). Without a
// title or a location line, those values stay as header had them.
void readStationHeader(const std::vector<std::string> &lines, StationHeader &header);

} // namespace weather
