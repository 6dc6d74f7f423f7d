/*
 * Generates daily rain, temperatures and radiation month by month from a station's monthly
 * parameters, and stores the result as a weather table and a WTD text file. generateRun loads or
 * estimates the parameters, picks the generator for the chosen method and collects its days
 * through a sink; writeRun then saves them. Within a month rainfall comes first, because wet and
 * dry days use different means for the other variables. The wet-day chain and the three residuals
 * live in the generator and carry over from one month to the next. RepairWeather also merges the
 * observations into the generated days and estimates the parameters again.
 */
#include "weather_manager/core/generator.h"

#include "formats/weather/dates.h"
#include "platform/db/database.h"
#include "platform/files.h"
#include "platform/rounding.h"
#include "platform/text_io.h"
#include "weather_manager/core/astronomy.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/generator_variants.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyrel
{

using platform::Status;

namespace
{
// Days before each month, indexed by month - 1: in a common year 1 March is 59 + 1 = day 60, in a
// leap year 60 + 1 = day 61.
const int CommonBefore[14] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365, 396};
const int LeapBefore[14] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366, 397};
const int CommonLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The residual recursion of the WGEN model (maximum, minimum temperature, radiation).
const double A[3][3] = {{0.567, 0.086, -0.002}, {0.253, 0.504, -0.050}, {-0.006, -0.039, 0.244}};
// Lower triangular: the maximum temperature takes only the first of the day's three normal draws,
// the minimum the first two, radiation all three. That shared noise correlates the variables
// within a day, while A carries yesterday's residuals forward.
const double B[3][3] = {{0.781, 0, 0}, {0.328, 0.637, 0}, {0.238, -0.341, 0.873}};

// Limit on redraws for one day, so that parameters which rarely put the minimum far enough below
// the maximum cannot hold the loop forever.
constexpr int MaxTemperatureAttempts = 100;
} // namespace

// Maps a date to a day from 1 to 365 for the daily parameter arrays, which have no entry for a
// 366th day. In a leap year days up to 182 keep their number and later ones move back by one: 30
// June (182) and 1 July (183) both give 182, and 31 December gives 365.
int dailyParameterDay(bool leap, int month, int day)
{
    int d = day + (leap ? LeapBefore : CommonBefore)[month - 1];
    if (leap && d > 182)
        --d;
    return d;
}

namespace
{
// cos(k t) and sin(k t), k = 1..6, at the middle of every day of a common year: the same for
// every series smoothed, so worked out once instead of some four thousand times per series.
struct DailyHarmonics {
    // The second index is k itself, so element 0 stays unused; the first counts days from 0.
    std::array<std::array<double, 7>, 365> cos{}, sin{};
};

const DailyHarmonics &dailyHarmonics()
{
    static DailyHarmonics h;
    // Initialising this static runs the fill once, on the first call; h is declared before it
    // because the lambda writes into h.
    static const bool filled = [] {
        const double pi = std::numbers::pi;
        size_t d = 0;
        for (int m = 1; m <= 12; ++m) {
            const int n = CommonLength[m - 1];
            for (int j = 1; j <= n; ++j, ++d) {
                // A month spans pi/6, and the middle of month m falls at m * pi/6, the same angles
                // MonthlyToDaily uses for its coefficients. For 1 January t is (0.5/31 + 0.5) *
                // pi/6, about 0.27.
                const double t = ((j - 0.5) / n + (m - 0.5)) * pi / 6;
                for (int k = 1; k <= 6; ++k) {
                    h.cos[d][static_cast<size_t>(k)] = std::cos(k * t);
                    h.sin[d][static_cast<size_t>(k)] = std::sin(k * t);
                }
            }
        }
        return true;
    }();
    (void)filled;
    return h;
}
} // namespace

// Turns twelve monthly means into a smooth yearly curve by a Fourier series with six harmonics,
// evaluated at the middle of each day. The curve joins up from December to January, and twelve
// equal inputs give a flat line. Between months it can rise above or fall below the inputs, so a
// caller that needs a bounded value must clamp it.
std::array<double, 365> MonthlyToDaily(const MonthlyRow &monthly)
{
    const double pi = std::numbers::pi;
    double mean = 0;
    for (double v : monthly)
        mean += v;
    mean /= 12;
    double a[7] = {}, b[7] = {};
    for (int k = 1; k <= 5; ++k) {
        // Averaging a wave over a month flattens it by sin(k pi/12) / (k pi/12). Dividing the
        // usual 1/6 by that factor makes the monthly averages of the curve, rather than its
        // mid-month values, match the inputs. For k = 1 the factor is about 0.1686 instead of
        // 0.1667.
        const double c = (k * pi / 12) / (6 * std::sin(k * pi / 12));
        for (int m = 1; m <= 12; ++m) {
            a[k] += monthly[static_cast<size_t>(m - 1)] * std::cos(k * m * pi / 6);
            b[k] += monthly[static_cast<size_t>(m - 1)] * std::sin(k * m * pi / 6);
        }
        a[k] *= c;
        b[k] *= c;
    }
    // The sixth harmonic alternates in sign from month to month. Its sine is zero at every month's
    // middle, so b[6] stays 0, and its cosine takes half the usual weight, 1/12 instead of 1/6.
    for (int m = 1; m <= 12; ++m)
        a[6] += monthly[static_cast<size_t>(m - 1)] * std::cos(m * pi);
    a[6] *= (pi / 2) / (12 * std::sin(pi / 2));
    std::array<double, 365> daily{};
    const DailyHarmonics &h = dailyHarmonics();
    for (size_t d = 0; d < daily.size(); ++d) {
        double v = mean;
        for (size_t k = 1; k <= 6; ++k)
            v += a[k] * h.cos[d][k] + b[k] * h.sin[d][k];
        daily[d] = v;
    }
    return daily;
}

