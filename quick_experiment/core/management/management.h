#pragma once
// The management editor of the quick-experiment program: planting, irrigation and fertilizer
// applications and harvest of the one treatment, and the weather years of its station.
//
// Opening takes a backup of the section tables and the treatments, then adds a placeholder
// level for each section the treatment lacks, so the window always has rows to edit. The grids
// write their cells straight into the tables; OK then finishes the rows (day texts, codes,
// order keys), decides which levels the treatment uses and lines the dependent dates up with
// the planting, all in one transaction: a stop leaves tables and flags as they were. Cancel
// puts back what the backup holds, placeholders included, in one transaction.
#include "quick_experiment/core/file_writer/state.h"

#include "platform/db/section_backup.h"
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace halvo::management
{

namespace text
{
inline constexpr const char *kCaption = "Management"; // 4020
inline constexpr const char *kInvalidDate = "Invalid date.";
inline constexpr const char *kInvalidEntry = "Invalid entry.";         // 3069
inline constexpr const char *kCorrectDates = "Correct dates, please."; // 1012
inline constexpr const char *kYearsDiffer = "Years of Planting and Harvest are different. ";
inline constexpr const char *kEnterHarvestDate = "Enter  Harvest date or change the option.";
inline constexpr const char *kNoWeatherYear = "No weather year is available."; // 4203
inline constexpr const char *kNoHarvestDate = "Are you sure you don't need Harvest date?";
inline constexpr const char *kDeleteApplication =
    "Are you sure you want to delete an application of "; // 1018
// CodeLookup's types of the irrigation operations and the fertilizer materials. Code files
// head these sections either way.
inline constexpr const char *kIrrigationType = "Methods - Irrigation and";
inline constexpr const char *kIrrigationTypeShort = "Irrigation Operations";
inline constexpr const char *kFertilizerType = "Fertilizers, Inoculants";
inline constexpr const char *kFertilizerTypeShort = "Fertilizers";
inline constexpr const char *kAtMaturity = "At Maturity"; // 3179
} // namespace text

// The weather years of a station's weather-file codes: for each code of eight characters, the
// completed year of its characters 5-6; other codes give none. One entry per file, unsorted.
QStringList weatherYears(const QStringList &weatherFileCodes);
// What a chosen weather year puts into the planting date box.
QString yearPlaceholder(const QString &year);

// Plant population and row spacing: empty, -99, or 0 to 9999. The message, or empty.
QString amountProblem(const QString &text);

// The first treatment row's level numbers, or zeros when there is none.
struct TreatmentLevels {
    int planting = 0, irrigation = 0, fertilizer = 0, harvest = 0, environment = 0;
    bool hasRow = false;
};
TreatmentLevels readTreatmentLevels(const QSqlDatabase &db);

// A section's template values as the columns of its table.
QVariantMap templateRow(const writer::DefaultRecords &defaults, const QString &table);

// Find_IRRCOD: the code of an irrigation operation's description, "-99" when unknown.
QString findIrrigationCode(const QSqlDatabase &db, const QString &description);

// What the planting and harvest boxes hold.
struct Boxes {
    QString plantingDate, plants, rowSpacing;
    bool harvestOnDate = false;
    QString harvestDate;
    bool operator==(const Boxes &) const = default;
};

// How OK ended.
struct OkResult {
    enum class Outcome { Stored, Stopped };
    enum class Box { None, PlantingDate, Plants, RowSpacing, HarvestDate, FertilizerGrid };
    Outcome outcome = Outcome::Stored;
    QStringList warnings; // shown first; they stop nothing
    QString message;      // why it stopped
    Box box = Box::None;  // the box to mark red
    qint64 rowid = 0;     // the fertilizer row to select
    bool stored() const { return outcome == Outcome::Stored; }
};

class ManagementEditor
{
public:
    ManagementEditor(const QSqlDatabase &db, writer::QuickState &state);
    ~ManagementEditor();

    // The load: backup, placeholder levels, saved flags. `weatherFileCodes` are the details
    // window's codes of the chosen station.
    platform::Status open(const QStringList &weatherFileCodes = {});
    bool isOpen() const { return m_open; }
    QSqlDatabase database() const { return m_db; }

    const Boxes &loadedBoxes() const { return m_loaded; }
    QStringList years() const { return m_years; }
    int plantingLevel() const { return m_planting; }
    int irrigationLevel() const { return m_irrigation; }
    int fertilizerLevel() const { return m_fertilizer; }
    const TreatmentLevels &levelsAtOpen() const { return m_atOpen; }
    QStringList irrigationOperations() const;
    QStringList fertilizerMaterials() const;

    // The grids' buttons. `current`: rowid of the grid's current row (0: none).
    platform::Status addIrrigation(qint64 current);
    platform::Status addFertilizer(qint64 current);
    // Deletes one application row of the edited level.
    platform::Status deleteIrrigation(qint64 rowid);
    platform::Status deleteFertilizer(qint64 rowid);
    // The delete question for a row: 1018, a blank, the shown date and "?". Empty when the row
    // cannot be deleted (an irrigation row without its day text).
    QString deleteQuestion(const QString &table, qint64 rowid) const;

    // OK and Cancel; each closes the editor when it goes through.
    OkResult ok(const Boxes &boxes);
    platform::Status cancel();

private:
    platform::Status store(const Boxes &boxes, OkResult &result, writer::FactorFlags &flags,
                           QString &wmdate);
    platform::Status renumber(const QString &table, const QString &levelColumn, int level,
                              const QString &dayColumn);

    QSqlDatabase m_db;
    writer::QuickState &m_state;
    std::unique_ptr<platform::db::SectionBackup> m_backup;
    writer::FactorFlags m_flagsAtOpen;
    QVariantMap m_defaultsAtOpen;
    TreatmentLevels m_atOpen;
    Boxes m_loaded;
    QStringList m_years;
    QString m_defaultIrrigationDescription;
    int m_planting = 0, m_irrigation = 0, m_fertilizer = 0;
    bool m_open = false;
};

} // namespace halvo::management
