#pragma once
// The main window's station commands: a new station (blank, or with its location asked before
// an import), the imports of daily weather files and of an older climate station, the merges of
// one weather file and of the raw-data window's intermediate file, and the empty records of
// missing days. Files are chosen through the window's desktop service, so a test that hands
// the window a toolcommon::DesktopRecorder answers for the user.
#include "weather_manager/core/import.h"

#include <QString>

namespace skyrel
{

class MainWindow;

class StationCommands
{
public:
    explicit StationCommands(MainWindow &window) : m_window(window) {}

    // The station file's name chosen, then a blank station of that code.
    void newBlankStation();
    void createBlankStation(const QString &code);
    // As a blank station, with the location asked in "Station Parameters"; false when no
    // station was made.
    bool createStationAndImport(const QString &code); // CreateANewStationAndImport

    void importWeatherFiles(weather::ImportFileKind kind);
    void importStationFiles(const weather::WeatherStation &chosen, const QString &code,
                            const QString &folder, weather::ImportFileKind kind);
    // A whole older climate station: its climate file and its archive of daily data.
    void importOldStation();
    void mergeWeatherFile();
    // The raw-data window's intermediate file into the current station.
    void mergeRawWeatherData(const QString &path); // MergeRawMIRTAWeatherData
    // Empty records for the days missing in the observed table.
    void fillBlankRecords(); // FillBlankRecords
    // An empty record before the day the scan window chose, in the scanned table.
    void insertBlankRecord(TableKind kind, int date);

private:
    bool createStation(const QString &code, bool askLocation);
    // The station the window works on, replaced by a new one of code.
    void takeStation(const QString &code);
    // The code the user gives the imported station, checked; empty when refused or cancelled.
    QString askImportCode(const QString &proposed);

    MainWindow &m_window;
};

} // namespace skyrel
