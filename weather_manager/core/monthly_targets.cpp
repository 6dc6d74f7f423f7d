/*
 * Condenses a series of daily weather records into a mean and standard deviation per month and
 * variable, writes them as a fixed-column text file, and reads such a file back as moving monthly
 * targets. Writing goes from days to rows to lines to one atomic write. Reading checks the period
 * line first, then keeps the lines and consumes them in file order, at least one per Advance until
 * they run out. The four variables have one order in the file and another in MonthlyGroup::Lag,
 * and TargetLags translates between them.
 */
#include "weather_manager/core/monthly_targets.h"

#include "formats/weather/dates.h"
#include "formats/weather/num_str.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "weather_manager/core/stats.h"
#include "weather_manager/core/wm_state.h"

#include <cmath>
#include <string>
#include <vector>

namespace skyrel
{

using platform::Status;

namespace
{
// This order fixes the file's columns: values, mean, sd and MonthlyTargetMeanColumn are all
// indexed by it. A change here must also be made in TargetLags and in the column titles.
const weather::Variable TargetVariables[4] = {weather::SRAD, weather::TMAX, weather::TMIN,
                                              weather::RAIN};
// MonthlyGroup's order of the same four.
const MonthlyGroup::Lag TargetLags[4] = {MonthlyGroup::Srad, MonthlyGroup::Tmax, MonthlyGroup::Tmin,
                                         MonthlyGroup::Rain};

// Missing days are already left out of the lists, so the four can differ in length within one
// month.
MonthlyTargetRow rowOf(int year, int month, const std::vector<double> (&values)[4],
                       double missingCode)
{
    MonthlyTargetRow row;
    row.year = year;
    row.month = month;
    for (size_t k = 0; k < 4; ++k) {
        const std::vector<double> &v = values[k];
        const int n = static_cast<int>(v.size());
        if (n == 0) {
            row.mean[k] = row.sd[k] = missingCode;
        } else if (n == 1) {
            row.mean[k] = v[0];
            row.sd[k] = missingCode; // one value has no spread
        } else {
            const double mean = Mean(v, n);
            double ss = 0;
            for (double x : v)
                ss += (x - mean) * (x - mean);
            row.mean[k] = mean;
            // Divides by n - 1: for 10, 12 and 14 the mean is 12, ss is 8 and the result is sqrt(8
            // / 2) = 2.
            row.sd[k] = std::sqrt(ss / (n - 1));
        }
    }
    return row;
}
} // namespace

// Closes a month whenever the decoded year or month changes, so the days must come sorted: a month
// interrupted by another would give two rows.
std::vector<MonthlyTargetRow> monthlyTargetRows(const std::vector<weather::DayRecord> &days,
                                                double missingCode)
{
    std::vector<MonthlyTargetRow> rows;
    std::vector<double> values[4];
    // -1 means that no month is open yet, so the first day does not push an empty row.
    int year = -1, month = -1;
    for (const weather::DayRecord &d : days) {
        std::uint16_t y, m, dd;
        weather::DecodeSerialDate(d.date, y, m, dd);
        if (y != year || m != month) {
            if (year >= 0)
                rows.push_back(rowOf(year, month, values, missingCode));
            for (auto &v : values)
                v.clear();
            year = y;
            month = m;
        }
        for (size_t k = 0; k < 4; ++k) {
            const double v = d.values[TargetVariables[k]];
            // The comparison is exact and made per variable: a day without radiation still counts
            // for rain.
            if (v != missingCode)
                values[k].push_back(v);
        }
    }
    // The loop pushes a month only when the next one begins, so the last month is pushed here.
    if (year >= 0)
        rows.push_back(rowOf(year, month, values, missingCode));
    return rows;
}

// Year and month take 4 + 3 characters, which puts the first mean at column 8. Each variable then
// takes 6 + 6, giving the means at 8, 20, 32 and 44 that shiftIn reads by position.
std::string monthlyTargetLine(const MonthlyTargetRow &row)
{
    std::string s = weather::fixed(row.year, 4, 0) + weather::fixed(row.month, 3, 0);
    for (size_t k = 0; k < 4; ++k)
        s += weather::fixed(row.mean[k], 6, 2) + weather::fixed(row.sd[k], 6, 1);
    return s;
}

std::vector<std::string> monthlyTargetLines(const std::vector<weather::DayRecord> &days,
                                            double missingCode)
{
    std::vector<std::string> lines{MonthlyTargetHeader1};
    std::uint16_t y1 = 0, m1 = 0, y2 = 0, m2 = 0, d;
    // An empty series keeps zeros in all four fields. readMonthlyTargetPeriod refuses such a line,
    // because month 0 is outside 1..12.
    if (!days.empty()) {
        weather::DecodeSerialDate(days.front().date, y1, m1, d);
        weather::DecodeSerialDate(days.back().date, y2, m2, d);
    }
    lines.push_back(weather::fixed(y1, 6, 0) + weather::fixed(m1, 6, 0) + weather::fixed(y2, 6, 0) +
                    weather::fixed(m2, 6, 0));
    lines.emplace_back(MonthlyTargetHeader3);
    for (const MonthlyTargetRow &row : monthlyTargetRows(days, missingCode))
        lines.push_back(monthlyTargetLine(row));
    return lines;
}

// The feedback loop only reports and listens for a cancel; the statistics are computed afterwards
// in one go.
Status writeMonthlyTargetFile(const QString &path, const std::vector<weather::DayRecord> &days,
                              double missingCode, platform::Feedback *feedback)
{
    if (feedback) {
        feedback->message(QStringLiteral("Creating monthly averages file ..."));
        // The status line names each day as it is taken into its month.
        const size_t n = days.size();
        for (size_t i = 0; i < n; ++i) {
            // Leaving here is harmless to an earlier file, because the writer is not created until
            // the loop has ended.
            if (feedback->isCancelled())
                return Status::failure(QStringLiteral("Cancelled."));
            feedback->message(QStringLiteral("Analyzing data for ") + shortDateText(days[i].date));
            // Rounded up, so the first of 365 days already shows 1 and the last shows 100.
            feedback->progress(static_cast<int>(
                std::ceil(100.0 * static_cast<double>(i + 1) / static_cast<double>(n))));
        }
    }
    const std::vector<std::string> lines = monthlyTargetLines(days, missingCode);
    platform::AtomicTextWriter out(path);
    for (const std::string &line : lines)
        out.writeLine(line);
    const Status st = out.commit();
    // The bar is cleared after a failed commit as well as after a good one.
    if (feedback)
        feedback->progress(0);
    return st;
}

Status readMonthlyTargetPeriod(const QString &path, MonthlyTargetPeriod &period)
{
    std::vector<std::string> lines;
    const Status st = platform::readTextLines(path, lines);
    if (!st)
        return st;
    return readMonthlyTargetPeriod(lines, path, period);
}

// The period is assigned only after all checks have passed, so a failure leaves the caller's
// values as they were.
Status readMonthlyTargetPeriod(const std::vector<std::string> &lines, const QString &path,
                               MonthlyTargetPeriod &period)
{
    static const std::string none;
    // A file of fewer than two lines is treated as one with an empty second line and fails with
    // the same message.
    const std::string &line = lines.size() > 1 ? lines[1] : none;
    // Four whole numbers separated by blanks; what follows the fourth is not read.
    const std::vector<std::string> words = platform::fixed::words(line);
    int v[4] = {};
    for (size_t k = 0; k < 4; ++k) {
        if (k >= words.size() || !platform::fixed::parseInt(words[k], v[k]))
            return Status::failure(QStringLiteral("%1, line 2: four integers expected (start "
                                                  "year, start month, stop year, stop month).")
                                       .arg(path),
                                   path);
    }
    // Start and stop may be the same month: 1998/7 to 1998/7 passes, 1998/7 to 1998/6 does not.
    if (v[1] < 1 || v[1] > 12 || v[3] < 1 || v[3] > 12 || v[0] < 1 || v[2] < v[0] ||
        (v[2] == v[0] && v[3] < v[1]))
        return Status::failure(QStringLiteral("%1, line 2: the period %2/%3 to %4/%5 is not valid.")
                                   .arg(path)
                                   .arg(v[1])
                                   .arg(v[0])
                                   .arg(v[3])
                                   .arg(v[2]),
                               path);
    period = {v[0], v[1], v[2], v[3]};
    return Status::success();
}

// A variable whose row is absent or incomplete keeps zeros and valid = false, so valid must be
// consulted to tell that from a true mean of 0.
LongTermMeans LongTermMeans::fromAverages(const std::vector<MonthlyRow> &rows,
                                          const std::vector<bool> &complete)
{
    LongTermMeans means;
    // Listed in the order of MonthlyGroup::Lag, so that k can index value and lag alike.
    const size_t source[4] = {AvRain, AvTMax, AvTMin, AvSRad};
    for (size_t k = 0; k < 4; ++k) {
        const size_t r = source[k];
        means.valid[k] = r < rows.size() && r < complete.size() && complete[r];
        if (!means.valid[k])
            continue;
        for (size_t m = 1; m <= 12; ++m) {
            double v = rows[r][m - 1];
            // Rain is a monthly total in the section: 62 in January becomes 62 / 31 = 2 per day.
            if (k == 0)
                v /= weather::MonthLengths[0][m];
            means.value[k][m] = v;
        }
        // The year is closed into a ring, so the month before January and the one after December
        // can be looked up without a special case.
        means.value[k][0] = means.value[k][12];
        means.value[k][13] = means.value[k][1];
    }
    return means;
}

LaggedMeans::LaggedMeans(const LongTermMeans &means, int month0)
{
    for (size_t k = 0; k < 4; ++k)
        lag[k][1] = means.value[k][static_cast<size_t>(std::clamp(month0, 0, 13))];
}

// Called between months: the oldest month drops out and index 2 is zeroed for the new one.
void LaggedMeans::Shift()
{
    for (auto &l : lag) {
        l[0] = l[1];
        l[1] = l[2];
        l[2] = 0;
    }
}

Status MonthlyTargets::open(const QString &path, int startYear, int startMonth)
{
    std::vector<std::string> lines;
    const Status st = platform::readTextLines(path, lines);
    if (!st)
        return st;
    return open(std::move(lines), path, startYear, startMonth);
}

Status MonthlyTargets::open(std::vector<std::string> lines, const QString &path, int startYear,
                            int startMonth)
{
    MonthlyTargetPeriod period;
    // Checked before any member changes, so a bad period line leaves the targets of an earlier
    // open in place.
    const Status st = readMonthlyTargetPeriod(lines, path, period);
    if (!st)
        return st;
    m_lines = std::move(lines);
    // Skips the title line, the period line and the column titles.
    m_next = 3;
    // The month before the start has no target: its long-term mean stands in, as it does in
    // the lagged means, so the first month's correction starts from nothing.
    for (size_t k = 0; k < 4; ++k)
        lag[k][2] = m_means.value[k][static_cast<size_t>(std::clamp(startMonth - 1, 0, 13))];
    // The first shift moves the seed from index 2 to index 1 and puts the start month at 2. If the
    // file begins earlier, its earlier months shift through as well, and two of them are enough to
    // push the seed out.
    Advance(weather::MonthIndex(static_cast<std::uint16_t>(startYear),
                                static_cast<std::uint16_t>(startMonth)));
    return Status::success();
}

// Moves each variable back one month and puts the line's target at index 2.
void MonthlyTargets::shiftIn(const std::string &line)
{
    for (size_t k = 0; k < 4; ++k) {
        const size_t v = static_cast<size_t>(TargetLags[k]);
        lag[v][0] = lag[v][1];
        lag[v][1] = lag[v][2];
        if (line.empty())
            continue; // past the end: the last target stays
        double mean = m_missing, sd = m_missing;
        const int column = MonthlyTargetMeanColumn[k];
        const bool meanOk = weather::FieldToReal(mean, line, column, MonthlyTargetFieldWidth);
        lag[v][2] = meanOk ? mean : m_missing;
        // A random draw is taken only if both mean and SD are present. With the SD missing the
        // plain mean is the target, and with the mean missing the missing code is.
        if (meanOk && mean > m_missing &&
            weather::FieldToReal(sd, line, column + MonthlyTargetFieldWidth,
                                 MonthlyTargetFieldWidth) &&
            sd > m_missing) {
            std::int32_t year = 0, month = 0;
            weather::FieldToInt(year, line, 1, 4);
            weather::FieldToInt(month, line, 6, 2);
            const bool leap = year > 0 && weather::isLeapYear(static_cast<std::uint16_t>(year));
            const double days =
                month >= 1 && month <= 12 ? weather::MonthLengths[leap ? 1 : 0][month] : 30;
            // The mean of a month varies less than its days: a daily SD of 6.0 over 30 days gives
            // 6.0 / 5.48, about 1.1, as the spread of the target.
            lag[v][2] = mean + m_normal.Next() * sd / std::sqrt(days);
        }
    }
}

// Shifts once for every line it takes, so lines skipped on the way to the wanted month still pass
// through the lags.
void MonthlyTargets::Advance(int monthCounter)
{
    for (;;) {
        if (m_next >= m_lines.size()) {
            shiftIn({});
            return;
        }
        const std::string &line = m_lines[m_next++];
        shiftIn(line);
        std::int32_t year = 0, month = 0;
        weather::FieldToInt(year, line, 1, 4);
        weather::FieldToInt(month, line, 6, 2);
        // A line without a valid year and month also ends the search, after it has been shifted
        // in.
        if (year <= 0 || month < 1 || month > 12 ||
            weather::MonthIndex(static_cast<std::uint16_t>(year),
                                static_cast<std::uint16_t>(month)) >= monthCounter)
            return;
    }
}

} // namespace skyrel
