#pragma once
// The missing-value calculation of the soil parameters page: fills a profile's missing water
// limits, bulk density, conductivity and root growth factors from texture, stones and organic
// carbon, and says what the page is to show afterwards.
#include "soil_builder/core/estimate/estimators.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace druma::estimate
{

struct CalculationResult {
    enum class Ending {
        NoLayers,     // the profile has no layers: nothing to show
        NoSand,       // a layer lacks sand: message 1138, nothing written
        BulkDensity,  // a minimum bulk density failed: message 1139, row highlighted
        InvalidEntry, // a failure without organic carbon: "Invalid entry."
        Done,         // values written
    };
    Ending ending = Ending::Done;
    // Texts of failures to show first, each alone in a box (an estimator's description).
    QStringList failures;
    // String-table numbers of the documented messages, in the order shown; 1140 stands for
    // the two-line warning 1140 + 1141.
    QList<int> messages;
    // Row (position in SLB order, from 0) to highlight in both grids; -1 for none.
    int highlightRow = -1;
    bool rawls = false; // which path ran: organic matter known in every layer
};

// Runs the calculation on the layers of profileId. bulkDensityFailed is the program-wide flag:
// cleared when the calculation starts, set by a failed minimum bulk density, cleared again once
// reported. Each layer's changes are stored as it is done.
CalculationResult calculateMissingValues(const QSqlDatabase &db, const QString &profileId,
                                         const BDMinGrid &grid, bool &bulkDensityFailed);

// Root growth factor at a depth: 1 down to 20 cm, exp(-0.02 depth) below (single precision).
float rootGrowthFactor(float depth);

} // namespace druma::estimate
