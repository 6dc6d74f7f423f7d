#pragma once
// The error scan of a station table: record by record, days missing between records, TMAX not
// above TMIN, missing values and values outside the import limits.
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/weather_tables.h"

#include <vector>

namespace skyrel
{

struct ScanEntry {
    int recordNumber = 0; // 1-based, in date order
    int date = 0;         // serial day
    int error = 0;        // 1 .. 5
    QString description;
};

// One record as the scan reads it: an empty field reads as 0.
// A record's date and values; a value not given is missing (-99).
struct ScanRecord {
    ScanRecord() { values.fill(-99); }
    int date = 0;
    std::array<double, weather::VariableCount> values;
};

// Scans records in date order. present: which variable fields the table has; essentialOnly:
// only RAIN, TMAX, TMIN, SRAD and SUNH. Stops early (entries so far) when cancelled.
std::vector<ScanEntry> scanRecords(const std::vector<ScanRecord> &records,
                                   const std::array<bool, weather::VariableCount> &present,
                                   const ImportLimits &limits, bool essentialOnly,
                                   platform::Feedback *feedback = nullptr);

// Reads the table in date order and scans it.
platform::Status ScanTable(const QSqlDatabase &db, const QString &table, const ImportLimits &limits,
                           bool essentialOnly, platform::Feedback *feedback,
                           std::vector<ScanEntry> &entries);

} // namespace skyrel
