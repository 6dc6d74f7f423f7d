#pragma once
// Daily weather generation from the station's high-frequency parameters: the rain-occurrence
// chain of the last two days, mixed-exponential amounts, the residual model of daily maximum
// and minimum temperature and of the transformed radiation ratio, and radiation from it. The
// engine hands each day to a sink; the run writes the target table in one transaction and the
// generated weather text file (<code>_GEN.WTD or <code>_COR.WTD).
#include "formats/weather/random_variates.h"
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/station.h"

#include <functional>
#include <memory>

namespace skyrel
{

// Mean-preserving daily values (365) of twelve monthly values.
std::array<double, 365> MonthlyToDaily(const MonthlyRow &monthly);
// Day 1..365 of (leap, month 1..14, day): in a leap year days after 182 move back one.
int dailyParameterDay(bool leap, int month, int day);

// The generator's parameters as read from the high-frequency section.
struct GeneratorParameters {
    std::vector<MonthlyRow> rows; // HighFrequencyRows
    std::vector<bool> valid;
    bool hasXMeans = false;
    // Reads the station's .PRM; false with why when the section is absent.
    bool read(const QString &prmPath, double missingCode, QString *why = nullptr);
    // The same from the lines of a .PRM already read.
    bool read(const std::vector<std::string> &lines, double missingCode, QString *why = nullptr);
};

// A generated or kept day: values in table order with flags.
using DaySink = std::function<void(const weather::DayRecord &)>;

class StandardWeatherGenerator
{
public:
    StandardWeatherGenerator(const GeneratorParameters &parameters, double latitude,
                             const MetConstants &met);
    virtual ~StandardWeatherGenerator() = default;

    bool GenRain = false, GenTmax = false, GenTmin = false, GenSrad = false;
    // Why radiation is not generated, when it is not.
    QString sradReason;
    // The variables left out, one line each with why ("TMAX: ..."); empty when all are made.
    QStringList notGenerated() const;
    bool generatesNothing() const { return !(GenRain || GenTmax || GenTmin || GenSrad); }

    // Generates the months firstMonth..lastMonth (MonthIndex counters) into the sink. Returns
    // the number of days drawn (attempts included); stops early when cancelled.
    virtual long long Generate(int firstMonth, int lastMonth, const DaySink &sink,
                               platform::Feedback *feedback = nullptr);

protected:
    using DayArray = std::array<double, 32>; // index 1..31
    // Days of the month kept from observations (present values) before generation; the
    // standard generator keeps nothing.
    virtual void StartMonth(int year, int month, bool leap);
    // The chain's probabilities for the month: wet after two dry days, wet after a wet and a
    // dry day, wet after a wet day.
    virtual void RainProbabilities(int month, double &pddw, double &pwdw, double &pww);
    virtual void GenerateRainfall(int month, bool leap);
    virtual void GenerateDailyValues(int year, int month, bool leap);
    // Observed radiation placed by StartMonth is kept.
    void StartChain(int firstMonth);
    void WriteMonth(int year, int month, int days, const DayArray &rain, const DayArray &tmax,
                    const DayArray &tmin, const DayArray &srad, const DaySink &sink) const;
    // Gives every variable switched off so far, and not explained yet, this reason.
    void explainSwitchedOff(const QString &why);
    // Moves the gauge every few months; false when the run is cancelled.
    bool ReportProgress(int k, int firstMonth, int lastMonth, platform::Feedback *feedback) const;

    DayArray Rain{}, Tmax{}, Tmin{}, Srad{};
    int m_days = 0;
    GeneratorParameters P;
    MetConstants m_met;
    long long m_drawn = 0;

private:
    std::array<QString, 4> m_offWhy; // RAIN, TMAX, TMIN, SRAD
    std::array<double, 366> m_et{};
    // The daily distributions of amounts, days 1..365 at 0..364; held in the generator, as
    // their number never changes.
    std::array<weather::HyperExponentialDeviate, 365> m_amount{};
    bool m_amountValid = false;
    weather::NormalDeviate m_normal{0, 1};
    double m_residual[3] = {0, 0, 0};
    // The rain-occurrence chain: whether the last two days were wet.
    struct WetDays {
        bool yesterday = false, dayBefore = false;
        // Draws whether the next day is wet with the month's probabilities, and moves on.
        bool next(double pddw, double pwdw, double pww);
    };
    WetDays m_wet;
};

// Keeps the observed days of a series and generates only what is missing: a missing value
// after observed ones in the same month takes the mean of up to ten values before it.
class DataFillGenerator : public StandardWeatherGenerator
{
public:
    DataFillGenerator(const GeneratorParameters &parameters, double latitude,
                      const MetConstants &met, const std::vector<weather::DayRecord> &observed);

protected:
    void StartMonth(int year, int month, bool leap) override;

private:
    std::vector<weather::DayRecord> m_observed; // in date order
};

// The line of the generated weather text file.
std::string wtdLine(const weather::DayRecord &day);
inline const char *WtdHeader = "@DATE  SRAD  TMAX  TMIN  RAIN";

// The months that cover a period: the first day's month to the last day's month.
void wholeMonths(int firstDate, int lastDate, int &firstMonth, int &lastMonth);

struct GenerationResult {
    int daysWritten = 0;
    long long daysDrawn = 0;
    QString wtdPath;
    QString sradReason; // why no SRAD was generated, when none was
};

// The generation dialogs' choices; Standard is the plain run of the parameters.
enum class GeneratorChoice {
    DataFill = 0,
    LowFrequencyMeans = 1,
    LowFrequency = 2,
    Rescaled = 3,
    Standard = -1
};

// Repair: every present observed value, each with its own flag, over the generated day.
void mergeObserved(std::vector<weather::DayRecord> &generated,
                   const std::vector<weather::DayRecord> &observed);

// Runs the chosen generator for the months (for Rescaled, the period of the monthly target
// file `targetFile`) and writes the target table (generated when
// `generated`, else corrected) anew and the text file. A missing high-frequency section asks the
// host "High frequency parameters were not found! Press OK to generate parameters" and estimates
// them from the observed table first. Cancel leaves the table and the files as they were.
platform::Status GenerateDailyWeather(const QSqlDatabase &db, Station &station, ProgramState &state,
                                      Host &host, GeneratorChoice choice, int firstMonth,
                                      int lastMonth, bool generated, platform::Feedback *feedback,
                                      GenerationResult &result, const QString &targetFile = {});

// Repairs the observed data: data-fill generation into the corrected table, every observed
// value merged back with its flag, then the radiation fill passes on the corrected table, whose
// filled days go to log (may be null).
platform::Status RepairWeather(const QSqlDatabase &db, Station &station, ProgramState &state,
                               Host &host, int firstMonth, int lastMonth,
                               platform::Feedback *feedback, GenerationResult &result,
                               AppLog *log = nullptr);

} // namespace skyrel
