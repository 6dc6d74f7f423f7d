#include "weather_manager/core/weather_tables.h"

#include "formats/weather/dates.h"

#include "platform/db/sqlite_handle.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <memory>
#include <sqlite3.h>

namespace skyrel
{

using platform::Status;
namespace db = platform::db;

bool isValidStationCode(const QString &code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code)
        if (!(c.unicode() < 128 && c.isLetterOrNumber()))
            return false;
    return true;
}

QString tableName(const QString &code, TableKind kind)
{
    switch (kind) {
    case TableKind::Generated:
        return code + QStringLiteral("_GEN");
    case TableKind::Imported:
        return code + QStringLiteral("_IMP");
    case TableKind::Corrected:
        return code + QStringLiteral("_COR");
    case TableKind::Observed:
        break;
    }
    return code;
}

db::Table weatherTableDescription(const QString &name)
{
    db::Table t;
    t.name = name;
    db::Column date;
    date.name = QStringLiteral("Date");
    date.type = db::ColumnType::Long;
    date.required = true;
    t.columns.append(date);
    for (const char *v : weather::TableVariables) {
        db::Column value;
        value.name = QString::fromLatin1(v);
        value.type = db::ColumnType::Double;
        t.columns.append(value);
        db::Column flag;
        flag.name = QStringLiteral("F") + QString::fromLatin1(v);
        flag.type = db::ColumnType::Text;
        flag.size = 1;
        t.columns.append(flag);
    }
    t.indexes.append(db::Index{QStringLiteral("PrimaryIndex"), {QStringLiteral("Date")}, true});
    return t;
}

Status StationDatabase::open(const QString &path)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return Status::failure(QStringLiteral("The folder of the station database does not exist."),
                               path);
    const Status st = m_connection.open(path, db::Connection::Mode::CreateIfMissing);
    if (!st)
        return st;
    // A century of daily rows (about 8 MB with its index) fits the page cache whole, so one
    // import or range check does not spill pages to the file and read them back mid-transaction.
    return db::exec(m_connection.database(), QStringLiteral("PRAGMA cache_size = -65536"));
}

bool StationDatabase::tableExists(const QString &name) const
{
    return isOpen() && db::tableExists(db(), name);
}

QStringList StationDatabase::tables() const
{
    return isOpen() ? db().tables() : QStringList{};
}

Status createWeatherTable(const QSqlDatabase &database, const QString &name)
{
    db::Schema schema;
    schema.tables.append(weatherTableDescription(name));
    return db::recreateTable(database, schema, name);
}

Status dropTable(const QSqlDatabase &database, const QString &name)
{
    return db::exec(database, QStringLiteral("DROP TABLE IF EXISTS ") + db::quoteIdentifier(name));
}

namespace
{

QString columnList()
{
    QStringList cols{QStringLiteral("\"Date\"")};
    for (const char *v : weather::TableVariables) {
        cols << db::quoteIdentifier(QString::fromLatin1(v))
             << db::quoteIdentifier(QStringLiteral("F") + QString::fromLatin1(v));
    }
    return cols.join(QLatin1Char(','));
}

QString upsertTail()
{
    QStringList sets;
    for (const char *v : weather::TableVariables) {
        const QString value = db::quoteIdentifier(QString::fromLatin1(v));
        const QString flag = db::quoteIdentifier(QStringLiteral("F") + QString::fromLatin1(v));
        sets << value + QStringLiteral("=excluded.") + value
             << flag + QStringLiteral("=excluded.") + flag;
    }
    return QStringLiteral(" ON CONFLICT(\"Date\") DO UPDATE SET ") + sets.join(QLatin1Char(','));
}

Status failure(const QSqlQuery &q, const QString &table)
{
    return Status::failure(q.lastError().text(), table);
}

} // namespace

