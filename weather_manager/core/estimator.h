#pragma once
// Parameter estimation: a station's days turned into the weather generator's parameters, the
// monthly averages and the annual climate values, written into the station parameter file and
// the climate file. The computation (estimateFromDays) is pure; estimateParameters reads the
// table, runs the optional radiation fill passes, the range check, and writes the files.
#include "platform/feedback.h"
#include "platform/status.h"
#include "weather_manager/core/cli_layout.h"
#include "weather_manager/core/station.h"

namespace skyrel
{

struct Estimates {
    std::vector<MonthlyRow> averages;   // AveragesRows
    std::vector<MonthlyRow> high;       // HighFrequencyRows
    std::vector<MonthlyRow> low;        // LowFrequencyRows
    std::array<MonthlyRow, 2> sradSD{}; // pooled dry and wet SDs of radiation in MJ
    double SRAY = -99, TMXY = -99, TMNY = -99, RAIY = -99, TAV = -99, AMP = -99;
};

// One value set per calendar day from the first to the last day (missing days: date set,
// values -99). Latitude for the extraterrestrial radiation.
Estimates estimateFromDays(const std::vector<weather::DayRecord> &days, double latitude,
                           const MetConstants &met, double anga = 0.25, double angb = 0.5);

// The rain-amount mixture fitted to (count, amount above the wet-day limit) pairs.
struct RainFit {
    double alpha = 0, beta1 = 0, beta2 = 0;
    int iterations = 0;
};
RainFit FitRainAmounts(const std::vector<std::pair<int, double>> &amounts);

// Sources: 0 observed table, 1 corrected table for the radiation fill passes only, 2 fill the
// corrected table then estimate from it.
platform::Status estimateParameters(const QSqlDatabase &db, Station &station, ProgramState &state,
                                    Host &host, int source, AppLog *log,
                                    platform::Feedback *feedback, Estimates *out = nullptr);

// The radiation fill passes over a series: sunshine first, then temperature; filled values
// get flag "e". Each pass names itself and each day it fills to the feedback, and the filled
// days to the log (both may be null). Returns the number of days filled.
int fillRadiation(std::vector<weather::DayRecord> &days, double latitude, const ProgramState &state,
                  platform::Feedback *feedback = nullptr, AppLog *log = nullptr);

} // namespace skyrel
