/*
 * Varies the standard daily weather generator in two ways. One moves each month's wet-day
 * probability by a random anomaly that carries over from the month before, then solves for the
 * rain chain's transition probabilities that give the moved value. The other runs one month ahead
 * of its output: it generates a month, corrects the one before it towards the monthly targets, and
 * hands that one to the sink. Both override steps the base class runs and switch off its
 * generation flags where parameters are absent. Both carry state from month to month, so months
 * must be run in calendar order.
 */
#include "weather_manager/core/generator_variants.h"

#include "formats/weather/dates.h"
#include "platform/text_io.h"
#include "weather_manager/core/stats.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace skyrel
{

using platform::Status;

bool LowFrequencyParameters::read(const QString &prmPath, double missingCode, QString *why)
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

bool LowFrequencyParameters::read(const std::vector<std::string> &lines, double missingCode,
                                  QString *why)
{
    if (!readPrmSection(lines, lowFrequencySection(), rows, valid, missingCode)) {
        if (why)
            *why = QStringLiteral("Low frequency parameters were not found!");
        return false;
    }
    // Rows are later indexed by fixed row numbers, so a short section is padded to full length and
    // its added rows are marked invalid.
    rows.resize(LowFrequencyRows);
    valid.resize(LowFrequencyRows, false);
    return true;
}

// The flags come in by reference and can only go from true to false here; a variable the caller
// has already switched off stays off.
LowFrequencyAnomalies::LowFrequencyAnomalies(const LowFrequencyParameters &parameters, bool &rainOn,
                                             bool &tmaxOn, bool &tminOn, bool &sradOn)
    : m_rows(parameters.rows), m_valid(parameters.valid)
{
    m_rows.resize(LowFrequencyRows);
    m_valid.resize(LowFrequencyRows, false);
    // A correlation row with a missing month counts as no correlation at all.
    for (size_t r = LfRTxTn; r <= LfR_XRa; ++r)
        if (!m_valid[r])
            m_rows[r].fill(0);
    // Each calendar month gets the lower triangle of a 4 by 4 correlation matrix, row by row, with
    // ones on the diagonal. The variable order is maximum temperature, minimum temperature,
    // radiation, rain, and Deltas relies on the same order in its index arrays and in m_z.
    for (int m = 1; m <= 12; ++m) {
        auto c = [&](size_t r) { return value(r, m); };
        m_corr.emplace_back(std::vector<double>{1,                         //
                                                c(LfRTxTn), 1,             //
                                                c(LfRTx_X), c(LfRTn_X), 1, //
                                                c(LfRTxRa), c(LfRTnRa), c(LfR_XRa), 1});
    }
    weather::NormalDeviate normal(0,
                                  1); // from the one seedable source, so a seed reproduces the run
    // The autoregression needs a previous value for its first month, so each variable starts from
    // an independent standard normal draw.
    for (double &z : m_z)
        z = normal.Next();
    tmaxOn = tmaxOn && valid(LfTxSDC) && valid(LfTxPHI);
    tminOn = tminOn && valid(LfTnSDC) && valid(LfTnPHI);
    sradOn = sradOn && valid(LfXSDC) && valid(LfXPhi);
    rainOn = rainOn && valid(LfPWSDC) && valid(LfRaPhi);
}

// Each call advances the state in m_z by one month, so it must be called exactly once per
// generated month, in order. A variable without valid rows keeps its starting value.
LowFrequencyDeltas LowFrequencyAnomalies::Deltas(int month, double pw)
{
    weather::CorrelatedNormalDeviates &corr = m_corr[static_cast<size_t>(month - 1)];
    corr.Generate();
    const size_t sdc[4] = {LfTxSDC, LfTnSDC, LfXSDC, LfPWSDC};
    const size_t phi[4] = {LfTxPHI, LfTnPHI, LfXPhi, LfRaPhi};
    for (int i = 0; i < 4; ++i) {
        if (!valid(phi[i]) || !valid(sdc[i]))
            continue;
        const double f = value(phi[i], month);
        // The square root keeps the variance at one whatever the persistence f is: with f = 0.6
        // the new value is 0.6 of the old plus 0.8 of the fresh deviate, and 0.36 + 0.64 = 1. The
        // max keeps the root real if f lies outside -1 to 1.
        m_z[i] = f * m_z[i] + corr.Value(i + 1) * std::sqrt(std::max(0.0, 1 - f * f));
    }
    LowFrequencyDeltas d;
    d.tmax = value(LfTxSDC, month) * m_z[0];
    d.tmin = value(LfTnSDC, month) * m_z[1];
    d.srad = value(LfXSDC, month) * m_z[2];
    d.z4 = m_z[3];
    // The standard normal distribution function written through the error function, the factor
    // being one over the square root of two; z = 0 gives 0.5.
    d.probability = (ErrorFunction(0.7071067811865476 * m_z[3]) + 1) * 0.5;
    const double s = value(LfPWSDC, month);
    if (valid(LfPWSDC) && s > 0 && pw > 0 && pw < 1) {
        // Fits a beta distribution by its moments, with mean pw and standard deviation s; k is the
        // sum of its two shape parameters. For pw = 0.3 and s = 0.1, k = 0.21 / 0.01 - 1 = 20 and
        // the shapes are 6 and 14. The result is stored as a difference from pw, so the caller
        // adds pw back.
        const double k = pw * (1 - pw) / (s * s) - 1;
        // A spread too large for a beta distribution with this mean leaves the month as it is.
        if (k > 0)
            d.pw = BetaQuantile(d.probability, pw * k, (1 - pw) * k) - pw;
    }
    return d;
}

void persistenceOfMonth(double pddw, double pwdw, double pww, double pw, double &k, double &l)
{
    l = pwdw - pddw;
    if (pw >= 1) {
        k = 0; // always wet: no dry day to follow
        return;
    }
    // a is the share of days that are dry after a wet day, b the share that are dry after a dry
    // one; together they make up 1 - pw. With pw = 0.4, pww = 0.6, pddw = 0.2 and pwdw = 0.35, a =
    // 0.16, b = 0.44, wetAfterDry = 0.24 and k = 0.36.
    const double a = (1 - pww) * pw;
    const double b = 1 - (pw + a);
    const double wetAfterDry = (pddw * b + pwdw * a) / (1 - pw);
    k = pww - wetAfterDry;
}

// Inverts persistenceOfMonth for a new wet-day probability p. With p = 0.5, k = 0.2 and l = 0.1,
// pww = 0.6, a = 0.2, b = 0.2 and c = 0.3, so pddw = 0.18 / 0.5 = 0.36 and pwdw = 0.46.
RainProbabilitiesOfMonth adjustedRainProbabilities(double p, double k, double l)
{
    RainProbabilitiesOfMonth r;
    r.pww = (1 - k) * p + k;
    // The letters differ from persistenceOfMonth: here a is the share of wet days after a dry one,
    // b of dry days after a wet one, c of dry days after a dry one. The chain balances when pddw *
    // c + pwdw * b = a.
    const double a = (1 - p) * (1 - k) * p;
    const double b = p * (1 - r.pww);
    const double c = 1 - (p + b);
    // b + c equals 1 - p, so the zero case is a month that is always wet, where no dry day exists
    // to condition on.
    r.pddw = b + c > 0 ? (a - b * l) / (b + c) : 0;
    r.pwdw = r.pddw + l;
    return r;
}

LowFrequencyWeatherGenerator::LowFrequencyWeatherGenerator(
    const GeneratorParameters &parameters, const LowFrequencyParameters &lowFrequency,
    double latitude, const MetConstants &met)
    : StandardWeatherGenerator(parameters, latitude, met),
      m_lf(lowFrequency, GenRain, GenTmax, GenTmin, GenSrad)
{
    // A reason already recorded is kept; this text is only for radiation that has none.
    if (!GenSrad && sradReason.isEmpty())
        sradReason = QStringLiteral("The low-frequency radiation parameters are incomplete: "
                                    "SRAD is not generated.");
    // The year-to-year correlations need five month records of a calendar month.
    explainSwitchedOff(QStringLiteral("its low-frequency parameters are incomplete (they need "
                                      "five or more years of data)."));
    // K and L come from the unmodified parameters once, so every year's anomaly starts from the
    // same persistence.
    for (size_t m = 0; m < 12; ++m)
        persistenceOfMonth(P.rows[HfPDDW][m], P.rows[HfPWDW][m], P.rows[HfPWW][m], P.rows[HfPW][m],
                           m_k[m], m_l[m]);
}

// Must run before RainProbabilities is asked for the month, because that method only returns what
// is stored here.
void LowFrequencyWeatherGenerator::StartMonth(int year, int month, bool leap)
{
    StandardWeatherGenerator::StartMonth(year, month, leap);
    const size_t m = static_cast<size_t>(month - 1);
    const double pw = P.rows[HfPW][m];
    // The temperature and radiation anomalies are drawn to keep the sequence but not applied.
    const LowFrequencyDeltas d = m_lf.Deltas(month, pw);
    if (GenRain)
        m_month = adjustedRainProbabilities(pw + d.pw, m_k[m], m_l[m]);
}

void LowFrequencyWeatherGenerator::RainProbabilities(int month, double &pddw, double &pwdw,
                                                     double &pww)
{
    (void)month;
    pddw = m_month.pddw;
    pwdw = m_month.pwdw;
    pww = m_month.pww;
}

// --- rescaling to monthly targets ---

namespace
{
// Indexed by month, with entries 0 and 13 standing for the neighbouring years' December and
// January, so that month - 1 and month + 1 stay in range for January and December.
const double MidCommon[14] = {-14.5, 16.5,  46.0,  75.5,  106.0, 136.5, 167.0,
                              197.5, 228.5, 259.0, 289.5, 320.0, 350.5, 380.5};
const double MidLeap[14] = {-14.5, 16.5,  46.0,  76.5,  107.0, 137.5, 168.0,
                            198.5, 229.5, 260.0, 290.5, 321.0, 351.5, 381.5};
} // namespace

// Adds to days 1 to n; element 0 is not touched. Changes are added to the values present, so a
// second call would correct the month twice.
void piecewiseCorrection(double *days, int n, int month, bool leap, const double delta[3])
{
    const double *mid = leap ? MidLeap : MidCommon;
    const std::int32_t *cum = weather::CumulativeDays[leap ? 1 : 0];
    const double o = mid[month] - cum[month - 1];
    // s and e are the corrections at the month's start and end, read off straight lines between
    // the midpoints of adjacent months. The next month's s lies on the same line as this month's
    // e, which is why the corrections join without a step.
    const double s = delta[1] + (delta[0] - delta[1]) * o / (mid[month] - mid[month - 1]);
    const double e = delta[1] + (delta[2] - delta[1]) * (cum[month] - mid[month]) /
                                    (mid[month + 1] - mid[month]);
    // Two lines of about equal length, s to m and m to e, average (s + 2m + e) / 4; solving for
    // delta[1] gives m. With s = 1, e = 1 and a wanted mean of 2, m = 3.
    const double m = (4 * delta[1] - (s + e)) * 0.5;
    // The midpoint may fall on a half day: 16.5 is cut to 16, so day 17 is the first on the second
    // line. Both lines pass through m at o.
    const int half = static_cast<int>(o);
    for (int d = 1; d <= std::min(half, n); ++d)
        days[d] += s + d * (m - s) / o;
    const double r = (e - m) / (cum[month] - mid[month]);
    for (int d = half + 1; d <= n; ++d)
        days[d] += (m - r * o) + d * r;
}

void repairTemperaturePairs(double *tmax, double *tmin, int n, double minDT)
{
    // The correction is shared among the other n - 1 days, so one day alone would divide by zero.
    if (n < 2)
        return;
    // Each pass mends the first day found too close, which narrows the others a little and may
    // push one of them below the limit, hence the repeat. If the monthly means themselves lie
    // closer than minDT, no spreading can succeed and the bound ends the loop.
    for (int pass = 0; pass < n * n; ++pass) {
        int bad = 0;
        // The factor just below one keeps a pair already set to exactly minDT apart from being
        // found again through rounding.
        for (int d = 1; d <= n && !bad; ++d)
            if (minDT * 0.9999 + tmin[d] > tmax[d])
                bad = d;
        if (!bad)
            return;
        const double c = (tmin[bad] + tmax[bad]) / 2;
        // With minDT = 1, n = 31, tmin 10 and tmax 9, the bad day becomes 9 and 10 and h = 2 / 60.
        // The other 30 minima rise by 1 in total, exactly what the bad day's minimum lost. The
        // loop shifts the bad day too, so its values are set afterwards from the saved centre c.
        const double h = (minDT + tmin[bad] - tmax[bad]) / (2.0 * (n - 1));
        for (int d = 1; d <= n; ++d) {
            tmin[d] += h;
            tmax[d] -= h;
        }
        tmin[bad] = c - minDT / 2;
        tmax[bad] = c + minDT / 2;
    }
}

RescaledWeatherGenerator::RescaledWeatherGenerator(const GeneratorParameters &parameters,
                                                   const LongTermMeans &means, double latitude,
                                                   const MetConstants &met)
    : StandardWeatherGenerator(parameters, latitude, met), m_means(means),
      m_targets(means, met.MissingCode), m_lagged(means, 0)
{
    GenRain = GenRain && means.valid[MonthlyGroup::Rain];
    GenTmax = GenTmax && means.valid[MonthlyGroup::Tmax];
    GenTmin = GenTmin && means.valid[MonthlyGroup::Tmin];
    if (GenSrad && !means.valid[MonthlyGroup::Srad]) {
        GenSrad = false;
        sradReason = QStringLiteral("The station's mean radiation is missing: SRAD is not "
                                    "generated.");
    }
    explainSwitchedOff(QStringLiteral("its mean is missing in the station parameter file."));
}

Status RescaledWeatherGenerator::open(const QString &targetFile)
{
    // Read once: the period and the targets come from the same lines.
    std::vector<std::string> lines;
    Status st = platform::readTextLines(targetFile, lines);
    if (!st)
        return st;
    st = readMonthlyTargetPeriod(lines, targetFile, m_period);
    if (!st)
        return st;
    return start(std::move(lines), targetFile);
}

Status RescaledWeatherGenerator::open(const std::vector<std::string> &lines,
                                      const QString &targetFile)
{
    const Status st = readMonthlyTargetPeriod(lines, targetFile, m_period);
    if (!st)
        return st;
    return start(lines, targetFile);
}

// Needs m_period filled, which is why both open overloads read the period first. The lagged means
// are reset only once the targets have opened.
Status RescaledWeatherGenerator::start(std::vector<std::string> lines, const QString &targetFile)
{
    const Status st =
        m_targets.open(std::move(lines), targetFile, m_period.startYear, m_period.startMonth);
    if (!st)
        return st;
    m_lagged = LaggedMeans(m_means, m_period.startMonth - 1);
    return Status::success();
}

int RescaledWeatherGenerator::firstMonth() const
{
    return weather::MonthIndex(static_cast<std::uint16_t>(m_period.startYear),
                               static_cast<std::uint16_t>(m_period.startMonth));
}

int RescaledWeatherGenerator::lastMonth() const
{
    return weather::MonthIndex(static_cast<std::uint16_t>(m_period.stopYear),
                               static_cast<std::uint16_t>(m_period.stopMonth));
}

void RescaledWeatherGenerator::StartMonth(int year, int month, bool leap)
{
    // The finished month is copied before the base class starts the new one, since both use the
    // same day arrays.
    m_prevRain = Rain;
    m_prevTmax = Tmax;
    m_prevTmin = Tmin;
    m_prevSrad = Srad;
    m_prevDays = m_days;
    StandardWeatherGenerator::StartMonth(year, month, leap);
}

double RescaledWeatherGenerator::monthMean(const DayArray &days) const
{
    const int n = m_days;
    double sum = 0;
    for (int d = 1; d <= n; ++d)
        sum += days[static_cast<size_t>(d)];
    return n ? sum / n : 0;
}

void RescaledWeatherGenerator::GenerateRainfall(int month, bool leap)
{
    const double target = m_targets.at(MonthlyGroup::Rain, 2);
    // Slot 2 is the month being generated, slot 1 the one before it, which is written next, and
    // slot 0 the one before that. The reference stores the mean straight into the slot.
    double &produced = m_lagged.at(MonthlyGroup::Rain, 2);
    if (target == m_met.MissingCode || !GenRain) {
        StandardWeatherGenerator::GenerateRainfall(month, leap);
        produced = GenRain ? monthMean(Rain) : 0;
        return;
    }
    // A target of zero needs no draw, and it would be a divisor in the acceptance test below.
    if (target <= 0) {
        for (double &r : Rain)
            r = 0;
        produced = 0;
        return;
    }
    // The month is drawn up to a thousand times: its days and constants are taken once (see
    // the standard generator's loops).
    const double missing = m_met.MissingCode, threshold = m_met.Threshold;
    const int days = m_days;
    double *rain = Rain.data();
    for (int attempt = 1; attempt <= MaxRainAttempts; ++attempt) {
        if (attempt > 1)
            m_drawn += days; // every rejected month of rain counts as days drawn
        std::fill(rain + 1, rain + 1 + days, missing);
        StandardWeatherGenerator::GenerateRainfall(month, leap);
        produced = monthMean(Rain);
        // The test is relative: with a threshold of 0.05 and a target of 4, means from about 3.8
        // to 4.2 are accepted. When no attempt passes, the last one stays, and rescalePrevious
        // scales it later.
        if (std::fabs(produced / target - 1) <= threshold)
            break;
    }
}

void RescaledWeatherGenerator::GenerateDailyValues(int year, int month, bool leap)
{
    StandardWeatherGenerator::GenerateDailyValues(year, month, leap);
    // Means are recorded before any correction, because the months on both sides compute their
    // boundary corrections from these raw values.
    m_lagged.at(MonthlyGroup::Tmax, 2) = monthMean(Tmax);
    m_lagged.at(MonthlyGroup::Tmin, 2) = monthMean(Tmin);
    m_lagged.at(MonthlyGroup::Srad, 2) = monthMean(Srad);
}

void RescaledWeatherGenerator::correct(DayArray &days, int n, int month, bool leap,
                                       MonthlyGroup::Lag v) const
{
    double delta[3];
    for (int j = 0; j < 3; ++j) {
        const double t = m_targets.at(v, j);
        // A missing target asks for no correction at that month's midpoint, while its neighbours
        // still count. A target of 12 against a generated mean of 10.5 gives 1.5.
        delta[j] = t > m_met.MissingCode ? t - m_lagged.at(v, j) : 0;
    }
    piecewiseCorrection(days.data(), n, month, leap, delta);
}

void RescaledWeatherGenerator::rescalePrevious(int month, bool leap)
{
    const int n = m_prevDays;
    if (GenRain) {
        const double mean = m_lagged.at(MonthlyGroup::Rain, 1);
        const double target = m_targets.at(MonthlyGroup::Rain, 1);
        // Rain is scaled, not shifted, so dry days stay dry: a target of 3 against a mean of 2.5
        // multiplies each day by 1.2. A month without rain cannot be scaled and is left alone.
        if (mean > 0 && target > 0)
            for (int d = 1; d <= n; ++d)
                m_prevRain[static_cast<size_t>(d)] *= target / mean;
    }
    if (GenTmax)
        correct(m_prevTmax, n, month, leap, MonthlyGroup::Tmax);
    if (GenTmin)
        correct(m_prevTmin, n, month, leap, MonthlyGroup::Tmin);
    // Runs last because the two corrections are independent and can bring a day's minimum too near
    // its maximum; the repair preserves the means just corrected.
    if (GenTmax && GenTmin)
        repairTemperaturePairs(m_prevTmax.data(), m_prevTmin.data(), n, m_met.MinDT);
}

// StartMonth must come first: it saves the previous month before the other two steps fill the
// arrays again.
void RescaledWeatherGenerator::generateMonth(int k)
{
    std::uint16_t year, month, leap;
    weather::DecodeMonthIndex(k, year, month, leap);
    StartMonth(year, month, leap != 0);
    GenerateRainfall(month, leap != 0);
    GenerateDailyValues(year, month, leap != 0);
}

long long RescaledWeatherGenerator::Generate(int firstMonth, int lastMonth, const DaySink &sink,
                                             platform::Feedback *feedback)
{
    StartChain(firstMonth);
    generateMonth(firstMonth);
    // Runs one month past the end, since the last month's correction needs its successor. For
    // months 100 to 101, k = 101 writes month 100 and k = 102 writes 101; month 102 is generated
    // but never written.
    for (int k = firstMonth + 1; k <= lastMonth + 1; ++k) {
        // Targets and means move together before the new month is generated, because its rainfall
        // reads and writes slot 2. Moving only one would compare a month with another month's
        // target.
        m_targets.Advance(k);
        m_lagged.Shift();
        // The month after is generated first so that the month before can meet it.
        generateMonth(k);
        std::uint16_t year, month, leap;
        weather::DecodeMonthIndex(k - 1, year, month, leap);
        rescalePrevious(month, leap != 0);
        WriteMonth(year, month, m_prevDays, m_prevRain, m_prevTmax, m_prevTmin, m_prevSrad, sink);
        if (!ReportProgress(k - 1, firstMonth, lastMonth, feedback))
            break;
    }
    if (feedback)
        feedback->progress(0);
    return m_drawn;
}

} // namespace skyrel
