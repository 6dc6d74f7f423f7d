#pragma once
// The overview report of a season (OVERVIEW.OUT, the experiment's .OOV): after the run head,
// the stages table of the model, the main variables predicted beside measured, the yield line
// and the stress table. The parts both models write the same way.
#include "formats/outputs/run_head.h"

#include <string>
#include <vector>

namespace outputs
{

// Two blank lines, the "*MAIN GROWTH AND DEVELOPMENT VARIABLES" heading and its column head.
std::vector<std::string> overviewMainHead();
// One variable: its label in 31 columns after six blanks, the predicted field, seven blanks and
// the measured field.
std::string overviewMainRow(const std::string &label, const std::string &predicted,
                            const std::string &measured, LineEnds ends);
// "       MAIZE     YIELD :    8215 kg/ha    [DRY WEIGHT]"
std::string overviewYieldLine(const std::string &cropName, long yield);
// Two blank lines, the "*ENVIRONMENTAL AND STRESS FACTORS" heading and a blank line.
std::vector<std::string> overviewStressHeading();
// The two lines under the stress table that say what its numbers mean.
std::vector<std::string> overviewStressNote();

} // namespace outputs
