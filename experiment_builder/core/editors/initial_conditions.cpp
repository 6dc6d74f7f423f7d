/*
 * Manages initial-condition levels: a row of InitialConditions, its layers in ICLayers and an
 * optional record in IC_Water_Nitrogen, joined by LNIC. Because three tables share that number,
 * adding, deleting and renumbering treat them together. Single layers are addressed by rowid,
 * which loadICLayers hands out and the layer edits take back. recalculateICLayers takes another
 * path: it checks the typed values, fills SoilData from the soil file's lines and then has the
 * layers filled.
 */
#include "experiment_builder/core/editors/initial_conditions.h"
#include "common/experiment_tables/db/temp_database.h"

#include "platform/numbers.h"

#include "experiment_builder/core/editors/levels.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "platform/db/database.h"

#include <QSqlError>

#include <QSqlQuery>
#include <limits>

namespace ostrel::editors
{

using platform::Status;

namespace
{

std::optional<double> wholeNumber(const QString &text)
{
    return platform::parseNumber(text);
}

} // namespace

QList<ICLevel> loadICLevels(const QSqlDatabase &db)
{
    QList<ICLevel> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT LNIC, ICNAME, IDAYIC FROM InitialConditions ORDER BY LNIC")))
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

Status addICLevel(const QSqlDatabase &db, int source, int *added)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT MAX(LNIC) FROM InitialConditions")) || !q.next())
            return Status::failure(exptables::refusalText(q.lastError()));
        // MAX of an empty table is Null. There is nothing to copy then, so `source` is ignored and
        // level 1 starts with EFNFIX and EFINOC at 1 and without layers.
        if (q.value(0).isNull()) {
            if (added)
                *added = 1;
            return runStatement(db, QStringLiteral("INSERT INTO InitialConditions (LNIC, EFNFIX, "
                                                   "EFINOC) VALUES (1, 1, 1)"));
        }
        const int next = q.value(0).toInt() + 1;
        // Numbers follow the highest one, so once level 99 exists none can be added, even when
        // lower numbers are free.
        if (next > 99)
            return Status::failure(kInvalidEntry);
        // These are the columns carried over to the copy; LNIC is left out because it gets the new
        // number. A column not named here would keep its default in the copy.
        const QString columns = QStringLiteral(
            "PRCROP, IDAYIC, WRESR, WRESND, EFINOC, EFNFIX, ICWD, ICRES, ICREN, ICREP, ICRIP, "
            "ICRID, ICNAME");
        if (Status s = runStatement(db,
                                    QStringLiteral("INSERT INTO InitialConditions (LNIC, %1) "
                                                   "SELECT ?, %1 FROM InitialConditions WHERE "
                                                   "LNIC = ?")
                                        .arg(columns),
                                    {next, source});
            !s)
            return s;
        // Zero changed rows means `source` does not exist. This has to be asked before the layers
        // are copied, because changes() reports on the latest write and a source without layers is
        // allowed.
        if (!q.exec(QStringLiteral("SELECT changes()")) || !q.next() || q.value(0).toInt() != 1)
            return Status::failure(kInvalidEntry);
        // Inserting in this order gives the copies rising rowids, so loadICLayers, which breaks
        // ties by rowid, lists layers of equal DLAYRI in the source's order.
        if (Status s = runStatement(db,
                                    QStringLiteral("INSERT INTO ICLayers (LNIC, DLAYRI, SWINIT, "
                                                   "INH4, INO3) SELECT ?, DLAYRI, SWINIT, INH4, "
                                                   "INO3 FROM ICLayers WHERE LNIC = ? ORDER BY "
                                                   "DLAYRI, rowid"),
                                    {next, source});
            !s)
            return s;
        // A stale record of the new number goes: the copy's layers were built from the source's.
        if (Status s = runStatement(
                db, QStringLiteral("DELETE FROM IC_Water_Nitrogen WHERE LNIC = ?"), {next});
            !s)
            return s;
        if (Status s =
                runStatement(db,
                             QStringLiteral("INSERT INTO IC_Water_Nitrogen (LNIC, SLNO, "
                                            "Water, Nitrogen) SELECT ?, SLNO, Water, "
                                            "Nitrogen FROM IC_Water_Nitrogen WHERE LNIC = ?"),
                             {next, source});
            !s)
            return s;
        if (added)
            *added = next;
        return Status::success();
    });
}

QList<int> treatmentsUsingIC(const QSqlDatabase &db, int level)
{
    return treatmentsUsingLevel(db, QStringLiteral("LNIC"), level);
}

bool icLevelHasLayers(const QSqlDatabase &db, int level)
{
    return !loadICLayers(db, level).isEmpty();
}

