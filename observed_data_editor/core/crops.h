#pragma once
// The crops a header can name: the "*CROP AND WEED" section of the suite's Detail.cde, kept
// only for crops the suite offers (settings section named after the crop, State 0), and the
// crop's data folder from the suite profile file.
#include "platform/settings_store.h"
#include "platform/status.h"

#include <QString>
#include <vector>

namespace fentro::crops
{

inline constexpr int MaxCrops = 59;

struct Crop {
    QString code; // two letters, upper-case
    QString name; // trimmed
    QString folderCode() const { return code + QLatin1Char('D'); }
};

// The offered crops in file order, at most 59. A missing Detail.cde fails with "There was an
// error accessing <path>." and leaves the list empty.
platform::Status loadCropList(const QString &suiteFolder, const platform::SettingsStore &store,
                              std::vector<Crop> &crops);
// The position of a crop code in the list; -1 when it is not there.
int indexOfCode(const std::vector<Crop> &crops, const QString &code);

// The crop's data folder, native: the last profile line with the crop's folder code. Empty when
// the profile has none; a missing profile fails with "Cannot find file <path>.".
platform::Status cropFolder(const QString &profilePath, const QString &cropCode,
                            const QString &driveRoot, QString &folder);

} // namespace fentro::crops
