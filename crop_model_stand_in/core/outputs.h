#pragma once
// Layouts of the stand-in's output files. Each function returns the lines of one file (or of one
// run's part of it); the caller writes them through the atomic writer.
#include "crop_model_stand_in/core/toy_crop.h"

#include <map>
#include <string>
#include <vector>

namespace standin
{

// Measured end-of-season values of one treatment from the experiment's observed-data file;
// -99 where none was given.
struct Measured {
    double anthesisDate = -99, maturityDate = -99; // yyddd
    double yield = -99, biomass = -99, maxLai = -99, harvestIndex = -99;
};

// Everything the writers need about one simulated season.
struct RunRecord {
    int run = 0;
    int sequenceRun = 0;        // run number inside a sequence (year of the sequence)
    std::string module;         // model module
    std::string cropName;       // e.g. "MAIZE"
    std::string cropCode;       // e.g. "MZ"
    std::string experimentCode; // identification code, e.g. "DEMO2601MZ"
    std::string experimentName; // first 8 characters of the code
    std::string experimentTitle;
    std::string experimentBase; // file name without extension, names the experiment's outputs
    int treatment = 0;
    int rotation = 1, option = 0, component = 0;
    std::string treatmentName;
    std::string fieldId;
    double population = 7; // plants m-2
    int outputFrequency = 1;
    SeasonResult season;
    Measured measured;
};

// yyddd of a date (two-digit year), -99 for an invalid date.
int yearDay(const QDate &date);
// Days from planting to a yyddd date, -99 when either is missing.
int daysAfterPlanting(const RunRecord &r, double yyddd);

// The six-line run head of the time-series files.
std::vector<std::string> runHead(const RunRecord &r);

// Time series (PlantGro.OUT and the experiment's .OPG): a title line, then per run the run head,
// the column header and one row per print day.
std::string growthTitle(const std::string &module);
std::vector<std::string> growthRun(const RunRecord &r);

// Overview (Overview.OUT, .OOV): the readable report of one season.
std::string overviewTitle(const std::string &module);
std::vector<std::string> overviewRun(const RunRecord &r);

// Season summaries: seasonal layout (Summary.OUT, .OSU of seasonal runs) and sequence layout
// (.OSU of sequence runs, with the run number inside the sequence).
enum class SummaryLayout { Seasonal, Sequence };
std::vector<std::string> summaryHead(SummaryLayout layout, const std::string &name8,
                                     const std::string &code2, const std::string &title);
std::string summaryRecord(SummaryLayout layout, const RunRecord &r);

// Evaluation summary (Evaluate.OUT, .OEV): simulated beside measured, "S" and "M" columns.
std::vector<std::string> evaluationHead();
std::string evaluationRecord(const RunRecord &r);

// OUTPUT.LST: the files this run wrote, name and description.
std::vector<std::string> outputList(const std::vector<std::pair<std::string, std::string>> &files);

} // namespace standin