Status deleteICLevel(const QSqlDatabase &db, int level)
{
    // Unlike a field level, the last level may be deleted: addICLevel starts again at 1 when the
    // table is empty.
    if (!treatmentsUsingIC(db, level).isEmpty())
        return Status::failure(QStringLiteral("This level is used in one or more treatments."));
    return inTransaction(db, [&]() -> Status {
        // The rows that depend on the level go before the level itself. A table name cannot be
        // bound as a value, so it comes from this fixed list.
        for (const char *table : {"ICLayers", "IC_Water_Nitrogen", "InitialConditions"})
            if (Status s = runStatement(
                    db, QStringLiteral("DELETE FROM %1 WHERE LNIC = ?").arg(QLatin1String(table)),
                    {level});
                !s)
                return s;
        return Status::success();
    });
}

QList<ICLayer> loadICLayers(const QSqlDatabase &db, int level)
{
    QList<ICLayer> out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rowid, DLAYRI, SWINIT, INH4, INO3 FROM ICLayers WHERE LNIC "
                             "= ? ORDER BY DLAYRI, rowid"));
    q.addBindValue(level);
    if (q.exec())
        while (q.next()) {
            ICLayer layer;
            layer.rowid = q.value(0).toLongLong();
            // Result column 0 is the rowid, so value i comes from column i + 1. The variants are
            // taken over unconverted, which keeps Null apart from 0.
            for (int i = 0; i < 4; ++i)
                layer.values[static_cast<size_t>(i)] = q.value(i + 1);
            out.append(layer);
        }
    return out;
}

Status addICLayer(const QSqlDatabase &db, int level, qint64 sourceRowid, qint64 *added)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM ICLayers WHERE rowid = ? AND LNIC = ?"));
        q.addBindValue(sourceRowid);
        q.addBindValue(level);
        // A rowid of 0 asks for a new layer and skips the query. A rowid of another level finds no
        // row and has the same effect, so no layer is copied across levels; the new layer starts
        // with DLAYRI 5.
        const bool copy = sourceRowid && q.exec() && q.next();
        Status s = copy ? runStatement(db,
                                       QStringLiteral("INSERT INTO ICLayers (LNIC, DLAYRI, "
                                                      "SWINIT, INH4, INO3) SELECT LNIC, DLAYRI, "
                                                      "SWINIT, INH4, INO3 FROM ICLayers WHERE "
                                                      "rowid = ?"),
                                       {sourceRowid})
                        : runStatement(db,
                                       QStringLiteral("INSERT INTO ICLayers (LNIC, DLAYRI) "
                                                      "VALUES (?, 5)"),
                                       {level});
        if (!s)
            return s;
        // last_insert_rowid() reports the connection's latest insert, so it is read before
        // anything else is inserted.
        if (added && q.exec(QStringLiteral("SELECT last_insert_rowid()")) && q.next())
            *added = q.value(0).toLongLong();
        return Status::success();
    });
}

Status deleteICLayer(const QSqlDatabase &db, qint64 rowid)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM ICLayers WHERE LNIC IS (SELECT LNIC FROM "
                                 "ICLayers WHERE rowid = ?)"));
        q.addBindValue(rowid);
        if (!q.exec() || !q.next())
            return Status::failure(exptables::refusalText(q.lastError()));
        // The refusal carries an empty message, so a caller must go by the Status and not by its
        // text.
        if (q.value(0).toInt() <= 1)
            return Status::failure(QString()); // a level keeps at least one layer
        return runStatement(db, QStringLiteral("DELETE FROM ICLayers WHERE rowid = ?"), {rowid});
    });
}

Status setICLayerValue(const QSqlDatabase &db, qint64 rowid, int column, const QString &text)
{
    // The index picks a column name that is put into the SQL text, so it has to be in range before
    // kICLayerColumns is read.
    if (column < 0 || column >= static_cast<int>(kICLayerColumns.size()))
        return Status::failure(kInvalidEntry);
    // Blank text skips the number test, because clearing a cell is a valid edit.
    if (!text.trimmed().isEmpty() && !wholeNumber(text))
        return Status::failure(kInvalidEntry);
    return inTransaction(db, [&] {
        return runStatement(db,
                            QStringLiteral("UPDATE ICLayers SET %1 = ? WHERE rowid = ?")
                                .arg(QLatin1String(kICLayerColumns[static_cast<size_t>(column)])),
                            {numberOrNull(text), rowid});
    });
}

Status renumberICLevel(const QSqlDatabase &db, int from, const QString &to)
{
    // The two extra tables carry LNIC as well; left out, the layers and the water and nitrogen
    // record would stay under the old number.
    return renumberLevel(db, QStringLiteral("InitialConditions"), QStringLiteral("LNIC"), from, to,
                         {QStringLiteral("ICLayers"), QStringLiteral("IC_Water_Nitrogen")});
}