// An empty path, a path that is no file and a failed read all give the same reason. The reason is
// optional, so why may be null; the parsing itself is left to the overload that takes lines.
bool GeneratorParameters::read(const QString &prmPath, double missingCode, QString *why)
{
    std::vector<std::string> lines;
    if (prmPath.isEmpty() || !QFileInfo(prmPath).isFile() ||
        !platform::readTextLines(prmPath, lines)) {
        if (why)
            *why = QStringLiteral("The station parameter file was not found.");
        return false;
    }
    return read(lines, missingCode, why);
}

bool GeneratorParameters::read(const std::vector<std::string> &lines, double missingCode,
                               QString *why)
{
    if (!readHighFrequencySection(lines, rows, valid, hasXMeans, missingCode)) {
        if (why)
            *why = QStringLiteral("High frequency parameters were not found!");
        return false;
    }
    return true;
}

// Decides once which variables can be generated and prepares the daily rain-amount distributions.
// A variable whose parameters are incomplete is switched off with a reason instead of failing the
// construction, so callers should look at notGenerated before they use the output.
StandardWeatherGenerator::StandardWeatherGenerator(const GeneratorParameters &parameters,
                                                   double latitude, const MetConstants &met)
    : P(parameters), m_met(met), m_et(dailyETRad(latitude))
{
    // A row counts only if it is present and marked valid, so a short parameter set switches
    // variables off instead of being read past its end.
    auto ok = [&](size_t r) { return r < P.valid.size() && P.valid[r]; };
    // Amounts: the daily weight follows the smooth daily mean, the two means stay monthly.
    m_amountValid = ok(HfAlpha) && ok(HfBeta1) && ok(HfBeta2);
    if (m_amountValid) {
        MonthlyRow means{};
        for (size_t m = 0; m < 12; ++m)
            means[m] = P.rows[HfAlpha][m] * P.rows[HfBeta1][m] +
                       (1 - P.rows[HfAlpha][m]) * P.rows[HfBeta2][m];
        const std::array<double, 365> daily = MonthlyToDaily(means);
        size_t d = 0;
        for (int m = 0; m < 12; ++m)
            for (int j = 0; j < CommonLength[m]; ++j, ++d) {
                const double b1 = P.rows[HfBeta1][static_cast<size_t>(m)],
                             b2 = P.rows[HfBeta2][static_cast<size_t>(m)];
                // Solves w * b1 + (1 - w) * b2 = daily mean for the weight. With b1 = 2, b2 = 10
                // and a daily mean of 6 the weight is (6 - 10) / (2 - 10) = 0.5. Equal means would
                // divide by zero, and there the weight makes no difference to the mean.
                double w = b1 == b2 ? 0.001 : (daily[d] - b2) / (b1 - b2);
                // The smoothed mean can leave the span between b1 and b2: with 2 and 10, a mean of
                // 11 would give -0.125, which becomes 0.001. Both parts of the mixture thus keep
                // some weight.
                w = std::clamp(w, 0.001, 0.999);
                m_amount[d] = weather::HyperExponentialDeviate(w, b1, b2);
            }
    }
    GenRain = ok(HfPDDW) && ok(HfPWDW) && ok(HfPW) && m_amountValid;
    GenTmax = ok(HfTxMND) && ok(HfTxSDD) && ok(HfTxMNW) && ok(HfTxSDW);
    GenTmin = ok(HfTnMND) && ok(HfTnSDD) && ok(HfTnMNW) && ok(HfTnSDW);
    if (!P.hasXMeans) {
        sradReason = QStringLiteral("The station parameter file was written before radiation "
                                    "means were estimated: estimate the parameters again to "
                                    "generate SRAD.");
    } else if (!(ok(HfKu) && ok(HfXMeanDry) && ok(HfXMeanWet) && ok(HfXSDD) && ok(HfXSDW))) {
        sradReason = QStringLiteral("The radiation parameters are incomplete: SRAD is not "
                                    "generated.");
    } else {
        // Radiation varies between the lower limit Kl and the month's upper limit Ku, so a single
        // month without room between them switches the variable off for the whole year.
        bool above = true;
        for (size_t m = 0; m < 12; ++m)
            above = above && P.rows[HfKu][m] > m_met.Kl;
        if (!above)
            sradReason = QStringLiteral("The clear-sky limit is not above Kl in every month: "
                                        "SRAD is not generated.");
        GenSrad = above;
    }
    // The specific radiation reason must be stored before explainSwitchedOff, which fills only
    // reasons that are still empty.
    if (!GenSrad)
        m_offWhy[3] = sradReason;
    explainSwitchedOff(QStringLiteral("its high-frequency parameters are incomplete."));
    // The residuals start as independent standard normal draws, since the first day has no
    // yesterday to follow.
    for (double &r : m_residual)
        r = m_normal.Next();
}

