#pragma once
// The graph program's program-wide state: the members through which its windows and readers
// talk to each other. One instance lives as long as the program; windows receive it by
// reference. Names are the documented ones; several windows know some members under another
// name, listed beside the member ("also:").
#include "graph_tool/core/plot_table.h"
#include "graph_tool/core/table_names.h"
#include "graph_tool/core/text_rules.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace penvik
{

class CodeTable;

struct ProgramState {
    // ---- Start-up and folders
    QString ProgramFolder;  // without a trailing separator
    QString DataFolder;     // holds DATA.CDE; root of the output-list search
    QString OutputFolder;   // the open dialog starts here
    QString LastFileFolder; // folder of the files opened last, ends in a separator
    bool StartedByCaller = false;
    QStringList CommandLineParts; // the command line split at ","
    QString CommandLineFiles;

    // ---- Files, kinds and window flags
    QString FileKind;        // "OUT", "SUM", "T-file"; "X" while an experiment file is read
    QString FilesToOpen;     // selection text (caption form)
    QStringList ChosenFiles; // names of the last selection
    int ChosenFileCount = 0;
    QString LastChosenNames;
    QString SelectionCaption;
    QStringList OutFileNames; // the opened files as the Variable Selection lists them
    int OutFileCount = 0;
    QStringList TFileNames; // observed-data files read for the outputs' experiments
    int TFileCount = 0;
    QStringList ExpFileNames;
    int ExpFileCount = 0;
    QString AltOutputPattern;
    bool FilesLoaded = false;
    bool FileReadBefore = false;
    bool FileOpenAllowed = true; // also: OpenMenuAllowed
    bool SelectionClosed = true;
    QString LastComboFile; // also: LastChosenFile
    QString SelectedFile;
    QString PreviewFileName;        // also: PreviewFilePath
    bool YearsWarning = false;      // also: SpanOverThreeYears
    bool ObservedDataFound = false; // also: ObsDataFound
    bool KeepSimObsList = false;    // also: KeepCommonLists, ReturnedFromChart

    // ---- Reader state
    int HeaderColumnCount = 0;
    int KeyColumnCount = 0;
    bool HasCDAY = false; // also: OutHasCDAY
    bool HasDAP = false;  // also: OutHasDAP
    int DAPFound = 0;     // also: DapColumnAdded
    bool FileReadOK = false;
    bool ExpStartFailed = false;
    bool ExpFillFailed = false;  // also: TFileReadFailed
    bool EvaluateFailed = false; // also: EvaluateNoData

    // ---- Screen
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    double MainWindowWidth = 0;
    double MainWindowHeight = 0;

    // ---- Options (Option.txt)
    // The file's lines as last read, read again when its stamp changed (File > Open reads the
    // options at every selection).
    std::shared_ptr<const KeptLines> OptionLines;
    int OptExpDataPlot = 0;
    int OptStatistics = 0;
    int OptXAxis = 0;      // 1 date, 0 days after planting, 2 day of year
    int OptTimeSeries = 0; // 1 time series, 0 scatter
    int OptShowLine = 0;
    int OptSimVsObs = 0;
    int OptGridlines = 0;
    double OptMarkerSize = 0;
    double CustomMarkerSize = 0;
    int SavedExpDataPlot = 0, SavedStatistics = 0, SavedXAxis = 0, SavedTimeSeries = 0,
        SavedShowLine = 0, SavedSimVsObs = 0, SavedGridlines = 0;
    double SavedMarkerSize = 0;
    QString SavedDataFolder, SavedOutputFolder;

    // ---- Other windows and regional settings
    bool AboutMode = false;
    QString WebPageAddress;
    QVariant SavedShortDate;
    QVariant SavedDecimal;

    // ---- Per-file table names of the current selection
    TableNames Tables;
    // The variable codes of Data, looked up by the readers: read at the first file read and
    // kept, as Data is filled once at the start and does not change after.
    std::shared_ptr<const CodeTable> Codes;

    // ---- The last plot built by Next, read by the chart, its statistics and exports
    std::vector<ExpOutRow> ExpOut;   // Exp_OUT
    std::shared_ptr<PlotTable> Plot; // Graph_Data
    int SimColumnCount = 0;          // also: ColumnCounts(0)
    int ObsXColumnCount = 0;         // also: XSeriesCount
    int ObsYColumnCount = 0;         // also: YSeriesCount
    int ObsColumnCount = 0;          // also: ColumnCounts(1)
    int ObsCandidateCount = 0;       // also: ObservedYCount
    std::vector<int> SeriesFirstDay; // also: RunStartDays
    std::vector<int> SeriesLastDay;  // also: RunEndDays
    std::vector<QDate> RunStartDates, RunEndDates;
    QStringList XListTables, YListTables; // observed-data files with X / Y marks
    ExportArrays Export;                  // the export members and ExportDataReady
    double ScaleMinimum = 9999;           // also: AxisMinimum
    double ScaleMaximum = -999;           // also: AxisMaximum
};

} // namespace penvik
