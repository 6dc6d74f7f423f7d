/*
 * Applies the shared level functions to the planting section and carries the planting date into
 * other parts of the experiment. The level commands only pass on the table, its level column and
 * the column list, while the transactions and checks happen in the shared functions. The remaining
 * functions find the first usable planting date, fill empty simulation dates, compare planting
 * with emergence, and set up the first initial conditions with layers from the first field's soil.
 * Dates travel as text, and only the comparison turns them into calendar dates.
 */
#include "experiment_builder/core/editors/planting.h"

#include "experiment_builder/core/editors/levels.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "platform/db/database.h"
#include "platform/numbers.h"

#include <QDate>
#include <QSqlQuery>

namespace ostrel::editors
{

using platform::Status;

namespace
{

const QString kPlanting = QStringLiteral("Planting");
// Also the column in Treatments that points at a planting level, which is why the use check and
// renumbering can work with this one name.
const QString kPlantingLevel = QStringLiteral("LNPLT");

// A date as a command reads it: in the pattern, or with dots read as slashes.
QDate typedDate(const QString &text, const QString &pattern)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // With the pattern dd/MM/yyyy, "01.05.2020" fails here and is read on the second try, once
    // text and pattern both have slashes. The replacements work on copies, as replace changes its
    // string in place.
    QDate d = QDate::fromString(t, pattern);
    if (!d.isValid())
        d = QDate::fromString(QString(t).replace(QLatin1Char('.'), QLatin1Char('/')),
                              QString(pattern).replace(QLatin1Char('.'), QLatin1Char('/')));
    return d;
}

// Sets `column` of the first row of `table` to `value` when it is Null.
Status fillFirstNull(const QSqlDatabase &db, const QString &table, const QString &column,
                     const QString &value)
{
    // The Null test applies to the first row alone: when that row already has a value, later rows
    // with Null stay as they are. A table without rows is left unchanged and still counts as
    // success.
    return runStatement(
        db,
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid FROM %1 "
                       "ORDER BY rowid LIMIT 1) AND %2 IS NULL")
            .arg(platform::db::quoteIdentifier(table), platform::db::quoteIdentifier(column)),
        {value});
}

} // namespace

// Serves both as the list loadPlantingLevel reads and as the list setPlantingValue accepts, so a
// new column must be added here before it can be loaded or stored.
QStringList plantingColumns()
{
    return {QStringLiteral("LNPLT"),  QStringLiteral("YRPLT"),  QStringLiteral("IEMRG"),
            QStringLiteral("PLANTS"), QStringLiteral("PLTPOP"), QStringLiteral("PLME"),
            QStringLiteral("PLDS"),   QStringLiteral("ROWSPC"), QStringLiteral("AZIR"),
            QStringLiteral("SDEPTH"), QStringLiteral("SDWTPL"), QStringLiteral("SDAGE"),
            QStringLiteral("ATEMP"),  QStringLiteral("PLPH"),   QStringLiteral("SPRLAP"),
            QStringLiteral("PLNAME")};
}

