#pragma once
// The initial-conditions editor's commands without its window: the layers of a level, built
// anew from a soil profile and amounts of water and nitrogen (Recalculate) or added and deleted
// one by one, the level's soil and amounts as last built, and renumbering. Each command is one
// transaction that completes or leaves the tables as they were.
#include "platform/status.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::editors
{

struct ICLevel {
    int level = 0;
    QString name; // ICNAME
    QString date; // IDAYIC, YYDDD
};
QList<ICLevel> loadICLevels(const QSqlDatabase &db);

// Add level: a copy of level `source` (its row, its layers and the soil and amounts its layers
// were built from) under the highest level + 1; on an empty section level 1 as the menu makes
// it. `added` receives the new number.
platform::Status addICLevel(const QSqlDatabase &db, int source, int *added = nullptr);
QList<int> treatmentsUsingIC(const QSqlDatabase &db, int level);
bool icLevelHasLayers(const QSqlDatabase &db, int level);
// Delete level with its layers and its soil and amounts; refused while treatments use it.
platform::Status deleteICLevel(const QSqlDatabase &db, int level);

inline constexpr std::array<const char *, 4> kICLayerColumns{"DLAYRI", "SWINIT", "INH4", "INO3"};
struct ICLayer {
    qint64 rowid = 0;
    std::array<QVariant, 4> values; // Null when empty
};
// The layers of a level, by depth.
QList<ICLayer> loadICLayers(const QSqlDatabase &db, int level);
// Add layer: a copy of layer `sourceRowid` of the level, or, when the level has none
// (sourceRowid 0), a first layer at depth 5. `added` receives the new layer's rowid.
platform::Status addICLayer(const QSqlDatabase &db, int level, qint64 sourceRowid,
                            qint64 *added = nullptr);
// Delete layer; a level keeps at least one layer (refused with an empty message).
platform::Status deleteICLayer(const QSqlDatabase &db, qint64 rowid);
// A value typed in the layer grid: blank stores Null, else the whole text must be a number
// ("Invalid entry.").
platform::Status setICLayerValue(const QSqlDatabase &db, qint64 rowid, int column,
                                 const QString &text);
// Renumbering takes the layers, the soil and amounts, and the treatments along.
platform::Status renumberICLevel(const QSqlDatabase &db, int from, const QString &to);
// ICNAME or IDAYIC of a level.
platform::Status setICValue(const QSqlDatabase &db, int level, const QString &column,
                            const QString &value);

// The level's own values on the "Residue" page: the previous crop and the boxes below.
struct ICBox {
    const char *column;
    double max; // every box starts at 0
    int maxLength;
    const char *blank; // what an empty box becomes
};
inline constexpr std::array<ICBox, 10> kICBoxes{{{"WRESR", 99999, 5, "-99"},
                                                 {"WRESND", 9999, 5, "-99"},
                                                 {"EFINOC", 1, 5, "1"},
                                                 {"EFNFIX", 1, 5, "1"},
                                                 {"ICWD", 999, 3, "-99"},
                                                 {"ICRES", 99999, 4, "-99"},
                                                 {"ICREN", 100, 5, "-99"},
                                                 {"ICREP", 100, 5, "-99"},
                                                 {"ICRIP", 100, 5, "-99"},
                                                 {"ICRID", 100, 5, "-99"}}};
// A box's check: "Invalid entry." or empty when it stands (blank and -99 always stand).
QString checkICBox(const QString &column, const QString &text);
// The check of the amounts the layers are built from, made when their box is left: water in
// per cent of the available water (0 to 100), nitrogen in kg/ha (0 or more); an empty box or
// -99 passes. "Invalid entry." when refused.
QString checkICWaterBox(const QString &text);
QString checkICNitrogenBox(const QString &text);
// The values of a level's row by column name (Null when empty).
QHash<QString, QVariant> loadICValues(const QSqlDatabase &db, int level);
// One of the Residue page's values (PRCROP or a box's column) of a level.
platform::Status setICResidueValue(const QSqlDatabase &db, int level, const QString &column,
                                   const QVariant &value);

// The soil and amounts a level's layers were last built from.
struct WaterNitrogen {
    QString soil; // "Description (CODE)"
    QVariant water, nitrogen;
};
std::optional<WaterNitrogen> loadWaterNitrogen(const QSqlDatabase &db, int level);
// The soils offered: the ICSoil texts, in stored order.
QStringList icSoils(const QSqlDatabase &db);
// The soil code in a soil text: what follows its last "(" without the closing ")"; a text
// without "(" is taken as the code itself.
QString soilCodeOfText(const QString &soilText);

// Recalculate: the level's layers anew from the soil profile of the soil text, `water` per cent
// of the available water and `nitrogen` kg/ha; the soil and amounts are recorded. Refusals:
// "Please select a soil.", "Invalid entry." (water not a number), "Please enter Water and
// Nitrogen into the corresponding text boxes.", "Percentage can be only between 0 and 100.",
// "No data available for this soil profile. Please select another profile.".
platform::Status recalculateICLayers(const QSqlDatabase &db,
                                     const std::vector<std::string> &soilFileLines, int level,
                                     const QString &soilText, const QString &water,
                                     const QString &nitrogen);

} // namespace ostrel::editors
