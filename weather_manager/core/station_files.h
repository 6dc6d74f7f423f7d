#pragma once
// Stations as a whole: the stations of the database folder, what one station has (tables, raw
// files, climate file), deleting one (its own files and tables only), and the search for
// station and weather files near given coordinates.
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/wm_state.h"

#include <QSqlDatabase>
#include <QStringList>
#include <vector>

namespace skyrel
{

struct StationEntry {
    QString code;     // the file name without extension
    QString location; // the site text after "@LATITUDE"; empty without one
    QString path;
};
// Every "*.prm" of DatabaseDir, by name.
platform::Status listStations(const ProgramState &state, std::vector<StationEntry> &stations);

struct StationInventory {
    QStringList tables;   // "Observed", "Corrected", "Generated" for those that exist
    QStringList rawFiles; // <code>.WDB, <code>_COR.WTD, <code>_GEN.WTD found in DatabaseDir
    QString cliFile;      // <code>.CLI of ClimateDir, file name only; empty when absent
};
StationInventory stationInventory(const QSqlDatabase &db, const ProgramState &state,
                                  const QString &code);

// Deletes <code>.PRM, the raw files and the tables <code>, <code>_COR, <code>_GEN. The climate
// file stays. The tables go in one transaction.
platform::Status deleteStation(const QSqlDatabase &db, const ProgramState &state,
                               const QString &code);

struct ProximateQuery {
    double latitude = 35.17;
    double longitude = -97.42;
    double accuracy = 5;
    bool useLatitude = true;
    bool useLongitude = true;
    bool stationFiles = true; // "Skyrel data files": *.prm of DatabaseDir
    bool kavel4Files = true;  // "KAVEL v4 files": *.wth of OldWeatherDir
    bool mirta10Files = true; // "MIRTA 1.0 data files": *.wth of WeatherDir
};
struct ProximateMatch {
    QString path; // upper case
    QString latitude;
    QString longitude;
};
// A coordinate that is not a number matches; otherwise the signed latitude difference and the
// longitude difference taken round the globe must be within the accuracy.
platform::Status findProximate(const ProximateQuery &query, const ProgramState &state,
                               std::vector<ProximateMatch> &matches,
                               platform::Feedback *feedback = nullptr);
bool coordinateMatches(const QString &text, double target, double accuracy, bool longitude);

} // namespace skyrel
