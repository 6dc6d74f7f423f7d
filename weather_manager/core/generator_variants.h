#pragma once
// The generators that vary the standard one from month to month: low-frequency anomalies of the
// wet-day probability, and rescaling of every month to the targets of a monthly target file.
#include "weather_manager/core/generator.h"
#include "weather_manager/core/monthly_targets.h"

#include <memory>

namespace skyrel
{

// The low-frequency section of the station parameter file, as the generators read it.
struct LowFrequencyParameters {
    std::vector<MonthlyRow> rows; // LowFrequencyRows
    std::vector<bool> valid;
    // False with why when the file or the section is absent.
    bool read(const QString &prmPath, double missingCode, QString *why = nullptr);
    // The same from the lines of a .PRM already read.
    bool read(const std::vector<std::string> &lines, double missingCode, QString *why = nullptr);
};

struct LowFrequencyDeltas {
    double tmax = 0, tmin = 0, srad = 0, pw = 0;
    double z4 = 0, probability = 0.5; // the wet-day anomaly and its normal probability
};

// Slowly varying monthly anomalies of maximum and minimum temperature, radiation and the
// wet-day probability: a lag-one autoregression per variable driven by correlated normals.
class LowFrequencyAnomalies
{
public:
    // Narrows the four generation flags to the variables whose anomaly rows are complete.
    LowFrequencyAnomalies(const LowFrequencyParameters &parameters, bool &rainOn, bool &tmaxOn,
                          bool &tminOn, bool &sradOn);
    LowFrequencyDeltas Deltas(int month, double pw);

private:
    bool valid(size_t row) const { return m_valid[row]; }
    double value(size_t row, int month) const
    {
        return m_rows[row][static_cast<size_t>(month - 1)];
    }
    std::vector<MonthlyRow> m_rows;
    std::vector<bool> m_valid;
    std::vector<weather::CorrelatedNormalDeviates> m_corr; // one per month
    double m_z[4] = {0, 0, 0, 0};
};

// The chain's probabilities for a wet-day probability moved from the month's own: PWW follows
// from the persistence K, PDDW and PWDW keep their difference L.
struct RainProbabilitiesOfMonth {
    double pddw = 0, pwdw = 0, pww = 0;
};
RainProbabilitiesOfMonth adjustedRainProbabilities(double p, double k, double l);
// K (PWW minus the wet-after-dry probability) and L (PWDW - PDDW) of a month.
void persistenceOfMonth(double pddw, double pwdw, double pww, double pw, double &k, double &l);

// Choices 1 and 2 of the generation dialogs: the wet-day probability of each month moves with
// its low-frequency anomaly; temperatures use the month's parameters unchanged.
class LowFrequencyWeatherGenerator : public StandardWeatherGenerator
{
public:
    LowFrequencyWeatherGenerator(const GeneratorParameters &parameters,
                                 const LowFrequencyParameters &lowFrequency, double latitude,
                                 const MetConstants &met);

protected:
    void StartMonth(int year, int month, bool leap) override;
    void RainProbabilities(int month, double &pddw, double &pwdw, double &pww) override;

private:
    LowFrequencyAnomalies m_lf;
    double m_k[12] = {}, m_l[12] = {};
    RainProbabilitiesOfMonth m_month;
};

// Choice 3: every month is generated, then rescaled so that its means meet the targets of a
// monthly target file, with corrections that join the neighbouring months smoothly.
class RescaledWeatherGenerator : public StandardWeatherGenerator
{
public:
    // Rain attempts of one month before the last attempt is kept.
    static constexpr int MaxRainAttempts = 1000;

    RescaledWeatherGenerator(const GeneratorParameters &parameters, const LongTermMeans &means,
                             double latitude, const MetConstants &met);
    // Reads the target file; its period is the run's.
    platform::Status open(const QString &targetFile);
    // The same from the lines of a target file already read; targetFile names it in messages.
    platform::Status open(const std::vector<std::string> &lines, const QString &targetFile);
    const MonthlyTargetPeriod &period() const { return m_period; }
    int firstMonth() const;
    int lastMonth() const;

    long long Generate(int firstMonth, int lastMonth, const DaySink &sink,
                       platform::Feedback *feedback = nullptr) override;

protected:
    void StartMonth(int year, int month, bool leap) override;
    void GenerateRainfall(int month, bool leap) override;
    void GenerateDailyValues(int year, int month, bool leap) override;

private:
    // The targets of the lines whose period has been read into m_period.
    platform::Status start(std::vector<std::string> lines, const QString &targetFile);
    void generateMonth(int k);
    void rescalePrevious(int month, bool leap);
    void correct(DayArray &days, int n, int month, bool leap, MonthlyGroup::Lag v) const;
    double monthMean(const DayArray &days) const;

    LongTermMeans m_means;
    MonthlyTargets m_targets;
    LaggedMeans m_lagged;
    MonthlyTargetPeriod m_period;
    DayArray m_prevRain{}, m_prevTmax{}, m_prevTmin{}, m_prevSrad{};
    int m_prevDays = 0;
};

// Piecewise-linear correction of a month's days whose mean is delta[1] and which meets the
// neighbouring months' corrections (delta[0], delta[2]) at the month boundaries.
void piecewiseCorrection(double *days, int n, int month, bool leap, const double delta[3]);
// Spreads the days of a month so that every minimum lies at least minDT below its maximum
// without changing the month's means; bounded at n * n passes.
void repairTemperaturePairs(double *tmax, double *tmin, int n, double minDT);

} // namespace skyrel