// Gives each switched-off variable a reason unless it already has one, so the first reason
// recorded wins. The order rain, maximum, minimum, radiation is also the order of m_offWhy and
// must agree with notGenerated.
void StandardWeatherGenerator::explainSwitchedOff(const QString &why)
{
    const bool on[4] = {GenRain, GenTmax, GenTmin, GenSrad};
    for (size_t k = 0; k < 4; ++k)
        if (!on[k] && m_offWhy[k].isEmpty())
            m_offWhy[k] = why;
}

QStringList StandardWeatherGenerator::notGenerated() const
{
    static const char *const names[4] = {"RAIN", "TMAX", "TMIN", "SRAD"};
    const bool on[4] = {GenRain, GenTmax, GenTmin, GenSrad};
    QStringList out;
    for (size_t k = 0; k < 4; ++k)
        if (!on[k])
            out << QString::fromLatin1(names[k]) + QStringLiteral(": ") + m_offWhy[k];
    return out;
}

// The generators draw every day of every month, and in an instrumented build each use of a
// member of this polymorphic class is checked on its own: the loops below work on locals (the
// month's arrays, the chain, the residuals) taken once and handed back at the end.

void StandardWeatherGenerator::StartMonth(int year, int month, bool leap)
{
    (void)year;
    // Sets the month length that the later steps of the same month loop over, so this must run
    // before them.
    m_days = (leap && month == 2) ? 29 : CommonLength[month - 1];
    const double missing = m_met.MissingCode;
    double *rain = Rain.data(), *tmax = Tmax.data(), *tmin = Tmin.data(), *srad = Srad.data();
    // Days are counted from 1 and element 0 is unused. The missing code marks a day as still to be
    // generated; DataFillGenerator puts observations over it after this call, and the generating
    // steps treat those as given.
    for (int d = 1, days = m_days; d <= days; ++d)
        rain[d] = tmax[d] = tmin[d] = srad[d] = missing;
}

void StandardWeatherGenerator::RainProbabilities(int month, double &pddw, double &pwdw, double &pww)
{
    const size_t m = static_cast<size_t>(month - 1);
    pddw = P.rows[HfPDDW][m];
    pwdw = P.rows[HfPWDW][m];
    pww = P.rows[HfPWW][m];
}

// Draws one day of a chain that remembers two days. After a wet yesterday the probability is pww;
// after a dry yesterday it is pwdw if the day before was wet, otherwise pddw. The state then moves
// on by one day, so each call stands for one calendar day.
bool StandardWeatherGenerator::WetDays::next(double pddw, double pwdw, double pww)
{
    const double p = yesterday ? pww : dayBefore ? pwdw : pddw;
    const bool wet = weather::Uniform01() <= p;
    dayBefore = yesterday;
    yesterday = wet;
    return wet;
}

// Fills the days that still hold the missing code and leaves the others as they are. When rain is
// switched off it returns at once, and the array keeps what StartMonth put there.
void StandardWeatherGenerator::GenerateRainfall(int month, bool leap)
{
    if (!GenRain)
        return;
    double pddw, pwdw, pww;
    RainProbabilities(month, pddw, pwdw, pww);
    const double missing = m_met.MissingCode;
    double *rain = Rain.data();
    weather::HyperExponentialDeviate *amount = m_amount.data();
    // The chain state comes from the end of the previous month, so a wet spell can run across a
    // month boundary.
    WetDays wet = m_wet;
    for (int d = 1, days = m_days; d <= days; ++d) {
        double &r = rain[d];
        // A generated wet day gets 0.09999 on top of its drawn amount, the same figure from which
        // a given day counts as wet. A dry day is exactly 0, which GenerateDailyValues relies on
        // to tell the two apart.
        if (r == missing)
            r = wet.next(pddw, pwdw, pww)
                    ? amount[dailyParameterDay(leap, month, d) - 1].Next() + 0.09999
                    : 0;
        else
            wet.yesterday = r >= 0.09999;
    }
    m_wet = wet;
}

