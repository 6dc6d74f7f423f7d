/*
 * Generates one day of weather per call and writes it to the state. On the start date the climate
 * file is read into 14 monthly series, taken from the file or derived from its monthly averages,
 * and each gets a correction table. On every day the series are interpolated to the date, and
 * rain, temperatures and radiation are drawn from them. GeneratorState carries the seeds, the wet
 * flag, yesterday's residuals and the month position from call to call, so the first call must
 * fall on SDATE and the days must follow in order.
 */
#include "sunflower_model/core/generator.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/field_reader.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/stop.h"
#include "sunflower_model/core/weather.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <algorithm>
#include <cmath>

namespace kelmar::generator
{

using namespace platform::fixed;

namespace
{

const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double DegreesToRadians = 0.01745328;

// Row indexes of the X and C tables. The first ten stand in the column order of a "*WGEN" row,
// which lets WGENIN copy them by position; reordering them breaks that copy. PDW and PWW are the
// chances of rain after a dry and after a wet day.
enum Series { SDMN, SDSD, SWMN, SWSD, XDMN, XDSD, XWMN, XWSD, NAMN, NASD, ALPHA, BETA, PDW, PWW };

std::vector<std::string> openClimate(const QString &path, const std::string &fileName,
                                     const char *key)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        raiseStop(key, FileLayer::CannotOpen, fileName, 0, "Cannot open " + path.toStdString());
    return lines;
}

// The next data line after a section; -1 (reported under MISC) when there is none.
FieldLine dataLine(const std::vector<std::string> &lines, size_t &next, int &counter,
                   const std::string &fileName, const char *key)
{
    std::string line;
    if (dailyweather::ReadNextDataLine(lines, next, counter, line) != dailyweather::LineKind::Data)
        raiseStop(key, -1, fileName, counter);
    return FieldLine(line, fileName, static_cast<int>(next), key);
}

// Searches from the top of the file with its own cursor, and both callers start theirs at 0 again,
// so the location may stand before or after the parameter section.
void readLocation(const std::vector<std::string> &lines, const std::string &fileName,
                  const char *key, Weather &w)
{
    size_t next = 0;
    int counter = 0;
    if (!dailyweather::FindFileSection(lines, next, counter, "*CLIMA"))
        raiseStop(key, -1, fileName, 0, "No *CLIMATE section");
    const FieldLine l = dataLine(lines, next, counter, fileName, key);
    w.latitude = l.f(7, 15, 0, "LAT");
    w.longitude = l.f(16, 24, 0, "LONG");
}

// Every field of a month reads as a finite number, yet values far beyond any climate (1E300 mm
// of rain on 1E-99 days) give tables that are not: every generated day would then not be a
// number. The month whose table it is stops, with its line.
void checkFiniteTables(const GeneratorState &g, const std::array<int, 12> &lineOfMonth,
                       const std::string &fileName, const char *key)
{
    for (size_t m = 0; m < 12; ++m)
        for (size_t s = 0; s < g.X.size(); ++s)
            if (!std::isfinite(g.X[s][m]) || !std::isfinite(g.C[s][m]))
                raiseStop(key, FileLayer::BadValue, fileName, lineOfMonth[m],
                          "The month's values give generator parameters that are not finite "
                          "numbers");
}

} // namespace

// The seeds are one ten-digit number in pieces of 3, 2, 3 and 2 digits, k[0] lowest. Each call
// multiplies it by 100003 modulo 10^10 and returns it divided by 10^10. Larger starting seeds are
// brought into range by the first call: 2510, 7692, 2456, 3765 become 530, 83, 108, 97 and give
// 0.9710883530.
double UniformRandom(std::array<int, 4> &k)
{
    const int k1 = k[0], k2 = k[1], k3 = k[2], k4 = k[3];
    k[3] = 3 * k4 + k2;
    k[2] = 3 * k3 + k1;
    k[1] = 3 * k2;
    k[0] = 3 * k1;
    // Carries run from the lowest piece upwards, since each one changes the piece above before
    // that is split. The carry out of k[3] is dropped, which is the modulo.
    int i = k[0] / 1000;
    k[0] -= 1000 * i;
    k[1] += i;
    i = k[1] / 100;
    k[1] -= 100 * i;
    k[2] += i;
    i = k[2] / 1000;
    k[2] -= 1000 * i;
    k[3] += i;
    i = k[3] / 100;
    k[3] -= 100 * i;
    return (((k[0] * 0.001 + k[1]) * 0.01 + k[2]) * 0.001 + k[3]) * 0.01;
}

