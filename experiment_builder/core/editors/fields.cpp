/*
 * Edits the rows of Fields, each one numbered level, and answers the look-ups behind the boxes.
 * Adding and deleting run inside inTransaction, with lambdas that return at the first failed
 * Status; renumbering and single-value writes go to the shared level helpers. LNFLD is also the
 * number treatments refer to, so it changes only through renumberFieldLevel. The look-up functions
 * hand no error to the caller: a failed query reads as an empty list or name.
 */
#include "experiment_builder/core/editors/fields.h"
#include "common/experiment_tables/db/temp_database.h"

#include "experiment_builder/core/editors/levels.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace ostrel::editors
{

using platform::Status;

namespace
{

const QString kFields = QStringLiteral("Fields");
const QString kFieldLevel = QStringLiteral("LNFLD");

// A look-up list for a box: a failed query leaves the box empty and is logged, since the
// look-up tables are the program's own and a box has no room for a message.
QStringList strings(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    auto list = platform::db::textColumn(db, sql, values);
    if (!list)
        qWarning("%s", qPrintable(list.status.message));
    return list.value;
}

// Case is ignored because SQLite ignores it in column names too, so "wsta" passes as WSTA.
bool isFieldColumn(const QString &column)
{
    for (const char *c : kFieldColumns)
        if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QList<FieldLevel> loadFieldLevels(const QSqlDatabase &db)
{
    QList<FieldLevel> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT LNFLD, FLNAME FROM Fields ORDER BY LNFLD")))
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QHash<QString, QVariant> loadFieldLevel(const QSqlDatabase &db, int level)
{
    // The columns come from kFieldColumns, so a column added there is loaded here, copied by
    // addFieldLevel and accepted by setFieldValue.
    QStringList columns;
    for (const char *c : kFieldColumns)
        columns << QLatin1String(c);
    return loadLevelValues(db, QStringLiteral("Fields"), QStringLiteral("LNFLD"), columns, level);
}

QString nextFieldId(const QString &base, int level)
{
    // right(4) returns the whole text when `base` is shorter: "7" has the tail "7" and an empty
    // head, and gives "0008".
    const QString tail = base.right(4);
    bool ok = false;
    const int k = tail.toInt(&ok);
    // Only plain digits count: "+1" or " 12" would read as numbers but make no field ID.
    const bool digits = ok && !tail.isEmpty() &&
                        std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.isDigit(); });
    if (digits && k + 1 < 1000) {
        const QString head = base.left(base.size() - tail.size());
        return head + QStringLiteral("%1").arg(k + 1, 4, 10, QLatin1Char('0'));
    }
    // The padding shrinks as the number grows: level 12 gives six X's and "12", XXXXXX12. qMax
    // keeps the count from going negative.
    const QString n = QString::number(level);
    return QString(qMax(0, 8 - static_cast<int>(n.size())), QLatin1Char('X')) + n;
}

Status addFieldLevel(const QSqlDatabase &db, int copyOf, int *added)
{
    return inTransaction(db, [&]() -> Status {
        QSqlQuery q(db);
        // MAX over an empty table still returns one row, holding Null, so the isNull test is what
        // detects that there is no level to copy.
        if (!q.exec(QStringLiteral("SELECT MAX(LNFLD) FROM Fields")) || !q.next() ||
            q.value(0).isNull())
            return Status::failure(QStringLiteral("Invalid entry."));
        const int next = q.value(0).toInt() + 1;
        // The new number follows the highest one, so once 32767 is in use no level can be added,
        // even when lower numbers are free.
        if (next > 32767)
            return Status::failure(QStringLiteral("Invalid entry."));
        // The base ID is the last row's in the table's own order, not the highest level's.
        if (!q.exec(QStringLiteral("SELECT FLDNAM FROM Fields ORDER BY rowid DESC LIMIT 1")) ||
            !q.next())
            return Status::failure(exptables::refusalText(q.lastError()));
        const QString id = nextFieldId(q.value(0).toString().trimmed(), next);
        // Starting at index 2 leaves out LNFLD and FLDNAM, which get new values; those two must
        // stay first in kFieldColumns.
        QStringList rest;
        for (size_t i = 2; i < kFieldColumns.size(); ++i)
            rest << QLatin1String(kFieldColumns[i]);
        const QString columns = rest.join(QStringLiteral(", "));
        // %1 stands twice and arg() fills both places with the same list, so target and source
        // columns line up. The values are bound as new number, new ID, source level.
        if (Status s = runStatement(db,
                                    QStringLiteral("INSERT INTO Fields (LNFLD, FLDNAM, %1) SELECT "
                                                   "?, ?, %1 FROM Fields WHERE LNFLD = ?")
                                        .arg(columns),
                                    {next, id, copyOf});
            !s)
            return s;
        // An INSERT from a SELECT that finds no row still succeeds, so changes() is what tells
        // whether `copyOf` existed. It reports on the latest write and has to be asked before
        // another one.
        if (!q.exec(QStringLiteral("SELECT changes()")) || !q.next() || q.value(0).toInt() != 1)
            return Status::failure(QStringLiteral("Invalid entry."));
        if (added)
            *added = next;
        return Status::success();
    });
}

QList<int> treatmentsUsingField(const QSqlDatabase &db, int level)
{
    return treatmentsUsingLevel(db, kFieldLevel, level);
}

Status deleteFieldLevel(const QSqlDatabase &db, int level)
{
    if (!treatmentsUsingField(db, level).isEmpty())
        return Status::failure(QStringLiteral("This level is used in one or more treatments."));
    if (platform::db::rowCount(db, kFields) <= 1)
        return Status::failure(QStringLiteral("The last field level cannot be deleted."));
    return inTransaction(db, [&]() -> Status {
        // A failed look-up stops the delete: read as "no soil" it would leave the soil's
        // initial conditions behind.
        const auto soil = platform::db::textColumn(
            db, QStringLiteral("SELECT SLNO FROM Fields WHERE LNFLD = ?"), {level});
        if (!soil)
            return soil.status;
        // value(0) of an empty list is an empty text, so a level that does not exist or has a
        // blank soil skips the ICSoil step and goes straight to the final DELETE.
        const QString slno = soil.value.value(0).trimmed();
        if (!slno.isEmpty()) {
            const auto users = platform::db::textColumn(
                db, QStringLiteral("SELECT LNFLD FROM Fields WHERE SLNO = ? COLLATE NOCASE"),
                {slno});
            if (!users)
                return users.status;
            // The level being deleted is still in the table and counts itself, so one row means no
            // other level shares the soil. With two, the ICSoil entry stays for the other.
            if (users.value.size() == 1) {
                // The soil's entry ends with "(" + soil ID + ")"; compared as a value.
                const QString suffix = QLatin1Char('(') + slno + QLatin1Char(')');
                // A negative start makes SQLite's substr count from the end: for the soil AB12 the
                // last six characters are compared with "(AB12)", whatever name stands before them
                // and regardless of case.
                if (Status s = runStatement(
                        db,
                        QStringLiteral("DELETE FROM ICSoil WHERE length(SLNO) >= length(?) AND "
                                       "lower(substr(SLNO, -length(?))) = lower(?)"),
                        {suffix, suffix, suffix});
                    !s)
                    return s;
            }
        }
        return runStatement(db, QStringLiteral("DELETE FROM Fields WHERE LNFLD = ?"), {level});
    });
}

Status renumberFieldLevel(const QSqlDatabase &db, int from, const QString &to)
{
    return renumberLevel(db, kFields, kFieldLevel, from, to);
}

Status setFieldValue(const QSqlDatabase &db, int level, const QString &column,
                     const QVariant &value)
{
    // LNFLD is a known column but is refused here: a plain write would leave treatments pointing
    // at the old number.
    if (!isFieldColumn(column) || column.compare(kFieldLevel, Qt::CaseInsensitive) == 0)
        return Status::failure(QStringLiteral("Invalid entry."));
    return setLevelValue(db, kFields, kFieldLevel, level, column, value);
}

QString checkFieldBox(const QString &column, const QString &text)
{
    if (column.compare(QLatin1String("FLDNAM"), Qt::CaseInsensitive) == 0) {
        const QString t = text.trimmed();
        return t.isEmpty() || t.size() >= 8 ? QString()
                                            : QStringLiteral("FieldID must be 8 characters long.");
    }
    // There are three outcomes: nullopt when the range belongs to another column, an empty text
    // when the number is accepted, a message when it is not. Testing the optional and not its text
    // stops the search at the matching column.
    auto check = [&](const FieldBoxRange &r) -> std::optional<QString> {
        if (column.compare(QLatin1String(r.column), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return checkNumberBox(text, r.min, r.max);
    };
    for (const FieldBoxRange &r : kFieldBoxRanges)
        if (auto m = check(r))
            return *m;
    // FHDUR is kept outside kFieldBoxRanges, so it needs its own test. A column without a range
    // passes with an empty text.
    if (auto m = check(kFieldHistoryDuration))
        return *m;
    return {};
}

QString missingFieldValue(const QString &fieldId, const QString &station, const QString &soilId)
{
    if (fieldId.trimmed().isEmpty())
        return QStringLiteral("Please enter Field ID.");
    if (station.trimmed().isEmpty())
        return QStringLiteral("Please select weather station.");
    if (soilId.trimmed().isEmpty())
        return QStringLiteral("Please select soil profile.");
    return {};
}

QStringList stationNames(const QSqlDatabase &db)
{
    return strings(db, QStringLiteral("SELECT DISTINCT Description FROM TotalWeatherLookup WHERE "
                                      "Observed = 'X' ORDER BY Description"));
}

QStringList stationCodes(const QSqlDatabase &db, const QString &name)
{
    return strings(db,
                   QStringLiteral("SELECT Code FROM TotalWeatherLookup WHERE Observed = 'X' AND "
                                  "Description = ? COLLATE NOCASE ORDER BY Code"),
                   {name});
}

QStringList stationCodesWithPrefix(const QSqlDatabase &db, const QString &prefix)
{
    // `prefix` is bound twice, for the length and for the comparison. Using substr and not LIKE
    // keeps % and _ in the typed text plain characters.
    return strings(db,
                   QStringLiteral("SELECT DISTINCT Code FROM TotalWeatherLookup WHERE Observed = "
                                  "'X' AND lower(substr(Code, 1, length(?))) = lower(?) ORDER BY "
                                  "Code"),
                   {prefix, prefix});
}

QString stationNameOf(const QSqlDatabase &db, const QString &code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return {};
    // The weather file's own row first, else the station's row.
    QStringList names = strings(db,
                                QStringLiteral("SELECT Description FROM TotalWeatherLookup WHERE "
                                               "Observed = 'X' AND Code = ? COLLATE NOCASE"),
                                {c});
    // A code such as ABCD7801 without a row of its own is tried again as ABCD, its first four
    // characters.
    if (names.isEmpty())
        names = strings(db,
                        QStringLiteral("SELECT Description FROM TotalWeatherLookup WHERE "
                                       "Observed = 'X' AND Code = ? COLLATE NOCASE"),
                        {c.left(4)});
    return names.value(0);
}

QStringList soilNames(const QSqlDatabase &db)
{
    return strings(db, QStringLiteral("SELECT Description FROM SoilLookup_DistinctNames ORDER BY "
                                      "SoilFileNumber, Description"));
}

QStringList soilIds(const QSqlDatabase &db, const QString &name)
{
    return strings(db,
                   QStringLiteral("SELECT Code FROM SoilLookup WHERE Description = ? COLLATE "
                                  "NOCASE ORDER BY rowid"),
                   {name});
}

QString soilNameOf(const QSqlDatabase &db, const QString &soilId)
{
    return strings(db,
                   QStringLiteral("SELECT Description FROM SoilLookup WHERE Code = ? COLLATE "
                                  "NOCASE LIMIT 1"),
                   {soilId.trimmed()})
        .value(0);
}

QList<QPair<QString, QString>> codeList(const QSqlDatabase &db, const QString &type)
{
    QList<QPair<QString, QString>> out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Code, Description FROM CodeLookup WHERE Type = ? COLLATE "
                             "NOCASE ORDER BY Description"));
    q.addBindValue(type);
    // strings() reads a single column, so the pairs are collected here; a failed query gives an
    // empty list and is not logged.
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

} // namespace ostrel::editors