// Generates both temperatures and radiation for the month, needing its rainfall to be in place.
// Each day advances the three residuals by the recursion with A and B, then scales them with the
// mean and SD for a wet or dry day.
void StandardWeatherGenerator::GenerateDailyValues(int year, int month, bool leap)
{
    const size_t m = static_cast<size_t>(month - 1);
    const auto &r = P.rows;
    const MetConstants &met = m_met;
    const bool genTmax = GenTmax, genTmin = GenTmin, genSrad = GenSrad;
    double *rain = Rain.data(), *tmax = Tmax.data(), *tmin = Tmin.data(), *srad = Srad.data();
    const std::array<double, 366> &et = m_et;
    weather::NormalDeviate &normal = m_normal;
    double residual[3] = {m_residual[0], m_residual[1], m_residual[2]};
    long long drawn = m_drawn;
    for (int d = 1, days = m_days; d <= days; ++d) {
        // With rain switched off the days hold the missing code; a negative code such as -99 makes
        // them count as dry.
        const int w = rain[d] > 0 ? 1 : 0;
        const double txMean = r[w ? HfTxMNW : HfTxMND][m], txSD = r[w ? HfTxSDW : HfTxSDD][m];
        const double tnMean = r[w ? HfTnMNW : HfTnMND][m], tnSD = r[w ? HfTnSDW : HfTnSDD][m];
        double x = tmax[d], y = tmin[d];
        // Repeats the day until the maximum exceeds the minimum by more than MinDT. Each attempt
        // is counted in drawn, so the total returned by Generate can exceed the number of days
        // written.
        for (int attempt = 1;; ++attempt) {
            ++drawn;
            double e[3];
            for (double &v : e)
                v = normal.Next();
            double next[3];
            for (int i = 0; i < 3; ++i)
                next[i] = A[i][0] * residual[0] + A[i][1] * residual[1] + A[i][2] * residual[2] +
                          B[i][0] * e[0] + B[i][1] * e[1] + B[i][2] * e[2];
            // A repeated attempt continues from the residuals of the rejected one, not from
            // yesterday's. The copy waits until all three new values are known, because each of
            // them needs all three old ones.
            std::copy(std::begin(next), std::end(next), residual);
            if (genTmax) {
                if (tmax[d] == met.MissingCode) {
                    x = residual[0] * txSD + txMean;
                } else {
                    x = tmax[d];
                    // A given value is turned back into a residual so that the following days
                    // correlate with it: 20 with mean 18 and SD 4 gives 0.5. With an SD of 0 the
                    // drawn residual is kept, as the division is impossible.
                    if (txSD != 0)
                        residual[0] = (x - txMean) / txSD;
                    // Clearing the given value lets a further attempt generate one in its place.
                    // Without this, a given pair that lies too close together would fail every
                    // attempt. The value itself is still held in x and is stored after the loop if
                    // the pair is accepted.
                    tmax[d] = met.MissingCode;
                }
            }
            if (genTmin) {
                if (tmin[d] == met.MissingCode) {
                    y = residual[1] * tnSD + tnMean;
                } else {
                    y = tmin[d];
                    if (tnSD != 0)
                        residual[1] = (y - tnMean) / tnSD;
                    tmin[d] = met.MissingCode;
                }
            }
            // The pair is compared only if both temperatures are generated; otherwise the first
            // attempt stands. The test is strict: with MinDT = 1, a maximum of 12 needs a minimum
            // below 11.
            if (!(genTmax && genTmin) || y + met.MinDT < x)
                break;
            if (attempt >= MaxTemperatureAttempts) {
                y = x - met.MinDT; // bounded: the last attempt with a minimum below it
                break;
            }
        }
        if (genTmax)
            tmax[d] = x;
        if (genTmin)
            tmin[d] = y;
        if (srad[d] != met.MissingCode) {
            // kept from observations
        } else if (genSrad) {
            const double xm = r[w ? HfXMeanWet : HfXMeanDry][m], xs = r[w ? HfXSDW : HfXSDD][m];
            const double X = xm + xs * residual[2];
            const double ku = r[HfKu][m], kl = met.Kl;
            // Without the clamp a very large X would make the exponential infinite and the ratio
            // below undefined.
            const double ex = std::exp(std::clamp(X, -50.0, 50.0));
            // A logistic curve keeps the ratio between kl and ku whatever the residual is. With kl
            // = 0.1 and ku = 0.7, X = 0 gives (0.1 + 0.7) / 2 = 0.4. The ratio then scales the
            // day's value from m_et.
            const double ratio = (kl + ku * ex) / (1 + ex);
            const int doy = (leap ? LeapBefore : CommonBefore)[month - 1] + d;
            srad[d] = ratio * et[static_cast<size_t>(etRadDay(year, doy))];
        } else {
            srad[d] = -99;
        }
    }
    std::copy(std::begin(residual), std::end(residual), m_residual);
    m_drawn = drawn;
}

