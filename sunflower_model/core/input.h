#pragma once
// The simulation input file: file names, controls, the treatment's management, soil and
// cultivar, read once per season; and the shift of a later season's dates.
#include "sunflower_model/core/state.h"

#include <QString>
#include <string>
#include <vector>

namespace kelmar::input
{

// Reads the whole file (already split into lines) into the state. Throws StopError with key
// "KELMAR" and a file-layer number on a malformed line.
void ReadSimulationInput(const std::vector<std::string> &lines, const std::string &fileName,
                         State &state);

// Moves the season's dates by SeasonCounter - 1 years and raises the run number; checks that
// the next season's weather file exists.
void MRUN(State &state);

// Output file names from the output base name and the experiment file name.
std::array<std::string, 14> outputFileNames(const std::string &base,
                                            const std::string &experimentFile);
// The 10-character crop name of a crop code.
std::string cropNameOf(const std::string &code);

// A folder field of an input file as a native folder: trailing blanks removed, a stored
// Windows form mapped, a relative folder taken from the working folder. Empty stays empty.
QString nativeFolder(const std::string &folderField);
// The file `name` in that folder (found ignoring case), or the name alone without a folder.
QString pathOf(const std::string &folderField, const std::string &name);

} // namespace kelmar::input
