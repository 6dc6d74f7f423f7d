#pragma once
// The checks and the completion of the soil parameters page, apart from its window: the cell
// rules of the parameter grid, the surface boxes' rules, the SLU1 estimate and Finish's update
// of the profile's Identifier row.
#include "platform/status.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace druma::pages
{

// The parameter grid's columns in the order they are checked.
enum class ParameterColumn { SLLL, SDUL, SSAT, SSKS, SBDM, SRGF };

struct CellCheck {
    enum class Outcome { Missing, Valid, Invalid };
    Outcome outcome = Outcome::Valid;
    double value = -99;     // the value written back (rounded when valid)
    QString message;        // the message of a failed test
    bool continues = false; // a failed test after which the check goes on (bulk density > 2.65)
};

// Checks one cell's text: empty becomes -99 (missing), -99 is skipped, otherwise the column's
// tests apply and a valid value comes back rounded to the column's decimals (three for the
// water limits and the root growth factor, two for conductivity and bulk density), halves to
// the even digit. The page writes it into the cells the user edited. `caption` names the
// column in the messages.
CellCheck checkParameterCell(ParameterColumn column, const QString &text, const QString &caption);

// SLU1 from the first layer's sand and clay.
double estimateSLU1(double sand, double clay);

// Finish's update of the Identifier row from the profile's layers, read in depth order: SLTX
// from the shallowest layer, SLDP its deepest bottom, SLNF 1 when never given, SLU1 estimated
// when never given. Fails when the profile has no layers (nothing is written).
platform::Status completeProfile(const QSqlDatabase &db, const QString &profileId);

} // namespace druma::pages
