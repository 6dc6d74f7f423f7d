// The sunflower model's simulation input file. A file that does not read stops with the file's
// name and, when a line is to blame, that line; the console program prints both. A file that
// reads gives a soil profile the model can run: one to twenty layers, each deeper than the one
// above, with SLLL < SDUL < SSAT; the thicknesses add up to the profile's depth. Reading the
// same lines again gives the same state.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/stop.h"

#include <cmath>

namespace
{

const char *const Name = "FUZZ.INP";

void checkRefusal(const kelmar::Stop &stop, size_t lineCount)
{
    if (stop.file != Name)
        kavelfuzz::fail("a stop names \"" + stop.file + "\", not the input file");
    // Only the empty file ends before its first line: every other stop is about a line.
    if (stop.line < 1 && lineCount > 0)
        kavelfuzz::fail("a stop (" + stop.key + " " + std::to_string(stop.number) + ", " +
                        stop.detail + ") names no line");
    if (stop.line > static_cast<int>(lineCount))
        kavelfuzz::fail("a stop names line " + std::to_string(stop.line) + " of a file of " +
                        std::to_string(lineCount) + " lines");
}

} // namespace

KAVEL_FUZZ_TARGET(kelmar_input)
{
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    kelmar::State first;
    try {
        kelmar::input::ReadSimulationInput(lines, Name, first);
    } catch (const kelmar::StopError &error) {
        checkRefusal(error.stop(), lines.size());
        return 0;
    }
    const auto &soil = first.soil;
    if (soil.layerCount < 1 || soil.layerCount > kelmar::MaxLayers)
        kavelfuzz::fail("a soil of " + std::to_string(soil.layerCount) + " layers was read");
    double top = 0, sum = 0;
    for (int k = 0; k < soil.layerCount; ++k) {
        const size_t x = static_cast<size_t>(k);
        if (!(soil.depth[x] > top) && k > 0)
            kavelfuzz::fail("soil layer " + std::to_string(k + 1) + " is not below the last");
        if (!(soil.LL[x] < soil.DUL[x] && soil.DUL[x] < soil.SAT[x]))
            kavelfuzz::fail("soil layer " + std::to_string(k + 1) + " has not SLLL < SDUL < SSAT");
        top = soil.depth[x];
        sum += soil.thickness[x];
    }
    if (std::fabs(sum - soil.profileDepth) > 1e-6 * std::fabs(soil.profileDepth) + 1e-9)
        kavelfuzz::fail("the layer thicknesses do not add up to the profile depth");
    kelmar::State second;
    kelmar::input::ReadSimulationInput(lines, Name, second);
    if (second.soil.layerCount != first.soil.layerCount ||
        second.controls.SDATE != first.controls.SDATE || second.PDATE != first.PDATE ||
        second.management.harvests.size() != first.management.harvests.size())
        kavelfuzz::fail("the input reads differently the second time");
    return 0;
}
