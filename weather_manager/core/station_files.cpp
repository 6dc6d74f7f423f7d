/*
 * Handles stations as sets of files and database tables: it lists them, takes stock of one,
 * deletes one and searches files by coordinates. The program state supplies the folders, and files
 * are looked up without regard to case. Deletion drops the tables first and then asks the
 * inventory which raw files exist. The listing and the search read whole files into lines and stop
 * at the first one that cannot be read, leaving in the output vector what was found before it.
 */
#include "weather_manager/core/station_files.h"

#include "platform/numbers.h"

#include "formats/weather/parm_file.h"
#include "platform/db/database.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "weather_manager/core/station.h"
#include "weather_manager/core/weather_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace skyrel
{

using platform::Status;

Status listStations(const ProgramState &state, std::vector<StationEntry> &stations)
{
    stations.clear();
    for (const QString &path :
         platform::listFilesCaseInsensitive(state.DatabaseDir, {QStringLiteral("*.prm")})) {
        std::vector<std::string> lines;
        const Status read = platform::readTextLines(path, lines);
        if (!read)
            return read;
        StationEntry e;
        e.path = path;
        e.code = QFileInfo(path).completeBaseName();
        Station probe(e.code);
        // Emptied so that the location can only come from the file's own general part.
        probe.SiteName.clear();
        // The bound asks for a line below the heading, so a file that ends with "@LATITUDE" is
        // listed without a location.
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (weather::headerMatches(lines[i], "@LATITUDE")) {
                // The result is not checked: a general part that does not read still leaves the
                // station in the list, with the site text set by then.
                probe.readGeneralPart(lines);
                e.location = probe.SiteName;
                break;
            }
        stations.push_back(e);
    }
    return Status::success();
}

StationInventory stationInventory(const QSqlDatabase &db, const ProgramState &state,
                                  const QString &code)
{
    StationInventory inv;
    for (const QString &name : {code + QStringLiteral(".WDB"), code + QStringLiteral("_COR.WTD"),
                                code + QStringLiteral("_GEN.WTD")}) {
        const QString found = platform::findFileCaseInsensitive(state.DatabaseDir, name);
        if (!found.isEmpty())
            inv.rawFiles << QFileInfo(found).fileName();
    }
    const QString cli =
        platform::findFileCaseInsensitive(state.ClimateDir, code + QStringLiteral(".CLI"));
    if (!cli.isEmpty())
        inv.cliFile = QFileInfo(cli).fileName();
    // Table names are built from the code, so they are looked up only for a valid one. A closed
    // database gives an inventory of files alone, which is how deleteStation calls this.
    if (db.isOpen() && isValidStationCode(code)) {
        if (platform::db::tableExists(db, tableName(code, TableKind::Observed)))
            inv.tables << QStringLiteral("Observed");
        if (platform::db::tableExists(db, tableName(code, TableKind::Corrected)))
            inv.tables << QStringLiteral("Corrected");
        if (platform::db::tableExists(db, tableName(code, TableKind::Generated)))
            inv.tables << QStringLiteral("Generated");
    }
    return inv;
}

Status deleteStation(const QSqlDatabase &db, const ProgramState &state, const QString &code)
{
    // Checked before anything is touched, because the code becomes part of the table names and
    // file names to be removed.
    if (!isValidStationCode(code))
        return Status::failure(QStringLiteral("A station code holds letters and digits only."));
    if (db.isOpen()) {
        // The three drops are committed together; a failed one returns before the commit and
        // before any file is removed.
        platform::db::Transaction tx(db);
        for (TableKind k : {TableKind::Observed, TableKind::Corrected, TableKind::Generated}) {
            const Status st = dropTable(db, tableName(code, k));
            if (!st)
                return st;
        }
        const Status st = tx.commit();
        if (!st)
            return st;
    }
    // The unopened connection makes the inventory skip the tables, which are dealt with by now.
    // Its cliFile is not used here, so the climate file stays.
    const StationInventory inv = stationInventory(QSqlDatabase(), state, code);
    QStringList files = inv.rawFiles;
    files << code + QStringLiteral(".PRM");
    for (const QString &name : files) {
        const QString path = platform::findFileCaseInsensitive(state.DatabaseDir, name);
        if (!path.isEmpty())
            QFile::remove(path); // a file already gone is no error
    }
    return Status::success();
}

// Text that is not a number counts as a match, so a file with an unreadable coordinate is shown to
// the user rather than dropped.
bool coordinateMatches(const QString &text, double target, double accuracy, bool longitude)
{
    const std::optional<double> vRead = platform::parseNumber(text);
    bool ok = vRead.has_value();
    const double v = vRead.value_or(0);
    if (!ok)
        return true;
    double difference = std::fabs(v - target);
    // Round the globe: 0365 lies 5 degrees from 0000, and so does 0725.
    if (longitude) {
        // Text 350 against target 10 differs by 340, which becomes 20 the short way round; without
        // this step stations on both sides of the zero meridian would look far apart.
        difference = std::fmod(difference, 360.0);
        if (difference > 180)
            difference = 360 - difference;
    }
    return difference <= accuracy;
}

Status findProximate(const ProximateQuery &query, const ProgramState &state,
                     std::vector<ProximateMatch> &matches, platform::Feedback *feedback)
{
    matches.clear();
    // Tests one line of coordinates, given as first and last columns counted from 1. A coordinate
    // the query does not use passes, so with both switched off each line handed in is a match.
    auto consider = [&](const QString &path, const std::string &line, int latFirst, int latLast,
                        int lonFirst, int lonLast) {
        const QString lat = QString::fromLatin1(platform::fixed::columns(line, latFirst, latLast));
        const QString lon = QString::fromLatin1(platform::fixed::columns(line, lonFirst, lonLast));
        if ((!query.useLatitude || coordinateMatches(lat, query.latitude, query.accuracy, false)) &&
            (!query.useLongitude || coordinateMatches(lon, query.longitude, query.accuracy, true)))
            matches.push_back({path.toUpper(), lat, lon});
    };
    struct Source {
        bool on;
        QString folder;
        QString mask;
        int kind; // 0 station files, 1 older weather files, 2 newer weather files
    } sources[] = {{query.stationFiles, state.DatabaseDir, QStringLiteral("*.prm"), 0},
                   {query.kavel4Files, state.OldWeatherDir, QStringLiteral("*.wth"), 1},
                   {query.mirta10Files, state.WeatherDir, QStringLiteral("*.wth"), 2}};
    for (const Source &s : sources) {
        if (!s.on || !QFileInfo(s.folder).isDir())
            continue;
        for (const QString &path : platform::listFilesCaseInsensitive(s.folder, {s.mask})) {
            // Asked once per file; matches found before the cancellation stay in the vector.
            if (platform::cancelled(feedback))
                return Status::failure(QStringLiteral("Cancelled."));
            if (feedback)
                feedback->message(path);
            std::vector<std::string> lines;
            const Status read = platform::readTextLines(path, lines);
            if (!read)
                return read;
            // A line beginning "@L" after the first line tells the two layouts of "*.wth" files
            // apart.
            bool hasL = false;
            for (size_t i = 1; i < lines.size() && !hasL; ++i)
                hasL = lines[i].rfind("@L", 0) == 0;
            if (s.kind == 0) {
                for (size_t i = 0; i + 1 < lines.size(); ++i)
                    if (lines[i].rfind("@L", 0) == 0) {
                        consider(path, lines[i + 1], 1, 9, 10, 18);
                        break;
                    }
                continue;
            }
            // Kind 1 goes on only without an "@L" line and kind 2 only with one, so a file of the
            // other layout in the same folder is passed over.
            if ((s.kind == 1) == hasL)
                continue;
            for (size_t i = 0; i + 1 < lines.size(); ++i)
                if (!lines[i].empty() && lines[i][0] == '@') {
                    // The values stand on the line below the first heading that begins with "@";
                    // the older layout has them in columns 7 to 15 and 17 to 24.
                    if (s.kind == 1)
                        consider(path, lines[i + 1], 7, 15, 17, 24);
                    else
                        consider(path, lines[i + 1], 1, 9, 10, 18);
                    break;
                }
        }
    }
    return Status::success();
}

} // namespace skyrel
