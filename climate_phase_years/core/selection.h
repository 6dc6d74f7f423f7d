#pragma once
// Series preparation and year selection: the reference and candidate series, grouping,
// standardisation, the distance ranking of both methods and the predicted season. Each step
// works on the run's working record; steps that can meet a case without an answer log it and
// return false.
#include "climate_phase_years/core/reporter.h"
#include "climate_phase_years/core/types.h"

namespace olbrek
{

// Day-by-day method. A reference spanning two years is compared by its second-year days.
void ArrangeReferenceSeries(BulkData &bulk);
// Group method: the reference's values and years.
void CopyReferenceSeries(BulkData &bulk);
// Sums over groups of groupSize consecutive values; the last group may be shorter.
void GroupSeries(Series &series, int groupSize);
void GroupReferenceSeries(BulkData &bulk, int groupSize);
void GroupHistorySeries(BulkData &bulk, int groupSize);
// Day-by-day method: one candidate per historical year.
void ArrangeHistoryYears(BulkData &bulk);
// Group method: the years' first days, or for a reference over two years the pairs of
// neighbouring years. Years too short to give the reference's days are left out (logged).
void ArrangeHistorySeasons(BulkData &bulk, Reporter &reporter);
// Mean, sample standard deviation (0.0001 for a constant variable) and standardised values.
void StandardizeSeries(Series &series);

// Ranks the candidates (day-by-day: those of the year list the algorithm names; group: all)
// by mean distance and logs the ranking. Candidates shorter than the reference series, and
// years shorter than a whole year of the history (they would give a short predicted season),
// are left out (logged). False when no candidate is left.
bool RankYearsOldMethod(BulkData &bulk, Reporter &reporter);
bool RankYearsNewMethod(BulkData &bulk, Reporter &reporter);

// The best year's season with the observed days in front; logs the best year.
void BuildPredictedSeries(BulkData &bulk, bool groupMethod, Reporter &reporter);

} // namespace olbrek
