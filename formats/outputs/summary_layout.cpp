/*
 * Lays out the season summary: title, group line, column header and the identifiers of a row. Both
 * forms of identifiers must be as wide as their heading plus 24 characters, or the values no
 * longer stand under their codes.
 */
#include "formats/outputs/summary_layout.h"

#include "platform/fixed_format.h"

namespace outputs
{

using platform::fixed::fmtInt;
using platform::fixed::fmtText;
using platform::fixed::rightIn;

namespace
{

const char *identifierHeading(SummaryIds ids)
{
    return ids == SummaryIds::Sequence ? "@RUNNO TN   ROC CR TNAM" : "@RP TN ROC CR TNAM";
}

} // namespace

std::string summaryTitleLine(const std::string &experimentName, const std::string &cropCode,
                             const std::string &title, LineEnds ends)
{
    return lineEnd("*SUMMARY : " + fmtText(experimentName, 8) + fmtText(cropCode, 2) + " " +
                       fmtText(title, summaryhead::titleWidth),
                   ends);
}

std::string summaryGroupsLine(SummaryIds ids, const std::vector<SummaryGroup> &groups)
{
    std::string line = "!IDENTIFIERS";
    // The 24 is the length of the FNAM part that summaryHeaderLine adds, giving 42 columns for a
    // seasonal run and 47 for a sequence.
    line.resize(std::string(identifierHeading(ids)).size() + 24, '.');
    for (const SummaryGroup &g : groups) {
        std::string name = g.name;
        // Each value takes six columns with its blank, so a group of two gets 11 characters after
        // its own blank. A longer name is cut; `columns` must be at least 1.
        name.resize(static_cast<size_t>(6 * g.columns - 1), '.');
        line += " " + name;
    }
    return line;
}

std::string summaryHeaderLine(SummaryIds ids, const std::vector<const char *> &codes)
{
    std::string header = std::string(identifierHeading(ids)) + "                FNAM    ";
    for (const char *c : codes)
        header += " " + rightIn(c, 5);
    return header;
}

std::string summaryIdentifiers(SummaryIds ids, const SummaryRun &r)
{
    std::string line;
    if (ids == SummaryIds::Sequence)
        // The treatment right-aligned under "TN", blanks up to the rotation digits under "ROC".
        line = fmtInt(r.sequenceRun, 6) + " " + fmtInt(r.treatment % 100, 2) + "   ";
    else
        line = fmtInt(r.run % 1000, 3) + fmtInt(r.treatment % 1000, 3) + " ";
    return line + fmtInt(r.rotation, 1) + fmtInt(r.option, 1) + fmtInt(r.component, 1) + " " +
           fmtText(r.cropCode, 2) + " " + fmtText(r.treatmentName, 19) + " " + fmtText(r.field, 8);
}

} // namespace outputs
