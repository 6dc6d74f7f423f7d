#pragma once
// The simulation-controls editor's commands without its window. A simulation-control level is
// one LNSIM with a row in each of ten tables: the general row in SimulationControl and one row
// in each table of options, methods, management switches, outputs and the five automatic-
// management tables. Levels are added as copies, deleted when no treatment uses them and
// renumbered with their treatments; values are stored one at a time; the numeric boxes, the
// management switches and the coupling of two method choices are tables here. Each command is
// one transaction that completes or leaves the tables as they were.
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "platform/status.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace ostrel::editors
{

// The ten tables of a level, the level table first: copies go in in this order and deletions
// run backwards.
inline constexpr std::array<const char *, 10> kSimTables{
    "SimulationControl",           "SimulationControlOptions", "SimulationControlMethods",
    "SimulationControlManagement", "SimulationControlOutputs", "AutoManagementPlanting",
    "AutoManagementNitrogen",      "AutoManagementIrrigation", "AutoManagementResidues",
    "AutoManagementHarvest"};
// The table holding a column of a level ("NYRS" -> "SimulationControl"); empty when no table
// has it. LNSIM belongs to SimulationControl.
QString simTableOf(const QString &column);

// The codes of a group of simulation options (its type, 1-22), as (code, description) in the
// order of the code table.
QList<QPair<QString, QString>> simCodes(const QSqlDatabase &db, int type);
// The experiment codes of a section of the code table whose title begins as `title` ("Fertilizers,
// Inoculants"), as (code, description) by description.
QList<QPair<QString, QString>> materialCodes(const QSqlDatabase &db, const QString &title);

// The description a level can hold (the file's simulation name).
inline constexpr int kSimDescriptionLength = 25;

struct SimLevel {
    int level = 0;
    QString name; // TITSIM
};
QList<SimLevel> loadSimLevels(const QSqlDatabase &db);

struct SimLevelValues {
    QHash<QString, QVariant> values; // every column of the ten rows, by name (Null when empty)
    QSet<QString> tables;            // the tables that hold a row of the level
};
SimLevelValues loadSimLevel(const QSqlDatabase &db, int level);

// Add: every row of level `source` in the ten tables copied under the highest level + 1, each
// value kept. Without any level it is level 1 made of the defaults (`defaults`), the treatments
// untouched; a `source` that is no level adds nothing (`added` 0). Levels stay from 1 to 99
// ("Invalid entry." past that).
platform::Status addSimLevel(const QSqlDatabase &db, int source,
                             const lookups::SimDefaultOf &defaults, int *added = nullptr);
QList<int> treatmentsUsingSim(const QSqlDatabase &db, int level);
// Delete: the level's rows in the nine tables, then its own row; refused while treatments use
// it. The others keep their numbers.
platform::Status deleteSimLevel(const QSqlDatabase &db, int level);
// Renumber: the level takes `to` (1-99, not taken: "Invalid entry.") in all ten tables and in
// every treatment that uses it.
platform::Status renumberSimLevel(const QSqlDatabase &db, int from, const QString &to);
// One value of a level, in the table that holds the column; TITSIM is cut to the description's
// length.
platform::Status setSimValue(const QSqlDatabase &db, int level, const QString &column,
                             const QVariant &value);

// The choice of evapotranspiration method "Z" needs photosynthesis method "L": choosing Z
// brings L along, and leaving L drops Z. What a choice of `code` in `column` changes in the
// other list (an empty code clears it), given the evapotranspiration method now stored.
struct MethodChange {
    QString column, code;
    bool operator==(const MethodChange &) const = default;
};
std::optional<MethodChange> coupledMethod(const QString &column, const QString &code,
                                          const QString &evapotranspiration);
// A choice list's pick: the code stored, with the coupled method when there is one (in the
// same transaction). `coupled` receives the coupled change.
platform::Status chooseSimCode(const QSqlDatabase &db, int level, const QString &column,
                               const QString &code, std::optional<MethodChange> *coupled = nullptr);

// The numeric boxes: the largest value each takes (the smallest is 0) and whether it is a
// percentage ("Invalid percentage." past its bounds).
struct SimBox {
    const char *column;
    double max;
    bool percentage;
};
inline constexpr std::array<SimBox, 23> kSimBoxes{{
    {"NYRS", 99, false},     {"NREPSQ", 99, false},   {"RSEED", 9999, false},
    {"FROP", 99, false},     {"SWPLTL", 100, false},  {"SWPLTH", 100, false},
    {"SWPLTD", 9999, false}, {"PTX", 9999, false},    {"PTTN", 9999, false},
    {"DSOIL", 9999, false},  {"THETAC", 100, true},   {"IEPT", 100, true},
    {"AIRAMT", 9999, false}, {"EFFIRR", 1, false},    {"DSOILN", 9999, false},
    {"SOILNC", 9999, false}, {"SOILNX", 9999, false}, {"RIP", 100, true},
    {"NRESDL", 9999, false}, {"DRESMG", 9999, false}, {"HDLAY", 9999, false},
    {"HPP", 100, true},      {"HRP", 100, true},
}};
// A box's check: a blank box or one reading -99 takes the default (`takesDefault`, no
// message); otherwise the whole text must be a number from 0 to the box's maximum ("Invalid
// entry.", "Invalid percentage." for a percentage outside 0-100). Empty message: it stands.
struct SimBoxCheck {
    QString message;
    bool takesDefault = false;
};
SimBoxCheck checkSimBox(const QString &column, const QString &text);
// A default as a box shows it: whole numbers without a decimal point.
QString simDefaultText(const QVariant &value);

// The management switches (IPLTI, IIRRI, IFERI, IRESI, IHARI) and the columns of the
// automatic-management values each governs.
inline constexpr std::array<const char *, 5> kSimSwitches{"IPLTI", "IIRRI", "IFERI", "IRESI",
                                                          "IHARI"};
QStringList governedColumns(const QString &switchColumn);
// Which governed values a switch's code leaves editable (letter case ignored): planting "R"
// none; irrigation "A" all but the amount, "F" all, "N" none, "R" or "D" the efficiency only;
// nitrogen "A" or "F" all, "N", "R" or "D" none; residue "A" all, any other code none;
// harvest "A" all, "R", "M" or "D" none. A code not named (and no code) leaves all editable.
QHash<QString, bool> switchEnables(const QString &switchColumn, const QString &code);

} // namespace ostrel::editors
