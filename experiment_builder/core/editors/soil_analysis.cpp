/*
 * Keeps soil analyses as levels in SoilAnalysis, with the layers of each in SoilLayers under the
 * same LNSA. A level is addressed by its number, a layer by its rowid, which loadSoilLayers()
 * hands out and the layer commands take back. Deleting a level does not remove its layers by
 * itself, so commands that add, delete or renumber a level have to deal with both tables. The
 * layer statements take their column names from kSoilLayerColumns, whose order also fixes the
 * index of each value in a SoilLayer.
 */
#include "experiment_builder/core/editors/soil_analysis.h"
#include "common/experiment_tables/db/temp_database.h"

#include "experiment_builder/core/editors/levels.h"
#include "platform/db/database.h"
#include "platform/numbers.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostrel::editors
{

using platform::Status;

namespace
{

// Holds neither rowid nor LNSA; the statements put those in front themselves. Copies use the same
// list on both the insert and the select side, so the columns line up whatever their order.
QString layerColumns()
{
    QStringList out;
    for (const char *c : kSoilLayerColumns)
        out << QLatin1String(c);
    return out.join(QStringLiteral(", "));
}

// SQLite keeps this number per connection and the next insert replaces it, so it has to be read
// right after the insert it is meant for.
std::optional<qint64> lastInsertRowid(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT last_insert_rowid()")) && q.next())
        return q.value(0).toLongLong();
    return std::nullopt;
}

int maxLevel(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // MAX over an empty table still returns one row, holding Null, which toInt() reads as 0; the
    // next level is then 1.
    if (q.exec(QStringLiteral("SELECT MAX(LNSA) FROM SoilAnalysis")) && q.next())
        return q.value(0).toInt();
    return 0;
}

} // namespace

QList<SoilAnalysisLevel> loadSoilAnalysisLevels(const QSqlDatabase &db)
{
    QList<SoilAnalysisLevel> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral(
            "SELECT LNSA, SADAT, SMHB, SMPX, SMKE, SANAME FROM SoilAnalysis ORDER BY LNSA")))
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    return out;
}

std::optional<SoilAnalysisLevel> loadSoilAnalysisLevel(const QSqlDatabase &db, int level)
{
    // Loads all levels and picks one, so both loaders share a single query and column order. A
    // number that is not there gives nullopt.
    for (const SoilAnalysisLevel &l : loadSoilAnalysisLevels(db))
        if (l.level == level)
            return l;
    return std::nullopt;
}

QList<SoilLayer> loadSoilLayers(const QSqlDatabase &db, int level)
{
    QList<SoilLayer> out;
    QSqlQuery q(db);
    // rowid breaks ties between layers of equal SABL, which keeps their order the same from one
    // load to the next.
    q.prepare(QStringLiteral("SELECT rowid, %1 FROM SoilLayers WHERE LNSA = ? ORDER BY SABL, rowid")
                  .arg(layerColumns()));
    q.addBindValue(level);
    if (q.exec())
        while (q.next()) {
            SoilLayer layer;
            layer.rowid = q.value(0).toLongLong();
            // Column 0 is the rowid, so value i sits in result column i + 1.
            for (size_t i = 0; i < layer.values.size(); ++i)
                layer.values[i] = q.value(static_cast<int>(i) + 1);
            out.append(layer);
        }
    return out;
}

