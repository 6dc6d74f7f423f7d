#pragma once
// The season summary the models write (SUMMARY.OUT, the experiment's .OSU) and the summary
// readers read: the "*SUMMARY" title line, the group line, the column header and one line per
// season, its identifiers first and then one five-column value after a blank per code.
#include "formats/outputs/run_head.h"

#include <string>
#include <vector>

namespace outputs
{

namespace summaryhead
{
inline constexpr Columns experiment{12, 19}; // the experiment's name
inline constexpr Columns crop{20, 21};       // its crop code, "SQ" for a sequence
inline constexpr int titleColumn = 22;       // the title as it is read (a blank, then the title)
inline constexpr int titleWidth = 60;        // ... and as it is written, after that blank
} // namespace summaryhead

// The identifiers of a seasonal run ("@RP TN ROC CR TNAM ... FNAM") or of a sequence run
// ("@RUNNO TN   ROC ...", the run number inside the sequence first).
enum class SummaryIds { Seasonal, Sequence };

std::string summaryTitleLine(const std::string &experimentName, const std::string &cropCode,
                             const std::string &title, LineEnds ends);

// A group name over its value columns, filled with dots.
struct SummaryGroup {
    const char *name;
    int columns;
};
std::string summaryGroupsLine(SummaryIds ids, const std::vector<SummaryGroup> &groups);
std::string summaryHeaderLine(SummaryIds ids, const std::vector<const char *> &codes);

struct SummaryRun {
    int run = 0;         // the run's number in the file
    int sequenceRun = 0; // the run's number inside its sequence
    int treatment = 0;
    int rotation = 1, option = 0, component = 0; // one digit each
    std::string cropCode, treatmentName, field;
};
// The identifiers a season's line begins with; its values follow, each " " + five columns.
std::string summaryIdentifiers(SummaryIds ids, const SummaryRun &run);

} // namespace outputs
