#pragma once
// The field editor's commands and lists without its window: field levels added as copies under
// a derived field ID, deleted with the soil entry only they needed, the weather-station and
// soil choices, and the checks of the field's boxes.
#include "platform/status.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <limits>

namespace ostrel::editors
{

// The columns of Fields in table order.
inline constexpr std::array<const char *, 22> kFieldColumns{
    "LNFLD", "FLDNAM", "WSTA", "SLOPE", "FLOB",  "DFDRN", "FLDD", "SFDRN",
    "FLST",  "SLTX",   "SLDP", "SLNO",  "XCRD",  "YCRD",  "ELEV", "AREA",
    "SLEN",  "FLWR",   "SLAS", "FHDUR", "FLHST", "FLNAME"};

struct FieldLevel {
    int level = 0;
    QString description; // FLNAME
};
// Every level, by level number.
QList<FieldLevel> loadFieldLevels(const QSqlDatabase &db);
// The values of one level, by column name; empty when there is no such level.
QHash<QString, QVariant> loadFieldLevel(const QSqlDatabase &db, int level);

// The field ID of a new level: the last four characters of `base` read as a number, plus one,
// written in four digits after the rest of `base` (ABCD0009 -> ABCD0010); when they are no
// number or the next one needs five digits, the level number after X's to eight characters
// (XXXXXXX4).
QString nextFieldId(const QString &base, int level);

// Add: a copy of level `copyOf` under the highest level number + 1, its field ID derived from
// the field ID of the table's last row. A derived ID that another level has is refused and
// nothing is added. `added` receives the new number.
platform::Status addFieldLevel(const QSqlDatabase &db, int copyOf, int *added = nullptr);
// Delete: removes a level no treatment uses, with the initial-condition soil entry of its soil
// when no other level uses that soil. The last level cannot be deleted: every section reads the
// first field.
platform::Status deleteFieldLevel(const QSqlDatabase &db, int level);
QList<int> treatmentsUsingField(const QSqlDatabase &db, int level);
platform::Status renumberFieldLevel(const QSqlDatabase &db, int from, const QString &to);
// Stores one value of a level (a column of kFieldColumns but LNFLD).
platform::Status setFieldValue(const QSqlDatabase &db, int level, const QString &column,
                               const QVariant &value);

// The numeric boxes of a field and their ranges.
struct FieldBoxRange {
    const char *column;
    double min, max;
};
inline constexpr std::array<FieldBoxRange, 13> kFieldBoxRanges{{
    {"FLDD", 0, 99999},
    {"SFDRN", 0, 99999},
    {"SLDP", 0, 9999},
    {"FLST", 0, 9999},
    {"XCRD", -180, 180},                                      // longitude
    {"YCRD", -90, 90},                                        // latitude
    {"ELEV", std::numeric_limits<double>::lowest(), 9999999}, // no minimum
    {"AREA", 0, 99999999999999},
    {"SLEN", 0, 9999},
    {"FLWR", 0, 9999},
    {"FLOB", 0, 99999},
    {"SLOPE", 0, 99999},
    {"SLAS", 0, 9999},
}};
inline constexpr FieldBoxRange kFieldHistoryDuration{"FHDUR", 0, 200};
// The check of a numeric box by its column ("Invalid entry."), or of the field ID ("FieldID
// must be 8 characters long."; an empty ID passes here, OK asks for it).
QString checkFieldBox(const QString &column, const QString &text);
// What OK and Next need of a level: the message for the first thing missing, else empty.
QString missingFieldValue(const QString &fieldId, const QString &station, const QString &soilId);

// Weather stations offered: the names, the codes of a name (ascending, the station's own code
// first), the codes beginning with a prefix, and the name of a stored code.
QStringList stationNames(const QSqlDatabase &db);
QStringList stationCodes(const QSqlDatabase &db, const QString &name);
QStringList stationCodesWithPrefix(const QSqlDatabase &db, const QString &prefix);
QString stationNameOf(const QSqlDatabase &db, const QString &code);

// Soils offered: the names (by soil file, then name), the soil IDs of a name (stored order) and
// the name of a soil ID.
QStringList soilNames(const QSqlDatabase &db);
QStringList soilIds(const QSqlDatabase &db, const QString &name);
QString soilNameOf(const QSqlDatabase &db, const QString &soilId);

// A code list of CodeLookup: (code, description) of one Type, by description.
QList<QPair<QString, QString>> codeList(const QSqlDatabase &db, const QString &type);

} // namespace ostrel::editors
