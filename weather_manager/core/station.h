#pragma once
// A weather station: code, location, climate summary values, its three weather tables, eight
// free-text sections, and the headers of its parameter (.PRM), climate (.CLI) and daily weather
// files. Headers are built as lines; files are written whole and atomically.
#include "formats/weather/weather_folder.h"
#include "platform/status.h"
#include "weather_manager/core/weather_tables.h"

#include <QStringList>
#include <array>
#include <string>
#include <vector>

namespace skyrel
{

inline constexpr int SectionCount = 8;
extern const std::array<const char *, SectionCount> SectionNames; // "@PEOPLE" .. "@NOTES"

// The site and location (SiteName, Latitude, ..., WNDHT) are the header a daily file names.
class Station : public weather::StationHeader
{
public:
    Station() = default;
    // Code trimmed and upper-cased. The tables are described, not opened: see openTables().
    explicit Station(const QString &code);

    bool HasCode = false;
    QString Code;
    QString Zone; // climate class code; empty when none is known
    double ANGA = 0.25, ANGB = 0.5;
    double SRAY = -99, TMXY = -99, TMNY = -99, RAIY = -99;
    WeatherDataSet Observed, Generated, Corrected;
    std::array<std::vector<std::string>, SectionCount> Sections;

    // Looks up the station's three tables in the database and takes their ranges.
    void openTables(const QSqlDatabase &db);

    QString prmPath(const ProgramState &state) const;
    QString cliPath(const ProgramState &state) const;

    // Reads the station parameter file of DatabaseDir; false when it is absent or unreadable
    // (fields read before an error keep their values). status says why when it is unreadable.
    bool ReadPRMFile(const ProgramState &state, platform::Status *status = nullptr);
    // Reads the general part from lines of a parameter file (also the older-layout daily file).
    // False when a line of it does not read: why says what, whyLine its 1-based line.
    bool readGeneralPart(const std::vector<std::string> &lines, QString *why = nullptr,
                         int *whyLine = nullptr);

    // Title, "*GENERAL", "@WYR" and the eight sections. "@NOTES" keeps the user's lines and
    // gets one refreshed "Created on day" line.
    std::vector<std::string> prmHeaderLines(const std::string &title);
    std::vector<std::string> wthHeaderLines(const std::string &title) const;
    // Items 1 to 9 of the climate file.
    std::vector<std::string> cliHeaderLines(const std::string &title) const;

    // Rewrite the header of the parameter file ("*GENERAL") and of the climate file (title,
    // location, period); every other section of the old file stays byte for byte.
    platform::Status writePRMHeaderFile(const ProgramState &state);
    platform::Status writeCLIHeaderFile(const ProgramState &state);

    // Fills the station from a climate file (the estimator's and the older layout) and
    // rewrites its parameter file: the averages from the file's monthly table, every other
    // section of an existing parameter file kept.
    platform::Status ImportCLIFile(const QString &path, const ProgramState &state);

    std::string siteText() const { return SiteName.toLatin1().toStdString(); }
};

// Title of a parameter file and of the climate-file header written by the manager.
std::string prmTitle(const QString &code);
std::string cliTitle(const Station &station);

// A latitude or longitude from its degrees, minutes and seconds. The minutes and seconds take
// the sign of the degrees (-27 degrees 30 minutes is -27.5), or of negative (south, west) where
// the degrees are written without one.
double angleFromParts(double degrees, double minutes, double seconds, bool negative = false);

// Lines of an existing file from the first line beginning (case-insensitively) with header to
// the end; empty when the file or the line is absent.
std::vector<std::string> linesFrom(const QString &path, std::string_view header);

} // namespace skyrel
