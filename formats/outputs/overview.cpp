/*
 * Builds the fixed-column text shared by the overview reports: headings, variable rows, the yield
 * line and the stress note. Each function returns finished lines and keeps no state, so the caller
 * decides their order.
 */
#include "formats/outputs/overview.h"

#include "platform/fixed_format.h"

namespace outputs
{

using platform::fixed::fmtInt;
using platform::fixed::fmtText;

std::vector<std::string> overviewMainHead()
{
    return {"",
            "",
            "*MAIN GROWTH AND DEVELOPMENT VARIABLES",
            "",
            "@" + std::string(5, ' ') + "VARIABLE" + std::string(24, ' ') + "PREDICTED" +
                std::string(5, ' ') + "MEASURED",
            std::string(6, ' ') + std::string(8, '-') + std::string(24, ' ') + std::string(9, '-') +
                std::string(5, ' ') + std::string(8, '-')};
}

std::string overviewMainRow(const std::string &label, const std::string &predicted,
                            const std::string &measured, LineEnds ends)
{
    // The predicted text starts in column 38. Neither value is padded here, so the width of
    // `predicted` decides where `measured` starts.
    return lineEnd(std::string(6, ' ') + fmtText(label, 31) + predicted + std::string(7, ' ') +
                       measured,
                   ends);
}

std::string overviewYieldLine(const std::string &cropName, long yield)
{
    return std::string(7, ' ') + fmtText(cropName, 10) + "YIELD : " + fmtInt(yield, 7) +
           " kg/ha    [DRY WEIGHT]";
}

std::vector<std::string> overviewStressHeading()
{
    return {"", "", "*ENVIRONMENTAL AND STRESS FACTORS", ""};
}

std::vector<std::string> overviewStressNote()
{
    // The second text begins with a blank where the first has its bracket, which puts 1.0 right
    // under 0.0.
    return {std::string(55, ' ') + "(0.0 = Minimum Stress",
            std::string(55, ' ') + " 1.0 = Maximum Stress)"};
}

} // namespace outputs
