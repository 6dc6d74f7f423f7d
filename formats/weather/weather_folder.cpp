/*
 * Turns a folder of weather files into a list of stations, and reads the site and location lines
 * of one file's header. scanWeatherFolder lists the names, and LoadWthFiles groups them by their
 * first four letters, asking weatherDescription about the files of a group until one has a title.
 * readStationHeader stands apart: it works on lines already in memory.
 */
#include "formats/weather/weather_folder.h"

#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"
#include "platform/cp1252.h"
#include "platform/each_line.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <iterator>

namespace weather
{

using platform::Status;

const char *titleMarker(ImportFileKind kind)
{
    return kind == ImportFileKind::Kavel4 ? "*WEATHER" : "$WEATHER";
}

const char *dataHeader(ImportFileKind kind)
{
    return kind == ImportFileKind::Kavel4 ? "@DATE" : "@  DATE";
}

Status weatherDescription(const QString &path, const char *marker, QString &description,
                          bool &found)
{
    found = false;
    description.clear();
    const QByteArray wanted(marker);
    // The marker may stand anywhere in the line, and must be in upper case to match. A title
    // without a colon sets found and leaves the description empty, which a caller has to tell from
    // no title at all.
    auto visit = [&](const QByteArray &line) {
        if (!line.toUpper().contains(wanted))
            return true;
        found = true;
        const qsizetype colon = line.indexOf(':');
        if (colon >= 0)
            description = platform::fromCp1252(line.mid(colon + 1));
        return false;
    };
    // Reading stops at the title.
    return platform::forEachLine(path, visit);
}

Status LoadWthFiles(const QString &folder, const QStringList &fileNames, const char *marker,
                    std::vector<WeatherStation> &stations, platform::Feedback *feedback)
{
    stations.clear();
    int gauge = 0;
    for (const QString &name : fileNames) {
        // On cancelling or a failed read the stations gathered so far stay in the list.
        if (platform::cancelled(feedback))
            return Status::failure(QStringLiteral("Cancelled."), folder);
        const QString key = name.left(4).toUpper();
        bool known = false;
        for (const WeatherStation &s : stations)
            known = known || s.key == key;
        if (known)
            continue;
        QString description;
        bool found = false;
        const Status read =
            weatherDescription(QDir(folder).filePath(name), marker, description, found);
        if (!read)
            return read;
        // The key is not recorded, so the next file with the same four letters gets its turn; once
        // one has a title, the loop below lists the untitled ones too.
        if (!found)
            continue;
        WeatherStation station;
        station.key = key;
        station.text = key + QStringLiteral(" (") + description.trimmed() + QLatin1Char(')');
        for (const QString &other : fileNames)
            if (other.left(4).toUpper() == key)
                station.files.append(other);
        // The first station reports nothing; from the second on the gauge runs from 1 to 99, then
        // wraps to 0 and climbs again.
        if (!stations.empty() && feedback) {
            gauge = (gauge + 1) % 100;
            feedback->progress(gauge);
            feedback->message(key);
        }
        stations.push_back(std::move(station));
    }
    return Status::success();
}

Status scanWeatherFolder(const QString &folder, const QString &mask, ImportFileKind kind,
                         std::vector<WeatherStation> &stations, platform::Feedback *feedback)
{
    stations.clear();
    if (!QFileInfo(folder).isDir())
        return Status::failure(QStringLiteral("The folder does not exist."), folder);
    QStringList names;
    for (const QString &path : platform::listFilesCaseInsensitive(folder, {mask}))
        names << QFileInfo(path).fileName();
    const Status st = LoadWthFiles(folder, names, titleMarker(kind), stations, feedback);
    // An error from the loading passes through unchanged; a run that succeeded but found no title
    // becomes this failure.
    if (st && stations.empty())
        return Status::failure(QStringLiteral("No KAVELv4 weather files were found."), folder);
    return st;
}

void readStationHeader(const std::vector<std::string> &lines, StationHeader &header)
{
    // Title and location are searched separately from the top, so their order does not matter.
    // What is not found leaves its part of header as it came in.
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        if (QByteArray::fromStdString(lines[i]).toUpper().startsWith("*WEATHER")) {
            const std::string &l = lines[i];
            const size_t colon = l.find(':');
            header.SiteName =
                platform::fromCp1252(colon == std::string::npos ? l : l.substr(colon + 1))
                    .trimmed();
            break;
        }
    }
    for (i = 0; i < lines.size(); ++i) {
        if (headerMatches(lines[i], "@ INSI") && i + 1 < lines.size()) {
            const std::string &l = lines[i + 1];
            // The order has to match StationLineFields, which is indexed in step with it. Both
            // first and last belong to the field, so columns 10 to 18 would give a width of 9.
            double *const into[] = {&header.Latitude, &header.Longitude, &header.Elevation,
                                    &header.TAV,      &header.AMP,       &header.REFHT,
                                    &header.WNDHT};
            for (size_t f = 0; f < std::size(into); ++f) {
                const StationField &field = StationLineFields[f];
                FieldToReal(*into[f], l, field.first, field.last - field.first + 1);
            }
            break;
        }
    }
}

} // namespace weather
