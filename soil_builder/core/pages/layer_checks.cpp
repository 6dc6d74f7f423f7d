/*
 * Checks what is typed into the layer cells and edits a profile's layers in the database. The cell
 * checks hand back either an error message or the text for the cell, with -99 standing for a
 * missing value. repeatedLayers feeds the stored depths to repeatedDepth, which finds two layers
 * at one depth. backUpLayers and restoreLayers replace one whole table with the other, so a
 * restore brings back what the last backup held.
 */
#include "soil_builder/core/pages/layer_checks.h"

#include "formats/soil/numbers.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "soil_builder/core/pages/site_rules.h"

#include <QSqlError>
#include <QSqlQuery>

namespace druma::pages
{

namespace
{

QString columnMessage(const char *start, const QString &caption)
{
    return QString::fromLatin1(start) + QStringLiteral(" '") + QStringLiteral("  ") + caption +
           QStringLiteral("'.");
}

QString numberMessage(const QString &caption)
{
    return columnMessage("Enter a valid number into column", caption);
}

QString percentMessage(const QString &caption)
{
    return columnMessage("Enter a valid percentage into column", caption);
}

LayerCellCheck failed(const QString &message)
{
    LayerCellCheck c;
    c.ok = false;
    c.message = message;
    return c;
}

// A passing value is written back rounded to its column's decimals, halves to the even digit
// (0.125 to two decimals is 0.12), and then as the file's five columns hold it.
LayerCellCheck passed(double value, int decimals)
{
    LayerCellCheck c;
    c.text = QString::fromStdString(
        platform::numberText(soilfile::heldValue(platform::roundHalfEven(value, decimals)), true));
    return c;
}

} // namespace

LayerCellCheck checkLayerCell(LayerColumn column, const QString &text, const QString &caption,
                              double clay)
{
    const QString t = text.trimmed();
    // Depth and master horizon are settled before the -99 handling below: a depth of -99 is
    // refused as negative, and a horizon is text, not a number.
    if (column == LayerColumn::Depth) {
        const auto v = wholeNumber(t);
        if (!v || *v < 0)
            return failed(numberMessage(caption));
        if (*v > 600) // before the rounding: 600.4 fails
            return failed(QStringLiteral("Depth cannot be more then 600cm."));
        return passed(*v, 0);
    }
    if (column == LayerColumn::MasterHorizon) {
        LayerCellCheck c;
        c.text = t.isEmpty() ? QStringLiteral("-99") : t;
        if (c.text.size() > 5)
            return failed(columnMessage("Text is too long in column", caption));
        return c;
    }
    if (t.isEmpty()) {
        LayerCellCheck c;
        c.text = QStringLiteral("-99");
        return c;
    }
    const auto v = wholeNumber(t);
    if (v && *v == -99) {
        LayerCellCheck c;
        c.text = QStringLiteral("-99");
        return c;
    }
    // False also when the text is not a number, so v holds a value wherever within returned true.
    const auto within = [&](double low, double high) { return v && *v >= low && *v <= high; };
    switch (column) {
    case LayerColumn::Clay:
    case LayerColumn::Stones:
        if (!within(0, 100))
            return failed(percentMessage(caption));
        return passed(*v, 1);
    case LayerColumn::Silt: {
        if (!within(0, 100))
            return failed(percentMessage(caption));
        // The rounded silt and the rounded clay, as both are written back.
        const double silt = platform::roundHalfEven(*v, 1);
        // Silt 60.04 with clay 40 passes, since 60.0 + 40 is 100. A clay of -99 is missing, and
        // the sum is then not tested.
        if (clay != -99 && silt + clay > 100)
            return failed(QStringLiteral("Silt + clay cannot be more then 100%."));
        return passed(*v, 1);
    }
    case LayerColumn::OrganicCarbon:
        if (!v || *v < 0)
            return failed(percentMessage(caption));
        // The limit applies to the value before rounding: 58.0004 fails although it would round to
        // 58.
        if (*v > 58)
            return failed(QStringLiteral("Organic Carbon cannot be more then 58%."));
        return passed(*v, 3);
    case LayerColumn::PhInWater:
        if (!within(0, 14))
            return failed(numberMessage(caption));
        return passed(*v, 1);
    case LayerColumn::CationExchange:
        if (!within(0, 99999))
            return failed(numberMessage(caption));
        return passed(*v, 1);
    case LayerColumn::TotalNitrogen:
        if (!v || *v < 0)
            return failed(percentMessage(caption));
        if (*v > 20)
            return failed(QStringLiteral("Total Nitrogen cannot be more then 20%."));
        return passed(*v, 2);
    default:
        // A column without a case above is refused even when its text is a number.
        return failed(numberMessage(caption));
    }
}

LayerCellCheck checkChemistryCell(const QString &text, const QString &caption)
{
    const QString t = text.trimmed();
    LayerCellCheck c;
    // A missing value keeps the text as typed, so an empty cell stays empty where checkLayerCell
    // would write -99.
    c.text = text;
    if (t.isEmpty() || platform::leadingNumber(t) == -99)
        return c;
    const auto v = wholeNumber(t);
    if (!v || *v < 0 || *v > 999)
        return failed(QStringLiteral("Enter a valid number into column") + QStringLiteral(" ' ") +
                      QStringLiteral(" ") + caption + QStringLiteral("'."));
    return passed(*v, 1);
}

std::optional<RepeatedDepth> repeatedDepth(const std::vector<double> &full)
{
    std::vector<double> distinct;
    // Only neighbours are compared, so the depths must arrive sorted, as the ORDER BY in
    // repeatedLayers provides.
    for (double d : full)
        if (distinct.empty() || distinct.back() != d)
            distinct.push_back(d);
    if (full.empty() || full.size() == distinct.size())
        return std::nullopt;
    // The first position where the lists part is the repeat: 5, 10, 10, 20 against 5, 10, 20
    // differs at i = 2 and returns depth 10 with index 2. full is the longer list here, so full[i]
    // exists.
    for (size_t i = 1; i < distinct.size(); ++i)
        if (full[i] != distinct[i])
            return RepeatedDepth{distinct[i - 1], int(i)};
    // No difference means the repeat is at the end: 5, 10, 10 returns depth 10 with index 2.
    return RepeatedDepth{distinct.back(), int(distinct.size())};
}

std::optional<RepeatedDepth> repeatedLayers(const QSqlDatabase &db, const QString &profileId,
                                            platform::Status *status)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT SLB FROM SoilLayers WHERE ID_SOIL = ? ORDER BY SLB"));
    q.addBindValue(profileId);
    // nullopt also means that no depth repeats, so only a status passed in tells a failed query
    // apart; on success it is left untouched.
    if (!q.exec()) {
        if (status)
            *status = platform::Status::failure(q.lastError().text());
        return std::nullopt;
    }
    std::vector<double> depths;
    while (q.next())
        depths.push_back(q.value(0).toDouble());
    return repeatedDepth(depths);
}