namespace
{

// The connection's own SQLite handle: bulk inserts and reads of whole tables go through one
// prepared statement of the C API, which is several times faster than binding through Qt.
// The station database's own handle; null when it is not an open SQLite database (the caller
// says so in its own words).
sqlite3 *handleOf(const QSqlDatabase &database)
{
    Status unused;
    return platform::db::sqliteHandle(database, unused);
}

class Statement
{
public:
    Statement(sqlite3 *h, const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h, text.constData(), static_cast<int>(text.size()), &m_stmt,
                               nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// The writes of whole days bind only values the columns' CHECKs accept by construction: the
// date as a 32-bit integer, values as reals, flags as one-character texts. Evaluating some forty
// CHECK expressions for every day was over a third of an import, so while such a statement is
// prepared and run the connection skips them; every other write is still checked. The setting
// is the connection's, so it is restored before anything else runs on it.
class TrustedValues
{
public:
    explicit TrustedValues(sqlite3 *h) : m_handle(h)
    {
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA ignore_check_constraints", -1, &query, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            m_wasOn = sqlite3_column_int(query, 0) != 0;
        sqlite3_finalize(query);
        if (!m_wasOn)
            sqlite3_exec(h, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    }
    ~TrustedValues()
    {
        if (!m_wasOn)
            sqlite3_exec(m_handle, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr,
                         nullptr);
    }
    TrustedValues(const TrustedValues &) = delete;
    TrustedValues &operator=(const TrustedValues &) = delete;

private:
    sqlite3 *m_handle;
    bool m_wasOn = false;
};

Status sqliteFailure(sqlite3 *h, const QString &table)
{
    return Status::failure(QString::fromUtf8(sqlite3_errmsg(h)), table);
}

// A flag as the one-character text bound to its column (bound with length -1). The texts live
// in a table that lasts as long as the program and end in a zero, so SQLite binds them without
// a copy and checks the column's length without another: a long station record binds a dozen
// flags per day, and those copies were a large share of an import.
const char *flagText(char flag)
{
    static const std::array<std::array<char, 2>, 256> texts = [] {
        std::array<std::array<char, 2>, 256> a{};
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = {static_cast<char>(i), '\0'};
        return a;
    }();
    return texts[static_cast<unsigned char>(flag ? flag : ' ')].data();
}

} // namespace

namespace
{

// Days written by one statement. Starting and ending a statement (its journal included) costs
// about as much as writing a day, so a long record goes in blocks; each day of a block still
// replaces an earlier one of its date, in order.
constexpr size_t DaysPerStatement = 32;

QString upsertStatement(const QString &table, size_t dayCount)
{
    QString row = QStringLiteral("(?");
    for (int i = 0; i < 2 * weather::VariableCount; ++i)
        row += QStringLiteral(",?");
    row += QLatin1Char(')');
    QStringList rows;
    for (size_t i = 0; i < dayCount; ++i)
        rows << row;
    return QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) + QStringLiteral(" (") +
           columnList() + QStringLiteral(") VALUES ") + rows.join(QLatin1Char(',')) + upsertTail();
}

void bindDay(sqlite3_stmt *st, int first, const weather::DayRecord &d)
{
    sqlite3_bind_int(st, first, d.date);
    for (int v = 0; v < weather::VariableCount; ++v) {
        sqlite3_bind_double(st, first + 1 + 2 * v, d.values[static_cast<size_t>(v)]);
        sqlite3_bind_text(st, first + 2 + 2 * v, flagText(d.flags[static_cast<size_t>(v)]), -1,
                          SQLITE_STATIC);
    }
}

} // namespace

Status upsertDays(const QSqlDatabase &database, const QString &table,
                  const std::vector<weather::DayRecord> &days, platform::Feedback *feedback)
{
    db::Transaction tx(database);
    if (!tx.isActive())
        return Status::failure(tx.error(), table);
    sqlite3 *h = handleOf(database);
    if (!h)
        return Status::failure(QStringLiteral("The station database is not an SQLite database."),
                               table);
    const TrustedValues trusted(h);
    std::unique_ptr<Statement> block, rest;
    const size_t step = std::max<size_t>(days.size() / 50, 1000);
    size_t nextReport = 0;
    for (size_t first = 0; first < days.size();) {
        const size_t count = std::min(DaysPerStatement, days.size() - first);
        std::unique_ptr<Statement> &insert = count == DaysPerStatement ? block : rest;
        if (!insert) {
            insert = std::make_unique<Statement>(h, upsertStatement(table, count));
            if (!insert->get())
                return sqliteFailure(h, table);
        }
        sqlite3_stmt *st = insert->get();
        for (size_t k = 0; k < count; ++k)
            bindDay(st, 1 + static_cast<int>(k) * (1 + 2 * weather::VariableCount),
                    days[first + k]);
        if (sqlite3_step(st) != SQLITE_DONE)
            return sqliteFailure(h, table);
        sqlite3_reset(st);
        first += count;
        if (first > nextReport) {
            if (platform::cancelled(feedback))
                return Status::failure(QStringLiteral("Cancelled."), table);
            if (feedback)
                feedback->progress(static_cast<int>(100 * (first - 1) / days.size()));
            nextReport = (first - 1) / step * step + step;
        }
    }
    return tx.commit();
}

Status updateFlags(const QSqlDatabase &database, const QString &table,
                   const std::vector<weather::DayRecord> &days)
{
    db::Transaction tx(database);
    if (!tx.isActive())
        return Status::failure(tx.error(), table);
    sqlite3 *h = handleOf(database);
    if (!h)
        return Status::failure(QStringLiteral("The station database is not an SQLite database."),
                               table);
    QStringList sets;
    for (const char *v : weather::TableVariables)
        sets << db::quoteIdentifier(QStringLiteral("F") + QString::fromLatin1(v)) +
                    QStringLiteral("=?");
    const TrustedValues trusted(h);
    const Statement update(h, QStringLiteral("UPDATE ") + db::quoteIdentifier(table) +
                                  QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
                                  QStringLiteral(" WHERE \"Date\" BETWEEN ? AND ?"));
    if (!update.get())
        return sqliteFailure(h, table);
    sqlite3_stmt *st = update.get();
    auto sameFlags = [](const weather::DayRecord &a, const weather::DayRecord &b) {
        for (size_t v = 0; v < a.flags.size(); ++v)
            if (flagText(a.flags[v]) != flagText(b.flags[v]))
                return false;
        return true;
    };
    // Days of consecutive dates that get the same flags are written by one statement: the dates
    // are whole numbers and unique, so no other day lies between the first and the last. A
    // range check flags most days of a long record alike.
    for (size_t first = 0; first < days.size();) {
        size_t end = first + 1;
        while (end < days.size() && days[end].date == days[end - 1].date + 1 &&
               sameFlags(days[end], days[first]))
            ++end;
        for (int v = 0; v < weather::VariableCount; ++v)
            sqlite3_bind_text(st, 1 + v, flagText(days[first].flags[static_cast<size_t>(v)]), -1,
                              SQLITE_STATIC);
        sqlite3_bind_int(st, 1 + weather::VariableCount, days[first].date);
        sqlite3_bind_int(st, 2 + weather::VariableCount, days[end - 1].date);
        if (sqlite3_step(st) != SQLITE_DONE)
            return sqliteFailure(h, table);
        sqlite3_reset(st);
        first = end;
    }
    return tx.commit();
}

Status mergeTable(const QSqlDatabase &database, const QString &from, const QString &to)
{
    // "WHERE true" keeps SQLite from reading ON CONFLICT as a join clause.
    return db::exec(database, QStringLiteral("INSERT INTO ") + db::quoteIdentifier(to) +
                                  QStringLiteral(" (") + columnList() +
                                  QStringLiteral(") SELECT ") + columnList() +
                                  QStringLiteral(" FROM ") + db::quoteIdentifier(from) +
                                  QStringLiteral(" WHERE true") + upsertTail());
}

namespace
{
// Room for the days a read will give, so that a long record is not moved each time the list
// grows (for a century of days those moves cost as much as the rest of the read). The dates are
// unique whole days, so their span bounds the count; a sparse table spanning more than a few
// centuries gets only that much room and grows past it.
size_t dayRoom(sqlite3 *h, const QString &table, int first, int last)
{
    constexpr qint64 MostRoom = 1 << 17;
    // Two subqueries, so that each is one step along the date index.
    const QString name = db::quoteIdentifier(table);
    const QByteArray sql =
        (QStringLiteral("SELECT (SELECT min(\"Date\") FROM ") + name +
         QStringLiteral("), (SELECT max(\"Date\") FROM ") + name + QLatin1Char(')'))
            .toUtf8();
    sqlite3_stmt *range = nullptr;
    qint64 span = 0;
    if (sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &range, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(range) == SQLITE_ROW && sqlite3_column_type(range, 0) == SQLITE_INTEGER &&
        sqlite3_column_type(range, 1) == SQLITE_INTEGER) {
        qint64 from = sqlite3_column_int64(range, 0), to = sqlite3_column_int64(range, 1);
        if (first > 0)
            from = std::max<qint64>(from, first);
        if (last > 0)
            to = std::min<qint64>(to, last);
        span = std::clamp<qint64>(to - from + 1, 0, MostRoom);
    }
    sqlite3_finalize(range);
    return static_cast<size_t>(span);
}
} // namespace

Status readDays(const QSqlDatabase &database, const QString &table,
                std::vector<weather::DayRecord> &days, int first, int last)
{
    days.clear();
    sqlite3 *h = handleOf(database);
    if (!h)
        return Status::failure(QStringLiteral("The station database is not an SQLite database."),
                               table);
    const Statement select(h, QStringLiteral("SELECT ") + columnList() + QStringLiteral(" FROM ") +
                                  db::quoteIdentifier(table) +
                                  QStringLiteral(" WHERE \"Date\" >= ?1 AND \"Date\" <= ?2 "
                                                 "ORDER BY \"Date\""));
    if (!select.get())
        return sqliteFailure(h, table);
    sqlite3_stmt *st = select.get();
    sqlite3_bind_int(st, 1, first > 0 ? first : std::numeric_limits<int>::min());
    sqlite3_bind_int(st, 2, last > 0 ? last : std::numeric_limits<int>::max());
    days.reserve(dayRoom(h, table, first, last));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        weather::DayRecord d;
        d.date = sqlite3_column_int(st, 0);
        for (int v = 0; v < weather::VariableCount; ++v) {
            const int type = sqlite3_column_type(st, 1 + 2 * v);
            d.values[static_cast<size_t>(v)] = (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                                                   ? sqlite3_column_double(st, 1 + 2 * v)
                                                   : weather::Missing;
            const unsigned char *flag = sqlite3_column_text(st, 2 + 2 * v);
            d.flags[static_cast<size_t>(v)] = flag && *flag ? static_cast<char>(*flag) : ' ';
        }
        days.push_back(d);
    }
    if (rc != SQLITE_DONE)
        return sqliteFailure(h, table);
    return Status::success();
}

std::vector<int> missingDays(const std::vector<int> &dates)
{
    std::vector<int> out;
    for (size_t i = 1; i < dates.size(); ++i)
        for (int d = dates[i - 1] + 1; d < dates[i]; ++d)
            out.push_back(d);
    return out;
}

namespace
{
Status insertEmptyDays(const QSqlDatabase &database, const QString &table,
                       const std::vector<int> &days, platform::Feedback *feedback)
{
    QSqlQuery insert(database);
    if (!insert.prepare(QStringLiteral("INSERT INTO ") + db::quoteIdentifier(table) +
                        QStringLiteral(" (\"Date\") VALUES (?)")))
        return Status::failure(insert.lastError().text(), table);
    for (size_t i = 0; i < days.size(); ++i) {
        insert.bindValue(0, days[i]);
        if (!insert.exec())
            return Status::failure(insert.lastError().text(), table);
        if (i % 500 == 0) {
            if (platform::cancelled(feedback))
                return Status::failure(QStringLiteral("Cancelled."), table);
            if (feedback)
                feedback->progress(static_cast<int>(100 * i / days.size()));
        }
    }
    return Status::success();
}
} // namespace

Status FillBlankRecords(const QSqlDatabase &database, const QString &table, int &added,
                        platform::Feedback *feedback)
{
    added = 0;
    QSqlQuery select(database);
    if (!select.exec(QStringLiteral("SELECT \"Date\" FROM ") + db::quoteIdentifier(table) +
                     QStringLiteral(" ORDER BY \"Date\"")))
        return Status::failure(select.lastError().text(), table);
    std::vector<int> dates;
    while (select.next())
        dates.push_back(select.value(0).toInt());
    select.finish();
    const std::vector<int> missing = missingDays(dates);
    if (missing.empty())
        return Status::success();
    db::Transaction tx(database);
    if (!tx.isActive())
        return Status::failure(tx.error(), table);
    const Status st = insertEmptyDays(database, table, missing, feedback);
    if (!st)
        return st;
    const Status committed = tx.commit();
    if (committed)
        added = static_cast<int>(missing.size());
    return committed;
}

Status insertBlankRecordBefore(const QSqlDatabase &database, const QString &table, int date,
                               int &inserted)
{
    inserted = 0;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT max(\"Date\") FROM ") + db::quoteIdentifier(table) +
              QStringLiteral(" WHERE \"Date\" < ?"));
    q.addBindValue(date);
    if (!q.exec() || !q.next())
        return Status::failure(q.lastError().text(), table);
    if (q.value(0).isNull())
        return Status::failure(QStringLiteral("There is no record before this day."), table);
    const int day = q.value(0).toInt() + 1;
    q.finish();
    QSqlQuery exists(database);
    exists.prepare(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdentifier(table) +
                   QStringLiteral(" WHERE \"Date\" = ?"));
    exists.addBindValue(day);
    if (!exists.exec() || !exists.next())
        return Status::failure(exists.lastError().text(), table);
    if (exists.value(0).toInt() > 0)
        return Status::failure(QStringLiteral("A record for this day already exists."), table);
    exists.finish();
    const Status st = insertEmptyDays(database, table, {day}, nullptr);
    if (st)
        inserted = day;
    return st;
}

Status tableRange(const QSqlDatabase &database, const QString &table, int &first, int &last,
                  qint64 &count)
{
    first = last = 0;
    count = 0;
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT min(\"Date\"), max(\"Date\"), count(*) FROM ") +
                db::quoteIdentifier(table)) ||
        !q.next())
        return failure(q, table);
    first = q.value(0).toInt();
    last = q.value(1).toInt();
    count = q.value(2).toLongLong();
    return Status::success();
}

