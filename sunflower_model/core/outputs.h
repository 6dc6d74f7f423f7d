#pragma once
// The season's output files: time series, overview, summary and the water balance report.
#include "sunflower_model/core/errors.h"
#include "sunflower_model/core/output_file.h"
#include "sunflower_model/core/state.h"

#include <csignal>
#include <functional>
#include <vector>

namespace kelmar::output
{

// One column of a time-series row: header word, formats (I or F) in the wide and narrow row,
// whether the narrow row carries it, and its value.
struct Column {
    const char *header;
    char kind; // 'I' nint, 'F' fixed, 'P' fixed with a point and no decimals
    int decimals;
    bool narrow;
    char narrowKind; // format in the narrow row (often the same)
    int narrowDecimals;
    std::function<double(const State &)> value;
};

const std::vector<Column> &growthColumns();
const std::vector<Column> &waterColumns();
const std::vector<Column> &nitrogenColumns();
const std::vector<Column> &carbonColumns();
const std::vector<Column> &pestColumns();
const std::vector<Column> &phosphorusColumns();

// DATE and CDAY followed by the row's values; narrow rows only when VBOSE is "N".
std::string row(const State &state, const std::vector<Column> &columns, bool narrow);
std::string formatValue(double value, char kind, int decimals);

std::vector<std::string> runHead(const State &state);
// A header block at full length or cut to 80 characters.
std::vector<std::string> headerBlock(const char *const *lines, int count, int length, bool full);
std::string chemicalHeadLine(int applications, bool verbose);

// While it lives, a stop request (Ctrl+C, a caller's terminate) waits: a run stopped between
// two files' writes would leave them ending on different seasons. The request takes effect as
// soon as every file holds the season.
class StopRequestsDeferred
{
public:
    StopRequestsDeferred();
    ~StopRequestsDeferred();
    StopRequestsDeferred(const StopRequestsDeferred &) = delete;
    StopRequestsDeferred &operator=(const StopRequestsDeferred &) = delete;

private:
#ifndef _WIN32
    sigset_t m_before;
    bool m_blocked = false;
#endif
};

struct Outputs {
    OutputFile overview, growth, water, nitrogen, carbon, pest, phosphorus, chemical, summary,
        waterBalance, operations, nitrogenBalance;
    Console console;
    // Commits every file written this season.
    void commitSeason();
};

// Depth-weighted mean over the top depth cm of ten layers of fixed thickness.
double depthWeightedMean(const std::array<double, 20> &values, double depth);

void WriteDailyOutputs(State &state, Outputs &outputs);
void WriteStageTable(State &state, Outputs &outputs);
void AccumulatePhaseStress(State &state);
void WriteSeasonOutputs(State &state, Outputs &outputs);
void WriteWaterBalance(State &state, Outputs &outputs);
// Program end: a record of one blank to each selected time-series file, then the summary and
// operations files kept or deleted by SUMRY.
void CloseOutputFiles(State &state, Outputs &outputs);

std::string summaryRecord(const State &state);
std::vector<std::string> summaryHead(const State &state);
std::vector<std::string> waterBalanceLines(const State &state);

} // namespace kelmar::output