// The correction is a month's value less the 1-2-1 weighted mean of itself and its neighbours,
// with December and January adjacent. Values 10, 14, 12 give 14 - 50 / 4 = 1.5 for the middle
// month; a constant series gives 0.
void computeCorrections(GeneratorState &g)
{
    for (int s = 0; s < 14; ++s)
        for (int m = 0; m < 12; ++m) {
            const auto &x = g.X[static_cast<size_t>(s)];
            const double previous = x[static_cast<size_t>((m + 11) % 12)];
            const double next = x[static_cast<size_t>((m + 1) % 12)];
            g.C[static_cast<size_t>(s)][static_cast<size_t>(m)] =
                x[static_cast<size_t>(m)] - (previous + 2 * x[static_cast<size_t>(m)] + next) / 4;
        }
}

void WGENIN(const QString &path, const std::string &fileName, GeneratorState &g, Weather &w)
{
    const char *key = "WGENIN";
    const auto lines = openClimate(path, fileName, key);
    readLocation(lines, fileName, key, w);
    size_t next = 0;
    int counter = 0;
    if (!dailyweather::FindFileSection(lines, next, counter, "*WGEN "))
        raiseStop(key, -1, fileName, 0, "No *WGEN PARAMETERS section");
    std::array<int, 12> lineOfMonth{};
    static const char *const names[14] = {"SDMN", "SDSD", "SWMN", "SWSD",  "XDMN", "XDSD", "XWMN",
                                          "XWSD", "NAMN", "NASD", "ALPHA", "RTOT", "PDW",  "RNUM"};
    for (size_t m = 0; m < 12; ++m) {
        const FieldLine l = dataLine(lines, next, counter, fileName, key);
        lineOfMonth[m] = l.lineNumber();
        // The month number is parsed but not used: the position of the row decides its month, so
        // rows must run from January to December.
        l.i(1, 6, "MTH");
        double v[14];
        for (int k = 1; k <= 14; ++k)
            v[k - 1] = l.f(6 * k + 2, 6 * k + 6, 0, names[k - 1]);
        for (int s = 0; s < 10; ++s)
            g.X[static_cast<size_t>(s)][m] = v[s];
        const double rtot = v[11], rnum = v[13], pdw = v[12];
        double alpha = v[10], beta = 0, pww = 0;
        double pdwOut = pdw;
        if (rnum != 0 && rtot != 0) {
            // Kept strictly between 0 and 1 because the rain draw divides by both alpha and 1 -
            // alpha.
            alpha = std::clamp(alpha, 0.01, 0.998);
            // Alpha times beta is the mean rain of a wet day: 60 mm on 6 days with alpha 0.8 gives
            // beta 12.5.
            beta = std::max(rtot / rnum / alpha, 0.0);
            const double pw = rnum / monthDays[m];
            // Solves pw = pw * pww + (1 - pw) * pdw, so the chain keeps the month's share of wet
            // days. With pw 0.2 and pdw 0.15, pww is 1 - 0.8 * 0.15 / 0.2 = 0.4.
            pww = std::clamp(1 - (1 - pw) * pdw / pw, 0.0, 1.0);
        } else {
            alpha = 0.44;
            beta = pdwOut = pww = 0;
        }
        g.X[ALPHA][m] = alpha;
        g.X[BETA][m] = beta;
        g.X[PDW][m] = pdwOut;
        g.X[PWW][m] = pww;
    }
    // Needs all twelve months in X, because January's correction uses December.
    computeCorrections(g);
    checkFiniteTables(g, lineOfMonth, fileName, key);
}

