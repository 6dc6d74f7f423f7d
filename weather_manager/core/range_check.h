#pragma once
// The range check of a station's observed table: every value against the import limits, with
// the counts the climate file records. It sets and clears only its own flags ("m" missing,
// "a" above, "b" below); imported, estimated ("e") and generated ("G") flags stay.
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/cli_layout.h"
#include "weather_manager/core/weather_tables.h"

namespace skyrel
{

enum CountKind {
    CountTotal = 0,
    CountValid,
    CountMissing,
    CountError,
    CountAbove,
    CountBelow,
    CountRate
};

// Checks the days in place and returns the counts and the period of the days examined.
FlaggedCounts rangeCheckDays(std::vector<weather::DayRecord> &days, const ImportLimits &limits,
                             const std::array<bool, weather::VariableCount> &present,
                             double missingCode);
// The same on the station's observed table, written back in one transaction.
platform::Status RangeCheck(const QSqlDatabase &db, const QString &code, const ImportLimits &limits,
                            double missingCode, platform::Feedback *feedback,
                            FlaggedCounts &counts);

} // namespace skyrel
