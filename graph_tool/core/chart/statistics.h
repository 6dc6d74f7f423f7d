#pragma once
// Goodness of fit of simulated against observed values, one row per pair, into
// Statistic_Calculated; the statistics window's printed report.
#include "graph_tool/core/chart/chart_data.h"

#include <array>

namespace penvik::chart
{

// Columns of Statistic_Calculated after Variable, in their fixed order.
enum StatField {
    Mean_Obs,
    Mean_Sim,
    Mean_Ratio,
    STDEV_Obs,
    STDEV_Sim,
    R_Square,
    MEAN_Diff,
    MEAN_ABS_Diff,
    RMSE,
    D_stat,
    Obs_Number,
    Total_Obs_Number,
    StatFieldCount
};

struct StatisticRow {
    QString Variable;
    std::array<double, StatFieldCount> values{}; // Null where it cannot be computed
};

// One pair's row from its values row by row (Null where a row has none); decimals = D, the
// decimals of the simulated variable.
StatisticRow computeStatistic(const std::vector<double> &sim, const std::vector<double> &obs,
                              int decimals);

// CalculateStatistic: a row per pair over the plot's rows in key order, stored as
// Statistic_Calculated. No pair: no table, and false (the statistics are not available).
bool CalculateStatistic(ProgramState &state, const QSqlDatabase &db, const std::vector<Pair> &pairs,
                        std::vector<StatisticRow> &rows);
platform::Status storeStatistics(const QSqlDatabase &db, const std::vector<StatisticRow> &rows);
std::vector<StatisticRow> readStatistics(const QSqlDatabase &db);

// A number as the report prints it: up to seven significant digits, no zero before the point
// of a value between -1 and 1 (0.5 gives ".5").
QString reportNumber(double v);
// The statistics window's printed report (Courier New): title, headings, two blocks.
QStringList statisticReport(const std::vector<StatisticRow> &rows);

// The grid captions of the thirteen columns.
QStringList statisticCaptions();

} // namespace penvik::chart
