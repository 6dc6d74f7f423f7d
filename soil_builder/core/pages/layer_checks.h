#pragma once
// The cell rules of the layer data page and the chemical layer page, the repeated-depth test
// and the layer table changes behind Add Layer and Delete Layer, apart from their windows.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace druma::pages
{

// The layer page's checked columns, in the order each row is checked.
enum class LayerColumn {
    Depth,
    MasterHorizon,
    Clay,
    Silt,
    Stones,
    OrganicCarbon,
    PhInWater,
    CationExchange,
    TotalNitrogen
};

struct LayerCellCheck {
    bool ok = true;
    // The value written back when ok: rounded to the column's decimals, halves to the even
    // digit, or "-99" for an empty cell. The pages write it into the cells the user edited;
    // a cell as read from the file keeps its text.
    QString text;
    QString message; // the failure's message
};

// One cell of the layer page. `caption` names the column in the messages; `clay` is the row's
// clay as checked just before (for the silt + clay test; -99 when missing).
LayerCellCheck checkLayerCell(LayerColumn column, const QString &text, const QString &caption,
                              double clay = -99);

// One cell of the chemical page: empty and -99 pass unchanged; otherwise a number from 0 to
// 999, written back to one decimal (halves to the even digit).
LayerCellCheck checkChemistryCell(const QString &text, const QString &caption);

struct RepeatedDepth {
    double depth = 0;
    int row = 0; // the grid row (depth order, from 0) of the depth's second layer
};
// The first repeated depth of a depth-ordered list.
std::optional<RepeatedDepth> repeatedDepth(const std::vector<double> &sortedDepths);
// The same over a profile's layers.
std::optional<RepeatedDepth> repeatedLayers(const QSqlDatabase &db, const QString &profileId,
                                            platform::Status *status = nullptr);

// Add Layer: the profile's first layer at 5 cm, or a layer 5 cm below its deepest one; every
// other field empty. The new layer's depth.
std::optional<double> addLayer(const QSqlDatabase &db, const QString &profileId,
                               platform::Status *status = nullptr);
// Delete Layer: the profile's layers at that depth.
platform::Status deleteLayer(const QSqlDatabase &db, const QString &profileId, double depth);

// A page's backup of every profile's layers in SoilLayersTemp, and putting it back; each one
// transaction.
platform::Status backUpLayers(const QSqlDatabase &db);
platform::Status restoreLayers(const QSqlDatabase &db);

// The duplicate-depth message: "There are two layers with depth = 20.\n\rPlease change the
// depth.".
QString duplicateMessage(double depth);

} // namespace druma::pages
