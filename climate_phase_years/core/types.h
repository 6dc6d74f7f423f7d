#pragma once
// The values one run of the climate-phase program works on: its parameters, the records of the
// automatic file, the year lists, the daily values of the reference and of the history, the
// series compared, and the ranking.
#include <QDateTime>
#include <QString>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace olbrek
{

// SRAD, TMAX, TMIN, RAIN, in the units of the daily weather file.
using DailyValues = std::array<double, 4>;
enum DailyVariable { SRAD = 0, TMAX = 1, TMIN = 2, RAIN = 3 };

enum FilesKind { IntegratedFiles = 1, SeparateFiles = 2 };
enum Algorithm {
    WholeHistory = 0,
    ColdYears = 1,
    NeutralYears = 2,
    WarmYears = 3,
    GroupAlgorithm = 4
};

struct ProgramParameters {
    int FilesKind = SeparateFiles;
    QString AutomaticIntegrated;
    QString AutomaticSeparate;
    QString NeutralYearsFile;
    QString ColdYearsFile;
    QString WarmYearsFile;
    int Algorithm = WholeHistory;
    int GroupSize = 5;
};

// One record of the automatic file. Folders end with a separator; paths are native.
struct AutomaticData {
    QString HistoryName, HistoryFolder, HistoryPath;
    QString ReferenceName, ReferenceFolder, ReferencePath;
    QString PredictedName, PredictedFolder, PredictedPath;
};

struct AutomaticFile {
    int FilesKind = SeparateFiles;
    std::vector<AutomaticData> Entries;
};

// One year list, ascending.
struct YearList {
    std::vector<int> Years;
};

// One daily weather file, or one year of an integrated file.
struct YearData {
    int Year = 0;
    QString FileName, Folder, Path;
    std::vector<DailyValues> Days;
};

// The calendar span of a daily weather file.
struct Span {
    int FirstYear = 0;
    int SecondYear = 0;
    int FirstDay = 0;
    int LastDayFirstYear = 0;
    int FirstDaySecondYear = 0;
    int LastDay = 0;
};

// One series as compared: the reference season, or a candidate year or pair of years.
struct Series {
    int FirstYear = 0;
    int SecondYear = 0;
    int FirstDay = 0;
    int LastDayFirstYear = 0;
    int FirstDaySecondYear = 0;
    int LastDay = 0;
    int DaysFirstYear = 0;
    int DaysSecondYear = 0;
    std::vector<DailyValues> Values; // daily values, or sums per group of days
    std::vector<DailyValues> Standardized;
    DailyValues StdDev{};
    DailyValues Mean{};
};

struct YearDistance {
    double Distance = 0;
    int Year = 0;
};

// The distance at one position and the candidate's values there.
struct DayDistance {
    double Distance = 0;
    DailyValues Values{};
};

// A daily weather file read whole: the year and day of every data line with its four values,
// and the lines that name the station ("*WEATHER", "@ INSI" and the line under it).
struct DailyFile {
    std::vector<int> years, days;
    std::vector<DailyValues> values;
    std::vector<std::string> station;
};

// Daily files already read in this run, by path; an entry counts while the file's size and
// time are unchanged (a predicted file may be another season's history).
struct DailyFileCache {
    struct Entry {
        qint64 size = -1;
        QDateTime modified;
        DailyFile file;
    };
    std::map<QString, Entry> entries;
};

// The working record of a run, reused for every record of the automatic file.
struct BulkData {
    AutomaticData Files;
    std::vector<YearData> HistoryYears;
    Series Reference;       // as read
    Series ReferenceSeries; // as compared
    std::vector<Series> HistorySeries;
    std::vector<YearDistance> Ranking;
    std::vector<std::vector<DayDistance>> Distances;
    std::vector<DailyValues> Predicted;
    // The year of the predicted season (the year of its observed days): its rows are dated in
    // it, day 1 on, so the models and the quick experiment run that season from the file.
    int PredictedYear = 0;
    int Algorithm = WholeHistory;
    YearList NeutralYears, ColdYears, WarmYears;
    // The lines above the daily data that name the station ("*WEATHER", "@ INSI" and the
    // station line), of the reference and of the history file(s) read for this record.
    std::vector<std::string> ReferenceStation;
    std::vector<std::vector<std::string>> HistoryStation; // one per HistoryYears entry
    // The seasons of one run mostly share their history: each file is read once.
    DailyFileCache Cache;
};

} // namespace olbrek
