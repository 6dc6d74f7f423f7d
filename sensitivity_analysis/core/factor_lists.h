#pragma once
// The lists the soil and weather factor pages offer: every profile of the soil folder's soil
// files, and every daily weather file of the weather folder with its station and location.
#include "platform/feedback.h"
#include "platform/notice.h"

#include <QString>
#include <vector>

namespace castiv
{

struct SoilEntry {
    QString profile;     // "Profile"
    QString description; // "Description"
    QString fileName;    // "File Name"
};
// Files "*.sol" (any case), in name order; a file that cannot be read is reported and passed.
std::vector<SoilEntry> soilProfiles(const QString &soilFolder, platform::Notices &problems);

struct WeatherEntry {
    QString station;  // "Station": the file name's first four characters, upper-cased
    QString location; // "Location": the text after the first ":" of the "*WEATHER" line
    QString fileName; // "Filename"
};
// Files "*.wth" (any case), in name order; a file without a "*WEATHER" line is not listed.
std::vector<WeatherEntry> weatherFiles(const QString &weatherFolder, platform::Notices &problems,
                                       platform::Feedback *feedback = nullptr);

} // namespace castiv