QList<QPair<QString, QString>> soilMethods(const QSqlDatabase &db, SoilMethod method)
{
    const QString phosphorus = QStringLiteral(
        "'SA001','SA002','SA003','SA004','SA005','SA006','SA007','SA008','SA009','SA010'");
    const QString ph = QStringLiteral("'SA011','SA012'");
    QString filter;
    switch (method) {
    case SoilMethod::Phosphorus:
        filter = QStringLiteral("upper(Code) IN (%1)").arg(phosphorus);
        break;
    case SoilMethod::PH:
        filter = QStringLiteral("upper(Code) IN (%1)").arg(ph);
        break;
    case SoilMethod::Potassium:
        // Potassium is whatever the other two lists do not name: SA005 goes to phosphorus, SA012
        // to pH, and a code such as SA013 ends up here. A code added to either list leaves this
        // group by itself.
        filter = QStringLiteral("upper(Code) NOT IN (%1, %2)").arg(phosphorus, ph);
        break;
    }
    QList<QPair<QString, QString>> out;
    QSqlQuery q(db);
    // The % that ends the LIKE pattern survives arg(), which replaces only a % followed by a
    // digit.
    if (q.exec(QStringLiteral("SELECT Code, Description FROM CodeLookup WHERE Type LIKE "
                              "'Methods - Soil Analysis%' AND %1 ORDER BY Description")
                   .arg(filter)))
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

Status addSoilAnalysisLevel(const QSqlDatabase &db, int current, int *added)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        // Number 1 is written as it stands, not derived from the levels present, so this branch is
        // for a section that has none yet.
        if (current < 1) {
            // The first level takes the planting date; a value below 5 (the -99 mark among
            // them) is no date.
            QVariant planting;
            if (q.exec(QStringLiteral("SELECT YRPLT FROM Planting ORDER BY rowid LIMIT 1")) &&
                q.next())
                planting = q.value(0);
            const QString date = planting.toString().trimmed();
            const std::optional<double> value = platform::parseNumber(date);
            // "78166" passes; Null, blank text, "-99" and "0" all stop here, before anything is
            // inserted.
            if (planting.isNull() || !value || *value < 5)
                return Status::failure(QStringLiteral("Please enter the planting date."));
            if (Status s = runStatement(
                    db, QStringLiteral("INSERT INTO SoilAnalysis (LNSA, SADAT) VALUES (1, ?)"),
                    {date});
                !s)
                return s;
            if (added)
                *added = 1;
            return runStatement(
                db, QStringLiteral("INSERT INTO SoilLayers (LNSA, SABL) VALUES (1, 5)"));
        }
        // A level is expected to have at least one layer, a rule deleteSoilLayer() keeps as well,
        // so a level without any is not copied.
        if (loadSoilLayers(db, current).isEmpty())
            return Status::failure(QStringLiteral("Please add soil layers."));
        // Counts on from the highest number and leaves gaps alone: levels 1 and 3 give 4. Once
        // 32767 is in use the copy is refused, even if lower numbers are free.
        const int next = maxLevel(db) + 1;
        if (next > 32767)
            return Status::failure(kInvalidEntry);
        if (Status s = runStatement(db,
                                    QStringLiteral("INSERT INTO SoilAnalysis (LNSA, SADAT, SMHB, "
                                                   "SMPX, SMKE, SANAME) SELECT ?, SADAT, SMHB, "
                                                   "SMPX, SMKE, SANAME FROM SoilAnalysis WHERE "
                                                   "LNSA = ?"),
                                    {next, current});
            !s)
            return s;
        // Inserting in the order loadSoilLayers() reads gives the copies rising rowids in that
        // order, so layers of equal SABL keep their places in the new level.
        if (Status s = runStatement(db,
                                    QStringLiteral("INSERT INTO SoilLayers (LNSA, %1) SELECT ?, "
                                                   "%1 FROM SoilLayers WHERE LNSA = ? ORDER BY "
                                                   "SABL, rowid")
                                        .arg(layerColumns()),
                                    {next, current});
            !s)
            return s;
        if (added)
            *added = next;
        return Status::success();
    });
}

Status addSoilLayer(const QSqlDatabase &db, int level, qint64 sourceRowid, qint64 *added)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM SoilLayers WHERE rowid = ? AND LNSA = ?"));
        q.addBindValue(sourceRowid);
        q.addBindValue(level);
        // The source must belong to this level. A rowid of 0 skips the query, and a rowid from
        // another level finds no row; both lead to a new layer holding only the level and SABL 15.
        const bool copy = sourceRowid && q.exec() && q.next();
        Status s = copy ? runStatement(db,
                                       QStringLiteral("INSERT INTO SoilLayers (LNSA, %1) SELECT "
                                                      "LNSA, %1 FROM SoilLayers WHERE rowid = ?")
                                           .arg(layerColumns()),
                                       {sourceRowid})
                        : runStatement(db,
                                       QStringLiteral("INSERT INTO SoilLayers (LNSA, SABL) "
                                                      "VALUES (?, 15)"),
                                       {level});
        if (!s)
            return s;
        if (added)
            *added = lastInsertRowid(db).value_or(0);
        return Status::success();
    });
}

