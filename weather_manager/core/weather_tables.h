#pragma once
// The station database ("Skyrel.db") and its weather tables: one table per station and kind
// (observed <code>, generated <code>_GEN, imported <code>_IMP, corrected <code>_COR), each with
// the serial day "Date" as its unique key and, per table variable, a value and a one-character
// flag "F<var>". -99 is the missing value.
#include "platform/db/database.h"
#include "platform/feedback.h"
#include "weather_manager/core/wm_state.h"

#include <array>
#include <vector>

namespace skyrel
{

enum class TableKind { Observed = 0, Generated = 1, Imported = 2, Corrected = 3 };

// Letters and digits only, so that no code names another station's table.
bool isValidStationCode(const QString &code);
QString tableName(const QString &code, TableKind kind);
// The column table of a station weather table (Date, then RAIN, FRAIN, TMAX, FTMAX, ...).
platform::db::Table weatherTableDescription(const QString &name);

// The station database: one connection to the SQLite file.
class StationDatabase
{
public:
    // Opens the file, creating it when its folder exists.
    platform::Status open(const QString &path);
    void close() { m_connection.close(); }
    QSqlDatabase db() const { return m_connection.database(); }
    bool isOpen() const { return m_connection.isOpen(); }
    QString path() const { return m_connection.path(); }
    bool tableExists(const QString &name) const;
    QStringList tables() const;

private:
    platform::db::Connection m_connection;
};

// Drops a table of that name and creates it empty.
platform::Status createWeatherTable(const QSqlDatabase &db, const QString &name);
platform::Status dropTable(const QSqlDatabase &db, const QString &name);

// Writes days into a table: a day whose date is there replaces it, the others are added.
// One transaction (a savepoint inside the caller's); cancel rolls it back.
platform::Status upsertDays(const QSqlDatabase &db, const QString &table,
                            const std::vector<weather::DayRecord> &days,
                            platform::Feedback *feedback = nullptr);
// Writes the flags of days already in a table (values stay as stored). One transaction, as
// upsertDays.
platform::Status updateFlags(const QSqlDatabase &db, const QString &table,
                             const std::vector<weather::DayRecord> &days);
// Moves every row of one weather table into another by date (same rule as upsertDays).
platform::Status mergeTable(const QSqlDatabase &db, const QString &from, const QString &to);
// Days with first <= date <= last, in date order (first/last 0: no bound).
platform::Status readDays(const QSqlDatabase &db, const QString &table,
                          std::vector<weather::DayRecord> &days, int first = 0, int last = 0);
// The days missing between the first and the last of ascending dates, in order.
std::vector<int> missingDays(const std::vector<int> &dates);
// Gives every day missing between a table's first and last record an empty record (a date and
// nothing else); `added` counts them. One transaction; cancel rolls it back.
platform::Status FillBlankRecords(const QSqlDatabase &db, const QString &table, int &added,
                                  platform::Feedback *feedback = nullptr);
// Inserts one empty record for the day after the last record before `date`; refused when that
// day is already in the table. `inserted` is the new record's date.
platform::Status insertBlankRecordBefore(const QSqlDatabase &db, const QString &table, int date,
                                         int &inserted);
// First and last serial day and the row count; 0, 0, 0 for an empty table.
platform::Status tableRange(const QSqlDatabase &db, const QString &table, int &first, int &last,
                            qint64 &count);

// One station table as the core sees it: its range and which variables it holds.
class WeatherDataSet
{
public:
    WeatherDataSet() = default;
    WeatherDataSet(TableKind kind, const QString &code) : Kind(kind), Code(code) {}

    TableKind Kind = TableKind::Observed;
    bool Opened = false;
    QString Code;
    int YearCount = 0;
    int FirstDate = 0;
    int LastDate = 0;
    int FirstYear = 0, FirstMonth = 0, LastYear = 0, LastMonth = 0;
    std::array<bool, weather::VariableCount> Present{};

    QString name() const { return tableName(Code, Kind); }
    // Looks the table up; when it exists, takes its range. Opened tells which.
    bool OpenTable(const QSqlDatabase &db);
    // Creates the table anew (empty), after the question of overwriteAllowed(); false when
    // refused or on an error (reported to the host).
    bool CreateTable(const QSqlDatabase &db, Host &host, const ProgramState &state);
    // Sets FirstDate/LastDate and the years, months and year count from them.
    void setRange(int first, int last);
};

// "Prompt on overwrite of DB": with the option set, "Overwrite existing table <name>?" is asked
// before an existing table is made anew; false unless the answer is Yes. A table not yet in the
// database and an unset option ask nothing. Every command that re-creates a station table asks
// here.
bool overwriteAllowed(const QSqlDatabase &db, const ProgramState &state, Host &host,
                      const QString &table);

} // namespace skyrel
