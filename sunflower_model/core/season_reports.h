#pragma once
// The season's nitrogen balance report NBAL.OUT and the farm runs' operations output.
#include "sunflower_model/core/outputs.h"
#include "sunflower_model/core/state.h"

#include <string>
#include <vector>

namespace kelmar::output
{

// Mode 1 (first day) stores the initial balance; mode 2 (season end) writes the season's block.
void WriteNitrogenBalance(State &state, Outputs &outputs, int mode);
void storeInitialNitrogenBalance(State &state);
std::vector<std::string> nitrogenBalanceLines(State &state);

struct OperationEvent {
    int date = 0; // complete date
    int type = 0; // 1 planting ... 7 harvest
    int row = 0;  // 0-based row of the input table
};
std::vector<OperationEvent> operationEvents(const State &state);
std::vector<std::string> operationsLines(const State &state);
void WriteOperations(State &state, Outputs &outputs);

} // namespace kelmar::output
