// The station table error scan: the cases of each error number.
#include "formats/weather/dates.h"
#include "weather_manager/core/table_scan.h"
#include "weather_manager/tests/wm_test_support.h"

using namespace skyrel;

namespace
{
// Builds a record without faults apart from those the caller puts in the four named variables, so
// that a case reports only what it is meant to show.
ScanRecord record(int date, double rain, double tmax, double tmin, double srad)
{
    ScanRecord r;
    r.values.fill(5); // inside every built-in limit
    r.date = date;
    r.values[weather::RAIN] = rain;
    r.values[weather::TMAX] = tmax;
    r.values[weather::TMIN] = tmin;
    r.values[weather::SRAD] = srad;
    return r;
}

// Flattens each entry to record:error:description, so that one list comparison covers the content,
// the number and the order of the entries.
QStringList described(const std::vector<ScanEntry> &entries)
{
    QStringList out;
    for (const ScanEntry &e : entries)
        out << QStringLiteral("%1:%2:%3").arg(e.recordNumber).arg(e.error).arg(e.description);
    return out;
}
} // namespace

TEST(TableScan, CasesOfEachError)
{
    std::array<bool, weather::VariableCount> all;
    // Every variable is selected, so only essentialOnly narrows the scan in these cases.
    all.fill(true);
    const ImportLimits &limits = builtInImportLimits();
    const int d = weather::YMDToDate(2000, 1, 1);
    struct Case {
        const char *what;
        std::vector<ScanRecord> records;
        bool essentialOnly;
        // Record numbers count from 1. A missing maximum of -99 is below any minimum here, yet it
        // must give error 3 alone and not error 1 as well. A gap is one entry at the record after
        // it, however many days are absent: days 3 and 4 give a single "3:2".
        QStringList expected;
    } cases[] = {
        {"equal temperatures", {record(d, 0, 20, 20, 15)}, false, {"1:1:TMAX is <= TMIN"}},
        {"missing maximum only",
         {record(d, 0, 20, 5, 15), record(d + 1, 0, -99, 5, 15)},
         false,
         {"2:3:TMAX is missing"}},
        {"days 1, 2 and 5",
         {record(d, 0, 20, 5, 15), record(d + 1, 0, 20, 5, 15), record(d + 4, 0, 20, 5, 15)},
         false,
         {"3:2:Missing day"}},
        {"an empty inserted record is missing, not zeros",
         {record(d, 0, 20, 5, 15),
          [&] {
              // The values are left as the constructor sets them, which has to be the missing
              // code. With essentialOnly set, five variables are reported.
              ScanRecord r;
              r.date = d + 1;
              return r;
          }()},
         true,
         {"2:3:RAIN is missing", "2:3:TMAX is missing", "2:3:TMIN is missing",
          "2:3:SRAD is missing", "2:3:SUNH is missing"}},
        {"rain above, radiation below",
         {record(d, 700, 20, 5, 0.2)},
         false,
         {"1:4:RAIN is above limits", "1:5:SRAD is below limits"}},
        {"missing wind ignored",
         {[&] {
             ScanRecord r = record(d, 0, 20, 5, 15);
             r.values[weather::WIND] = -99;
             return r;
         }()},
         true,
         {}},
        {"missing wind examined",
         {record(d, 0, 20, 5, 15),
          [&] {
              // The first record has wind, so this is a single missing value and not a variable
              // missing on every day.
              ScanRecord r = record(d + 1, 0, 20, 5, 15);
              r.values[weather::WIND] = -99;
              return r;
          }()},
         false,
         {"2:3:WIND is missing"}},
        // A variable the station never records is one entry; a value outside the limits comes
        // before every gap and missing value, whatever its record.
        {"never recorded, reported once, limit fault first",
         [&] {
             std::vector<ScanRecord> rs;
             for (int k = 0; k < 5; ++k) {
                 // The fifth record is dated d + 6 after d + 3, which makes the gap, and the
                 // fourth has a maximum of 48, above its limit.
                 ScanRecord r = record(d + (k == 4 ? 6 : k), 0, k == 3 ? 48 : 20, 5, 15);
                 r.values[weather::SUNH] = -99;
                 rs.push_back(r);
             }
             // Rain is missing in one record of five, so it keeps its own entry, while sunshine,
             // missing in all five, shrinks to one entry at record 1.
             rs[1].values[weather::RAIN] = -99;
             return rs;
         }(),
         true,
         {"4:4:TMAX is above limits", "5:2:Missing day", "1:3:SUNH is missing on every day",
          "2:3:RAIN is missing"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(described(scanRecords(c.records, all, limits, c.essentialOnly)), c.expected)
            << c.what;
}
