/*
 * Fills the gaps in one profile's layers in the database and reports the outcome in a
 * CalculationResult. calculateMissingValues loads the layers in depth order and checks them before
 * it writes anything, picks one set of water formulas for the whole profile, and then has
 * estimateLayer compute and store layer after layer. A failure inside a layer travels as a thrown
 * Failure and is turned into an ending by the caller. Nitrogen and root growth are filled last,
 * once the layers have all succeeded.
 */
#include "soil_builder/core/estimate/missing_values.h"

#include "formats/soil/numbers.h"
#include "platform/rounding.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <vector>

namespace druma::estimate
{

using platform::roundHalfAwayFromZero;
using platform::roundHalfEven;

namespace
{

struct LayerRow {
    qint64 rowid = 0;
    Value slb, clay, silt, sand, stones, carbon, bulkDensity, conductivity, lower, upper,
        saturation, rootGrowth, nitrogen;
};

Value value(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QVariant bound(const Value &v)
{
    return v ? QVariant(*v) : QVariant();
}

// Zero counts as missing here, as for a water limit; missingBelowZero accepts it, as for sand or
// carbon. A stored -99 is missing under both.
bool missingAtMostZero(const Value &v)
{
    return !v || *v <= 0;
}

bool missingBelowZero(const Value &v)
{
    return !v || *v < 0;
}

// A failure of an estimation step: its description, as the box shows it.
struct Failure {
    QString description;
};

double divide(double a, double b)
{
    // An infinite or NaN divisor takes this path too, so the result is finite or a Failure is
    // thrown.
    if (b == 0 || !std::isfinite(b))
        throw Failure{QStringLiteral("Division by zero")};
    const double r = a / b;
    if (!std::isfinite(r))
        throw Failure{QStringLiteral("Overflow")};
    return r;
}

std::vector<LayerRow> loadLayers(const QSqlDatabase &db, const QString &profileId, bool &ok)
{
    std::vector<LayerRow> rows;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rowid, SLB, SLCL, SLSI, SLSA, SLCF, SLOC, SBDM, SSKS, SLLL, "
                             "SDUL, SSAT, SRGF, SLNI FROM SoilLayers WHERE ID_SOIL = ? "
                             "ORDER BY SLB"));
    q.addBindValue(profileId);
    ok = q.exec();
    while (ok && q.next()) {
        LayerRow r;
        r.rowid = q.value(0).toLongLong();
        // The pointers follow the SELECT list after rowid, so a column added to one must go into
        // the same place in the other, and the 13 below must change with them.
        Value *fields[] = {&r.slb,        &r.clay,        &r.silt,         &r.sand,  &r.stones,
                           &r.carbon,     &r.bulkDensity, &r.conductivity, &r.lower, &r.upper,
                           &r.saturation, &r.rootGrowth,  &r.nitrogen};
        for (int i = 0; i < 13; ++i)
            *fields[i] = value(q.value(i + 1));
        rows.push_back(r);
    }
    return rows;
}

bool store(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// One layer through either path; writes the layer when every step has succeeded.
void estimateLayer(const QSqlDatabase &db, LayerRow &l, bool rawls, const BDMinGrid &grid,
                   bool &bulkDensityFailed)
{
    // Carbon 1.16 gives 2 % organic matter; without carbon a fixed 0.66 is used and also stored as
    // SOM.
    const double om = rawls ? std::max(0.0, divide(l.carbon.value_or(0), 0.58)) : 0.66;
    // The work happens on a copy, so the caller's layer stays as loaded unless the UPDATE
    // succeeds.
    LayerRow n = l;
    const double som = roundHalfEven(om, 4);
    if (!n.bulkDensity || *n.bulkDensity <= 0.1) {
        // Without a grid value bdMin stays 0, the division below throws and the layer is not
        // written.
        double bdMin = 0;
        if (const auto m = grid.calculateBDMin(n.sand, n.clay))
            bdMin = *m;
        else
            bulkDensityFailed = true;
        // Organic matter 2 and bdMin 1.5 give 100 / (65.33 + 8.93), rounded to 1.35. The unrounded
        // om is used, not som.
        n.bulkDensity = roundHalfEven(divide(100, divide(100 - om, bdMin) + om / 0.224), 2);
    }
    const double particleDensity = divide(100, (100 - om) / 2.65 + om / 1.4);
    const double porosity = 1 - divide(*n.bulkDensity, particleDensity);
    const QString texture =
        textureClass(n.sand.value_or(-99), n.clay.value_or(-99), n.silt.value_or(-99));
    if (missingAtMostZero(n.conductivity)) {
        // A texture without a class comes back as -99 and is raised to 0.06, the lowest value in
        // the table.
        float k = float(conductivity(texture));
        if (0.06f > k)
            k = 0.06f;
        n.conductivity = roundHalfAwayFromZero(double(k), 2);
    }
    // One missing limit replaces all three, present ones included, so the three always come from
    // the same set of formulas.
    if (missingAtMostZero(n.lower) || missingAtMostZero(n.upper) ||
        missingAtMostZero(n.saturation)) {
        const WaterArgs args{n.bulkDensity, n.clay, n.sand, porosity, om};
        const Value ll = rawls ? rawls1982(1, args) : calculatedSLLLSaxton(args);
        const Value dul = rawls ? rawls1982(2, args) : calculatedSDULSaxton(args);
        const Value sat = rawls ? rawls1982(3, args) : calculateSSATSaxton(args);
        // Stones scale the limits down: at 25 % a lower limit of 0.1576 becomes 0.1182, stored as
        // 0.118.
        const double f = missingAtMostZero(n.stones) ? 1 : 1 - *n.stones / 100;
        // A missing estimate counts as 0, as the estimators' empty result always has.
        n.lower = roundHalfEven(ll.value_or(0) * f, 3);
        n.upper = roundHalfEven(dul.value_or(0) * f, 3);
        n.saturation = roundHalfEven(sat.value_or(0) * f, 3);
    }
    if (!store(db,
               QStringLiteral("UPDATE SoilLayers SET SOM = ?, SBDM = ?, SSKS = ?, SLLL = ?, "
                              "SDUL = ?, SSAT = ? WHERE rowid = ?"),
               {som, bound(n.bulkDensity), bound(n.conductivity), bound(n.lower), bound(n.upper),
                bound(n.saturation), n.rowid}))
        throw Failure{QStringLiteral("The layer cannot be stored.")};
    l = n;
}

} // namespace

float rootGrowthFactor(float depth)
{
    // The factor drops in a step past 20 cm: 20 gives 1, but 21 already gives exp(-0.42) = 0.657.
    return depth <= 20 ? 1.0f : std::exp(-0.02f * depth);
}

CalculationResult calculateMissingValues(const QSqlDatabase &db, const QString &profileId,
                                         const BDMinGrid &grid, bool &bulkDensityFailed)
{
    CalculationResult result;
    bulkDensityFailed = false;
    bool ok = false;
    std::vector<LayerRow> layers = loadLayers(db, profileId, ok);
    if (!ok) {
        result.ending = CalculationResult::Ending::InvalidEntry;
        return result;
    }
    if (layers.empty()) {
        result.ending = CalculationResult::Ending::NoLayers;
        return result;
    }
    // These describe the values as loaded, so they must be settled before estimateLayer fills the
    // gaps. One layer without carbon clears carbon for the whole profile.
    bool carbon = true, complete = true, inRange = true;
    int lastOutside = 0;
    for (size_t p = 0; p < layers.size(); ++p) {
        const LayerRow &l = layers[p];
        if (missingBelowZero(l.sand)) {
            result.ending = CalculationResult::Ending::NoSand;
            result.messages << 1138;
            return result;
        }
        if (missingAtMostZero(l.lower) || missingAtMostZero(l.upper) ||
            missingAtMostZero(l.saturation) || missingAtMostZero(l.bulkDensity) ||
            missingAtMostZero(l.conductivity))
            complete = false;
        if (!inValidityRange(l.sand, l.clay)) {
            inRange = false;
            lastOutside = int(p);
        }
        if (missingBelowZero(l.carbon))
            carbon = false;
    }
    result.rawls = carbon;
    int failedLayer = 0;
    for (size_t p = 0; p < layers.size(); ++p) {
        // Each layer is stored as soon as it is done, so those before a failing one keep their new
        // values.
        try {
            estimateLayer(db, layers[p], carbon, grid, bulkDensityFailed);
        } catch (const Failure &f) {
            if (!carbon) {
                // Without organic carbon a failure ends the command as an invalid entry.
                result.ending = CalculationResult::Ending::InvalidEntry;
                result.highlightRow = int(p);
                return result;
            }
            // With carbon known, a Failure of whatever kind, a failed UPDATE included, ends as
            // BulkDensity; its own text goes into failures.
            bulkDensityFailed = true;
            result.failures << f.description;
            failedLayer = int(p);
            break;
        }
    }
    if (bulkDensityFailed) {
        result.messages << 1139;
        bulkDensityFailed = false;
        result.ending = CalculationResult::Ending::BulkDensity;
        result.highlightRow = failedLayer;
        return result;
    }
    if (!complete && !inRange)
        result.messages << 1140;
    for (LayerRow &l : layers)
        if (missingBelowZero(l.nitrogen))
            store(db, QStringLiteral("UPDATE SoilLayers SET SLNI = -99 WHERE rowid = ?"),
                  {l.rowid});
    // Root growth: the top layer at 20 cm, every other at the middle of its layer.
    for (size_t j = 0; j < layers.size(); ++j) {
        LayerRow &l = layers[j];
        if (!missingBelowZero(l.rootGrowth))
            continue;
        float depth = 20;
        if (j > 0) {
            const float above = float(layers[j - 1].slb.value_or(0));
            const float bottom = float(l.slb.value_or(0));
            // SLB is taken as the layer's bottom, so with depths 20 and 60 the second layer counts
            // at 40 cm and gets exp(-0.8) = 0.449. This relies on the SLB order of loadLayers.
            depth = above + (bottom - above) / 2;
        }
        store(db, QStringLiteral("UPDATE SoilLayers SET SRGF = ? WHERE rowid = ?"),
              {roundHalfEven(double(rootGrowthFactor(depth)), 3), l.rowid});
    }
    if (!inRange)
        result.highlightRow = lastOutside;
    result.ending = CalculationResult::Ending::Done;
    return result;
}

} // namespace druma::estimate
