/*
 * Reads and edits simulation-control levels spread over ten tables that share LNSIM, and holds the
 * rules for values typed or picked. simColumns() is the map behind most of it: simTableOf() turns
 * a column name into its table, loading merges a level's rows through it, and adding copies them
 * through it. Writers resolve the column first, then pass the statement to the shared level
 * helpers. The box check, the method coupling and the switch rules touch no database, so a caller
 * can ask them before storing anything.
 */
#include "experiment_builder/core/editors/simulation.h"

#include "experiment_builder/core/editors/levels.h"
#include "platform/db/database.h"
#include "platform/numbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ostrel::editors
{

using platform::Status;
using platform::db::quoteIdentifier;

namespace
{

const QString kSimulationLevel = QStringLiteral("LNSIM");
const QString kLevelTable = QStringLiteral("SimulationControl");

// The columns of each of the ten tables, in the order of kSimTables.
const std::array<QStringList, 10> &simColumns()
{
    // Entry t lists the columns of kSimTables[t], so the two arrays must change together. LNSIM is
    // in each list as the key; no other name occurs twice, which lets a bare column name identify
    // its table.
    static const std::array<QStringList, 10> columns{{
        {"LNSIM", "TITCOM", "NYRS", "NREPSQ", "ISIMI", "YRSIM", "RSEED", "TITSIM", "Crop_Model"},
        {"LNSIM", "TITOPT", "ISWWAT", "ISWNIT", "ISWSYM", "ISWPHO", "ISWPOT", "ISWDIS", "ISCHEM",
         "ISTILL", "ISCO2"},
        {"LNSIM", "TITMET", "MEWTH", "MESIC", "MELI", "MEEVP", "MEINF", "MEPHO", "HYDRO", "NSWIT",
         "MESOM", "MESEV", "MESOL"},
        {"LNSIM", "TITMAT", "IPLTI", "IIRRI", "IFERI", "IRESI", "IHARI"},
        {"LNSIM", "TITOUT", "IOX", "IDETO", "IDETS", "FROP", "IDETG", "IDETC", "IDETW", "IDETN",
         "IDETP", "IDETD", "VBOSE", "CHOUT", "OPOUT"},
        {"LNSIM", "TITPLA", "PWDINF", "PWDINL", "SWPLTL", "SWPLTH", "SWPLTD", "PTX", "PTTN"},
        {"LNSIM", "TITNIT", "DSOILN", "SOILNC", "SOILNX", "NCODE", "NEND"},
        {"LNSIM", "TITIRR", "DSOIL", "THETAC", "IEPT", "IOFF", "IAME", "AIRAMT", "EFFIRR"},
        {"LNSIM", "TITRES", "RIP", "NRESDL", "DRESMG"},
        {"LNSIM", "TITHAR", "HDLAY", "HLATE", "HPP", "HRP"},
    }};
    return columns;
}

QStringList childTables()
{
    // Starts at 1 to leave out SimulationControl, which deleting and renumbering pass separately
    // as the level table.
    QStringList tables;
    for (size_t t = 1; t < kSimTables.size(); ++t)
        tables << QString::fromLatin1(kSimTables[t]);
    return tables;
}

// The form in which codes are compared: " z " becomes "Z". chooseSimCode() still stores the code
// as it was given.
QString code(const QString &text)
{
    return text.trimmed().toUpper();
}

} // namespace

QString simTableOf(const QString &column)
{
    // The first match wins, so LNSIM resolves to SimulationControl. Callers that must protect the
    // key test for it themselves.
    for (size_t t = 0; t < kSimTables.size(); ++t)
        if (simColumns()[t].contains(column, Qt::CaseInsensitive))
            return QString::fromLatin1(kSimTables[t]);
    return {};
}

QList<QPair<QString, QString>> simCodes(const QSqlDatabase &db, int type)
{
    QList<QPair<QString, QString>> out;
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT Code, Description FROM SimLookUp WHERE Type = ? ORDER BY rowid"));
    q.addBindValue(type);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

QList<QPair<QString, QString>> materialCodes(const QSqlDatabase &db, const QString &title)
{
    // Section titles are stored cut short, which can leave a blank at their end.
    QList<QPair<QString, QString>> out;
    QSqlQuery q(db);
    // Both sides are trimmed and compared whole; NOCASE folds ASCII letters only.
    q.prepare(QStringLiteral("SELECT Code, Description FROM CodeLookup WHERE trim(Type) = ? "
                             "COLLATE NOCASE ORDER BY Description"));
    q.addBindValue(title.trimmed());
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return out;
}

QList<SimLevel> loadSimLevels(const QSqlDatabase &db)
{
    QList<SimLevel> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT LNSIM, TITSIM FROM SimulationControl ORDER BY LNSIM")))
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

SimLevelValues loadSimLevel(const QSqlDatabase &db, int level)
{
    SimLevelValues out;
    for (size_t t = 0; t < kSimTables.size(); ++t) {
        const QString table = QString::fromLatin1(kSimTables[t]);
        const QHash<QString, QVariant> values =
            loadLevelValues(db, table, kSimulationLevel, simColumns()[t], level);
        // An empty result is taken as no row in this table. The table then stays out of
        // out.tables, which lets a caller tell a missing row from a row of Nulls.
        if (values.isEmpty())
            continue;
        out.tables.insert(table);
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key() != kSimulationLevel || t == 0)
                out.values.insert(it.key(), it.value());
    }
    return out;
}

Status addSimLevel(const QSqlDatabase &db, int source, const lookups::SimDefaultOf &defaults,
                   int *added)
{
    // Cleared before any return: an unknown source ends in success, and the 0 is then the sign
    // that no level was made.
    if (added)
        *added = 0;
    const QList<int> levels = levelNumbers(db, kLevelTable, kSimulationLevel);
    if (!levels.isEmpty() && !levels.contains(source))
        return Status::success();
    // last() is the highest number only while levelNumbers() returns them ascending. Gaps are not
    // filled: levels 1, 2 and 5 give 6, and once 99 is in use the add is refused even if lower
    // numbers are free.
    const int next = levels.isEmpty() ? 1 : levels.last() + 1;
    if (next > 99)
        return Status::failure(QStringLiteral("Invalid entry."));
    const Status s = inTransaction(db, [&]() -> Status {
        if (levels.isEmpty())
            return lookups::insertDefaultSimLevel(db, defaults, next);
        // Every row of the source, in every table, in the order the rows stand.
        for (size_t t = 0; t < kSimTables.size(); ++t) {
            // LNSIM is left out because the new number takes its place. The other names appear in
            // the same order in the insert and select lists, so each value lands in its own
            // column.
            QStringList others;
            for (const QString &c : simColumns()[t])
                if (c != kSimulationLevel)
                    others << quoteIdentifier(c);
            const QString table = quoteIdentifier(QString::fromLatin1(kSimTables[t]));
            if (Status s = runStatement(
                    db,
                    QStringLiteral("INSERT INTO %1 (LNSIM, %2) SELECT ?, %2 FROM %1 WHERE LNSIM = "
                                   "? ORDER BY rowid")
                        .arg(table, others.join(QStringLiteral(", "))),
                    {next, source});
                !s)
                return s;
        }
        return Status::success();
    });
    if (s && added)
        *added = next;
    return s;
}

QList<int> treatmentsUsingSim(const QSqlDatabase &db, int level)
{
    return treatmentsUsingLevel(db, kSimulationLevel, level);
}

Status deleteSimLevel(const QSqlDatabase &db, int level)
{
    return deleteLevelRows(db, kLevelTable, kSimulationLevel, level, childTables());
}

Status renumberSimLevel(const QSqlDatabase &db, int from, const QString &to)
{
    // The child tables go along, otherwise their rows would stay under the old number and
    // loadSimLevel() would not find them under the new one.
    return renumberLevel(db, kLevelTable, kSimulationLevel, from, to, childTables());
}

Status setSimValue(const QSqlDatabase &db, int level, const QString &column, const QVariant &value)
{
    // The lookup doubles as the check of the name, since an unknown column has no table. LNSIM is
    // refused because changing it in one table would part that row from the other nine.
    const QString table = simTableOf(column);
    if (table.isEmpty() || column.compare(kSimulationLevel, Qt::CaseInsensitive) == 0)
        return Status::failure(QStringLiteral("Invalid entry."));
    // Null passes untouched, as toString() would turn it into text. Ranges are not tested here;
    // checkSimBox() is a separate call.
    QVariant stored = value;
    if (column.compare(QLatin1String("TITSIM"), Qt::CaseInsensitive) == 0 && !value.isNull())
        stored = value.toString().left(kSimDescriptionLength);
    return setLevelValue(db, table, kSimulationLevel, level, column, stored);
}

std::optional<MethodChange> coupledMethod(const QString &column, const QString &chosen,
                                          const QString &evapotranspiration)
{
    if (column.compare(QLatin1String("MEEVP"), Qt::CaseInsensitive) == 0 &&
        code(chosen) == QLatin1String("Z"))
        return MethodChange{QStringLiteral("MEPHO"), QStringLiteral("L")};
    // With "Z" stored, picking "C" for MEPHO returns MEEVP with an empty code; picking "L", or
    // having another method stored, returns nothing.
    if (column.compare(QLatin1String("MEPHO"), Qt::CaseInsensitive) == 0 &&
        code(chosen) != QLatin1String("L") && code(evapotranspiration) == QLatin1String("Z"))
        return MethodChange{QStringLiteral("MEEVP"), QString()};
    return std::nullopt;
}

Status chooseSimCode(const QSqlDatabase &db, int level, const QString &column,
                     const QString &chosen, std::optional<MethodChange> *coupled)
{
    const QString table = simTableOf(column);
    if (table.isEmpty() || column.compare(kSimulationLevel, Qt::CaseInsensitive) == 0)
        return Status::failure(QStringLiteral("Invalid entry."));
    // Read before the writes, because the rule for MEPHO depends on the method stored until now.
    const QString evapotranspiration =
        loadLevelValues(db, QStringLiteral("SimulationControlMethods"), kSimulationLevel,
                        {QStringLiteral("MEEVP")}, level)
            .value(QStringLiteral("MEEVP"))
            .toString();
    const std::optional<MethodChange> change = coupledMethod(column, chosen, evapotranspiration);
    // An empty code is written as Null, which is how the coupled change clears MEEVP.
    auto store = [&](const QString &c, const QString &value) {
        return runStatement(db,
                            QStringLiteral("UPDATE %1 SET %2 = ? WHERE LNSIM = ?")
                                .arg(quoteIdentifier(simTableOf(c)), quoteIdentifier(c)),
                            {value.isEmpty() ? QVariant() : QVariant(value), level});
    };
    const Status s = inTransaction(db, [&]() -> Status {
        if (Status s = store(column, chosen); !s)
            return s;
        return change ? store(change->column, change->code) : Status::success();
    });
    // Reported only when the whole transaction succeeded, so a caller that updates its other list
    // from it stays in step with the tables.
    if (coupled)
        *coupled = s ? change : std::nullopt;
    return s;
}

SimBoxCheck checkSimBox(const QString &column, const QString &text)
{
    const QString t = text.trimmed();
    const std::optional<double> number = platform::parseNumber(t);
    // Tested before the column is looked up, so a blank or -99 takes the default even for a column
    // without a box. Text that does not parse holds no number and cannot equal -99.
    if (t.isEmpty() || number == -99.0)
        return {QString(), true};
    for (const SimBox &box : kSimBoxes) {
        if (column.compare(QLatin1String(box.column), Qt::CaseInsensitive) != 0)
            continue;
        // Text that is no number gives "Invalid entry." even in a percentage box, while 120 in
        // THETAC gives "Invalid percentage." EFFIRR is not marked as a percentage, so 1.2 there
        // gives "Invalid entry."
        if (!number)
            return {QStringLiteral("Invalid entry.")};
        if (*number >= 0 && *number <= box.max)
            return {};
        return {box.percentage ? QStringLiteral("Invalid percentage.")
                               : QStringLiteral("Invalid entry.")};
    }
    return {QStringLiteral("Invalid entry.")};
}

QString simDefaultText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // Text that reads as a number takes the numeric path too; other text is shown as stored.
    bool number = false;
    const double v = value.toDouble(&number);
    if (!number)
        return value.toString();
    // Single values print as the file gives them (40, 0.75), not as their float expansion.
    return QString::number(v, 'g', 7);
}

QStringList governedColumns(const QString &switchColumn)
{
    const QString s = switchColumn.toUpper();
    if (s == QLatin1String("IPLTI"))
        return {"PWDINF", "PWDINL", "SWPLTL", "SWPLTH", "SWPLTD", "PTX", "PTTN"};
    if (s == QLatin1String("IIRRI"))
        return {"DSOIL", "THETAC", "IEPT", "IOFF", "IAME", "AIRAMT", "EFFIRR"};
    if (s == QLatin1String("IFERI"))
        return {"DSOILN", "SOILNC", "SOILNX", "NEND", "NCODE"};
    if (s == QLatin1String("IRESI"))
        return {"RIP", "NRESDL", "DRESMG"};
    if (s == QLatin1String("IHARI"))
        return {"HDLAY", "HLATE", "HPP", "HRP"};
    return {};
}

QHash<QString, bool> switchEnables(const QString &switchColumn, const QString &switchCode)
{
    const QString s = switchColumn.toUpper();
    const QString c = code(switchCode);
    const QStringList governed = governedColumns(s);
    QHash<QString, bool> out;
    // insert() replaces the value held for a key, so later calls override earlier ones: "D" for
    // IIRRI turns all seven columns off, then EFFIRR back on.
    auto all = [&](bool on) {
        for (const QString &column : governed)
            out.insert(column, on);
    };
    auto in = [&](std::initializer_list<const char *> codes) {
        for (const char *k : codes)
            if (c == QLatin1String(k))
                return true;
        return false;
    };
    all(true);
    if (s == QLatin1String("IPLTI")) {
        all(c != QLatin1String("R"));
    } else if (s == QLatin1String("IIRRI")) {
        if (in({"A"})) {
            out.insert(QStringLiteral("AIRAMT"), false);
        } else if (in({"N"})) {
            all(false);
        } else if (in({"R", "D"})) {
            all(false);
            out.insert(QStringLiteral("EFFIRR"), true);
        }
    } else if (s == QLatin1String("IFERI")) {
        all(!in({"N", "R", "D"}));
    } else if (s == QLatin1String("IRESI")) {
        // Tests for the codes that enable, not those that disable: an unknown "X" turns the
        // residue values off, while under IHARI it would leave them on.
        all(c.isEmpty() || c == QLatin1String("A"));
    } else if (s == QLatin1String("IHARI")) {
        all(!in({"R", "M", "D"}));
    }
    return out;
}

} // namespace ostrel::editors