std::optional<double> addLayer(const QSqlDatabase &db, const QString &profileId,
                               platform::Status *status)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT MAX(SLB) FROM SoilLayers WHERE ID_SOIL = ?"));
    q.addBindValue(profileId);
    if (!q.exec() || !q.next()) {
        if (status)
            *status = platform::Status::failure(q.lastError().text());
        return std::nullopt;
    }
    // MAX over no rows still gives one row, holding NULL, so an empty profile starts at 5. With a
    // deepest layer of 60 the new one gets 65, a depth no other layer of the profile has.
    const double depth = q.value(0).isNull() ? 5.0 : q.value(0).toDouble() + 5;
    const platform::Status s = platform::db::exec(
        db, QStringLiteral("INSERT INTO SoilLayers (ID_SOIL, SLB) VALUES (?, ?)"),
        {profileId, depth});
    if (status)
        *status = s;
    if (!s)
        return std::nullopt;
    return depth;
}

platform::Status deleteLayer(const QSqlDatabase &db, const QString &profileId, double depth)
{
    // Rows are matched by depth, so layers of the profile that share it are deleted together.
    return platform::db::exec(
        db, QStringLiteral("DELETE FROM SoilLayers WHERE ID_SOIL = ? AND SLB = ?"),
        {profileId, depth});
}

namespace
{

platform::Status replaceRows(const QSqlDatabase &db, const QString &from, const QString &to)
{
    // Emptying and refilling stand in one transaction, and commit is reached only when both
    // succeeded. The table name is joined into the SQL because a name cannot be bound, so it must
    // come from the code, not from input.
    platform::db::Transaction tx(db);
    platform::Status s = platform::db::exec(db, QStringLiteral("DELETE FROM ") + to);
    if (s)
        s = platform::db::copyRows(db, from, to);
    if (!s)
        return s;
    return tx.commit();
}

} // namespace

platform::Status backUpLayers(const QSqlDatabase &db)
{
    return replaceRows(db, QStringLiteral("SoilLayers"), QStringLiteral("SoilLayersTemp"));
}

platform::Status restoreLayers(const QSqlDatabase &db)
{
    // SoilLayers is emptied for all profiles first, so backUpLayers has to have run before;
    // otherwise the layers give way to whatever SoilLayersTemp holds.
    return replaceRows(db, QStringLiteral("SoilLayersTemp"), QStringLiteral("SoilLayers"));
}

QString duplicateMessage(double depth)
{
    return QStringLiteral("There are two layers with depth =") + QStringLiteral(" ") +
           QString::fromStdString(platform::numberText(depth, true)) + QStringLiteral(".") +
           QStringLiteral("\n\r") + QStringLiteral("Please change the depth.");
}

} // namespace druma::pages
