#pragma once
// TMP.DAT: the soil, residue and generator state one run of a sequence hands to the next.
#include "sunflower_model/core/state.h"

#include <QString>
#include <string>
#include <vector>

namespace kelmar::carryover
{

// The file's records, one per line, values separated by blanks; reals in a form that reads back
// exactly, dates as YYDDD.
std::vector<std::string> carryOverLines(const State &state);
// Writes TMP.DAT at path atomically.
void WriteCarryOverState(const State &state, const QString &path);
// Reads the records into the state (SDATE, run number, soil, pools, memory, seeds) and merges
// the previous crop's residue into the soil. A malformed or short file stops with its line.
void ReadCarryOverState(State &state, const QString &path);
// Moves the management dates of the input into the season that starts at SDATE.
void ShiftDatesForNextRun(State &state);

} // namespace kelmar::carryover