// Derives the same 14 series from monthly means. Radiation and maximum temperature are replaced by
// a fitted annual cosine and split into wet-day and dry-day levels; minimum temperature is used
// month by month as read.
void SIMMIN(const QString &path, const std::string &fileName, GeneratorState &g, Weather &w)
{
    const char *key = "SIMMIN";
    const auto lines = openClimate(path, fileName, key);
    readLocation(lines, fileName, key, w);
    size_t next = 0;
    int counter = 0;
    if (!dailyweather::FindFileSection(lines, next, counter, "*MONTH"))
        raiseStop(key, -1, fileName, 0, "No *MONTHLY AVERAGES section");
    std::array<int, 12> lineOfMonth{};
    double samn[12], xamn[12], pwMonth[12], pdwMonth[12];
    for (size_t m = 0; m < 12; ++m) {
        const FieldLine l = dataLine(lines, next, counter, fileName, key);
        lineOfMonth[m] = l.lineNumber();
        l.i(1, 6, "MTH");
        samn[m] = l.f(8, 12, 0, "SAMN");
        xamn[m] = l.f(14, 18, 0, "XAMN");
        g.X[NAMN][m] = l.f(20, 24, 0, "NAMN");
        const double rtot = l.f(26, 30, 0, "RTOT");
        const double rnum = l.f(32, 36, 0, "RNUM");
        double pw = 0, pdw = 0, pww = 0, beta = 0, alpha = 0.44;
        if (rnum != 0 && rtot != 0) {
            pw = rnum / monthDays[m];
            pdw = 0.75 * pw;
            pww = std::clamp(1 - (1 - pw) * pdw / pw, 0.0, 1.0);
            // Beta rises with the mean rain per wet day and alpha is that mean over beta. A mean
            // of 10 mm gives beta 16.14 and alpha 0.62; a mean of 1 mm falls to the limits 0.01
            // and 0.998.
            beta = std::max(-2.16 + 1.83 * rtot / rnum, 0.01);
            alpha = std::clamp(rtot / rnum / beta, 0.01, 0.998);
        }
        pwMonth[m] = pw;
        pdwMonth[m] = pdw;
        g.X[ALPHA][m] = alpha;
        g.X[BETA][m] = beta;
        g.X[PDW][m] = pdw;
        g.X[PWW][m] = pww;
    }
    double wetMean = 0, dryMean = 0;
    for (size_t m = 0; m < 12; ++m) {
        wetMean += pwMonth[m] / 12;
        dryMean += pdwMonth[m] / 12;
    }
    // Annual harmonic of a monthly series; the amplitude is sqrt(a^2 + b^2), which equals
    // a / cos(phase) wherever that is defined.
    auto harmonic = [](const double *y, double &mean, double &amplitude, double &phase) {
        double a = 0, b = 0;
        mean = 0;
        for (int j = 1; j <= 12; ++j) {
            // The angle of mid-month, with 30 degrees to a month: January lies at 15 degrees. The
            // second loop must use the same angle, or the phase no longer fits.
            const double theta = (j - 0.5) * 0.5235984;
            a += y[j - 1] * std::cos(theta) / 6;
            b += y[j - 1] * std::sin(theta) / 6;
            mean += y[j - 1] / 12;
        }
        phase = std::atan2(b, a);
        if (phase < 0)
            phase += 6.28318;
        amplitude = std::sqrt(a * a + b * b);
    };
    double rMean, rAmp, rPhase, tMean, tAmp, tPhase;
    harmonic(samn, rMean, rAmp, rPhase);
    harmonic(xamn, tMean, tAmp, tPhase);
    const double R = 23.87 * rMean;
    const double dR = std::fabs(410 - 3.21 * w.latitude - 0.35 * R);
    // The dry and wet levels differ by dR and are placed so that their mean, weighted by wetMean,
    // stays R. With wetMean 0.25 and dR 100 they lie 25 above and 75 below. TD and TW follow the
    // same pattern.
    const double RD = (R + wetMean * dR) * 0.04189;
    const double RW = (R - (1 - wetMean) * dR) * 0.04189;
    const double dT = std::fabs(9.67 - 27.4 * dryMean) * 5 / 9;
    const double TD = tMean + wetMean * dT;
    const double TW = tMean - (1 - wetMean) * dT;
    for (int j = 1; j <= 12; ++j) {
        const size_t m = static_cast<size_t>(j - 1);
        const double theta = (j - 0.5) * 0.5235984;
        g.X[NASD][m] = std::max(5.2 - 0.13 * g.X[NAMN][m], 0.5);
        const double c = std::cos(theta - rPhase);
        g.X[SDMN][m] = RD + rAmp * c;
        g.X[SWMN][m] = RW + rAmp * c;
        g.X[SDSD][m] = std::max(0.24 - 0.08 * c, 0.06) * g.X[SDMN][m];
        g.X[SWSD][m] = std::max(0.48 - 0.13 * c, 0.06) * g.X[SWMN][m];
        const double e = std::cos(theta - tPhase);
        g.X[XDMN][m] = TD + tAmp * e;
        g.X[XWMN][m] = TW + tAmp * e;
        g.X[XDSD][m] = std::max(5.8 - 0.09 * g.X[XDMN][m], 0.5);
        g.X[XWSD][m] = std::max(5.8 - 0.09 * g.X[XWMN][m], 0.5);
    }
    computeCorrections(g);
    checkFiniteTables(g, lineOfMonth, fileName, key);
}