// Starts a run by resetting the draw count and choosing wet or dry for the two days before it,
// each with the first month's overall probability pw. If that row is absent, pw is 0. The
// residuals are not touched here, so they continue from the constructor or from an earlier run.
void StandardWeatherGenerator::StartChain(int firstMonth)
{
    m_drawn = 0;
    std::uint16_t year, month, leap;
    weather::DecodeMonthIndex(firstMonth, year, month, leap);
    const double pw = P.rows.size() > HfPW ? P.rows[HfPW][month - 1] : 0;
    m_wet.yesterday = weather::Uniform01() <= pw;
    m_wet.dayBefore = weather::Uniform01() <= pw;
}

// Passes the month to the sink in date order. The flag depends on the variable and not on the day:
// a value kept from the observations also leaves here as G, and mergeObserved later puts the
// observed flag back.
void StandardWeatherGenerator::WriteMonth(int year, int month, int days, const DayArray &rain,
                                          const DayArray &tmax, const DayArray &tmin,
                                          const DayArray &srad, const DaySink &sink) const
{
    const char flagRain = GenRain ? 'G' : 'n', flagTmax = GenTmax ? 'G' : 'n',
               flagTmin = GenTmin ? 'G' : 'n', flagSrad = GenSrad ? 'G' : 'n';
    for (int d = 1; d <= days; ++d) {
        const size_t day = static_cast<size_t>(d);
        weather::DayRecord r;
        r.date =
            weather::YMDToDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                               static_cast<std::uint16_t>(d));
        r.values[weather::RAIN] = rain[day];
        r.values[weather::TMAX] = tmax[day];
        r.values[weather::TMIN] = tmin[day];
        r.values[weather::SRAD] = srad[day];
        r.flags[weather::RAIN] = flagRain;
        r.flags[weather::TMAX] = flagTmax;
        r.flags[weather::TMIN] = flagTmin;
        r.flags[weather::SRAD] = flagSrad;
        sink(r);
    }
}

bool StandardWeatherGenerator::ReportProgress(int k, int firstMonth, int lastMonth,
                                              platform::Feedback *feedback) const
{
    // Reports about twenty times over a long run but at most once in 12 months: a span of 600
    // months gives a step of 30, a span of 100 gives 12. The test uses the month index itself, so
    // the first report need not fall on the first month.
    const int step = std::max((lastMonth - firstMonth) / 20, 12);
    if (!feedback || k % step != 0)
        return true;
    // Cancelling is noticed only at a reporting month, so some more months may be generated after
    // the request.
    if (feedback->isCancelled())
        return false;
    // A run of one month has a span of 0, hence the separate case before the division.
    feedback->progress(
        lastMonth == firstMonth
            ? 100
            : static_cast<int>(std::ceil(100.0 * (k - firstMonth) / (lastMonth - firstMonth))));
    return true;
}

// Runs the months from first to last, both included, and returns the number of daily draws. A
// cancelled run returns in the same way after passing some of its months to the sink, so the
// caller must ask the feedback whether the result is whole.
long long StandardWeatherGenerator::Generate(int firstMonth, int lastMonth, const DaySink &sink,
                                             platform::Feedback *feedback)
{
    StartChain(firstMonth);
    for (int k = firstMonth; k <= lastMonth; ++k) {
        std::uint16_t year, month, leap;
        weather::DecodeMonthIndex(k, year, month, leap);
        StartMonth(year, month, leap != 0);
        GenerateRainfall(month, leap != 0);
        GenerateDailyValues(year, month, leap != 0);
        WriteMonth(year, month, m_days, Rain, Tmax, Tmin, Srad, sink);
        if (!ReportProgress(k, firstMonth, lastMonth, feedback))
            break;
    }
    return m_drawn;
}

namespace
{
// One decimal, right-aligned in five columns, as "%5.1f" writes it; integer arithmetic keeps the
// generator's text output from costing more than the generation.
void appendTenths(std::string &s, double v)
{
    // The negated test also catches NaN, which fails every comparison. These values and the very
    // large ones take the general formatter, so the integer conversion below stays in range.
    if (!(std::fabs(v) < 1e8)) {
        s += weather::fixed(v, 5, 1);
        return;
    }
    // The value is rounded as the decimal it stands for; the tenths are then whole.
    const long long t =
        std::llround(platform::roundTo(v, 1, platform::Rounding::HalfAwayFromZero) * 10);
    const bool negative = t < 0;
    // The digits are written backwards and read out in reverse. -7.3 has t = -73: the buffer gets
    // 3, the point, 7 and the minus sign, and one blank of padding makes " -7.3".
    unsigned long long a = static_cast<unsigned long long>(negative ? -t : t);
    char buffer[32];
    int n = 0;
    buffer[n++] = static_cast<char>('0' + a % 10);
    buffer[n++] = '.';
    a /= 10;
    // The loop runs at least once, so a value below 1 still has a digit before the point, as in
    // 0.5.
    do {
        buffer[n++] = static_cast<char>('0' + a % 10);
        a /= 10;
    } while (a);
    if (negative)
        buffer[n++] = '-';
    for (int pad = n; pad < 5; ++pad)
        s += ' ';
    while (n)
        s += buffer[--n];
}
} // namespace

