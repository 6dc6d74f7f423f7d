/*
 * Estimates a station's climate parameters from its daily records. refusal first makes sure that
 * each calendar month has at least one value of each variable, and monthSeries cuts the records
 * into single months. Rain fills the precipitation table; temperature and radiation are summarised
 * by month, by dry and wet days and as daily curves. amplitudes runs last, because it standardizes
 * the series with the curves that temperatureAndRadiation has left in p. Where the data are too
 * thin, a coarser or fixed value is used and reported if a console is set.
 */
#include "fourier_generator/core/estimate.h"

#include "fourier_generator/core/math.h"
#include "fourier_generator/core/mixexp.h"

#include <cmath>

namespace wxgen::estimate
{

using weatherfile::daysInMonth;
using weatherfile::firstDay;
using weatherfile::Missing;

namespace
{
// Index v means TMAX, TMIN, SRAD in this order throughout: value, daysOf, the columns of
// additional and the tables of harmonics rely on it.
const char *const Names[3] = {"TMAX", "TMIN", "SRAD"};

double value(const Record &r, int v)
{
    return v == 0 ? r.tmax : v == 1 ? r.tmin : r.srad;
}
const std::array<double, 31> &daysOf(const MonthSeries &s, int v)
{
    return v == 0 ? s.tmax : v == 1 ? s.tmin : s.srad;
}
// Only the first n slots count; in a shorter month the rest stay Missing without harm.
bool complete(const std::array<double, 31> &a, int n)
{
    for (int d = 0; d < n; ++d)
        if (a[std::size_t(d)] == Missing)
            return false;
    return true;
}
std::string monthText(int m)
{
    return "Month " + std::to_string(m) + ": ";
}
} // namespace

// A new series starts wherever the month number differs from that of the record before, so the
// records must be in date order. A day without a record keeps Missing, which makes complete reject
// the month for the variable. dayOfMonth counts from 1; a record with a day above 31 is passed
// over.
std::vector<MonthSeries> monthSeries(const std::vector<Record> &records)
{
    std::vector<MonthSeries> out;
    int previous = 0;
    for (const Record &r : records) {
        if (out.empty() || r.month != previous) {
            MonthSeries s;
            s.month = r.month;
            s.rain.fill(Missing);
            s.tmax.fill(Missing);
            s.tmin.fill(Missing);
            s.srad.fill(Missing);
            out.push_back(s);
        }
        previous = r.month;
        if (r.dayOfMonth <= 31) {
            const std::size_t d = std::size_t(r.dayOfMonth - 1);
            MonthSeries &s = out.back();
            s.rain[d] = r.rain;
            s.tmax[d] = r.tmax;
            s.tmin[d] = r.tmin;
            s.srad[d] = r.srad;
        }
    }
    return out;
}

// Returns the first fault in month order, or an empty text when the records will do. Later steps
// lean on this: a month that passes has a day with known rain and a value of each variable, so P0
// and the monthly means have something to divide by. The month indexes the arrays and must be 1 to
// 12.
std::string refusal(const std::vector<Record> &records)
{
    if (records.empty())
        return "The file holds no daily records.";
    std::array<int, 13> count{};
    std::array<std::array<int, 4>, 13> values{};
    for (const Record &r : records) {
        ++count[std::size_t(r.month)];
        for (int v = 0; v < 3; ++v)
            if (value(r, v) != Missing)
                ++values[std::size_t(r.month)][std::size_t(v)];
        // A dry day counts as a rain value, so 0 is included; slot 3 follows the three variables.
        if (r.rain >= 0)
            ++values[std::size_t(r.month)][3];
    }
    for (int m = 1; m <= 12; ++m) {
        if (count[std::size_t(m)] == 0)
            return "There are no records for month " + std::to_string(m) + ".";
        for (int v = 0; v < 4; ++v)
            if (values[std::size_t(m)][std::size_t(v)] == 0)
                return std::string("There is no ") + (v < 3 ? Names[v] : "RAIN") +
                       " value in month " + std::to_string(m) + ".";
    }
    return {};
}

void rainOccurrence(const std::vector<Record> &records, climatefile::Parameters &p,
                    const Console &console)
{
    // In the names the last digit is the day itself and those before it are the preceding days, 1
    // for wet and 0 for dry: n011 counts wet days after a wet day that followed a dry one.
    struct Counts {
        double wet = 0, dry = 0, n00 = 0, n01 = 0, n10 = 0, n11 = 0;
        double n001 = 0, n011 = 0, n101 = 0, n111 = 0;
    };
    std::array<Counts, 13> c{};
    // A pair or triple belongs to the month of its last day: a wet 1 February after a dry 31
    // January adds to n01 of February. Neighbours in the list are taken as consecutive days.
    for (std::size_t j = 0; j < records.size(); ++j) {
        Counts &k = c[std::size_t(records[j].month)];
        const double r = records[j].rain;
        // A missing (or negative) amount belongs to no class: neither the day itself nor any
        // pair or triple that holds it.
        if (r > 0)
            ++k.wet;
        else if (r == 0)
            ++k.dry;
        if (j >= 1) {
            const double q = records[j - 1].rain;
            if (q == 0 && r == 0)
                ++k.n00;
            else if (q > 0 && r == 0)
                ++k.n10;
            else if (q == 0 && r > 0)
                ++k.n01;
            else if (q > 0 && r > 0)
                ++k.n11;
        }
        // Only triples that end in a wet day are counted; the pair counts n00 to n11 serve as
        // their denominators.
        if (j >= 2 && r > 0) {
            const double q = records[j - 1].rain, pp = records[j - 2].rain;
            if (pp == 0 && q == 0)
                ++k.n001;
            else if (pp == 0 && q > 0)
                ++k.n011;
            else if (pp > 0 && q == 0)
                ++k.n101;
            else if (pp > 0 && q > 0)
                ++k.n111;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        const Counts &k = c[std::size_t(m)];
        auto &row = p.precipitation[std::size_t(m - 1)];
        // An empty class takes the probability of the coarser chain, and says so.
        auto ratio = [&](double num, double den, double coarser, const char *name,
                         const char *from) {
            if (den > 0)
                return num / den;
            if (console)
                console(monthText(m) + name + " has no days to count from; it takes " + from + ".");
            return coarser;
        };
        // With 10 wet and 20 dry days, 6 of the wet ones after a dry day, P0 is 10 / 30 = 0.333
        // and P01 is 6 / 20 = 0.3. The order of the assignments matters: P0 stands in for P01 and
        // P11, and these two for the four that look back two days.
        const double total = k.wet + k.dry;
        row[0] = total > 0 ? k.wet / total : 0;
        row[1] = ratio(k.n01, k.dry, row[0], "P01", "P0");
        row[2] = ratio(k.n11, k.wet, row[0], "P11", "P0");
        row[3] = ratio(k.n001, k.n00, row[1], "P001", "P01");
        row[4] = ratio(k.n011, k.n01, row[2], "P011", "P11");
        row[5] = ratio(k.n101, k.n10, row[1], "P101", "P01");
        row[6] = ratio(k.n111, k.n11, row[2], "P111", "P11");
    }
}

// Fills columns 7 to 9, next to the seven that rainOccurrence writes. The fit's numbers are stored
// whatever its outcome; the outcome only chooses the message.
void rainAmounts(const std::vector<Record> &records, climatefile::Parameters &p,
                 const Console &console)
{
    std::vector<double> amounts;
    for (int m = 1; m <= 12; ++m) {
        amounts.clear();
        for (const Record &r : records)
            if (r.month == m && r.rain > 0)
                amounts.push_back(r.rain);
        const mixexp::Fit fit = mixexp::FitMixedExponential(amounts);
        auto &row = p.precipitation[std::size_t(m - 1)];
        row[7] = fit.alpha;
        row[8] = fit.beta1;
        row[9] = fit.beta2;
        if (!console)
            continue;
        switch (fit.outcome) {
        case mixexp::Fit::Fitted:
            break;
        case mixexp::Fit::NoAmounts:
            console(monthText(m) + "no wet day; MEALP is 1, MEB1 and MEB2 are 0.");
            break;
        case mixexp::Fit::OneValue:
            console(monthText(m) + "one rain amount; MEALP is 1, MEB1 and MEB2 its mean.");
            break;
        case mixexp::Fit::Singular:
            console(monthText(m) +
                    "the amount fit met a singular matrix; it keeps its best point.");
            break;
        case mixexp::Fit::NotConverging:
            console(monthText(m) +
                    "the amount fit left the defined region; it keeps its best point.");
            break;
        }
    }
}

// Draws a daily curve through twelve monthly values with two splines over the same values. The
// calendar one has knots from day 16 to day 350 and serves days 91 to 273. The other starts in
// July, so the turn of the year lies between its December knot at 169 and its January knot at 200,
// and no day has to be extrapolated.
std::array<double, 365> dailyCurve(const std::array<double, 12> &v)
{
    static const double shiftedX[12] = {16,  47,    77.5, 108,   138.5, 169,
                                        200, 229.5, 259,  289.5, 320,   350.5};
    static const double calendarX[12] = {16,  45.5, 75,    105.5, 136,   166.5,
                                         197, 228,  258.5, 289,   319.5, 350};
    double shiftedY[12], calendarY[12], y2a[12], y2b[12];
    for (int i = 0; i < 12; ++i) {
        // i = 0 takes v[6], July, and i = 6 wraps round to v[0], January.
        shiftedY[i] = v[std::size_t((i + 6) % 12)];
        calendarY[i] = v[std::size_t(i)];
    }
    math::spline(shiftedX, shiftedY, 12, 0, 0, y2a);
    math::spline(calendarX, calendarY, 12, 0, 0, y2b);
    std::array<double, 365> out{};
    for (int d = 1; d <= 365; ++d) {
        double y;
        // On the shifted axis day 365 lies at 184 and day 1 at 186, day 90 at 275 and day 274 at
        // 93, all within its knots from 16 to 350.5.
        if (d <= 90)
            y = math::splint(shiftedX, shiftedY, y2a, 12, d + 185);
        else if (d <= 273)
            y = math::splint(calendarX, calendarY, y2b, 12, d);
        else
            y = math::splint(shiftedX, shiftedY, y2a, 12, d - 181);
        out[std::size_t(d - 1)] = y;
    }
    return out;
}

// Fills additional, means and sds. The whole-month values come first because a thin dry or wet
// class falls back on them, and all twelve months of a class must be ready before its curve is
// drawn.
void temperatureAndRadiation(const std::vector<Record> &records,
                             const std::vector<MonthSeries> &series, climatefile::Parameters &p,
                             const Console &console)
{
    // All-day mean and standard deviation of each month and variable.
    std::array<std::array<double, 3>, 12> allMean{}, allSd{};
    std::vector<double> list;
    for (int m = 1; m <= 12; ++m)
        for (int v = 0; v < 3; ++v) {
            list.clear();
            for (const Record &r : records)
                if (r.month == m && value(r, v) != Missing)
                    list.push_back(value(r, v));
            double mean = 0, variance = 0;
            if (!list.empty())
                math::avevar(list.data(), int(list.size()), mean, variance);
            // A single value has no spread, so its deviation is set to 0.
            const double sd = list.size() >= 2 ? std::sqrt(variance) : 0;
            allMean[std::size_t(m - 1)][std::size_t(v)] = mean;
            allSd[std::size_t(m - 1)][std::size_t(v)] = sd;
            auto &row = p.additional[std::size_t(m - 1)];
            // Columns 0 to 5 alternate mean and deviation: TMIN, v = 1, goes to columns 2 and 3.
            row[std::size_t(2 * v)] = mean;
            row[std::size_t(2 * v + 1)] = sd;
        }

    // Dry-day and wet-day means and standard deviations: class c = 0 dry, 1 wet.
    std::array<std::array<std::array<double, 2>, 3>, 12> sum{}, count{}, squares{};
    for (const Record &r : records) {
        // Written as a negation so that a rain value that is not a number is skipped along with
        // the negative ones.
        if (!(r.rain >= 0))
            continue;
        const std::size_t c = r.rain > 0 ? 1 : 0;
        for (int v = 0; v < 3; ++v)
            if (value(r, v) != Missing) {
                sum[std::size_t(r.month - 1)][std::size_t(v)][c] += value(r, v);
                ++count[std::size_t(r.month - 1)][std::size_t(v)][c];
            }
    }
    // The second pass needs the finished sums, as each deviation is taken from the mean of the
    // day's own class. Its conditions are those of the first pass, so the count it divides by is
    // at least 1.
    for (const Record &r : records) {
        if (!(r.rain >= 0))
            continue;
        const std::size_t c = r.rain > 0 ? 1 : 0;
        const std::size_t m = std::size_t(r.month - 1);
        for (int v = 0; v < 3; ++v)
            if (value(r, v) != Missing) {
                const double d =
                    value(r, v) - sum[m][std::size_t(v)][c] / count[m][std::size_t(v)][c];
                squares[m][std::size_t(v)][c] += d * d;
            }
    }
    // Quantity q = 2 v + c: TMAXD, TMAXW, TMIND, TMINW, SRADD, SRADW.
    std::array<std::array<double, 12>, 6> monthlyMean{}, monthlySd{};
    for (int m = 0; m < 12; ++m)
        for (int v = 0; v < 3; ++v)
            for (int c = 0; c < 2; ++c) {
                const double n = count[std::size_t(m)][std::size_t(v)][std::size_t(c)];
                double mean, sd;
                // The divisor n - 1 needs two days. A class with fewer takes both its mean and its
                // deviation from the whole month, even when it has one day of its own.
                if (n >= 2) {
                    mean = sum[std::size_t(m)][std::size_t(v)][std::size_t(c)] / n;
                    sd = std::sqrt(squares[std::size_t(m)][std::size_t(v)][std::size_t(c)] /
                                   (n - 1));
                } else {
                    mean = allMean[std::size_t(m)][std::size_t(v)];
                    sd = allSd[std::size_t(m)][std::size_t(v)];
                    if (console)
                        console(monthText(m + 1) + "fewer than 2 " + (c ? "wet" : "dry") +
                                " days with " + Names[v] + "; the month's values are used.");
                }
                monthlyMean[std::size_t(2 * v + c)][std::size_t(m)] = mean;
                monthlySd[std::size_t(2 * v + c)][std::size_t(m)] = sd;
            }
    for (int q = 0; q < 6; ++q) {
        // A spline can dip below its lowest knot, for a deviation even below 0; the floor of 0.01
        // catches that as well.
        const std::array<double, 365> means = dailyCurve(monthlyMean[std::size_t(q)]);
        const std::array<double, 365> sds = dailyCurve(monthlySd[std::size_t(q)]);
        for (int d = 0; d < 365; ++d) {
            p.means[std::size_t(d)][std::size_t(q)] = means[std::size_t(d)];
            // A standard deviation of 0 would make the standardized anomalies infinite.
            p.sds[std::size_t(d)][std::size_t(q)] = std::max(sds[std::size_t(d)], 0.01);
        }
    }

    // Skewness and correlations of the complete month series.
    std::array<std::array<double, 3>, 12> skewSum{}, corrSum{};
    std::array<std::array<int, 3>, 12> skewCount{}, corrCount{};
    const math::Console say = console ? math::Console(console) : math::Console();
    // Skewness and correlation are worked out for each complete month by itself and averaged
    // afterwards, so each such month weighs the same. One missing day leaves the month out for
    // that variable and its pairs.
    for (const MonthSeries &s : series) {
        const int n = daysInMonth(s.month);
        const std::size_t m = std::size_t(s.month - 1);
        bool full[3];
        for (int v = 0; v < 3; ++v) {
            full[v] = complete(daysOf(s, v), n);
            if (full[v]) {
                skewSum[m][std::size_t(v)] += math::moment(daysOf(s, v).data(), n, say);
                ++skewCount[m][std::size_t(v)];
            }
        }
        // TMAX with TMIN, TMAX with SRAD, TMIN with SRAD: the order of M012, MO13 and MO23 in
        // columns 9 to 11.
        const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (int k = 0; k < 3; ++k)
            if (full[pairs[k][0]] && full[pairs[k][1]]) {
                corrSum[m][std::size_t(k)] +=
                    math::corrcoef(daysOf(s, pairs[k][0]).data(), daysOf(s, pairs[k][1]).data(), n);
                ++corrCount[m][std::size_t(k)];
            }
    }
    static const char *const PairNames[3] = {"M012", "MO13", "MO23"};
    for (int m = 0; m < 12; ++m) {
        auto &row = p.additional[std::size_t(m)];
        for (int v = 0; v < 3; ++v) {
            if (skewCount[std::size_t(m)][std::size_t(v)] > 0) {
                row[std::size_t(6 + v)] = skewSum[std::size_t(m)][std::size_t(v)] /
                                          skewCount[std::size_t(m)][std::size_t(v)];
            } else {
                row[std::size_t(6 + v)] = 0;
                if (console)
                    console(monthText(m + 1) + "no complete series of " + Names[v] +
                            "; its skewness is 0.");
            }
        }
        const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (int k = 0; k < 3; ++k) {
            if (corrCount[std::size_t(m)][std::size_t(k)] > 0) {
                row[std::size_t(9 + k)] = corrSum[std::size_t(m)][std::size_t(k)] /
                                          corrCount[std::size_t(m)][std::size_t(k)];
                continue;
            }
            // No complete month: the correlation of all the month's days that have both.
            std::vector<double> x, y;
            for (const Record &r : records)
                if (r.month == m + 1 && value(r, pairs[k][0]) != Missing &&
                    value(r, pairs[k][1]) != Missing) {
                    x.push_back(value(r, pairs[k][0]));
                    y.push_back(value(r, pairs[k][1]));
                }
            // Fewer than two common days give 0, and so does a result that is not finite, as can
            // happen when a variable never changes.
            double rr = x.size() >= 2 ? math::corrcoef(x.data(), y.data(), int(x.size())) : 0;
            if (!std::isfinite(rr))
                rr = 0;
            row[std::size_t(9 + k)] = rr;
            if (console)
                console(monthText(m + 1) + "no complete series for " + PairNames[k] +
                        "; the correlation is pooled over the month's days.");
        }
    }
}

// Turns each complete month into standardized anomalies, transforms them and adds up the power at
// each frequency. The stored amplitude is the root of the mean power: powers of 1 and 9 from two
// years give the root of 5, about 2.24, not 2.
void amplitudes(const std::vector<MonthSeries> &series, climatefile::Parameters &p,
                const Console &console)
{
    static const char *const Tables[3] = {"SPECTMAX", "SPECTMIN", "SPECTRAD"};
    double z[31];
    std::complex<double> x[31];
    for (int v = 0; v < 3; ++v) {
        std::array<std::array<double, 31>, 12> s{};
        std::array<int, 12> k{};
        for (const MonthSeries &ms : series) {
            const int n = daysInMonth(ms.month);
            const std::array<double, 31> &a = daysOf(ms, v);
            if (!complete(a, n))
                continue;
            for (int d = 0; d < n; ++d) {
                // y is the day of the year counted from 0, as the curves are indexed. q picks the
                // curve of the day's own class, numbered as in temperatureAndRadiation: SRAD on a
                // dry day is 2 x 2 + 0 = 4.
                const std::size_t y = std::size_t(firstDay(ms.month) + d - 1);
                const std::size_t q = std::size_t(2 * v + (ms.rain[std::size_t(d)] == 0 ? 0 : 1));
                z[d] = (a[std::size_t(d)] - p.means[y][q]) / p.sds[y][q];
            }
            ++k[std::size_t(ms.month - 1)];
            math::realdft(z, n, x);
            for (int d = 0; d < n; ++d)
                s[std::size_t(ms.month - 1)][std::size_t(d)] += std::norm(x[d]) / n;
        }
        for (int m = 0; m < 12; ++m) {
            auto &row = p.harmonics[std::size_t(v)][std::size_t(m)];
            const int n = daysInMonth(m + 1);
            if (k[std::size_t(m)] == 0) {
                // White noise: every frequency carries the same share.
                for (int j = 0; j < 31; ++j)
                    row[std::size_t(j)] = j < n ? 1.0 : 0.0;
                if (console)
                    console(monthText(m + 1) + "no complete series of " + Names[v] + "; " +
                            Tables[v] + " is 1.00 at every frequency.");
                continue;
            }
            // Nothing was summed from j = n on, so a month of 30 days gets 0 in its last slot, as
            // in the white-noise case.
            for (int j = 0; j < 31; ++j)
                row[std::size_t(j)] =
                    std::sqrt(s[std::size_t(m)][std::size_t(j)] / k[std::size_t(m)]);
        }
    }
}

// A refusal returns before p is touched, with the reason in error; after a success error is empty.
bool estimate(const weatherfile::DailyFile &file, const std::string &code,
              climatefile::Parameters &p, const Console &console, std::string &error)
{
    error = refusal(file.records);
    if (!error.empty())
        return false;
    // Cleared first, so that no value of an earlier station remains in p.
    p = climatefile::Parameters{};
    p.code = code;
    p.lat = file.lat;
    p.lon = file.lon;
    p.elev = file.elev;
    const std::vector<MonthSeries> series = monthSeries(file.records);
    if (console)
        console("COMPUTING THE PRECIPITATION OCCURRENCE PARAMETERS");
    rainOccurrence(file.records, p, console);
    if (console)
        console("COMPUTING THE PRECIPITATION AMOUNT PARAMETERS");
    rainAmounts(file.records, p, console);
    if (console)
        console("COMPUTING THE TEMPERATURE AND RADIATION PARAMETERS");
    // This call must come before amplitudes, which divides by p.sds: they are still 0 until the
    // curves have been written.
    temperatureAndRadiation(file.records, series, p, console);
    amplitudes(series, p, console);
    return true;
}

} // namespace wxgen::estimate
