#pragma once
// The predicted daily weather file, in the weather core's daily layout so every reader of the
// suite takes it: the station lines, the header "@DATE  SRAD  TMAX  TMIN  RAIN" and one row per
// predicted day, dated in the predicted season's year with the row number as its day.
#include "climate_phase_years/core/faults.h"
#include "climate_phase_years/core/types.h"

#include <optional>
#include <string>
#include <vector>

namespace olbrek
{

inline constexpr const char *PredictedHeader = "@DATE  SRAD  TMAX  TMIN  RAIN";

// One data row: YYDDD (the season's year modulo 100, row number), then the four values in the
// layout's 6-column fields.
std::string predictedRow(int seasonYear, int row, const DailyValues &values);
// Every line of the file; station lines come from the reference, else from the best year's
// history file.
std::vector<std::string> predictedLines(const BulkData &bulk);
// Writes the file at the record's predicted path atomically (ERR_WriteToFile naming it when it
// cannot be written). Nothing is written without a best year.
std::optional<Fault> WritePredictedFile(const BulkData &bulk);

} // namespace olbrek
