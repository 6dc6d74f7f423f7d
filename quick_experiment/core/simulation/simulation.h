#pragma once
// Simulate, without the windows: the checks before a run, the cleaning of the work folder, the
// two batch files, the model's program and arguments, and what the results window reads of
// the run (the output list, the graph program's argument).
#include "platform/feedback.h"
#include "platform/status.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace halvo::simulation
{

namespace text
{
inline constexpr const char *kCultivarNotSpecified = "Culivar has not been specified."; // 4193
inline constexpr const char *kSelectWeather = "Please select 'Weather ID'.";            // 3183
inline constexpr const char *kSelectSoil = "Please select 'Soil ID'.";                  // 3185
inline constexpr const char *kEnterPlantingDate =
    "Please enter 'Planting date' on Management screen. "; // 3189
inline constexpr const char *kEnterPlantPopulation =
    "Please enter 'Plant Population' on Management screen. "; // 4145
inline constexpr const char *kEnterRowSpacing =
    "Please enter planting 'Row Spacing' on Management screen.";                         // 4198
inline constexpr const char *kNoModel = "There is no simulation model available for ";   // 3035
inline constexpr const char *kNotCompleted = "Simulation was not completed. Try again."; // 4200
inline constexpr const char *kNotInList = "The name of the file file was not found in 'EXP.LST\"";
inline constexpr const char *kBatchRun = "Batch.run";
inline constexpr const char *kBatchFile = "HLVBATCH.v45";
inline constexpr const char *kSummary = "SUMMARY.OUT";
inline constexpr const char *kOutputList = "Output.lst";
inline constexpr const char *kErrorFile = "Error.out";
inline constexpr const char *kCannotOpen = "Cannot open file"; // 3246
inline constexpr const char *kNoGraphEntry = "Error in KAVELPRO.V45 file.";
inline constexpr const char *kNoGraphProgram = "Cannot find Penvik.exe";
inline constexpr const char *kResultsCaption = "Simulated Results for"; // 4068
} // namespace text

// What the details window has chosen: the cultivar, station and soil codes.
struct Choices {
    QString cultivar, stationCode, soilId;
};

// The checks, in order: cultivar, weather station, soil, then the first Planting row's date,
// population and row spacing. The first failing check's message, or empty.
QString checkExperiment(const QSqlDatabase &db, const Choices &choices);

// The work folder made ready for a run: every "*.out" but LIST.OUT, the output list, Batch.run
// and K4Batch.KV4 deleted (names compared ignoring case).
platform::Status cleanWorkFolder(const QString &workFolder);

// Batch.run: two lines "list number, treatment" in the number form with a sign blank.
QByteArray batchRunBytes(int listNumber);
// HLVBATCH.v45: the header and one 127-column row for treatments 1 and 2.
QByteArray batchFileBytes(const QString &experimentFile);

// The model's start: program, arguments, working folder, and the command line as written.
struct Launch {
    QString program;
    QStringList arguments;
    QString workingFolder;
    QString commandLine;
};
// The crop's model entry: up to 22 characters "..\<Location> b HLVBATCH.v45"; longer, the list
// form "..\<Location without its last character> batch.run" with the interactive driver
// replaced by the batch driver. The program is looked up in the suite folder ignoring case,
// with or without ".EXE".
Launch modelLaunch(const QString &location, const QString &workFolder, const QString &driveRoot);

// Everything between a written save and the model's start: the work folder cleaned, the
// experiment of ListFile, both batch files, and the crop's model. The message is for the user
// (a missing list entry, a crop without a model); the status for a failure.
struct Prepared {
    platform::Status status;
    QString message;
    Launch launch;
    bool ready() const { return bool(status) && message.isEmpty(); }
};
Prepared prepareRun(const QSqlDatabase &db, const QString &workFolder, const QString &cropName,
                    const QString &driveRoot);

// Runs the model in its working folder and waits, polling the feedback: a cancel terminates
// the model and, when it does not end, kills it.
struct RunOutcome {
    bool started = false;
    bool cancelled = false;
    int exitCode = -1;
    QString error; // why it did not start
};
RunOutcome runModel(const Launch &launch, platform::Feedback *feedback = nullptr);

// A run completed when it wrote SUMMARY.OUT (any case).
bool summaryWritten(const QString &workFolder);
// Error.out of the run, when the model wrote one; empty otherwise.
QString errorFile(const QString &workFolder);

// The files the run's output list names (Output.lst in the work folder, found ignoring case),
// as the output format reads the list; none when there is no list.
QStringList readOutputList(const QString &workFolder);
// Graph is offered for every file but the summary and the overview.
bool graphAllowed(const QString &fileName);
// The graph program's arguments, as the shell starts it: "<suite>,<work folder>,<file>", the
// file named as it is on disk (the list's upper-cased name found ignoring case).
QStringList graphArguments(const QString &suiteFolder, const QString &workFolder,
                           const QString &fileName);
// The suite profile names a graph program (KAVELPRO has an "MGR" row).
bool hasGraphEntry(const QSqlDatabase &db);

} // namespace halvo::simulation
