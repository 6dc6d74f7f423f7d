// The first lines a weather folder's scans read of each file: the station description after the
// title marker, the stations the folder scan builds from the files of one key, the station list
// of the parameter files, and the search for files near given coordinates. The input is written
// as two weather files of one station and as a station parameter file.
//
// A description is the text after the first ":" of the first line holding the marker; a station
// is made exactly when a file has such a line; every coordinate the search reports is text of
// one line of the file, and a coordinate that reads as a number lies within the accuracy, the
// longitude taken round the globe.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "weather_manager/core/import.h"
#include "weather_manager/core/station_files.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace
{

std::string described(const platform::Status &st)
{
    return st.describe().toStdString();
}

void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        kavelfuzz::fail("cannot write " + path.toStdString());
}

// The description and whether a line holds the marker, from the input's own lines.
bool expectedDescription(const std::vector<std::string> &lines, const char *marker,
                         QString &description)
{
    for (const std::string &line : lines) {
        std::string upper = line;
        for (char &c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (upper.find(marker) == std::string::npos)
            continue;
        const size_t colon = line.find(':');
        description = colon == std::string::npos
                          ? QString()
                          : platform::fromCp1252(std::string_view(line).substr(colon + 1));
        return true;
    }
    return false;
}

bool textOfALine(const std::vector<std::string> &lines, const QString &text)
{
    const std::string bytes = text.toLatin1().toStdString();
    for (const std::string &line : lines)
        if (line.find(bytes) != std::string::npos)
            return true;
    return false;
}

} // namespace

KAVEL_FUZZ_TARGET(weather_folder)
{
    const QString suite = kavelfuzz::scratchFolder() + QStringLiteral("/weather_folder");
    static const skyrel::ProgramState state = [&] {
        skyrel::ProgramState s = skyrel::ProgramState::forSuite(suite);
        QDir().mkpath(s.WeatherDir);
        return s;
    }();
    const QDir folder(state.WeatherDir);
    const QStringList names = {QStringLiteral("ABCD0001.WTH"), QStringLiteral("abcd0002.wth")};
    for (const QString &name : names)
        writeFile(folder.filePath(name), data, size);
    writeFile(folder.filePath(QStringLiteral("STAT.PRM")), data, size);
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);

    for (const auto kind : {weather::ImportFileKind::Kavel4, weather::ImportFileKind::Mirta10}) {
        const char *marker = weather::titleMarker(kind);
        QString expected;
        const bool marked = expectedDescription(lines, marker, expected);
        QString description;
        bool found = false;
        const platform::Status read =
            weather::weatherDescription(folder.filePath(names[0]), marker, description, found);
        if (!read)
            kavelfuzz::fail("a weather file's first lines do not read: " + described(read));
        if (found != marked || description != expected)
            kavelfuzz::fail("the description after the title marker is not the line's text");

        std::vector<weather::WeatherStation> stations;
        const platform::Status scan =
            weather::scanWeatherFolder(folder.path(), QStringLiteral("*.wth"), kind, stations);
        if (marked != bool(scan))
            kavelfuzz::fail("the folder scan made a station without a title, or none with one: " +
                            described(scan));
        if (marked) {
            if (stations.size() != 1 || stations[0].key != QStringLiteral("ABCD") ||
                stations[0].files.size() != 2)
                kavelfuzz::fail("the folder scan does not give one station with both its files");
            if (stations[0].text !=
                QStringLiteral("ABCD (") + expected.trimmed() + QLatin1Char(')'))
                kavelfuzz::fail("the station's text is not its description");
        }
    }

    std::vector<skyrel::StationEntry> entries;
    const platform::Status listed = skyrel::listStations(state, entries);
    if (!listed)
        kavelfuzz::fail("the station list does not read: " + described(listed));
    if (entries.size() != 1 || entries[0].code != QStringLiteral("STAT"))
        kavelfuzz::fail("the station list does not give the one parameter file");
    if (entries[0].location.contains(QLatin1Char('\n')) ||
        entries[0].location.contains(QLatin1Char('\r')))
        kavelfuzz::fail("a station's location runs over a line end");

    skyrel::ProximateQuery query;
    query.latitude = 35.17;
    query.longitude = -97.42;
    query.accuracy = 5;
    std::vector<skyrel::ProximateMatch> matches;
    const platform::Status search = skyrel::findProximate(query, state, matches);
    if (!search)
        kavelfuzz::fail("the search near coordinates does not read the files: " +
                        described(search));
    if (matches.size() > 3)
        kavelfuzz::fail("the search found a file more than once");
    for (const skyrel::ProximateMatch &m : matches) {
        if (!textOfALine(lines, m.latitude) || !textOfALine(lines, m.longitude))
            kavelfuzz::fail("a coordinate found is not text of one line of the file");
        if (const std::optional<double> lat = platform::parseNumber(m.latitude))
            if (!(std::fabs(*lat - query.latitude) <= query.accuracy))
                kavelfuzz::fail("a latitude of " + m.latitude.toStdString() + " is taken as near");
        if (const std::optional<double> lon = platform::parseNumber(m.longitude)) {
            double apart = std::fmod(std::fabs(*lon - query.longitude), 360.0);
            apart = std::min(apart, 360.0 - apart);
            if (!(apart <= query.accuracy))
                kavelfuzz::fail("a longitude of " + m.longitude.toStdString() +
                                " is taken as near");
        }
    }
    return 0;
}