// Interpolates between the middles of month P and month M, where g.month is the month whose middle
// comes next. For day 60 of 365 and M = 3, f is 1.973 - 1.5 = 0.473. Late December has M = 1 and f
// just above 12, hence the wrap.
std::array<double, 14> InterpolateGeneratorParameters(int year, int dayOfYear,
                                                      const GeneratorState &g)
{
    const int M = g.month;
    const int P = M == 1 ? 12 : M - 1;
    double f = 12.0 * dayOfYear / dates::DaysInYear(year) - (M - 1.5);
    if (f > 12)
        f -= 12;
    // Picks the correction of the calendar month the day lies in: M - 1 until that month ends
    // (half 0), then M (half 1).
    int c = M + g.half - 1;
    if (c == 0)
        c = 12;
    else if (c > 12)
        c -= 12;
    std::array<double, 14> v{};
    for (size_t s = 0; s < 14; ++s) {
        const double xp = g.X[s][static_cast<size_t>(P - 1)];
        const double xm = g.X[s][static_cast<size_t>(M - 1)];
        v[s] = xp + (xm - xp) * f + g.C[s][static_cast<size_t>(c - 1)];
    }
    // Interpolation plus correction can leave the limits set while reading, so the four rain
    // parameters are bounded again.
    v[ALPHA] = std::min(v[ALPHA], 0.998);
    v[BETA] = std::max(v[BETA], 1.1);
    v[PDW] = std::clamp(v[PDW], 0.0, 1.0);
    v[PWW] = std::clamp(v[PWW], 0.0, 1.0);
    return v;
}

double clearSkyRadiation(int day, double latitude)
{
    const double declination = -23.45 * std::cos(6.28318 * (day + 10) / 365.0);
    const double a =
        std::sin(declination * DegreesToRadians) * std::sin(latitude * DegreesToRadians);
    const double b =
        std::cos(declination * DegreesToRadians) * std::cos(latitude * DegreesToRadians);
    // Beyond the polar circles a / b can leave -1..1, where asin is undefined. The limits stand
    // for a day of about 24 hours and one of about 0.
    const double s = b != 0 ? std::clamp(a / b, -1.0, 1.0) : 1.0;
    const double daylength = 12 + 24 * std::asin(s) / 3.14159;
    const double integral = (daylength * a + 7.63944 * b * std::sqrt(1 - s * s)) * 3600;
    const double solar = 1370 * (1 + 0.033 * std::cos(6.28318 * day / 365.0));
    return solar * integral * 1e-6 * 0.8;
}

