#pragma once
// The monthly target file: per month of a station table, the mean and standard deviation of
// daily radiation, maximum and minimum temperature and rain. One layout serves the writer (the
// "Month" buttons) and the reader that feeds the rescaled generator its targets.
#include "formats/weather/random_variates.h"
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/weather_tables.h"

#include <array>
#include <string>
#include <vector>

namespace skyrel
{

inline const char *MonthlyTargetHeader1 = "@ StYr  StMn  SpYr  SpMn";
inline const char *MonthlyTargetHeader3 = "@YR MTH  SAMN  SASD  XAMN  XASD  NAMN  NASD  RAMN  RASD";

// One row of the file; values in the file's order: radiation, maximum temperature, minimum
// temperature, rain, each as mean and standard deviation.
struct MonthlyTargetRow {
    int year = 0, month = 0;
    std::array<double, 4> mean{}, sd{};
};
// Field columns (1-based) of the four means; each standard deviation follows in the next six.
inline constexpr int MonthlyTargetMeanColumn[4] = {8, 20, 32, 44};
inline constexpr int MonthlyTargetFieldWidth = 6;

// The rows of a series in date order: months keyed by year and month. A variable with no value
// in a month gets the missing code as mean and SD; one value gets the value and SD missing; more
// get the mean and the sample standard deviation.
std::vector<MonthlyTargetRow> monthlyTargetRows(const std::vector<weather::DayRecord> &days,
                                                double missingCode = -99.0);
std::string monthlyTargetLine(const MonthlyTargetRow &row);
// The whole file: the three header lines (period of the series' first and last days), then the
// rows. An empty series writes the header with a zero period.
std::vector<std::string> monthlyTargetLines(const std::vector<weather::DayRecord> &days,
                                            double missingCode = -99.0);
// Writes the file atomically with CRLF line ends; the feedback moves with the days analysed
// and a cancel leaves any earlier file in place.
platform::Status writeMonthlyTargetFile(const QString &path,
                                        const std::vector<weather::DayRecord> &days,
                                        double missingCode, platform::Feedback *feedback);

struct MonthlyTargetPeriod {
    int startYear = 0, startMonth = 0, stopYear = 0, stopMonth = 0;
};
// The period on the file's second line; a failure names the file and the line.
platform::Status readMonthlyTargetPeriod(const QString &path, MonthlyTargetPeriod &period);
// The same from the lines of a file already read; path names it in messages.
platform::Status readMonthlyTargetPeriod(const std::vector<std::string> &lines, const QString &path,
                                         MonthlyTargetPeriod &period);

// Three lags of monthly means per variable; index 2 is the newest month.
struct MonthlyGroup {
    enum Lag { Rain, Tmax, Tmin, Srad };
    std::array<std::array<double, 3>, 4> lag{};
    double &at(Lag v, int index) { return lag[static_cast<size_t>(v)][static_cast<size_t>(index)]; }
    double at(Lag v, int index) const
    {
        return lag[static_cast<size_t>(v)][static_cast<size_t>(index)];
    }
};

// The long-term monthly means a run starts from (rain as mean daily rain), with the indices of
// a monthly variable: 0 the December before, 1..12, 13 the January after.
struct LongTermMeans {
    std::array<std::array<double, 14>, 4> value{}; // Rain, Tmax, Tmin, Srad
    std::array<bool, 4> valid{};
    // From the *AVERAGES rows (monthly rain totals divided by the days of a common year).
    static LongTermMeans fromAverages(const std::vector<MonthlyRow> &rows,
                                      const std::vector<bool> &complete);
};

// The means a rescaled run actually produced for the last three months.
class LaggedMeans : public MonthlyGroup
{
public:
    LaggedMeans(const LongTermMeans &means, int month0);
    void Shift();
};

// Targets read month by month from a monthly target file: each target is a draw around the
// month's mean with the standard deviation of the month's mean (daily SD / sqrt(days)).
class MonthlyTargets : public MonthlyGroup
{
public:
    explicit MonthlyTargets(const LongTermMeans &means, double missingCode = -99.0)
        : m_means(means), m_missing(missingCode)
    {
    }
    // Reads the file, starts the lags from the long-term means of the month before the start
    // and reads the start month's targets. Fails, naming the file and line, when the file cannot
    // be read or its second line is not four integers.
    platform::Status open(const QString &path, int startYear, int startMonth);
    // The same from the lines of a file already read; path names it in messages.
    platform::Status open(std::vector<std::string> lines, const QString &path, int startYear,
                          int startMonth);
    // Reads target lines up to the line of monthCounter (a MonthIndex); at the end of the file
    // the last targets stay and keep shifting.
    void Advance(int monthCounter);

private:
    void shiftIn(const std::string &line);
    LongTermMeans m_means;
    double m_missing;
    std::vector<std::string> m_lines;
    size_t m_next = 3;
    weather::NormalDeviate m_normal{0, 1};
};

} // namespace skyrel
