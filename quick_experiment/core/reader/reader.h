#pragma once
// Reading experiment files into the quick-experiment database through the experiment builder's
// reader, the default experiment with its template readers, the emptying of the experiment
// tables, the completion of a read experiment, and the Open, New and read-back commands built on
// them. Nothing here opens a window: the messages a read raises are returned in order, for the
// caller to show.
#include "quick_experiment/core/file_writer/state.h"

#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace halvo::reader
{

inline constexpr const char *kDefaultFileName = "Default_File.txt";

// Texts the reader shows (string numbers in brackets).
namespace text
{
inline constexpr const char *kCannotOpen = "Cannot open file ";
inline constexpr const char *kTreatmentMissing =
    "Error in the file: Treatment section is missing. Please select another file."; // 3235
inline constexpr const char *kThereAre = "There are ";                              // 3011
inline constexpr const char *kTreatmentsInTheFile = " treatments in the file. ";    // 3013
inline constexpr const char *kByUsing =
    "By using this simplified version you can work with only the first treatment."; // 3012
inline constexpr const char *kSoilNotIncluded =
    "This file has a Soil ID which is not included in SOIL.SOL file."; // 3145
inline constexpr const char *kNameOfTheFile = "Name of the file";
inline constexpr const char *kHasWrongFormat = "has wrong format.";
inline constexpr const char *kInvalidFertilizer = "Invalid entry in Fertilizer section in level = ";
inline constexpr const char *kLinesNotRead = "Lines that were not read:";
} // namespace text

// A message a read raises, in the order it arose.
struct Message {
    enum class Icon { None, Warning };
    Icon icon = Icon::None;
    QString text;
    bool operator==(const Message &) const = default;
};

struct ReadReport {
    std::vector<Message> messages;
    // Data lines no reader could store: "<file>, line <n>: <cause>".
    QStringList droppedLines;
    // What the file holds that Save will not write back ("soil analysis", "other treatments").
    QStringList droppedContent;
    // Soil IDs of the field lines that the soil list lacks, upper case, once each.
    QStringList unknownSoils;

    void addContent(const QString &what)
    {
        if (!droppedContent.contains(what))
            droppedContent << what;
    }
    // The one notice of the dropped lines ("" when there are none).
    QString droppedLinesNotice() const;
};

// Every experiment table emptied; the look-ups stay.
platform::Status CleanDataBase(const QSqlDatabase &db);

// The file's sections, and their comments, read into the experiment tables and notes. The
// simulation controls of the file are passed over (they come from the default experiment). A file
// that cannot be read, or a table that cannot be written, fails with the file and line.
platform::Status ReadFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                          ReadReport &report);

// The file's simulation controls and automatic management of its level fileLevel become the
// experiment's level 1, block by block, in place of the default experiment's: what the program
// does not show (the run's name, its switches) is kept as the file has it. A file without that
// level leaves the defaults.
platform::Status ReadFileSimulationLevel(const QSqlDatabase &db, writer::QuickState &state,
                                         const QString &path, int fileLevel, ReadReport &report);

// The default experiment: the default records of the sections, three sections' notes, and the
// simulation-control and automatic-management rows.
platform::Status ReadDefFile(const QSqlDatabase &db, writer::QuickState &state, const QString &path,
                             ReadReport &report);

// Coordinates a field row lacks (no coordinate line, blank columns) from the default experiment's
// field; values the file gave, -99 included, stay.
void AddMissingFieldData(const QSqlDatabase &db, const writer::QuickState &state);
// Planting method and distribution codes the code table does not list become "S" and "R".
void ChangePlantingMethod(const QSqlDatabase &db);

// "<program folder>/Default_File.txt"
QString defaultFilePath(const QString &programFolder);

// The folder below the suite folder that holds `path` ("Halvo" for the work folder), and the path
// below the suite folder; both empty for a file outside the suite.
void deriveFolderState(writer::QuickState &state, const QString &suiteFolder, const QString &path);
bool inWorkFolder(const writer::QuickState &state);

// Empties the section notes and the experiment notes.
void clearNotes(writer::QuickState &state);
// File > Close: notes, folder state, opened file, planting date and factor flags emptied.
void closeExperiment(writer::QuickState &state);

// "There are  4  treatments in the file.  By using ..."
QString treatmentCountNotice(int count);

struct CommandResult {
    enum class Outcome {
        Opened,       // the experiment is in the tables
        NoTreatments, // the file has no usable treatment: the tables are emptied
        Failed,       // the file could not be read: the tables and the state are as before
    };
    Outcome outcome = Outcome::Failed;
    platform::Status status; // Failed: "Cannot open file <path> . <cause>", with the line
    ReadReport report;
    int treatmentCount = 0;
    bool ok() const { return outcome == Outcome::Opened; }
};

// File > Open: the default experiment, the file, the completion, and the reduction to the first
// treatment with every level it names renumbered 1, in one transaction.
CommandResult OpenExperiment(const QSqlDatabase &db, writer::QuickState &state,
                             const QString &programFolder, const QString &suiteFolder,
                             const QString &path);
// File > New: the default experiment read as the new experiment's content.
CommandResult NewExperiment(const QSqlDatabase &db, writer::QuickState &state,
                            const QString &programFolder);
// Save's read-back: the tables emptied, the written file and the default experiment read, the
// harvest switch set, in one transaction. A failure keeps the tables as they were.
CommandResult ReadBack(const QSqlDatabase &db, writer::QuickState &state,
                       const QString &programFolder, const QString &suiteFolder,
                       const QString &path);

} // namespace halvo::reader