Status setICValue(const QSqlDatabase &db, int level, const QString &column, const QString &value)
{
    // Only these two columns are written here, and the comparison is case-sensitive; the residue
    // columns go through setICResidueValue.
    if (column != QLatin1String("ICNAME") && column != QLatin1String("IDAYIC"))
        return Status::failure(kInvalidEntry);
    return setLevelValue(db, QStringLiteral("InitialConditions"), QStringLiteral("LNIC"), level,
                         column, value);
}

QString checkICBox(const QString &column, const QString &text)
{
    for (const ICBox &box : kICBoxes)
        if (column == QLatin1String(box.column))
            return checkNumberBox(text, 0, box.max);
    // An unknown column is refused, whereas checkFieldBox lets one pass.
    return kInvalidEntry;
}

QString checkICWaterBox(const QString &text)
{
    return checkNumberBox(text, 0, 100);
}

QString checkICNitrogenBox(const QString &text)
{
    // The largest double as maximum leaves zero as the only practical limit.
    return checkNumberBox(text, 0, std::numeric_limits<double>::max());
}

QHash<QString, QVariant> loadICValues(const QSqlDatabase &db, int level)
{
    QStringList columns{QStringLiteral("PRCROP"), QStringLiteral("IDAYIC")};
    // kICBoxes drives checking, loading and storing alike, so a box added there is covered by all
    // three. IDAYIC is loaded here but stored through setICValue.
    for (const ICBox &box : kICBoxes)
        columns << QLatin1String(box.column);
    return loadLevelValues(db, QStringLiteral("InitialConditions"), QStringLiteral("LNIC"), columns,
                           level);
}

Status setICResidueValue(const QSqlDatabase &db, int level, const QString &column,
                         const QVariant &value)
{
    QStringList columns{QStringLiteral("PRCROP")};
    for (const ICBox &box : kICBoxes)
        columns << QLatin1String(box.column);
    return setCheckedLevelValue(db, QStringLiteral("InitialConditions"), QStringLiteral("LNIC"),
                                level, columns, column, value);
}

std::optional<WaterNitrogen> loadWaterNitrogen(const QSqlDatabase &db, int level)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT SLNO, Water, Nitrogen FROM IC_Water_Nitrogen WHERE LNIC = ?"));
    q.addBindValue(level);
    // A level without a record gives nullopt, which differs from a record whose Water or Nitrogen
    // is Null.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return WaterNitrogen{q.value(0).toString(), q.value(1), q.value(2)};
}

QStringList icSoils(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT SLNO FROM ICSoil ORDER BY rowid")))
        while (q.next())
            out << q.value(0).toString();
    return out;
}

QString soilCodeOfText(const QString &soilText)
{
    // The last parenthesis counts, because the name may contain others: "Loam (deep) (AB12)"
    // leaves "AB12)" after mid and AB12 after chop. chop drops the final character whatever it is,
    // so the text must end with the closing parenthesis.
    const int open = static_cast<int>(soilText.lastIndexOf(QLatin1Char('(')));
    if (open < 0)
        return soilText.trimmed();
    QString code = soilText.mid(open + 1);
    code.chop(1);
    return code.trimmed();
}

Status recalculateICLayers(const QSqlDatabase &db, const std::vector<std::string> &soilFileLines,
                           int level, const QString &soilText, const QString &water,
                           const QString &nitrogen)
{
    if (soilText.trimmed().isEmpty())
        return Status::failure(QStringLiteral("Please select a soil."));
    // Water that is no number is caught here; further down it would get the message about missing
    // values.
    if (!water.trimmed().isEmpty() && !wholeNumber(water))
        return Status::failure(kInvalidEntry);
    const std::optional<double> w = wholeNumber(water);
    const std::optional<double> n = wholeNumber(nitrogen);
    if (!w || !n)
        return Status::failure(
            QStringLiteral("Please enter Water and Nitrogen into the corresponding text boxes."));
    if (*w < 0 || *w > 100)
        return Status::failure(QStringLiteral("Percentage can be only between 0 and 100."));
    if (*n < 0)
        return Status::failure(kInvalidEntry);
    return inTransaction(db, [&]() -> Status {
        // The order matters: FillSoilTable loads the profile, the count of SoilData shows whether
        // there is any data, and FillICLayers comes last, so a soil without data never reaches the
        // level's layers. FillICLayers gets the whole soil text, not just the code.
        if (Status s = lookups::FillSoilTable(db, soilFileLines, soilCodeOfText(soilText)); !s)
            return s;
        if (platform::db::rowCount(db, QStringLiteral("SoilData")) <= 0)
            return Status::failure(QStringLiteral(
                "No data available for this soil profile. Please select another profile."));
        return lookups::FillICLayers(db, *w, *n, level, soilText);
    });
}

} // namespace ostrel::editors
