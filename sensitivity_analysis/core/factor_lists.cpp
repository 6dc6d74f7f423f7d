/*
 * Builds the rows of the soil and weather pages by scanning a folder for one file mask and reading
 * each match. Both scans share filesOf for the sorted names and report for turning a failed read
 * into a warning, after which they go on with the next file. Problems are appended to the caller's
 * list, so one list can serve both scans.
 */
#include "sensitivity_analysis/core/factor_lists.h"

#include "formats/soil/soil_file.h"
#include "formats/weather/weather_folder.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace castiv
{

namespace
{

// Returns bare file names, so callers must join them to the folder again before opening. An empty
// or missing folder gives an empty list and no problem.
QStringList filesOf(const QString &folder, const QString &mask)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QStringList files = platform::listFilesCaseInsensitive(folder, {mask});
    for (QString &f : files)
        f = QFileInfo(f).fileName();
    files.sort(Qt::CaseInsensitive);
    return files;
}

void report(platform::Notices &problems, const platform::Status &st)
{
    platform::Notice n;
    n.severity = platform::Severity::Warning;
    n.text = st.describe();
    n.where = st;
    problems.append(n);
}

} // namespace

std::vector<SoilEntry> soilProfiles(const QString &soilFolder, platform::Notices &problems)
{
    std::vector<SoilEntry> out;
    for (const QString &name : filesOf(soilFolder, QStringLiteral("*.sol"))) {
        soilfile::ReadResult read;
        if (platform::Status st = soilfile::readSoilFile(QDir(soilFolder).filePath(name), read);
            !st) {
            report(problems, st);
            continue;
        }
        // One file can give several rows; they keep the file's profile order and share its name.
        for (const soilfile::Profile &p : read.document.profiles)
            out.push_back({p.id, p.description.value_or(QString()), name});
    }
    return out;
}

std::vector<WeatherEntry> weatherFiles(const QString &weatherFolder, platform::Notices &problems,
                                       platform::Feedback *feedback)
{
    std::vector<WeatherEntry> out;
    const QStringList files = filesOf(weatherFolder, QStringLiteral("*.wth"));
    int done = 0;
    for (const QString &name : files) {
        // A cancel returns the rows found so far; the result carries no sign that it is partial.
        if (platform::cancelled(feedback))
            break;
        if (feedback) {
            feedback->message(name);
            feedback->progress(100 * ++done / int(files.size()));
        }
        QString location;
        bool found = false;
        if (platform::Status st = weather::weatherDescription(QDir(weatherFolder).filePath(name),
                                                              "*WEATHER", location, found);
            !st) {
            report(problems, st);
            continue;
        }
        // A file that was read but has no such line is left out silently, unlike a failed read,
        // which is reported.
        if (found)
            out.push_back({name.left(4).toUpper(), location.trimmed(), name});
    }
    return out;
}

} // namespace castiv
