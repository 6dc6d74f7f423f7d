/*
 * Turns the text of a soil parameter cell into a value, a missing mark or a message, and fills in
 * a profile's Identifier row from its layers. The cell check works on text alone and touches no
 * table, while the completion reads the SoilLayers rows and writes a single update in its own
 * transaction. The SLU1 estimate serves the completion, which hands it the shallowest layer's sand
 * and clay, with -99 for a value never given.
 */
#include "soil_builder/core/pages/parameter_checks.h"

#include "formats/soil/numbers.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "soil_builder/core/estimate/estimators.h"

#include <QSqlError>
#include <QSqlQuery>

namespace druma::pages
{

namespace
{

QString columnMessage(const QString &caption)
{
    return QStringLiteral("Enter a valid number into column") + QStringLiteral(" ' ") +
           QStringLiteral(" ") + caption + QStringLiteral("'.");
}

} // namespace

// The tests for a missing cell come before the column's own tests, so -99 can't fail a range. A
// Missing result leaves value at its default of -99.
CellCheck checkParameterCell(ParameterColumn column, const QString &text, const QString &caption)
{
    CellCheck c;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        c.outcome = CellCheck::Outcome::Missing;
        return c;
    }
    // Text that is no number leaves value at 0, which would pass the range tests, so each column
    // has to test isNumber as well.
    const std::optional<double> number = platform::parseNumber(t);
    const bool isNumber = number.has_value();
    const double value = number.value_or(0);
    const double leading = soilfile::readNumber(t.toLatin1().toStdString());
    if (isNumber && value == -99) {
        c.outcome = CellCheck::Outcome::Missing;
        return c;
    }
    // Text that doesn't read as a number as a whole but starts with -99 counts as missing, not as
    // a bad entry.
    if (!isNumber && leading == -99) {
        c.outcome = CellCheck::Outcome::Missing;
        return c;
    }
    // An Invalid result still carries the number unrounded, or 0 for unreadable text. Only the
    // upper limit of bulk density sets continues.
    const auto fail = [&](const QString &message, bool continues = false) {
        c.outcome = CellCheck::Outcome::Invalid;
        c.message = message;
        c.continues = continues;
        c.value = value;
        return c;
    };
    switch (column) {
    case ParameterColumn::SLLL:
    case ParameterColumn::SDUL:
    case ParameterColumn::SSAT:
        if (!isNumber || value < 0)
            return fail(columnMessage(caption));
        // The limit applies before rounding: 1.0004 fails here, though three decimals would make
        // it 1.
        if (value > 1)
            return fail(
                column == ParameterColumn::SLLL
                    ? QStringLiteral("Lower limit should not be greater then 1.")
                : column == ParameterColumn::SDUL
                    ? QStringLiteral("Upper limit should not be greater then 1.")
                    : QStringLiteral("Lower limit, saturated, should not be greater then 1."));
        break;
    case ParameterColumn::SSKS:
        if (!isNumber || value < 0 || value > 99)
            return fail(columnMessage(caption));
        break;
    case ParameterColumn::SBDM:
        if (!isNumber || value < 0)
            return fail(columnMessage(caption));
        if (value > 2.65)
            return fail(QStringLiteral("Bulk density value must be less then 2,65."), true);
        break;
    case ParameterColumn::SRGF:
        if (!isNumber || value < 0 || value > 1)
            return fail(QStringLiteral("Root growth factor should be in the range from 0 to 1.") +
                        QStringLiteral(" ") + caption + QStringLiteral("'."));
        break;
    }
    const int decimals = column == ParameterColumn::SSKS || column == ParameterColumn::SBDM ? 2 : 3;
    // With three decimals 0.0625 is a tie and rounds to 0.062; with two, 1.125 rounds to 1.12.
    c.value = soilfile::heldValue(platform::roundHalfEven(value, decimals));
    return c;
}

// High sand is tested before high clay. Sand 90 gives 5 + 10 * 0.15 = 6.5, clay 60 with sand 20
// gives 5 + 40 * 0.06 = 7.4, and clay 20 with sand 40 gives 8 + 1.6 = 9.6.
double estimateSLU1(double s, double c)
{
    if (s == -99 || c == -99)
        return 6;
    if (s >= 80 || c >= 50) {
        if (s > 80)
            return 5 + (100 - s) * 0.15;
        if (c > 50)
            return 5 + (100 - c) * 0.06;
        // Reached only on the edges: sand of exactly 80 with clay up to 50, or clay of exactly 50
        // with sand up to 80.
        return 6;
    }
    return 8 + c * 0.08;
}

platform::Status completeProfile(const QSqlDatabase &db, const QString &profileId)
{
    QSqlQuery layers(db);
    layers.prepare(QStringLiteral(
        "SELECT SLSA, SLCL, SLSI, SLB FROM SoilLayers WHERE ID_SOIL = ? ORDER BY SLB"));
    layers.addBindValue(profileId);
    if (!layers.exec())
        return platform::Status::failure(layers.lastError().text());
    if (!layers.next())
        return platform::Status::failure(QStringLiteral("The profile has no layers."));
    const auto number = [&](int i) {
        return layers.value(i).isNull() ? -99.0 : layers.value(i).toDouble();
    };
    const double sand = number(0), clay = number(1), silt = number(2);
    // Stored as the reader stores it, so the writer puts it in the same columns.
    const QString texture = estimate::storedTexture(sand, clay, silt);
    // Rows come in ascending SLB, so the last one read holds the deepest bottom. With a single
    // layer the loop body doesn't run and that layer's SLB stands.
    QVariant depth = layers.value(3);
    while (layers.next())
        depth = layers.value(3);
    // Only values never given are filled in: a missing value (-99) read from the file is the
    // file's own and stays, as Finish without an edit changes nothing.
    platform::db::Transaction tx(db);
    // SLTX and SLDP are replaced on each call, unlike the two CASE fields. The values bind in the
    // order of the question marks, so a change to the SET list needs the same change in the value
    // list.
    platform::Status s =
        platform::db::exec(db,
                           QStringLiteral("UPDATE Identifier SET SLTX = ?, SLDP = ?, "
                                          "SLNF = CASE WHEN SLNF IS NULL THEN 1 ELSE SLNF END, "
                                          "SLU1 = CASE WHEN SLU1 IS NULL THEN ? ELSE SLU1 END "
                                          "WHERE ID_SOIL = ?"),
                           {texture, depth, estimateSLU1(sand, clay), profileId});
    if (!s)
        return s;
    return tx.commit();
}

} // namespace druma::pages
