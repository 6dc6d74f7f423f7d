#pragma once
// File > Save of the quick-experiment program: checks the identification, names the file
// IISSNNNN.CCX in <suite>/Halvo, asks, writes the file and EXP.LST, and has the file read back so
// the windows show what it holds. Questions and warnings go through the services the caller
// injects; nothing here opens a window.
#include "quick_experiment/core/file_writer/state.h"

#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace halvo::writer
{

// Texts of the checks (string numbers in brackets).
namespace text
{
inline constexpr const char *kSpecifyCrop = "Specify crop group before saving the file."; // 3014
inline constexpr const char *kSpecifyInstitute =
    "Specify Institute Code before saving the file.";                                    // 3016
inline constexpr const char *kSpecifySite = "Specify Site Code before saving the file."; // 3017
inline constexpr const char *kSpecifyExperiment =
    "Specify Experiment Number before saving the file.";                                     // 3018
inline constexpr const char *kInstituteCode = "Institute code must be two characters long."; // 3019
inline constexpr const char *kSiteCode = "Site code must be two characters long.";           // 3020
inline constexpr const char *kExperimentNumber =
    "Experiment number must be at least two characters long.";                 // 3028
inline constexpr const char *kFileWillBe = "The file will be saved with name"; // 3031
inline constexpr const char *kOverwrite =
    "File already exists. Do you want to overwrite it?"; // 4189
inline constexpr const char *kNoSimulationControls =
    "No Simulation Controls are available.";                           // 1025
inline constexpr const char *kCorrectDates = "Correct dates, please."; // 1012
inline constexpr const char *kFertilizingDate =
    "Fertilizing Date cannot be prior to Simulation start date. "; // 3029
inline constexpr const char *kInitialConditionsDate =
    "Initial Conditions Date cannot be prior to Simulation start date. ";
inline constexpr const char *kPlantingDate =
    "Planting Date cannot be prior to Simulation start date. ";
inline constexpr const char *kEnvironmentDate =
    "Environmental Modification Date cannot be prior to Simulation start date. ";
inline constexpr const char *kCodeCharacters =
    "Institute and site codes may hold letters and digits only.";
inline constexpr const char *kNumberDigits = "Experiment number must be two to four digits.";
inline constexpr const char *kDroppedContent =
    "Saving writes only what Halvo edits; this file also holds: ";
} // namespace text

// What the details window holds.
struct Identification {
    QString institute, site, number; // as typed
    QString cropName;                // the crop box's text
    QString experimentName;
};

struct SaveServices {
    std::function<void(const QString &)> warn;             // a warning with OK
    std::function<bool(const QString &)> confirmName;      // OK (true) or Cancel
    std::function<bool(const QString &)> confirmOverwrite; // Yes (true) or No
    // Cleans the database and reads the written file (and the template) back, in one
    // transaction; a failure keeps the tables and names file and line.
    std::function<platform::Status(const QString &path)> readBack;
};

struct SaveResult {
    enum class Outcome { Saved, Cancelled, Refused, Failed };
    Outcome outcome = Outcome::Refused;
    QString path;            // the experiment file (native path)
    platform::Status status; // why it failed or was refused
};

// The codes as the file name takes them: trimmed and upper-cased; the number padded to four
// digits. Empty when a code breaks its rule; `problem` then holds the message.
struct FileCodes {
    QString institute, site, number;
};
std::optional<FileCodes> fileCodes(const Identification &id, QString &problem);

// The harvest switch (IHARI) the management window shows for the treatment: "R", harvest on the
// reported date, when its harvest level has a dated harvest; else "M", at maturity (a level
// whose harvest has no date, HDATE -99, harvests at maturity too).
QString harvestSwitch(const QSqlDatabase &db);

SaveResult saveQuickExperiment(const QSqlDatabase &db, QuickState &state,
                               const QString &suiteFolder, const Identification &id,
                               const SaveServices &services);

} // namespace halvo::writer
