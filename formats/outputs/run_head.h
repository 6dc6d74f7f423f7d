#pragma once
// The run head every daily output and overview of a run begins with: a blank line, the *RUN,
// MODEL, EXPERIMENT and TREATMENT lines, and a blank line. One column table for the writers and
// the readers.
#include <string>
#include <string_view>
#include <vector>

namespace outputs
{

// A field of a fixed-column line: columns first..last, 1-based and inclusive.
struct Columns {
    int first, last;
};

namespace runhead
{
inline constexpr Columns word{1, 4};            // "*RUN", "MOD", "EXP", "TRE" (trimmed)
inline constexpr Columns runNumber{5, 10};      // *RUN line
inline constexpr Columns runName{19, 43};       // *RUN line: the treatment's name
inline constexpr Columns module{19, 26};        // MODEL line
inline constexpr Columns experiment{19, 26};    // EXPERIMENT line: the experiment's name
inline constexpr Columns crop{28, 29};          // EXPERIMENT line: the crop's code
inline constexpr Columns title{34, 58};         // EXPERIMENT line: the title as it is read
inline constexpr int titleWidth = 47;           // ... and as it is written
inline constexpr Columns treatment{12, 16};     // TREATMENT line: the treatment's number
inline constexpr Columns treatmentName{19, 43}; // TREATMENT line
} // namespace runhead

struct RunHead {
    int run = 0;
    std::string treatmentName;
    std::string module;   // the model module, e.g. "MZKAV045"
    std::string cropName; // e.g. "MAIZE"
    std::string experimentName, cropCode, experimentTitle;
    int treatment = 0;
};

// Whether a line keeps the blanks its last field was padded with. Each model has always written
// its files one way; readers accept both.
enum class LineEnds { Padded, Trimmed };

// The six lines of the run head.
std::vector<std::string> runHeadLines(const RunHead &head, LineEnds ends);

// The line cut to end before its trailing blanks, when `ends` asks for it.
std::string lineEnd(std::string line, LineEnds ends);

} // namespace outputs
