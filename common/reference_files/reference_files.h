#pragma once
// Readers of the suite files the experiment builder's lookups are filled from: the three code
// tables, weather, cultivar and soil files (the suite profile is read by formats/profile). They
// return rows; the fills in lookups.h store them. No database and no windows here.
#include "common/experiment_rules/ic_layers.h"
#include "formats/codes/code_tables.h"
#include "platform/status.h"
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace reffiles
{

// ---- Simulation.cde -------------------------------------------------------------------------

struct SimOptionRow {
    int type = 0;
    QString code;
    QString description;
    bool operator==(const SimOptionRow &) const = default;
};

// The Type of a group title, or 0 when the title is not one of the known groups.
int simulationGroupType(const QString &title);
// The rows of a Simulation.cde, each distinct (Type, Code, Description) once, in the order they
// first appear, without rows whose description is empty.
std::vector<SimOptionRow> parseSimulationCodes(const std::vector<std::string> &lines);

// ---- Detail.cde -----------------------------------------------------------------------------

// The entries of DETAIL.CDE, read by the suite's one code-table reader.
using CodeRow = datacodes::DetailCode;
using datacodes::parseDetailCodes;

// ---- GRSTAGE.CDE ----------------------------------------------------------------------------

struct StageRow {
    QString name;
    std::optional<QString> code;
    std::optional<QString> label;
    QString description;
    bool operator==(const StageRow &) const = default;
};

// The group name a title line gives (before upper-casing).
QString stageGroupName(std::string_view titleLine);
// Fails (nothing returned) when a skipped phenology section runs to the end of the file.
platform::Status parseGrowthStages(const std::vector<std::string> &lines, const QString &path,
                                   std::vector<StageRow> &rows);

// ---- weather files --------------------------------------------------------------------------

struct WeatherFileRow {
    QString code;                       // file name without its extension
    std::optional<QString> station;     // first four characters of the code
    std::optional<QString> description; // from the first line, no value when empty or -99
};

// The station description of a weather file's first line.
std::optional<QString> weatherDescription(std::string_view firstLine);
// Reads the first line of a weather file. Fails for an unreadable or empty file.
platform::Status readWeatherFileRow(const QString &path, WeatherFileRow &row);

// ---- cultivar files -------------------------------------------------------------------------

struct CultivarRow {
    std::optional<QString> number; // columns 1-6, trimmed
    QString description;           // columns 7-22
};

// The cultivar lines of a cultivar file, in file order.
std::vector<CultivarRow> parseCultivarLines(const std::vector<std::string> &lines);

// ---- soil files -----------------------------------------------------------------------------

struct SoilProfileRow {
    std::optional<QString> code;  // columns 2-11
    std::optional<QString> depth; // columns 32-36, as written
    QString description;          // columns 38-67, or the code
    int fileNumber = 0;
    QString fileName; // upper case
    int line = 0;     // of the profile's "*" line in its file, from 1
};

// Soil files of a folder that are read, in the order they are numbered from 2 ("SOIL.SOL" is 1
// wherever it lies in the listing): SOIL.SOL and two-character names.
struct SoilFileEntry {
    QString path;
    int number = 0;
};
std::vector<SoilFileEntry> listSoilFiles(const QString &folder);

// Appends the kept lines of a soil file (neither blank nor "!" in column 1) to keptLines and
// its profiles (every "*" line but the file's title line) to profiles.
void parseSoilFile(const std::vector<std::string> &lines, int fileNumber, const QString &fileName,
                   std::vector<std::string> &keptLines, std::vector<SoilProfileRow> &profiles);

// One layer line of a profile's first layer block: SLB columns 1-6, SLLL 13-18, SDUL 19-24,
// SBDM 43-48 (-99 when the line ends before column 43).
exprules::SoilLayer soilLayerFromLine(std::string_view line);

// The layers of the profile whose code is soilCode in the kept soil lines: the sixth line after
// the profile's "*" line and on, up to the next "*" or "@" line, a blank line or the end.
std::vector<exprules::SoilLayer> soilLayers(const std::vector<std::string> &soilLines,
                                            const QString &soilCode);

// The texture code and depth (cm) of the profile whose code is soilCode, from its "*" line in
// the kept soil lines; empty texts where the line holds none or there is no such profile.
struct SoilHeader {
    QString texture;
    QString depth;
};
SoilHeader soilHeader(const std::vector<std::string> &soilLines, const QString &soilCode);

// ---- weather years ---------------------------------------------------------------------------

// The years a multi-year file starts: characters 1-6, trimmed, of the line after each "@START"
// line, in file order. Fails, naming the line, when an "@START" line is the file's last line.
platform::Status readStartYears(const QString &path, std::vector<QString> &years);
// The same from the file's lines already read; path names the file in a failure.
platform::Status startYearsFromLines(const std::vector<std::string> &lines, const QString &path,
                                     std::vector<QString> &years);

} // namespace reffiles
