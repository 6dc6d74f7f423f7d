/*
 * Turns a station's daily weather rows into monthly climate and weather-generator parameters and
 * writes them to the station, its parameter file and its climate file. estimateParameters() drives
 * the work: it reads a table, may fill and store missing radiation, expands the rows to an
 * unbroken calendar and has estimateFromDays() run one Estimation over it. The Estimation's passes
 * share a day list whose radiation values change meaning on the way, from ratio to logit to
 * standardized deviate, so their order is fixed.
 */
#include "weather_manager/core/estimator.h"

#include "formats/weather/dates.h"
#include "formats/weather/parm_file.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include "weather_manager/core/astronomy.h"
#include "weather_manager/core/dyn_array.h"
#include "weather_manager/core/range_check.h"
#include "weather_manager/core/stats.h"
#include "weather_manager/core/wm_state.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>

namespace skyrel
{

using platform::Status;

namespace
{

constexpr double M = -99.0; // the missing value of every block
// A day is wet above this limit, so a recorded 0.1 counts as wet. The limit is also subtracted
// from the amounts to be fitted; 0.1 then becomes 0.00001, still above zero.
constexpr double WetLimit = 0.09999;
// Lag-one autocorrelations of the daily residuals the generator produces.
constexpr double Rho[3] = {0.621, 0.674, 0.250};
const int MidMonthDay[12] = {16, 46, 76, 106, 136, 167, 198, 228, 259, 290, 320, 350};

int monthDays(int m) // February always 28
{
    static const int d[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return d[m];
}

// One calendar day as the passes see it. present depends on rain alone: a day with temperatures
// but no rain value counts in the monthly averages, which readDays() sums before that test, and
// nowhere else.
struct Day {
    bool present = false;
    bool wet = false;
    bool ratioOk = false; // radiation present with a plausible ratio to extraterrestrial
    int month = 0;        // 0..11
    int monthIndex = 0;
    // Rewritten in place: [3] starts as the radiation ratio and becomes its logit in
    // clearSkyLimit(), then [1] to [3] end as standardized deviates. [0] remains the day's rain.
    // raw keeps the values as read, for radiation statistics in the input's own unit.
    double work[4] = {M, M, M, M}; // rain, tmax, tmin, radiation ratio then X
    double raw[4] = {M, M, M, M};
};

// One month of one year; monthIndex separates the years while month files them together. rain is
// the plain sum of the recorded days, not scaled up for missing ones.
struct MonthRecord {
    int month = 0;
    int monthIndex = 0;
    double rain = M;
    double mean[4] = {M, M, M, M}; // [1..3]
    double stateMean[2][4] = {{M, M, M, M}, {M, M, M, M}};
    double rawSradState[2] = {M, M};
};

struct Accumulator {
    double sum = 0;
    int n = 0;
    void add(double x)
    {
        sum += x;
        ++n;
    }
    double mean() const { return n ? sum / n : M; }
};

// Holds the day list and the intermediate tables of one estimate. An object serves for a single
// run(): the passes overwrite the days' work values, and a second run would take standardized
// deviates for radiation ratios.
class Estimation
{
public:
    Estimation(const std::vector<weather::DayRecord> &days, double latitude,
               const MetConstants &met)
        : m_met(met), m_et(dailyETRad(latitude)), m_latitude(latitude)
    {
        e.averages.assign(AveragesRows, MonthlyRow{});
        e.high.assign(HighFrequencyRows, MonthlyRow{});
        e.low.assign(LowFrequencyRows, MonthlyRow{});
        for (auto &r : e.sradSD)
            r.fill(M);
        readDays(days);
    }

    // The first month records hold means of temperatures and logits, which the wet/dry and
    // low-frequency passes need. standardize() then changes the days, and the records are rebuilt
    // so that the correlations rest on deviates. lowFrequencyDeviations() also needs the rain rows
    // that occurrence() and amounts() fill.
    Estimates run(double anga, double angb)
    {
        monthlyAverages();
        occurrence();
        amounts();
        clearSkyLimit();
        buildMonthRecords();
        wetDryStatistics();
        lowFrequencyDeviations();
        standardize();
        buildMonthRecords();
        lagCorrelations();
        crossCorrelations();
        summarize(anga, angb);
        return e;
    }

private:
    void readDays(const std::vector<weather::DayRecord> &days)
    {
        for (const weather::DayRecord &r : days) {
            Day d;
            std::uint16_t y, mo, dd;
            weather::DecodeSerialDate(r.date, y, mo, dd);
            d.month = mo - 1;
            d.monthIndex = weather::MonthIndex(y, mo);
            const double v5[5] = {r.values[weather::RAIN], r.values[weather::TMAX],
                                  r.values[weather::TMIN], r.values[weather::SRAD],
                                  r.values[weather::SUNH]};
            for (int k = 0; k < 5; ++k)
                if (v5[k] > M)
                    m_sums[k][static_cast<size_t>(d.month)].add(v5[k]);
            d.present = r.values[weather::RAIN] > M;
            if (d.present) {
                d.wet = r.values[weather::RAIN] > WetLimit;
                if (d.wet) {
                    ++m_wetDays[static_cast<size_t>(d.month)];
                    addAmount(d.month, r.values[weather::RAIN] - WetLimit);
                }
                for (int k = 0; k < 4; ++k)
                    d.work[k] = d.raw[k] = v5[k];
                if (d.work[3] > M) {
                    std::uint16_t doy = 0, yy = 0;
                    weather::DateToYearDay(r.date, yy, doy);
                    // Radiation is judged as a share of the day's extraterrestrial value and kept
                    // when above Kl and at most 0.9. Against 40, a value of 30 gives 0.75, while
                    // 38 gives 0.95 and becomes missing. A zero extraterrestrial value skips the
                    // division and also ends as missing.
                    const double et = m_et[static_cast<size_t>(etRadDay(yy, doy))];
                    const double ratio = et > 0 ? d.work[3] / et : M;
                    d.ratioOk = !(ratio <= m_met.Kl || ratio > 0.9);
                    d.work[3] = d.ratioOk ? ratio : M;
                }
            }
            // Days without rain are stored too. occurrence() takes neighbours in this list for
            // consecutive dates, so leaving a day out would join days that do not follow each
            // other.
            m_days.push_back(d);
        }
    }

    void addAmount(int month, double x)
    {
        auto &list = m_amounts[static_cast<size_t>(month)];
        ++list[x];
    }

    void monthlyAverages()
    {
        for (int m = 0; m < 12; ++m) {
            const auto mean = [&](int k) { return m_sums[k][static_cast<size_t>(m)].mean(); };
            auto &a = e.averages;
            a[AvSRad][static_cast<size_t>(m)] = mean(3);
            a[AvTMax][static_cast<size_t>(m)] = mean(1);
            a[AvTMin][static_cast<size_t>(m)] = mean(2);
            // Daily mean times month length, so gaps in the record do not shrink the total: a mean
            // of 2.0 in April gives 60.
            a[AvRain][static_cast<size_t>(m)] = mean(0) > M ? monthDays(m) * mean(0) : M;
            const int rainDays = m_sums[0][static_cast<size_t>(m)].n;
            // Wet days are scaled in the same way: 90 wet days among 300 April days with a rain
            // value give 90 * 30 / 300 = 9. The cast keeps the division from being cut to a whole
            // number.
            a[AvRNum][static_cast<size_t>(m)] =
                rainDays ? static_cast<double>(m_wetDays[static_cast<size_t>(m)]) * monthDays(m) /
                               rainDays
                         : M;
            a[AvSunH][static_cast<size_t>(m)] = mean(4);
            a[AvAmth][static_cast<size_t>(m)] = 0.25;
            a[AvBmth][static_cast<size_t>(m)] = 0.5;
        }
    }

    void occurrence()
    {
        // Counts go to the month of the third day c: n triples, w with c wet, w1 with b wet, ww
        // with both wet. d1 and wd cover the triples with b dry, split by whether a, two days
        // back, was wet.
        int n[12] = {}, w[12] = {}, ww[12] = {}, w1[12] = {}, wd[12][2] = {}, d1[12][2] = {};
        for (size_t i = 2; i < m_days.size(); ++i) {
            const Day &a = m_days[i - 2], &b = m_days[i - 1], &c = m_days[i];
            if (!a.present || !b.present || !c.present)
                continue;
            const int m = c.month, s = a.wet ? 1 : 0;
            ++n[m];
            if (c.wet) {
                ++w[m];
                if (b.wet)
                    ++ww[m];
                else
                    ++wd[m][s];
            }
            if (b.wet)
                ++w1[m];
            else
                ++d1[m][s];
        }
        // Fewer than 4 cases give -99 rather than a fraction; 12 wet days in 40 cases give 0.3.
        auto ratio = [](int a, int b) { return b < 4 ? M : static_cast<double>(a) / b; };
        for (size_t m = 0; m < 12; ++m) {
            e.high[HfPW][m] = ratio(w[m], n[m]);
            e.high[HfPWW][m] = ratio(ww[m], w1[m]);
            e.high[HfPDDW][m] = ratio(wd[m][0], d1[m][0]);
            e.high[HfPWDW][m] = ratio(wd[m][1], d1[m][1]);
        }
    }

    void amounts()
    {
        for (size_t m = 0; m < 12; ++m) {
            std::vector<std::pair<int, double>> list;
            // Count and amount swap places for the fit. A month without wet days passes an empty
            // list and gets three zeros.
            for (const auto &[x, c] : m_amounts[m])
                list.emplace_back(c, x);
            const RainFit fit = FitRainAmounts(list);
            e.high[HfAlpha][m] = fit.alpha;
            e.high[HfBeta1][m] = fit.beta1;
            e.high[HfBeta2][m] = fit.beta2;
        }
    }

    // Estimates for each calendar month the ratio a clear day can reach, from the largest ratio of
    // that month in each year, then replaces the days' ratios by logits between Kl and that limit.
    void clearSkyLimit()
    {
        std::vector<std::vector<double>> maxima(12);
        double running = M;
        int collecting = -1, collectingMonth = 0;
        // Files the finished month's largest ratio under its calendar month. A month with nothing
        // above 0.45 adds none, and the initial collecting of -1 makes the first call do nothing.
        // The call after the loop is for the last month, which no later month closes.
        auto close = [&] {
            if (collecting >= 0 && running > 0.45)
                maxima[static_cast<size_t>(collectingMonth)].push_back(running);
        };
        for (Day &d : m_days) {
            if (!d.present) {
                d.work[3] = M;
                continue;
            }
            if (d.monthIndex > collecting) {
                close();
                running = M;
                collecting = d.monthIndex;
                collectingMonth = d.month;
            }
            if (d.work[3] >= 0.45)
                running = std::max(running, d.work[3]);
        }
        close();
        for (size_t m = 0; m < 12; ++m) {
            const std::vector<double> &v = maxima[m];
            // Fewer than two monthly maxima give no limit: the month's radiation rows stay
            // missing rather than being computed from a limit of 0.
            double ku = M;
            if (v.size() > 1) {
                double mean = 0, ss = 0;
                for (double x : v)
                    mean += x;
                mean /= static_cast<double>(v.size());
                for (double x : v)
                    ss += (x - mean) * (x - mean);
                double location = mean, scale = std::sqrt(ss / static_cast<double>(v.size() - 1));
                // From six maxima on, and with a spread above 0.005, location and scale go through
                // BiweightEstimate(); otherwise the plain mean and sample deviation stand. A
                // location of 0.72 and scale of 0.02 give a limit of 0.7612.
                if (v.size() > 5 && scale > 0.005)
                    BiweightEstimate(v, static_cast<int>(v.size()) - 1, 7.5, location, scale);
                ku = location + 2.06 * scale;
            }
            e.high[HfKu][m] = ku;
        }
        for (Day &d : m_days) {
            const double r = d.work[3];
            if (!(r > M))
                continue;
            const double k = e.high[HfKu][static_cast<size_t>(d.month)], kl = m_met.Kl;
            // A ratio halfway between Kl and the limit becomes ln(1) = 0. Ratios above the limit
            // are held at 6.91, the logarithm of about 1000, and one equal to the limit is dropped
            // because the division has no result. readDays() lets through ratios above Kl alone,
            // so the logarithm's argument is positive.
            if (k == M)
                d.work[3] = M;
            else if (r > k)
                d.work[3] = 6.91;
            else if (r < kl)
                d.work[3] = -6.91;
            else if (k - r == 0)
                d.work[3] = M;
            else
                d.work[3] = std::log((r - kl) / (k - r));
        }
    }

    void buildMonthRecords()
    {
        // Runs twice, so records and counts start afresh; otherwise the second call would append
        // to the first and double the counts of months with data.
        m_records.clear();
        for (auto &c : m_monthsWithData)
            c.fill(0);
        size_t i = 0;
        while (i < m_days.size()) {
            MonthRecord rec;
            rec.monthIndex = m_days[i].monthIndex;
            rec.month = m_days[i].month;
            Accumulator rain, mean[4], state[2][4], rawState[2];
            // This loop advances the outer i and takes at least the day that opened the month, so
            // the outer loop ends. A month of missing days still gets a record, filled with -99.
            for (; i < m_days.size() && m_days[i].monthIndex == rec.monthIndex; ++i) {
                const Day &d = m_days[i];
                if (!d.present)
                    continue;
                if (d.work[0] > M)
                    rain.add(d.work[0]);
                for (int k = 1; k < 4; ++k)
                    if (d.work[k] > M) {
                        mean[k].add(d.work[k]);
                        state[d.wet][k].add(d.work[k]);
                    }
                // Radiation in MJ counts even where no clear-sky limit transformed it.
                if (d.ratioOk && d.raw[3] > M)
                    rawState[d.wet].add(d.raw[3]);
            }
            rec.rain = rain.n ? rain.sum : M;
            if (rain.n)
                ++m_monthsWithData[0][static_cast<size_t>(rec.month)];
            for (int k = 1; k < 4; ++k) {
                rec.mean[k] = mean[k].mean();
                if (mean[k].n)
                    ++m_monthsWithData[static_cast<size_t>(k)][static_cast<size_t>(rec.month)];
                for (int s = 0; s < 2; ++s)
                    rec.stateMean[s][k] = state[s][k].mean();
            }
            for (int s = 0; s < 2; ++s)
                rec.rawSradState[s] = rawState[s].mean();
            m_records.push_back(rec);
        }
    }

    // Forms long-term means per calendar month and wet state, then the spread of days around the
    // mean of their own month and year. buildMonthRecords() must have run first, since those means
    // come from m_records.
    void wetDryStatistics()
    {
        Accumulator monthly[4][12], state[2][4][12], rawState[2][12], rawMonthly[12];
        for (const Day &d : m_days) {
            if (!d.present)
                continue;
            const size_t m = static_cast<size_t>(d.month);
            if (d.work[0] > M)
                monthly[0][m].add(d.work[0]);
            for (int k = 1; k < 4; ++k) {
                if (!(d.work[k] > M))
                    continue;
                monthly[k][m].add(d.work[k]);
                state[d.wet][k][m].add(d.work[k]);
            }
            if (d.ratioOk && d.raw[3] > M) {
                rawState[d.wet][m].add(d.raw[3]);
                rawMonthly[m].add(d.raw[3]);
            }
        }
        for (size_t m = 0; m < 12; ++m) {
            m_longMean[0][m] =
                monthly[0][m].n ? monthly[0][m].mean() * monthDays(static_cast<int>(m)) : M;
            for (int k = 1; k < 4; ++k) {
                m_longMean[k][m] = monthly[k][m].mean();
                for (int s = 0; s < 2; ++s) {
                    m_stateMean[s][k][m] = state[s][k][m].mean();
                    m_stateN[s][k][m] = state[s][k][m].n;
                }
            }
            e.high[HfTxMND][m] = m_stateMean[0][1][m];
            e.high[HfTxMNW][m] = m_stateMean[1][1][m];
            e.high[HfTnMND][m] = m_stateMean[0][2][m];
            e.high[HfTnMNW][m] = m_stateMean[1][2][m];
            e.high[HfXMND][m] = rawState[0][m].mean();
            e.high[HfXMNW][m] = rawState[1][m].mean();
            e.high[HfXMeanDry][m] = m_stateMean[0][3][m];
            e.high[HfXMeanWet][m] = m_stateMean[1][3][m];
            m_rawStateN[0][m] = rawState[0][m].n;
            m_rawStateN[1][m] = rawState[1][m].n;
        }
        // Pooled within-month deviations, each year from its own monthly mean.
        double ss[2][4][12] = {}, rawSS[2][12] = {};
        // The pointers go into m_records, which must not change while they are used. Each day's
        // month has a record because buildMonthRecords() walked the same list, so the lookup below
        // finds one.
        std::map<int, const MonthRecord *> byIndex;
        for (const MonthRecord &r : m_records)
            byIndex[r.monthIndex] = &r;
        for (const Day &d : m_days) {
            if (!d.present)
                continue;
            const MonthRecord *rec = byIndex[d.monthIndex];
            const size_t m = static_cast<size_t>(d.month);
            for (int k = 1; k < 4; ++k) {
                const double mean = rec->stateMean[d.wet][k];
                if (d.work[k] > M && mean > M)
                    ss[d.wet][k][m] += (d.work[k] - mean) * (d.work[k] - mean);
            }
            if (d.ratioOk && d.raw[3] > M && rec->rawSradState[d.wet] > M)
                rawSS[d.wet][m] +=
                    (d.raw[3] - rec->rawSradState[d.wet]) * (d.raw[3] - rec->rawSradState[d.wet]);
        }
        // The divisor is n values less k monthly means: a sum of 200 from 60 values over 10 years
        // gives sqrt(200 / 50) = 2.
        auto pooled = [](double sum, int n, int k) {
            // One value per month and year leaves no deviation to pool.
            return n > k ? std::sqrt(sum / (n - k)) : M;
        };
        for (size_t m = 0; m < 12; ++m) {
            for (int s = 0; s < 2; ++s)
                for (int k = 1; k < 4; ++k)
                    m_stateSD[s][k][m] = pooled(ss[s][k][m], m_stateN[s][k][m],
                                                m_monthsWithData[static_cast<size_t>(k)][m]);
            e.high[HfTxSDD][m] = m_stateSD[0][1][m];
            e.high[HfTxSDW][m] = m_stateSD[1][1][m];
            e.high[HfTnSDD][m] = m_stateSD[0][2][m];
            e.high[HfTnSDW][m] = m_stateSD[1][2][m];
            e.high[HfXSDD][m] = m_stateSD[0][3][m];
            e.high[HfXSDW][m] = m_stateSD[1][3][m];
            for (int s = 0; s < 2; ++s)
                e.sradSD[static_cast<size_t>(s)][m] =
                    pooled(rawSS[s][m], m_rawStateN[s][m], m_monthsWithData[3][m]);
        }
    }

    // Finds how much monthly totals and means vary from year to year beyond what the daily model
    // would produce. The usual result is the square root of observed variance less the variance
    // implied by the daily statistics, or 0 when the daily part already covers it.
    void lowFrequencyDeviations()
    {
        for (size_t m = 0; m < 12; ++m) {
            const int nm = monthDays(static_cast<int>(m));
            const double pw = e.high[HfPW][m], pww = e.high[HfPWW][m], pddw = e.high[HfPDDW][m],
                         pwdw = e.high[HfPWDW][m];
            const double a = e.high[HfAlpha][m], b1 = e.high[HfBeta1][m], b2 = e.high[HfBeta2][m];
            // PWSDC
            int k = 0;
            double vr = 0;
            for (const MonthRecord &r : m_records)
                if (static_cast<size_t>(r.month) == m && r.rain > M) {
                    ++k;
                    vr += (r.rain - m_longMean[0][m]) * (r.rain - m_longMean[0][m]);
                }
            if (k < 2 || pw == M) {
                e.low[LfPWSDC][m] = M;
            } else {
                vr /= k - 1;
                // Mean and variance of the amount on a wet day under the two-exponential mix. With
                // a = 0 and b2 = 5 they are 5 and 2 * 25 - 25 = 25.
                const double mu = a * b1 + (1 - a) * b2;
                const double s2 = 2 * a * b1 * b1 + 2 * (1 - a) * b2 * b2 - mu * mu;
                // Takes out the variance due to amounts and turns the rest into a variance of the
                // wet-day count. With 30 days, pw 0.3, mu 5, s2 25 and vr 900 this is (900 - 225)
                // / 25 = 27; if vc is 9, the row becomes sqrt(18) / 30 = 0.141.
                const double vn = mu != 0 ? (vr - nm * pw * s2) / (mu * mu) : 0;
                const double vc = (pww == M || pwdw == M || pddw == M)
                                      ? 0
                                      : WetDayCountVariance(nm, pddw, pwdw, pww);
                e.low[LfPWSDC][m] = vn > vc ? std::sqrt(vn - vc) / nm : 0;
            }
            // Wet-state autocorrelation.
            double r = 0;
            if (pw != M && pww != M && pddw != M && pwdw != M) {
                // pwd is the share of day pairs going from wet to dry, pdd from dry to dry.
                // Weighted by their chances of rain next they give q, and q / (1 - pw) is the
                // chance of rain after a dry day. With pw 0.3, pww 0.6, pddw 0.15 and pwdw 0.25, q
                // is 0.117, that chance 0.167 and r 0.433.
                const double pwd = (1 - pww) * pw, pdd = 1 - pw - pwd;
                const double q = pdd * pddw + pwd * pwdw;
                const double wetAfterDry = (q != 0 && pw != 1) ? q / (1 - pw) : 0;
                r = pww - wetAfterDry;
            }
            const size_t rows[3] = {LfTxSDC, LfTnSDC, LfXSDC};
            for (int v = 1; v < 4; ++v) {
                int kk = 0;
                double var = 0;
                for (const MonthRecord &rec : m_records)
                    if (static_cast<size_t>(rec.month) == m && rec.mean[v] > M) {
                        ++kk;
                        var += (rec.mean[v] - m_longMean[v][m]) * (rec.mean[v] - m_longMean[v][m]);
                    }
                const double sd = m_stateSD[0][v][m], sw = m_stateSD[1][v][m];
                const double md = m_stateMean[0][v][m], mw = m_stateMean[1][v][m];
                if (kk < 2 || pw == M || sd == M || sw == M || md == M || mw == M) {
                    e.low[rows[v - 1]][m] = kk < 2 ? M : 0;
                    if (kk >= 2 && (sd == M || sw == M || md == M || mw == M)) {
                        // Only one wet state has data: the plain year-to-year deviation.
                        e.low[rows[v - 1]][m] = std::sqrt(var / (kk - 1));
                    }
                    continue;
                }
                var /= kk - 1;
                // within is the variance inside the dry and wet states; w adds the part that comes
                // from their different means. The day-to-day correlation y then mixes the residual
                // correlation rho with the persistence r of the wet state.
                const double p = pw, delta = mw - md, rho = Rho[v - 1];
                const double within = (1 - p) * sd * sd + p * sw * sw;
                const double w = within + p * (1 - p) * delta * delta;
                const double y =
                    w > 0 ? (within * rho + p * (1 - p) * delta * delta * (r - (1 - r) * rho)) / w
                          : 0;
                // Variance of a mean over nm correlated days. With w 16, y 0.6 and 30 days it is
                // 16 * 1.6 / (30 * 0.4) = 2.13, so an observed variance of 4 leaves sqrt(1.87) =
                // 1.37. The test y < 1 keeps the divisor positive.
                const double ve = (w > 0 && y < 1) ? w * (1 + y) / (nm * (1 - y)) : 0;
                e.low[rows[v - 1]][m] = var > ve ? std::sqrt(var - ve) : 0;
            }
        }
    }

    // Replaces temperatures and the radiation logit by their distance from the long-term mean of
    // the day's month and wet state, in deviations: a wet day's 28 with mean 24 and deviation 4
    // becomes 1. It must follow the passes that need the values themselves.
    void standardize()
    {
        for (Day &d : m_days) {
            if (!d.present)
                continue;
            const size_t m = static_cast<size_t>(d.month);
            for (int k = 1; k < 4; ++k) {
                const double sd = m_stateSD[d.wet][k][m], mean = m_stateMean[d.wet][k][m];
                if (d.work[k] > M && sd > 0 && mean > M)
                    d.work[k] = (d.work[k] - mean) / sd;
            }
        }
    }

    // Correlation from running sums, enlarged for small samples: r = 0.5 from 10 pairs becomes 0.5
    // * (1 + 0.75 / 12) = 0.531. Requiring 5 pairs keeps n - 4 at 1 or more and the result within
    // -1 to 1. A series without variation gives 0, not -99.
    static double corrected(int n, double sx, double sx2, double sy, double sy2, double sxy)
    {
        if (n < 5)
            return M;
        const double den = (n * sy2 - sy * sy) * (n * sx2 - sx * sx);
        if (sx2 <= 0 || sy2 <= 0 || !(den > 0))
            return 0;
        const double r = (n * sxy - sx * sy) / std::sqrt(den);
        return r * (1 + (1 - r * r) / (2.0 * (n - 4)));
    }

    static double value(const MonthRecord &r, int v) { return v == 0 ? r.rain : r.mean[v]; }

    // Correlates each month with the one before it. The pair is filed under the later month, so
    // January's value comes from pairs with the preceding December.
    void lagCorrelations()
    {
        const size_t rows[4] = {LfRaPhi, LfTxPHI, LfTnPHI, LfXPhi};
        for (int v = 0; v < 4; ++v) {
            int n[12] = {};
            double sx[12] = {}, sx2[12] = {}, sy[12] = {}, sy2[12] = {}, sxy[12] = {};
            for (size_t i = 1; i < m_records.size(); ++i) {
                const MonthRecord &later = m_records[i], &earlier = m_records[i - 1];
                const double x = value(later, v), y = value(earlier, v);
                if (!(x > M && y > M) || later.monthIndex != earlier.monthIndex + 1)
                    continue;
                const size_t m = static_cast<size_t>(later.month);
                ++n[m];
                sx[m] += x, sx2[m] += x * x, sy[m] += y, sy2[m] += y * y, sxy[m] += x * y;
            }
            for (size_t m = 0; m < 12; ++m)
                e.low[rows[v]][m] = corrected(n[m], sx[m], sx2[m], sy[m], sy2[m], sxy[m]);
        }
    }

    // Correlates two variables of the same month across the years; a and b are value() indexes, 0
    // for rain, 1 and 2 for the temperatures, 3 for radiation. Years lacking either value are left
    // out.
    void crossCorrelations()
    {
        const struct {
            int a, b;
            size_t row;
        } pairs[6] = {{1, 2, LfRTxTn}, {1, 3, LfRTx_X}, {0, 1, LfRTxRa},
                      {2, 3, LfRTn_X}, {0, 2, LfRTnRa}, {0, 3, LfR_XRa}};
        for (const auto &p : pairs) {
            for (size_t m = 0; m < 12; ++m) {
                int n = 0;
                double sa = 0, sa2 = 0, sb = 0, sb2 = 0, sab = 0;
                for (const MonthRecord &r : m_records) {
                    if (static_cast<size_t>(r.month) != m)
                        continue;
                    const double a = value(r, p.a), b = value(r, p.b);
                    if (!(a > M && b > M))
                        continue;
                    ++n;
                    sa += a, sa2 += a * a, sb += b, sb2 += b * b, sab += a * b;
                }
                e.low[p.row][m] = corrected(n, sa, sa2, sb, sb2, sab);
            }
        }
    }

    // Runs last because it overwrites the coefficient rows and may fill missing monthly radiation.
    // The annual means are taken before that fill, so SRAY stays -99 when a month had no recorded
    // radiation.
    void summarize(double anga, double angb)
    {
        auto &a = e.averages;
        auto meanOf = [&](size_t row) {
            double s = 0;
            for (double v : a[row]) {
                if (v == M)
                    return M;
                s += v;
            }
            return s / 12;
        };
        e.SRAY = meanOf(AvSRad);
        e.TMXY = meanOf(AvTMax);
        e.TMNY = meanOf(AvTMin);
        double rain = 0;
        for (double v : a[AvRain]) {
            if (v < 0) {
                rain = M;
                break;
            }
            rain += v;
        }
        e.RAIY = rain;
        // Without both temperatures TAV and AMP keep the defaults of Estimates, which is why
        // estimateParameters() tests TAV before it replaces the station's pair. AMP is half the
        // spread of the monthly means: 2 and 22 give 10.
        if (e.TMXY > M && e.TMNY > M) {
            e.TAV = (e.TMXY + e.TMNY) / 2;
            double lo = 1e300, hi = -1e300;
            for (size_t m = 0; m < 12; ++m) {
                const double t = (a[AvTMax][m] + a[AvTMin][m]) / 2;
                lo = std::min(lo, t);
                hi = std::max(hi, t);
            }
            e.AMP = (hi - lo) / 2;
        }
        for (size_t m = 0; m < 12; ++m) {
            const double sunh = a[AvSunH][m];
            if (sunh > 0) {
                // The regression was made on sunshine as percent of 24 hours.
                const double s = 100 * sunh / 24;
                // Twelve hours of sunshine are 50 percent, giving 0.0024 * 50 + 0.1 = 0.22 here
                // and 8 / 50 + 0.38 = 0.54 below. The radiation fill further down uses both, so it
                // must follow them.
                a[AvAmth][m] = 0.0024 * s + 0.1;
                a[AvBmth][m] = 8 / s + 0.38;
            } else {
                a[AvAmth][m] = anga;
                a[AvBmth][m] = angb;
            }
            if (a[AvSRad][m] < 0 && sunh > 0)
                a[AvSRad][m] = radiationFromSunshine(MidMonthDay[m], m_latitude, sunh, a[AvAmth][m],
                                                     a[AvBmth][m]);
        }
    }

    MetConstants m_met;
    std::array<double, 366> m_et;
    double m_latitude;
    std::vector<Day> m_days;
    std::vector<MonthRecord> m_records;
    // First index 0 rain, 1 maximum and 2 minimum temperature, 3 radiation, 4 sunshine; second
    // index the month from 0. The variable index of the tables below has the same order without
    // sunshine.
    Accumulator m_sums[5][12];
    int m_wetDays[12] = {};
    std::array<std::map<double, int>, 12> m_amounts;
    std::array<std::array<int, 12>, 4> m_monthsWithData{};
    double m_longMean[4][12] = {};
    // Indexed by wet state (0 dry, 1 wet), variable and month; the slot for rain stays unused.
    double m_stateMean[2][4][12] = {};
    double m_stateSD[2][4][12] = {};
    int m_stateN[2][4][12] = {};
    int m_rawStateN[2][12] = {};
    Estimates e;
};

} // namespace

// Fits a mix of two exponential distributions to (count, amount) pairs by
// expectation-maximization, started from the first three moments where these give usable values.
// Five distinct amounts or fewer, or a fit that degenerates, give a single exponential with the
// average amount as its mean: alpha 0 and beta2 = m1.
RainFit FitRainAmounts(const std::vector<std::pair<int, double>> &amounts)
{
    RainFit fit;
    double n = 0, m1 = 0, m2 = 0, m3 = 0;
    for (const auto &[c, x] : amounts) {
        n += c;
        m1 += c * x;
        m2 += c * x * x;
        m3 += c * x * x * x;
    }
    if (n > 0) {
        m1 /= n;
        m2 /= n;
        m3 /= n;
    }
    if (amounts.size() > 5) {
        double alpha = 0.4, b1 = 0.3472 * m1, b2 = 1.6667 * m1;
        // The two scales that reproduce the moments are the roots of A*t*t + B*t + C. They replace
        // the default start when real, with t1 positive, t2 above the mean and a weight between
        // 0.01 and 0.99; ta is the weight at which ta * t1 + (1 - ta) * t2 equals m1.
        const double A = 6 * (2 * m1 * m1 - m2), B = 2 * (m3 - 3 * m1 * m2),
                     C = 3 * m2 * m2 - 2 * m1 * m3, D = B * B - 4 * A * C;
        if (D > 0 && A != 0) {
            const double t1 = (std::sqrt(D) - B) / (2 * A), t2 = -(B + std::sqrt(D)) / (2 * A);
            const double ta = (m1 - t2) / (t1 - t2);
            if (t1 > 0.01 * m1 && t2 > 1.05 * m1 && ta > 0.01 && ta < 0.99) {
                b1 = t1;
                b2 = t2;
                alpha = ta;
            }
        }
        double L = -1.6e308;
        for (int it = 0; it < 10000; ++it) {
            const double previous = L;
            double W = 0, S = 0;
            L = 0;
            for (const auto &[c, x] : amounts) {
                // f1 and f2 are the densities of the two components, and alpha * f1 / f is the
                // share of an amount credited to the first. W sums these shares, S the amounts
                // weighted by them. For a very large x both densities can underflow to 0, hence
                // the test before the logarithm and the divisions.
                const double f1 = std::exp(-x / b1) / b1, f2 = std::exp(-x / b2) / b2;
                const double f = alpha * f1 + (1 - alpha) * f2;
                if (f > 0) {
                    L += c * std::log(f);
                    W += c * alpha * f1 / f;
                    S += c * alpha * f1 * x / f;
                }
            }
            fit.iterations = it + 1;
            if (W <= 0)
                break;
            // New parameters from the shares. b2 follows from keeping the mean of the mix at m1:
            // with m1 6, alpha 0.4 and b1 2 it is (6 - 0.8) / 0.6 = 8.67.
            alpha = W / n;
            b1 = S / W;
            b2 = alpha < 1 ? (m1 - alpha * b1) / (1 - alpha) : b2;
            if (std::fabs(L - previous) <= 1e-10 * std::fabs(L) || alpha < 1e-12)
                break;
        }
        if (alpha > 1e-5 && std::isfinite(b1) && std::isfinite(b2)) {
            fit.alpha = alpha;
            fit.beta1 = b1;
            fit.beta2 = b2;
            return fit;
        }
    }
    fit.alpha = 0;
    fit.beta1 = 0;
    fit.beta2 = m1;
    return fit;
}

// days must be in date order with one record per calendar day, since the passes work on
// neighbours; calendarDays() prepares this.
Estimates estimateFromDays(const std::vector<weather::DayRecord> &days, double latitude,
                           const MetConstants &met, double anga, double angb)
{
    Estimation estimation(days, latitude, met);
    return estimation.run(anga, angb);
}

namespace
{

// One fill pass: every day whose SRAD is missing and whose inputs are present gets the value of
// estimate, flagged "e"; the status line and the log name each day filled.
template <class HasInputs, class Estimate>
int radiationPass(std::vector<weather::DayRecord> &days, const ProgramState &state,
                  const QString &scanning, const QString &logText, platform::Feedback *feedback,
                  AppLog *log, HasInputs hasInputs, Estimate estimate)
{
    if (feedback)
        feedback->message(scanning);
    int filled = 0;
    const size_t n = days.size();
    for (size_t i = 0; i < n; ++i) {
        weather::DayRecord &d = days[i];
        if (feedback)
            feedback->progress(static_cast<int>(
                std::ceil(100.0 * static_cast<double>(i + 1) / static_cast<double>(n))));
        // Only a value equal to the missing code is filled, so the temperature pass leaves what
        // the sunshine pass estimated alone. hasInputs keeps missing codes out of the estimate.
        if (d.values[weather::SRAD] != state.Met.MissingCode || !hasInputs(d))
            continue;
        std::uint16_t year = 0, doy = 0;
        weather::DateToYearDay(d.date, year, doy);
        d.values[weather::SRAD] = estimate(d, doy);
        d.flags[weather::SRAD] = 'e';
        ++filled;
        const QString date = shortDateText(d.date);
        if (feedback)
            feedback->message(QStringLiteral("Calculating SRAD for ") + date);
        if (log)
            log->write(logText + date + QLatin1Char('.'));
    }
    if (feedback)
        feedback->progress(0);
    return filled;
}

} // namespace

// Each pass runs only if its option is set; with both off the result is 0 and the rows stay as
// they are. The change is made in memory, and the count tells the caller whether the table needs
// an update.
int fillRadiation(std::vector<weather::DayRecord> &days, double latitude, const ProgramState &state,
                  platform::Feedback *feedback, AppLog *log)
{
    const double missing = state.Met.MissingCode;
    int filled = 0;
    // Sunshine first: the temperature pass fills only what it leaves missing.
    if (state.OptionFlags[EstimateRad])
        filled += radiationPass(
            days, state, QStringLiteral("Scanning file for conversion of SUNH to SRAD ..."),
            QStringLiteral("Estimating SRAD from SunH on date "), feedback, log,
            [&](const weather::DayRecord &d) { return d.values[weather::SUNH] > missing; },
            [&](const weather::DayRecord &d, std::uint16_t doy) {
                return radiationFromSunshine(doy, latitude, d.values[weather::SUNH], 0.25, 0.5);
            });
    if (state.OptionFlags[GenerateSRAD])
        filled += radiationPass(
            days, state, QStringLiteral("Scanning file estimating SRAD from temperature ..."),
            QStringLiteral("Estimating SRAD from temperature on date "), feedback, log,
            [&](const weather::DayRecord &d) {
                return d.values[weather::TMAX] > missing && d.values[weather::TMIN] > missing;
            },
            [&](const weather::DayRecord &d, std::uint16_t doy) {
                return radiationFromTemperature(doy, latitude, d.values[weather::TMAX],
                                                d.values[weather::TMIN], state.Met.AdjCoeff);
            });
    return filled;
}

namespace
{

// Every calendar day from the first to the last, missing days with -99.
std::vector<weather::DayRecord> calendarDays(const std::vector<weather::DayRecord> &table)
{
    // table must be in ascending date order without duplicates: i moves on only when the dates
    // match, so a repeated date would stall it and leave the later days missing. Rows for days 100
    // and 103 give four records, with 101 and 102 missing.
    std::vector<weather::DayRecord> out;
    if (table.empty())
        return out;
    out.reserve(static_cast<size_t>(table.back().date - table.front().date + 1));
    size_t i = 0;
    for (int d = table.front().date; d <= table.back().date; ++d) {
        if (i < table.size() && table[i].date == d) {
            out.push_back(table[i++]);
        } else {
            weather::DayRecord missing;
            missing.date = d;
            out.push_back(missing);
        }
    }
    return out;
}

// The climate file's backup: .BK0, .BK1, ... the first name not taken.
Status backupClimateFile(const QString &path)
{
    // X.CLI is copied to X.BK0, and to X.BK1 the next time. Earlier backups are kept; once the
    // names up to .BK999 are taken the call fails, and the caller returns before writing either
    // file.
    const QFileInfo info(path);
    for (int k = 0; k < 1000; ++k) {
        const QString backup = info.path() + QLatin1Char('/') + info.completeBaseName() +
                               QStringLiteral(".BK") + QString::number(k);
        if (!QFileInfo::exists(backup))
            return QFile::copy(path, backup)
                       ? Status::success()
                       : Status::failure(QStringLiteral("Cannot back up the climate file."), path);
    }
    return Status::failure(QStringLiteral("Too many backups of the climate file."), path);
}

} // namespace

// source 0 estimates from the observed table, 1 just fills and stores radiation in the corrected
// table, and higher values fill and then estimate from the corrected table. log and out may be
// null; out is set at the very end, after the file steps have succeeded.
Status estimateParameters(const QSqlDatabase &db, Station &station, ProgramState &state, Host &host,
                          int source, AppLog *log, platform::Feedback *feedback, Estimates *out)
{
    const TableKind kind = source == 0 ? TableKind::Observed : TableKind::Corrected;
    const QString table = tableName(station.Code, kind);
    if (!platform::db::tableExists(db, table))
        return Status::failure(
            QStringLiteral("The weather table does not exist! \rImport data before table can be "
                           "edited."));
    std::vector<weather::DayRecord> rows;
    Status st = readDays(db, table, rows);
    if (!st)
        return st;
    if (rows.empty())
        return Status::failure(QStringLiteral("The weather table ") + table +
                               QStringLiteral(" holds no days to estimate from."));
    if (feedback) {
        feedback->message(QStringLiteral("Reading weather data .."));
        feedback->progress(10);
    }
    if (source >= 1) {
        // The fill passes run first, so an estimate from the corrected table uses what they fill.
        if (fillRadiation(rows, station.Latitude, state, feedback, log) > 0) {
            if (platform::cancelled(feedback))
                return Status::failure(QStringLiteral("Cancelled."));
            st = upsertDays(db, table, rows, feedback);
            if (!st)
                return st;
        }
        if (source == 1)
            return Status::success();
    }
    const Estimates e = estimateFromDays(calendarDays(rows), station.Latitude, state.Met,
                                         station.ANGA, station.ANGB);
    // A cancel here leaves the station and its files untouched, but radiation already stored in
    // the corrected table remains.
    if (platform::cancelled(feedback))
        return Status::failure(QStringLiteral("Cancelled."));
    if (feedback) {
        feedback->message(QStringLiteral("Writing CLI parameters"));
        feedback->progress(60);
    }
    station.SRAY = e.SRAY;
    station.TMXY = e.TMXY;
    station.TMNY = e.TMNY;
    station.RAIY = e.RAIY;
    if (e.TAV > M) {
        station.TAV = e.TAV;
        station.AMP = e.AMP;
    }
    station.Observed.OpenTable(db);
    if (kind == TableKind::Corrected) {
        WeatherDataSet corrected(TableKind::Corrected, station.Code);
        corrected.OpenTable(db);
        station.Observed.setRange(corrected.FirstDate, corrected.LastDate);
    }
    // The range check and the climate file's question come before any file is written, so a
    // refused overwrite or a cancel leaves both files as they were.
    FlaggedCounts counts;
    // The check runs on the observed table whichever table supplied the estimates; a station
    // without one keeps the initial counts. commit() is reached only after RangeCheck() has
    // succeeded.
    if (platform::db::tableExists(db, tableName(station.Code, TableKind::Observed))) {
        platform::db::Transaction tx(db);
        st = RangeCheck(db, station.Code, state.ImportLimitTable, state.Met.MissingCode, feedback,
                        counts);
        if (st)
            st = tx.commit();
        if (!st)
            return st;
    }
    const QString cliPath = station.cliPath(state);
    // Governs the climate file alone: after a No the parameter file below is still written. The
    // question comes up when the backup option is set and a file exists.
    bool writeCli = true;
    if (state.OptionFlags[BackupCliFiles] && QFileInfo::exists(cliPath)) {
        writeCli = host.askYesNo(QStringLiteral("Overwrite the exisiting CLI file (") +
                                 QFileInfo(cliPath).fileName() +
                                 QStringLiteral(")?\nFile will be backed up."));
        if (writeCli) {
            st = backupClimateFile(cliPath);
            if (!st)
                return st;
        }
    }
    std::vector<std::string> prm = station.prmHeaderLines(prmTitle(station.Code));
    for (const auto *section :
         {&averagesSection(), &highFrequencySection(), &lowFrequencySection()}) {
        const auto &rows = section == &averagesSection()        ? e.averages
                           : section == &highFrequencySection() ? e.high
                                                                : e.low;
        const std::vector<std::string> lines =
            prmSectionLines(*section, rows, state.Met.MissingCode);
        prm.insert(prm.end(), lines.begin(), lines.end());
    }
    // Sections of other programs stay, after ours; without them nothing follows the last
    // low-frequency row.
    const QByteArray keptPrm = weather::unownedSections(
        station.prmPath(state), {"*GENERAL", "*AVERAGES", "*HIGH-FREQUENCY", "*LOW-FREQUENCY"});
    if (keptPrm.isEmpty())
        prm.pop_back();
    st = weather::writeKeepingSections(station.prmPath(state), prm, keptPrm);
    if (!st)
        return st;
    if (writeCli) {
        ClimateBody body;
        body.averages = e.averages;
        // The row of e.high for each column. Columns 1, 3, 8, 11 and 13 carry a plain 0 or 1
        // because their data come from outside e.high; the assignments after the loop overwrite
        // what it copied there, so they must stay after it.
        const size_t from[WgenColumnCount] = {HfXMND,  0,       HfXMNW,  1, HfTxMND,
                                              HfTxSDD, HfTxMNW, HfTxSDW, 0, HfTnSDD,
                                              HfAlpha, 0,       HfPDDW,  0};
        for (size_t k = 0; k < WgenColumnCount; ++k)
            body.wgen[k] = e.high[from[k]];
        body.wgen[1] = e.sradSD[0];
        body.wgen[3] = e.sradSD[1];
        body.wgen[8] = e.averages[AvTMin];
        body.wgen[11] = e.averages[AvRain];
        body.wgen[13] = e.averages[AvRNum];
        body.flagged = counts;
        std::vector<std::string> cli = station.cliHeaderLines(cliTitle(station));
        const std::vector<std::string> rest =
            climateBodyLines(body, state.ImportLimitTable, state.Met.MissingCode);
        cli.insert(cli.end(), rest.begin(), rest.end());
        // Collected before the file is replaced: sections other than the four named here are
        // carried over, set off from ours by an empty line.
        const QByteArray keptCli = weather::unownedSections(
            cliPath, {"*MONTHLY", "*WGEN", "*RANGE CHECK", "*FLAGGED DATA"});
        if (!keptCli.isEmpty())
            cli.emplace_back();
        st = weather::writeKeepingSections(cliPath, cli, keptCli);
        if (!st)
            return st;
    }
    if (log)
        log->write(QStringLiteral("Estimated parameters for ") + station.Code);
    if (feedback)
        feedback->progress(100);
    if (out)
        *out = e;
    return Status::success();
}

} // namespace skyrel
