#pragma once
// The data-folder scan: for one crop-table row, look up its profile entries, record its data
// folder, and write the row's data list file (EXP.LST, SOIL.LST, WTH.LST, PEST.LST,
// CULTIVAR.LST, ECOTYPE.LST, SPECIES.LST, STANDARD.LST) listing the data files found there
// with a few fields from inside each. Other programs read these lists.
#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"
#include "shell/core/crop_table.h"
#include "shell/core/suite_profile.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace shell
{

// The folders of the data kinds, native paths, in the order the settings dialog shows them.
enum DataFolder : int {
    SoilData,
    DailyWeather,
    ClimateData,
    GeneratedWeather,
    EconomicData,
    CultivarData,
    PestData,
    StandardData,
    MonthlyData,
    DataFolderCount
};
using DataFolders = std::array<QString, DataFolderCount>;
// "Soil Data", "Daily Weather", ... as the settings dialog labels them.
QString dataFolderLabel(DataFolder folder);

enum class DataList {
    None,
    Experiments, // EXP.LST
    Soil,        // SOIL.LST
    Weather,     // WTH.LST
    Pest,        // PEST.LST
    Cultivar,    // CULTIVAR.LST
    Ecotype,     // ECOTYPE.LST
    Species,     // SPECIES.LST
    Standard,    // STANDARD.LST
};
// The list a row writes (rows 1-60 Experiments, 63 Soil, 65-67 Weather, 71-75 the genetics and
// standard lists); None for every other row.
DataList dataListOfRow(int rowNumber);
QString dataListFileName(DataList list);

// The list's lines (title, empty line, column header, items) for data files given as full
// paths in list order. A data file that cannot be read fails naming it.
platform::Status buildDataList(DataList list, const QStringList &dataFiles,
                               std::vector<std::string> &lines,
                               platform::Feedback *feedback = nullptr);

// FILENAME and EXT as the lists write them: the name up to its first "." (at most 16
// characters) and the three characters after its last ".", both upper-cased.
std::string listFileName(const QString &path);
std::string listExtension(const QString &path);

// What the scan reads of the settings dialog, live.
struct ScanOptions {
    bool experimentLists = false; // "Generate experiment list at startup"
    bool weatherLists = false;    // "Generate weather list at startup"
    bool soilLists = false;       // "Generate soil list at startup"
    // Whether a crop row is enabled in the settings dialog's crop tree; all are when unset.
    std::function<bool(int rowNumber)> cropEnabled;
    // The folder that stands for the profile's drive (platform::driveRoot()).
    QString driveRoot;
};

// Scans row rowNumber (1 to 77): RowModelCommand and RowDataPath of profile get the row's
// entries, folders the folder of its data kind, and the row's list is written into its data
// folder when the options call for it (EXP.LST is removed again when no experiment file is
// there). Messages: a data path over 60 characters (warning), a missing data folder
// (information; the log only for EXP.LST). A data file that cannot be read ends the scan with
// a failure naming it; the list is then not replaced.
platform::Status ScanKAVELFolders(int rowNumber, const CropTable &table, SuiteProfile &profile,
                                  DataFolders &folders, const ScanOptions &options,
                                  platform::NoticeSink &messages,
                                  platform::Feedback *feedback = nullptr);

// ScanKAVELFolders for each row in turn, progress counted in rows. Returns the first failure
// after scanning every row; a cancel (polled between rows and between data files) stops at
// once and leaves every list not yet rewritten as it was.
platform::Status ScanRows(const std::vector<int> &rows, const CropTable &table,
                          SuiteProfile &profile, DataFolders &folders, const ScanOptions &options,
                          platform::NoticeSink &messages, platform::Feedback *feedback = nullptr);

// The start-up scan: GetProPathData, then ScanKAVELFolders for rows 1 to 75 in order. Returns
// the first failure, after scanning every row.
platform::Status GetProfileData(const CropTable &table, SuiteProfile &profile, DataFolders &folders,
                                const ScanOptions &options, platform::NoticeSink &messages,
                                platform::Feedback *feedback = nullptr);

} // namespace shell

namespace shell
{
// Rewrites the experiment lists of rows 1 to 58 (the caller also sets the option "Generate
// experiment list at startup", which stays set).
platform::Status UpdateExpLists(const CropTable &table, SuiteProfile &profile, DataFolders &folders,
                                ScanOptions options, platform::NoticeSink &messages,
                                platform::Feedback *feedback = nullptr);
} // namespace shell