QList<int> treatmentsUsingSoilAnalysis(const QSqlDatabase &db, int level)
{
    return treatmentsUsingLevel(db, QStringLiteral("LNSA"), level);
}

Status deleteSoilAnalysisLevel(const QSqlDatabase &db, int level)
{
    // Tested before the transaction starts, so a refusal leaves both tables untouched and no
    // treatment points to a level that is gone.
    if (!treatmentsUsingSoilAnalysis(db, level).isEmpty())
        return Status::failure(QStringLiteral("This level is used in one or more treatments."));
    return inTransaction(db, [&]() -> Status {
        // The layers first: the relation does not delete them with their level.
        if (Status s =
                runStatement(db, QStringLiteral("DELETE FROM SoilLayers WHERE LNSA = ?"), {level});
            !s)
            return s;
        return runStatement(db, QStringLiteral("DELETE FROM SoilAnalysis WHERE LNSA = ?"), {level});
    });
}

Status deleteSoilLayer(const QSqlDatabase &db, qint64 rowid)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        // Counts the layers that share a level with this one: three allow the delete, a single one
        // refuses it. An unknown rowid makes the subquery Null, and IS then counts only layers
        // without a level.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM SoilLayers WHERE LNSA IS (SELECT LNSA "
                                 "FROM SoilLayers WHERE rowid = ?)"));
        q.addBindValue(rowid);
        if (!q.exec() || !q.next())
            return Status::failure(exptables::refusalText(q.lastError()));
        // The refusal carries an empty message, so a caller has to go by the status and not by its
        // text.
        if (q.value(0).toInt() <= 1)
            return Status::failure(QString()); // a level keeps at least one layer
        return runStatement(db, QStringLiteral("DELETE FROM SoilLayers WHERE rowid = ?"), {rowid});
    });
}

Status renumberSoilAnalysisLevel(const QSqlDatabase &db, int from, const QString &to)
{
    // SoilLayers is named as the dependent table so that the layers follow their level to the new
    // number.
    return renumberLevel(db, QStringLiteral("SoilAnalysis"), QStringLiteral("LNSA"), from, to,
                         {QStringLiteral("SoilLayers")});
}

Status setSoilAnalysisValue(const QSqlDatabase &db, int level, const QString &column,
                            const QString &value)
{
    // LNSA is not in the list, so the number of a level cannot be changed here;
    // renumberSoilAnalysisLevel() does that along with the layers.
    static const QStringList columns{QStringLiteral("SADAT"), QStringLiteral("SMHB"),
                                     QStringLiteral("SMPX"), QStringLiteral("SMKE"),
                                     QStringLiteral("SANAME")};
    if (!columns.contains(column, Qt::CaseInsensitive))
        return Status::failure(kInvalidEntry);
    return setLevelValue(db, QStringLiteral("SoilAnalysis"), QStringLiteral("LNSA"), level, column,
                         value);
}

Status setSoilLayerValue(const QSqlDatabase &db, qint64 rowid, int column, const QString &text)
{
    // The index is used for both kSoilLayerColumns and kSoilLayerMaximum, so the two must keep the
    // same order. The test comes before the casts, since a negative value would turn into a huge
    // size_t.
    if (column < 0 || column >= static_cast<int>(kSoilLayerColumns.size()))
        return Status::failure(kInvalidEntry);
    // checkNumberBox() answers with a message, and an empty one means the text stands; its own
    // wording is replaced by kInvalidEntry.
    if (!checkNumberBox(text, 0, kSoilLayerMaximum[static_cast<size_t>(column)]).isEmpty())
        return Status::failure(kInvalidEntry);
    return inTransaction(db, [&] {
        // A column name cannot be bound as a value, so it is put into the statement text, taken
        // from the constant table and not from the caller. The value and the rowid are bound.
        return runStatement(db,
                            QStringLiteral("UPDATE SoilLayers SET %1 = ? WHERE rowid = ?")
                                .arg(QLatin1String(kSoilLayerColumns[static_cast<size_t>(column)])),
                            {numberOrNull(text), rowid});
    });
}

} // namespace ostrel::editors