void WeatherDataSet::setRange(int first, int last)
{
    FirstDate = first;
    LastDate = last;
    if (first <= 0 || last <= 0) {
        FirstYear = FirstMonth = LastYear = LastMonth = 0;
        YearCount = 0;
        return;
    }
    std::uint16_t y, m, d;
    weather::DecodeSerialDate(first, y, m, d);
    FirstYear = y;
    FirstMonth = m;
    weather::DecodeSerialDate(last, y, m, d);
    LastYear = y;
    LastMonth = m;
    YearCount = LastYear - FirstYear + 1;
}

bool WeatherDataSet::OpenTable(const QSqlDatabase &database)
{
    Opened = database.isOpen() && db::tableExists(database, name());
    if (!Opened) {
        Present.fill(false);
        return false;
    }
    const QStringList columns = db::tableColumns(database, name());
    for (int v = 0; v < weather::VariableCount; ++v)
        Present[v] =
            Kind == TableKind::Generated || Kind == TableKind::Corrected ||
            columns.contains(QString::fromLatin1(weather::TableVariables[v]), Qt::CaseInsensitive);
    int first = 0, last = 0;
    qint64 count = 0;
    if (tableRange(database, name(), first, last, count))
        setRange(first, last);
    return true;
}

bool overwriteAllowed(const QSqlDatabase &database, const ProgramState &state, Host &host,
                      const QString &table)
{
    // A table that is not there yet has nothing to lose: asking would only mislead.
    return !state.OptionFlags[OverwritePrompt] || !db::tableExists(database, table) ||
           host.askLosingWork(QStringLiteral("Overwrite existing table ") + table +
                              QLatin1Char('?'));
}

bool WeatherDataSet::CreateTable(const QSqlDatabase &database, Host &host,
                                 const ProgramState &state)
{
    if (!overwriteAllowed(database, state, host, name()))
        return false;
    const Status st = createWeatherTable(database, name());
    if (!st) {
        host.notify(platform::Notice::info(QStringLiteral("Error creating weather table ") +
                                           name() + QLatin1Char('.')));
        return false;
    }
    Opened = true;
    setRange(0, 0);
    return true;
}

} // namespace skyrel
