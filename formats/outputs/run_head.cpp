/*
 * Writes the head lines of a run in fixed columns and offers the line-end rule that other writers
 * share. The widths here must agree with the column table in the header, which readers use.
 */
#include "formats/outputs/run_head.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

namespace outputs
{

using platform::fixed::fmtInt;
using platform::fixed::fmtText;

std::string lineEnd(std::string line, LineEnds ends)
{
    return ends == LineEnds::Trimmed ? platform::rightTrimmed(line) : line;
}

std::vector<std::string> runHeadLines(const RunHead &h, LineEnds ends)
{
    const std::string blanks8(8, ' '), blanks10(10, ' '), blanks5(5, ' '), blanks4(4, ' ');
    // Each label part is 18 characters long, so the value after the colon starts in column 19. On
    // the EXPERIMENT line this puts the crop code in columns 28-29 and the title from column 34.
    return {
        "",
        lineEnd("*RUN " + fmtInt(h.run, 3) + blanks8 + ": " + fmtText(h.treatmentName, 25), ends),
        lineEnd(" MODEL" + blanks10 + ": " + fmtText(h.module, 8) + " - " + fmtText(h.cropName, 10),
                ends),
        lineEnd(" EXPERIMENT" + blanks5 + ": " + fmtText(h.experimentName, 8) + " " +
                    fmtText(h.cropCode, 2) + blanks4 +
                    fmtText(h.experimentTitle, runhead::titleWidth),
                ends),
        lineEnd(" TREATMENT " + fmtInt(h.treatment, 2) + "   : " + fmtText(h.treatmentName, 25),
                ends),
        "",
    };
}

} // namespace outputs
