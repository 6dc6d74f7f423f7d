/*
 * Builds the KML text for one station and writes it under a fixed name, so a second station
 * written to the same folder replaces the first.
 */
#include "weather_manager/core/placemark.h"

#include "platform/text_io.h"

#include <QDir>

namespace skyrel
{

namespace
{
// Up to ten significant digits without trailing zeros: -84.3725 stays "-84.3725". QString::number
// ignores the user's locale.
std::string number(double v)
{
    return QString::number(v, 'g', 10).toStdString();
}
} // namespace

std::vector<std::string> placemarkLines(const QString &site, double latitude, double longitude,
                                        int range)
{
    // KML puts longitude before latitude in the coordinates element; swapping them would move the
    // station.
    const std::string lon = number(longitude), lat = number(latitude);
    return {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
            "<kml xmlns=\"http://earth.google.com/kml/2.0\">",
            "<Placemark>",
            "<name>" + site.toHtmlEscaped().toStdString() + "</name>",
            "<open>1</open>",
            "<View>",
            "  <longitude>" + lon + "</longitude>",
            "  <latitude>" + lat + "</latitude>",
            "  <range>" + std::to_string(range) + "</range>",
            "  <tilt>0</tilt>",
            "  <heading>0</heading>",
            "</View>",
            "<styleUrl>root://styleMaps#default+nicon=0x304+hicon=0x314</styleUrl>",
            "<Point>",
            "  <coordinates>" + lon + "," + lat + ",0</coordinates>",
            "</Point>",
            "</Placemark>",
            "</kml>"};
}

platform::Status writePlacemarkFile(const QString &folder, const QString &site, double latitude,
                                    double longitude, int range, QString &path)
{
    // Set before the write, so the caller has the name for a message even when the write fails.
    path = QDir(folder).filePath(QStringLiteral("SKZ.KML"));
    return platform::writeTextLines(path, placemarkLines(site, latitude, longitude, range));
}

} // namespace skyrel
