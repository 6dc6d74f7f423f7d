#pragma once
// EXP.LST, the list through which the crop model finds the experiments of a folder: its title,
// column header and item lines, written the same way by the shell's folder scan and by the
// programs that save one experiment.
#include <string>

namespace tool_common
{

inline constexpr const char *kExperimentListTitle = "*EXPERIMENT LIST";
inline constexpr const char *kExperimentListHeader = "@# FILENAME EXT ENAME";

// " 1 ABCD0801 MZX NAME": the number right-aligned in two columns (written whole from 100 on,
// since cutting it would repeat another number), then file name, extension and name, each
// after one blank.
std::string experimentListLine(int number, const std::string &fileName, const std::string &ext,
                               const std::string &name);

} // namespace tool_common
