#pragma once
// Routines the experiment builder's main window and section editors share: the level check
// after a file is read, soil-based initial conditions, the default simulation records of a new
// experiment, weather years of the fields, the IIRV column test, captions and the registry of
// open editor windows. Each routine that changes rows is one transaction.
#include "common/experiment_tables/simctl/sim_model.h"
#include "common/reference_files/reference_files.h"
#include "platform/status.h"
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ostrel::lookups
{

// ---- level check -----------------------------------------------------------------------------

// Clears (sets to Null) every treatment factor level that names a level its table does not hold.
// Fertilizer, residue, chemical, tillage, environment and harvest levels exist only while they
// have an application. Message on failure: "... in CheckLevels/Module.".
platform::Status CheckLevels(const QSqlDatabase &db);

// ---- soil-based initial conditions ------------------------------------------------------------

// Replaces SoilData by the layers of the soil profile soilCode in the kept soil lines.
platform::Status FillSoilTable(const QSqlDatabase &db,
                               const std::vector<std::string> &soilFileLines,
                               const QString &soilCode);
// Replaces the ICLayers rows of a level from SoilData, water (% of available water) and
// nitrogen (kg/ha), and records soil, water and nitrogen in IC_Water_Nitrogen. An empty soil
// text changes nothing. A failure changes nothing either; its message is shown with an
// exclamation icon.
platform::Status FillICLayers(const QSqlDatabase &db, double water, double nitrogen, int level,
                              const QString &soil);
// Rebuilds ICSoil from the soils of Fields, as display texts. Its own errors are passed over;
// the result is that of AdjustToAvailableSoils, whose message ("... in
// AdjustToAvailableSoils.") the caller shows.
platform::Status CheckOn_ICSoil_Empty(const QSqlDatabase &db);
platform::Status AdjustToAvailableSoils(const QSqlDatabase &db);
// Forgets soil, water and nitrogen of every level whose soil is no longer in ICSoil.
platform::Status Clean_IC_Water_Nitrogen(const QSqlDatabase &db);
// "Description (CODE)": how the initial-conditions tables name a soil.
QString soilDisplayText(const QString &description, const QString &code);

// ---- default simulation records ---------------------------------------------------------------

// The default value of a simulation-control column, by column name (the simulation-controls
// reader's SimDefaults::value fits here).
using SimDefaultOf = std::function<QVariant(const QString &column)>;
// Replaces the ten simulation-control tables by level 1 built from the defaults, and the
// treatments by one default treatment. Message on failure: "... in FillDefaltSim.".
platform::Status FillDefaltSim(const QSqlDatabase &db, const SimDefaultOf &defaultOf);
// The same default rows of the ten simulation-control tables as one level `level`, the
// treatments untouched; no transaction of its own (the caller's holds it).
platform::Status insertDefaultSimLevel(const QSqlDatabase &db, const SimDefaultOf &defaultOf,
                                       int level);

// ---- editor support ----------------------------------------------------------------------------

// A window caption without its file part: up to and including its last "-" (not the last or
// second-to-last character), blanks trimmed; the caption itself when there is no such "-".
QString CaptionWithoutFile(const QString &caption);

// Rebuilds FieldYears: the years of weather the fields' stations have (yearly files by the
// year in their names, multi-year files by their "@START" lines). A failure leaves FieldYears
// as it was; message "... in FindFieldDate/Module.".
platform::Status FindFieldDate(const QSqlDatabase &db, const QString &weatherFolder);

// Whether the irrigation applications carry the IIRV column: true when any application has an
// IIRV other than Null, 0 and -99. On failure the status says why and columnNeeded is false.
struct IIRVResult {
    platform::Status status;
    bool columnNeeded = false;
};
IIRVResult FindIIRV(const QSqlDatabase &db);

} // namespace ostrel::lookups
