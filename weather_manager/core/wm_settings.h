#pragma once
// The weather manager's settings: folders, options, environment values, the meteorological
// constants, the import limits and the recent stations, kept in the suite key under sections
// "Skyrel/<section>". Folders are stored as native paths, never cut or upper-cased.
#include "weather_manager/core/wm_state.h"

#include <QStringList>

namespace platform
{
class SettingsStore;
}

namespace skyrel
{

struct ManagerSettings {
    ProgramState state;
    int Language = 0;
    int ProgramStarts = 0;
    bool PlaySounds = true;
    bool OpenLastStation = false;
    bool LoadFromSuiteProfile = true;
    QString SkinFileName;
    bool RandomSkin = false;
    int GoogleEarthRange = 20000;
    bool VistaOption = true;
    QString DatabaseManagerPath;
    QString ContactEMail;
    QStringList RecentStations; // station parameter files, newest first, at most 12
    QStringList RecentRawFiles; // the raw-data window's recent files

    // Adds a station parameter file at the top of the recent list.
    void addRecentStation(const QString &prmFile);
};

inline constexpr int MaxRecentStations = 12;

// Reads every value with its default (the defaults of `suiteFolder`, see ProgramState::forSuite)
// and counts one more program start.
ManagerSettings readManagerSettings(platform::SettingsStore &store, const QString &suiteFolder,
                                    const QString &programDir);
void writeManagerSettings(platform::SettingsStore &store, const ManagerSettings &settings);

// The settings section of a part of Skyrel's settings ("Directories" -> "Skyrel/Directories").
QString managerSection(const QString &section);
// The stored key of a meteorological constant: its name padded with blanks to 11 characters.
QString metConstantKey(int index);
inline constexpr int MetConstantCount = 6;
double &metConstant(MetConstants &met, int index);

} // namespace skyrel
