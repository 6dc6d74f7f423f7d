#pragma once
// Where a weather station lies: its code, latitude and longitude read from the station line of a
// daily weather (.WTH), climate (.CLI) or generated weather (.WTG) file, and the one-placemark
// KML file that a map viewer opens.
#include "platform/status.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace shell
{

inline constexpr const char *KmlFileName = "KAVEL.KML";

struct Station {
    QString name;
    double latitude = 0;
    double longitude = 0;
};

// Whether a file name has one of the extensions a station can be read from.
bool isMappableFile(const QString &fileName);

// The station of a file's lines: the first non-blank line after each "@" header line holding
// "INSI" (the file's first line is never taken as a header); a later section replaces an
// earlier one. file names the file in failures, which give the line concerned.
platform::Status readStation(const std::vector<std::string> &lines, const QString &file,
                             Station &station);

// Shortest decimal text of a coordinate, at most 15 significant digits ("35.22", "-97.41", "0").
QString kmlNumber(double value);
// The placemark file's bytes (UTF-8, CRLF lines, the name XML-escaped).
QByteArray kmlPlacemark(const Station &station);
// Writes the placemark file atomically.
platform::Status writeKmlFile(const QString &path, const Station &station);

} // namespace shell