// Builds one line of the WTD file: the date in five columns, a blank, then radiation, maximum,
// minimum and rain, each followed directly by its flag. This order differs from the one used for
// the variables elsewhere here.
std::string wtdLine(const weather::DayRecord &day)
{
    std::uint16_t year = 0, doy = 0;
    weather::DateToYearDay(day.date, year, doy);
    std::string s;
    s.reserve(32);
    // Two-digit year and day of year as one number: 1 February 2005 is 5 * 1000 + 32 = 5032. It is
    // padded with a blank, not a zero.
    const int date = (year % 100) * 1000 + doy;
    char digits[8];
    int n = 0;
    for (int v = date; n == 0 || v; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
    for (int pad = n; pad < 5; ++pad)
        s += ' ';
    while (n)
        s += digits[--n];
    s += ' ';
    for (weather::Variable v : {weather::SRAD, weather::TMAX, weather::TMIN, weather::RAIN}) {
        appendTenths(s, day.values[v]);
        s += day.flags[v];
    }
    return s;
}

// Widens a period of dates to the months that contain its ends: 15 January to 3 March becomes
// January to March, both generated in full.
void wholeMonths(int firstDate, int lastDate, int &firstMonth, int &lastMonth)
{
    std::uint16_t y, m, d;
    weather::DecodeSerialDate(firstDate, y, m, d);
    firstMonth = weather::MonthIndex(y, m);
    weather::DecodeSerialDate(lastDate, y, m, d);
    lastMonth = weather::MonthIndex(y, m);
}

DataFillGenerator::DataFillGenerator(const GeneratorParameters &parameters, double latitude,
                                     const MetConstants &met,
                                     const std::vector<weather::DayRecord> &observed)
    : StandardWeatherGenerator(parameters, latitude, met), m_observed(observed)
{
}

// Lays the month's observations over the missing codes set by the base class, so that the
// generating steps take them as given. A missing value within an observed record is replaced by a
// running mean; a day without any record stays missing and is generated.
void DataFillGenerator::StartMonth(int year, int month, bool leap)
{
    StandardWeatherGenerator::StartMonth(year, month, leap);
    const int first =
        weather::YMDToDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month), 1);
    const int last = first + m_days - 1;
    // The binary search and the walk after it need the observations sorted by ascending date.
    auto it = std::lower_bound(m_observed.begin(), m_observed.end(), first,
                               [](const weather::DayRecord &d, int date) { return d.date < date; });
    // One window of up to ten values per variable, empty at every month start.
    std::vector<double> windows[4];
    const weather::Variable vars[4] = {weather::RAIN, weather::TMAX, weather::TMIN, weather::SRAD};
    std::array<double, 32> *arrays[4] = {&Rain, &Tmax, &Tmin, &Srad};
    for (; it != m_observed.end() && it->date <= last; ++it) {
        const size_t day = static_cast<size_t>(it->date - first + 1);
        for (int k = 0; k < 4; ++k) {
            double v = it->values[vars[k]];
            std::vector<double> &w = windows[k];
            if (v == m_met.MissingCode) {
                double sum = 0;
                int n = 0;
                for (double x : w)
                    if (std::trunc(x) > -99) {
                        sum += x;
                        ++n;
                    }
                // With 10 and 12 in the window a missing value becomes 11. An empty window, or one
                // that sums to 0, leaves the day missing for the generator.
                v = (n && sum != 0) ? sum / n : m_met.MissingCode;
            }
            if (v != m_met.MissingCode) {
                // Filled means enter the window as well and so count towards later ones; beyond
                // ten values the oldest drops out.
                w.push_back(v);
                if (w.size() > 10)
                    w.erase(w.begin());
            }
            (*arrays[k])[day] = v;
        }
    }
}

// Replaces generated values by observed ones in a single pass over both series, which must be
// sorted by ascending date. Generated days without an observation stay as they are, and observed
// days outside the generated period are ignored.
void mergeObserved(std::vector<weather::DayRecord> &generated,
                   const std::vector<weather::DayRecord> &observed)
{
    auto it = observed.begin();
    for (weather::DayRecord &g : generated) {
        while (it != observed.end() && it->date < g.date)
            ++it;
        if (it == observed.end())
            break;
        if (it->date != g.date)
            continue;
        for (int v = 0; v < weather::VariableCount; ++v) {
            if (it->values[static_cast<size_t>(v)] == -99.0)
                continue; // the generated value and its flag stay
            g.values[static_cast<size_t>(v)] = it->values[static_cast<size_t>(v)];
            // The flag moves together with its value, so an observation does not keep the
            // generator's flag.
            g.flags[static_cast<size_t>(v)] = it->flags[static_cast<size_t>(v)];
        }
    }
}