QList<PlantingLevel> loadPlantingLevels(const QSqlDatabase &db)
{
    QList<PlantingLevel> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT LNPLT, PLNAME FROM Planting ORDER BY LNPLT")))
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QHash<QString, QVariant> loadPlantingLevel(const QSqlDatabase &db, int level)
{
    return loadLevelValues(db, kPlanting, kPlantingLevel, plantingColumns(), level);
}

Status addPlantingLevel(const QSqlDatabase &db, int current, int *added)
{
    return addLevelCopy(db, kPlanting, kPlantingLevel, current, added);
}

QList<int> treatmentsUsingPlanting(const QSqlDatabase &db, int level)
{
    return treatmentsUsingLevel(db, kPlantingLevel, level);
}

Status deletePlantingLevel(const QSqlDatabase &db, int level)
{
    return deleteLevelRows(db, kPlanting, kPlantingLevel, level);
}

Status renumberPlantingLevel(const QSqlDatabase &db, int from, const QString &to)
{
    return renumberLevel(db, kPlanting, kPlantingLevel, from, to);
}

Status setPlantingValue(const QSqlDatabase &db, int level, const QString &column,
                        const QVariant &value)
{
    return setCheckedLevelValue(db, kPlanting, kPlantingLevel, level, plantingColumns(), column,
                                value);
}

QString checkPlantingBox(const QString &column, const QString &text)
{
    // The name must match a box exactly, case included; a column without a box is refused whatever
    // its text.
    for (const PlantingBox &box : kPlantingBoxes)
        if (column == QLatin1String(box.column))
            return checkNumberBox(text, box.min, box.max);
    return QStringLiteral("Invalid entry.");
}

std::optional<QString> experimentPlantingDate(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT YRPLT FROM Planting ORDER BY LNPLT")))
        while (q.next()) {
            const QString date = q.value(0).toString().trimmed();
            // Null, blank and -99 mean no date. If level 1 holds Null, level 2 -99 and level 3
            // 20125, the result is "20125". Text that is not a number also counts as a date, since
            // parseNumber then gives no value to equal -99.
            if (!q.value(0).isNull() && !date.isEmpty() && platform::parseNumber(date) != -99.0)
                return date;
        }
    return std::nullopt;
}

Status fillEmptySimulationDates(const QSqlDatabase &db, const QString &date)
{
    return inTransaction(db, [&]() -> Status {
        const std::pair<const char *, const char *> fields[] = {
            {"SimulationControl", "YRSIM"},
            {"AutoManagementPlanting", "PWDINF"},
            {"AutoManagementPlanting", "PWDINL"},
            {"AutoManagementHarvest", "HLATE"}};
        // Each field is tested by itself, so one of the two AutoManagementPlanting dates can be
        // filled while the other keeps its value. A failure on a later field also undoes the
        // earlier ones.
        for (const auto &[table, column] : fields)
            if (Status s = fillFirstNull(db, QLatin1String(table), QLatin1String(column), date); !s)
                return s;
        return Status::success();
    });
}

bool emergenceBeforePlanting(const QString &planting, const QString &emergence,
                             const QString &pattern)
{
    const QDate sown = typedDate(planting, pattern);
    const QDate emerged = typedDate(emergence, pattern);
    // daysTo is negative when emergence comes first: planting on 10 May and emergence on 8 May
    // give -2, hence true. The same day gives 0 and is no conflict, and a blank or unreadable date
    // on either side gives false.
    return sown.isValid() && emerged.isValid() && sown.daysTo(emerged) < 0;
}

Status startInitialConditions(const QSqlDatabase &db, const std::vector<std::string> &soilFileLines,
                              const ICStart &start, bool *layersBuilt)
{
    // Cleared before any work, so the early returns below, which succeed without building layers,
    // report false.
    if (layersBuilt)
        *layersBuilt = false;
    return inTransaction(db, [&]() -> Status {
        // Runs only for an empty section; existing levels, their layers and the treatments' links
        // are kept. The level row goes in before its layer row and before treatments point to it.
        if (platform::db::rowCount(db, QStringLiteral("InitialConditions")) <= 0) {
            if (Status s = runStatement(db, QStringLiteral("INSERT INTO InitialConditions (LNIC, "
                                                           "EFNFIX, EFINOC) VALUES (1, 1, 1)"));
                !s)
                return s;
            if (Status s =
                    runStatement(db, QStringLiteral("INSERT INTO ICLayers (LNIC) VALUES (1)"));
                !s)
                return s;
            // The treatments the wizard made use the conditions it now starts with.
            if (Status s = runStatement(db, QStringLiteral("UPDATE Treatments SET LNIC = 1 WHERE "
                                                           "LNIC IS NULL OR LNIC = 0"));
                !s)
                return s;
        }
        const QString first = QStringLiteral(
            "WHERE rowid = (SELECT rowid FROM InitialConditions ORDER BY rowid LIMIT 1)");
        // Without a crop experiment only the date is set. With one, the previous crop and the date
        // are set together, and a blank crop code leaves both as they were.
        if (!start.cropExperiment) {
            if (Status s = runStatement(
                    db, QStringLiteral("UPDATE InitialConditions SET IDAYIC = ? ") + first,
                    {start.plantingDate});
                !s)
                return s;
        } else if (!start.cropCode.trimmed().isEmpty()) {
            if (Status s = runStatement(
                    db,
                    QStringLiteral("UPDATE InitialConditions SET PRCROP = ?, IDAYIC = ? ") + first,
                    {start.cropCode.trimmed(), start.plantingDate});
                !s)
                return s;
        }
        // The layers of level 1 from the first field's soil, when it has one with layers.
        QSqlQuery field(db);
        // From here on, a missing soil is no error: returning success commits the level and date
        // written above, just without layers. A failure status would discard those as well.
        if (!field.exec(QStringLiteral("SELECT SLNO FROM Fields ORDER BY rowid LIMIT 1")) ||
            !field.next() || field.value(0).isNull())
            return Status::success();
        const QString soilCode = field.value(0).toString().trimmed();
        if (Status s = lookups::FillSoilTable(db, soilFileLines, soilCode); !s)
            return s;
        // The row count is read after FillSoilTable, so it tells whether this soil code gave any
        // profile rows to build layers from.
        if (platform::db::rowCount(db, QStringLiteral("SoilData")) <= 0)
            return Status::success();
        QSqlQuery soil(db);
        soil.prepare(QStringLiteral(
            "SELECT Description, CODE FROM SoilLookup WHERE CODE = ? ORDER BY rowid LIMIT 1"));
        soil.addBindValue(soilCode);
        if (!soil.exec() || !soil.next())
            return Status::success();
        const QString soilText =
            lookups::soilDisplayText(soil.value(0).toString(), soil.value(1).toString());
        // `soilText` joins the description and code from SoilLookup, so a code without a row there
        // ends the work before this call. The third number is the level, 1, the one created above
        // for an empty section.
        if (Status s = lookups::FillICLayers(db, 100, 25, 1, soilText); !s)
            return s;
        if (layersBuilt)
            *layersBuilt = true;
        return Status::success();
    });
}

} // namespace ostrel::editors
