// The sunflower model's simulation input file: a damaged file stops with a message, never a
// crash; a file that reads is read the same way a second time.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/stop.h"

#include "platform/text_io.h"

KAVEL_FUZZ_TARGET(kelmar_input)
{
    const QString path = kavelfuzz::writeInput("FUZZ.INP", data, size);
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return 0;
    kelmar::State first;
    try {
        kelmar::input::ReadSimulationInput(lines, "FUZZ.INP", first);
    } catch (const kelmar::StopError &) {
        return 0;
    }
    kelmar::State second;
    kelmar::input::ReadSimulationInput(lines, "FUZZ.INP", second);
    if (second.soil.layerCount != first.soil.layerCount ||
        second.controls.SDATE != first.controls.SDATE)
        kavelfuzz::fail("the input reads differently the second time");
    return 0;
}