namespace
{

// One run held in memory until it is known to be complete. lines begins with the header, so the
// text of days[i] is lines[i + 1].
struct GeneratedRun {
    std::vector<weather::DayRecord> days;
    std::vector<std::string> lines;
};

// Reads the parameters of a section, estimating them from the observed table first when the
// station parameter file lacks it.
template <class Parameters>
Status readOrEstimate(const QSqlDatabase &db, Station &station, ProgramState &state, Host &host,
                      Parameters &parameters, const QString &missingText)
{
    QString why;
    if (parameters.read(station.prmPath(state), state.Met.MissingCode, &why))
        return Status::success();
    host.notify(platform::Notice::info(missingText));
    // Source 0 estimates from the observed table and writes the parameter file, which is why the
    // same read is tried again below. A second failure is returned as an error and does not start
    // another estimate.
    const Status est = estimateParameters(db, station, state, host, 0, nullptr, nullptr, nullptr);
    if (!est)
        return est;
    if (!parameters.read(station.prmPath(state), state.Met.MissingCode, &why))
        return Status::failure(why, station.prmPath(state));
    return Status::success();
}

// Prepares the chosen generator, asks the user about variables that cannot be generated, and fills
// run without storing any weather. An unsuccessful status can leave some days in run, so callers
// must not write it then.
Status generateRun(const QSqlDatabase &db, Station &station, ProgramState &state, Host &host,
                   GeneratorChoice choice, int firstMonth, int lastMonth, const QString &targetFile,
                   platform::Feedback *feedback, GenerationResult &result, GeneratedRun &run)
{
    // The rescaled method is exempt because its period comes from the target file, opened further
    // down, and replaces the months passed in.
    if (choice != GeneratorChoice::Rescaled && lastMonth < firstMonth)
        return Status::failure(QStringLiteral("The period to generate is empty."));
    GeneratorParameters parameters;
    Status st = readOrEstimate(
        db, station, state, host, parameters,
        QStringLiteral(
            "High frequency parameters were not found! Press OK to generate parameters"));
    if (!st)
        return st;
    if (feedback)
        feedback->message(QStringLiteral("Generating weather .."));
    std::unique_ptr<StandardWeatherGenerator> generator;
    if (choice == GeneratorChoice::DataFill) {
        const QString observedTable = tableName(station.Code, TableKind::Observed);
        if (!platform::db::tableExists(db, observedTable))
            return Status::failure(QStringLiteral("The observed weather table does not exist so "
                                                  "data fill options\nare invalid! Generation of "
                                                  "stochastic weather is possible."));
        std::vector<weather::DayRecord> observed;
        st = readDays(db, observedTable, observed);
        if (!st)
            return st;
        generator =
            std::make_unique<DataFillGenerator>(parameters, station.Latitude, state.Met, observed);
    } else if (choice == GeneratorChoice::LowFrequency ||
               choice == GeneratorChoice::LowFrequencyMeans) {
        LowFrequencyParameters lowFrequency;
        st = readOrEstimate(
            db, station, state, host, lowFrequency,
            QStringLiteral("Low frequency parameters were not found! Press OK to generate "
                           "parameters"));
        if (!st)
            return st;
        generator = std::make_unique<LowFrequencyWeatherGenerator>(parameters, lowFrequency,
                                                                   station.Latitude, state.Met);
    } else if (choice == GeneratorChoice::Rescaled) {
        std::vector<std::string> lines;
        st = platform::readTextLines(station.prmPath(state), lines);
        if (!st)
            return st;
        std::vector<MonthlyRow> averages;
        std::vector<bool> complete;
        readPrmSection(lines, averagesSection(), averages, complete, state.Met.MissingCode);
        auto rescaled = std::make_unique<RescaledWeatherGenerator>(
            parameters, LongTermMeans::fromAverages(averages, complete), station.Latitude,
            state.Met);
        st = rescaled->open(targetFile);
        if (!st)
            return st;
        firstMonth = rescaled->firstMonth();
        lastMonth = rescaled->lastMonth();
        generator = std::move(rescaled);
    } else {
        generator =
            std::make_unique<StandardWeatherGenerator>(parameters, station.Latitude, state.Met);
    }
    // Nothing is written before the user knows what will be missing.
    const QStringList off = generator->notGenerated();
    // The data fill is let through even when nothing can be generated, since its days can still
    // carry observations and running means.
    if (generator->generatesNothing() && choice != GeneratorChoice::DataFill)
        return Status::failure(QStringLiteral("No weather variable can be generated:\n") +
                                   off.join(QLatin1Char('\n')) +
                                   QStringLiteral("\nNothing was written."),
                               station.prmPath(state));
    if (!off.isEmpty() &&
        !host.askYesNo(QStringLiteral("These variables cannot be generated:\n") +
                       off.join(QLatin1Char('\n')) +
                       QStringLiteral("\nGenerate the other variables without them?")))
        return Status::failure(QStringLiteral("Generation stopped: nothing was written."));
    run.lines.assign(1, WtdHeader);
    result.daysDrawn = generator->Generate(
        firstMonth, lastMonth,
        [&](const weather::DayRecord &d) {
            run.days.push_back(d);
            run.lines.push_back(wtdLine(d));
        },
        feedback);
    // Generate stops early on a cancel without reporting an error, so the part already collected
    // is rejected here.
    if (platform::cancelled(feedback))
        return Status::failure(QStringLiteral("Cancelled."));
    result.sradReason = generator->sradReason;
    // Catches a run whose days hold nothing but missing codes, so that it does not reach the
    // table.
    const bool anyValue =
        std::any_of(run.days.begin(), run.days.end(), [&](const weather::DayRecord &d) {
            return std::any_of(d.values.begin(), d.values.end(),
                               [&](double v) { return v > state.Met.MissingCode; });
        });
    if (!anyValue)
        return Status::failure(
            QStringLiteral("The generated weather holds no values: nothing was written."));
    return Status::success();
}

// Stores the run in the table first and in the text file second. The commit comes before the file
// is written, so a failed file write leaves the new table contents in place.
Status writeRun(const QSqlDatabase &db, Station &station, const ProgramState &state, bool generated,
                const GeneratedRun &run, platform::Feedback *feedback, GenerationResult &result)
{
    const QString table =
        tableName(station.Code, generated ? TableKind::Generated : TableKind::Corrected);
    {
        platform::db::Transaction tx(db);
        Status st = createWeatherTable(db, table);
        if (st)
            st = upsertDays(db, table, run.days, feedback);
        // Checked before the commit, so a cancel during the insert returns without committing the
        // new days.
        if (platform::cancelled(feedback))
            return Status::failure(QStringLiteral("Cancelled."));
        if (st)
            st = tx.commit();
        if (!st)
            return st;
    }
    result.wtdPath = platform::pathInFolder(
        state.DatabaseDir,
        station.Code + (generated ? QStringLiteral("_GEN.WTD") : QStringLiteral("_COR.WTD")));
    const Status st = platform::writeTextLines(result.wtdPath, run.lines);
    if (!st)
        return st;
    result.daysWritten = static_cast<int>(run.days.size());
    (generated ? station.Generated : station.Corrected).OpenTable(db);
    return Status::success();
}

} // namespace

