#pragma once
// The planting editor's commands without its window: the planting levels, their values and
// box checks, the experiment's planting date, the start dates a new experiment takes from it,
// and the first initial conditions the New sequence derives from it. Each command is one
// transaction that completes or leaves the tables as they were.
#include "platform/status.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::editors
{

// The columns of Planting in their stored order.
QStringList plantingColumns();

struct PlantingLevel {
    int level = 0;
    QString name; // PLNAME
};
QList<PlantingLevel> loadPlantingLevels(const QSqlDatabase &db);
// The values of a level by column name (Null when empty).
QHash<QString, QVariant> loadPlantingLevel(const QSqlDatabase &db, int level);

// Add: a copy of level `current` under the highest level + 1; a current level below 1 gives a
// row holding only level 1.
platform::Status addPlantingLevel(const QSqlDatabase &db, int current, int *added = nullptr);
QList<int> treatmentsUsingPlanting(const QSqlDatabase &db, int level);
// Delete: refused while treatments use the level; the others keep their numbers.
platform::Status deletePlantingLevel(const QSqlDatabase &db, int level);
platform::Status renumberPlantingLevel(const QSqlDatabase &db, int from, const QString &to);
// One value of a level; the column is checked against the table's.
platform::Status setPlantingValue(const QSqlDatabase &db, int level, const QString &column,
                                  const QVariant &value);

// The numeric boxes of the window, in the order of their pages.
struct PlantingBox {
    const char *column;
    double min, max;
    int maxLength;
};
inline constexpr std::array<PlantingBox, 10> kPlantingBoxes{{{"PLANTS", 0, 9999, 5},
                                                             {"PLTPOP", 0, 9999, 5},
                                                             {"ROWSPC", 0, 9999, 3},
                                                             {"AZIR", 0, 360, 3},
                                                             {"SDEPTH", 0, 9999, 3},
                                                             {"SDWTPL", 0, 9999, 4},
                                                             {"SDAGE", 0, 99999, 4},
                                                             {"ATEMP", -10, 99, 4},
                                                             {"PLPH", 0, 9999, 3},
                                                             {"SPRLAP", 0, 9999, 3}}};
// A box's check: "Invalid entry." or empty when it stands (blank and -99 always stand).
QString checkPlantingBox(const QString &column, const QString &text);

// The experiment's planting date: the YRPLT of the first level, by number, whose YRPLT is
// neither Null, empty nor -99.
std::optional<QString> experimentPlantingDate(const QSqlDatabase &db);
// A new experiment's start dates still Null take `date`: YRSIM of the first simulation
// control, PWDINF and PWDINL of the first automatic planting, HLATE of the first automatic
// harvest. Dates already set stay.
platform::Status fillEmptySimulationDates(const QSqlDatabase &db, const QString &date);
// The emergence comes before the planting (both dates in `pattern`, dots read as slashes);
// false when either is blank or no date.
bool emergenceBeforePlanting(const QString &planting, const QString &emergence,
                             const QString &pattern);

// The end of the New sequence: initial-conditions level 1 (made as the menu makes it when the
// section is empty) takes the planting date and, for a crop experiment with a crop chosen, the
// crop as previous crop; its layers are built from the first field's soil at full water and
// 25 kg/ha nitrogen when that soil has layers (else they are left, silently). `layersBuilt`
// tells whether they were. Made here, level 1 is also the initial conditions of every treatment
// that has none.
struct ICStart {
    QString plantingDate; // YYDDD, or the empty text without a planting date
    QString cropCode;     // empty: no crop chosen
    bool cropExperiment = true;
};
platform::Status startInitialConditions(const QSqlDatabase &db,
                                        const std::vector<std::string> &soilFileLines,
                                        const ICStart &start, bool *layersBuilt = nullptr);

} // namespace ostrel::editors
