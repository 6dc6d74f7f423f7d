#pragma once
// The soil-analysis editor's commands without its window: levels (date, three determination
// methods, description) and their layers. Each command is one transaction that completes or
// leaves the tables as they were.
#include "platform/status.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace ostrel::editors
{

struct SoilAnalysisLevel {
    int level = 0;
    QString date; // SADAT, YYDDD or empty
    QString smhb, smpx, smke, name;
};
QList<SoilAnalysisLevel> loadSoilAnalysisLevels(const QSqlDatabase &db);
std::optional<SoilAnalysisLevel> loadSoilAnalysisLevel(const QSqlDatabase &db, int level);

// The layer values of SoilLayers after LNSA, and the largest value of each (-99 always passes).
inline constexpr std::array<const char *, 9> kSoilLayerColumns{
    "SABL", "SADM", "SAOC", "SANI", "SAPHW", "SAPHB", "SAPX", "SAKE", "SASC"};
inline constexpr std::array<double, 9> kSoilLayerMaximum{9999, 999, 99,  99, 999,
                                                         999,  999, 999, 100};
struct SoilLayer {
    qint64 rowid = 0;
    std::array<QVariant, 9> values; // Null when empty
};
// The layers of a level, by depth.
QList<SoilLayer> loadSoilLayers(const QSqlDatabase &db, int level);

// The three method lists, (code, description) by description: phosphorus SA001-SA010, pH
// SA011-SA012, potassium every other soil-analysis method.
enum class SoilMethod { Phosphorus, PH, Potassium };
QList<QPair<QString, QString>> soilMethods(const QSqlDatabase &db, SoilMethod method);

// Add level. With `current` below 1 (the section is empty): level 1 dated by the first planting
// date with one layer at depth 5 ("Please enter the planting date." when there is none). Else a
// copy of `current` with its layers under the highest level + 1 ("Please add soil layers."
// when it has none). `added` receives the new number.
platform::Status addSoilAnalysisLevel(const QSqlDatabase &db, int current, int *added = nullptr);
// Add layer: a copy of the layer `sourceRowid` in `level`, or, when the level has no layer
// (sourceRowid 0), a first layer at depth 15. `added` receives the new layer's rowid.
platform::Status addSoilLayer(const QSqlDatabase &db, int level, qint64 sourceRowid,
                              qint64 *added = nullptr);
QList<int> treatmentsUsingSoilAnalysis(const QSqlDatabase &db, int level);
// Delete level with its layers; refused while treatments use it.
platform::Status deleteSoilAnalysisLevel(const QSqlDatabase &db, int level);
// Delete layer; a level keeps at least one layer (refused with an empty message).
platform::Status deleteSoilLayer(const QSqlDatabase &db, qint64 rowid);
// Renumbering takes the layers and the treatments along.
platform::Status renumberSoilAnalysisLevel(const QSqlDatabase &db, int from, const QString &to);
// A value of the level (SADAT, SMHB, SMPX, SMKE, SANAME).
platform::Status setSoilAnalysisValue(const QSqlDatabase &db, int level, const QString &column,
                                      const QString &value);
// A layer value typed in the layer grid: blank stores Null, else the whole text must be a
// number in the column's range or -99 ("Invalid entry.").
platform::Status setSoilLayerValue(const QSqlDatabase &db, qint64 rowid, int column,
                                   const QString &text);

} // namespace ostrel::editors