// Fills the gaps in the observed table for the given months and stores the result as the corrected
// weather. Every step depends on the one before, and the first failure ends the sequence with its
// status.
Status RepairWeather(const QSqlDatabase &db, Station &station, ProgramState &state, Host &host,
                     int firstMonth, int lastMonth, platform::Feedback *feedback,
                     GenerationResult &result, AppLog *log)
{
    result = GenerationResult{};
    GeneratedRun run;
    Status st = generateRun(db, station, state, host, GeneratorChoice::DataFill, firstMonth,
                            lastMonth, {}, feedback, result, run);
    if (!st)
        return st;
    std::vector<weather::DayRecord> observed;
    st = readDays(db, tableName(station.Code, TableKind::Observed), observed);
    if (!st)
        return st;
    if (feedback)
        feedback->message(QStringLiteral("Merging data"));
    // Restores observations that the generator replaced because their temperatures lay too close
    // together, along with their flags.
    mergeObserved(run.days, observed);
    st = writeRun(db, station, state, false, run, feedback, result);
    if (!st)
        return st;
    // Source 1 works on the corrected table, so it must follow writeRun.
    return estimateParameters(db, station, state, host, 1, log, feedback, nullptr);
}

// Generates and stores in one call; generated selects the table and file that receive the days,
// the generated or the corrected ones. Unlike RepairWeather it neither merges observations
// afterwards nor estimates the parameters again from the result.
Status GenerateDailyWeather(const QSqlDatabase &db, Station &station, ProgramState &state,
                            Host &host, GeneratorChoice choice, int firstMonth, int lastMonth,
                            bool generated, platform::Feedback *feedback, GenerationResult &result,
                            const QString &targetFile)
{
    result = GenerationResult{};
    GeneratedRun run;
    const Status st = generateRun(db, station, state, host, choice, firstMonth, lastMonth,
                                  targetFile, feedback, result, run);
    if (!st)
        return st;
    return writeRun(db, station, state, generated, run, feedback, result);
}

} // namespace skyrel
