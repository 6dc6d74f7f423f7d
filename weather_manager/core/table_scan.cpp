/*
 * Loads a station table into records and checks them against the calendar, each other and the
 * import limits. ScanTable maps the variables to the columns the table has, turns unreadable
 * values into -99 and hands the records to scanRecords, which needs no database. There a first
 * pass finds the variables that are never recorded, a second makes the entries per record, and a
 * sort then groups them. Cancelling cuts only the second pass short, so the entries found so far
 * are still sorted and returned.
 */
#include "weather_manager/core/table_scan.h"

#include "platform/db/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace skyrel
{

using platform::Status;

std::vector<ScanEntry> scanRecords(const std::vector<ScanRecord> &records,
                                   const std::array<bool, weather::VariableCount> &present,
                                   const ImportLimits &limits, bool essentialOnly,
                                   platform::Feedback *feedback)
{
    std::vector<ScanEntry> entries;
    // The essential variables are taken as the first five by index, so this relies on the order of
    // TableVariables. The comparison of TMAX with TMIN runs either way.
    const int examined = essentialOnly ? 5 : weather::VariableCount;
    const int count = static_cast<int>(records.size());
    // A variable the station never records is one finding, not one per day.
    std::array<bool, weather::VariableCount> recorded{};
    for (const ScanRecord &r : records)
        for (size_t v = 0; v < weather::VariableCount; ++v)
            recorded[v] = recorded[v] || r.values[v] != -99;
    // An empty table leaves every variable unrecorded; the count test keeps it from reporting them
    // and from reading front() of an empty vector.
    for (int v = 0; v < examined && count > 0; ++v)
        if (present[static_cast<size_t>(v)] && !recorded[static_cast<size_t>(v)])
            entries.push_back(
                {1, records.front().date, 3,
                 QString::fromLatin1(weather::TableVariables[static_cast<size_t>(v)]) +
                     QStringLiteral(" is missing on every day")});
    // Progress and cancellation are handled every 183 records, or every fiftieth of the table once
    // that is larger: 18300 records give steps of 366.
    const int step = std::max(count / 50, 183);
    int previous = -10000;
    for (int i = 0; i < count; ++i) {
        const ScanRecord &r = records[static_cast<size_t>(i)];
        const int d = r.date;
        auto add = [&](int error, const QString &text) {
            entries.push_back({i + 1, d, error, text});
        };
        // The first record is compared with itself, so it never reports a gap.
        if (previous < 0)
            previous = d;
        // A gap gives one entry however long it is, placed at the record after it: dates 100 and
        // 104 give one. Repeated dates give none.
        if (d - previous > 1)
            add(2, QStringLiteral("Missing day"));
        const double tmax = present[weather::TMAX] ? r.values[weather::TMAX] : -99;
        const double tmin = present[weather::TMIN] ? r.values[weather::TMIN] : -99;
        if (tmax <= tmin && tmax != -99 && tmin != -99)
            add(1, QStringLiteral("TMAX is <= TMIN"));
        for (int v = 0; v < examined; ++v) {
            // A variable that is never recorded already has its single entry from above.
            if (!present[static_cast<size_t>(v)] || !recorded[static_cast<size_t>(v)])
                continue;
            const double x = r.values[static_cast<size_t>(v)];
            const ImportLimit &l = limits[static_cast<size_t>(LimitIndex[static_cast<size_t>(v)])];
            const QString name =
                QString::fromLatin1(weather::TableVariables[static_cast<size_t>(v)]);
            // The test for -99 comes first, or a missing value could be reported as below limits
            // instead. Values equal to VarMin or VarMax pass.
            if (x == -99)
                add(3, name + QStringLiteral(" is missing"));
            else if (x > l.VarMax)
                add(4, name + QStringLiteral(" is above limits"));
            else if (x < l.VarMin)
                add(5, name + QStringLiteral(" is below limits"));
        }
        previous = d;
        if (feedback && (i + 1) % step == 0) {
            if (feedback->isCancelled())
                break;
            feedback->progress(static_cast<int>(std::ceil(100.0 * (i + 1) / count)));
        }
    }
    // Values outside the limits and impossible temperatures first, then gaps, then missing
    // values; record order within each group.
    auto group = [](const ScanEntry &e) { return e.error == 2 ? 1 : e.error == 3 ? 2 : 0; };
    // The sort must be stable to keep record order; it also leaves the findings for never recorded
    // variables, added first, at the head of the missing values.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const ScanEntry &a, const ScanEntry &b) { return group(a) < group(b); });
    return entries;
}

Status ScanTable(const QSqlDatabase &db, const QString &table, const ImportLimits &limits,
                 bool essentialOnly, platform::Feedback *feedback, std::vector<ScanEntry> &entries)
{
    entries.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The date order is needed because scanRecords finds gaps by comparing neighbouring records.
    if (!q.exec(QStringLiteral("SELECT * FROM ") + platform::db::quoteIdentifier(table) +
                QStringLiteral(" ORDER BY \"Date\"")))
        return Status::failure(QStringLiteral("The table %1 cannot be read.").arg(table), table);
    const QSqlRecord fields = q.record();
    std::array<int, weather::VariableCount> column{};
    std::array<bool, weather::VariableCount> present{};
    for (int v = 0; v < weather::VariableCount; ++v) {
        column[static_cast<size_t>(v)] =
            fields.indexOf(QString::fromLatin1(weather::TableVariables[static_cast<size_t>(v)]));
        present[static_cast<size_t>(v)] = column[static_cast<size_t>(v)] >= 0;
    }
    const int dateColumn = fields.indexOf(QStringLiteral("Date"));
    std::vector<ScanRecord> records;
    while (q.next()) {
        ScanRecord r;
        r.date = static_cast<int>(std::lround(q.value(dateColumn).toDouble()));
        // An empty field (a blank record inserted for a missing day) is a missing value, as
        // every other reader of the station tables takes it, never a measured 0.
        for (int v = 0; v < weather::VariableCount; ++v) {
            if (!present[static_cast<size_t>(v)])
                continue;
            const QVariant x = q.value(column[static_cast<size_t>(v)]);
            bool number = false;
            // number stays false for a null field and for text that does not convert, so both end
            // as -99.
            const double value = x.isNull() ? 0 : x.toDouble(&number);
            r.values[static_cast<size_t>(v)] = number ? value : -99;
        }
        records.push_back(r);
    }
    entries = scanRecords(records, present, limits, essentialOnly, feedback);
    // After a cancelled scan the caller gets a failure, yet entries still holds what was found
    // before the stop.
    if (platform::cancelled(feedback))
        return Status::failure(QStringLiteral("Cancelled."));
    return Status::success();
}

} // namespace skyrel
