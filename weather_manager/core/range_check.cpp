/*
 * Grades each present variable of each observed day against its import limits and tallies the
 * outcome per variable. rangeCheckDays works on records in memory alone; RangeCheck wraps it with
 * the database, reading the days, keeping a copy of their flags and passing the days whose flags
 * moved to updateFlags. The period comes straight from the first and last records, so it is right
 * only when the days arrive in date order.
 */
#include "weather_manager/core/range_check.h"

#include "formats/weather/dates.h"
#include "platform/db/database.h"

namespace skyrel
{

using platform::Status;

namespace
{
// Blank and NUL both stand for no flag. The check's own three marks are included so that a later
// run can replace them: a value marked 'a' goes back to blank once the maximum is raised above it.
bool ownFlag(char f)
{
    return f == ' ' || f == '\0' || f == 'm' || f == 'a' || f == 'b';
}
} // namespace

FlaggedCounts rangeCheckDays(std::vector<weather::DayRecord> &days, const ImportLimits &limits,
                             const std::array<bool, weather::VariableCount> &present,
                             double missingCode)
{
    FlaggedCounts f;
    if (days.empty())
        return f;
    std::uint16_t y, m, d;
    weather::DecodeSerialDate(days.front().date, y, m, d);
    f.beginYear = y, f.beginMonth = m, f.beginDay = d;
    weather::DecodeSerialDate(days.back().date, y, m, d);
    f.endYear = y, f.endMonth = m, f.endDay = d;
    auto &c = f.counts;
    for (weather::DayRecord &day : days) {
        for (int v = 0; v < weather::VariableCount; ++v) {
            if (!present[static_cast<size_t>(v)])
                continue;
            const ImportLimit &limit =
                limits[static_cast<size_t>(LimitIndex[static_cast<size_t>(v)])];
            const double x = day.values[static_cast<size_t>(v)];
            char flag = ' ';
            ++c[CountTotal][static_cast<size_t>(v)];
            // The missing code is tested before the limits; a code of -99 would otherwise count as
            // a value below the minimum.
            if (x == missingCode) {
                ++c[CountMissing][static_cast<size_t>(v)];
                flag = 'm';
            } else {
                // Counted as valid first and taken back when a limit is broken, so Total stays
                // equal to Missing + Valid + Above + Below. A value equal to a limit is valid.
                ++c[CountValid][static_cast<size_t>(v)];
                if (x < limit.VarMin) {
                    ++c[CountBelow][static_cast<size_t>(v)];
                    --c[CountValid][static_cast<size_t>(v)];
                    flag = 'b';
                } else if (x > limit.VarMax) {
                    ++c[CountAbove][static_cast<size_t>(v)];
                    --c[CountValid][static_cast<size_t>(v)];
                    flag = 'a';
                }
            }
            char &stored = day.flags[static_cast<size_t>(v)];
            // Only the flag is held back here. A value whose flag belongs to another source has
            // already been counted above.
            if (ownFlag(stored))
                stored = flag;
        }
    }
    // Variables beyond the first four with no value at all leave the counts.
    for (int v = 0; v < weather::VariableCount; ++v) {
        if (v == weather::RAIN || v == weather::TMAX || v == weather::TMIN || v == weather::SRAD)
            continue;
        // A variable that is not present passes as 0 == 0 and simply stays at zero.
        if (c[CountTotal][static_cast<size_t>(v)] == c[CountMissing][static_cast<size_t>(v)]) {
            c[CountTotal][static_cast<size_t>(v)] = 0;
            c[CountMissing][static_cast<size_t>(v)] = 0;
        }
    }
    return f;
}

Status RangeCheck(const QSqlDatabase &db, const QString &code, const ImportLimits &limits,
                  double missingCode, platform::Feedback *feedback, FlaggedCounts &counts)
{
    const QString table = tableName(code, TableKind::Observed);
    std::vector<weather::DayRecord> days;
    Status st = readDays(db, table, days);
    if (!st)
        return st;
    if (feedback)
        feedback->message(QStringLiteral("Performing Range Check on Data ..."));
    WeatherDataSet set(TableKind::Observed, code);
    set.OpenTable(db);
    // The check overwrites flags in place, so they are copied first. Entry i of the copy belongs
    // to days[i], which holds because the check never adds, drops or reorders days.
    std::vector<std::array<char, weather::VariableCount>> before;
    before.reserve(days.size());
    for (const weather::DayRecord &d : days)
        before.push_back(d.flags);
    counts = rangeCheckDays(days, limits, set.Present, missingCode);
    // Cancelling is looked at once, before anything is written. The table is then unchanged,
    // though the caller's counts already hold the new result.
    if (platform::cancelled(feedback))
        return Status::failure(QStringLiteral("Cancelled."), table);
    // The check changes flags only; only the days whose flags changed are written back.
    std::vector<weather::DayRecord> changed;
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].flags != before[i])
            changed.push_back(days[i]);
    return updateFlags(db, table, changed);
}

} // namespace skyrel