// Every draw advances g.seeds, so adding, removing or reordering draws changes all later weather
// for the same seeds. The wet flag and residuals left in g are tomorrow's starting point.
Day GenerateDailyWeather(int day, double latitude, const std::array<double, 14> &p,
                         GeneratorState &g)
{
    Day out{};
    const double rc = clearSkyRadiation(day, latitude);
    const double u = UniformRandom(g.seeds);
    const bool wet = g.wet == 0 ? u < p[PDW] : u < p[PWW];
    out.RAIN = 0;
    if (wet) {
        const double alpha = p[ALPHA];
        // Below these thresholds the power would be under about 1E-8, so the share is set to 0
        // without computing it.
        const double e1 = std::exp(-18.42 * alpha), e2 = std::exp(-18.42 * (1 - alpha));
        double s1, s2;
        do {
            const double u1 = UniformRandom(g.seeds), u2 = UniformRandom(g.seeds);
            s1 = u1 <= e1 ? 0 : std::pow(u1, 1 / alpha);
            s2 = u2 <= e2 ? 0 : std::pow(u2, 1 / (1 - alpha));
            // Both 0 would leave the share 0/0: draw again.
        } while (s1 + s2 > 1 || s1 + s2 == 0);
        // z is a beta-distributed share; multiplied by the exponential draw -log(u3) and by beta
        // it gives a gamma amount. The floor of 0.1 keeps a wet day from ending with zero rain.
        const double z = s1 / (s1 + s2);
        const double u3 = UniformRandom(g.seeds);
        out.RAIN = std::max(-p[BETA] * z * std::log(u3), 0.1);
    }
    // Overwritten only after the rain draw, which needs yesterday's flag; from here on it selects
    // today's wet or dry means.
    g.wet = out.RAIN != 0 ? 1 : 0;
    const double rMean = g.wet ? p[SWMN] : p[SDMN];
    const double rSd = g.wet ? p[SWSD] : p[SDSD];
    const double tMean = g.wet ? p[XWMN] : p[XDMN];
    const double tSd = g.wet ? p[XWSD] : p[XDSD];
    double e[3];
    for (double &ei : e) {
        double z;
        do {
            const double u1 = UniformRandom(g.seeds), u2 = UniformRandom(g.seeds);
            // A standard normal value from two uniform ones; values beyond 2.5 are drawn again, so
            // the number of draws varies from day to day.
            z = std::sqrt(-2 * std::log(u1)) * std::cos(6.28318 * u2);
        } while (std::fabs(z) > 2.5);
        ei = z;
    }
    // A carries over yesterday's residuals and B mixes today's independent draws, in the order
    // TMAX, TMIN, SRAD. A residual of 1 in TMAX yesterday adds 0.567 to today's.
    static const double A[3][3] = {
        {0.567, 0.086, -0.002}, {0.253, 0.504, -0.050}, {-0.006, -0.039, 0.244}};
    static const double B[3][3] = {{0.781, 0, 0}, {0.328, 0.637, 0}, {0.238, -0.341, 0.873}};
    std::array<double, 3> r{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            r[i] += A[i][j] * g.residuals[j] + B[i][j] * e[j];
    out.TMAX = tMean + tSd * r[0];
    out.TMIN = p[NAMN] + p[NASD] * r[1];
    out.SRAD = std::clamp(rMean + rSd * r[2], 0.2 * rc, rc);
    out.PAR = 2 * out.SRAD;
    if (out.TMAX < out.TMIN)
        std::swap(out.TMAX, out.TMIN);
    // Stored only now because the loop reads yesterday's values throughout, and stored as drawn,
    // before the radiation limits and the swap.
    g.residuals = r;
    return out;
}

void WGEN(State &s)
{
    auto &g = s.generator;
    auto &w = s.dayWeather;
    const int today = s.currentDate;
    int year, day;
    dates::SplitYearDay(today, year, day);
    // Both lambdas read g.year and g.month when called, so their result follows each ShiftMonth.
    auto mid = [&g]() { return dates::JoinYearDay(g.year, dates::MonthMidDay(g.year, g.month)); };
    auto end = [&g]() { return dates::JoinYearDay(g.year, dates::MonthEndDay(g.year, g.month)); };
    // Sets the position for the stretch up to the middle of g.month. For month 3 the next middle
    // is in March and monthEnd is the end of February; the month is moved back only to find that
    // date.
    auto settle = [&]() {
        g.half = 0;
        g.nextMidMonth = mid();
        dates::ShiftMonth(g.year, g.month, -1);
        g.monthEnd = end();
        dates::ShiftMonth(g.year, g.month, 1);
    };
    if (today == s.controls.SDATE) {
        const char mode = s.run.runMode;
        // Seeds are set only for the first season or run, so later ones continue the sequence and
        // get different weather. RSEED replaces just the first seed, and only when positive.
        const bool batch = std::string("IANGS").find(mode) != std::string::npos;
        if ((batch && s.run.seasonCounter == 1) ||
            ((mode == 'Q' || mode == 'F') && s.run.runNumber == 1))
            g.seeds = {s.controls.RSEED > 0 ? s.controls.RSEED : 2510, 7692, 2456, 3765};
        const QString path = input::pathOf(s.id.weatherFolder, s.id.weatherFileName);
        const std::string name = trimmed(s.id.weatherFileName);
        if (s.controls.WTHER == 'W')
            WGENIN(path, name, g, w);
        else if (s.controls.WTHER == 'S')
            SIMMIN(path, name, g, w);
        else
            raiseStop("WGEN", 1);
        g.wet = 0;
        g.residuals = {0, 0, 0};
        g.year = year;
        g.month = 1;
        // A day equal to the middle still belongs to the stretch before it, matching the strict
        // test used on later days. A start on 20 January moves on to month 2.
        while (mid() < today)
            dates::ShiftMonth(g.year, g.month, 1);
        // M already names the next mid-month: the settings without a further shift.
        settle();
    } else if (today > g.nextMidMonth) {
        dates::ShiftMonth(g.year, g.month, 1);
        settle();
    }
    // Must follow the shift above. monthEnd then moves past the next middle, so this does not fire
    // again until settle resets it.
    if (today > g.monthEnd) {
        g.half = 1;
        g.monthEnd = end();
    }
    // Takes the year of today and not g.year, which is already next year in late December.
    const auto p = InterpolateGeneratorParameters(year, day, g);
    const Day d = GenerateDailyWeather(day, w.latitude, p, g);
    w.SRAD = d.SRAD;
    w.TMAX = d.TMAX;
    w.TMIN = d.TMIN;
    w.RAIN = d.RAIN;
    w.PAR = d.PAR;
    w.DEWP = w.TMIN + 2.0;
    w.WIND = 86.4;
}

} // namespace kelmar::generator
