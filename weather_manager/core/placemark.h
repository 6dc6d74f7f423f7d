#pragma once
// The placemark file "SKZ.KML" that shows a station in a globe viewer.
#include "platform/status.h"

#include <QString>
#include <string>
#include <vector>

namespace skyrel
{

// The file's lines. The site name is escaped for XML and the coordinates are written with a
// point, whatever the user's number format, so that the file always parses.
std::vector<std::string> placemarkLines(const QString &site, double latitude, double longitude,
                                        int range);
// Writes <folder>/SKZ.KML atomically.
platform::Status writePlacemarkFile(const QString &folder, const QString &site, double latitude,
                                    double longitude, int range, QString &path);

} // namespace skyrel
