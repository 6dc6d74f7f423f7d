#pragma once
// What the main window's data panel shows of one data folder: weather stations with their
// files, soil files with the profiles inside them, a plain file list with sizes and dates, and
// a crop's experiment files with their observed-data files. Also which entry a node of the crop
// tree opens, and the model modules the simulation code file offers for a crop.
#include "formats/weather/weather_folder.h"
#include "platform/feedback.h"
#include "platform/status.h"
#include "shell/core/crop_table.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace shell
{

// Entry code of a crop's genotype list (not a crop-table row).
inline constexpr int GenotypeEntryCode = 100;

// ---- Weather stations ------------------------------------------------------------------------

// The weather manager's folder scan, with the older layout's title marker "*WEATHER".
using WeatherStation = weather::WeatherStation;

// The station description of a weather file: the text after the first ":" of its first line
// that contains "*WEATHER" (any case). found is false when no line does.
platform::Status weatherDescription(const QString &path, QString &description, bool &found);

// Builds the stations from the files of folder (names in the listing's order). A file without
// a "*WEATHER" line adds no station of its own, but is listed under a station of its key made
// from another file. Feedback: progress advances by one per station after the first (modulo
// 100) and message() carries the station's key. A file that cannot be read stops the build
// with a failure naming it; the stations made so far are kept.
platform::Status LoadWthFiles(const QString &folder, const QStringList &fileNames,
                              std::vector<WeatherStation> &stations,
                              platform::Feedback *feedback = nullptr);

// ---- Soil files and profiles -----------------------------------------------------------------

struct SoilFileNode {
    QString name;
    bool analysis = false; // a soil-analysis file (".SDA"): shown without profiles
    QStringList profiles;  // the profile header lines, at most 65 characters each
};

// The profile header lines of a soil file: after the "*SO" title line (from the file's first
// line when there is none, or when it is the file's last line), every line that begins with
// "*", cut to 65 characters.
platform::Status soilProfiles(const QString &path, QStringList &profiles);

// Builds the soil tree from the files of folder whose extension begins with "S" (names in the
// listing's order). Profiles are read only from soil files (kind KindSoil). Progress runs from
// 1 to 100 over the files. A file that cannot be read stops the build with a failure naming
// it; the nodes made so far are kept.
platform::Status SoilTree(const CropTable &table, const QString &folder,
                          const QStringList &fileNames, std::vector<SoilFileNode> &nodes,
                          platform::Feedback *feedback = nullptr);

// ---- File list (climate, monthly, price, pest, standard-data and genotype files) -------------

struct FileListEntry {
    QString name;
    bool accessible = false; // false: only the name is shown ("File access error on ")
    qint64 size = 0;
    QDateTime modified;
};

// One entry per file of folder (names in order). A file that is not writable by its owner is
// made writable, as the data programs open these files for writing; a file that still cannot
// be opened for reading and writing is listed by name only and added to accessErrors.
std::vector<FileListEntry> fileListEntries(const QString &folder, const QStringList &fileNames,
                                           QStringList &accessErrors);

// The Date column: "14:03:27, Tuesday, 8 June 2010" in long form, else the short date of the
// user's locale.
QString fileListDate(const QDateTime &time, bool longForm);

// ---- Experiment files of a crop --------------------------------------------------------------

struct ExperimentFileNode {
    QString name;         // the experiment file's name
    QStringList observed; // full paths of its observed-data A and T files, in this order
};

// The files of folder (names in order), each with its observed-data files when it is a crop,
// seasonal, spatial or sequence experiment (an .MZX file gets .MZA and .MZT beside it).
std::vector<ExperimentFileNode> experimentFileTree(const CropTable &table, const QString &folder,
                                                   const QStringList &fileNames);

// ---- Entries and the crop tree ---------------------------------------------------------------

enum class EntryBuilder {
    Experiments, // the experiment list of a crop or application
    Soil,        // soil tree
    Weather,     // weather tree (daily, generated)
    Climate,     // file list of climate and monthly files
    Economic,    // file list of price files
    Pest,        // file list of pest and standard-data files
};
EntryBuilder builderOfEntry(int entryCode);

// The caption the file list's group box takes for an entry; empty where it stays as it was.
QString entryCaption(int entryCode);

// What a click on a node of the crop tree opens: the node's text names a crop-table row
// (rows 1 to 75, trimmed, ignoring case, the last equal row), the node's level (0 = top)
// tells which of its places in the tree it is.
struct SelectorChoice {
    enum Action { Nothing, Entry, Genetics };
    Action action = Nothing;
    int entryCode = 0;   // row number, or the price row for Data > Economics
    bool models = false; // a crop under "Crops": its model list is filled too
};
SelectorChoice selectorChoice(const CropTable &table, const QString &nodeText, int level);

// A crop's genotype files: the two letters of its file mask and "*" ("mz*" for "*.mzx"), so
// every extension counts.
QString genotypeMask(const CropRow &row);
// "KAVELv4.5 - Maize Genotype Data".
QString genotypeCaption(const CropRow &row);

// ---- Model modules ---------------------------------------------------------------------------

struct ModelList {
    QStringList items;
    int selected = -1; // -1 when empty
    bool enabled() const { return !items.isEmpty(); }
};

// The model modules the simulation code file lists for the crop of fileMask: from the line
// that begins "@MODEL" (any case) on, every line whose columns 6-13 (trimmed, any case) hold
// the crop's two letters gives its columns 1-5. The item whose code occurs in the module (the
// second word of modelCommand, upper-cased) is selected; the last such, else the first. A
// missing file gives an empty list.
ModelList GetModels(const QString &simulationCodeFile, const QString &fileMask,
                    const QString &modelCommand);

} // namespace shell
